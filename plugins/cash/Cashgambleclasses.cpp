/*
 * Holds one wager's data and streams it in a fixed order: type text, version text, reserved zero
 * bytes, description, event time, stake, winnings and status byte. The stream constructor and
 * Write must keep that order, because the reader checks nothing after the two leading texts. The
 * other methods move the status bits through purchase, outstanding result, win or loss, collection
 * and reporting. Each changer that returns a bool answers whether the status byte actually
 * changed.
 */
#include "plugins/cash/Cashgambleclasses.h"

#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"

namespace cashG {

namespace gs = GambleStatus;

namespace {
// What a finished wager no longer has: winnings to collect, a result to wait for.
constexpr uint8_t kSettled = gs::HasWinnings | gs::ResultOutstanding;
}  // namespace

const char* const kWagerType = "Wager";
const char* const kWagerVersion = "1.0";
const char* const kWrongTypeText = "Incorrect game type attempting to stream into a cash gamble";
const char* const kLaterVersionText = "Later version of cash gamble file is attempting to load into version 1.0";

TWager::TWager(Currency stake, TDateTime eventTime, const AnsiString& description)
    : Description(description), EventTime(eventTime), Stake(stake) {}

// The type text is checked before the version, and either mismatch throws before any field is
// read.
TWager::TWager(TStream* stream) {
    if (ReadStreamString(stream) != kWagerType) throw Exception(kWrongTypeText);
    if (ReadStreamString(stream) != kWagerVersion) throw Exception(kLaterVersionText);
    // The reserved bytes are skipped unread, so their content never matters on loading.
    stream->Skip(kReservedBytes);
    Description = ReadStreamString(stream);
    EventTime = stream->ReadDateTime();
    Stake = stream->ReadCurrency();
    Winnings = stream->ReadCurrency();
    Status = stream->ReadUInt8();
}

void TWager::Write(TStream* stream) const {
    stream->WriteString(kWagerType);
    stream->WriteString(kWagerVersion);
    stream->WriteZeros(kReservedBytes);
    stream->WriteString(Description);
    stream->WriteDateTime(EventTime);
    stream->WriteCurrency(Stake);
    stream->WriteCurrency(Winnings);
    stream->WriteUInt8(Status);
}

// Adding bits that are already set answers false, for example adding Purchased to a purchased
// wager.
bool TWager::AddFlags(uint8_t bits) {
    const uint8_t before = Status;
    Status |= bits;
    return Status != before;
}

// An unpurchased wager never counts as passed, however old its event time.
bool TWager::EventPassed() const { return IsPurchased() && EventTime.Val < Now().Val; }

void TWager::ClearFinalReport() { Status &= static_cast<uint8_t>(~gs::FinalReportProduced); }

// A win leaves the wager unfinished, waiting for CollectWinnings, and replaces any earlier
// Winnings.
void TWager::SetWon(Currency amount) {
    Winnings = amount;
    Status = static_cast<uint8_t>((Status & ~gs::ResultOutstanding) | gs::HasWinnings);
}

// Winnings is left as it was; only the status changes.
void TWager::SetLost() { Status = static_cast<uint8_t>((Status & ~kSettled) | gs::Finished); }

void TWager::RecordPurchase() {
    Status |= gs::Purchased;
    // A purchase recorded after the event marks the result outstanding at once. A future event
    // gets that bit later, through NoteOutstandingResult.
    if (EventTime.Val < Now().Val) Status |= gs::ResultOutstanding;
}

bool TWager::NoteOutstandingResult() {
    // A settled wager (won, or lost or collected and so finished) never
    // waits for its result again.
    if (!EventPassed() || (Status & (gs::HasWinnings | gs::Finished)) != 0) return false;
    // An already outstanding result answers false, since AddFlags sees no change.
    return AddFlags(gs::ResultOutstanding);
}

bool TWager::CollectWinnings() {
    if (!HasWinnings()) return false;
    // This is the same status move as SetLost, but Winnings stays, so the report of the finished
    // wager shows the amount won.
    Status = static_cast<uint8_t>((Status & ~kSettled) | gs::Finished);
    return true;
}

bool TWager::MarkReportProduced() {
    if (!IsPurchased()) return false;
    if (!IsFinished()) return AddFlags(gs::ReportProduced);
    // This check makes every report after the final one answer false, even when ReportProduced is
    // somehow clear. AddFlags alone would add that bit and answer true. Only ClearFinalReport
    // reopens it.
    if (Status & gs::FinalReportProduced) return false;
    return AddFlags(gs::ReportProduced | gs::FinalReportProduced);
}

}  // namespace cashG
