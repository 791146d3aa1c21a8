/*
 * Implements the gauge. Each published setter goes through Assign, which stores the value and
 * repaints only when it changes. Paint draws an optional black frame, then the background, then
 * the filled part whose width comes from GaugeFilledWidth. Last, unless ShowText is off, it draws
 * the percentage from GaugePercent, which reuses the same width formula with a bar 100 wide.
 */
#include "Gauges.h"

#include "TypInfo.h"

#include <algorithm>

LB_IMPLEMENT_CLASS(TCGauge)
void TCGauge::Publish(TPublisher<TCGauge>& p) {
    p.Prop("ShowText", &TCGauge::SetShowText);
    p.Prop("BorderStyle", &TCGauge::SetBorderStyle);
    p.Prop("ForeColor", &TCGauge::SetForeColor);
    p.Prop("BackColor", &TCGauge::SetBackColor);
    p.Prop("MinValue", &TCGauge::SetMinValue);
    p.Prop("MaxValue", &TCGauge::SetMaxValue);
    p.Prop("Progress", &TCGauge::SetProgress);
}

// An empty or inverted range, or a bar with no width, returns 0 before clamp, which needs minValue
// <= maxValue. The product is taken in 64 bits, so progress times width cannot overflow int.
// Example: width 98, range 0..200, progress 50 gives 50*98/200 = 24, truncated.
int GaugeFilledWidth(int width, int minValue, int maxValue, int progress) {
    if (maxValue <= minValue || width <= 0) return 0;
    const long long done = std::clamp(progress, minValue, maxValue) - minValue;
    return int(done * width / (maxValue - minValue));
}

// Truncated like the width: range 0..3 at progress 2 gives 200/3 = 66.
int GaugePercent(int minValue, int maxValue, int progress) {
    return GaugeFilledWidth(100, minValue, maxValue, progress);
}

TCGauge::TCGauge(TComponent* AOwner) : TGraphicControl(AOwner) {
    // Keeps the position and only sets the default 100x100 size.
    SetBounds(Left(), Top(), 100, 100);
}

namespace {

// An unchanged value returns early, so setting the same Progress again triggers no repaint.
template <typename T> void Assign(TCGauge& gauge, T& field, T value) {
    if (field == value) return;
    field = value;
    gauge.Invalidate();
}

} // namespace

void TCGauge::SetShowText(bool value) {
    Assign(*this, FShowText, value);
}
void TCGauge::SetBorderStyle(TBorderStyle value) {
    Assign(*this, FBorderStyle, value);
}
void TCGauge::SetForeColor(TColor value) {
    Assign(*this, FForeColor, value);
}
void TCGauge::SetBackColor(TColor value) {
    Assign(*this, FBackColor, value);
}
void TCGauge::SetMinValue(int value) {
    Assign(*this, FMinValue, value);
}
void TCGauge::SetMaxValue(int value) {
    Assign(*this, FMaxValue, value);
}
void TCGauge::SetProgress(int value) {
    Assign(*this, FProgress, value);
}

void TCGauge::Paint() {
    TCanvas& c = *Canvas();
    TRect inner = ClientRect();
    // The whole client area is filled black, then the inner rectangle shrinks by one pixel on each
    // side. The background fill then covers everything except that one-pixel border.
    if (FBorderStyle == bsSingle) {
        c.Brush()->SetColor(clBlack);
        c.FillRect(inner);
        inner = {inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1};
    }
    // Measured on the inner width, so the filled part stays inside the frame.
    const int filled = GaugeFilledWidth(inner.Width(), FMinValue, FMaxValue, FProgress);
    c.Brush()->SetColor(FBackColor);
    c.FillRect(inner);
    c.Brush()->SetColor(FForeColor);
    c.FillRect({inner.Left, inner.Top, inner.Left + filled, inner.Bottom});
    if (!FShowText) return;
    const std::string text = std::to_string(GaugePercent(FMinValue, FMaxValue, FProgress)) + "%";
    c.Font()->Assign(*Font());
    HDC dc = c.Handle();
    // With a transparent background the text draws over both the filled and the empty part without
    // a box behind it.
    SetBkMode(dc, TRANSPARENT);
    RECT r{inner.Left, inner.Top, inner.Right, inner.Bottom};
    DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
