// The single-line check: six numbers checked against the held Lotto draws
// (all, those of the last 180 days, or a range of draw numbers) and, when
// chosen, against the Extra draws held with them; the result in a report
// window. Changes no draw or entry; only the state of "Check Against Extra
// Draws" is kept in the settings.
#pragma once

#include <cstdint>

#include "plugins/lotto/DrawCalendar.h"
#include "plugins/drawgame/LineCheckRange.h"
#include "plugins/shared/PluginDialogs.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace lotto {

class TSingleLineCheckForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    explicit TSingleLineCheckForm(QWidget* owner);

    bool LineValid() const { return lineValid_; }
    bool RangeOk() const { return range_->RangeOk(); }
    int32_t HeldDraws() const { return range_->HeldDraws(); }
    // The Lotto draws the chosen mode checks, at the present moment.
    TDrawRange CheckedRange() const;

private:
    void AnyNumEditChange(QLineEdit* edit);
    void ReadLine();
    void UpdateCheckButton();
    void ShowExtraDraw(bool from, std::optional<int32_t> draw);
    void EnableExtraEdits();
    void CheckExtraDrawsCheckBoxClick();
    void CheckLineButtonClick();

    QLineEdit* numEdits_[6];
    QPushButton* checkLineButton_;
    QCheckBox* checkExtra_;
    QLineEdit* extraFrom_;
    QLineEdit* extraTo_;
    vorn::plugin::TLineCheckRange* range_;
    bool lineValid_ = false;
};

}  // namespace lotto
