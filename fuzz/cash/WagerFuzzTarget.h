// Reads a cash wager from arbitrary bytes and, when it reads, puts it
// through what the plug-in does with a wager: the status rules, the rewrite
// and the report texts. Shared by the fuzzer and the test that replays the
// inputs kept in corpus/ and regressions/.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugins/cash/CashReport.h"
#include "plugins/cash/Cashgambleclasses.h"

namespace wagerfuzz {

class TNullWriter : public cashG::TWagerReportWriter {
public:
    void AddHeading(const AnsiString& text) override { length += text.Length(); }
    void AddLine(const AnsiString& text) override { length += text.Length(); }
    void Append(const AnsiString& text, bool) override { length += text.Length(); }
    int64_t length = 0;
};

inline bool SameWager(const cashG::TWager& a, const cashG::TWager& b) {
    return a.Description == b.Description && std::memcmp(&a.EventTime, &b.EventTime, sizeof a.EventTime) == 0 &&
           a.Stake == b.Stake && a.Winnings == b.Winnings && a.Status == b.Status;
}

// Answers whether the bytes held a wager. Aborts when the wager does not
// survive its own rewrite.
inline bool ExerciseWagerStream(const uint8_t* data, size_t size) {
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    std::optional<cashG::TWager> wager;
    try {
        wager.emplace(&stream);
    } catch (const Exception&) {
        return false;
    }

    TMemoryStream rewritten;
    wager->Write(&rewritten);
    rewritten.SetPosition(0);
    const cashG::TWager again(&rewritten);
    if (!SameWager(*wager, again) || rewritten.Remaining() != 0) std::abort();

    cashG::TWager changed = *wager;
    changed.NoteOutstandingResult();
    changed.RecordPurchase();
    changed.MarkReportProduced();
    changed.CollectWinnings();
    changed.SetWon(wager->Stake);
    changed.SetLost();
    changed.ClearFinalReport();
    for (int digits : {0, 2, 9}) {
        TNullWriter writer;
        cashG::WriteWagerReport(*wager, writer, digits);
        cashG::WriteWagerReport(changed, writer, digits);
    }
    return true;
}

}  // namespace wagerfuzz
