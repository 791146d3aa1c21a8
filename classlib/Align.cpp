// Aligning: TWinControl places its aligned children (Align) inside its client area.
#include "Controls.h"

#include "ScopeExit.h"

#include <algorithm>

// A realign asked for while the level was above zero runs once, when the last EnableAlign brings
// the level back to zero.
void TWinControl::EnableAlign() {
    if (--FAlignLevel == 0 && FAlignPending) Realign();
}

void TWinControl::Realign() {
    // While aligning is disabled or the control is loading, the request is only recorded for
    // later.
    if (FAlignLevel > 0 || IsLoading()) {
        FAlignPending = true;
        return;
    }
    // A Realign reached during alignment is ignored rather than nested.
    if (FControlState.Contains(csAligning)) return;
    FAlignPending = false;
    FControlState.Include(csAligning);
    // The flag is cleared even if AlignControls throws.
    const ScopeExit done([this] { FControlState.Exclude(csAligning); });
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(nullptr, r);
}

// Places the aligned children: top, bottom, left and right ones from the edges inwards (in
// the order of their positions), then the client-aligned ones in what is left.
void TWinControl::AlignControls(TControl*, TRect& r) {
    // Edges are taken in this order, so top and bottom children span the full width, while left
    // and right children get only the height that remains. With a 200 x 100 client, a top child 20
    // high and a left child 30 wide, the left child gets 0, 20, 30, 80 and a client child 30, 20,
    // 170, 80.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Align() == a && c->Visible()) list.push_back(c);
        // The stable sort keeps the FControls order on ties. Bottom and right children are sorted
        // by their far edge, largest first, so the outermost one takes the edge.
        std::stable_sort(list.begin(), list.end(), [a](TControl* x, TControl* y) {
            switch (a) {
            case alTop:
                return x->Top() < y->Top();
            case alBottom:
                return x->Top() + x->Height() > y->Top() + y->Height();
            case alLeft:
                return x->Left() < y->Left();
            case alRight:
                return x->Left() + x->Width() > y->Left() + y->Width();
            default:
                return false;
            }
        });
        for (TControl* c : list) {
            switch (a) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                r.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                r.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                r.Right -= c->Width();
                break;
            default:
                // Every client-aligned child gets the same remaining rectangle.
                c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            }
        }
    }
}
