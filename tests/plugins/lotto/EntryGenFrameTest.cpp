// The line editor and its dialogs on their real widgets, offscreen: typed,
// moved, removed and generated lines, the schedule, the filters and their
// walk, templates to the byte, the list keys and the clipboard, the old
// host's gates, and the composing dialogs' cost, budget and name rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/Messages.h"
#include "platform/UpDown.h"
#include "plugins/lotto/CreateLottoEntryUnit.h"
#include "plugins/lotto/CreateLottoTemplateUnit.h"
#include "plugins/lotto/EntryGenFrame.h"
#include "plugins/lotto/LottoFilterDialogs.h"
#include "plugins/lotto/Lottoreg.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/shared/VersionTest.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TemplateFiles.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestSupport.h"

// The test program is the module whose shared plug-in code it links.
const vorn::plugin::TModuleDef& vorn::plugin::ThisModule() {
    // Returns a function-local static built once on first use, so every caller gets the same
    // default module definition for the shared plug-in code to read.
    static const TModuleDef module{};
    return module;
}

namespace {

using namespace lotto;

// Wraps six balls in a TLine so cases can be written as brace lists; as the later tests show,
// TLine orders the balls, so {41, 12, 6, 20, 33, 5} prints as "05 06 12 20 33 41".
TLine Line(TBalls balls) { return TLine(balls); }

// Reads the rows' text top to bottom, giving a vector that compares directly with Texts of the
// frame's own line vectors.
std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
}

// Converts each line through ToText to UTF-8, in vector order, so a frame's lines can be compared
// with a list's rows or with literal strings.
std::vector<std::string> Texts(const std::vector<TLine>& lines) {
    std::vector<std::string> texts;
    for (const TLine& line : lines) texts.push_back(line.ToText().ToUtf8());
    return texts;
}

// Clearing first makes the keys replace the text instead of appending to it. The keys go through
// the edit's own handlers, so any tidying the frame does on each text change runs once per key.
void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

// As clicks with Ctrl held: the last row clicked is the current one.
void SelectRows(QListWidget* list, std::initializer_list<int> rows) {
    // Without this, a selection left from an earlier step would stay mixed in with the new rows.
    list->clearSelection();
    // The Select flag adds each row without clearing the others, and each call moves the current
    // row, so the last row listed ends up current.
    for (int row : rows) list->setCurrentRow(row, QItemSelectionModel::Select);
}

// ChooseFiles, requests_ and gamesFolder_ come from the two base fixtures: the queued file names
// answer the frame's file dialogs in order, and each dialog shown is recorded in requests_.
class EntryGenFrameTest : public vorntest::PluginHostTest, public vorntest::TTemplateFiles {
protected:
    void SetUp() override {
        // The base host set-up runs before the frame's stored settings and gates are reset, so
        // those resets are not undone by it.
        PluginHostTest::SetUp();
        // With nothing stored, a new frame starts from the default filter word, which is 14 with
        // filtering off.
        RegClearAll();
        // Arms the list shortcuts so the first key press in a test acts; the held-paste test shows
        // that repeated presses act only after a real release re-arms them.
        vorn::plugin::ShortcutArmed() = true;
        // The current host. Its second field is false here; the old-host test sets it to true
        // before it makes a frame.
        vorn::plugin::HostVersionTest() = vorn::TVersionTest{true, false};
        // An empty clipboard at the start lets the copy tests tell a copy from a leftover.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // The dialog and the version gate are reset before the base teardown, so no later test
        // inherits a dialog hook or the old-host gate.
        SetTemplateFileDialog(nullptr);
        vorn::plugin::HostVersionTest() = vorn::TVersionTest{};
        PluginHostTest::TearDown();
    }

    // A frame as the dialogs set it up, counting the host's change calls.
    std::unique_ptr<TEntryGenFrame> Frame() {
        auto frame = std::make_unique<TEntryGenFrame>();
        // The first callback is a no-op. The second counts every change the frame reports to its
        // host, so a test can compare changes_ before and after an action.
        frame->SetCallbacks([](QObject*, char&) {}, [this] { ++changes_; });
        // The version gate is read here, once, so a test that wants the old host must set
        // HostVersionTest before it calls Frame.
        frame->CheckHostVersion();
        return frame;
    }

    // Lines put in without questions: the frame installs an entry.
    static void Fill(TEntryGenFrame& frame, std::vector<TLine> lottoOnly, std::vector<TLine> playBoth,
                     int weeks = 1, bool wednesday = true, bool saturday = false) {
        // Narrows weeks to uint8_t. The values the tests use, 0 to 200, fit without wrapping. An
        // installed entry skips the duplicate and filter questions that typed lines get, and its
        // schedule is still checked like a typed one.
        frame.InstallEntryLines(TBasicEntry(std::move(lottoOnly), std::move(playBoth), static_cast<uint8_t>(weeks),
                                            wednesday, saturday));
    }

    // The folder the frame keeps its templates in, made for the test.
    std::string TemplatesFolder() const { return Folder(gamesFolder_, "Lotto Templates"); }

    // The count of change calls the frame has made to its host; only differences in it are
    // checked.
    int changes_ = 0;
    // Answers queued with Answer are used by the frame's questions in order. Shown records each
    // message with its type, and beeps counts the beeps.
    ScriptedMessages messages_;
};

// ---- typed lines ----

TEST_F(EntryGenFrameTest, BallEditsTidyTheirTextAsTyped) {
    // The first ball edit stands in for all six; each case sets the text and caret directly, then
    // raises the change the way a key press would.
    auto frame = Frame();
    QLineEdit* edit = frame->BallEdits[0];
    struct Case {
        const char* text;
        int caret;
        const char* tidy;
        int tidyCaret;
    };
    // " 7" with the caret at 2 loses its blank, so the caret steps back to 1. "123" is cut to two
    // characters and the caret is clamped to 2. "\t 45" loses both blanks before the caret, so the
    // caret moves from 4 to 2.
    const Case cases[] = {{" 7", 2, "7", 1}, {"1 2", 2, "12", 1}, {"123", 3, "12", 2}, {"\t 45", 4, "45", 2}};
    for (const Case& c : cases) {
        {
            // Blocking signals while the text is set keeps the tidying from running before the
            // caret is placed; the manual emit below then runs it with the caret where a key would
            // leave it.
            const QSignalBlocker block(edit);
            edit->setText(QString::fromLatin1(c.text));
        }
        edit->setCursorPosition(c.caret);
        // The change as the edit raises it after a key.
        emit edit->textChanged(edit->text());
        EXPECT_EQ(edit->text().toStdString(), c.tidy) << c.text;
        EXPECT_EQ(edit->cursorPosition(), c.tidyCaret) << c.text;
    }
    // Typed through the keyboard: a third digit is cut off.
    Type(edit, "493");
    // After "49" the third key has no room, so the text stays two digits.
    EXPECT_EQ(edit->text().toStdString(), "49");
}

TEST_F(EntryGenFrameTest, AddLineNeedsSixDistinctBallsFrom1To49) {
    auto frame = Frame();
    struct Case {
        std::array<const char*, 6> balls;
        bool valid;
    };
    // The cases in order are a repeated 5, a ball of 0, a ball of 50, an empty edit and the
    // non-digit "1a". The last case is valid: the balls need not be typed in order.
    const Case cases[] = {{{"5", "12", "5", "20", "33", "41"}, false}, {{"0", "12", "6", "20", "33", "41"}, false},
                          {{"5", "12", "6", "20", "33", "50"}, false}, {{"5", "12", "", "20", "33", "41"}, false},
                          {{"5", "1a", "6", "20", "33", "41"}, false}, {{"41", "12", "6", "20", "33", "5"}, true}};
    for (const Case& c : cases) {
        for (int i = 0; i < 6; ++i) Type(frame->BallEdits[i], QString::fromLatin1(c.balls[static_cast<size_t>(i)]));
        // The case is named by its first and third balls, which is enough to tell the six cases
        // apart.
        EXPECT_EQ(frame->AddLineButton->isEnabled(), c.valid) << c.balls[0] << " " << c.balls[2];
        EXPECT_EQ(frame->BallsValid, c.valid);
    }
    // The valid balls from the last case are still in the edits, so this adds them to the
    // Lotto-only list, shown in ascending order.
    frame->AddLineButton->click();
    EXPECT_EQ(Items(frame->LottoLinesListBox), std::vector<std::string>{"05 06 12 20 33 41"});
    EXPECT_EQ(frame->LottoLineCountEdit->text(), "1");
    EXPECT_TRUE(frame->IsModified());
    // The ball edits keep their numbers; the same line again asks first.
    messages_.Answer(mrNo);
    frame->AddLineButton->click();
    EXPECT_EQ(frame->LottoLinesListBox->count(), 1);
    // The second play type sends typed lines to the Play Both list. The same balls still match the
    // line in the other list, so a second question is asked, and Yes lets it through.
    frame->SinglePlayType->button(1)->click();
    messages_.Answer(mrYes);
    frame->AddLineButton->click();
    EXPECT_EQ(Items(frame->ExtraLinesListBox), std::vector<std::string>{"05 06 12 20 33 41"});
    ASSERT_EQ(messages_.Texts().size(), 2u);
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(),
              "The selected numbers already exist in the list of lines. Do you wish to duplicate the line?");
    // One beep goes with each of the two duplicate questions.
    EXPECT_EQ(messages_.beeps, 2);
}

TEST_F(EntryGenFrameTest, ARandomLineFillsTheBallEditsOnly) {
    auto frame = Frame();
    const int before = changes_;
    // Generating a random line reports no change to the host and adds nothing to the lists, as the
    // counts checked below show.
    frame->GenRandLineButton->click();
    TBalls balls{};
    // The six edits are read back as numbers in their display order, so the equality below also
    // shows that they were filled in ascending order.
    for (int i = 0; i < 6; ++i) balls[static_cast<size_t>(i)] = static_cast<uint8_t>(frame->BallEdits[i]->text().toInt());
    EXPECT_TRUE(Line(balls).IsValid());
    EXPECT_EQ(Line(balls).Balls, balls);  // ascending as shown
    // The generated numbers make the Add button usable at once, as typed valid balls would.
    EXPECT_TRUE(frame->AddLineButton->isEnabled());
    EXPECT_EQ(frame->LottoLinesListBox->count(), 0);
    EXPECT_EQ(changes_, before);
}

// ---- lists and schedule ----

TEST_F(EntryGenFrameTest, MovingSelectedLinesAppendsThemInOrder) {
    auto frame = Frame();
    std::vector<TLine> lines;
    // Eight lines that differ only in their first ball, 1 to 8, so the row moved can be seen in
    // each text.
    for (uint8_t i = 1; i <= 8; ++i) lines.push_back(Line({i, 10, 20, 30, 40, 49}));
    Fill(*frame, lines, {Line({2, 3, 4, 5, 6, 7})});
    // Rows 1, 4 and 6 hold the lines that start with 2, 5 and 7.
    SelectRows(frame->LottoLinesListBox, {1, 4, 6});
    EXPECT_TRUE(frame->LottoToExtraButton->isEnabled());
    frame->LottoToExtraButton->click();
    // The moved lines are appended after the existing Play Both line in list order, and the five
    // lines left behind keep their order.
    EXPECT_EQ(Texts(frame->PlayBothLines()),
              (std::vector<std::string>{"02 03 04 05 06 07", "02 10 20 30 40 49", "05 10 20 30 40 49",
                                        "07 10 20 30 40 49"}));
    EXPECT_EQ(Texts(frame->LottoOnlyLines()),
              (std::vector<std::string>{"01 10 20 30 40 49", "03 10 20 30 40 49", "04 10 20 30 40 49",
                                        "06 10 20 30 40 49", "08 10 20 30 40 49"}));
    EXPECT_EQ(Items(frame->ExtraLinesListBox), Texts(frame->PlayBothLines()));
    EXPECT_EQ(Items(frame->LottoLinesListBox), Texts(frame->LottoOnlyLines()));
    // The moved rows are gone, so there is no selection left to move and the button turns off.
    EXPECT_FALSE(frame->LottoToExtraButton->isEnabled());
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(EntryGenFrameTest, RemovingFiftyOrFiftyOneLinesLeavesTheOthersInOrder) {
    // 50 and 51 selected rows are checked side by side, each on its own frame.
    for (int selected : {50, 51}) {
        auto frame = Frame();
        // The stored filter word was cleared in SetUp, so filtering is off and all 120 generated
        // lines are added without questions.
        frame->NumberOfRandLinesEdit->setText("120");
        frame->GenMultipleAndAddButton->click();
        ASSERT_EQ(frame->LottoLinesListBox->count(), 120);
        std::vector<std::string> expected;
        frame->LottoLinesListBox->clearSelection();
        for (int row = 0; row < 120; ++row) {
            // Selects every even row among the first 2 × selected rows: rows 0 to 98 for 50, rows
            // 0 to 100 for 51. All other rows are kept in expected, in order.
            if (row % 2 == 0 && row / 2 < selected)
                frame->LottoLinesListBox->item(row)->setSelected(true);
            else
                expected.push_back(frame->LottoLinesListBox->item(row)->text().toStdString());
        }
        frame->RemoveLottoLinesButton->click();
        EXPECT_EQ(Items(frame->LottoLinesListBox), expected) << selected;
        EXPECT_EQ(Texts(frame->LottoOnlyLines()), expected) << selected;
        EXPECT_EQ(frame->LottoLineCountEdit->text().toInt(), 120 - selected);
        // After the removal no line is current, so the line-number edit is blank.
        EXPECT_TRUE(frame->LottoLineNumberEdit->text().isEmpty());
    }
}

TEST_F(EntryGenFrameTest, TheScheduleDecidesTheCostAndTheSave) {
    auto frame = Frame();
    Fill(*frame, {Line({1, 2, 3, 4, 5, 6}), Line({7, 8, 9, 10, 11, 12})}, {Line({13, 14, 15, 16, 17, 18})}, 3, true,
         true);
    // Two Lotto-only lines plus one Play Both line counted twice make 4 per draw; 4 × 3 weeks × 2
    // days = 24.
    EXPECT_EQ(frame->LineCostCount(), 24);
    EXPECT_TRUE(frame->SaveAsTemplateButton->isEnabled());
    // "0", "9", "a" and "" each fall outside 1 to 8 weeks or are not a number, so the cost is 0,
    // the weeks read as 0 and saving is refused.
    for (const char* weeks : {"0", "9", "a", ""}) {
        Type(frame->WeeksToPlayEdit, QString::fromLatin1(weeks));
        EXPECT_EQ(frame->LineCostCount(), 0) << weeks;
        EXPECT_EQ(frame->WeeksToPlay(), 0) << weeks;
        EXPECT_FALSE(frame->SaveAsTemplateButton->isEnabled()) << weeks;
    }
    Type(frame->WeeksToPlayEdit, "2");
    // With 2 weeks, 4 × 2 × 2 = 16.
    EXPECT_EQ(frame->LineCostCount(), 16);
    frame->PlayWednesdayCheckBox->click();
    // The click unticks Wednesday, leaving one draw a week: 4 × 2 × 1 = 8.
    EXPECT_EQ(frame->LineCostCount(), 8);
    frame->PlaySaturdayCheckBox->click();
    // With neither day ticked there are no draws, so the cost is 0 and the selection is invalid.
    EXPECT_EQ(frame->LineCostCount(), 0);
    EXPECT_FALSE(frame->IsSelectionValid());
    for (int weeks : {0, 9, -3}) {
        // Each value outside 1 to 8 puts "1" in the edit; 8, the largest allowed, is shown as it
        // is.
        frame->SetWeeksToPlay(weeks);
        EXPECT_EQ(frame->WeeksToPlayEdit->text(), "1");
    }
    frame->SetWeeksToPlay(8);
    EXPECT_EQ(frame->WeeksToPlayEdit->text(), "8");
}

TEST_F(EntryGenFrameTest, AnInstalledScheduleIsCheckedLikeATypedOne) {
    auto frame = Frame();
    // Weeks of 0, 9 and 200 are out of range. Two weeks with no day ticked has no draws. All four
    // must be refused.
    for (auto [weeks, wednesday, saturday] : {std::tuple{0, true, true}, std::tuple{9, true, false},
                                              std::tuple{200, false, true}, std::tuple{2, false, false}}) {
        Fill(*frame, {Line({1, 2, 3, 4, 5, 6})}, {}, weeks, wednesday, saturday);
        EXPECT_FALSE(frame->IsSelectionValid()) << weeks;
        EXPECT_EQ(frame->LineCostCount(), 0) << weeks;
        EXPECT_FALSE(frame->SaveAsTemplateButton->isEnabled()) << weeks;
    }
    // One line, 4 weeks, Saturday only: 1 × 4 × 1 = 4.
    Fill(*frame, {Line({1, 2, 3, 4, 5, 6})}, {}, 4, false, true);
    EXPECT_TRUE(frame->IsSelectionValid());
    EXPECT_EQ(frame->LineCostCount(), 4);
}

// ---- bulk lines ----

TEST_F(EntryGenFrameTest, TheCountEditReadsThousandsSeparators) {
    auto frame = Frame();
    struct Case {
        const char* text;
        bool enabled;
    };
    // Commas are read only as thousands groups, so "1,00" fails. Counts from 1 to 5,000 are
    // allowed: 5,001, zero, negatives, letters, empty text and the eleven-digit overflow are all
    // refused.
    const Case cases[] = {{"1", true},      {"1,000", true},  {"5,000", true}, {"5000", true},  {"5,001", false},
                          {"0", false},     {"-1", false},    {"1,00", false}, {"abc", false},  {"", false},
                          {"99999999999", false}};
    for (const Case& c : cases) {
        Type(frame->NumberOfRandLinesEdit, QString::fromLatin1(c.text));
        EXPECT_EQ(frame->GenMultipleAndAddButton->isEnabled(), c.enabled) << c.text;
    }
    // The arrows show the count with its separator.
    frame->NumOfRandLinesUpDown->SetPosition(999);
    frame->NumOfRandLinesUpDown->UpButton()->click();
    EXPECT_EQ(frame->NumberOfRandLinesEdit->text(), "1,000");
    // The second multiple play type sends the generated lines to the Play Both list.
    frame->MultiplePlayType->button(1)->click();
    frame->GenMultipleAndAddButton->click();
    EXPECT_EQ(frame->ExtraLinesListBox->count(), 1000);
    // The count edit under the list shows 1000 without a separator, unlike the generation count
    // above.
    EXPECT_EQ(frame->ExtraLineCountEdit->text(), "1000");
    EXPECT_EQ(Items(frame->ExtraLinesListBox), Texts(frame->PlayBothLines()));
    // With filtering off, generating all 1,000 lines asks and reports nothing.
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(EntryGenFrameTest, ABulkGenerationThatFindsNoLineSaysWhereItStopped) {
    // The stored word turns filtering on with the two number-range filters, and the frame takes
    // them up when it is built.
    lotto::RegSetLottoFilterOptions(FilterBits::On | FilterBits::Range15 | FilterBits::Below32);
    auto frame = Frame();
    ASSERT_TRUE(frame->Filter.FiltersOn);
    // Every line of six balls below 16 fails both; the generator cannot avoid
    // them all, but with both filters only lines reaching 32 with a range of
    // 16 pass: a count beyond them cannot be reached, so stop it with none.
    frame->Filter.Options |= FilterBits::SixMatch;
    // Every line is reported as a six-ball match, so with the six-match filter added no candidate
    // line passes.
    frame->Filter.Wins = [](const TLine&) {
        TLottoWinTypeCount wins;
        wins.Six = 1;
        return wins;
    };
    frame->NumberOfRandLinesEdit->setText("10");
    frame->GenMultipleAndAddButton->click();
    ASSERT_EQ(messages_.Texts().size(), 1u);
    // The message gives the count reached when generation stopped; here it is 0, and nothing is
    // added or marked as changed.
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(), "Application failed to generate all desired lines. Reached line 0.");
    EXPECT_EQ(frame->LottoLinesListBox->count(), 0);
    EXPECT_FALSE(frame->IsModified());
}

// ---- filters ----

TEST_F(EntryGenFrameTest, FiltersStartFromTheStoredWordAndItsSwitch) {
    {
        auto frame = Frame();
        // Nothing stored: the three result filters, filtering off.
        EXPECT_EQ(frame->Filter.Options, 14);
        EXPECT_FALSE(frame->FiltersOnCheckBox->isChecked());
        EXPECT_FALSE(frame->ChooseFiltersButton->isEnabled());
        EXPECT_FALSE(frame->FilterLinesButton->isEnabled());
        EXPECT_TRUE(frame->UpgradeLabel->isHidden());
        // Turning filtering on adds 1 to the word: 14 becomes 15.
        frame->FiltersOnCheckBox->click();
        EXPECT_EQ(frame->Filter.Options, 15);
        EXPECT_TRUE(frame->FilterLinesButton->isEnabled());
        // Writes the word to the stored setting; it is read back after the frame goes out of
        // scope.
        frame->SaveFilterOptions();
    }
    EXPECT_EQ(RegGetLottoFilterOptions(), 15);
    // Only the switch is stored this time, with no filter beside it.
    lotto::RegSetLottoFilterOptions(FilterBits::On);
    auto frame = Frame();
    EXPECT_TRUE(frame->FiltersOnCheckBox->isChecked());
    EXPECT_TRUE(frame->ChooseFiltersButton->isEnabled());
    // Only the switch: nothing to filter the lines with.
    EXPECT_FALSE(frame->FilterLinesButton->isEnabled());
}

TEST_F(EntryGenFrameTest, TheSelectionDialogWritesTheWordOnlyAfterAChange) {
    // Bits 0x0100, 0x0020 and 0x0004 are set, and they tick the three boxes listed below.
    uint16_t word = 0x0124;
    {
        TSelectFiltersForm form(nullptr, &word);
        std::vector<std::string> ticked;
        for (QCheckBox* box : form.findChildren<QCheckBox*>())
            if (box->isChecked()) ticked.push_back(box->text().toStdString());
        std::sort(ticked.begin(), ticked.end());
        EXPECT_EQ(ticked, (std::vector<std::string>{"Filter when all numbers within a range of 15",
                                                    "Filter when match 5 balls + Bonus", "Number Patterns"}));
        // With nothing changed, OK is off.
        EXPECT_FALSE(form.OKButton->isEnabled());
        form.findChild<QCheckBox*>("FilterSub32CheckBox")->click();
        // Two clicks on the same box undo each other; the untick of the 5 + Bonus box that follows
        // is what changes the selection.
        form.findChild<QCheckBox*>("FilterSub32CheckBox")->click();
        form.findChild<QCheckBox*>("Filter5AndBonusCheckBox")->click();
        EXPECT_TRUE(form.OKButton->isEnabled());
        form.CancelButton->click();
        // Cancel leaves the word as it was, and the form still exists, since it lives on the
        // stack, so OK can be clicked after it.
        EXPECT_EQ(word, 0x0124);
        form.OKButton->click();
        // 0x0124 becomes 0x0121: the 0x0004 bit goes with the 5 + Bonus box and the 0x0001 bit is
        // set.
        EXPECT_EQ(word, 0x0121);
    }
}

TEST_F(EntryGenFrameTest, EachFilterGroupCarriesItsNameAndItsBoxes) {
    uint16_t word = 0;
    TSelectFiltersForm form(nullptr, &word);
    // The vectors are compared in order, so each group's boxes must be found in the listed order.
    // The map must also have exactly these three group names.
    const std::map<std::string, std::vector<std::string>> groups = {
        {"ResultFilterGroupBox", {"Filter6MatchCheckBox", "Filter5AndBonusCheckBox", "Filter5MatchCheckBox"}},
        {"NumberRangeGroupBox", {"FilterSub32CheckBox", "Filter15RangeCheckBox"}},
        {"PatternsGroupBox",
         {"FilterNumberPatternsCheckBox", "FilterStyle1PlayslipCheckBox", "FilterStyle2PlayslipCheckBox"}},
    };
    std::map<std::string, std::vector<std::string>> found;
    // A box outside every group box is not collected, so it would pass unnoticed.
    for (const QGroupBox* group : form.findChildren<QGroupBox*>())
        for (const QCheckBox* box : group->findChildren<QCheckBox*>())
            found[group->objectName().toStdString()].push_back(box->objectName().toStdString());
    EXPECT_EQ(found, groups);
}

TEST_F(EntryGenFrameTest, FilterCurrentLinesAsksAboutEachFailingLine) {
    // Only the below-32 filter is on. The line reaching 40 passes, and the three others, all
    // topping out below 32, each fail.
    lotto::RegSetLottoFilterOptions(FilterBits::On | FilterBits::Below32);
    auto frame = Frame();
    Fill(*frame, {Line({1, 2, 3, 4, 5, 40}), Line({1, 2, 3, 4, 5, 6}), Line({1, 2, 3, 4, 5, 7})},
         {Line({1, 2, 3, 4, 5, 8})});
    vorntest::TDialogScript script;
    std::vector<std::string> captions;
    script
        .Then<TFilterOutSelectionForm>([&](TFilterOutSelectionForm& form) {
            // The first caption joins the two labels with a space, giving the line's place and
            // then its balls.
            captions.push_back(form.LineInQuestionLabel->text().toStdString() + " " +
                               form.LineAsTextLabel->text().toStdString());
            // Escape is no answer: the question stays.
            QTest::keyClick(&form, Qt::Key_Escape);
            EXPECT_TRUE(form.isVisible());
            // Remove drops this line and the walk goes on to the next failing line.
            form.findChild<QPushButton*>("RemoveButton")->click();
        })
        .Then<TFilterOutSelectionForm>([&](TFilterOutSelectionForm& form) {
            captions.push_back(form.LineInQuestionLabel->text().toStdString());
            // The close box keeps the line.
            form.close();
        })
        .Then<TFilterOutSelectionForm>([&](TFilterOutSelectionForm& form) {
            captions.push_back(form.LineInQuestionLabel->text().toStdString());
            // Remove All drops this failing line and any later ones without more questions; here
            // it is the only Play Both line.
            form.findChild<QPushButton*>("RemoveAllButton")->click();
        });
    frame->FilterLinesButton->click();
    // Any dialog the script expected but did not see, or saw out of order, is reported here.
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join(", ").toStdString();
    EXPECT_EQ(captions, (std::vector<std::string>{"Line 2 in the Lotto Only Lines: 01 02 03 04 05 06",
                                                  "Line 3 in the Lotto Only Lines:",
                                                  "Line 1 in the Play Both Lines:"}));
    EXPECT_EQ(Items(frame->LottoLinesListBox), (std::vector<std::string>{"01 02 03 04 05 40", "01 02 03 04 05 07"}));
    EXPECT_EQ(frame->ExtraLinesListBox->count(), 0);
    EXPECT_EQ(frame->ExtraLineCountEdit->text(), "0");
}

TEST_F(EntryGenFrameTest, TypedLinesThatFailTheFiltersAskFirst) {
    lotto::RegSetLottoFilterOptions(FilterBits::On | FilterBits::Range15);
    auto frame = Frame();
    // The balls run from 10 to 25, a span of 15, so they fail the range-15 filter.
    const char* const balls[] = {"10", "12", "14", "16", "18", "25"};
    for (int i = 0; i < 6; ++i) Type(frame->BallEdits[i], balls[i]);
    messages_.Answer(mrNo);
    frame->AddLineButton->click();
    EXPECT_EQ(frame->LottoLinesListBox->count(), 0);
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(),
              "The selected numbers have failed the currently selected line filters. Do you wish to add the line "
              "anyway?");
    // With 26 the span is 16, so the line passes and is added with no second message.
    Type(frame->BallEdits[5], "26");
    frame->AddLineButton->click();
    EXPECT_EQ(frame->LottoLinesListBox->count(), 1);
    EXPECT_EQ(messages_.shown.size(), 1u);
}

// ---- templates ----

TEST_F(EntryGenFrameTest, ATemplateSavedAndReopenedToTheByte) {
    const std::string folder = TemplatesFolder();
    auto frame = Frame();
    Fill(*frame, {Line({1, 2, 3, 4, 5, 6}), Line({11, 22, 33, 44, 45, 49})}, {Line({5, 12, 19, 26, 33, 40})}, 4,
         true, false);
    // The dialog is given the name without an extension, and the file is written as Mine.nltm in
    // the templates folder.
    ChooseFiles({folder + "Mine"});
    frame->SaveAsTemplateButton->click();
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_TRUE(requests_[0].Save);
    // The save dialog was opened in the frame's templates folder.
    EXPECT_EQ(requests_[0].Folder.ToUtf8(), folder);
    // Saving clears the modified state.
    EXPECT_FALSE(frame->IsModified());
    const TBasicEntry expected({Line({1, 2, 3, 4, 5, 6}), Line({11, 22, 33, 44, 45, 49})},
                               {Line({5, 12, 19, 26, 33, 40})}, 4, true, false);
    // The file must match, byte for byte, the stream of the same entry built directly.
    EXPECT_EQ(vorntest::ReadFileBytes(folder + "Mine.nltm"), vorntest::BytesOf(expected));

    auto fresh = Frame();
    ChooseFiles({folder + "Mine.nltm"});
    // A new frame opens the saved template, and its lines, days and weeks must come back exactly
    // as they were saved.
    fresh->PlayTemplateButton->click();
    EXPECT_EQ(fresh->LottoOnlyLines(), expected.LottoOnlyLines);
    EXPECT_EQ(fresh->PlayBothLines(), expected.PlayBothLines);
    EXPECT_TRUE(fresh->PlayWednesdayCheckBox->isChecked());
    EXPECT_FALSE(fresh->PlaySaturdayCheckBox->isChecked());
    EXPECT_EQ(fresh->WeeksToPlayEdit->text(), "4");
    // A freshly opened template counts as unchanged and as a valid selection.
    EXPECT_FALSE(fresh->IsModified());
    EXPECT_TRUE(fresh->IsSelectionValid());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(EntryGenFrameTest, SavingOverATemplateAsksFirst) {
    const std::string folder = TemplatesFolder();
    auto frame = Frame();
    Fill(*frame, {Line({1, 2, 3, 4, 5, 6})}, {}, 1, false, true);
    // A .txt name is saved with the .nltm ending in place of .txt.
    ChooseFiles({folder + "Old.txt"});
    frame->SaveAsTemplateButton->click();
    const std::vector<uint8_t> old = vorntest::ReadFileBytes(folder + "Old.nltm");
    Fill(*frame, {Line({7, 8, 9, 10, 11, 12})}, {}, 2, false, true);

    // No shows the dialog again; Cancel ends with nothing written.
    ChooseFiles({folder + "Old", folder + "Old.nltm"});
    messages_.Answer(mrNo);
    messages_.Answer(mrCancel);
    frame->SaveAsTemplateButton->click();
    // Three dialogs in all: the first save, then the two in this attempt.
    EXPECT_EQ(requests_.size(), 3u);
    EXPECT_EQ(messages_.Texts().back().ToUtf8(),
              "Template \"" + folder + "Old.nltm\" already exists, do you wish to over-write the template?");
    // Neither No nor Cancel touches the file, and the frame stays modified.
    EXPECT_EQ(vorntest::ReadFileBytes(folder + "Old.nltm"), old);
    EXPECT_TRUE(frame->IsModified());

    // This time Yes overwrites the file and clears the modified state.
    ChooseFiles({folder + "Old"});
    messages_.Answer(mrYes);
    frame->SaveAsTemplateButton->click();
    EXPECT_NE(vorntest::ReadFileBytes(folder + "Old.nltm"), old);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(EntryGenFrameTest, AddingATemplateAsksAboutItsDuplicates) {
    const std::string folder = TemplatesFolder();
    const std::vector<TLine> three = {Line({1, 2, 3, 4, 5, 6}), Line({7, 8, 9, 10, 11, 12}),
                                      Line({13, 14, 15, 16, 17, 18})};
    // The template holds the same three lines the frame is filled with, so each of its lines is a
    // duplicate.
    vorntest::WriteFileBytes(folder + "Three.nltm", vorntest::BytesOf(TBasicEntry(three, {}, 1, true, false)));
    auto frame = Frame();
    Fill(*frame, three, {});
    ChooseFiles({folder + "Three.nltm"});
    // Yes to All answers the first duplicate question for the rest, so one message is shown and
    // all three lines are added, six in total.
    messages_.Answer(mrYesToAll);
    frame->AddTemplateButton->click();
    EXPECT_EQ(frame->LottoLinesListBox->count(), 6);
    EXPECT_EQ(messages_.shown.size(), 1u);
    // The open dialog starts with no file name filled in.
    EXPECT_EQ(requests_[0].FileName.ToUtf8(), "");
}

TEST_F(EntryGenFrameTest, FilesThatCannotBeReadLeaveTheFrameAsItWas) {
    const std::string folder = TemplatesFolder();
    auto frame = Frame();
    Fill(*frame, {Line({1, 2, 3, 4, 5, 6})}, {}, 2, true, true);
    // A short .nltm file that does not stream as an entry, and a text file with no lines in it.
    vorntest::WriteFileBytes(folder + "Damaged.nltm", {0x0F, 0, 0, 0, 9});
    vorntest::WriteFileBytes(folder + "Bad.txt", {'n', 'o', ' ', 'l', 'i', 'n', 'e', 's'});
    ChooseFiles({folder + "Missing.nltm", folder + "Damaged.nltm"});
    frame->AddTemplateButton->click();
    // The first click gets the missing file and the second gets the damaged one. Each ends with an
    // error and leaves the lines as they were.
    frame->AddTemplateButton->click();
    ASSERT_EQ(messages_.Texts().size(), 2u);
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(), "Unable to find selected file.");
    // Pos finds the damaged-template text at position 1 of the second message, and the check below
    // shows that message is an error.
    EXPECT_EQ(messages_.Texts()[1].Pos(kTemplateDamagedText), 1);
    EXPECT_EQ(messages_.shown[1].type, mtError);
    EXPECT_EQ(Texts(frame->LottoOnlyLines()), std::vector<std::string>{"01 02 03 04 05 06"});

    // A text list that is no lines: its message, then an empty frame.
    ChooseFiles({folder + "Bad.txt"});
    // The Yes is queued for the question that opening a template asks before it goes ahead.
    messages_.Answer(mrYes);
    frame->PlayTemplateButton->click();
    EXPECT_TRUE(messages_.Saw(kLinesNotConvertedText));
    // Unlike the failed additions above, a failed open ends with the frame cleared: no lines, one
    // week and no days.
    EXPECT_EQ(frame->LottoLinesListBox->count(), 0);
    EXPECT_EQ(frame->WeeksToPlayEdit->text(), "1");
    EXPECT_FALSE(frame->PlayWednesdayCheckBox->isChecked() || frame->PlaySaturdayCheckBox->isChecked());
}

// ---- keys and the clipboard ----

TEST_F(EntryGenFrameTest, CopiedLinesGoToTheClipboardInListOrderAndPasteBack) {
    auto frame = Frame();
    Fill(*frame, {Line({1, 2, 3, 4, 5, 6}), Line({7, 8, 9, 10, 11, 12}), Line({13, 14, 15, 16, 17, 18}),
                  Line({19, 20, 21, 22, 23, 24})},
         {});
    // Rows 3, 0 and 2 are selected in that order, but they are copied in list order.
    SelectRows(frame->LottoLinesListBox, {3, 0, 2});
    QTest::keyClick(frame->LottoLinesListBox, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "01 02 03 04 05 06\r\n13 14 15 16 17 18\r\n19 20 21 22 23 24\r\n");
    // Pasting into the Play Both list adds the three copied lines there.
    QTest::keyClick(frame->ExtraLinesListBox, Qt::Key_V, Qt::ControlModifier);
    // Each pasted line is already a Lotto-only line: asked, and kept by Yes.
    ASSERT_EQ(messages_.Texts().size(), 3u);
    EXPECT_EQ(messages_.Texts()[2].ToUtf8(),
              "Lotto and extra line 3 in the group, matches one of your existing lines. Duplicate the line?");
    EXPECT_EQ(Items(frame->ExtraLinesListBox),
              (std::vector<std::string>{"01 02 03 04 05 06", "13 14 15 16 17 18", "19 20 21 22 23 24"}));

    // Cut: copied, then removed.
    SelectRows(frame->LottoLinesListBox, {1});
    // Cut copies the selected line, replacing the clipboard, then removes it, leaving three of the
    // four lines.
    QTest::keyClick(frame->LottoLinesListBox, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "07 08 09 10 11 12\r\n");
    EXPECT_EQ(frame->LottoLinesListBox->count(), 3);
    // Nothing selected: the clipboard stays.
    frame->LottoLinesListBox->clearSelection();
    QTest::keyClick(frame->LottoLinesListBox, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "07 08 09 10 11 12\r\n");
    // Text that is no lines adds nothing and says nothing.
    const size_t shown = messages_.shown.size();
    // Clipboard text that holds no lines adds nothing and raises no message, unlike the Bad.txt
    // template, which did report.
    QGuiApplication::clipboard()->setText("not lines");
    QTest::keyClick(frame->LottoLinesListBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(frame->LottoLinesListBox->count(), 3);
    EXPECT_EQ(messages_.shown.size(), shown);
}

TEST_F(EntryGenFrameTest, AHeldPasteActsOncePerPress) {
    auto frame = Frame();
    QListWidget* list = frame->LottoLinesListBox;
    // Single-digit balls with blanks between them are read as a line by the paste.
    QGuiApplication::clipboard()->setText("1 2 3 4 5 6\r\n");
    // The second paste repeats a line already in the list, and this default Yes lets that
    // duplicate through.
    messages_.defaultAnswer = mrYes;
    QTest::keyPress(list, Qt::Key_V, Qt::ControlModifier);
    // The keyboard's repeat: releases and presses marked as repeats.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the release as an autorepeat, which does not re-arm the
        // shortcut, so the presses that follow do nothing.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(list, &release);
        QTest::keyPress(list, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(list->count(), 1);
    // A real release in the other list arms the keys again.
    QTest::keyRelease(frame->ExtraLinesListBox, Qt::Key_V, Qt::ControlModifier);
    QTest::keyPress(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list->count(), 2);
    // Ctrl with Shift is none of the shortcuts.
    QTest::keyRelease(list, Qt::Key_V);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(list->count(), 2);
}

TEST_F(EntryGenFrameTest, SelectAllThenDeleteEmptiesAList) {
    auto frame = Frame();
    Fill(*frame, {}, {Line({1, 2, 3, 4, 5, 6}), Line({7, 8, 9, 10, 11, 12})});
    // Ctrl+A selects every row, which turns Remove on and blanks the line-number edit, since no
    // single line is current.
    QTest::keyClick(frame->ExtraLinesListBox, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(frame->ExtraLinesListBox->selectedItems().size(), 2);
    EXPECT_TRUE(frame->RemoveExtraLinesButton->isEnabled());
    EXPECT_TRUE(frame->ExtraLineNumberEdit->text().isEmpty());
    // Delete removes the selected rows from the list and from the frame's line vector.
    QTest::keyClick(frame->ExtraLinesListBox, Qt::Key_Delete);
    EXPECT_EQ(frame->ExtraLinesListBox->count(), 0);
    EXPECT_TRUE(frame->PlayBothLines().empty());
    EXPECT_EQ(frame->ExtraLineCountEdit->text(), "0");
}

// ---- the old host ----

TEST_F(EntryGenFrameTest, TheOldHostGetsNoFiltersShortcutsOrTextLists) {
    lotto::RegSetLottoFilterOptions(FilterBits::On | FilterBits::Below32);
    // The second field set to true makes this an old host; it must be set before the frame below
    // is built, since Frame reads the gate once.
    vorn::plugin::HostVersionTest() = vorn::TVersionTest{true, true};
    const std::string folder = TemplatesFolder();
    {
        auto frame = Frame();
        EXPECT_TRUE(frame->FilterBevel->isHidden());
        EXPECT_TRUE(frame->FiltersOnCheckBox->isHidden());
        EXPECT_TRUE(frame->ChooseFiltersButton->isHidden());
        EXPECT_TRUE(frame->FilterLinesButton->isHidden());
        EXPECT_FALSE(frame->UpgradeLabel->isHidden());
        // On the old host filtering is off and the word is 0, whatever is stored.
        EXPECT_FALSE(frame->Filter.FiltersOn);
        EXPECT_EQ(frame->Filter.Options, 0);
        Fill(*frame, {Line({1, 2, 3, 4, 5, 6}), Line({7, 8, 9, 10, 11, 12})}, {});
        // On the old host Ctrl+A, Ctrl+C and Delete do nothing: the selection, the clipboard and
        // the lines are all unchanged.
        QTest::keyClick(frame->LottoLinesListBox, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(frame->LottoLinesListBox->selectedItems().isEmpty());
        SelectRows(frame->LottoLinesListBox, {1});
        QTest::keyClick(frame->LottoLinesListBox, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
        QTest::keyClick(frame->LottoLinesListBox, Qt::Key_Delete);
        EXPECT_EQ(Texts(frame->LottoOnlyLines()), std::vector<std::string>{"01 02 03 04 05 06"});

        // A text list of balls. On the old host it is refused before it is read.
        vorntest::WriteFileBytes(folder + "lines.txt", {'1', ' ', '2', ' ', '3', ' ', '4', ' ', '5', ' ', '7'});
        ChooseFiles({folder + "lines.txt"});
        frame->AddTemplateButton->click();
        EXPECT_EQ(messages_.Texts(),
                  std::vector<AnsiString>{"This feature requires you to be using a more up to date version of the "
                                          "Vorn manager. To upgrade go to the Halvane Software web site."});
        // The refusal is an information message, the only one shown, and no line is added.
        EXPECT_EQ(messages_.shown[0].type, mtInformation);
        EXPECT_EQ(frame->LottoLinesListBox->count(), 1);
        // Saving from this frame leaves the stored word as it was, as the check after the scope
        // shows.
        frame->SaveFilterOptions();
    }
    // The stored word is left as it was.
    EXPECT_EQ(RegGetLottoFilterOptions(), FilterBits::On | FilterBits::Below32);
}

// ---- the create-entry dialog ----

class CreateEntryDialogTest : public EntryGenFrameTest {};

TEST_F(CreateEntryDialogTest, EachDialogOfTheLineEditorIsItsOwnClass) {
    uint16_t word = 0;
    const struct {
        // Each entry builds a dialog with new and no parent; the unique_ptr below deletes it.
        std::function<QDialog*()> make;
        const char* name;
    } dialogs[] = {
        {[&] { return new TSelectFiltersForm(nullptr, &word); }, "lotto::TSelectFiltersForm"},
        {[] { return new TFilterOutSelectionForm(nullptr, "Line 1", "01 02 03 04 05 06"); },
         "lotto::TFilterOutSelectionForm"},
        {[] { return new TCreateLottoEntryForm(&vorntest::CheckName, nullptr, Currency::FromUnits(5)); },
         "lotto::TCreateLottoEntryForm"},
        {[] { return new TLottoTemplateForm(nullptr); }, "lotto::TLottoTemplateForm"},
    };
    for (const auto& dialog : dialogs) {
        const std::unique_ptr<QDialog> made(dialog.make());
        // className gives the most derived class that declares its own meta object, so a dialog
        // that only reused a base class would report that base class's name.
        EXPECT_STREQ(made->metaObject()->className(), dialog.name);
    }
}

TEST_F(EntryGenFrameTest, TabStartsAtTheSixBallEdits) {
    auto frame = Frame();
    // The frame's child widgets are listed by object name, in the order Tab visits them.
    const QStringList order = vorntest::TabOrder(*frame);
    ASSERT_GE(order.size(), 6);
    EXPECT_EQ(order.mid(0, 6), QStringList({"Ball1Edit", "Ball2Edit", "Ball3Edit", "Ball4Edit", "Ball5Edit",
                                            "Ball6Edit"}));
    // The lists come after the ball row, not before it.
    EXPECT_GT(order.indexOf("LottoLinesListBox"), order.indexOf("GenRandLineButton"));
}

TEST_F(CreateEntryDialogTest, TheCostMustLieWithinTheBudget) {
    // The budget is one currency unit.
    TCreateLottoEntryForm form(&vorntest::CheckName, nullptr, Currency::FromUnits(1));
    EXPECT_EQ(form.windowTitle(), "Create Lotto Entry");
    std::vector<std::string> labels;
    for (const QLabel* label : form.findChildren<QLabel*>()) labels.push_back(label->text().toStdString());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Lotto & Extra Lines"), labels.end());
    EXPECT_EQ(form.GambleNameEdit->text(), "Lotto, 01/06/2024");
    EXPECT_EQ(form.MaxAmountEdit->text(), "\u00A31.00");
    // With no lines there is no cost to show, so OK starts off.
    EXPECT_TRUE(form.ValueOfSelectionEdit->text().isEmpty());
    EXPECT_FALSE(form.OkButton->isEnabled());
    Fill(*form.EntryGenFrame, {Line({1, 2, 3, 4, 5, 6})}, {}, 1, true, true);
    // One line on both days for one week gives 2 draws at 1.00 each, so the cost is 2.00, above
    // the 1.00 budget, and OK stays off.
    EXPECT_EQ(form.ValueOfSelectionEdit->text(), "\u00A32.00");
    EXPECT_FALSE(form.OkButton->isEnabled());
    form.EntryGenFrame->PlayWednesdayCheckBox->click();
    EXPECT_EQ(form.ValueOfSelectionEdit->text(), "\u00A31.00");
    // Dropping Wednesday halves the cost to 1.00, which equals the budget, and that is allowed.
    EXPECT_TRUE(form.OkButton->isEnabled());
    // No day: no valid selection, no cost.
    form.EntryGenFrame->PlaySaturdayCheckBox->click();
    EXPECT_TRUE(form.ValueOfSelectionEdit->text().isEmpty());
    EXPECT_FALSE(form.OkButton->isEnabled());
}

TEST_F(CreateEntryDialogTest, APlayBothLineCostsTwiceAndTheMaximumItselfIsAllowed) {
    struct Case {
        int64_t budgetRaw;
        bool ok;
    };
    // The line is moved to the Play Both list, so it costs 2.00. The case at 20000 raw, the budget
    // that equals that cost, is allowed; 19999 is one step below and refused, and 20001 is above
    // and allowed.
    for (const Case& c : {Case{20000, true}, Case{19999, false}, Case{20001, true}}) {
        TCreateLottoEntryForm form(&vorntest::CheckName, nullptr, Currency::FromRaw(c.budgetRaw));
        Fill(*form.EntryGenFrame, {Line({1, 2, 3, 4, 5, 6})}, {}, 1, false, true);
        SelectRows(form.EntryGenFrame->LottoLinesListBox, {0});
        form.EntryGenFrame->LottoToExtraButton->click();
        EXPECT_EQ(form.ValueOfSelectionEdit->text(), "\u00A32.00");
        EXPECT_EQ(form.OkButton->isEnabled(), c.ok) << c.budgetRaw;
        EXPECT_EQ(form.GetWeeksToPlay(), 1);
        // The getters give the frame's schedule: one week, Saturday only.
        EXPECT_TRUE(form.PlaysSaturday());
        EXPECT_FALSE(form.PlaysWednesday());
    }
}

TEST_F(CreateEntryDialogTest, TheNameIsTrimmedAndCheckedByTheHost) {
    TCreateLottoEntryForm form(&vorntest::CheckName, nullptr, Currency::FromUnits(50));
    Fill(*form.EntryGenFrame, {Line({1, 2, 3, 4, 5, 6})}, {}, 1, false, true);
    form.show();
    struct Case {
        const char* typed;
        const char* shown;
        bool ok;
    };
    // Leading blanks go as they are typed, while trailing blanks stay until the edit loses focus.
    // A name that is just "0", with or without blanks, or only blanks, turns OK off.
    const Case cases[] = {{"  Weekly", "Weekly", true}, {"0", "0", false},       {"   ", "", false},
                          {"0  ", "0  ", false},        {"Weekly  ", "Weekly  ", true}};
    for (const Case& c : cases) {
        Type(form.GambleNameEdit, QString::fromLatin1(c.typed));
        EXPECT_EQ(form.GambleNameEdit->text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(form.OkButton->isEnabled(), c.ok) << c.typed;
    }
    // The name given back is trimmed even while the edit still shows "Weekly  ".
    EXPECT_EQ(form.GetGambleName().ToUtf8(), "Weekly");
    // Leaving the edit takes the trailing blanks away.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.GambleNameEdit, &out);
    EXPECT_EQ(form.GambleNameEdit->text(), "Weekly");

    // A name in use keeps the dialog open; the host sees the trimmed name.
    vorntest::TakenNames = {"Weekly"};
    Type(form.GambleNameEdit, "Weekly ");
    form.OkButton->click();
    EXPECT_TRUE(form.isVisible());
    // The host is asked about "Weekly", without the trailing blank, and the dialog stays open
    // because the name is taken.
    EXPECT_EQ(vorntest::AskedNames, std::vector<std::string>{"Weekly"});
    Type(form.GambleNameEdit, "Monthly");
    form.OkButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
}

TEST_F(CreateEntryDialogTest, CancelAsksNothingAndStillStoresTheFilterOptions) {
    {
        TCreateLottoEntryForm form(&vorntest::CheckName, nullptr, Currency::FromUnits(50));
        form.show();
        // Turns filtering on, so the stored word becomes 15: the default 14 plus the switch.
        form.EntryGenFrame->FiltersOnCheckBox->click();
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        // Escape ends the dialog with Cancel and never asks the host about the name.
        EXPECT_EQ(form.result(), mrCancel);
    }
    EXPECT_TRUE(vorntest::AskedNames.empty());
    // The filter word is stored even though the dialog was cancelled.
    EXPECT_EQ(RegGetLottoFilterOptions(), 15);
}

TEST_F(CreateEntryDialogTest, EnterMovesToTheNextFieldAndNeverCloses) {
    TCreateLottoEntryForm form(&vorntest::CheckName, nullptr, Currency::FromUnits(50));
    Fill(*form.EntryGenFrame, {Line({1, 2, 3, 4, 5, 6})}, {}, 1, false, true);
    form.show();
    // Offscreen, the form must be the active window before setFocus can give a widget focus.
    QApplication::setActiveWindow(&form);
    for (QLineEdit* edit : {form.EntryGenFrame->BallEdits[0], form.EntryGenFrame->WeeksToPlayEdit,
                            form.EntryGenFrame->NumberOfRandLinesEdit, form.GambleNameEdit}) {
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        // Return moves focus to the next widget in each of these edits, the name edit included,
        // and the form stays open.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(edit->hasFocus()) << edit->objectName().toStdString();
        EXPECT_TRUE(form.isVisible());
    }
    // Return in the name edit never reaches the host's name check.
    EXPECT_TRUE(vorntest::AskedNames.empty());
}

// ---- the template dialog ----

TEST_F(EntryGenFrameTest, TheTemplateDialogShowsTheGamblesWeeksAndItsCost) {
    // A new template form starts at one week, with no cost and OK off.
    TLottoTemplateForm empty(nullptr);
    empty.show();
    EXPECT_EQ(empty.windowTitle(), "Create Lotto Template");
    EXPECT_EQ(empty.EntryGenFrame->WeeksToPlayEdit->text(), "1");
    EXPECT_TRUE(empty.TemplateCostEdit->text().isEmpty());
    EXPECT_FALSE(empty.OKButton->isEnabled());

    TLottoTemplateForm loaded(nullptr);
    loaded.LoadTemplateEntry(TBasicEntry({Line({1, 2, 3, 4, 5, 6})}, {Line({7, 8, 9, 10, 11, 12})}, 3, true, true));
    loaded.show();
    EXPECT_EQ(loaded.EntryGenFrame->WeeksToPlayEdit->text(), "3");
    // One Lotto-only line and one Play Both line counted twice make 3 per draw; 3 × 3 weeks × 2
    // days = 18.00.
    EXPECT_EQ(loaded.TemplateCostEdit->text(), "\u00A318.00");
    EXPECT_TRUE(loaded.OKButton->isEnabled());
    loaded.EntryGenFrame->PlayWednesdayCheckBox->click();
    loaded.EntryGenFrame->PlaySaturdayCheckBox->click();
    // With both days unticked there are no draws, so the cost goes blank and OK turns off.
    EXPECT_TRUE(loaded.TemplateCostEdit->text().isEmpty());
    EXPECT_FALSE(loaded.OKButton->isEnabled());
}

TEST_F(EntryGenFrameTest, TemplateOkSavesUnsavedLinesBeforeItCloses) {
    const std::string folder = TemplatesFolder();
    vorntest::WriteFileBytes(folder + "Saved.nltm",
                             vorntest::BytesOf(TBasicEntry({Line({1, 2, 3, 4, 5, 6})}, {}, 2, true, false)));
    {
        // Opened and unchanged: OK closes at once.
        TLottoTemplateForm form(nullptr);
        form.show();
        ChooseFiles({folder + "Saved.nltm"});
        form.EntryGenFrame->PlayTemplateButton->click();
        form.OKButton->click();
        // The one dialog was the one that opened the template; OK saves nothing and closes.
        EXPECT_EQ(requests_.size(), 1u);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), mrOk);
    }
    requests_.clear();
    TLottoTemplateForm form(nullptr);
    form.show();
    Fill(*form.EntryGenFrame, {Line({1, 2, 3, 4, 5, 6})}, {}, 2, false, true);
    // The save dialog returns no name, so nothing is saved and the form stays open.
    ChooseFiles({""});
    form.OKButton->click();
    // Only one save dialog is shown for that click; the form does not ask again.
    EXPECT_EQ(requests_.size(), 1u);
    EXPECT_TRUE(form.isVisible());
    // A real name saves the lines to New.nltm, and then OK closes the form.
    ChooseFiles({folder + "New"});
    form.OKButton->click();
    EXPECT_FALSE(form.isVisible());
    // The saved file holds the installed lines and schedule byte for byte.
    EXPECT_EQ(vorntest::ReadFileBytes(folder + "New.nltm"),
              vorntest::BytesOf(TBasicEntry({Line({1, 2, 3, 4, 5, 6})}, {}, 2, false, true)));
}

}  // namespace
