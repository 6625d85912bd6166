// The part of the single-line check dialogs that chooses the draws: three
// radio buttons (every held draw, those of the last 180 days, a range of
// draw numbers), the range's From and To edits with the date of each named
// draw beside them, and the draws the chosen mode checks.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/DateTime.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace vorn::plugin {

// A range of draw numbers, both ends included.
struct TDrawSpan {
    int32_t From = 0;
    int32_t To = 0;
    friend bool operator==(const TDrawSpan&, const TDrawSpan&) = default;
};

// The game's calendar as the range needs it.
struct TLineCheckCalendar {
    // The draws held when the dialog opened: every range ends there.
    int32_t HeldDraws = 0;
    std::function<TDateTime(int32_t draw)> DrawDateOf;
    // The first draw at or after the moment.
    std::function<int32_t(TDateTime moment)> DrawNumberOfDate;
};

class TLineCheckRange : public QObject {
public:
    // Builds the controls into the dialog: the radio buttons
    // CheckAllRadioButton, Last180RadioButton (checked) and
    // RangeRadioButton, and the edits and labels named prefix + "FromEdit",
    // "ToEdit", "FromLabel", "ToLabel", the edits disabled. changed runs
    // after every change of RangeOk's inputs.
    TLineCheckRange(QWidget* dialog, const QString& prefix, TLineCheckCalendar calendar,
                    std::function<void()> changed);

    // Puts the radio buttons from row on into the grid, then the From and
    // To rows (caption, edit, date label); answers the next free row.
    int AddTo(QGridLayout* grid, int row);
    // Writes 1 into From and the held draws into To; each runs the edits'
    // change handler.
    void Fill();
    // Runs after an edit's change with the draw it names (none when it
    // names no held draw): its date label is already set or emptied.
    void OnDrawNamed(std::function<void(bool from, std::optional<int32_t> draw)> named) { named_ = std::move(named); }

    // The chosen mode has a usable range. Every change of the range edits
    // (Fill's included) sets it to whether they hold 1 <= From <= To <=
    // HeldDraws, whatever the mode; a click on All or Last 180 Days sets
    // it, a click on Range sets it to the edits' validity. So with no draw
    // held nothing can be checked until a mode is clicked.
    bool RangeOk() const { return rangeOk_; }
    bool InRangeMode() const;
    int32_t HeldDraws() const { return calendar_.HeldDraws; }
    // The draws the chosen mode checks at the present moment; a range
    // edit that holds no number gives 0.
    TDrawSpan CheckedRange() const;

    QRadioButton* CheckAll;
    QRadioButton* Last180;
    QRadioButton* Range;
    QLineEdit* FromEdit;
    QLineEdit* ToEdit;
    QLabel* FromLabel;
    QLabel* ToLabel;

private:
    void EditChange(QLineEdit* edit);
    void ValidateRange();
    void ModeChange(bool range);

    TLineCheckCalendar calendar_;
    std::function<void()> changed_;
    std::function<void(bool, std::optional<int32_t>)> named_;
    bool rangeOk_ = true;
    bool rangeValid_ = false;
};

// A number edit of a check dialog: named, Enter moves to the next field.
QLineEdit* CheckDialogEdit(QWidget* parent, const QString& name);

// The focus order of a check dialog: the number edits, Check Line, OK,
// the range's radio buttons and edits, then the controls that follow.
void SetCheckTabOrder(const std::vector<QWidget*>& numbers, QWidget* check, QWidget* ok, const TLineCheckRange& range,
                      const std::vector<QWidget*>& after = {});

}  // namespace vorn::plugin
