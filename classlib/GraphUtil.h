// Drawing helpers over the graphics classes.
#pragma once

#include "Graphics.h"

// Draws Bitmap on Canvas with its top-left corner at (X, Y), leaving out every pixel of the
// bitmap's transparent colour: the colour of its bottom-left pixel. An empty bitmap draws
// nothing.
void DrawTransparent(TCanvas& Canvas, int X, int Y, const TBitmap& Bitmap);
