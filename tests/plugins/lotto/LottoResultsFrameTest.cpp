// The results frame and the update dialog on their real widgets: which draw
// each half names, what it shows, when Store is offered, what is stored in
// the history files on disk (and what is refused), and the ignore dates.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "platform/UpDown.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/lotto/ResultsUpdateFrame.h"
#include "plugins/lotto/UpdateLotto.h"
#include "plugins/shared/PluginDialogs.h"
#include "tests/plugins/lotto/LottoViewFixture.h"

namespace {

using namespace lottotest;


// Drives the Lotto results frame through its child widgets, found by object name, with each test
// arranging history files, clock or settings through the LottoViewTest fixture and then calling
// Open() to build a fresh frame. TypeLotto and LottoBalls walk the same seven edits in the same
// order, six balls and then the bonus, so a list typed in can be compared with a list read back.
// Tests that check the bytes on disk destroy the frame and call ReleaseGames before reading the
// files, and TearDown destroys any frame still open before the fixture's own TearDown runs.
class ResultsFrameTest : public LottoViewTest {
protected:
    QLineEdit* Edit(const char* name) { return Find(*frame_, QString::fromLatin1(name)); }
    // A half's Store button is named by putting "Lotto" or "Extra" before "AddNumbersButton".
    QPushButton* Store(const char* half) { return Find<QPushButton>(*frame_, QString::fromLatin1(half) + "AddNumbersButton"); }
    QDateEdit* Picker(const char* name) { return Find<QDateEdit>(*frame_, QString::fromLatin1(name)); }
    // The frame is built with no parent at this call, so histories, clock and settings must be
    // arranged before Open for it to show them; a test reopens it after reset to see what was
    // kept.
    void Open() { frame_ = std::make_unique<lotto::TUpdateResultsFrame>(nullptr); }
    // texts[0] to texts[5] go to the ball edits and texts[6] to the bonus edit.
    void TypeLotto(const std::array<const char*, 7>& texts) {
        const char* names[] = {"LottoBall1Edit", "LottoBall2Edit", "LottoBall3Edit", "LottoBall4Edit",
                               "LottoBall5Edit", "LottoBall6Edit", "LottoBonusBallEdit"};
        for (int i = 0; i < 7; ++i) Edit(names[i])->setText(QString::fromLatin1(texts[static_cast<size_t>(i)]));
    }
    QStringList LottoBalls() {
        QStringList balls;
        // Each name is built as a QString and turned into Latin-1 bytes because Edit takes a const
        // char*; the temporary bytes live until the end of the full expression, so Edit sees a
        // valid pointer.
        for (int i = 1; i <= 6; ++i) balls << Edit(QStringLiteral("LottoBall%1Edit").arg(i).toLatin1())->text();
        balls << Edit("LottoBonusBallEdit")->text();
        return balls;
    }
    void TearDown() override {
        frame_.reset();
        LottoViewTest::TearDown();
    }

    // Null until Open; tests reset it themselves when they need the frame gone before reading
    // files or reopening.
    std::unique_ptr<lotto::TUpdateResultsFrame> frame_;
};

TEST_F(ResultsFrameTest, EachHalfOpensOnItsLatestHeldDrawWithItsResultAndStoreDisabled) {
    // The Lotto history holds the draw kHeldAtNoon with a result, while the Extra history stops
    // one draw before kExtraHeldAtNoon, so the latest Extra draw has no result to show.
    WriteHistories({{kHeldAtNoon, {{4, 9, 17, 23, 31, 45}, 12}}}, {{kExtraHeldAtNoon - 1, {1, 2, 3, 4, 5, 6}}});
    Open();
    EXPECT_EQ(Edit("LottoDrawNumberEdit")->text(), "2967");
    EXPECT_EQ(Find<TUpDown>(*frame_, "LottoDrawNumberUpDown")->Max(), kHeldAtNoon);
    EXPECT_EQ(Picker("LottoDrawDatePicker")->date(), QDate(2024, 5, 29));
    EXPECT_EQ(LottoBalls(), QStringList({"4", "9", "17", "23", "31", "45", "12"}));
    EXPECT_TRUE(frame_->LottoDrawValid());
    EXPECT_FALSE(Store("Lotto")->isEnabled());
    // The latest Extra draw has no result: empty edits.
    EXPECT_EQ(Edit("ExtraDrawNumberEdit")->text(), "2457");
    EXPECT_EQ(Edit("ExtraBall1Edit")->text(), "");
    EXPECT_FALSE(Store("Extra")->isEnabled());
    // Only showing stored results changes nothing, so ResultsChanged stays false.
    EXPECT_FALSE(frame_->ResultsChanged());
    // Opening stored no setting.
    TRegistry settings;
    // If the key does not exist at all the loop is skipped, and an absent key also passes.
    if (settings.OpenKeyReadOnly("Software\\Halvane Soft\\Vorn\\REZudiv")) {
        for (const char* name : {"Lotto Ignore Date", "Extra Ignore Date", "Extra Ignore Flag"})
            EXPECT_FALSE(settings.ValueExists(name)) << name;
    }
}

TEST_F(ResultsFrameTest, ShowingADrawFillsOrEmptiesItsHalfAndDisablesItsStore) {
    Open();
    TypeLotto({"1", "2", "3", "4", "5", "6", "7"});
    ASSERT_TRUE(Store("Lotto")->isEnabled());
    // The balls are given unsorted (45, 4, 31, ...) and come back sorted as 4, 9, 17, 23, 31, 45,
    // with the bonus 12 last.
    frame_->ShowLottoDrawResult(lotto::TLottoDraw(2960, {45, 4, 31, 9, 23, 17}, 12));
    EXPECT_EQ(LottoBalls(), QStringList({"4", "9", "17", "23", "31", "45", "12"}));
    EXPECT_FALSE(Store("Lotto")->isEnabled());
    // A draw made from its number alone has no result, so all seven edits are emptied.
    frame_->ShowLottoDrawResult(lotto::TLottoDraw(2961));
    EXPECT_EQ(LottoBalls(), QStringList(7, QString()));

    frame_->ShowExtraDrawResult(lotto::TExtraDraw(2450, {6, 5, 4, 3, 2, 1}));
    QStringList extra;
    for (int i = 1; i <= 6; ++i) extra << Edit(QStringLiteral("ExtraBall%1Edit").arg(i).toLatin1())->text();
    EXPECT_EQ(extra, QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_FALSE(Store("Extra")->isEnabled());
    // The other half keeps what it showed.
    EXPECT_EQ(LottoBalls(), QStringList(7, QString()));
}

TEST_F(ResultsFrameTest, WithNoDrawHeldNothingCanBeSelectedOrStored) {
    // The clock is moved before any draw, so no draw is held: the number edit shows 0 and Store
    // stays off even with a complete valid line typed.
    At(30000.0);  // 1982, long before the first draw
    Open();
    EXPECT_EQ(Edit("LottoDrawNumberEdit")->text(), "0");
    EXPECT_FALSE(frame_->LottoDrawValid());
    EXPECT_FALSE(frame_->ExtraDrawValid());
    TypeLotto({"1", "2", "3", "4", "5", "6", "7"});
    EXPECT_FALSE(Store("Lotto")->isEnabled());
}

TEST_F(ResultsFrameTest, DrawNumbersAreTidiedAndOnlyHeldDrawsAreNamed) {
    WriteHistories({{1000, {{1, 2, 3, 4, 5, 6}, 7}}});
    Open();
    QLineEdit* number = Edit("LottoDrawNumberEdit");
    // "1,000" is tidied to "1000", which names held draw 1000 and fills the balls from the
    // history.
    number->setText("1,000");
    EXPECT_EQ(number->text(), "1000");
    EXPECT_TRUE(frame_->LottoDrawValid());
    EXPECT_EQ(LottoBalls(), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    const QDate shown = Picker("LottoDrawDatePicker")->date();
    // " 12" loses its space; draw 12 counts as valid even though the history stores only draw
    // 1000, since validity follows whether the draw is held, not whether it has a result.
    number->setText(" 12");
    EXPECT_EQ(number->text(), "12");
    EXPECT_TRUE(frame_->LottoDrawValid());
    EXPECT_EQ(Picker("LottoDrawDatePicker")->date(), QDate(1995, 2, 4));

    // Before each bad number the half is put back to draw 1000 with a complete line, so Store is
    // on and the bad number alone is what turns it off.
    for (const char* bad : {"2968", "0", "abc", "-3", "$1A"}) {
        number->setText("1000");
        TypeLotto({"1", "2", "3", "4", "5", "8", "9"});
        ASSERT_TRUE(Store("Lotto")->isEnabled());
        number->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(frame_->LottoDrawValid()) << bad;
        EXPECT_FALSE(Store("Lotto")->isEnabled()) << bad;
        // The ball edits and the date keep what they showed.
        EXPECT_EQ(LottoBalls(), QStringList({"1", "2", "3", "4", "5", "8", "9"})) << bad;
        EXPECT_EQ(Picker("LottoDrawDatePicker")->date(), shown) << bad;
    }
}

TEST_F(ResultsFrameTest, PickingADateNamesItsHeldDrawOrEmptiesTheHalf) {
    WriteHistories({{2966, {{5, 10, 15, 20, 25, 30}, 35}}});
    Open();
    QDateEdit* lottoDate = Picker("LottoDrawDatePicker");
    lottoDate->setDate(QDate(2024, 5, 25));  // Saturday, draw 2966
    EXPECT_EQ(Edit("LottoDrawNumberEdit")->text(), "2966");
    EXPECT_EQ(Find<TUpDown>(*frame_, "LottoDrawNumberUpDown")->Position(), 2966);
    EXPECT_EQ(LottoBalls(), QStringList({"5", "10", "15", "20", "25", "30", "35"}));
    EXPECT_TRUE(frame_->LottoDrawValid());

    struct Case {
        QDate day;
        const char* why;
    };
    // Each day names no held draw: no draw that weekday, too early, the day's draw not yet held,
    // or a weekday before its draws began.
    for (const Case& c : {Case{QDate(2024, 5, 27), "a Monday"}, Case{QDate(1994, 11, 12), "before draw 1"},
                          Case{QDate(2024, 6, 1), "today before 20:00"},
                          Case{QDate(1996, 11, 6), "a Wednesday before Wednesday draws"}}) {
        // The known draw day is set first so each case changes a filled half, and the emptying is
        // what the case shows.
        lottoDate->setDate(QDate(2024, 5, 25));
        lottoDate->setDate(c.day);
        EXPECT_EQ(Edit("LottoDrawNumberEdit")->text(), "") << c.why;
        EXPECT_EQ(LottoBalls(), QStringList({"", "", "", "", "", "", ""})) << c.why;
        EXPECT_FALSE(frame_->LottoDrawValid()) << c.why;
        EXPECT_FALSE(Store("Lotto")->isEnabled()) << c.why;
    }
    // Today past 20:00 the day's draw is held.
    At(kSaturday + 21.0 / 24.0);
    lottoDate->setDate(QDate(2024, 5, 25));
    lottoDate->setDate(QDate(2024, 6, 1));
    EXPECT_EQ(Edit("LottoDrawNumberEdit")->text(), "2968");

    QDateEdit* extraDate = Picker("ExtraDrawDatePicker");
    extraDate->setDate(QDate(2000, 11, 11));  // before the first Extra draw
    EXPECT_EQ(Edit("ExtraDrawNumberEdit")->text(), "");
    EXPECT_FALSE(frame_->ExtraDrawValid());
    // The first Extra draw day names draw number 1.
    extraDate->setDate(QDate(2000, 11, 15));
    EXPECT_EQ(Edit("ExtraDrawNumberEdit")->text(), "1");
    EXPECT_TRUE(frame_->ExtraDrawValid());
}

TEST_F(ResultsFrameTest, BallEditsAreTidiedAndOnlyACompleteCheckedResultOffersStore) {
    Open();
    QLineEdit* ball = Edit("LottoBall1Edit");
    // A ball edit keeps two characters at most: "123" becomes "12".
    ball->setText("123");
    EXPECT_EQ(ball->text(), "12");
    ball->setText("4");
    // A space inserted after "4" does not stay, so the text is still "4".
    ball->setCursorPosition(1);
    ball->insert(" ");
    EXPECT_EQ(ball->text(), "4");

    struct Case {
        std::array<const char*, 7> balls;
        bool store;
    };
    const Case cases[] = {
        {{"1", "2", "3", "4", "5", "6", "7"}, true},
        {{"6", "5", "4", "3", "2", "1", "49"}, true},
        {{"1", "2", "3", "4", "5", "6", "6"}, false},   // bonus is a ball
        {{"1", "2", "3", "4", "5", "6", "0"}, false},   // bonus 0
        {{"1", "2", "3", "4", "5", "6", "50"}, false},  // bonus 50
        {{"1", "1", "3", "4", "5", "6", "7"}, false},   // two equal balls
        {{"0", "2", "3", "4", "5", "6", "7"}, false},
        {{"50", "2", "3", "4", "5", "6", "7"}, false},
        {{"1", "2", "3", "", "5", "6", "7"}, false},
        {{"1", "2", "x", "4", "5", "6", "7"}, false},
    };
    // Store is on only for six distinct balls from 1 to 49 and a bonus in that range that is not
    // one of them; an empty or non-numeric edit keeps it off.
    for (const Case& c : cases) {
        TypeLotto(c.balls);
        EXPECT_EQ(Store("Lotto")->isEnabled(), c.store) << c.balls[0] << c.balls[2] << c.balls[6];
    }
    const char* extra[] = {"ExtraBall1Edit", "ExtraBall2Edit", "ExtraBall3Edit",
                           "ExtraBall4Edit", "ExtraBall5Edit", "ExtraBall6Edit"};
    // Balls 10 to 15 are distinct and the Extra half has no bonus, so Store is on; setting the
    // sixth to 10 repeats the first and turns it off.
    for (int i = 0; i < 6; ++i) Edit(extra[i])->setText(QString::number(i + 10));
    EXPECT_TRUE(Store("Extra")->isEnabled());
    Edit("ExtraBall6Edit")->setText("10");
    EXPECT_FALSE(Store("Extra")->isEnabled());
}

TEST_F(ResultsFrameTest, AStoredResultIsOnDiskAndReplacingOneNeedsYes) {
    // Only draw 2960 has a stored result, so storing draw 2966 asks nothing.
    WriteHistories({{2960, {{1, 2, 3, 4, 5, 6}, 7}}});
    Open();
    Edit("LottoDrawNumberEdit")->setText("2966");
    TypeLotto({"11", "12", "13", "14", "15", "16", "17"});
    Store("Lotto")->click();
    EXPECT_FALSE(Store("Lotto")->isEnabled());
    EXPECT_TRUE(frame_->ResultsChanged());
    EXPECT_TRUE(messages_.shown.empty());

    // Another result over a stored one: No keeps the stored one.
    Edit("LottoDrawNumberEdit")->setText("2960");
    TypeLotto({"21", "22", "23", "24", "25", "26", "27"});
    // The queued answer replies to the next question; No keeps the stored result, and Store stays
    // on because the typed line is still not stored.
    messages_.Answer(mrNo);
    Store("Lotto")->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.Pos("already has a set of valid numbers") > 0);
    EXPECT_TRUE(Store("Lotto")->isEnabled());
    // The same result again counts as stored without a question.
    Edit("LottoDrawNumberEdit")->setText("2966");
    // The same six balls in another order with the same bonus count as the stored result, so no
    // second question is shown.
    TypeLotto({"16", "15", "14", "13", "12", "11", "17"});
    Store("Lotto")->click();
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_FALSE(Store("Lotto")->isEnabled());

    // The frame is destroyed and the games released before the file is read, and the expected
    // history is built with kHeldAtNoon as its first argument and both draws in number order.
    frame_.reset();
    ReleaseGames();
    EXPECT_EQ(Bytes("Lotto.hist"),
              LottoHistory(kHeldAtNoon, {{2960, {{1, 2, 3, 4, 5, 6}, 7}}, {2966, {{11, 12, 13, 14, 15, 16}, 17}}}));

    Open();
    Edit("LottoDrawNumberEdit")->setText("2960");
    TypeLotto({"21", "22", "23", "24", "25", "26", "27"});
    // Reopened, the same replacement answered Yes overwrites draw 2960 while draw 2966 keeps its
    // result.
    messages_.Answer(mrYes);
    Store("Lotto")->click();
    frame_.reset();
    ReleaseGames();
    EXPECT_EQ(Bytes("Lotto.hist"),
              LottoHistory(kHeldAtNoon, {{2960, {{21, 22, 23, 24, 25, 26}, 27}}, {2966, {{11, 12, 13, 14, 15, 16}, 17}}}));
}

TEST_F(ResultsFrameTest, AHistoryThatCannotTakeResultsRefusesWithItsCodeAndStaysUnchangedOnDisk) {
    // Another game's file under the Lotto name: told once, never replaced.
    const std::vector<uint8_t> foreign = LottoHistory(100, {}, kExtraId);
    vorntest::WriteFileBytes(File("Lotto.hist"), foreign);
    vorntest::WriteFileBytes(File("Extra.hist"), ExtraHistory(kExtraHeldAtNoon));
    Open();
    // Messages shown while opening are cleared so only what the Store click shows is counted.
    messages_.shown.clear();
    Edit("LottoDrawNumberEdit")->setText("2966");
    TypeLotto({"11", "12", "13", "14", "15", "16", "17"});
    ASSERT_TRUE(Store("Lotto")->isEnabled());
    Store("Lotto")->click();
    // Exactly one message, shown as a box, holding the code text; ResultsChanged stays false
    // because nothing was stored.
    EXPECT_EQ(messages_.Texts(), std::vector<AnsiString>({"TB DE:1"}));
    EXPECT_EQ(messages_.shown[0].kind, ScriptedMessages::Shown::Box);
    EXPECT_FALSE(frame_->ResultsChanged());
    frame_.reset();
    ReleaseGames();
    EXPECT_EQ(Bytes("Lotto.hist"), foreign);
}

TEST_F(ResultsFrameTest, IgnoreDatesAreStoredAsWholeDaysAndTheExtraBoundFollowsLotto) {
    Open();
    QDateEdit* lottoIgnore = Picker("LottoIgnoreDatePicker");
    QDateEdit* extraIgnore = Picker("ExtraIgnoreDatePicker");
    // The Lotto picker's range runs from the first draw's day to today, and the Extra picker's
    // minimum equals the Lotto ignore date.
    EXPECT_EQ(lottoIgnore->date(), QDate(2003, 1, 8));
    EXPECT_EQ(lottoIgnore->minimumDate(), QDate(1994, 11, 19));
    EXPECT_EQ(lottoIgnore->maximumDate(), QDate(2024, 6, 1));
    EXPECT_EQ(extraIgnore->minimumDate(), QDate(2003, 1, 8));

    // Setting the Lotto ignore date stores it at once as the moment of that whole day, marks the
    // results changed and raises the Extra picker's minimum to the same day.
    lottoIgnore->setDate(QDate(2010, 3, 4));
    EXPECT_EQ(lotto::RegGetIgnoreDate().Val, vorn::plugin::MomentOfDate(QDate(2010, 3, 4)).Val);
    EXPECT_TRUE(frame_->ResultsChanged());
    EXPECT_EQ(extraIgnore->minimumDate(), QDate(2010, 3, 4));
    // The Extra ignore date itself was not stored.
    TRegistry settings;
    ASSERT_TRUE(settings.OpenKeyReadOnly("Software\\Halvane Soft\\Vorn\\REZudiv"));
    EXPECT_FALSE(settings.ValueExists("Extra Ignore Date"));
    // The Extra ignore date is stored only when its own picker changes.
    extraIgnore->setDate(QDate(2012, 1, 1));
    EXPECT_EQ(lotto::RegGetExtraIgnoreDate().Val, vorn::plugin::MomentOfDate(QDate(2012, 1, 1)).Val);
}

TEST_F(ResultsFrameTest, BoundsThatWouldCrossAreNotApplied) {
    // A Lotto ignore date after now (the clock was set back).
    ASSERT_TRUE(lotto::RegSetIgnoreDate(TDateTime(kSaturday + 30)));
    Open();
    QDateEdit* extraIgnore = Picker("ExtraIgnoreDatePicker");
    // Bounds that would cross are skipped, so the Extra picker's range still covers both the first
    // Extra draw and the month ahead, and opening reports no change.
    EXPECT_LE(extraIgnore->minimumDate(), QDate(2000, 11, 15));
    EXPECT_GE(extraIgnore->maximumDate(), QDate(2024, 7, 1));
    EXPECT_FALSE(frame_->ResultsChanged());
}

TEST_F(ResultsFrameTest, IgnoringExtraResultsIsStoredAtOnceAndChangesNoResult) {
    Open();
    auto* box = Find<QCheckBox>(*frame_, "ExtraIgnoreResultsCheckBox");
    EXPECT_FALSE(box->isChecked());
    // The click stores the flag at once and disables the Extra ignore picker, yet counts as no
    // change to the results.
    box->click();
    EXPECT_TRUE(lotto::RegGetExtraIgnoreFlag());
    EXPECT_FALSE(Picker("ExtraIgnoreDatePicker")->isEnabled());
    EXPECT_FALSE(frame_->ResultsChanged());
    frame_.reset();
    // A new frame reads the stored flag back: box checked, picker disabled.
    Open();
    EXPECT_TRUE(Find<QCheckBox>(*frame_, "ExtraIgnoreResultsCheckBox")->isChecked());
    EXPECT_FALSE(Picker("ExtraIgnoreDatePicker")->isEnabled());
}

TEST_F(ResultsFrameTest, TheTwoHalvesOfTheUpdateDialogLineUp) {
    WriteHistories({{kHeldAtNoon, {{4, 9, 17, 23, 31, 45}, 12}}});
    lotto::TGamesUpdateForm form(nullptr);
    form.show();
    // Waiting until the window is exposed lets the layout settle before the two halves are
    // compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ExpectHalvesLevel(form, "update dialog");
    // Ticking "Ignore Extra Results" changes nothing of that.
    Find<QCheckBox>(form, "ExtraIgnoreResultsCheckBox")->click();
    ExpectHalvesLevel(form, "Extra results ignored");
}

TEST_F(ResultsFrameTest, TheUpdateDialogReportsWhatItsFrameChanged) {
    lotto::TGamesUpdateForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Update Lotto and Extra Games");
    EXPECT_FALSE(form.ResultsChanged());
    // The dialog holds the frame's widgets under the same names, so they are found on the form.
    Find(form, "LottoDrawNumberEdit")->setText("2966");
    const char* names[] = {"LottoBall1Edit", "LottoBall2Edit", "LottoBall3Edit", "LottoBall4Edit",
                           "LottoBall5Edit", "LottoBall6Edit", "LottoBonusBallEdit"};
    for (int i = 0; i < 7; ++i) Find(form, QString::fromLatin1(names[i]))->setText(QString::number(i + 1));
    // After a Store click the form's ResultsChanged reports what its frame changed.
    Find<QPushButton>(form, "LottoAddNumbersButton")->click();
    EXPECT_TRUE(form.ResultsChanged());
}

}  // namespace
