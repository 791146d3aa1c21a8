/*
 * Keeps the shaded frame painted. The setters clamp and store their values, and the frame is
 * painted again after the inherited handling of non-client paints and parent colour changes, so
 * that it lies over the border.
 */
#include "Zncustomedit.h"

#include "TypInfo.h"
#include "Znglobal.h"

#include <algorithm>

LB_IMPLEMENT_CLASS(TznCustomEdit)
void TznCustomEdit::Publish(TPublisher<TznCustomEdit>&) {}

TznCustomEdit::TznCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TznCustomEdit::SetDefaultShadow(bool value) {
    if (value == FDefaultShadow) return;
    FDefaultShadow = value;
    // RDW_FRAME requests a WM_NCPAINT, and Dispatch then paints the shaded frame or leaves the
    // system border.
    if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void TznCustomEdit::SetShadowOffset(int value) {
    value = std::clamp(value, 0, 360);
    if (value == FShadowOffset) return;
    FShadowOffset = value;
    PaintShadowFrame();
}

void TznCustomEdit::PaintShadowFrame() {
    if (FDefaultShadow || !HandleAllocated()) return;
    // The frame shades into the surface the edit lies on.
    const TColor surface = Parent() ? Parent()->Brush()->Color() : Color();
    DrawNC(Handle(), surface, FShadowOffset);
}

void TznCustomEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_NCPAINT:
    case CM_PARENTCOLORCHANGED:
        inherited::Dispatch(m);
        PaintShadowFrame();
        break;
    default:
        inherited::Dispatch(m);
    }
}
