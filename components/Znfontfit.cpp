#include "Znfontfit.h"

#include <cstdlib>

int FitFontHeight(int height, int minimum, int space, const std::function<int(int h)>& widthAt) {
    const int sign = height < 0 ? -1 : 1;
    int magnitude = std::abs(height);
    while (magnitude > minimum && widthAt(sign * magnitude) > space)
        --magnitude;
    return sign * magnitude;
}
