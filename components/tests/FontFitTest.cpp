#include "Znfontfit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A text of 10 characters, each 0.6 of the character height wide (rounded down).
int TenCharacters(int h) {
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
    FitFontHeight(-19, 8, 0, [&](int h) {
        smallest = std::min(smallest, std::abs(h));
        return 1000;
    });
    EXPECT_EQ(smallest, 9);
}

} // namespace
