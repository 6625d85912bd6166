// The ticket-printing dialog of a Lotto entry.
#include "plugins/lotto/PrintLottoTickets.h"

#include "plugins/lotto/LottoResources.h"
#include "plugins/lotto/LottoSlip.h"
#include "plugins/lotto/Lottoreg.h"

namespace {

// Builds the shared dialog's ticket source from the entry: its line count, texts and picture, and
// callbacks for the slip marks, the stored print offset and the calibration. The Marks lambda
// holds the entry by reference, so the entry must outlive the dialog.
vorn::plugin::TTicketSource LottoTickets(const lotto::TBasicEntry& entry) {
    vorn::plugin::TTicketSource source;
    source.Lines = static_cast<int>(entry.LineCount());
    source.CountText = " lines in lists.";
    source.Picture = lotto::kLottoPicture;
    source.Marks = [&entry](int first, int last) { return lotto::LottoSlipMarks(entry, first, last); };
    source.Delta = [] { return lotto::RegGetPrintDelta(); };
    source.Calibrate = [] {
        // The calibration stores the offset it finds with RegSetPrintDelta, and Delta reads that
        // stored value back on later prints.
        vorn::plugin::CalibrateSlips(lotto::kSlipPicture, lotto::LottoSlipGeometry().CalibrationCross,
                                     [](vorn::plugin::TPrintDelta delta) { return lotto::RegSetPrintDelta(delta); });
    };
    return source;
}

}  // namespace

TPrintLottoTicketsForm::TPrintLottoTicketsForm(const lotto::TBasicEntry& entry, QWidget* owner)
    : TPrintTicketsForm(LottoTickets(entry), owner) {}
