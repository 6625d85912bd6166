// The documents that go straight to the printer: the syndicate agreement
// (rich text through the page printer) and the subscription collection form
// (a ruled table drawn on the printer's canvas).
#include <algorithm>
#include <exception>

#include "app/PrintMailAvailability.h"
#include "model/ReportInternals.h"
#include "model/Syndicate.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/RichEdit.h"

namespace vorn {

namespace {

// The widest row the form expects, and the widest entry of each column, as
// the layout measures them; the pound sign is the byte 0xA3.
const char* const kSampleRow = "Jonathan Wetheringtonshire__100000001__\xA3" "50,122.33__Amount Paid__";
// Samples for the Amount, Credit and Number columns, measured in bold to give each column's width
// from the right edge.
const char* const kAmountSample = "Amount Paid__";
const char* const kCreditSample = "\xA3" "50,122.33__";
const char* const kNumberSample = "100000001__";
const char* const kInsetSample = "_";
// Measured for the table's line height.
const char* const kLineSample = "Tg";
const char* const kPageSample = "Page 1000";
const char* const kHeader = "Vorn, Halvane Software";
const char* const kExtentFailure = "Printer failed to provide text extent values. Unable to print Subs form.";

// The spare room in millimetres that the sample row leaves at a size.
int SpareAt(TPrinterCanvas& canvas, int points, int widthMm, double kx) {
    // Leaves the font at the given size, so callers must set the size they draw with afterwards.
    canvas.Font().SetSize(points);
    QSize extent;
    if (!canvas.GetTextExtent(kSampleRow, extent)) throw Exception(kExtentFailure);
    // kx is printer pixels per millimetre. Example: width 200 mm, extent 1890 px at 11.81 px/mm
    // gives 160 mm, so the spare room is 40.
    return widthMm - static_cast<int>(extent.width() / kx);
}

// The table's columns, in printer pixels.
struct TColumns {
    int left;    // x0
    int number;  // left line of the Number column
    int credit;
    int amount;
    int right;   // xR
};

void Cell(TPrinterCanvas& canvas, int left, int right, int top, int height, int inset, int textTop,
          const AnsiString& text) {
    // A negative width is clamped to 0, and TextRect clips the text to its cell.
    canvas.TextRect(QRect(left, top, std::max(right - left, 0), height), left + inset, textTop, text);
}

void Rule(TPrinterCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

void TSyndicate::PrintAgreement() {
    if (!vornavail::PrintersAvailableNow()) return;
    TRichEdit agreement;
    agreement.SetFont("MS Sans Serif", 10);
    agreement.Clear();
    WriteAgreement(&agreement);
    // History is added only when PrintReport reports success.
    if (PrintReport(&agreement)) AddHistory("Agreement printed.");
}

void TSyndicate::PrintSubsForm() {
    if (!vornavail::PrintersAvailableNow()) return;

    // Pointers into Members; they stay valid because nothing changes Members while printing.
    std::vector<const TMember*> active;
    for (const TMember& member : Members)
        if (member.IsActive()) active.push_back(&member);
    if (active.empty()) {
        MessageBeep();
        MessageDlg("There are currently no active members. Contributions or 'subs' are only collected for active "
                   "members.",
                   mtInformation, mbOK);
        return;
    }

    TPrinter& printer = *Printer();
    TPrinterCanvas& canvas = printer.Canvas();
    AnsiString failure;
    bool failed = false;
    {
        canvas.Font().SetSize(8);
        // Remembers the orientation; puts it back and aborts an unfinished
        // job however this block is left.
        TPrintJob job(&printer);
        const int sampleWidth = canvas.TextWidth(kSampleRow);
        // When the sample row does not fit across the page but does fit along its height, the
        // orientation is swapped. The early return leaves it to the job to put the orientation
        // back.
        if (printer.PageWidth() < sampleWidth) {
            if (printer.PageHeight() < sampleWidth) {
                MessageBeep();
                MessageDlg("A larger paper size is required to print the subs form. Use the print setup dialog to "
                           "select a larger size.",
                           mtInformation, mbOK);
                return;
            }
            printer.SetOrientation(printer.Orientation() == poPortrait ? poLandscape : poPortrait);
        }

        // The texts are built before the job begins, so their failures cannot leave a page half
        // printed.
        std::vector<AnsiString> names, numbers, credits;
        for (const TMember* member : active) {
            names.push_back(member->GetFullName());
            numbers.push_back(reports::NumberText(member->GetNumber()));
            credits.push_back(reports::Money(member->GetCredit()));
        }

        try {
            job.Begin();
            const AnsiString printedAt = DateTimeToStr(Now());
            // HORZSIZE and VERTSIZE are in millimetres, HORZRES and VERTRES in pixels; their
            // ratios give pixels per millimetre.
            const int widthMm = printer.GetDeviceCaps(HORZSIZE);
            const int heightMm = printer.GetDeviceCaps(VERTSIZE);
            const int widthPx = printer.GetDeviceCaps(HORZRES);
            const int heightPx = printer.GetDeviceCaps(VERTRES);
            if (widthMm <= 0 || heightMm <= 0 || widthPx <= 0 || heightPx <= 0)
                throw EPrinter("The printer gave no page size. Unable to print Subs form.");
            const double kx = static_cast<double>(widthPx) / widthMm;
            const double ky = static_cast<double>(heightPx) / heightMm;
            QSize extent;
            if (!canvas.GetTextExtent(kSampleRow, extent)) throw Exception(kExtentFailure);

            // The body size: the largest of 8 to 10 that leaves 40 mm to
            // spare, 7 when even 8 does not.
            int body = 7;
            // Example: spare 55 at 8 points gives body 8. Then 48 at 9 gives body 9, and 38 at 10
            // stops the loop, so the body is 9. A spare of exactly 40 at 8 tries no larger size.
            int spare = SpareAt(canvas, 8, widthMm, kx);
            if (spare >= 40) {
                body = 8;
                for (int points = 9; points <= 10 && spare > 40; ++points) {
                    const int next = SpareAt(canvas, points, widthMm, kx);
                    if (next < 40) break;
                    body = points;
                    spare = next;
                }
            }
            // Capped at 40, so the margins are at most 20 mm on each side; col.left and col.right
            // each take half the spare.
            spare = std::min(SpareAt(canvas, body, widthMm, kx), 40);

            // The columns are as wide as their samples in the captions' bold,
            // so no caption is cut at its column's edge.
            canvas.Font().SetStyle(fsBold);
            TColumns col;
            col.left = static_cast<int>(spare * kx / 2);
            col.right = static_cast<int>((widthMm - spare / 2) * kx);
            // The columns are laid out leftwards from the right edge; the Name column takes
            // whatever remains.
            col.amount = col.right - canvas.TextWidth(kAmountSample);
            col.credit = col.amount - canvas.TextWidth(kCreditSample);
            col.number = col.credit - canvas.TextWidth(kNumberSample);
            const int inset = canvas.TextWidth(kInsetSample);
            const int lineHeight = canvas.TextHeight(kLineSample);
            const int rowHeight = lineHeight + 2 * (lineHeight / 2);
            const int textDown = lineHeight / 2;
            // 30 mm top and bottom margins in printer pixels; rows stop above bottom.
            const int top = static_cast<int>(30 * ky);
            const int bottom = heightPx - top;

            // The furniture is measured as it is drawn: bold at 8 points.
            canvas.Font().SetSize(8);
            canvas.Font().SetStyle(fsBold);
            // The header is centred on 15 mm from the top; the footer mirrors it from the bottom
            // edge.
            const int headerTop = static_cast<int>(15 * ky) - canvas.TextHeight(kHeader) / 2;
            const int headerLeft = col.right - canvas.TextWidth(kHeader);
            const int footerTop = heightPx - headerTop - lineHeight;
            // Right-aligned by a four-digit sample, so the footer's start does not move as page
            // numbers grow.
            const int pageLeft = col.right - canvas.TextWidth(kPageSample);
            const AnsiString title = "'" + Name + "' Collection Form";

            size_t next = 0;
            int page = 1;
            do {
                if (page > 1) printer.NewPage();
                canvas.Font().SetSize(8);
                canvas.Font().SetStyle(fsBold);
                canvas.TextOut(headerLeft, headerTop, kHeader);
                canvas.TextOut(pageLeft, footerTop, "Page " + IntToStr(page));
                // Counted after printing, so the first page shows 1.
                ++page;
                canvas.TextOut(col.left, footerTop, printedAt);

                canvas.Font().SetStyle(fsBold | fsUnderline);
                int titlePoints = 14;
                canvas.Font().SetSize(titlePoints);
                // Shrinks by one point from 14 until the title fits, stopping at 8; a title still
                // too wide is clipped by TextRect.
                while (titlePoints > 8 && canvas.TextWidth(title) >= col.right - col.left)
                    canvas.Font().SetSize(--titlePoints);
                const int titleHeight = canvas.TextHeight(title);
                canvas.TextRect(QRect(col.left, top, std::max(col.right - col.left, 0), titleHeight), col.left, top,
                                title);

                canvas.Font().SetSize(body);
                canvas.Font().SetStyle(fsBold);
                const int tableTop = top + 2 * titleHeight;
                Rule(canvas, col.left, tableTop, col.right, tableTop);
                int y = tableTop;
                auto row = [&](const AnsiString& name, const AnsiString& number, const AnsiString& credit,
                               const AnsiString& amount) {
                    Cell(canvas, col.left, col.number, y, rowHeight, inset, y + textDown, name);
                    Cell(canvas, col.number, col.credit, y, rowHeight, inset, y + textDown, number);
                    Cell(canvas, col.credit, col.amount, y, rowHeight, inset, y + textDown, credit);
                    // Member rows pass an empty amount, which leaves the Amount Paid cell undrawn.
                    if (!amount.IsEmpty()) Cell(canvas, col.amount, col.right, y, rowHeight, inset, y + textDown, amount);
                    y += rowHeight;
                    Rule(canvas, col.left, y, col.right, y);
                };
                row("Name", "Number", "Credit", "Amount Paid");

                canvas.Font().SetStyle(0);
                // At least one member per page, however short the page: a
                // page that takes none would repeat for ever.
                int rows = 0;
                // A further row is added only when its bottom stays above bottom.
                while (next < names.size() && (rows == 0 || y + rowHeight < bottom)) {
                    row(names[next], numbers[next], credits[next], AnsiString());
                    ++next;
                    ++rows;
                }
                // The vertical rules are drawn last, from the table's top to the bottom of the
                // page's last row.
                for (int x : {col.left, col.number, col.credit, col.amount, col.right}) Rule(canvas, x, tableTop, x, y);
            } while (next < names.size());
            // Ends the job; an exception before this leaves the job for TPrintJob's destructor to
            // abort.
            job.End();
        } catch (const Exception& e) {
            failed = true;
            failure = e.Message;
        } catch (const std::exception& e) {
            failed = true;
            failure = AnsiString::FromUtf8(e.what());
        }
    }
    // Shown after the block, once the job has been aborted and the orientation restored.
    if (failed) {
        MessageBeep();
        MessageDlg(failure, mtInformation, mbOK);
    }
}

}  // namespace vorn
