// TCGauge: its arithmetic (the filled part of the bar, the percentage it shows) and its drawing.
#include "Gauges.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each row gives the width, range and progress, then the expected filled pixels and percent. The
// first row fills 272*50/63 = 215.9, rounded down to 215, and shows 50/63 = 79.4% as 79. Progress
// past either end is clamped: 150 fills all 100 pixels and -5 fills none. An empty range (5..5) or
// reversed range (9..3) gives 0 for both. A zero width fills nothing but still reads 50 percent.
// The last row fills 7/3 = 2.33, so 2, and shows 33.
TEST(GaugeFilledWidth, ProgressWithinTheRangeFillsItsShareRoundedDown) {
    const struct {
        int width, minValue, maxValue, progress, filled, percent;
    } cases[] = {
        {272, 0, 63, 50, 215, 79}, // the device-search form's bar
        {100, 0, 100, 0, 0, 0},    {100, 0, 100, 100, 100, 100}, {100, 0, 100, 150, 100, 100},
        {100, 0, 100, -5, 0, 0},   {100, 10, 20, 15, 50, 50},    {100, 5, 5, 5, 0, 0},
        {100, 9, 3, 5, 0, 0},      {0, 0, 100, 50, 0, 50},       {7, 0, 3, 1, 2, 33},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GaugeFilledWidth(c.width, c.minValue, c.maxValue, c.progress), c.filled)
            << c.width << " " << c.minValue << ".." << c.maxValue << " at " << c.progress;
        EXPECT_EQ(GaugePercent(c.minValue, c.maxValue, c.progress), c.percent)
            << c.minValue << ".." << c.maxValue << " at " << c.progress;
    }
}

} // namespace

namespace {

// Paints the control at the bitmap's origin into a bitmap of the control's own size, so bitmap
// pixels have the same coordinates as control pixels.
std::unique_ptr<TBitmap> Render(TControl& control) {
    auto bmp = std::make_unique<TBitmap>(control.Width(), control.Height());
    control.PaintTo(bmp->Canvas()->Handle(), 0, 0);
    return bmp;
}

TEST(CGauge, DrawsTheFilledShareInForeColorAndTheRestInBackColor) {
    const TColor fore = TColor(0x00A000), back = TColor(0x636363);
    for (const bool border : {false, true}) {
        TCGauge g(nullptr);
        g.SetBounds(0, 0, 272, 14);
        // With the text off, only the two bar colours appear at the sampled pixels.
        g.SetShowText(false);
        g.SetBorderStyle(border ? bsSingle : bsNone);
        g.SetForeColor(fore);
        g.SetBackColor(back);
        g.SetMaxValue(63);
        g.SetProgress(50);
        const auto bmp = Render(g);
        // 50 of 63 on 272 pixels fill 215 (215.9) without a frame, 214 of 270 (214.3) with one.
        const int inner = border ? 1 : 0, filled = border ? 214 : 215;
        SCOPED_TRACE(border ? "single border" : "no border");
        // Samples lie on row 7, the middle of the 14-pixel height. They are the first and last
        // filled pixels, the first unfilled pixel, and the last pixel inside the frame.
        EXPECT_EQ(bmp->Pixel(inner, 7), fore);
        EXPECT_EQ(bmp->Pixel(inner + filled - 1, 7), fore);
        EXPECT_EQ(bmp->Pixel(inner + filled, 7), back);
        EXPECT_EQ(bmp->Pixel(271 - inner, 7), back);
        // With a border, both corners belong to the black frame. Without one, the top-left corner
        // lies in the filled part and the bottom-right corner in the rest.
        EXPECT_EQ(bmp->Pixel(0, 0), border ? clBlack : fore);
        EXPECT_EQ(bmp->Pixel(271, 13), border ? clBlack : back);
    }
}

} // namespace
