// The up/down control's layout, wheel, stepping rule and grip drag.
#include "Myupdownsteps.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Heights 43 and 44 both give 20-pixel arrows with the down arrow starting at 23, so the extra row
// is left over. From a height of 3 down to 0 the arrows shrink to nothing but the down arrow still
// starts at 3.
TEST(UpDownSteps, Layout) {
    struct Case {
        int h, arrow, grip, down;
    } cases[] = {{43, 20, 20, 23}, {44, 20, 20, 23}, {3, 0, 0, 3}, {2, 0, 0, 3}, {0, 0, 0, 3}};
    for (const Case& c : cases) {
        const TUpDownLayout l = UpDownLayout(c.h);
        EXPECT_EQ(l.ArrowHeight, c.arrow) << c.h;
        EXPECT_EQ(l.GripTop, c.grip) << c.h;
        EXPECT_EQ(l.DownTop, c.down) << c.h;
    }
}

TEST(UpDownSteps, WheelStepsByTheSignOfTheDelta) {
    EXPECT_EQ(WheelDirection(120), 1);
    EXPECT_EQ(WheelDirection(240), 1);
    EXPECT_EQ(WheelDirection(60), 1); // less than one notch still steps up
    EXPECT_EQ(WheelDirection(-120), -1);
    EXPECT_EQ(WheelDirection(-1), -1);
    EXPECT_EQ(WheelDirection(0), 0);
}

TEST(UpDownSteps, SteppedValue) {
    using K = TStepKind;
    // The plain and undef limits differ only in their last field. That field alone decides whether
    // a step past Max is handed to the edit or refused.
    const TEditLimits plain{100, 0, 100, -1, false}, undef{100, 0, 100, -1, true};
    const TEditLimits atMin{0, 0, 100, -1, true}, noLimits{5, 0, 0, -1, true};
    struct Case {
        const char* what;
        TEditLimits e;
        int64_t delta;
        K kind;
        std::optional<int64_t> v;
    } cases[] = {
        {"plain up past Max: the edit clamps", plain, 1, K::Up, 101},
        {"undef up past Max: nothing", undef, 1, K::Up, std::nullopt},
        {"undef down", undef, -1, K::Down, 99},
        {"undef down below Min", {0, 0, 100, -5, true}, -1, K::Down, std::nullopt},
        {"undef down to the undefined value", atMin, -1, K::Down, -1},
        {"undef up checks only Max", {-5, 0, 100, -1, true}, 1, K::Up, -4},
        {"undef drag checks both", {-5, 0, 100, -1, true}, 1, K::Drag, std::nullopt},
        {"undef drag inside", undef, -70, K::Drag, 30},
        {"limits 0/0 mean none", noLimits, 1000, K::Up, 1005},
        {"limits 0/0 down", noLimits, -1000, K::Down, -995},
        {"64-bit saturates", {INT64_MAX - 1, 0, 0, 0, false}, 10, K::Up, INT64_MAX},
        {"64-bit saturates down", {INT64_MIN + 1, 0, 0, 0, false}, -10, K::Down, INT64_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedValue(c.e, c.delta, c.kind), c.v) << c.what;
    // The integer edit's 32-bit sum saturates too.
    EXPECT_EQ(SteppedValue({INT_MAX, 0, 0, 0, false}, 1, K::Up, INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(SteppedValue({INT_MIN, 0, 0, 0, false}, -70, K::Drag, INT_MIN, INT_MAX), INT_MIN);
    EXPECT_EQ(DragDelta(7, 10), 70);
    // The product is formed in 64 bits, so INT_MAX squared stays exact.
    EXPECT_EQ(DragDelta(-INT_MAX, INT_MAX), -int64_t(INT_MAX) * INT_MAX);
}

// Distance is the last noted place minus the new one, so moving up counts as positive. From 5 to
// -2 gives 7; from -2 to 0 gives -2.
TEST(UpDownSteps, GripDrag) {
    TGripDrag g;
    auto m = g.Move(5, true); // the first move only notes its place
    EXPECT_FALSE(m.Stepped);
    EXPECT_FALSE(g.Dragging());
    m = g.Move(-2, true); // 7 pixels up
    EXPECT_TRUE(m.Started);
    EXPECT_TRUE(m.Stepped);
    EXPECT_EQ(m.Distance, 7);
    m = g.Move(0, true);
    EXPECT_FALSE(m.Started);
    EXPECT_EQ(m.Distance, -2);
    // The place is still noted here, so after Release the move to 8 measures 2 from this 10.
    m = g.Move(10, false); // without the button: noted only
    EXPECT_FALSE(m.Stepped);
    g.Release();
    EXPECT_FALSE(g.Dragging());
    m = g.Move(8, true);
    EXPECT_TRUE(m.Started);
    EXPECT_EQ(m.Distance, 2);
    // Forget drops the noted place, so the next move only notes again.
    g.Forget(); // after a wrap
    m = g.Move(100, true);
    EXPECT_FALSE(m.Stepped);
    EXPECT_EQ(g.Move(99, true).Distance, 1);
}

// A positive first argument at row 0 wraps to the bottom row, 767. A negative one at row 767 wraps
// to 0. Zero, or a row away from the edges, gives nothing.
TEST(UpDownSteps, ScreenWrap) {
    EXPECT_EQ(WrapCursorY(3, 0, 768), 767);
    EXPECT_EQ(WrapCursorY(-3, 767, 768), 0);
    EXPECT_EQ(WrapCursorY(3, 767, 768), std::nullopt);
    EXPECT_EQ(WrapCursorY(-3, 0, 768), std::nullopt);
    EXPECT_EQ(WrapCursorY(0, 0, 768), std::nullopt);
    EXPECT_EQ(WrapCursorY(3, 10, 768), std::nullopt);
}

} // namespace
