// Replays every input the wager fuzzer keeps (its seeds, and in
// regressions/ the inputs that once failed and the extreme values of every
// field) through the same exercise the fuzzer runs; under the sanitizer
// build this is the fuzzer's check on every commit.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/cash/WagerFuzzTarget.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(WagerFuzzRegressionTest, EveryKeptInputIsReadOrRefusedCleanly) {
    int files = 0;
    std::vector<std::string> refused;
    for (const char* folder : {"corpus", "regressions"}) {
        const std::filesystem::path path = std::filesystem::path(VORN_WAGER_FUZZ_INPUTS) / folder;
        if (!std::filesystem::exists(path)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (!entry.is_regular_file()) continue;
            const std::vector<uint8_t> bytes = vorntest::ReadFileBytes(entry.path().string());
            ++files;
            if (!wagerfuzz::ExerciseWagerStream(bytes.data(), bytes.size()))
                refused.push_back(entry.path().filename().string());
        }
    }
    EXPECT_GE(files, 11);
    // Every kept input holds a wager, even the extreme ones, except the
    // seed of a later version.
    EXPECT_EQ(refused, std::vector<std::string>{"later-version"});
}

}  // namespace
