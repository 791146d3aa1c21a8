// GetColorShadow on system colours, and DrawNC on real borders.
#include "Znglobal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Znglobal, GetColorShadowResolvesSystemColours) {
    EXPECT_EQ(GetColorShadow(clBtnFace, 50, 0, 1), TColor(GetSysColor(COLOR_BTNFACE)));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(GetColorShadow(clBtnFace, 50, -2, 1), GetColorShadow(TColor(face), 50, -2, 1));
}

// The non-client border widths of the next test window, per side.
struct TBorders {
    int Left, Top, Right, Bottom;
};
TBorders Borders;

// A window with the border widths of `Borders`, which paints neither border nor client area.
LRESULT CALLBACK BorderProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_NCCALCSIZE) {
        RECT& r =
            w ? reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : *reinterpret_cast<RECT*>(l);
        r.left += Borders.Left, r.top += Borders.Top;
        r.right -= Borders.Right, r.bottom -= Borders.Bottom;
        return 0;
    }
    if (msg == WM_NCPAINT || msg == WM_ERASEBKGND) return 0;
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProcA(h, msg, w, l);
}

HWND MakeWindow(int width, int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BorderProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "NcTest";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 30, 30, width, height, nullptr,
                             nullptr, wc.hInstance, nullptr);
    ShowWindow(h, SW_SHOWNA);
    UpdateWindow(h);
    // A known background under the whole window.
    HDC dc = GetWindowDC(h);
    RECT all{0, 0, width, height};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    ReleaseDC(h, dc);
    return h;
}

// The frame as the four sides paint it, in their order, each line's span with both ends.
std::vector<TColor> ExpectedFrame(TBorders b, int w, int h, TColor base, int offset) {
    std::vector<TColor> picture(size_t(w * h), clWhite);
    auto span = [&](TColor c, int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                picture[size_t(y * w + x)] = c;
    };
    for (int i = 0; i < b.Left; ++i)
        span(GetColorShadow(base, offset, -b.Left, i + 1), i, i, i, h - i - 2);
    for (int i = 0; i < b.Top; ++i)
        span(GetColorShadow(base, offset, -b.Top, i + 1), i, i, w - i - 2, i);
    for (int i = 0; i < b.Right; ++i)
        span(GetColorShadow(base, offset, b.Right, i + 1), w - i - 1, i, w - i - 1, h - i - 1);
    for (int i = 0; i < b.Bottom; ++i)
        span(GetColorShadow(base, offset, b.Bottom, i + 1), i, h - i - 1, w - i - 2, h - i - 1);
    return picture;
}

TEST(Znglobal, DrawNCShadesEachBorderOverItsOwnWidth) {
    const int w = 40, h = 30;
    const TColor base = TColor(RGB(40, 90, 160));
    for (TBorders b : {TBorders{1, 2, 3, 0}, TBorders{2, 2, 2, 2}, TBorders{3, 0, 1, 2}}) {
        Borders = b;
        HWND window = MakeWindow(w, h);
        DrawNC(window, base, 50);
        const std::vector<TColor> expected = ExpectedFrame(b, w, h, base, 50);
        HDC dc = GetWindowDC(window);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += TColor(GetPixel(dc, x, y)) != expected[size_t(y * w + x)];
        EXPECT_EQ(wrong, 0) << b.Left << " " << b.Top << " " << b.Right << " " << b.Bottom;
        // Spot checks: the left side darkens inwards, the right side owns the top-right
        // corner, and a side without width leaves its edge alone.
        if (b.Left == 1 && b.Right == 3) {
            EXPECT_EQ(TColor(GetPixel(dc, 0, 15)), GetColorShadow(base, 50, -1, 1));
            EXPECT_EQ(TColor(GetPixel(dc, w - 1, 0)), GetColorShadow(base, 50, 3, 1));
            EXPECT_EQ(TColor(GetPixel(dc, 0, h - 1)), clWhite);
        }
        ReleaseDC(window, dc);
        DestroyWindow(window);
    }
}

TEST(Znglobal, DrawNCLeavesABorderlessWindowAlone) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 30, 30, 20, 20, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
    HDC dc = GetWindowDC(window);
    const COLORREF before = GetPixel(dc, 0, 0);
    DrawNC(window, clRed, 50);
    EXPECT_EQ(GetPixel(dc, 0, 0), before);
    ReleaseDC(window, dc);
    DestroyWindow(window);
    DrawNC(nullptr, clRed, 50); // no window: nothing happens
}

} // namespace
