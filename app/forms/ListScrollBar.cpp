/*
 * Fits a scroll bar to a grid's rows through ListScroll; max and length are set only when shown.
 */
#include "ListScrollBar.h"

#include "ListScroll.h"

void FitScrollBar(TCustomGrid* list, TmyScrollBar* bar) {
    const TListScroll s = ListScroll(list->RowCount(), list->FixedRows(), list->VisibleRowCount());
    if (s.Shown) {
        bar->SetMax(s.Max);
        bar->SetLength(1);
    }
    bar->SetVisible(s.Shown);
}
