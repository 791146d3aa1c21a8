/*
 * Implements the label's disabled look. Setters repaint only when the change can be seen.
 * DoDrawText draws the caption once more, one pixel right and down, for the buried shadow before
 * the pass in the disabled colour.
 */
#include "Mylabel.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TmyLabel)
void TmyLabel::Publish(TPublisher<TmyLabel>& p) {
    p.Prop("ShowBurried", &TmyLabel::SetShowBurried);
    p.Prop("DisableColor", &TmyLabel::SetDisColor);
    p.Prop("BurriedColor", &TmyLabel::SetBurColor);
}

TmyLabel::TmyLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}

void TmyLabel::SetShowBurried(bool value) {
    // Setting the same value causes no repaint.
    if (value == FShowBurried) return;
    FShowBurried = value;
    Invalidate();
}

void TmyLabel::SetDisColor(TColor value) {
    if (value == FDisableColor) return;
    FDisableColor = value;
    // The disabled colours show only while disabled, so an enabled label is not repainted.
    if (!Enabled()) Invalidate();
}

void TmyLabel::SetBurColor(TColor value) {
    if (value == FBurriedColor) return;
    FBurriedColor = value;
    if (!Enabled()) Invalidate();
}

// Unlike the base label: nothing is added for an empty caption when measuring, and an
// ampersand always marks an accelerator.
void TmyLabel::DoDrawText(TRect& rect, UINT flags) {
    const std::string text = GetLabelText();
    flags = DrawTextBiDiModeFlags(flags);
    TCanvas* c = Canvas();
    c->Font()->Assign(*Font());
    RECT r = rect.ToRECT();
    // Both passes draw through r. Whatever DrawTextA leaves in r (a measured rectangle when the
    // flags ask for one) is returned through rect.
    auto draw = [&] { DrawTextA(c->Handle(), text.c_str(), int(text.size()), &r, flags); };
    if (!Enabled()) {
        if (FShowBurried) {
            OffsetRect(&r, 1, 1);
            c->Font()->SetColor(FBurriedColor);
            draw();
            // Shifts back so the main pass lands at the original place, on top of the shadow.
            OffsetRect(&r, -1, -1);
        }
        c->Font()->SetColor(FDisableColor);
    }
    draw();
    rect = TRect::From(r);
}

namespace Mylabel {
void Register() {
    RegisterComponents("ZNcomponents", {&TmyLabel::StaticClass()});
}
} // namespace Mylabel
