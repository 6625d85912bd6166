// The pictures of the game and gamble lists: item backgrounds tiled from
// small bitmaps, and the status marks that tell a game's or a gamble's state.
#pragma once

#include <QImage>
#include <cstdint>

class TBitmap;

// The size of a tile bitmap; its outer five pixels are its edges, kept once
// at each end, and its middle repeats.
constexpr int kTileWidth = 30;
constexpr int kTileHeight = 28;
constexpr int kMarkSize = 16;

// Fills the target along its width from the tile (rows 0 to the target's
// height): the tile's columns 0..25, then its columns 5..25 as often as
// needed, then its last columns up to the target's width.
void TileAcross(TBitmap& target, const TBitmap& tile);
// Fills the 30-pixel-wide target along its height the same way with rows:
// rows 0..23, then rows 5..23 repeated, then the tile's last rows.
void TileDown(TBitmap& target, const TBitmap& tile);
// Builds two backgrounds of one list from their tiles: across only when the
// targets are as high as the tiles, otherwise down into a 30-pixel strip
// first and then across from the strip.
void TileBitmap(TBitmap& target1, const TBitmap& tile1, TBitmap& target2, const TBitmap& tile2);

// The status marks, by the number of their picture.
enum class TMark : int {
    None = 0,
    ResultsMissing = 1004,
    DrawDay = 1005,
    NotPurchased = 1006,
    Finished = 1007,
    ClaimEnding = 1008,
    Winnings = 1009,
    BigWin = 1010,
    ResultOutstanding = 1011,
};

// The marks an item shows: one at the first place (nearest the right edge)
// and one at the second, 18 pixels further left.
struct TItemMarks {
    TMark First = TMark::None;
    TMark Second = TMark::None;
    bool operator==(const TItemMarks&) const = default;
};

// A game: results missing (0x01) first, draw day (0x02) second.
TItemMarks GameMarks(uint8_t status);
// A gamble, by the first rule that applies: not purchased; finished; claim
// ending soon; else a result outstanding first and the winnings (big or
// not) second.
TItemMarks GambleMarks(uint8_t status);

// A picture of the program's resources by number (":/vorn/1004").
QImage ProgramPicture(int number);
// The picture with its bottom-left pixel's colour made transparent, as the
// marks are drawn.
QImage TransparentFromCorner(const QImage& picture);
