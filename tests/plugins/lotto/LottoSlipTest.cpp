// Lotto play slips: the marks of an entry's lines as data, the mapping onto
// a printer's page, and printing to PDF through the printer layer, with a
// failed slip aborting its job and naming itself.
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "platform/Messages.h"
#include "platform/Printer.h"
#include "plugins/lotto/LottoSlip.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace lotto;
using vorn::plugin::TSlipPoint;

bool Has(const std::vector<TSlipPoint>& marks, TSlipPoint p) {
    return std::find(marks.begin(), marks.end(), p) != marks.end();
}

TEST(LottoSlip, BallsBoardsAndTheExtraBoxLandOnTheirPlaces) {
    // Line 1 on board 1 holds 13; line 3 (a play-both line) on board 3; line 7 on board 7 holds 49.
    TBasicEntry entry({TLine({1, 12, 13, 24, 25, 37}), TLine({2, 3, 4, 5, 6, 7})},
                      {TLine({8, 9, 10, 11, 14, 15}), TLine({1, 2, 3, 4, 5, 6}), TLine({1, 2, 3, 4, 5, 6}),
                       TLine({1, 2, 3, 4, 5, 6}), TLine({44, 45, 46, 47, 48, 49})},
                      3, true, true);
    const auto slips = LottoSlipMarks(entry, 1, 7);
    ASSERT_EQ(slips.size(), 1u);
    const std::vector<TSlipPoint>& marks = slips[0];
    // 7 boards of six balls, five play-both boxes, the day box and the weeks box.
    EXPECT_EQ(marks.size(), 7u * 6 + 5 + 2);
    EXPECT_TRUE(Has(marks, {7525, 14075 + 1500}));  // ball 1, board 1
    EXPECT_TRUE(Has(marks, {525, 14075 + 1500}));   // ball 12
    EXPECT_TRUE(Has(marks, {7525, 15200}));         // ball 13
    EXPECT_TRUE(Has(marks, {525, 14075 + 1125}));   // ball 24
    EXPECT_TRUE(Has(marks, {7525, 14075 + 375}));   // ball 37
    EXPECT_TRUE(Has(marks, {2450, 10025}));         // board 3 plays Extra
    EXPECT_FALSE(Has(marks, {2450, 14075}));        // board 1 does not
    EXPECT_TRUE(Has(marks, {7525, 1925}));          // ball 49, board 7
    EXPECT_TRUE(Has(marks, {6900, 1175}));          // both days
    EXPECT_TRUE(Has(marks, {3725, 1175}));          // three weeks
}

TEST(LottoSlip, EachBoardIsMarkedAtItsOffsetAndABoardTheSlipLacksGetsNoMark) {
    const vorn::plugin::TSlipGeometry& slip = LottoSlipGeometry();
    EXPECT_EQ(vorn::plugin::SlipBallPosition(slip, 1), (TSlipPoint{7525, 1500}));
    EXPECT_EQ(vorn::plugin::SlipBallPosition(slip, 12), (TSlipPoint{525, 1500}));
    EXPECT_EQ(vorn::plugin::SlipBallPosition(slip, 49), (TSlipPoint{7525, 0}));
    const vorn::plugin::TSlipBoard line{{1, 12, 13, 24, 37, 49}, {}, true};
    const struct {
        int board;
        size_t marks;     // six balls and the play-both box, or none
        int firstBallY;   // ball 1 at 1500 below the board's offset
    } cases[] = {{0, 0, 0}, {1, 7, 14075 + 1500}, {7, 7, 1925 + 1500}, {8, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        std::vector<TSlipPoint> marks;
        vorn::plugin::PrintBoardMarks(slip, line, c.board, marks);
        ASSERT_EQ(marks.size(), c.marks);
        if (marks.empty()) continue;
        EXPECT_EQ(marks.front(), (TSlipPoint{7525, c.firstBallY}));
        EXPECT_EQ(marks.back(), (TSlipPoint{2450, c.firstBallY - 1500}));
    }
}

TEST(LottoSlip, NineLinesMakeTwoSlipsEachWithTheDayAndWeeksBoxes) {
    const struct {
        bool wed, sat;
        int weeks;
        std::vector<TSlipPoint> boxes;
    } cases[] = {
        {true, true, 2, {{6900, 1175}, {4350, 1175}}},
        {true, false, 8, {{6250, 1175}, {525, 1175}}},
        {false, true, 1, {{5625, 1175}}},
        {false, false, 9, {{5625, 1175}}},
    };
    for (const auto& c : cases) {
        std::vector<TLine> lines(9, TLine({1, 2, 3, 4, 5, 6}));
        TBasicEntry entry(lines, {}, static_cast<uint8_t>(c.weeks), c.wed, c.sat);
        const auto slips = LottoSlipMarks(entry, 1, 9);
        ASSERT_EQ(slips.size(), 2u);
        EXPECT_EQ(slips[0].size(), 7u * 6 + c.boxes.size());
        EXPECT_EQ(slips[1].size(), 2u * 6 + c.boxes.size());
        for (const auto& slip : slips)
            EXPECT_EQ(std::vector<TSlipPoint>(slip.end() - static_cast<long>(c.boxes.size()), slip.end()), c.boxes);
        // The second slip starts again at board 1 and holds boards 1 and 2 only.
        EXPECT_TRUE(Has(slips[1], {7525, 14075 + 1500}));
        EXPECT_TRUE(Has(slips[1], {7525, 12050 + 1500}));
        EXPECT_FALSE(Has(slips[1], {7525, 10025 + 1500}));
    }
    // A range prints only its own lines.
    TBasicEntry entry(std::vector<TLine>(9, TLine({1, 2, 3, 4, 5, 6})), {}, 1, true, true);
    EXPECT_EQ(LottoSlipMarks(entry, 3, 5).size(), 1u);
    EXPECT_EQ(LottoSlipMarks(entry, 3, 5)[0].size(), 3u * 6 + 1);
}

TEST(LottoSlip, ThePageMappingScalesByDpiAndMovesByThePrintOffset) {
    const auto map = vorn::plugin::SlipDeviceMap(600, 600, 0, 0, {});
    EXPECT_EQ(map.PenWidth, 35);
    EXPECT_NEAR(map.ScaleX, 0.2362, 0.0001);
    EXPECT_NEAR(map.ScaleY, 0.2362, 0.0001);
    // 1 mm right and 0.5 mm up: the origin moves the other way.
    const auto moved = vorn::plugin::SlipDeviceMap(600, 600, 50, 60, {100, -50});
    EXPECT_EQ(moved.OffsetX, static_cast<int>(50 - 100 * 600 / 2540.0));
    EXPECT_EQ(moved.OffsetY, static_cast<int>(60 + 50 * 600 / 2540.0));
}

class LottoSlipPrinting : public ::testing::Test {
protected:
    void TearDown() override {
        Printer()->SetPdfOutput("");
        vprinter::SetInstalledPrinterNamesSource({});
    }
    vorntest::TempDir dir_;
    ScriptedMessages messages_;
};

TEST_F(LottoSlipPrinting, EverySlipIsOneJobOnAPage) {
    TBasicEntry entry(std::vector<TLine>(9, TLine({1, 2, 3, 4, 5, 6})), {}, 2, true, true);
    TPrinter& printer = *Printer();
    printer.SetPdfOutput(AnsiString::FromUtf8(dir_.File("slip-%n.pdf")));
    printer.SetOrientation(poLandscape);
    ASSERT_TRUE(vorn::plugin::PrintSlips(LottoSlipMarks(entry, 1, 9), {}, printer));
    EXPECT_EQ(printer.JobCount(), 2);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("slip-1.pdf")));
    EXPECT_TRUE(std::filesystem::exists(dir_.File("slip-2.pdf")));
    EXPECT_EQ(printer.Orientation(), poLandscape);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(LottoSlipPrinting, AFailedSlipIsNamedAndLeavesThePrinterAsItWas) {
    TBasicEntry entry(std::vector<TLine>(9, TLine({1, 2, 3, 4, 5, 6})), {}, 2, true, true);
    TPrinter& printer = *Printer();
    printer.SetPdfOutput(AnsiString::FromUtf8(dir_.File("missing/slip.pdf")));
    printer.SetOrientation(poLandscape);
    EXPECT_FALSE(vorn::plugin::PrintSlips(LottoSlipMarks(entry, 1, 9), {}, printer));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text.Pos("Printing slip 1 of 2 failed"), 1);
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.Orientation(), poLandscape);

    // Without a printer nothing starts.
    printer.SetPdfOutput("");
    vprinter::SetInstalledPrinterNamesSource([] { return QStringList(); });
    messages_.shown.clear();
    messages_.beeps = 0;
    EXPECT_FALSE(vorn::plugin::PrintSlips(LottoSlipMarks(entry, 1, 9), {}, printer));
    EXPECT_EQ(messages_.Texts(), std::vector<AnsiString>{"Failed to aquire a printer."});
    EXPECT_EQ(messages_.beeps, 1);
}

}  // namespace
