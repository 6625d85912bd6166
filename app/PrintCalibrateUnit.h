// Print calibration: the dialog that the game plug-ins open through the
// PrintCalibrate callback of the host information record. The manager
// test-prints a small cross onto a play slip, marks on the slip's picture
// where it landed, prints again until it lands where the guide lines cross,
// and confirms; the plug-in receives the correction in hundredths of a
// millimetre and adds it to its print positions.
#pragma once

#include <QDialog>
#include <QLine>
#include <QPoint>
#include <array>
#include <memory>

#include "platform/Bitmap.h"

namespace Ui {
class TPrintCalibrateForm;
}
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

// The callback handed to the plug-ins (PrintCalibrateFn): shows the dialog
// for the cross position (crossX, crossY) on the page, in hundredths of a
// millimetre from the top left corner of the portrait page, over the slip's
// picture. offset receives the correction (horizontal, vertical), 0 and 0
// unless the manager confirmed one. Answers 1 after OK, 2 otherwise.
int PrintCalibrate(int* offset, int crossX, int crossY, TBitmap* slipPicture);

// The arithmetic of the calibration, in one place.
namespace vorncalib {

// The picture is 400 x 200 pixels with the cross position at its centre;
// one pixel on it is 5 hundredths of a millimetre on the slip.
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 200;
constexpr int kCentreX = 200;
constexpr int kCentreY = 100;
constexpr int kHundredthsPerPixel = 5;
// Half the side of the test cross's square, hundredths of a millimetre.
constexpr int kCrossHalfSide = 65;

// The correction so far plus the marked displacement from the centre.
QPoint AddMark(QPoint offset, QPoint mark);
// Where the test cross goes with a correction (in picture pixels), in
// hundredths of a millimetre on the page.
QPoint CrossCentre(int crossX, int crossY, QPoint offset);
// The correction handed back to the plug-in, hundredths of a millimetre.
QPoint Correction(QPoint offset);
// A page point in hundredths of a millimetre as a device point: u x dpi /
// 2540 less the printable area's offset, cut towards zero.
QPoint DevicePoint(QPoint page, int dpiX, int dpiY, int offsetX, int offsetY);
// The cross's two diagonals in device points.
std::array<QLine, 2> CrossStrokes(QPoint centre, int dpiX, int dpiY, int offsetX, int offsetY);
// The pen of the test print: a 80th of an inch.
int PenWidth(int dpiX);
// The track bar positions that show a mark, and the mark they show.
QPoint TrackBarsOfMark(QPoint mark);
QPoint MarkOfTrackBars(int horizontal, int vertical);

}  // namespace vorncalib

class TPrintCalibrateForm : public QDialog {
    Q_OBJECT
public:
    // Writes 0 and 0 to delta at once (it may be null: nothing is written).
    TPrintCalibrateForm(int* delta, int crossX, int crossY, const TBitmap* slip, QWidget* owner = nullptr);
    ~TPrintCalibrateForm() override;

    // Shown modally: 1 for OK, 2 for Cancel (also Escape and the close box).
    int exec() override;

    // The picture shown: the slip, the guide lines and, after a test print,
    // the marker.
    QImage ShownPicture() const;

    QFrame* Panel1;
    QLabel* GameboardImage;
    QSlider* HorzTrackBar;
    QSlider* VertTrackBar;
    QLabel* CursorImage;
    QPlainTextEdit* InstructionsMemo;
    QPushButton* TestPrintButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    int MarkX = vorncalib::kCentreX;
    int MarkY = vorncalib::kCentreY;
    int OffsetX = 0;
    int OffsetY = 0;
    int CrossX = 0;
    int CrossY = 0;
    int* Delta = nullptr;
    bool SettingTrackBars = false;
    bool TestPrinted = false;
    TBitmap Slip;

    // Handlers.
    void RedrawSlip();
    void GameboardImageMouseDown(QPoint point);
    void EitherTrackBarChange();
    // Arrow keys on the track bars: Left and Right move the mark across,
    // Up and Down move it up and down, whichever bar has the focus. True
    // when the key was one of them.
    bool VertTrackBarKeyDown(int key);
    bool HorzTrackBarKeyDown(int key);
    // Raises the printer's error (the job aborted, the orientation back,
    // the correction unchanged).
    void TestPrintButtonClick();
    void OKButtonClick();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MoveMarkByKey(int key);
    // The memo's height to its wrapped text at its width.
    void FitInstructionsMemo();
    void PrintTestCross(QPoint offset);

    std::unique_ptr<Ui::TPrintCalibrateForm> ui;
    QImage marker_;
};
