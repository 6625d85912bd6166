#include "app/ListPictures.h"

#include <QPainter>

#include "platform/Bitmap.h"

namespace {

// The edge of a tile kept once at each end of a tiled line.
constexpr int kTileEdge = 5;

QImage Opaque(const TBitmap& bitmap) { return bitmap.Image().convertToFormat(QImage::Format_ARGB32); }

// Fills the target along its width (across) or its height from the tile:
// the tile's lines 0..head, then its lines 5..head as often as needed, then
// its last lines up to the target's length. A line is a column across, a
// row down, as long as the target is the other way.
void Tile(TBitmap& target, const TBitmap& tile, bool across, int head) {
    const int width = target.Width();
    const int height = target.Height();
    if (width <= 0 || height <= 0 || tile.Empty()) return;
    const QImage source = Opaque(tile);
    QPainter p(&target.Image());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Copies the tile's lines [from, to) to the target's lines from at on.
    const auto copy = [&](int from, int to, int at) {
        if (to <= from) return;
        const QRect lines = across ? QRect(from, 0, to - from, height) : QRect(0, from, width, to - from);
        p.drawImage(across ? lines.translated(at - from, 0) : lines.translated(0, at - from), source, lines);
    };
    const int length = across ? width : height;
    const int first = std::min(head, length);
    copy(0, first, 0);
    int at = first;
    while (length - at > head) {
        copy(kTileEdge, head, at);
        at += head - kTileEdge;
    }
    const int rest = length - at;
    const int tileLength = across ? source.width() : source.height();
    if (rest > 0) copy(tileLength - rest, tileLength, at);
}

}  // namespace

void TileAcross(TBitmap& target, const TBitmap& tile) { Tile(target, tile, true, 25); }

void TileDown(TBitmap& target, const TBitmap& tile) { Tile(target, tile, false, 23); }

void TileBitmap(TBitmap& target1, const TBitmap& tile1, TBitmap& target2, const TBitmap& tile2) {
    if (target1.Height() == tile1.Height()) {
        TileAcross(target1, tile1);
        TileAcross(target2, tile2);
        return;
    }
    TBitmap strip(kTileWidth, target1.Height());
    TileDown(strip, tile1);
    TileAcross(target1, strip);
    TileDown(strip, tile2);
    TileAcross(target2, strip);
}

TItemMarks GameMarks(uint8_t status) {
    TItemMarks marks;
    if (status & 0x01) marks.First = TMark::ResultsMissing;
    if (status & 0x02) marks.Second = TMark::DrawDay;
    return marks;
}

TItemMarks GambleMarks(uint8_t status) {
    TItemMarks marks;
    if (!(status & 0x01)) {
        marks.First = TMark::NotPurchased;
    } else if (status & 0x02) {
        marks.First = TMark::Finished;
    } else if (status & 0x80) {
        marks.First = TMark::ClaimEnding;
    } else {
        if (status & 0x10) marks.First = TMark::ResultOutstanding;
        if (status & 0x04) marks.Second = (status & 0x08) ? TMark::BigWin : TMark::Winnings;
    }
    return marks;
}

QImage ProgramPicture(int number) {
    QImage image(QStringLiteral(":/vorn/%1").arg(number));
    return image;
}

QImage TransparentFromCorner(const QImage& picture) {
    if (picture.isNull()) return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    return out;
}
