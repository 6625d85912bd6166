// The cash wager: its stream byte for byte, the streams it refuses, and the
// whole life of its status byte.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/Streams.h"
#include "plugins/cash/Cashgambleclasses.h"
#include "tests/support/TestSupport.h"

namespace {

using cashG::TWager;
using vorntest::Hex;

// StreamOf writes into a fresh memory stream; Read fills one and rewinds it, since the reading
// constructor starts at the current position.
std::vector<uint8_t> StreamOf(const TWager& wager) {
    TMemoryStream stream;
    wager.Write(&stream);
    return stream.Bytes();
}

TWager Read(const std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    return TWager(&stream);
}

// "Derby", Saturday 1 June 2024 at 15:00, a stake of 10.00.
const std::vector<uint8_t> kDerby = Hex(
    "06 00 00 00 57 61 67 65 72 00 | 04 00 00 00 31 2E 30 00 | 00 00 00 00 00 00 00 00 00 00 00 00 |"
    "06 00 00 00 44 65 72 62 79 00 | 00 00 00 00 94 30 E6 40 | A0 86 01 00 00 00 00 00 |"
    "00 00 00 00 00 00 00 00 | 00");

// A new wager has zero winnings and status 0 and writes exactly the bytes of kDerby; the last line
// checks the table's own length.
TEST(CashWagerStreamTest, WritesTheDocumentedBytes) {
    const TWager derby(Currency::FromUnits(10), TDateTime(45444.625), "Derby");
    EXPECT_EQ(derby.Winnings, Currency());
    EXPECT_EQ(derby.Status, 0);
    EXPECT_EQ(StreamOf(derby), kDerby);
    ASSERT_EQ(kDerby.size(), 65u);
}

TEST(CashWagerStreamTest, ReadsBackEveryField) {
    // Uses a stake with all four raw places, negative winnings, status 0x63 and a description byte
    // above 0x7F, so each field round-trips at values the Derby bytes do not cover.
    TWager settled(Currency::FromRaw(123456789), TDateTime(45444.875), "Cup final \xA3 at the ground");
    settled.Winnings = Currency::FromRaw(-5);
    settled.Status = 0x63;
    const TWager back = Read(StreamOf(settled));
    EXPECT_EQ(back.Description, settled.Description);
    EXPECT_EQ(back.EventTime.Val, settled.EventTime.Val);
    EXPECT_EQ(back.Stake, settled.Stake);
    EXPECT_EQ(back.Winnings, settled.Winnings);
    EXPECT_EQ(back.Status, settled.Status);

    const TWager derby = Read(kDerby);
    EXPECT_EQ(derby.Description, AnsiString("Derby"));
    EXPECT_EQ(derby.Stake, Currency::FromUnits(10));
}

TEST(CashWagerStreamTest, AnEmptyDescriptionIsTheCountOneAlone) {
    const std::vector<uint8_t> bytes = StreamOf(TWager(Currency::FromUnits(1), TDateTime(45000.5), ""));
    // The description count sits at bytes 30 to 33, after the type at 0 to 9, the version at 10 to
    // 17 and twelve reserved bytes; Derby's count, five characters and closing byte take 10 bytes,
    // the empty text's count alone 4, so 65 - 6 = 59, and "abc" takes 8 for 63.
    ASSERT_EQ(bytes.size(), 59u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 30, bytes.begin() + 34), Hex("01 00 00 00"));
    EXPECT_EQ(Read(bytes).Description, AnsiString());
    // The size follows the description alone, so a rewrite of the same
    // wager keeps it.
    EXPECT_EQ(StreamOf(TWager(Currency::FromUnits(7), TDateTime(1.0), "abc")).size(), 63u);
}

// The stream with one field replaced.
std::vector<uint8_t> Splice(const std::vector<uint8_t>& bytes, size_t at, size_t length, const std::string& hex) {
    // Keeps the bytes before at, puts the given hex in place of length bytes and keeps the rest,
    // so sizes may differ: swapping the 8-byte version for "01 00 00 00" makes the stream 4 bytes
    // shorter.
    std::vector<uint8_t> out(bytes.begin(), bytes.begin() + static_cast<long>(at));
    const std::vector<uint8_t> middle = Hex(hex);
    out.insert(out.end(), middle.begin(), middle.end());
    out.insert(out.end(), bytes.begin() + static_cast<long>(at + length), bytes.end());
    return out;
}

TEST(CashWagerStreamTest, RefusesStreamsOfAnotherKind) {
    const AnsiString wrongType = cashG::kWrongTypeText;
    const AnsiString laterVersion = cashG::kLaterVersionText;
    const AnsiString readError = "";  // a short read: the stream's own error
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        AnsiString message;
    };
    // Each case changes one field and keeps the rest of kDerby: an empty or differently spelled
    // type is the wrong type, an empty version counts as a later version, and a huge description
    // count asks for more bytes than remain.
    const Case cases[] = {
        {"other case", Splice(kDerby, 0, 10, "06 00 00 00 77 61 67 65 72 00"), wrongType},
        {"longer type", Splice(kDerby, 0, 10, "07 00 00 00 57 61 67 65 72 73 00"), wrongType},
        {"no type", Splice(kDerby, 0, 10, "01 00 00 00"), wrongType},
        {"later version", Splice(kDerby, 10, 8, "04 00 00 00 31 2E 31 00"), laterVersion},
        {"no version", Splice(kDerby, 10, 8, "01 00 00 00"), laterVersion},
        {"empty stream", {}, readError},
        {"description longer than the data", Splice(kDerby, 30, 10, "FF FF FF 7F 44"), readError},
        {"missing status", std::vector<uint8_t>(kDerby.begin(), kDerby.end() - 1), readError},
        {"cut in the reserved bytes", std::vector<uint8_t>(kDerby.begin(), kDerby.begin() + 25), readError},
    };
    // The EReadError clause comes first, so a short read ends there; a case expecting a short read
    // passes only in that clause, and one expecting a text passes only when another Exception
    // carries exactly that text.
    for (const Case& c : cases) {
        try {
            Read(c.bytes);
            ADD_FAILURE() << c.name << ": read";
        } catch (const EReadError& e) {
            EXPECT_TRUE(c.message.IsEmpty()) << c.name << ": " << e.Message.ToUtf8();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.message) << c.name;
        }
    }
}

// Every prefix of kDerby, from empty to one byte short, must fail as a short read, so no field
// boundary lets a cut stream pass as a whole wager.
TEST(CashWagerStreamTest, EveryCutOfAStreamIsAReadError) {
    for (size_t length = 0; length < kDerby.size(); ++length) {
        const std::vector<uint8_t> cut(kDerby.begin(), kDerby.begin() + static_cast<long>(length));
        EXPECT_THROW(Read(cut), EReadError) << length;
    }
}

// Reading starts at position 4, after the four leading bytes, and must stop just past the wager's
// 65 bytes, at 69, leaving the trailing byte unread.
TEST(CashWagerStreamTest, ReadsFromTheStreamPosition) {
    TMemoryStream stream;
    stream.WriteUInt32(0xDEADBEEF);
    stream.WriteBuffer(kDerby.data(), static_cast<int64_t>(kDerby.size()));
    stream.WriteUInt8(0x77);
    stream.SetPosition(4);
    const TWager derby(&stream);
    EXPECT_EQ(derby.Description, AnsiString("Derby"));
    EXPECT_EQ(stream.Position(), 4 + static_cast<int64_t>(kDerby.size()));
}

// ---- the life of the status byte ----

constexpr double kNow = 45444.5;  // Saturday 1 June 2024, noon
constexpr double kHour = 1.0 / 24.0;

enum class Op { Purchase, StatusQuery, Won, Lost, Collect, Report, ResetFinal, AddOutstanding };

struct StatusCase {
    const char* name;
    uint8_t before;
    double eventOffset;  // event time minus now
    Op op;
    uint8_t after;
    bool answer;  // changed / collected; unused for the void operations
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class CashWagerStatusTest : public ::testing::TestWithParam<StatusCase> {
protected:
    // Each eventOffset is measured from this fixed now, so the cases at offset 0 fall exactly on
    // the event moment.
    void SetUp() override { vclock::SetFixedNow(TDateTime(kNow)); }
    void TearDown() override { vclock::SetFixedNow(std::nullopt); }
};

TEST_P(CashWagerStatusTest, MovesAsTheRulesSay) {
    const StatusCase& c = GetParam();
    TWager wager(Currency::FromUnits(5), TDateTime(kNow + c.eventOffset), "Boat race");
    wager.Status = c.before;
    wager.Winnings = Currency::FromUnits(2);
    // answer starts at the expected value, so operations returning nothing leave it equal and only
    // the returning ones are really compared.
    bool answer = c.answer;
    switch (c.op) {
        case Op::Purchase: wager.RecordPurchase(); break;
        case Op::StatusQuery: answer = wager.NoteOutstandingResult(); break;
        case Op::Won: wager.SetWon(Currency::FromRaw(255000)); break;
        case Op::Lost: wager.SetLost(); break;
        case Op::Collect: answer = wager.CollectWinnings(); break;
        case Op::Report: answer = wager.MarkReportProduced(); break;
        case Op::ResetFinal: wager.ClearFinalReport(); break;
        case Op::AddOutstanding: answer = wager.AddFlags(GambleStatus::ResultOutstanding); break;
    }
    EXPECT_EQ(static_cast<int>(wager.Status), static_cast<int>(c.after));
    EXPECT_EQ(answer, c.answer);
    if (c.op == Op::Won) {
        EXPECT_EQ(wager.Winnings, Currency::FromRaw(255000));
    }
}

// Traced from the rows: a purchase gives 0x01, or 0x11 once the event has passed; a query turns
// 0x01 into 0x11 only after the event and answers true only on that change; a win gives 0x05 and a
// loss 0x03, even from 0x15; collecting turns 0x05 into 0x03; a report adds 0x20 before the end
// and makes 0x63 after it, answering false when nothing changes; the reset clears only 0x40.
INSTANTIATE_TEST_SUITE_P(
    Life, CashWagerStatusTest,
    ::testing::Values(
        // name, before, event offset, operation, after, answer
        StatusCase{"PurchaseBeforeTheEvent", 0x00, +kHour, Op::Purchase, 0x01, false},
        StatusCase{"PurchaseAtTheEventMoment", 0x00, 0.0, Op::Purchase, 0x01, false},
        StatusCase{"PurchaseAfterTheEvent", 0x00, -kHour, Op::Purchase, 0x11, false},
        StatusCase{"QueryBeforeTheEvent", 0x01, +kHour, Op::StatusQuery, 0x01, false},
        StatusCase{"QueryAtTheEventMoment", 0x01, 0.0, Op::StatusQuery, 0x01, false},
        StatusCase{"QueryAfterTheEvent", 0x01, -kHour, Op::StatusQuery, 0x11, true},
        StatusCase{"QueryAgainChangesNothing", 0x11, -kHour, Op::StatusQuery, 0x11, false},
        StatusCase{"QueryOfAnUnpurchasedWager", 0x00, -kHour, Op::StatusQuery, 0x00, false},
        StatusCase{"QueryOfAWonWager", 0x05, -kHour, Op::StatusQuery, 0x05, false},
        StatusCase{"QueryOfALostWager", 0x03, -kHour, Op::StatusQuery, 0x03, false},
        StatusCase{"QueryOfACollectedReportedWager", 0x63, -kHour, Op::StatusQuery, 0x63, false},
        StatusCase{"ConfirmedWin", 0x11, -kHour, Op::Won, 0x05, false},
        StatusCase{"ConfirmedLoss", 0x11, -kHour, Op::Lost, 0x03, false},
        StatusCase{"LossAfterAWinMark", 0x15, -kHour, Op::Lost, 0x03, false},
        StatusCase{"CollectAWin", 0x05, -kHour, Op::Collect, 0x03, true},
        StatusCase{"CollectWithoutAWin", 0x03, -kHour, Op::Collect, 0x03, false},
        StatusCase{"ReportBeforeTheEnd", 0x01, +kHour, Op::Report, 0x21, true},
        StatusCase{"SecondReportBeforeTheEnd", 0x21, +kHour, Op::Report, 0x21, false},
        StatusCase{"ReportOfAnUnpurchasedWager", 0x00, +kHour, Op::Report, 0x00, false},
        StatusCase{"FinalReport", 0x03, -kHour, Op::Report, 0x63, true},
        StatusCase{"FinalReportAfterAnEarlierOne", 0x23, -kHour, Op::Report, 0x63, true},
        StatusCase{"SecondFinalReport", 0x63, -kHour, Op::Report, 0x63, false},
        StatusCase{"ResetTheFinalReport", 0x63, -kHour, Op::ResetFinal, 0x23, false},
        StatusCase{"ResetWithoutAFinalReport", 0x23, -kHour, Op::ResetFinal, 0x23, false},
        StatusCase{"AddFlagsAlreadySet", 0x11, -kHour, Op::AddOutstanding, 0x11, false}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// An event an hour past is not enough: EventPassed answers true only once Purchased is set, and an
// event exactly at now has not passed.
TEST(CashWagerTest, EventPassedNeedsThePurchase) {
    vclock::SetFixedNow(TDateTime(kNow));
    TWager wager(Currency::FromUnits(1), TDateTime(kNow - kHour), "");
    EXPECT_FALSE(wager.EventPassed());
    wager.Status = GambleStatus::Purchased;
    EXPECT_TRUE(wager.EventPassed());
    wager.EventTime = TDateTime(kNow);
    EXPECT_FALSE(wager.EventPassed());
    // Cleared by hand, as this plain test has no TearDown; a failed EXPECT does not stop the test,
    // so this line is still reached.
    vclock::SetFixedNow(std::nullopt);
}

}  // namespace
