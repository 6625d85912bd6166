// The Lotto line editor: the panel on which an entry or a template is
// composed: two line lists (Lotto only; Lotto and Extra), the draw days and
// weeks, typed, random and generated lines, filters, templates, text lists
// and the clipboard. Both composing dialogs embed it (values: LineLists.h).
#pragma once

#include <vector>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "plugins/lotto/LineLists.h"
#include "plugins/drawgame/LineEditorFrame.h"
#include "plugins/drawgame/LineEditorParts.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TUpDown;

namespace lotto {

// The template file dialog (LineEditorParts.h).
using vorn::plugin::SetTemplateFileDialog;
using vorn::plugin::TTemplateFileDialog;
using vorn::plugin::TTemplateFileRequest;

class TEntryGenFrame : public vorn::plugin::TLineEditorFrame {
public:
    explicit TEntryGenFrame(QWidget* parent = nullptr);
    ~TEntryGenFrame() override;

    // Shows the line filters and reads their options, or on the old host
    // hides them.
    void CheckHostVersion();
    // Writes the filter options to the settings, unless they are the ones
    // read (the old host's cleared word is never written).
    void SaveFilterOptions();

    bool IsModified() const { return Modified; }
    bool IsSelectionValid() const;
    // weeks x (Lotto-only lines + 2 x play-both lines) x draw days; 0 while
    // the selection is not valid.
    int64_t LineCostCount() const;
    // The line price times LineCostCount, exact (the most a Currency holds
    // when that does not fit).
    Currency SelectionCost() const;
    // Weeks outside 1 to 8 show 1.
    void SetWeeksToPlay(int weeks);
    // The weeks edit's number; 0 while the selection is not valid.
    int WeeksToPlay() const;
    bool PlaysWednesday() const;
    bool PlaysSaturday() const;
    const std::vector<TLine>& LottoOnlyLines() const { return Selection.LottoOnly.Lines(); }
    const std::vector<TLine>& PlayBothLines() const { return Selection.PlayBoth.Lines(); }

    // Replaces the lines and the schedule by the entry's.
    void InstallEntryLines(const TBasicEntry& entry);
    // Adds the entry's lines, asking about duplicates and filter failures.
    void MergeEntryLines(const TBasicEntry& entry);
    bool LinePassesFilters(const TLine& line) const { return Filter.Passes(line); }

    // Button handlers, also called by the host dialogs and the tests.
    void SaveAsTemplateButtonClick() override;
    void PlayTemplateButtonClick() override;
    void AddTemplateButtonClick() override;
    void FiltersOnCheckBoxClick();
    void ChooseFiltersButtonClick();
    void FilterLinesButtonClick();

private:
    void CreateControls();
    QWidget* CreateListColumn();
    QWidget* CreateBallRow();
    QWidget* CreateGenerators();
    QWidget* CreateFilters();
    QWidget* CreateTemplatesAndSchedule();
    void ConnectControls();

    void RefreshList(int which);
    void UpdateButtons();
    void ListClick(int which);
    void MoveLines(int from);
    void RemoveLines(int which);
    void SheduleItemChange();
    void BallEditChange(QLineEdit* edit);
    bool ReadBallEdits(TLine& line) const;
    void AddLineButtonClick() override;
    void GenRandLineButtonClick() override;
    void NumberOfRandLinesEditChange() override;
    void GenMultipleAndAddButtonClick() override;
    void AppendLines(int which, size_t from);
    void ScrollToEnd(int which);
    void PasteLines(int which, const AnsiString& text);
    bool OpenLineFile(bool replace);
    AnsiString TemplateFolder() const;
    int MergeGroupInto(int which, const std::vector<TLine>& group);

    TLineList& ListOf(int which) { return which == 0 ? Selection.LottoOnly : Selection.PlayBoth; }

public:
    // The controls, by the names the tests and the host dialogs use.
    QListWidget* LottoLinesListBox = nullptr;
    QListWidget* ExtraLinesListBox = nullptr;
    QPushButton* LottoToExtraButton = nullptr;
    QPushButton* ExtraToLottoButton = nullptr;
    QLineEdit* LottoLineCountEdit = nullptr;
    QLineEdit* ExtraLineCountEdit = nullptr;
    QLineEdit* LottoLineNumberEdit = nullptr;
    QLineEdit* ExtraLineNumberEdit = nullptr;
    QPushButton* RemoveLottoLinesButton = nullptr;
    QPushButton* RemoveExtraLinesButton = nullptr;
    QLineEdit* BallEdits[kBallsPerLine] = {};
    QGroupBox* SingleRandPlayTypeRadioGroup = nullptr;
    QButtonGroup* SinglePlayType = nullptr;
    QFrame* FilterBevel = nullptr;
    QCheckBox* FiltersOnCheckBox = nullptr;
    QPushButton* ChooseFiltersButton = nullptr;
    QPushButton* FilterLinesButton = nullptr;
    QLabel* UpgradeLabel = nullptr;
    QGroupBox* MultipleRandPlayTypeRadioGroup = nullptr;
    QButtonGroup* MultiplePlayType = nullptr;

    // The frame's state.
    TLineSelection Selection;
    TLineFilter Filter;
    bool BallsValid = false;
    bool Modified = false;
    bool Updating = false;
    bool ScheduleValid = false;

private:
    // The options word as read from the settings; none on the old host.
    bool filterOptionsRead_ = false;
    uint16_t filterOptionsAsRead_ = 0;
};

}  // namespace lotto
