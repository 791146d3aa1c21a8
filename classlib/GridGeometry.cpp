/*
 * Pixel arithmetic for one grid axis: ForShown walks the shown cells in screen order, fixed ones
 * first and then scrolled ones from First, passing each cell's start; the queries stop that walk
 * early, and AxisMaxFirst instead walks back from the last cell.
 */
#include "GridGeometry.h"

#include <algorithm>

namespace {

int CellCount(const TGridAxis& a) {
    return int(a.Extents.size());
}

// The cells in the order they are shown: the fixed ones, then the scrolled ones from First.
template <class F> void ForShown(const TGridAxis& a, F f) {
    int pos = 0;
    auto visit = [&](int i) {
        const bool more = f(i, pos);
        pos += a.Extents[size_t(i)] + a.LineWidth;
        return more;
    };
    for (int i = 0; i < std::min(a.Fixed, CellCount(a)); ++i)
        if (!visit(i)) return;
    for (int i = std::max(a.First, a.Fixed); i < CellCount(a); ++i)
        if (!visit(i)) return;
}

} // namespace

int AxisStart(const TGridAxis& a, int index) {
    int start = -1;
    ForShown(a, [&](int i, int pos) {
        if (i == index) start = pos;
        return i != index;
    });
    return start;
}

int AxisCellAt(const TGridAxis& a, int pos) {
    int found = -1;
    if (pos < 0) return -1;
    ForShown(a, [&](int i, int at) {
        if (pos < at + a.Extents[size_t(i)] + a.LineWidth) found = i;
        return found < 0;
    });
    return found;
}

int AxisVisibleCount(const TGridAxis& a, int clientExtent) {
    int count = 0;
    ForShown(a, [&](int i, int at) {
        if (i < a.Fixed) return true;
        if (at + a.Extents[size_t(i)] > clientExtent && count > 0) return false;
        ++count;
        return true;
    });
    return count;
}

int AxisMaxFirst(const TGridAxis& a, int clientExtent) {
    int avail = clientExtent;
    for (int i = 0; i < std::min(a.Fixed, CellCount(a)); ++i)
        avail -= a.Extents[size_t(i)] + a.LineWidth;
    int first = CellCount(a), used = 0;
    while (first > a.Fixed) {
        const int add = a.Extents[size_t(first - 1)] + (used > 0 ? a.LineWidth : 0);
        if (used + add > avail && first < CellCount(a)) break; // the last cell always counts
        used += add;
        --first;
    }
    return std::max(first, a.Fixed);
}
