// The main of every test program. Each process gets its own HOME and XDG
// folders, so no test touches the user's settings or running copy of the
// program; Qt runs on the offscreen platform; the currency is pinned; a test
// that leaves a window of its own alive fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Currency.h"
#include "platform/Locale.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowCensus.h"

namespace vorntest {

namespace {
std::string g_runFolder;
}

const std::string& RunFolder() { return g_runFolder; }

namespace {

// Leak checking cannot see a window that nothing frees: the application
// lists every widget until the process ends. So each test's windows are
// counted when it ends, after the deletions it left pending.
class TWindowLeakCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { census_.emplace(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (!census_) return;
        for (QWidget* window : census_->Newcomers()) {
            ADD_FAILURE() << "The test left a window alive: " << window->metaObject()->className() << " \""
                          << window->objectName().toStdString() << "\" titled \""
                          << window->windowTitle().toStdString() << "\"";
        }
        census_.reset();
    }

    std::optional<TWindowCensus> census_;
};

}  // namespace

}  // namespace vorntest

int main(int argc, char** argv) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/vorn-test-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return 99;
    vorntest::g_runFolder = buf.data();
    const std::string& run = vorntest::g_runFolder;
    for (const char* sub : {"/home", "/config", "/data", "/cache", "/runtime"}) {
        std::filesystem::create_directories(run + sub);
    }
    chmod((run + "/runtime").c_str(), 0700);
    setenv("HOME", (run + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (run + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (run + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (run + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (run + "/runtime").c_str(), 1);
    unsetenv("VORN_SETTINGS_FILE");
    unsetenv("VORN_PRINT_TO_PDF");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vlocale::SetOverride(AnsiString("\xA3"), 2);
    FormatSettings().CurrencyString = AnsiString("\xA3");
    FormatSettings().CurrencyDecimals = 2;

    // Appended last, so its end of a test comes before the printer's: the
    // test is shown failed.
    ::testing::UnitTest::GetInstance()->listeners().Append(new vorntest::TWindowLeakCheck);
    int result = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::remove_all(run, ec);
    return result;
}
