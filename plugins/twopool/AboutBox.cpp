/*
 * Fills the about box from the game's identity: the caption, picture path, product label and game
 * line go as Latin-1 text into the designer's widgets, and OK closes the dialog with mrOk.
 */
#include "plugins/twopool/AboutBox.h"

#include <QImage>
#include <QPixmap>

#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"
#include "ui_AboutBox.h"

namespace twopool {

TAboutBox::TAboutBox(const TGameDef& game, QWidget* owner) : TPluginDialog(owner), ui_(new Ui::TTwoPoolAboutBox) {
    const TIdentity& id = game.Identity;
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(id.AboutCaption));
    ui_->ProgramImage->setPixmap(QPixmap::fromImage(QImage(QString::fromLatin1(id.ProgramPicture))));
    ui_->ProductName->setText(QString::fromLatin1(id.ProductLabel));
    // The label's designer text is kept as the prefix and the formatted version word is appended
    // to it.
    ui_->VersionLabel->setText(ui_->VersionLabel->text() + QString::fromStdString(FormatVersionWord(id.VersionWord)));
    ui_->GameLabel->setText(QString::fromLatin1(id.AboutGameLine));
    connect(ui_->OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    vorn::plugin::FixDialogFrame(*this);
}

TAboutBox::~TAboutBox() = default;

}  // namespace twopool
