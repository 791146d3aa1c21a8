// Font sizes: the size of a font in which a text fits a given width, and the size of a smaller
// copy of a font.
#pragma once

#include <functional>

// The largest character height, from `height` down to `minimum`, at which widthAt(h) <= space;
// `minimum` when none is, and `height` itself when it is no larger than `minimum`. Heights are
// LOGFONT heights: the magnitude shrinks, the sign of `height` (negative: the em height) stays.
int FitFontHeight(int height, int minimum, int space, const std::function<int(int h)>& widthAt);

// The point size of a smaller copy of a font of `size` points: `percent` (0 to 100) of it by
// integer division, but at least 1 point (a size of 0 would ask for the system's default font,
// larger than most) and at most `size`. A negative size (a font given by its cell height) keeps
// its sign; a size of 0 (the default font) stays 0.
int SmallFontSize(int size, int percent);
