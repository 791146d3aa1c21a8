// The editor's fill, offset and interpolation of one point's 256 levels.
#include "LevelEdits.h"

#include <gtest/gtest.h>

namespace {

// Value-initialises every level to 0.0, and the interpolation tests treat 0.0 as a level that is
// not set.
LevelArray Unset() {
    LevelArray levels{};
    return levels;
}

// With no set level there is nothing to copy or interpolate from, so the array stays all zeros.
TEST(InterpolateLevels, NoSetLevelChangesNothing) {
    LevelArray levels = Unset();
    InterpolateLevels(levels);
    EXPECT_EQ(levels, Unset());
}

// A single set level is copied to every index on both sides of it.
TEST(InterpolateLevels, OneSetLevelFillsAll) {
    LevelArray levels = Unset();
    levels[100] = -60.0;
    InterpolateLevels(levels);
    for (double level : levels)
        EXPECT_EQ(level, -60.0);
}

// Between raw 10 (-100) and raw 14 (-90) each step adds 10/4 = 2.5 dB, giving -97.5, -95 and
// -92.5. Between 14 and 16 each step adds 5 dB, giving -85 at 15. Below 10 and above 16, the
// nearest set level is repeated out to 0 and 255.
TEST(InterpolateLevels, LinearBetweenSetLevelsAndFlatOutside) {
    LevelArray levels = Unset();
    levels[10] = -100.0;
    levels[14] = -90.0;
    levels[16] = -80.0;
    InterpolateLevels(levels);
    EXPECT_EQ(levels[0], -100.0);
    EXPECT_EQ(levels[9], -100.0);
    EXPECT_EQ(levels[11], -97.5);
    EXPECT_EQ(levels[12], -95.0);
    EXPECT_EQ(levels[13], -92.5);
    EXPECT_EQ(levels[15], -85.0);
    EXPECT_EQ(levels[17], -80.0);
    EXPECT_EQ(levels[255], -80.0);
}

// Raw 1 gets the mean of its neighbours, rounded to a tenth with halves going away from zero. So
// -73.25 becomes -73.3, -73.24 becomes -73.2, and -0.03 becomes 0.0.
TEST(InterpolateLevels, RoundsToTenthsHalvesAwayFromZero) {
    const struct {
        double from, to; // levels at raw 0 and raw 2; raw 1 gets their middle
        double middle;
    } cases[] = {
        {-73.0, -73.5, -73.3},  // -73.25
        {-73.0, -73.48, -73.2}, // -73.24
        {-0.1, -0.1, -0.1},
        {-0.01, -0.05, 0.0}, // -0.03
    };
    for (const auto& c : cases) {
        LevelArray levels = Unset();
        levels[0] = c.from;
        levels[2] = c.to;
        InterpolateLevels(levels);
        EXPECT_NEAR(levels[1], c.middle, 1e-12) << c.from << " " << c.to;
    }
}

// A stored 0.0 looks the same as an unset level, so raw 1 is refilled with the mean of -120 and
// -100.
TEST(InterpolateLevels, ZeroCountsAsAGapAndIsOverwritten) {
    LevelArray levels = Unset();
    levels[0] = -120.0;
    levels[1] = 0.0;
    levels[2] = -100.0;
    InterpolateLevels(levels);
    EXPECT_EQ(levels[1], -110.0);
}

// The delta is added over first..last inclusive, then clamped into [-140, 0]. So -10 + 20 goes to
// 0, -100 - 50 goes to -140, -50 - 50 stays -100, and index 3 is outside 1..2 and left alone.
TEST(OffsetLevels, ClampsToMinus140And0OverTheRangeOnly) {
    LevelArray levels = Unset();
    levels[0] = -10.0;
    levels[1] = -100.0;
    levels[2] = -50.0;
    levels[3] = -50.0;
    OffsetLevels(levels, 0, 0, 20.0);
    OffsetLevels(levels, 1, 2, -50.0);
    EXPECT_EQ(levels[0], 0.0);
    EXPECT_EQ(levels[1], -140.0);
    EXPECT_EQ(levels[2], -100.0);
    EXPECT_EQ(levels[3], -50.0);
}

// When first is greater than last, neither call writes anything. The 0..255 fill reaching index
// 255 shows that last is inclusive.
TEST(FillAndOffset, FromAboveToChangesNothing) {
    LevelArray levels = Unset();
    levels[5] = -30.0;
    FillLevels(levels, 6, 5, -50.0);
    OffsetLevels(levels, 6, 5, -10.0);
    EXPECT_EQ(levels[5], -30.0);
    EXPECT_EQ(levels[6], 0.0);
    FillLevels(levels, 0, 255, -50.0);
    EXPECT_EQ(levels[255], -50.0);
}

} // namespace
