// The Lotto name of the report options page: the draw games' page with the
// Lotto picture, shown before a Lotto gamble's report.
#pragma once

#include "plugins/lotto/LottoResources.h"
#include "plugins/drawgame/ReportOptionsPage.h"

class TLottoReportOptionsForm : public vorn::plugin::TReportOptionsForm {
    Q_OBJECT

public:
    // historyPresent enables the collection-history option.
    explicit TLottoReportOptionsForm(bool historyPresent, QWidget* owner = nullptr)
        : TReportOptionsForm(owner, historyPresent, lotto::kLottoPicture) {}
};
