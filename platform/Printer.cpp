/*
 * Wraps a QPrinter in a printer object with a canvas for text and lines, printing either to a
 * system printer or to PDF files named by a pattern. TPrinter owns the QPrinter and, between
 * BeginDoc and EndDoc or Abort, a QPainter; Printing() is true only while that painter is active.
 * TPrinterFont and TPrinterCanvas read and change the owner's font and pen width, and
 * ApplyCanvasState pushes each change to the painter while a document is open. TPrintJob aborts an
 * unfinished document and restores the orientation when it is destroyed. The vprinter functions
 * list the installed printers and number PDF files so that those of an earlier run are kept.
 */
#include "platform/Printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/PrinterSetup.h"
#include "platform/Streams.h"

EPrinter::~EPrinter() = default;

// The 64-bit product cannot overflow, and the quotient is rounded to the nearest whole number,
// halves away from zero: MulDiv(5, 3, 2) is 15/2 = 7 remainder 1, and 2*1 >= 2 gives 8, while
// MulDiv(-5, 3, 2) gives -8. A divisor of 0 gives 0.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const int64_t product = static_cast<int64_t>(a) * b;
    int64_t q = product / c;
    const int64_t r = product % c;
    if (2 * std::llabs(r) >= std::llabs(static_cast<int64_t>(c))) q += ((product < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

namespace {

const char* const kDefaultFace = "MS Sans Serif";
constexpr int kDefaultPoints = 8;

QString QtPath(const AnsiString& fileName) { return QString::fromStdString(NativePath(fileName)); }

// An empty function means the system's list is used; SetInstalledPrinterNamesSource replaces it.
std::function<QStringList()>& PrinterNamesSource() {
    static std::function<QStringList()> source;
    return source;
}

}  // namespace

// ---- TPrinterFont ----

AnsiString TPrinterFont::Name() const {
    // Uses the first family set, or family() when the list is empty.
    const QStringList families = owner_.font_.families();
    return AnsiString::FromQString(families.isEmpty() ? owner_.font_.family() : families.first());
}

void TPrinterFont::SetName(const AnsiString& face) {
    // An empty name keeps the current face.
    if (face.IsEmpty()) return;
    owner_.font_.setFamilies(QStringList{face.ToQString()});
    owner_.ApplyCanvasState();
}

int TPrinterFont::Size() const { return owner_.font_.pointSize(); }

void TPrinterFont::SetSize(int points) {
    // Sizes below 1 are clamped, so 0 becomes 1.
    owner_.font_.setPointSize(points < 1 ? 1 : points);
    owner_.ApplyCanvasState();
}

TFontStyles TPrinterFont::Style() const {
    TFontStyles styles = 0;
    if (owner_.font_.bold()) styles |= fsBold;
    if (owner_.font_.italic()) styles |= fsItalic;
    if (owner_.font_.underline()) styles |= fsUnderline;
    if (owner_.font_.strikeOut()) styles |= fsStrikeOut;
    return styles;
}

void TPrinterFont::SetStyle(TFontStyles styles) {
    owner_.font_.setBold(styles & fsBold);
    owner_.font_.setItalic(styles & fsItalic);
    owner_.font_.setUnderline(styles & fsUnderline);
    owner_.font_.setStrikeOut(styles & fsStrikeOut);
    owner_.ApplyCanvasState();
}

// ---- TPrinterCanvas ----

int TPrinterCanvas::PenWidth() const { return owner_.penWidth_; }

void TPrinterCanvas::SetPenWidth(int width) {
    // Widths below 1 are clamped, so 0 becomes 1.
    owner_.penWidth_ = width < 1 ? 1 : width;
    owner_.ApplyCanvasState();
}

bool TPrinterCanvas::GetTextExtent(const AnsiString& text, QSize& extent) const {
    QPaintDevice* device = owner_.printer_.get();
    // A device that reports no resolution gives no extent, and TextWidth and TextHeight then
    // return 0.
    if (device->logicalDpiX() <= 0 || device->logicalDpiY() <= 0) return false;
    // While printing, the painter's metrics match the font as set for the device; at other times
    // the metrics are built from font_ for the printer, so text can be measured before BeginDoc.
    const QFontMetrics metrics = owner_.painter_ && owner_.painter_->isActive()
                                     ? owner_.painter_->fontMetrics()
                                     : QFontMetrics(owner_.font_, device);
    // The height is ascent plus descent, without the line's leading.
    extent = QSize(metrics.horizontalAdvance(text.ToQString()), metrics.ascent() + metrics.descent());
    return true;
}

int TPrinterCanvas::TextWidth(const AnsiString& text) const {
    QSize extent;
    return GetTextExtent(text, extent) ? extent.width() : 0;
}

int TPrinterCanvas::TextHeight(const AnsiString& text) const {
    QSize extent;
    return GetTextExtent(text, extent) ? extent.height() : 0;
}

QPainter* TPrinterCanvas::Painter() const {
    // Null while no document is open, and ActivePainter turns that into an EPrinter.
    return owner_.painter_ && owner_.painter_->isActive() ? owner_.painter_.get() : nullptr;
}

QPainter& TPrinterCanvas::ActivePainter() const {
    QPainter* painter = Painter();
    if (!painter) throw EPrinter("Printer is not currently printing");
    return *painter;
}

void TPrinterCanvas::TextOut(int x, int y, const AnsiString& text) {
    QPainter& painter = ActivePainter();
    // y is the top of the text, and the painter draws at the baseline, so the ascent is added. The
    // pen position then moves to the end of the text, on the same top line.
    painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text.ToQString());
    penPos_ = QPoint(x + painter.fontMetrics().horizontalAdvance(text.ToQString()), y);
}

void TPrinterCanvas::TextRect(const QRect& rect, int x, int y, const AnsiString& text) {
    QPainter& painter = ActivePainter();
    painter.save();
    // The clip is intersected between save and restore so that it does not stay after this call;
    // unlike TextOut, the pen position is not moved.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text.ToQString());
    painter.restore();
}

// Needs no open document, while LineTo throws without one.
void TPrinterCanvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void TPrinterCanvas::LineTo(int x, int y) {
    QPainter& painter = ActivePainter();
    painter.drawLine(penPos_, QPoint(x, y));
    penPos_ = QPoint(x, y);
}

// ---- TPrinter ----

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), canvas_(*this) {
    font_ = QFont(QString::fromLatin1(kDefaultFace), kDefaultPoints);
    // The environment variable sends every job to PDF from the start.
    if (const char* pdf = std::getenv("VORN_PRINT_TO_PDF"); pdf && *pdf) SetPdfOutput(AnsiString::FromUtf8(pdf));
}

// Aborting an unfinished document also deletes its partial PDF file.
TPrinter::~TPrinter() { Abort(); }

TPrinterOrientation TPrinter::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    if (Printing()) throw EPrinter("Printing in progress");
    printer_->setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Values are in device pixels, apart from HORZSIZE and VERTSIZE in millimetres; "page" is the
// printable area and "paper" the whole sheet, so the offsets are the margins between them. An
// unknown capability gives 0.
int TPrinter::GetDeviceCaps(TDeviceCap cap) const {
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    switch (cap) {
    case HORZSIZE: return static_cast<int>(std::lround(printer_->pageRect(QPrinter::Millimeter).width()));
    case VERTSIZE: return static_cast<int>(std::lround(printer_->pageRect(QPrinter::Millimeter).height()));
    case HORZRES: return static_cast<int>(std::lround(page.width()));
    case VERTRES: return static_cast<int>(std::lround(page.height()));
    case LOGPIXELSX: return printer_->logicalDpiX();
    case LOGPIXELSY: return printer_->logicalDpiY();
    case PHYSICALWIDTH: return static_cast<int>(std::lround(paper.width()));
    case PHYSICALHEIGHT: return static_cast<int>(std::lround(paper.height()));
    case PHYSICALOFFSETX: return static_cast<int>(std::lround(page.left() - paper.left()));
    case PHYSICALOFFSETY: return static_cast<int>(std::lround(page.top() - paper.top()));
    }
    return 0;
}

bool TPrinter::Printing() const { return painter_ && painter_->isActive(); }

void TPrinter::BeginDoc() {
    if (Printing()) throw EPrinter("Printing in progress");
    if (!pdfOutput_.IsEmpty()) {
        // jobCount_ counts the jobs since the last SetPdfOutput.
        ++jobCount_;
        lastOutputFile_ = NextPdfFile();
        // The page layout is read before the format switch and set again afterwards, so the chosen
        // orientation and margins are kept.
        if (printer_->outputFormat() != QPrinter::PdfFormat) {
            const QPageLayout layout = printer_->pageLayout();
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setPageLayout(layout);
        }
        printer_->setOutputFileName(QtPath(lastOutputFile_));
    } else {
        lastOutputFile_ = AnsiString();
    }
    // The painter stays local until begin succeeds, so a failure leaves painter_ null and
    // Printing() false.
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        if (!pdfOutput_.IsEmpty())
            throw EPrinter("Unable to write the print file " + lastOutputFile_ + ".");
        throw EPrinter("There is no printer to print on.");
    }
    painter_ = std::move(painter);
    aborted_ = false;
    pageNumber_ = 1;
    canvas_.penPos_ = QPoint();
    // A font and pen set before BeginDoc were only stored; they reach the new painter here.
    ApplyCanvasState();
}

void TPrinter::NewPage() {
    if (!Printing()) throw EPrinter("Printer is not currently printing");
    // The page number goes up only when the new page was started.
    if (!printer_->newPage()) throw EPrinter("The printer could not start a new page.");
    ++pageNumber_;
    canvas_.penPos_ = QPoint();
}

void TPrinter::EndDoc() {
    if (!Printing()) throw EPrinter("Printer is not currently printing");
    // The painter is released even when end fails, so Printing() turns false and a later BeginDoc
    // can start.
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended) throw EPrinter("The print job could not be finished.");
}

void TPrinter::Abort() {
    // Without an open document this does nothing, so calling it twice or from the destructor has
    // no effect.
    if (!Printing()) return;
    printer_->abort();
    painter_->end();
    painter_.reset();
    aborted_ = true;
    if (!lastOutputFile_.IsEmpty()) {
        // The file of the aborted job is deleted, and lastOutputFile_ is cleared.
        QFile::remove(QtPath(lastOutputFile_));
        lastOutputFile_ = AnsiString();
    }
}

AnsiString TPrinter::NextPdfFile() {
    // Without "%n", every job writes to the same file and replaces it.
    if (pdfOutput_.Pos("%n") == 0) return pdfOutput_;
    // Never over a file of an earlier run: on after the highest number there.
    int number = std::max(lastJobNumber_, vprinter::HighestPdfJobNumber(pdfOutput_));
    AnsiString file;
    do {
        // Stops before the increment would overflow.
        if (number == std::numeric_limits<int>::max()) throw EPrinter("No number is left for the print file.");
        file = vprinter::PdfJobFileName(pdfOutput_, ++number);
    } while (QFileInfo::exists(QtPath(file)));
    lastJobNumber_ = number;
    return file;
}

void TPrinter::SetPdfOutput(const AnsiString& fileNameOrPattern) {
    if (Printing()) throw EPrinter("Printing in progress");
    // Setting the same output again keeps the job counters.
    if (fileNameOrPattern == pdfOutput_) return;
    pdfOutput_ = fileNameOrPattern;
    jobCount_ = 0;
    lastJobNumber_ = 0;
    lastOutputFile_ = AnsiString();
    if (pdfOutput_.IsEmpty()) {
        // Back to the printer: the file name of the last PDF job must not
        // send later jobs to that file.
        printer_->setOutputFileName(QString());
        // The native format is chosen only when a printer exists; otherwise the output format
        // stays as it is.
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
            const QPageLayout layout = printer_->pageLayout();
            printer_->setOutputFormat(QPrinter::NativeFormat);
            printer_->setPageLayout(layout);
        }
    }
}

bool TPrinter::SetupDialog(QWidget* parent) {
    if (Printing()) throw EPrinter("Printing in progress");
    // The PDF path is passed only when printing to PDF, and an empty string otherwise.
    return vprinter::RunPrinterSetup(*printer_, pdfOutput_.IsEmpty() ? QString() : QtPath(pdfOutput_), parent);
}

QFont TPrinter::CanvasFont() const { return font_; }

void TPrinter::ApplyCanvasState() {
    if (!Printing()) return;
    // The font is recreated for the printer's device, so point sizes match its resolution.
    painter_->setFont(QFont(font_, printer_.get()));
    // Each call sets the pen again: black, round caps and joins, and no fill.
    QPen pen(Qt::black);
    pen.setWidth(penWidth_);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
}

TPrinter* Printer() {
    // Never destroyed: the printer lives as long as the process, like the
    // application object, and must not outlive Qt's font machinery in a
    // static destructor.
    static TPrinter* printer = new TPrinter();
    return printer;
}

// ---- TPrintJob ----

TPrintJob::TPrintJob(TPrinter* printer) : printer_(*printer), saved_(printer->Orientation()) {}

// Only a job that began and is still printing is aborted; after End, begun_ is false and the
// document is left alone. The orientation is restored either way.
TPrintJob::~TPrintJob() {
    if (begun_ && printer_.Printing()) printer_.Abort();
    try {
        printer_.SetOrientation(saved_);
    } catch (...) {
        // Only a job still running refuses the change, and it was aborted.
    }
}

void TPrintJob::Begin() {
    printer_.BeginDoc();
    begun_ = true;
}

void TPrintJob::End() {
    // begun_ is cleared first, so a throwing EndDoc still leaves the job marked as ended.
    begun_ = false;
    printer_.EndDoc();
}

// ---- installed printers ----

namespace vprinter {

QStringList InstalledPrinterNames() {
    // A source that has been set replaces the system query, for example in tests.
    if (PrinterNamesSource()) return PrinterNamesSource()();
    return QPrinterInfo::availablePrinterNames();
}

void SetInstalledPrinterNamesSource(std::function<QStringList()> source) { PrinterNamesSource() = std::move(source); }

bool PrintersInstalled() {
    // PDF output, set either through the environment or on the printer, also counts as a printer.
    if (!InstalledPrinterNames().isEmpty()) return true;
    const char* pdf = std::getenv("VORN_PRINT_TO_PDF");
    return (pdf && *pdf) || !Printer()->PdfOutput().IsEmpty();
}

int HighestPdfJobNumber(const AnsiString& pattern) {
    const QFileInfo info(QtPath(pattern));
    // Only the file name is split on "%n"; the directory part is taken as it stands, and fewer
    // than two parts means there is no "%n".
    const QStringList parts = info.fileName().split(QStringLiteral("%n"));
    if (parts.size() < 2) return 0;
    // The first "%n" takes the digits, every later one must repeat them.
    QString expression = QLatin1Char('^') + QRegularExpression::escape(parts[0]) + QStringLiteral("(\\d{1,9})");
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (i > 1) expression += QStringLiteral("\\1");
        expression += QRegularExpression::escape(parts[i]);
    }
    const QRegularExpression numbered(expression + QLatin1Char('$'));
    int highest = 0;
    // Hidden and system files are listed as well, so that none of them can be overwritten.
    const QStringList names = QDir(info.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch()) highest = std::max(highest, match.captured(1).toInt());
    }
    return highest;
}

AnsiString PdfJobFileName(const AnsiString& pattern, int job) {
    std::string name = pattern.str();
    const std::string number = std::to_string(job);
    // Every "%n" is replaced, and the search resumes after the inserted number, so "a%n%n" for job
    // 5 gives "a55".
    for (size_t at = name.find("%n"); at != std::string::npos; at = name.find("%n", at + number.size()))
        name.replace(at, 2, number);
    return AnsiString(name);
}

}  // namespace vprinter
