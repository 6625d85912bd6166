// TJPEGImage: a JPEG picture decoded from memory with libjpeg, at full
// scale; on displays of 8 bits per pixel or less, quantised to a palette of
// 236 colours. A damaged picture is a failure that leaves the image empty,
// never a crash, an exit or an unbounded allocation.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/AnsiString.h"

class TBitmap;
class TStream;

class TJPEGImage {
public:
    // The most pixels a picture may have; larger headers are refused before
    // anything is allocated for them.
    static constexpr int64_t MaxPixels = 40'000'000;
    // The palette size on displays of 8 bits or less.
    static constexpr int PaletteColours = 236;

    // Decodes the bytes; false (with LastError, the image empty) when they
    // are no JPEG picture or a damaged one. Grey-scale and CMYK pictures
    // come out as RGB.
    bool LoadFromMemory(const void* data, size_t size);
    // Decodes the bytes from the stream's position to its end.
    bool LoadFromStream(TStream& stream);

    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // RGB888, or Indexed8 with at most 236 colours when quantised.
    const QImage& Image() const { return image_; }
    const AnsiString& LastError() const { return error_; }

    // Gives the bitmap this picture (and its size).
    void AssignTo(TBitmap& bitmap) const;

    // The display depth that decides quantisation: the primary screen's
    // depth (32 when there is none) unless a depth is set here; 0 restores
    // the screen's.
    static void SetDisplayDepth(int bitsPerPixel);
    static int DisplayDepth();

private:
    QImage image_;
    AnsiString error_;
};
