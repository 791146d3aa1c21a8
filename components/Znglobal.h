// Colour shading helpers: the lightening and darkening of a colour (system colours resolved)
// by a share of a lightness swing, and a sunken non-client frame.
#pragma once

#include "Graphics.h"
#include "Zncolorshade.h"

// Moves the lightness of `color` by offset / steps * step (positive steps lighten, negative
// darken, the swing cut to the room left); steps 0 returns the colour resolved to RGB.
TColor GetColorShadow(TColor color, int offset, int steps, int step);

// Paints the non-client border of `window` as a sunken frame shaded from `color`, one shaded
// line per border pixel.
void DrawNC(HWND window, TColor color, int offset);
