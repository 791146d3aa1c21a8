#include "ListScroll.h"

TListScroll ListScroll(int rowCount, int fixedRows, int visibleRows) {
    if (rowCount - fixedRows <= visibleRows) return {};
    // Example: 30 rows, 1 fixed and 10 visible give Max 21, so the last top row is 20.
    return {true, int64_t(rowCount) - visibleRows + 1};
}
