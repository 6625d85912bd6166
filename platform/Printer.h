// TPrinter: the current printer, one per process, shared by the program and
// the plug-ins that print onto play slips.
//
// It stands on one QPrinter (the desktop's default printer through CUPS, or
// the printer picked in the printer setup dialog, which stays chosen for
// later jobs). Coordinates on its canvas are device pixels with the origin at
// the top left corner of the printable area, as on a printer's device
// context: the device figures below tell where that area lies on the paper.
//
// Print to a PDF file instead of a printer: SetPdfOutput(name), or the
// environment variable VORN_PRINT_TO_PDF read when the printer is first used.
// A name holding "%n" gives every job its own file, "%n" replaced by the
// job's number: each job takes the number after the highest that files of
// that name already carry (and after the last job's), so no job writes over
// the file of an earlier one or of an earlier run. Without "%n" every job
// rewrites the one file. A job that is aborted leaves no file behind.
//
// Jobs: BeginDoc, NewPage, EndDoc, Abort. Run each job under a TPrintJob
// guard: an exception inside the job aborts it and puts the orientation back
// as it was before the job, so later jobs neither fail nor come out turned.
#pragma once

#include <QPrinter>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/AnsiString.h"
#include "platform/Exception.h"
#include "platform/RichEdit.h"  // TFontStyles

class QPainter;
class QWidget;

// Errors of the printer: no printer, a job that cannot start, a call out of
// turn (NewPage without a job, orientation changed while printing).
class EPrinter : public Exception {
public:
    using Exception::Exception;
    ~EPrinter() override;
};

enum TPrinterOrientation { poPortrait, poLandscape };

// a * b / c in 64 bits, rounded to the nearest (halves away from zero);
// 0 when c is 0.
int MulDiv(int a, int b, int c);

// The device figures of a printer, by the names the printing code asks for.
enum TDeviceCap {
    HORZSIZE,         // printable width in millimetres
    VERTSIZE,         // printable height in millimetres
    HORZRES,          // printable width in device pixels
    VERTRES,          // printable height in device pixels
    LOGPIXELSX,       // device pixels per inch across
    LOGPIXELSY,       // device pixels per inch down
    PHYSICALWIDTH,    // paper width in device pixels
    PHYSICALHEIGHT,   // paper height in device pixels
    PHYSICALOFFSETX,  // paper's left edge to the printable area, device pixels
    PHYSICALOFFSETY,  // paper's top edge to the printable area, device pixels
};

class TPrinter;

// The canvas's font. Kept by the printer across jobs, so it can be set and
// measured before a job begins.
class TPrinterFont {
public:
    AnsiString Name() const;
    void SetName(const AnsiString& face);
    int Size() const;  // points
    void SetSize(int points);
    TFontStyles Style() const;
    void SetStyle(TFontStyles styles);

private:
    friend class TPrinter;
    friend class TPrinterCanvas;
    explicit TPrinterFont(TPrinter& owner) : owner_(owner) {}
    TPrinter& owner_;
};

// The printer's canvas. Measuring works at any time (with the printer's own
// metrics); drawing needs a job (EPrinter otherwise).
class TPrinterCanvas {
public:
    TPrinterFont& Font() { return font_; }
    int PenWidth() const;
    void SetPenWidth(int width);

    // Advance width and height (ascent + descent) of the text in the font.
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;
    // Both at once; false when the printer cannot give them.
    bool GetTextExtent(const AnsiString& text, QSize& extent) const;

    // The text with the top of its cell at y.
    void TextOut(int x, int y, const AnsiString& text);
    // The text with the top left of its cell at (x, y), clipped to rect.
    void TextRect(const QRect& rect, int x, int y, const AnsiString& text);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // with the pen, and the pen position moves there
    QPoint PenPos() const { return penPos_; }

    // The painter of the job in progress, or null. For drawing that the
    // canvas does not offer (documents, pictures); restore what you change.
    QPainter* Painter() const;

private:
    friend class TPrinter;
    explicit TPrinterCanvas(TPrinter& owner) : owner_(owner), font_(owner) {}
    QPainter& ActivePainter() const;
    TPrinter& owner_;
    TPrinterFont font_;
    QPoint penPos_;
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The Qt printer behind it: its page layout and printer choice persist.
    QPrinter& Device() { return *printer_; }

    TPrinterOrientation Orientation() const;
    // Raises EPrinter while a job is in progress.
    void SetOrientation(TPrinterOrientation orientation);

    // Printable area and paper in device pixels (see TDeviceCap).
    int PageWidth() const { return GetDeviceCaps(HORZRES); }
    int PageHeight() const { return GetDeviceCaps(VERTRES); }
    int GetDeviceCaps(TDeviceCap cap) const;

    // Jobs. BeginDoc raises EPrinter when no printer (and no PDF output) can
    // take the job or one is in progress; NewPage and EndDoc without a job
    // raise EPrinter too. Abort ends the job without output (a PDF file
    // begun for it is removed); it does nothing without a job.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();
    bool Printing() const;
    bool Aborted() const { return aborted_; }
    int PageNumber() const { return pageNumber_; }  // 1 after BeginDoc

    TPrinterCanvas& Canvas() { return canvas_; }

    // PDF output: see the top of this file. Empty returns to the printer.
    void SetPdfOutput(const AnsiString& fileNameOrPattern);
    AnsiString PdfOutput() const { return pdfOutput_; }
    // The file of the last job begun (empty when it went to a printer), and
    // the number of jobs begun since the PDF output was named.
    AnsiString LastOutputFile() const { return lastOutputFile_; }
    int JobCount() const { return jobCount_; }

    // The printer setup dialog on this printer: printer, paper size,
    // orientation; OK keeps the choice for later jobs and prints nothing.
    // True when accepted.
    bool SetupDialog(QWidget* parent = nullptr);

private:
    friend class TPrinterCanvas;
    friend class TPrinterFont;
    void ApplyCanvasState();
    QFont CanvasFont() const;
    // The file of the next PDF job (see the top of this file).
    AnsiString NextPdfFile();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    TPrinterCanvas canvas_;
    QFont font_;
    int penWidth_ = 1;
    bool aborted_ = false;
    int pageNumber_ = 0;
    AnsiString pdfOutput_;
    AnsiString lastOutputFile_;
    int jobCount_ = 0;
    int lastJobNumber_ = 0;
};

// The process's printer, created on first use (needs the QApplication).
TPrinter* Printer();

// Runs one print job: remembers the printer's orientation when made;
// Begin() starts the job, End() finishes it. When the guard goes out of
// scope with the job still running (an exception, an early return) the job
// is aborted; in every case the orientation is put back.
class TPrintJob {
public:
    explicit TPrintJob(TPrinter* printer = Printer());
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    TPrinter& Device() { return printer_; }
    void Begin();
    void End();
    TPrinterOrientation SavedOrientation() const { return saved_; }

private:
    TPrinter& printer_;
    TPrinterOrientation saved_;
    bool begun_ = false;
};

namespace vprinter {

// The names of the installed printers (the desktop's print system unless a
// test has put its own list in place).
QStringList InstalledPrinterNames();
// Replaces the source of that list; an empty function restores the real one.
void SetInstalledPrinterNamesSource(std::function<QStringList()> source);
// A printer is installed, or printing goes to a PDF file.
bool PrintersInstalled();
// The file name a pattern gives for job number n.
AnsiString PdfJobFileName(const AnsiString& pattern, int job);
// The highest job number of the files in the pattern's folder that the
// pattern's file name gives; 0 when there are none (or the folder part
// holds the "%n").
int HighestPdfJobNumber(const AnsiString& pattern);

}  // namespace vprinter
