/*
 * Fills the about box from its designer form. It loads the two game pictures from their resource
 * paths, adds the version text to the label, and makes the OK button close the dialog with mrOk.
 */
#include "plugins/lotto/AboutBoxLotto.h"

#include <QImage>
#include <QPixmap>

#include "platform/Messages.h"
#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/LottoVersion.h"
#include "ui_AboutBoxLotto.h"

TLottoAboutBox::TLottoAboutBox(QWidget* owner) : TPluginDialog(owner), ui_(new Ui::TLottoAboutBox) {
    ui_->setupUi(this);
    ui_->ProgramImage->setPixmap(QPixmap::fromImage(QImage(QString::fromLatin1(lotto::kLottoPicture))));
    ui_->ExtraImage->setPixmap(QPixmap::fromImage(QImage(QString::fromLatin1(lotto::kExtraPicture))));
    // Appends the version, so the label's designed text stays in front of it.
    ui_->VersionLabel->setText(ui_->VersionLabel->text() + QString::fromStdString(lotto::VersionText()));
    connect(ui_->OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    vorn::plugin::FixDialogFrame(*this);
}

TLottoAboutBox::~TLottoAboutBox() = default;
