#include "Znglobal.h"

TColor GetColorShadow(TColor color, int offset, int steps, int step) {
    return static_cast<TColor>(ShadeRgb(ColorToRGB(color), offset, steps, step));
}

namespace {

// Draws a vertical (x1 = x2) or horizontal span of pixels from (x1, y1) to (x2, y2), both ends
// included, with a pen of its own; an empty span draws nothing.
void ShadedLine(HDC dc, TColor color, int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return;
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(color));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    // LineTo leaves out its end point: end one pixel further along the span.
    if (x1 == x2)
        LineTo(dc, x2, y2 + 1);
    else
        LineTo(dc, x2 + 1, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

void DrawNC(HWND window, TColor color, int offset) {
    if (!window || !IsWindow(window)) return;
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    RECT client, frame;
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&frame), 2);
    const int left = client.left - frame.left, top = client.top - frame.top;
    const int right = frame.right - client.right, bottom = frame.bottom - client.bottom;
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    for (int i = 0; i < left; ++i)
        ShadedLine(dc, GetColorShadow(color, offset, -left, i + 1), i, i, i, h - i - 2);
    for (int i = 0; i < top; ++i)
        ShadedLine(dc, GetColorShadow(color, offset, -top, i + 1), i, i, w - i - 2, i);
    for (int i = 0; i < right; ++i)
        ShadedLine(dc, GetColorShadow(color, offset, right, i + 1), w - i - 1, i, w - i - 1,
                   h - i - 1);
    for (int i = 0; i < bottom; ++i)
        ShadedLine(dc, GetColorShadow(color, offset, bottom, i + 1), i, h - i - 1, w - i - 2,
                   h - i - 1);
    ReleaseDC(window, dc);
}
