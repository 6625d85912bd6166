// The page printer: prints a rich-edit control on the current printer, page
// by page, inside margins in millimetres, with a header text at the top right,
// a second text at the bottom left and "Page n of m" at the bottom right of
// every page. Every report and the agreement are printed through it.
//
// It works in two passes, as a printer driver would want: the measuring pass
// lays the document out with the printer's own metrics and records where
// every page begins and ends; the printing pass then renders the pages asked
// for, each clipped to the text area.
//
// The measuring pass adds one line holding a single blank to the caller's
// control and leaves it there (a control printed twice ends with two); report
// texts mailed after printing carry it, and callers know this.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"

class TRichEdit;
class TPrinter;

namespace vornREPrint {

// One page found by the measuring pass: its first and last character (in
// the control's text positions, a line break counting two) and the rectangle
// that the text filled on it, in twips from the top left of the text area.
struct tagTPageOffset {
    int32_t mStart;
    int32_t mEnd;
    int32_t rcLeft;
    int32_t rcTop;
    int32_t rcRight;
    int32_t rcBottom;
};
using TPageOffset = tagTPageOffset;

enum PageSelection { OddPages = 1, EvenPages = 2, AllPages = 8 };

// Smallest margins, in millimetres.
constexpr int kMinLeftMargin = 19;
constexpr int kMinRightMargin = 19;
constexpr int kMinTopMargin = 25;
constexpr int kMinBottomMargin = 20;

// Unit conversions in integer arithmetic, cut towards zero.
constexpr int MmToTwips(int mm) { return mm * 7200 / 127; }
constexpr int MmToPixels(int mm, int pixelsPerInch) { return mm * pixelsPerInch * 5 / 127; }

// Prints pages firstPage to lastPage (counted from 1) of the control, with
// the page selection, the margins (raised to their minimums) and the two
// texts. False when the range or parity leaves nothing to print, when the
// margins leave no room for text, when the document cannot be cut into
// pages (something on it is taller than a page) or when the first page is
// beyond the document; nothing is sent to the printer then. Printer errors
// raise EPrinter with the job aborted and the orientation kept.
bool PrintRichEdit(TRichEdit* richEdit, int firstPage, int lastPage, int pageSelection, int leftMargin,
                   int rightMargin, int topMargin, int bottomMargin, const AnsiString& headerText,
                   const AnsiString& secondText);

// Raises each margin below its minimum to the minimum.
void ClampMargins(int& top, int& bottom, int& left, int& right);

// The paginating and printing routine behind PrintRichEdit, without its range
// checks and margin minimums; not 0 when pages were printed.
int PrintPages(TRichEdit* richEdit, int firstPage, int lastPage, int pageSelection, int leftMargin, int rightMargin,
               int topMargin, int bottomMargin, const AnsiString& headerText, const AnsiString& secondText);

// The measuring pass alone, on the given printer and margins (the control is
// left as it is). False when the margins leave no text area or a page would
// make no progress; pages then holds nothing.
bool MeasurePages(const TRichEdit& richEdit, TPrinter& printer, int leftMargin, int rightMargin, int topMargin,
                  int bottomMargin, std::vector<tagTPageOffset>& pages);

}  // namespace vornREPrint
