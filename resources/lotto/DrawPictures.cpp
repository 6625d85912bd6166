// Draws the Lotto plug-in's pictures: the game and gamble icons (24 x 16 and
// 32 x 24), the Lotto picture and the Lotto Extra picture of its about box.
// Run by resources/draw.sh; the PNG files it writes are kept beside it.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

#include "PictureFiles.h"

namespace {

const QColor kBallColours[] = {QColor(229, 57, 53), QColor(30, 136, 229), QColor(67, 160, 71), QColor(253, 216, 53),
                               QColor(142, 36, 170), QColor(251, 140, 0)};
const QColor kSlip(255, 253, 240);
const QColor kSlipEdge(150, 130, 100);
const QColor kGrid(229, 115, 115);
const QColor kMark(33, 33, 33);
const QColor kStar(255, 179, 0);
const QColor kStarEdge(191, 120, 0);

// A shiny ball of that colour; its number only when it is big enough to read.
void DrawBall(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour, int number = 0) {
    QRadialGradient shine(centre - QPointF(radius / 2.5, radius / 2.5), radius * 1.6);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(0.45, colour);
    shine.setColorAt(1, colour.darker(160));
    p.setPen(QPen(colour.darker(180), qMax<qreal>(0.6, radius / 8.0)));
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius);
    if (number <= 0 || radius < 7) return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(centre, radius * 0.55, radius * 0.55);
    QFont font;
    font.setBold(true);
    font.setPixelSize(static_cast<int>(radius * 0.75));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
               QString::number(number));
}

// A play slip: a pale card with a grid of boxes and some marked.
void DrawSlip(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kSlipEdge, qMax<qreal>(0.8, r.width() / 20.0)));
    p.setBrush(kSlip);
    p.drawRect(r);
    const int columns = 4, rows = 4;
    const qreal cw = r.width() / (columns + 1), rh = r.height() / (rows + 1);
    p.setPen(QPen(kGrid, qMax<qreal>(0.5, cw / 6.0)));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QPointF centre(r.left() + cw * (column + 1), r.top() + rh * (row + 1));
            const qreal half = qMin(cw, rh) * 0.28;
            if ((row * 3 + column) % 5 == 1) {
                p.save();
                p.setPen(QPen(kMark, qMax<qreal>(0.8, half * 0.9), Qt::SolidLine, Qt::RoundCap));
                p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
                p.restore();
            } else {
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
            }
        }
    }
}

// A five-pointed star.
void DrawStar(QPainter& p, const QPointF& centre, qreal radius) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const qreal reach = i % 2 == 0 ? radius : radius * 0.45;
        const QPointF point(centre.x() + reach * std::cos(angle), centre.y() + reach * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(kStarEdge, qMax<qreal>(0.6, radius / 8.0)));
    p.setBrush(kStar);
    p.drawPath(star);
}

// The game: three balls in a row, the middle one in front.
QImage GameIcon(int width, int height) {
    QImage image = WhiteCanvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = height * 0.36;
    const qreal y = height / 2.0;
    DrawBall(p, QPointF(radius + 0.5, y + height * 0.08), radius, kBallColours[0]);
    DrawBall(p, QPointF(width - radius - 0.5, y + height * 0.08), radius, kBallColours[1]);
    DrawBall(p, QPointF(width / 2.0, y - height * 0.06), radius * 1.05, kBallColours[2]);
    return image;
}

// A gamble: a marked play slip with a ball on its corner.
QImage GambleIcon(int width, int height) {
    QImage image = WhiteCanvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSlip(p, QRectF(0.5, 0.5, width * 0.7, height - 1.0));
    const qreal radius = height * 0.3;
    DrawBall(p, QPointF(width - radius - 0.5, height - radius - 0.5), radius, kBallColours[3]);
    return image;
}

QImage Backdrop(int size, const QColor& top, const QColor& bottom) {
    QImage image = WhiteCanvas(size, size);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(image.rect(), sky);
    return image;
}

// The Lotto picture: six numbered balls in two rows of three.
QImage LottoPicture(int size) {
    QImage image = Backdrop(size, QColor(232, 245, 233), QColor(200, 230, 201));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int numbers[] = {7, 13, 22, 31, 40, 49};
    const qreal radius = size * 0.15;
    for (int i = 0; i < 6; ++i) {
        const int row = i / 3, column = i % 3;
        const QPointF centre(size * (0.2 + 0.3 * column), size * (0.32 + 0.36 * row));
        DrawBall(p, centre, radius, kBallColours[i], numbers[i]);
    }
    return image;
}

// The Lotto Extra picture: one ball under a star.
QImage ExtraPicture(int size) {
    QImage image = Backdrop(size, QColor(255, 248, 225), QColor(255, 236, 179));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawBall(p, QPointF(size * 0.5, size * 0.62), size * 0.28, kBallColours[4], 6);
    DrawStar(p, QPointF(size * 0.74, size * 0.24), size * 0.18);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const char* folder = argc > 1 ? argv[1] : ".";
    bool ok = SavePluginIcons(folder, GameIcon, GambleIcon);
    ok = SavePng(LottoPicture(96), folder, "1004.png") && ok;
    return SavePng(ExtraPicture(96), folder, "1005.png") && ok ? 0 : 1;
}
