// A grid's geometry along one axis, as tables.
#include "GridGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TAxisCase {
    std::vector<int> Extents;
    int Fixed, First, Line;
    int Query;  // index for AxisStart, pixel for AxisCellAt
    int Start;  // AxisStart(Query)
    int CellAt; // AxisCellAt(Query)
};

TEST(GridGeometry, StartsAndCellsAt) {
    const TAxisCase cases[] = {
        {{10, 20, 30}, 0, 0, 1, 0, 0, 0},
        {{10, 20, 30}, 0, 0, 1, 1, 11, 0}, // pixel 1 lies in cell 0
        {{10, 20, 30}, 0, 0, 1, 2, 32, 0},
        {{10, 20, 30}, 0, 0, 1, 10, -1, 0}, // the line after cell 0 counts to it
        {{10, 20, 30}, 0, 0, 1, 11, -1, 1},
        {{10, 20, 30}, 0, 0, 1, 63, -1, -1},   // beyond the last cell and its line
        {{14, 14, 14, 14}, 1, 2, 1, 1, -1, 0}, // row 1 scrolled out under fixed row 0
        {{14, 14, 14, 14}, 1, 2, 1, 2, 15, 0},
        {{14, 14, 14, 14}, 1, 2, 1, 15, 15, 2},
        {{14, 14, 14, 14}, 0, 0, 0, 28, 28, 2}, // no lines
        {{14, 14}, 0, 0, 1, -1, -1, -1},
    };
    for (const TAxisCase& c : cases) {
        TGridAxis a{c.Extents, c.Fixed, c.Line, c.First};
        const int index = c.Query;
        if (index >= 0 && index < int(c.Extents.size())) {
            EXPECT_EQ(AxisStart(a, index), c.Start) << "start of " << index;
        }
        EXPECT_EQ(AxisCellAt(a, c.Query), c.CellAt) << "cell at " << c.Query;
    }
}

TEST(GridGeometry, VisibleCountAndLastTopRow) {
    struct TCase {
        int Rows, Fixed, First, Client, Visible, MaxFirst;
    } const cases[] = {
        {10, 0, 0, 70, 4, 6},   // rows of 14 + 1: four whole rows in 70 pixels (5th ends at 74)
        {10, 0, 0, 74, 5, 5},   // the fifth row's line may be cut
        {10, 1, 1, 74, 4, 6},   // a fixed row takes one place
        {3, 0, 0, 200, 3, 0},   // all rows fit: nothing to scroll
        {10, 0, 0, 5, 1, 9},    // smaller than a row: one row still counts
        {25, 1, 1, 379, 24, 1}, // the editor grid: 24 rows below the fixed one fit exactly
    };
    for (const auto& c : cases) {
        TGridAxis a{std::vector<int>(size_t(c.Rows), 14), c.Fixed, 1, c.First};
        EXPECT_EQ(AxisVisibleCount(a, c.Client), c.Visible) << c.Rows << " rows in " << c.Client;
        EXPECT_EQ(AxisMaxFirst(a, c.Client), c.MaxFirst) << c.Rows << " rows in " << c.Client;
    }
}

} // namespace
