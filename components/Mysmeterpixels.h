// The signal-strength meter's pixel work, apart from its bitmaps: the 2 x 2 reduction of the
// face drawn at double size, the needle's clipping to the control, and the coverage of the
// needle drawn at three times the size. Pixels are 32-bit values with blue in the low byte;
// rows are reached through a function that gives row y.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

using TRowAccess = std::function<uint32_t*(int y)>;

// Target row k, pixel p (k < Height, p < Width) := the byte-wise average of source pixels 2p and
// 2p + 1 of rows 2k and 2k + 1, in place, rows and pixels in increasing order. The source must
// hold 2 x Width by 2 x Height pixels. Each of the three colour bytes is summed and divided by 4
// (truncated); the fourth byte is cleared.
void ReduceTwoByTwo(const TRowAccess& Row, int Width, int Height);

// Clips the segment (x0, y0)-(x1, y1) to the box Left..Right, Top..Bottom (inclusive); False
// when no part of it lies in the box.
bool ClipSegment(int& X0, int& Y0, int& X1, int& Y1, int Left, int Top, int Right, int Bottom);

struct TNeedleCell {
    int X, Y;     // the frame pixel: the cell's column and row divided by 3, plus the origin
    uint32_t Sum; // the sum of the cell's nine pixel values (255 for each covered one)
};

// The covered cells of a needle bitmap Width x Height drawn at three times the size: for
// y = 0, 3, 6, ... while y < Height - 1 and x = 0, 3, ... while x < Width - 1, the sum of the
// pixels of rows y..y+2 and columns x..x+2 (pixels outside the bitmap count 0); only sums above
// 0. OriginX, OriginY are added to x div 3 and y div 3.
std::vector<TNeedleCell> NeedleCells(const TRowAccess& Row, int Width, int Height, int OriginX,
                                     int OriginY);

// The needle colour (0x00BBGGRR) scaled by a cell's coverage: each of red, green and blue
// times Sum divided by 2295 (nine fully covered pixels) in unsigned arithmetic.
uint32_t CoveredColour(uint32_t Colour, uint32_t Sum);
