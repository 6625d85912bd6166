// The CollectWinnings export called on a built draw-game plug-in as the
// program calls it, with every out-argument preset to a value the export
// must overwrite (the amount 99.00, the bytes 0xEE). Header only.
#pragma once

#include "platform/Currency.h"
#include "plugin-api/PluginApi.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace vorntest {

struct TCollected {
    bool answer = false;
    BYTE gamesUpdated = 0xEE, dataChanged = 0xEE, gameStatus = 0xEE, gambleStatus = 0xEE;
    Currency amount = Currency::FromUnits(99);
};

inline TCollected CallCollectWinnings(const AnsiString& library, TGambleRecord& record) {
    TCollected c;
    c.answer = CallExport<CollectWinningsFn>(library, ExportName::CollectWinnings, record.Get(), '$', &c.gamesUpdated,
                                             &c.dataChanged, &c.amount, &c.gameStatus, &c.gambleStatus);
    return c;
}

}  // namespace vorntest
