/*
 * Works out the sweep graph's axes from measured text widths. LayOutGraph sizes the margins and
 * the plot area first; only when there is room and a positive span and step does it call
 * FindFrequencyTicks and LevelStep and derive the label formats. The frequency tick search runs in
 * 128-bit integers, so ViewSpan x 10 cannot overflow. LevelTicks and FrequencyTicks then turn the
 * chosen steps into tick lists for drawing, each capped at TickLimit entries.
 */
#include "Mygraphaxes.h"

#include "Int128.h"
#include "SysUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// No axis gets more ticks than this, whatever the numbers.
constexpr size_t TickLimit = 100000;

int WidthOfLarger(const TTextWidth& Width, double a, double b) {
    return std::max(Width(FloatToStr(a)), Width(FloatToStr(b)));
}

// Number of label slots that fit.
int64_t Slots(int PW, int SW) {
    return PW / std::max(SW, 1);
}

// ViewSpan / FS: the number of tick intervals.
int64_t Intervals(int64_t ViewSpan, TInt128 FS) {
    return TInt128(ViewSpan).Div(FS.ToInt64()).ToInt64();
}

} // namespace

std::string FrequencyLabelFormat(int64_t FS) {
    int n = 0;
    // Counts the decimal digits of FS past the first, up to 6. For example, FS = 250000 gives n =
    // 5 and the format "0.0".
    for (int64_t v = FS; v >= 10 && n < 6; v /= 10)
        ++n;
    return "0." + std::string(6 - n, '0');
}

TFrequencyTicks FindFrequencyTicks(int64_t ViewSpan, int64_t Step, int64_t Stop, int PW,
                                   const TTextWidth& Width) {
    TFrequencyTicks t;
    auto setFormat = [&](TInt128 fs) {
        t.Format = FrequencyLabelFormat(fs.ToInt64());
        // The slot is 5/3 of the width of Stop's label in MHz, so a 60-pixel label gives a
        // 100-pixel slot.
        t.SW = std::max(Width(FormatFloat(t.Format, double(Stop) * 0.000001)) * 5 / 3, 1);
    };
    // Starting at ten times the span gives zero intervals, so the loop divides by ten until the
    // ticks fill the slots.
    TInt128 fs = TInt128(ViewSpan) * 10;
    for (;;) {
        setFormat(fs);
        // Stopping below 10 keeps fs at 1 or more, so neither Div(10) nor Intervals ever meets a
        // zero step.
        if (fs < TInt128(10)) break;
        if (Intervals(ViewSpan, fs) >= Slots(PW, t.SW)) break;
        fs = fs.Div(10);
    }
    // Rounds fs up to a multiple of Step. For example, fs 1000000 and Step 300000 give 1300000 -
    // 100000 = 1200000.
    const int64_t rest = fs.Rem(Step);
    if (rest != 0) fs = fs + Step;
    fs = fs - fs.Rem(Step);
    // Widens the step by 2, then 2.5, then 2 (in all, ten times) while the intervals outnumber the
    // slots. The format is recomputed only after the last widening.
    if (Slots(PW, t.SW) < Intervals(ViewSpan, fs)) fs = fs * 2;
    if (Slots(PW, t.SW) < Intervals(ViewSpan, fs)) fs = (fs * 5).Div(2);
    if (Slots(PW, t.SW) < Intervals(ViewSpan, fs)) {
        fs = fs * 2;
        setFormat(fs);
    }
    t.FS = fs.ToInt64();
    return t;
}

double LevelStep(double Lo, double Hi, int TH, int PH) {
    const double range = Hi - Lo;
    if (!(range > 0) || !std::isfinite(range) || TH <= 0 || PH <= 0) return 0;
    // For example, range 100, TH 12 and PH 300 give log10(4) and a step of 1. The loop below then
    // doubles it to 8, where trunc(108 / 8) = 13 no longer exceeds 300 / 12 = 25.
    double step = std::pow(10.0, std::floor(std::log10(range * TH / PH)));
    if (!(step > 0) || !std::isfinite(step)) return 0;
    for (int i = 0; i < 6; ++i)
        if (std::trunc((range + step) / step) > PH / TH) step *= 2;
    return step;
}

std::string LevelLabelFormat(double Step) {
    // FormatFloat writes the DecimalSeparator, while the pattern takes "." in its place, so the
    // separator is mapped back after the digits become zeros.
    std::string format = FormatFloat("0.####", Step);
    for (char& c : format) {
        if (c >= '0' && c <= '9')
            c = '0';
        else if (c == DecimalSeparator)
            c = '.';
    }
    return format;
}

std::vector<double> LevelTicks(double Lo, double Hi, double Step, bool SkipFirst) {
    std::vector<double> ticks;
    // The Lo + Step == Lo test catches a step too small to advance the sum, which would otherwise
    // repeat Lo up to the cap.
    if (!(Step > 0) || !std::isfinite(Lo) || !std::isfinite(Hi) || Lo + Step == Lo) return ticks;
    for (double v = SkipFirst ? Lo + Step : Lo; v <= Hi && ticks.size() < TickLimit; v += Step)
        ticks.push_back(v);
    return ticks;
}

std::vector<int64_t> FrequencyTicks(int64_t ViewStart, int64_t ViewSpan, int64_t FS) {
    std::vector<int64_t> ticks;
    if (FS <= 0 || ViewSpan < 0) return ticks;
    // The end is formed in 128 bits, so ViewStart + ViewSpan cannot overflow.
    const TInt128 start(ViewStart), end = TInt128(ViewStart) + ViewSpan;
    // The loop begins at start minus its remainder, a multiple of FS. The f >= start test drops
    // any such tick that falls before the view.
    for (TInt128 f = start - start.Rem(FS); f <= end && ticks.size() < TickLimit; f = f + FS)
        if (f >= start) ticks.push_back(f.ToInt64());
    return ticks;
}

int FrequencyLabelLeft(int X, int W, int PL, int PW) {
    const int half = W / 2;
    // For example, X 495, W 40, PL 50 and PW 500 would reach 515, so the label is moved to 509,
    // ending at the plot area's last pixel.
    return X + half > PW ? PL + PW - 1 - 2 * half : PL + X - half;
}

bool LayOutGraph(const TGraphLayoutInput& In, const TTextWidth& Width, TGraphLayout& L) {
    // The left margin is the wider of the Min and Max labels plus 7, widened to fit the Y legend
    // when it is shown, then by ExtraLeft.
    L.PL = WidthOfLarger(Width, In.Min, In.Max) + 7;
    if (In.ShowYlegend) L.PL = std::max(L.PL, Width(In.LegendY));
    L.PL += In.ExtraLeft;
    L.AM = WidthOfLarger(Width, In.AltMin, In.AltMax) + 7 + In.ExtraRight;
    L.TH = std::max(In.TextHeight, 1);
    // The top margin of 1.5 text heights holds the row of texts above the plot.
    L.PT = 3 * L.TH / 2;
    L.BM = L.TH + 5;
    L.LegendWidth = Width(In.LegendX);
    L.PW = In.PlotWidth - L.PL - L.LegendWidth;
    L.PH = In.PlotHeight - L.BM - L.PT;
    if (In.ShowAlterScale) L.PW -= L.AM;
    if (L.PH <= 0 || L.PW <= 0 || In.ViewSpan <= 0 || In.Step <= 0) return false;

    const TFrequencyTicks ticks = FindFrequencyTicks(In.ViewSpan, In.Step, In.Stop, L.PW, Width);
    L.FS = ticks.FS;
    L.FreqFormat = ticks.Format;
    L.SW = ticks.SW;
    L.LS = LevelStep(In.Min, In.Max, L.TH, L.PH);
    L.AS = LevelStep(In.AltMin, In.AltMax, L.TH, L.PH);
    L.LevelFormat = LevelLabelFormat(L.LS);
    L.AltFormat = LevelLabelFormat(L.AS);
    return true;
}
