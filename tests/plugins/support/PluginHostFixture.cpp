#include "tests/plugins/support/PluginHostFixture.h"

#include <QApplication>
#include <QImage>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/DynLib.h"
#include "platform/Locale.h"

namespace vorntest {

namespace {
constexpr uint32_t kSeedTicks = 0x2468ACE1u;
constexpr uint32_t kSeedSeconds = 1717243200u;  // 1 June 2024, noon UTC
constexpr int32_t kHostRange = 49;
}  // namespace

// TakenNames lists the names CheckName refuses. AskedNames logs every name asked, in order and
// with repeats. SetUp clears both.
std::set<std::string> TakenNames;
std::vector<std::string> AskedNames;

bool CheckName(AnsiString* name) {
    AskedNames.push_back(name->ToUtf8());
    return TakenNames.count(name->ToUtf8()) == 0;
}

// One script shared by all tests through a function-local static; SetUp resets it to its defaults.
TCalibrationScript& Calibration() {
    static TCalibrationScript script;
    return script;
}

// Records each call's cross position and whether a slip picture came, and copies the two offsets
// out only when the scripted result is 1 and offset is not null.
int PrintCalibrateStandIn(int* offset, int crossX, int crossY, TBitmap* slipPicture) {
    TCalibrationScript& script = Calibration();
    ++script.calls;
    script.crossX = crossX;
    script.crossY = crossY;
    script.hadPicture = slipPicture != nullptr;
    if (script.result == 1 && offset) {
        offset[0] = script.offset[0];
        offset[1] = script.offset[1];
    }
    return script.result;
}

void PluginHostTest::SetUp() {
    gamesFolder_ = games_.Folder();
    // The clock is frozen only while the generator is built, so its seed repeats from run to run;
    // both values are then cleared, and only Now stays fixed.
    vclock::SetFixedTicks(kSeedTicks);
    vclock::SetFixedCalendarSeconds(kSeedSeconds);
    randGen_ = std::make_unique<vorn::TRandGen>(kHostRange);
    vclock::SetFixedTicks(std::nullopt);
    vclock::SetFixedCalendarSeconds(std::nullopt);
    Calibration() = TCalibrationScript();
    host_.PrintCalibrate = &PrintCalibrateStandIn;
    host_.GamesFolder = &gamesFolder_;
    host_.RandGen = randGen_.get();
    host_.RegistryKey = &registryKey_;
    // Plug-ins reach the host through this integer; TearDown zeroes it so no address outlives the
    // fixture.
    Application()->Tag = reinterpret_cast<intptr_t>(&host_);
    vclock::SetFixedNow(TDateTime(kFixedNow));
    TakenNames.clear();
    AskedNames.clear();
    // The count taken before the test, which TearDown compares after the test's windows should be
    // gone.
    topLevelWidgets_ = static_cast<int>(QApplication::topLevelWidgets().size());
}

void PluginHostTest::TearDown() {
    FailConversions(0);
    vclock::SetFixedNow(std::nullopt);
    vlocale::SetOverride(AnsiString("\xA3"), 2);
    Application()->Tag = 0;
    // Every call frees its plug-in, and nothing of it may outlive the call.
    for (const AnsiString& plugin : plugins_) EXPECT_FALSE(IsLibraryLoaded(plugin)) << plugin.ToUtf8();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), topLevelWidgets_);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Remembered so TearDown can check that every plug-in added has been unloaded.
AnsiString PluginHostTest::AddPlugin(const std::string& fileName) {
    plugins_.push_back(games_.Add(BuiltPlugin(fileName)));
    return plugins_.back();
}

void ExpectIconExports(const AnsiString& library, const char* displayName, const std::string& picturesFolder) {
    // Pictures 1000 to 1003 are read from the folder and converted to ARGB32, so the comparison
    // tests pixels, not storage format.
    const auto picture = [&](int number) {
        return QImage(QString::fromStdString(picturesFolder + "/" + std::to_string(number) + ".png"))
            .convertToFormat(QImage::Format_ARGB32);
    };
    TBitmap gameSmall(24, 16), gameLarge(32, 24), gambleSmall(24, 16), gambleLarge(32, 24);
    TBitmap *a = &gameSmall, *b = &gameLarge, *c = &gambleSmall, *d = &gambleLarge;
    AnsiString name;
    ASSERT_TRUE(CallExport<GetGameDisplayIconsFn>(library, ExportName::GetGameDisplayIcons, &name, &a, &b));
    ASSERT_TRUE(CallExport<GetGambleDisplayIconsFn>(library, ExportName::GetGambleDisplayIcons, &c, &d));
    EXPECT_EQ(name, AnsiString(displayName));
    EXPECT_EQ(gameSmall.Image(), picture(1000));
    EXPECT_EQ(gameLarge.Image(), picture(1001));
    EXPECT_EQ(gambleSmall.Image(), picture(1002));
    EXPECT_EQ(gambleLarge.Image(), picture(1003));

    // A 16x16 small bitmap is the wrong size: the export must fail, leave the name as it was, and
    // the large bitmap must still read white at (5,5).
    TBitmap square(16, 16), large(32, 24);
    TBitmap *s = &square, *l = &large;
    AnsiString unchanged = "unchanged";
    EXPECT_FALSE(CallExport<GetGameDisplayIconsFn>(library, ExportName::GetGameDisplayIcons, &unchanged, &s, &l));
    EXPECT_EQ(unchanged, AnsiString("unchanged"));
    EXPECT_EQ(large.Image().pixel(5, 5), qRgb(255, 255, 255));
}

// Checks the version word and its formatted text, the game id returned through the out-argument,
// and the minimum gamble sum.
void ExpectIdentity(const AnsiString& library, uint32_t versionWord, int32_t gameId, const char* versionText,
                    Currency minimum) {
    int32_t answeredId = 0;
    EXPECT_EQ(CallExport<VornVersionFn>(library, ExportName::VornVersion, &answeredId), versionWord);
    EXPECT_EQ(answeredId, gameId);
    EXPECT_EQ(FormatVersionWord(versionWord), versionText);
    Currency answered;
    EXPECT_TRUE(CallExport<GetMinimumGambleSumFn>(library, ExportName::GetMinimumGambleSum, &answered));
    EXPECT_EQ(answered, minimum);
}

}  // namespace vorntest
