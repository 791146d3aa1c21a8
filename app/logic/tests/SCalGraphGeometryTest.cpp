// The calibration graph's arithmetic as tables: layout, pixel mapping of levels and readings, the
// zoom lens's placement and movement, the value under the mouse with its clamping, the cursor
// box, the drag column and the frame's pulse. Runs natively, under the sanitizers and under Wine.
#include "SCalGraphGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace scalgraph {
// Rectangles in failure messages.
std::ostream& operator<<(std::ostream& os, const TGraphRect& r) {
    // Prints a rectangle as (Left, Top, Right, Bottom), so a failed EXPECT_EQ shows the
    // coordinates.
    return os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
} // namespace scalgraph

using namespace scalgraph;

namespace {

// A plot of 255 x 140 pixels: one pixel per raw step and per dB.
const TGraphRect Plot{100, 50, 355, 190};

// The zoomed plot size is cut to an int. For example, 255 × 2.5 = 637.5 becomes 637, the width the
// lens comments rely on.
int ZoomedWidth(const TGraphRect& p, double zoom) {
    return int((p.Right - p.Left) * zoom);
}
int ZoomedHeight(const TGraphRect& p, double zoom) {
    return int((p.Bottom - p.Top) * zoom);
}

// Passes MoveLens the zoomed plot size computed from the same plot and zoom, as the form would.
bool Move(TLens& lens, int x, int y, double zoom, const TGraphRect& plot = Plot) {
    return MoveLens(lens, x, y, plot, zoom, ZoomedWidth(plot, zoom), ZoomedHeight(plot, zoom));
}

// On a 500 × 280 control with margin 15, the plot is 52, 39, 449, 244. Wider label texts push Left
// to 62, and a 90-pixel legend name pulls Right in to 392.
TEST(SCalGraphGeometry, PlotRectLeavesRoomForLabelsAndLegend) {
    struct Case {
        const char* what;
        int width, height, margin;
        TPlotTextSizes t;
        TGraphRect plot;
    } cases[] = {
        {"default control, no sets", 500, 280, 15, {22, 14, 14, 30, 30, 14, 0}, {52, 39, 449, 244}},
        {"title wider than -140, wide legend name",
         500,
         280,
         15,
         {22, 14, 14, 30, 40, 15, 90},
         {62, 40, 392, 244}},
        {"no margin, odd label height",
         300,
         200,
         0,
         {20, 13, 12, 25, 18, 13, 0},
         {27, 22, 269, 181}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlotRectFor(c.width, c.height, c.margin, c.t), c.plot) << c.what;
}

// Each dimension is checked on its own. 103 × 80 fails on width alone, and 143 × 114 has room for
// the plot but not the lens on height.
TEST(SCalGraphGeometry, TinyPlotsAreNotScaledOrMagnified) {
    const TPlotTextSizes t{22, 14, 14, 30, 30, 14, 0};
    struct Case {
        int width, height;
        bool usable, lensFits;
    } cases[] = {
        // Usable from 104 x 76, room for the lens from 143 x 115.
        {0, 0, false, false},   {10, 10, false, false},  {103, 80, false, false},
        {104, 76, true, false}, {142, 115, true, false}, {143, 114, true, false},
        {143, 115, true, true}, {500, 280, true, true},
    };
    for (const Case& c : cases) {
        const TGraphRect plot = PlotRectFor(c.width, c.height, 15, t);
        EXPECT_EQ(PlotUsable(plot), c.usable) << c.width << " x " << c.height;
        EXPECT_EQ(LensFits(plot), c.lensFits) << c.width << " x " << c.height;
        // Without room for the lens the mouse never shows it, wherever it is.
        if (!c.lensFits) {
            // Without room for the lens, MoveLens reports it hidden even at the plot's own
            // top-left corner.
            TLens lens;
            EXPECT_FALSE(MoveLens(lens, plot.Left, plot.Top, plot, 2.5, 0, 0));
            EXPECT_FALSE(lens.Visible);
        }
    }
}

// At one pixel per dB, a level is cut toward zero to whole dB and measured down from the top. So
// -73.9 becomes 73 dB, giving y = 50 + 73 = 123. Levels below -140 stay on the bottom row, 190,
// and NaN lands on the top row, 50.
TEST(SCalGraphGeometry, LevelsAreDrawnInWholeDbCutTowardZero) {
    const TPlotScale s(Plot);
    struct Case {
        double level;
        int y;
    } cases[] = {
        {0.0, 50},     {-0.9, 50},    {-73.0, 123},
        {-73.9, 123},  {-74.0, 124},  {-139.9, 189},
        {-140.0, 190}, {-150.0, 190}, {std::numeric_limits<double>::quiet_NaN(), 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.CurveY(c.level), c.y) << c.level;

    // Half a plot height: 0.5 pixels per dB.
    const TPlotScale half({100, 50, 355, 120});
    EXPECT_EQ(half.CurveY(-73.9), 86); // 120 - 67 x 0.5 = 86.5
    // LevelRowY takes a whole dB count: 0 is the top edge and 140 the bottom edge, whatever the
    // scale.
    EXPECT_EQ(half.LevelRowY(0), 50);
    EXPECT_EQ(half.LevelRowY(140), 120);
}

// CurveX puts a reading half a step past its line except reading 0, which stays on the left edge.
// RawLineX puts the lines themselves. At one pixel per step both agree.
TEST(SCalGraphGeometry, ReadingsSitInTheMiddleOfTheirStepExceptTheFirst) {
    const TPlotScale s(Plot);
    EXPECT_EQ(s.CurveX(0), 100);
    EXPECT_EQ(s.CurveX(1), 101);
    EXPECT_EQ(s.CurveX(255), 355);
    EXPECT_EQ(s.RawLineX(0), 100);
    EXPECT_EQ(s.RawLineX(240), 340);
    EXPECT_EQ(s.RawLineX(255), 355);

    const TPlotScale wide({52, 39, 449, 244}); // 397 / 255 = 1.5569 pixels per reading
    EXPECT_EQ(wide.CurveX(1), 54);             // 52 + 1.557 + 0.778 = 54.33
    EXPECT_EQ(wide.CurveX(100), 208);          // 52 + 155.69 + 0.778 = 208.47
    EXPECT_EQ(wide.RawLineX(20), 83);          // 52 + 31.14
}

// The square stays 40 × 40 while the lens grows with the zoom around it. The frame is the lens
// widened by one pixel left and top and two right and bottom. At zoom 1 the zoom source is the
// square shifted by the plot's origin: 180 - 100 and 100 - 50 give 80, 50.
TEST(SCalGraphGeometry, LensSizeFollowsZoom) {
    struct Case {
        double zoom;
        TGraphRect lens, frame, zoomSource;
    } cases[] = {
        // Zoom 1: the lens covers the square itself.
        {1.0, {180, 100, 220, 140}, {179, 99, 222, 142}, {80, 50, 120, 90}},
        // Zoom 2.5: a 100 x 100 lens around the 40 x 40 square; the zoomed plot is 637 pixels
        // wide, so 2.498 zoomed pixels per plot pixel across.
        {2.5, {150, 70, 250, 170}, {149, 69, 252, 172}, {199, 125, 299, 225}},
        // Zoom 2.625: h = 105, d = 32: 104 wide and 105 high.
        {2.625, {148, 68, 252, 173}, {147, 67, 254, 175}, {209, 131, 314, 235}},
    };
    for (const Case& c : cases) {
        TLens lens;
        // The mouse at 200, 120 centres the square at 180..220 by 100..140.
        ASSERT_TRUE(Move(lens, 200, 120, c.zoom)) << c.zoom;
        EXPECT_EQ(lens.Square, (TGraphRect{180, 100, 220, 140})) << c.zoom;
        EXPECT_EQ(lens.Lens, c.lens) << c.zoom;
        EXPECT_EQ(lens.Frame, c.frame) << c.zoom;
        EXPECT_EQ(lens.ZoomSource, c.zoomSource) << c.zoom;
    }
}

// Each step gives the expected visibility and, for visible steps, the expected square. An empty
// square means the square is not checked.
TEST(SCalGraphGeometry, LensFollowsTheMouse) {
    struct Step {
        int x, y;
        bool visible;
        TGraphRect square; // when visible
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"enters outside the plot, then moves onto it",
         {{50, 20, false, {}}, {99, 120, false, {}}, {100, 120, true, {100, 100, 140, 140}}}},
        {"pushed into the top-left corner", {{102, 52, true, {100, 50, 140, 90}}}},
        {"pushed into the bottom-right corner", {{354, 189, true, {315, 150, 355, 190}}}},
        {"exactly 20 from the edges is centred", {{120, 70, true, {100, 50, 140, 90}}}},
        {"moving inside the lens, edges included, moves nothing",
         {{200, 120, true, {180, 100, 220, 140}},
          {240, 160, true, {180, 100, 220, 140}},
          {250, 170, true, {180, 100, 220, 140}},
          {150, 70, true, {180, 100, 220, 140}}}},
        {"leaving the lens drags it along",
         {{200, 120, true, {180, 100, 220, 140}},
          {260, 120, true, {190, 100, 230, 140}},
          {120, 60, true, {150, 90, 190, 130}}}},
        {"dragged against the plot edge it stays, one more pixel hides it",
         {{200, 120, true, {180, 100, 220, 140}},
          {385, 120, true, {315, 100, 355, 140}},
          {386, 120, false, {}},
          {200, 120, true, {180, 100, 220, 140}}}},
        {"leaving far beyond the plot hides it", {{200, 120, true, {}}, {200, 300, false, {}}}},
    };
    // Each case starts from a fresh lens, so state carries over only between the steps of one
    // case.
    for (const Case& c : cases) {
        TLens lens;
        for (const Step& s : c.steps) {
            EXPECT_EQ(Move(lens, s.x, s.y, 2.5), s.visible)
                << c.what << " at " << s.x << ", " << s.y;
            EXPECT_EQ(lens.Visible, s.visible) << c.what;
            // A square with Right 0 is the empty one from the table, whose position is not
            // checked.
            if (s.visible && s.square.Right) {
                EXPECT_EQ(lens.Square, s.square) << c.what;
            }
        }
    }
}

// RefitLens rebuilds the lens and zoom source around the existing square for the new plot and
// zoom. It hides the lens when the square no longer fits, as here, where the square's right edge
// 220 lies past the small plot's 210.
TEST(SCalGraphGeometry, RefitKeepsTheSquareOrHidesTheLens) {
    TLens lens;
    ASSERT_TRUE(Move(lens, 200, 120, 2.5));
    // Zoom 1 on the same plot: the lens shrinks onto the square.
    RefitLens(lens, Plot, 1.0, 255, 140);
    EXPECT_TRUE(lens.Visible);
    EXPECT_EQ(lens.Lens, (TGraphRect{180, 100, 220, 140}));
    EXPECT_EQ(lens.ZoomSource, (TGraphRect{80, 50, 120, 90}));
    // A smaller plot that no longer holds the square.
    const TGraphRect small{100, 50, 210, 190};
    RefitLens(lens, small, 1.0, 110, 140);
    EXPECT_FALSE(lens.Visible);
}

// At zoom 2 the mouse is mapped back through the lens. A pixel right of centre is the next
// reading, and a pixel down is 5 tenths lower. Results are clamped to raw 0..255 and tenths
// 0..1400.
TEST(SCalGraphGeometry, ValueUnderTheMouseIsClampedToTheTable) {
    // Zoom 2: two zoomed pixels per reading and per dB.
    const double zoom = 2.0;
    struct Case {
        const char* what;
        int lensX, lensY; // where the mouse placed the lens
        int x, y;         // the mouse now
        int raw, tenths;
    } cases[] = {
        {"centre", 200, 100, 200, 100, 100, 500},
        {"one pixel left: the same reading", 200, 100, 199, 100, 100, 500},
        {"one pixel right: the next reading", 200, 100, 201, 100, 101, 500},
        {"one pixel down: half a dB lower", 200, 100, 200, 101, 100, 505},
        {"bottom-right lens corner", 354, 189, 375, 210, 255, 1400},
        {"beyond the bottom-right corner", 354, 189, 390, 230, 255, 1400},
        {"top-left lens corner", 101, 51, 80, 30, 0, 0},
        {"above and left of the lens", 101, 51, 70, 25, 0, 0},
    };
    for (const Case& c : cases) {
        TLens lens;
        ASSERT_TRUE(Move(lens, c.lensX, c.lensY, zoom)) << c.what;
        const TCursorValue v = ValueAtCursor(lens, c.x, c.y, 510, 280);
        EXPECT_EQ(v.Raw, c.raw) << c.what;
        EXPECT_EQ(v.Tenths, c.tenths) << c.what;
    }
    // A hidden lens gives {0, 0} wherever the mouse is.
    TLens hidden;
    EXPECT_EQ(ValueAtCursor(hidden, 200, 100, 0, 0), (TCursorValue{0, 0}));
}

// The level is minus tenths over ten. Zero tenths must give +0.0, not -0.0, which the signbit
// check catches.
TEST(SCalGraphGeometry, LevelOfTenths) {
    EXPECT_EQ((TCursorValue{0, 500}).Level(), -50.0);
    EXPECT_EQ((TCursorValue{0, 735}).Level(), -73.5);
    EXPECT_EQ((TCursorValue{0, 1400}).Level(), -140.0);
    const double top = (TCursorValue{0, 0}).Level();
    EXPECT_EQ(top, 0.0);
    EXPECT_FALSE(std::signbit(top));
}

// The box sits 5 pixels below and right of the mouse. Where it would pass the client's right or
// bottom edge, it flips to end 5 pixels left of or above the mouse, for example 470 - 5 = 465. A
// box that exactly meets the edge at 500 stays put.
TEST(SCalGraphGeometry, CursorBoxMovesAwayFromTheClientEdges) {
    struct Case {
        const char* what;
        int x, y;
        TGraphRect box;
    } cases[] = {
        {"below right", 100, 100, {105, 105, 165, 135}},
        {"fits exactly", 435, 245, {440, 250, 500, 280}},
        {"near the right edge: left of the mouse", 470, 100, {405, 105, 465, 135}},
        {"near the bottom: above the mouse", 100, 270, {105, 235, 165, 265}},
        {"in the corner", 470, 270, {405, 235, 465, 265}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorBoxRect(c.x, c.y, 60, 14, 500, 280), c.box) << c.what;
}

// A one-pixel-wide column at x spans the plot plus the lens's overhang above and below it. That
// overhang is 30 pixels at zoom 2.5 (50 - 30 = 20 to 190 + 30 = 220), none at zoom 1, and 32 at
// zoom 2.625.
TEST(SCalGraphGeometry, DragColumnCoversThePlotAndTheLensOverhang) {
    EXPECT_EQ(DragColumn(200, Plot, 2.5), (TGraphRect{200, 20, 201, 220}));
    EXPECT_EQ(DragColumn(101, Plot, 1.0), (TGraphRect{101, 50, 102, 190}));
    EXPECT_EQ(DragColumn(300, Plot, 2.625), (TGraphRect{300, 18, 301, 222}));
}

TEST(SCalGraphGeometry, FramePulsesBetweenGrey150And252) {
    const int expected[] = {150, 156, 162, 168, 174, 180, 186, 192, 198, 204, 210, 216,
                            222, 228, 234, 240, 246, 252, 246, 240, 234, 228, 222, 216,
                            210, 204, 198, 192, 186, 180, 174, 168, 162, 156, 150, 156};
    // The first Tick already returns 150. Each tick steps by 6 up to 252 and back down, so the
    // grey repeats every 34 ticks.
    TFramePulse pulse;
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(pulse.Tick(), expected[i]) << "tick " << i;
}

} // namespace
