// Replays every input the wager fuzzer keeps (its seeds and the inputs that
// once failed) through the same exercise the fuzzer runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/cash/WagerFuzzTarget.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(WagerFuzzRegressionTest, EveryKeptInputIsReadOrRefusedCleanly) {
    int files = 0;
    int wagers = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const std::filesystem::path path = std::filesystem::path(VORN_WAGER_FUZZ_INPUTS) / folder;
        if (!std::filesystem::exists(path)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (!entry.is_regular_file()) continue;
            const std::vector<uint8_t> bytes = vorntest::ReadFileBytes(entry.path().string());
            ++files;
            if (wagerfuzz::ExerciseWagerStream(bytes.data(), bytes.size())) ++wagers;
        }
    }
    EXPECT_GE(files, 5);
    // The seeds hold readable wagers and one of a later version.
    EXPECT_GE(wagers, 4);
}

}  // namespace
