// The geometry of a grid along one axis (columns or rows): cell extents, fixed cells at the
// start, the first scrolled cell shown after them, and a line after every cell.
#pragma once

#include <vector>

struct TGridAxis {
    std::vector<int> Extents; // width (or height) of every cell
    int Fixed = 0;            // cells at the start that never scroll
    int LineWidth = 1;        // the grid line after each cell
    int First = 0;            // the first scrolled cell shown after the fixed ones
};

// Where cell `index` starts (client pixels), or -1 when it is scrolled out before `First`.
int AxisStart(const TGridAxis& a, int index);
// The cell at pixel `pos` (its line counts to it), or -1 beyond the last cell or before 0.
int AxisCellAt(const TGridAxis& a, int pos);
// How many scrolled cells from `First` fit wholly into `clientExtent` pixels (at least 1 when
// there is any scrolled cell).
int AxisVisibleCount(const TGridAxis& a, int clientExtent);
// The largest `First` that still fills `clientExtent` (the last cell wholly shown).
int AxisMaxFirst(const TGridAxis& a, int clientExtent);
