/*
 * Maps between frequencies, levels and pixels, and keeps the graph's window and sample indexes in
 * range. Frequency sums and products go through TInt128 before ToInt64 narrows them, and x
 * coordinates are clamped to CoordinateLimit by ClampCoordinate.
 */
#include "Mygraphcoords.h"

#include "Int128.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int CoordinateLimit = 1 << 28;

int ClampCoordinate(TInt128 v) {
    if (v < TInt128(-CoordinateLimit)) return -CoordinateLimit;
    if (v > TInt128(CoordinateLimit)) return CoordinateLimit;
    // The checks above ensure that only values within the limit reach ToInt.
    return v.ToInt();
}

} // namespace

int GraphX(int64_t Freq, int64_t ViewStart, int64_t ViewSpan, int PW) {
    if (ViewSpan <= 0) return 0;
    // For example, Freq 150, ViewStart 100, ViewSpan 100 and PW 201 give (50 x 200 + 50) / 100 =
    // 100, the middle pixel.
    const TInt128 scaled =
        (TInt128(Freq) - ViewStart) * TInt128(int64_t(PW) - 1) + TInt128(ViewSpan / 2);
    return ClampCoordinate(scaled.Div(ViewSpan));
}

int GraphY(double Value, double Lo, double Hi, int PT, int PH) {
    const double share = (Value - Lo) / (Hi - Lo) * PH;
    // Tested after the division, so a NaN or infinite share, including the one from Hi == Lo,
    // lands on the bottom edge. For example, -80 on -130..-30 with PT 15 and PH 200 gives 115.
    if (!(Hi > Lo) || !std::isfinite(share)) return PT + PH;
    const double clamped =
        std::clamp(std::trunc(share), -double(CoordinateLimit), double(CoordinateLimit));
    return PT + PH - int(clamped);
}

int64_t FrequencyAtX(int X, int64_t ViewStart, int64_t ViewSpan, int PW) {
    if (PW <= 1) return ViewStart;
    // Reverses the GraphX example: X 100 gives 100 + 100 x 100 / 200 = 150.
    return (TInt128(ViewStart) + (TInt128(X) * ViewSpan).Div(int64_t(PW) - 1)).ToInt64();
}

int64_t SnapToStep(int64_t F, int64_t Step) {
    if (Step <= 0) return F;
    const TInt128 f(F);
    // With a floor remainder, F -250 and Step 100 give g -300 and upper -200. Both are 50 away, so
    // -300 is kept.
    const TInt128 g = f - f.FloorRem(Step);
    const TInt128 upper = g + Step;
    const bool upperNearer = upper - f < f - g;
    if ((upperNearer || !g.FitsInt64()) && upper.FitsInt64()) return upper.ToInt64();
    return g.ToInt64();
}

int64_t GridFrequency(int64_t Start, int64_t Index, int64_t Step) {
    return (TInt128(Start) + TInt128(Index) * Step).ToInt64();
}

int64_t SampleIndexOf(int64_t Freq, int64_t Start, int64_t Step) {
    if (Step == 0) return 0;
    return (TInt128(Freq) - Start).Div(Step).ToInt64();
}

std::optional<int32_t> LineCapacity(int64_t Start, int64_t Stop, int64_t Step) {
    if (Step <= 0) return std::nullopt;
    const TInt128 capacity = (TInt128(Stop) - Start).Div(Step);
    if (capacity > TInt128(INT32_MAX) || capacity < TInt128(INT32_MIN)) return std::nullopt;
    // Stop at or below Start gives a capacity of 1, so a line always has room for one sample.
    return std::max(capacity.ToInt(), 1);
}

int32_t StoreIndex(int32_t Index, int32_t Length) {
    // Index equal to Length also appends.
    return Index < 0 || Index > Length ? Length : Index;
}

double ClampToScale(double Value, double Lo, double Hi) {
    // Tested first because every comparison with NaN is false, so NaN would otherwise pass through
    // unchanged.
    if (std::isnan(Value) || Value < Lo) return Lo;
    return Value > Hi ? Hi : Value;
}

int64_t ViewCentre(int64_t ViewStart, int64_t ViewSpan) {
    return (TInt128(ViewStart) + ViewSpan / 2).ToInt64();
}

int64_t ZoomSpan(int64_t Start, int64_t Stop, int Zoom) {
    // For example, Start 0, Stop 100 MHz and Zoom 4 give 25 MHz; a Zoom of 0 or below counts as 1.
    return (TInt128(Stop) - Start).Div(std::max(Zoom, 1)).ToInt64();
}

int64_t CentredStart(int64_t Centre, int64_t Span) {
    return (TInt128(Centre) - Span / 2).ToInt64();
}

int64_t SampleViewStart(int64_t F, int64_t ViewSpan, int64_t Start, int64_t Stop) {
    // The upper clamp is applied last, so a span wider than Start..Stop yields Stop - ViewSpan,
    // below Start. For example, Start 0, Stop 100, span 40 and F 90 give 70, clamped to 60.
    TInt128 p = TInt128(F) - ViewSpan / 2;
    if (p < TInt128(Start)) p = Start;
    const TInt128 last = TInt128(Stop) - ViewSpan;
    if (p > last) p = last;
    return p.ToInt64();
}
