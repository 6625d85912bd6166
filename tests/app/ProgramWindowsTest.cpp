// Where the manager's dialogs open (over the main window, or in the middle
// of the screen where that is their place) and the program's icon on every
// window: the program's own, a plug-in's and a file dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "app/AboutUnit.h"
#include "app/CreditAddUnit.h"
#include "app/CreditWithdrawUnit.h"
#include "app/GambleReportOptionsUnit.h"
#include "app/MainForm.h"
#include "app/MemberAddUnit.h"
#include "app/MemberCreditUnit.h"
#include "app/MemberEditUnit.h"
#include "app/MemberPlaySelUnit.h"
#include "app/MemberRemoveUnit.h"
#include "app/MemberReportUnit.h"
#include "app/PrintCalibrateUnit.h"
#include "app/SynCreateUnit.h"
#include "app/SynDetailsUnit.h"
#include "app/SynHistDisplayUnit.h"
#include "app/SynSubsAmountUnit.h"
#include "app/SyndicateEmailOptionsUnit.h"
#include "app/SyndicateReportUnit.h"
#include "app/Vorn.h"
#include "app/Vorn_OptionsUnit.h"
#include "platform/Bitmap.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using vorntest::Cents;

// The syndicate has two members, one active with an email address, and one history entry, enough
// for every dialog below that takes a member, a syndicate or a history.
class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store file is kept in the program's folder for the test.
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        syndicate = vorntest::NewSyndicate();
        vorntest::AddMember(*syndicate, Cents(500), vorntest::TStatus::Active, "a@example.org");
        vorntest::AddMember(*syndicate, Cents(700));
        syndicate->AddHistory("Meeting");
    }
    void TearDown() override { vregistry::SetStoreFile(AnsiString()); }

    vorntest::TProgramFolder program;
    ScriptedMessages messages;
    std::unique_ptr<vorn::TSyndicate> syndicate;
};

// Where Qt puts a dialog over its owner: centred on it, then moved onto the
// screen where it would reach beyond it.
QRect OverOwner(const QSize& size, const QRect& owner, const QRect& screen) {
    QRect placed(QPoint(), size);
    placed.moveCenter(owner.center());
    if (placed.right() > screen.right()) placed.moveRight(screen.right());
    if (placed.bottom() > screen.bottom()) placed.moveBottom(screen.bottom());
    if (placed.left() < screen.left()) placed.moveLeft(screen.left());
    if (placed.top() < screen.top()) placed.moveTop(screen.top());
    return placed;
}

// Allows 2 pixels in all, for the rounding of odd sizes when a centre is taken.
bool Near(const QPoint& a, const QPoint& b) { return (a - b).manhattanLength() <= 2; }

TEST_F(ProgramWindowsTest, DialogsOpenOverTheMainWindowOrInTheMiddleOfTheScreen) {
    TvornForm main;
    vorntest::Settle();
    // A main window in a corner, so that its middle is not the screen's.
    main.move(0, 0);
    main.resize(560, 374);
    // Settling again lets the move and resize take effect before the geometry is read.
    vorntest::Settle();
    const QRect screen = main.screen()->availableGeometry();
    // More than 40 pixels apart, so a dialog in the wrong one of the two places cannot pass.
    ASSERT_GT((main.frameGeometry().center() - screen.center()).manhattanLength(), 40);

    vorn::TMember& member = syndicate->GetMember(0);
    // The calibrate dialog is given this 400 by 200 bitmap and the two-int delta.
    TBitmap slip;
    slip.SetSize(400, 200);
    int delta[2] = {0, 0};
    struct Case {
        const char* name;
        std::function<QDialog*()> make;
        bool screenCentred;
    };
    const Case cases[] = {
        // These open in the middle of the screen.
        {"Edit Member", [&] { return new TMemberEditForm(&member, &main); }, true},
        {"New Syndicate", [&] { return new TSyndicateCreateForm(&main); }, true},
        {"Player Selection", [&] { return new TMemberPlaySelForm(syndicate.get(), Cents(100), Cents(0), &main); }, true},
        {"Options", [&] { return new TManagerOptionsForm(&main); }, true},
        {"Calibrate", [&] { return new TPrintCalibrateForm(delta, 100, 100, &slip, &main); }, true},
        {"About", [&] { return new TAboutBox(&main); }, true},
        // The others over the main window.
        {"New Member", [&] { return new TMemberAddForm(&main); }, false},
        {"Remove Member", [&] { return new TRemoveMemberForm(true, false, &member, &main); }, false},
        {"Member Credit", [&] { return new TMemberCreditForm(false, &main); }, false},
        {"Subs", [&] { return new TSubsPaymentForm(&main); }, false},
        {"Credit Add", [&] { return new TCreditAddForm(true, false, false, &main); }, false},
        {"Credit Withdraw",
         [&] { return new TCreditWithdrawForm(2, 0, Cents(500), Cents(0), Cents(0), &main); }, false},
        {"Details", [&] { return new TSyndicateDetailsForm(syndicate.get(), &main); }, false},
        {"History", [&] { return new THistoryDisplayForm(syndicate.get(), syndicate->GetHistory(), &main); }, false},
        {"Gamble Report Options", [&] { return new TGambleReportOptionsForm(&main, false); }, false},
        {"Member Report", [&] { return new TMemberReportForm(false, true, false, false, &member, &main); }, false},
        {"Syndicate Report", [&] { return new TSyndicateReportForm(false, false, false, "Club", &main); }, false},
        {"Who to", [&] { return new TEmailOptionsForm(&main); }, false},
    };
    for (const Case& c : cases) {
        // The unique_ptr deletes each dialog at the end of its turn; Qt removes a deleted child
        // from its parent, so main does not delete it a second time.
        std::unique_ptr<QDialog> dialog(c.make());
        dialog->show();
        // Waiting for exposure lets the window manager place the dialog before its frame is read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << c.name;
        const QRect at = dialog->frameGeometry();
        const QPoint expected =
            c.screenCentred ? screen.center() : OverOwner(at.size(), main.frameGeometry(), screen).center();
        EXPECT_TRUE(Near(at.center(), expected)) << c.name << ": centre " << at.center().x() << ","
                                                 << at.center().y() << " expected " << expected.x() << ","
                                                 << expected.y();
    }
}

TEST_F(ProgramWindowsTest, EveryWindowShowsTheProgramsIcon) {
    // windowIcon() of a widget with no icon of its own gives the application's icon, so the plain
    // dialog, the file dialog and the message box can only match through that.
    InstallProgramIcon();
    // Icons are compared as 32 by 32 images.
    const QImage icon = ProgramIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(icon.isNull());
    auto shows = [&](const QWidget& window) { return window.windowIcon().pixmap(32, 32).toImage() == icon; };

    TvornForm main;
    EXPECT_TRUE(shows(main));
    // A plug-in's dialog (its own, without an owner), the desktop's file
    // dialog and a message box have no icon of their own.
    QDialog pluginDialog;
    EXPECT_TRUE(shows(pluginDialog));
    QFileDialog fileDialog(&main);
    // A Qt-drawn file dialog, so it is a widget whose windowIcon can be read.
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_TRUE(shows(fileDialog));
    QMessageBox box;
    EXPECT_TRUE(shows(box));
    TMemberAddForm dialog(&main);
    EXPECT_TRUE(shows(dialog));
    // The application icon is cleared so later tests do not inherit it.
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
