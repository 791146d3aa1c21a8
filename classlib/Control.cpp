// TControl: bounds, visibility, colour, font, text, alignment requests, painting into any DC
// and the mouse events common to windowed and windowless controls.
#include "Controls.h"

#include "ControlsPrivate.h"
#include "TypInfo.h"

using namespace ControlsPrivate;

LB_IMPLEMENT_CLASS(TControl)
void TControl::Publish(TPublisher<TControl>& p) {
    p.Prop("Left", &TControl::SetLeft);
    p.Prop("Top", &TControl::SetTop);
    p.Prop("Width", &TControl::SetWidth);
    p.Prop("Height", &TControl::SetHeight);
    p.Prop("ClientWidth", &TControl::SetClientWidth);
    p.Prop("ClientHeight", &TControl::SetClientHeight);
    p.Prop("Visible", &TControl::SetVisible);
    p.Prop("Enabled", &TControl::SetEnabled);
    p.Prop("Color", &TControl::SetColor);
    p.Prop("ParentColor", &TControl::SetParentColor);
    p.Object("Font", &TControl::Font);
    p.Prop("ParentFont", &TControl::SetParentFont);
    p.Prop("Caption", &TControl::SetCaption);
    p.Prop("Text", &TControl::SetText);
    p.Prop("Align", &TControl::SetAlign);
    p.Prop("Anchors", &TControl::SetAnchors);
    p.Prop("AutoSize", &TControl::SetAutoSize);
    p.Prop("BiDiMode", &TControl::SetBiDiMode);
    p.Prop("Hint", &TControl::SetHint);
    p.Prop("ShowHint", &TControl::SetShowHint);
    p.Prop("ParentShowHint", &TControl::SetParentShowHint);
    p.Prop("OnClick", &TControl::SetOnClick);
    p.Prop("OnDblClick", &TControl::SetOnDblClick);
    p.Prop("OnMouseDown", &TControl::SetOnMouseDown);
    p.Prop("OnMouseUp", &TControl::SetOnMouseUp);
    p.Prop("OnMouseMove", &TControl::SetOnMouseMove);
    p.Prop("OnResize", &TControl::SetOnResize);
}

// The font's OnChange sends every edit of Font, including Assign from the parent, through
// FontChanged.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FFont->OnChange = [this](TGraphicsObject*) { FontChanged(); };
}

TControl::~TControl() {
    ForgetMouseControl(this);
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw Exception("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // An unchanged rectangle does nothing. Otherwise both the old and the new area are
    // invalidated, aligned siblings are redone, and OnResize fires only when the size changed
    // outside loading.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    Invalidate();
    FLeft = ALeft, FTop = ATop, FWidth = AWidth, FHeight = AHeight;
    Invalidate();
    RequestAlign();
    if (resized && !IsLoading()) Resize();
}

void TControl::SetClientSize(int width, int height) {
    TRect r = ClientRect();
    // The non-client margin is kept: a control 100 wide whose client width is 96, asked for a
    // client width of 200, becomes 204 wide.
    SetBounds(FLeft, FTop, FWidth - r.Width() + width, FHeight - r.Height() + height);
}

TPoint TControl::ClientOrigin() const {
    // Origins add up level by level: a parent whose client origin is (100, 50) puts a child at (5,
    // 7) at (105, 57).
    if (!FParent) return {FLeft, FTop};
    // A windowless control: its parent's client origin plus its position there.
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

THintSink* ApplicationHint = nullptr;

bool TControl::ShowHint() const {
    // Reads as (FParentShowHint && FParent) ? parent's value : own flag, so a control without a
    // parent uses its own FShowHint even while ParentShowHint is set.
    return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint;
}

void TControl::SetShowHint(bool value) {
    // A value equal to the effective one leaves ParentShowHint as it is; a different one is stored
    // and detaches the control from its parent's setting.
    if (value == ShowHint()) return;
    FShowHint = value;
    FParentShowHint = false;
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    // Hiding tells ApplicationHint, when one is installed, that this control is gone.
    if (!value && ApplicationHint) ApplicationHint->ControlGone(this);
    Perform(CM_VISIBLECHANGED, value);
    RequestAlign();
}

bool TControl::Showing() const {
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    // A colour set directly turns ParentColor off; one set by ParentColorChanged, which raises
    // FTakingFromParent around the call, keeps it on.
    FParentColor = FTakingFromParent;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    if (value) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::FontChanged() {
    // The same rule as SetColor applies to ParentFont.
    if (!FTakingFromParent) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

// Takes the parent's colour when ParentColor is set; without a parent nothing changes.
void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    FTakingFromParent = true;
    SetColor(FParent->Color());
    FTakingFromParent = false;
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    FTakingFromParent = true;
    FFont->Assign(*FParent->Font());
    FTakingFromParent = false;
}

void TControl::SetText(const std::string& value) {
    // Comparing with GetText skips CM_TEXTCHANGED, and so the repaint, when the text is unchanged.
    if (value == GetText()) return;
    SetTextBuf(value);
    Perform(CM_TEXTCHANGED);
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    RequestAlign();
}

void TControl::SetAutoSize(bool value) {
    FAutoSize = value;
}

void TControl::SetBiDiMode(TBiDiMode value) {
    if (value == FBiDiMode) return;
    FBiDiMode = value;
    Invalidate();
}

UINT TControl::DrawTextBiDiModeFlags(UINT flags) const {
    if (UseRightToLeftAlignment()) {
        // Horizontal alignment is mirrored for right-to-left layout: no flag (left) becomes
        // DT_RIGHT, DT_RIGHT is cleared to mean left, and DT_CENTER stays.
        if ((flags & (DT_CENTER | DT_RIGHT)) == 0)
            flags |= DT_RIGHT;
        else if (flags & DT_RIGHT)
            flags &= ~DT_RIGHT;
    }
    if (UseRightToLeftReading()) flags |= DT_RTLREADING;
    return flags;
}

void TControl::Invalidate() {
    // A windowless control paints in its parent's window, so it invalidates its bounds there,
    // erasing the background unless csOpaque is set. Nothing happens before the parent has a
    // window.
    if (!FParent || !FParent->HandleAllocated()) return;
    RECT r = BoundsRect().ToRECT();
    InvalidateRect(FParent->Handle(), &r, !FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::PaintTo(HDC dc, int x, int y) {
    // The saved state is restored when PaintTo returns, so the origin shift and clip made for this
    // control do not leak into the caller's DC.
    TSavedDC saved(dc);
    EnterArea(dc, x, y, FWidth, FHeight);
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
}

void TControl::RequestAlign() {
    if (FParent && FAlign != alNone) FParent->Realign();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Delivers the message synchronously through WndProc, without the window's queue, and returns
    // whatever the handlers left in Result.
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
        return DoMouseDown(m, mbLeft, {});
    case WM_RBUTTONDOWN:
        return DoMouseDown(m, mbRight, {});
    case WM_MBUTTONDOWN:
        return DoMouseDown(m, mbMiddle, {});
    case WM_LBUTTONDBLCLK:
        // With csDoubleClicks, OnDblClick fires before the mouse-down of the second press, which
        // carries ssDouble.
        if (FControlStyle.Contains(csDoubleClicks)) DblClick();
        return DoMouseDown(m, mbLeft, {ssDouble});
    case WM_RBUTTONDBLCLK:
        return DoMouseDown(m, mbRight, {ssDouble});
    case WM_MBUTTONDBLCLK:
        return DoMouseDown(m, mbMiddle, {ssDouble});
    case WM_LBUTTONUP:
        // A click fires only when csClicked is set and the release point lies in ClientRect;
        // either way the state is cleared and the mouse-up is still reported.
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
        if (FControlState.Contains(csClicked)) {
            FControlState.Exclude(csClicked);
            if (ClientRect().Contains(MessagePoint(m))) Click();
        }
        return DoMouseUp(m, mbLeft);
    case WM_RBUTTONUP:
        return DoMouseUp(m, mbRight);
    case WM_MBUTTONUP:
        return DoMouseUp(m, mbMiddle);
    case WM_MOUSEMOVE: {
        DefaultHandler(m);
        TPoint p = MessagePoint(m);
        return MouseMove(MouseShiftState(m.WParam), p.X, p.Y);
    }
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_VISIBLECHANGED:
        // Each of these state changes only needs the control repainted here.
        return Invalidate();
    case CM_PARENTCOLORCHANGED:
        return ParentColorChanged();
    case CM_PARENTFONTCHANGED:
        return ParentFontChanged();
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // The parent hears of it too, with the control the mouse entered or left.
        if (FParent)
            FParent->Perform(m.Msg, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
        return;
    }
    // Messages not handled above go to DefaultHandler, which does nothing for a windowless
    // control.
    DefaultHandler(m);
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState extra) {
    DefaultHandler(m);
    TPoint p = MessagePoint(m);
    // Double-click variants pass ssDouble in extra; it is added to the keys and buttons read from
    // WParam.
    MouseDown(button, MouseShiftState(m.WParam) + extra, p.X, p.Y);
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
    DefaultHandler(m);
    TPoint p = MessagePoint(m);
    MouseUp(button, MouseShiftState(m.WParam), p.X, p.Y);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (FOnMouseDown) FOnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (FOnMouseMove) FOnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (FOnMouseUp) FOnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
    if (FOnDblClick) FOnDblClick(this);
}

void TControl::Resize() {
    if (FOnResize) FOnResize(this);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // After loading ends, ParentColor and ParentFont are applied again so the control takes the
    // parent's current values.
    if (FParentColor) ParentColorChanged();
    if (FParentFont) ParentFontChanged();
    RequestAlign();
}

TWinControl* GetParentForm(TControl* control) {
    // Climbs to the topmost parent; the result is null when that control is not a TWinControl.
    if (!control) return nullptr;
    while (control->Parent())
        control = control->Parent();
    return dynamic_cast<TWinControl*>(control);
}
