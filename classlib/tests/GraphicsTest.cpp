// Colours, canvases and bitmaps.
#include "Graphics.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(Colors, SystemColoursResolveThroughTheSystem) {
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clRed), COLORREF(0x0000FF));
    TColor c{};
    ASSERT_TRUE(IdentToColor("clwindowtext", c));
    EXPECT_EQ(c, clWindowText);
    EXPECT_FALSE(IdentToColor("clChartreuse", c));
}

TEST(Bitmap, CanvasDrawsIntoTheDibAndPixelsReadBack) {
    TBitmap bmp(20, 10);
    EXPECT_EQ(bmp.Pixel(0, 0), clWhite);
    bmp.Canvas()->Brush()->SetColor(TColor(0x123456));
    bmp.Canvas()->FillRect({2, 2, 5, 4});
    EXPECT_EQ(bmp.Pixel(2, 2), TColor(0x123456));
    EXPECT_EQ(bmp.Pixel(4, 3), TColor(0x123456));
    EXPECT_EQ(bmp.Pixel(5, 3), clWhite);
    bmp.Canvas()->SetPixels(7, 8, clRed);
    EXPECT_EQ(bmp.Canvas()->Pixels(7, 8), clRed);
    // A polyline leaves out its last point.
    bmp.Canvas()->Pen()->SetColor(clBlue);
    bmp.Canvas()->Polyline({{10, 1}, {15, 1}});
    EXPECT_EQ(bmp.Pixel(14, 1), clBlue);
    EXPECT_EQ(bmp.Pixel(15, 1), clWhite);
    bmp.SetSize(30, 12); // keeps what fits
    EXPECT_EQ(bmp.Pixel(2, 2), TColor(0x123456));
    EXPECT_EQ(bmp.Pixel(25, 11), clWhite);
}

TEST(Bitmap, SettingABrushColourMakesTheBrushSolidAgain) {
    TBitmap bmp(4, 4);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clRed);
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    c->FillRect({0, 0, 4, 4});
    EXPECT_EQ(bmp.Pixel(1, 1), clWhite);
    c->Brush()->SetColor(clRed);
    c->FillRect({0, 0, 4, 4});
    EXPECT_EQ(bmp.Pixel(1, 1), clRed);
}

TEST(Bitmap, ChangesAreAnnounced) {
    TBitmap bmp(4, 4);
    int changes = 0;
    bmp.OnChange = [&](TObject*) { ++changes; };
    bmp.Canvas()->FillRect({0, 0, 2, 2});
    bmp.Canvas()->TextOut(0, 0, "x");
    bmp.SetSize(5, 5);
    EXPECT_EQ(changes, 3);
}

TEST(Bitmap, SavesAsBmpFile) {
    TBitmap bmp(3, 2);
    bmp.SaveToFile("bitmap_test.bmp");
    FILE* f = std::fopen("bitmap_test.bmp", "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    EXPECT_EQ(std::ftell(f), long(14 + 40 + 3 * 2 * 4));
    std::fclose(f);
    EXPECT_THROW(bmp.SaveToFile("no/such/dir/x.bmp"), Exception);
}

TEST(Font, SizeAndHeightFollowEachOther) {
    TFont f;
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -MulDiv(12, ScreenPixelsPerInch(), 72));
    EXPECT_EQ(f.Size(), 12);
    int changes = 0;
    f.OnChange = [&](TGraphicsObject*) { ++changes; };
    f.SetStyle({fsBold});
    f.SetStyle({fsBold});
    EXPECT_EQ(changes, 1);
}

TEST(Canvas, TextMeasuresWithTheCanvasFont) {
    TBitmap bmp(50, 50);
    TCanvas* c = bmp.Canvas();
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-10);
    int small = c->TextWidth("Hello");
    c->Font()->SetHeight(-20);
    EXPECT_GT(c->TextWidth("Hello"), small);
    EXPECT_GT(c->TextHeight("Hello"), 10);
}

} // namespace
