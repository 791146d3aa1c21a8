// The sweep graph's arithmetic: 128-bit intermediates, coordinates, snapping, the frequency
// window, the layout pass with its tick searches and label formats.
#include "Int128.h"
#include "Mygraphaxes.h"
#include "Mygraphcoords.h"
#include "Myscrollrange.h"
#include "SeparatorScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int64_t Max64 = std::numeric_limits<int64_t>::max();
constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();

// A font of 6 pixels per character plus one: "108" is 19 wide, so its slot is 31.
int FakeWidth(const std::string& s) {
    return int(s.size()) * 6 + 1;
}

TEST(Int128, ProductsAndQuotientsBeyond64Bits) {
    const TInt128 big = TInt128(Max64) * 1000;
    EXPECT_FALSE(big.FitsInt64());
    EXPECT_EQ(big.Div(1000).ToInt64(), Max64);
    EXPECT_EQ((TInt128(Min64) * 3).Div(-3).ToInt64(), Max64); // saturated: -Min64 does not fit
    EXPECT_EQ((TInt128(Min64) * 3).Div(3).ToInt64(), Min64);
    EXPECT_EQ((TInt128(Max64) - Min64).Div(2).ToInt64(), Max64); // (2^64 - 1) / 2
    EXPECT_EQ(TInt128(-7).Div(2).ToInt64(), -3);                 // toward zero
    EXPECT_EQ(TInt128(-7).Rem(2), -1);
    EXPECT_EQ(TInt128(-7).FloorRem(2), 1);
    EXPECT_EQ(TInt128(7).FloorRem(2), 1);
    EXPECT_EQ(TInt128(Min64).Rem(1000000), -775808);
    EXPECT_TRUE(TInt128(-1) < TInt128(0));
    EXPECT_TRUE(TInt128(Max64) + 1 > TInt128(Max64));
    EXPECT_EQ((TInt128(Max64) + 1).ToInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(TInt128(Min64).ToInt(), std::numeric_limits<int>::min());
}

TEST(GraphCoordinates, XMapsTheViewOntoThePlotArea) {
    struct Case {
        int64_t Freq, ViewStart, ViewSpan;
        int PW, X;
    } cases[] = {
        {88000000, 88000000, 20000000, 300, 0},
        {108000000, 88000000, 20000000, 300, 299},
        {98000000, 88000000, 20000000, 300, 150}, // rounded half up
        {87000000, 88000000, 20000000, 300, -14},
        {5, 0, 0, 300, 0},                 // no view span: no division
        {Max64, Min64, Max64, 1000, 1998}, // exact beyond 64 bits
        {Max64, 0, 1, 1000, 1 << 28},      // kept within the coordinate limit
        {Min64, 0, 1, 1000, -(1 << 28)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphX(c.Freq, c.ViewStart, c.ViewSpan, c.PW), c.X) << c.Freq;
}

TEST(GraphCoordinates, YMapsTheScaleOntoThePlotArea) {
    EXPECT_EQ(GraphY(-130, -130, -30, 19, 243), 262);
    EXPECT_EQ(GraphY(-30, -130, -30, 19, 243), 19);
    EXPECT_EQ(GraphY(-80, -130, -30, 19, 243), 262 - 121); // trunc(121.5)
    EXPECT_EQ(GraphY(80, 0, 160, 19, 243), 262 - 121);
    EXPECT_EQ(GraphY(-50, -50, -50, 19, 243), 262); // empty scale: the bottom edge
    EXPECT_EQ(GraphY(std::nan(""), -130, -30, 19, 243), 262);
    EXPECT_EQ(GraphY(1e300, -130, -30, 19, 243), 262 - (1 << 28));
}

TEST(GraphCoordinates, TheMouseXGivesAFrequency) {
    EXPECT_EQ(FrequencyAtX(0, 88000000, 20000000, 300), 88000000);
    EXPECT_EQ(FrequencyAtX(299, 88000000, 20000000, 300), 108000000);
    EXPECT_EQ(FrequencyAtX(1, 88000000, 20000000, 300), 88066889);
    EXPECT_EQ(FrequencyAtX(0, 5, 20, 1), 5); // a plot area 1 pixel wide: no division by 0
    EXPECT_EQ(FrequencyAtX(3, 5, 20, 0), 5);
    EXPECT_EQ(FrequencyAtX(999, 0, Max64, 1000), Max64);
}

TEST(GraphCoordinates, SnappingTakesTheNearerMultipleOfStep) {
    struct Case {
        int64_t F, Step, Snapped;
    } cases[] = {
        {3000000 + 499999, 1000000, 3000000},
        {3000000 + 500000, 1000000, 3000000}, // half-way stays at the lower one
        {3000000 + 500001, 1000000, 4000000},
        {-3000000 - 499999, 1000000, -3000000}, // negative: floor remainder
        {-3000000 - 500000, 1000000, -4000000}, // half-way: the lower one
        {-3000000 - 500001, 1000000, -4000000},
        {-1, 1000000, 0},
        {88000000, 1000000, 88000000},
        {Max64, 1000000, Max64 - 775807}, // the multiple above does not fit
        {Min64, 1000000, Min64 + 775808}, // the multiple below does not fit
        {12345, 0, 12345},                // no step: unchanged
        {12345, -10, 12345},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapToStep(c.F, c.Step), c.Snapped) << c.F << " " << c.Step;
}

TEST(GraphCoordinates, SampleIndexesAndGridFrequencies) {
    EXPECT_EQ(SampleIndexOf(88000000 - 1, 88000000, 1000000), 0); // less than a step below
    EXPECT_EQ(SampleIndexOf(87000000, 88000000, 1000000), -1);
    EXPECT_EQ(SampleIndexOf(108000000, 88000000, 1000000), 20);
    EXPECT_EQ(SampleIndexOf(Max64, Min64, 1), Max64); // saturated
    EXPECT_EQ(GridFrequency(88000000, 20, 1000000), 108000000);
    EXPECT_EQ(GridFrequency(Max64 - 5, 3, 1000000), Max64);
    EXPECT_EQ(StoreIndex(7, 3), 3);
    EXPECT_EQ(StoreIndex(-1, 3), 3);
    EXPECT_EQ(StoreIndex(2, 3), 2);
    EXPECT_EQ(ClampToScale(-200, -130, -30), -130);
    EXPECT_EQ(ClampToScale(std::nan(""), 0, 160), 0);
    EXPECT_EQ(ClampToScale(-5, 0, 160), 0);
    EXPECT_EQ(ClampToScale(200, 0, 160), 160);
    EXPECT_EQ(ClampToScale(-75.25, -130, -30), -75.25);
}

TEST(GraphCoordinates, LineCapacityFitsThirtyTwoBitsOrIsRefused) {
    EXPECT_EQ(LineCapacity(88000000, 108000000, 1000000), 20);
    EXPECT_EQ(LineCapacity(0, 1050, 100), 10);
    EXPECT_EQ(LineCapacity(5, 5, 1), 1); // at least 1
    EXPECT_EQ(LineCapacity(0, 2147483647, 1), 2147483647);
    EXPECT_FALSE(LineCapacity(0, 2147483648LL, 1));
    EXPECT_FALSE(LineCapacity(Min64, Max64, 1));
    EXPECT_FALSE(LineCapacity(0, 100, 0));
}

TEST(GraphCoordinates, ZoomKeepsTheCentre) {
    // The default graph, 88 to 108 MHz all shown, zoomed by 4.
    TScrollRange r;
    r.SetRange(88000000, 108000000);
    const int64_t centre = ViewCentre(r.Position(), r.Length());
    EXPECT_EQ(centre, 98000000);
    r.SetLength(ZoomSpan(r.Min(), r.Max(), 4));
    r.SetPos(CentredStart(centre, r.Length()));
    EXPECT_EQ(r.Length(), 5000000);
    EXPECT_EQ(r.Position(), 95500000);
    EXPECT_EQ(ZoomSpan(88000000, 108000000, 0), 20000000); // 0 acts as 1
    EXPECT_EQ(ZoomSpan(0, 3, 4), 0);                       // more zoom than range: span 0
    EXPECT_EQ(ZoomSpan(Min64, Max64, 2), Max64);           // 2^63 - 1 / 2 ... exact
    EXPECT_EQ(ViewCentre(Max64 - 1, 10), Max64);
}

TEST(GraphCoordinates, AStoredSampleIsBroughtIntoTheMiddleOfTheView) {
    EXPECT_EQ(SampleViewStart(100000000, 5000000, 88000000, 108000000), 97500000);
    EXPECT_EQ(SampleViewStart(89000000, 5000000, 88000000, 108000000), 88000000);
    EXPECT_EQ(SampleViewStart(107000000, 5000000, 88000000, 108000000), 103000000);
}

TEST(GraphAxes, TheFrequencyTickSearchOfTheWorkedExamples) {
    // 88 to 108 MHz in 300 pixels, slots of 31: 2 MHz first (10 ticks for 9 slots), doubled.
    TFrequencyTicks t = FindFrequencyTicks(20000000, 1000000, 108000000, 300, FakeWidth);
    EXPECT_EQ(t.FS, 4000000);
    EXPECT_EQ(t.Format, "0.");
    EXPECT_EQ(t.SW, 31);
    EXPECT_EQ(
        FrequencyTicks(88000000, 20000000, t.FS),
        (std::vector<int64_t>{88000000, 92000000, 96000000, 100000000, 104000000, 108000000}));
    // A view of 100 kHz: 10 kHz with two decimals, raised to the 1 MHz step, decimals kept.
    t = FindFrequencyTicks(100000, 1000000, 108000000, 300, FakeWidth);
    EXPECT_EQ(t.FS, 1000000);
    EXPECT_EQ(t.Format, "0.00");
    // The same view with a step of 1 Hz: 10 kHz gives 10 ticks for 4 slots of 61 pixels, so
    // it is doubled and then made 2.5 times larger.
    EXPECT_EQ(FindFrequencyTicks(100000, 1, 108000000, 300, FakeWidth).FS, 50000);
}

TEST(GraphAxes, FrequencyTicksAfterTheRaiseAreDoubledWhileTheSlotsDoNotSuffice) {
    // 20 MHz, step 3 MHz: the search ends at 2 MHz, raised to 3 MHz (7 ticks for 9 slots).
    EXPECT_EQ(FindFrequencyTicks(20000000, 3000000, 108000000, 300, FakeWidth).FS, 3000000);
    // 100 pixels give 3 slots: 2 MHz x 2 = 4 MHz (5 intervals), x 2.5 = 10 MHz (2).
    EXPECT_EQ(FindFrequencyTicks(20000000, 1000000, 108000000, 100, FakeWidth).FS, 10000000);
    // A text that measures 0 still gives slots of 1 pixel: no division by zero.
    auto nothing = [](const std::string&) { return 0; };
    EXPECT_GT(FindFrequencyTicks(20000000, 1000000, 108000000, 300, nothing).FS, 0);
    // A view span near the 64-bit limit does not overflow.
    EXPECT_GT(FindFrequencyTicks(Max64, 1, Max64, 300, FakeWidth).FS, 0);
}

TEST(GraphAxes, FrequencyLabelFormatsFollowThePowerOfTen) {
    EXPECT_EQ(FrequencyLabelFormat(200000000), "0.");
    EXPECT_EQ(FrequencyLabelFormat(2000000), "0.");
    EXPECT_EQ(FrequencyLabelFormat(100000), "0.0");
    EXPECT_EQ(FrequencyLabelFormat(10000), "0.00");
    EXPECT_EQ(FrequencyLabelFormat(99), "0.00000");
    EXPECT_EQ(FrequencyLabelFormat(1), "0.000000");
}

TEST(GraphAxes, FrequencyTicksAreMultiplesOfTheStepFromZero) {
    EXPECT_EQ(FrequencyTicks(-5, 10, 4), (std::vector<int64_t>{-4, 0, 4}));
    EXPECT_EQ(FrequencyTicks(1, 2, 4), (std::vector<int64_t>{}));
    EXPECT_EQ(FrequencyTicks(Max64 - 10, 10, 4), (std::vector<int64_t>{Max64 - 7, Max64 - 3}));
    EXPECT_EQ(FrequencyTicks(0, 100, 0), (std::vector<int64_t>{}));
    EXPECT_EQ(FrequencyTicks(0, Max64, 1).size(), 100000u); // bounded
}

TEST(GraphAxes, LevelStepsAndFormats) {
    // -130 to -30 in 243 pixels with a text height of 13: 1, 2, 4, 8.
    const double ls = LevelStep(-130, -30, 13, 243);
    EXPECT_EQ(ls, 8);
    EXPECT_EQ(LevelLabelFormat(ls), "0");
    const std::vector<double> ticks = LevelTicks(-130, -30, ls, false);
    ASSERT_EQ(ticks.size(), 13u);
    EXPECT_EQ(ticks.front(), -130);
    EXPECT_EQ(ticks.back(), -34);
    EXPECT_EQ(LevelTicks(-130, -30, ls, true).front(), -122);
    EXPECT_DOUBLE_EQ(LevelStep(0, 1, 13, 243), 0.08);
    EXPECT_EQ(LevelStep(0, 160, 13, 243), 16);
    struct Case {
        double Step;
        const char* Format;
    } formats[] = {{8, "0"},       {10, "00"},   {64, "00"},    {2.5, "0.0"},
                   {0.25, "0.00"}, {100, "000"}, {0.00001, "0"}};
    for (const Case& c : formats)
        EXPECT_EQ(LevelLabelFormat(c.Step), c.Format) << c.Step;
    SeparatorScope comma(',');
    EXPECT_EQ(LevelLabelFormat(2.5), "0.0");
    EXPECT_EQ(FormatFloat(LevelLabelFormat(10), -5.0), "-05");
}

TEST(GraphAxes, EmptyOrStuckLevelRangesHaveNoTicks) {
    EXPECT_EQ(LevelStep(-30, -30, 13, 243), 0);
    EXPECT_EQ(LevelStep(-INFINITY, -30, 13, 243), 0);
    EXPECT_EQ(LevelStep(-1e308, 1e308, 13, 243), 0); // the range overflows
    EXPECT_TRUE(LevelTicks(-30, -30, 0, false).empty());
    EXPECT_TRUE(LevelTicks(1e20, 1e20 + 1e6, 1000, false).empty()); // the sum cannot move
    EXPECT_EQ(LevelTicks(0, 1e9, 1, false).size(), 100000u);        // bounded
}

TEST(GraphAxes, FrequencyLabelsEndAtTheRightEdge) {
    EXPECT_EQ(FrequencyLabelLeft(150, 19, 40, 300), 40 + 150 - 9);
    EXPECT_EQ(FrequencyLabelLeft(299, 19, 40, 300), 40 + 300 - 1 - 18);
}

TEST(GraphLayout, TheConstructorsSizeLeavesNoRoom) {
    // 200 x 50 with a scroll bar of 20: the plot is 30 high, PH = 30 - 18 - 19 = -7.
    TGraphLayoutInput in;
    in.PlotWidth = 200;
    in.PlotHeight = 30;
    in.TextHeight = 13;
    in.Min = -130;
    in.Max = -30;
    in.AltMax = 160;
    in.ViewSpan = 20000000;
    in.Step = 1000000;
    in.Stop = 108000000;
    TGraphLayout l;
    l.FS = 12345; // kept by an early stop
    EXPECT_FALSE(LayOutGraph(in, FakeWidth, l));
    EXPECT_EQ(l.PT, 19);
    EXPECT_EQ(l.BM, 18);
    EXPECT_EQ(l.PH, -7);
    EXPECT_EQ(l.PL, FakeWidth("-130") + 7);
    EXPECT_EQ(l.FS, 12345);
}

TEST(GraphLayout, MarginsLegendsAndTheAlternativeScale) {
    TGraphLayoutInput in;
    in.PlotWidth = 400;
    in.PlotHeight = 280;
    in.TextHeight = 13;
    in.Min = -130;
    in.Max = -30;
    in.AltMin = 0;
    in.AltMax = 160;
    in.ViewSpan = 20000000;
    in.Step = 1000000;
    in.Stop = 108000000;
    in.LegendX = "MHz";
    in.ExtraLeft = 5;
    TGraphLayout l;
    ASSERT_TRUE(LayOutGraph(in, FakeWidth, l));
    EXPECT_EQ(l.PL, FakeWidth("-130") + 7 + 5);
    EXPECT_EQ(l.AM, FakeWidth("160") + 7);
    EXPECT_EQ(l.PW, 400 - l.PL - FakeWidth("MHz"));
    EXPECT_EQ(l.PH, 280 - 18 - 19);
    EXPECT_EQ(l.LS, 8);
    EXPECT_EQ(l.AS, 16);
    in.ShowAlterScale = true;
    in.ShowYlegend = true;
    in.LegendY = "a very long level legend";
    ASSERT_TRUE(LayOutGraph(in, FakeWidth, l));
    EXPECT_EQ(l.PL, FakeWidth(in.LegendY) + 5);
    EXPECT_EQ(l.PW, 400 - l.PL - FakeWidth("MHz") - l.AM);
    // No room, no view span, no step, or a text height of 0.
    for (auto change : std::vector<std::function<void(TGraphLayoutInput&)>>{
             [](TGraphLayoutInput& i) { i.PlotWidth = 50; }, // negative width: no room
             [](TGraphLayoutInput& i) { i.ViewSpan = 0; },
             [](TGraphLayoutInput& i) { i.Step = 0; }}) {
        TGraphLayoutInput changed = in;
        change(changed);
        EXPECT_FALSE(LayOutGraph(changed, FakeWidth, l));
    }
    in.TextHeight = 0;
    ASSERT_TRUE(LayOutGraph(in, FakeWidth, l));
    EXPECT_EQ(l.TH, 1);
}

} // namespace
