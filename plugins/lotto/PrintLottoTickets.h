// The ticket-printing dialog of a Lotto entry: all of its lines or a range
// of them printed onto play slips, seven lines a slip, as often as the
// manager presses Print; the printer's calibration is offered beside.
#pragma once

#include "plugins/lotto/LottoEntry.h"
#include "plugins/shared/PluginDialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lotto {
constexpr const char* kSlipPicture = ":/lotto/1007";  // the slip for the calibration, JPEG
}

class TPrintLottoTicketsForm : public vorn::plugin::TPluginDialog {
    Q_OBJECT

public:
    TPrintLottoTicketsForm(const lotto::TBasicEntry& entry, QWidget* owner = nullptr);

    // The typed range when it is valid: 1 <= from <= to <= the lines.
    bool ReadPrintRange(int* from, int* to) const;

private:
    void RadioButtonClick();
    void EitherEditChange(QLineEdit* sender);
    void CalibrateButtonClick();
    void PrintButtonClick();

    const lotto::TBasicEntry& entry_;
    int lines_ = 0;
    QLabel* LineCountLabel;
    QRadioButton* PrintAll_RB;
    QRadioButton* PrintRange_RB;
    QLineEdit* FromEdit;
    QLineEdit* ToEdit;
    QPushButton* PrintButton;
    QPushButton* CancelButton;
    QPushButton* CalibrateButton;
};
