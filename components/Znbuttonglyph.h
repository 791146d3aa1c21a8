// The speed button's face geometry: its drawn glyphs as pixel lists and its bevel width.
#pragma once

#include <cstdint>
#include <vector>

enum TZNButtonKind : uint8_t {
    znbkNone,
    znbkLeftArrow,
    znbkRightArrow,
    znbkUpArrow,
    znbkDownArrow,
    znbkStop,
    znbkPause,
    znbkFastForward,
    znbkRewind,
    znbkShortLeftArrow,
    znbkShortRightArrow,
    znbkCloseCross,
    znbkMinimizeLine
};

struct TGlyphPixel {
    int X, Y;
    bool operator==(const TGlyphPixel&) const = default;
};

// The pixels of glyph Kind in the n x n square with top-left corner (X, Y), in drawing order
// (a pixel may repeat). znbkShortLeftArrow reaches one column past the square.
std::vector<TGlyphPixel> GlyphPixels(TZNButtonKind Kind, int X, int Y, int n);

// The bevel width a button of this size shows: BevelWidth, at most half the shorter side less
// the border; negative (no ring is drawn) when the border reaches past the middle of the button.
int EffectiveBevel(int BevelWidth, int Width, int Height, int BorderWidth);
