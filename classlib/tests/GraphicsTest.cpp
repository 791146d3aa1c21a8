// Colours, canvases and bitmaps.
#include "Graphics.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(Colors, SystemColoursResolveThroughTheSystem) {
    // System colours such as clBtnFace resolve through GetSysColor. Plain colours pass through
    // unchanged, with red in the low byte.
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clRed), COLORREF(0x0000FF));
    TColor c{};
    // The name lookup ignores case. An unknown name returns false.
    ASSERT_TRUE(IdentToColor("clwindowtext", c));
    EXPECT_EQ(c, clWindowText);
    EXPECT_FALSE(IdentToColor("clChartreuse", c));
}

TEST(Bitmap, CanvasDrawsIntoTheDibAndPixelsReadBack) {
    TBitmap bmp(20, 10);
    EXPECT_EQ(bmp.Pixel(0, 0), clWhite);
    bmp.Canvas()->Brush()->SetColor(TColor(0x123456));
    // The rectangle leaves out its right and bottom edges: {2, 2, 5, 4} fills x 2..4 and y 2..3,
    // so (5, 3) stays white.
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
    // Growing keeps the old pixels where they were and fills the new area with white.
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
    // A clear brush paints nothing. Setting the colour again turns the brush solid, so the same
    // fill then paints red.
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
    // FillRect, TextOut and SetSize each announce one change, so three calls give three changes.
    EXPECT_EQ(changes, 3);
}

TEST(Bitmap, SavesAsBmpFile) {
    TBitmap bmp(3, 2);
    bmp.SaveToFile("bitmap_test.bmp");
    FILE* f = std::fopen("bitmap_test.bmp", "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    // The file is a 14-byte file header, a 40-byte info header and 3 * 2 pixels of 4 bytes each,
    // 78 bytes in all.
    EXPECT_EQ(std::ftell(f), long(14 + 40 + 3 * 2 * 4));
    std::fclose(f);
    try {
        bmp.SaveToFile("no/such/dir/x.bmp");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // A failed write throws an Exception that carries the path and the system's error text.
        EXPECT_EQ(e.Message(), "Cannot write file no/such/dir/x.bmp: No such file or directory");
    }
}

TEST(Canvas, DottedPenLeavesGapsAndSolidDoesNot) {
    TBitmap bmp(40, 4);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect({0, 0, 40, 4});
    c->Pen()->SetColor(clLime);
    c->Pen()->SetStyle(psDot);
    c->MoveTo(0, 1);
    c->LineTo(40, 1);
    int lit = 0;
    for (int x = 0; x < 40; ++x)
        lit += bmp.Pixel(x, 1) == clLime;
    // A dotted pen lights some but not all of the 40 pixels; the test checks only that the count
    // lies between 8 and 32.
    EXPECT_GT(lit, 8);
    EXPECT_LT(lit, 32);
    c->Pen()->SetStyle(psSolid);
    c->MoveTo(0, 2);
    c->LineTo(40, 2);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(bmp.Pixel(x, 2), clLime) << x;
}

TEST(Canvas, XorPenDrawnTwiceRestoresThePicture) {
    TBitmap bmp(10, 10);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(TColor(0x102030));
    c->FillRect({0, 0, 10, 10});
    c->SetPixels(4, 5, clWhite);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetColor(clRed);
    c->MoveTo(4, 0);
    c->LineTo(4, 10);
    // XOR with red flips only the low byte: 0x102030 becomes 0x1020CF and white becomes 0xFFFF00.
    // Drawing the same line again flips the byte back.
    EXPECT_EQ(bmp.Pixel(4, 2), TColor(0x102030 ^ 0x0000FF));
    EXPECT_EQ(bmp.Pixel(4, 5), TColor(0xFFFFFF ^ 0x0000FF));
    c->MoveTo(4, 0);
    c->LineTo(4, 10);
    EXPECT_EQ(bmp.Pixel(4, 2), TColor(0x102030));
    EXPECT_EQ(bmp.Pixel(4, 5), clWhite);
}

TEST(Canvas, CopyModePaintOrsTheSourceIntoTheDestination) {
    TBitmap src(4, 4), dst(4, 4);
    src.Canvas()->Brush()->SetColor(TColor(0x0000F0));
    src.Canvas()->FillRect({0, 0, 4, 4});
    dst.Canvas()->Brush()->SetColor(TColor(0x00300F));
    dst.Canvas()->FillRect({0, 0, 4, 4});
    dst.Canvas()->SetCopyMode(cmSrcPaint);
    dst.Canvas()->CopyRect({0, 0, 2, 4}, *src.Canvas(), {0, 0, 2, 4});
    // Source paint ORs the colours: 0x0000F0 | 0x00300F = 0x0030FF. Column 2 lies outside the
    // copied rectangle and keeps its 0x00300F.
    EXPECT_EQ(dst.Pixel(1, 1), TColor(0x0030FF));
    EXPECT_EQ(dst.Pixel(2, 1), TColor(0x00300F));
    dst.Canvas()->SetCopyMode(cmSrcCopy);
    dst.Canvas()->CopyRect({2, 0, 4, 4}, *src.Canvas(), {0, 0, 2, 4});
    EXPECT_EQ(dst.Pixel(3, 3), TColor(0x0000F0));
}

TEST(Bitmap, ScanLinesAreTheDibRows) {
    TBitmap bmp(5, 3);
    bmp.Canvas()->SetPixels(2, 1, TColor(0x112233)); // blue 0x11, green 0x22, red 0x33
    uint32_t* row = bmp.ScanLine(1);
    // A row holds 32-bit pixels with blue in the low byte, so the bytes of TColor 0x112233 appear
    // reversed as 0x332211. Writing 0x00ABCDEF gives red 0xAB, green 0xCD and blue 0xEF, which
    // reads back as TColor 0xEFCDAB.
    EXPECT_EQ(row[2] & 0xFFFFFF, 0x332211u);
    row[4] = 0x00ABCDEF;
    EXPECT_EQ(bmp.Pixel(4, 1), TColor(0xEFCDAB));
    // Rows lie top-down and back to back: two rows of 5 pixels are 10 pixels apart. Indexes
    // outside 0..2 throw.
    EXPECT_EQ(bmp.ScanLine(2) - bmp.ScanLine(0), 10);
    EXPECT_THROW(bmp.ScanLine(3), Exception);
    EXPECT_THROW(bmp.ScanLine(-1), Exception);
}

TEST(Bitmap, AResizeKeepsTheTopLeftContent) {
    TBitmap bmp(6, 6);
    bmp.Canvas()->Brush()->SetColor(clRed);
    bmp.Canvas()->FillRect({0, 0, 6, 6});
    bmp.SetSize(3, 2);
    EXPECT_EQ(bmp.Pixel(2, 1), clRed);
    bmp.SetSize(8, 8);
    // Pixels cut off by the shrink do not return when the bitmap grows again: (3, 1) and (0, 2)
    // come back white.
    EXPECT_EQ(bmp.Pixel(2, 1), clRed);
    EXPECT_EQ(bmp.Pixel(3, 1), clWhite);
    EXPECT_EQ(bmp.Pixel(0, 2), clWhite);
}

TEST(Bitmap, AnEmptyBitmapTakesDrawingAsNothing) {
    TBitmap empty, target(4, 4);
    TCanvas* c = empty.Canvas();
    int changes = 0;
    empty.OnChange = [&](TObject*) { ++changes; };
    c->Brush()->SetColor(clRed);
    c->FillRect({0, 0, 10, 10});
    c->MoveTo(0, 0);
    c->LineTo(5, 5);
    c->Polyline({{0, 0}, {3, 3}});
    c->TextOut(0, 0, "x");
    c->SetPixels(0, 0, clRed);
    c->CopyRect({0, 0, 4, 4}, *target.Canvas(), {0, 0, 4, 4});
    // A bitmap with no size ignores every drawing call and announces no change. Reading a pixel
    // gives clNone.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(c->Pixels(0, 0), clNone);
    EXPECT_EQ(empty.Pixel(0, 0), clNone);
    EXPECT_GT(c->TextHeight("x"), 0); // measuring still works
    // Copying from an empty bitmap leaves the target as it was.
    target.Canvas()->CopyRect({0, 0, 4, 4}, *c, {0, 0, 4, 4});
    EXPECT_EQ(target.Pixel(1, 1), clWhite);
}

TEST(Canvas, WideTextDrawsTheMicroSignAsOneCharacter) {
    TBitmap bmp(60, 30);
    TCanvas* c = bmp.Canvas();
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-16);
    const int mu = c->TextExtentW(L"\u00B5").X;
    EXPECT_GT(mu, 0);
    // The width of "µV" is the sum of its two characters' widths, so U+00B5 is measured as a
    // single character.
    EXPECT_EQ(c->TextExtentW(L"\u00B5V").X, mu + c->TextExtentW(L"V").X);
    // The glyph is drawn: some pixel of its cell changes colour.
    c->Brush()->SetColor(clBlack);
    c->FillRect({0, 0, 60, 30});
    c->Font()->SetColor(clWhite);
    c->TextOutW(2, 2, L"\u00B5");
    // TextOutW leaves the pen at the end of the drawn text.
    EXPECT_EQ(c->PenPos().X, 2 + mu);
    int lit = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            lit += bmp.Pixel(x, y) != clBlack;
    // The glyph lights more than 3 but fewer than 200 of the 1800 pixels.
    EXPECT_GT(lit, 3);
    EXPECT_LT(lit, 200);
}

TEST(Font, SizeAndHeightFollowEachOther) {
    TFont f;
    f.SetSize(12);
    // Height is the negative pixel height derived from the point size, 12 * ppi / 72; at 96 pixels
    // per inch that is -16. Size reads back as 12.
    EXPECT_EQ(f.Height(), -MulDiv(12, ScreenPixelsPerInch(), 72));
    EXPECT_EQ(f.Size(), 12);
    int changes = 0;
    f.OnChange = [&](TGraphicsObject*) { ++changes; };
    f.SetStyle({fsBold});
    f.SetStyle({fsBold});
    // Setting the same style a second time announces no change.
    EXPECT_EQ(changes, 1);
}

TEST(Canvas, TextMeasuresWithTheCanvasFont) {
    TBitmap bmp(50, 50);
    TCanvas* c = bmp.Canvas();
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-10);
    int small = c->TextWidth("Hello");
    c->Font()->SetHeight(-20);
    // Text is measured with the canvas's current font, so a taller font measures wider.
    EXPECT_GT(c->TextWidth("Hello"), small);
    EXPECT_GT(c->TextHeight("Hello"), 10);
}

} // namespace
