// The table editor's commands on the 256 levels of one frequency point (dBm, indexed by raw
// reading): fill, offset and interpolation between the levels the operator has set.
#pragma once

#include <array>

using LevelArray = std::array<double, 256>;

// levels[from..to] := value; nothing when from > to. from and to lie in 0..255.
void FillLevels(LevelArray& levels, int from, int to, double value);

// levels[from..to] += offset, each clamped to -140..0; nothing when from > to.
void OffsetLevels(LevelArray& levels, int from, int to, double offset);

// Completes the levels from those that are set (not exactly 0.0): below the first set level and
// above the last one the nearest set level is copied; between two set levels the values are
// interpolated linearly and rounded to 0.1 dB, halves away from zero. Nothing changes when no
// level is set.
void InterpolateLevels(LevelArray& levels);
