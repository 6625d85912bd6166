#include "plugins/cash/Cashgambleclasses.h"

#include "model/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"

namespace cashG {

const char* const kWagerType = "Wager";
const char* const kWagerVersion = "1.0";
const char* const kWrongTypeText = "Incorrect game type attempting to stream into a cash gamble";
const char* const kLaterVersionText = "Later version of cash gamble file is attempting to load into version 1.0";

TWager::TWager(Currency stake, TDateTime eventTime, const AnsiString& description)
    : Description(description), EventTime(eventTime), Stake(stake) {}

TWager::TWager(TStream* stream) {
    if (ReadStreamString(stream) != kWagerType) throw Exception(kWrongTypeText);
    if (ReadStreamString(stream) != kWagerVersion) throw Exception(kLaterVersionText);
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

bool TWager::AddFlags(uint8_t bits) {
    const uint8_t before = Status;
    Status |= bits;
    return Status != before;
}

bool TWager::EventPassed() const { return IsPurchased() && EventTime.Val < Now().Val; }

void TWager::ClearFinalReport() { Status &= static_cast<uint8_t>(~kFinalReportProduced); }

void TWager::SetWon(Currency amount) {
    Winnings = amount;
    Status = static_cast<uint8_t>((Status & ~(kResultOutstanding | kHasWinnings)) | kHasWinnings);
}

void TWager::SetLost() {
    Status = static_cast<uint8_t>((Status & ~(kHasWinnings | kResultOutstanding)) | kFinished);
}

void TWager::RecordPurchase() {
    Status |= kPurchased;
    if (EventTime.Val < Now().Val) Status |= kResultOutstanding;
}

bool TWager::NoteOutstandingResult() {
    // A settled wager (won, or lost or collected and so finished) never
    // waits for its result again.
    if (!EventPassed() || (Status & (kHasWinnings | kFinished)) != 0) return false;
    return AddFlags(kResultOutstanding);
}

bool TWager::CollectWinnings() {
    if (!HasWinnings()) return false;
    Status = static_cast<uint8_t>((Status & ~(kHasWinnings | kResultOutstanding)) | kFinished);
    return true;
}

bool TWager::MarkReportProduced() {
    if (!IsPurchased()) return false;
    if (!IsFinished()) return AddFlags(kReportProduced);
    if (Status & kFinalReportProduced) return false;
    return AddFlags(kReportProduced | kFinalReportProduced);
}

}  // namespace cashG
