/*
 * Drives FitFontHeight and SmallFontSize through tables of cases, and tags each failure with its
 * case name. FitFontHeight takes a width measure as a callable of the height, so each test decides
 * which heights fit.
 */
#include "Znfontfit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A text of 10 characters, each 0.6 of the character height wide (rounded down).
int TenCharacters(int h) {
    // Height -19 gives 10 * 19 * 6 / 10 = 114, so a space of 114 fits exactly and 113 needs -18,
    // which measures 108.
    return 10 * std::abs(h) * 6 / 10;
}

TEST(FontFit, LargestHeightThatFitsKeepingItsSign) {
    struct Case {
        const char* name;
        int height, minimum, space, fitted;
    } cases[] = {
        {"fits with room to spare", -19, 8, 120, -19},   {"fits exactly", -19, 8, 114, -19},
        {"one pixel short", -19, 8, 113, -18},           {"shrinks to fit", -19, 8, 84, -14},
        {"a cell height keeps its sign", 19, 8, 84, 14}, {"no room: the minimum", -19, 8, 10, -8},
        {"already at the minimum", -8, 8, 10, -8},       {"below the minimum stays", -6, 8, 10, -6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitFontHeight(c.height, c.minimum, c.space, TenCharacters), c.fitted) << c.name;
}

TEST(FontFit, MeasuresNoHeightBelowTheMinimum) {
    int smallest = 100;
    // A width of 1000 never fits, so the heights are tried on down, yet 9 is the smallest
    // measured: the minimum 8 is returned without being measured.
    FitFontHeight(-19, 8, 0, [&](int h) {
        smallest = std::min(smallest, std::abs(h));
        return 1000;
    });
    EXPECT_EQ(smallest, 9);
}

TEST(FontFit, SmallCopyIsAtLeastOnePointAndNoLargerThanTheFont) {
    struct Case {
        const char* name;
        int size, percent, small;
    } cases[] = {
        {"the default 70 %", 8, 70, 5},
        {"a division that truncates", 14, 70, 9},
        {"full size", 8, 100, 8},
        {"12 % of 8 points: 0 becomes 1", 8, 12, 1},
        {"13 % of 8 points", 8, 13, 1},
        {"5 %", 8, 5, 1},
        {"0 %", 8, 0, 1},
        {"a percentage below 0", 8, -5, 1},
        {"a percentage above 100", 8, 150, 8},
        {"a 1-point font", 1, 50, 1},
        {"a cell-height font keeps its sign", -10, 70, -7},
        {"a cell-height font at 0 %", -10, 0, -1},
        {"the default font stays the default", 0, 70, 0},
    };
    // The small size is the percentage of the size, truncated: 14 * 70 / 100 = 9.8 gives 9, and 8
    // * 12 / 100 gives 0, which is raised to 1.
    for (const Case& c : cases)
        EXPECT_EQ(SmallFontSize(c.size, c.percent), c.small) << c.name;
}

} // namespace
