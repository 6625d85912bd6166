/*
 * Holds a syndicate member's record: ten detail lines kept as one text, the member's number, play
 * count, joining date, credit, and leaving and suspended flags. Credit and play count change only
 * through checked arithmetic, and a failed check throws before anything changes. Every mutator
 * sets Modified; Store writes the record and clears it. The copy constructor keeps the source's
 * Modified, while assignment always sets it. The setters keep leaving and suspended from both
 * being set.
 */
#include "model/Member.h"

#include <limits>

#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"

namespace vorn {

namespace {

// Amounts of a member never wrap: a sum beyond the 64-bit count is refused.
Currency Add(Currency a, Currency b) {
    Currency result;
    if (!CurrencyCheckedAdd(a, b, result)) throw EOverflow("Member credit overflow");
    return result;
}

Currency Subtract(Currency a, Currency b) {
    // Negating the lowest 64-bit value would overflow, so it is refused before the negation.
    if (b.Val == std::numeric_limits<int64_t>::min()) throw EOverflow("Member credit overflow");
    return Add(a, -b);
}

}  // namespace

TMember::TMember(int32_t number, TDateTime joined, const AnsiString& name, const AnsiString& surname,
                 Currency credit, const AnsiString& phone, const AnsiString& mobile, const AnsiString& email,
                 const AnsiString& address, const AnsiString& town, const AnsiString& county,
                 const AnsiString& postcode, const AnsiString& notes)
    : Number(number), Joined(joined), Credit(credit) {
    // This order fixes the detail indices: 0 is the name, 1 the surname, and so on up to 9 for the
    // notes.
    for (const AnsiString* line : {&name, &surname, &phone, &mobile, &email, &address, &town, &county, &postcode,
                                   &notes}) {
        Details.Add(*line);
    }
}

TMember::TMember(TStream* stream) {
    const uint8_t version = stream->ReadUInt8();
    if (version > RecordVersion) throw Exception(kLaterVersionMessage);
    // The detail lines are stored as one text and split back into lines here.
    Details.SetText(ReadStreamString(stream));
    Number = stream->ReadInt32();
    PlayCount = stream->ReadInt32();
    Joined = stream->ReadDateTime();
    Credit = stream->ReadCurrency();
    Leaving = stream->ReadBool();
    Suspended = stream->ReadBool();
    Modified = false;
}

TMember::TMember(const TMember& other)
    : Storable(other),
      Details(other.Details),
      Number(other.Number),
      PlayCount(other.PlayCount),
      Joined(other.Joined),
      Credit(other.Credit),
      Leaving(other.Leaving),
      Suspended(other.Suspended),
      Modified(other.Modified) {}

TMember& TMember::operator=(const TMember& other) {
    if (this == &other) return *this;
    Details = other.Details;
    Number = other.Number;
    PlayCount = other.PlayCount;
    Joined = other.Joined;
    Credit = other.Credit;
    Leaving = other.Leaving;
    Suspended = other.Suspended;
    Modified = true;
    return *this;
}

TMember::TMember(TMember&& other) noexcept = default;
TMember& TMember::operator=(TMember&& other) noexcept = default;
TMember::~TMember() = default;

void TMember::Write(TStream* stream) const {
    stream->WriteUInt8(RecordVersion);
    stream->WriteString(Details.Text());
    stream->WriteInt32(Number);
    stream->WriteInt32(PlayCount);
    stream->WriteDateTime(Joined);
    stream->WriteCurrency(Credit);
    stream->WriteBool(Leaving);
    stream->WriteBool(Suspended);
}

void TMember::Store(TStream* stream) {
    Write(stream);
    Modified = false;
}

Currency TMember::AddCredit(Currency amount) {
    // Adding zero returns the current credit without marking the member modified.
    if (amount.Val == 0) return Credit;
    Credit = Add(Credit, amount);
    Modified = true;
    return Credit;
}

Currency TMember::SubtractCredit(Currency amount) {
    // Unlike AddCredit, there is no zero shortcut, so even subtracting zero marks the member
    // modified.
    Credit = Subtract(Credit, amount);
    Modified = true;
    return Credit;
}

void TMember::SetCredit(Currency value) {
    if (value == Credit) return;
    Credit = value;
    Modified = true;
}

int32_t TMember::IncPlayCount() {
    if (Leaving) throw Exception("Increasing gamble count when member is Leaving.");
    if (Suspended) throw Exception("Increasing gamble count when member is Suspended.");
    // All three checks come before the increment, so a refused call changes nothing.
    if (PlayCount == std::numeric_limits<int32_t>::max()) throw EOverflow("Member play count overflow");
    ++PlayCount;
    Modified = true;
    return PlayCount;
}

int32_t TMember::DecPlayCount() {
    // A count read from a damaged file may already be negative: never go lower.
    if (PlayCount <= 0) throw Exception("Decreasing gamble count to -ve value");
    --PlayCount;
    Modified = true;
    return PlayCount;
}

void TMember::PlayNewGamble(Currency stake) {
    // Refuses a stake above the credit or any play while suspended or leaving. For example, a
    // credit of 5.00 and a stake of 7.50 report a balance of -2.50 followed by "0" and "0" for the
    // two flags.
    if (Credit < stake || Suspended || Leaving) {
        Currency left;
        // If the difference itself would overflow, the balance is shown as "?".
        AnsiString balance = CurrencyCheckedAdd(Credit, -stake, left) ? CurrToStr(left) : AnsiString("?");
        throw Exception("Member:PlayNewGamble, Stake,Sus,Leave:" + balance + ":" + (Suspended ? "1" : "0") +
                        (Leaving ? "1" : "0"));
    }
    // Both steps are checked first, so a failure changes nothing.
    const Currency after = Subtract(Credit, stake);
    if (PlayCount == std::numeric_limits<int32_t>::max()) throw EOverflow("Member play count overflow");
    Credit = after;
    Modified = true;
    // It cannot throw here: the flags and the maximum play count were checked above.
    IncPlayCount();
}

void TMember::GambleFinished(Currency amount) {
    // Checked before the credit changes, so a member with no play left is not credited.
    if (PlayCount < 1) throw Exception("Member:GambleFinished, No play count.");
    const Currency after = amount.Val == 0 ? Credit : Add(Credit, amount);
    if (amount.Val != 0) {
        Credit = after;
        Modified = true;
    }
    // PlayCount is at least 1 here, so the decrement cannot throw.
    DecPlayCount();
}

void TMember::SetLeaving(bool leaving) {
    if (leaving == Leaving) return;
    Leaving = leaving;
    Modified = true;
    // Setting leaving clears suspended. Clearing leaving leaves suspended as it was.
    if (leaving) Suspended = false;
}

void TMember::SetSuspended(bool suspended) {
    if (suspended == Suspended) return;
    Suspended = suspended;
    Modified = true;
    // Setting suspended clears leaving, mirroring SetLeaving.
    if (suspended) Leaving = false;
}

bool TMember::Reinstate() {
    // Returns false and changes nothing when IsActive is true.
    if (IsActive()) return false;
    Leaving = false;
    Suspended = false;
    Modified = true;
    return true;
}

// A record from a damaged file may hold fewer than ten lines: a missing line
// reads as empty, and writing one fills the lines before it.
AnsiString TMember::DetailLine(int index) const {
    return index < Details.Count() ? Details[index] : AnsiString();
}

void TMember::SetDetailLine(int index, const AnsiString& text) {
    while (Details.Count() <= index) Details.Add(AnsiString());
    Details[index] = text;
    Modified = true;
}

bool TMember::HasDetail(int index) const {
    const AnsiString line = DetailLine(index);
    // A line holding just "0" counts as no detail, the same as an empty one.
    return !line.IsEmpty() && line != AnsiString("0");
}

}  // namespace vorn
