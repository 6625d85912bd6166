// Gambles whose entries their games cannot read, in syndicate files opened
// with the four built plug-ins in the program's Games/ folder: entries cut
// short, with a count or a length set to 0x7fffffff, or with a byte flipped.
// Every such file opens; a gamble whose entry could not be read keeps its
// status and its entry as the file stored them and is written back byte for
// byte.
#include <gtest/gtest.h>

#include <QListWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "model/Gamble.h"
#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/OpsTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using vorn::TGamble;
using vorn::TSyndicate;
using vorntest::Cents;
using vorntest::Hex;
using vorntest::Settle;

// Saturday 1 June 2024, noon.
constexpr double kNoon = 45444.5;

// A sound entry of each game, as a new gamble's blob holds it, and the
// places of its counts and block lengths.
struct TEntryShape {
    const char* Plugin;
    Bytes Entry;
    std::vector<size_t> Counts;
};

const std::vector<TEntryShape>& Shapes() {
    static const std::vector<TEntryShape> shapes = {
        // One Lotto-only line 01 07 13 22 40 49, one week on Wednesdays, an
        // empty collection history, named "N".
        {"Lotto.dll",
         Hex("0F 00 00 00 | 01 | 01 | 00 | 00 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00 | 01 07 0D 16 28 31 |"
             "00 00 00 00 | 00 00 00 00 01 00 00 00 | 1B 00 00 00 | 00 00 00 00 | 00 00 00 00 |"
             "00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 | 02 00 00 00 4E 00"),
         {0, 19, 29, 33, 37, 41, 72}},
        // One line 3 12 25 38 49 / 2 7 for two weeks, worth 3.00, named "E".
        {"Euro.dll",
         Hex("0F 00 00 00 | 02 | 01 | 00 | 00 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00 | 03 0C 19 26 31 02 07 |"
             "00 00 00 00 | 23 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00 10 1E E6 40 |"
             "00 00 00 00 00 00 00 00 | 30 75 00 00 00 00 00 00 | 00 00 00 | 02 00 00 00 45 00"),
         {0, 19, 30, 34, 73}},
        // One line 3 9 12 20 33 / 7 for two weeks on both days, named "TB".
        {"Kestrel.dll",
         Hex("0F 00 00 00 | 02 | 01 | 01 | 00 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00 | 03 09 0C 14 21 07 |"
             "00 00 00 00 | 1B 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00 00 00 00 00 |"
             "00 00 00 00 00 00 00 00 | 00 00 00 | 03 00 00 00 54 42 00"),
         {0, 19, 29, 33, 64}},
    };
    return shapes;
}

// One damaged form of an entry.
struct TDamage {
    std::string What;
    Bytes Entry;
    bool Cut;
};

void PutUInt32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Every cut, every count set to 0x7fffffff, every byte flipped.
std::vector<TDamage> Damages(const TEntryShape& shape) {
    std::vector<TDamage> damages;
    const Bytes& sound = shape.Entry;
    for (size_t length = 0; length < sound.size(); ++length)
        damages.push_back({"cut to " + std::to_string(length) + " bytes",
                           Bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length)), true});
    for (size_t at : shape.Counts) {
        Bytes entry = sound;
        PutUInt32(entry, at, 0x7fffffff);
        damages.push_back({"count at " + std::to_string(at) + " set to 0x7fffffff", entry, false});
    }
    for (size_t at = 0; at < sound.size(); ++at) {
        Bytes entry = sound;
        entry[at] ^= 0xFF;
        damages.push_back({"byte " + std::to_string(at) + " flipped", entry, false});
    }
    return damages;
}

Bytes WithInt32(Bytes bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}

class DamagedEntryRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        vregistry::SetStoreFile(AnsiString::FromUtf8(program.Folder() + "registry"));
        for (const char* library : {"Lotto.dll", "Euro.dll", "Kestrel.dll", "Cash.dll"})
            fs::copy_file(vorntest::RuntimeDir() + "/Games/" + library, program.GamesFolder() + library);
        fs::create_directories(program.DataFolder() + "Syndicates");
        vclock::SetFixedNow(TDateTime(kNoon));
    }

    void TearDown() override {
        vregistry::SetStoreFile(AnsiString());
        vclock::SetFixedNow(std::nullopt);
    }

    // The main window, which hands the plug-ins the host's record.
    static std::unique_ptr<TvornForm> MakeForm() {
        auto form = std::make_unique<TvornForm>();
        Settle();
        return form;
    }

    // The bytes of a syndicate file of three members and one gamble of that
    // plug-in, stored with status 0x31 and caps 0x06, whose blob is the last
    // thing in the file; and where that blob begins (its size first).
    static Bytes ClubWithOneGamble(const char* plugin, const Bytes& entry, size_t& blobAt) {
        auto club = vorntest::NewSyndicate();
        for (int64_t pence : {2000, 3000, 4000}) vorntest::AddMember(*club, Cents(pence));
        club->InsertGamble(TGamble(plugin, "Kept", {100, 101}, Cents(500), Currency(),
                                   vorntest::GambleDataOf(entry), 0x31, 0x06));
        TMemoryStream stream;
        club->Store(&stream);
        Bytes bytes = stream.Bytes();
        blobAt = bytes.size() - 4 - entry.size();
        return bytes;
    }

    static std::unique_ptr<TSyndicate> ReadSyndicate(const Bytes& bytes) {
        TMemoryStream stream = vorntest::StreamOf(bytes);
        return std::make_unique<TSyndicate>(&stream);
    }

    static Bytes Stored(TSyndicate& syndicate) {
        TMemoryStream stream;
        syndicate.Store(&stream);
        return stream.Bytes();
    }

    vorntest::TProgramFolder program;
    ScriptedMessages messages;
};

TEST_F(DamagedEntryRoadTest, NoDamagedEntryMakesTheFileRefuseToOpen) {
    auto f = MakeForm();
    ASSERT_EQ(f->GameListBox->count(), 4);
    int damaged = 0, refused = 0, kept = 0;
    std::string refusals;
    for (const TEntryShape& shape : Shapes()) {
        SCOPED_TRACE(shape.Plugin);
        size_t blobAt = 0;
        const Bytes club = ClubWithOneGamble(shape.Plugin, shape.Entry, blobAt);
        const Bytes head(club.begin(), club.begin() + static_cast<std::ptrdiff_t>(blobAt));
        // The sound entry itself is read by its game.
        ASSERT_NO_THROW(ReadSyndicate(club));

        for (const TDamage& damage : Damages(shape)) {
            SCOPED_TRACE(damage.What);
            ++damaged;
            Bytes file = WithInt32(head, static_cast<uint32_t>(damage.Entry.size()));
            file.insert(file.end(), damage.Entry.begin(), damage.Entry.end());
            std::unique_ptr<TSyndicate> read;
            try {
                read = ReadSyndicate(file);
            } catch (const Exception& e) {
                ++refused;
                refusals += std::string(shape.Plugin) + " " + damage.What + ": " + e.Message.ToUtf8() + "\n";
                continue;
            }
            ASSERT_EQ(read->GetGambleCount(), 1);
            const TGamble& gamble = read->GetGamble(0);
            EXPECT_EQ(vorntest::BlobBytes(gamble), damage.Entry);
            EXPECT_FALSE(read->IsModified());
            const bool unread = !read->GetGamblesWithUnreadEntries().empty();
            // No reader of these games takes an entry cut short.
            if (damage.Cut) {
                EXPECT_TRUE(unread);
            }
            if (!unread) continue;
            ++kept;
            EXPECT_EQ(read->GetGamblesWithUnreadEntries(), std::vector<AnsiString>{"Kept"});
            EXPECT_EQ(gamble.GetStatus(), 0x31);
            EXPECT_EQ(gamble.GetCaps(), 0x06);
            // Written back, the file is the file that was read, byte for byte.
            EXPECT_EQ(Stored(*read), file);
        }
    }
    RecordProperty("damaged", damaged);
    RecordProperty("refused", refused);
    RecordProperty("kept unread", kept);
    EXPECT_EQ(refused, 0) << refused << " of " << damaged << " damaged entries refused the file:\n" << refusals;
    EXPECT_GE(kept, 228) << "every cut at least is kept unread";
    // Reading says nothing: the main window tells the manager.
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
