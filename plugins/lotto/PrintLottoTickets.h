// The ticket-printing dialog of a Lotto entry: the shared dialog with the
// Lotto slip, seven lines a slip.
#pragma once

#include "plugins/lotto/LottoEntry.h"
#include "plugins/drawgame/PrintTicketsDialog.h"

namespace lotto {
constexpr const char* kSlipPicture = ":/lotto/1007";  // the slip for the calibration, JPEG
}

class TPrintLottoTicketsForm : public vorn::plugin::TPrintTicketsForm {
    Q_OBJECT

public:
    TPrintLottoTicketsForm(const lotto::TBasicEntry& entry, QWidget* owner = nullptr);
};
