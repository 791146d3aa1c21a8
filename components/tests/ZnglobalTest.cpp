// Colour conversions, GetColorShadow with the worked values, and DrawNC on real borders.
#include "Znglobal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TColor Grey(int v) {
    return TColor(RGB(v, v, v));
}

TEST(Znglobal, RgbToHlsAndBack) {
    struct TCase {
        uint8_t R, G, B;
        int H, L, S;
        COLORREF Back; // after the round trip, lossy for some greys
    };
    const TCase cases[] = {
        {255, 0, 0, 0, 180, 360, RGB(255, 0, 0)},
        {0, 255, 0, 120, 180, 360, RGB(0, 255, 0)},
        {0, 0, 255, 240, 180, 360, RGB(0, 0, 255)},
        {64, 64, 64, 240, 90, 0, RGB(63, 63, 63)},
        {255, 255, 255, 240, 360, 0, RGB(255, 255, 255)},
        {0, 0, 0, 240, 0, 0, RGB(0, 0, 0)},
        {255, 255, 0, 60, 180, 360, RGB(255, 255, 0)},
        {128, 0, 128, 300, 90, 360, RGB(128, 0, 128)},
    };
    for (const TCase& c : cases) {
        int h, l, s;
        RgbToHls(c.R, c.G, c.B, h, l, s);
        EXPECT_EQ(h, c.H) << int(c.R) << "," << int(c.G) << "," << int(c.B);
        EXPECT_EQ(l, c.L) << int(c.R) << "," << int(c.G) << "," << int(c.B);
        EXPECT_EQ(s, c.S) << int(c.R) << "," << int(c.G) << "," << int(c.B);
        uint8_t r, g, b;
        HlsToRgb(h, l, s, r, g, b);
        EXPECT_EQ(RGB(r, g, b), c.Back);
    }
}

TEST(Znglobal, HueToRgbWrapsTheHueOnce) {
    EXPECT_EQ(HueToRgb(0, 360, -60), 0);   // 300: Magic1
    EXPECT_EQ(HueToRgb(0, 360, 420), 360); // 60: the plateau
    EXPECT_EQ(HueToRgb(10, 70, 30), 40);   // rising flank, rounded
}

TEST(Znglobal, GetColorShadowWorkedValues) {
    struct TCase {
        TColor Color;
        int Offset, Steps, Step;
        TColor Expected;
    };
    const TCase cases[] = {
        {Grey(64), 50, -3, 1, Grey(51)},
        {Grey(64), 50, -3, 3, Grey(28)},
        {Grey(64), 50, 3, 1, Grey(75)},
        {Grey(64), 50, 3, 3, Grey(99)},
        {clWhite, 50, 3, 3, clWhite},   // never lightened
        {clBlack, 50, -3, 3, clBlack},  // never darkened
        {Grey(32), 50, -3, 3, clBlack}, // the swing is cut to the 45 below
        {Grey(64), 50, 4, 1, Grey(72)}, // lightness +12 (12.5 to even)
        {Grey(64), 50, 4, 3, Grey(90)}, // lightness +38 (37.5 to even)
        {clRed, 50, 3, 1, TColor(RGB(255, 24, 24))},
        {clRed, 50, 3, 3, TColor(RGB(255, 71, 71))},
        {Grey(64), 50, 0, 1, Grey(64)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GetColorShadow(c.Color, c.Offset, c.Steps, c.Step), c.Expected)
            << std::hex << c.Color << " " << std::dec << c.Offset << " " << c.Steps << " "
            << c.Step;
}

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
