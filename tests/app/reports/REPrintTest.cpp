// The page printer on PDF output: pages, ranges and parity, the texts around
// the body, margins, the blank line it adds, and documents it must refuse.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/REPrint.h"
#include "platform/Printer.h"
#include "platform/RichEdit.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/PrinterFixture.h"

namespace {

using namespace vornREPrint;
using vorntest::kPointsPerMm;

const AnsiString kHeader = "Vorn, Halvane Software";
const AnsiString kSecond = "01/02/2024 10:11:12";

// Every line "Line nnn" is ten characters with its line break, so a page's
// first character tells its first line.
std::unique_ptr<TRichEdit> NumberedLines(int count) {
    auto edit = std::make_unique<TRichEdit>();
    edit->SetFont("DejaVu Sans", 10);
    for (int i = 1; i <= count; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "Line %03d", i);
        edit->Lines().Add(text);
    }
    return edit;
}

int FirstLineOf(const tagTPageOffset& page) { return page.mStart / 10 + 1; }

// The first body line on a printed page, 0 when none.
int FirstLineOnPage(const QString& pageText) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Line (\\d{3})")).match(pageText);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class PagePrinterTest : public vorntest::PdfPrinterTest {
protected:
    // Lines per page at the smallest margins.
    int LinesPerPage() {
        auto probe = NumberedLines(300);
        std::vector<tagTPageOffset> pages;
        EXPECT_TRUE(MeasurePages(*probe, *Printer(), 19, 19, 25, 20, pages));
        return pages.empty() ? 1 : (pages[0].mEnd + 1) / 10;
    }
    // A document of five pages at the smallest margins, with room to spare
    // on the last one for the added blank line.
    std::unique_ptr<TRichEdit> FivePages() {
        const int perPage = LinesPerPage();
        return NumberedLines(4 * perPage + perPage / 2);
    }
    bool Exists(const std::string& file) const { return QFileInfo::exists(QString::fromStdString(file)); }
};

TEST(ClampMargins, RaisesEachMarginToItsMinimumOnly) {
    int top = 10, bottom = 10, left = 10, right = 10;
    ClampMargins(top, bottom, left, right);
    EXPECT_EQ(top, 25);
    EXPECT_EQ(bottom, 20);
    EXPECT_EQ(left, 19);
    EXPECT_EQ(right, 19);
    top = 30, bottom = 40, left = 24, right = 100;
    ClampMargins(top, bottom, left, right);
    EXPECT_EQ(top, 30);
    EXPECT_EQ(bottom, 40);
    EXPECT_EQ(left, 24);
    EXPECT_EQ(right, 100);
}

TEST(Units, MillimetresToTwipsAndPixelsCutTowardsZero) {
    EXPECT_EQ(MmToTwips(24), 1360);   // 1360.6
    EXPECT_EQ(MmToTwips(19), 1077);   // 1077.1
    EXPECT_EQ(MmToPixels(12, 1200), 566);  // 566.9
    EXPECT_EQ(MmToPixels(25, 600), 590);   // 590.5
}

TEST_F(PagePrinterTest, EmptyControlPrintsOnePageWithOnlyTheBlankLine) {
    TRichEdit edit;
    ASSERT_TRUE(PrintRichEdit(&edit, 0, 0, AllPages, 24, 24, 30, 40, kHeader, kSecond));
    EXPECT_EQ(Printer()->JobCount(), 1);
    ASSERT_EQ(vorntest::PdfPageCount(Job(1)), 1);
    const QString page = vorntest::PdfPageTexts(Job(1))[0];
    EXPECT_TRUE(page.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(page.contains(kHeader.ToQString()));
    EXPECT_TRUE(page.contains(kSecond.ToQString()));
    // The control keeps the line the printer added.
    ASSERT_EQ(edit.Lines().Count(), 1);
    EXPECT_EQ(edit.Lines()[0], AnsiString(" "));
}

TEST_F(PagePrinterTest, EveryPrintAddsOneBlankLineToTheControl) {
    TRichEdit edit;
    edit.Lines().Add("Report");
    ASSERT_TRUE(PrintRichEdit(&edit, 1, 1, AllPages, 24, 24, 30, 40, kHeader, kSecond));
    ASSERT_TRUE(PrintRichEdit(&edit, 1, 1, AllPages, 24, 24, 30, 40, kHeader, kSecond));
    ASSERT_EQ(edit.Lines().Count(), 3);
    EXPECT_EQ(edit.Lines()[0], AnsiString("Report"));
    EXPECT_EQ(edit.Lines()[1], AnsiString(" "));
    EXPECT_EQ(edit.Lines()[2], AnsiString(" "));
    EXPECT_EQ(edit.Text(), AnsiString("Report\r\n \r\n \r\n"));
}

TEST_F(PagePrinterTest, MeasuredPagesCoverTheTextWithoutGapsAndFitTheTextArea) {
    auto edit = NumberedLines(200);
    std::vector<tagTPageOffset> pages;
    ASSERT_TRUE(MeasurePages(*edit, *Printer(), 24, 24, 30, 40, pages));
    ASSERT_GT(pages.size(), 2u);
    const int pageWidthTwips =
        MulDiv(Printer()->GetDeviceCaps(PHYSICALWIDTH), 1440, Printer()->GetDeviceCaps(LOGPIXELSX));
    const int pageHeightTwips =
        MulDiv(Printer()->GetDeviceCaps(PHYSICALHEIGHT), 1440, Printer()->GetDeviceCaps(LOGPIXELSY));
    EXPECT_EQ(pages.front().mStart, 0);
    EXPECT_EQ(pages.back().mEnd, edit->GetTextLen() - 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_LE(pages[i].mStart, pages[i].mEnd) << i;
        if (i + 1 < pages.size()) {
            EXPECT_EQ(pages[i + 1].mStart, pages[i].mEnd + 1) << i;
        }
        // Pages break between lines, never inside one.
        EXPECT_EQ(pages[i].mStart % 10, 0) << i;
        EXPECT_EQ(pages[i].rcLeft, 0);
        EXPECT_EQ(pages[i].rcTop, 0);
        EXPECT_EQ(pages[i].rcRight, pageWidthTwips - MmToTwips(48));
        EXPECT_GT(pages[i].rcBottom, 0);
        EXPECT_LE(pages[i].rcBottom, pageHeightTwips - MmToTwips(70));
    }
    // Full pages hold the same number of lines.
    EXPECT_EQ(pages[1].mEnd - pages[1].mStart, pages[0].mEnd - pages[0].mStart);
}

TEST_F(PagePrinterTest, EveryPageCarriesHeaderSecondTextAndPageOfCount) {
    auto edit = FivePages();
    ASSERT_TRUE(PrintRichEdit(edit.get(), 0, 0, AllPages, 10, 10, 10, 10, kHeader, kSecond));
    const std::vector<QString> pages = vorntest::PdfPageTexts(Job(1));
    ASSERT_EQ(pages.size(), 5u);
    int lastLine = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(pages[i].contains(kHeader.ToQString())) << i;
        EXPECT_TRUE(pages[i].contains(kSecond.ToQString())) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of 5").arg(i + 1))) << i;
        // The body runs on from page to page.
        const int first = FirstLineOnPage(pages[i]);
        EXPECT_GT(first, lastLine) << i;
        lastLine = first;
    }
}

// Paragraphs that wrap over several lines break between lines too: every
// word is printed once, on one page, nothing lost and nothing twice.
TEST_F(PagePrinterTest, WrappedParagraphsAreCutBetweenLinesWithNothingLostOrRepeated) {
    TRichEdit edit;
    edit.SetFont("DejaVu Sans", 11);
    int words = 0;
    for (int p = 0; p < 30; ++p) {
        AnsiString paragraph;
        for (int w = 0; w < 80; ++w) {
            char word[16];
            std::snprintf(word, sizeof word, "w%04d ", words++);
            paragraph += word;
        }
        edit.Lines().Add(paragraph);
    }
    ASSERT_TRUE(PrintRichEdit(&edit, 0, 0, AllPages, 24, 24, 30, 40, kHeader, kSecond));
    const std::vector<QString> pages = vorntest::PdfPageTexts(Job(1));
    ASSERT_GT(pages.size(), 2u);
    QString all;
    for (const QString& page : pages) all += page + QLatin1Char('\n');
    for (int w = 0; w < words; ++w) {
        const QString word = QStringLiteral("w%1").arg(w, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(word), 1) << word.toStdString();
    }
}

// Margins of 10 mm print as the minimums 19, 19, 25 and 20: the pages break
// where they break at the minimums, not where 10 mm would put them.
TEST_F(PagePrinterTest, MarginsBelowTheMinimumsPrintAtTheMinimums) {
    auto edit = NumberedLines(150);
    std::vector<tagTPageOffset> atMinimum, atTen;
    ASSERT_TRUE(MeasurePages(*edit, *Printer(), 19, 19, 25, 20, atMinimum));
    ASSERT_TRUE(MeasurePages(*edit, *Printer(), 10, 10, 10, 10, atTen));
    ASSERT_NE(FirstLineOf(atMinimum[1]), FirstLineOf(atTen[1]));
    ASSERT_TRUE(PrintRichEdit(edit.get(), 1, 2, 0, 10, 10, 10, 10, kHeader, kSecond));
    const std::vector<QString> pages = vorntest::PdfPageTexts(Job(1));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(FirstLineOnPage(pages[1]), FirstLineOf(atMinimum[1]));
}

TEST_F(PagePrinterTest, TextsAndBodySitWhereTheMarginsPutThem) {
    auto edit = NumberedLines(3);
    ASSERT_TRUE(PrintRichEdit(edit.get(), 1, 1, AllPages, 24, 24, 30, 40, kHeader, kSecond));
    const auto words = vorntest::PdfPageWords(Job(1), 1);
    const QSizeF paper = vorntest::PdfPageSize(Job(1), 1);
    const double rightLine = paper.width() - 24 * kPointsPerMm;
    const double tolerance = 2.0;  // points

    const QRectF header = vorntest::PdfPhraseBox(words, kHeader.ToQString());
    const QRectF second = vorntest::PdfPhraseBox(words, kSecond.ToQString());
    const QRectF pageText = vorntest::PdfPhraseBox(words, QStringLiteral("Page 1 of 1"));
    const QRectF body = vorntest::PdfPhraseBox(words, QStringLiteral("Line 001"));
    ASSERT_FALSE(header.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    ASSERT_FALSE(pageText.isEmpty());
    ASSERT_FALSE(body.isEmpty());

    // Header: right-aligned to the right margin, its bottom 12 mm down.
    EXPECT_NEAR(header.right(), rightLine, tolerance);
    EXPECT_NEAR(header.bottom(), 12 * kPointsPerMm, 3.0);
    // Second text: at the left margin, its bottom 12 mm above the paper's bottom.
    EXPECT_NEAR(second.left(), 24 * kPointsPerMm, tolerance);
    EXPECT_NEAR(second.bottom(), paper.height() - 12 * kPointsPerMm, 3.0);
    // Page text: right-aligned on the second text's line.
    EXPECT_NEAR(pageText.right(), rightLine, tolerance);
    EXPECT_NEAR(pageText.bottom(), second.bottom(), 1.0);
    // Body: from the left and top margins.
    EXPECT_NEAR(body.left(), 24 * kPointsPerMm, tolerance);
    EXPECT_NEAR(body.top(), 30 * kPointsPerMm, 3.0);
}

struct RangeCase {
    int first, last, selection;
    std::vector<int> printed;  // empty: false and no job
};

TEST_F(PagePrinterTest, RangesAndParityPickThePages) {
    const RangeCase cases[] = {
        {0, 0, AllPages, {1, 2, 3, 4, 5}},  // the syndicate's call
        {2, 2, AllPages, {1, 2, 3, 4, 5}},
        {3, 9, 0, {3, 4, 5}},               // the range is cut at the end
        {-3, 2, 0, {1, 2}},
        {2, 6, OddPages, {3, 5}},
        {1, 5, OddPages, {1, 3, 5}},
        {2, 4, EvenPages, {2, 4}},
        {1, 9, EvenPages, {2, 4}},
        {3, 3, EvenPages, {}},
        {4, 4, OddPages, {}},
        {5, 2, 0, {}},                      // last before first
        {6, 8, 0, {}},                      // beyond the document
        {5, 9, EvenPages, {}},              // no even page in 5..5
    };
    int jobs = 0;
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " selection " << c.selection);
        auto edit = FivePages();
        const bool printed = PrintRichEdit(edit.get(), c.first, c.last, c.selection, 10, 10, 10, 10, kHeader, kSecond);
        EXPECT_EQ(printed, !c.printed.empty());
        if (c.printed.empty()) {
            EXPECT_EQ(Printer()->JobCount(), jobs);
            continue;
        }
        ASSERT_EQ(Printer()->JobCount(), ++jobs);
        std::vector<tagTPageOffset> measured;
        // The pages as the printer measured them: with the blank line added.
        ASSERT_TRUE(MeasurePages(*edit, *Printer(), 19, 19, 25, 20, measured));
        ASSERT_EQ(measured.size(), 5u);
        const std::vector<QString> pages = vorntest::PdfPageTexts(Job(jobs));
        ASSERT_EQ(pages.size(), c.printed.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            const int number = c.printed[i];
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of 5").arg(number))) << pages[i].toStdString();
            EXPECT_EQ(FirstLineOnPage(pages[i]), FirstLineOf(measured[number - 1]));
        }
    }
}

// A failing printer is the caller's error, with the job aborted and the
// printer's orientation as it was.
TEST_F(PagePrinterTest, PrinterErrorsPassToTheCaller) {
    auto edit = NumberedLines(3);
    Printer()->SetPdfOutput(AnsiString::FromUtf8(dir.File("missing/job.pdf")));
    Printer()->SetOrientation(poLandscape);
    EXPECT_THROW(PrintRichEdit(edit.get(), 0, 0, AllPages, 24, 24, 30, 40, kHeader, kSecond), EPrinter);
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    Printer()->SetOrientation(poPortrait);
}

TEST_F(PagePrinterTest, NoTextAreaPrintsNothing) {
    auto edit = NumberedLines(3);
    // 100 + 120 mm of margins across an A4 page leave no width.
    EXPECT_FALSE(PrintRichEdit(edit.get(), 1, 1, AllPages, 100, 120, 30, 40, kHeader, kSecond));
    // 150 + 150 mm down leave no height.
    EXPECT_FALSE(PrintRichEdit(edit.get(), 1, 1, AllPages, 24, 24, 150, 150, kHeader, kSecond));
    EXPECT_EQ(Printer()->JobCount(), 0);
    EXPECT_FALSE(Exists(Job(1)));
    EXPECT_FALSE(Printer()->Printing());
}

TEST_F(PagePrinterTest, SomethingTallerThanAPagePrintsNothing) {
    TRichEdit edit;
    edit.SetFont("DejaVu Sans", 10);
    edit.Lines().Add("Before");
    // A character of 900 points is 12.5 inches high: no page holds it.
    edit.SelAttributes().SetSize(900);
    edit.Lines().Add("W");
    std::vector<tagTPageOffset> pages;
    EXPECT_FALSE(MeasurePages(edit, *Printer(), 24, 24, 30, 40, pages));
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(PrintRichEdit(&edit, 0, 0, AllPages, 24, 24, 30, 40, kHeader, kSecond));
    EXPECT_EQ(Printer()->JobCount(), 0);
    EXPECT_FALSE(Exists(Job(1)));

    // Large type that fits a page prints.
    TRichEdit large;
    large.SetFont("DejaVu Sans", 10);
    large.SelAttributes().SetSize(200);
    large.Lines().Add("Big");
    EXPECT_TRUE(PrintRichEdit(&large, 0, 0, AllPages, 24, 24, 30, 40, kHeader, kSecond));
    EXPECT_EQ(Printer()->JobCount(), 1);
}

}  // namespace
