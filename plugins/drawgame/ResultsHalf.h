// One game's part of a results frame: pick a held draw by number or by
// date, show its stored result, store a typed result in the game's history
// (the game asks before a stored one is replaced), and show and change the
// game's ignore date. Changes it makes to its own controls never run the
// handlers of a user's change. Each game gives its edits, texts and rules.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <QGroupBox>

#include "platform/DateTime.h"

class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class TUpDown;

namespace vorn::plugin {

struct TResultEditDef {
    const char* Name;   // object name after the half's prefix: "Ball1Edit"
    const char* Label;  // the text above it: "1-49"
    int MaxLength;      // characters kept
};

struct TResultsHalfDef {
    const char* Prefix;        // object names: "Lotto", "Extra" or ""
    const char* StoreCaption;  // "&Store Numbers"
    const char* IgnoreLabel;   // the text above the ignore-date picker
    const char* Picture;       // resource path of the half's picture
    std::span<const TResultEditDef> Edits;
    const char* StoreFailure;  // "TB DE:1"
    const char* IgnoreFailure; // "TB DE:3"
    int32_t (*DrawCount)();
    // The stored result of held draw n: its numbers when valid.
    std::optional<std::vector<int>> (*StoredResult)(int32_t n);
    // Raises the draw constructors' exceptions for numbers that make no
    // result; true for a valid result.
    bool (*IsValidResult)(const std::vector<int>& numbers);
    // Stores the checked result as draw n; false when the user keeps the
    // stored one. Raises Exception when it cannot be stored.
    bool (*StoreResult)(int32_t n, const std::vector<int>& numbers);
    TDateTime (*DrawDateOf)(int32_t n);
    int32_t (*DrawNumberOfDate)(TDateTime moment);
    bool (*IsDrawDay)(TDateTime moment);
    bool (*IsPastDrawTime)(TDateTime moment);
    TDateTime (*GetIgnoreDate)();
    void (*SetIgnoreDate)(TDateTime day);
    // The earliest day the ignore-date picker offers.
    TDateTime (*IgnoreEarliest)();
    // The least draw number the up-down offers, and the draw-number edit's
    // text before the held draws are shown.
    int FirstDraw = 0;
};

// A checked result is stored only into a held draw of a history that can
// be written back; anything else raises Exception: a failure of the store,
// not the user's No.
void CheckResultStorable(int32_t n, int32_t heldDraws, bool validResult, bool canSave);

class TPluginDialog;

// The results dialog around a results frame: the frame over "&OK"
// (Button1, which closes with 1); no cancel, whatever the frame stored
// stays stored. Enter moves on from each of the edits given.
void LayOutResultsDialog(TPluginDialog& dialog, QWidget* frame, const std::vector<QLineEdit*>& enterAsTab);

class TResultsHalf : public QGroupBox {
    Q_OBJECT

public:
    TResultsHalf(QWidget* parent, const TResultsHalfDef& def);
    ~TResultsHalf() override;

    // Bounds and dates, then the latest held draw.
    void ResetDrawRange();
    // Re-reads the ignore picker's bounds (another half's date moved them).
    void IgnoreDatePickerEnter();
    // Shows a result in the ball edits (all emptied for none) and disables
    // the store button; the edits' change handlers stand still meanwhile.
    void ShowDrawResult(const std::optional<std::vector<int>>& result);

    bool DrawValid() const { return drawValid_; }
    bool ResultsChanged() const { return resultsChanged_; }
    // The draw-number edit and the result edits.
    std::vector<QLineEdit*> Edits() const;
    QDateEdit* IgnoreDatePicker() const { return ignoreDatePicker_; }
    // Adds a control of the frame's own below the half's; any height the
    // half is given beyond its own goes below that, so halves side by side
    // keep their rows level.
    void AddBelow(QWidget* control);
    // Runs after the user stored an ignore date.
    std::function<void()> AfterIgnoreChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawNumberEditChange();
    void DrawDatePickerChange();
    void BallEditChange(size_t index);
    void AddNumbersButtonClick();
    void IgnoreDatePickerChange();
    std::vector<int> ReadBalls() const;

    const TResultsHalfDef& def_;
    QGridLayout* grid_;
    QLineEdit* drawNumberEdit_;
    TUpDown* drawNumberUpDown_;
    QDateEdit* drawDatePicker_;
    std::vector<QLineEdit*> balls_;
    QPushButton* addNumbersButton_;
    QDateEdit* ignoreDatePicker_;
    bool updating_ = false;
    bool drawValid_ = false;
    bool resultsChanged_ = false;
};

}  // namespace vorn::plugin
