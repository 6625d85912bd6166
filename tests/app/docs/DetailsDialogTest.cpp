// The syndicate details dialog on its real widgets: what it shows, which
// changes reach the syndicate, and when.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "app/SynDetailsUnit.h"
#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/ReportTestSupport.h"

using namespace vorntest;

namespace {

// Drives TSyndicateDetailsForm against a fixture syndicate and reads back what reached it through
// the syndicate's getters and its history. Club builds four members in three states and one
// gamble, so the read-only totals have known sums. Events strips the creation line and the
// timestamps, so each test compares only the events its own actions added. The tests show that the
// form commits only the parts that differ from the syndicate, on OK or Apply, and that OK with
// nothing changed answers like Cancel.
std::unique_ptr<vorn::TSyndicate> Club() {
    SyndicateSpec spec;
    spec.agreement = "Pay first.\r\nShare after.";
    spec.cashSum = Pounds(0, 3);
    spec.history = {"01/05/2024 09:00:00 - Syndicate created."};
    spec.members = {
        {1, "Ann", "Smith", Pounds(1234, 50)},
        {2, "Bob", "Jones", Pounds(2), 0, Status::Suspended},
        {3, "Cy", "Young", Pounds(1), 0, Status::Suspended},
        {4, "Di", "Khan", Pounds(0), 0, Status::Leaving},
    };
    GambleSpec g;
    g.players = {1, 2};
    g.stake = Pounds(3);
    g.fromCashSum = Pounds(0, 10);
    spec.gambles = {g};
    return MakeSyndicate(spec);
}

// Index 0 is the creation line from the spec, so the loop starts at 1, and each remaining line
// loses its date and time up to the first " - ".
std::vector<std::string> Events(const vorn::TSyndicate& s) {
    std::vector<std::string> out;
    for (int i = 1; i < s.GetHistoryCount(); ++i) {
        const std::string line = s.GetHistory()[i].str();
        out.push_back(line.substr(line.find(" - ") + 3));
    }
    return out;
}

class DetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallTestPlugin(folder);
        // Each test gets a fresh Club, so changes made by one test never reach another.
        s = Club();
    }
    TProgramFolder folder;
    ScriptedMessages messages;
    // A fixed clock keeps the time stamped on new history lines the same on every run.
    TFixedClock clock{ReportNow()};
    std::unique_ptr<vorn::TSyndicate> s;
};

}  // namespace

TEST_F(DetailsTest, ShowsTheSyndicateAndStartsUnchanged) {
    TSyndicateDetailsForm form(s.get());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("'Club' Details"));
    // The kitty is every credit plus the cash sum: 1234.50 + 2 + 1 + 0 + 0.03 = 1,237.53.
    EXPECT_EQ(form.KittyAmountEdit->text(), QString::fromUtf8("\xC2\xA3" "1,237.53"));
    // The one gamble stakes 3 for each of its two players plus 0.10 from the cash sum, which gives
    // 6.10.
    EXPECT_EQ(form.StakedAmountEdit->text(), QString::fromUtf8("\xC2\xA3" "6.10"));
    EXPECT_EQ(form.IndivisibleAmountEdit->text(), QString::fromUtf8("\xC2\xA3" "0.03"));
    // Counts by status: Ann is active, Bob and Cy are suspended, and Di is leaving.
    EXPECT_EQ(form.ActiveMembersEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(form.SuspendedMembersEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(form.LeavingMembersEdit->text(), QStringLiteral("1"));
    for (QLineEdit* e : {form.KittyAmountEdit, form.StakedAmountEdit, form.IndivisibleAmountEdit,
                         form.ActiveMembersEdit, form.SuspendedMembersEdit, form.LeavingMembersEdit}) {
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_EQ(e->focusPolicy(), Qt::NoFocus);
    }
    // The spec sets no manager name, so these come from MakeSyndicate's defaults.
    EXPECT_EQ(form.FirstNameEdit->text(), QStringLiteral("Jo"));
    EXPECT_EQ(form.SurnameEdit->text(), QStringLiteral("Bloggs"));
    // The agreement is stored with CR LF breaks and shown with plain newlines.
    EXPECT_EQ(form.AgreementRichEdit->toPlainText(), QStringLiteral("Pay first.\nShare after."));
    EXPECT_FALSE(form.ApplyButton->isEnabled());
    EXPECT_FALSE(form.NamesChanged());
    EXPECT_FALSE(form.AgreementChanged());
    EXPECT_GE(form.minimumWidth(), 386);
    EXPECT_GE(form.minimumHeight(), 400);

    // OK without a change is Cancel.
    form.OKButton->click();
    // OK with nothing changed gives the same result, 2, as Cancel further down, and it records no
    // event.
    EXPECT_EQ(form.result(), 2);
    EXPECT_FALSE(s->IsModified());
    EXPECT_TRUE(Events(*s).empty());
}

TEST_F(DetailsTest, OnlyTheChangedPartReachesTheSyndicate) {
    {
        TSyndicateDetailsForm form(s.get());
        form.SurnameEdit->setText("Smith");
        EXPECT_TRUE(form.ApplyButton->isEnabled());
        // With a change, OK commits like Apply and gives result 1.
        form.OKButton->click();  // acts as Apply
        EXPECT_EQ(form.result(), 1);
    }
    EXPECT_EQ(s->GetManagerSurname(), AnsiString("Smith"));
    // Only the names event is recorded, because the unchanged agreement adds nothing.
    EXPECT_EQ(Events(*s), (std::vector<std::string>{"Manager's name changed to Jo Smith"}));

    {
        TSyndicateDetailsForm form(s.get());
        // Blank lines before and after the text and the spaces before the first word are dropped,
        // and the breaks go back to CR LF, as the expected agreement shows.
        form.AgreementRichEdit->setPlainText("\n\n  Pay first.\nShare later.\n\n");
        form.ApplyButton->click();
        EXPECT_EQ(form.result(), 1);
    }
    EXPECT_EQ(s->GetAgreement(), AnsiString("Pay first.\r\nShare later."));
    EXPECT_EQ(Events(*s).back(), "Syndicate Agreement Changed.");
    // There are still two events, so the unchanged names were not written a second time.
    EXPECT_EQ(Events(*s).size(), 2u);

    // Changes and Cancel: nothing happens.
    {
        TSyndicateDetailsForm form(s.get());
        form.FirstNameEdit->setText("Max");
        form.AgreementRichEdit->setPlainText("Other");
        form.CancelButton->click();
        EXPECT_EQ(form.result(), 2);
    }
    // Cancel discards both edits, and the names and the history stay as the second block left
    // them.
    EXPECT_EQ(s->GetManagerFirstName(), AnsiString("Jo"));
    EXPECT_EQ(Events(*s).size(), 2u);
}

TEST_F(DetailsTest, NameBlanksAreTrimmed) {
    TSyndicateDetailsForm form(s.get());
    form.show();
    form.FirstNameEdit->setFocus();
    form.FirstNameEdit->clear();
    QTest::keyClicks(form.FirstNameEdit, "  Al ");
    // Leading blanks go as they are typed.
    EXPECT_EQ(form.FirstNameEdit->text(), QStringLiteral("Al "));
    EXPECT_EQ(form.FirstNameEdit->cursorPosition(), 3);
    form.FirstNameEdit->setText("   Max  ");
    // setText also loses the leading blanks, while the trailing ones wait until the edit is left.
    EXPECT_EQ(form.FirstNameEdit->text(), QStringLiteral("Max  "));
    // Trailing ones when the edit is left.
    form.NameEditsExit(form.FirstNameEdit);
    EXPECT_EQ(form.FirstNameEdit->text(), QStringLiteral("Max"));
    EXPECT_EQ(form.FirstNameEdit->cursorPosition(), 3);
    form.SurnameEdit->setText("Lee ");
    // OK trims the surname's trailing blank even though NameEditsExit was never called for that
    // edit.
    form.OKButton->click();  // confirmed without leaving the edit
    EXPECT_EQ(s->GetManagerName(), AnsiString("Max Lee"));
}

TEST_F(DetailsTest, EditDetailsShowsTheDialogAndAnswersItsResult) {
    WhenShown<TSyndicateDetailsForm>([](TSyndicateDetailsForm* f) { f->CancelButton->click(); });
    // EditDetails shows the form modally and returns its result, so each WhenShown callback must
    // close it.
    EXPECT_EQ(s->EditDetails(), 2);
    WhenShown<TSyndicateDetailsForm>([](TSyndicateDetailsForm* f) {
        f->FirstNameEdit->setText("Kim");
        f->ApplyButton->click();
    });
    EXPECT_EQ(s->EditDetails(), 1);
    EXPECT_EQ(s->GetManagerFirstName(), AnsiString("Kim"));
    // reject gives the Cancel result, 2.
    WhenShown<TSyndicateDetailsForm>([](TSyndicateDetailsForm* f) { f->reject(); });  // Escape or the close box
    EXPECT_EQ(s->EditDetails(), 2);
}
