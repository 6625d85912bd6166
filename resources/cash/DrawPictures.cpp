// Draws the Cash plug-in's pictures: the game and gamble icons (24 x 16 and
// 32 x 24) and the program picture of its about box and create dialog.
// Run by resources/draw.sh; the PNG files it writes are kept beside it.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

#include "PictureFiles.h"

namespace {

const QColor kNoteGreen(46, 125, 50);
const QColor kNoteLight(165, 214, 167);
const QColor kNoteEdge(27, 94, 32);
const QColor kGold(255, 193, 7);
const QColor kGoldDark(191, 144, 0);
const QColor kGoldLight(255, 236, 153);
const QColor kSlip(250, 250, 245);
const QColor kSlipEdge(120, 120, 120);
const QColor kTick(198, 40, 40);

// A banknote filling the rectangle: a green body, a pale oval in the middle.
void DrawNote(QPainter& p, const QRectF& r) {
    const qreal edge = qMax<qreal>(1.0, r.height() / 12.0);
    QLinearGradient body(r.topLeft(), r.bottomRight());
    body.setColorAt(0, kNoteGreen.lighter(115));
    body.setColorAt(1, kNoteGreen);
    p.setPen(QPen(kNoteEdge, edge));
    p.setBrush(body);
    p.drawRoundedRect(r, r.height() / 8.0, r.height() / 8.0);
    const QRectF oval(r.center().x() - r.width() / 5.0, r.center().y() - r.height() / 3.5, r.width() / 2.5,
                      r.height() / 1.75);
    p.setPen(Qt::NoPen);
    p.setBrush(kNoteLight);
    p.drawEllipse(oval);
    p.setBrush(kNoteGreen);
    p.drawEllipse(oval.adjusted(oval.width() / 3.0, oval.height() / 3.0, -oval.width() / 3.0, -oval.height() / 3.0));
}

// A gold coin seen from the front.
void DrawCoin(QPainter& p, const QPointF& centre, qreal radius) {
    QRadialGradient shine(centre - QPointF(radius / 3.0, radius / 3.0), radius * 1.4);
    shine.setColorAt(0, kGoldLight);
    shine.setColorAt(0.5, kGold);
    shine.setColorAt(1, kGoldDark);
    p.setPen(QPen(kGoldDark, qMax<qreal>(1.0, radius / 6.0)));
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(kGoldDark, qMax<qreal>(0.8, radius / 10.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.62, radius * 0.62);
}

// A coin lying flat, for stacks.
void DrawFlatCoin(QPainter& p, const QRectF& r) {
    const qreal rim = r.height() * 0.35;
    QRectF top(r.left(), r.top(), r.width(), r.height() - rim);
    QPainterPath side;
    side.addRect(QRectF(r.left(), top.center().y(), r.width(), rim));
    side.addEllipse(top.translated(0, rim));
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldDark);
    p.drawPath(side.simplified());
    QLinearGradient face(top.topLeft(), top.bottomRight());
    face.setColorAt(0, kGoldLight);
    face.setColorAt(1, kGold);
    p.setPen(QPen(kGoldDark, qMax<qreal>(0.8, r.height() / 8.0)));
    p.setBrush(face);
    p.drawEllipse(top);
}

// A betting slip with a tick on it.
void DrawSlip(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kSlipEdge, qMax<qreal>(1.0, r.width() / 14.0)));
    p.setBrush(kSlip);
    p.drawRect(r);
    p.setPen(QPen(QColor(180, 180, 180), qMax<qreal>(0.8, r.width() / 18.0)));
    for (int i = 1; i <= 3; ++i) {
        const qreal y = r.top() + r.height() * (0.18 * i);
        p.drawLine(QPointF(r.left() + r.width() * 0.2, y), QPointF(r.right() - r.width() * 0.2, y));
    }
    QPainterPath tick;
    tick.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.72);
    tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.88);
    tick.lineTo(r.right() - r.width() * 0.15, r.top() + r.height() * 0.55);
    p.setPen(QPen(kTick, qMax<qreal>(1.2, r.width() / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// The game: a banknote and a coin.
QImage GameIcon(int width, int height) {
    QImage image = WhiteCanvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawNote(p, QRectF(0.5, 0.5, width * 0.8, height * 0.7));
    const qreal radius = height * 0.3;
    DrawCoin(p, QPointF(width - radius - 0.5, height - radius - 0.5), radius);
    return image;
}

// A gamble: a stack of coins beside a ticked slip.
QImage GambleIcon(int width, int height) {
    QImage image = WhiteCanvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSlip(p, QRectF(width * 0.55, 0.5, width * 0.42, height - 1.0));
    const qreal coinHeight = height * 0.3;
    for (int i = 0; i < 3; ++i)
        DrawFlatCoin(p, QRectF(0.5, height - coinHeight * (1 + i * 0.75) - 0.5, width * 0.55, coinHeight));
    return image;
}

// The program picture: a fan of notes, a stack of coins, a coin and a slip.
QImage ProgramPicture(int size) {
    QImage image = WhiteCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(227, 242, 253));
    sky.setColorAt(1, QColor(187, 222, 251));
    p.fillRect(image.rect(), sky);
    const QRectF note(0, 0, size * 0.62, size * 0.3);
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(size * 0.42, size * 0.5);
        p.rotate(-30 + i * 18);
        DrawNote(p, note.translated(-note.width() / 2.0, -note.height()));
        p.restore();
    }
    const qreal coinHeight = size * 0.12;
    for (int i = 0; i < 5; ++i)
        DrawFlatCoin(p, QRectF(size * 0.06, size * 0.92 - coinHeight * (1 + i * 0.7), size * 0.34, coinHeight));
    DrawCoin(p, QPointF(size * 0.55, size * 0.78), size * 0.13);
    DrawSlip(p, QRectF(size * 0.72, size * 0.5, size * 0.24, size * 0.44));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const char* folder = argc > 1 ? argv[1] : ".";
    const bool ok = SavePluginIcons(folder, GameIcon, GambleIcon);
    return SavePng(ProgramPicture(96), folder, "1004.png") && ok ? 0 : 1;
}
