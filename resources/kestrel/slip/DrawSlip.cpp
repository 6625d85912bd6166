// Draws the Thunderball play slip's picture for the print calibration
// (1006.jpg): the corner of the slip around the calibration cross, upright,
// at 0.05 mm a pixel (400 x 200), its centre pixel on the page point
// (6350, 3400). The page's coordinates are the upright slip turned half
// round, so a page point (x, y) is the pixel (200 - (x - 6350) / 5,
// 100 - (y - 3400) / 5). The picture shows the top rows of the fifth board.
#include <QFont>
#include <QPainter>

#include "PictureFiles.h"

namespace {

constexpr int kCrossX = 6350, kCrossY = 3400;
constexpr int kColumnX[] = {6900, 6250, 5625, 4975, 4350, 3725, 3075};
constexpr int kBoardY = 2275;  // board 5

const QColor kStorm(54, 24, 92);
const QColor kLilac(236, 228, 246);

QPointF Pixel(int x, int y) { return QPointF(200 - (x - kCrossX) / 5.0, 100 - (y - kCrossY) / 5.0); }

// A number's box: a round-cornered frame with the number above a short bar
// where the pen strokes it.
void NumberBox(QPainter& p, const QPointF& centre, int n) {
    const QRectF box(centre.x() - 42, centre.y() - 30, 84, 60);
    p.setPen(QPen(kStorm, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 14, 14);
    p.setPen(kStorm);
    p.drawText(box.adjusted(0, 4, 0, -18), Qt::AlignCenter, QString::number(n));
    p.setPen(QPen(kStorm.lighter(160), 2));
    p.drawLine(QPointF(box.left() + 18, box.bottom() - 12), QPointF(box.right() - 18, box.bottom() - 12));
}

QImage Slip() {
    QImage image = WhiteCanvas(400, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), kLilac);
    QFont font("DejaVu Sans");
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    for (int n = 1; n <= 34; ++n) {
        const int column = (n - 1) % 7, row = (n - 1) / 7;
        const QPointF centre = Pixel(kColumnX[column] + 100, kBoardY + 1500 - 375 * row);
        if (QRectF(image.rect()).adjusted(-50, -40, 50, 40).contains(centre)) NumberBox(p, centre, n);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) { return DrawSlipPicture(argc, argv, &Slip, "1006.jpg"); }
