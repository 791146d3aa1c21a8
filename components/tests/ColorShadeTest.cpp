// The colour shading arithmetic: HLS conversions and the worked shading values.
#include "Zncolorshade.h"

#include <gtest/gtest.h>

namespace {

// Red goes in the low byte and blue in bits 16 to 23, the Windows COLORREF layout.
uint32_t Rgb(int r, int g, int b) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}
uint32_t Grey(int v) {
    return Rgb(v, v, v);
}
const uint32_t White = Rgb(255, 255, 255), Black = 0, Red = Rgb(255, 0, 0);

// H is in degrees: red 0, green 120, blue 240. L and S use a 0 to 360 scale, so white has L 360
// and a pure colour has S 360. Greys come out with H 240 and S 0.
TEST(ColorShade, RgbToHlsAndBack) {
    struct TCase {
        uint8_t R, G, B;
        int H, L, S;
        uint32_t Back; // after the round trip, lossy for some greys
    };
    const TCase cases[] = {
        {255, 0, 0, 0, 180, 360, Rgb(255, 0, 0)},
        {0, 255, 0, 120, 180, 360, Rgb(0, 255, 0)},
        {0, 0, 255, 240, 180, 360, Rgb(0, 0, 255)},
        {64, 64, 64, 240, 90, 0, Rgb(63, 63, 63)},
        {255, 255, 255, 240, 360, 0, Rgb(255, 255, 255)},
        {0, 0, 0, 240, 0, 0, Rgb(0, 0, 0)},
        {255, 255, 0, 60, 180, 360, Rgb(255, 255, 0)},
        {128, 0, 128, 300, 90, 360, Rgb(128, 0, 128)},
    };
    for (const TCase& c : cases) {
        int h, l, s;
        RgbToHls(c.R, c.G, c.B, h, l, s);
        EXPECT_EQ(h, c.H) << int(c.R) << "," << int(c.G) << "," << int(c.B);
        EXPECT_EQ(l, c.L) << int(c.R) << "," << int(c.G) << "," << int(c.B);
        EXPECT_EQ(s, c.S) << int(c.R) << "," << int(c.G) << "," << int(c.B);
        uint8_t r, g, b;
        HlsToRgb(h, l, s, r, g, b);
        // The round trip is exact for pure colours, but grey 64 comes back as 63.
        EXPECT_EQ(Rgb(r, g, b), c.Back);
    }
}

// The arguments are the two magic values and the hue. A hue outside 0 to 360 is moved back by one
// turn: -60 acts as 300 and 420 acts as 60.
TEST(ColorShade, HueToRgbWrapsTheHueOnce) {
    EXPECT_EQ(HueToRgb(0, 360, -60), 0);   // 300: Magic1
    EXPECT_EQ(HueToRgb(0, 360, 420), 360); // 60: the plateau
    EXPECT_EQ(HueToRgb(10, 70, 30), 40);   // rising flank, rounded
}

// The sign of Steps picks darker (negative) or lighter (positive), and Step is how far along the
// steps the shade goes. A Steps of 0 leaves the colour unchanged.
TEST(ColorShade, GetColorShadowWorkedValues) {
    struct TCase {
        uint32_t Color;
        int Offset, Steps, Step;
        uint32_t Expected;
    };
    const TCase cases[] = {
        {Grey(64), 50, -3, 1, Grey(51)},   {Grey(64), 50, -3, 3, Grey(28)},
        {Grey(64), 50, 3, 1, Grey(75)},    {Grey(64), 50, 3, 3, Grey(99)},
        {White, 50, 3, 3, White},       // never lightened
        {Black, 50, -3, 3, Black},      // never darkened
        {Grey(32), 50, -3, 3, Black},   // the swing is cut to the 45 below
        {Grey(64), 50, 4, 1, Grey(72)}, // lightness +12 (12.5 to even)
        {Grey(64), 50, 4, 3, Grey(90)}, // lightness +38 (37.5 to even)
        {Red, 50, 3, 1, Rgb(255, 24, 24)}, {Red, 50, 3, 3, Rgb(255, 71, 71)},
        {Grey(64), 50, 0, 1, Grey(64)},
    };
    // All the inputs are streamed, the colour in hex, so a failing row can be found.
    for (const TCase& c : cases)
        EXPECT_EQ(ShadeRgb(c.Color, c.Offset, c.Steps, c.Step), c.Expected)
            << std::hex << c.Color << " " << std::dec << c.Offset << " " << c.Steps << " "
            << c.Step;
}

} // namespace
