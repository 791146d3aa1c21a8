// The sweep graph's coordinates and frequency window, apart from its controls: frequencies are
// signed 64-bit hertz, worked out through 128-bit intermediates so that no sum or product
// overflows; results that leave the 64-bit range end at its nearest end.
#pragma once

#include <cstdint>
#include <optional>

// x within the plot area for freq: 0 at the view start, PW - 1 at the view end, rounded
// (((freq - viewStart) x (PW - 1) + viewSpan / 2) / viewSpan, truncated). 0 when the view span
// is not positive. Kept within +-2^28 so that drawing far outside the plot stays exact enough.
int GraphX(int64_t Freq, int64_t ViewStart, int64_t ViewSpan, int PW);

// y of a level on a scale lo..hi: PT + PH at lo, PT at hi (trunc toward zero). An empty or
// non-finite scale, or a value that is not a number, gives the bottom edge PT + PH.
int GraphY(double Value, double Lo, double Hi, int PT, int PH);

// The frequency under plot-area x: ViewStart + x x ViewSpan / (PW - 1), truncated; the view
// start when the plot area is 1 pixel wide or less.
int64_t FrequencyAtX(int X, int64_t ViewStart, int64_t ViewSpan, int PW);

// The multiple of Step (counted from 0 Hz) nearest to f; exactly half-way stays at the lower
// one. The remainder is a floor remainder, so negative frequencies snap the same way. A Step
// of 0 or less leaves f as it is; a nearer multiple beyond the 64-bit range is not taken.
int64_t SnapToStep(int64_t F, int64_t Step);

// Start + Index x Step.
int64_t GridFrequency(int64_t Start, int64_t Index, int64_t Step);

// (Freq - Start) / Step truncated toward zero: the sample index of a frequency; 0 for Step 0.
int64_t SampleIndexOf(int64_t Freq, int64_t Start, int64_t Step);

// The capacity of a line on Start..Stop in steps of Step, (Stop - Start) / Step: nothing when it
// does not fit a signed 32-bit integer or Step is not positive. Below 1 it becomes 1.
std::optional<int32_t> LineCapacity(int64_t Start, int64_t Stop, int64_t Step);

// Where a sample's store index lands: Index below 0 appends (Length), beyond Length is Length.
int32_t StoreIndex(int32_t Index, int32_t Length);

// A level clamped to a line's scale: below Lo, or not a number, becomes Lo; above Hi becomes Hi.
double ClampToScale(double Value, double Lo, double Hi);

// The middle of the view: ViewStart + ViewSpan / 2.
int64_t ViewCentre(int64_t ViewStart, int64_t ViewSpan);

// The view span for Zoom (at least 1) over Start..Stop: (Stop - Start) / Zoom.
int64_t ZoomSpan(int64_t Start, int64_t Stop, int Zoom);

// The view start that puts Centre in the middle of a span: Centre - Span / 2.
int64_t CentredStart(int64_t Centre, int64_t Span);

// The view start that shows frequency F in the middle after a stored sample, kept within
// Start .. Stop - ViewSpan.
int64_t SampleViewStart(int64_t F, int64_t ViewSpan, int64_t Start, int64_t Stop);
