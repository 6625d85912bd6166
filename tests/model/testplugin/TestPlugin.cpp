// A game plug-in for the tests of the host's binding. It records every call
// it gets and answers what the test configures.
//
//   VORN_TESTPLUGIN_LOG     file to which every call appends one line
//   VORN_TESTPLUGIN_CONFIG  file of "key=value" lines, read at every call
//
// Keys (numbers in decimal or 0x hexadecimal; a missing key takes the default):
//   version, gameId                 what VornVersion answers and writes
//   name                            the game's display name
//   gameCaps, gameStatus            the game's bytes
//   gambleCaps, gambleStatus        the gamble's bytes written by the exports
//   smallColor, largeColor          icon colours (0xAARRGGBB)
//   minimum                         GetMinimumGambleSum, in ten-thousandths
//   cost                            CreateGamble's cost (default: the budget)
//   gambleName                      CreateGamble's name, checked with the callback
//   amount                          CollectWinnings' amount, in ten-thousandths
//   purchaseTime                    Purchase's time (a TDateTime number)
//   gamesUpdated, statusChanged     the flags of DisplayGamble / CollectWinnings
//   result.<Export>                 the export's result
//   write.<Export>                  hex bytes stored as the gamble's new data
//   throw.<Export>                  raise the host's Exception with this message
//   throwlocal.<Export>             raise an exception class of this library
//   gambleNames                     CreateGamble's names, "|" between them:
//                                   each is checked in turn until one is free,
//                                   as the entry dialog stays open for another
//                                   name; none free answers false
//   throwafter.CreateGamble         CreateGamble stores its data, then raises
//                                   the host's Exception with this message
//
// A key followed by "@" and a library's file name ("throw.GetGameCaps@B.dll")
// applies to the copy of that name only, before the key without it.
//
// Variants are built from this one source: TESTPLUGIN_NO_VERSION leaves out
// VornVersion, TESTPLUGIN_VERSION_ONLY leaves out everything else.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "platform/Bitmap.h"
#include "platform/DynLib.h"
#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugin-api/PluginApi.h"
#include "quillet/Quillet.h"

namespace {

// State of one life of the module: must start fresh at every load.
int g_calls = 0;

class LocalError : public std::exception {
public:
    explicit LocalError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

std::map<std::string, std::string> Config() {
    std::map<std::string, std::string> values;
    const char* path = std::getenv("VORN_TESTPLUGIN_CONFIG");
    if (!path || !*path) return values;
    FILE* file = std::fopen(path, "rb");
    if (!file) return values;
    char line[4096];
    while (std::fgets(line, sizeof line, file)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        const size_t eq = text.find('=');
        if (eq == std::string::npos) continue;
        values[text.substr(0, eq)] = text.substr(eq + 1);
    }
    std::fclose(file);
    return values;
}

// The file name of this copy of the library.
std::string SelfName() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&SelfName), &info) || !info.dli_fname) return std::string();
    const std::string path(info.dli_fname);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The value of the key for this copy: its own "key@name" first, then "key".
const std::string* Lookup(const std::map<std::string, std::string>& values, const std::string& key) {
    auto own = values.find(key + "@" + SelfName());
    if (own != values.end()) return &own->second;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

std::string Text(const char* key, const std::string& fallback) {
    auto values = Config();
    const std::string* value = Lookup(values, key);
    return value ? *value : fallback;
}

bool Has(const std::string& key) { return Lookup(Config(), key) != nullptr; }

long long Number(const std::string& key, long long fallback) {
    auto values = Config();
    const std::string* value = Lookup(values, key);
    return value ? std::strtoll(value->c_str(), nullptr, 0) : fallback;
}

void Log(const std::string& line) {
    const char* path = std::getenv("VORN_TESTPLUGIN_LOG");
    if (!path || !*path) return;
    FILE* file = std::fopen(path, "ab");
    if (!file) return;
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

std::string HexOf(const void* bytes, long long size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (long long i = 0; i < size; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

[[maybe_unused]] std::string DataText(const vorn::GAMBLEDATA* data) {
    if (!data) return "data=null";
    return "data=" + std::to_string(data->Size) + ":" + (data->Data ? HexOf(data->Data, data->Size) : "");
}

// Every export starts here: counts the call, records it and raises what the
// test asked for.
void Enter(const std::string& exportName, const std::string& details) {
    ++g_calls;
    Log(exportName + (details.empty() ? "" : " " + details) + " calls=" + std::to_string(g_calls));
    if (Has("throw." + exportName)) throw Exception(AnsiString(Text(("throw." + exportName).c_str(), "").c_str()));
    if (Has("throwlocal." + exportName)) throw LocalError(Text(("throwlocal." + exportName).c_str(), ""));
}

[[maybe_unused]] long long Result(const std::string& exportName, long long fallback) { return Number("result." + exportName, fallback); }

// Stores the configured bytes as the gamble's data the way every plug-in
// does: convert into a fresh record, then free the old bytes, then copy.
[[maybe_unused]] bool StoreData(const std::string& exportName, vorn::GAMBLEDATA* data) {
    const std::string key = "write." + exportName;
    if (!Has(key)) return false;
    const std::string hex = Text(key.c_str(), "");
    TMemoryStream stream;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        uint8_t byte = static_cast<uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
        stream.WriteBuffer(&byte, 1);
    }
    vorn::GAMBLEDATA fresh;
    if (!ConvertWholeStreamToGambleDataMemAlloc(&fresh, &stream)) return false;
    FreeGambleDataMem(data);
    data->Size = fresh.Size;
    data->Data = fresh.Data;
    return true;
}

[[maybe_unused]] bool FillIcon(TBitmap* bitmap, int width, int height, const char* colorKey, unsigned long long fallback) {
    if (!bitmap || bitmap->Height() != height || bitmap->Width() != width) return false;
    bitmap->Image().fill(QColor::fromRgba(static_cast<QRgb>(Number(colorKey, static_cast<long long>(fallback)))));
    return true;
}

[[maybe_unused]] std::string Size(const TBitmap* bitmap) {
    return bitmap ? std::to_string(bitmap->Width()) + "x" + std::to_string(bitmap->Height()) : "null";
}

}  // namespace

VORN_EXPORT int DllEntryPoint(void*, uint32_t reason, void*) {
    Log(reason == DLL_PROCESS_ATTACH ? "attach" : "detach");
    return 1;
}

#ifndef TESTPLUGIN_NO_VERSION
uint32_t VornVersion(int32_t* gameId) {
    Enter("VornVersion", "");
    *gameId = static_cast<int32_t>(Number("gameId", 4242));
    return static_cast<uint32_t>(Number("version", 0x01020301));
}
#endif

#ifndef TESTPLUGIN_VERSION_ONLY

VBool GetGameDisplayIcons(AnsiString* name, TBitmap** small, TBitmap** large) {
    Enter("GetGameDisplayIcons", "small=" + Size(*small) + " large=" + Size(*large));
    if (!FillIcon(*small, kSmallIconWidth, kSmallIconHeight, "smallColor", 0xFFFF0000u)) return 0;
    if (!FillIcon(*large, kLargeIconWidth, kLargeIconHeight, "largeColor", 0xFF0000FFu)) return 0;
    *name = AnsiString(Text("name", "Test Game").c_str());
    return 1;
}

VBool GetGambleDisplayIcons(TBitmap** small, TBitmap** large) {
    Enter("GetGambleDisplayIcons", "small=" + Size(*small) + " large=" + Size(*large));
    if (!FillIcon(*small, kSmallIconWidth, kSmallIconHeight, "smallColor", 0xFF00FF00u)) return 0;
    if (!FillIcon(*large, kLargeIconWidth, kLargeIconHeight, "largeColor", 0xFFFFFF00u)) return 0;
    return 1;
}

VBool GetMinimumGambleSum(Currency* minimum) {
    Enter("GetMinimumGambleSum", "");
    *minimum = Currency::FromRaw(Number("minimum", 10000));
    return static_cast<VBool>(Result("GetMinimumGambleSum", 1));
}

VBool ClearRegistry() {
    Enter("ClearRegistry", "");
    return static_cast<VBool>(Result("ClearRegistry", 1));
}

VBool CreateGamble(Currency* budget, char currencySymbol, vorn::GAMBLEDATA* data, BYTE* gambleStatus,
                   BYTE* gambleCaps, AnsiString* name, CheckGambleNameFn checkName) {
    Enter("CreateGamble", "budget=" + std::to_string(budget->Val) + " symbol=" +
                              HexOf(&currencySymbol, 1) + " " + DataText(data));
    if (budget->Val < Number("minimum", 10000)) return 0;
    FreeGambleDataMem(data);
    std::vector<std::string> names;
    if (Has("gambleNames")) {
        const std::string list = Text("gambleNames", "");
        size_t start = 0;
        for (;;) {
            const size_t bar = list.find('|', start);
            names.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    } else {
        names.push_back(Text("gambleName", "Test Gamble"));
    }
    AnsiString proposed;
    bool free = false;
    for (const std::string& candidate : names) {
        proposed = AnsiString(candidate.c_str());
        AnsiString copy = proposed;
        free = checkName && checkName(&copy);
        Log(std::string("CheckGambleName ") + proposed.c_str() + " -> " + (free ? "1" : "0") +
            (copy == proposed ? "" : " changed"));
        if (free) break;
    }
    if (!free) return 0;
    if (!Has("write.CreateGamble")) {
        TMemoryStream empty;
        uint8_t marker = 0x42;
        empty.WriteBuffer(&marker, 1);
        ConvertWholeStreamToGambleDataMemAlloc(data, &empty);
    } else {
        StoreData("CreateGamble", data);
    }
    if (Has("throwafter.CreateGamble")) throw Exception(AnsiString(Text("throwafter.CreateGamble", "").c_str()));
    *gambleStatus = static_cast<BYTE>(Number("gambleStatus", 0));
    *gambleCaps = static_cast<BYTE>(Number("gambleCaps", 0x17));
    *name = proposed;
    budget->Val = Number("cost", budget->Val);
    return static_cast<VBool>(Result("CreateGamble", 1));
}

void CreateTemplate() { Enter("CreateTemplate", ""); }

void CreateTemplateFromGamble(vorn::GAMBLEDATA* data) { Enter("CreateTemplateFromGamble", DataText(data)); }

VBool PrintTickets(AnsiString* gambleName, vorn::GAMBLEDATA* data) {
    Enter("PrintTickets", std::string("name=") + gambleName->c_str() + " " + DataText(data));
    return static_cast<VBool>(Result("PrintTickets", 1));
}

VBool GetGameCaps(BYTE* caps) {
    Enter("GetGameCaps", "");
    *caps = static_cast<BYTE>(Number("gameCaps", 0x1F));
    return static_cast<VBool>(Result("GetGameCaps", 1));
}

VBool GetGameStatus(BYTE* status) {
    Enter("GetGameStatus", "");
    *status = static_cast<BYTE>(Number("gameStatus", 0x02));
    return static_cast<VBool>(Result("GetGameStatus", 1));
}

VBool GetGambleCaps(BYTE* caps, vorn::GAMBLEDATA* data) {
    Enter("GetGambleCaps", DataText(data));
    *caps = static_cast<BYTE>(Number("gambleCaps", 0x17));
    return static_cast<VBool>(Result("GetGambleCaps", 1));
}

VBool GetGambleStatus(BYTE* status, vorn::GAMBLEDATA* data) {
    Enter("GetGambleStatus", DataText(data));
    *status = static_cast<BYTE>(Number("gambleStatus", 0x01));
    return static_cast<VBool>(Result("GetGambleStatus", 1));
}

VBool DisplayGame(BYTE* gameStatus) {
    Enter("DisplayGame", "");
    *gameStatus = static_cast<BYTE>(Number("gameStatus", 0x02));
    return static_cast<VBool>(Result("DisplayGame", 0));
}

void DisplayGamble(vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gameStatus, BYTE* gamesUpdated,
                   BYTE* statusChanged, BYTE* dataChanged) {
    Enter("DisplayGamble", DataText(data) + " flags=" + std::to_string(*gamesUpdated) +
                               std::to_string(*statusChanged) + std::to_string(*dataChanged));
    *gambleStatus = static_cast<BYTE>(Number("gambleStatus", *gambleStatus));
    *gameStatus = static_cast<BYTE>(Number("gameStatus", *gameStatus));
    *gamesUpdated = static_cast<BYTE>(Number("gamesUpdated", 0));
    *statusChanged = static_cast<BYTE>(Number("statusChanged", 0));
    *dataChanged = StoreData("DisplayGamble", data) ? 1 : 0;
}

VBool UpdateGame(BYTE* gameStatus) {
    Enter("UpdateGame", "");
    *gameStatus = static_cast<BYTE>(Number("gameStatus", 0x02));
    return static_cast<VBool>(Result("UpdateGame", 1));
}

void ModifyGame() { Enter("ModifyGame", ""); }

void CheckSingleTickets() { Enter("CheckSingleTickets", ""); }

void AboutGame() { Enter("AboutGame", ""); }

VBool CollectWinnings(vorn::GAMBLEDATA* data, char currencySymbol, BYTE* gamesUpdated, BYTE* dataChanged,
                      Currency* amount, BYTE* gameStatus, BYTE* gambleStatus) {
    Enter("CollectWinnings", "symbol=" + HexOf(&currencySymbol, 1) + " " + DataText(data) +
                                 " flags=" + std::to_string(*gamesUpdated) + std::to_string(*dataChanged));
    *gamesUpdated = static_cast<BYTE>(Number("gamesUpdated", 0));
    *dataChanged = StoreData("CollectWinnings", data) ? 1 : 0;
    *amount = Currency::FromRaw(Number("amount", 0));
    *gameStatus = static_cast<BYTE>(Number("gameStatus", 0x02));
    *gambleStatus = static_cast<BYTE>(Number("gambleStatus", 0x01));
    return static_cast<VBool>(Result("CollectWinnings", 1));
}

int32_t CreateGambleReport(vorn::GAMBLEDATA* data, TRichEdit* report) {
    Enter("CreateGambleReport", std::string("report=") + (report ? "set" : "null") + " " + DataText(data));
    StoreData("CreateGambleReport", data);
    return static_cast<int32_t>(Result("CreateGambleReport", GambleReportResult::Written));
}

void ResetGambleHasProducedFinalReportFlag(vorn::GAMBLEDATA* data) {
    Enter("ResetGambleHasProducedFinalReportFlag", DataText(data));
    StoreData("ResetGambleHasProducedFinalReportFlag", data);
}

VBool Purchase(BYTE* gambleStatus, vorn::GAMBLEDATA* data, TDateTime* purchaseTime) {
    Enter("Purchase", DataText(data));
    *gambleStatus = static_cast<BYTE>(Number("gambleStatus", *gambleStatus | GambleStatus::Purchased));
    if (Has("purchaseTime")) *purchaseTime = TDateTime(std::strtod(Text("purchaseTime", "0").c_str(), nullptr));
    StoreData("Purchase", data);
    return static_cast<VBool>(Result("Purchase", 1));
}

#endif  // TESTPLUGIN_VERSION_ONLY
