/*
 * Builds the cash plug-in's about box from its generated form and shows the program picture loaded
 * from the resource path. The OK button closes it with mrOk, and the dialog frame is adjusted
 * last.
 */
#include "plugins/cash/AboutBoxCash.h"

#include <QImage>
#include <QPixmap>

#include "platform/Messages.h"
#include "plugins/cash/CashResources.h"
#include "ui_AboutBoxCash.h"

TCashAboutBox::TCashAboutBox(QWidget* owner) : TPluginDialog(owner), ui_(new Ui::TCashAboutBox) {
    ui_->setupUi(this);
    ui_->ProgramImage->setPixmap(QPixmap::fromImage(QImage(QString::fromLatin1(cashG::kProgramPicture))));
    connect(ui_->OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    vorn::plugin::FixDialogFrame(*this);
}

TCashAboutBox::~TCashAboutBox() = default;
