// The stored window position is taken only where the window still reaches into the screen.
#include "WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredPositionUsable, TakesPositionsThatReachMoreThan10PixelsIntoTheMonitor) {
    // A 496 x 296 window on a 1024 x 768 monitor.
    const struct {
        int top, left;
        bool usable;
    } cases[] = {
        {100, 200, true}, {0, 0, true},     {-285, 0, true},     {-286, 0, false},
        {0, -485, true},  {0, -486, false}, {767, 0, true},      {768, 0, false},
        {0, 1023, true},  {0, 1024, false}, {5000, 5000, false}, {-5000, -5000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredPositionUsable(c.top, c.left, 496, 296, 1024, 768), c.usable)
            << "top " << c.top << ", left " << c.left;
}

} // namespace
