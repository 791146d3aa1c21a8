// The size of a font in which a text fits a given width.
#pragma once

#include <functional>

// The largest character height, from `height` down to `minimum`, at which widthAt(h) <= space;
// `minimum` when none is, and `height` itself when it is no larger than `minimum`. Heights are
// LOGFONT heights: the magnitude shrinks, the sign of `height` (negative: the em height) stays.
int FitFontHeight(int height, int minimum, int space, const std::function<int(int h)>& widthAt);
