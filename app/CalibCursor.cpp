#include "app/CalibCursor.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSize = 32;
constexpr int kCentre = 15;

// A cross-hair of four arms around a gap, with a ring through the arms.
void DrawCrossHair(QPainter& painter, const QColor& colour, int gap) {
    painter.setPen(QPen(colour, 1));
    painter.drawLine(kCentre, 0, kCentre, kCentre - gap);
    painter.drawLine(kCentre, kCentre + gap, kCentre, kSize - 2);
    painter.drawLine(0, kCentre, kCentre - gap, kCentre);
    painter.drawLine(kCentre + gap, kCentre, kSize - 2, kCentre);
    painter.drawEllipse(QPoint(kCentre, kCentre), 9, 9);
}

}  // namespace

QImage CalibrationMarkerImage() {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawCrossHair(painter, QColor(220, 0, 0), 3);
    painter.setPen(QColor(220, 0, 0));
    painter.drawPoint(kCentre, kCentre);
    return image;
}

QCursor CalibrationCursor() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        // A white halo under black lines keeps the cursor visible on the
        // dark and the light parts of a slip.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawLine(kCentre, 0, kCentre, kCentre - 4);
        painter.drawLine(kCentre, kCentre + 4, kCentre, kSize - 2);
        painter.drawLine(0, kCentre, kCentre - 4, kCentre);
        painter.drawLine(kCentre + 4, kCentre, kSize - 2, kCentre);
        DrawCrossHair(painter, Qt::black, 4);
    }
    return QCursor(pixmap, kCentre, kCentre);
}
