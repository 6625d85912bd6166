// The pictures of the game and gamble lists: backgrounds tiled from small
// bitmaps, the marks chosen from the status bytes, and the program's own
// pictures that they are made of.
#include <gtest/gtest.h>

#include <QColor>

#include "app/ListPictures.h"
#include "platform/Bitmap.h"

namespace {

// A tile whose every pixel tells its own column and row.
TBitmap CodedTile(int width = kTileWidth, int height = kTileHeight) {
    TBitmap tile(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) tile.Image().setPixelColor(x, y, QColor(x * 8, y * 8, 77));
    return tile;
}

int ColumnOf(const TBitmap& b, int x, int y = 0) { return b.Image().pixelColor(x, y).red() / 8; }
int RowOf(const TBitmap& b, int x, int y) { return b.Image().pixelColor(x, y).green() / 8; }

TEST(ListPicturesTest, TileAcrossKeepsTheEdgesOnceAndRepeatsTheMiddle) {
    const TBitmap tile = CodedTile();
    // Widths where the repeated part fits exactly, leaves a rest, or is not needed.
    for (int width : {20, 25, 30, 45, 50, 61, 300}) {
        TBitmap target(width, kTileHeight);
        TileAcross(target, tile);
        std::vector<int> expected;
        for (int x = 0; x < std::min(25, width); ++x) expected.push_back(x);
        int x = std::min(25, width);
        while (width - x > 25) {
            for (int c = 5; c < 25; ++c) expected.push_back(c);
            x += 20;
        }
        for (int c = kTileWidth - (width - x); c < kTileWidth; ++c) expected.push_back(c);
        ASSERT_EQ(static_cast<int>(expected.size()), width);
        for (int i = 0; i < width; ++i) ASSERT_EQ(ColumnOf(target, i), expected[i]) << "width " << width << " x " << i;
        // The right edge always ends with the tile's last column.
        if (width >= 30) {
            EXPECT_EQ(ColumnOf(target, width - 1), 29);
        }
        EXPECT_EQ(RowOf(target, 0, kTileHeight - 1), kTileHeight - 1);
    }
}

TEST(ListPicturesTest, TileDownFillsTheLargeItemHeightFromTheTilesEnds) {
    const TBitmap tile = CodedTile();
    TBitmap strip(kTileWidth, 36);
    TileDown(strip, tile);
    // Rows 0..22 from the tile, then its rows 15..27.
    for (int y = 0; y < 23; ++y) EXPECT_EQ(RowOf(strip, 3, y), y) << y;
    for (int y = 23; y < 36; ++y) EXPECT_EQ(RowOf(strip, 3, y), y - 23 + 15) << y;
    TBitmap tall(kTileWidth, 70);
    TileDown(tall, tile);
    EXPECT_EQ(RowOf(tall, 0, 23), 5);
    EXPECT_EQ(RowOf(tall, 0, 41), 5);
    EXPECT_EQ(RowOf(tall, 0, 69), 27);
}

TEST(ListPicturesTest, TileBitmapBuildsBothBackgroundsOfAList) {
    TBitmap tile1 = CodedTile();
    TBitmap tile2 = CodedTile();
    tile2.Image().fill(QColor(1, 2, 3));
    // Small icons: the item is as high as the tile.
    TBitmap small1(100, 28);
    TBitmap small2(100, 28);
    TileBitmap(small1, tile1, small2, tile2);
    EXPECT_EQ(ColumnOf(small1, 99), 29);
    EXPECT_EQ(RowOf(small1, 50, 27), 27);
    EXPECT_EQ(small2.Image().pixelColor(50, 10), QColor(1, 2, 3));
    // Large icons: down first, then across.
    TBitmap large1(100, 36);
    TBitmap large2(100, 36);
    TileBitmap(large1, tile1, large2, tile2);
    EXPECT_EQ(RowOf(large1, 0, 35), 27);
    EXPECT_EQ(RowOf(large1, 60, 30), 22);
    EXPECT_EQ(ColumnOf(large1, 99, 30), 29);
    EXPECT_EQ(large2.Image().pixelColor(99, 35), QColor(1, 2, 3));
}

TEST(ListPicturesTest, MarksFollowTheStatusBytes) {
    struct Case {
        uint8_t status;
        TItemMarks game;
        TItemMarks gamble;
    };
    using M = TMark;
    const Case cases[] = {
        {0x00, {}, {M::NotPurchased, M::None}},
        // Not purchased: only that mark, whatever else the status holds.
        {0xFE, {M::None, M::DrawDay}, {M::NotPurchased, M::None}},
        {0x01, {M::ResultsMissing, M::None}, {}},
        {0x03, {M::ResultsMissing, M::DrawDay}, {M::Finished, M::None}},
        {0x9F, {M::ResultsMissing, M::DrawDay}, {M::Finished, M::None}},
        // Purchased, claim ending soon: that alone.
        {0x85, {M::ResultsMissing, M::None}, {M::ClaimEnding, M::None}},
        {0x1D, {M::ResultsMissing, M::None}, {M::ResultOutstanding, M::BigWin}},
        {0x15, {M::ResultsMissing, M::None}, {M::ResultOutstanding, M::Winnings}},
        {0x0D, {M::ResultsMissing, M::None}, {M::None, M::BigWin}},
        {0x09, {M::ResultsMissing, M::None}, {}},
        {0x11, {M::ResultsMissing, M::None}, {M::ResultOutstanding, M::None}},
        {0x61, {M::ResultsMissing, M::None}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameMarks(c.status), c.game) << std::hex << int(c.status);
        EXPECT_EQ(GambleMarks(c.status), c.gamble) << std::hex << int(c.status);
    }
}

TEST(ListPicturesTest, TheProgramsPicturesHaveTheirSizesAndTransparentCorners) {
    for (int number = 1000; number <= 1003; ++number) {
        const QImage tile = ProgramPicture(number);
        ASSERT_FALSE(tile.isNull()) << number;
        EXPECT_EQ(tile.size(), QSize(kTileWidth, kTileHeight)) << number;
        EXPECT_FALSE(tile.hasAlphaChannel()) << number;
    }
    for (int number = 1004; number <= 1011; ++number) {
        const QImage mark = ProgramPicture(number);
        ASSERT_FALSE(mark.isNull()) << number;
        EXPECT_EQ(mark.size(), QSize(kMarkSize, kMarkSize)) << number;
        const QImage drawn = TransparentFromCorner(mark);
        EXPECT_EQ(qAlpha(drawn.pixel(0, 15)), 0) << number;
        // Something of the mark stays visible, and every pixel of the corner's
        // colour goes.
        int visible = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (qAlpha(drawn.pixel(x, y)) == 255) ++visible;
                if ((mark.pixel(x, y) | 0xFF000000u) == (mark.pixel(0, 15) | 0xFF000000u)) {
                    EXPECT_EQ(qAlpha(drawn.pixel(x, y)), 0);
                }
            }
        EXPECT_GT(visible, 40) << number;
    }
    EXPECT_TRUE(ProgramPicture(999).isNull());
}

}  // namespace
