// TBitmap: a picture the program creates at a given size and a plug-in draws
// into through the pointer it is handed (icons, the play-slip picture).
#pragma once

#include <QImage>

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height) { SetSize(width, height); }

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    void SetSize(int width, int height);
    bool Empty() const { return image_.isNull(); }

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    // Replaces the picture (and its size) with another one.
    void Assign(const TBitmap& other) { image_ = other.image_; }
    void Assign(const QImage& image) { image_ = image.convertToFormat(QImage::Format_ARGB32); }
    // Loads a picture from a Qt resource or file path; false when it cannot.
    bool LoadFromResource(const char* path);

private:
    QImage image_;
};
