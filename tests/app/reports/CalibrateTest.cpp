// Print calibration: the arithmetic, the dialog on its real widgets, and
// test prints read back from PDF pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/PrintCalibrateUnit.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "tests/support/PdfSupport.h"
#include "tests/support/PrinterFixture.h"

namespace {

using namespace vorncalib;

// ---- arithmetic ----

TEST(CalibrationArithmetic, MarksAddUpToTheCorrection) {
    // AddMark adds each mark's distance from the picture centre (200, 100) to the running offset:
    // (210, 96) gives (10, -4), then (195, 103) adds (-5, 3) for (5, -1), and a mark on the centre
    // adds nothing. CrossCentre and Correction both scale the offset by five, so (10, -4) moves
    // the cross from (7000, 2675) to (7050, 2655) and corrects by (50, -20).
    QPoint offset(0, 0);
    offset = AddMark(offset, QPoint(210, 96));
    EXPECT_EQ(offset, QPoint(10, -4));
    EXPECT_EQ(CrossCentre(7000, 2675, offset), QPoint(7050, 2655));
    offset = AddMark(offset, QPoint(195, 103));
    EXPECT_EQ(offset, QPoint(5, -1));
    EXPECT_EQ(AddMark(offset, QPoint(200, 100)), offset);
    EXPECT_EQ(Correction(QPoint(10, -4)), QPoint(50, -20));
    EXPECT_EQ(Correction(QPoint(0, 0)), QPoint(0, 0));
}

// The position in hundredths of a millimetre is scaled to device pixels and the offset is
// subtracted. For example, 7000 at 1200 dpi is 7000 / 2540 * 1200 = 3307.09, and minus 167 that is
// 3140.09, kept as 3140.
TEST(CalibrationArithmetic, PagePointsBecomeDevicePointsCutTowardsZero) {
    struct Case {
        int u, dpi, offset, expected;
    } cases[] = {
        {7000, 1200, 167, 3140},  // 3307.09 - 167
        {2540, 600, 0, 600},
        {0, 600, 25, -25},
        {100, 300, 50, -38},      // -38.19: towards zero, not -39
        {-200, 600, 0, -47},      // -47.24
        {-200, 600, -50, 2},      // 2.76
    };
    for (const Case& c : cases) {
        // Each case is run on both axes. The axis under test gets the case's dpi and offset, and
        // the other axis stays at 600 dpi with no offset, so the two checks cannot mask each
        // other.
        EXPECT_EQ(DevicePoint(QPoint(c.u, 0), c.dpi, 600, c.offset, 0).x(), c.expected) << c.u << " " << c.dpi;
        EXPECT_EQ(DevicePoint(QPoint(0, c.u), 600, c.dpi, 0, c.offset).y(), c.expected) << c.u << " " << c.dpi;
    }
}

// At 2540 dpi one device pixel is a hundredth of a millimetre, so page and device numbers coincide
// here. The square shows a half side of 65 on each axis.
TEST(CalibrationArithmetic, TheCrossIsTwoDiagonalsOfASquareAroundTheCentre) {
    const auto strokes = CrossStrokes(QPoint(1000, 2000), 2540, 2540, 0, 0);
    EXPECT_EQ(strokes[0], QLine(935, 1935, 1065, 2065));
    EXPECT_EQ(strokes[1], QLine(935, 2065, 1065, 1935));
    // Offsets of 10 and 20 are subtracted from every end, just as DevicePoint subtracts them: 935
    // - 10 = 925 and 1935 - 20 = 1915.
    const auto offsetStrokes = CrossStrokes(QPoint(1000, 2000), 2540, 2540, 10, 20);
    EXPECT_EQ(offsetStrokes[0], QLine(925, 1915, 1055, 2045));
}

TEST(CalibrationArithmetic, PenAndTrackBars) {
    // The three widths fit the dpi divided by 80 and cut down: 600 / 80 = 7.5 gives 7, and 300 /
    // 80 = 3.75 gives 3.
    EXPECT_EQ(PenWidth(1200), 15);
    EXPECT_EQ(PenWidth(600), 7);
    EXPECT_EQ(PenWidth(300), 3);
    // The bars hold the mark less the centre (200, 100), and MarkOfTrackBars adds the centre back:
    // bars (-200, 100) give the mark (0, 200).
    EXPECT_EQ(TrackBarsOfMark(QPoint(210, 96)), QPoint(10, -4));
    EXPECT_EQ(MarkOfTrackBars(10, -4), QPoint(210, 96));
    EXPECT_EQ(MarkOfTrackBars(-200, 100), QPoint(0, 200));
}

// ---- the dialog ----

TBitmap GreenSlip(int width = 400, int height = 200) {
    TBitmap slip(width, height);
    slip.Image().fill(QColor(0, 160, 0));
    return slip;
}

void Click(TPrintCalibrateForm& form, QPoint point) {
    // The click lands on the slip picture widget, at a point in that widget's own coordinates.
    QTest::mouseClick(form.GameboardImage, Qt::LeftButton, Qt::NoModifier, point);
}

void Key(QWidget* widget, int key) {
    // The key press is sent straight to the given widget without a release, so it does not depend
    // on which widget has the keyboard focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Each test prints to PDF through the fixture's printer; Job(n) names the n-th job's output file.
class CalibrationTest : public vorntest::PdfPrinterTest {
protected:
    // The centre of the test cross printed in a job, in hundredths of a
    // millimetre from the paper's top left corner.
    QPoint PrintedCross(int job) {
        // 254 pixels per inch: one pixel is a tenth of a millimetre.
        const QRect box = vorntest::DarkPixelBox(vorntest::PdfPageImage(Job(job), 1, 254));
        // An empty box means nothing dark was printed on the page.
        EXPECT_FALSE(box.isEmpty());
        // The box spans pixels left to right inclusive, so its centre is (left + right + 1) / 2
        // pixels. Each pixel is ten hundredths of a millimetre, giving a factor of 5: a box from
        // 699 to 700 yields 7000.
        return QPoint(static_cast<int>(std::lround((box.left() + box.right() + 1) * 5.0)),
                      static_cast<int>(std::lround((box.top() + box.bottom() + 1) * 5.0)));
    }
    void ExpectNear(QPoint actual, QPoint expected) {
        // Within 0.2 mm: the raster's own resolution.
        EXPECT_NEAR(actual.x(), expected.x(), 20) << "x";
        EXPECT_NEAR(actual.y(), expected.y(), 20) << "y";
    }

    TBitmap slip = GreenSlip();
    // The offset starts at 99 so that each test can see the form reset it to zero.
    int offset[2] = {99, 99};
};

TEST_F(CalibrationTest, OpensWithNoCorrectionAndNothingToMark) {
    // Constructing the form zeroes the caller's offset before any print is made.
    TPrintCalibrateForm form(offset, 7000, 2675, &slip);
    EXPECT_EQ(offset[0], 0);
    EXPECT_EQ(offset[1], 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Calibrate ticket printing..."));
    EXPECT_EQ(form.InstructionsMemo->toPlainText(),
              QStringLiteral("   Test print a play-slip, then indicate where on the slip the cross was printed. \n"
                             "Re-test until the cross is where the lines indicate, then confirm to accept the \n"
                             "settings.\n"
                             "\n"
                             "   (Feed the slip in 'nose' first. The printer will print onto what would be the top \n"
                             "left section of your normal paper.)"));
    // Both bars stay disabled until a test print has been made.
    EXPECT_FALSE(form.HorzTrackBar->isEnabled());
    EXPECT_FALSE(form.VertTrackBar->isEnabled());
    // The bar ranges are half the 400 by 200 picture, so a mark anywhere on the picture maps into
    // them.
    EXPECT_EQ(form.HorzTrackBar->minimum(), -200);
    EXPECT_EQ(form.HorzTrackBar->maximum(), 200);
    EXPECT_EQ(form.VertTrackBar->minimum(), -100);
    EXPECT_EQ(form.VertTrackBar->maximum(), 100);
    EXPECT_TRUE(form.TestPrintButton->isDefault());
    EXPECT_EQ(form.GameboardImage->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(form.GameboardImage->cursor().hotSpot(), QPoint(15, 15));

    // The slip with the guide lines crossing at (200, 100), no marker yet.
    const QImage picture = form.ShownPicture();
    ASSERT_EQ(picture.size(), QSize(400, 200));
    // The guide lines run through x = 200 and y = 100. The point (210, 96) lies on neither, and no
    // marker is drawn yet.
    EXPECT_EQ(picture.pixelColor(50, 50), QColor(0, 160, 0));
    EXPECT_EQ(picture.pixelColor(200, 50), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(50, 100), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(210, 96), QColor(0, 160, 0));

    // Clicking before a test print marks nothing.
    Click(form, QPoint(230, 80));
    EXPECT_EQ(form.MarkX, 200);
    EXPECT_EQ(form.MarkY, 100);
    EXPECT_EQ(form.ShownPicture(), picture);
}

TEST_F(CalibrationTest, ASmallSlipPictureStillShowsWholeGuideLines) {
    TBitmap small = GreenSlip(100, 50);
    TPrintCalibrateForm form(offset, 7000, 2675, &small);
    const QImage picture = form.ShownPicture();
    // The picture is shown at 400 by 200 whatever the slip's size, and the guide lines reach near
    // its edges. They are drawn even when there is no slip at all.
    ASSERT_EQ(picture.size(), QSize(400, 200));
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(0, 160, 0));
    EXPECT_EQ(picture.pixelColor(200, 190), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(390, 100), QColor(Qt::black));
    TPrintCalibrateForm without(offset, 7000, 2675, nullptr);
    EXPECT_EQ(without.ShownPicture().pixelColor(200, 190), QColor(Qt::black));
}

TEST_F(CalibrationTest, TheInstructionsWrapAndAreReadWholeAtTheDialogsSize) {
    const QFont desktop = QApplication::font();
    // A size of 0 keeps the desktop font; 13 points tries a larger one.
    for (const int points : {0, 13}) {
        if (points) {
            QFont larger = desktop;
            larger.setPointSize(points);
            QApplication::setFont(larger);
        }
        {
            TPrintCalibrateForm form(offset, 7000, 2675, &slip);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            QCoreApplication::processEvents();
            QPlainTextEdit* memo = form.InstructionsMemo;
            const QSize shown = form.size();
            // The longest line is wider than the memo, so the text must wrap.
            int longest = 0;
            for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
                longest = std::max(longest, memo->fontMetrics().horizontalAdvance(line));
            // The widest line must exceed the viewport, or the test would pass without any
            // wrapping.
            EXPECT_GT(longest, memo->viewport()->width()) << points;
            // Nothing to scroll to, sideways or down: the end of the text
            // lies inside the memo.
            EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << points;
            EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << points;
            QTextCursor end(memo->document());
            end.movePosition(QTextCursor::End);
            EXPECT_LE(memo->cursorRect(end).bottom(), memo->viewport()->height()) << points;
            // The memo keeps the dialog's width and the dialog its size.
            EXPECT_LE(memo->geometry().right(), form.width()) << points;
            // Pending layout events are run once more so that a late resize would show up in the
            // size check.
            QCoreApplication::processEvents();
            EXPECT_EQ(form.size(), shown) << points;
        }
    }
    // The application font is restored so that later tests see the desktop font.
    QApplication::setFont(desktop);
}

TEST_F(CalibrationTest, TestPrintPutsTheCrossAtTheCrossPositionUpright) {
    // The printer is left in landscape on purpose. The page still comes out taller than wide, and
    // the orientation is put back afterwards.
    Printer()->SetOrientation(poLandscape);
    TPrintCalibrateForm form(offset, 7000, 2675, &slip);
    form.TestPrintButton->click();
    EXPECT_TRUE(form.TestPrinted);
    EXPECT_TRUE(form.HorzTrackBar->isEnabled());
    EXPECT_TRUE(form.VertTrackBar->isEnabled());
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    ASSERT_EQ(Printer()->JobCount(), 1);
    const QSizeF page = vorntest::PdfPageSize(Job(1), 1);
    EXPECT_LT(page.width(), page.height());
    // With no correction yet, the cross lands at the given position within the raster's 0.2 mm.
    ExpectNear(PrintedCross(1), QPoint(7000, 2675));
    // The marker is shown at the centre after a test print.
    EXPECT_EQ(form.ShownPicture().pixelColor(215, 100), QColor(220, 0, 0));
}

// The click sets the bars from the mark. SettingTrackBars is false afterwards, so the bar changes
// made by the click did not feed back into the mark.
TEST_F(CalibrationTest, MarkingWithTheMouseMovesTheBarsWithoutMovingTheMarkAgain) {
    TPrintCalibrateForm form(offset, 7000, 2675, &slip);
    form.TestPrintButton->click();
    Click(form, QPoint(210, 96));
    EXPECT_EQ(form.MarkX, 210);
    EXPECT_EQ(form.MarkY, 96);
    EXPECT_EQ(form.HorzTrackBar->value(), 10);
    EXPECT_EQ(form.VertTrackBar->value(), -4);
    EXPECT_FALSE(form.SettingTrackBars);
    // The marker follows the mark.
    EXPECT_EQ(form.ShownPicture().pixelColor(225, 96), QColor(220, 0, 0));
    // Bars reach at most 200 and 100 pixels.
    Click(form, QPoint(399, 199));
    // The click at (399, 199) less the centre gives 199 and 99.
    EXPECT_EQ(form.HorzTrackBar->value(), 199);
    EXPECT_EQ(form.VertTrackBar->value(), 99);
    // Moving a bar moves the mark.
    form.HorzTrackBar->setValue(-30);
    form.VertTrackBar->setValue(40);
    EXPECT_EQ(form.MarkX, 170);
    EXPECT_EQ(form.MarkY, 140);
}

TEST_F(CalibrationTest, ArrowKeysMoveTheMarkWhicheverBarHasTheFocus) {
    TPrintCalibrateForm form(offset, 7000, 2675, &slip);
    form.TestPrintButton->click();
    struct Case {
        QSlider* TPrintCalibrateForm::*bar;
        int key;
        QPoint mark;
    } cases[] = {
        {&TPrintCalibrateForm::VertTrackBar, Qt::Key_Left, {199, 100}},
        {&TPrintCalibrateForm::VertTrackBar, Qt::Key_Up, {199, 99}},
        {&TPrintCalibrateForm::HorzTrackBar, Qt::Key_Up, {199, 98}},
        {&TPrintCalibrateForm::HorzTrackBar, Qt::Key_Right, {200, 98}},
        {&TPrintCalibrateForm::HorzTrackBar, Qt::Key_Down, {200, 99}},
        {&TPrintCalibrateForm::VertTrackBar, Qt::Key_Down, {200, 100}},
        {&TPrintCalibrateForm::VertTrackBar, Qt::Key_Right, {201, 100}},
    };
    // Whichever bar has the key, Left and Right change the mark's x and Up and Down its y, each by
    // one pixel, and the bars always read the mark less the centre.
    for (const Case& c : cases) {
        Key(form.*c.bar, c.key);
        EXPECT_EQ(QPoint(form.MarkX, form.MarkY), c.mark) << c.key;
        EXPECT_EQ(QPoint(form.HorzTrackBar->value(), form.VertTrackBar->value()), c.mark - QPoint(200, 100));
    }
}

// The whole callback, as a plug-in calls it: test print, mark where the
// cross landed 10 pixels right and 4 up, test again, confirm.
TEST_F(CalibrationTest, ACalibrationRunReturnsTheCorrection) {
    QPoint secondCross;
    // The zero-delay timer fires inside the modal loop that PrintCalibrate runs, so the dialog is
    // already the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TPrintCalibrateForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->TestPrintButton->click();
        Click(*form, QPoint(210, 96));
        form->TestPrintButton->click();
        // A mark made after the last test print is not taken.
        Click(*form, QPoint(260, 150));
        form->OKButton->click();
    });
    // A mark is only taken at the next test print. The mark (210, 96) moves the second cross by
    // (50, -20) and gives the returned offset; the click after the last print never takes effect.
    const int result = PrintCalibrate(offset, 7000, 2675, &slip);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(offset[0], 50);
    EXPECT_EQ(offset[1], -20);
    ASSERT_EQ(Printer()->JobCount(), 2);
    ExpectNear(PrintedCross(1), QPoint(7000, 2675));
    ExpectNear(PrintedCross(2), QPoint(7050, 2655));
    // The caller's picture is untouched.
    EXPECT_EQ(slip.Image().pixelColor(200, 100), QColor(0, 160, 0));
}

TEST_F(CalibrationTest, CorrectionsAddUpOverTestPrints) {
    // The marks (10, -4) and (5, 0) add up to (15, -4). The third print and the final offset are
    // then both shifted by (75, -20).
    TPrintCalibrateForm form(offset, 6350, 3400, &slip);
    form.TestPrintButton->click();
    Click(form, QPoint(210, 96));
    form.TestPrintButton->click();
    Click(form, QPoint(205, 100));
    form.TestPrintButton->click();
    ExpectNear(PrintedCross(3), QPoint(6350 + 75, 3400 - 20));
    form.OKButton->click();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(offset[0], 75);
    EXPECT_EQ(offset[1], -20);
}

TEST_F(CalibrationTest, CancelOrOkWithoutATestPrintYieldsNoCorrection) {
    struct Case {
        std::function<void(TPrintCalibrateForm*)> act;
        int result;
    } cases[] = {
        {[](TPrintCalibrateForm* f) {
             f->TestPrintButton->click();
             Click(*f, QPoint(250, 50));
             f->TestPrintButton->click();
             f->CancelButton->click();
         },
         2},
        {[](TPrintCalibrateForm* f) { f->close(); }, 2},
        {[](TPrintCalibrateForm* f) { f->OKButton->click(); }, 1},
    };
    for (const Case& c : cases) {
        // The offset is set back to 99 before each case, so a zero can only come from the dialog.
        offset[0] = offset[1] = 99;
        QTimer::singleShot(0, [&] { c.act(qobject_cast<TPrintCalibrateForm*>(QApplication::activeModalWidget())); });
        // Cancelling or closing returns 2, and OK returns 1. The offset stays zero in every case,
        // even after a marked test print, because that mark was never carried by a later print.
        EXPECT_EQ(PrintCalibrate(offset, 7000, 2675, &slip), c.result);
        EXPECT_EQ(offset[0], 0);
        EXPECT_EQ(offset[1], 0);
    }
}

// A test print that fails is reported, and changes nothing: no correction
// taken, the printer upright as before and not left printing.
TEST_F(CalibrationTest, AFailedTestPrintIsReportedAndChangesNothing) {
    // Messages are recorded here rather than shown, so the failure report can be checked.
    ScriptedMessages messages;
    TPrintCalibrateForm form(offset, 7000, 2675, &slip);
    form.TestPrintButton->click();
    Click(form, QPoint(210, 96));
    // A path inside a folder that does not exist makes the next print fail.
    Printer()->SetPdfOutput(AnsiString::FromUtf8(dir.File("missing/job.pdf")));
    Printer()->SetOrientation(poLandscape);
    form.TestPrintButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, ScriptedMessages::Shown::Box);
    EXPECT_NE(messages.shown[0].text.Pos("missing/job.pdf"), 0);
    // The mark (210, 96) is kept but not yet taken, because the print that would take it failed.
    EXPECT_EQ(form.OffsetX, 0);
    EXPECT_EQ(form.OffsetY, 0);
    EXPECT_EQ(form.MarkX, 210);
    EXPECT_EQ(form.MarkY, 96);
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_FALSE(Printer()->Printing());
    // Printing again once the printer works takes the mark once.
    Printer()->SetPdfOutput(AnsiString::FromUtf8(dir.File("again.pdf")));
    form.TestPrintButton->click();
    // The retried print takes the pending mark exactly once, giving (10, -4).
    EXPECT_EQ(form.OffsetX, 10);
    EXPECT_EQ(form.OffsetY, -4);
    // The printer is set back to portrait so that later tests start upright.
    Printer()->SetOrientation(poPortrait);
}

}  // namespace
