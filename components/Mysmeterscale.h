// The signal-strength meter's face, apart from its control: the point of the face for a scale
// position, the tick and label positions of the scales as running sums, the outer scales
// (S-units, microvolts, field strength) and the S-unit table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TFacePoint {
    int X = 0, Y = 0;
    bool operator==(const TFacePoint&) const = default;
};

// What shapes the face's ellipse.
struct TFaceShape {
    int Width = 0, Height = 0; // the scale bitmap's current size
    int CurvePercent = 90;
    bool ShowDBM = true,
         ShowOuterScale = false; // ShowOuterScale: ShowUV, ShowSUnits, ShowDBUVM or ShowUVM
};

// The point of the face at scale fraction a (0 left end, 1 right end) and radius factor b (1 the
// arc, 0 the middle of the bottom edge). Coordinates truncate toward zero and are kept within
// +-2^28.
TFacePoint GetPixel(double a, double b, const TFaceShape& Shape);

// One row of the S-unit table.
struct TSUnitRow {
    int32_t DBm;
    const char* Label;
};
extern const TSUnitRow SUnitRows[15];

// True when lo..hi is a usable scale: finite and not empty. Fractions of an unusable scale are
// never formed.
bool UsableScale(double Lo, double Hi);
// (v - lo) / (hi - lo); only for a usable scale.
double ScaleFraction(double V, double Lo, double Hi);

// The tick counts in use: NumBigTicks within 2..500 and SmallTicksPerBig within 1..50, so
// that the tick loops always end (more would not show on any face).
int EffectiveBigTicks(int NumBigTicks);
int EffectiveSmallTicks(int SmallTicksPerBig);

struct TScaleTick {
    double A;      // scale fraction
    double Length; // > 0 inside the arc, < 0 outside it
};

// The scale's ticks in drawing order: each big tick (0.14) at the running sum t of 1 /
// (NumBigTicks - 1) while t < 1, the small ticks (0.07) of its interval as running sums, and the
// closing big tick at 1.
std::vector<TScaleTick> ScaleTicks(int NumBigTicks, int SmallTicksPerBig);

// The value labels' fractions: the running sum r of the big tick step while r <= 1.
std::vector<double> LabelFractions(int NumBigTicks);

// The dBm of S-unit row i on the scale: 20 dB lower below 30 MHz.
double SUnitLevel(int Row, bool Under30MHz);

// The outer S-unit ticks: rows 0 to 12 within Min..Max, -0.07 for odd rows, -0.14 for even.
std::vector<TScaleTick> SUnitTicks(double Min, double Max, bool Under30MHz);

struct TScaleLabel {
    double A;
    std::string Text;
    bool Red; // the rows above S9
};

// The outer S-unit labels: rows 0 to 13 where the row is 9 or above or even, within Min..Max;
// "+10" to "+50" above S9.
std::vector<TScaleLabel> SUnitLabels(double Min, double Max, bool Under30MHz);

// The dBm of a microvolt value into 50 ohms: 10 log10(20 V^2 1e-12), V first divided by
// 2 sqrt(2) when PeakToPeak.
double MicrovoltLevel(double Microvolts, bool PeakToPeak);

// The decades 0.1 to 1000 uV within Min..Max: ticks (-0.07) and labels ("0.1" to "1000").
std::vector<TScaleTick> MicrovoltTicks(double Min, double Max, bool PeakToPeak);
std::vector<TScaleLabel> MicrovoltLabels(double Min, double Max, bool PeakToPeak);

// The field-strength decades 0.1 to 10^7 uV/m (-20 to 140 dBuV/m) within FSMin..FSMax.
std::vector<TScaleTick> FieldStrengthTicks(double FSMin, double FSMax);
std::vector<TScaleLabel> FieldStrengthLabels(double FSMin, double FSMax);

// A value label: the value rounded to an integer, no text when it rounds to 0.
std::string ValueLabelText(double V);
