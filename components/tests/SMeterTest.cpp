// The signal-strength meter: setters that rebuild or only invalidate, the face after the 2 x 2
// reduction, the needle written back into the frame, the readout, squelch and disabled states,
// and renderings at several positions and scales.
#include "ControlRendering.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "Mysmeter.h"
#include "ShownFormTest.h"

#include <cmath>

namespace {

bool Near(TColor a, TColor b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Pixels of colour c (within a tolerance) in a rectangle.
int Count(TBitmap& bmp, TRect r, TColor c, int tolerance = 0) {
    int n = 0;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, bmp.Height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, bmp.Width()); ++x)
            n += Near(bmp.Pixel(x, y), c, tolerance);
    return n;
}

TEST(SMeter, ClampedSettersAndNaN) {
    TmySMeter m(nullptr);
    m.SetBounds(0, 0, 200, 100);
    m.SetPos(2000);
    EXPECT_EQ(m.Position(), 1300);
    m.SetPos(100);
    EXPECT_EQ(m.Position(), 300);
    m.SetPos(std::nan(""));
    m.SetSquelch(std::nan(""));
    m.SetFSValue(std::nan(""));
    EXPECT_EQ(m.Position(), 300);
    EXPECT_EQ(m.Squelch(), -50); // the constructor's value, outside 300..1300
    m.SetFSValue(5);             // FSMin = FSMax = 0
    EXPECT_EQ(m.FSValue(), 0);
}

TEST(SMeter, TheDefaultFaceAfterTheReduction) {
    TmySMeter m(nullptr);
    m.SetBounds(0, 0, 200, 100);
    TBitmap& face = *m.ScaleBitmap();
    ASSERT_EQ(face.Width(), 200);
    ASSERT_EQ(face.Height(), 100);
    // The arc passes the top of the face at (100, 23): the pen of 3 double-size pixels leaves
    // fully yellow pixels and averaged ones at its edges; no squelch red anywhere (-0.35).
    EXPECT_GT(Count(face, {98, 20, 103, 26}, clYellow), 3);
    EXPECT_GT(Count(face, {90, 18, 110, 28}, TColor(0x007F7F), 0x30), 0); // a half-covered edge
    EXPECT_EQ(Count(face, {0, 0, 200, 100}, clRed, 0x20), 0);
    // The left end at (26, 55) and the right at (173, 55).
    EXPECT_GT(Count(face, {24, 53, 29, 58}, clYellow), 0);
    EXPECT_GT(Count(face, {171, 53, 176, 58}, clYellow), 0);
}

TEST(SMeter, TheNeedleIsWrittenBackIntoTheFrame) {
    TmySMeter m(nullptr);
    m.SetBounds(0, 0, 200, 100);
    m.SetPos(800); // fraction 0.5: from (100, 100) to (100, 16)
    auto bmp = Render(&m, "mysmeter_800dbm");
    // Fully covered cells take the needle colour exactly, the face pixels beside it stay.
    EXPECT_GT(Count(*bmp, {99, 40, 102, 80}, clWhite), 30);
    EXPECT_EQ(bmp->Pixel(90, 60), clBlack);
    EXPECT_GT(Count(*bmp, {98, 14, 103, 19}, clWhite, 0x80), 0); // the tip
    EXPECT_EQ(Count(*bmp, {98, 0, 103, 12}, clWhite, 0x80), 0);
    // The readout "800.0 dBm" at the lower right, in BigFont's colour, measured in that font.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*m.GetBigFont());
    const TPoint size = probe.Canvas()->TextExtentW(L"800.0 dBm");
    const TRect readout{200 - size.X - 2, 100 - m.ReadoutHeight(), 198, 100};
    EXPECT_EQ(m.ReadoutHeight(), probe.Canvas()->TextExtentW(L"0123456789\u00B5Vdbm").Y);
    EXPECT_GT(Count(*bmp, readout, clYellow), 10);
    EXPECT_EQ(Count(*bmp, {0, 80, readout.Left - 1, 100}, clYellow), 0);
}

TEST(SMeter, SquelchColoursTheArcMarksAndColoursTheNeedle) {
    TmySMeter m(nullptr);
    m.SetBounds(0, 0, 200, 100);
    m.SetMin(-130);
    m.SetMax(-10);
    m.SetSquelch(-70); // half the scale
    m.SetPos(-100);
    auto bmp = Render(&m, "mysmeter_squelched");
    EXPECT_GT(Count(*m.ScaleBitmap(), {24, 40, 60, 58}, clRed), 3);   // left of the squelch
    EXPECT_EQ(Count(*m.ScaleBitmap(), {140, 40, 176, 58}, clRed), 0); // right of it
    // "squelched" at the lower left in red, the needle red.
    EXPECT_GT(Count(*bmp, {0, 75, 80, 100}, clRed), 5);
    m.SetDefeat(true);
    bmp = Render(&m, "mysmeter_defeat");
    EXPECT_EQ(Count(*m.ScaleBitmap(), {24, 40, 60, 58}, clRed), 0);
    EXPECT_EQ(Count(*bmp, {0, 75, 60, 100}, clRed), 0);
}

TEST(SMeter, DisablingRedrawsTheFaceAndRemovesReadoutAndNeedle) {
    TmySMeter m(nullptr);
    m.SetBounds(0, 0, 200, 100);
    m.SetDisColor(TColor(0x606060));
    m.SetPos(800);
    m.SetEnabled(false);
    auto bmp = Render(&m, "mysmeter_disabled");
    EXPECT_EQ(Count(*bmp, {0, 0, 200, 100}, clYellow, 0x20), 0);
    EXPECT_EQ(Count(*bmp, {0, 0, 200, 100}, clWhite, 0x20), 0);
    EXPECT_GT(Count(*bmp, {98, 20, 103, 26}, TColor(0x606060)), 3);
    m.SetEnabled(true);
    bmp = Render(&m, "mysmeter_enabled");
    EXPECT_GT(Count(*bmp, {99, 40, 102, 80}, clWhite), 30);
}

TEST(SMeter, OuterScalesAndTheirReadouts) {
    TmySMeter m(nullptr);
    m.SetBounds(0, 0, 240, 130);
    m.SetMin(-130);
    m.SetMax(-10);
    m.SetSquelch(-130);
    m.SetShowDBM(false);
    m.SetShowSUnits(true);
    m.SetPos(-11);
    auto bmp = Render(&m, "mysmeter_sunits");
    EXPECT_GT(Count(*bmp, {0, 0, 240, 130}, clRed), 10); // red outer ticks and +10..+50
    m.SetShowSUnits(false);
    m.SetShowUV(true);
    m.SetPos(-47);
    Render(&m, "mysmeter_microvolts");
    m.SetShowUV(false);
    m.SetShowUVM(true);
    m.FSMin = 0;
    m.FSMax = 120;
    m.SetFSValue(59.9);
    m.DrawBackground();
    Render(&m, "mysmeter_fieldstrength");
}

TEST(SMeter, DegenerateSettingsNeitherHangNorFail) {
    TmySMeter m(nullptr);
    m.SetBounds(0, 0, 200, 100);
    m.SetMin(500);
    m.SetMax(500); // empty range: no labels, no squelch colouring, no needle
    m.SetBigTicks(0);
    m.SetSmallTicks(-4);
    m.SetBigTicks(2000000000);
    m.SetSmallTicks(2000000000);
    m.SetCurvePercent(2000000000); // the needle is clipped to the control
    m.SetShowDBM(false);
    m.SetShowUVM(true); // FSMin = FSMax = 0: the field-strength face, no labels
    auto bmp = Render(&m, "mysmeter_degenerate");
    EXPECT_EQ(bmp->Width(), 200);
    m.SetMax(INFINITY);
    m.SetShowUVM(false);
    m.SetShowDBM(true);
    Render(&m, "mysmeter_infinite");
    TmySMeter empty(nullptr); // no size yet: nothing drawn, nothing fails
    empty.SetPos(600);
    empty.DrawBackground();
}

TEST(SMeter, ReadFromAFormResourceInItsPropertyOrder) {
    Mysmeter::Register();
    auto* f = new TForm(nullptr);
    ReadComponentText(f,
                      "object F: TForm\n"
                      " object M: TmySMeter\n"
                      "  Width = 200\n  Height = 100\n  Color = clNavy\n"
                      "  Font.Name = 'Arial'\n  BigFont.Height = -16\n  NumBigTicks = 7\n"
                      "  Max = -10\n  Min = -130\n  Position = -60\n  CurvePercent = 80\n"
                      "  FSValue = 50\n  FSMax = 120\n  FSMin = 0\n  ShowSUnits = True\n"
                      " end\n"
                      "end",
                      "t");
    auto* m = dynamic_cast<TmySMeter*>(f->FindComponent("M"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Color(), clNavy);
    EXPECT_EQ(m->GetFont()->Name(), "Arial");
    EXPECT_EQ(m->GetBigFont()->Height(), -16);
    EXPECT_EQ(m->NumBigTicks(), 7);
    EXPECT_EQ(m->Min(), -130);
    EXPECT_EQ(m->Position(), -60);
    EXPECT_EQ(m->CurvePercent(), 80);
    EXPECT_EQ(m->FSValue(), 0); // clamped against the limits in force before they were read
    EXPECT_EQ(m->FSMax, 120);
    EXPECT_TRUE(m->ShowSUnits());
    EXPECT_TRUE(m->ShowDBM());
    f->Free();
}

struct SMeterShown : TShownFormTest {};

TEST_F(SMeterShown, PositionOnlyInvalidatesAndSquelchRebuilds) {
    auto* m = new TmySMeter(Form);
    m->SetParent(Form);
    m->SetBounds(0, 0, 200, 100);
    ShowForm();
    ASSERT_FALSE(PendingPaint(m));
    m->SetPos(500); // the stored value: nothing
    EXPECT_FALSE(PendingPaint(m));
    m->SetPos(800);
    EXPECT_TRUE(PendingPaint(m));
    Application->ProcessMessages();
    // On the screen, as in the frame: the vertical needle of 800 over the face (drawn at three
    // times the size two small pixels up and left, so its fully covered column is x = 99).
    HDC dc = GetDC(m->Handle());
    for (int x = 95; x < 106; ++x)
        EXPECT_EQ(GetPixel(dc, x, 60), ColorToRGB(m->FrameBitmap()->Pixel(x, 60))) << x;
    EXPECT_EQ(GetPixel(dc, 99, 60), ColorToRGB(clWhite));
    EXPECT_EQ(GetPixel(dc, 90, 60), ColorToRGB(clBlack));
    ReleaseDC(m->Handle(), dc);
    const TRect top{95, 18, 106, 28};
    const int yellow = Count(*m->ScaleBitmap(), top, clYellow);
    ASSERT_GT(yellow, 3);
    m->SetNeedleColor(clAqua); // invalidates, the face stays
    EXPECT_TRUE(PendingPaint(m));
    EXPECT_EQ(Count(*m->ScaleBitmap(), top, clYellow), yellow);
    Application->ProcessMessages();
    m->SetSquelch(1000); // rebuilds: the top of the arc turns red
    EXPECT_EQ(Count(*m->ScaleBitmap(), top, clYellow), 0);
    EXPECT_GT(Count(*m->ScaleBitmap(), top, clRed), 3);
    EXPECT_TRUE(PendingPaint(m));
}

} // namespace
