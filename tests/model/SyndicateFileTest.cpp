// The syndicate file: its exact bytes, the round trip, the reader's refusal
// of every damaged, truncated or foreign file, and the sound save.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "model/Syndicate.h"
#include "platform/DynLib.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Streams.h"
#include "quillet/Quillet.h"
#include "tests/support/ModelTestSupport.h"

using vorn::GAMBLEDATA;
using vorn::TGamble;
using vorn::TMember;
using vorn::TSyndicate;
using vorntest::Append;
using vorntest::Hex;
using vorntest::StreamString;
using Bytes = std::vector<uint8_t>;

namespace {

const TDateTime kNoon(45296.5);  // 05/01/2024 12:00:00

// The worked examples: the head of a file created at 45296.5, the member
// Ann Lee and the gamble G.
const std::string kHead =
    "25 00 00 00 37 46 41 34 46 45 36 30 2D 39 44 42 31 2D 31 31 44 36 2D 41 31 38 34 2D"
    "45 31 42 42 32 46 35 41 44 32 32 44 00 | 01 | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 |"
    "00 00 00 00 10 1E E6 40";
// This member record is 58 bytes long, the span of Store's output that is compared at the member's
// offset.
const std::string kAnnLee =
    "01 | 1B 00 00 00 41 6E 6E 0D 0A 4C 65 65 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 0D 0A 00 |"
    "0C 00 00 00 | 01 00 00 00 | 00 00 00 00 00 1E E6 40 | 50 C3 00 00 00 00 00 00 | 00 | 00";
// The record ends with its blob: a four-byte size of 3 and the three bytes Build passes to Blob.
// The refusal cases change that size at seven bytes from the end.
const std::string kGambleG =
    "01 | 0A 00 00 00 4C 6F 74 74 6F 2E 64 6C 6C 00 | 02 00 00 00 47 00 | 02 00 00 00 | 0C 00 00 00 0D 00 00 00 |"
    "50 C3 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 00 10 1E E6 40 |"
    "00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 | 17 | 03 00 00 00 01 02 03";

// Writes the bytes into a memory stream and converts the whole stream into a newly allocated
// GAMBLEDATA, which Build gives to its gamble.
GAMBLEDATA* Blob(const Bytes& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    auto* data = new GAMBLEDATA{};
    ConvertWholeStreamToGambleDataMemAlloc(data, &stream);
    return data;
}

std::unique_ptr<TSyndicate> Read(const Bytes& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // WriteBuffer leaves the position at the end, so the stream is rewound to give the constructor
    // the file from its first byte.
    stream.SetPosition(0);
    return std::make_unique<TSyndicate>(&stream);
}

// Returns the reader's message, or a text no reader gives when the read succeeds, so an expected
// refusal that does not happen fails visibly.
AnsiString ReadError(const Bytes& bytes) {
    try {
        Read(bytes);
    } catch (const Exception& e) {
        return e.Message;
    }
    return "<read without error>";
}

// Store stamps the last-saved time from the clock, so callers fix the clock before comparing
// bytes.
Bytes Stored(TSyndicate& syndicate) {
    TMemoryStream stream;
    syndicate.Store(&stream);
    return stream.Bytes();
}

void PutUInt32(Bytes& bytes, size_t at, uint32_t value) {
    // Writes the value little-endian over four existing bytes. The bytes at at to at + 3 must
    // already exist.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The pieces of the example file, with the offsets the refusal cases change.
struct ExampleFile {
    Bytes bytes;
    // The history count comes right after the 70-byte head.
    size_t historyAt = 70;
    // These offsets stay zero until SpellOut records them while it appends.
    size_t memberCountAt = 0;
    size_t memberAt = 0;
    size_t gambleCountAt = 0;
    size_t gambleAt = 0;
};

const char* kHistory =
    "05/01/2024 12:00:00 - Syndicate 'Club' created.\r\n"
    "05/01/2024 12:00:00 - Member 'Ann Lee'(12), joined the syndicate. Initial Credit of \xA3"
    "5.00\r\n";

// The example file spelt out byte by byte, with a gamble record given.
ExampleFile SpellOut(const Bytes& gambleRecord) {
    ExampleFile f;
    f.bytes = Hex(kHead);
    Append(f.bytes, StreamString(kHistory));
    for (const char* text : {"Club", "Jo", "Bloggs", "Share alike."}) Append(f.bytes, StreamString(text));
    Append(f.bytes, Hex("50 46 00 00 00 00 00 00"));  // cash sum 1.8000
    Append(f.bytes, Hex("0D 00 00 00"));              // next member number 13
    Append(f.bytes, Hex("00 00 00 00 10 1E E6 40"));  // last saved 45296.5
    Append(f.bytes, Hex("02 01 01 01"));
    // Each offset is taken just before its part is appended, so it points at the count or record
    // that the refusal cases overwrite.
    f.memberCountAt = f.bytes.size();
    Append(f.bytes, Hex("01 00 00 00"));
    f.memberAt = f.bytes.size();
    Append(f.bytes, Hex(kAnnLee));
    f.gambleCountAt = f.bytes.size();
    Append(f.bytes, Hex("01 00 00 00"));
    f.gambleAt = f.bytes.size();
    Append(f.bytes, gambleRecord);
    return f;
}

ExampleFile Example() { return SpellOut(Hex(kGambleG)); }

// The example's gamble record with another plug-in name.
Bytes GambleNamed(const std::string& pluginFile) {
    // Builds a version byte of 01 and the new name, then appends the example record from byte 15
    // on. This skips the record's own version byte and its stored name, a four-byte count plus ten
    // bytes.
    Bytes record = Hex("01");
    Append(record, StreamString(pluginFile));
    const Bytes g = Hex(kGambleG);
    record.insert(record.end(), g.begin() + 15, g.end());
    return record;
}

class SyndicateFileTest : public ::testing::Test {
protected:
    SyndicateFileTest() {
        // The gamble's plug-in answers the stored status and capabilities, so
        // a read file is written back unchanged.
        folder.Install("Test", "Lotto.dll");
        // Lotto.dll is set to answer status 0 and capabilities 0x17, the values stored in the
        // example's gamble.
        folder.Configure("gambleStatus", "0");
        folder.Configure("gambleCaps", "0x17");
    }

    // The example syndicate built through the model.
    std::unique_ptr<TSyndicate> Build() {
        // The fixed clock makes the creation time and history stamps equal those of the example
        // file.
        vorntest::TFixedClock clock(kNoon);
        auto syndicate = std::make_unique<TSyndicate>("Club", "Jo", "Bloggs", 12, "Share alike.");
        // Ann takes the syndicate's first number, 12.
        TMember ann(syndicate->GetNextMemberNumber(), TDateTime(45296.0), "Ann", "Lee", Currency::FromUnits(5), "",
                    "", "", "", "", "", "", "");
        // The play count is raised for the one gamble Ann plays.
        ann.IncPlayCount();
        syndicate->AddMember(ann);
        // Raising the next number here moves it to 13, the value stored in the example.
        syndicate->RaiseNextMemberNumber();
        // Status 0 and capabilities 0x17 match the plug-in's configured answers, so the gamble
        // written here matches the stored record.
        TGamble gamble("Lotto.dll", "G", {12, 13}, Currency::FromUnits(5), Currency(), Blob({1, 2, 3}), 0, 0x17);
        syndicate->InsertGamble(gamble);
        // The cash sum has no operation of its own here: set it through a file.
        return syndicate;
    }

    vorntest::TProgramFolder folder;
    ScriptedMessages messages;
};

}  // namespace

TEST_F(SyndicateFileTest, ANewSyndicateIsModifiedNeverSavedAndHasItsCreationLine) {
    vorntest::TFixedClock clock(kNoon);
    TSyndicate syndicate("Club", "Jo", "Bloggs", 100, "Share alike.");
    EXPECT_TRUE(syndicate.IsModified());
    // A last-saved value of 0.0 marks a syndicate that has never been stored.
    EXPECT_EQ(syndicate.GetLastSaved().Val, 0.0);
    EXPECT_EQ(syndicate.GetCreated().Val, kNoon.Val);
    EXPECT_EQ(syndicate.GetNextMemberNumber(), 100);
    EXPECT_EQ(syndicate.GetMemberSortCriterion(), 2);
    EXPECT_EQ(syndicate.GetGambleSortCriterion(), 1);
    EXPECT_TRUE(syndicate.GetMemberSortAscending());
    EXPECT_TRUE(syndicate.GetGambleSortAscending());
    EXPECT_EQ(syndicate.GetManagerName(), AnsiString("Jo Bloggs"));
    ASSERT_EQ(syndicate.GetHistoryCount(), 1);
    EXPECT_EQ(syndicate.GetHistory()[0], AnsiString("05/01/2024 12:00:00 - Syndicate 'Club' created."));
}

TEST_F(SyndicateFileTest, StoreWritesTheExactFileAndClearsEveryFlag) {
    std::unique_ptr<TSyndicate> syndicate = Build();
    // The example file has a cash sum of 1.8: take it from the spelt-out
    // file so the comparison covers that field too.
    ExampleFile expected = Example();
    std::unique_ptr<TSyndicate> read = Read(expected.bytes);
    // A raw value of 18000 is the cash sum 1.8 in ten-thousandths.
    ASSERT_EQ(read->GetIndivisibleCashSum(), Currency::FromRaw(18000));

    vorntest::TFixedClock clock(kNoon);
    Bytes written = Stored(*syndicate);
    // Only the cash sum differs between the built and the spelt-out file.
    const size_t cashAt = expected.memberCountAt - 4 - 4 - 8 - 8;
    Bytes withCash = written;
    std::memcpy(&withCash[cashAt], &expected.bytes[cashAt], 8);
    EXPECT_EQ(withCash, expected.bytes);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 70), Hex(kHead));
    EXPECT_EQ(Bytes(written.begin() + static_cast<long>(expected.memberAt),
                    written.begin() + static_cast<long>(expected.memberAt + 58)),
              Hex(kAnnLee));
    // A store that succeeds clears the syndicate's, the member's and the gamble's modified flags,
    // and stamps the last-saved time from the clock.
    EXPECT_FALSE(syndicate->IsModified());
    EXPECT_EQ(syndicate->GetLastSaved().Val, kNoon.Val);
    EXPECT_FALSE(syndicate->GetMember(0).IsModified());
    EXPECT_FALSE(syndicate->GetGamble(0).IsModified());
}

TEST_F(SyndicateFileTest, ReadingTheExampleGivesEveryFieldAndWritesItBackToTheByte) {
    const ExampleFile file = Example();
    std::unique_ptr<TSyndicate> syndicate = Read(file.bytes);
    // Reading a file must not mark the syndicate as modified.
    EXPECT_FALSE(syndicate->IsModified());
    EXPECT_EQ(syndicate->GetName(), AnsiString("Club"));
    EXPECT_EQ(syndicate->GetManagerFirstName(), AnsiString("Jo"));
    EXPECT_EQ(syndicate->GetManagerSurname(), AnsiString("Bloggs"));
    EXPECT_EQ(syndicate->GetAgreement(), AnsiString("Share alike."));
    EXPECT_EQ(syndicate->GetCreated().Val, kNoon.Val);
    EXPECT_EQ(syndicate->GetLastSaved().Val, kNoon.Val);
    EXPECT_EQ(syndicate->GetNextMemberNumber(), 13);
    EXPECT_EQ(syndicate->GetHistoryCount(), 2);
    ASSERT_EQ(syndicate->GetMemberCount(), 1);
    EXPECT_EQ(syndicate->GetMember(0).GetFullName(), AnsiString("Ann Lee"));
    ASSERT_EQ(syndicate->GetGambleCount(), 1);
    EXPECT_EQ(syndicate->GetGamble(0).GetName(), AnsiString("G"));
    EXPECT_NE(syndicate->GetGamble(0).GetSmallIcon(), nullptr) << "the plug-in gave the gamble its icons";
    // The raw sum 50000 + 18000 is Ann's 5.00 credit plus the cash sum of 1.80, in
    // ten-thousandths.
    EXPECT_EQ(syndicate->GetKittyAmount(), Currency::FromRaw(50000 + 18000));
    // Two players at 5.00 each give 10.
    EXPECT_EQ(syndicate->GetStakedAmount(), Currency::FromUnits(10));
    EXPECT_TRUE(messages.shown.empty());

    vorntest::TFixedClock clock(kNoon);
    // Under the same clock, the write reproduces the input exactly, because the plug-in answers
    // the stored status and capabilities.
    EXPECT_EQ(Stored(*syndicate), file.bytes);
}

TEST_F(SyndicateFileTest, AStoreStampsLastSavedAndAReadBackHasNothingModified) {
    std::unique_ptr<TSyndicate> syndicate = Build();
    Bytes first;
    {
        // The inner clock is released at the end of the block, so only the first store runs at
        // 45301.75.
        vorntest::TFixedClock later(TDateTime(45301.75));
        first = Stored(*syndicate);
    }
    EXPECT_EQ(syndicate->GetLastSaved().Val, 45301.75);
    std::unique_ptr<TSyndicate> back = Read(first);
    EXPECT_EQ(back->GetLastSaved().Val, 45301.75);
    EXPECT_FALSE(back->IsModified());
    EXPECT_EQ(back->GetHistory().Text(), syndicate->GetHistory().Text());
    vorntest::TFixedClock later(TDateTime(45301.75));
    // Storing the read-back copy at the same time reproduces the first file byte for byte.
    EXPECT_EQ(Stored(*back), first);
}

TEST_F(SyndicateFileTest, AnEmptySyndicateStoresTwoZeroCounts) {
    vorntest::TFixedClock clock(kNoon);
    TSyndicate syndicate("Empty", "A", "B", 1, "");
    const Bytes bytes = Stored(syndicate);
    // The last eight bytes are a zero member count followed by a zero gamble count.
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), Hex("00 00 00 00 00 00 00 00"));
    std::unique_ptr<TSyndicate> back = Read(bytes);
    EXPECT_EQ(back->GetMemberCount(), 0);
    EXPECT_EQ(back->GetGambleCount(), 0);
    EXPECT_EQ(back->GetAgreement(), AnsiString());
}

TEST_F(SyndicateFileTest, TheReaderAcceptsVersionZero) {
    ExampleFile file = Example();
    // Offset 41 holds the syndicate's version byte, and memberAt and gambleAt hold the member's
    // and the gamble's. A version of 0 is read as well as 1.
    file.bytes[41] = 0;
    file.bytes[file.memberAt] = 0;
    file.bytes[file.gambleAt] = 0;
    EXPECT_EQ(Read(file.bytes)->GetMemberCount(), 1);
}

TEST_F(SyndicateFileTest, TheReaderRefusesDamagedTruncatedAndForeignFiles) {
    const ExampleFile e = Example();
    const AnsiString incompatible = "Syndicate construct error: Incompatible file type.";
    const AnsiString later = "Syndicate construct error: Attempting to load a file from a later version of Vorn";
    const AnsiString tooMany =
        "Syndicate construct error: Stream read error: a count in the file is larger than the data that follows it";
    const AnsiString badName =
        "Syndicate construct error: The file is damaged: a gamble names its plug-in by something other than a file name";
    const AnsiString badBlob = "Syndicate construct error: Gamble data is damaged: its size exceeds the file";
    // Copies the example and applies one edit, so each case differs from a good file in exactly
    // one place.
    auto changed = [&](std::function<void(Bytes&)> change) {
        Bytes b = e.bytes;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        AnsiString message;
    };
    // The player count lies 21 bytes into the gamble record: after the version byte, the 14-byte
    // plug-in name and the 6-byte gamble name.
    std::vector<Case> cases = {
        {"an empty file", {}, incompatible},
        {"a file shorter than the identifier", Bytes(e.bytes.begin(), e.bytes.begin() + 30), incompatible},
        {"one letter of the identifier in lower case", changed([](Bytes& b) { b[5] = 'f'; }), incompatible},
        {"another program's file", Hex("50 4B 03 04 14 00 00 00 08 00" + std::string(200, '0')), incompatible},
        {"an identifier count near the top", changed([](Bytes& b) { PutUInt32(b, 0, 0x7FFFFFFF); }), incompatible},
        {"a negative identifier count", changed([](Bytes& b) { PutUInt32(b, 0, 0xFFFFFFFF); }), incompatible},
        {"syndicate version 2", changed([](Bytes& b) { b[41] = 2; }), later},
        {"syndicate version 0x80", changed([](Bytes& b) { b[41] = 0x80; }), later},
        {"member version 2", changed([&](Bytes& b) { b[e.memberAt] = 2; }), later},
        {"gamble version 0xFF", changed([&](Bytes& b) { b[e.gambleAt] = 0xFF; }), later},
        {"a history longer than the file", changed([&](Bytes& b) { PutUInt32(b, e.historyAt, 0x7FFFFFF0); }),
         "Syndicate construct error: Stream read error: text longer than the data"},
        {"a member count beyond the data", changed([&](Bytes& b) { PutUInt32(b, e.memberCountAt, 0xFFFFFFFF); }),
         tooMany},
        {"a member count one too many", changed([&](Bytes& b) { PutUInt32(b, e.memberCountAt, 5); }), tooMany},
        {"a gamble count beyond the data", changed([&](Bytes& b) { PutUInt32(b, e.gambleCountAt, 0x40000000); }),
         tooMany},
        {"a player count beyond the data", changed([&](Bytes& b) { PutUInt32(b, e.gambleAt + 21, 0x20000000); }),
         tooMany},
        {"a blob longer than the file", changed([&](Bytes& b) { PutUInt32(b, b.size() - 7, 4); }), badBlob},
        {"a negative blob size", changed([&](Bytes& b) { PutUInt32(b, b.size() - 7, 0xFFFFFFFE); }), badBlob},
        {"a plug-in in a parent folder", SpellOut(GambleNamed("../Lotto.dll")).bytes, badName},
        {"a plug-in by absolute path", SpellOut(GambleNamed("/tmp/Lotto.dll")).bytes, badName},
        {"a plug-in in a sub-folder", SpellOut(GambleNamed("Lotto\\Lotto.dll")).bytes, badName},
        {"a plug-in with a control character", SpellOut(GambleNamed("Lot\x01to.dll")).bytes, badName},
        {"a plug-in that is not a .dll", SpellOut(GambleNamed("Lotto.so")).bytes, badName},
        {"a plug-in without a name", SpellOut(GambleNamed("")).bytes, badName},
        {"a gamble whose plug-in is missing", SpellOut(GambleNamed("Euro.dll")).bytes,
         "Syndicate construct error: Plugin for gamble 'G' failed to load."},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.bytes), c.message) << c.what;
}

TEST_F(SyndicateFileTest, AMissingPluginIsNamedBeforeTheFileIsRefused) {
    // Euro.dll is not installed. A message naming its full path in the program folder is shown
    // before the read is refused.
    ReadError(SpellOut(GambleNamed("Euro.dll")).bytes);
    EXPECT_EQ(messages.Texts(), std::vector<AnsiString>{"Unable to load the gambles' plugin, need file : " +
                                                        folder.GamePath("Euro.dll") + "."});
}

TEST_F(SyndicateFileTest, AnEntryItsPluginRefusesIsKeptAsStoredAndTheRestReadAsUsual) {
    // Two gambles: "G" of Lotto.dll, whose plug-in refuses the entry while
    // writing other bytes, and "H" of Sound.dll, read as usual.
    folder.Install("Test", "Sound.dll");
    // Lotto.dll's status query refuses the entry. The other two settings give the answers 0x5A and
    // 0x01 for Sound.dll.
    folder.Configure("result.GetGambleStatus@Lotto.dll", "0");
    folder.Configure("gambleStatus", "0x5A");
    folder.Configure("gambleCaps", "0x01");
    Bytes h = GambleNamed("Sound.dll");
    // Byte 19 is the one letter of the gamble's name, after the 15-byte start and a four-byte
    // count. Changing it makes the second gamble "H".
    h[19] = 'H';
    ExampleFile file = Example();
    // The gamble count is raised to 2 before H's record is appended after G's.
    PutUInt32(file.bytes, file.gambleCountAt, 2);
    Append(file.bytes, h);

    std::unique_ptr<TSyndicate> syndicate = Read(file.bytes);
    ASSERT_EQ(syndicate->GetGambleCount(), 2);
    EXPECT_EQ(syndicate->GetGamblesWithUnreadEntries(), std::vector<AnsiString>{"G"});
    const TGamble& kept = syndicate->GetGamble(0);
    EXPECT_EQ(kept.GetStatus(), 0x00) << "the stored status";
    EXPECT_EQ(kept.GetCaps(), 0x17) << "the stored capabilities";
    EXPECT_EQ(kept.GetData()->Size, 3);
    EXPECT_NE(kept.GetSmallIcon(), nullptr) << "the plug-in loaded and gave the icons";
    const TGamble& sound = syndicate->GetGamble(1);
    EXPECT_EQ(sound.GetName(), AnsiString("H"));
    EXPECT_EQ(sound.GetStatus(), 0x5A);
    EXPECT_EQ(sound.GetCaps(), 0x01);
    EXPECT_FALSE(syndicate->IsModified());
    EXPECT_TRUE(messages.shown.empty()) << "the reader tells nothing; the main window does";

    // Written back, the kept gamble is the record that was read, byte for byte.
    vorntest::TFixedClock clock(kNoon);
    const Bytes stored = Stored(*syndicate);
    const size_t gAt = file.gambleAt;
    const size_t hAt = file.bytes.size() - h.size();
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<long>(hAt)),
              Bytes(file.bytes.begin(), file.bytes.begin() + static_cast<long>(hAt)));
    // G's stretch of the written file is the example record as it was read, not the plug-in's new
    // bytes.
    EXPECT_EQ(Bytes(stored.begin() + static_cast<long>(gAt), stored.begin() + static_cast<long>(hAt)), Hex(kGambleG));
    // Reading the written file again still lists G as having an unread entry.
    EXPECT_EQ(Read(stored)->GetGamblesWithUnreadEntries(), std::vector<AnsiString>{"G"});
}

TEST_F(SyndicateFileTest, APluginWithoutTheStatusQueryOrThatRaisesRefusesTheFile) {
    // This plug-in lacks the status query, so the file is refused without any message being shown.
    folder.Install("VersionOnly", "Lotto.dll");
    EXPECT_EQ(ReadError(Example().bytes), AnsiString("Syndicate construct error: Plugin for gamble 'G' failed to load."));
    EXPECT_TRUE(messages.shown.empty()) << "a loaded plug-in without the export shows nothing";
    folder.Install("Test", "Lotto.dll");
    // An exception raised inside GetGambleCaps passes its text through into the reader's message.
    // The library is then no longer loaded.
    folder.Configure("throwlocal.GetGambleCaps", "blob unreadable");
    EXPECT_EQ(ReadError(Example().bytes), AnsiString("Syndicate construct error: blob unreadable"));
    EXPECT_FALSE(IsLibraryLoaded(folder.GamePath("Lotto.dll")));
}

TEST_F(SyndicateFileTest, EveryTruncationIsRefusedWithTheReadersError) {
    const Bytes full = Example().bytes;
    // Every prefix is tried, from the empty file to one byte short of the whole.
    for (size_t length = 0; length < full.size(); ++length) {
        const AnsiString message = ReadError(Bytes(full.begin(), full.begin() + static_cast<long>(length)));
        // SubString counts from 1, and 27 characters cover the whole "Syndicate construct error: "
        // prefix.
        EXPECT_EQ(message.SubString(1, 27), AnsiString("Syndicate construct error: ")) << "length " << length;
    }
}

TEST_F(SyndicateFileTest, FilesThatOnceCrashedTheReaderAreRefusedCleanly) {
    // Each regular file in the regressions folder, other than README, must be refused with the
    // reader's prefix.
    const std::filesystem::path folderPath = std::filesystem::path(VORN_SYNDICATE_FUZZ_INPUTS) / "regressions";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folderPath)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README") continue;
        ++files;
        const AnsiString message = ReadError(vorntest::ReadFileBytes(entry.path().string()));
        EXPECT_EQ(message.SubString(1, 27), AnsiString("Syndicate construct error: ")) << entry.path();
    }
    // At least one file is required, so an empty or misplaced folder does not let the test pass
    // with nothing checked.
    EXPECT_GT(files, 0);
}

// ---- saving soundly ----

namespace {

// A stream that fails after a number of bytes, as a full disk does.
class FailingStream : public TMemoryStream {
public:
    explicit FailingStream(int64_t limit) : limit_(limit) {}
    int64_t Write(const void* buffer, int64_t count) override {
        // A write that would take the stream past the limit is refused whole and reports 0 bytes.
        // Bytes already written stay in place.
        if (Size() + count > limit_) return 0;
        return TMemoryStream::Write(buffer, count);
    }

private:
    int64_t limit_;
};

}  // namespace

TEST_F(SyndicateFileTest, AFailedWriteLeavesTheSyndicateModifiedAndUnpruned) {
    std::unique_ptr<TSyndicate> syndicate = Build();
    // The pruning settings supplier applies only during this store, and is reset to nullptr before
    // the checks.
    vorn::SetHistoryPruningSettings([] { return vorn::THistoryPruningSettings{false, 200, 1}; });
    vorntest::TFixedClock later(TDateTime(45400.0));
    // A limit of 100 bytes fails the store early, since the head alone takes 70.
    FailingStream stream(100);
    EXPECT_THROW(syndicate->Store(&stream), EWriteError);
    vorn::SetHistoryPruningSettings(nullptr);
    EXPECT_TRUE(syndicate->IsModified());
    // After the failed store, at least one of the member or the gamble still carries its modified
    // flag.
    EXPECT_TRUE(syndicate->GetMember(0).IsModified() || syndicate->GetGamble(0).IsModified());
    EXPECT_EQ(syndicate->GetLastSaved().Val, 0.0);
    // The history is not pruned by a store that fails: it keeps both of its lines.
    EXPECT_EQ(syndicate->GetHistoryCount(), 2);
}

TEST_F(SyndicateFileTest, SavingToAFileWritesTheSameBytesAndNeverDamagesTheOldFile) {
    std::unique_ptr<TSyndicate> syndicate = Build();
    const std::string path = folder.Folder() + "Club.syn";
    // An earlier file with three bytes already stands at the target path and must be replaced.
    vorntest::WriteFileBytes(path, Hex("01 02 03"));
    vorntest::TFixedClock clock(kNoon);
    syndicate->SaveToFile(AnsiString::FromUtf8(path));
    EXPECT_FALSE(syndicate->IsModified());
    const Bytes onDisk = vorntest::ReadFileBytes(path);
    EXPECT_EQ(Stored(*syndicate), onDisk);

    std::unique_ptr<TSyndicate> back = TSyndicate::ReadFile(AnsiString::FromUtf8(path));
    EXPECT_EQ(back->GetName(), AnsiString("Club"));

    // A target that cannot be replaced: the error comes out, nothing changes.
    back->SetName("Club Two");
    const std::string blocked = folder.Folder() + "Blocked.syn";
    // A directory with contents at the target name cannot be replaced by a file, so SaveToFile
    // throws.
    std::filesystem::create_directories(blocked + "/inside");
    EXPECT_THROW(back->SaveToFile(AnsiString::FromUtf8(blocked)), EWriteError);
    EXPECT_TRUE(back->IsModified());
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    // The file saved earlier keeps its bytes after the failed save to the other path.
    EXPECT_EQ(vorntest::ReadFileBytes(path), onDisk);
}

TEST_F(SyndicateFileTest, ReadingAMissingFileRaisesTheFileError) {
    EXPECT_THROW(TSyndicate::ReadFile(AnsiString::FromUtf8(folder.Folder() + "None.syn")), EFOpenError);
}

// ---- properties and totals ----

TEST_F(SyndicateFileTest, PropertyChangesWriteHistoryOnlyWhenSomethingChanged) {
    std::unique_ptr<TSyndicate> syndicate = Read(Example().bytes);
    // 45297.25 is 06/01/2024 06:00:00: kNoon's 45296.5 plus 0.75 of a day, which is 18 hours.
    vorntest::TFixedClock clock(TDateTime(45297.25));
    syndicate->SetName("Club");
    syndicate->SetManager("Jo", "Bloggs");
    syndicate->SetAgreement("Share alike.");
    // Setting the values already held records no history and leaves the syndicate unmodified.
    EXPECT_FALSE(syndicate->IsModified());
    EXPECT_EQ(syndicate->GetHistoryCount(), 2);

    syndicate->SetName("Club Two");
    syndicate->SetManager("Jo", "Smith");
    syndicate->SetAgreement("Share and share alike.");
    EXPECT_TRUE(syndicate->IsModified());
    const TStringList& h = syndicate->GetHistory();
    ASSERT_EQ(h.Count(), 5);
    EXPECT_EQ(h[2], AnsiString("06/01/2024 06:00:00 - Syndicate name changed from 'Club' to 'Club Two'."));
    EXPECT_EQ(h[3], AnsiString("06/01/2024 06:00:00 - Manager's name changed to Jo Smith"));
    EXPECT_EQ(h[4], AnsiString("06/01/2024 06:00:00 - Syndicate Agreement Changed."));
}

TEST_F(SyndicateFileTest, TheKittyCountsSuspendedAndLeavingMembers) {
    vorntest::TFixedClock clock(kNoon);
    TSyndicate syndicate("Club", "Jo", "Bloggs", 1, "");
    for (int i = 0; i < 3; ++i) {
        TMember m(i + 1, kNoon, "A", "B", Currency::FromUnits(i + 1), "", "", "", "", "", "", "", "");
        if (i == 1) m.SetSuspended(true);
        if (i == 2) m.SetLeaving(true);
        syndicate.AddMember(m);
    }
    // The kitty counts every credit: 1 + 2 + 3 = 6, including the suspended and the leaving
    // member.
    EXPECT_EQ(syndicate.GetKittyAmount(), Currency::FromUnits(6));
}

TEST_F(SyndicateFileTest, NewMembershipNumbersNeverRepeatAnExistingOne) {
    // A damaged file whose next number (5) is below the member's number (12).
    ExampleFile file = Example();
    // memberCountAt − 4 − 8 − 4 is the next-member-number field, found by stepping back over four
    // bytes, the 8-byte last-saved time and the field itself.
    PutUInt32(file.bytes, file.memberCountAt - 4 - 8 - 4, 5);
    std::unique_ptr<TSyndicate> syndicate = Read(file.bytes);
    // Reading raises the next number to one above the highest member number, 12.
    EXPECT_EQ(syndicate->GetNextMemberNumber(), 13);
    syndicate->RaiseNextMemberNumber();
    // 13 is still unused, so raising keeps it at 13.
    EXPECT_EQ(syndicate->GetNextMemberNumber(), 13);

    TMember next(syndicate->GetNextMemberNumber(), kNoon, "B", "C", Currency(), "", "", "", "", "", "", "", "");
    syndicate->AddMember(next);
    syndicate->RaiseNextMemberNumber();
    // Once 13 belongs to a member, the next number moves on to 14.
    EXPECT_EQ(syndicate->GetNextMemberNumber(), 14);
}
