// One cash wager: the syndicate's stake on an outside event. Its stream is
// the whole content of the gamble's data blob in the syndicate file.
#pragma once

#include <cstdint>

#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "plugin-api/PluginApi.h"

class TStream;

namespace cashG {

// The type and version texts that open every wager stream.
extern const char* const kWagerType;     // "Wager"
extern const char* const kWagerVersion;  // "1.0"
// The reader's refusals.
extern const char* const kWrongTypeText;
extern const char* const kLaterVersionText;
// Bytes reserved after the version text, written as zeros.
constexpr int kReservedBytes = 12;

class TWager {
public:
    TWager(Currency stake, TDateTime eventTime, const AnsiString& description);
    // Reads the stream form from the stream's position. A stream of another
    // type or version, or one that ends early, raises Exception.
    explicit TWager(TStream* stream);

    void Write(TStream* stream) const;

    // Status bits in, answering whether the status changed.
    bool AddFlags(uint8_t bits);
    // Purchased, and the event lies strictly before now.
    bool EventPassed() const;
    void ClearFinalReport();
    // A confirmed win: the winnings are kept and wait to be collected.
    void SetWon(Currency amount);
    // A confirmed loss: the wager is finished.
    void SetLost();

    // The purchase is recorded; an event already past leaves the result
    // outstanding.
    void RecordPurchase();
    // The status query: a purchased wager whose event has passed waits for
    // its result, unless the result is settled (won, or finished). Answers
    // whether that changed the status.
    bool NoteOutstandingResult();
    // Collecting the winnings finishes the wager; false, nothing changed,
    // when there are none to collect.
    bool CollectWinnings();
    // A report was produced: the report bit, and once the wager is finished
    // the final-report bit too. Only a purchased wager is reported on.
    // Answers whether the status changed.
    bool MarkReportProduced();

    bool IsPurchased() const { return (Status & GambleStatus::Purchased) != 0; }
    bool IsFinished() const { return (Status & GambleStatus::Finished) != 0; }
    bool HasWinnings() const { return (Status & GambleStatus::HasWinnings) != 0; }

    AnsiString Description;
    TDateTime EventTime;
    Currency Stake;
    Currency Winnings;
    // The gamble status bits: purchased, finished, winnings to collect,
    // result outstanding, report and final report produced.
    uint8_t Status = 0;
};

}  // namespace cashG
