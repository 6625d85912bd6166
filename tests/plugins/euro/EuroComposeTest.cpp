// The Euro Millions line editor and its two dialogs on their real widgets,
// offscreen: typed lines and the tidying of their edits, the weeks, random
// lines and their limits, removal, merging with its questions, templates to
// the byte, text lists, the list keys and the clipboard, and the dialogs'
// cost, budget and name rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <deque>

#include "platform/Messages.h"
#include "platform/UpDown.h"
#include "plugin-api/RandGen.h"
#include "plugins/euro/EuroCompose.h"
#include "plugins/drawgame/ListKeys.h"
#include "plugins/shared/PluginModule.h"
#include "plugins/shared/VersionTest.h"
#include "plugins/twopool/Settings.h"
#include "tests/plugins/support/PluginHostFixture.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/plugins/support/TemplateFiles.h"
#include "tests/support/TestSupport.h"

// The test program is the module whose shared plug-in code it links.
const vorn::plugin::TModuleDef& vorn::plugin::ThisModule() {
    // Built once on first call, with default values.
    static const TModuleDef module{};
    return module;
}

namespace {

using twopool::TLine;
using twopool::TTemplateFileRequest;

// A line on the Euro pools, main balls first.
TLine Line(twopool::TMainBalls main, twopool::TSecondBalls second) {
    return TLine(euro::EuroGame().Pools, main, second);
}

// Lines 01 02 03 04 05 - 1 n and so on: distinct for n from 2 to 9.
std::vector<TLine> Lines(int count, int first = 0) {
    std::vector<TLine> lines;
    for (int i = first; i < first + count; ++i)
        lines.push_back(Line({static_cast<uint8_t>(1 + i / 8), 41, 42, 43, 44}, {1, static_cast<uint8_t>(2 + i % 8)}));
    return lines;
}

// The list's texts in row order.
std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
}

// Each line in the text form the list shows.
std::vector<std::string> Texts(const std::vector<TLine>& lines) {
    std::vector<std::string> texts;
    for (const TLine& line : lines) texts.push_back(line.ToText().ToUtf8());
    return texts;
}

// Clears the edit, then types key by key so that the edit's key handling sees each character.
void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Select mode adds each row to the selection; the last row given becomes the current one.
void SelectRows(QListWidget* list, const std::vector<int>& rows) {
    list->clearSelection();
    for (int row : rows) list->setCurrentRow(row, QItemSelectionModel::Select);
}

// A generator that answers the same picks over and over: every candidate
// line is 01 02 03 04 05 - 1  2.
class TRepeatingGenerator : public vorn::TRandGen {
public:
    TRepeatingGenerator() : TRandGen(50) {}
    // Cycles through kPicks on a counter that never resets.
    int32_t Pick() override { return kPicks[next_++ % 7]; }

private:
    static constexpr int32_t kPicks[7] = {0, 1, 2, 3, 4, 0, 1};
    size_t next_ = 0;
};

// Tests that save or open templates queue the file dialog's answers with ChooseFiles and read what
// was asked from requests_.
class EuroComposeTest : public vorntest::PluginHostTest, public vorntest::TTemplateFiles {
protected:
    void SetUp() override {
        PluginHostTest::SetUp();
        // Clears the Euro settings so that the ticket price and the rest start from their
        // defaults.
        twopool::RegClearAll(euro::EuroGame());
        // The shortcut is armed and the host version check given a fixed result; TearDown resets
        // the check.
        vorn::plugin::ShortcutArmed() = true;
        vorn::plugin::HostVersionTest() = vorn::TVersionTest{true, false};
        // An empty clipboard, so a paste sees only what the test copied.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // Clears any template file dialog left set, so the next test starts without one.
        twopool::SetTemplateFileDialog(nullptr);
        vorn::plugin::HostVersionTest() = vorn::TVersionTest{};
        PluginHostTest::TearDown();
    }

    std::unique_ptr<euro::TEntryGenFrame> Frame() {
        auto frame = std::make_unique<euro::TEntryGenFrame>();
        // The first callback is ignored; the second counts change notices in changes_.
        frame->SetCallbacks([](QObject*, char&) {}, [this] { ++changes_; });
        return frame;
    }

    static void Fill(twopool::TEntryGenFrame& frame, std::vector<TLine> lines, int weeks = 1) {
        // Installs the lines as one entry for the given weeks; the weeks go through the same check
        // as typed ones.
        frame.InstallEntryLines(twopool::TBasicEntry(euro::EuroGame(), std::move(lines), static_cast<uint8_t>(weeks), 1, 0));
    }

    // The first five texts go into the main-ball edits and the last two into the star edits.
    static void TypeLine(twopool::TEntryGenFrame& frame, std::array<const char*, 7> texts) {
        for (int i = 0; i < 5; ++i) Type(frame.BallEdits[i], QString::fromLatin1(texts[i]));
        for (int i = 0; i < 2; ++i) Type(frame.SecondEdits[i], QString::fromLatin1(texts[5 + i]));
    }

    // The EuroTemplates folder under the games folder, where templates are saved and looked for.
    std::string TemplatesFolder() const { return Folder(gamesFolder_, "EuroTemplates"); }

    int changes_ = 0;
    ScriptedMessages messages_;
};

// ---- typed lines and the weeks ----

TEST_F(EuroComposeTest, BallEditsTidyTheirTextAndOnlyAValidLineEnablesAddLine) {
    auto frame = Frame();
    QLineEdit* edit = frame->BallEdits[0];
    // A typed space is dropped, so 1 2 becomes 12.
    QTest::keyClicks(edit, QString::fromLatin1("1 2"));
    EXPECT_EQ(edit->text(), "12");
    // A third digit is refused.
    QTest::keyClicks(edit, QString::fromLatin1("3"));
    EXPECT_EQ(edit->text(), "12");
    // Leading spaces are dropped.
    Type(edit, QString::fromLatin1("  7"));
    EXPECT_EQ(edit->text(), "7");

    struct Case {
        std::array<const char*, 7> texts;
        bool valid;
    };
    // Only the first case is a valid line: a repeated main ball, a star of 10, a main ball of 51,
    // two equal stars, an empty or non-numeric edit and a 0 each disable Add Line; the stars need
    // not be typed in order.
    const Case cases[] = {
        {{"1", "2", "3", "4", "50", "9", "1"}, true},   {{"1", "2", "3", "4", "4", "9", "1"}, false},
        {{"1", "2", "3", "4", "50", "10", "1"}, false}, {{"1", "2", "3", "4", "51", "9", "1"}, false},
        {{"1", "2", "3", "4", "5", "3", "3"}, false},   {{"1", "2", "3", "4", "", "9", "1"}, false},
        {{"1", "2", "3", "4", "x", "9", "1"}, false},   {{"0", "2", "3", "4", "5", "9", "1"}, false},
    };
    for (const Case& c : cases) {
        TypeLine(*frame, c.texts);
        EXPECT_EQ(frame->AddLineButton->isEnabled(), c.valid) << c.texts[4] << " " << c.texts[5];
    }
    TypeLine(*frame, {"1", "2", "3", "4", "50", "9", "1"});
    frame->AddLineButton->click();
    // The added line is shown with its stars sorted, 9 and 1 becoming 1 and 9.
    EXPECT_EQ(Items(frame->ChosenLinesListBox), (std::vector<std::string>{"01 02 03 04 50 - 1  9"}));
    EXPECT_EQ(frame->LineCountEdit->text(), "1");
    EXPECT_TRUE(frame->IsModified());
    // The same line again asks; No keeps one.
    messages_.Answer(mrNo);
    frame->AddLineButton->click();
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(),
              "The selected numbers already exist in the list of lines. Do you wish to duplicate the line?");
    EXPECT_EQ(frame->ChosenLinesListBox->count(), 1);
}

TEST_F(EuroComposeTest, WeeksOutsideOneToFourMakeTheSelectionInvalid) {
    auto frame = Frame();
    // With no lines there is nothing to save.
    EXPECT_FALSE(frame->SaveAsTemplateButton->isEnabled());
    Fill(*frame, Lines(3));
    // Reset so that the IsModified check at the end reflects the weeks typed below.
    frame->SelectionModified = false;
    struct Case {
        const char* text;
        int cost;
    };
    // With three lines the cost is 3 x weeks for 1 to 4, and 0 for 5, 0, non-numeric or empty
    // weeks, which also disables saving and makes WeeksToPlay 0.
    const Case cases[] = {{"2", 6}, {"4", 12}, {"5", 0}, {"0", 0}, {"x", 0}, {"", 0}, {"1", 3}};
    for (const Case& c : cases) {
        Type(frame->WeeksToPlayEdit, QString::fromLatin1(c.text));
        EXPECT_EQ(frame->LineCostCount(), c.cost) << c.text;
        EXPECT_EQ(frame->SaveAsTemplateButton->isEnabled(), c.cost != 0) << c.text;
        EXPECT_EQ(frame->WeeksToPlay(), c.cost / 3) << c.text;
    }
    EXPECT_TRUE(frame->IsModified());
    // A value outside 1 to 4 is shown as 1.
    frame->SetWeeksToPlay(7);
    EXPECT_EQ(frame->WeeksToPlayEdit->text(), "1");
    frame->SetWeeksToPlay(4);
    EXPECT_EQ(frame->WeeksToPlayEdit->text(), "4");
}

TEST_F(EuroComposeTest, AnInstalledEntryHasItsWeeksCheckedAsIfTyped) {
    auto frame = Frame();
    // Nine installed weeks are shown as they are but make the selection invalid, so it costs
    // nothing.
    Fill(*frame, Lines(2), 9);
    EXPECT_EQ(frame->WeeksToPlayEdit->text(), "9");
    EXPECT_FALSE(frame->IsSelectionValid());
    EXPECT_EQ(frame->LineCostCount(), 0);
    Fill(*frame, Lines(2), 3);
    EXPECT_TRUE(frame->IsSelectionValid());
    EXPECT_EQ(frame->LineCostCount(), 6);
}

// ---- random lines ----

TEST_F(EuroComposeTest, GeneratedLinesAreDistinctLinesOfTheGameUpToTheLimit) {
    auto frame = Frame();
    struct Case {
        const char* text;
        bool enabled;
    };
    // 1 to 5000 enables generation, with or without a thousands comma; 5001, 0, negatives, letters
    // and an empty edit disable it.
    const Case cases[] = {{"1", true},   {"5,000", true}, {"5000", true}, {"5,001", false},
                          {"0", false},  {"-1", false},   {"abc", false}, {"", false}};
    for (const Case& c : cases) {
        Type(frame->NumberOfRandLinesEdit, QString::fromLatin1(c.text));
        EXPECT_EQ(frame->GenMultipleAndAddButton->isEnabled(), c.enabled) << c.text;
    }
    Type(frame->NumberOfRandLinesEdit, QString::fromLatin1("5,000"));
    frame->GenMultipleAndAddButton->click();
    // Five thousand lines are found without a failure message.
    EXPECT_TRUE(messages_.shown.empty());
    const std::vector<TLine>& lines = frame->GetChosenLines();
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(frame->LineCountEdit->text(), "5000");
    // LineKey differs for each distinct line, so 5000 keys mean 5000 distinct lines.
    std::set<uint64_t> keys;
    for (const TLine& line : lines) {
        EXPECT_TRUE(line.IsValid());
        EXPECT_TRUE(std::is_sorted(line.Main.begin(), line.Main.end()));
        EXPECT_LT(line.Second[0], line.Second[1]);
        keys.insert(twopool::LineKey(line));
    }
    EXPECT_EQ(keys.size(), 5000u);
    EXPECT_EQ(Items(frame->ChosenLinesListBox), Texts(lines));
    // The last line is in view.
    const QRect last = frame->ChosenLinesListBox->visualItemRect(frame->ChosenLinesListBox->item(4999));
    EXPECT_TRUE(frame->ChosenLinesListBox->viewport()->rect().intersects(last));
}

TEST_F(EuroComposeTest, AGeneratorThatFindsNoNewLineGivesUpAndSaysWhere) {
    TRepeatingGenerator generator;
    // The frame draws its picks from the host's generator, and this one yields the same line every
    // time.
    host_.RandGen = &generator;
    auto frame = Frame();
    // A single random line goes into the edits, not into the list.
    frame->GenRandLineButton->click();
    std::vector<std::string> typed;
    for (QLineEdit* edit : frame->BallEdits) typed.push_back(edit->text().toStdString());
    for (int i = 0; i < 2; ++i) typed.push_back(frame->SecondEdits[i]->text().toStdString());
    EXPECT_EQ(typed, (std::vector<std::string>{"1", "2", "3", "4", "5", "1", "2"}));
    EXPECT_TRUE(frame->AddLineButton->isEnabled());
    EXPECT_TRUE(frame->GetChosenLines().empty());
    frame->AddLineButton->click();
    ASSERT_EQ(frame->GetChosenLines().size(), 1u);

    // The one line it can give is chosen: nothing, then the failure at line 0.
    Type(frame->BallEdits[0], QString::fromLatin1("9"));
    frame->GenRandLineButton->click();
    // With that one line already chosen no new line can be found: the typed 9 is kept and nothing
    // is shown.
    EXPECT_EQ(frame->BallEdits[0]->text(), "9");
    EXPECT_TRUE(messages_.shown.empty());
    Type(frame->NumberOfRandLinesEdit, QString::fromLatin1("3"));
    frame->GenMultipleAndAddButton->click();
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(), "Application failed to generate all desired lines. Reached line 0.");
    EXPECT_EQ(frame->GetChosenLines().size(), 1u);
    // The fixture's generator is put back before generator goes out of scope.
    host_.RandGen = randGen_.get();
}

// ---- removal and merging ----

TEST_F(EuroComposeTest, RemovingOneByOneOrByRebuildingLeavesTheSameLines) {
    // Rows with i % 5 == 2 are never selected; 51 rows are not of that form, so 51 takes all of
    // them and leaves 13 lines, while 50 also leaves row 63, 14 lines. Both must leave exactly the
    // unselected lines in their order.
    for (const int selected : {50, 51}) {
        auto frame = Frame();
        const std::vector<TLine> all = Lines(64);
        Fill(*frame, all);
        std::vector<int> rows;
        std::vector<TLine> expected;
        for (int i = 0, taken = 0; i < 64; ++i) {
            if (taken < selected && (i % 5 != 2)) {
                rows.push_back(i);
                ++taken;
            } else {
                expected.push_back(all[static_cast<size_t>(i)]);
            }
        }
        SelectRows(frame->ChosenLinesListBox, rows);
        frame->RemoveLinesButton->click();
        EXPECT_EQ(Texts(frame->GetChosenLines()), Texts(expected)) << selected;
        EXPECT_EQ(Items(frame->ChosenLinesListBox), Texts(expected)) << selected;
        EXPECT_EQ(frame->LineCountEdit->text(), QString::number(64 - selected));
        // The Remove button is disabled afterwards.
        EXPECT_FALSE(frame->RemoveLinesButton->isEnabled());
    }
}

TEST_F(EuroComposeTest, MergingAsksAboutEachRepeatedLineUntilAnAnswerForAll) {
    const std::vector<TLine> chosen = Lines(3);
    // Two repeats (lines 1 and 3 of the group) among new lines.
    const std::vector<TLine> group = {chosen[0], Lines(1, 10)[0], chosen[2], Lines(1, 11)[0]};
    const std::string question1 = "Line 1 in the group, matches one of your existing lines. Duplicate the line?";
    const std::string question3 = "Line 3 in the group, matches one of your existing lines. Duplicate the line?";
    struct Case {
        std::vector<int> answers;
        size_t questions;
        size_t added;
    };
    // No twice adds only the two new lines; No then Yes adds the second repeat as well; No to all
    // at the first question adds none of the group, new lines included; Yes to all adds all four.
    const Case cases[] = {{{mrNo, mrNo}, 2, 2}, {{mrNo, mrYes}, 2, 3}, {{mrNoToAll}, 1, 0}, {{mrYesToAll}, 1, 4}};
    for (const Case& c : cases) {
        auto frame = Frame();
        Fill(*frame, chosen);
        // A fresh answer queue per case, so the questions counted are this case's own.
        ScriptedMessages messages;
        for (int answer : c.answers) messages.Answer(answer);
        frame->MergeEntryLines(group);
        ASSERT_EQ(messages.Texts().size(), c.questions);
        // Questions number the group's lines from 1.
        EXPECT_EQ(messages.Texts()[0].ToUtf8(), question1);
        if (c.questions > 1) {
            EXPECT_EQ(messages.Texts()[1].ToUtf8(), question3);
        }
        EXPECT_EQ(frame->GetChosenLines().size(), 3 + c.added);
        EXPECT_EQ(frame->ChosenLinesListBox->count(), static_cast<int>(3 + c.added));
    }
}

// ---- templates and text lists ----

TEST_F(EuroComposeTest, ASavedTemplateHoldsTheLinesAndWeeksToTheByte) {
    auto frame = Frame();
    const std::vector<TLine> lines = {Line({3, 12, 25, 38, 49}, {2, 7}), Line({1, 2, 3, 4, 50}, {1, 9})};
    Fill(*frame, lines, 3);
    const std::string folder = TemplatesFolder();
    // Saving as mine.txt writes mine.emtm: the template extension replaces the chosen one.
    ChooseFiles({folder + "mine.txt"});
    frame->SaveAsTemplateButton->click();
    // Saving clears the modified state.
    EXPECT_FALSE(frame->IsModified());
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_TRUE(requests_[0].Save);
    EXPECT_EQ(requests_[0].Folder.ToUtf8(), folder);
    // A 19-byte block, then the line count 2 in four bytes, low byte first, then each line's five
    // main balls and two stars as seven bytes, then four zero bytes.
    const std::vector<uint8_t> expected = {15, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // block
                                           2,  0, 0, 0,                                               // count
                                           3,  12, 25, 38, 49, 2, 7, 1, 2, 3, 4, 50, 1, 9,            // lines
                                           0,  0, 0, 0};                                              // extension
    EXPECT_EQ(vorntest::ReadFileBytes(folder + "mine.emtm"), expected);

    // Reopened into a new frame: the same lines and weeks, nothing unsaved.
    auto other = Frame();
    ChooseFiles({folder + "mine.emtm"});
    // Play Template replaces the frame's lines and weeks with the file's, without a message.
    other->PlayTemplateButton->click();
    EXPECT_EQ(Texts(other->GetChosenLines()), Texts(lines));
    EXPECT_EQ(other->WeeksToPlayEdit->text(), "3");
    EXPECT_FALSE(other->IsModified());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(EuroComposeTest, SavingOverATemplateAsksAndNoAsksForAnotherName) {
    auto frame = Frame();
    Fill(*frame, Lines(2));
    const std::string folder = TemplatesFolder();
    // A file under the name to be chosen, which must come through unchanged.
    WriteText(folder + "old.emtm", "old bytes");
    messages_.Answer(mrNo);
    // The first answer, old, gains the extension and names an existing file; after No the dialog
    // asks again and the empty answer cancels.
    ChooseFiles({folder + "old", ""});
    frame->SaveAsTemplateButton->click();
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(),
              "Template \"" + folder + "old.emtm\" already exists, do you wish to over-write the template?");
    // Two file requests: the first name, and the one asked for after No.
    EXPECT_EQ(requests_.size(), 2u);
    EXPECT_TRUE(frame->IsModified());
    // The old file keeps its bytes.
    EXPECT_EQ(vorntest::ReadFileBytes(folder + "old.emtm"), (std::vector<uint8_t>{'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'}));
}

TEST_F(EuroComposeTest, OpenTemplateAsksBeforeItReplacesChosenLines) {
    auto frame = Frame();
    Fill(*frame, Lines(2));
    const std::string folder = TemplatesFolder();
    // A text list: the first line in the list's own form, the second as seven bare numbers, then
    // blank lines, which are skipped.
    WriteText(folder + "list.txt", "05 10 15 20 25 - 3  4\r\n1 2 3 4 5 6 7\r\n\r\n");
    // The replace question comes before any file request, so No leaves the lines without asking
    // for a file.
    messages_.Answer(mrNo);
    ChooseFiles({folder + "list.txt"}, true);
    frame->PlayTemplateButton->click();
    EXPECT_TRUE(requests_.empty());
    EXPECT_EQ(frame->GetChosenLines().size(), 2u);
    messages_.Answer(mrYes);
    frame->PlayTemplateButton->click();
    // The seven bare numbers become a line with main balls 1 to 5 and stars 6 and 7.
    EXPECT_EQ(Texts(frame->GetChosenLines()),
              (std::vector<std::string>{"05 10 15 20 25 - 3  4", "01 02 03 04 05 - 6  7"}));
    EXPECT_EQ(messages_.Texts()[0].ToUtf8(),
              "You currently have a selection of lines, they will lost if you continue. To keep them, add the "
              "template instead. Continue?");

    // A damaged template and a missing file change nothing and say why.
    WriteText(folder + "bad.emtm", "\x0f\0\0");
    ChooseFiles({folder + "bad.emtm"});
    // The damaged template shows a message of its own; with the missing file's message and the two
    // replace questions, that makes four.
    frame->AddTemplateButton->click();
    ChooseFiles({folder + "gone.emtm"});
    frame->AddTemplateButton->click();
    EXPECT_EQ(messages_.Texts().back().ToUtf8(), "Unable to find selected file.");
    EXPECT_EQ(messages_.Texts().size(), 4u);
    EXPECT_EQ(frame->GetChosenLines().size(), 2u);
    // A text list that is no lines: the warning, and Add Template adds nothing.
    WriteText(folder + "words.txt", "no lines here\r\n");
    ChooseFiles({folder + "words.txt"}, true);
    frame->AddTemplateButton->click();
    // Add Template shows the conversion warning and adds nothing.
    EXPECT_EQ(messages_.Texts().back().ToUtf8(), "Failed to convert text into a valid line selection.");
    EXPECT_EQ(frame->GetChosenLines().size(), 2u);
}

// ---- keys and the clipboard ----

TEST_F(EuroComposeTest, CopiedLinesPasteBackInOrderAndAHeldPasteActsOnce) {
    auto frame = Frame();
    Fill(*frame, Lines(4));
    // Rows selected out of order are copied in list order, each line ending in CRLF.
    SelectRows(frame->ChosenLinesListBox, {3, 0, 2});
    QTest::keyClick(frame->ChosenLinesListBox, Qt::Key_C, Qt::ControlModifier);
    const std::vector<TLine> all = Lines(4);
    const std::string copied =
        Texts({all[0]})[0] + "\r\n" + Texts({all[2]})[0] + "\r\n" + Texts({all[3]})[0] + "\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copied);

    auto empty = Frame();
    QListWidget* list = empty->ChosenLinesListBox;
    // A held Ctrl+V: one press, then three auto-repeated release and press pairs; only the first
    // press pastes.
    QTest::keyPress(list, Qt::Key_V, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(list, &release);
        QTest::keyPress(list, Qt::Key_V, Qt::ControlModifier);
    }
    // The three copied lines, pasted once.
    EXPECT_EQ(Texts(empty->GetChosenLines()), (std::vector<std::string>{Texts({all[0]})[0], Texts({all[2]})[0],
                                                                       Texts({all[3]})[0]}));
    EXPECT_TRUE(messages_.shown.empty());
    QTest::keyRelease(list, Qt::Key_V, Qt::ControlModifier);
    // With Shift added, Ctrl+V pastes nothing.
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(list->count(), 3);
    // Cut: copied, then removed.
    SelectRows(list, {1});
    // Cut puts the selected line on the clipboard in place of what was there, then removes it.
    QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Texts({all[2]})[0] + "\r\n");
    EXPECT_EQ(list->count(), 2);
}

// ---- the dialogs ----

TEST_F(EuroComposeTest, TheEntryDialogTakesASelectionWithinTheBudgetUnderAFreeName) {
    // At 1.50 a ticket, three lines for two weeks cost exactly the 9.00 maximum.
    twopool::RegSetTicketPrice(euro::EuroGame(), Currency::FromRaw(15000));
    // CheckName reports Taken as already used.
    vorntest::TakenNames = {"Taken"};
    // Three lines for two weeks: 9.00.
    euro::TCreateEuroGambleForm form(&vorntest::CheckName, Currency::FromRaw(90000));
    EXPECT_EQ(form.windowTitle(), "Create Euro Millions Entry");
    // The name is filled in with a default that starts with the game's name.
    EXPECT_TRUE(form.GambleNameEdit->text().startsWith("Euro Millions, "));
    // No lines yet: OK is disabled, the value is empty and both getters give zero.
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_TRUE(form.ValueOfSelectionEdit->text().isEmpty());
    EXPECT_EQ(form.GetWeeksToPlay(), 0);
    EXPECT_EQ(form.GetSelectionValue(), Currency());
    Fill(*form.EntryGenFrame, Lines(3), 2);
    EXPECT_TRUE(form.OkButton->isEnabled());
    EXPECT_EQ(form.GetSelectionValue(), Currency::FromRaw(90000));
    EXPECT_EQ(form.GetWeeksToPlay(), 2);

    // One ten-thousandth above the maximum.
    euro::TCreateEuroGambleForm tight(&vorntest::CheckName, Currency::FromRaw(89999));
    Fill(*tight.EntryGenFrame, Lines(3), 2);
    // OK stays off and the value reads zero when the cost exceeds the dialog's maximum.
    EXPECT_FALSE(tight.OkButton->isEnabled());
    EXPECT_EQ(tight.GetSelectionValue(), Currency());

    struct Case {
        const char* typed;
        const char* shown;
        bool enabled;
    };
    // Blank names and 0 disable OK; leading blanks are removed as the text is set, trailing ones
    // are kept.
    const Case cases[] = {{"   ", "", false}, {"0", "0", false}, {"  Mine", "Mine", true}, {"Taken ", "Taken ", true}};
    for (const Case& c : cases) {
        form.GambleNameEdit->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(form.GambleNameEdit->text(), c.shown);
        EXPECT_EQ(form.OkButton->isEnabled(), c.enabled) << c.typed;
    }
    // A used name, trailing blank and all, keeps the dialog open.
    form.show();
    // OK checks the name without its trailing blank, finds it used and keeps the dialog open with
    // the text as typed.
    form.OkButton->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(vorntest::AskedNames.back(), "Taken");
    EXPECT_EQ(form.GambleNameEdit->text(), "Taken ");
    form.GambleNameEdit->setText(QString::fromLatin1("Fresh"));
    // A free name closes the dialog with mrOk.
    form.OkButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
}

TEST_F(EuroComposeTest, TheTemplateDialogCostsTheLinesAndSavesBeforeItCloses) {
    twopool::RegSetTicketPrice(euro::EuroGame(), Currency::FromRaw(15000));
    euro::TCreateTemplateForm form;
    EXPECT_EQ(form.windowTitle(), "Create Euro Millions Template");
    // No lines yet, so OK is disabled.
    EXPECT_FALSE(form.OKButton->isEnabled());
    form.show();
    // The weeks read 1 once the dialog is shown.
    EXPECT_EQ(form.EntryGenFrame->WeeksToPlayEdit->text(), "1");
    Fill(*form.EntryGenFrame, Lines(3), 2);
    // The cost is shown in the currency format: 3 lines x 2 weeks x 1.50.
    EXPECT_EQ(form.TemplateCostEdit->text(), CurrToStrF(Currency::FromRaw(90000), ffCurrency,
                                                        vorn::plugin::CurrencyDigits()).ToQString());
    // OK with unsaved lines asks for a name; cancelling keeps the dialog.
    ChooseFiles({""});
    form.OKButton->click();
    // The chooser was asked once, and its empty answer keeps the dialog open.
    EXPECT_EQ(requests_.size(), 1u);
    EXPECT_TRUE(form.isVisible());
    ChooseFiles({TemplatesFolder() + "three"});
    // A chosen name saves three.emtm, and only then does the dialog close.
    form.OKButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(TemplatesFolder() + "three.emtm")));

    // Loaded from a four-week gamble: four weeks once shown.
    euro::TCreateTemplateForm loaded;
    // Loaded before being shown; once shown the weeks read 4 and the cost count is 2 x 4 = 8.
    loaded.LoadTemplateEntry(twopool::TBasicEntry(euro::EuroGame(), Lines(2), 4, 1, 0));
    loaded.show();
    EXPECT_EQ(loaded.EntryGenFrame->WeeksToPlayEdit->text(), "4");
    EXPECT_EQ(loaded.EntryGenFrame->LineCostCount(), 8);
    // Closes the dialog without saving.
    loaded.reject();
}

}  // namespace
