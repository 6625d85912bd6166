// The Euro Millions play slip.
#include "plugins/euro/EuroSlip.h"

namespace euro {

const vorn::plugin::TSlipGeometry& EuroSlipGeometry() {
    // The lambda builds the geometry once, on the first call, and every later caller gets that
    // same object.
    static const vorn::plugin::TSlipGeometry geometry = [] {
        vorn::plugin::TSlipGeometry g;
        g.LinesPerSlip = 4;
        // There is one offset per board, so these four entries match LinesPerSlip.
        g.BoardOffsets = {10225, 7225, 4225, 1200};
        g.Main.ColumnX = {7500, 6875, 6250, 5600, 4975, 4350, 3725, 3075};
        g.Main.TopY = 2250;
        g.Main.RowStep = 375;
        g.Main.Highest = 50;
        g.Main.Other = {3075, 0};
        vorn::plugin::TNumberGrid stars;
        stars.ColumnX = {1800, 1175, 525};
        stars.TopY = 1875;
        stars.RowStep = 750;
        stars.Highest = 9;
        stars.Other = {1175, 0};
        // The star grid is copied into Second after it is filled, so later changes to stars would
        // not reach g.
        g.Second = stars;
        g.WeeksBoxY = 13225;
        g.WeeksX = {{1, 2450}, {2, 1800}, {3, 1175}, {4, 525}};
        g.OtherWeeksX = 2450;
        g.CalibrationCross = {6975, 3050};
        return g;
    }();
    return geometry;
}

}  // namespace euro
