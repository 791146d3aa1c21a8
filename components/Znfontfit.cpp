/*
 * FitFontHeight calls widthAt once per size, one step at a time, so it probes at most height minus
 * minimum sizes.
 */
#include "Znfontfit.h"

#include <algorithm>
#include <cstdlib>

int FitFontHeight(int height, int minimum, int space, const std::function<int(int h)>& widthAt) {
    const int sign = height < 0 ? -1 : 1;
    int magnitude = std::abs(height);
    while (magnitude > minimum && widthAt(sign * magnitude) > space)
        --magnitude;
    return sign * magnitude;
}

int SmallFontSize(int size, int percent) {
    const int magnitude = std::abs(size);
    if (magnitude == 0) return 0;
    // For example, 10 points at 70 percent gives 700 / 100 = 7; at 5 percent it gives 0, which is
    // raised to 1.
    const int scaled = std::clamp(magnitude * std::clamp(percent, 0, 100) / 100, 1, magnitude);
    return size < 0 ? -scaled : scaled;
}
