// The Thunderball collection's windows on their real widgets, offscreen:
// the collection window waits for the choice between standard and typed
// prizes inside its time window, and the prize dialog starts from the
// standard prizes and accepts no prize above the tier above it.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTime>
#include <QTimeEdit>
#include <algorithm>
#include <iterator>
#include <memory>

#include "plugins/shared/PluginDialogs.h"
#include "plugins/twopool/CollectWindow.h"
#include "plugins/twopool/PrizeValues.h"
#include "tests/plugins/kestrel/KestrelCollectFixture.h"
#include "tests/plugins/twopool/CollectFakes.h"

namespace {

using namespace twopool;
using vorntest::Child;

using kestreltest::Kestrel;
using kestreltest::Line;
using kestreltest::MomentOf;
const TLine kResult = Line({1, 2, 3, 4, 5}, 7);

class KestrelCollectWindows : public kestreltest::TKestrelTest {
protected:
    // The clock is fixed one day and one hour after draw 302's 20:00 moment, a Sunday at 21:00,
    // before any form is built.
    void SetUp() override {
        TKestrelTest::SetUp();
        // Sunday after draw 302, at 21:00.
        vclock::SetFixedNow(TDateTime(MomentOf(302).Val + 1.0 + 1.0 / 24));
    }
};

TEST_F(KestrelCollectWindows, CollectWaitsForAPrizeChoiceMadeInsideTheTimeWindow) {
    // Saturdays 298, 300 and 302: 298 won; 300's winning result is entered
    // through Update Game; 302 stays without a result.
    const TEntry entry = kestreltest::Bought({Line({1, 2, 3, 20, 21}, 8)}, 298, 3, false, true);
    twopooltest::TFakeDraws draws(Kestrel());
    draws.Results.emplace(298, TDraw(298, kResult));
    int updates = 0;
    // The Update Game handler counts its calls and enters 300's winning result before returning
    // true, so the form's refill can be checked.
    TCollectWinningsForm form(entry, draws, [&] {
        ++updates;
        draws.Results.emplace(300, TDraw(300, kResult));
        return true;
    });
    auto* standard = Child<QRadioButton>(form, "StandardRadioBtn");
    auto* typed = Child<QRadioButton>(form, "NonStandardRadioBtn");
    auto* collect = Child<QPushButton>(form, "CollectButton");
    auto* date = Child<QDateEdit>(form, "DatePicker");
    auto* time = Child<QTimeEdit>(form, "TimePicker");
    EXPECT_EQ(standard->text(), "Standard Prize Values");
    EXPECT_EQ(typed->text(), "Non-Standard Prize Values");
    EXPECT_TRUE(standard->font().bold() && typed->font().bold());

    // checked is true when either radio is checked; radiosEnabled covers both radios together.
    const auto expectState = [&](bool checked, bool radiosEnabled, bool collectEnabled) {
        EXPECT_EQ(standard->isChecked() || typed->isChecked(), checked);
        EXPECT_EQ(standard->isEnabled(), radiosEnabled);
        EXPECT_EQ(typed->isEnabled(), radiosEnabled);
        EXPECT_EQ(collect->isEnabled(), collectEnabled);
    };
    {
        // The preset time, 20:59:58 on 300's day, lies after its draw.
        SCOPED_TRACE("filled: preset out of the window");
        // Outside the window the radios and Collect are disabled and nothing starts checked.
        expectState(false, false, false);
    }
    // 300 has no result: the collection lies between 298's and 300's draw times.
    date->setDate(vorn::plugin::DateOfMoment(MomentOf(298)));
    // 21:00 on 298's day lies after its 20:00 draw and before draw 300, which has no result.
    time->setTime(QTime(21, 0));
    {
        SCOPED_TRACE("filled: nothing chosen");
        expectState(false, true, false);
    }
    // A choice is what enables Collect; enabled radios alone are not enough.
    standard->click();
    {
        SCOPED_TRACE("standard chosen");
        expectState(true, true, true);
        EXPECT_EQ(form.PrizeChoice(), TPrizeChoice::Standard);
    }
    time->setTime(QTime(19, 0));  // before 298's draw
    {
        SCOPED_TRACE("out of the window");
        // Leaving the window disables the radios and Collect but keeps the radio checked.
        expectState(true, false, false);
    }
    time->setTime(QTime(21, 0));
    {
        SCOPED_TRACE("back inside: no second click needed");
        expectState(true, true, true);
    }
    typed->click();
    EXPECT_EQ(form.PrizeChoice(), TPrizeChoice::Typed);

    // Update Game runs the handler once; 300 then has a winning result and joins the listing.
    Child<QPushButton>(form, "UpdateGameButton")->click();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(form.Listing().WinningDraws, (std::vector<int32_t>{298, 300}));
    {
        // The lists are refilled and the time preset again, 20:59:58 on
        // 302's day, after its draw: no prize button can be clicked.
        SCOPED_TRACE("refilled out of the window");
        // The refill clears the radio checks; a click on a disabled radio changes nothing, while
        // PrizeChoice() still reports the earlier Typed.
        expectState(false, false, false);
        typed->click();
        expectState(false, false, false);
        EXPECT_EQ(form.PrizeChoice(), TPrizeChoice::Typed);
    }
    // 19:00 on 302's day is after 300's draw and before 302's, so the radios are enabled again but
    // nothing is checked until one is clicked.
    time->setTime(QTime(19, 0));
    {
        SCOPED_TRACE("refilled, inside the window: the choice is made again");
        expectState(false, true, false);
        typed->click();
        expectState(true, true, true);
    }
}

TEST_F(KestrelCollectWindows, TheCollectionDateShowsTheShortDateAndTakesNoTypedDigits) {
    const TEntry entry = kestreltest::Bought({Line({1, 2, 3, 20, 21}, 8)}, 298, 3, false, true);
    twopooltest::TFakeDraws draws(Kestrel());
    draws.Results.emplace(298, TDraw(298, kResult));
    TCollectWinningsForm form(entry, draws, [] { return false; });
    auto* date = Child<QDateEdit>(form, "DatePicker");
    EXPECT_TRUE(date->calendarPopup());
    date->setDate(vorn::plugin::DateOfMoment(MomentOf(298)));
    EXPECT_EQ(date->text(), "20/12/2003");
    // A day the window allows, typed over the day.
    date->setSelectedSection(QDateTimeEdit::DaySection);
    // The typed 21 is ignored: the date and its text stay at 20 December 2003.
    QTest::keyClicks(date, "21");
    EXPECT_EQ(date->date(), QDate(2003, 12, 20));
    EXPECT_EQ(date->text(), "20/12/2003");
}

// ---- the prize dialog ----

class KestrelPrizeDialog : public KestrelCollectWindows {
protected:
    // Counts[2] marks tier 2, three balls, as won once; it is the only win the dialog is given.
    KestrelPrizeDialog() : wins_(Kestrel()) { wins_.Counts[2] = 1; }  // three balls only
    void SetUp() override {
        KestrelCollectWindows::SetUp();
        // The form is built after the base SetUp has fixed the clock and removed the settings key,
        // and is set to draw 298.
        form_ = std::make_unique<TPrizeValueForm>(Kestrel(), wins_);
        form_->SetDraw(TDraw(298, kResult));
    }
    void TearDown() override {
        form_.reset();
        KestrelCollectWindows::TearDown();
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(*form_, name); }
    QPushButton* Ok() { return Child<QPushButton>(*form_, "OkButton"); }

    TWinTypeCount wins_;
    std::unique_ptr<TPrizeValueForm> form_;
};

// Top tier first, so kEdits[i] is prize index 7 - i: FiveAndTBEdit is index 7 and OneAndTBEdit
// index 0.
const char* const kEdits[] = {"FiveAndTBEdit", "FiveBallEdit",  "FourAndTBEdit", "FourBallEdit",
                              "ThreeAndTBEdit", "ThreeBallEdit", "TwoAndTBEdit",  "OneAndTBEdit"};

TEST_F(KestrelPrizeDialog, ThePoundSignsOfTheEightTierLabelsFormOneColumnBesideTheEdits) {
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    // The x of each pound sign ending a text on the shown form; there must be one for each tier
    // edit.
    const std::vector<int> xs = vorntest::EndingCharacterXs(*form_, QChar(0xA3));
    ASSERT_EQ(xs.size(), std::size(kEdits));
    // Equal minimum and maximum put all eight signs in one column, which must lie left of every
    // edit's left edge in form coordinates.
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end()));
    for (const char* name : kEdits) EXPECT_LT(xs.front(), Edit(name)->mapTo(form_.get(), QPoint()).x()) << name;
}

TEST_F(KestrelPrizeDialog, ItOpensOnTheStandardPrizesWithEveryTierAndNoCancel) {
    // The standard prizes in kEdits order, the reverse of the index order of StandardPrizes.
    const QStringList standard = {"250,000", "5,000", "250", "100", "20", "10", "10", "5"};
    QStringList texts;
    for (const char* name : kEdits) {
        EXPECT_TRUE(Edit(name)->isEnabled()) << name;
        texts << Edit(name)->text();
    }
    EXPECT_EQ(texts, standard);
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_EQ(Child<QPushButton>(*form_, "SetDefaultsButton")->text(), "&Default Values");
    // The dialog has no Cancel button; it ends by OK or its close box.
    EXPECT_EQ(form_->findChild<QPushButton*>("CancelButton"), nullptr);
    EXPECT_EQ(form_->windowTitle(), "Prize Values");
    EXPECT_EQ(Child<QLabel>(*form_, "DrawDescripLabel")->text(),
              ("Draw 298 " + FormatDateTime("ddd d mmm yyyy", MomentOf(298))).ToQString());
    TTierPrizes prizes{};
    // GetPrizeValues fills the array by tier index, so the top edit lands in prizes[7] and the
    // bottom one in prizes[0].
    ASSERT_TRUE(form_->GetPrizeValues(prizes));
    EXPECT_EQ(prizes[7], Currency::FromUnits(250000));
    EXPECT_EQ(prizes[0], Currency::FromUnits(5));
}

TEST_F(KestrelPrizeDialog, OkFollowsTheNonDescendingAndPositiveRules) {
    // Each tier must be a positive number, at least the tier below and at most the tier above,
    // with equal values accepted; around FourBallEdit the defaults are 250 above and 20 below.
    const struct {
        const char* edit;
        const char* text;
        bool ok;
    } cases[] = {
        {"FourBallEdit", "20", true},          // below four and TB, above three and TB
        {"FourBallEdit", "300", false},        // above four balls and the Thunderball
        {"ThreeAndTBEdit", "10", true},        // equal to three balls: accepted
        {"FiveAndTBEdit", "4,999.99", false},  // below five balls
        {"FiveAndTBEdit", "1,000,000", true},
        {"OneAndTBEdit", "0", false},
        {"OneAndTBEdit", "-1", false},
        {"OneAndTBEdit", "0.01", true},
        {"TwoAndTBEdit", "4.99", false},       // below one ball and the Thunderball
        {"ThreeBallEdit", "ten", false},
        {"ThreeBallEdit", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " = " + c.text);
        // Default Values comes first, so each case differs from the standard prizes in one edit
        // only.
        Child<QPushButton>(*form_, "SetDefaultsButton")->click();
        Edit(c.edit)->setText(c.text);
        EXPECT_EQ(Ok()->isEnabled(), c.ok);
        TTierPrizes prizes{};
        // GetPrizeValues fails in exactly the cases where OK is disabled.
        EXPECT_EQ(form_->GetPrizeValues(prizes), c.ok);
    }
}

TEST_F(KestrelPrizeDialog, DefaultValuesRestoresEveryEditAndOkAndTypedValuesAreRead) {
    Edit("FourBallEdit")->setText("300");
    Edit("OneAndTBEdit")->setText("0");
    // 300 is above FourAndTB's 250 and 0 is not positive, so OK is off before the reset.
    ASSERT_FALSE(Ok()->isEnabled());
    Child<QPushButton>(*form_, "SetDefaultsButton")->click();
    EXPECT_EQ(Edit("FourBallEdit")->text(), "100");
    EXPECT_EQ(Edit("OneAndTBEdit")->text(), "5");
    EXPECT_TRUE(Ok()->isEnabled());

    Edit("ThreeBallEdit")->setText("12.505");
    // The edit refuses a third decimal, so 12.505 stays 12.50.
    EXPECT_EQ(Edit("ThreeBallEdit")->text(), "12.50");
    // 12.50 equals ThreeBall's new value, and equal neighbouring tiers are accepted.
    Edit("ThreeAndTBEdit")->setText("12.50");
    ASSERT_TRUE(Ok()->isEnabled());
    TTierPrizes prizes{};
    ASSERT_TRUE(form_->GetPrizeValues(prizes));
    // Raw currency counts ten-thousandths of a unit, so 125000 is 12.50; prizes[1], TwoAndTB,
    // keeps its default 10.
    EXPECT_EQ(prizes[2], Currency::FromRaw(125000));
    EXPECT_EQ(prizes[3], Currency::FromRaw(125000));
    EXPECT_EQ(prizes[1], Currency::FromUnits(10));
}

}  // namespace

namespace {

TEST(KestrelPrizeText, StandardPrizesShowWholeUnitsWithThousandsCommasAndAnyPence) {
    const struct {
        int64_t raw;
        const char* text;
    } cases[] = {
        {0, "0"}, {50000, "5"}, {9990000, "999"}, {10000000, "1,000"}, {2500000000, "250,000"},
        {12345675000, "1,234,567.50"}, {20500, "2.05"},
    };
    // Raw values divide by 10000: 50000 shows 5, 2500000000 shows 250,000, 20500 shows 2.05 and
    // 12345675000 shows 1,234,567.50; whole amounts here show no decimals.
    for (const auto& c : cases)
        EXPECT_EQ(TPrizeValueForm::PrizeText(Currency::FromRaw(c.raw)), AnsiString(c.text)) << c.raw;
}

}  // namespace
