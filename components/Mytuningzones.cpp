/*
 * Holds the tuning pad's arithmetic, with no drawing: the step tables, the layout of the parts,
 * the zone scale, the mapping of a pad position or bar to a step, and the readout's text and
 * position. TmyTuningPad calls PadLayout on resize, ScaleHalfWidth and ZoneOffset while painting
 * the ruler, and the step and readout functions on mouse moves.
 */
#include "Mytuningzones.h"

#include "Znfrequencytext.h"

#include <algorithm>
#include <cstdlib>

const std::array<int, PadZoneCount> PadSteps = {
    0, 1, 10, 100, 1000, 5000, 6250, 10000, 12500, 20000, 25000, 30000, 50000, 100000, 1000000};
const std::array<int, BarCount> BarSteps = {-10000, -6250, -5000, -1000, -100, -10,  -1,
                                            1,      10,    100,   1000,  5000, 6250, 10000};

bool IsLabelledZone(int Zone) {
    return Zone == 4 || Zone == 7 || Zone == 12;
}

TPadLayout PadLayout(int W, int H, int f) {
    TPadLayout l{};
    const int ruler = f + 5;
    // a is each bar's cell. The bar is 4 narrower than its cell, and the row of 14 cells is
    // centred. For W = 200: a = 14, bar = 10, and bar i starts at 4 + 14 i.
    int a = W / 14;
    if (a < 3) a = 4;
    const int pad = std::max(0, H - ruler - a - f - 2);
    l.Ruler = {0, 0, W, ruler};
    l.Pad = {0, ruler, W, pad};
    l.Readout = {0, ruler + pad, W, f + 2};
    const int bar = std::max(0, a - 4);
    for (int i = 0; i < BarCount; ++i)
        l.Bars[i] = {(W - 14 * a) / 2 + a * i + 2, ruler + pad + f + 2 + 3, bar, bar};
    return l;
}

int ScaleHalfWidth(int W) {
    return W / 2 / 15 * 15;
}

int ZoneOffset(int Zone, int HalfWidth) {
    return Zone * HalfWidth / 14;
}

int PadStep(int X, int Width, int HalfWidth, bool Reverse) {
    const int a = X - Width / 2;
    if (a == 0) return 0;
    int zone = PadZoneCount - 1;
    if (HalfWidth > 0) {
        // The nearest zone, a half rounding up; 64-bit so a far position cannot overflow.
        const long long z = (std::llabs(a) * 14LL + HalfWidth / 2) / HalfWidth;
        zone = static_cast<int>(std::min<long long>(z, PadZoneCount - 1));
    }
    const int step = a < 0 ? -PadSteps[zone] : PadSteps[zone];
    return Reverse ? -step : step;
}

int BarOfTag(int Tag) {
    const int bar = Tag - FirstBarTag;
    return bar >= 0 && bar < BarCount ? bar : -1;
}

int BarStep(int Bar, bool Reverse) {
    return Reverse ? -BarSteps[Bar] : BarSteps[Bar];
}

std::string ReadoutText(int Step) {
    const std::string s = Freq2str(Step);
    return s.starts_with('-') ? s : "+" + s;
}

int ReadoutLeft(int P, int TextWidth, int WidePlus, int Width) {
    const int half = WidePlus / 2;
    if (P < half) P = half;
    // This clamp comes after the left one, so a strip narrower than the text ends up aligned to
    // its right edge.
    if (half + P > Width) P = Width - half;
    return P - half + WidePlus - TextWidth;
}
