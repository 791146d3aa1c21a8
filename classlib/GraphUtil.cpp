/*
 * Draws a bitmap at full size through GdiTransparentBlt, keying out its bottom-left pixel's
 * colour.
 */
#include "GraphUtil.h"

void DrawTransparent(TCanvas& Canvas, int X, int Y, const TBitmap& Bitmap) {
    if (Bitmap.Empty()) return;
    const COLORREF transparent = ColorToRGB(Bitmap.Pixel(0, Bitmap.Height() - 1));
    GdiTransparentBlt(Canvas.Handle(), X, Y, Bitmap.Width(), Bitmap.Height(),
                      Bitmap.Canvas()->Handle(), 0, 0, Bitmap.Width(), Bitmap.Height(),
                      transparent);
}
