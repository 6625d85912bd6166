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

GambleDataFreeObserver g_freeObserver = nullptr;

// Least bytes of a gamble record after its plug-in name: the name (4), the
// player count (4), five amounts and dates (40), status and caps (2) and the
// blob's size (4).
constexpr int64_t kLeastGambleTail = 4 + 4 + 40 + 2 + 4;

}  // namespace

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
    LoadIcons();
}

TGamble::TGamble(TStream* stream) : Data(new GAMBLEDATA{}) {
    const uint8_t version = stream->ReadUInt8();
    if (version > RecordVersion) throw Exception(kLaterVersionMessage);
    PluginFile = ReadStreamString(stream);
    if (!IsBarePluginFileName(PluginFile))
        throw EReadError("The file is damaged: a gamble names its plug-in by something other than a file name");
    CheckCountFits(stream, 1, kLeastGambleTail);
    Name = ReadStreamString(stream);
    const uint32_t count = stream->ReadUInt32();
    CheckCountFits(stream, count, 4);
    Players.resize(count);
    for (int32_t& number : Players) number = stream->ReadInt32();
    Stake = stream->ReadCurrency();
    FromCashSum = stream->ReadCurrency();
    Created = stream->ReadDateTime();
    PurchaseTime = stream->ReadDateTime();
    PurchaseConfirmed = stream->ReadDateTime();
    Status = stream->ReadUInt8();
    Caps = stream->ReadUInt8();
    StreamInGambleData(Data.Get(), stream);
    Modified = false;
    RefreshCapsStatus();
}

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
    return IsBarePluginFileName(gamble.GetPluginFile()) ? gamble.GetPluginPath() : AnsiString();
}

}  // namespace

void TGamble::LoadIcons() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) return;
    auto iconsFn = library.Proc<GetGambleDisplayIconsFn>(ExportName::GetGambleDisplayIcons);
    if (!iconsFn) return;
    DrawIconPair(
        SmallIcon, LargeIcon,
        [&](TBitmap** small, TBitmap** large) { library.Call([&] { return iconsFn(small, large); }); },
        "Gamble construct icons: ");
}

void TGamble::RefreshCapsStatus() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) return;
    LoadIcons();
    if (auto capsFn = library.Proc<GetGambleCapsFn>(ExportName::GetGambleCaps))
        library.Call([&] { return capsFn(&Caps, Data.Get()); });
    if (auto statusFn = library.Proc<GetGambleStatusFn>(ExportName::GetGambleStatus))
        library.Call([&] { return statusFn(&Status, Data.Get()); });
}

bool TGamble::UpdateStatus() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, GetPluginPath(), TLoadFailureReport::Always);
        return false;
    }
    auto statusFn = library.Proc<GetGambleStatusFn>(ExportName::GetGambleStatus);
    if (!statusFn) return false;
    return library.Call([&] { return statusFn(&Status, Data.Get()); }) != 0;
}

bool TGamble::Display(uint8_t* statusChanged, uint8_t* gamesUpdated, uint8_t* dataChanged, uint8_t* gameStatus) {
    *statusChanged = 0;
    *gamesUpdated = 0;
    *dataChanged = 0;
    TPluginLibrary library(LoadablePath(*this));
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, GetPluginPath(), TLoadFailureReport::Always);
        return false;
    }
    auto displayFn = library.Proc<DisplayGambleFn>(ExportName::DisplayGamble);
    if (!displayFn) return false;
    library.Call([&] { displayFn(Data.Get(), &Status, gameStatus, gamesUpdated, statusChanged, dataChanged); });
    return true;
}

bool TGamble::Purchase() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, GetPluginPath(), TLoadFailureReport::Always);
        return false;
    }
    auto purchaseFn = library.Proc<PurchaseFn>(ExportName::Purchase);
    if (!purchaseFn) return false;
    const bool purchased = library.Call([&] { return purchaseFn(&Status, Data.Get(), &PurchaseTime); }) != 0;
    library.Free();
    if (purchased) PurchaseConfirmed = Now();
    return purchased;
}

bool TGamble::CollectWinnings(uint8_t* gamesUpdated, uint8_t* dataChanged, Currency* amount, uint8_t* gameStatus,
                              uint8_t* gambleStatus) {
    *gamesUpdated = 0;
    *dataChanged = 0;
    TPluginLibrary library(LoadablePath(*this));
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, GetPluginPath(), TLoadFailureReport::Always);
        return false;
    }
    auto collectFn = library.Proc<CollectWinningsFn>(ExportName::CollectWinnings);
    if (!collectFn) return false;
    const char symbol = ProgramCurrencySymbol();
    const bool collected = library.Call([&] {
        return collectFn(Data.Get(), symbol, gamesUpdated, dataChanged, amount, gameStatus, gambleStatus);
    }) != 0;
    library.Free();
    if (*dataChanged != 0) {
        Status = *gambleStatus;
        Modified = true;
    }
    return collected;
}

void TGamble::PrintTickets() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, GetPluginPath(), TLoadFailureReport::Always);
        return;
    }
    auto printFn = library.Proc<PrintTicketsFn>(ExportName::PrintTickets);
    if (!printFn) return;
    library.Call([&] { return printFn(&Name, Data.Get()); });
}

int32_t TGamble::CreateReport(TRichEdit* report) {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, GetPluginPath(), TLoadFailureReport::Always);
        return GambleReportResult::Cancelled;
    }
    auto reportFn = library.Proc<CreateGambleReportFn>(ExportName::CreateGambleReport);
    if (!reportFn) return GambleReportResult::Cancelled;
    const int32_t result = library.Call([&] { return reportFn(Data.Get(), report); });
    // The report may have changed the gamble's status (report produced):
    // asked while this load of the library is still held.
    UpdateStatus();
    return result;
}

void TGamble::ResetFinalReportFlag() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, GetPluginPath(), TLoadFailureReport::Always);
        return;
    }
    auto resetFn = library.Proc<ResetGambleHasProducedFinalReportFlagFn>(ExportName::ResetGambleHasProducedFinalReportFlag);
    if (!resetFn) return;
    library.Call([&] { resetFn(Data.Get()); });
}

void TGamble::CreateTemplateFromGamble() {
    TPluginLibrary library(LoadablePath(*this));
    if (!library) {
        ReportUnloadableLibrary(kGambleLoadFailurePrefix, GetPluginPath(), TLoadFailureReport::Always);
        return;
    }
    auto templateFn = library.Proc<CreateTemplateFromGambleFn>(ExportName::CreateTemplateFromGamble);
    if (!templateFn) return;
    library.Call([&] { templateFn(Data.Get()); });
}

}  // namespace vorn
