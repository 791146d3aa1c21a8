/*
 * A panel gauge that draws a back bar, a fore bar and the value text. Its setters keep Min ≤
 * Current ≤ Max and GaugePercent within 0..100. Most setters then draw at once through
 * DrawIfShowing, while Indent only invalidates. DrawGauge fills the inset area with the panel
 * colour and draws a back bar GaugePercent of its width. Over it go a fore bar scaled by Current's
 * place in the range, the right-aligned value and the after-draw callback. Paint lets the panel
 * paint itself before drawing the gauge.
 */
#include "Zngauge.h"

#include "TypInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

LB_IMPLEMENT_CLASS(TznGauge)
void TznGauge::Publish(TPublisher<TznGauge>& p) {
    p.Prop("Min", &TznGauge::SetMin);
    p.Prop("Max", &TznGauge::SetMax);
    p.Prop("Current", &TznGauge::SetCurrent);
    p.Prop("ForeColor", &TznGauge::SetForeColor);
    p.Prop("BackColor", &TznGauge::SetBackColor);
    p.Prop("GaugePercent", &TznGauge::SetGaugePercent);
    p.Prop("Indent", &TznGauge::SetIndent);
    p.Prop("OnAfterDraw", &TznGauge::SetOnAfterDraw);
}

TznGauge::TznGauge(TComponent* AOwner) : TznCustomPanel(AOwner) {}

void TznGauge::ClampCurrent() {
    // std::clamp needs FMin <= FMax; SetMin and SetMax keep that by moving the other bound first.
    FCurrent = std::clamp(FCurrent, FMin, FMax);
}

void TznGauge::SetMin(int value) {
    if (value == FMin) return;
    FMin = value;
    // Raising Min above Max drags Max along: with Max 100, SetMin(150) leaves Min, Max and Current
    // all 150.
    FMax = std::max(FMax, value);
    ClampCurrent();
    DrawIfShowing();
}

void TznGauge::SetMax(int value) {
    if (value == FMax) return;
    FMax = value;
    FMin = std::min(FMin, value);
    ClampCurrent();
    DrawIfShowing();
}

void TznGauge::SetCurrent(int value) {
    if (value == FCurrent) return;
    FCurrent = value;
    ClampCurrent();
    DrawIfShowing();
}

void TznGauge::SetForeColor(TColor value) {
    if (value == FForeColor) return;
    FForeColor = value;
    DrawIfShowing();
}

void TznGauge::SetBackColor(TColor value) {
    if (value == FBackColor) return;
    FBackColor = value;
    DrawIfShowing();
}

void TznGauge::SetGaugePercent(int value) {
    value = std::clamp(value, 0, 100);
    if (value == FGaugePercent) return;
    FGaugePercent = value;
    DrawIfShowing();
}

void TznGauge::SetIndent(int value) {
    if (value == FIndent) return;
    FIndent = value;
    // DrawGauge paints only inside the inset, so a changed Indent needs the whole panel repainted,
    // not a gauge drawn over the old one.
    Invalidate();
}

void TznGauge::DrawIfShowing() {
    if (!HandleAllocated() || !Showing()) return;
    // Outside a paint the drawing takes a context of the window and gives it back at once, rather
    // than holding it until the program is idle.
    const bool painting = Canvas()->HandleAllocated();
    DrawGauge();
    // The handle is dropped only when this call acquired it; during a paint the canvas keeps it.
    if (!painting) Canvas()->SetHandle(nullptr);
}

void TznGauge::Paint() {
    // The inherited paint draws the panel and its bevel before the gauge goes over it.
    inherited::Paint();
    DrawGauge();
}

void TznGauge::DrawGauge() {
    // The gauge sits inside the bevel plus Indent on all four sides.
    const int inset = AdjustBevel() + FIndent;
    const TRect r = ClientRect().Inflated(-inset, -inset);
    if (r.IsEmpty()) return;
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    // Shares are rounded to the nearest pixel, halves to the even neighbour.
    TRect back = r;
    // Example: a width of 201 at 80 percent gives 160.8, which rounds to 161 pixels.
    back.Right = back.Left + int(std::nearbyint(r.Width() * FGaugePercent / 100.0));
    c->Brush()->SetColor(FBackColor);
    c->FillRect(back);
    TRect bar = back;
    // An empty range (Max = Min) shows an empty bar.
    bar.Right = bar.Left;
    if (FMax != FMin)
        bar.Right += int(std::nearbyint(double(back.Width()) * (double(FCurrent) - FMin) /
                                        (double(FMax) - FMin)));
    c->Brush()->SetColor(FForeColor);
    c->FillRect(bar);
    // A clear brush keeps the bars visible behind the text.
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    c->Font()->Assign(*Font());
    const std::string text = std::to_string(FCurrent);
    RECT rc = r.ToRECT();
    DrawTextA(c->Handle(), text.c_str(), int(text.size()), &rc,
              DrawTextBiDiModeFlags(DT_RIGHT | DT_VCENTER | DT_SINGLELINE));
    // The callback gets the back bar's rectangle, not the full inset area.
    if (FOnAfterDraw) FOnAfterDraw(this, c, back);
}

namespace Zngauge {
void Register() {
    RegisterComponents("ZNComponents", {&TznGauge::StaticClass()});
}
} // namespace Zngauge
