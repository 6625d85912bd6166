#include "app/PrintCalibrateUnit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <exception>
#include <type_traits>

#include "app/CalibCursor.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "plugin-api/PluginApi.h"
#include "app/DialogFrame.h"
#include "app/OptionFormSupport.h"
#include "platform/Screen.h"
#include "ui_PrintCalibrateUnit.h"

// ---- the arithmetic ----

namespace vorncalib {

QPoint AddMark(QPoint offset, QPoint mark) {
    return QPoint(offset.x() + mark.x() - kCentreX, offset.y() + mark.y() - kCentreY);
}

QPoint CrossCentre(int crossX, int crossY, QPoint offset) {
    return QPoint(crossX + kHundredthsPerPixel * offset.x(), crossY + kHundredthsPerPixel * offset.y());
}

QPoint Correction(QPoint offset) { return offset * kHundredthsPerPixel; }

QPoint DevicePoint(QPoint page, int dpiX, int dpiY, int offsetX, int offsetY) {
    // (u x dpi / 2540 - offset) cut towards zero, exactly: one division of
    // whole numbers, which C++ cuts towards zero.
    const auto axis = [](int u, int dpi, int offset) {
        return static_cast<int>((static_cast<int64_t>(u) * dpi - static_cast<int64_t>(offset) * 2540) / 2540);
    };
    return QPoint(axis(page.x(), dpiX, offsetX), axis(page.y(), dpiY, offsetY));
}

std::array<QLine, 2> CrossStrokes(QPoint centre, int dpiX, int dpiY, int offsetX, int offsetY) {
    const auto device = [&](int u, int v) { return DevicePoint(QPoint(u, v), dpiX, dpiY, offsetX, offsetY); };
    const int h = kCrossHalfSide;
    return {QLine(device(centre.x() - h, centre.y() - h), device(centre.x() + h, centre.y() + h)),
            QLine(device(centre.x() - h, centre.y() + h), device(centre.x() + h, centre.y() - h))};
}

int PenWidth(int dpiX) { return dpiX / 80; }

QPoint TrackBarsOfMark(QPoint mark) { return QPoint(mark.x() - kCentreX, mark.y() - kCentreY); }

QPoint MarkOfTrackBars(int horizontal, int vertical) { return QPoint(horizontal + kCentreX, vertical + kCentreY); }

}  // namespace vorncalib

// ---- the callback ----

static_assert(std::is_same_v<decltype(&PrintCalibrate), PrintCalibrateFn>,
              "the callback has the type the plug-ins call it by");

int PrintCalibrate(int* offset, int crossX, int crossY, TBitmap* slipPicture) {
    // Called from a plug-in: nothing may be thrown back into it.
    try {
        TPrintCalibrateForm form(offset, crossX, crossY, slipPicture, nullptr);
        return form.exec();
    } catch (const std::exception& e) {
        ApplicationMessageBox(AnsiString(e.what()), Application()->Title, MB_OK | MB_ICONERROR);
    } catch (...) {
    }
    return 2;
}

// ---- the dialog ----

namespace {

const char* const kInstructions[] = {
    "   Test print a play-slip, then indicate where on the slip the cross was printed. ",
    "Re-test until the cross is where the lines indicate, then confirm to accept the ",
    "settings.",
    "",
    "   (Feed the slip in 'nose' first. The printer will print onto what would be the top ",
    "left section of your normal paper.)",
};

// The height a plain-text memo needs to show its text wrapped at the
// memo's width, as the memo lays it out: each paragraph in lines of the
// memo's font, the document's margin all round, and the one pixel the memo
// keeps free below its last line.
int WrappedTextHeight(const QPlainTextEdit* memo) {
    const QTextDocument* document = memo->document();
    const QMargins frame = memo->contentsMargins();
    const qreal margin = document->documentMargin();
    // A pixel narrower than the memo's own layout: a line it keeps whole is
    // never counted as one line here when it takes two there.
    const qreal width = memo->width() - frame.left() - frame.right() - 2 * margin - 1;
    qreal height = 2 * margin;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), memo->font());
        layout.setTextOption(document->defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    return frame.top() + frame.bottom() + static_cast<int>(std::ceil(height)) + 1;
}

}  // namespace

TPrintCalibrateForm::TPrintCalibrateForm(int* delta, int crossX, int crossY, const TBitmap* slip, QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TPrintCalibrateForm>()), marker_(CalibrationMarkerImage()) {
    ui->setupUi(this);
    CentreOnScreen(this);
    Panel1 = ui->Panel1;
    GameboardImage = ui->GameboardImage;
    HorzTrackBar = ui->HorzTrackBar;
    VertTrackBar = ui->VertTrackBar;
    CursorImage = ui->CursorImage;
    InstructionsMemo = ui->InstructionsMemo;
    TestPrintButton = ui->TestPrintButton;
    OKButton = ui->OKButton;
    CancelButton = ui->CancelButton;
    SetDialogFrame(this);

    CrossX = crossX;
    CrossY = crossY;
    Delta = delta;
    if (slip) Slip.Assign(*slip);
    if (Delta) Delta[0] = Delta[1] = 0;

    QStringList lines;
    for (const char* line : kInstructions) lines << QString::fromLatin1(line);
    InstructionsMemo->setPlainText(lines.join(QLatin1Char('\n')));
    // The instructions wrap at the memo's width and the memo takes their
    // whole height, so they are read without scrolling either way.
    InstructionsMemo->installEventFilter(this);
    layout()->activate();
    FitInstructionsMemo();
    CursorImage->setPixmap(QPixmap::fromImage(marker_));

    // The program installs its calibration cursor as screen cursor 1.
    GameboardImage->setCursor(vcl::HasScreenCursor(1) ? vcl::ScreenCursor(1) : CalibrationCursor());
    QPalette framePalette = Panel1->palette();
    framePalette.setColor(QPalette::Window, palette().color(QPalette::WindowText));
    Panel1->setPalette(framePalette);

    GameboardImage->installEventFilter(this);
    HorzTrackBar->installEventFilter(this);
    VertTrackBar->installEventFilter(this);
    connect(HorzTrackBar, &QSlider::valueChanged, this, [this] { EitherTrackBarChange(); });
    connect(VertTrackBar, &QSlider::valueChanged, this, [this] { EitherTrackBarChange(); });
    connect(TestPrintButton, &QPushButton::clicked, this, [this] {
        try {
            TestPrintButtonClick();
        } catch (const std::exception& e) {
            // The framework's own report of an error: the dialog stays open.
            ApplicationMessageBox(AnsiString(e.what()), Application()->Title, MB_OK | MB_ICONERROR);
        }
    });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });

    RedrawSlip();
}

TPrintCalibrateForm::~TPrintCalibrateForm() = default;

QImage TPrintCalibrateForm::ShownPicture() const { return GameboardImage->pixmap().toImage(); }

void TPrintCalibrateForm::RedrawSlip() {
    // The picture area is always 400 x 200, whatever the size of the slip's
    // picture, so the guide lines and the marker are never cut off.
    QImage picture(vorncalib::kPictureWidth, vorncalib::kPictureHeight, QImage::Format_ARGB32);
    picture.fill(palette().color(QPalette::Window));
    QPainter painter(&picture);
    if (!Slip.Empty()) painter.drawImage(0, 0, Slip.Image());
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(vorncalib::kCentreX, 0, vorncalib::kCentreX, vorncalib::kPictureHeight);
    painter.drawLine(0, vorncalib::kCentreY, vorncalib::kPictureWidth, vorncalib::kCentreY);
    if (TestPrinted) painter.drawImage(MarkX - 15, MarkY - 15, marker_);
    painter.end();
    GameboardImage->setPixmap(QPixmap::fromImage(picture));
}

void TPrintCalibrateForm::GameboardImageMouseDown(QPoint point) {
    if (!TestPrinted) return;
    MarkX = point.x();
    MarkY = point.y();
    RedrawSlip();
    const QPoint bars = vorncalib::TrackBarsOfMark(QPoint(MarkX, MarkY));
    SettingTrackBars = true;
    HorzTrackBar->setValue(bars.x());
    VertTrackBar->setValue(bars.y());
    SettingTrackBars = false;
}

void TPrintCalibrateForm::EitherTrackBarChange() {
    if (SettingTrackBars) return;
    const QPoint mark = vorncalib::MarkOfTrackBars(HorzTrackBar->value(), VertTrackBar->value());
    MarkX = mark.x();
    MarkY = mark.y();
    RedrawSlip();
}

bool TPrintCalibrateForm::MoveMarkByKey(int key) {
    switch (key) {
    case Qt::Key_Left: HorzTrackBar->setValue(HorzTrackBar->value() - 1); return true;
    case Qt::Key_Right: HorzTrackBar->setValue(HorzTrackBar->value() + 1); return true;
    case Qt::Key_Up: VertTrackBar->setValue(VertTrackBar->value() - 1); return true;
    case Qt::Key_Down: VertTrackBar->setValue(VertTrackBar->value() + 1); return true;
    default: return false;
    }
}

// Each bar takes all four arrow keys itself: a vertical slider would move
// the other way for Up and Down, and neither moves the other bar.
bool TPrintCalibrateForm::VertTrackBarKeyDown(int key) { return MoveMarkByKey(key); }
bool TPrintCalibrateForm::HorzTrackBarKeyDown(int key) { return MoveMarkByKey(key); }

void TPrintCalibrateForm::PrintTestCross(QPoint offset) {
    const QPoint centre = vorncalib::CrossCentre(CrossX, CrossY, offset);
    TPrinter& printer = *Printer();
    TPrintJob job(&printer);
    printer.SetOrientation(poPortrait);
    job.Begin();
    const int dpiX = printer.GetDeviceCaps(LOGPIXELSX);
    const int dpiY = printer.GetDeviceCaps(LOGPIXELSY);
    const int offsetX = printer.GetDeviceCaps(PHYSICALOFFSETX);
    const int offsetY = printer.GetDeviceCaps(PHYSICALOFFSETY);
    TPrinterCanvas& canvas = printer.Canvas();
    const int savedPen = canvas.PenWidth();
    canvas.SetPenWidth(vorncalib::PenWidth(dpiX));
    for (const QLine& stroke : vorncalib::CrossStrokes(centre, dpiX, dpiY, offsetX, offsetY)) {
        canvas.MoveTo(stroke.x1(), stroke.y1());
        canvas.LineTo(stroke.x2(), stroke.y2());
    }
    canvas.SetPenWidth(savedPen);
    job.End();
}

void TPrintCalibrateForm::TestPrintButtonClick() {
    // The correction takes the mark only once the cross has been printed
    // with it: a failed print leaves everything as it was.
    const QPoint offset = vorncalib::AddMark(QPoint(OffsetX, OffsetY), QPoint(MarkX, MarkY));
    PrintTestCross(offset);
    OffsetX = offset.x();
    OffsetY = offset.y();
    MarkX = vorncalib::kCentreX;
    MarkY = vorncalib::kCentreY;
    TestPrinted = true;
    HorzTrackBar->setEnabled(true);
    VertTrackBar->setEnabled(true);
    SettingTrackBars = true;
    HorzTrackBar->setValue(0);
    VertTrackBar->setValue(0);
    SettingTrackBars = false;
    RedrawSlip();
}

void TPrintCalibrateForm::OKButtonClick() {
    if (Delta) {
        const QPoint correction = vorncalib::Correction(QPoint(OffsetX, OffsetY));
        Delta[0] = correction.x();
        Delta[1] = correction.y();
    }
    done(1);
}

void TPrintCalibrateForm::FitInstructionsMemo() {
    const int height = WrappedTextHeight(InstructionsMemo);
    if (InstructionsMemo->minimumHeight() != height || InstructionsMemo->maximumHeight() != height)
        InstructionsMemo->setFixedHeight(height);
}

bool TPrintCalibrateForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == InstructionsMemo && event->type() == QEvent::Resize) FitInstructionsMemo();
    if (watched == GameboardImage && event->type() == QEvent::MouseButtonPress) {
        GameboardImageMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    if (event->type() == QEvent::KeyPress && (watched == HorzTrackBar || watched == VertTrackBar)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return watched == VertTrackBar ? VertTrackBarKeyDown(key) : HorzTrackBarKeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

int TPrintCalibrateForm::exec() { return vornforms::ModalResult(QDialog::exec()); }

void TPrintCalibrateForm::reject() { done(2); }
