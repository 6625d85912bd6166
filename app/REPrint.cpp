#include "app/REPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>

#include "platform/Printer.h"
#include "platform/RichEdit.h"

namespace vornREPrint {

namespace {

// The document laid out for the printer, with its page records.
struct PrinterLayout {
    std::unique_ptr<QTextDocument> doc;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int dpiX = 0;
    int dpiY = 0;
    int offsetX = 0;
    int offsetY = 0;
    int leftPx = 0;
    int rightPx = 0;
    int topPx = 0;
    // The text area in printer pixels.
    double textWidth = 0;
    double textHeight = 0;
    std::vector<tagTPageOffset> pages;
    // Where each page begins in the laid-out document, and how much of the
    // text area its lines fill, in printer pixels.
    std::vector<double> pageTops;
    std::vector<double> pageFills;
};

// Cuts the laid-out document into pages, as a printer driver fills them: a
// page takes whole lines from the top of its first line for as long as they
// fit its height. A line taller than a page would leave that page without
// progress, so such a document is refused.
bool CutIntoPages(PrinterLayout& out, int textLength, int textWidthTwips) {
    QTextDocument& doc = *out.doc;
    doc.documentLayout()->documentSize();  // completes the layout
    const double pageHeight = out.textHeight;
    const double slack = 0.5;  // device pixels of rounding in the layout's positions
    double pageTop = 0;
    double pageBottom = 0;
    const auto closePage = [&](int nextStart) {
        tagTPageOffset& page = out.pages.back();
        page.mEnd = nextStart - 1;
        page.rcBottom = MulDiv(static_cast<int>(std::ceil(pageBottom - pageTop)), 1440, out.dpiY);
        out.pageTops.push_back(pageTop);
        out.pageFills.push_back(pageBottom - pageTop);
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout) continue;
        // Control positions count every earlier paragraph break twice.
        const int blockStart = block.position() + block.blockNumber();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int start = blockStart + line.textStart();
            // The empty paragraph after the final line break ends the text
            // and takes no room of its own.
            if (start >= textLength && line.textLength() == 0) continue;
            if (line.height() > pageHeight + slack) return false;
            const double top = layout->position().y() + line.y();
            const double bottom = top + line.height();
            if (out.pages.empty() || bottom - pageTop > pageHeight + slack) {
                if (!out.pages.empty()) closePage(start);
                out.pages.push_back({start, start, 0, 0, textWidthTwips, 0});
                pageTop = top;
            }
            pageBottom = bottom;
        }
    }
    if (out.pages.empty()) return false;
    closePage(textLength);
    return true;
}

bool LayOut(const TRichEdit& richEdit, TPrinter& printer, int left, int right, int top, int bottom,
            PrinterLayout& out) {
    out.physicalWidth = printer.GetDeviceCaps(PHYSICALWIDTH);
    out.physicalHeight = printer.GetDeviceCaps(PHYSICALHEIGHT);
    out.dpiX = printer.GetDeviceCaps(LOGPIXELSX);
    out.dpiY = printer.GetDeviceCaps(LOGPIXELSY);
    out.offsetX = printer.GetDeviceCaps(PHYSICALOFFSETX);
    out.offsetY = printer.GetDeviceCaps(PHYSICALOFFSETY);
    if (out.dpiX <= 0 || out.dpiY <= 0) return false;

    // The page and the text area in twips, as the page records keep them.
    const int pageWidth = MulDiv(out.physicalWidth, 1440, out.dpiX);
    const int pageHeight = MulDiv(out.physicalHeight, 1440, out.dpiY);
    const int textWidth = pageWidth - MmToTwips(left + right);
    const int textHeight = pageHeight - MmToTwips(top + bottom);
    if (textWidth <= 0 || textHeight <= 0) return false;

    out.leftPx = MmToPixels(left, out.dpiX);
    out.rightPx = MmToPixels(right, out.dpiX);
    out.topPx = MmToPixels(top, out.dpiY);
    out.textWidth = static_cast<double>(textWidth) * out.dpiX / 1440.0;
    out.textHeight = static_cast<double>(textHeight) * out.dpiY / 1440.0;
    if (out.textWidth < 1 || out.textHeight < 1) return false;

    // A copy laid out with the printer's metrics: a layout made for the
    // screen would break lines and pages elsewhere than the printer does.
    out.doc = richEdit.CloneDocument();
    out.doc->documentLayout()->setPaintDevice(&printer.Device());
    out.doc->setDocumentMargin(0);
    // One long page: the cut into pages is ours, made from whole lines.
    out.doc->setTextWidth(out.textWidth);
    out.pages.clear();
    out.pageTops.clear();
    out.pageFills.clear();
    if (!CutIntoPages(out, richEdit.GetTextLen(), textWidth)) {
        out.pages.clear();
        return false;
    }
    return true;
}

// The page's lines, clipped to the part of the text area they fill, with the
// origin at the margins. Line by line: a paragraph that runs on to the next
// page must leave only its own lines in this page's output, not all of them
// clipped out of sight.
void RenderPage(QPainter& painter, const PrinterLayout& layout, int pageIndex) {
    const double pageTop = layout.pageTops[pageIndex];
    const double fill = std::ceil(layout.pageFills[pageIndex]);
    painter.save();
    painter.translate(layout.leftPx - layout.offsetX, layout.topPx - layout.offsetY);
    painter.setClipRect(QRectF(0, 0, layout.textWidth, fill), Qt::IntersectClip);
    painter.translate(0, -pageTop);
    painter.setPen(Qt::black);
    const double slack = 0.5;
    for (QTextBlock block = layout.doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* textLayout = block.layout();
        if (!textLayout) continue;
        const QPointF origin = textLayout->position();
        if (origin.y() + textLayout->boundingRect().bottom() < pageTop) continue;
        if (origin.y() >= pageTop + fill) break;
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            const double top = origin.y() + line.y();
            if (top + slack < pageTop || top + slack >= pageTop + fill) continue;
            line.draw(&painter, origin);
        }
    }
    painter.restore();
}

// A text drawn in the rectangle of its own extent.
void DrawBoxedText(TPrinterCanvas& canvas, const QRect& rect, const AnsiString& text) {
    canvas.TextRect(rect, rect.left(), rect.top(), text);
}

}  // namespace

void ClampMargins(int& top, int& bottom, int& left, int& right) {
    if (top < kMinTopMargin) top = kMinTopMargin;
    if (bottom < kMinBottomMargin) bottom = kMinBottomMargin;
    if (left < kMinLeftMargin) left = kMinLeftMargin;
    if (right < kMinRightMargin) right = kMinRightMargin;
}

bool MeasurePages(const TRichEdit& richEdit, TPrinter& printer, int leftMargin, int rightMargin, int topMargin,
                  int bottomMargin, std::vector<tagTPageOffset>& pages) {
    PrinterLayout layout;
    const bool measured = LayOut(richEdit, printer, leftMargin, rightMargin, topMargin, bottomMargin, layout);
    pages = layout.pages;
    return measured;
}

int PrintPages(TRichEdit* richEdit, int firstPage, int lastPage, int pageSelection, int leftMargin, int rightMargin,
               int topMargin, int bottomMargin, const AnsiString& headerText, const AnsiString& secondText) {
    if (!richEdit) return 0;
    richEdit->Lines().Add(" ");

    TPrinter& printer = *Printer();
    PrinterLayout layout;
    if (!LayOut(*richEdit, printer, leftMargin, rightMargin, topMargin, bottomMargin, layout)) return 0;
    const int pageCount = static_cast<int>(layout.pages.size());

    int step = 1;
    if (pageSelection == AllPages) {
        firstPage = 1;
        lastPage = pageCount;
    } else {
        if (firstPage > pageCount) return 0;
        if (lastPage > pageCount) lastPage = pageCount;
        if (pageSelection == OddPages || pageSelection == EvenPages) {
            const int parity = pageSelection == OddPages ? 1 : 0;
            if (firstPage % 2 != parity) ++firstPage;
            step = 2;
        }
    }
    if (firstPage < 1) firstPage = 1;
    // A range whose pages all have the other parity gives no page: no job.
    if (firstPage > lastPage) return 0;

    TPrintJob job(&printer);
    job.Begin();
    TPrinterCanvas& canvas = printer.Canvas();
    QPainter& painter = *canvas.Painter();
    painter.save();
    canvas.Font().SetSize(8);

    // Places on the page, in printer pixels from the printable area.
    const int rightLine = layout.physicalWidth - layout.rightPx - layout.offsetX;
    const int leftLine = layout.leftPx - layout.offsetX;
    const int headerBottom = MmToPixels(12, layout.dpiY) - layout.offsetY;
    const int footerBottom = layout.physicalHeight - MmToPixels(12, layout.dpiY) - layout.offsetY;
    const QSize headerSize(canvas.TextWidth(headerText), canvas.TextHeight(headerText));
    const QSize secondSize(canvas.TextWidth(secondText), canvas.TextHeight(secondText));
    const QRect headerRect(rightLine - headerSize.width(), headerBottom - headerSize.height(), headerSize.width(),
                           headerSize.height());
    const QRect secondRect(leftLine, footerBottom - secondSize.height(), secondSize.width(), secondSize.height());

    for (int page = firstPage; page <= lastPage; page += step) {
        if (page != firstPage) printer.NewPage();
        const AnsiString pageText =
            "Page " + AnsiString::FromInt(page) + " of " + AnsiString::FromInt(pageCount);
        const QSize pageSize(canvas.TextWidth(pageText), canvas.TextHeight(pageText));
        const QRect pageRect(rightLine - pageSize.width(), footerBottom - pageSize.height(), pageSize.width(),
                             pageSize.height());
        DrawBoxedText(canvas, headerRect, headerText);
        DrawBoxedText(canvas, secondRect, secondText);
        DrawBoxedText(canvas, pageRect, pageText);
        RenderPage(painter, layout, page - 1);
    }

    painter.restore();
    job.End();
    return 1;
}

bool PrintRichEdit(TRichEdit* richEdit, int firstPage, int lastPage, int pageSelection, int leftMargin,
                   int rightMargin, int topMargin, int bottomMargin, const AnsiString& headerText,
                   const AnsiString& secondText) {
    if (firstPage < 1) firstPage = 1;
    if (lastPage < 1) lastPage = 1;
    if (lastPage < firstPage) return false;
    if (firstPage == lastPage) {
        if (pageSelection == EvenPages && firstPage % 2 == 1) return false;
        if (pageSelection == OddPages && firstPage % 2 == 0) return false;
    }
    ClampMargins(topMargin, bottomMargin, leftMargin, rightMargin);
    return PrintPages(richEdit, firstPage, lastPage, pageSelection, leftMargin, rightMargin, topMargin, bottomMargin,
                      headerText, secondText) != 0;
}

}  // namespace vornREPrint
