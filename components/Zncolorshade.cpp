/*
 * Integer HLS conversions on a 0..360 scale, where each division rounds by adding half the
 * divisor. ShadeRgb converts a colour to HLS, moves only its lightness and converts it back.
 */
#include "Zncolorshade.h"

#include <algorithm>
#include <cmath>

void RgbToHls(uint8_t red, uint8_t green, uint8_t blue, int& hue, int& lightness, int& saturation) {
    const int r = red, g = green, b = blue;
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    const int sum = max + min, d = max - min;
    // This is the midpoint of max and min, scaled to 0..HLSMAX with rounding: white gives 360, and
    // a grey of 128 gives (256*360+255)/510 = 181.
    lightness = (sum * HLSMAX + RGBMAX) / (2 * RGBMAX);
    // A grey has no hue or saturation, and returning here also avoids dividing by d = 0 below.
    if (max == min) {
        saturation = 0;
        hue = UNDEFINED_HUE;
        return;
    }
    if (lightness <= HLSMAX / 2)
        saturation = (d * HLSMAX + sum / 2) / sum;
    else
        saturation = (d * HLSMAX + (2 * RGBMAX - sum) / 2) / (2 * RGBMAX - sum);
    const int rd = ((max - r) * (HLSMAX / 6) + d / 2) / d;
    const int gd = ((max - g) * (HLSMAX / 6) + d / 2) / d;
    const int bd = ((max - b) * (HLSMAX / 6) + d / 2) / d;
    // The channel at max picks the sector, centred on 0 for red, 120 for green and 240 for blue.
    // Example: for (255,0,0), gd = bd = 60 and hue = 60 - 60 = 0.
    if (r == max)
        hue = bd - gd;
    else if (g == max)
        hue = HLSMAX / 3 + rd - bd;
    else
        hue = 2 * HLSMAX / 3 + gd - rd;
    if (hue < 0) hue += HLSMAX;
    if (hue > HLSMAX) hue -= HLSMAX;
}

int HueToRgb(int magic1, int magic2, int hue) {
    if (hue < 0) hue += HLSMAX;
    if (hue > HLSMAX) hue -= HLSMAX;
    if (hue < HLSMAX / 6) return magic1 + ((magic2 - magic1) * hue + HLSMAX / 12) / (HLSMAX / 6);
    if (hue < HLSMAX / 2) return magic2;
    if (hue < HLSMAX * 2 / 3)
        return magic1 + ((magic2 - magic1) * (HLSMAX * 2 / 3 - hue) + HLSMAX / 12) / (HLSMAX / 6);
    return magic1;
}

void HlsToRgb(int hue, int lightness, int saturation, uint8_t& red, uint8_t& green, uint8_t& blue) {
    if (saturation == 0) {
        red = green = blue = uint8_t(lightness * RGBMAX / HLSMAX);
        return;
    }
    const int magic2 =
        lightness <= HLSMAX / 2
            ? (lightness * (HLSMAX + saturation) + HLSMAX / 2) / HLSMAX
            : lightness + saturation - (lightness * saturation + HLSMAX / 2) / HLSMAX;
    // magic1 and magic2 are the lower and upper channel levels, and the three channels read the
    // ramp at hue + 120, hue and hue - 120.
    const int magic1 = 2 * lightness - magic2;
    auto channel = [&](int h) {
        return uint8_t((HueToRgb(magic1, magic2, h) * RGBMAX + HLSMAX / 2) / HLSMAX);
    };
    red = channel(hue + HLSMAX / 3);
    green = channel(hue);
    blue = channel(hue - HLSMAX / 3);
}

uint32_t ShadeRgb(uint32_t rgb, int offset, int steps, int step) {
    if (steps == 0) return rgb;
    int h, l, s;
    RgbToHls(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF, h, l, s);
    // The swing is cut to the room left: lightening from lightness 300 with offset 100 can move at
    // most 60.
    if (steps > 0 && l + offset > HLSMAX) offset = HLSMAX - l;
    if (steps < 0 && l - offset < 0) offset = l;
    // Rounded to the nearest integer, halves to the even neighbour (the default rounding mode).
    l += int(std::nearbyint(double(offset) / steps * step));
    uint8_t r, g, b;
    HlsToRgb(h, l, s, r, g, b);
    return r | uint32_t(g) << 8 | uint32_t(b) << 16;
}
