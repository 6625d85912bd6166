// What the programs that draw the deliverables' pictures share: a white
// canvas, and writing a picture as a PNG file into the output folder.
#pragma once

#include <QImage>
#include <QString>
#include <cstdio>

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
