// The line editor of a two-pool game: the panel on which an entry or a
// template is composed. One list of chosen lines, the weeks to play (and,
// for a game whose entries choose them, the play days), typed and random
// lines, templates, text lists and the clipboard; the game's definition
// gives the pools, the weeks, the days and the template files.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "plugins/twopool/Entries.h"
#include "plugins/twopool/GameDef.h"
#include "plugins/twopool/Lines.h"
#include "plugins/drawgame/LineEditorFrame.h"
#include "plugins/drawgame/LineEditorParts.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TUpDown;

namespace vorn {
class TRandGen;
}

namespace twopool {

// The template file dialog (LineEditorParts.h).
using vorn::plugin::SetTemplateFileDialog;
using vorn::plugin::TTemplateFileDialog;
using vorn::plugin::TTemplateFileRequest;

// Most random lines one press of Generate And Add makes, and the candidates
// drawn for one random line before it gives up.
constexpr int kMostGeneratedLines = 5000;
constexpr int kCandidatesPerLine = 25;

// A random line of the game that is not yet among the lines (counted by
// their keys), from at most 25 candidates; none when each was refused.
std::optional<TLine> DrawNewLine(const TGameDef& game, vorn::TRandGen& generator,
                                 const std::unordered_map<uint64_t, int>& chosen);
// Equal lines have equal keys.
uint64_t LineKey(const TLine& line);

// A template file: kFileNotOpenedText (LineEditorParts.h) when it cannot be
// opened (held for reading alone), the reader's text when its bytes are no
// template.
TEntryTemplate ReadTemplateFile(const TGameDef& game, const AnsiString& fileName);
// Writes the template in one piece: the old file stays whole on failure.
void WriteTemplateFile(const AnsiString& fileName, const TEntryTemplate& entry);
// A text list (or the clipboard's text) as a basic entry: weeks 1, no lines
// when a text is no line (quiet: without the warning).
TBasicEntry EntryOfText(const TGameDef& game, const AnsiString& text, bool quiet);

class TEntryGenFrame : public vorn::plugin::TLineEditorFrame {
public:
    explicit TEntryGenFrame(const TGameDef& game, QWidget* parent = nullptr);
    ~TEntryGenFrame() override;

    bool IsModified() const { return SelectionModified; }
    bool IsSelectionValid() const { return ScheduleValid && !ChosenLines.empty(); }
    // weeks x chosen lines x checked play days; 0 while the selection is
    // not valid.
    int64_t LineCostCount() const;
    // The price times LineCostCount, exact (the most a Currency holds when
    // that does not fit).
    Currency SelectionCost(Currency price) const;
    // Weeks outside 1 to the game's most show 1.
    void SetWeeksToPlay(int weeks);
    // The weeks edit's number; 0 while the selection is not valid.
    int WeeksToPlay() const;
    const std::vector<TLine>& GetChosenLines() const { return ChosenLines; }
    const TGameDef& Game() const { return *game_; }

    // The day bytes of an entry made of the selection: the checked play
    // days (Wednesday, Saturday), or 1, 0 for a game without them.
    uint8_t FirstDayByte() const;
    uint8_t SecondDayByte() const;

    // Replaces the lines, the weeks and the play days by the entry's; the
    // schedule is then checked as if the user had set it.
    void InstallEntryLines(const TBasicEntry& entry);
    // Appends the group, asking about each line already chosen.
    void MergeEntryLines(const std::vector<TLine>& group);

    // Button handlers, also called by the host dialogs and the tests.
    void AddLineButtonClick() override;
    void GenRandLineButtonClick() override;
    void GenMultipleAndAddButtonClick() override;
    void RemoveLinesButtonClick();
    void PlayTemplateButtonClick() override;
    void AddTemplateButtonClick() override;
    void SaveAsTemplateButtonClick() override;

    // The controls, by the names the tests and the host dialogs use.
    QLineEdit* BallEdits[kMainBalls] = {};
    QLineEdit* SecondEdits[kMostSecondBalls] = {};
    QListWidget* ChosenLinesListBox = nullptr;
    QLineEdit* LineCountEdit = nullptr;
    QLineEdit* LineNumberEdit = nullptr;
    QPushButton* RemoveLinesButton = nullptr;

    // The frame's state.
    bool BallSelectionValid = false;
    bool ScheduleValid = true;
    bool Filling = false;
    bool SelectionModified = false;

private:
    void CreateControls();
    QWidget* CreateBallRow();
    QWidget* CreateGenerators();
    QWidget* CreateListColumn();
    QWidget* CreateTemplatesAndSchedule();
    void ConnectControls();

    void UpdateButtons();
    void RefreshChosenLinesList();
    void ShowLineCount();
    void ChosenLinesListBoxClick();
    void ScheduleItemChange();
    // The checked play days (1 for a game without them).
    int CheckedDays() const;
    // The text list of a template button refused on the old host (said so).
    bool RefusesTextList() const;
    void NumSelectChange(QLineEdit* edit);
    bool ReadBallEdits(TLine& line) const;
    void NumberOfRandLinesEditChange() override;
    void AppendLine(const TLine& line);
    void AppendListItems(size_t from);
    void SetChosenLines(std::vector<TLine> lines);
    bool ContainsLine(const TLine& line) const { return counts_.count(LineKey(line)) != 0; }
    void PasteLines(const AnsiString& text);
    AnsiString TemplateFolder() const;
    // Asks for a file and reads it as a template or a text list; false
    // when nothing was read (cancelled or failed, the failure shown).
    bool ReadLineFile(bool keepName, TBasicEntry& entry);

    const TGameDef* game_;
    std::vector<TLine> ChosenLines;
    std::unordered_map<uint64_t, int> counts_;
};

}  // namespace twopool
