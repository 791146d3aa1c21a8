/*
 * Paints the panel itself over a background that is never erased. AdjustBevel limits the bevel by
 * the client size, and AdjustClientRect insets the children's area by that width. Paint draws
 * either two offset rounded outlines or the rings of DrawBevelRings, with colours from
 * GetColorShadow. The setters clamp their values and invalidate; Realign is called only when the
 * width changes the inset.
 */
#include "Zncustompanel.h"

#include "TypInfo.h"
#include "Znbevel.h"
#include "Znglobal.h"

#include <algorithm>

LB_IMPLEMENT_CLASS(TznCustomPanel)
// The bevel properties are published here for the panels and the gauge that derive from it.
void TznCustomPanel::Publish(TPublisher<TznCustomPanel>& p) {
    p.Prop("BevelStyle", &TznCustomPanel::SetBevelStyle);
    p.Prop("BevelWidth", &TznCustomPanel::SetBevelWidth);
    p.Prop("ShadowOffset", &TznCustomPanel::SetShadowOffset);
    p.Prop("ParentShadow", &TznCustomPanel::SetParentShadow);
    p.Prop("PenWidth", &TznCustomPanel::SetPenWidth);
}

TznCustomPanel::TznCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents,
                     csOpaque,          csDoubleClicks, csReplicatable};
    SetBounds(Left(), Top(), 185, 41);
}

int TznCustomPanel::AdjustBevel() const {
    TRect c = ClientRect();
    // Example: BevelWidth 5 on a 185 x 41 panel gives min(5, 20) = 5; on a panel 6 pixels high it
    // gives 3.
    return std::min(FBevelWidth, std::min(c.Width(), c.Height()) / 2);
}

void TznCustomPanel::AdjustClientRect(TRect& rect) {
    TCustomControl::AdjustClientRect(rect);
    const int b = AdjustBevel();
    // The inset uses the same capped width that Paint draws with.
    rect = rect.Inflated(-b, -b);
}

void TznCustomPanel::SetBevelWidth(int value) {
    value = std::max(value, 0);
    if (value == FBevelWidth) return;
    FBevelWidth = value;
    // Realign lets the children fit the changed inset before the repaint.
    Realign();
    Invalidate();
}

void TznCustomPanel::SetBevelStyle(TBevelStyle value) {
    if (value == FBevelStyle) return;
    FBevelStyle = value;
    Invalidate();
}

void TznCustomPanel::SetShadowOffset(int value) {
    value = std::clamp(value, 0, 360);
    if (value == FShadowOffset) return;
    FShadowOffset = value;
    Invalidate();
}

void TznCustomPanel::SetParentShadow(bool value) {
    if (value == FParentShadow) return;
    FParentShadow = value;
    Invalidate();
}

void TznCustomPanel::SetPenWidth(int value) {
    value = std::max(value, 0);
    if (value == FPenWidth) return;
    FPenWidth = value;
    // Only the round style reads the pen width in Paint.
    if (FBevelStyle == bsRound) Invalidate();
}

void TznCustomPanel::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The invalidate in Dispatch's WM_WINDOWPOSCHANGED case replaces the redraw styles removed
    // here.
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TznCustomPanel::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND:
        m.Result = 0;
        return; // Paint covers the whole client area
    case WM_WINDOWPOSCHANGED:
        // The class has no redraw styles: every move or resize repaints here.
        Invalidate();
        return inherited::Dispatch(m);
    case CM_PARENTCOLORCHANGED:
        inherited::Dispatch(m);
        // Only these settings read the parent's colour in Paint.
        if (FParentShadow || FBevelStyle == bsRound) Invalidate();
        return;
    }
    inherited::Dispatch(m);
}

TColor TznCustomPanel::ParentBrushColor() const {
    return Parent() ? Parent()->Brush()->Color() : Color();
}

void TznCustomPanel::Paint() {
    TCanvas* c = Canvas();
    const int b = AdjustBevel();
    const TRect r = ClientRect();
    const TColor base = FParentShadow ? ParentBrushColor() : Color();
    if (FBevelStyle == bsRound) {
        // The corners outside the rounded rectangle show the parent's colour.
        c->Brush()->SetColor(ParentBrushColor());
        c->FillRect(r);
        c->Brush()->SetColor(Color());
        // The pen stays thinner than the bevel, and a zero bevel gives a zero pen. Example:
        // PenWidth 3 stays 3 with a bevel of 5 and becomes 1 with a bevel of 2.
        c->Pen()->SetWidth(b == 0 ? 0 : std::min(FPenWidth, b - 1));
        const int h = c->Pen()->Width() / 2;
        // The first outline, shifted one pixel right and down, takes steps 1. The second, shifted
        // up and left, takes -1 and is drawn over it with a clear brush, so the fill of the first
        // is kept.
        c->Pen()->SetColor(GetColorShadow(base, FShadowOffset, 1, 1));
        c->RoundRect({r.Left + h + 1, r.Top + h + 1, r.Right - h, r.Bottom - h}, 2 * b - 1,
                     2 * b - 1);
        c->Brush()->SetStyle(TBrushStyle::bsClear);
        c->Pen()->SetColor(GetColorShadow(base, FShadowOffset, -1, 1));
        c->RoundRect({r.Left + h, r.Top + h, r.Right - h - 1, r.Bottom - h - 1}, 2 * b - 1,
                     2 * b - 1);
        return;
    }
    c->Brush()->SetColor(Color());
    c->FillRect(r.Inflated(-b, -b));
    const bool inner = FBevelStyle == bsGradientInner;
    // Inner: darker towards the inside at the top-left, lighter at the bottom-right;
    // outer: the outermost ring lightest at the top-left, darkest at the bottom-right.
    DrawBevelRings(
        *c, r, b,
        [&](int i) {
            // Inner passes steps -b or b with step i+1, so ring 0 gets 1 step of b and the
            // innermost ring gets all b. Outer passes step b-i, counting down from b at ring 0.
            return inner ? GetColorShadow(base, FShadowOffset, -b, i + 1)
                         : GetColorShadow(base, FShadowOffset, b, b - i);
        },
        [&](int i) {
            return inner ? GetColorShadow(base, FShadowOffset, b, i + 1)
                         : GetColorShadow(base, FShadowOffset, -b, b - i);
        },
        false);
}
