// JPEG pictures: decoded at full size with the right colours from RGB,
// grey-scale and CMYK files; quantised to at most 236 colours on a display
// of 8 bits; damaged files fail cleanly.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Jpeg.h"
#include "platform/Streams.h"
#include "tests/support/TestSupport.h"

extern "C" {
#include <jpeglib.h>
}

namespace {

// Colour space in which Encode writes the test file.
enum class Space { Rgb, Grey, Cmyk };

// Encodes a picture with libjpeg's own compressor. CMYK is written inverted,
// as Adobe applications write it.
std::vector<uint8_t> Encode(const QImage& source, Space space, int quality = 95) {
    // Converted to packed 8-bit RGB so every scan line can be read as r, g, b triples below.
    QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and reports its size here; the buffer is released with
    // free once its bytes have been copied.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    // Components per pixel follow the space: 3 for RGB, 1 for grey and 4 for CMYK.
    cinfo.input_components = space == Space::Rgb ? 3 : space == Space::Grey ? 1 : 4;
    cinfo.in_color_space = space == Space::Rgb ? JCS_RGB : space == Space::Grey ? JCS_GRAYSCALE : JCS_CMYK;
    // jpeg_set_defaults reads in_color_space, so it must come after the colour space is set.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width()) * static_cast<size_t>(cinfo.input_components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const uchar* in = image.constScanLine(static_cast<int>(cinfo.next_scanline));
        for (int x = 0; x < image.width(); ++x) {
            int r = in[3 * x], g = in[3 * x + 1], b = in[3 * x + 2];
            if (space == Space::Rgb) {
                row[3 * x] = static_cast<JSAMPLE>(r), row[3 * x + 1] = static_cast<JSAMPLE>(g), row[3 * x + 2] = static_cast<JSAMPLE>(b);
            } else if (space == Space::Grey) {
                // Grey uses integer weights in thousandths. For the red quadrant (220,20,30):
                // 65780 + 11740 + 3420 = 80940, and / 1000 gives 80, the expected grey.
                row[x] = static_cast<JSAMPLE>((r * 299 + g * 587 + b * 114) / 1000);
            } else {
                // K is the complement of the brightest channel, and C, M and Y are scaled over
                // what K leaves; pure black (k = 255) is special-cased to avoid dividing by zero.
                // Each value is then stored inverted. For (220,20,30): k = 35, c = 0, m = 231, y =
                // 220, stored as 255, 24, 35, 220.
                int k = 255 - std::max({r, g, b});
                int c = k == 255 ? 0 : (255 - r - k) * 255 / (255 - k);
                int m = k == 255 ? 0 : (255 - g - k) * 255 / (255 - k);
                int y = k == 255 ? 0 : (255 - b - k) * 255 / (255 - k);
                row[4 * x] = static_cast<JSAMPLE>(255 - c), row[4 * x + 1] = static_cast<JSAMPLE>(255 - m);
                row[4 * x + 2] = static_cast<JSAMPLE>(255 - y), row[4 * x + 3] = static_cast<JSAMPLE>(255 - k);
            }
        }
        JSAMPROW pointer = row.data();
        // Writes one scan line per call; next_scanline advances as each line is accepted.
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Four blocks of solid colour, each aligned to the coder's 16 x 16 units.
QImage Quadrants(int width, int height) {
    // Top left is red, top right green, bottom left blue and bottom right near white. The tests
    // sample points well inside each quadrant, so blurring at the edges does not reach them.
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool right = x >= width / 2, bottom = y >= height / 2;
            QColor c = !right && !bottom ? QColor(220, 20, 30)
                       : right && !bottom ? QColor(20, 160, 40)
                       : !right            ? QColor(30, 40, 200)
                                           : QColor(250, 250, 250);
            image.setPixelColor(x, y, c);
        }
    return image;
}

// Many colours: a smooth two-way gradient.
QImage Gradient(int size) {
    QImage image(size, size, QImage::Format_RGB888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / (size - 1), y * 255 / (size - 1), (x + y) * 255 / (2 * size - 2)));
    return image;
}

// Allows each channel to differ by up to the tolerance, since JPEG compression loses detail; a
// failure names the pixel.
void ExpectNear(const QImage& image, int x, int y, QColor want, int tolerance = 10) {
    QColor got = image.pixelColor(x, y);
    EXPECT_NEAR(got.red(), want.red(), tolerance) << x << "," << y;
    EXPECT_NEAR(got.green(), want.green(), tolerance) << x << "," << y;
    EXPECT_NEAR(got.blue(), want.blue(), tolerance) << x << "," << y;
}

class JpegTest : public ::testing::Test {
protected:
    // The display depth is static and shared, so each test starts at 32 bits (full colour), and
    // TearDown sets it back to 0 so lower depths set inside a test do not carry over.
    void SetUp() override { TJPEGImage::SetDisplayDepth(32); }
    void TearDown() override { TJPEGImage::SetDisplayDepth(0); }
};

}  // namespace

TEST_F(JpegTest, DecodesAtFullSizeWithItsColours) {
    struct Case {
        Space space;
        QColor topLeft, topRight, bottomLeft;
    } cases[] = {
        {Space::Rgb, QColor(220, 20, 30), QColor(20, 160, 40), QColor(30, 40, 200)},
        {Space::Cmyk, QColor(220, 20, 30), QColor(20, 160, 40), QColor(30, 40, 200)},
        {Space::Grey, QColor(80, 80, 80), QColor(104, 104, 104), QColor(55, 55, 55)},
    };
    // The CMYK file must decode to the same colours as the RGB one, so the inverted CMYK is undone
    // on loading. The grey file comes out as RGB888 with three equal channels.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        std::vector<uint8_t> bytes = Encode(Quadrants(64, 48), c.space);
        TJPEGImage jpeg;
        ASSERT_TRUE(jpeg.LoadFromMemory(bytes.data(), bytes.size())) << jpeg.LastError().c_str();
        EXPECT_EQ(jpeg.Width(), 64);
        EXPECT_EQ(jpeg.Height(), 48);
        EXPECT_EQ(jpeg.Image().format(), QImage::Format_RGB888);
        ExpectNear(jpeg.Image(), 8, 8, c.topLeft);
        ExpectNear(jpeg.Image(), 56, 8, c.topRight);
        ExpectNear(jpeg.Image(), 8, 40, c.bottomLeft);
        ExpectNear(jpeg.Image(), 56, 40, QColor(250, 250, 250));
    }
}

TEST_F(JpegTest, FromAStreamIntoABitmap) {
    std::vector<uint8_t> bytes = Encode(Quadrants(32, 32), Space::Rgb);
    TMemoryStream stream;
    // Loading must start at the stream's current position, 4, after these leading bytes.
    stream.WriteUInt32(0xDEADBEEF);  // bytes before the picture stay unread
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(4);
    TJPEGImage jpeg;
    ASSERT_TRUE(jpeg.LoadFromStream(stream));
    TBitmap bitmap(5, 5);
    // AssignTo resizes the 5 x 5 bitmap to the picture's 32 x 32.
    jpeg.AssignTo(bitmap);
    EXPECT_EQ(bitmap.Width(), 32);
    EXPECT_EQ(bitmap.Height(), 32);
    ExpectNear(bitmap.Image(), 4, 4, QColor(220, 20, 30));
}

TEST_F(JpegTest, EightBitDisplaysGetAtMost236Colours) {
    std::vector<uint8_t> bytes = Encode(Gradient(96), Space::Rgb);
    TJPEGImage full;
    ASSERT_TRUE(full.LoadFromMemory(bytes.data(), bytes.size()));
    std::set<QRgb> fullColours;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) fullColours.insert(full.Image().pixel(x, y));
    // Guards the test's premise: unless the full decode has more than 236 colours, the limit below
    // would prove nothing.
    ASSERT_GT(fullColours.size(), 236u);  // the picture really has more

    // Depths of 8 and 4 bits both give an indexed picture with at most 236 colours.
    for (int depth : {8, 4}) {
        TJPEGImage::SetDisplayDepth(depth);
        TJPEGImage jpeg;
        ASSERT_TRUE(jpeg.LoadFromMemory(bytes.data(), bytes.size()));
        EXPECT_EQ(jpeg.Image().format(), QImage::Format_Indexed8);
        EXPECT_LE(jpeg.Image().colorCount(), 236);
        TBitmap bitmap;
        jpeg.AssignTo(bitmap);
        std::set<QRgb> colours;
        long long error = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                QRgb p = bitmap.Image().pixel(x, y), f = full.Image().pixel(x, y);
                colours.insert(p);
                error += std::abs(qRed(p) - qRed(f)) + std::abs(qGreen(p) - qGreen(f)) + std::abs(qBlue(p) - qBlue(f));
            }
        EXPECT_LE(colours.size(), 236u);
        // Over 32 distinct colours, and an average difference per channel below 12, show the
        // quantiser builds a real palette close to the full picture rather than a few flat
        // colours.
        EXPECT_GT(colours.size(), 32u);
        EXPECT_LT(error / (96 * 96 * 3), 12);  // still the same picture
    }
    // Grey-scale and CMYK pictures quantise too.
    TJPEGImage::SetDisplayDepth(8);
    for (Space space : {Space::Grey, Space::Cmyk}) {
        // Grey and CMYK files go through the same colour reduction at 8 bits.
        std::vector<uint8_t> other = Encode(Gradient(48), space);
        TJPEGImage jpeg;
        ASSERT_TRUE(jpeg.LoadFromMemory(other.data(), other.size())) << jpeg.LastError().c_str();
        EXPECT_LE(jpeg.Image().colorCount(), 236);
        EXPECT_EQ(jpeg.Width(), 48);
    }
}

TEST_F(JpegTest, DamagedPicturesFailCleanly) {
    const std::vector<uint8_t> good = Encode(Gradient(64), Space::Rgb);
    // Six damaged inputs, by index. 0 is half the data, 1 is cut inside the headers, and 2 lacks
    // only the final two bytes, the end marker. 3 is a bare start marker, 4 is filler bytes, and 5
    // is the same filler after a start marker.
    std::vector<std::vector<uint8_t>> bad;
    bad.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 2));  // truncated in the data
    bad.emplace_back(good.begin(), good.begin() + 20);                                // truncated in the headers
    bad.emplace_back(good.begin(), good.end() - 2);                                   // no end marker only
    bad.push_back({0xFF, 0xD8});
    std::vector<uint8_t> garbage(5000);
    // The filler is computed from i, so every run sees the same bytes.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919 % 251);
    bad.push_back(garbage);
    garbage[0] = 0xFF, garbage[1] = 0xD8;  // a JPEG start followed by garbage
    bad.push_back(garbage);

    for (size_t i = 0; i < bad.size(); ++i) {
        TJPEGImage jpeg;
        bool ok = jpeg.LoadFromMemory(bad[i].data(), bad[i].size());
        // Case 2 keeps every pixel, so it must load.
        if (i == 2) {
            // Only the end marker is missing: every pixel is there.
            EXPECT_TRUE(ok) << jpeg.LastError().c_str();
            continue;
        }
        EXPECT_FALSE(ok) << i;
        // A failed load leaves the picture empty and sets an error text.
        EXPECT_TRUE(jpeg.Empty()) << i;
        EXPECT_FALSE(jpeg.LastError().IsEmpty()) << i;
    }
    TJPEGImage jpeg;
    // A null buffer of size 0 and an empty stream are refused as well.
    EXPECT_FALSE(jpeg.LoadFromMemory(nullptr, 0));
    TMemoryStream empty;
    EXPECT_FALSE(jpeg.LoadFromStream(empty));

    // A previous picture does not survive a failed load.
    ASSERT_TRUE(jpeg.LoadFromMemory(good.data(), good.size()));
    // Empty() must be true after this failure even though the object held a decoded picture just
    // before it.
    EXPECT_FALSE(jpeg.LoadFromMemory(bad[0].data(), bad[0].size()));
    EXPECT_TRUE(jpeg.Empty());
}

TEST_F(JpegTest, AHugeClaimedSizeIsRefusedBeforeAllocating) {
    std::vector<uint8_t> bytes = Encode(Quadrants(16, 16), Space::Rgb);
    // The frame header (FF C0 len P Y X) gets 60000 x 60000.
    size_t sof = 0;
    // Finds the baseline frame marker. Index 0 holds the start marker and can never match, so sof
    // left at 0 means not found.
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    ASSERT_NE(sof, 0u);
    // Counting from the marker, bytes 5-6 are the height and 7-8 the width, both big-endian. Such
    // a claimed size must be refused with this exact error text before any pixel memory is
    // allocated.
    bytes[sof + 5] = 0xEA, bytes[sof + 6] = 0x60;
    bytes[sof + 7] = 0xEA, bytes[sof + 8] = 0x60;
    TJPEGImage jpeg;
    EXPECT_FALSE(jpeg.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(jpeg.LastError(), AnsiString("The JPEG picture is too large"));
}
