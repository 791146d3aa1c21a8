// Emptying the program's string lists.
#pragma once

#include "Grids.h"

// Leaves `list` one empty row.
void ClearList(TStringGrid* list);
