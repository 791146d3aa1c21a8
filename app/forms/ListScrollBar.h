// The scroll bar beside an owner-drawn list, fitted to the list's rows (see ListScroll.h).
#pragma once

#include "Grids.h"
#include "Myscrollbar.h"

// Shows `bar` only while not every row of `list` fits, ranging then over every top row.
void FitScrollBar(TCustomGrid* list, TmyScrollBar* bar);
