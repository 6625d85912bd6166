// The Cash plug-in's exports, called on the built library as the program
// calls them: loaded from the games folder, called once, freed.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/Bitmap.h"
#include "platform/DynLib.h"
#include "platform/Locale.h"
#include "platform/RichEdit.h"
#include "quillet/Quillet.h"
#include "tests/plugins/cash/CashPluginFixture.h"
#include "tests/plugins/support/RichEditRuns.h"

namespace cashtest {
namespace {

using vorntest::TGambleRecord;
using vorntest::TModalDriver;

// Written into every output byte before a call, so a test can tell whether the export wrote it.
constexpr uint8_t kUntouched = 0xEE;

TEST_F(CashPluginTest, IdentityAndConstantAnswers) {
    // The version string checked here is also the one the about box shows at the end of this file.
    vorntest::ExpectIdentity(cash_, 0x01001501u, 5001, "1.0.1.5.1", Currency::FromRaw(100));
    EXPECT_TRUE(Call<ClearRegistryFn>("ClearRegistry"));

    BYTE gameCaps = kUntouched, gameStatus = kUntouched, gambleCaps = kUntouched;
    EXPECT_TRUE(Call<GetGameCapsFn>("GetGameCaps", &gameCaps));
    EXPECT_TRUE(Call<GetGameStatusFn>("GetGameStatus", &gameStatus));
    EXPECT_EQ(gameCaps, 0);
    EXPECT_EQ(gameStatus, 0);
    // The gamble's capabilities do not depend on its blob, which is not read.
    TGambleRecord garbage({1, 2, 3});
    EXPECT_TRUE(Call<GetGambleCapsFn>("GetGambleCaps", &gambleCaps, garbage.Get()));
    // The same answer comes back for a blob that is not a wager at all.
    EXPECT_EQ(gambleCaps, 0x06);
    // `messages_` records every message box and beep the plug-in raises; none is expected here.
    EXPECT_TRUE(messages_.shown.empty());
}

// Each export a cash game does not have raises exactly one error box with one beep and returns the
// listed answer. The library is checked to be freed again after each call.
TEST_F(CashPluginTest, WhatACashGameDoesNotHaveIsAnErrorBox) {
    struct Case {
        const char* text;
        std::function<bool()> call;  // answers the export's result (true for a void export)
        bool answer;
    };
    BYTE gameStatus = kUntouched;
    AnsiString name = "Derby";
    TGambleRecord record(Bytes(Wager(0x01, kHour)));
    const Case cases[] = {
        {"You should not be here, Cash Gamble does not create templates",
         [&] { Call<CreateTemplateFn>("CreateTemplate"); return true; }, true},
        {"You should not be here, Cash Gamble does not create templates",
         [&] { Call<CreateTemplateFromGambleFn>("CreateTemplateFromGamble", record.Get()); return true; }, true},
        {"You should not be here, Cash Game does not print tickets. DE:CG3",
         [&] { return Call<PrintTicketsFn>("PrintTickets", &name, record.Get()) != 0; }, false},
        {"The Cash Game Should not be displayed, DE:CG2",
         [&] { return Call<DisplayGameFn>("DisplayGame", &gameStatus) != 0; }, true},
        {"The Cash Game does not require updating. DE:CG4",
         [&] { return Call<UpdateGameFn>("UpdateGame", &gameStatus) != 0; }, false},
        {"The Cash Game does not support modification. DE:CG5",
         [&] { Call<ModifyGameFn>("ModifyGame"); return true; }, true},
        {"The Cash Game does not have a data file to check against. DE:CG6",
         [&] { Call<CheckSingleTicketsFn>("CheckSingleTickets"); return true; }, true},
    };
    for (const Case& c : cases) {
        // The recorder is shared by the fixture, so it is cleared before each case to count only
        // that case's box and beep.
        messages_.shown.clear();
        messages_.beeps = 0;
        EXPECT_EQ(c.call(), c.answer) << c.text;
        ASSERT_EQ(messages_.shown.size(), 1u) << c.text;
        EXPECT_EQ(messages_.shown[0].text, AnsiString(c.text));
        EXPECT_EQ(messages_.shown[0].type, mtError) << c.text;
        EXPECT_EQ(messages_.beeps, 1) << c.text;
        EXPECT_FALSE(IsLibraryLoaded(cash_)) << c.text;
    }
    // None of these exports writes the game status or changes the blob it is given.
    EXPECT_EQ(gameStatus, kUntouched);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x01, kHour)));
}

// ---- icons ----

bool AllWhite(const TBitmap& bitmap) {
    // A fresh bitmap is white, so a bitmap that stays all white had no icon drawn on it.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Image().pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// Only a 24x16 small bitmap together with a 32x24 large one is accepted. Any other size on either
// side returns false and draws on neither, and the game variant sets the name to "Cash Gamble"
// only when it succeeds.
TEST_F(CashPluginTest, IconsAreDrawnOnlyIntoBitmapsOfTheAgreedSizes) {
    struct Case {
        int smallWidth, smallHeight, largeWidth, largeHeight;
        bool answer;
    };
    const Case cases[] = {
        {24, 16, 32, 24, true},  {16, 16, 32, 24, false}, {24, 15, 32, 24, false},
        {24, 16, 32, 16, false}, {24, 16, 24, 24, false}, {32, 24, 24, 16, false},
    };
    for (const Case& c : cases) {
        for (const bool game : {true, false}) {
            TBitmap small(c.smallWidth, c.smallHeight), large(c.largeWidth, c.largeHeight);
            // The exports take pointers to the bitmap pointers.
            TBitmap* smallPtr = &small;
            TBitmap* largePtr = &large;
            AnsiString name = "unchanged";
            const bool answer = game ? Call<GetGameDisplayIconsFn>("GetGameDisplayIcons", &name, &smallPtr, &largePtr)
                                     : Call<GetGambleDisplayIconsFn>("GetGambleDisplayIcons", &smallPtr, &largePtr);
            const std::string what = (game ? "game " : "gamble ") + std::to_string(c.smallWidth) + "x" +
                                     std::to_string(c.smallHeight) + " " + std::to_string(c.largeWidth) + "x" +
                                     std::to_string(c.largeHeight);
            EXPECT_EQ(answer, c.answer) << what;
            // The export draws into the given bitmaps and never resizes them.
            EXPECT_EQ(small.Width(), c.smallWidth) << what;
            EXPECT_EQ(large.Height(), c.largeHeight) << what;
            EXPECT_EQ(AllWhite(small), !c.answer) << what;
            EXPECT_EQ(AllWhite(large), !c.answer) << what;
            EXPECT_EQ(name, AnsiString(c.answer && game ? "Cash Gamble" : "unchanged")) << what;
        }
    }
    // A null small bitmap is refused even with a large bitmap of the right size.
    TBitmap* none = nullptr;
    TBitmap large(32, 24);
    TBitmap* largePtr = &large;
    EXPECT_FALSE(Call<GetGambleDisplayIconsFn>("GetGambleDisplayIcons", &none, &largePtr));
}

// With the agreed sizes both calls succeed, and the pictures must differ between game and gamble.
TEST_F(CashPluginTest, GameAndGambleIconsDiffer) {
    TBitmap gameSmall(24, 16), gameLarge(32, 24), gambleSmall(24, 16), gambleLarge(32, 24);
    TBitmap *a = &gameSmall, *b = &gameLarge, *c = &gambleSmall, *d = &gambleLarge;
    AnsiString name;
    ASSERT_TRUE(Call<GetGameDisplayIconsFn>("GetGameDisplayIcons", &name, &a, &b));
    ASSERT_TRUE(Call<GetGambleDisplayIconsFn>("GetGambleDisplayIcons", &c, &d));
    EXPECT_NE(gameSmall.Image(), gambleSmall.Image());
    EXPECT_NE(gameLarge.Image(), gambleLarge.Image());
}

// ---- the status query ----

struct StatusCase {
    const char* name;
    uint8_t before;
    double eventOffset;
    uint8_t reported;
    bool rewritten;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class CashStatusQueryTest : public CashPluginTest, public ::testing::WithParamInterface<StatusCase> {};

// Only a bought wager whose event has passed is marked as having an outstanding result; every
// other status is reported as stored and the blob is left alone.
TEST_P(CashStatusQueryTest, MarksAnOutstandingResultOnceAndNeverForASettledWager) {
    const StatusCase& c = GetParam();
    TGambleRecord record(Bytes(Wager(c.before, c.eventOffset)));
    // Kept to prove that any rewrite reuses the same block.
    const void* block = record.Get()->Data;
    // Called once first to clear the count, so the check after the export sees only the
    // conversions this call made.
    vorntest::TakeConversionCount();
    BYTE status = kUntouched;
    EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, record.Get()));
    EXPECT_EQ(status, c.reported);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(c.rewritten ? c.reported : c.before, c.eventOffset)));
    // Only the status byte changes, so the blob is overwritten in place.
    EXPECT_EQ(record.Get()->Data, block);
    // No conversion means the ordinary store was not used.
    EXPECT_EQ(vorntest::TakeConversionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, CashStatusQueryTest,
    ::testing::Values(
        // name, status, event offset, status reported, blob rewritten
        StatusCase{"NotBoughtEventPast", 0x00, -kHour, 0x00, false},
        StatusCase{"BoughtEventToCome", 0x01, +kHour, 0x01, false},
        StatusCase{"BoughtEventPast", 0x01, -kHour, 0x11, true},
        StatusCase{"AlreadyOutstanding", 0x11, -kHour, 0x11, false},
        StatusCase{"WonNotCollected", 0x05, -kHour, 0x05, false},
        StatusCase{"Lost", 0x03, -kHour, 0x03, false},
        StatusCase{"CollectedAndReported", 0x63, -kHour, 0x63, false}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(CashPluginTest, StatusQueryOnABlobOfAnotherSizeUsesTheOrdinaryStore) {
    // A blob written by another writer, with bytes after the wager: the
    // rewrite cannot go in place.
    std::vector<uint8_t> bytes = Bytes(Wager(0x01, -kHour));
    // Three extra bytes make the blob longer than a wager.
    bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC});
    TGambleRecord record(bytes);
    const void* block = record.Get()->Data;
    BYTE status = 0;
    EXPECT_TRUE(Call<GetGambleStatusFn>("GetGambleStatus", &status, record.Get()));
    // The status is still worked out from the wager at the front.
    EXPECT_EQ(status, 0x11);
    // The rewrite keeps only the wager, so the extra bytes are dropped.
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x11, -kHour)));
    // A new block shows the ordinary store was used.
    EXPECT_NE(record.Get()->Data, block);
}

TEST_F(CashPluginTest, StatusQueryOnADamagedBlobFailsAndLeavesTheStatus) {
    std::vector<uint8_t> bytes = Bytes(Wager(0x01, -kHour));
    // Resized to 40 bytes, the blob no longer reads as a wager.
    bytes.resize(40);
    TGambleRecord record(bytes);
    BYTE status = kUntouched;
    EXPECT_FALSE(Call<GetGambleStatusFn>("GetGambleStatus", &status, record.Get()));
    EXPECT_EQ(status, kUntouched);
    EXPECT_EQ(record.Bytes(), bytes);
    vorn::GAMBLEDATA empty;
    // A record with no blob fails the same way, and neither failure raises a box.
    EXPECT_FALSE(Call<GetGambleStatusFn>("GetGambleStatus", &status, &empty));
    EXPECT_TRUE(messages_.shown.empty());
}

// ---- collection ----

TEST_F(CashPluginTest, CollectingAWinFinishesTheWager) {
    cashG::TWager won = Wager(0x05, -kHour);
    // Raw 255000 is 25.5 in units, since raw values are units times 10000.
    won.Winnings = Currency::FromRaw(255000);
    TGambleRecord record(Bytes(won));
    BYTE gamesUpdated = kUntouched, dataChanged = kUntouched, gameStatus = kUntouched, gambleStatus = kUntouched;
    Currency amount = Currency::FromRaw(-1);
    EXPECT_TRUE(Call<CollectWinningsFn>("CollectWinnings", record.Get(), '\xA3', &gamesUpdated, &dataChanged,
                                        &amount, &gameStatus, &gambleStatus));
    // The whole of the winnings is paid out, and the export reports the data as changed but no
    // game updated.
    EXPECT_EQ(amount, Currency::FromRaw(255000));
    EXPECT_EQ(dataChanged, 1);
    EXPECT_EQ(gamesUpdated, 0);
    EXPECT_EQ(gameStatus, 0);
    EXPECT_EQ(gambleStatus, 0x03);
    won.Status = 0x03;
    // The blob differs only in its status byte, 0x05 before and 0x03 after.
    EXPECT_EQ(record.Bytes(), Bytes(won));
    EXPECT_TRUE(messages_.shown.empty());
}

// A wager whose status is not 0x05 is refused with one error box and one beep.
TEST_F(CashPluginTest, CollectingWithoutAWinIsRefused) {
    TGambleRecord record(Bytes(Wager(0x03, -kHour)));
    BYTE gamesUpdated = kUntouched, dataChanged = kUntouched, gameStatus = kUntouched, gambleStatus = kUntouched;
    Currency amount = Currency::FromRaw(-1);
    EXPECT_FALSE(Call<CollectWinningsFn>("CollectWinnings", record.Get(), '\xA3', &gamesUpdated, &dataChanged,
                                         &amount, &gameStatus, &gambleStatus));
    // On refusal the amount is reset to zero rather than left at -1.
    EXPECT_EQ(amount, Currency());
    EXPECT_EQ(dataChanged, 0);
    EXPECT_EQ(gambleStatus, 0x03);
    EXPECT_EQ(messages_.Texts(), std::vector<AnsiString>{"Attempting to collect, when not flagging has a win. DE:CG7"});
    EXPECT_EQ(messages_.beeps, 1);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x03, -kHour)));
}

TEST_F(CashPluginTest, ACollectionThatCannotBeStoredCollectsNothing) {
    cashG::TWager won = Wager(0x05, -kHour);
    won.Winnings = Currency::FromUnits(25);
    TGambleRecord record(Bytes(won));
    const void* block = record.Get()->Data;
    // Makes the store's conversion fail, so the collection cannot be written back.
    vorntest::FailConversions(1);
    BYTE gamesUpdated = 0, dataChanged = kUntouched, gameStatus = 0, gambleStatus = kUntouched;
    Currency amount = Currency::FromRaw(-1);
    EXPECT_FALSE(Call<CollectWinningsFn>("CollectWinnings", record.Get(), '\xA3', &gamesUpdated, &dataChanged,
                                         &amount, &gameStatus, &gambleStatus));
    EXPECT_EQ(amount, Currency());
    EXPECT_EQ(dataChanged, 0);
    // Nothing is paid, the status stays 0x05 and the old block and bytes are kept, so the win can
    // still be collected later.
    EXPECT_EQ(gambleStatus, 0x05);
    EXPECT_EQ(record.Get()->Data, block);
    EXPECT_EQ(record.Bytes(), Bytes(won));
}

TEST_F(CashPluginTest, CollectingFromADamagedBlobFailsSilently) {
    // These bytes do not read as a cash wager; the same blob shows "Incorrect game type" in the
    // report test below.
    TGambleRecord record({6, 0, 0, 0, 'w', 'a', 'g', 'e', 'r', 0});
    BYTE gamesUpdated = 0, dataChanged = kUntouched, gameStatus = 0, gambleStatus = kUntouched;
    Currency amount = Currency::FromRaw(-1);
    EXPECT_FALSE(Call<CollectWinningsFn>("CollectWinnings", record.Get(), '\xA3', &gamesUpdated, &dataChanged,
                                         &amount, &gameStatus, &gambleStatus));
    EXPECT_EQ(amount, Currency());
    EXPECT_EQ(dataChanged, 0);
    // The export fails before it writes the status, and it shows no box.
    EXPECT_EQ(gambleStatus, kUntouched);
    EXPECT_TRUE(messages_.shown.empty());
}

// ---- the report ----

const char* const kReportFailure = "There was a failure in the cash gamble plugin report creation : ";

// A result of 2 means no report was written.
TEST_F(CashPluginTest, AnUnpurchasedWagerIsNotReportedOn) {
    TGambleRecord record(Bytes(Wager(0x00, -kHour)));
    TRichEdit report;
    EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", record.Get(), &report), 2);
    EXPECT_EQ(report.GetTextLen(), 0);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x00, -kHour)));
    // Without a control there is nothing to write into.
    TGambleRecord bought(Bytes(Wager(0x01, kHour)));
    // Even a bought wager gets no report without a control, and its blob is not marked.
    EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", bought.Get(), nullptr), 2);
    EXPECT_EQ(bought.Bytes(), Bytes(Wager(0x01, kHour)));
    EXPECT_TRUE(messages_.shown.empty());
}

struct ReportCase {
    const char* name;
    uint8_t before;
    double eventOffset;
    uint8_t after;
    // `tail` is the event line and, once settled, the result line.
    const char* tail;  // the control's text after the description line
};

class CashReportExportTest : public CashPluginTest, public ::testing::WithParamInterface<ReportCase> {};

// A result of 1 means the report was written. Writing it stores the mark shown in each case, in
// place and without a conversion.
TEST_P(CashReportExportTest, WritesTheReportAndMarksTheWager) {
    const ReportCase& c = GetParam();
    TGambleRecord record(Bytes(Wager(c.before, c.eventOffset)));
    const void* block = record.Get()->Data;
    vorntest::TakeConversionCount();
    TRichEdit report;
    EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", record.Get(), &report), 1);
    EXPECT_EQ(report.Text().ToUtf8(),
              std::string("Cash Gamble Information\r\n\r\n   The gamble's description is : \r\nBoat race\r\n") + c.tail);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(c.after, c.eventOffset)));
    // The status byte alone changes: the blob is rewritten where it lies,
    // or not at all.
    EXPECT_EQ(record.Get()->Data, block);
    EXPECT_EQ(vorntest::TakeConversionCount(), 0);
    EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, CashReportExportTest,
    ::testing::Values(
        // name, status before, event offset, status after, text
        ReportCase{"EventToCome", 0x01, +kHour, 0x21, "   The event will occur at : 13:00 on Sat 1 Jun 2024"},
        ReportCase{"SecondBeforeTheEnd", 0x21, +kHour, 0x21, "   The event will occur at : 13:00 on Sat 1 Jun 2024"},
        ReportCase{"ResultOutstanding", 0x11, -kHour, 0x31, "   The event occurred at : 11:00 on Sat 1 Jun 2024"},
        ReportCase{"Lost", 0x03, -kHour, 0x63,
                   "   The event occurred at : 11:00 on Sat 1 Jun 2024 on .\r\n   The gamble was not successful."},
        ReportCase{"FinalAfterAnEarlierOne", 0x23, -kHour, 0x63,
                   "   The event occurred at : 11:00 on Sat 1 Jun 2024 on .\r\n   The gamble was not successful."},
        ReportCase{"SecondFinal", 0x63, -kHour, 0x63,
                   "   The event occurred at : 11:00 on Sat 1 Jun 2024 on .\r\n   The gamble was not successful."}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// The report is appended after text the control already holds, and its formatting is checked run
// by run. In the expected string, each brace gives the size of the run that follows, with B for
// bold and U for underline.
TEST_F(CashPluginTest, TheReportOfAWinAfterTheSyndicatesPartRunByRun) {
    cashG::TWager won = Wager(0x03, -kHour);
    // Raw 12345000 is 1234.5 in units, shown below as "1,234.50" with two digits.
    won.Winnings = Currency::FromRaw(12345000);
    TGambleRecord record(Bytes(won));
    TRichEdit report;
    report.SelAttributes().SetSize(16);
    report.SelAttributes().SetStyle(fsBold);
    report.Lines().Add("Syndicate : Club");
    report.SelAttributes().SetSize(12);
    report.SelAttributes().SetStyle(0);
    report.Lines().Add("\r\n");
    EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", record.Get(), &report), 1);
    EXPECT_EQ(vorntest::Runs(report),
              "{16B}Syndicate : Club\r\n\r\n\r\n{14BU}Cash Gamble Information\r\n\r\n"
              "{10}   The gamble's description is : \r\nBoat race\r\n"
              "   The event occurred at : {10B}11:00 on Sat 1 Jun 2024{10} on .\r\n"
              "   The gamble won {10B}\xC2\xA3" "1,234.50{10}.");
    // A winning report also sets the final mark.
    won.Status = 0x63;
    EXPECT_EQ(record.Bytes(), Bytes(won));

    // The winnings in the digits of the locale at this load.
    vlocale::SetOverride(AnsiString("\xA3"), 0);
    // With the locale set to zero digits, 1,234.50 rounds to "1,235." in the report.
    TGambleRecord again(Bytes(won));
    TRichEdit second;
    EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", again.Get(), &second), 1);
    EXPECT_NE(second.Text().Pos("   The gamble won \xA3" "1,235."), 0) << second.Text().ToUtf8();
}

TEST_F(CashPluginTest, AReportThatChangesNoMarkLeavesTheBlobAlone) {
    // Bytes after the wager would be dropped by any rewrite.
    for (const uint8_t status : {uint8_t{0x21}, uint8_t{0x63}}) {
        // 0x21 with the event to come and 0x63 with the event past are statuses that a report
        // leaves as they are.
        std::vector<uint8_t> bytes = Bytes(Wager(status, status == 0x21 ? kHour : -kHour));
        bytes.insert(bytes.end(), {0xAA, 0xBB});
        TGambleRecord record(bytes);
        vorntest::TakeConversionCount();
        TRichEdit report;
        EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", record.Get(), &report), 1);
        // Any rewrite would have dropped the two extra bytes; their presence shows the blob was
        // not written.
        EXPECT_EQ(record.Bytes(), bytes) << int(status);
        EXPECT_EQ(vorntest::TakeConversionCount(), 0);
    }
}

TEST_F(CashPluginTest, AReportMarkThatCannotBeStoredFailsTheReport) {
    // A blob with bytes after the wager cannot be overwritten in place; the
    // ordinary store is used, and here it fails.
    std::vector<uint8_t> bytes = Bytes(Wager(0x01, kHour));
    bytes.insert(bytes.end(), {0xAA, 0xBB});
    TGambleRecord record(bytes);
    const void* block = record.Get()->Data;
    vorntest::FailConversions(1);
    TRichEdit report;
    // A failed store fails the whole report with result 2 and one error box and beep.
    EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", record.Get(), &report), 2);
    EXPECT_EQ(messages_.Texts(),
              std::vector<AnsiString>{AnsiString(kReportFailure) + "The gamble's data could not be stored."});
    EXPECT_EQ(messages_.shown[0].type, mtError);
    EXPECT_EQ(messages_.beeps, 1);
    // The old block and all its bytes, extra ones included, are kept.
    EXPECT_EQ(record.Get()->Data, block);
    EXPECT_EQ(record.Bytes(), bytes);

    // With the conversion working the same blob gets the ordinary store.
    messages_.shown.clear();
    TRichEdit retry;
    // This time the store works; the blob is written as the plain wager with the 0x21 mark, and
    // the extra bytes are gone.
    EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", record.Get(), &retry), 1);
    EXPECT_EQ(record.Bytes(), Bytes(Wager(0x21, kHour)));
    EXPECT_TRUE(messages_.shown.empty());
}

// The report names the reason a damaged blob failed to load, and neither writes to the control nor
// changes the blob.
TEST_F(CashPluginTest, ADamagedBlobIsReportedInTheFailureBox) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> later = Bytes(Wager(0x01, kHour));
    later[16] = '1';  // "1.0" -> "1.1"
    std::vector<uint8_t> cut = Bytes(Wager(0x01, kHour));
    // One byte short of a complete wager.
    cut.resize(cut.size() - 1);
    const Case cases[] = {
        {{6, 0, 0, 0, 'w', 'a', 'g', 'e', 'r', 0}, "Incorrect game type attempting to stream into a cash gamble"},
        {later, "Later version of cash gamble file is attempting to load into version 1.0"},
        {cut, nullptr},
    };
    for (const Case& c : cases) {
        messages_.shown.clear();
        TGambleRecord record(c.bytes);
        TRichEdit report;
        EXPECT_EQ(Call<CreateGambleReportFn>("CreateGambleReport", record.Get(), &report), 2);
        EXPECT_EQ(report.GetTextLen(), 0);
        EXPECT_EQ(record.Bytes(), c.bytes);
        ASSERT_EQ(messages_.shown.size(), 1u);
        const AnsiString text = messages_.shown[0].text;
        // Pos is 1-based, so 1 means the box starts with the prefix.
        EXPECT_EQ(text.Pos(kReportFailure), 1) << text.ToUtf8();
        if (c.reason) {
            EXPECT_EQ(text, AnsiString(kReportFailure) + c.reason);
        } else {
            EXPECT_GT(text.Length(), AnsiString(kReportFailure).Length());
        }
    }
}

// ---- resetting the final-report mark ----

TEST_F(CashPluginTest, ResettingTheFinalReportMarkTouchesOnlyAMarkedBlob) {
    TGambleRecord marked(Bytes(Wager(0x63, -kHour)));
    Call<ResetGambleHasProducedFinalReportFlagFn>("ResetGambleHasProducedFinalReportFlag", marked.Get());
    EXPECT_EQ(marked.Bytes(), Bytes(Wager(0x23, -kHour)));

    TGambleRecord unmarked(Bytes(Wager(0x23, -kHour)));
    const void* block = unmarked.Get()->Data;
    vorntest::TakeConversionCount();
    Call<ResetGambleHasProducedFinalReportFlagFn>("ResetGambleHasProducedFinalReportFlag", unmarked.Get());
    EXPECT_EQ(unmarked.Get()->Data, block);
    EXPECT_EQ(vorntest::TakeConversionCount(), 0);
    EXPECT_EQ(unmarked.Bytes(), Bytes(Wager(0x23, -kHour)));
}

// When the store fails during a reset, the blob keeps its block and its final mark.
TEST_F(CashPluginTest, AFailedResetKeepsTheOldBytes) {
    TGambleRecord marked(Bytes(Wager(0x63, -kHour)));
    const void* block = marked.Get()->Data;
    vorntest::FailConversions(1);
    Call<ResetGambleHasProducedFinalReportFlagFn>("ResetGambleHasProducedFinalReportFlag", marked.Get());
    EXPECT_EQ(marked.Get()->Data, block);
    EXPECT_EQ(marked.Bytes(), Bytes(Wager(0x63, -kHour)));
}

// ---- gamble creation without a dialog ----

TEST_F(CashPluginTest, ABudgetBelowTheMinimumCreatesNothingAndShowsNoDialog) {
    // Every budget here is below 100 raw, that is 0.01.
    for (const int64_t raw : {int64_t{99}, int64_t{0}, int64_t{-10000}}) {
        // The record's old blob is released even though no gamble is created.
        TGambleRecord record({1, 2, 3});  // whatever the record held is given up
        Currency budget = Currency::FromRaw(raw);
        BYTE status = kUntouched, caps = kUntouched;
        AnsiString name = "unchanged";
        // Any dialog shown fails the test, since creation must stop before asking the user
        // anything.
        TModalDriver unexpected([](QDialog& dialog) { ADD_FAILURE() << "a dialog: " << dialog.windowTitle().toStdString(); });
        EXPECT_FALSE(Call<CreateGambleFn>("CreateGamble", &budget, '\xA3', record.Get(), &status, &caps, &name,
                                          &CheckName));
        EXPECT_FALSE(unexpected.Ran());
        EXPECT_EQ(record.Get()->Size, 0);
        EXPECT_EQ(record.Get()->Data, nullptr);
        // The budget, status, capabilities and name are all left as they were.
        EXPECT_EQ(budget, Currency::FromRaw(raw));
        EXPECT_EQ(status, kUntouched);
        EXPECT_EQ(caps, kUntouched);
        EXPECT_EQ(name, AnsiString("unchanged"));
    }
}

// ---- the about box ----

TEST_F(CashPluginTest, AboutBox) {
    QString product, version;
    bool hasPicture = false;
    // Reads the labels by object name, then closes the box with its own button.
    TModalDriver driver([&](QDialog& dialog) {
        product = vorntest::Child<QLabel>(dialog, "ProductName")->text();
        version = vorntest::Child<QLabel>(dialog, "Version")->text();
        hasPicture = !vorntest::Child<QLabel>(dialog, "ProgramImage")->pixmap().isNull();
        vorntest::Child<QPushButton>(dialog, "OKButton")->click();
    });
    Call<AboutGameFn>("AboutGame");
    EXPECT_TRUE(driver.Ran());
    // False means the OK button closed the box, not the driver.
    EXPECT_FALSE(driver.ForcedClose());
    EXPECT_EQ(driver.Caption(), "About");
    EXPECT_EQ(product, "Cash Game Plugin");
    EXPECT_EQ(version, "Version : 1.0.1.5.1");
    EXPECT_TRUE(hasPicture);
}

}  // namespace
}  // namespace cashtest
