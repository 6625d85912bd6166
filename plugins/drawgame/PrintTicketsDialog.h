// The ticket-printing dialog of the draw games: all of a gamble's lines or
// a range of them printed onto play slips, as often as the manager presses
// Print; the printer's calibration is offered beside. What differs between
// games comes in a TTicketSource.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "plugins/shared/PluginDialogs.h"
#include "plugins/drawgame/SlipPrinter.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorn::plugin {

struct TTicketSource {
    int Lines = 0;
    const char* CountText = "";  // after the number of lines: " lines in list."
    const char* Picture = "";    // the plug-in's picture (a Qt resource path)
    // The marks of every slip for the lines first..last (counted from 1).
    std::function<std::vector<std::vector<TSlipPoint>>(int first, int last)> Marks;
    std::function<TPrintDelta()> Delta;
    std::function<void()> Calibrate;
};

class TPrintTicketsForm : public TPluginDialog {
    Q_OBJECT

public:
    explicit TPrintTicketsForm(TTicketSource source, QWidget* owner = nullptr);

    // The typed range when it is valid: 1 <= from <= to <= the lines.
    bool ReadPrintRange(int* from, int* to) const;

private:
    void RadioButtonClick();
    void EitherEditChange(QLineEdit* sender);
    void PrintButtonClick();

    TTicketSource source_;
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

// Shows the game's print dialog Form made of the arguments modally and
// frees it; true for every way of closing it (a modal result other than 0).
template <typename Form, typename... Args>
bool ShowPrintTickets(Args&&... args) {
    Form form(std::forward<Args>(args)...);
    return ShowModal(form) != 0;
}

}  // namespace vorn::plugin
