// Draws the manager's own pictures: the four list tiles (30 x 28), the eight
// status marks (16 x 16, on a key colour that the program makes transparent),
// the calibration cursor, the tool-bar images and the window icon.
// Run by resources/draw.sh; the PNG files it writes are kept beside it.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// The output folder from the first argument; main sets it before the first Save.
std::string g_out;

// Writes name.png into g_out. A failed write ends the whole run with status 1, so no later picture
// is written.
void Save(const QImage& image, const std::string& name) {
    const std::string path = g_out + "/" + name + ".png";
    if (!image.save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// ---- list tiles ----
//
// A tile is cut into a 5-pixel frame and a middle that the program repeats:
// columns 5..24 across, rows 5..22 down. Everything that is not frame is
// therefore one flat colour, so any width and height tile without seams.

struct TileColours {
    QColor face;       // the middle
    QColor light;      // the top and left bevel
    QColor shadow;     // the bottom and right bevel
    QColor line;       // the outer line between items
};

// Builds a 30 x 28 list tile. The whole picture is first filled with the face colour, then five
// nested rings of bevel are drawn from the edge inward, lit on the top and left and shaded on the
// bottom and right. Last, the outer bottom row is redrawn in the separating line colour.
QImage Tile(const TileColours& c) {
    QImage img(30, 28, QImage::Format_RGB888);
    img.fill(c.face);
    QPainter p(&img);
    // The bevel fades from the edge into the face over five pixels.
    for (int i = 0; i < 5; ++i) {
        // t grows from 1/6 on the outermost ring to 5/6 on the fifth, so the bevel moves from
        // mostly edge colour toward the face. Ring 0 is five parts light to one part face.
        const qreal t = (i + 1) / 6.0;
        auto mix = [t](const QColor& a, const QColor& b) {
            return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                                    a.blueF() * (1 - t) + b.blueF() * t);
        };
        const QColor top = mix(c.light, c.face);
        const QColor bottom = mix(c.shadow, c.face);
        p.setPen(top);
        p.drawLine(i, i, 29 - i, i);       // top
        p.drawLine(i, i, i, 27 - i);       // left
        // The bottom and right lines are drawn after the top and left ones, so the corners where
        // they meet take the shadow colour.
        p.setPen(bottom);
        p.drawLine(i, 27 - i, 29 - i, 27 - i);  // bottom
        p.drawLine(29 - i, i, 29 - i, 27 - i);  // right
    }
    // A thin line under each item separates it from the next.
    p.setPen(c.line);
    // This overwrites the outermost bottom bevel row, which lies on the same row 27.
    p.drawLine(0, 27, 29, 27);
    p.end();
    return img;
}

// ---- marks ----

const QColor kKey(255, 0, 255);  // the transparent colour: every mark's corner

// Draws antialiased onto a transparent picture, then flattens it onto the
// key colour: half-covered pixels take the face of a light list item, so no
// pink fringe shows once the key is made transparent.
QImage Mark(const std::function<void(QPainter&)>& draw) {
    // The picture has an alpha channel, so the drawing's antialiased edges are kept as partial
    // coverage until they are flattened below.
    QImage rgba(16, 16, QImage::Format_ARGB32);
    rgba.fill(Qt::transparent);
    QPainter p(&rgba);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    QImage out(16, 16, QImage::Format_RGB888);
    // The light list face that partly covered pixels are blended onto.
    const QColor under(214, 214, 232);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor c = rgba.pixelColor(x, y);
            // A pixel under 110 of 255 alpha counts as background and becomes the key colour. Any
            // other pixel is blended, so pure red at about half alpha ends up halfway between red
            // and the face below.
            if (c.alpha() < 110) {
                out.setPixelColor(x, y, kKey);
            } else {
                // Each channel is weighted by alpha against the face colour, so a fully opaque
                // pixel keeps its drawn colour exactly.
                const qreal a = c.alphaF();
                out.setPixelColor(x, y, QColor::fromRgbF(c.redF() * a + under.redF() * (1 - a),
                                                         c.greenF() * a + under.greenF() * (1 - a),
                                                         c.blueF() * a + under.blueF() * (1 - a)));
            }
        }
    }
    // The corner that names the transparent colour is always the key.
    out.setPixelColor(0, 15, kKey);
    return out;
}

// A shaded sphere. The radial gradient is centred a third of the radius up and to the left: light
// there, the given colour at 60 percent, and darker at the edge, all inside a dark outline.
void Ball(QPainter& p, const QPointF& c, qreal r, const QColor& colour) {
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.5);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(0.6, colour);
    g.setColorAt(1, colour.darker(150));
    p.setPen(QPen(colour.darker(180), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// A gold ball with an inner ring at 0.6 of the radius.
void Coin(QPainter& p, const QPointF& c, qreal r) {
    Ball(p, c, r, QColor(232, 176, 20));
    p.setPen(QPen(QColor(150, 105, 0), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.6, r * 0.6);
}

// A small sheet of a calendar with its coloured header.
void Sheet(QPainter& p, const QColor& header) {
    // The white page comes first, then its header band across the top, then two dark binder rings
    // that stand above the page's top edge.
    p.setPen(QPen(QColor(70, 70, 90), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 12), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(header);
    p.drawRect(QRectF(2, 3, 12, 3.5));
    p.setBrush(QColor(70, 70, 90));
    p.drawRect(QRectF(4.5, 1, 1.5, 3));
    p.drawRect(QRectF(10, 1, 1.5, 3));
}

// Draws bold text centred in the rectangle, sized in pixels rather than points, so its size does
// not depend on the screen's resolution.
void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int pixelSize) {
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// Writes the eight status marks 1004 to 1011, each through Mark, so each is flattened onto the key
// colour.
void DrawMarks() {
    // 1004: the draw results are missing: a calendar sheet with a red "?".
    Save(Mark([](QPainter& p) {
             Sheet(p, QColor(200, 40, 40));
             Text(p, QRectF(1, 5, 14, 10), "?", QColor(200, 30, 30), 10);
         }),
         "1004");
    // 1005: today is a draw day: a calendar sheet with a lottery ball.
    Save(Mark([](QPainter& p) {
             Sheet(p, QColor(40, 90, 200));
             Ball(p, QPointF(8, 10.5), 3.3, QColor(230, 60, 40));
         }),
         "1005");
    // 1006: not purchased yet: a ticket with a red dot.
    Save(Mark([](QPainter& p) {
             // The ticket is a rounded rectangle with a half-circle notch in each short side: two
             // circles centred on its left and right edges are subtracted from it.
             QPainterPath ticket;
             ticket.addRoundedRect(QRectF(1, 4, 14, 9), 1.5, 1.5);
             QPainterPath notch;
             notch.addEllipse(QPointF(1, 8.5), 1.8, 1.8);
             notch.addEllipse(QPointF(15, 8.5), 1.8, 1.8);
             p.setPen(QPen(QColor(120, 90, 20), 1));
             p.setBrush(QColor(255, 226, 140));
             p.drawPath(ticket.subtracted(notch));
             // A dotted tear line near the right end of the ticket.
             p.setPen(QPen(QColor(120, 90, 20), 0.8, Qt::DotLine));
             p.drawLine(QPointF(10.5, 5), QPointF(10.5, 12));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(210, 30, 30));
             p.drawEllipse(QPointF(6, 8.5), 2.2, 2.2);
         }),
         "1006");
    // 1007: finished: a green tick in a round badge.
    Save(Mark([](QPainter& p) {
             // The badge is a green shaded ball; the tick is a three-point white polyline with
             // round ends and joins.
             Ball(p, QPointF(8, 8), 6.8, QColor(40, 150, 60));
             p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF({QPointF(4.5, 8.2), QPointF(7, 10.8), QPointF(11.5, 5.2)}));
         }),
         "1007");
    // 1008: a win's claim ends soon: an amber hourglass.
    Save(Mark([](QPainter& p) {
             // The two bars at the top and bottom are the hourglass's caps. The glass between them
             // is one six-point polygon, pinched at y 8.
             p.setPen(QPen(QColor(90, 60, 10), 1.2));
             p.drawLine(QPointF(3, 1.5), QPointF(13, 1.5));
             p.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
             QPolygonF glass({QPointF(4, 2), QPointF(12, 2), QPointF(8.8, 8), QPointF(12, 14), QPointF(4, 14),
                              QPointF(7.2, 8)});
             p.setBrush(QColor(255, 244, 214));
             p.setPen(QPen(QColor(160, 100, 0), 1));
             p.drawPolygon(glass);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(240, 150, 0));
             // The sand: a heap in the lower bulb and what is left in the upper one.
             p.drawPolygon(QPolygonF({QPointF(5.5, 13.5), QPointF(10.5, 13.5), QPointF(8, 10)}));
             p.drawPolygon(QPolygonF({QPointF(6.2, 4), QPointF(9.8, 4), QPointF(8, 7)}));
         }),
         "1008");
    // 1009: winnings to collect: a gold coin.
    Save(Mark([](QPainter& p) { Coin(p, QPointF(8, 8), 6.5); }), "1009");
    // 1010: a big win to collect: a stack of coins under a star.
    Save(Mark([](QPainter& p) {
             // Two coins side by side, drawn before the star so the star overlaps them.
             Coin(p, QPointF(5.5, 10.5), 4.3);
             Coin(p, QPointF(10.5, 10.5), 4.3);
             QPolygonF star;
             for (int i = 0; i < 10; ++i) {
                 // Ten points 36 degrees apart, starting straight up and alternating between outer
                 // radius 5 and inner radius 2.2, give a five-pointed star centred at (8, 5.2).
                 const qreal a = -M_PI / 2 + i * M_PI / 5;
                 const qreal r = i % 2 ? 2.2 : 5.0;
                 star << QPointF(8 + r * std::cos(a), 5.2 + r * std::sin(a));
             }
             p.setPen(QPen(QColor(170, 20, 20), 0.8));
             p.setBrush(QColor(240, 50, 40));
             p.drawPolygon(star);
         }),
         "1010");
    // 1011: a result outstanding: a blue clock face.
    Save(Mark([](QPainter& p) {
             // A pale clock face, then two hands from the centre: one pointing up and one toward
             // the lower right.
             p.setPen(QPen(QColor(20, 60, 150), 1.4));
             p.setBrush(QColor(225, 238, 255));
             p.drawEllipse(QPointF(8, 8), 6.4, 6.4);
             p.setPen(QPen(QColor(20, 40, 110), 1.5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
             p.drawLine(QPointF(8, 8), QPointF(11, 9.8));
         }),
         "1011");
}

// ---- the calibration cursor: a fine cross with a gap, hot spot in the middle ----

void DrawCursor() {
    // The cursor is drawn without antialiasing on a transparent 32 x 32 picture. Its lines are
    // centred on 16.5, the middle of pixel 16, matching the red hot-spot pixel drawn at (16, 16).
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Each arm stops short of the centre, leaving a gap from 13 to 20 around it.
    auto cross = [&](const QColor& c, qreal w) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(16.5, 1), QPointF(16.5, 13));
        p.drawLine(QPointF(16.5, 20), QPointF(16.5, 32));
        p.drawLine(QPointF(1, 16.5), QPointF(13, 16.5));
        p.drawLine(QPointF(20, 16.5), QPointF(32, 16.5));
    };
    // The wide white cross under the thin black one keeps the cross visible on both dark and light
    // backgrounds.
    cross(Qt::white, 3);
    cross(Qt::black, 1);
    // The ring around the gap is drawn the same way: white at width 3, then red at width 1 on top.
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QPointF(16.5, 16.5), 6, 6);
    p.setPen(QPen(Qt::red, 1));
    p.drawEllipse(QPointF(16.5, 16.5), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    // A single red pixel marks the hot spot.
    p.drawRect(QRectF(16, 16, 1, 1));
    p.end();
    Save(img, "CALIBCURSOR");
}

// ---- tool-bar images, 24 x 24 ----

QImage Image24(const std::function<void(QPainter&)>& draw) {
    // A transparent 24 x 24 canvas drawn antialiased by the given function. Unlike Mark, nothing
    // is flattened onto a key colour, so the alpha stays in the PNG file.
    QImage img(24, 24, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return img;
}

// The dark outline colour shared by the tool-bar drawings.
const QColor kInk(50, 55, 70);

// A page with its top right corner folded. The outline runs around the rectangle with that corner
// cut back by fold pixels, and the fold itself is filled as a small tinted triangle in the corner.
void Page(QPainter& p, const QRectF& r = QRectF(4.5, 2.5, 14, 19)) {
    QPainterPath page;
    const qreal fold = 4;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(220, 224, 235));
    p.drawPolygon(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                             QPointF(r.right(), r.top() + fold)}));
}

// Draws n horizontal lines from x0 to x1, starting at y and spaced step apart.
void Lines(QPainter& p, qreal x0, qreal x1, qreal y, int n, qreal step = 3) {
    p.setPen(QPen(QColor(120, 130, 150), 1));
    for (int i = 0; i < n; ++i) p.drawLine(QPointF(x0, y + i * step), QPointF(x1, y + i * step));
}

// A head centred 6 above the given point, with shoulders below it: a cubic curve from (-6.5, 9)
// over control points 1.5 above the point to (6.5, 9), closed along the bottom.
void Person(QPainter& p, const QPointF& at, const QColor& shirt) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(250, 215, 180));
    p.drawEllipse(at + QPointF(0, -6), 3.6, 3.6);
    QPainterPath body;
    body.moveTo(at + QPointF(-6.5, 9));
    body.cubicTo(at + QPointF(-6.5, -1.5), at + QPointF(6.5, -1.5), at + QPointF(6.5, 9));
    body.closeSubpath();
    p.setBrush(shirt);
    p.drawPath(body);
}

// A coloured disc of radius 5 with a white sign on it. Any sign other than "+", "x", "v" or "down"
// leaves the disc plain.
void Badge(QPainter& p, const QPointF& c, const QColor& colour, const QString& sign) {
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    p.drawEllipse(c, 5, 5);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (sign == "+") {
        p.drawLine(c + QPointF(-2.6, 0), c + QPointF(2.6, 0));
        p.drawLine(c + QPointF(0, -2.6), c + QPointF(0, 2.6));
    } else if (sign == "x") {
        p.drawLine(c + QPointF(-2.2, -2.2), c + QPointF(2.2, 2.2));
        p.drawLine(c + QPointF(-2.2, 2.2), c + QPointF(2.2, -2.2));
    } else if (sign == "v") {
        p.drawPolyline(QPolygonF({c + QPointF(-2.6, 0.2), c + QPointF(-0.6, 2.2), c + QPointF(2.8, -2)}));
    } else if (sign == "down") {
        p.drawLine(c + QPointF(0, -2.8), c + QPointF(0, 2.4));
        p.drawPolyline(QPolygonF({c + QPointF(-2.4, 0.2), c + QPointF(0, 2.6), c + QPointF(2.4, 0.2)}));
    }
}

void Folder(QPainter& p) {
    p.setPen(QPen(QColor(140, 100, 20), 1));
    p.setBrush(QColor(240, 196, 90));
    // The back of the folder, with its tab at the top left, is built by a lambda that returns the
    // path. The lighter front flap drawn next is slanted so the folder looks opened.
    p.drawPath([] {
        QPainterPath back;
        back.moveTo(2.5, 6.5);
        back.lineTo(9, 6.5);
        back.lineTo(11, 8.5);
        back.lineTo(20.5, 8.5);
        back.lineTo(20.5, 19.5);
        back.lineTo(2.5, 19.5);
        back.closeSubpath();
        return back;
    }());
    p.setBrush(QColor(252, 220, 130));
    p.drawPolygon(QPolygonF({QPointF(5, 11.5), QPointF(22.5, 11.5), QPointF(20.5, 19.5), QPointF(2.5, 19.5)}));
}

void Slip(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(QPen(colour.darker(170), 0.8, Qt::DotLine));
    p.drawLine(QPointF(r.right() - 5, r.top() + 1), QPointF(r.right() - 5, r.bottom() - 1));
    // Rows of boxes on the slip.
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(130));
    for (qreal y = r.top() + 3; y < r.bottom() - 2; y += 3)
        for (qreal x = r.left() + 2.5; x < r.right() - 7; x += 3) p.drawRect(QRectF(x, y, 1.6, 1.6));
}

void Magnifier(QPainter& p, const QPointF& c) {
    // The handle is drawn first, so the lens, with its partly transparent blue fill, covers the
    // handle's inner end.
    p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(3.6, 3.6), c + QPointF(7.4, 7.4));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(200, 230, 255, 200));
    p.drawEllipse(c, 4.8, 4.8);
}

// A printer: the paper going in at the top, the grey body drawn over it, the printed sheet coming
// out below with two lines on it, and a green light on the body.
void Printer(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(170, 175, 190));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    Lines(p, 8, 16, 17, 2, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 190, 80));
    p.drawEllipse(QPointF(18.5, 11), 1.1, 1.1);
}

// Writes each tool-bar image as a PNG file named after its button, every one through Image24 with
// a transparent background.
void DrawToolBar() {
    Save(Image24([](QPainter& p) {
             Page(p);
             Badge(p, QPointF(17.5, 17.5), QColor(40, 150, 60), "+");
         }),
         "tb_new");
    Save(Image24([](QPainter& p) { Folder(p); }), "tb_open");
    // A blue square body with a white label holding two lines, and a grey shutter with a blue slot
    // at the bottom.
    Save(Image24([](QPainter& p) {
             p.setPen(QPen(QColor(20, 40, 90), 1));
             p.setBrush(QColor(50, 90, 170));
             p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(5.5, 3, 13, 8));
             Lines(p, 7, 17, 5.5, 2, 2.5);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 205, 215));
             p.drawRect(QRectF(7, 14, 10, 7));
             p.setBrush(QColor(50, 90, 170));
             p.drawRect(QRectF(13, 15, 2.5, 5));
         }),
         "tb_save");
    Save(Image24([](QPainter& p) {
             Page(p);
             Lines(p, 7, 16, 9, 3);
             Badge(p, QPointF(17.5, 17.5), QColor(200, 45, 45), "x");
         }),
         "tb_close");
    Save(Image24([](QPainter& p) {
             // A gear.
             QPainterPath gear;
             const QPointF c(12, 12);
             // Eight teeth, each a 4 x 5 rectangle lying 5 to 10 pixels out from the centre,
             // turned in steps of 45 degrees about the centre.
             for (int i = 0; i < 8; ++i) {
                 const qreal a = i * M_PI / 4;
                 QPainterPath tooth;
                 tooth.addRect(QRectF(-2, -10, 4, 5));
                 QTransform t;
                 t.translate(c.x(), c.y());
                 t.rotateRadians(a);
                 gear.addPath(t.map(tooth));
             }
             gear.addEllipse(c, 7, 7);
             // With winding fill, the teeth and the radius 7 disc form one solid. Simplifying
             // merges them into one outline before the hole of radius 2.8 is cut out.
             gear.setFillRule(Qt::WindingFill);
             QPainterPath hole;
             hole.addEllipse(c, 2.8, 2.8);
             p.setPen(QPen(QColor(60, 65, 80), 1));
             p.setBrush(QColor(160, 168, 185));
             p.drawPath(gear.simplified().subtracted(hole));
         }),
         "tb_options");
    // Three shaded balls, each later one drawn over the earlier ones.
    Save(Image24([](QPainter& p) {
             Ball(p, QPointF(8, 9), 5.5, QColor(230, 60, 40));
             Ball(p, QPointF(15.5, 14), 5.5, QColor(40, 110, 220));
             Ball(p, QPointF(7.5, 17), 4, QColor(250, 200, 30));
         }),
         "tb_game_display");
    Save(Image24([](QPainter& p) {
             Slip(p, QRectF(2.5, 4.5, 15, 15), QColor(250, 235, 200));
             p.setPen(QPen(QColor(20, 100, 30), 1));
             p.setBrush(QColor(60, 170, 70));
             // A green play triangle over the slip's right side.
             p.drawPolygon(QPolygonF({QPointF(13, 9), QPointF(22, 14.5), QPointF(13, 20)}));
         }),
         "tb_game_play");
    Save(Image24([](QPainter& p) {
             p.setPen(QPen(QColor(30, 110, 50), 2.6, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             // Qt arc angles are in sixteenths of a degree. The arc starts at 30 degrees and runs
             // for 270, leaving a gap on the right; the arrow head sits at the arc's start near
             // the top right.
             p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 270 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(30, 110, 50));
             p.drawPolygon(QPolygonF({QPointF(15, 2.5), QPointF(21.5, 6.5), QPointF(14.5, 10)}));
         }),
         "tb_game_update");
    Save(Image24([](QPainter& p) {
             Slip(p, QRectF(2.5, 5.5, 17, 13), QColor(250, 235, 200));
             Badge(p, QPointF(17.5, 17.5), QColor(40, 150, 60), "v");
         }),
         "tb_game_check");
    Save(Image24([](QPainter& p) {
             Page(p);
             p.setPen(QPen(QColor(150, 160, 180), 1));
             // Horizontal and then vertical grid lines on the page make a blank table.
             for (qreal y = 7; y < 20; y += 3) p.drawLine(QPointF(6.5, y), QPointF(16.5, y));
             for (qreal x = 6.5; x < 17; x += 3.3) p.drawLine(QPointF(x, 7), QPointF(x, 19));
             Badge(p, QPointF(17.5, 17.5), QColor(40, 110, 200), "+");
         }),
         "tb_game_template");
    Save(Image24([](QPainter& p) {
             Slip(p, QRectF(2.5, 3.5, 16, 13), QColor(210, 230, 250));
             Magnifier(p, QPointF(13, 13));
         }),
         "tb_gamble_display");
    Save(Image24([](QPainter& p) {
             Coin(p, QPointF(8, 14), 5.5);
             Coin(p, QPointF(15, 16), 5.5);
             // A green down-arrow badge above the two coins.
             Badge(p, QPointF(16.5, 6), QColor(40, 150, 60), "down");
         }),
         "tb_gamble_collect");
    Save(Image24([](QPainter& p) {
             // A shopping basket.
             p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             // The handle is the upper half of a circle, drawn before the basket body so the body
             // covers its ends.
             p.drawArc(QRectF(6, 3, 12, 12), 0, 180 * 16);
             p.setPen(QPen(QColor(120, 70, 20), 1));
             p.setBrush(QColor(200, 130, 60));
             p.drawPolygon(QPolygonF({QPointF(2.5, 9.5), QPointF(21.5, 9.5), QPointF(18.5, 20.5), QPointF(5.5, 20.5)}));
             p.setPen(QPen(QColor(120, 70, 20), 1));
             // Three slats run down the basket, at x 8, 11.5 and 15.
             for (qreal x = 8; x < 18; x += 3.5) p.drawLine(QPointF(x, 11), QPointF(x, 19));
         }),
         "tb_gamble_purchase");
    Save(Image24([](QPainter& p) {
             Page(p);
             Lines(p, 7, 16, 8, 2);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(40, 110, 200));
             p.drawRect(QRectF(7, 16, 2.2, 3.5));
             p.setBrush(QColor(230, 120, 30));
             p.drawRect(QRectF(10, 13.5, 2.2, 6));
             p.setBrush(QColor(40, 150, 60));
             p.drawRect(QRectF(13, 15, 2.2, 4.5));
         }),
         "tb_gamble_report");
    Save(Image24([](QPainter& p) {
             Slip(p, QRectF(2.5, 3.5, 17, 13), QColor(250, 235, 200));
             Badge(p, QPointF(17.5, 17.5), QColor(200, 45, 45), "x");
         }),
         "tb_gamble_cancel");
    Save(Image24([](QPainter& p) { Printer(p); }), "tb_gamble_print");
    Save(Image24([](QPainter& p) {
             // Coins into the kitty.
             p.setPen(QPen(QColor(60, 90, 140), 1));
             p.setBrush(QColor(120, 160, 220));
             // A blue box with a dark slot in its lid and a coin just above the slot.
             p.drawRoundedRect(QRectF(2.5, 12.5, 19, 9), 2, 2);
             p.setBrush(QColor(30, 50, 90));
             p.drawRect(QRectF(8, 12, 8, 1.8));
             Coin(p, QPointF(12, 6.5), 5);
         }),
         "tb_pay_subs");
    Save(Image24([](QPainter& p) {
             Person(p, QPointF(9, 12), QColor(70, 120, 200));
             Coin(p, QPointF(17, 16), 5);
         }),
         "tb_member_credit");
    Save(Image24([](QPainter& p) {
             Person(p, QPointF(9, 12), QColor(70, 150, 90));
             Badge(p, QPointF(17.5, 17), QColor(40, 150, 60), "+");
         }),
         "tb_member_new");
    Save(Image24([](QPainter& p) {
             Person(p, QPointF(9, 12), QColor(200, 120, 60));
             // A pencil.
             p.save();
             // The pencil is drawn about (17, 15), turned 45 degrees. The save and restore keep
             // that turn from reaching any later drawing.
             p.translate(17, 15);
             p.rotate(45);
             p.setPen(QPen(kInk, 0.8));
             p.setBrush(QColor(250, 200, 40));
             p.drawRect(QRectF(-1.8, -7, 3.6, 10));
             p.setBrush(QColor(250, 215, 180));
             p.drawPolygon(QPolygonF({QPointF(-1.8, 3), QPointF(1.8, 3), QPointF(0, 6.5)}));
             p.restore();
         }),
         "tb_member_edit");
    Save(Image24([](QPainter& p) {
             // A large blue ball with a white question mark centred on it.
             Ball(p, QPointF(12, 12), 9.5, QColor(40, 110, 200));
             Text(p, QRectF(2, 2, 20, 20), "?", Qt::white, 15);
         }),
         "tb_help");
}

// ---- the window icon: three lottery balls ----

void DrawIcon() {
    // A 64 x 64 icon: a rounded dark blue square, three overlapping shaded balls, then a number on
    // each ball. The number on the yellow ball is dark so it stays readable.
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 120));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    Ball(p, QPointF(22, 24), 13, QColor(230, 60, 40));
    Ball(p, QPointF(43, 28), 12, QColor(250, 200, 30));
    Ball(p, QPointF(30, 45), 12, QColor(60, 170, 80));
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(9, 11, 26, 26), Qt::AlignCenter, "7");
    p.setPen(QColor(60, 40, 0));
    p.drawText(QRectF(31, 16, 24, 24), Qt::AlignCenter, "21");
    p.setPen(Qt::white);
    p.drawText(QRectF(18, 33, 24, 24), Qt::AlignCenter, "49");
    p.end();
    Save(img, "VornIcon");
}

}  // namespace

int main(int argc, char** argv) {
    // The application is created before any drawing, since QFont and text painting need a
    // QGuiApplication.
    QGuiApplication app(argc, argv);
    // Without an output folder, nothing is drawn and the exit status is 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    g_out = argv[1];
    // 1000/1001: a game item and a selected one; 1002/1003: the same for gambles.
    Save(Tile({QColor(206, 206, 236), QColor(246, 246, 255), QColor(150, 150, 196), QColor(128, 128, 176)}), "1000");
    Save(Tile({QColor(255, 226, 150), QColor(255, 246, 214), QColor(214, 166, 60), QColor(176, 128, 40)}), "1001");
    Save(Tile({QColor(226, 226, 232), QColor(250, 250, 252), QColor(176, 176, 188), QColor(150, 150, 164)}), "1002");
    Save(Tile({QColor(196, 232, 190), QColor(236, 250, 232), QColor(120, 180, 110), QColor(90, 150, 80)}), "1003");
    // Each of these writes its own files, and the run stops at the first write that fails.
    DrawMarks();
    DrawCursor();
    DrawToolBar();
    DrawIcon();
    return 0;
}
