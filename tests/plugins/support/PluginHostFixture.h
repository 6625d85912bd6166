// The host side of every test that loads a built game plug-in, as the
// program sets it up: a temporary games folder holding copies of the built
// libraries, the host information record on the application object (games
// folder, registry key, the program's random generator in a fixed state, a
// print-calibration stand-in), the name-check callback, a fixed clock, and
// after every test the check that nothing of the plug-ins stayed behind.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plugin-api/PluginApi.h"
#include "tests/plugins/support/PluginTestSupport.h"

namespace vorntest {

constexpr double kFixedNow = 45444.5;  // Saturday 1 June 2024, noon

// What the print-calibration stand-in answers, and what it was asked.
struct TCalibrationScript {
    int result = 2;            // the dialog's modal result; 1 confirms
    int offset[2] = {0, 0};    // the correction it writes when it confirms
    int calls = 0;
    int crossX = 0;
    int crossY = 0;
    bool hadPicture = false;
};
TCalibrationScript& Calibration();
int PrintCalibrateStandIn(int* offset, int crossX, int crossY, TBitmap* slipPicture);

// The name-check callback handed to CreateGamble: names in TakenNames are in
// use; every name asked for is kept in AskedNames.
bool CheckName(AnsiString* name);
extern std::set<std::string> TakenNames;
extern std::vector<std::string> AskedNames;

// The two icon exports on bitmaps of the agreed sizes: they hold the
// plug-in's own pictures (1000.png to 1003.png of the pictures folder) and
// the game's name; a small bitmap of another size is refused, the name left
// as it was.
void ExpectIconExports(const AnsiString& library, const char* displayName, const std::string& picturesFolder);

// VornVersion's answer and game type, the version word's five-number text,
// and GetMinimumGambleSum's answer.
void ExpectIdentity(const AnsiString& library, uint32_t versionWord, int32_t gameId, const char* versionText,
                    Currency minimum);

class PluginHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the built plug-in of that name ("Cash.dll") into the games
    // folder; the tear-down checks that it is no longer loaded.
    AnsiString AddPlugin(const std::string& fileName);

    TGamesFolder games_;
    HOSTINFO host_;
    AnsiString gamesFolder_;
    AnsiString registryKey_ = "Software\\Halvane Soft\\Vorn";
    // The program's generator with the range the main window gives it,
    // seeded from a fixed tick count and clock, so its picks repeat.
    std::unique_ptr<vorn::TRandGen> randGen_;

private:
    std::vector<AnsiString> plugins_;
    int topLevelWidgets_ = 0;
};

}  // namespace vorntest
