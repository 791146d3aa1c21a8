#include "Znglobal.h"

#include <algorithm>
#include <cmath>

void RgbToHls(uint8_t red, uint8_t green, uint8_t blue, int& hue, int& lightness, int& saturation) {
    const int r = red, g = green, b = blue;
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    const int sum = max + min, d = max - min;
    lightness = (sum * HLSMAX + RGBMAX) / (2 * RGBMAX);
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
    const int magic1 = 2 * lightness - magic2;
    auto channel = [&](int h) {
        return uint8_t((HueToRgb(magic1, magic2, h) * RGBMAX + HLSMAX / 2) / HLSMAX);
    };
    red = channel(hue + HLSMAX / 3);
    green = channel(hue);
    blue = channel(hue - HLSMAX / 3);
}

TColor GetColorShadow(TColor color, int offset, int steps, int step) {
    const COLORREF rgb = ColorToRGB(color);
    if (steps == 0) return static_cast<TColor>(rgb);
    int h, l, s;
    RgbToHls(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), h, l, s);
    if (steps > 0 && l + offset > HLSMAX) offset = HLSMAX - l;
    if (steps < 0 && l - offset < 0) offset = l;
    // Rounded to the nearest integer, halves to the even neighbour (the default rounding mode).
    l += int(std::nearbyint(double(offset) / steps * step));
    uint8_t r, g, b;
    HlsToRgb(h, l, s, r, g, b);
    return static_cast<TColor>(RGB(r, g, b));
}

namespace {

// Draws a vertical (x1 = x2) or horizontal span of pixels from (x1, y1) to (x2, y2), both ends
// included, with a pen of its own; an empty span draws nothing.
void ShadedLine(HDC dc, TColor color, int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return;
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(color));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    // LineTo leaves out its end point: end one pixel further along the span.
    if (x1 == x2)
        LineTo(dc, x2, y2 + 1);
    else
        LineTo(dc, x2 + 1, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

void DrawNC(HWND window, TColor color, int offset) {
    if (!window || !IsWindow(window)) return;
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    RECT client, frame;
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&frame), 2);
    const int left = client.left - frame.left, top = client.top - frame.top;
    const int right = frame.right - client.right, bottom = frame.bottom - client.bottom;
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    for (int i = 0; i < left; ++i)
        ShadedLine(dc, GetColorShadow(color, offset, -left, i + 1), i, i, i, h - i - 2);
    for (int i = 0; i < top; ++i)
        ShadedLine(dc, GetColorShadow(color, offset, -top, i + 1), i, i, w - i - 2, i);
    for (int i = 0; i < right; ++i)
        ShadedLine(dc, GetColorShadow(color, offset, right, i + 1), w - i - 1, i, w - i - 1,
                   h - i - 1);
    for (int i = 0; i < bottom; ++i)
        ShadedLine(dc, GetColorShadow(color, offset, bottom, i + 1), i, h - i - 1, w - i - 2,
                   h - i - 1);
    ReleaseDC(window, dc);
}
