// The printer layer: device figures, jobs, the canvas, PDF output and the
// job guard that puts the orientation back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <stdexcept>

#include "platform/Printer.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/PrinterFixture.h"

using vorntest::PdfPrinterTest;

namespace {

// Asks QFileInfo about the file on disk, so a job that was aborted or never written counts as
// absent.
bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

TEST(MulDiv, RoundsToNearestInSixtyFourBits) {
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {9917, 1440, 1200, 11900},     // 11900.4
        {10, 3, 4, 8},                 // 7.5 rounds away from zero
        {-10, 3, 4, -8},
        {10, -3, 4, -8},
        {7, 1, 2, 4},
        {2000000000, 3, 4, 1500000000},  // the product needs 64 bits
        {5, 5, 0, 0},
    };
    // Each row traces the rounding: 9917*1440 = 14280480, and that divided by 1200 is 11900.4,
    // giving 11900; 10*3/4 = 7.5 gives 8 and -7.5 gives -8; 2000000000*3 exceeds 32 bits before
    // the division brings it back. A zero divisor gives 0.
    for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(PdfJobFileName, NumbersEveryJobWherePatternSaysSo) {
    // Every %n in the pattern becomes the job number, and a pattern without %n is used as it
    // stands.
    EXPECT_EQ(vprinter::PdfJobFileName("/t/job-%n.pdf", 3), AnsiString("/t/job-3.pdf"));
    EXPECT_EQ(vprinter::PdfJobFileName("/t/%n/p%n.pdf", 12), AnsiString("/t/12/p12.pdf"));
    EXPECT_EQ(vprinter::PdfJobFileName("/t/out.pdf", 7), AnsiString("/t/out.pdf"));
}

TEST(PdfJobNumbers, TheHighestNumberOfTheFilesPresentIsFound) {
    vorntest::TempDir dir;
    // The names mix matches and near misses: job-x has no number, other-20 has another prefix,
    // job-30.pdf.bak has a trailing suffix, and p9-8 puts two different numbers in the two %n
    // places.
    for (const char* name : {"job-3.pdf", "job-12.pdf", "job-x.pdf", "other-20.pdf", "job-30.pdf.bak", "p4-4.pdf",
                             "p9-8.pdf"})
        vorntest::WriteFileBytes(dir.File(name), {'%'});
    struct Case {
        const char* pattern;
        int highest;
    } cases[] = {
        {"job-%n.pdf", 12},
        {"p%n-%n.pdf", 4},  // every "%n" the same number
        {"none-%n.pdf", 0},
        {"job-3.pdf", 0},   // no numbering
    };
    // For job-%n.pdf only job-3 and job-12 match, so 12 is highest; for p%n-%n.pdf only p4-4
    // repeats its number, giving 4; no match or no %n gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(vprinter::HighestPdfJobNumber(AnsiString::FromUtf8(dir.File(c.pattern))), c.highest) << c.pattern;
}

// Files of an earlier run are never written over: numbering goes on after
// the highest number present.
TEST_F(PdfPrinterTest, NumberingContinuesAfterTheFilesOfAnEarlierRun) {
    TPrinter& printer = *Printer();
    vorntest::WriteFileBytes(Job(1), {'o', 'n', 'e'});
    vorntest::WriteFileBytes(Job(7), {'s', 'e', 'v', 'e', 'n'});
    // Jobs 1 and 7 already exist, so this run's jobs get 8 and then 9; the gap at 2 is never
    // filled.
    for (int expected : {8, 9}) {
        printer.BeginDoc();
        printer.Canvas().TextOut(100, 100, "this run");
        printer.EndDoc();
        EXPECT_EQ(printer.LastOutputFile(), AnsiString::FromUtf8(Job(expected)));
    }
    EXPECT_EQ(vorntest::ReadFileBytes(Job(1)), (std::vector<uint8_t>{'o', 'n', 'e'}));
    EXPECT_EQ(vorntest::ReadFileBytes(Job(7)), (std::vector<uint8_t>{'s', 'e', 'v', 'e', 'n'}));
    EXPECT_FALSE(Exists(Job(2)));
    EXPECT_EQ(printer.JobCount(), 2);
    // Named again (a later run), the output still goes on after them all.
    const AnsiString pattern = printer.PdfOutput();
    // Clearing the pattern and setting it again must still number after every file present, so 10
    // follows the 9 written above.
    printer.SetPdfOutput(AnsiString());
    printer.SetPdfOutput(pattern);
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_EQ(printer.LastOutputFile(), AnsiString::FromUtf8(Job(10)));
}

TEST(InstalledPrinters, ComeFromTheInjectedSource) {
    // The injected function replaces the query for real printers, so the result does not depend on
    // the machine; the source is set to an empty function at the end so later tests are not bound
    // to it.
    vprinter::SetInstalledPrinterNamesSource([] { return QStringList{QStringLiteral("Office")}; });
    EXPECT_EQ(vprinter::InstalledPrinterNames(), QStringList{QStringLiteral("Office")});
    EXPECT_TRUE(vprinter::PrintersInstalled());
    vprinter::SetInstalledPrinterNamesSource([] { return QStringList(); });
    // With no printer names and no PDF output, nothing counts as installed.
    Printer()->SetPdfOutput(AnsiString());
    EXPECT_FALSE(vprinter::PrintersInstalled());
    // Printing to a file counts as a printer.
    Printer()->SetPdfOutput("/tmp/never-written-%n.pdf");
    EXPECT_TRUE(vprinter::PrintersInstalled());
    Printer()->SetPdfOutput(AnsiString());
    vprinter::SetInstalledPrinterNamesSource({});
}

TEST_F(PdfPrinterTest, DeviceFiguresDescribePaperAndPrintableArea) {
    TPrinter& printer = *Printer();
    // Margins of 5 mm at the sides and 8 mm at top and bottom leave a printable area of 200 by 281
    // mm on A4.
    printer.Device().setPageMargins(QMarginsF(5, 8, 5, 8), QPageLayout::Millimeter);
    const int dpi = printer.GetDeviceCaps(LOGPIXELSX);
    ASSERT_GT(dpi, 0);
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSY), dpi);
    // A4 is 210 x 297 mm. Within half a millimetre: the layout keeps its
    // sizes and margins in whole points.
    const double tolerance = dpi / 50.0;
    EXPECT_NEAR(printer.GetDeviceCaps(PHYSICALWIDTH), 210.0 * dpi / 25.4, tolerance);
    EXPECT_NEAR(printer.GetDeviceCaps(PHYSICALHEIGHT), 297.0 * dpi / 25.4, tolerance);
    EXPECT_NEAR(printer.GetDeviceCaps(PHYSICALOFFSETX), 5.0 * dpi / 25.4, tolerance);
    EXPECT_NEAR(printer.GetDeviceCaps(PHYSICALOFFSETY), 8.0 * dpi / 25.4, tolerance);
    EXPECT_NEAR(printer.GetDeviceCaps(HORZRES), 200.0 * dpi / 25.4, tolerance);
    EXPECT_NEAR(printer.GetDeviceCaps(VERTRES), 281.0 * dpi / 25.4, tolerance);
    EXPECT_EQ(printer.PageWidth(), printer.GetDeviceCaps(HORZRES));
    EXPECT_EQ(printer.PageHeight(), printer.GetDeviceCaps(VERTRES));
    // The size figures are whole millimetres of the printable area: 210-10 = 200 and 297-16 = 281.
    EXPECT_EQ(printer.GetDeviceCaps(HORZSIZE), 200);
    EXPECT_EQ(printer.GetDeviceCaps(VERTSIZE), 281);

    // In landscape the paper's width is the A4 height, and the printable width becomes 297-10 =
    // 287 mm; portrait is set again at the end so later tests on the shared printer start upright.
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.Orientation(), poLandscape);
    EXPECT_NEAR(printer.GetDeviceCaps(PHYSICALWIDTH), 297.0 * dpi / 25.4, tolerance);
    EXPECT_EQ(printer.GetDeviceCaps(HORZSIZE), 287);
    printer.SetOrientation(poPortrait);
}

TEST_F(PdfPrinterTest, CanvasTextAndLinesReachThePage) {
    TPrinter& printer = *Printer();
    TPrinterCanvas& canvas = printer.Canvas();
    // Text is measured before any job exists, so the figures can be compared with those measured
    // during the job.
    canvas.Font().SetSize(12);
    const int widthBefore = canvas.TextWidth("Amount Paid__");
    const int heightBefore = canvas.TextHeight("Tg");
    EXPECT_GT(widthBefore, 0);
    EXPECT_GT(heightBefore, 0);

    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    // Measuring before the job and during it gives the same figures.
    EXPECT_EQ(canvas.TextWidth("Amount Paid__"), widthBefore);
    EXPECT_EQ(canvas.TextHeight("Tg"), heightBefore);
    const int dpi = printer.GetDeviceCaps(LOGPIXELSX);
    const int off = printer.GetDeviceCaps(PHYSICALOFFSETX);
    // The top of the text at 20 mm from the paper's top, 30 mm from its left.
    canvas.TextOut(30 * dpi * 10 / 254 - off, 20 * dpi * 10 / 254 - off, "Collection Form");
    // dpi/50 gives a pen about half a millimetre wide, thick enough to leave dark pixels in the
    // rendered page.
    canvas.SetPenWidth(dpi / 50);
    canvas.MoveTo(0, 60 * dpi * 10 / 254 - off);
    canvas.LineTo(100 * dpi * 10 / 254 - off, 60 * dpi * 10 / 254 - off);
    EXPECT_EQ(canvas.PenPos(), QPoint(100 * dpi * 10 / 254 - off, 60 * dpi * 10 / 254 - off));
    printer.NewPage();
    // NewPage moves from page 1 to page 2; the second page's text is found in the second entry of
    // PdfPageTexts.
    EXPECT_EQ(printer.PageNumber(), 2);
    canvas.Font().SetStyle(fsBold | fsUnderline);
    EXPECT_EQ(canvas.Font().Style(), fsBold | fsUnderline);
    canvas.TextRect(QRect(0, 0, 200, 200), 0, 0, "Second page");
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());

    ASSERT_EQ(printer.LastOutputFile(), AnsiString::FromUtf8(Job(1)));
    ASSERT_EQ(vorntest::PdfPageCount(Job(1)), 2);
    const auto words = vorntest::PdfPageWords(Job(1), 1);
    const QRectF box = vorntest::PdfPhraseBox(words, QStringLiteral("Collection Form"));
    ASSERT_FALSE(box.isEmpty());
    // The PDF reports positions in points, so 30 mm and 20 mm are converted with kPointsPerMm; the
    // tolerance is 1.5 points across and 3 points down.
    EXPECT_NEAR(box.left(), 30 * vorntest::kPointsPerMm, 1.5);
    EXPECT_NEAR(box.top(), 20 * vorntest::kPointsPerMm, 3.0);
    // The line: 100 mm long, 60 mm down.
    const QImage page = vorntest::PdfPageImage(Job(1), 1, 100);
    const QRect line = vorntest::DarkPixelBox(page.copy(0, 60 * 100 * 10 / 254 - 10, page.width(), 20));
    ASSERT_FALSE(line.isEmpty());
    EXPECT_NEAR(line.right(), 100 * 100 * 10 / 254, 3);
    EXPECT_TRUE(vorntest::PdfPageTexts(Job(1))[1].contains(QStringLiteral("Second page")));
}

TEST_F(PdfPrinterTest, DrawingOrPagingWithoutAJobIsAnError) {
    TPrinter& printer = *Printer();
    // Drawing or paging outside BeginDoc/EndDoc throws EPrinter, and so do a second BeginDoc and
    // an orientation change during a job.
    EXPECT_THROW(printer.Canvas().TextOut(0, 0, "x"), EPrinter);
    EXPECT_THROW(printer.Canvas().LineTo(10, 10), EPrinter);
    EXPECT_THROW(printer.NewPage(), EPrinter);
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    printer.Abort();  // nothing to abort: no effect
    EXPECT_FALSE(printer.Printing());
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_THROW(printer.SetOrientation(poLandscape), EPrinter);
    // EndDoc closes the job so the shared printer is idle for the next test.
    printer.EndDoc();
}

TEST_F(PdfPrinterTest, EveryJobGetsItsOwnFileAndAbortedJobsLeaveNone) {
    TPrinter& printer = *Printer();
    for (const char* text : {"one job", "second job"}) {
        printer.BeginDoc();
        printer.Canvas().TextOut(100, 100, text);
        printer.EndDoc();
    }
    printer.BeginDoc();
    printer.Canvas().TextOut(100, 100, "third job");
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());

    // JobCount includes the aborted job: three jobs were begun, but only two files were written.
    EXPECT_EQ(printer.JobCount(), 3);
    EXPECT_TRUE(vorntest::PdfPageTexts(Job(1))[0].contains(QStringLiteral("one job")));
    EXPECT_TRUE(vorntest::PdfPageTexts(Job(2))[0].contains(QStringLiteral("second job")));
    EXPECT_FALSE(Exists(Job(3)));
    // After an abort, LastOutputFile is empty rather than still naming the second job.
    EXPECT_TRUE(printer.LastOutputFile().IsEmpty());
}

TEST_F(PdfPrinterTest, OneFileWithoutPatternHoldsTheLastJob) {
    TPrinter& printer = *Printer();
    const std::string file = dir.File("out.pdf");
    printer.SetPdfOutput(AnsiString::FromUtf8(file));
    // Without %n each job writes the same path, so the second job replaces the first instead of
    // adding to it.
    for (const char* text : {"older", "newer"}) {
        printer.BeginDoc();
        printer.Canvas().TextOut(100, 100, text);
        printer.EndDoc();
    }
    const QString text = vorntest::PdfPageTexts(file)[0];
    EXPECT_TRUE(text.contains(QStringLiteral("newer")));
    EXPECT_FALSE(text.contains(QStringLiteral("older")));
}

TEST_F(PdfPrinterTest, AFileThatCannotBeWrittenFailsTheJobCleanly) {
    TPrinter& printer = *Printer();
    printer.SetPdfOutput(AnsiString::FromUtf8(dir.File("missing/folder/job.pdf")));
    // A missing folder makes BeginDoc fail at once, before any drawing, and the printer is left
    // not printing.
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_FALSE(printer.Printing());
    // The printer stays usable.
    printer.SetPdfOutput(AnsiString::FromUtf8(dir.File("ok.pdf")));
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_TRUE(Exists(dir.File("ok.pdf")));
}

// A job that fails half way must not leave the printer printing or turned:
// the next job comes out whole and upright.
TEST_F(PdfPrinterTest, GuardAbortsAndRestoresOrientationAfterAnException) {
    TPrinter& printer = *Printer();
    ASSERT_EQ(printer.Orientation(), poPortrait);
    try {
        // The guard is made before the orientation changes, so it holds portrait. When the
        // exception unwinds the scope, the guard restores portrait and aborts the unfinished job,
        // which is why no file 1 exists.
        TPrintJob job(&printer);
        printer.SetOrientation(poLandscape);
        job.Begin();
        printer.Canvas().TextOut(100, 100, "half a form");
        throw std::runtime_error("Printer failed to provide text extent values. Unable to print Subs form.");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(printer.Aborted());
    EXPECT_EQ(printer.Orientation(), poPortrait);
    EXPECT_FALSE(Exists(Job(1)));

    {
        TPrintJob job(&printer);
        job.Begin();
        printer.Canvas().TextOut(100, 100, "next job");
        job.End();
    }
    // The next job is numbered 2 because the aborted job had taken 1; its page is taller than
    // wide, so portrait really came back.
    const QSizeF size = vorntest::PdfPageSize(Job(2), 1);
    EXPECT_LT(size.width(), size.height());
    EXPECT_TRUE(vorntest::PdfPageTexts(Job(2))[0].contains(QStringLiteral("next job")));
}

TEST_F(PdfPrinterTest, GuardRestoresOrientationAfterAFinishedJob) {
    TPrinter& printer = *Printer();
    printer.SetOrientation(poLandscape);
    {
        TPrintJob job(&printer);
        // The guard keeps the orientation in force when it is constructed, here landscape, not the
        // one set before Begin runs.
        EXPECT_EQ(job.SavedOrientation(), poLandscape);
        printer.SetOrientation(poPortrait);
        job.Begin();
        printer.Canvas().TextOut(100, 100, "upright");
        job.End();
        EXPECT_EQ(printer.Orientation(), poPortrait);
    }
    // After the scope the saved landscape is back, yet the finished page came out upright;
    // portrait is set again for later tests.
    EXPECT_EQ(printer.Orientation(), poLandscape);
    const QSizeF size = vorntest::PdfPageSize(Job(1), 1);
    EXPECT_LT(size.width(), size.height());
    printer.SetOrientation(poPortrait);
}

// The setup dialog chooses the paper and its orientation for later jobs; it
// prints nothing itself, and Cancel changes nothing.
TEST_F(PdfPrinterTest, SetupDialogChoosesThePaperAndPrintsNothing) {
    // The dialog is run twice, Cancel first and then OK, each time choosing A5 and landscape; only
    // the OK pass may change the paper and orientation.
    for (bool accept : {false, true}) {
        bool printerFixed = false;
        QString printerShown;
        // The callback runs when the dialog named PrinterSetupForm is shown and drives it through
        // its widgets' object names; a widget that is not found is skipped, and the checks below
        // then fail.
        vorntest::WhenShownNamed(QStringLiteral("PrinterSetupForm"), [&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print Setup"));
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("PrinterComboBox"));
            auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("PaperComboBox"));
            auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("LandscapeButton"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("ButtonBox"));
            if (printers) {
                printerFixed = !printers->isEnabled();
                printerShown = printers->currentText();
            }
            if (paper) paper->setCurrentIndex(paper->findText(QPageSize(QPageSize::A5).name()));
            if (landscape) landscape->click();
            if (buttons) buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        EXPECT_EQ(Printer()->SetupDialog(), accept);
        // Printing goes to the PDF file: that is shown, and cannot be changed.
        EXPECT_TRUE(printerFixed);
        // The disabled printer box must name the PDF pattern, which is recognised by its
        // job-%n.pdf part.
        EXPECT_TRUE(printerShown.contains(QStringLiteral("job-%n.pdf"))) << printerShown.toStdString();
        EXPECT_EQ(Printer()->JobCount(), 0);
        EXPECT_FALSE(Exists(Job(1)));
        EXPECT_EQ(Printer()->Device().pageLayout().pageSize().id(), accept ? QPageSize::A5 : QPageSize::A4);
        EXPECT_EQ(Printer()->Orientation(), accept ? poLandscape : poPortrait);
    }
    // The next job comes out on that paper: A5 across, 210 x 148 mm.
    Printer()->BeginDoc();
    Printer()->EndDoc();
    // A5 is 148 x 210 mm, so in landscape the page is 210 mm wide and 148 mm high; kPointsPerMm
    // converts these to PDF points, with 2 points of slack.
    const QSizeF size = vorntest::PdfPageSize(Job(1), 1);
    EXPECT_NEAR(size.width(), 210 * vorntest::kPointsPerMm, 2);
    EXPECT_NEAR(size.height(), 148 * vorntest::kPointsPerMm, 2);
    Printer()->SetOrientation(poPortrait);
}

TEST(PrinterSetup, OffersTheInstalledPrintersWhenPrintingOnPaper) {
    // With PDF output cleared, the printer box lists the injected names and can be changed;
    // rejecting the dialog makes SetupDialog return false.
    Printer()->SetPdfOutput(AnsiString());
    vprinter::SetInstalledPrinterNamesSource([] { return QStringList{QStringLiteral("Office"), QStringLiteral("Hall")}; });
    QStringList listed;
    bool choosable = false;
    vorntest::WhenShownNamed(QStringLiteral("PrinterSetupForm"), [&](QWidget* dialog) {
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("PrinterComboBox"))) {
            choosable = printers->isEnabled();
            for (int i = 0; i < printers->count(); ++i) listed << printers->itemText(i);
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(Printer()->SetupDialog());
    vprinter::SetInstalledPrinterNamesSource({});
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Office"), QStringLiteral("Hall")}));
    EXPECT_TRUE(choosable);
}

TEST(PdfOutputFromTheEnvironment, NamesTheFileOfEveryJob) {
    vorntest::TempDir dir;
    const std::string pattern = dir.File("env-%n.pdf");
    setenv("VORN_PRINT_TO_PDF", pattern.c_str(), 1);
    // The variable is removed right after construction, so the pattern can only have been read by
    // the constructor.
    TPrinter printer;  // reads the variable when made, as the process's printer does
    unsetenv("VORN_PRINT_TO_PDF");
    EXPECT_EQ(printer.PdfOutput(), AnsiString::FromUtf8(pattern));
    printer.BeginDoc();
    printer.Canvas().TextOut(100, 100, "from the environment");
    printer.EndDoc();
    EXPECT_TRUE(vorntest::PdfPageTexts(dir.File("env-1.pdf"))[0].contains(QStringLiteral("from the environment")));
}

TEST(NoPrinter, BeginDocRaisesAndTheGuardStillRestores) {
    TPrinter& printer = *Printer();
    printer.SetPdfOutput(AnsiString());
    // The rest runs only where no real printer is installed; with PDF output cleared, Begin must
    // then throw.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    printer.SetOrientation(poPortrait);
    try {
        // The guard must restore portrait even though Begin throws before any job starts.
        TPrintJob job(&printer);
        printer.SetOrientation(poLandscape);
        job.Begin();
        FAIL() << "a job began without a printer";
    } catch (const EPrinter& e) {
        // The error must carry a message that can be shown to the user.
        EXPECT_FALSE(e.Message.IsEmpty());
    }
    EXPECT_EQ(printer.Orientation(), poPortrait);
    EXPECT_FALSE(printer.Printing());
}

}  // namespace
