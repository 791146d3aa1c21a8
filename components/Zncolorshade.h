// Colour shading arithmetic: integer RGB <-> HLS conversion on a 0..360 scale and the
// lightening or darkening of an RGB colour by a share of a lightness swing.
#pragma once

#include <cstdint>

constexpr int HLSMAX = 360;
constexpr int RGBMAX = 255;
constexpr int UNDEFINED_HUE = HLSMAX * 2 / 3;

void RgbToHls(uint8_t red, uint8_t green, uint8_t blue, int& hue, int& lightness, int& saturation);
void HlsToRgb(int hue, int lightness, int saturation, uint8_t& red, uint8_t& green, uint8_t& blue);
int HueToRgb(int magic1, int magic2, int hue);

// Moves the lightness of `rgb` (0x00BBGGRR) by offset / steps * step, rounded to the nearest
// integer with halves to the even neighbour (positive steps lighten, negative darken, the swing
// cut to the room left); steps 0 returns rgb.
uint32_t ShadeRgb(uint32_t rgb, int offset, int steps, int step);
