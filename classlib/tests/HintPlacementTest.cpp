// Where the hint window goes, as a table.
#include "HintPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(HintPlacement, BelowTheCursorAndOnTheMonitor) {
    // Areas are left, top, right, bottom; the second monitor starts where the first ends, at x
    // 1280.
    const THintArea screen{0, 0, 1280, 1024}, right{1280, 0, 2560, 1024};
    // Worked rows: 1200 + 150 passes 1280, so x becomes 1280 - 150 = 1130. At y 1000, 1000 + 20 +
    // 18 passes 1024, so the hint goes above the hot spot at 1000 - 18 = 982. At y 986 the bottom
    // lands exactly on 1024 and the hint stays below. A result under the area's left or top is
    // clamped to it.
    struct TCase {
        const char* What;
        int X, Y, Below, Width, Height;
        THintArea Area;
        THintOrigin Expected;
    } const cases[] = {
        {"just below the cursor's shape", 100, 200, 20, 150, 18, screen, {100, 220}},
        {"moved left at the right edge", 1200, 200, 20, 150, 18, screen, {1130, 220}},
        {"flush with the right edge", 1130, 200, 20, 150, 18, screen, {1130, 220}},
        {"above the hot spot at the bottom", 100, 1000, 20, 150, 18, screen, {100, 982}},
        {"fits exactly above the bottom", 100, 986, 20, 150, 18, screen, {100, 1006}},
        {"both at the bottom-right corner", 1279, 1023, 20, 150, 18, screen, {1130, 1005}},
        {"never past the left edge when wider than the monitor",
         10,
         10,
         20,
         1500,
         18,
         screen,
         {0, 30}},
        {"never above the top", 100, 5, 2000, 150, 18, screen, {100, 0}},
        {"on a second monitor, kept on it", 2500, 100, 20, 150, 18, right, {2410, 120}},
        {"on a second monitor, left edge", 1290, 100, 20, 150, 18, right, {1290, 120}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceHint(c.X, c.Y, c.Below, c.Width, c.Height, c.Area), c.Expected) << c.What;
}

} // namespace
