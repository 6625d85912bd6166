// The Thunderball play slip.
#include "plugins/kestrel/KestrelSlip.h"

namespace kestrel {

const vorn::plugin::TSlipGeometry& KestrelSlipGeometry() {
    static const vorn::plugin::TSlipGeometry geometry = [] {
        vorn::plugin::TSlipGeometry g;
        g.LinesPerSlip = 5;
        g.BoardOffsets = {13325, 10575, 7800, 5025, 2275};
        g.Main.ColumnX = {6900, 6250, 5625, 4975, 4350, 3725, 3075};
        g.Main.TopY = 1500;
        g.Main.RowStep = 375;
        g.Main.Highest = 34;
        g.Main.Other = {3075, 0};
        // Thunderballs 1 to 12 in three rows of four; 13 and 14 on a row of
        // their own under the middle columns.
        vorn::plugin::TNumberGrid thunderball;
        thunderball.ColumnX = {2450, 1800, 1175, 525};
        thunderball.TopY = 1125;
        thunderball.RowStep = 375;
        thunderball.Highest = 12;
        thunderball.Other = {525, 0};
        thunderball.Special = {{13, {1800, 0}}, {14, {1175, 0}}};
        g.Second = thunderball;
        vorn::plugin::SetDayAndWeeksRow(g, 1200);
        g.CalibrationCross = {6350, 3400};
        return g;
    }();
    return geometry;
}

}  // namespace kestrel
