/*
 * A speed button painted on its parent's canvas. Mouse, enable, group and timer events become
 * TButtonEvent values fed to Apply. Apply runs ButtonTransition, stores the new status and carries
 * out the returned actions: repaint, group broadcast, timer start or stop, auto-repeat and click.
 * Auto-repeat ticks come to a hidden window made at the first press and are checked against Delay.
 * Grouped buttons keep one down by broadcasting CM_BUTTONPRESSED through the parent. Paint fills
 * by state, then draws the border, the bevel and the bitmap, glyph or caption.
 */
#include "Znspeedbutton.h"

#include "GraphUtil.h"
#include "HiddenWindow.h"
#include "TextFlags.h"
#include "TypInfo.h"
#include "Znbevel.h"
#include "Znglobal.h"

#include <windowsx.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

LB_ENUM_NAMES(TZNButtonKind, "znbkNone", "znbkLeftArrow", "znbkRightArrow", "znbkUpArrow",
              "znbkDownArrow", "znbkStop", "znbkPause", "znbkFastForward", "znbkRewind",
              "znbkShortLeftArrow", "znbkShortRightArrow", "znbkCloseCross", "znbkMinimizeLine")

namespace {
// The one timer id, set on the button's own hidden window.
constexpr UINT_PTR RepeatTimer = 1;
}

// A static, assignable time source shared by every button; the auto-repeat start and tick checks
// read it.
std::function<uint32_t()> TznSpeedButton::TickCount = [] { return uint32_t(GetTickCount()); };

LB_IMPLEMENT_CLASS(TznSpeedButton)
void TznSpeedButton::Publish(TPublisher<TznSpeedButton>& p) {
    // Plain fields without setters; a change takes effect at the next press or timer tick.
    p.Field("KeepMouse", &TznSpeedButton::KeepMouse);
    p.Field("Speed", &TznSpeedButton::Speed);
    p.Field("Delay", &TznSpeedButton::Delay);
    p.Prop("GroupIndex", &TznSpeedButton::SetGroupIndex);
    p.Prop("AllowAllUp", &TznSpeedButton::SetAllowAllUp);
    p.Prop("Down", &TznSpeedButton::SetDown);
    p.Prop("BorderWidth", &TznSpeedButton::SetBorderWidth);
    p.Prop("BorderColor", &TznSpeedButton::SetBorderColor);
    p.Prop("BevelWidth", &TznSpeedButton::SetBevelWidth);
    p.Prop("ShadowOffset", &TznSpeedButton::SetShadowOffset);
    p.Prop("ColorDown", &TznSpeedButton::SetColorDown);
    p.Prop("ColorDisabled", &TznSpeedButton::SetColorDisabled);
    p.Prop("FontColorDown", &TznSpeedButton::SetFontColorDown);
    p.Prop("FontColorDisabled", &TznSpeedButton::SetFontColorDisabled);
    p.Prop("Alignment", &TznSpeedButton::SetAlignment);
    p.Prop("AlignKind", &TznSpeedButton::SetKindAlign);
    p.Prop("Layout", &TznSpeedButton::SetLayout);
    p.Prop("Indent", &TznSpeedButton::SetIndent);
    p.Prop("Abbreviate", &TznSpeedButton::SetAbbreviate);
    p.Prop("Kind", &TznSpeedButton::SetKind);
    p.Prop("KindPercent", &TznSpeedButton::SetKindPercent);
    p.Prop("ShowKind", &TznSpeedButton::SetShowKind);
    p.Prop("OnAutoRepeat", &TznSpeedButton::SetOnAutoRepeat);
}

TznSpeedButton::TznSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FBitmap(std::make_unique<TBitmap>()) {
    // Replaces the style set as a whole: mouse capture and double-clicks only.
    FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks};
    SetBounds(0, 0, 23, 22);
    SetParentFont(true);
    SetParentColor(false);
    SetColor(clBtnFace);
    // The down, disabled and border colours start as clBtnFace, just set; the font colours start
    // as the font's colour at construction.
    FBorderColor = FColorDown = FColorDisabled = Color();
    FFontColorDown = FFontColorDisabled = Font()->Color();
}

TznSpeedButton::~TznSpeedButton() {
    DeallocateHWnd(FTimerWindow);
}

template <class T> void TznSpeedButton::Change(T& field, T value) {
    if (value == field) return;
    field = value;
    Invalidate();
}

void TznSpeedButton::SetBitmap(const TBitmap* value) {
    // A null bitmap gives a 0 x 0 one, so DrawContent falls back to the glyph or caption. The
    // pixels are copied, so the caller keeps its bitmap.
    FBitmap->SetSize(value ? value->Width() : 0, value ? value->Height() : 0);
    if (value && !value->Empty())
        BitBlt(FBitmap->Canvas()->Handle(), 0, 0, value->Width(), value->Height(),
               value->Canvas()->Handle(), 0, 0, SRCCOPY);
    Invalidate();
}

void TznSpeedButton::SetGroupIndex(int32_t value) {
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    // Re-broadcasts so that a button now down releases its new peers.
    UpdateExclusive();
}

void TznSpeedButton::SetAllowAllUp(bool value) {
    if (value == FAllowAllUp) return;
    FAllowAllUp = value;
    UpdateExclusive();
}

void TznSpeedButton::SetDown(bool value) {
    // Goes through the state machine, so a set Down gets the same group handling as a click.
    Apply(value ? TButtonEvent::SetDown : TButtonEvent::SetUp);
}

void TznSpeedButton::UpdateExclusive() {
    // Ungrouped or parentless buttons broadcast nothing.
    if (FGroupIndex == 0 || !Parent()) return;
    // WParam carries the group, LParam the sending button.
    TMessage m{CM_BUTTONPRESSED, WPARAM(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
    Parent()->Broadcast(m);
}

void TznSpeedButton::InvalidateInStates(TButtonState a, TButtonState b) {
    // Repaints only when the changed colour is the one on show.
    if (FStatus.State == a || FStatus.State == b) Invalidate();
}

void TznSpeedButton::SetColorDown(TColor value) {
    if (value == FColorDown) return;
    FColorDown = value;
    InvalidateInStates(TButtonState::Pressed, TButtonState::Latched);
}

void TznSpeedButton::SetFontColorDown(TColor value) {
    if (value == FFontColorDown) return;
    FFontColorDown = value;
    InvalidateInStates(TButtonState::Pressed, TButtonState::Latched);
}

void TznSpeedButton::SetColorDisabled(TColor value) {
    if (value == FColorDisabled) return;
    FColorDisabled = value;
    // Passing Disabled twice tests a single state.
    InvalidateInStates(TButtonState::Disabled, TButtonState::Disabled);
}

void TznSpeedButton::SetFontColorDisabled(TColor value) {
    if (value == FFontColorDisabled) return;
    FFontColorDisabled = value;
    InvalidateInStates(TButtonState::Disabled, TButtonState::Disabled);
}

void TznSpeedButton::SetBorderWidth(int32_t value) {
    Change(FBorderWidth, std::max(value, 0));
}
void TznSpeedButton::SetBevelWidth(int32_t value) {
    Change(FBevelWidth, std::max(value, 0));
}
void TznSpeedButton::SetShadowOffset(int32_t value) {
    // The shadow offset is kept within 0..360.
    Change(FShadowOffset, std::clamp(value, 0, 360));
}
void TznSpeedButton::SetKindPercent(int32_t value) {
    Change(FKindPercent, std::clamp(value, 0, 100));
}
void TznSpeedButton::SetBorderColor(TColor value) {
    Change(FBorderColor, value);
}
void TznSpeedButton::SetAlignment(TAlignment value) {
    Change(FAlignment, value);
}
void TznSpeedButton::SetKindAlign(TAlignment value) {
    Change(FAlignKind, value);
}
void TznSpeedButton::SetLayout(TTextLayout value) {
    Change(FLayout, value);
}
void TznSpeedButton::SetIndent(int32_t value) {
    Change(FIndent, value);
}
void TznSpeedButton::SetAbbreviate(bool value) {
    Change(FAbbreviate, value);
}
void TznSpeedButton::SetKind(TZNButtonKind value) {
    Change(FKind, value);
}
void TznSpeedButton::SetShowKind(bool value) {
    Change(FShowKind, value);
}

// --- state machine, mouse and auto-repeat ------------------------------------------------

void TznSpeedButton::Apply(TButtonEvent e) {
    // Settings are read at each event, so a changed GroupIndex, AllowAllUp or KeepMouse applies
    // from the next one.
    const TButtonSettings settings{FGroupIndex != 0, FAllowAllUp, KeepMouse};
    const TButtonStep step = ButtonTransition(FStatus, settings, e);
    FStatus = step.Status;
    const TButtonActions& a = step.Actions;
    // A null timer window means no timer was ever set.
    if (a.RepeatStop && FTimerWindow) KillTimer(FTimerWindow, RepeatTimer);
    if (a.Repaint) Invalidate();
    if (a.Exclusive) UpdateExclusive();
    if (a.RepeatStart) {
        // Armed before the first event: a handler that takes the capture away (a message box)
        // then ends the press properly.
        SetTimer(TimerWindow(), RepeatTimer, RepeatInterval(Speed), nullptr);
        // The press time lets RepeatDue measure Delay from this moment.
        FPressTime = TickCount();
    }
    // An auto-repeat event fires before a click coming from the same step.
    if (a.FireRepeat && FOnAutoRepeat) FOnAutoRepeat(this);
    if (a.Click) Click();
}

void TznSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    // Only an enabled left button starts a press; other buttons reach only the inherited handler.
    if (Button == mbLeft && Enabled()) Apply(TButtonEvent::Press);
}

void TznSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    // Every move becomes an event, held or not; ButtonTransition decides what it means.
    Apply(Inside(X, Y) ? TButtonEvent::MoveIn : TButtonEvent::MoveOut);
}

void TznSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    // The press ends once the left button is no longer down.
    if (Shift.Contains(ssLeft)) return;
    Apply(Inside(X, Y) ? TButtonEvent::ReleaseIn : TButtonEvent::ReleaseOut);
}

bool TznSpeedButton::Inside(int X, int Y) const {
    return InsideButton(X, Y, ClientWidth(), ClientHeight());
}

// Made at the first press, not with the button: a form holds many buttons, and each window made
// at start-up delays the program's first window.
HWND TznSpeedButton::TimerWindow() {
    // The callback holds this; the window lives until the destructor frees it.
    if (!FTimerWindow) FTimerWindow = AllocateHWnd([this](TMessage& m) { WindProc(m); });
    return FTimerWindow;
}

void TznSpeedButton::WindProc(TMessage& m) {
    if (m.Msg != WM_TIMER) {
        // Messages other than the timer go to the default window procedure.
        m.Result = DefWindowProcA(FTimerWindow, m.Msg, m.WParam, m.LParam);
        return;
    }
    // Ticks before Delay has passed since the press do nothing.
    if (RepeatDue(TickCount(), FPressTime, Delay)) Apply(TButtonEvent::RepeatDue);
}

// --- messages ----------------------------------------------------------------------------

void TznSpeedButton::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDBLCLK:
        // The second click of a double-click presses the button again; the double-click
        // event comes only for a button that is down.
        MouseDown(mbLeft, MouseShiftState(m.WParam) + TShiftState{ssDouble}, GET_X_LPARAM(m.LParam),
                  GET_Y_LPARAM(m.LParam));
        // DblClick comes only when the second press left the button down.
        if (FStatus.Down) DblClick();
        return;
    case CM_CANCELMODE:
        // The capture went elsewhere (a message box, a window switch): the press ends as a
        // release outside, with OnMouseUp and without a click.
        if (FStatus.Held) MouseUp(mbLeft, TShiftState{}, -1, -1);
        return;
    case CM_ENABLEDCHANGED:
        Apply(Enabled() ? TButtonEvent::Enable : TButtonEvent::Disable);
        return;
    case CM_BUTTONPRESSED: {
        // Senders that are not speed buttons, other groups and the button itself are ignored.
        auto* sender = dynamic_cast<TznSpeedButton*>(reinterpret_cast<TControl*>(m.LParam));
        if (int32_t(m.WParam) != FGroupIndex || !sender || sender == this) return;
        if (sender->Down()) Apply(TButtonEvent::GroupPeerDown);
        // Assigned directly rather than through SetAllowAllUp, so no new broadcast starts from
        // here.
        FAllowAllUp = sender->AllowAllUp();
        return;
    }
    case CM_DIALOGCHAR:
        if (IsAccel(char(m.WParam), Caption()) && Enabled() && Visible() && Parent() &&
            Parent()->Showing()) {
            Click();
            // A result of 1 marks the accelerator as handled.
            m.Result = 1;
            return;
        }
        break;
    case CM_COLORCHANGED:
        // The inherited handler sees the colour change before the repaint.
        inherited::Dispatch(m);
        Invalidate();
        return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        // Font and text changes only repaint and are not passed on.
        Invalidate();
        return;
    }
    inherited::Dispatch(m);
}

void TznSpeedButton::Resize() {
    inherited::Resize();
    // The glyph size depends on width and height, so a glyph button repaints when resized.
    if (FKind != znbkNone) Invalidate();
}

// --- painting ----------------------------------------------------------------------------

void TznSpeedButton::Paint() {
    TColor background = Color();
    int direction = 1;
    switch (FStatus.State) {
    case TButtonState::Disabled:
        background = FColorDisabled;
        // A disabled button that is down still draws sunken.
        direction = FStatus.Down ? -1 : 1;
        break;
    case TButtonState::Pressed:
    case TButtonState::Latched:
        background = FColorDown;
        direction = -1;
        break;
    case TButtonState::Up:
        break;
    }
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(TBrushStyle::bsSolid);
    c->Brush()->SetColor(background);
    c->FillRect({0, 0, Width(), Height()});
    if (FBorderWidth > 0) {
        c->Brush()->SetStyle(TBrushStyle::bsClear);
        c->Pen()->SetColor(FBorderColor);
        c->Pen()->SetWidth(FBorderWidth);
        // A thick pen is centred on its line, so insetting by half the width keeps it inside:
        // BorderWidth 4 gives an inset of 2.
        const int inset = FBorderWidth > 1 ? FBorderWidth / 2 : 0;
        c->Rectangle(TRect{0, 0, Width(), Height()}.Inflated(-inset, -inset));
    }
    DrawBevel(background, direction);
    DrawContent();
}

void TznSpeedButton::DrawBevel(TColor background, int direction) {
    // The bevel rings lie inside the border.
    const TRect r = TRect{0, 0, Width(), Height()}.Inflated(-FBorderWidth, -FBorderWidth);
    const int b = AdjustBevel();
    const bool pressed = FStatus.Down || FStatus.State == TButtonState::Pressed;
    // The two colour functions use opposite step signs (direction * b and -direction * b), so the
    // two sides shade opposite ways. Direction -1 swaps them for a sunken look.
    DrawBevelRings(
        *Canvas(), r, b,
        [&](int i) { return GetColorShadow(background, FShadowOffset, direction * b, b - i); },
        [&](int i) {
            // Pressed or down: one flat, slightly darker tone at the bottom-right.
            return pressed ? GetColorShadow(background, FShadowOffset / 3, direction * b, b - 1)
                           : GetColorShadow(background, FShadowOffset, -direction * b, b - i);
        },
        true);
}

void TznSpeedButton::DrawContent() {
    TCanvas* c = Canvas();
    // A bitmap takes the place of glyph and caption. It is centred, and pinned to 0 when larger
    // than the button.
    if (!FBitmap->Empty()) {
        DrawTransparent(*c, std::max(0, (Width() - FBitmap->Width()) / 2),
                        std::max(0, (Height() - FBitmap->Height()) / 2), *FBitmap);
        return;
    }
    const bool shown =
        FStatus.State == TButtonState::Pressed || FStatus.State == TButtonState::Latched;
    const bool disabled = FStatus.State == TButtonState::Disabled;
    c->Font()->Assign(*Font());
    if (disabled)
        c->Font()->SetColor(FFontColorDisabled);
    else if (shown)
        c->Font()->SetColor(FFontColorDown);
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    if (FKind != znbkNone) {
        // DrawKind returns where the caption goes.
        int x = DrawKind();
        const int s = shown ? 1 : 0;
        // Left-justified, the caption ends at x instead of starting there.
        if (FAlignment == taLeftJustify) x -= c->TextWidth(Caption());
        // A shown-down caption moves one pixel right and down.
        c->TextOut(x + s, (Height() - c->TextHeight(Caption())) / 2 + s, Caption());
        return;
    }
    const int b = AdjustBevel();
    TRect r = TRect{0, 0, Width(), Height()}.Inflated(-FBorderWidth - b, -FBorderWidth - b);
    if (r.IsEmpty()) return;
    // Pressed text moves right by the bevel width and down by half of it.
    if (shown || (disabled && FStatus.Down)) {
        r.Left += FBevelWidth;
        r.Top += FBevelWidth / 2;
    }
    UINT flags = DT_SINGLELINE | AlignmentFlag(FAlignment) | LayoutFlag(FLayout);
    if (FAbbreviate) flags |= DT_END_ELLIPSIS;
    RECT rr = r.ToRECT();
    const std::string caption = Caption();
    DrawTextA(c->Handle(), caption.c_str(), int(caption.size()), &rr, DrawTextBiDiModeFlags(flags));
}

int TznSpeedButton::DrawKind() {
    // Example: width 40, height 22, Indent 0, border 1, bevel 2 give 22 - 2 - 4 = 16. KindPercent
    // 50 then gives 8, and KindPercent 0 with font size 10 gives 10.
    int n = std::min(Width() - 2 * FIndent, Height()) - 2 * FBorderWidth - 2 * FBevelWidth;
    if (FKindPercent > 0)
        n = n * FKindPercent / 100;
    else
        n = std::min(n, std::abs(Font()->Size()));
    // A glyph with no room draws nothing and puts the caption at 0.
    if (n <= 0) return 0;

    // The glyph's start on one axis: after the insets, before them from the far side, or centred.
    const auto place = [n](TAlignment a, int inset, int length) {
        switch (a) {
        case taLeftJustify:
            return inset;
        case taRightJustify:
            return length - n - inset;
        case taCenter:
            break;
        }
        // Centred example: length 40 and n 8 give 16.
        return length / 2 - n / 2;
    };
    const int inset = FBorderWidth + FBevelWidth;
    int x = place(FAlignKind, inset + FIndent, Width());
    // Maps Layout by its ordinal onto an alignment for the vertical axis.
    static const TAlignment layoutAsAlignment[] = {taLeftJustify, taCenter, taRightJustify};
    int y = place(layoutAsAlignment[FLayout], inset, Height());
    const bool shown =
        FStatus.State == TButtonState::Pressed || FStatus.State == TButtonState::Latched;
    if (shown) ++x, ++y;
    FGlyphX = x;
    FGlyphY = y;

    TColor color = Font()->Color();
    if (FStatus.State == TButtonState::Disabled)
        color = FFontColorDisabled;
    else if (shown)
        color = FFontColorDown;

    // The caption's place follows Alignment (the glyph's followed AlignKind).
    int captionX = 0;
    if (FAlignment == taLeftJustify)
        captionX = FKind == znbkShortLeftArrow ? x + n / 2 : x;
    else if (FAlignment == taRightJustify)
        captionX = FKind == znbkShortRightArrow ? x + n / 2 + 1 : x + n;
    // With the glyph hidden, the caption still keeps the place the glyph would give it.
    if (!FShowKind) return captionX;

    TCanvas* c = Canvas();
    // The glyph is set pixel by pixel in the state's font colour.
    for (TGlyphPixel p : GlyphPixels(FKind, x, y, n))
        c->SetPixels(p.X, p.Y, color);
    return captionX;
}

// The first single '&' decides, and "&&" is skipped. A trailing '&' is never tested, since the
// loop stops one character early. Example: "Save && &Quit" with key 'q' gives true.
bool IsAccel(char Key, const std::string& Caption) {
    for (size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        if (Caption[i + 1] == '&') {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        return std::toupper(static_cast<unsigned char>(Caption[i + 1])) ==
               std::toupper(static_cast<unsigned char>(Key));
    }
    return false;
}

void Znspeedbutton::Register() {
    RegisterComponents("ZNComponents", {&TznSpeedButton::StaticClass()});
}
