// Printing a gamble's lines onto the official play slips, for every
// draw-game plug-in: a geometry table per game places each mark, the marks
// of a slip are computed as data, and each slip is printed as one job with
// a per-user print offset ("Print Delta") that the calibration sets.
//
// Slip coordinates are hundredths of a millimetre from the paper's top left
// corner, x to the right and y downward; a mark is a stroke from (x, y) to
// (x + 200, y), drawn with round ends and a pen one seventeenth of an inch
// wide.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/AnsiString.h"
#include "plugins/drawgame/PluginSettings.h"

class TPrinter;

namespace vorn::plugin {

struct TSlipPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TSlipPoint&, const TSlipPoint&) = default;
};

// A grid of numbers: number n sits in column (n - 1) mod columns at row
// (n - 1) div columns, rows going up by RowStep from TopY; numbers in
// Special are placed as given; any other number (below 1 or above Highest)
// at Other. All y before the board's offset.
struct TNumberGrid {
    std::vector<int> ColumnX;
    int TopY = 0;
    int RowStep = 375;
    int Highest = 0;
    TSlipPoint Other;
    std::map<int, TSlipPoint> Special;
    TSlipPoint Of(int number) const;
};

// Draw days as a slip marks them.
enum class TSlipDays { Both, WednesdayOnly, Other };

struct TSlipGeometry {
    int LinesPerSlip = 0;
    std::vector<int> BoardOffsets;        // y added to every mark of board 1, 2, ...
    TNumberGrid Main;
    std::optional<TNumberGrid> Second;    // a second pool of balls
    std::optional<int> PlayBothBoxX;      // a box at y = the board offset for a line that plays both games
    std::optional<int> DayBoxY;           // the draw-day box, when the slip has one
    int BothDaysX = 0, WednesdayOnlyX = 0, OtherDaysX = 0;
    int WeeksBoxY = 0;
    std::map<int, int> WeeksX;            // weeks -> x
    std::optional<int> OtherWeeksX;       // x for weeks not in the map; none: no mark
    TSlipPoint CalibrationCross;          // where the calibration's test cross goes
};

// The row of boxes on the slips of the Wednesday and Saturday games, at y:
// the draw-day box (both days, Wednesday only, otherwise) and the
// number-of-weeks box for 2 to 8 weeks (1 week is left unmarked).
void SetDayAndWeeksRow(TSlipGeometry& geometry, int y);

// One board: a line's numbers of each pool, and whether it plays both games.
struct TSlipBoard {
    std::vector<int> Main;
    std::vector<int> Second;
    bool PlaysBoth = false;
};

// Where main number n is marked on a board, before the board's offset.
TSlipPoint SlipBallPosition(const TSlipGeometry& geometry, int number);
// Adds the marks of the line on board number board (from 1) of a slip: its
// main numbers in their order, its second pool, the play-both box; a board
// the slip does not have adds none.
void PrintBoardMarks(const TSlipGeometry& geometry, const TSlipBoard& line, int board, std::vector<TSlipPoint>& marks);

// The marks of one slip holding the boards (those beyond its boards left
// out), with the draw-day and number-of-weeks boxes.
std::vector<TSlipPoint> SlipMarks(const TSlipGeometry& geometry, const std::vector<TSlipBoard>& boards,
                                  TSlipDays days, int weeks);

// The lines first..last (counted from 1) cut into slips of LinesPerSlip.
std::vector<std::vector<TSlipBoard>> SlipsOfLines(const TSlipGeometry& geometry, int first, int last,
                                                  const std::function<TSlipBoard(int line)>& lineAt);

// How a slip lands on a printer's page: device pixels per hundredth of a
// millimetre, the pen width, and the origin of the printable area in slip
// coordinates moved by the print offset.
struct TSlipDeviceMap {
    double ScaleX = 0, ScaleY = 0;
    int PenWidth = 0;
    int OffsetX = 0, OffsetY = 0;  // device pixels, subtracted from every scaled point
};
TSlipDeviceMap SlipDeviceMap(int dpiX, int dpiY, int physicalOffsetX, int physicalOffsetY, TPrintDelta delta);

extern const char* const kNoPrinterText;  // "Failed to aquire a printer."

// Prints the slips, one job each, in portrait. Without a printer: the
// exclamation beep and kNoPrinterText, false. A slip that fails aborts its
// job, puts the printer's orientation back, says which slip failed and
// ends the run with false; the slips before it stay printed.
bool PrintSlips(const std::vector<std::vector<TSlipPoint>>& slips, TPrintDelta delta, TPrinter& printer);

extern const char* const kCalibrationImageErrorText;  // "Resource load error! Unable to load calibration image."

// The calibration: decodes the slip's JPEG picture (a Qt resource path),
// offers the program's calibration dialog with the test cross at cross, and
// when the manager confirms hands the correction to save. A picture that
// cannot be loaded: the exclamation beep and kCalibrationImageErrorText.
// True when a correction was confirmed and saved.
bool CalibrateSlips(const char* slipPicture, TSlipPoint cross, const std::function<bool(TPrintDelta)>& save);

}  // namespace vorn::plugin
