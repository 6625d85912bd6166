// The results frame, the update dialog, the game window and the modify-game
// dialog on their real widgets: which draw is named, what is shown, when
// Store is offered, what reaches the history file on disk and what is
// refused (the file then unchanged), the ignore date, and the ticket price
// and draw time checked before they are stored.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimeEdit>
#include <cmath>

#include "platform/UpDown.h"
#include "plugins/euro/EuroGame.h"
#include "plugins/shared/PluginDialogs.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/twopool/GameWindow.h"
#include "plugins/twopool/ResultsFrame.h"
#include "tests/plugins/twopool/TwoPoolViewFixture.h"
#include "tests/support/DialogScript.h"

namespace {

using namespace twopooltest;
using twopool::TUpdateResultFrame;
using vorn::plugin::DateOfMoment;

// Opens the results frame over the game held by the fixture. The helpers look up its widgets by
// object name.
class ResultsFrameTest : public TwoPoolViewTest {
protected:
    void Open() { frame_ = std::make_unique<TUpdateResultFrame>(nullptr); }
    QLineEdit* Edit(const QString& name) { return Find(*frame_, name); }
    QPushButton* Store() { return Find<QPushButton>(*frame_, "AddNumbersButton"); }
    QDateEdit* Picker(const char* name) { return Find<QDateEdit>(*frame_, QString::fromLatin1(name)); }
    QStringList BallNames() const {
        QStringList names;
        for (int i = 1; i <= 5; ++i) names << QStringLiteral("Ball%1Edit").arg(i);
        // After the five main edits come the second-pool edits, one per ball of the game's second
        // pool, named by SecondEditName.
        for (int i = 0; i < Game().Pools.SecondCount; ++i)
            names << QString::fromStdString(twopool::SecondEditName(Game(), i));
        return names;
    }
    void Type(const QStringList& texts) {
        const QStringList names = BallNames();
        // Missing texts blank their edits, as QStringList::value returns an empty string past the
        // end.
        for (int i = 0; i < names.size(); ++i) Edit(names[i])->setText(texts.value(i));
    }
    QStringList Balls() {
        QStringList balls;
        for (const QString& name : BallNames()) balls << Edit(name)->text();
        return balls;
    }
    // The frame is destroyed before the base fixture releases the game it shows.
    void TearDown() override {
        frame_.reset();
        TwoPoolViewTest::TearDown();
    }

    std::unique_ptr<TUpdateResultFrame> frame_;
};

TEST_F(ResultsFrameTest, OpensOnTheLatestHeldDrawWithItsResultAndStoreDisabled) {
    // The result is written unsorted and shown in ascending order, so 31 4 45 9 17 reads 4 9 17 31
    // 45.
    WriteHistory({{kHeld, Result({31, 4, 45, 9, 17})}});
    const std::vector<uint8_t> before = History();
    Open();
    EXPECT_EQ(Edit("DrawNumberEdit")->text(), "500");
    EXPECT_EQ(Find<TUpDown>(*frame_, "DrawNumberUpDown")->Max(), kHeld);
    EXPECT_EQ(Picker("DrawDatePicker")->date(), DateOfMoment(TDateTime(DrawDay(kHeld))));
    // mid trims the expected list to this game's number of ball edits.
    EXPECT_EQ(Balls(), QStringList({"4", "9", "17", "31", "45", "1", "2"}).mid(0, BallNames().size()));
    EXPECT_TRUE(frame_->DrawValid());
    EXPECT_FALSE(Store()->isEnabled());
    // Frame and game are released before the file is read again, so anything they write on release
    // is part of the comparison.
    frame_.reset();
    ReleaseGame();
    // Opening and closing changed nothing: no result, no setting.
    EXPECT_EQ(History(), before);
    ExpectNoSettings();
}

TEST_F(ResultsFrameTest, WithNoDrawHeldNothingCanBeStored) {
    // The clock sits thirty days before draw 1, so no draw is held and the draw number reads "0".
    At(DrawDay(1) - 30);
    Open();
    EXPECT_EQ(Edit("DrawNumberEdit")->text(), "0");
    EXPECT_FALSE(frame_->DrawValid());
    Type({"1", "2", "3", "4", "5", "1", "2"});
    EXPECT_FALSE(Store()->isEnabled());
}

TEST_F(ResultsFrameTest, TheDatePickersShowTheShortDateAndTakeNoTypedDigits) {
    WriteHistory({});
    Open();
    Edit("DrawNumberEdit")->setText("1");
    // Each picker's date, and a day within its bounds typed over the day.
    const struct {
        const char* picker;
        QDate date;
        const char* text;
        const char* typed;
    } cases[] = {
        {"DrawDatePicker", QDate(2004, 2, 13), "13/02/2004", "01"},
        // The game's default ignore date.
        {"IgnoreDatePicker", QDate(2004, 2, 18), "18/02/2004", "19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        QDateEdit* picker = Picker(c.picker);
        // The picker has a calendar popup, but typing in its day section must leave both date and
        // text unchanged.
        EXPECT_TRUE(picker->calendarPopup());
        EXPECT_EQ(picker->date(), c.date);
        EXPECT_EQ(picker->text(), c.text);
        // Selects the day section so the typed digits are aimed at the day.
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(picker, c.typed);
        EXPECT_EQ(picker->date(), c.date);
        EXPECT_EQ(picker->text(), c.text);
    }
    // Nothing was stored.
    EXPECT_FALSE(frame_->ResultsChanged());
}

TEST_F(ResultsFrameTest, OnlyHeldDrawNumbersAreNamedAndTheBallsStayAsTyped) {
    WriteHistory({});
    Open();
    QLineEdit* number = Edit("DrawNumberEdit");
    number->setText(" 1");
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(Picker("DrawDatePicker")->date(), DateOfMoment(TDateTime(DrawDay(1))));
    // Each bad number starts from draw 400 with a full result and Store enabled. The ASSERT makes
    // sure that disabling comes from the number alone.
    for (const char* bad : {"501", "0", "abc", "-3"}) {
        number->setText("400");
        Type({"1", "2", "3", "4", "5", "1", "2"});
        ASSERT_TRUE(Store()->isEnabled());
        number->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(frame_->DrawValid()) << bad;
        EXPECT_FALSE(Store()->isEnabled()) << bad;
        // An unusable draw number leaves the typed balls in place.
        EXPECT_EQ(Balls(), QStringList({"1", "2", "3", "4", "5", "1", "2"}).mid(0, BallNames().size())) << bad;
    }
}

TEST_F(ResultsFrameTest, APickedDateNamesItsHeldDrawOrEmptiesTheFrame) {
    WriteHistory({{450, Result({5, 10, 15, 20, 25})}});
    Open();
    QDateEdit* date = Picker("DrawDatePicker");
    date->setDate(DateOfMoment(TDateTime(DrawDay(450))));
    EXPECT_EQ(Edit("DrawNumberEdit")->text(), "450");
    EXPECT_EQ(Balls().first(), "5");
    EXPECT_TRUE(frame_->DrawValid());
    // The day after a draw day, and a draw day before its draw time.
    At(DrawDay(501) + 0.5);
    for (const double day : {DrawDay(450) + 1, DrawDay(501)}) {
        // Each date is picked from a valid state, draw 450, so the emptying of number and balls is
        // seen.
        date->setDate(DateOfMoment(TDateTime(DrawDay(450))));
        ASSERT_TRUE(frame_->DrawValid());
        date->setDate(DateOfMoment(TDateTime(day)));
        EXPECT_FALSE(frame_->DrawValid()) << day;
        EXPECT_EQ(Edit("DrawNumberEdit")->text(), "") << day;
        EXPECT_EQ(Balls(), QStringList(BallNames().size(), QString())) << day;
        EXPECT_FALSE(Store()->isEnabled()) << day;
    }
}

TEST_F(ResultsFrameTest, StoreIsOfferedOnlyForAValidResult) {
    WriteHistory({});
    Open();
    struct Case {
        QStringList texts;
        bool valid;
    };
    const Case cases[] = {
        {{"1", "2", "3", "4", "5", "1", "2"}, true},
        {{"40", "7", "22", "1", "15", "9", "3"}, true},
        {{"1", "2", "3", "4", "5", "5", "2"}, true},   // a main ball may equal a star
        {{"1", "1", "3", "4", "5", "1", "2"}, false},  // two equal main balls
        {{"1", "2", "3", "4", "5", "3", "3"}, false},  // two equal stars
        {{"1", "2", "3", "4", "51", "1", "2"}, false},
        {{"1", "2", "3", "4", "5", "0", "2"}, false},
        {{"1", "2", "3", "4", "", "1", "2"}, false},
        {{"1", "2", "x", "4", "5", "1", "2"}, false},
    };
    for (const Case& c : cases) {
        Type(c.texts);
        EXPECT_EQ(Store()->isEnabled(), c.valid) << c.texts.join(' ').toStdString();
    }
    // The edits keep two characters, a second-pool edit one.
    Edit("Ball1Edit")->setText("123");
    EXPECT_EQ(Edit("Ball1Edit")->text(), "12");
    Edit(BallNames().last())->setText("12");
    EXPECT_EQ(Edit(BallNames().last())->text(), "1");
}

TEST_F(ResultsFrameTest, AStoredResultIsOnDiskAndReplacingOneNeedsYes) {
    WriteHistory({{400, Result({1, 2, 3, 4, 5})}});
    Open();
    // Draw 499 has no result, so storing asks nothing.
    Edit("DrawNumberEdit")->setText("499");
    Type({"10", "20", "30", "40", "50", "8", "9"});
    Store()->click();
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(frame_->ResultsChanged());
    EXPECT_FALSE(Store()->isEnabled());

    // A different result over a stored one: No keeps the old one.
    Edit("DrawNumberEdit")->setText("400");
    Type({"6", "2", "3", "4", "5", "1", "2"});
    // The scripted answer No applies to the one confirmation that storing over draw 400 raises.
    messages_.Answer(mrNo);
    Store()->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(Store()->isEnabled());
    frame_.reset();
    ReleaseGame();
    TResult stored499 = {10, 20, 30, 40, 50, 8, 9};
    // Cut to the main balls plus SecondCount, so a game with a one-ball second pool drops the 9.
    stored499.resize(static_cast<size_t>(twopool::kMainBalls + Game().Pools.SecondCount));
    EXPECT_EQ(History(), HistoryBytes(Game(), kHeld, {{400, Result({1, 2, 3, 4, 5})}, {499, stored499}}));

    // Yes replaces it.
    Open();
    Edit("DrawNumberEdit")->setText("400");
    Type({"6", "2", "3", "4", "5", "1", "2"});
    messages_.Answer(mrYes);
    Store()->click();
    EXPECT_TRUE(frame_->ResultsChanged());
    frame_.reset();
    ReleaseGame();
    // The typed 6 2 3 4 5 is stored as 2 3 4 5 6, and draw 499 keeps the result from the first
    // pass.
    EXPECT_EQ(History(), HistoryBytes(Game(), kHeld, {{400, Result({2, 3, 4, 5, 6})}, {499, stored499}}));
}

TEST_F(ResultsFrameTest, AResultTheHistoryCannotTakeIsRefusedWithItsCodeAndTheFileIsUnchanged) {
    // A file of another kind is never replaced: no result may be stored into it.
    const std::vector<uint8_t> other = HistoryBytes(Game(), kHeld, {}, "SOME OTHER GAME");
    vorntest::WriteFileBytes(data_.File(HistoryName()), other);
    Open();
    ASSERT_FALSE(twopool::GameHolder().Get()->CanSave());
    // Messages from opening are cleared, so Saw sees only what Store shows.
    messages_.shown.clear();
    Edit("DrawNumberEdit")->setText("499");
    Type({"10", "20", "30", "40", "50", "8", "9"});
    Store()->click();
    EXPECT_TRUE(messages_.Saw(Game().View.StoreFailure));
    EXPECT_FALSE(frame_->ResultsChanged());
    frame_.reset();
    ReleaseGame();
    EXPECT_EQ(History(), other);
}

TEST_F(ResultsFrameTest, AnIgnoreDateIsStoredAsItsWholeDay) {
    WriteHistory({});
    Open();
    QDateEdit* ignore = Picker("IgnoreDatePicker");
    // The ignore date cannot precede draw 1's day.
    EXPECT_EQ(ignore->minimumDate(), DateOfMoment(TDateTime(DrawDay(1))));
    ignore->setDate(DateOfMoment(TDateTime(DrawDay(300))));
    EXPECT_TRUE(frame_->ResultsChanged());
    // The stored value equals DrawDay(300) exactly: the picked day with no time part.
    EXPECT_EQ(twopool::RegGetIgnoreDate(Game()).Val, DrawDay(300));
}

// ---- the update dialog and the game window ----

TEST_F(ResultsFrameTest, TheUpdateDialogAnswersWhetherResultsWereStored) {
    WriteHistory({});
    vorntest::TDialogScript script;
    // Script steps handle the dialogs in the order they open. This first one leaves through
    // Button1 without storing, so ShowGameUpdate returns false.
    script.Then<twopool::TGameUpdateForm>([](twopool::TGameUpdateForm& form) {
        EXPECT_EQ(form.windowTitle(), QString::fromLatin1(Game().View.UpdateCaption));
        Find<QPushButton>(form, "Button1")->click();
    });
    EXPECT_FALSE(twopool::ShowGameUpdate());
    // Uses the two star edits by name, so it relies on the fixture's game having them. Storing
    // draw 12 makes ShowGameUpdate return true.
    script.Then<twopool::TGameUpdateForm>([](twopool::TGameUpdateForm& form) {
        Find(form, "DrawNumberEdit")->setText("12");
        Find(form, "Ball1Edit")->setText("1");
        Find(form, "Ball2Edit")->setText("2");
        Find(form, "Ball3Edit")->setText("3");
        Find(form, "Ball4Edit")->setText("4");
        Find(form, "Ball5Edit")->setText("5");
        Find(form, "Star1Edit")->setText("1");
        Find(form, "Star2Edit")->setText("2");
        Find<QPushButton>(form, "AddNumbersButton")->click();
        form.close();
    });
    EXPECT_TRUE(twopool::ShowGameUpdate());
    // Problems lists any dialog the script did not expect, or a step that failed.
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join('\n').toStdString();
    EXPECT_TRUE(twopool::GameHolder().Get()->GetDraw(12).IsValid());
}

class ModifyGameTest : public TwoPoolViewTest {
protected:
    void Open() { form_ = std::make_unique<twopool::TModifyGameForm>(nullptr); }
    QLineEdit* Price() { return Find(*form_, "PriceEdit"); }
    QTimeEdit* Time() { return Find<QTimeEdit>(*form_, "TimePicker"); }
    QPushButton* Ok() { return Find<QPushButton>(*form_, "OKButton"); }
    void TearDown() override {
        form_.reset();
        TwoPoolViewTest::TearDown();
    }
    std::unique_ptr<twopool::TModifyGameForm> form_;
};

TEST_F(ModifyGameTest, OpensOnTheStoredValuesWithOkDisabledAndCancelStoresNothing) {
    Open();
    EXPECT_EQ(form_->windowTitle(), QString::fromLatin1(Game().View.ModifyCaption));
    // The stored defaults: a price of 1.5 and a draw time of 20:00. OK stays disabled until
    // something changes.
    EXPECT_EQ(Price()->text(), "1.5");
    EXPECT_EQ(Time()->time(), QTime(20, 0));
    EXPECT_FALSE(Ok()->isEnabled());
    Find<QPushButton>(*form_, "CancelButton")->click();
    EXPECT_EQ(form_->result(), mrCancel);
    ExpectNoSettings();
}

TEST_F(ModifyGameTest, ThePriceIsTidiedAndMustBeAPriceAboveNothing) {
    Open();
    // The trailing blank is removed, so inserting ".5" gives "1.5".
    Price()->setText("1 ");
    Price()->insert(".5");
    EXPECT_EQ(Price()->text(), "1.5");
    // The price keeps two decimals, so "1.555" becomes "1.55".
    Price()->setText("1.555");
    EXPECT_EQ(Price()->text(), "1.55");
    EXPECT_TRUE(Ok()->isEnabled());
    // An empty, non-numeric, doubly dotted, zero or negative price disables OK.
    for (const char* bad : {"", "abc", "1.2.3", "0", "-1", "0.00"}) {
        Price()->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(Ok()->isEnabled()) << bad;
    }
}

TEST_F(ModifyGameTest, TheDrawTimeMustLieFromNoonTo23) {
    Open();
    struct Case {
        QTime time;
        bool ok;
    };
    // Both 12:00 and 23:00 are accepted. A minute outside either end is refused.
    for (const Case& c : {Case{QTime(12, 0), true}, Case{QTime(23, 0), true}, Case{QTime(11, 59), false},
                          Case{QTime(23, 1), false}, Case{QTime(20, 30), true}}) {
        Time()->setTime(c.time);
        EXPECT_EQ(Ok()->isEnabled(), c.ok) << c.time.toString().toStdString();
    }
}

TEST_F(ModifyGameTest, OkStoresThePriceAndTheDrawTime) {
    Open();
    Price()->setText("2.25");
    Time()->setTime(QTime(21, 30));
    Ok()->click();
    EXPECT_EQ(form_->result(), mrOk);
    // 2.25 is stored as 22500 raw units, four decimal places, and becomes the minimum gamble sum
    // too.
    EXPECT_EQ(twopool::RegGetTicketPrice(Game()), Currency::FromRaw(22500));
    EXPECT_EQ(vorn::plugin::MinimumGambleSum(), Currency::FromRaw(22500));
    // The draw time is stored as a fraction of a day: 21:30 is 21.5/24, about 0.8958.
    EXPECT_NEAR(twopool::RegGetDrawTime(Game()), 21.5 / 24, 1e-9);
}

TEST_F(ResultsFrameTest, TheGameWindowsModifyMovesTheDrawRangeToTheNewDrawTime) {
    // The history holds one draw beyond kHeld.
    WriteHistory({}, kHeld + 1);
    // Draw 501's day at 20:30: held under the 20:00 draw time.
    At(DrawDay(kHeld + 1) + 20.5 / 24);
    // Counts calls of the About callback given to the window.
    int abouts = 0;
    twopool::TDisplayGameForm window(nullptr, [&abouts] { ++abouts; });
    EXPECT_EQ(window.windowTitle(), QString::fromLatin1(Game().View.GameWindowCaption));
    EXPECT_EQ(Find(window, "DrawNumberEdit")->text(), "501");
    Find<QPushButton>(window, "AboutButton")->click();
    EXPECT_EQ(abouts, 1);
    vorntest::TDialogScript script;
    script.Then<twopool::TModifyGameForm>([](twopool::TModifyGameForm& form) {
        Find<QTimeEdit>(form, "TimePicker")->setTime(QTime(21, 0));
        Find<QPushButton>(form, "OKButton")->click();
    });
    // The script sets 21:00 and presses OK. At 20:30, draw 501 is then not yet held, so the window
    // falls back to 500 and caps the up-down at kHeld.
    Find<QPushButton>(window, "ModifyButton")->click();
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join('\n').toStdString();
    EXPECT_EQ(Find(window, "DrawNumberEdit")->text(), "500");
    EXPECT_EQ(Find<TUpDown>(window, "DrawNumberUpDown")->Max(), kHeld);
    // Changing the draw time alone is not a change of results.
    EXPECT_FALSE(window.ResultsChanged());
}

}  // namespace
