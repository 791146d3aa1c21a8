/*
 * Works out the meter face: GetPixel maps a scale fraction a (0 at the left end, 1 at the right)
 * and a radius factor b onto the arc, and the builders return fractions with tick lengths or label
 * texts for the main scale and the outer S-unit, microvolt and field-strength scales. Each outer
 * scale places a level by its fraction between its bounds, drops levels outside them, and returns
 * nothing when the range is unusable.
 */
#include "Mysmeterscale.h"

#include "SysUtils.h"

#include <algorithm>
#include <cmath>

// Rows are in ascending dBm order, which the S-unit readout's linear search relies on.
const TSUnitRow SUnitRows[15] = {
    {-120, "1"},     {-114, "2"},     {-108, "3"},     {-102, "4"},     {-96, "5"},
    {-90, "6"},      {-84, "7"},      {-78, "8"},      {-72, "9"},      {-62, "9+10dB"},
    {-52, "9+20dB"}, {-42, "9+30dB"}, {-32, "9+40dB"}, {-22, "9+50dB"}, {-12, "9+60dB"},
};

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double CoordinateLimit = 1 << 28;

// NaN maps to 0 and other values are clamped to ±2^28, so the int conversion cannot overflow.
int Truncated(double v) {
    if (std::isnan(v)) return 0;
    return int(std::trunc(std::clamp(v, -CoordinateLimit, CoordinateLimit)));
}

bool Within(double v, double lo, double hi) {
    return lo <= v && v <= hi;
}

} // namespace

TFacePoint GetPixel(double a, double b, const TFaceShape& s) {
    // a = 0 gives 4π/5 (144°) and a = 1 gives π/5 (36°), so the scale sweeps 108° from left to
    // right.
    const double angle = (Pi - Pi / 5) - a * (Pi - 2 * Pi / 5);
    double k = s.CurvePercent;
    if (s.ShowOuterScale) k *= 0.8;
    double h = s.Height;
    if (s.ShowDBM) {
        h = s.Height - 6;
        k *= 0.9;
    }
    // Example: Width 220 with b = 1 gives a horizontal radius of 100 around x = 110.
    return {Truncated(std::cos(angle) * (s.Width * b * 5 * (1.0 / 11)) + s.Width / 2),
            Truncated(s.Height - std::sin(angle) * (h * k * 0.01 * b))};
}

bool UsableScale(double Lo, double Hi) {
    // The difference is checked too, since two large finite values of opposite sign can overflow
    // it.
    return std::isfinite(Lo) && std::isfinite(Hi) && Lo != Hi && std::isfinite(Hi - Lo);
}

double ScaleFraction(double V, double Lo, double Hi) {
    return (V - Lo) / (Hi - Lo);
}

int EffectiveBigTicks(int NumBigTicks) {
    return std::clamp(NumBigTicks, 2, 500);
}

int EffectiveSmallTicks(int SmallTicksPerBig) {
    return std::clamp(SmallTicksPerBig, 1, 50);
}

std::vector<TScaleTick> ScaleTicks(int NumBigTicks, int SmallTicksPerBig) {
    const double step = 1.0 / (EffectiveBigTicks(NumBigTicks) - 1);
    const int small = EffectiveSmallTicks(SmallTicksPerBig);
    std::vector<TScaleTick> ticks;
    for (double t = 0; t < 1; t += step) {
        ticks.push_back({t, 0.14});
        const double s = step / small;
        int count = 0; // a sum that rounds the other way adds at most one tick
        // Example: 6 big ticks and 5 small give step 0.2, with small ticks at 0.04, 0.08, 0.12 and
        // 0.16 after each big one.
        for (double u = t + s; t + step > u && count <= small; u += s, ++count)
            ticks.push_back({u, 0.07});
    }
    ticks.push_back({1.0, 0.14});
    return ticks;
}

std::vector<double> LabelFractions(int NumBigTicks) {
    const double step = 1.0 / (EffectiveBigTicks(NumBigTicks) - 1);
    std::vector<double> r;
    for (double v = 0; v <= 1; v += step)
        r.push_back(v);
    return r;
}

double SUnitLevel(int Row, bool Under30MHz) {
    // Example: S9 at -72 dBm becomes -92 when Under30MHz is set.
    return SUnitRows[Row].DBm - (Under30MHz ? 20 : 0);
}

std::vector<TScaleTick> SUnitTicks(double Min, double Max, bool Under30MHz) {
    std::vector<TScaleTick> ticks;
    if (!UsableScale(Min, Max)) return ticks;
    for (int i = 0; i <= 12; ++i) {
        const double v = SUnitLevel(i, Under30MHz);
        if (Within(v, Min, Max))
            ticks.push_back({ScaleFraction(v, Min, Max), i % 2 ? -0.07 : -0.14});
    }
    return ticks;
}

std::vector<TScaleLabel> SUnitLabels(double Min, double Max, bool Under30MHz) {
    std::vector<TScaleLabel> labels;
    if (!UsableScale(Min, Max)) return labels;
    for (int i = 0; i <= 13; ++i) {
        // Produces labels S1, S3, S5, S7 and S9, then +10 to +50 for rows 9 to 13 with the flag
        // set.
        if (i < 9 && i % 2) continue;
        const double v = SUnitLevel(i, Under30MHz);
        if (!Within(v, Min, Max)) continue;
        labels.push_back({ScaleFraction(v, Min, Max),
                          i > 8 ? "+" + std::to_string((i - 8) * 10) : SUnitRows[i].Label, i > 8});
    }
    return labels;
}

double MicrovoltLevel(double Microvolts, bool PeakToPeak) {
    const double v = PeakToPeak ? Microvolts / (std::sqrt(2.0) * 2) : Microvolts;
    // µV² times 1e-12 gives V², and times 20 gives mW into 50 ohms: 1 µV comes to about -107 dBm.
    return 10 * std::log10(20 * v * v * 1e-12);
}

std::vector<TScaleTick> MicrovoltTicks(double Min, double Max, bool PeakToPeak) {
    std::vector<TScaleTick> ticks;
    for (const TScaleLabel& l : MicrovoltLabels(Min, Max, PeakToPeak))
        ticks.push_back({l.A, -0.07});
    return ticks;
}

std::vector<TScaleLabel> MicrovoltLabels(double Min, double Max, bool PeakToPeak) {
    std::vector<TScaleLabel> labels;
    if (!UsableScale(Min, Max)) return labels;
    for (int j = -1; j <= 3; ++j) {
        const double d = MicrovoltLevel(std::pow(10.0, j), PeakToPeak);
        if (Within(d, Min, Max))
            labels.push_back(
                {ScaleFraction(d, Min, Max), FormatFloat("0.#####", std::pow(10.0, j)), false});
    }
    return labels;
}

std::vector<TScaleTick> FieldStrengthTicks(double FSMin, double FSMax) {
    std::vector<TScaleTick> ticks;
    for (const TScaleLabel& l : FieldStrengthLabels(FSMin, FSMax))
        ticks.push_back({l.A, -0.07});
    return ticks;
}

std::vector<TScaleLabel> FieldStrengthLabels(double FSMin, double FSMax) {
    std::vector<TScaleLabel> labels;
    if (!UsableScale(FSMin, FSMax)) return labels;
    for (int j = -1; j <= 7; j += 2) {
        const double v = std::pow(10.0, j);
        // The labels 0.1, 10, 1000, 1e5 and 1e7 sit at -20, 20, 60, 100 and 140 dB.
        const double d = 20 * std::log10(v);
        if (Within(d, FSMin, FSMax))
            labels.push_back({ScaleFraction(d, FSMin, FSMax), FormatFloat("0.#####", v), false});
    }
    return labels;
}

std::string ValueLabelText(double V) {
    return FormatFloat("###", V);
}
