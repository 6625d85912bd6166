// Printing lines onto play slips.
#include "plugins/drawgame/SlipPrinter.h"

#include <QFile>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Exception.h"
#include "platform/Jpeg.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "plugins/drawgame/HostInfo.h"
#include "plugins/shared/PluginMessages.h"

namespace vorn::plugin {

const char* const kNoPrinterText = "Failed to aquire a printer.";
const char* const kCalibrationImageErrorText = "Resource load error! Unable to load calibration image.";

namespace {

constexpr int kMarkLength = 200;

}  // namespace

TSlipPoint TNumberGrid::Of(int number) const {
    if (const auto special = Special.find(number); special != Special.end()) return special->second;
    const int columns = static_cast<int>(ColumnX.size());
    if (number < 1 || number > Highest || columns == 0) return Other;
    const int index = number - 1;
    return {ColumnX[static_cast<size_t>(index % columns)], TopY - RowStep * (index / columns)};
}

void SetDayAndWeeksRow(TSlipGeometry& geometry, int y) {
    geometry.DayBoxY = y;
    geometry.BothDaysX = 6900;
    geometry.WednesdayOnlyX = 6250;
    geometry.OtherDaysX = 5625;
    geometry.WeeksBoxY = y;
    geometry.WeeksX = {{2, 4350}, {3, 3725}, {4, 3075}, {5, 2450}, {6, 1800}, {7, 1175}, {8, 525}};
    geometry.OtherWeeksX.reset();
}

TSlipPoint SlipBallPosition(const TSlipGeometry& geometry, int number) { return geometry.Main.Of(number); }

void PrintBoardMarks(const TSlipGeometry& geometry, const TSlipBoard& line, int board, std::vector<TSlipPoint>& marks) {
    if (board < 1 || board > static_cast<int>(geometry.BoardOffsets.size())) return;
    const int offset = geometry.BoardOffsets[static_cast<size_t>(board - 1)];
    const auto place = [&](TSlipPoint p) { marks.push_back({p.X, p.Y + offset}); };
    for (int n : line.Main) place(SlipBallPosition(geometry, n));
    if (geometry.Second)
        for (int n : line.Second) place(geometry.Second->Of(n));
    if (geometry.PlayBothBoxX && line.PlaysBoth) marks.push_back({*geometry.PlayBothBoxX, offset});
}

std::vector<TSlipPoint> SlipMarks(const TSlipGeometry& geometry, const std::vector<TSlipBoard>& boards,
                                  TSlipDays days, int weeks) {
    std::vector<TSlipPoint> marks;
    for (size_t b = 0; b < boards.size(); ++b) PrintBoardMarks(geometry, boards[b], static_cast<int>(b) + 1, marks);
    if (geometry.DayBoxY) {
        const int x = days == TSlipDays::Both            ? geometry.BothDaysX
                      : days == TSlipDays::WednesdayOnly ? geometry.WednesdayOnlyX
                                                         : geometry.OtherDaysX;
        marks.push_back({x, *geometry.DayBoxY});
    }
    if (const auto found = geometry.WeeksX.find(weeks); found != geometry.WeeksX.end())
        marks.push_back({found->second, geometry.WeeksBoxY});
    else if (geometry.OtherWeeksX)
        marks.push_back({*geometry.OtherWeeksX, geometry.WeeksBoxY});
    return marks;
}

std::vector<std::vector<TSlipBoard>> SlipsOfLines(const TSlipGeometry& geometry, int first, int last,
                                                  const std::function<TSlipBoard(int line)>& lineAt) {
    std::vector<std::vector<TSlipBoard>> slips;
    const int perSlip = std::max(1, geometry.LinesPerSlip);
    for (int line = first; line <= last; line += perSlip) {
        std::vector<TSlipBoard> slip;
        for (int n = line; n <= std::min(last, line + perSlip - 1); ++n) slip.push_back(lineAt(n));
        slips.push_back(std::move(slip));
    }
    return slips;
}

TSlipDeviceMap SlipDeviceMap(int dpiX, int dpiY, int physicalOffsetX, int physicalOffsetY, TPrintDelta delta) {
    TSlipDeviceMap map;
    map.ScaleX = dpiX * 5.0 / 12700.0;
    map.ScaleY = dpiY * 5.0 / 12700.0;
    map.PenWidth = dpiX / 17;
    map.OffsetX = static_cast<int>(std::trunc(physicalOffsetX - delta.X * map.ScaleX));
    map.OffsetY = static_cast<int>(std::trunc(physicalOffsetY - delta.Y * map.ScaleY));
    return map;
}

namespace {

// One slip as one job; raises on any failure (the guard aborts the job and
// puts the orientation back).
void PrintSlip(const std::vector<TSlipPoint>& marks, TPrintDelta delta, TPrinter& printer) {
    TPrintJob job(&printer);
    printer.SetOrientation(poPortrait);
    job.Begin();
    const TSlipDeviceMap map =
        SlipDeviceMap(printer.GetDeviceCaps(LOGPIXELSX), printer.GetDeviceCaps(LOGPIXELSY),
                      printer.GetDeviceCaps(PHYSICALOFFSETX), printer.GetDeviceCaps(PHYSICALOFFSETY), delta);
    QPainter* painter = printer.Canvas().Painter();
    if (!painter) throw EPrinter("The printer gave no canvas");
    painter->save();
    painter->setPen(QPen(Qt::black, map.PenWidth, Qt::SolidLine, Qt::RoundCap));
    for (const TSlipPoint& mark : marks) {
        const QPointF from(mark.X * map.ScaleX - map.OffsetX, mark.Y * map.ScaleY - map.OffsetY);
        painter->drawLine(from, from + QPointF(kMarkLength * map.ScaleX, 0));
    }
    painter->restore();
    job.End();
}

}  // namespace

bool PrintSlips(const std::vector<std::vector<TSlipPoint>>& slips, TPrintDelta delta, TPrinter& printer) {
    if (!vprinter::PrintersInstalled()) {
        ShowErrorBox(kNoPrinterText);
        return false;
    }
    const size_t count = slips.size();
    for (size_t i = 0; i < count; ++i) {
        try {
            PrintSlip(slips[i], delta, printer);
        } catch (const std::exception& e) {
            ShowErrorBox("Printing slip " + IntToStr(static_cast<int64_t>(i) + 1) + " of " +
                         IntToStr(static_cast<int64_t>(count)) + " failed: " + AnsiString(e.what()));
            return false;
        }
    }
    return true;
}

namespace {

bool LoadCalibrationImage(const char* slipPicture, TBitmap& bitmap) {
    QFile file(QString::fromLatin1(slipPicture));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    TJPEGImage picture;
    if (bytes.isEmpty() || !picture.LoadFromMemory(bytes.constData(), static_cast<size_t>(bytes.size()))) return false;
    picture.AssignTo(bitmap);
    return true;
}

}  // namespace

bool CalibrateSlips(const char* slipPicture, TSlipPoint cross, const std::function<bool(TPrintDelta)>& save) {
    TBitmap bitmap;
    if (!LoadCalibrationImage(slipPicture, bitmap)) {
        ShowErrorBox(kCalibrationImageErrorText);
        return false;
    }
    const PrintCalibrateFn calibrate = HostInfo().PrintCalibrate;
    if (!calibrate) return false;
    int offset[2] = {0, 0};
    if (calibrate(offset, cross.X, cross.Y, &bitmap) != mrOk) return false;
    return save(TPrintDelta{offset[0], offset[1]});
}

}  // namespace vorn::plugin
