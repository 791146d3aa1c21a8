#include "Cursors.h"

#include <algorithm>
#include <vector>

HCURSOR CursorHandle(TCursor cursor) {
    struct Shape {
        TCursor Cursor;
        LPCSTR Id;
    };
    // The system has no split cursors of its own: the sizing arrows of the same axis stand in.
    static const Shape shapes[] = {
        {crArrow, IDC_ARROW},    {crCross, IDC_CROSS},    {crIBeam, IDC_IBEAM},
        {crSizeNS, IDC_SIZENS},  {crSizeWE, IDC_SIZEWE},  {crUpArrow, IDC_UPARROW},
        {crHourGlass, IDC_WAIT}, {crNo, IDC_NO},          {crHSplit, IDC_SIZEWE},
        {crVSplit, IDC_SIZENS},  {crHandPoint, IDC_HAND},
    };
    for (const Shape& s : shapes)
        if (s.Cursor == cursor) return LoadCursorA(nullptr, s.Id);
    return nullptr;
}

TPoint CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {int(p.x), int(p.y)};
}

void MoveCursorTo(TPoint p) {
    SetCursorPos(p.X, p.Y);
}

void ClipCursorTo(const TRect& screenRect) {
    const RECT r = screenRect.ToRECT();
    ClipCursor(&r);
}

void FreeCursorClip() {
    ClipCursor(nullptr);
}

int ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

namespace {

// The last row of a cursor's mask bitmap that shows a pixel: a clear bit in the AND mask, or for
// a monochrome cursor (AND mask above XOR mask in one bitmap) a set bit in the XOR mask; -1 when
// the mask cannot be read.
int LastShownRow(HBITMAP mask, bool monochrome) {
    BITMAP bm{};
    if (!GetObjectA(mask, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return -1;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = bm.bmWidth;
    info.header.biHeight = -bm.bmHeight; // top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    const int stride = ((bm.bmWidth + 31) / 32) * 4;
    std::vector<BYTE> bits(size_t(stride) * size_t(bm.bmHeight));
    HDC dc = GetDC(nullptr);
    const int read = GetDIBits(dc, mask, 0, UINT(bm.bmHeight), bits.data(),
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (read != bm.bmHeight) return -1;
    const int height = monochrome ? bm.bmHeight / 2 : bm.bmHeight;
    const auto bit = [&](int x, int y) {
        return (bits[size_t(y) * size_t(stride) + size_t(x / 8)] >> (7 - x % 8)) & 1;
    };
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < bm.bmWidth; ++x)
            if (!bit(x, y) || (monochrome && bit(x, y + height))) return y;
    return -1;
}

} // namespace

int CursorShapeBelowHotSpot() {
    const int fallback = GetSystemMetrics(SM_CYCURSOR);
    HCURSOR cursor = GetCursor();
    ICONINFO info{};
    if (!cursor || !GetIconInfo(cursor, &info)) return fallback;
    const int last = LastShownRow(info.hbmMask, info.hbmColor == nullptr);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return last < 0 ? fallback : std::max(0, last + 1 - int(info.yHotspot));
}
