#include "app/ListPictures.h"

#include <QPainter>

#include "platform/Bitmap.h"

namespace {

// Copies the tile's columns [from, to) into the target's columns starting at
// x, rows 0 to the target's height.
void CopyColumns(QPainter& p, const QImage& tile, int from, int to, int x, int height) {
    if (to <= from || height <= 0) return;
    p.drawImage(QRect(x, 0, to - from, height), tile, QRect(from, 0, to - from, height));
}

void CopyRows(QPainter& p, const QImage& tile, int from, int to, int y, int width) {
    if (to <= from || width <= 0) return;
    p.drawImage(QRect(0, y, width, to - from), tile, QRect(0, from, width, to - from));
}

QImage Opaque(const TBitmap& bitmap) { return bitmap.Image().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

void TileAcross(TBitmap& target, const TBitmap& tile) {
    const int width = target.Width();
    const int height = target.Height();
    if (width <= 0 || height <= 0 || tile.Empty()) return;
    const QImage source = Opaque(tile);
    const int tileWidth = source.width();
    QPainter p(&target.Image());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const int first = std::min(25, width);
    CopyColumns(p, source, 0, first, 0, height);
    int x = first;
    while (width - x > 25) {
        CopyColumns(p, source, 5, 25, x, height);
        x += 20;
    }
    const int rest = width - x;
    if (rest > 0) CopyColumns(p, source, tileWidth - rest, tileWidth, x, height);
}

void TileDown(TBitmap& target, const TBitmap& tile) {
    const int width = target.Width();
    const int height = target.Height();
    if (width <= 0 || height <= 0 || tile.Empty()) return;
    const QImage source = Opaque(tile);
    const int tileHeight = source.height();
    QPainter p(&target.Image());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const int first = std::min(23, height);
    CopyRows(p, source, 0, first, 0, width);
    int y = first;
    while (height - y > 23) {
        CopyRows(p, source, 5, 23, y, width);
        y += 18;
    }
    const int rest = height - y;
    if (rest > 0) CopyRows(p, source, tileHeight - rest, tileHeight, y, width);
}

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
