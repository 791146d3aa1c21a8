// The bevel of the panels and buttons: rings shaded line by line, ring 0 outermost.
#pragma once

#include "Graphics.h"

#include <functional>

// Draws b rings inside r with a 1-pixel pen. Ring i is two polylines: the first, in First(i),
// owns its left column, its top row and its bottom-left pixel; the second, in Second(i), its
// bottom row and right column. With SecondRedrawsCorner the second starts on the bottom-left
// pixel and draws it again.
void DrawBevelRings(TCanvas& c, const TRect& r, int b, const std::function<TColor(int)>& First,
                    const std::function<TColor(int)>& Second, bool SecondRedrawsCorner);
