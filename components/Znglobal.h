// Colour shading helpers: integer RGB <-> HLS conversion on a 0..360 scale, the lightening
// and darkening of a colour by a share of a lightness swing, and a sunken non-client frame.
#pragma once

#include "Graphics.h"

#include <cstdint>

constexpr int HLSMAX = 360;
constexpr int RGBMAX = 255;
constexpr int UNDEFINED_HUE = HLSMAX * 2 / 3;

void RgbToHls(uint8_t red, uint8_t green, uint8_t blue, int& hue, int& lightness, int& saturation);
void HlsToRgb(int hue, int lightness, int saturation, uint8_t& red, uint8_t& green, uint8_t& blue);
int HueToRgb(int magic1, int magic2, int hue);

// Moves the lightness of `color` by offset / steps * step (positive steps lighten, negative
// darken, the swing cut to the room left); steps 0 returns the colour resolved to RGB.
TColor GetColorShadow(TColor color, int offset, int steps, int step);

// Paints the non-client border of `window` as a sunken frame shaded from `color`, one shaded
// line per border pixel.
void DrawNC(HWND window, TColor color, int offset);
