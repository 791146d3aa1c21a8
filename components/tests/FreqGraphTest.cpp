// The sweep graph: lines and samples, the frequency window, the cursor and the top label, and
// its drawing read back from the plot's bitmap.
#include "ControlRendering.h"
#include "FormReader.h"
#include "Myfreqgraph.h"
#include "Myimage.h"
#include "Myscrollbar.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

constexpr TColor Background = clBlack;

struct GraphFixture : ::testing::Test {
    TmyFreqGraph* G = new TmyFreqGraph(nullptr);
    void TearDown() override { G->Free(); }
    TBitmap* Plot() const { return G->Plot()->Bitmap(); }
    const TGraphLayout& L() const { return G->Layout(); }
    // A graph large enough to lay out.
    void Size() { G->SetBounds(0, 0, 420, 260); }
    void Move(int x, int y = 60) { G->Plot()->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    // Non-background pixels in a rectangle of the plot.
    int Lit(TRect r) const {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += Plot()->Pixel(x, y) != Background;
        return n;
    }
};

TEST_F(GraphFixture, ANewGraphAndItsFirstLine) {
    EXPECT_EQ(G->GetStart(), 88000000);
    EXPECT_EQ(G->GetEnd(), 108000000);
    EXPECT_EQ(G->Step(), 1000000);
    EXPECT_EQ(G->GetPos(), 88000000);
    EXPECT_EQ(G->Zoom(), 1);
    EXPECT_EQ(G->Width(), 200);
    EXPECT_EQ(G->Height(), 50);
    EXPECT_EQ(G->CursorX(), -1);
    EXPECT_EQ(G->AddGraphLine("L", "dBm", clRed, false), 0);
    EXPECT_EQ(G->GetLinesCount(), 1);
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(G->AddSample(0, -100 + i, false), 0) << i; // 88 to 108 MHz
    EXPECT_EQ(G->AddSample(0, -50, false), -2);
    EXPECT_EQ(G->GetLineLen(0), 21);
    EXPECT_EQ(G->GetSample(0, 108000000), -80);
}

TEST_F(GraphFixture, SamplesAreAppendedClampedAndReadBack) {
    G->AddGraphLine("a", "", clRed, false);
    G->AddGraphLine("b", "", clLime, true);
    for (int i = 0; i < 3; ++i)
        G->AddSample(0, -100, false);
    EXPECT_EQ(G->ChangeSample(0, 7, -90, false), 0); // no gaps: stored at 3
    EXPECT_EQ(G->GetLineLen(0), 4);
    EXPECT_EQ(G->GetSample(0, 91000000), -90);
    EXPECT_EQ(G->SetSample(0, 80000000, -95, false), 0); // below Start: appended
    EXPECT_EQ(G->GetSampleIndex(0, 4), -95);
    EXPECT_EQ(G->ChangeSample(0, 0, -200, false), 0);
    EXPECT_EQ(G->GetSample(0, 88000000), -130);
    EXPECT_EQ(G->ChangeSample(0, 1, std::nan(""), false), 0);
    EXPECT_EQ(G->GetSample(0, 89000000), -130);
    EXPECT_EQ(G->AddSample(1, -5, false), 0);
    EXPECT_EQ(G->GetSample(1, 88000000), 0);        // AltMin
    EXPECT_EQ(G->GetSample(0, 88000000 - 1), -130); // less than a step below: sample 0
    EXPECT_EQ(G->GetSample(0, 87000000), -131);
    EXPECT_EQ(G->GetSample(0, 100000000), -131);
    EXPECT_EQ(G->GetSample(5, 88000000), -131);
    EXPECT_EQ(G->ChangeSample(-1, 0, 1, false), -1);
    EXPECT_EQ(G->ChangeSample(2, 0, 1, false), -1);
    EXPECT_EQ(G->ClearGraphLine(0), 0);
    EXPECT_EQ(G->GetLineLen(0), 0);
    EXPECT_EQ(G->ClearGraphLine(2), -1);
    // Out-of-range line properties.
    EXPECT_FALSE(G->GetShowLine(9));
    EXPECT_EQ(G->GetLineColor(9), clBlack);
    G->SetLinePos(1, 42);
    EXPECT_EQ(G->GetLinePos(1), 42);
    EXPECT_EQ(G->GetLinePos(9), 0);
}

TEST_F(GraphFixture, ALineThatDoesNotFitThirtyTwoBitsIsNotAdded) {
    ASSERT_TRUE(G->SetRange(0, int64_t(1) << 40, 1));
    EXPECT_EQ(G->AddGraphLine("huge", "", clRed, false), -1);
    EXPECT_EQ(G->GetLinesCount(), 0);
    ASSERT_TRUE(G->SetRange(INT64_MIN, INT64_MAX, 1)); // no overflow on the way
    EXPECT_EQ(G->AddGraphLine("huge", "", clRed, false), -1);
}

TEST_F(GraphFixture, ZoomNarrowsTheViewAroundItsCentre) {
    Size();
    G->SetZoom(4);
    EXPECT_EQ(G->ScrollBar()->Length(), 5000000);
    EXPECT_EQ(G->GetPos(), 95500000);
    G->SetZoom(0);
    EXPECT_EQ(G->Zoom(), 1);
    EXPECT_EQ(G->ScrollBar()->Length(), 20000000);
    // More zoom than the range has hertz: a view span of 0 draws nothing and fails nothing.
    ASSERT_TRUE(G->SetRange(0, 3, 1));
    G->AddGraphLine("a", "", clRed, false);
    G->SetZoom(4);
    EXPECT_EQ(G->ScrollBar()->Length(), 0);
    EXPECT_EQ(G->AddSample(0, -60, true), 0);
    Move(L().PL + 3);
    EXPECT_EQ(G->GetX(2), 0);
}

TEST_F(GraphFixture, SetRangeTrimsToWholeStepsAndRefusesTooFew) {
    G->AddGraphLine("a", "", clRed, false);
    EXPECT_FALSE(G->SetRange(0, 150, 100));
    EXPECT_FALSE(G->SetRange(10, 10, 1));
    EXPECT_FALSE(G->SetRange(0, 1000, 0));
    EXPECT_EQ(G->GetLinesCount(), 1);
    EXPECT_TRUE(G->SetRange(0, 1050, 100));
    EXPECT_EQ(G->GetEnd(), 1000);
    EXPECT_EQ(G->GetLinesCount(), 0);
    G->AddGraphLine("a", "", clRed, false);
    G->SetZoom(2);
    EXPECT_TRUE(G->SetRange(0, 1000, 100)); // the same: lines and zoom stay
    EXPECT_EQ(G->GetLinesCount(), 1);
    EXPECT_EQ(G->Zoom(), 2);
    EXPECT_TRUE(G->SetRange(0, 1050, 100));
    EXPECT_EQ(G->GetLinesCount(), 0);
    EXPECT_EQ(G->Zoom(), 1);
}

TEST_F(GraphFixture, RangeAndStepChangesDeleteTheLines) {
    G->AddGraphLine("a", "", clRed, false);
    G->SetStart(88000000);
    EXPECT_EQ(G->GetLinesCount(), 1);
    G->SetStart(87000000);
    EXPECT_EQ(G->GetLinesCount(), 0);
    G->AddGraphLine("a", "", clRed, false);
    G->SetStep(0); // ignored
    G->SetStep(-5);
    EXPECT_EQ(G->Step(), 1000000);
    EXPECT_EQ(G->GetLinesCount(), 1);
    G->SetStep(500000);
    EXPECT_EQ(G->GetLinesCount(), 0);
}

TEST_F(GraphFixture, LevelSettersKeepTheOrderAndIgnoreNonFiniteValues) {
    G->SetMin(-20.0);
    EXPECT_EQ(G->Max(), -19.0);
    G->SetMax(-40.0);
    EXPECT_EQ(G->Min(), -41.0);
    G->SetMin(std::nan(""));
    G->SetMax(INFINITY);
    G->SetAltMin(-INFINITY);
    EXPECT_EQ(G->Min(), -41.0);
    EXPECT_EQ(G->Max(), -40.0);
    EXPECT_EQ(G->AltMin(), 0.0);
}

TEST_F(GraphFixture, TheConstructorsSizeDrawsNothing) {
    // 200 x 50: the plot area has no height, so the plot stays as the bitmap was made.
    EXPECT_LE(L().PH, 0);
    EXPECT_EQ(Plot()->Pixel(10, 10), clWhite);
    // An empty level range draws axes but no level ticks.
    Size();
    G->SetMin(-30);
    G->SetMax(-30);
    EXPECT_EQ(G->Min(), -30);
    EXPECT_EQ(Plot()->Pixel(L().PL, L().PT + 1), clWhite); // the axis
}

TEST_F(GraphFixture, AxesTicksAndLabelsAreDrawnWhereTheLayoutSays) {
    Size();
    TCanvas* c = G->Plot()->GetCanvas();
    ASSERT_GT(L().PH, 0);
    EXPECT_EQ(L().TH, c->TextHeight("0123456789"));
    // The level axis includes its start and excludes its end; the bottom axis likewise.
    EXPECT_EQ(Plot()->Pixel(L().PL, L().PT), clWhite);
    EXPECT_EQ(Plot()->Pixel(L().PL, L().PT + L().PH - 1), clWhite);
    EXPECT_EQ(Plot()->Pixel(L().PL + L().PW - 1, L().PT + L().PH), clWhite);
    EXPECT_NE(Plot()->Pixel(L().PL + L().PW, L().PT + L().PH), clWhite);
    // A level tick at Min (the bottom) and its label left of it, measured in the plot's font.
    const int y = G->GetY(-130, false);
    EXPECT_EQ(Plot()->Pixel(L().PL - 3, y), clWhite);
    const int w = c->TextWidth(FormatFloat(L().LevelFormat, -130.0));
    EXPECT_GT(Lit({L().PL - w - 7, y - L().TH / 2, L().PL - 7, y - L().TH / 2 + L().TH}), 5);
    // Frequency ticks at multiples of FS below the axis.
    const int axis = G->Plot()->Height() - L().BM;
    const int x = G->GetX(96000000 / L().FS * L().FS + L().FS);
    EXPECT_EQ(Plot()->Pixel(L().PL + x, axis + 2), clWhite);
    // Dotted grid lines: some pixels of a vertical one in the grid colour, some not.
    int grid = 0;
    for (int yy = L().PT; yy < L().PT + L().PH; ++yy)
        grid += Plot()->Pixel(L().PL + x, yy) == TColor(0x008000);
    EXPECT_GT(grid, L().PH / 4);
    EXPECT_LT(grid, L().PH);
    G->SetShowGrid(false);
    for (int yy = L().PT; yy < L().PT + L().PH; ++yy)
        ASSERT_EQ(Plot()->Pixel(L().PL + x, yy), Background) << yy;
    EXPECT_EQ(Plot()->Pixel(L().PL + x, axis + 2), clWhite); // the tick stays
}

TEST_F(GraphFixture, LinesAreOredOntoThePlot) {
    Size();
    G->SetShowGrid(false);
    G->AddGraphLine("a", "", TColor(0x0000C0), false);
    for (int i = 0; i <= 20; ++i)
        G->AddSample(0, -80, false);
    G->DrawGrid();
    const int y = G->GetY(-80, false);
    const int x = L().PL + G->GetX(98000000);
    EXPECT_EQ(Plot()->Pixel(x, y), TColor(0x0000C0));
    // Over the level axis the colours combine: white OR red stays white; lines are cut at the
    // plot area's left edge.
    EXPECT_EQ(Plot()->Pixel(L().PL, y), clWhite);
    G->SetShowLine(0, false);
    EXPECT_EQ(Plot()->Pixel(x, y), Background);
}

TEST_F(GraphFixture, TheXorCursorIsDrawnMovedAndErased) {
    Size();
    G->SetShowGrid(false);
    int64_t tuned = 0;
    int events = 0;
    G->OnVisiTune = [&](TObject* s, int64_t f, TShiftState) {
        EXPECT_EQ(s, G);
        tuned = f;
        ++events;
    };
    const int probeY = L().PT + L().PH / 2;
    Move(L().PL + L().PW / 2);
    ASSERT_EQ(events, 1);
    EXPECT_EQ(tuned % 1000000, 0);
    const int cx = G->CursorX();
    EXPECT_EQ(cx, L().PL + G->GetX(tuned));
    EXPECT_EQ(Plot()->Pixel(cx, probeY), clRed); // red XOR black
    Move(L().PL + L().PW / 4);
    EXPECT_EQ(Plot()->Pixel(cx, probeY), Background); // the old line is gone
    EXPECT_NE(G->CursorX(), cx);
    const int cx2 = G->CursorX();
    G->Plot()->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(G->CursorX(), -1);
    EXPECT_EQ(Plot()->Pixel(cx2, probeY), Background);
    // Outside the plot area's extent nothing happens.
    Move(L().PL - 1);
    Move(L().PL + L().PW);
    EXPECT_EQ(events, 2);
    // Without VisiTune nothing is drawn but the event still fires.
    G->VisiTune = false;
    Move(L().PL + 10);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(G->CursorX(), -1);
}

TEST_F(GraphFixture, TheTopLabelShowsTheCursorAndEachLineAndIsClearedWhole) {
    Size();
    G->ShowTopLabel = true;
    G->AddGraphLine("Level", "dBm", clLime, false);
    G->AddGraphLine("Other", "dB", clAqua, false);
    for (int i = 0; i <= 20; ++i)
        G->AddSample(0, -77.5, false);
    G->DrawGrid();
    const TRect band{L().PL, 0, G->Plot()->Width(), L().PT};
    Move(L().PL + L().PW / 2);
    EXPECT_GT(Lit(band), 20);
    // Texts start at PL + TopLabelSpace; the slots divide the rest of the width.
    const int left = L().PL + G->TopLabelSpace;
    EXPECT_EQ(Lit({L().PL, 0, left, L().PT}), 0);
    const int slot = (G->Plot()->Width() - left) / 3;
    EXPECT_GT(Lit({left + slot, 0, left + 2 * slot, L().PT}), 5);
    G->ClearTopLabel();
    EXPECT_EQ(Lit(band), 0);
}

TEST_F(GraphFixture, AStoredSampleMovesTheViewAndTheCursorAndRestoresTheFlags) {
    Size();
    G->SetZoom(4);
    G->AddGraphLine("a", "", clRed, false);
    for (int i = 0; i < 16; ++i)
        G->AddSample(0, -90, false);
    int64_t tuned = 0;
    G->OnVisiTune = [&](TObject*, int64_t f, TShiftState) { tuned = f; };
    G->VisiTune = false;
    G->ShowTopLabel = true;
    EXPECT_EQ(G->AddSample(0, -60, true), 0); // index 16: 104 MHz
    EXPECT_EQ(G->GetPos(), 101500000);        // 104 MHz in the middle of a 5 MHz view
    EXPECT_EQ(tuned, 104000000);
    EXPECT_NE(G->CursorX(), -1);
    EXPECT_FALSE(G->VisiTune);
    EXPECT_TRUE(G->ShowTopLabel);
    // A throwing handler leaves the flags as they were too.
    G->OnVisiTune = [](TObject*, int64_t, TShiftState) { throw std::runtime_error("x"); };
    EXPECT_THROW(G->AddSample(0, -60, true), std::runtime_error);
    EXPECT_FALSE(G->VisiTune);
    EXPECT_TRUE(G->ShowTopLabel);
}

TEST(FreqGraphResource, PublishedPropertiesAreRead) {
    Myfreqgraph::Register();
    auto* f = new TForm(nullptr);
    ReadComponentText(f,
                      "object F: TForm\n"
                      " object G: TmyFreqGraph\n"
                      "  Width = 400\n  Height = 250\n  TopLabelSpace = 4\n"
                      "  ScrollBarSize = 16\n  ColorBackground = clNavy\n  ShowGrid = False\n"
                      "  VisiTune = False\n  ShowTopLabel = True\n  Font.Name = 'Arial'\n"
                      "  Start = 1000000\n  Stop = 2000000\n  Step = 100000\n"
                      "  Min = -120\n  Max = -20\n  AltMax = 50\n  LegendX = 'MHz'\n"
                      "  FreqLabel = 'F'\n  ShowAlterScale = True\n  Zoom = 2\n"
                      " end\n"
                      "end",
                      "t");
    auto* g = dynamic_cast<TmyFreqGraph*>(f->FindComponent("G"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->TopLabelSpace, 4);
    EXPECT_EQ(g->GetScrollBarSize(), 16);
    EXPECT_EQ(g->ScrollBar()->Top(), 250 - 16);
    EXPECT_EQ(g->ColorBackground(), clNavy);
    EXPECT_FALSE(g->ShowGrid());
    EXPECT_FALSE(g->VisiTune);
    EXPECT_TRUE(g->ShowTopLabel);
    EXPECT_EQ(g->GetFont()->Name(), "Arial");
    EXPECT_EQ(g->GetStart(), 1000000);
    EXPECT_EQ(g->GetEnd(), 2000000);
    EXPECT_EQ(g->Step(), 100000);
    EXPECT_EQ(g->Max(), -20);
    EXPECT_EQ(g->AltMax(), 50);
    EXPECT_EQ(g->LegendX(), "MHz");
    EXPECT_EQ(g->FreqLabel, "F");
    EXPECT_TRUE(g->ShowAlterScale());
    EXPECT_EQ(g->Zoom(), 2);
    EXPECT_EQ(g->ScrollBar()->Length(), 500000);
    EXPECT_EQ(g->Plot()->Bitmap()->Pixel(g->Layout().PL + 5, g->Layout().PT + 5), clNavy);
    f->Free();
}

TEST(FreqGraphRendering, TwoLinesOnTwoScales) {
    TmyFreqGraph* g = new TmyFreqGraph(nullptr);
    g->SetBounds(0, 0, 480, 300);
    g->SetXlegend("MHz");
    g->SetShowAltScale(true);
    g->AddGraphLine("Level", "dBm", clLime, false);
    g->AddGraphLine("SWR", "", clFuchsia, true);
    for (int i = 0; i <= 20; ++i) {
        g->AddSample(0, -100 + 30 * std::sin(i / 3.0), false);
        g->AddSample(1, 40 + 5 * i, false);
    }
    g->DrawGrid();
    auto bmp = Render(g, "myfreqgraph");
    const TGraphLayout& l = g->Layout();
    EXPECT_EQ(bmp->Pixel(l.PL, l.PT + 2), clWhite);
    EXPECT_EQ(bmp->Pixel(l.PL + l.PW, l.PT + 2), TColor(0x800080)); // the alternative axis
    // The alternative line at 98 MHz, ORed over whatever lies beneath it.
    const TColor at = bmp->Pixel(l.PL + g->GetX(98000000), g->GetY(90, true));
    EXPECT_EQ(at & clFuchsia, clFuchsia);
    g->Free();
}

} // namespace
