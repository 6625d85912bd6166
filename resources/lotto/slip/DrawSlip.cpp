// Draws the Lotto play slip's picture for the print calibration (1007.jpg):
// the corner of the slip around the calibration cross, upright, at 0.05 mm
// a pixel (400 x 200), its centre pixel on the page point (7000, 2675). The
// page's coordinates are the upright slip turned half round, so a page point
// (x, y) is the pixel (200 - (x - 7000) / 5, 100 - (y - 2675) / 5).
#include <QFont>
#include <QPainter>

#include "PictureFiles.h"

namespace {

constexpr int kCrossX = 7000, kCrossY = 2675;
constexpr int kColumnX[] = {7525, 6900, 6250, 5625, 4975, 4350, 3725, 3075, 2450, 1800, 1175, 525};
constexpr int kBoardY[] = {3950, 1925};  // boards 6 and 7

QPointF Pixel(int x, int y) { return QPointF(200 - (x - kCrossX) / 5.0, 100 - (y - kCrossY) / 5.0); }

QImage Slip() {
    QImage image = WhiteCanvas(400, 200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(253, 236, 226));
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    p.setFont(font);
    for (int board = 0; board < 2; ++board) {
        for (int n = 1; n <= 49; ++n) {
            const int column = (n - 1) % 12, row = (n - 1) / 12;
            const QPointF centre = Pixel(kColumnX[column] + 100, kBoardY[board] + 1500 - 375 * row);
            const QRectF box(centre.x() - 40, centre.y() - 26, 80, 52);
            if (!QRectF(image.rect()).intersects(box)) continue;
            p.setPen(QPen(QColor(200, 40, 60), 3));
            p.setBrush(Qt::white);
            p.drawRoundedRect(box, 8, 8);
            p.setPen(QColor(200, 40, 60));
            p.drawText(box, Qt::AlignCenter, QString::number(n));
        }
        const QPointF label = Pixel(7700, kBoardY[board] + 750);
        p.setPen(QColor(120, 20, 40));
        p.drawText(QRectF(label.x() - 60, label.y() - 12, 40, 24), Qt::AlignCenter,
                   QString(QChar('A' + 5 + board)));
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) { return DrawSlipPicture(argc, argv, &Slip, "1007.jpg"); }
