#include "model/Game.h"

#include <QDir>
#include <QStringList>

#include "model/IconPair.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "plugin-api/PluginApi.h"

namespace vorn {

TGame::TGame(const AnsiString& libraryPath, uint32_t version) : FileName(libraryPath), Version(version) {
    TPluginLibrary library(libraryPath);
    if (!library) return;
    if (library.Proc<GetGameDisplayIconsFn>(ExportName::GetGameDisplayIcons)) {
        LoadIcons();
    } else {
        Name = "Failed to import TGetGameDisplayIcons";
    }
    // A plug-in whose query fails is still a game the manager can see and
    // remove: it keeps 0 for what it could not report and the scan goes on
    // with the other plug-ins. A failed call has freed this load, so nothing
    // more is asked of the library then.
    auto query = [&](const char* exportName, uint8_t* value, const char* what) {
        auto fn = library.Proc<GetGameCapsFn>(exportName);
        if (!fn) return;
        try {
            library.Call([&] { return fn(value); });
        } catch (const Exception& e) {
            *value = 0;
            ShowErrorMessage(AnsiString("Game construct ") + what + ": " + e.Message);
        }
    };
    query(ExportName::GetGameCaps, &Caps, "caps");
    query(ExportName::GetGameStatus, &Status, "status");
}

// Runs inside the constructor's load of the library: its own, nested load
// keeps the library mapped for the queries that follow even when the icon
// export fails and this load is freed.
void TGame::LoadIcons() {
    TPluginLibrary library(FileName);
    if (!library) return;
    auto iconsFn = library.Proc<GetGameDisplayIconsFn>(ExportName::GetGameDisplayIcons);
    if (!iconsFn) return;
    DrawIconPair(
        SmallIcon, LargeIcon,
        [&](TBitmap** small, TBitmap** large) { library.Call([&] { return iconsFn(&Name, small, large); }); },
        "Game construct icons: ");
}

TGame::TGame(const TGame& other)
    : FileName(other.FileName), Name(other.Name), Status(other.Status), Caps(other.Caps), Version(other.Version) {
    AssignIconPair(SmallIcon, LargeIcon, other.SmallIcon, other.LargeIcon);
}

TGame& TGame::operator=(const TGame& other) {
    if (this == &other) return *this;
    FileName = other.FileName;
    Name = other.Name;
    Status = other.Status;
    Caps = other.Caps;
    Version = other.Version;
    AssignIconPair(SmallIcon, LargeIcon, other.SmallIcon, other.LargeIcon);
    return *this;
}

TGame::TGame(TGame&& other) noexcept = default;
TGame& TGame::operator=(TGame&& other) noexcept = default;
TGame::~TGame() = default;

bool TGame::HasCap(uint8_t cap, const char* feature) const {
    if (Caps & cap) return true;
    ShowErrorMessage(AnsiString("This game does not support the '") + feature + "' feature!");
    return false;
}

bool TGame::UpdateStatus(TLoadFailureReport report) {
    TPluginLibrary library(FileName);
    if (!library) {
        ReportUnloadableLibrary(kGameLoadFailurePrefix, FileName, report);
        return false;
    }
    auto statusFn = library.Proc<GetGameStatusFn>(ExportName::GetGameStatus);
    if (!statusFn) return false;
    return library.Call([&] { return statusFn(&Status); }) != 0;
}

bool TGame::Update() {
    if (!HasCap(GameCaps::CanUpdate, "Update")) return false;
    TPluginLibrary library(FileName);
    if (!library) {
        ReportUnloadableLibrary(kGameLoadFailurePrefix, FileName, TLoadFailureReport::Always);
        return false;
    }
    auto updateFn = library.Proc<UpdateGameFn>(ExportName::UpdateGame);
    if (!updateFn) return false;
    return library.Call([&] { return updateFn(&Status); }) != 0;
}

bool TGame::Display() {
    if (!HasCap(GameCaps::CanDisplay, "Display")) return false;
    TPluginLibrary library(FileName);
    if (!library) {
        ReportUnloadableLibrary(kGameLoadFailurePrefix, FileName, TLoadFailureReport::Always);
        return false;
    }
    auto displayFn = library.Proc<DisplayGameFn>(ExportName::DisplayGame);
    if (!displayFn) return false;
    return library.Call([&] { return displayFn(&Status); }) != 0;
}

namespace {

// The game operations without arguments or result.
template <typename Fn>
void CallPlainExport(const AnsiString& path, const char* exportName) {
    TPluginLibrary library(path);
    if (!library) {
        ReportUnloadableLibrary(kGameLoadFailurePrefix, path, TLoadFailureReport::Always);
        return;
    }
    auto fn = library.Proc<Fn>(exportName);
    if (!fn) return;
    library.Call([&] { fn(); });
}

}  // namespace

void TGame::Modify() {
    if (!HasCap(GameCaps::CanModify, "Modify")) return;
    CallPlainExport<ModifyGameFn>(FileName, ExportName::ModifyGame);
}

void TGame::CreateTemplate() {
    if (!HasCap(GameCaps::CanCreateTemplate, "Template")) return;
    CallPlainExport<CreateTemplateFn>(FileName, ExportName::CreateTemplate);
}

void TGame::CheckSingleTickets() {
    if (!HasCap(GameCaps::CanCheckSingle, "Single Ticket Check")) return;
    CallPlainExport<CheckSingleTicketsFn>(FileName, ExportName::CheckSingleTickets);
}

bool TGame::ClearRegistry() {
    TPluginLibrary library(FileName);
    if (!library) {
        ReportUnloadableLibrary(kGameLoadFailurePrefix, FileName, TLoadFailureReport::Always);
        return false;
    }
    auto clearFn = library.Proc<ClearRegistryFn>(ExportName::ClearRegistry);
    if (!clearFn) return false;
    return library.Call([&] { return clearFn(); }) != 0;
}

void TGame::About() { CallPlainExport<AboutGameFn>(FileName, ExportName::AboutGame); }

std::vector<TGame> ScanGamePlugins() {
    std::vector<TGame> games;
    const AnsiString folder = PluginFolder();
    QDir dir(folder.ToQString());
    dir.setNameFilters(QStringList{QStringLiteral("*.dll")});
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name);
    for (const QString& entry : dir.entryList()) {
        const AnsiString fileName = AnsiString::FromQString(entry);
        // A name that does not survive the conversion to the program's
        // character set could not be loaded or stored again.
        if (fileName.ToQString() != entry) continue;
        const AnsiString path = PluginPath(fileName);
        TPluginLibrary library(path);
        if (!library) continue;
        auto versionFn = library.Proc<VornVersionFn>(ExportName::VornVersion);
        if (!versionFn) continue;
        int32_t gameId = 0;
        const uint32_t version = library.Call([&] { return versionFn(&gameId); });
        games.emplace_back(path, version);
        library.Free();
    }
    return games;
}

}  // namespace vorn
