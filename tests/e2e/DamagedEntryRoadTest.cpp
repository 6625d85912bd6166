// Gambles whose entries their games cannot read, in syndicate files opened
// with the four built plug-ins in the program's Games/ folder: entries cut
// short, with a count or a length set to 0x7fffffff, or with a byte flipped.
// Every such file opens; a gamble whose entry could not be read keeps its
// status and its entry as the file stored them, the manager is told once
// which gambles they are, no action on them changes their bytes or anyone's
// money, and saving writes them back byte for byte. A gamble whose plug-in
// cannot be loaded still refuses the whole file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GambleReportOptionsUnit.h"
#include "app/MainForm.h"
#include "model/Gamble.h"
#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/Registry.h"
#include "platform/Streams.h"
#include "tests/e2e/RoadTestSupport.h"
#include "tests/plugins/support/StreamBytes.h"
#include "tests/support/DialogScript.h"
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
using vorntest::Trigger;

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

// A cash wager on the Derby for 10.00, not yet bought.
const Bytes& CashWager() {
    static const Bytes wager =
        Hex("06 00 00 00 57 61 67 65 72 00 | 04 00 00 00 31 2E 30 00 | 00 00 00 00 00 00 00 00 00 00 00 00 |"
            "06 00 00 00 44 65 72 62 79 00 | 00 00 00 00 94 30 E6 40 | A0 86 01 00 00 00 00 00 |"
            "00 00 00 00 00 00 00 00 | 00");
    return wager;
}

Bytes Cut(const Bytes& entry, size_t length) {
    return Bytes(entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(length));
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
        damages.push_back({"cut to " + std::to_string(length) + " bytes", Cut(sound, length), true});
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

// A syndicate file without its history, which every change adds to: from
// the syndicate's name on to the last gamble.
Bytes AfterHistory(const Bytes& file) {
    constexpr size_t kHistoryAt = 70;
    uint32_t count = 0;
    for (int i = 0; i < 4; ++i) count |= static_cast<uint32_t>(file.at(kHistoryAt + i)) << (8 * i);
    const size_t end = kHistoryAt + 4 + (count > 1 ? count : 0);
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(end), file.end());
}

// A gamble as a syndicate file stores it.
struct TStored {
    const char* Plugin;
    const char* Name;
    Bytes Entry;
    uint8_t Status;
    uint8_t Caps;
    std::vector<int32_t> Players;
};

// What no action on a gamble with an unread entry may change: every
// gamble's name, status, capabilities and entry, every member's credit and
// play count, the cash sum and the history.
struct TSnapshot {
    std::vector<std::string> Gambles;
    std::vector<Bytes> Entries;
    std::vector<std::string> Members;
    Currency CashSum;
    int HistoryLines = 0;
    bool operator==(const TSnapshot&) const = default;
};

TSnapshot SnapshotOf(const TSyndicate& s) {
    TSnapshot snap;
    for (const TGamble& g : s.GetGambles()) {
        snap.Gambles.push_back(g.GetName().ToUtf8() + " " + std::to_string(g.GetStatus()) + " " +
                               std::to_string(g.GetCaps()));
        snap.Entries.push_back(vorntest::BlobBytes(g));
    }
    for (const vorn::TMember& m : s.GetMembers())
        snap.Members.push_back(std::to_string(m.GetNumber()) + " " + std::to_string(m.GetCredit().Val) + " " +
                               std::to_string(m.GetPlayCount()));
    snap.CashSum = s.GetIndivisibleCashSum();
    snap.HistoryLines = s.GetHistoryCount();
    return snap;
}

std::string Told(const std::vector<const char*>& names) {
    std::string text;
    for (const char* name : names) {
        if (!text.empty()) text += "\n";
        text += std::string("The entry of the gamble '") + name + "' could not be read and is kept as it is.";
    }
    return text;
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
        Printer()->SetPdfOutput("");
        vregistry::SetStoreFile(AnsiString());
        vclock::SetFixedNow(std::nullopt);
    }

    // "Club": members 100 to 103 with 20.00, 30.00, 40.00 and 50.00, and the
    // gambles at 5.00 a player in that order, saved as file + ".syn" where
    // the program keeps its syndicates; answers its path.
    std::string SaveClub(const std::string& file, const std::vector<TStored>& gambles) const {
        auto club = vorntest::NewSyndicate();
        for (int64_t pence : {2000, 3000, 4000, 5000}) vorntest::AddMember(*club, Cents(pence));
        for (const TStored& g : gambles)
            club->InsertGamble(TGamble(g.Plugin, g.Name, g.Players, Cents(500), Currency(),
                                       vorntest::GambleDataOf(g.Entry), g.Status, g.Caps));
        const std::string path = program.DataFolder() + "Syndicates/" + file + ".syn";
        club->SaveToFile(AnsiString::FromUtf8(path));
        return path;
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
    vorntest::TDialogScript script;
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

TEST_F(DamagedEntryRoadTest, TheMainWindowOpensTellsOnceAndSavesTheEntriesBackByteForByte) {
    Bytes euroCount = Shapes()[1].Entry;
    PutUInt32(euroCount, 19, 0x7fffffff);
    const std::string path = SaveClub("Club", {
        {"Lotto.dll", "Lotto sound", Shapes()[0].Entry, 0x00, 0x17, {100, 101}},
        {"Lotto.dll", "Lotto cut", Cut(Shapes()[0].Entry, 40), 0x31, 0x17, {100, 101}},
        {"Euro.dll", "Euro count", euroCount, 0x01, 0x17, {102}},
        {"Cash.dll", "Cash cut", Cut(CashWager(), 30), 0x01, 0x06, {103}},
    });
    // A first reading settles the sound gamble's status as its game tells it.
    TSyndicate::ReadFile(AnsiString::FromUtf8(path))->SaveToFile(AnsiString::FromUtf8(path));
    const Bytes opened = vorntest::ReadFileBytes(path);
    const std::string told = Told({"Lotto cut", "Euro count", "Cash cut"});

    auto f = MakeForm();
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(path)), prGoOn);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.ToUtf8(), told);
    EXPECT_EQ(messages.shown[0].type, mtWarning);
    EXPECT_EQ(f->GambleListBox->count(), 4);
    EXPECT_EQ(f->MemberListView->topLevelItemCount(), 4);
    EXPECT_FALSE(f->Syndicate->IsModified());
    EXPECT_EQ(f->Syndicate->GetGamble(1).GetStatus(), 0x31);
    EXPECT_EQ(vorntest::BlobBytes(f->Syndicate->GetGamble(2)), euroCount);

    // The timer's queries tell nothing more; the manager notes something and
    // saves.
    f->MainTimerTimer();
    messages.AnswerQuery(true, "Looked at the gambles");
    Trigger(*f, "SyndicateAddHistItemAction");
    Trigger(*f, "FileSaveSynAction");
    std::vector<std::string> boxes;
    for (const ScriptedMessages::Shown& shown : messages.shown)
        if (shown.kind != ScriptedMessages::Shown::Query) boxes.push_back(shown.text.ToUtf8());
    EXPECT_EQ(boxes, std::vector<std::string>{told}) << "told once";
    EXPECT_FALSE(f->Syndicate->IsModified());
    EXPECT_EQ(AfterHistory(vorntest::ReadFileBytes(path)), AfterHistory(opened));

    // Opened again in a new window: the same gambles, told again.
    f.reset();
    Settle();
    messages.shown.clear();
    auto g = MakeForm();
    ASSERT_EQ(g->OpenSyndicateFile(AnsiString::FromUtf8(path)), prGoOn);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.ToUtf8(), told);
    EXPECT_EQ(SnapshotOf(*g->Syndicate).Entries,
              (std::vector<Bytes>{Shapes()[0].Entry, Cut(Shapes()[0].Entry, 40), euroCount, Cut(CashWager(), 30)}));
}

TEST_F(DamagedEntryRoadTest, AGambleWhosePluginCannotBeLoadedStillRefusesTheWholeFile) {
    const std::string path = SaveClub("Club", {
        {"Lotto.dll", "Lotto cut", Cut(Shapes()[0].Entry, 40), 0x31, 0x17, {100}},
        {"Euro.dll", "Euro sound", Shapes()[1].Entry, 0x00, 0x17, {101}},
    });
    // The game was removed: its library is no longer in the games folder.
    fs::rename(program.GamesFolder() + "Euro.dll", program.GamesFolder() + "Euro.ldd");
    auto f = MakeForm();
    ASSERT_EQ(f->GameListBox->count(), 3);
    // The file handed over by a later copy of the program.
    QByteArray handed = QByteArray::fromStdString(path);
    handed.append('\0');
    f->WMCopyData(10000, handed);
    ASSERT_TRUE(vorntest::WaitFor([&] { return f->PostedFiles().empty() && messages.shown.size() >= 2; }));
    Settle();
    EXPECT_EQ(f->Syndicate, nullptr);
    // The gamble's message first, then the file fails; the entry that could
    // not be read is not told of a file that did not open.
    EXPECT_EQ(messages.Texts(), (std::vector<AnsiString>{
                                    "Unable to load the gambles' plugin, need file : " +
                                        program.GamePath("Euro.dll") + ".",
                                    "Syndicate construct error: Plugin for gamble 'Euro sound' failed to load."}));
}

TEST_F(DamagedEntryRoadTest, NoActionOnAGambleWithAnUnreadEntryChangesItsBytesOrAnyonesMoney) {
    // For each game, an unbought gamble, one with winnings and a finished
    // one, each with an entry its game cannot read.
    struct TGameCase {
        const char* Plugin;
        Bytes Entry;
        uint8_t Caps;
    };
    const std::vector<TGameCase> games = {{"Lotto.dll", Cut(Shapes()[0].Entry, 40), 0x17},
                                          {"Euro.dll", Cut(Shapes()[1].Entry, 40), 0x17},
                                          {"Kestrel.dll", Cut(Shapes()[2].Entry, 40), 0x17},
                                          {"Cash.dll", Cut(CashWager(), 30), 0x06}};
    const char* const kinds[] = {"unbought", "won", "finished"};
    const uint8_t statuses[] = {0x00, 0x07, 0x03};
    const std::vector<int32_t> players[] = {{100, 101}, {102, 103}, {100, 103}};
    std::vector<std::string> names;
    for (const TGameCase& game : games)
        for (const char* kind : kinds) names.push_back(std::string(game.Plugin) + " " + kind);
    std::vector<TStored> stored;
    for (size_t i = 0; i < names.size(); ++i) {
        const TGameCase& game = games[i / 3];
        stored.push_back({game.Plugin, names[i].c_str(), game.Entry, statuses[i % 3], game.Caps, players[i % 3]});
    }
    const std::string path = SaveClub("Club", stored);

    auto f = MakeForm();
    ASSERT_EQ(f->OpenSyndicateFile(AnsiString::FromUtf8(path)), prGoOn);
    ASSERT_EQ(f->Syndicate->GetGamblesWithUnreadEntries().size(), stored.size());
    Printer()->SetPdfOutput(AnsiString::FromUtf8(program.DataFolder() + "tickets.pdf"));
    PrintersAvailable = true;
    messages.shown.clear();
    const TSnapshot before = SnapshotOf(*f->Syndicate);

    auto act = [&](int row, const char* action) {
        SCOPED_TRACE(names[static_cast<size_t>(row)] + ": " + action);
        f->SelectGamble(row);
        f->UpdateActionStates();
        Trigger(*f, action);
        Settle();
        EXPECT_TRUE(SnapshotOf(*f->Syndicate) == before);
        EXPECT_FALSE(f->Syndicate->IsModified());
        EXPECT_EQ(vorn::PluginCallDepth(), 0);
    };
    auto report = [&] {
        script.Then<TGambleReportOptionsForm>([](TGambleReportOptionsForm& d) {
            d.SaveToDiskCheckBox->click();
            d.NextButton->click();
        });
    };
    for (size_t g = 0; g < games.size(); ++g) {
        const int unbought = static_cast<int>(3 * g), won = unbought + 1, finished = unbought + 2;
        act(unbought, "GambleDisplayAction");
        act(unbought, "GamblePurchaseAction");
        if (games[g].Caps & GambleCaps::CanPrintTickets) act(unbought, "GamblePrintTicketsAction");
        if (games[g].Caps & GambleCaps::CanTemplateFromGamble) act(unbought, "GambleTemplateFromAction");
        act(won, "GambleCollectAction");
        report();
        act(won, "GambleCreateReportAction");
        // Confirming asks for the final report first; the report that
        // cannot be made keeps the gamble.
        messages.Answer(mrYes);
        report();
        act(finished, "GambleCancelConfirmAction");
        // The timer's status query of every gamble of the game.
        EXPECT_FALSE(f->Syndicate->RefreshGamblesOfLibrary(f->Syndicate->GetGamble(unbought).GetPluginPath(), true, 0));
        EXPECT_TRUE(SnapshotOf(*f->Syndicate) == before);
    }
    EXPECT_EQ(script.Remaining(), 0);
    EXPECT_TRUE(script.Problems().isEmpty()) << script.Problems().join("; ").toStdString();
    std::vector<std::string> said;
    // What was said: the program's question before confirming, and the one
    // export that reports a damaged entry, the cash wager's report.
    for (const AnsiString& text : messages.Texts()) said.push_back(text.ToUtf8());
    const std::string question = "You have not produced a final report for this gamble, would you like to create one?";
    const std::string cashReport = "There was a failure in the cash gamble plugin report creation : Stream read error";
    EXPECT_EQ(said, (std::vector<std::string>{question, question, question, cashReport, question, cashReport}));
}

}  // namespace
