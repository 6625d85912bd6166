// The fixture of the Lotto roads through the real program: the real Lotto
// plug-in with its picture and ticket dialog, and the entry in a gamble's
// blob. Header only.
#pragma once

#include "model/Gamble.h"
#include "plugins/lotto/LottoEntry.h"
#include "tests/e2e/DrawRoadFixture.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"

namespace vorntest {

class TLottoRoadTest : public TDrawRoadTest {
protected:
    explicit TLottoRoadTest(double now)
        : TDrawRoadTest("Lotto.dll", ":/lotto/1004", "TPrintLottoTicketsForm", "TLottoReportOptionsForm", now) {}

    static lotto::TEntry EntryOf(const vorn::TGamble& gamble) { return ReadOf<lotto::TEntry>(BlobBytes(gamble)); }
};

}  // namespace vorntest
