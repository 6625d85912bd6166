// The backup rotation that runs before every save of a syndicate file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/SyndicateFiles.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Each file is written with its own name as its content, so Files() shows for every file which
// file it was last copied from.
class BackupRotationTest : public ::testing::Test {
protected:
    // Writes each named file with its own name as content.
    void Make(std::initializer_list<const char*> names) {
        for (const char* name : names) vorntest::WriteFileBytes(dir.File(name), Content(name));
    }
    static std::vector<uint8_t> Content(const std::string& text) { return {text.begin(), text.end()}; }
    // Every file of the folder with the name of the file its content came from.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            if (!entry.is_regular_file()) continue;
            const auto bytes = vorntest::ReadFileBytes(entry.path().string());
            out[entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
        }
        return out;
    }
    vorntest::TempDir dir;
};

// For n backups, bu1 takes the .syn content and each of bu2..bun takes the previous backup's
// content, while higher backups and the .syn stay as they were; for example, with n = 2, bu1 holds
// "Club.syn", bu2 holds "Club.bu1", and bu3 to bu5 keep their own names.
TEST_F(BackupRotationTest, EveryNumberOfBackupsShiftsTheCopiesOnePlace) {
    for (int backups = 0; backups <= 5; ++backups) {
        // The folder is emptied each round so that no round sees copies made by an earlier one.
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
        Make({"Club.syn", "Club.bu1", "Club.bu2", "Club.bu3", "Club.bu4", "Club.bu5"});
        ASSERT_TRUE(RotateSyndicateBackups(dir.Folder(), "Club", backups)) << backups;
        std::map<std::string, std::string> expected{{"Club.syn", "Club.syn"}};
        for (int i = 1; i <= 5; ++i) {
            const std::string name = "Club.bu" + std::to_string(i);
            const std::string from = i == 1 ? "Club.syn" : "Club.bu" + std::to_string(i - 1);
            expected[name] = i <= backups ? from : name;
        }
        EXPECT_EQ(Files(), expected) << backups << " backups";
    }
}

// With 3 backups but only .syn and bu1 present, bu3 is not made because its source bu2 is missing,
// while bu2 and bu1 are still shifted. A name with no .syn counts as success and adds no files.
TEST_F(BackupRotationTest, MissingSourcesAreSkippedAndNothingBeyondTheNumberIsMade) {
    Make({"Club.syn", "Club.bu1"});
    ASSERT_TRUE(RotateSyndicateBackups(dir.Folder(), "Club", 3));
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{
                           {"Club.syn", "Club.syn"}, {"Club.bu1", "Club.syn"}, {"Club.bu2", "Club.bu1"}}));
    // A syndicate never saved has nothing to back up.
    EXPECT_TRUE(RotateSyndicateBackups(dir.Folder(), "New", 5));
    EXPECT_EQ(Files().size(), 3u);
}

// Copies run from the highest backup downward, so the failure at bu3 leaves bu1 and bu2 unchanged.
// In the second part the copier returns false on its second call, and bu1>bu2 is never attempted.
TEST_F(BackupRotationTest, AFailedCopyEndsTheRotation) {
    Make({"Club.syn", "Club.bu1", "Club.bu2"});
    // Backup 3 cannot be replaced: a folder stands in its place.
    fs::create_directories(dir.File("Club.bu3/inside"));
    EXPECT_FALSE(RotateSyndicateBackups(dir.Folder(), "Club", 3));
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{
                           {"Club.syn", "Club.syn"}, {"Club.bu1", "Club.bu1"}, {"Club.bu2", "Club.bu2"}}));
    fs::remove_all(dir.File("Club.bu3"));

    // The copies stop at the first that fails.
    Make({"Club.bu3"});
    std::vector<std::string> copies;
    const TFileCopier failing = [&](const AnsiString& from, const AnsiString& to) {
        copies.push_back(fs::path(from.ToUtf8()).filename().string() + ">" + fs::path(to.ToUtf8()).filename().string());
        return copies.size() < 2;
    };
    EXPECT_FALSE(RotateSyndicateBackups(dir.Folder(), "Club", 4, failing));
    EXPECT_EQ(copies, (std::vector<std::string>{"Club.bu3>Club.bu4", "Club.bu2>Club.bu3"}));
}

// A huge count is held to 5 copies, one per existing backup; a negative count makes no copies;
// names holding "../" or a slash fail before any copy is made.
TEST_F(BackupRotationTest, TheNumberIsKeptWithinItsRangeAndUnsafeNamesFail) {
    Make({"Club.syn", "Club.bu1", "Club.bu2", "Club.bu3", "Club.bu4", "Club.bu5"});
    int copies = 0;
    const TFileCopier counting = [&](const AnsiString& from, const AnsiString& to) {
        ++copies;
        fs::copy_file(from.ToUtf8(), to.ToUtf8(), fs::copy_options::overwrite_existing);
        return true;
    };
    EXPECT_TRUE(RotateSyndicateBackups(dir.Folder(), "Club", 2000000000, counting));
    EXPECT_EQ(copies, 5);
    copies = 0;
    EXPECT_TRUE(RotateSyndicateBackups(dir.Folder(), "Club", -3, counting));
    EXPECT_EQ(copies, 0);
    EXPECT_FALSE(RotateSyndicateBackups(dir.Folder(), "../Club", 1, counting));
    EXPECT_FALSE(RotateSyndicateBackups(dir.Folder(), "a/b", 1, counting));
    EXPECT_EQ(copies, 0);
}

}  // namespace
