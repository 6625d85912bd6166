// Draws the Euro Millions play slip's picture for the print calibration
// (1006.jpg): the corner of the slip around the calibration cross, upright,
// at 0.05 mm a pixel (400 x 200), its centre pixel on the page point
// (6975, 3050). The page's coordinates are the upright slip turned half
// round, so a page point (x, y) is the pixel (200 - (x - 6975) / 5,
// 100 - (y - 3050) / 5).
#include <QFont>
#include <QPainter>

#include "PictureFiles.h"

namespace {

constexpr int kCrossX = 6975, kCrossY = 3050;
constexpr int kColumnX[] = {7500, 6875, 6250, 5600, 4975, 4350, 3725, 3075};
constexpr int kStarX[] = {1800, 1175, 525};
constexpr int kBoardY = 1200;  // board 4

QPointF Pixel(int x, int y) { return QPointF(200 - (x - kCrossX) / 5.0, 100 - (y - kCrossY) / 5.0); }

void Box(QPainter& p, const QRectF& frame, const QPointF& centre, const QString& text, const QColor& ink) {
    const QRectF box(centre.x() - 40, centre.y() - 26, 80, 52);
    if (!frame.intersects(box)) return;
    p.setPen(QPen(ink, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 8, 8);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
}

QImage Slip() {
    QImage image = WhiteCanvas(400, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(226, 234, 250));
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    p.setFont(font);
    const QRectF frame(image.rect());
    for (int n = 1; n <= 50; ++n) {
        const int column = (n - 1) % 8, row = (n - 1) / 8;
        Box(p, frame, Pixel(kColumnX[column] + 100, kBoardY + 2250 - 375 * row), QString::number(n),
            QColor(30, 60, 150));
    }
    for (int s = 1; s <= 9; ++s) {
        const int column = (s - 1) % 3, row = (s - 1) / 3;
        Box(p, frame, Pixel(kStarX[column] + 100, kBoardY + 1875 - 750 * row), QString::number(s),
            QColor(200, 150, 20));
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) { return DrawSlipPicture(argc, argv, &Slip, "1006.jpg"); }
