/*
 * A bevelled panel that draws its caption on one line. Each layout setter stores its value and
 * invalidates, and a text change invalidates too. Paint draws the inherited panel, then the
 * caption inside the bevel and Indent, with DrawText flags built from Alignment, Layout and
 * Abbreviate. SetEnabled can carry the state to the children.
 */
#include "Znpanel.h"

#include "TextFlags.h"
#include "TypInfo.h"

#include <algorithm>

LB_IMPLEMENT_CLASS(TznPanel)
void TznPanel::Publish(TPublisher<TznPanel>& p) {
    p.Prop("Abbreviate", &TznPanel::SetAbbreviate);
    p.Prop("Alignment", &TznPanel::SetAlignment);
    p.Prop("Indent", &TznPanel::SetIndent);
    p.Prop("Layout", &TznPanel::SetLayout);
    p.Prop("Enable4All", &TznPanel::SetEnable4All);
}

TznPanel::TznPanel(TComponent* AOwner) : TznCustomPanel(AOwner) {
    FControlStyle.Include(csSetCaption);
}

void TznPanel::SetAbbreviate(bool value) {
    if (value == FAbbreviate) return;
    FAbbreviate = value;
    Invalidate();
}

void TznPanel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TznPanel::SetIndent(int value) {
    // A negative Indent becomes 0.
    value = std::max(value, 0);
    if (value == FIndent) return;
    FIndent = value;
    Invalidate();
}

void TznPanel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TznPanel::SetEnabled(bool value) {
    inherited::SetEnabled(value);
    if (!FEnable4All) return;
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Tag() >= 0) Controls(i)->SetEnabled(value);
}

void TznPanel::Dispatch(TMessage& m) {
    // The text-change message stops here after the invalidate and is not passed on.
    if (m.Msg == CM_TEXTCHANGED) return Invalidate();
    inherited::Dispatch(m);
}

void TznPanel::Paint() {
    inherited::Paint();
    const int b = AdjustBevel();
    TRect r = ClientRect();
    // Indent narrows the text only horizontally; vertically only the bevel applies.
    r = {r.Left + b + FIndent, r.Top + b, r.Right - b - FIndent, r.Bottom - b};
    if (r.IsEmpty()) return;
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    c->Font()->Assign(*Font());
    UINT flags = DT_SINGLELINE | (FAbbreviate ? DT_END_ELLIPSIS : 0) | AlignmentFlag(FAlignment) |
                 LayoutFlag(FLayout);
    // Adjusts the flags for the control's bidirectional mode.
    flags = DrawTextBiDiModeFlags(flags);
    const std::string text = Caption();
    RECT rc = r.ToRECT();
    DrawTextA(c->Handle(), text.c_str(), int(text.size()), &rc, flags);
}

namespace Znpanel {
void Register() {
    RegisterComponents("ZNComponents", {&TznPanel::StaticClass()});
}
} // namespace Znpanel
