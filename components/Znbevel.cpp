/*
 * Draws concentric bevel rings inward from r's edges, each ring i inset by i pixels on every side.
 */
#include "Znbevel.h"

void DrawBevelRings(TCanvas& c, const TRect& r, int b, const std::function<TColor(int)>& First,
                    const std::function<TColor(int)>& Second, bool SecondRedrawsCorner) {
    c.Pen()->SetWidth(1);
    const int corner = SecondRedrawsCorner ? 0 : 1;
    // Example with r = 0,0,10,10 and ring 1: the first line runs (1,8)-(1,1)-(9,1), and the second
    // runs from (2,8), or (1,8), to (8,8) and then up to (8,1).
    for (int i = 0; i < b; ++i) {
        c.Pen()->SetColor(First(i));
        c.Polyline(
            {{r.Left + i, r.Bottom - i - 1}, {r.Left + i, r.Top + i}, {r.Right - i, r.Top + i}});
        c.Pen()->SetColor(Second(i));
        c.Polyline({{r.Left + i + corner, r.Bottom - i - 1},
                    {r.Right - i - 1, r.Bottom - i - 1},
                    {r.Right - i - 1, r.Top + i}});
    }
}
