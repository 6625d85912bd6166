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
        try {
            library.CallExport<GetGameCapsFn>(exportName, [&](auto fn) { return fn(value); });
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

namespace {

// The game's plug-in; a library that cannot be loaded is reported as the mode
// says.
TPluginSite Site(const AnsiString& path, TLoadFailureReport mode = TLoadFailureReport::Always) {
    return TPluginSite{path, path, kGameLoadFailurePrefix, mode};
}

// The game operations without arguments or result.
template <typename Fn>
void CallPlainExport(const AnsiString& path, const char* exportName) {
    CallPluginExport<Fn>(Site(path), exportName, [](auto fn) { fn(); });
}

}  // namespace

bool TGame::UpdateStatus(TLoadFailureReport report) {
    return CallPluginExport<GetGameStatusFn>(Site(FileName, report), ExportName::GetGameStatus,
                                             [&](auto fn) { return fn(&Status); })
               .value_or(0) != 0;
}

bool TGame::Update() {
    if (!HasCap(GameCaps::CanUpdate, "Update")) return false;
    return CallPluginExport<UpdateGameFn>(Site(FileName), ExportName::UpdateGame, [&](auto fn) {
               return fn(&Status);
           }).value_or(0) != 0;
}

bool TGame::Display() {
    if (!HasCap(GameCaps::CanDisplay, "Display")) return false;
    return CallPluginExport<DisplayGameFn>(Site(FileName), ExportName::DisplayGame, [&](auto fn) {
               return fn(&Status);
           }).value_or(0) != 0;
}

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
    return CallPluginExport<ClearRegistryFn>(Site(FileName), ExportName::ClearRegistry, [](auto fn) {
               return fn();
           }).value_or(0) != 0;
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
        // The game record loads the library again, nested inside this load.
        TPluginLibrary library(path);
        int32_t gameId = 0;
        const std::optional<uint32_t> version =
            library.CallExport<VornVersionFn>(ExportName::VornVersion, [&](auto fn) { return fn(&gameId); });
        if (version) games.emplace_back(path, *version);
    }
    return games;
}

}  // namespace vorn
