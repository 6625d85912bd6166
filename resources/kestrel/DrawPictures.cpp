// Draws the Thunderball plug-in's pictures: the game and gamble icons
// (24 x 16 and 32 x 24) and the program picture of its about box (1004).
// Run by resources/draw.sh; the PNG files it writes are kept beside it.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include "PictureFiles.h"

namespace {

const QColor kStorm(54, 24, 92);
const QColor kDusk(128, 64, 170);
const QColor kBolt(255, 214, 48);
const QColor kBoltEdge(190, 120, 0);

// A zig-zag bolt filling the box.
void Bolt(QPainter& p, const QRectF& box) {
    const auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
    QPolygonF bolt;
    bolt << at(0.55, 0.0) << at(0.1, 0.55) << at(0.45, 0.55) << at(0.3, 1.0) << at(0.9, 0.4) << at(0.55, 0.4)
         << at(0.75, 0.0);
    p.setPen(QPen(kBoltEdge, qMax<qreal>(0.5, box.height() / 18)));
    p.setBrush(kBolt);
    p.drawPolygon(bolt);
}

void Ball(QPainter& p, const QPointF& c, qreal r) { DrawRimmedBall(p, c, r, kDusk.darker(130)); }

void StormTile(QPainter& p, const QRectF& box, qreal corner) {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, kDusk);
    fill.setColorAt(1, kStorm);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, corner, corner);
}

// The game: a storm-purple tile, two balls and a yellow bolt.
QImage GameIcon(int w, int h) {
    QImage image = WhiteCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    StormTile(p, QRectF(0.5, 0.5, w - 1, h - 1), h / 5.0);
    const qreal r = h / 5.0;
    Ball(p, QPointF(w * 0.22, h * 0.62), r);
    Ball(p, QPointF(w * 0.46, h * 0.62), r);
    Bolt(p, QRectF(w * 0.6, h * 0.12, w * 0.32, h * 0.76));
    return image;
}

// A gamble: a paper slip with two rows of marks and a bolt in its corner.
QImage GambleIcon(int w, int h) {
    QImage image = WhiteCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMarkedSlip(p, w, h, kStorm);
    Bolt(p, QRectF(w - h / 2.2, 2.5, h / 2.8, h / 2.0));
    return image;
}

// The program picture: a storm card with five balls under a large bolt.
QImage ProgramPicture() {
    const int w = 96, h = 96;
    QImage image = WhiteCanvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    StormTile(p, QRectF(2, 2, w - 4, h - 4), 14);
    Bolt(p, QRectF(30, 8, 36, 48));
    for (int i = 0; i < 5; ++i) Ball(p, QPointF(14 + i * 17, 72), 7.5);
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
