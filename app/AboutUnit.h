// The about box: the program's picture, name and version, the maker's
// notice, the web page, and the installed games with their versions.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Bitmap.h"

namespace Ui {
class TAboutBox;
}
namespace vorn {
class TGame;
}
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;

    // Shown modally: 1 for OK (also Escape and the close box).
    int exec() override;

    QLabel* ProgramIcon;
    QLabel* Label5;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QPlainTextEdit* GameDetailsMemo;
    QPushButton* OKButton;

    // The program's picture as decoded; empty when there was none.
    const TBitmap& Picture() const { return picture_; }

    void LoadPicture();
    void Label9Click();

    // The web address shown and opened by the link.
    static const char* const WebAddress;
    // Where the picture comes from: the program's resource 1012 unless a
    // test names another (an empty text restores it).
    static void SetPictureResource(const QString& path);
    // How the link is opened (the desktop's browser unless replaced; an empty
    // function restores it).
    static void SetUrlOpener(std::function<void(const QUrl&)> opener);

public slots:
    void reject() override;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
    TBitmap picture_;
};

// The program's version as the about box shows it.
extern const char* const ProgramVersionText;
// The maker's notice that follows the label's own text.
extern const char* const MakersNotice;

// One line of the game list: display name, ", version " and the five
// numbers of its version word.
AnsiString AboutGameLine(const vorn::TGame& game);
// The help-about command: fills the box with the version, the maker's
// notice and one line per game, in order, and shows it.
void ShowAboutBox(const std::vector<vorn::TGame>& games, QWidget* owner = nullptr);
// As ShowAboutBox without showing: fills a box the caller made.
void FillAboutBox(TAboutBox& box, const std::vector<vorn::TGame>& games);
