/*
 * Implements a gamble's stream record, its copies and its calls into the gamble's plug-in library.
 * Every reader starts with the record-only constructor; the public stream constructor and
 * ReadFromSyndicateFile then ask the plug-in for fresh capabilities and status. Copies share one
 * GAMBLEDATA blob through a reference-counted handle, and the blob's bytes are freed only when the
 * last handle goes. Each plug-in call builds a site from the gamble's plug-in name, and a name
 * that is not a bare file name gets an empty load path. The field order in Write must match the
 * order the record-only constructor reads.
 */
#include "model/Gamble.h"

#include <algorithm>

#include "model/BoundedRead.h"
#include "model/IconPair.h"
#include "model/PluginBinding.h"
#include "model/ProgramCurrency.h"
#include "common/StreamString.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "quillet/Quillet.h"

namespace vorn {

namespace {

// Null means no observer; Release checks it before each call.
GambleDataFreeObserver g_freeObserver = nullptr;

// Least bytes of a gamble record after its plug-in name: the name (4), the
// player count (4), five amounts and dates (40), status and caps (2) and the
// blob's size (4).
constexpr int64_t kLeastGambleTail = 4 + 4 + 40 + 2 + 4;

}  // namespace

// Runs when the last handle lets go. The observer is called first so that it sees the record while
// its bytes still exist.
void TRefCountedRelease<GAMBLEDATA>::Release(GAMBLEDATA& data) noexcept {
    if (g_freeObserver) g_freeObserver(&data);
    FreeGambleDataMem(&data);
}

void SetGambleDataFreeObserver(GambleDataFreeObserver observer) { g_freeObserver = observer; }

TGamble::TGamble(const AnsiString& pluginFile, const AnsiString& name, const std::vector<int32_t>& players,
                 Currency stake, Currency fromCashSum, GAMBLEDATA* data, uint8_t status, uint8_t caps)
    : PluginFile(pluginFile),
      Name(name),
      Players(players),
      Stake(stake),
      FromCashSum(fromCashSum),
      Created(Now()),
      Status(status),
      Caps(caps),
      Data(data ? data : new GAMBLEDATA{}),
      Modified(true) {
    // Called after every field is set, because the load path is built from PluginFile.
    LoadIcons();
}

// When the library cannot be loaded, RefreshCapsStatus returns before writing, so the stored caps
// and status remain.
TGamble::TGamble(TStream* stream) : TGamble(stream, TRecordOnly{}) { RefreshCapsStatus(); }

// The values read from the file are saved before the refresh, so that a refusal can put them back.
TGamble TGamble::ReadFromSyndicateFile(TStream* stream, TStatusAnswer& answer) {
    TGamble gamble(stream, TRecordOnly{});
    const uint8_t storedStatus = gamble.Status;
    const uint8_t storedCaps = gamble.Caps;
    gamble.RefreshCapsStatus();
    // A second, non-silent status query. A load failure here is reported, and the result is
    // Unreachable.
    answer = gamble.QueryStatus();
    if (answer == TStatusAnswer::Refused) {
        // Nothing the plug-in wrote while refusing the entry is believed.
        gamble.Status = storedStatus;
        gamble.Caps = storedCaps;
    }
    return gamble;
}

// Data gets an empty record before reading so that StreamInGambleData has a record to fill.
TGamble::TGamble(TStream* stream, TRecordOnly) : Data(new GAMBLEDATA{}) {
    const uint8_t version = stream->ReadUInt8();
    // Only a newer record version is refused. Older ones are read with this same layout.
    if (version > RecordVersion) throw Exception(kLaterVersionMessage);
    PluginFile = ReadStreamString(stream);
    if (!IsBarePluginFileName(PluginFile))
        throw EReadError("The file is damaged: a gamble names its plug-in by something other than a file name");
    // Asks the bound check for one tail of 4+4+40+2+4 = 54 bytes, so a truncated record fails
    // before its strings and list are read.
    CheckCountFits(stream, 1, kLeastGambleTail);
    Name = ReadStreamString(stream);
    const uint32_t count = stream->ReadUInt32();
    // The player count comes from the file. It is checked at 4 bytes a player against the stream
    // before resize allocates.
    CheckCountFits(stream, count, 4);
    Players.resize(count);
    for (int32_t& number : Players) number = stream->ReadInt32();
    Stake = stream->ReadCurrency();
    FromCashSum = stream->ReadCurrency();
    Created = stream->ReadDateTime();
    // PurchaseTime comes before PurchaseConfirmed in the record, matching Write.
    PurchaseTime = stream->ReadDateTime();
    PurchaseConfirmed = stream->ReadDateTime();
    Status = stream->ReadUInt8();
    Caps = stream->ReadUInt8();
    StreamInGambleData(Data.Get(), stream);
    // A record just read matches its file, so it starts unmodified.
    Modified = false;
}

// Data is copied as a handle, so the copy shares the source's blob and raises its share count.
TGamble::TGamble(const TGamble& other)
    : Storable(other),
      PluginFile(other.PluginFile),
      Name(other.Name),
      Players(other.Players),
      Stake(other.Stake),
      FromCashSum(other.FromCashSum),
      Created(other.Created),
      PurchaseConfirmed(other.PurchaseConfirmed),
      PurchaseTime(other.PurchaseTime),
      Status(other.Status),
      Caps(other.Caps),
      Data(other.Data),
      Modified(other.Modified) {
    AssignIconPair(SmallIcon, LargeIcon, other.SmallIcon, other.LargeIcon);
}

TGamble& TGamble::operator=(const TGamble& other) {
    if (this == &other) return *this;
    Players = other.Players;
    Data = other.Data;  // releases the own blob, shares the source's
    // Unlike the copy constructor, assignment always marks the target modified.
    Modified = true;
    PluginFile = other.PluginFile;
    Name = other.Name;
    Stake = other.Stake;
    FromCashSum = other.FromCashSum;
    Created = other.Created;
    PurchaseConfirmed = other.PurchaseConfirmed;
    PurchaseTime = other.PurchaseTime;
    Status = other.Status;
    Caps = other.Caps;
    AssignIconPair(SmallIcon, LargeIcon, other.SmallIcon, other.LargeIcon);
    return *this;
}

TGamble::TGamble(TGamble&& other) noexcept = default;
TGamble& TGamble::operator=(TGamble&& other) noexcept = default;
TGamble::~TGamble() = default;

// The player count is written as 32 bits and followed by each number, which the reader bounds
// before allocating.
void TGamble::Write(TStream* stream) const {
    stream->WriteUInt8(RecordVersion);
    stream->WriteString(PluginFile);
    stream->WriteString(Name);
    stream->WriteUInt32(static_cast<uint32_t>(Players.size()));
    for (int32_t number : Players) stream->WriteInt32(number);
    stream->WriteCurrency(Stake);
    stream->WriteCurrency(FromCashSum);
    stream->WriteDateTime(Created);
    stream->WriteDateTime(PurchaseTime);
    stream->WriteDateTime(PurchaseConfirmed);
    stream->WriteUInt8(Status);
    stream->WriteUInt8(Caps);
    StreamOutGambleData(Data.Get(), stream);
}

void TGamble::Store(TStream* stream) {
    Write(stream);
    Modified = false;
}

bool TGamble::HasPlayer(int32_t number) const {
    return std::find(Players.begin(), Players.end(), number) != Players.end();
}

Currency TGamble::GetTotalStake() const { return WrappingAdd(WrappingMul(Stake, Players.size()), FromCashSum); }

AnsiString TGamble::GetPluginPath() const { return PluginPath(PluginFile); }

// ---- calls into the plug-in ----

namespace {

// The path to load: a plug-in name that is not a bare file name in the games
// folder is never handed to the loader, so it fails as a missing library.
AnsiString LoadablePath(const TGamble& gamble) {
    // An empty path makes the library load fail as if the file were missing.
    return IsBarePluginFileName(gamble.GetPluginFile()) ? gamble.GetPluginPath() : AnsiString();
}

// The gamble's plug-in; a library that cannot be loaded is reported unless
// the call is silent.
TPluginSite Site(const TGamble& gamble, bool silent = false) {
    // The load path may be empty while the message still names the full plug-in path. A silent
    // call passes no prefix, so nothing is reported.
    return TPluginSite{LoadablePath(gamble), gamble.GetPluginPath(), silent ? nullptr : kGambleLoadFailurePrefix};
}

}  // namespace

// Takes its own load of the library. It returns quietly when the library or the export is missing
// and leaves the old icons in place.
void TGamble::LoadIcons() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) return;
    auto iconsFn = library.Proc<GetGambleDisplayIconsFn>(ExportName::GetGambleDisplayIcons);
    if (!iconsFn) return;
    // DrawIconPair replaces both icons with fresh bitmaps, and library.Call wraps the plug-in's
    // call. An Exception drops both icons.
    DrawIconPair(
        SmallIcon, LargeIcon,
        [&](TBitmap** small, TBitmap** large) { library.Call([&] { return iconsFn(small, large); }); },
        "Gamble construct icons: ");
}

// One load is held for all three queries. LoadIcons nests a second load inside it, and the plug-in
// writes straight into Caps and then Status.
void TGamble::RefreshCapsStatus() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) return;
    LoadIcons();
    library.CallExport<GetGambleCapsFn>(ExportName::GetGambleCaps, [&](auto fn) { return fn(&Caps, Data.Get()); });
    library.CallExport<GetGambleStatusFn>(ExportName::GetGambleStatus,
                                          [&](auto fn) { return fn(&Status, Data.Get()); });
}

// Refused and Unreachable both count as false here.
bool TGamble::UpdateStatus() { return QueryStatus() == TStatusAnswer::Answered; }

TStatusAnswer TGamble::QueryStatus() {
    // The optional result is empty when the library or the export is unavailable. A present
    // nonzero value means the plug-in answered.
    const auto answer = CallPluginExport<GetGambleStatusFn>(Site(*this), ExportName::GetGambleStatus,
                                                            [&](auto fn) { return fn(&Status, Data.Get()); });
    if (!answer) return TStatusAnswer::Unreachable;
    return *answer != 0 ? TStatusAnswer::Answered : TStatusAnswer::Refused;
}

// gameStatus is not cleared; whatever the plug-in writes there is passed back as it stands.
bool TGamble::Display(uint8_t* statusChanged, uint8_t* gamesUpdated, uint8_t* dataChanged, uint8_t* gameStatus) {
    *statusChanged = 0;
    *gamesUpdated = 0;
    *dataChanged = 0;
    return CallPluginExport<DisplayGambleFn>(Site(*this), ExportName::DisplayGamble, [&](auto fn) {
        fn(Data.Get(), &Status, gameStatus, gamesUpdated, statusChanged, dataChanged);
    });
}

bool TGamble::Purchase() {
    // value_or(0) makes an unreachable plug-in count as not purchased. The plug-in writes Status
    // and PurchaseTime itself.
    const bool purchased = CallPluginExport<PurchaseFn>(Site(*this), ExportName::Purchase, [&](auto fn) {
                               return fn(&Status, Data.Get(), &PurchaseTime);
                           }).value_or(0) != 0;
    // PurchaseConfirmed is stamped locally only after the plug-in reports success.
    if (purchased) PurchaseConfirmed = Now();
    return purchased;
}

bool TGamble::CollectWinnings(uint8_t* gamesUpdated, uint8_t* dataChanged, Currency* amount, uint8_t* gameStatus,
                              uint8_t* gambleStatus) {
    *gamesUpdated = 0;
    *dataChanged = 0;
    // The program's currency symbol is read before the call and handed to the plug-in.
    const char symbol = ProgramCurrencySymbol();
    const bool collected = CallPluginExport<CollectWinningsFn>(Site(*this), ExportName::CollectWinnings, [&](auto fn) {
                               return fn(Data.Get(), symbol, gamesUpdated, dataChanged, amount, gameStatus,
                                         gambleStatus);
                           }).value_or(0) != 0;
    // dataChanged was cleared first, so a plug-in that could not be reached leaves Status and
    // Modified untouched.
    if (*dataChanged != 0) {
        Status = *gambleStatus;
        Modified = true;
    }
    return collected;
}

void TGamble::PrintTickets() {
    CallPluginExport<PrintTicketsFn>(Site(*this), ExportName::PrintTickets,
                                     [&](auto fn) { return fn(&Name, Data.Get()); });
}

int32_t TGamble::CreateReport(TRichEdit* report) {
    // With no library or export, the result falls back to GambleReportResult::Cancelled.
    return CallPluginExport<CreateGambleReportFn>(Site(*this), ExportName::CreateGambleReport, [&](auto fn) {
               const int32_t result = fn(Data.Get(), report);
               // The report may have changed the gamble's status (report
               // produced): asked while this load of the library is still held.
               UpdateStatus();
               return result;
           }).value_or(GambleReportResult::Cancelled);
}

// Goes through the same non-silent site, so a library that cannot be loaded is reported.
void TGamble::ResetFinalReportFlag() {
    CallPluginExport<ResetGambleHasProducedFinalReportFlagFn>(
        Site(*this), ExportName::ResetGambleHasProducedFinalReportFlag, [&](auto fn) { fn(Data.Get()); });
}

void TGamble::CreateTemplateFromGamble() {
    CallPluginExport<CreateTemplateFromGambleFn>(Site(*this), ExportName::CreateTemplateFromGamble,
                                                 [&](auto fn) { fn(Data.Get()); });
}

}  // namespace vorn
