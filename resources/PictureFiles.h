// What the programs that draw the deliverables' pictures share: a white
// canvas, and writing a picture as a PNG file into the output folder or as
// a JPEG file encoded with libjpeg (no image-format plug-in of Qt needed).
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <jpeglib.h>
#include <string>

inline QImage WhiteCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

inline bool SavePng(const QImage& image, const char* folder, const char* name) {
    const QString path = QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromUtf8(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
        return false;
    }
    return true;
}

// A plug-in's four icons as 1000.png to 1003.png: the game's and the
// gamble's, each small (24 x 16) and large (32 x 24).
template <typename GameIcon, typename GambleIcon>
bool SavePluginIcons(const char* folder, GameIcon&& game, GambleIcon&& gamble) {
    bool ok = SavePng(game(24, 16), folder, "1000.png");
    ok = SavePng(game(32, 24), folder, "1001.png") && ok;
    ok = SavePng(gamble(24, 16), folder, "1002.png") && ok;
    return SavePng(gamble(32, 24), folder, "1003.png") && ok;
}

// A flat white ball with a rim of the given colour.
inline void DrawRimmedBall(QPainter& p, const QPointF& c, qreal r, const QColor& rim) {
    p.setPen(QPen(rim, qMax<qreal>(0.6, r / 5)));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
}

// A gamble icon's paper slip filling the canvas, with two rows of four
// marks; the game's emblem goes into its corner afterwards.
inline void DrawMarkedSlip(QPainter& p, int w, int h, const QColor& border) {
    p.setPen(QPen(border, 1));
    p.setBrush(QColor(250, 248, 236));
    p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
    p.setPen(QPen(QColor(40, 40, 60), qMax<qreal>(1.0, h / 12.0)));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const qreal x = 4 + col * (w - 14) / 4.0, y = h * (0.35 + 0.3 * row);
            p.drawLine(QPointF(x, y), QPointF(x + 2.5, y));
        }
}

inline bool WriteJpeg(const QImage& image, const std::string& path) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

// The whole of a slip picture's drawing program: the application the
// painting needs, then the picture written as the JPEG file name into the
// folder of the first argument (the current folder without one).
inline int DrawSlipPicture(int argc, char** argv, QImage (*draw)(), const char* name) {
    QGuiApplication app(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : ".";
    return WriteJpeg(draw(), folder + "/" + name) ? 0 : 1;
}
