#include "LevelEdits.h"

void FillLevels(LevelArray& levels, int from, int to, double value) {
    for (int raw = from; raw <= to; ++raw)
        levels[raw] = value;
}

void OffsetLevels(LevelArray& levels, int from, int to, double offset) {
    for (int raw = from; raw <= to; ++raw) {
        const double level = levels[raw] + offset;
        levels[raw] = level < -140 ? -140 : level >= 0 ? 0.0 : level;
    }
}

namespace {

bool IsSet(double level) {
    return level != 0.0;
}

// The levels strictly between i and j, on the line from levels[i] to levels[j], rounded to
// 0.1 dB by truncating (value x 10 - 0.5): halves go away from zero for negative levels.
void InterpolateRange(LevelArray& levels, int i, int j) {
    const double vi = levels[i];
    const double step = (levels[j] - vi) / (j - i);
    for (int k = 1; k < j - i; ++k) {
        const long double tenths = static_cast<long long>((vi + k * step) * 10 - 0.5);
        levels[i + k] = static_cast<double>(tenths * 0.1L);
    }
}

} // namespace

void InterpolateLevels(LevelArray& levels) {
    int i = 0;
    while (i < 256 && !IsSet(levels[i]))
        ++i;
    if (i == 256) return;
    for (int k = 0; k < i; ++k)
        levels[k] = levels[i];
    for (;;) {
        int j = i + 1;
        while (j < 256 && !IsSet(levels[j]))
            ++j;
        if (j == 256) {
            for (int k = i + 1; k < 256; ++k)
                levels[k] = levels[i];
            return;
        }
        if (j > i + 1) InterpolateRange(levels, i, j);
        i = j;
    }
}
