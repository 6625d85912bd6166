// Draws the Euro Millions plug-in's pictures: the game and gamble icons
// (24 x 16 and 32 x 24) and the program picture of its about box (1004).
// Run by resources/draw.sh; the PNG files it writes are kept beside it.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "PictureFiles.h"

namespace {

const QColor kNight(21, 45, 112);
const QColor kSky(58, 98, 196);
const QColor kGold(247, 196, 37);
const QColor kGoldEdge(176, 121, 8);

// A five-pointed star of outer radius r.
QPolygonF StarShape(const QPointF& c, qreal r) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const qreal radius = i % 2 == 0 ? r : r * 0.42;
        star << QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
    }
    return star;
}

void Star(QPainter& p, const QPointF& c, qreal r) {
    p.setPen(QPen(kGoldEdge, qMax<qreal>(0.5, r / 6)));
    p.setBrush(kGold);
    p.drawPolygon(StarShape(c, r));
}

void Ball(QPainter& p, const QPointF& c, qreal r) { DrawRimmedBall(p, c, r, kSky.darker(130)); }

// The game: a night-blue tile, two balls and a gold star.
QImage GameIcon(int w, int h) {
    QImage image = WhiteCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, kSky);
    fill.setColorAt(1, kNight);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 5.0, h / 5.0);
    const qreal r = h / 5.0;
    Ball(p, QPointF(w * 0.25, h * 0.62), r);
    Ball(p, QPointF(w * 0.5, h * 0.62), r);
    Star(p, QPointF(w * 0.77, h * 0.45), h / 3.2);
    return image;
}

// A gamble: a paper slip with a row of marks and a gold star in its corner.
QImage GambleIcon(int w, int h) {
    QImage image = WhiteCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMarkedSlip(p, w, h, kNight);
    Star(p, QPointF(w - h / 3.5, h / 3.2), h / 4.0);
    return image;
}

// The program picture: a deep-blue card with five balls and two stars.
QImage ProgramPicture() {
    const int w = 96, h = 96;
    QImage image = WhiteCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, w, h);
    fill.setColorAt(0, kSky);
    fill.setColorAt(1, kNight);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 14, 14);
    for (int i = 0; i < 5; ++i) Ball(p, QPointF(14 + i * 17, 62), 7.5);
    Star(p, QPointF(34, 30), 13);
    Star(p, QPointF(62, 30), 13);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    const char* folder = argv[1];
    bool ok = SavePluginIcons(folder, GameIcon, GambleIcon);
    ok = SavePng(ProgramPicture(), folder, "1004.png") && ok;
    return ok ? 0 : 1;
}
