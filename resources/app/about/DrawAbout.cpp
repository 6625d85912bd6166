// Draws the about box's picture of the program (1012.jpg): three numbered
// balls rolling out of a ticket on a green ground. Encoded with libjpeg so
// that no image-format plug-in of Qt is needed.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <string>

#include "PictureFiles.h"

namespace {

void Ball(QPainter& p, QPointF centre, double radius, QColor colour, int number) {
    // The gradient's focus is a third of the radius up and left of the centre, and its reach is
    // 1.4 radii, so the highlight sits up-left and the darkest stop lies past the rim; for radius
    // 17 that is a 5.67 offset and 23.8 reach.
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shade.setColorAt(0, colour.lighter(170));
    shade.setColorAt(0.6, colour);
    shade.setColorAt(1, colour.darker(160));
    p.setPen(QPen(colour.darker(200), 1.2));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(centre, radius * 0.55, radius * 0.55);
    QFont font("DejaVu Sans");
    font.setBold(true);
    // The pixel size is truncated to an int: radius 17 gives 11 and radius 19 gives 13.
    font.setPixelSize(static_cast<int>(radius * 0.7));
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    // The text box is the ball's bounding square, so centring in it centres the number on the
    // ball.
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
               QString::number(number));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Without an argument the file goes to the current directory.
    const std::string folder = argc > 1 ? argv[1] : ".";
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient ground(0, 0, 0, 128);
    ground.setColorAt(0, QColor(18, 92, 64));
    ground.setColorAt(1, QColor(6, 48, 34));
    p.fillRect(image.rect(), ground);

    // The ticket, tilted, with its rows of marks.
    p.save();
    // Translating before rotating turns the ticket about its own centre at (34, 58).
    p.translate(34, 58);
    p.rotate(-14);
    p.setPen(QPen(QColor(120, 96, 40), 1.5));
    p.setBrush(QColor(250, 238, 200));
    p.drawRoundedRect(QRectF(-26, -34, 52, 68), 4, 4);
    p.setPen(QPen(QColor(190, 60, 50), 1.4));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            const QRectF box(-18 + col * 10, -24 + row * 11, 6, 7);
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
            // This crosses boxes 1, 6, 11 and 16, one in each row except the fourth.
            if ((row * 4 + col) % 5 == 1) p.drawLine(box.topLeft(), box.bottomRight());
        }
    // Restoring drops the ticket's transform, so the balls use plain image coordinates.
    p.restore();

    // The balls come after the ticket so that they cover it where they overlap.
    Ball(p, QPointF(76, 40), 17, QColor(220, 60, 50), 7);
    Ball(p, QPointF(100, 70), 15, QColor(240, 190, 40), 23);
    Ball(p, QPointF(70, 94), 19, QColor(60, 110, 210), 41);

    QFont title("DejaVu Serif");
    title.setBold(true);
    title.setPixelSize(22);
    p.setFont(title);
    p.setPen(QColor(250, 240, 210));
    p.drawText(QRectF(0, 100, 124, 26), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Vorn"));
    // Painting ends before the image is written.
    p.end();

    // The exit code is 0 only if the JPEG was written.
    return WriteJpeg(image, folder + "/1012.jpg") ? 0 : 1;
}
