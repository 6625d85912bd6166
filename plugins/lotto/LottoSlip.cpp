// The Lotto play slip.
#include "plugins/lotto/LottoSlip.h"

namespace lotto {

using vorn::plugin::TSlipBoard;
using vorn::plugin::TSlipDays;
using vorn::plugin::TSlipGeometry;

// The geometry is built on the first call only, as a function-local static, and the same object is
// shared by every slip after that.
const TSlipGeometry& LottoSlipGeometry() {
    static const TSlipGeometry geometry = [] {
        TSlipGeometry g;
        g.LinesPerSlip = 7;
        // There are seven board offsets, one for each of the LinesPerSlip lines on a slip.
        g.BoardOffsets = {14075, 12050, 10025, 8000, 5975, 3950, 1925};
        g.Main.ColumnX = {7525, 6900, 6250, 5625, 4975, 4350, 3725, 3075, 2450, 1800, 1175, 525};
        g.Main.TopY = 1500;
        g.Main.RowStep = 375;
        g.Main.Highest = kHighestBall;
        g.Main.Other = {1800, 0};
        g.PlayBothBoxX = 2450;
        vorn::plugin::SetDayAndWeeksRow(g, 1175);
        g.CalibrationCross = {7000, 2675};
        return g;
    }();
    return geometry;
}

std::vector<std::vector<vorn::plugin::TSlipPoint>> LottoSlipMarks(const TBasicEntry& entry, int first, int last) {
    const TSlipGeometry& geometry = LottoSlipGeometry();
    // A both-days entry takes precedence over Wednesday-only; any other entry marks the Other day
    // box.
    const TSlipDays days = entry.PlaysBothDays()    ? TSlipDays::Both
                           : entry.PlaysWednesday ? TSlipDays::WednesdayOnly
                                                  : TSlipDays::Other;
    std::vector<std::vector<vorn::plugin::TSlipPoint>> slips;
    // SlipsOfLines splits lines first..last into slips. Each line becomes a board carrying its
    // balls and its play-both flag, and each slip then yields one list of marks.
    const auto boards = vorn::plugin::SlipsOfLines(geometry, first, last, [&](int n) {
        const auto [line, playsBoth] = entry.GetLine(n);
        TSlipBoard board;
        board.Main.assign(line.Balls.begin(), line.Balls.end());
        board.PlaysBoth = playsBoth;
        return board;
    });
    for (const auto& slip : boards) slips.push_back(vorn::plugin::SlipMarks(geometry, slip, days, entry.Weeks));
    return slips;
}

}  // namespace lotto
