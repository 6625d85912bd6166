// The single-line check: six numbers checked against the held Lotto draws
// (all, those of the last 180 days, or a range of draw numbers) and, when
// chosen, against the Extra draws held with them; the result in a report
// window. Changes no draw or entry; only the state of "Check Against Extra
// Draws" is kept in the settings.
#pragma once

#include <cstdint>

#include "plugins/lotto/DrawCalendar.h"
#include "plugins/shared/PluginDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lotto {

class TSingleLineCheckForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    explicit TSingleLineCheckForm(QWidget* owner);

    bool LineValid() const { return lineValid_; }
    bool RangeOk() const { return rangeOk_; }
    int32_t HeldDraws() const { return heldDraws_; }
    // The Lotto draws the chosen mode checks, at the present moment.
    TDrawRange CheckedRange() const;

private:
    void AnyNumEditChange(QLineEdit* edit);
    void ReadLine();
    void ValidateRange();
    void UpdateCheckButton();
    void LottoFromAndToEditChange(QLineEdit* edit);
    void NotRangeRadioButtonClick();
    void RangeRadioButtonClick();
    void CheckExtraDrawsCheckBoxClick();
    void CheckLineButtonClick();

    QLineEdit* numEdits_[6];
    QPushButton* checkLineButton_;
    QRadioButton* checkAll_;
    QRadioButton* last180_;
    QRadioButton* range_;
    QLineEdit* lottoFrom_;
    QLineEdit* lottoTo_;
    QLabel* lottoFromLabel_;
    QLabel* lottoToLabel_;
    QCheckBox* checkExtra_;
    QLineEdit* extraFrom_;
    QLineEdit* extraTo_;
    bool rangeOk_ = true;
    bool lineValid_ = false;
    bool rangeValid_ = false;
    int32_t heldDraws_ = 0;
};

}  // namespace lotto
