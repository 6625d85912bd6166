// The contract between the program and every game plug-in: the exports by
// name and signature, the host information record, the callbacks, the
// capability and status bytes, the version word and the icon sizes.
//
// Every export is a plain extern "C" function. A "bool" result or flag byte
// is one byte: 0 false, any other value true; the host looks only at it.
#pragma once

#include <cstdint>
#include <string>

#include "plugin-api/GambleData.h"
#include "plugin-api/RandGen.h"
#include "platform/AnsiString.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

class TBitmap;
class TRichEdit;

using VBool = uint8_t;
using BYTE = uint8_t;

#define VORN_EXPORT extern "C" __attribute__((visibility("default")))

// ---- callbacks handed to plug-ins ----

// Answers whether the syndicate playing the gamble has no gamble of exactly
// this name (case-sensitive); never changes the text.
using CheckGambleNameFn = bool (*)(AnsiString* name);

// Shows the print-calibration dialog. offset receives the correction (x, y);
// crossX, crossY place the test cross on the page; all lengths in hundredths
// of a millimetre. Returns the dialog's modal result, 1 when confirmed.
using PrintCalibrateFn = int (*)(int* offset, int crossX, int crossY, TBitmap* slipPicture);

// ---- host information record, on the application object's Tag ----

struct HOSTINFO {
    int32_t Version = 1;
    int32_t Size = sizeof(HOSTINFO);
    PrintCalibrateFn PrintCalibrate = nullptr;
    AnsiString* GamesFolder = nullptr;   // the games' data folder: the user's data folder + "Games/"
    vorn::TRandGen* RandGen = nullptr;
    AnsiString* RegistryKey = nullptr;   // "Software\Halvane Soft\Vorn"
};
static_assert(sizeof(HOSTINFO) == 40, "the host information record is 40 bytes");

// ---- capability and status bytes ----

namespace GameCaps {
constexpr BYTE CanUpdate = 0x01;
constexpr BYTE CanDisplay = 0x02;
constexpr BYTE CanModify = 0x04;
constexpr BYTE CanCheckSingle = 0x08;
constexpr BYTE CanCreateTemplate = 0x10;
}  // namespace GameCaps

namespace GameStatus {
constexpr BYTE ResultsMissing = 0x01;
constexpr BYTE DrawDay = 0x02;
}  // namespace GameStatus

namespace GambleCaps {
constexpr BYTE CanPrintTickets = 0x01;
constexpr BYTE CanReport = 0x02;
constexpr BYTE CanFinalReport = 0x04;
constexpr BYTE CanTemplateFromGamble = 0x10;
}  // namespace GambleCaps

namespace GambleStatus {
constexpr BYTE Purchased = 0x01;
constexpr BYTE Finished = 0x02;
constexpr BYTE HasWinnings = 0x04;
constexpr BYTE BigWin = 0x08;
constexpr BYTE ResultOutstanding = 0x10;
constexpr BYTE ReportProduced = 0x20;
constexpr BYTE FinalReportProduced = 0x40;
constexpr BYTE ClaimEndingSoon = 0x80;
}  // namespace GambleStatus

// Results of CreateGambleReport.
namespace GambleReportResult {
constexpr int32_t Written = 1;
constexpr int32_t Cancelled = 2;
constexpr int32_t Back = 4;
}  // namespace GambleReportResult

// ---- game type ids written by VornVersion ----

namespace GameTypeId {
constexpr int32_t Cash = 5001;
constexpr int32_t Lotto = 6001;
constexpr int32_t Kestrel = 7001;
constexpr int32_t Euro = 9001;
}  // namespace GameTypeId

// ---- the version word: major 8 bits, minor 8, release 4, build 4, last 8 ----

constexpr uint32_t MakeVersionWord(unsigned major, unsigned minor, unsigned release, unsigned build, unsigned last) {
    return ((major & 0xFFu) << 24) | ((minor & 0xFFu) << 16) | ((release & 0xFu) << 12) | ((build & 0xFu) << 8) |
           (last & 0xFFu);
}

// The five numbers joined by dots: 0x01022501 -> "1.2.2.5.1".
inline std::string FormatVersionWord(uint32_t word) {
    return std::to_string(word >> 24) + "." + std::to_string((word >> 16) & 0xFF) + "." +
           std::to_string((word >> 12) & 0xF) + "." + std::to_string((word >> 8) & 0xF) + "." +
           std::to_string(word & 0xFF);
}

// ---- icon sizes (width x height) ----

constexpr int kSmallIconWidth = 24;
constexpr int kSmallIconHeight = 16;
constexpr int kLargeIconWidth = 32;
constexpr int kLargeIconHeight = 24;

// ---- the exports ----

using VornVersionFn = uint32_t (*)(int32_t* gameId);
using GetGameDisplayIconsFn = VBool (*)(AnsiString* name, TBitmap** small, TBitmap** large);
using GetGambleDisplayIconsFn = VBool (*)(TBitmap** small, TBitmap** large);
using GetMinimumGambleSumFn = VBool (*)(Currency* minimum);
using ClearRegistryFn = VBool (*)();
using CreateGambleFn = VBool (*)(Currency* budget, char currencySymbol, vorn::GAMBLEDATA* data, BYTE* gambleStatus,
                                 BYTE* gambleCaps, AnsiString* name, CheckGambleNameFn checkName);
using CreateTemplateFn = void (*)();
using CreateTemplateFromGambleFn = void (*)(vorn::GAMBLEDATA* data);
using PrintTicketsFn = VBool (*)(AnsiString* gambleName, vorn::GAMBLEDATA* data);
using GetGameCapsFn = VBool (*)(BYTE* caps);
using GetGameStatusFn = VBool (*)(BYTE* status);
using GetGambleCapsFn = VBool (*)(BYTE* caps, vorn::GAMBLEDATA* data);
using GetGambleStatusFn = VBool (*)(BYTE* status, vorn::GAMBLEDATA* data);
using DisplayGameFn = VBool (*)(BYTE* gameStatus);
using DisplayGambleFn = void (*)(vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gameStatus, BYTE* gamesUpdated,
                                 BYTE* statusChanged, BYTE* dataChanged);
using UpdateGameFn = VBool (*)(BYTE* gameStatus);
using ModifyGameFn = void (*)();
using CheckSingleTicketsFn = void (*)();
using AboutGameFn = void (*)();
using CollectWinningsFn = VBool (*)(vorn::GAMBLEDATA* data, char currencySymbol, BYTE* gamesUpdated, BYTE* dataChanged,
                                    Currency* amount, BYTE* gameStatus, BYTE* gambleStatus);
using CreateGambleReportFn = int32_t (*)(vorn::GAMBLEDATA* data, TRichEdit* report);
using ResetGambleHasProducedFinalReportFlagFn = void (*)(vorn::GAMBLEDATA* data);
using PurchaseFn = VBool (*)(BYTE* gambleStatus, vorn::GAMBLEDATA* data, TDateTime* purchaseTime);

// The export names, exactly as the host looks them up.
namespace ExportName {
constexpr const char* VornVersion = "VornVersion";
constexpr const char* GetGameDisplayIcons = "GetGameDisplayIcons";
constexpr const char* GetGambleDisplayIcons = "GetGambleDisplayIcons";
constexpr const char* GetMinimumGambleSum = "GetMinimumGambleSum";
constexpr const char* ClearRegistry = "ClearRegistry";
constexpr const char* CreateGamble = "CreateGamble";
constexpr const char* CreateTemplate = "CreateTemplate";
constexpr const char* CreateTemplateFromGamble = "CreateTemplateFromGamble";
constexpr const char* PrintTickets = "PrintTickets";
constexpr const char* GetGameCaps = "GetGameCaps";
constexpr const char* GetGameStatus = "GetGameStatus";
constexpr const char* GetGambleCaps = "GetGambleCaps";
constexpr const char* GetGambleStatus = "GetGambleStatus";
constexpr const char* DisplayGame = "DisplayGame";
constexpr const char* DisplayGamble = "DisplayGamble";
constexpr const char* UpdateGame = "UpdateGame";
constexpr const char* ModifyGame = "ModifyGame";
constexpr const char* CheckSingleTickets = "CheckSingleTickets";
constexpr const char* AboutGame = "AboutGame";
constexpr const char* CollectWinnings = "CollectWinnings";
constexpr const char* CreateGambleReport = "CreateGambleReport";
constexpr const char* ResetGambleHasProducedFinalReportFlag = "ResetGambleHasProducedFinalReportFlag";
constexpr const char* Purchase = "Purchase";
// Every export of the contract, in the order above.
inline constexpr const char* All[] = {VornVersion,      GetGameDisplayIcons, GetGambleDisplayIcons,
                                      GetMinimumGambleSum, ClearRegistry,   CreateGamble,
                                      CreateTemplate,   CreateTemplateFromGamble, PrintTickets,
                                      GetGameCaps,      GetGameStatus,       GetGambleCaps,
                                      GetGambleStatus,  DisplayGame,         DisplayGamble,
                                      UpdateGame,       ModifyGame,          CheckSingleTickets,
                                      AboutGame,        CollectWinnings,     CreateGambleReport,
                                      ResetGambleHasProducedFinalReportFlag, Purchase};
}  // namespace ExportName

// Plug-ins declare their exports through this header so that a definition
// with the wrong signature fails to compile.
VORN_EXPORT uint32_t VornVersion(int32_t* gameId);
VORN_EXPORT VBool GetGameDisplayIcons(AnsiString* name, TBitmap** small, TBitmap** large);
VORN_EXPORT VBool GetGambleDisplayIcons(TBitmap** small, TBitmap** large);
VORN_EXPORT VBool GetMinimumGambleSum(Currency* minimum);
VORN_EXPORT VBool ClearRegistry();
VORN_EXPORT VBool CreateGamble(Currency* budget, char currencySymbol, vorn::GAMBLEDATA* data, BYTE* gambleStatus,
                               BYTE* gambleCaps, AnsiString* name, CheckGambleNameFn checkName);
VORN_EXPORT void CreateTemplate();
VORN_EXPORT void CreateTemplateFromGamble(vorn::GAMBLEDATA* data);
VORN_EXPORT VBool PrintTickets(AnsiString* gambleName, vorn::GAMBLEDATA* data);
VORN_EXPORT VBool GetGameCaps(BYTE* caps);
VORN_EXPORT VBool GetGameStatus(BYTE* status);
VORN_EXPORT VBool GetGambleCaps(BYTE* caps, vorn::GAMBLEDATA* data);
VORN_EXPORT VBool GetGambleStatus(BYTE* status, vorn::GAMBLEDATA* data);
VORN_EXPORT VBool DisplayGame(BYTE* gameStatus);
VORN_EXPORT void DisplayGamble(vorn::GAMBLEDATA* data, BYTE* gambleStatus, BYTE* gameStatus, BYTE* gamesUpdated,
                               BYTE* statusChanged, BYTE* dataChanged);
VORN_EXPORT VBool UpdateGame(BYTE* gameStatus);
VORN_EXPORT void ModifyGame();
VORN_EXPORT void CheckSingleTickets();
VORN_EXPORT void AboutGame();
VORN_EXPORT VBool CollectWinnings(vorn::GAMBLEDATA* data, char currencySymbol, BYTE* gamesUpdated, BYTE* dataChanged,
                                  Currency* amount, BYTE* gameStatus, BYTE* gambleStatus);
VORN_EXPORT int32_t CreateGambleReport(vorn::GAMBLEDATA* data, TRichEdit* report);
VORN_EXPORT void ResetGambleHasProducedFinalReportFlag(vorn::GAMBLEDATA* data);
VORN_EXPORT VBool Purchase(BYTE* gambleStatus, vorn::GAMBLEDATA* data, TDateTime* purchaseTime);
