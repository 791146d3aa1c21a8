// The tuning pad's layout, zones, steps and readout placement, from the worked 200 x 100 pad.
#include "Mytuningzones.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(TuningZones, LayoutOfA200x100Pad) {
    const TPadLayout l = PadLayout(200, 100, 11);
    EXPECT_EQ(l.Ruler, (TPadBox{0, 0, 200, 16}));
    EXPECT_EQ(l.Pad, (TPadBox{0, 16, 200, 57}));
    EXPECT_EQ(l.Readout, (TPadBox{0, 73, 200, 13}));
    for (int i = 0; i < BarCount; ++i)
        EXPECT_EQ(l.Bars[i], (TPadBox{4 + 14 * i, 89, 10, 10})) << i;
}

TEST(TuningZones, NarrowAndShortPadsHaveNoNegativeSizes) {
    struct Case {
        int w, h, bar, pad;
    } cases[] = {
        {41, 100, 0, 100 - 16 - 4 - 11 - 2}, // narrower than 42: a = 4, bars of size 0
        {42, 100, 0, 100 - 16 - 3 - 11 - 2}, // a = 3: bars of -1 become 0
        {56, 100, 0, 100 - 16 - 4 - 11 - 2}, // a = 4
        {70, 100, 1, 100 - 16 - 5 - 11 - 2},
        {200, 20, 10, 0}, // no room for the pad
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TPadLayout l = PadLayout(c.w, c.h, 11);
        EXPECT_EQ(l.Bars[0].Width, c.bar) << c.w << "x" << c.h;
        EXPECT_EQ(l.Bars[0].Height, c.bar) << c.w << "x" << c.h;
        EXPECT_EQ(l.Pad.Height, c.pad) << c.w << "x" << c.h;
    }
}

TEST(TuningZones, TicksOfTheScale) {
    EXPECT_EQ(ScaleHalfWidth(200), 90);
    EXPECT_EQ(ScaleHalfWidth(29), 0);
    EXPECT_EQ(ScaleHalfWidth(30), 15);
    const int expected[] = {0, 6, 12, 19, 25, 32, 38, 45, 51, 57, 64, 70, 77, 83, 90};
    for (int i = 0; i < PadZoneCount; ++i)
        EXPECT_EQ(ZoneOffset(i, 90), expected[i]) << i;
    EXPECT_TRUE(IsLabelledZone(4));
    EXPECT_TRUE(IsLabelledZone(7));
    EXPECT_TRUE(IsLabelledZone(12));
    EXPECT_FALSE(IsLabelledZone(0));
    EXPECT_FALSE(IsLabelledZone(14));
}

TEST(TuningZones, PadSteps) {
    struct Case {
        int x;
        int step;
    } cases[] = {{100, 0},     {103, 0},        {104, 1},         {97, 0},        {96, -1},
                 {125, 1000},  {75, -1000},     {190, 1000000},   {199, 1000000}, {0, -1000000},
                 {145, 10000}, {5000, 1000000}, {-5000, -1000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(PadStep(c.x, 200, 90, false), c.step) << c.x;
        EXPECT_EQ(PadStep(c.x, 200, 90, true), -c.step) << c.x; // the right button
    }
}

TEST(TuningZones, ANarrowPadNeitherFailsNorHangs) {
    EXPECT_EQ(PadStep(10, 20, ScaleHalfWidth(20), false), 0);
    EXPECT_EQ(PadStep(11, 20, 0, false), 1000000);
    EXPECT_EQ(PadStep(0, 20, 0, true), 1000000);
}

TEST(TuningZones, BarSteps) {
    EXPECT_EQ(BarStep(13, false), 10000);
    EXPECT_EQ(BarStep(0, true), 10000); // right press on bar 0
    EXPECT_EQ(BarStep(7, true), -1);
    EXPECT_EQ(BarStep(6, false), -1);
}

TEST(TuningZones, OnlyTheBarsImagesAreBars) {
    struct Case {
        int tag, bar;
    } cases[] = {
        {0, -1},      // the ruler and the readout strip
        {PadTag, -1}, // the pad
        {99, -1},     // below the first bar
        {100, 0},     // the first bar
        {113, 13},    // the last bar
        {114, -1},    // beyond it
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarOfTag(c.tag), c.bar) << c.tag;
}

TEST(TuningZones, ReadoutTexts) {
    DecimalSeparator = '.';
    EXPECT_EQ(ReadoutText(10000), "+10 kHz");
    EXPECT_EQ(ReadoutText(-6250), "-6.25 kHz");
    EXPECT_EQ(ReadoutText(0), "+0 Hz");
    EXPECT_EQ(ReadoutText(1000000), "+1000 kHz");
    DecimalSeparator = LocaleDecimalSeparator();
}

TEST(TuningZones, ReadoutPlacement) {
    struct Case {
        int p, w0, w, width, x;
    } cases[] = {
        {100, 40, 40, 200, 80},    // centred
        {100, 36, 40, 200, 84},    // "-" narrower than "+": the right end stays
        {5, 40, 40, 200, 0},       // raised to start at the left edge
        {198, 40, 40, 200, 160},   // lowered to end at the right edge
        {100, 240, 240, 200, -40}, // wider than the strip: the right-edge rule prevails
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadoutLeft(c.p, c.w0, c.w, c.width), c.x) << c.p << " " << c.w;
}

} // namespace
