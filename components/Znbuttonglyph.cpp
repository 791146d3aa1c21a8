/*
 * Builds each button glyph as a list of pixel coordinates made from column or row runs inside an n
 * by n square. The arrows narrow by one pixel for every two columns or rows from the base to the
 * tip. EffectiveBevel limits the bevel width by the button's size.
 */
#include "Znbuttonglyph.h"

#include <algorithm>

namespace {

// Pixels of column X from row Top to row Bottom (nothing when Bottom < Top).
void Column(std::vector<TGlyphPixel>& out, int X, int Top, int Bottom) {
    for (int y = Top; y <= Bottom; ++y)
        out.push_back({X, y});
}

void Row(std::vector<TGlyphPixel>& out, int Y, int Left, int Right) {
    for (int x = Left; x <= Right; ++x)
        out.push_back({x, Y});
}

} // namespace

std::vector<TGlyphPixel> GlyphPixels(TZNButtonKind Kind, int x, int y, int n) {
    std::vector<TGlyphPixel> p;
    // The rows an arrow column k covers: narrowing by one pixel per two columns.
    auto top = [&](int k) { return y + k / 2; };
    auto bottom = [&](int k) { return y + n - 1 - k / 2; };
    switch (Kind) {
    case znbkNone:
        break;
    case znbkLeftArrow:
        for (int k = 0; k < n; ++k)
            Column(p, x + n - 1 - k, top(k), bottom(k));
        break;
    case znbkRightArrow:
        for (int k = 0; k < n; ++k)
            Column(p, x + k, top(k), bottom(k));
        break;
    case znbkUpArrow:
        // For n = 8 the rows run upward from y+5 to y+1 with widths 8, 6, 4, 2 and 0, because the
        // last row has Right < Left and Row adds nothing.
        for (int k = 0; k <= n / 2; ++k)
            Row(p, y + n - 1 - n / 4 - k, x + k, x + n - 1 - k);
        break;
    case znbkDownArrow:
        for (int k = 0; k <= n / 2; ++k)
            Row(p, y + n / 4 + k, x + k, x + n - 1 - k);
        break;
    case znbkStop:
        for (int k = 0; k < n; ++k)
            Column(p, x + k, y, y + n - 1);
        break;
    case znbkPause:
        for (int k = 0; k < n; ++k)
            if (k < n / 3 || k >= 2 * n / 3) Column(p, x + k, y, y + n - 1);
        break;
    case znbkFastForward:
        for (int k = 0; k < n; ++k) {
            Column(p, x + k / 2, top(k), bottom(k));
            Column(p, x + n / 2 + k / 2, top(k), bottom(k));
        }
        break;
    case znbkRewind:
        for (int k = 0; k < n; ++k) {
            Column(p, x + n - 1 - k / 2, top(k), bottom(k));
            Column(p, x + n / 2 - k / 2, top(k), bottom(k));
        }
        break;
    case znbkShortLeftArrow:
        for (int k = 0; k < n; ++k)
            Column(p, x + n - k / 2, top(k), bottom(k));
        break;
    case znbkShortRightArrow:
        for (int k = 0; k < n; ++k)
            Column(p, x + k / 2, top(k), bottom(k));
        break;
    case znbkCloseCross:
        // Each row gets one two-pixel pair on each diagonal, which meet in the middle rows; only
        // rows y..y+n-2 are drawn, so the bottom row stays empty.
        for (int k = 0; k <= n - 2; ++k)
            for (int column : {x + k, x + k + 1, x + n - 1 - k, x + n - 2 - k})
                p.push_back({column, y + k});
        break;
    case znbkMinimizeLine:
        for (int k = 3; k <= n - 3; ++k) {
            p.push_back({x + k, y + n - 3});
            p.push_back({x + k, y + n - 4});
        }
        break;
    }
    return p;
}

int EffectiveBevel(int BevelWidth, int Width, int Height, int BorderWidth) {
    // Example: BevelWidth 5 on a 20 x 12 button with border 2 gives min(5, 6 - 2) = 4.
    return std::min(BevelWidth, std::min(Width, Height) / 2 - BorderWidth);
}
