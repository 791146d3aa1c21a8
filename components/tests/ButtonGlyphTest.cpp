/*
 * Checks the glyph pixel generator and the bevel-width helper. Picture turns the pixel list that
 * GlyphPixels returns for a kind, a corner and a square size into a text grid, so each expected
 * shape reads as rows. The other cases pin the empty results for small squares and the bevel
 * widths EffectiveBevel gives for a range of sizes and borders.
 */
#include "Znbuttonglyph.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The glyph as rows of '#' and '.' over Width x Height pixels from (0, 0), one '/' per row end.
std::string Picture(TZNButtonKind kind, int x, int y, int n, int width, int height) {
    // Every row starts as dots and ends in '/', so one row takes width + 1 characters.
    std::string rows;
    for (int r = 0; r < height; ++r)
        rows += std::string(width, '.') + "/";
    // Pixels outside the grid are dropped, so a glyph that spills over shows up as missing '#'
    // rather than writing past the string.
    for (TGlyphPixel p : GlyphPixels(kind, x, y, n))
        if (p.X >= 0 && p.X < width && p.Y >= 0 && p.Y < height)
            rows[p.Y * (width + 1) + p.X] = '#';
    return rows;
}

// The picture is one column wider than the 7-pixel square, so a pixel at x = 7 still shows. The
// short left arrow's expected tip sits in that column in every row.
TEST(ButtonGlyph, EveryKindInASevenPixelSquare) {
    struct Case {
        TZNButtonKind kind;
        const char* picture; // 8 x 7: the square and the column right of it
    } cases[] = {
        {znbkNone, "......../......../......../......../......../......../......../"},
        {znbkLeftArrow, ".....##./...####./.######./#######./.######./...####./.....##./"},
        {znbkRightArrow, "##....../####..../######../#######./######../####..../##....../"},
        {znbkUpArrow, "......../......../...#..../..###.../.#####../#######./......../"},
        {znbkDownArrow, "......../#######./.#####../..###.../...#..../......../......../"},
        {znbkStop, "#######./#######./#######./#######./#######./#######./#######./"},
        {znbkPause, "##..###./##..###./##..###./##..###./##..###./##..###./##..###./"},
        {znbkFastForward, "#..#..../##.##.../######../#######./######../##.##.../#..#..../"},
        {znbkRewind, "...#..#./..##.##./.######./#######./.######./..##.##./...#..#./"},
        {znbkShortLeftArrow, ".......#/......##/.....###/....####/.....###/......##/.......#/"},
        {znbkShortRightArrow, "#......./##....../###...../####..../###...../##....../#......./"},
        {znbkCloseCross, "##...##./.##.##../..###.../..###.../.##.##../##...##./......../"},
        {znbkMinimizeLine, "......../......../......../...##.../...##.../......../......../"},
    };
    // Each kind is drawn from (0, 0); the kind's number is streamed so a failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(Picture(c.kind, 0, 0, 7, 8, 7), c.picture) << int(c.kind);
}

// The square starts at (3, 3), not the origin, so this shows that every pixel is shifted by the
// corner.
TEST(ButtonGlyph, CloseCrossOfTheCaptionButton) {
    // A 14 x 14 button, bevel 2, font of 8 points: the 8-pixel square at (3, 3), rows 3 to 9.
    EXPECT_EQ(Picture(znbkCloseCross, 3, 3, 8, 14, 14), "............../"
                                                        "............../"
                                                        "............../"
                                                        "...##....##.../"
                                                        "....##..##..../"
                                                        ".....####...../"
                                                        "......##....../"
                                                        ".....####...../"
                                                        "....##..##..../"
                                                        "...##....##.../"
                                                        "............../"
                                                        "............../"
                                                        "............../"
                                                        "............../");
}

TEST(ButtonGlyph, SmallSquares) {
    // The minimize line needs a square of at least 6 pixels. At 6 it gives (3, 3) and then (3, 2),
    // and the vector comparison also checks that order.
    EXPECT_TRUE(GlyphPixels(znbkMinimizeLine, 0, 0, 5).empty());
    EXPECT_EQ(GlyphPixels(znbkMinimizeLine, 0, 0, 6), (std::vector<TGlyphPixel>{{3, 3}, {3, 2}}));
    // The loop relies on the enum running from znbkLeftArrow to znbkMinimizeLine; a square of size
    // 0 gives no pixels for any of them.
    for (int k = znbkLeftArrow; k <= znbkMinimizeLine; ++k)
        EXPECT_TRUE(GlyphPixels(TZNButtonKind(k), 0, 0, 0).empty()) << k;
    EXPECT_EQ(GlyphPixels(znbkCloseCross, 5, 6, 1).size(), 0u);
}

// The expected values match the smaller of the requested bevel and half the shorter side less the
// border. For example, 6 x 20 with bevel 5 gives 6 / 2 = 3, and 20 x 6 with border 1 gives 3 - 1 =
// 2. With 14 x 14 and border 9 the result is 7 - 9 = -2, so the result is not clamped at zero.
TEST(ButtonGlyph, EffectiveBevel) {
    struct Case {
        int bevel, width, height, border, expected;
    } cases[] = {
        {2, 23, 22, 0, 2}, {2, 14, 14, 1, 2}, {2, 14, 14, 7, 0}, {2, 14, 14, 9, -2},
        {5, 6, 20, 0, 3},  {5, 20, 6, 1, 2},  {0, 20, 20, 0, 0},
    };
    // All four inputs are streamed so a failing row can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(EffectiveBevel(c.bevel, c.width, c.height, c.border), c.expected)
            << c.bevel << " " << c.width << "x" << c.height << " " << c.border;
}

} // namespace
