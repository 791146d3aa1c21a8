// The scroll bar beside an owner-drawn list: shown only while the list has more rows below its
// fixed rows than fit, and then ranging over every top row the list can take (Min = the fixed
// rows, Length 1, so Max - Length is the last top row).
#pragma once

#include <cstdint>

struct TListScroll {
    bool Shown = false;
    int64_t Max = 0;
};

TListScroll ListScroll(int rowCount, int fixedRows, int visibleRows);
