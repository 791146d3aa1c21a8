/*
 * Labels draw their caption with DrawTextA on their canvas and, with AutoSize on, resize
 * themselves to the measured text. Each setter stores its value and invalidates. Changes that
 * alter the text's extent (WordWrap, AutoSize, text or font, the end of loading) also call
 * AdjustBounds. AdjustBounds measures with DT_CALCRECT through the same DoDrawText that paints.
 * Publish lists the setters under their property names.
 */
#include "StdCtrls.h"

#include "TextFlags.h"
#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TCustomLabel)
void TCustomLabel::Publish(TPublisher<TCustomLabel>& p) {
    p.Prop("Alignment", &TCustomLabel::SetAlignment);
    p.Prop("FocusControl", &TCustomLabel::SetFocusControl);
    p.Prop("Layout", &TCustomLabel::SetLayout);
    p.Prop("ShowAccelChar", &TCustomLabel::SetShowAccelChar);
    p.Prop("Transparent", &TCustomLabel::SetTransparent);
    p.Prop("WordWrap", &TCustomLabel::SetWordWrap);
}

LB_IMPLEMENT_CLASS(TLabel)
void TLabel::Publish(TPublisher<TLabel>&) {}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // The label starts opaque; SetTransparent removes csOpaque to let the parent show through.
    FControlStyle = {csCaptureMouse, csClickEvents,  csSetCaption,
                     csOpaque,       csDoubleClicks, csReplicatable};
    SetBounds(0, 0, 65, 17);
    // The qualified call skips this class's override, so the constructor does no text measuring.
    TControl::SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
    if (value == Transparent()) return;
    if (value)
        FControlStyle.Exclude(csOpaque);
    else
        FControlStyle.Include(csOpaque);
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
    if (value == FShowAccelChar) return;
    FShowAccelChar = value;
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
    // Stops notifications from the old control so it no longer reports its removal to this label.
    if (FFocusControl) RemoveFreeNotification(FFocusControl);
    FFocusControl = value;
    if (value) FreeNotification(value);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    // Drops the pointer when the focus control is removed, so the label holds no pointer to a
    // freed control.
    if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetAutoSize(bool value) {
    if (value == AutoSize()) return;
    TGraphicControl::SetAutoSize(value);
    AdjustBounds();
}

UINT TCustomLabel::TextFlags() const {
    // Vertical layout is not a flag here; Paint moves the rectangle itself for tlCenter and
    // tlBottom.
    return DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | AlignmentFlag(FAlignment);
}

void TCustomLabel::DoDrawText(TRect& rect, UINT flags) {
    std::string text = GetLabelText();
    // An empty caption still measures one line high.
    if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&"))) text += ' ';
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    flags = DrawTextBiDiModeFlags(flags);
    TCanvas* c = Canvas();
    c->Font()->Assign(*Font());
    RECT r = rect.ToRECT();
    auto draw = [&](RECT& area) {
        DrawTextA(c->Handle(), text.c_str(), int(text.size()), &area, flags);
    };
    // Measuring skips the embossed branch, so a disabled label measures the same as an enabled
    // one.
    if (Enabled() || (flags & DT_CALCRECT)) {
        draw(r);
    } else {
        // Disabled: embossed, a highlight copy one pixel right and down under a shadow copy.
        OffsetRect(&r, 1, 1);
        c->Font()->SetColor(clBtnHighlight);
        draw(r);
        OffsetRect(&r, -1, -1);
        c->Font()->SetColor(clBtnShadow);
        draw(r);
    }
    // With DT_CALCRECT, DrawTextA has written the measured extent back into r, and the caller
    // receives it.
    rect = TRect::From(r);
}

void TCustomLabel::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    if (!Transparent()) {
        c->Brush()->SetColor(Color());
        c->FillRect(r);
    }
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    UINT flags = TextFlags();
    if (FLayout != tlTop) {
        TRect calc = r;
        DoDrawText(calc, flags | DT_CALCRECT);
        // Example: a client height of 40 and a text height of 16 give spare 24, so tlBottom shifts
        // by 24 and tlCenter by 12.
        int spare = r.Height() - calc.Height();
        r = r.Offset(0, FLayout == tlBottom ? spare : spare / 2);
    }
    DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
    if (IsLoading() || !AutoSize()) return;
    TRect r = ClientRect();
    // Alignment flags are dropped so measuring starts at the left; r.Right and r.Bottom are then
    // used as the new width and height.
    DoDrawText(r, (TextFlags() & ~UINT(DT_RIGHT | DT_CENTER)) | DT_CALCRECT);
    int x = Left();
    // A right-justified label keeps its right edge: width 65 with text 40 wide moves Left by 25.
    if (FAlignment == taRightJustify) x += Width() - r.Right;
    SetBounds(x, Top(), r.Right, r.Bottom);
}

void TCustomLabel::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        // A new caption or font can change the text's size, so the label repaints and then
        // remeasures.
        AdjustBounds();
        return;
    }
    TGraphicControl::Dispatch(m);
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds returns early while loading, so the size is set here, once all properties have
    // been read.
    AdjustBounds();
}
