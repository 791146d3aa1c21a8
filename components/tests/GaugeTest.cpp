// The bar gauge: bar widths, clamping, the setters' drawing and the after-draw event.
#include "ControlRendering.h"
#include "ShownFormTest.h"
#include "Zngauge.h"

namespace {

// The probe counts after-draw calls and keeps the last rectangle. The handler captures this, so
// the probe must outlive every draw that uses it.
struct TGaugeProbe {
    int Calls = 0;
    TRect Rect;
    TGraugeAfterDraw Handler() {
        return [this](TznGauge*, TCanvas*, TRect r) { ++Calls, Rect = r; };
    }
};

// Current is set after Max and Min, so it is clamped against the final range rather than a passing
// one.
void Configure(TznGauge& g, int w, int h, int bevel, int percent, int min, int max, int current) {
    g.SetBounds(0, 0, w, h);
    g.SetBevelStyle(bsGradientInner);
    g.SetBevelWidth(bevel);
    g.SetGaugePercent(percent);
    g.SetMax(max);
    g.SetMin(min);
    g.SetCurrent(current);
    g.SetColor(TColor(0x404040));
    g.SetForeColor(clLime);
    g.SetBackColor(clNavy);
}

// Width 209 minus two bevels of 2 leaves an inner width of 205. The back bar is 88% of 205, which
// is 180.4, so 180, spanning x 2 to 181. The value bar is a share of the back bar: 128/255 of 180
// is 90.35, so 90, which makes x 2 to 91 lime and 92 to 181 navy. From 182 on the gauge colour
// shows.
TEST(Gauge, BarsAreSharesOfTheInnerRectangle) {
    TznGauge g(nullptr);
    Configure(g, 209, 19, 2, 88, 0, 255, 128);
    TGaugeProbe probe;
    g.SetOnAfterDraw(probe.Handler());
    auto bmp = Render(&g, "gauge_209x19");
    ASSERT_EQ(probe.Calls, 1);
    EXPECT_EQ(probe.Rect, (TRect{2, 2, 182, 17})); // back bar 180 of 205 (180.4)
    EXPECT_EQ(bmp->Pixel(2, 3), clLime);
    EXPECT_EQ(bmp->Pixel(91, 3), clLime); // value bar 90 (90.35)
    EXPECT_EQ(bmp->Pixel(92, 3), clNavy);
    EXPECT_EQ(bmp->Pixel(181, 3), clNavy);
    EXPECT_EQ(bmp->Pixel(182, 3), TColor(0x404040));
}

TEST(Gauge, SharesRoundHalvesToEven) {
    struct TCase {
        int InnerWidth, Percent, Min, Max, Current, Back, Bar;
    };
    const TCase cases[] = {
        {50, 25, 0, 100, 100, 12, 12}, // 12.5 -> 12
        {54, 25, 0, 100, 100, 14, 14}, // 13.5 -> 14
        {40, 100, 0, 8, 1, 40, 5},     // 5
        {40, 100, 0, 16, 1, 40, 2},    // 2.5 -> 2
        {40, 100, 0, 16, 3, 40, 8},    // 7.5 -> 8
        {40, 0, 0, 100, 50, 0, 0},     // no back bar, no value bar
        {40, 100, 5, 5, 5, 40, 0},     // Max = Min: an empty bar
        {40, 100, -10, 10, 0, 40, 20},
    };
    for (const TCase& c : cases) {
        TznGauge g(nullptr);
        // A bevel of 0 makes the inner width the whole control width.
        Configure(g, c.InnerWidth, 10, 0, c.Percent, c.Min, c.Max, c.Current);
        TRect bar{};
        g.SetOnAfterDraw([&](TznGauge*, TCanvas* canvas, TRect r) {
            // The rectangle passed to the event is the back bar, so its width is the back share.
            EXPECT_EQ(r.Width(), c.Back);
            // The value bar ends where the lime stops.
            int x = r.Left;
            while (x < r.Right && canvas->Pixels(x, 1) == clLime)
                ++x;
            bar = {r.Left, r.Top, x, r.Bottom};
        });
        Render(&g, "gauge_share");
        EXPECT_EQ(bar.Width(), c.Bar) << c.InnerWidth << " " << c.Percent << " " << c.Current;
    }
}

// The setters keep Min <= Current <= Max and GaugePercent within 0 to 100. Moving one end past the
// other drags it along, and Current follows. SetCurrent(-5) giving 0 shows the default Min is 0.
TEST(Gauge, RangeSettersKeepMinMaxAndCurrentInOrder) {
    TznGauge g(nullptr);
    g.SetMax(255);
    g.SetCurrent(300);
    EXPECT_EQ(g.Current(), 255);
    g.SetCurrent(-5);
    EXPECT_EQ(g.Current(), 0);
    g.SetCurrent(100);
    g.SetMax(50); // Current follows
    EXPECT_EQ(g.Current(), 50);
    g.SetMax(-10); // Min moves down with Max
    EXPECT_EQ(g.Min(), -10);
    EXPECT_EQ(g.Current(), -10);
    g.SetMin(20); // Max moves up with Min
    EXPECT_EQ(g.Max(), 20);
    EXPECT_EQ(g.Current(), 20);
    g.SetGaugePercent(150);
    EXPECT_EQ(g.GaugePercent(), 100);
    g.SetGaugePercent(-1);
    EXPECT_EQ(g.GaugePercent(), 0);
}

TEST(Gauge, NoInnerAreaDrawsNothingAndCallsNoEvent) {
    TznGauge g(nullptr);
    // A height of 4 with two bevels of 2 leaves an inner height of 0.
    g.SetBounds(0, 0, 30, 4);
    g.SetBevelWidth(2);
    TGaugeProbe probe;
    g.SetOnAfterDraw(probe.Handler());
    Render(&g, "gauge_no_room");
    EXPECT_EQ(probe.Calls, 0);
    g.SetIndent(-1); // a negative indent widens the area again
    Render(&g, "gauge_negative_indent");
    EXPECT_EQ(probe.Calls, 1);
}

// Setters on a gauge whose form has no window neither create a handle nor call the event. The
// values still reach the first paint.
TEST(Gauge, SettersNeverCreateAWindowAndThePaintShowsTheValue) {
    TForm form(nullptr);
    TznGauge* g = new TznGauge(&form);
    g->SetParent(&form);
    TGaugeProbe probe;
    g->SetOnAfterDraw(probe.Handler());
    g->SetCurrent(40);
    g->SetForeColor(clRed);
    EXPECT_FALSE(g->HandleAllocated());
    EXPECT_FALSE(form.HandleAllocated());
    EXPECT_EQ(probe.Calls, 0);
    auto bmp = Render(g, "gauge_unshown");
    EXPECT_EQ(probe.Calls, 1);
    EXPECT_EQ(bmp->Pixel(g->AdjustBevel(), g->Height() / 2), clRed);
}

using GaugeOnForm = TShownFormTest;

// While the form shows, a setter that changes the value draws at once and calls the event
// synchronously, with no paint left pending. An unchanged value draws nothing, SetIndent only
// invalidates, and a hidden form only stores the value.
TEST_F(GaugeOnForm, SettersDrawAtOnceWhileShowing) {
    auto* g = new TznGauge(Form);
    g->SetParent(Form);
    Configure(*g, 120, 20, 2, 100, 0, 100, 0);
    g->SetBounds(10, 10, 120, 20);
    TGaugeProbe probe;
    g->SetOnAfterDraw(probe.Handler());
    ShowForm();
    ASSERT_FALSE(PendingPaint(g));
    const int before = probe.Calls;
    g->SetCurrent(50);
    EXPECT_EQ(probe.Calls, before + 1);
    EXPECT_FALSE(PendingPaint(g)); // drawn, not invalidated
    HDC dc = GetDC(g->Handle());
    // The inner width is 120 - 4 = 116, and a percent of 100 makes the back bar the full width.
    // Half of it is 58 pixels, offsets 0 to 57, so offset 57 is lime and offset 59 lies past the
    // bar.
    EXPECT_EQ(TColor(GetPixel(dc, 2 + 57, 3)), clLime); // half of the 116 inner pixels
    EXPECT_EQ(TColor(GetPixel(dc, 2 + 59, 3)), clNavy);
    ReleaseDC(g->Handle(), dc);
    g->SetCurrent(50); // unchanged: no drawing
    EXPECT_EQ(probe.Calls, before + 1);
    g->SetCurrent(100);
    g->SetCurrent(300); // differs from the stored 100, clamps back to it: still drawn
    EXPECT_EQ(g->Current(), 100);
    // Both SetCurrent(100) and the clamped SetCurrent(300) drew, which makes three calls since
    // before.
    EXPECT_EQ(probe.Calls, before + 3);
    g->SetIndent(1); // invalidates instead
    EXPECT_TRUE(PendingPaint(g));
    Form->Hide();
    g->SetCurrent(10); // not showing: stored only
    EXPECT_EQ(probe.Calls, before + 3);
    EXPECT_EQ(g->Current(), 10);
}

} // namespace
