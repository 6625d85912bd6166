/*
 * Holds a syndicate and moves it to and from the syndicate file. Loading checks the file
 * identifier and version, then reads the header fields, the members and the gambles in the order
 * that Serialise writes them. Saving serialises a pruned copy of the history into memory and
 * writes those bytes out; CommitStore then adopts the pruned history and clears every modified
 * flag. Edits set Modified and add a dated history line. The members and the gambles each keep a
 * criterion and a direction, and new items go in at their sorted place. History pruning reads its
 * settings from a provider installed with SetHistoryPruningSettings.
 */
#include "model/Syndicate.h"

#include <algorithm>
#include <limits>
#include <new>
#include <numeric>

#include "model/BoundedRead.h"
#include "model/History.h"
#include "model/ProgramCurrency.h"
#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"

namespace vorn {

// Read expects it first, as a 32-bit count of its length plus one, then its characters and a
// terminating zero.
const AnsiString SyndicateFileId = "7FA4FE60-9DB1-11D6-A184-E1BB2F5AD22D";

namespace {

// Put before every message with which loading fails.
constexpr const char* kReadErrorPrefix = "Syndicate construct error: ";

// The least bytes of a member record (version, an empty detail text, the
// numbers, dates, amounts and flags) and of a gamble record (version, two
// empty texts, no players, amounts, dates, status, caps, an empty blob).
constexpr int64_t kLeastMemberRecord = 1 + 4 + 4 + 4 + 8 + 8 + 1 + 1;
// By the sums above, a member record is at least 31 bytes and a gamble record at least 59. Read
// passes these, with each count, to CheckCountFits before reserving room for that many records.
constexpr int64_t kLeastGambleRecord = 1 + 4 + 4 + 4 + 5 * 8 + 1 + 1 + 4;

// Sorts without assigning one element over another: the order is found on
// indexes and the elements are then moved into place, so no member's or
// gamble's own flags change.
template <typename T, typename Less>
void SortInPlace(std::vector<T>& items, Less less) {
    // The comparator reads the items through their indexes, so no element is moved or assigned
    // while std::sort runs.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(items[a], items[b]); });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    // Each element is moved exactly once, into its final place in the new vector.
    for (size_t i : order) sorted.push_back(std::move(items[i]));
    // The sorted vector replaces the old one, and the moved-from shells go with the old one.
    items.swap(sorted);
}

// Puts the items in the order asked for unless it is the order they keep
// (criterion and direction, held beside them), which it then becomes, and
// the syndicate is modified. True when the order changed.
template <typename Sorter, typename T>
bool ChangeOrder(std::vector<T>& items, uint8_t& keptCriterion, bool& keptAscending, uint8_t criterion,
                 bool ascending, bool& modified) {
    // The same criterion and direction is a no-op and leaves Modified untouched. ResortMembers
    // re-sorts without this check.
    if (criterion == keptCriterion && ascending == keptAscending) return false;
    SortInPlace(items, Sorter{criterion, ascending});
    keptCriterion = criterion;
    keptAscending = ascending;
    modified = true;
    return true;
}

// The place of a new item: before the first item that it goes before, so
// after every item with an equal key.
template <typename T, typename Less>
size_t InsertionPlace(const std::vector<T>& items, const T& item, Less less) {
    size_t i = 0;
    while (i < items.size() && !less(item, items[i])) ++i;
    return i;
}

// A history line keeps its date only as long as the event's text holds no
// line break of its own.
AnsiString OneLine(const AnsiString& text) {
    std::string out;
    const std::string& s = text.str();
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            // A CRLF pair becomes one space, and a lone CR or LF becomes one space each, so
            // "a\r\nb\nc" becomes "a b c".
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return AnsiString(std::move(out));
}

// The date and time at the start of a history line.
bool LineDate(const AnsiString& line, TDateTime& when) {
    // Pos is 1-based, so SubString(1, separator - 1) is exactly the text before " - ". Without a
    // separator, the whole line is tried as a date.
    const int separator = line.Pos(" - ");
    const AnsiString prefix = separator > 0 ? line.SubString(1, separator - 1) : line;
    return TryStrToDateTime(prefix, when);
}

}  // namespace

// ---- construction ----

TSyndicate::TSyndicate(const AnsiString& name, const AnsiString& managerFirstName, const AnsiString& managerSurname,
                       int32_t firstMemberNumber, const AnsiString& agreement)
    : Name(name),
      ManagerFirstName(managerFirstName),
      ManagerSurname(managerSurname),
      Agreement(agreement),
      NextMemberNumber(firstMemberNumber),
      Created(Now()),
      LastSaved(0.0),
      MemberSortCriterion(2),
      GambleSortCriterion(1),
      MemberSortAscending(true),
      GambleSortAscending(true),
      Modified(true) {
    // AddHistory sets Modified as well, so a new syndicate counts as unsaved.
    AddHistory("Syndicate '" + name + "' created.");
}

// Every Exception or std::exception from Read comes out as an Exception with the construct-error
// prefix. An allocation failure becomes "Out of memory".
TSyndicate::TSyndicate(TStream* stream) {
    try {
        Read(stream);
    } catch (const Exception& e) {
        throw Exception(kReadErrorPrefix + e.Message);
    } catch (const std::bad_alloc&) {
        throw Exception(AnsiString(kReadErrorPrefix) + "Out of memory");
    } catch (const std::exception& e) {
        throw Exception(AnsiString(kReadErrorPrefix) + e.what());
    }
}

void TSyndicate::Read(TStream* stream) {
    // The identifier is compared before anything else is believed: a file
    // that does not begin with it is foreign, whatever its first bytes say.
    const int64_t idCount = SyndicateFileId.Length() + 1;
    // The remaining bytes must hold the 4-byte count and the identifier with its zero, and the
    // count must equal the identifier's length plus one exactly. Any other count is a foreign
    // file.
    if (stream->Remaining() < 4 + idCount || stream->ReadInt32() != idCount) throw Exception("Incompatible file type.");
    AnsiString id;
    id.SetLength(SyndicateFileId.Length());
    stream->ReadBuffer(id.str().data(), id.Length());
    // The terminator's value is read past and not compared.
    stream->ReadUInt8();  // the terminating zero
    if (id != SyndicateFileId) throw Exception("Incompatible file type.");

    const uint8_t version = stream->ReadUInt8();
    // An equal or lower version is read with this layout.
    if (version > RecordVersion) throw Exception(kLaterVersionMessage);
    // These are the 20 bytes that Serialise writes as zeros.
    stream->Skip(20);
    Created = stream->ReadDateTime();
    History.SetText(ReadStreamString(stream));
    Name = ReadStreamString(stream);
    ManagerFirstName = ReadStreamString(stream);
    ManagerSurname = ReadStreamString(stream);
    Agreement = ReadStreamString(stream);
    IndivisibleCashSum = stream->ReadCurrency();
    NextMemberNumber = stream->ReadInt32();
    LastSaved = stream->ReadDateTime();
    // The kept orders are restored as stored. The lists are not re-sorted, so they stay in file
    // order.
    MemberSortCriterion = stream->ReadUInt8();
    GambleSortCriterion = stream->ReadUInt8();
    MemberSortAscending = stream->ReadBool();
    GambleSortAscending = stream->ReadBool();
    Modified = false;

    const uint32_t memberCount = stream->ReadUInt32();
    CheckCountFits(stream, memberCount, kLeastMemberRecord);
    Members.reserve(memberCount);
    // Each member is constructed straight from the stream, in the stored order.
    for (uint32_t i = 0; i < memberCount; ++i) Members.emplace_back(stream);

    const uint32_t gambleCount = stream->ReadUInt32();
    CheckCountFits(stream, gambleCount, kLeastGambleRecord);
    Gambles.reserve(gambleCount);
    for (uint32_t i = 0; i < gambleCount; ++i) {
        // This starts as Unreachable, so a reader that never sets it fails the load in the same
        // way as a plug-in that did not load.
        TStatusAnswer answer = TStatusAnswer::Unreachable;
        TGamble gamble = TGamble::ReadFromSyndicateFile(stream, answer);
        if (answer == TStatusAnswer::Unreachable)
            throw Exception("Plugin for gamble '" + gamble.GetName() + "' failed to load.");
        // One entry that its game cannot read must not lock the members and
        // every other gamble away: the gamble stays as it was stored.
        if (answer == TStatusAnswer::Refused) GamblesWithUnreadEntries.push_back(gamble.GetName());
        Gambles.push_back(std::move(gamble));
    }
    // Set again after the members and gambles are read, so the loaded syndicate starts unmodified.
    Modified = false;
}

std::unique_ptr<TSyndicate> TSyndicate::ReadFile(const AnsiString& fileName) {
    // Held for the whole read and read in one pass: the records are then
    // taken from memory, not with a system call for every field.
    TFileStream file(fileName, fmOpenRead | fmShareExclusive);
    TMemoryStream bytes;
    try {
        bytes.LoadFromStream(file);
    } catch (const Exception& e) {
        throw Exception(kReadErrorPrefix + e.Message);
    } catch (const std::bad_alloc&) {
        throw Exception(AnsiString(kReadErrorPrefix) + "Out of memory");
    }
    // Read failures from here carry the prefix through the constructor's own handlers.
    return std::make_unique<TSyndicate>(&bytes);
}

TSyndicate::~TSyndicate() = default;

// ---- writing ----

void TSyndicate::Serialise(TStream* stream, TDateTime lastSaved, const TStringList& history) const {
    // The field order must match Read exactly. A field added to one needs the same place in the
    // other.
    stream->WriteString(SyndicateFileId);
    stream->WriteUInt8(RecordVersion);
    // These are the 20 bytes that Read skips.
    stream->WriteZeros(20);
    stream->WriteDateTime(Created);
    stream->WriteString(history.Text());
    stream->WriteString(Name);
    stream->WriteString(ManagerFirstName);
    stream->WriteString(ManagerSurname);
    stream->WriteString(Agreement);
    stream->WriteCurrency(IndivisibleCashSum);
    stream->WriteInt32(NextMemberNumber);
    // The save time passed in is written rather than LastSaved, which changes only in CommitStore.
    stream->WriteDateTime(lastSaved);
    stream->WriteUInt8(MemberSortCriterion);
    stream->WriteUInt8(GambleSortCriterion);
    stream->WriteBool(MemberSortAscending);
    stream->WriteBool(GambleSortAscending);
    stream->WriteUInt32(static_cast<uint32_t>(Members.size()));
    for (const TMember& member : Members) member.Write(stream);
    stream->WriteUInt32(static_cast<uint32_t>(Gambles.size()));
    for (const TGamble& gamble : Gambles) gamble.Write(stream);
}

// This is called only after the bytes have been written. It swaps in the pruned history and clears
// the flags of the syndicate, every member and every gamble, so IsModified then answers false.
void TSyndicate::CommitStore(TDateTime lastSaved, TStringList&& history) {
    History = std::move(history);
    LastSaved = lastSaved;
    for (TMember& member : Members) member.Modified = false;
    for (TGamble& gamble : Gambles) gamble.Modified = false;
    Modified = false;
}

void TSyndicate::Store(TStream* stream) {
    // The history is pruned on a copy, so a failed save leaves the stored history whole.
    TStringList history = History;
    Prune(history);
    const TDateTime now = Now();
    TMemoryStream bytes;
    // Serialising into memory first means that a failure there writes nothing to the stream and
    // changes no state.
    Serialise(&bytes, now, history);
    stream->WriteBuffer(bytes.Memory(), bytes.Size());
    // This is reached only when WriteBuffer returns, so a failed write leaves the syndicate still
    // modified.
    CommitStore(now, std::move(history));
}

void TSyndicate::SaveToFile(const AnsiString& fileName) {
    TStringList history = History;
    Prune(history);
    const TDateTime now = Now();
    TMemoryStream bytes;
    Serialise(&bytes, now, history);
    // The commit follows only when WriteFileAtomically returns. A failure leaves History,
    // LastSaved and the flags as they were.
    WriteFileAtomically(fileName, bytes.Memory(), bytes.Size());
    CommitStore(now, std::move(history));
}

// ---- state ----

bool TSyndicate::IsModified() const {
    // The syndicate counts as modified if its own flag or any member's or gamble's flag is set.
    if (Modified) return true;
    for (const TMember& member : Members)
        if (member.IsModified()) return true;
    for (const TGamble& gamble : Gambles)
        if (gamble.IsModified()) return true;
    return false;
}

void TSyndicate::SetName(const AnsiString& name) {
    if (name == Name) return;
    Modified = true;
    // The line is added before Name changes, so it quotes the old name and then the new one.
    AddHistory("Syndicate name changed from '" + Name + "' to '" + name + "'.");
    Name = name;
}

TSyndicate::TRenameUndo TSyndicate::Rename(const AnsiString& name) {
    // Captures the name, the history length and the flag before SetName adds its line.
    TRenameUndo undo{Name, History.Count(), Modified};
    SetName(name);
    return undo;
}

void TSyndicate::UndoRename(const TRenameUndo& undo) {
    Name = undo.Name;
    // Removes every line added since Rename, not only the rename's own line. An undo after other
    // edits also drops their lines.
    if (History.Count() > undo.HistoryCount) History.DeleteRange(undo.HistoryCount, History.Count() - undo.HistoryCount);
    Modified = undo.Modified;
}

void TSyndicate::SetManager(const AnsiString& firstName, const AnsiString& surname) {
    if (firstName == ManagerFirstName && surname == ManagerSurname) return;
    Modified = true;
    ManagerFirstName = firstName;
    ManagerSurname = surname;
    // Added after the names change, so GetManagerName gives the new name.
    AddHistory("Manager's name changed to " + GetManagerName());
}

void TSyndicate::SetAgreement(const AnsiString& agreement) {
    if (agreement == Agreement) return;
    Agreement = agreement;
    Modified = true;
    AddHistory("Syndicate Agreement Changed.");
}

Currency TSyndicate::GetKittyAmount() const {
    Currency sum = IndivisibleCashSum;
    // The cash sum plus every member's credit, added with WrappingAdd.
    for (const TMember& member : Members) sum = WrappingAdd(sum, member.GetCredit());
    return sum;
}

Currency TSyndicate::GetStakedAmount() const {
    Currency sum;
    // The total stakes of every gamble, added with WrappingAdd.
    for (const TGamble& gamble : Gambles) sum = WrappingAdd(sum, gamble.GetTotalStake());
    return sum;
}

// ---- membership numbers ----

namespace {

int64_t HighestNumber(const std::vector<TMember>& members) {
    // Starts from the int64 minimum; both callers check for an empty list first.
    int64_t highest = std::numeric_limits<int64_t>::min();
    for (const TMember& member : members) highest = std::max<int64_t>(highest, member.GetNumber());
    return highest;
}

int32_t FitNumber(int64_t candidate, int32_t fallback) {
    // A candidate beyond the int32 range gives the fallback. For example, when the highest number
    // is 2147483647, the candidate 2147483648 does not fit.
    return candidate <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(candidate) : fallback;
}

}  // namespace

int32_t TSyndicate::GetNextMemberNumber() const {
    if (Members.empty()) return NextMemberNumber;
    // The greater of the stored number and the highest number plus one. For example, a stored 10
    // and a highest 14 give 15.
    return FitNumber(std::max<int64_t>(NextMemberNumber, HighestNumber(Members) + 1), NextMemberNumber);
}

void TSyndicate::RaiseNextMemberNumber() {
    int64_t candidate = static_cast<int64_t>(NextMemberNumber) + 1;
    if (!Members.empty()) candidate = std::max<int64_t>(candidate, HighestNumber(Members) + 1);
    // One past both the stored number and the highest number. If that would leave the int32 range,
    // the stored number stays as it was.
    NextMemberNumber = FitNumber(candidate, NextMemberNumber);
}

// ---- order ----

TMember& TSyndicate::GetMember(unsigned index) {
    // The index is unsigned, so one bound check covers everything.
    if (index >= Members.size()) throw Exception("Indexing an out of range Member");
    return Members[index];
}

TGamble& TSyndicate::GetGamble(unsigned index) {
    if (index >= Gambles.size()) throw Exception("Indexing an out of range Gamble");
    return Gambles[index];
}

bool TSyndicate::SortMembers(uint8_t criterion, bool ascending) {
    // 0 keeps the current criterion and changes only the direction. For example, a kept 3
    // ascending with SortMembers(0, false) sorts by play count descending.
    if (criterion == 0) criterion = MemberSortCriterion;
    return ChangeOrder<foMemberSorter>(Members, MemberSortCriterion, MemberSortAscending, criterion, ascending,
                                       Modified);
}

// Re-sorts by the kept order without changing the kept values or Modified.
void TSyndicate::ResortMembers() { SortInPlace(Members, foMemberSorter{MemberSortCriterion, MemberSortAscending}); }

bool TSyndicate::SortGambles(uint8_t criterion, bool ascending) {
    // Unlike SortMembers, a criterion of 0 is taken as it stands.
    return ChangeOrder<foGambleSorter>(Gambles, GambleSortCriterion, GambleSortAscending, criterion, ascending,
                                       Modified);
}

int TSyndicate::AddMember(const TMember& member) {
    const size_t place = InsertionPlace(Members, member, foMemberSorter{MemberSortCriterion, MemberSortAscending});
    // The list stays in its kept order, and the returned index is where the member now sits.
    Members.insert(Members.begin() + static_cast<std::ptrdiff_t>(place), member);
    // The number appears unsigned and the credit in the report money format.
    AddHistory("Member '" + member.GetFullName() + "'(" + UIntToStr(static_cast<uint32_t>(member.GetNumber())) +
               "), joined the syndicate. Initial Credit of " +
               CurrToStrF(member.GetCredit(), ffCurrency, ProgramCurrencyDigits()));
    Modified = true;
    return static_cast<int>(place);
}

int TSyndicate::InsertGamble(const TGamble& gamble) {
    const size_t place = InsertionPlace(Gambles, gamble, foGambleSorter{GambleSortCriterion, GambleSortAscending});
    Gambles.insert(Gambles.begin() + static_cast<std::ptrdiff_t>(place), gamble);
    // Unlike AddMember, this adds no history line.
    Modified = true;
    return static_cast<int>(place);
}

// ---- history ----

void TSyndicate::AddHistory(const AnsiString& text) {
    // The date, then " - ", then text with no line breaks: the shape that LineDate and
    // ParseHistoryLine split.
    History.Add(DateTimeToStr(Now()) + " - " + OneLine(text));
    Modified = true;
}

void TSyndicate::Prune(TStringList& history) {
    try {
        const THistoryPruningSettings settings = HistoryPruningSettings();
        if (settings.EventsByDays) {
            // Today's date at midnight, so a line's time of day counts toward its age.
            const double today = Date().Val;
            int old = 0;
            while (old < history.Count()) {
                TDateTime when;
                // Pruning stops at the first line whose date cannot be read, or that is not old
                // enough, so later lines stay even if they are older.
                if (!LineDate(history[old], when)) break;
                // With 30 days to keep, a line from noon 31 days ago is 30.5 days older than
                // today's start and goes. Any line from 30 days ago stays.
                if (!(today - when.Val > static_cast<double>(settings.DaysToKeep))) break;
                ++old;
            }
            history.DeleteRange(0, old);
        } else {
            // A negative count keeps nothing. For example, 120 lines with 100 to keep lose the
            // first 20.
            const int keep = std::max<int32_t>(settings.NumToKeep, 0);
            if (history.Count() > keep) history.DeleteRange(0, history.Count() - keep);
        }
    } catch (...) {
        // Pruning only bounds the history; it must never stop a save.
    }
}

// Prunes the stored history in place without setting Modified.
void TSyndicate::PruneHistory() { Prune(History); }

void TSyndicate::AddHistItem() {
    AnsiString text;
    // A cancelled query adds nothing. An empty text still adds a line.
    if (!InputQuery("Add History item...", "Give your event description, the date will be added.", text)) return;
    AddHistory("Manager entered a History Item : " + text);
}

// ---- pruning settings ----

namespace {

std::function<THistoryPruningSettings()>& PruningProvider() {
    // A function-local static: there is one provider for the program, and it stays empty until one
    // is installed.
    static std::function<THistoryPruningSettings()> provider;
    return provider;
}

}  // namespace

void SetHistoryPruningSettings(std::function<THistoryPruningSettings()> provider) {
    PruningProvider() = std::move(provider);
}

THistoryPruningSettings HistoryPruningSettings() {
    // With no provider installed, or with one that raises, the default-constructed settings are
    // used.
    if (!PruningProvider()) return THistoryPruningSettings{};
    try {
        return PruningProvider()();
    } catch (...) {
        return THistoryPruningSettings{};
    }
}

}  // namespace vorn
