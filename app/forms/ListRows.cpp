/*
 * Empties a grid down to one row with every cell blank.
 */
#include "ListRows.h"

void ClearList(TStringGrid* list) {
    list->SetRowCount(1);
    for (int col = 0; col < list->ColCount(); ++col)
        list->SetCells(col, 0, "");
}
