// The printed documents on PDF output: the agreement with its signature
// lines, and the subscription collection form with its ruled table, its page
// furniture, its choice of orientation and body size, and its pages.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>

#include "app/PrintMailAvailability.h"
#include "model/Syndicate.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "tests/support/ModelTestSupport.h"
#include "tests/support/ReportTestSupport.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/PrinterFixture.h"

using namespace vorntest;

namespace {

const char* const kPound = "\xC2\xA3";  // as the PDF text comes out (UTF-8)

// Ann is active, Bob suspended and Cy leaving, and activeMembers minus one more active members
// follow from number 101 with surnames Member101 upward, so the active count equals activeMembers.
SyndicateSpec Club(int activeMembers) {
    SyndicateSpec spec;
    spec.agreement = "Every member pays in early.\r\nWinnings are shared.";
    spec.history = {"01/05/2024 09:00:00 - Syndicate created."};
    spec.members.push_back({1, "Ann", "Smith", Pounds(10), 0, Status::Active});
    spec.members.push_back({2, "Bob", "Jones", Pounds(4), 0, Status::Suspended});
    spec.members.push_back({3, "Cy", "Young", Pounds(0), 0, Status::Leaving});
    // The spec keeps c_str pointers into these strings, so they live in a static vector that
    // outlives the call; the next call clears it, which leaves only the latest spec's surnames
    // valid.
    static std::vector<std::string> names;
    names.clear();
    names.reserve(static_cast<size_t>(activeMembers));
    for (int i = 1; i < activeMembers; ++i) names.push_back("Member" + std::to_string(100 + i));
    // The pointers are taken in a second loop, after every push_back, so no growth of the vector
    // can move the strings under them.
    for (int i = 1; i < activeMembers; ++i)
        spec.members.push_back({100 + i, "Sam", names[static_cast<size_t>(i - 1)].c_str(), Pounds(i, 25)});
    return spec;
}

// Number of occurrences of what in text, as an int so EXPECT_EQ can compare it with plain
// literals.
int Count(const QString& text, const QString& what) { return static_cast<int>(text.count(what)); }

// Prints into PDF files that the tests read back; SetUp installs the test plugin and reports
// printers as available, and TearDown resets that source to an empty function.
class DocumentTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        InstallTestPlugin(folder);
        vornavail::SetPrintersAvailableSource([] { return true; });
    }
    void TearDown() override {
        vornavail::SetPrintersAvailableSource({});
        PdfPrinterTest::TearDown();
    }
    // Sets a custom page size in millimetres, always portrait, so each test decides whether the
    // form fits across the page, only along it, or not at all.
    void Paper(double widthMm, double heightMm) {
        Printer()->Device().setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter));
        Printer()->Device().setPageOrientation(QPageLayout::Portrait);
    }

    TProgramFolder folder;
    // The fixed clock makes the timestamps in footers and history lines predictable.
    TFixedClock clock{ReportNow()};
    // Records the messages shown and counts the beeps.
    ScriptedMessages messages;
};

}  // namespace

// ---- agreement ----

TEST_F(DocumentTest, AgreementIsPrintedAndRecorded) {
    auto s = MakeSyndicate(Club(1));
    s->PrintAgreement();
    ASSERT_EQ(Printer()->JobCount(), 1);
    const std::vector<QString> pages = PdfPageTexts(Job(1));
    ASSERT_EQ(pages.size(), 1u);
    for (const char* text : {"'Club' syndicate agreement.", "Every member pays in early.", "Winnings are shared.",
                             "Member Signatures, (date each signature.)", "(1) Ann Smith", "(2) Bob Jones",
                             "Independent Witness: Name, Date, Signature.", "Vorn, Halvane Software",
                             "06/05/2024 14:15:16", "Page 1 of 1"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("Cy Young"));  // leaving
    // Printing adds exactly one history line to the one the spec created.
    ASSERT_EQ(s->GetHistoryCount(), 2);
    EXPECT_EQ(s->GetHistory()[1], AnsiString("06/05/2024 14:15:16 - Agreement printed."));

    // The heading is printed larger than the body.
    const std::vector<PdfWord> words = PdfPageWords(Job(1), 1);
    // The heading box must be more than 1.25 times as tall as a body line.
    EXPECT_GT(PdfPhraseBox(words, "syndicate agreement.").height(), 1.25 * PdfPhraseBox(words, "Winnings are").height());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentTest, AgreementThatCouldNotBePrintedIsNotRecorded) {
    auto s = MakeSyndicate(Club(1));
    Paper(60, 60);  // no room inside the margins
    s->PrintAgreement();
    // A page too small gives no job and no history line, and the last check shows that no message
    // appears either.
    EXPECT_EQ(Printer()->JobCount(), 0);
    EXPECT_EQ(s->GetHistoryCount(), 1);

    // With printers reported unavailable, neither document prints and no message explains why.
    vornavail::SetPrintersAvailableSource([] { return false; });
    Paper(210, 297);
    s->PrintAgreement();
    s->PrintSubsForm();
    EXPECT_EQ(Printer()->JobCount(), 0);
    EXPECT_EQ(s->GetHistoryCount(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// ---- collection form ----

TEST_F(DocumentTest, CollectionFormOfOneActiveMember) {
    auto s = MakeSyndicate(Club(1));
    s->PrintSubsForm();
    ASSERT_EQ(Printer()->JobCount(), 1);
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    const std::vector<QString> pages = PdfPageTexts(Job(1));
    ASSERT_EQ(pages.size(), 1u);
    const QString& page = pages[0];
    for (QString text : {QStringLiteral("Vorn, Halvane Software"), QStringLiteral("'Club' Collection Form"),
                         QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Credit"),
                         QStringLiteral("Amount Paid"), QStringLiteral("Ann Smith"), QStringLiteral("06/05/2024 14:15:16"),
                         QStringLiteral("Page 1"), QString::fromUtf8(kPound) + "10.00"})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("Bob Jones"));  // suspended
    EXPECT_FALSE(page.contains("Cy Young"));   // leaving
    // No " of " anywhere: the form's page footer carries no page total, unlike the agreement's.
    EXPECT_FALSE(page.contains(" of "));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(s->GetHistoryCount(), 1);  // the form leaves no history line
}

TEST_F(DocumentTest, CollectionFormTableIsFortyMillimetresNarrowerAndCentredOnAWidePage) {
    auto s = MakeSyndicate(Club(3));
    s->PrintSubsForm();
    const std::vector<PdfWord> words = PdfPageWords(Job(1), 1);
    // PDF boxes are in points, so dividing by kPointsPerMm gives millimetres; a 10-point edge is
    // about 3.5 mm.
    const double margin = 10.0 / kPointsPerMm;  // the fixture's unprintable edge
    const double width = 210.0 - 2 * margin;
    // The sample row leaves far more than 40 mm at 10 points: the table is
    // 40 mm narrower than the printable width, 20 mm in on each side.
    const QRectF header = PdfPhraseBox(words, "Vorn, Halvane Software");
    // The right end of the furniture line marks the table's right edge, 20 mm in from the
    // printable right.
    EXPECT_NEAR(header.right() / kPointsPerMm, margin + width - 20, 1.0);
    const QRectF name = PdfPhraseBox(words, "Name");
    EXPECT_NEAR(name.left() / kPointsPerMm, margin + 20 + 1.8, 1.0);  // the "_" inset at 10 points
    // Body at 10 points, furniture at 8.
    EXPECT_GT(PdfPhraseBox(words, "Ann Smith").height(), 1.15 * header.height());
    // The title at 14 points, on the top margin of 30 mm.
    const QRectF title = PdfPhraseBox(words, "'Club' Collection Form");
    EXPECT_NEAR(title.top() / kPointsPerMm, margin + 30, 1.5);
    // The title at 14 points against furniture at 8 is 1.75 times the height, and the body at 10
    // is 1.25; the tests allow 1.6 and 1.15.
    EXPECT_GT(title.height(), 1.6 * header.height());
}

TEST_F(DocumentTest, CollectionFormRunsOverPagesWithEverythingRepeated) {
    // 120 active members: Ann plus Member101 to Member219.
    auto s = MakeSyndicate(Club(120));
    s->PrintSubsForm();
    const std::vector<QString> pages = PdfPageTexts(Job(1));
    ASSERT_GE(pages.size(), 3u);
    int rows = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString& page = pages[i];
        EXPECT_EQ(Count(page, "'Club' Collection Form"), 1) << i;
        EXPECT_EQ(Count(page, "Amount Paid"), 1) << i;
        EXPECT_EQ(Count(page, "Vorn, Halvane Software"), 1) << i;
        // "Page N" must be followed by a newline or end the text, so that "Page 1" cannot match
        // inside "Page 12".
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1\n").arg(i + 1)) ||
                    page.endsWith(QStringLiteral("Page %1").arg(i + 1)))
            << i << page.toStdString();
        // Rows are counted by Ann's name plus the generated "Sam MemberNNN" names.
        rows += Count(page, "Ann Smith") + static_cast<int>(page.count(QRegularExpression("Sam Member\\d+")));

        // Every row ends above the bottom margin of 30 mm.
        const std::vector<PdfWord> words = PdfPageWords(Job(1), static_cast<int>(i) + 1);
        // The lowest bottom edge of any word that starts with Member, measured down from the page
        // top, later converted to millimetres.
        double lowest = 0;
        for (const PdfWord& w : words)
            if (w.text.startsWith("Member")) lowest = std::max(lowest, w.box.bottom());
        const double printableBottom = 297.0 - 10.0 / kPointsPerMm;
        EXPECT_LT(lowest / kPointsPerMm, printableBottom - 30) << i;
    }
    // A total of 120 across pages with repeated headers shows that no member is dropped or printed
    // twice at a page break.
    EXPECT_EQ(rows, 120);  // each active member once
    // Members in the member order: the last page ends with the last one.
    EXPECT_TRUE(pages.back().contains("Member219"));
}

TEST_F(DocumentTest, CollectionFormTurnsTheNarrowPaperAndTurnsItBack) {
    auto s = MakeSyndicate(Club(2));
    Paper(90, 250);  // the sample row does not fit across, but along
    s->PrintSubsForm();
    ASSERT_EQ(Printer()->JobCount(), 1);
    const QSizeF size = PdfPageSize(Job(1), 1);
    // The page comes out landscape and about 250 mm wide, and afterwards the printer's orientation
    // is back to portrait.
    EXPECT_GT(size.width(), size.height());
    EXPECT_NEAR(size.width() / kPointsPerMm, 250, 1);
    EXPECT_TRUE(PdfPageTexts(Job(1))[0].contains("Ann Smith"));
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocumentTest, CollectionFormRefusesPaperTooSmallEitherWay) {
    auto s = MakeSyndicate(Club(2));
    // At 80 by 80 the row fits neither way, so there is no job, one information message with one
    // beep, and the orientation stays portrait.
    Paper(80, 80);
    s->PrintSubsForm();
    EXPECT_EQ(Printer()->JobCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AnsiString("A larger paper size is required to print the subs form. Use the "
                                                 "print setup dialog to select a larger size."));
    EXPECT_EQ(messages.shown[0].type, mtInformation);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
}

TEST_F(DocumentTest, CollectionFormOnAPageTooShortForARowStillEnds) {
    auto s = MakeSyndicate(Club(3));
    Paper(200, 66);  // no row fits above the bottom margin
    s->PrintSubsForm();
    ASSERT_EQ(Printer()->JobCount(), 1);
    const std::vector<QString> pages = PdfPageTexts(Job(1));
    // Each page still takes one row, so the three active members of Club(3) give three pages and
    // printing ends.
    ASSERT_EQ(pages.size(), 3u);  // one member per page
    EXPECT_TRUE(pages[0].contains("Ann Smith"));
    EXPECT_TRUE(pages[1].contains("Member101"));
    EXPECT_TRUE(pages[2].contains("Member102"));
    EXPECT_TRUE(pages[2].contains("Page 3"));
}

TEST_F(DocumentTest, CollectionFormWithoutActiveMembers) {
    SyndicateSpec spec = Club(1);
    // Removing Ann leaves only the suspended and leaving members, so a message and a beep appear
    // instead of a job.
    spec.members.erase(spec.members.begin());
    auto s = MakeSyndicate(spec);
    s->PrintSubsForm();
    EXPECT_EQ(Printer()->JobCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AnsiString("There are currently no active members. Contributions or 'subs' are "
                                                 "only collected for active members."));
    EXPECT_EQ(messages.beeps, 1);
}
