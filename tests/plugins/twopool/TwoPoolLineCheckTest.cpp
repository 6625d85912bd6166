// The single-line check of every two-pool game on its real widgets: when
// Check Line is offered (a valid line and a usable range), the ball edits'
// tidying and limits, the range edits with their draw dates, the draws of
// the last 180 days, and the report of a check against a small history.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <map>
#include <memory>

#include "platform/RichEdit.h"
#include "plugins/twopool/Game.h"
#include "plugins/twopool/LineCheck.h"
#include "plugins/twopool/SingleLineCheck.h"
#include "tests/plugins/support/PluginTestSupport.h"
#include "tests/plugins/support/TwoPoolGames.h"
#include "tests/plugins/twopool/TwoPoolViewFixture.h"

namespace {

using namespace twopooltest;
using twopool::TCheckSingleLineForm;
using vorn::plugin::TDrawSpan;

// What the check shows of each game, as its users know it.
struct TGameFacts {
    // Object names of the second-pool ball edits, in typing order. EditNames puts them after the
    // five main edits, and the focus-chain check in the opening test relies on that order.
    QStringList SecondEdits;
    QString SecondLabel;
    // Draw number that the range test types into From. It expects FromLabel to read DrawNamedLabel
    // and CheckedRange to start at this draw.
    int32_t DrawNamed;      // a draw whose From label is known
    QString DrawNamedLabel;
    // Typed as the first second-pool ball, together with main balls 1 to 5, to show that the
    // pool's highest ball still gives a valid line.
    QString SecondHighest;  // typed into the first second-pool edit
    QString OneMoreTyped;
    // OneMoreTyped is one above the pool's highest ball. The edit either drops its last digit,
    // keeping "1" of "10", or keeps it whole, as "15" beside a highest of 14. Either way Check
    // Line must then be refused.
    QString OneMoreShown;   // what the edit keeps of it
    // Text that follows "line -> line" in the report for the top and the lowest tier, leading
    // blanks included, because the report test compares whole strings.
    const char* TopTierWords;
    const char* LowestTierWords;
};

// Looks the game up by the test parameter's Name. std::map::at throws std::out_of_range for a name
// with no entry, so every game in AllGames() needs a row here.
const TGameFacts& Facts(const std::string& game) {
    // A function-local static, so the table is built once, on the first call, and shared by all
    // tests after that.
    static const std::map<std::string, TGameFacts> facts = {
        {"Euro",
         {{"Star1Edit", "Star2Edit"}, "<---- 1 to 9 ---->", 1, "Fri 13 Feb 2004", "9", "10", "1",
          "  (FIVE MAIN BALLS AND TWO STAR BALLS)", "  (One main ball and Two Star balls)"}},
        {"Kestrel",
         {{"ThunderballEdit"}, "1-14", 177, "Wed 23 Oct 2002", "14", "15", "15", "  (FIVE AND TB)", "  (One and TB)"}},
    };
    return facts.at(game);
}

// The view fixture's set-up, then the settings and the clock of the game
// the test runs over.
class LineCheckTest : public TwoPoolViewTest, public ::testing::WithParamInterface<TGameCase> {
protected:
    // The base set-up runs first. Then the game's stored settings are deleted, so DefaultDrawTime
    // and the ranges start from the defaults rather than from what an earlier test stored.
    void SetUp() override {
        TwoPoolViewTest::SetUp();
        // The key comes from the game definition, so each parameterised game clears only its own
        // settings.
        TRegistry().DeleteKey(Def().Settings.Store.Key());
        // Noon of the day after the last held draw.
        vclock::SetFixedNow(TDateTime(DayOfDraw(kHeld) + 1.5));
    }
    // The form was built over *game_, so it is destroyed before the game, and both go before the
    // base fixture tears down what they use.
    void TearDown() override {
        form_.reset();
        game_.reset();
        TwoPoolViewTest::TearDown();
    }

    const twopool::TGameDef& Def() const { return GetParam().Def(); }
    const TGameFacts& Known() const { return Facts(GetParam().Name); }
    // Day number of draw n at the default draw time. floor drops the time of day, so a draw held
    // at 20:00 on day D gives D.
    double DayOfDraw(int32_t n) const {
        return std::floor(Def().Calendar.DrawDateOf(n, Def().Settings.DefaultDrawTime).Val);
    }
    // The game over a history of the held draws with these results.
    void Open(const std::map<int32_t, TResult>& results = {}) {
        // The history file is written before the game is constructed, so the game reads these
        // results. Held draws missing from results are held without a stored result, and the
        // reports count them as such.
        vorntest::WriteFileBytes(data_.File(Def().History.Format.FileName), HistoryBytes(Def(), kHeld, results));
        game_ = std::make_unique<twopool::TGame>(Def());
        // No parent widget. The form keeps using *game_, so game_ must outlive form_.
        form_ = std::make_unique<TCheckSingleLineForm>(nullptr, *game_);
    }
    // A result or line: the main balls, then the second pool from these.
    TResult Balls(std::initializer_list<uint8_t> main, std::initializer_list<uint8_t> second) const {
        // The main balls first, then only the first SecondCount values of second. {1,2} therefore
        // gives seven balls in a two-ball second pool and six in a one-ball pool. second must hold
        // at least SecondCount values.
        TResult balls(main);
        balls.insert(balls.end(), second.begin(), second.begin() + Def().Pools.SecondCount);
        return balls;
    }
    QStringList EditNames() const {
        QStringList names;
        // Ball1Edit to Ball5Edit, then the second-pool edits. This is the order both Type and the
        // focus chain follow.
        for (int i = 1; i <= 5; ++i) names << QStringLiteral("Ball%1Edit").arg(i);
        return names + Known().SecondEdits;
    }
    QLineEdit* Edit(const QString& name) const { return Find(name); }
    template <typename T = QLineEdit>
    T* Find(const QString& name) const {
        return twopooltest::Find<T>(*form_, name);
    }
    void Type(const QStringList& texts) const {
        const QStringList names = EditNames();
        // QStringList::value returns an empty string past the end, so a shorter list blanks the
        // remaining edits instead of leaving old text in them.
        for (int i = 0; i < names.size(); ++i) Edit(names[i])->setText(texts.value(i));
    }
    void TypeLine(const TResult& balls) const {
        QStringList texts;
        for (uint8_t ball : balls) texts << QString::number(ball);
        Type(texts);
    }
    // The main balls 1 to 5 and the second pool from second.
    QStringList WithSecond(const QString& first, const QString& other = QStringLiteral("1")) const {
        QStringList texts = {"1", "2", "3", "4", "5", first};
        if (Def().Pools.SecondCount == 2) texts << other;
        return texts;
    }
    bool CheckOffered() const { return Find<QPushButton>("CheckLineButton")->isEnabled(); }
    void Range(const QString& from, const QString& to) const {
        // Clicking Range first enables From and To. Setting their text then makes the form check
        // the range again.
        Find<QRadioButton>("RangeRadioButton")->click();
        Edit("FromEdit")->setText(from);
        Edit("ToEdit")->setText(to);
    }
    // Check Line's report window: its caption and text.
    QString Report() const {
        // The driver is created before the click that opens the window. Its callback reads the
        // report and accepts the window to close it. Ran() then confirms the window really
        // appeared, so a click that shows nothing fails rather than returning empty text.
        QString text;
        vorntest::TModalDriver window([&](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), "Line check results");
            text = vorntest::Child<QTextEdit>(shown, "TextRichEdit")->toPlainText();
            shown.accept();
        });
        Find<QPushButton>("CheckLineButton")->click();
        EXPECT_TRUE(window.Ran());
        return text;
    }
    twopool::TLine Line(const TResult& balls) const {
        twopool::TMainBalls main{};
        twopool::TSecondBalls second{};
        // Indices 0 to 4 fill the main balls and the rest fill the second pool. Seven balls give
        // main[0..4] and second[0..1].
        for (size_t i = 0; i < balls.size(); ++i) (i < 5 ? main[i] : second[i - 5]) = balls[i];
        return twopool::TLine(Def().Pools, main, second);
    }

    // game_ is declared before form_. Members are destroyed in reverse order, so even without
    // TearDown the form would go first.
    std::unique_ptr<twopool::TGame> game_;
    std::unique_ptr<TCheckSingleLineForm> form_;
};

TEST_P(LineCheckTest, OpensOnEveryHeldDrawForTheLast180DaysWithCheckWaitingForALine) {
    Open();
    EXPECT_EQ(form_->windowTitle(), "Check Single Line");
    // The range edits open on 1 to 500, the whole held range (kHeld), but stay disabled because
    // Last 180 days is the checked mode.
    EXPECT_EQ(form_->HeldDraws(), kHeld);
    EXPECT_EQ(Edit("FromEdit")->text(), "1");
    EXPECT_EQ(Edit("ToEdit")->text(), "500");
    EXPECT_FALSE(Edit("FromEdit")->isEnabled());
    EXPECT_FALSE(Edit("ToEdit")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("FromLabel")->text().isEmpty());
    EXPECT_TRUE(Find<QRadioButton>("Last180RadioButton")->isChecked());
    EXPECT_TRUE(form_->findChild<QLabel*>("ProgramImage"));
    bool labelled = false;
    // The second-pool label has no object name, so every label is scanned for the game's expected
    // caption.
    for (QLabel* label : form_->findChildren<QLabel*>()) labelled |= label->text() == Known().SecondLabel;
    EXPECT_TRUE(labelled) << Known().SecondLabel.toStdString();
    // Enter and Tab go from ball to ball, then to Check Line.
    const QStringList names = EditNames();
    // Each ball edit's next focus stop is the following ball edit.
    for (int i = 1; i < names.size(); ++i) EXPECT_EQ(Edit(names[i - 1])->nextInFocusChain(), Edit(names[i]));
    EXPECT_EQ(Edit(names.last())->nextInFocusChain(), Find<QPushButton>("CheckLineButton"));
    // With all ball edits empty there is no line yet, so Check Line stays disabled until a full
    // line is typed.
    EXPECT_FALSE(CheckOffered());
    TypeLine(Balls({1, 2, 3, 4, 5}, {1, 2}));
    EXPECT_TRUE(CheckOffered());
    // Opening left the game's draws as they were.
    EXPECT_FALSE(game_->IsModified());
}

TEST_P(LineCheckTest, CheckLineIsOfferedExactlyForAValidLine) {
    Open();
    const QString highest = QString::number(Def().Pools.MainHighest);
    const QString beyond = QString::number(Def().Pools.MainHighest + 1);
    struct Case {
        QStringList main;
        bool valid;
    };
    // In order: ascending, descending with the highest main ball, one above the highest, zero, a
    // repeated ball, a blank, and a non-digit.
    for (const Case& c : {Case{{"1", "2", "3", "4", "5"}, true}, Case{{"5", "4", "3", "2", highest}, true},
                          Case{{"1", "2", "3", "4", beyond}, false}, Case{{"0", "2", "3", "4", "5"}, false},
                          Case{{"1", "2", "3", "4", "4"}, false}, Case{{"1", "2", "3", "4", ""}, false},
                          Case{{"1", "2", "x", "4", "5"}, false}}) {
        // mid(5) keeps only the second-pool texts of WithSecond, so each case varies the main
        // balls alone.
        Type(c.main + WithSecond("2").mid(5));
        EXPECT_EQ(CheckOffered(), c.valid) << c.main.join(' ').toStdString();
        EXPECT_EQ(form_->LineValid(), c.valid);
    }
    // Five valid main balls with an empty first second-pool edit.
    Type(WithSecond(""));
    EXPECT_FALSE(CheckOffered());
}

TEST_P(LineCheckTest, TheSecondPoolTakesItsHighestBallAndRefusesOneMore) {
    Open();
    Type(WithSecond(Known().SecondHighest));
    EXPECT_TRUE(CheckOffered());
    Type(WithSecond(Known().OneMoreTyped));
    EXPECT_EQ(Edit(Known().SecondEdits[0])->text(), Known().OneMoreShown);
    EXPECT_FALSE(CheckOffered());
}

TEST_P(LineCheckTest, BallEditsKeepTheirPoolsDigitsAndATypedBlankJoinsTheDigits) {
    Open();
    QLineEdit* ball = Edit("Ball1Edit");
    // The typed blank is dropped, so "1 2" gives "12". The following "3" is refused because the
    // edit holds two characters.
    QTest::keyClicks(ball, "1 2");
    EXPECT_EQ(ball->text(), "12");
    QTest::keyClicks(ball, "3");
    EXPECT_EQ(ball->text(), "12");
    // Leading blanks set in code are removed as well.
    ball->setText("  7");
    EXPECT_EQ(ball->text(), "7");
    QLineEdit* second = Edit(Known().SecondEdits[0]);
    QTest::keyClicks(second, "12");
    // The second-pool edit is as wide as its highest ball's digits. A highest of "9" keeps "1" of
    // "12", while "14" keeps "12".
    EXPECT_EQ(second->text(), QString("12").left(Known().SecondHighest.size()));
}

TEST_P(LineCheckTest, ARangeIsUsableOnlyWithinTheHeldDrawsAndShowsTheirDates) {
    Open();
    TypeLine(Balls({1, 2, 3, 4, 5}, {1, 2}));
    Find<QRadioButton>("RangeRadioButton")->click();
    EXPECT_TRUE(Edit("FromEdit")->isEnabled());
    EXPECT_TRUE(CheckOffered());
    struct Case {
        const char* from;
        const char* to;
        bool usable;
    };
    // In order: From below 1, To beyond the held draws, a backward range, non-digit and blank
    // From, then a single draw and the whole held range.
    for (const Case& c : {Case{"0", "100", false}, Case{"5", "501", false}, Case{"50", "40", false},
                          Case{"x", "40", false}, Case{"", "40", false}, Case{"40", "40", true}, Case{"1", "500", true}}) {
        Range(c.from, c.to);
        EXPECT_EQ(CheckOffered(), c.usable) << c.from << "-" << c.to;
    }
    // Out-of-range numbers name no draw, so both date labels are emptied.
    Range("0", "501");
    EXPECT_EQ(Find<QLabel>("FromLabel")->text(), "");
    EXPECT_EQ(Find<QLabel>("ToLabel")->text(), "");
    Range(QString::number(Known().DrawNamed), "500");
    EXPECT_EQ(Find<QLabel>("FromLabel")->text(), Known().DrawNamedLabel);
    // A usable range is exactly what CheckedRange hands to the check.
    EXPECT_EQ(form_->CheckedRange(), (TDrawSpan{Known().DrawNamed, 500}));
    // Another mode leaves the range aside; coming back checks it again.
    Range("50", "40");
    Find<QRadioButton>("CheckAllRadioButton")->click();
    EXPECT_FALSE(Edit("FromEdit")->isEnabled());
    EXPECT_TRUE(CheckOffered());
    EXPECT_EQ(form_->CheckedRange(), (TDrawSpan{1, kHeld}));
    Find<QRadioButton>("RangeRadioButton")->click();
    EXPECT_FALSE(CheckOffered());
}

TEST_P(LineCheckTest, Last180DaysStartsAtTheFirstDrawOnOrAfterTheDay180DaysBack) {
    Open();
    Find<QRadioButton>("Last180RadioButton")->click();
    const TDrawSpan range = form_->CheckedRange();
    EXPECT_EQ(range.To, kHeld);
    // The clock is noon of the day after the last draw. With the last draw on day D, today is D+1
    // and the cutoff is D+1-180 = D-179.
    const double cutoff = DayOfDraw(kHeld) + 1 - 180;
    // From must exceed 1 so that draw From-1 exists and shows the window starts at the first draw
    // on or after the cutoff.
    ASSERT_GT(range.From, 1);
    EXPECT_GE(DayOfDraw(range.From), cutoff);
    EXPECT_LT(DayOfDraw(range.From - 1), cutoff);
    // Another day: the window moves with the clock.
    vclock::SetFixedNow(TDateTime(DayOfDraw(kHeld) + 60.5));
    EXPECT_GT(form_->CheckedRange().From, range.From);
}

TEST_P(LineCheckTest, TheReportListsTheWinningDrawsWithTheirTiersAndTheDrawsWithoutResults) {
    const TResult line = Balls({1, 2, 3, 4, 5}, {1, 2});
    // Draw 10 matches the line exactly. Draw 13 lies in the checked range without a result.
    Open({{10, line},
          // Only the second pool matches: no win.
          {11, Balls({10, 11, 12, 13, 14}, {1, 2})},
          // One ball with the second pool wins the lowest tier.
          {12, Balls({1, 11, 12, 13, 14}, {1, 2})}});
    TypeLine(line);
    Range("10", "13");
    const QString report = Report();
    const QString text = Line(line).ToText().ToQString();
    // Only the winning draws 10 and 12 are listed, each as the drawn result "->" the line,
    // followed by its tier words. Draw 13 gives the singular count sentence.
    const QString expected = "Matches for " + text + " \n \n(Draw 10)    " + text + " -> " + text +
                             Known().TopTierWords + "\n(Draw 12)    " + Line(Balls({1, 11, 12, 13, 14}, {1, 2})).ToText().ToQString() +
                             " -> " + text + Known().LowestTierWords +
                             "\n\nThe line had winning matches with 2 lines.\n\n1 draw checked against, does not have the draw result stored.";
    EXPECT_EQ(report.toStdString(), expected.toStdString());
}

TEST_P(LineCheckTest, ALineWithoutWinsSaysSoAndCountsTheDrawsWithoutResults) {
    const TResult line = Balls({1, 2, 3, 4, 5}, {1, 2});
    Open({{11, Balls({10, 11, 12, 13, 14}, {1, 2})}});
    TypeLine(line);
    // A range whose single draw has a result and no win shows only the no-win sentence.
    Range("11", "11");
    EXPECT_EQ(Report().toStdString(), "There were no winning matches.");
    // Draws 12 to 14 have no result, giving the plural sentence with the count 3.
    Range("11", "14");
    EXPECT_EQ(Report().toStdString(), "There were no winning matches.\n\n3 draws checked against, do not have the draw results stored.");
}

TEST_P(LineCheckTest, ARangeBeyondTheHeldDrawsWritesNothing) {
    Open({{10, Balls({1, 2, 3, 4, 5}, {1, 2})}});
    const twopool::TLine line = Line(Balls({1, 2, 3, 4, 5}, {1, 2}));
    // A From below 1, a To beyond the held draws, and a backward range.
    for (const TDrawSpan& range : {TDrawSpan{0, 10}, TDrawSpan{10, 501}, TDrawSpan{11, 10}}) {
        TRichEdit edit;
        // The edit starts with a line, so the check is seen to leave its text equal to a default
        // AnsiString.
        edit.Lines().Add("earlier text");
        twopool::CheckSingleLine(*game_, &edit, line, range.From, range.To);
        EXPECT_EQ(edit.Text(), AnsiString()) << range.From << "-" << range.To;
    }
}

// Each instantiation is named after its game, so a failure names the game it came from.
INSTANTIATE_TEST_SUITE_P(EveryGame, LineCheckTest, ::testing::ValuesIn(AllGames()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
