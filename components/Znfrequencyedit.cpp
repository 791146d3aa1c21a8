#include "Znfrequencyedit.h"

#include "SysUtils.h"
#include "TypInfo.h"
#include "Zneditprops.h"
#include "Znnumberkey.h"

#include <algorithm>
#include <cstring>

LB_ENUM_NAMES(TFrequencyUnit, "fuHz", "fukHz", "fuMHz", "fuGHz", "fuUndef")
LB_ENUM_NAMES(TFixedPoint, "fpNone", "fp1Hz", "fp10Hz", "fp100Hz", "fp1kHz")

LB_IMPLEMENT_CLASS(TznFrequencyEdit)
void TznFrequencyEdit::Publish(TPublisher<TznFrequencyEdit>& p) {
    p.Prop("Value", &TznFrequencyEdit::SetValue);
    p.Prop("Min", &TznFrequencyEdit::SetMin);
    p.Prop("Max", &TznFrequencyEdit::SetMax);
    p.Prop("ShowUnit", &TznFrequencyEdit::SetShowUnit);
    p.Prop("HzLimit", &TznFrequencyEdit::SetHzLimit);
    p.Prop("FixedPoint", &TznFrequencyEdit::SetFixedPoint);
    p.Prop("SmallFixedPoint", &TznFrequencyEdit::SetSmallFixedPoint);
    p.Prop("SmallColor", &TznFrequencyEdit::SetSmallColor);
    p.Prop("SmallFontSizePercent", &TznFrequencyEdit::SetSmallFontSizePercent);
    p.Prop("UndefValue", &TznFrequencyEdit::SetUndefValue);
    p.Prop("DisplayUndefValueText", &TznFrequencyEdit::SetDisplayUndefValueText);
    p.Prop("UndefValueText", &TznFrequencyEdit::SetUndefValueText);
    p.Prop("UpdateOnExit", &TznFrequencyEdit::SetUpdateOnExit);
    p.Prop("ExitControl", &TznFrequencyEdit::SetExitControl);
    p.Prop("OnValueChange", &TznFrequencyEdit::SetOnValueChange);
}

TznFrequencyEdit::TznFrequencyEdit(TComponent* AOwner) : TznAlignEdit(AOwner) {
    FControlStyle.Exclude(csSetCaption);
    SetText("0");
    SetMaxLength(12);
}

void TznFrequencyEdit::SetValue(int64_t v) {
    if (!ShowsUndefText(v)) v = ClampToLimits(v, FMin, FMax);
    const bool changed = v != FValue;
    FValue = v;
    SetText();
    if (changed && FOnValueChange) FOnValueChange(this);
    FExit.Apply(this);
}

void TznFrequencyEdit::SetText() {
    if (ShowsUndefText(FValue)) {
        SetText(FUndefValueText);
        FCurrentUnit = fuUndef;
    } else {
        // The unit first, so the text change that follows is read in it.
        FCurrentUnit = ChooseUnit(FValue, FShowUnit, FHzLimit);
        SetText(FrequencyEditText(FValue, FCurrentUnit, FFixedPoint));
    }
    Invalidate();
    SetSelStart(int(Text().size()));
}

int64_t TznFrequencyEdit::GetValue() const {
    int64_t hz;
    return ParseFrequency(Text(), FCurrentUnit, hz) ? hz : FValue;
}

void TznFrequencyEdit::SetMax(int64_t v) {
    if (v == FMax) return;
    FMax = v;
    SetValue(FValue);
}

void TznFrequencyEdit::SetMin(int64_t v) {
    if (v == FMin) return;
    FMin = v;
    SetValue(FValue);
}

void TznFrequencyEdit::SetShowUnit(TFrequencyUnit u) {
    if (u == FShowUnit) return;
    FShowUnit = u;
    SetText();
}

void TznFrequencyEdit::SetHzLimit(int64_t v) {
    v = std::max<int64_t>(v, 1);
    if (v == FHzLimit) return;
    FHzLimit = v;
    SetText();
}

void TznFrequencyEdit::SetFixedPoint(TFixedPoint fp) {
    if (fp == FFixedPoint) return;
    FFixedPoint = fp;
    SetText();
}

void TznFrequencyEdit::SetUndefValue(int64_t v) {
    if (v == FUndefValue) return;
    FUndefValue = v;
    SetText();
}

void TznFrequencyEdit::SetDisplayUndefValueText(bool b) {
    if (b == FDisplayUndefValueText) return;
    FDisplayUndefValueText = b;
    SetText();
}

void TznFrequencyEdit::SetUndefValueText(const std::string& s) {
    if (s == FUndefValueText) return;
    FUndefValueText = s;
    if (FValue == FUndefValue) SetText();
}

void TznFrequencyEdit::SetSmallFixedPoint(TFixedPoint fp) {
    if (fp == FSmallFixedPoint) return;
    FSmallFixedPoint = fp;
    if (!Focused()) Invalidate();
}

void TznFrequencyEdit::SetSmallColor(TColor c) {
    if (c == FSmallColor) return;
    FSmallColor = c;
    if (!Focused()) Invalidate();
}

void TznFrequencyEdit::SetSmallFontSizePercent(int p) {
    p = std::clamp(p, 0, 100);
    if (p == FSmallFontSizePercent) return;
    FSmallFontSizePercent = p;
    if (!Focused()) Invalidate();
}

void TznFrequencyEdit::SetUnit(TFrequencyUnit u) {
    if (u == FCurrentUnit) return;
    FCurrentUnit = u;
    Invalidate();
}

void TznFrequencyEdit::Change() {
    inherited::Change();
    CheckUnits();
}

void TznFrequencyEdit::SetTextBuf(const std::string& value) {
    inherited::SetTextBuf(value);
    Change();
}

void TznFrequencyEdit::CheckUnits() {
    if (FMax == 0 && FMin == 0) return;
    if (GetValue() > FMax) SetUnit(SmallerUnit(FCurrentUnit));
}

void TznFrequencyEdit::KeyDown(WORD& Key, TShiftState Shift) {
    if (!ReadOnly()) {
        if (Key == VK_RETURN)
            UpdateValue();
        else if (Key == VK_ESCAPE)
            SetValue(FValue);
    }
    inherited::KeyDown(Key, Shift);
}

void TznFrequencyEdit::KeyPress(char& Key) {
    if (!ReadOnly()) {
        if (Key == ',' || Key == '.') Key = DecimalSeparator;
        TFrequencyUnit unit;
        if (UnitOfLetter(Key, unit)) SetUnit(unit);
    }
    Key = FilterNumberKey(Key, Text(), true);
    inherited::KeyPress(Key);
}

void TznFrequencyEdit::CreateParams(TCreateParams& params) {
    inherited::CreateParams(params);
    // The formatting rectangle that keeps the text clear of the unit column needs a
    // multi-line edit.
    params.Style = (params.Style | ES_MULTILINE) & ~ES_AUTOVSCROLL;
}

void TznFrequencyEdit::CreateWnd() {
    inherited::CreateWnd();
    AdjustEditRect();
    SetEditRect();
}

void TznFrequencyEdit::AdjustEditRect() {
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    int widest = 0;
    SIZE size{};
    for (const char* text : UnitTexts) {
        GetTextExtentPoint32A(dc, text, int(strlen(text)), &size);
        widest = std::max<int>(widest, size.cx);
    }
    FTextHeight = size.cy;
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);

    if (BorderStyle() == bsNone) {
        FBorderX = FBorderY = 0;
    } else if (Ctl3D()) {
        FBorderX = GetSystemMetrics(SM_CXBORDER);
        FBorderY = GetSystemMetrics(SM_CYBORDER);
    } else {
        FBorderX = GetSystemMetrics(SM_CXEDGE);
        FBorderY = GetSystemMetrics(SM_CYEDGE);
    }
    FUnitX = ClientWidth() - widest - FBorderX;
}

void TznFrequencyEdit::SetEditRect() {
    // With the focus the text ends left of the unit column; without it the text lies wholly
    // left of the client area and only the painted value shows.
    RECT r = Focused() ? RECT{0, FBorderY, FUnitX, FBorderY + FTextHeight}
                       : RECT{-FUnitX, FBorderY, 0, FBorderY + FTextHeight};
    SendMessageA(Handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
    Invalidate();
}

TColor TznFrequencyEdit::TextColor(TColor normal) const {
    return Enabled() || ComponentState().Contains(csDesigning) ? normal : clGrayText;
}

void TznFrequencyEdit::FillBackground(HDC dc, const TRect& r) const {
    HBRUSH background = CreateSolidBrush(ColorToRGB(Color()));
    RECT rr = r.ToRECT();
    FillRect(dc, &rr, background);
    DeleteObject(background);
}

void TznFrequencyEdit::DrawUnit(HDC dc, int clientWidth) {
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SetTextColor(dc, ColorToRGB(TextColor(Font()->Color())));
    SetBkColor(dc, ColorToRGB(Color()));
    SetBkMode(dc, OPAQUE);
    RECT r{FUnitX, FBorderY, clientWidth, FTextHeight};
    DrawTextA(dc, UnitTexts[FCurrentUnit], -1, &r, DT_SINGLELINE | DT_LEFT);
    SelectObject(dc, old);
}

void TznFrequencyEdit::PaintValue(HDC dc) {
    const TRect client = ClientRect();
    if (Focused())
        DrawUnit(dc, client.Width());
    else
        PaintUnfocused(dc, client);
}

void TznFrequencyEdit::PaintUnfocused(HDC dc, const TRect& client) {
    TBitmap buffer(client.Width(), client.Height());
    HDC b = buffer.Canvas()->Handle();
    FillBackground(b, client);
    SetBkMode(b, TRANSPARENT);

    TEXTMETRICA metrics{};
    HGDIOBJ old = SelectObject(b, Font()->Handle());
    GetTextMetricsA(b, &metrics);
    const int descent = metrics.tmDescent;

    // In the unit of the unit column: the chosen one after every SetText, and still the one
    // written beside the number when a unit was set without a commit.
    std::string display = FCurrentUnit == fuUndef
                              ? FUndefValueText
                              : FrequencyDisplayText(FValue, FCurrentUnit, FFixedPoint);
    std::string small;
    int right = FUnitX;
    if (SplitSmallDigits(FFixedPoint, FSmallFixedPoint, display, small)) {
        TFont smallFont;
        smallFont.Assign(*Font());
        smallFont.SetSize(Font()->Size() * FSmallFontSizePercent / 100);
        SelectObject(b, smallFont.Handle());
        SIZE extent{};
        GetTextExtentPoint32A(b, small.c_str(), int(small.size()), &extent);
        TEXTMETRICA smallMetrics{};
        GetTextMetricsA(b, &smallMetrics);
        // On the baseline of the large digits.
        RECT r{FBorderX, FTextHeight + FBorderY - extent.cy - (descent - smallMetrics.tmDescent),
               FUnitX, FTextHeight};
        SetTextColor(b, ColorToRGB(TextColor(FSmallColor)));
        DrawTextA(b, small.c_str(), int(small.size()), &r, DT_SINGLELINE | DT_RIGHT);
        SelectObject(b, Font()->Handle());
        right = FUnitX - extent.cx;
    }
    RECT r{FBorderX, FBorderY, right, FTextHeight};
    SetTextColor(b, ColorToRGB(TextColor(Font()->Color())));
    DrawTextA(b, display.c_str(), int(display.size()), &r, DT_SINGLELINE | DT_RIGHT);
    SelectObject(b, old);

    DrawUnit(b, client.Width());
    BitBlt(dc, 0, 0, client.Width(), client.Height(), b, 0, 0, SRCCOPY);
}

void TznFrequencyEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND:
        m.Result = 1;
        break;
    case WM_PAINT: {
        // Into the given device context (PaintTo), else over the edit's own painting.
        HDC given = reinterpret_cast<HDC>(m.WParam);
        HDC dc = given ? given : GetDC(Handle());
        if (Focused()) FillBackground(dc, ClientRect());
        // The edit's painting may clip a given context to its own areas.
        const int saved = SaveDC(dc);
        inherited::Dispatch(m);
        RestoreDC(dc, saved);
        PaintValue(dc);
        if (!given) ReleaseDC(Handle(), dc);
        break;
    }
    case WM_SETFOCUS:
        inherited::Dispatch(m);
        SetEditRect();
        if (AutoSelect())
            SendMessageA(Handle(), EM_SETSEL, 0, int(Text().size()));
        else
            SetSelStart(int(Text().size()));
        break;
    case WM_KILLFOCUS:
        if (!ReadOnly()) {
            if (FUpdateOnExit)
                UpdateValue();
            else
                SetValue(FValue);
        }
        inherited::Dispatch(m);
        SetEditRect();
        break;
    case WM_SIZE:
    case CM_FONTCHANGED:
    case CM_CTL3DCHANGED:
        inherited::Dispatch(m);
        if (HandleAllocated()) {
            AdjustEditRect();
            SetEditRect();
        }
        break;
    default:
        inherited::Dispatch(m);
    }
}

void TznFrequencyEdit::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == TOperation::opRemove) FExit.Link.Removed(component);
}

void Znfrequencyedit::Register() {
    RegisterComponents("ZNComponents", {&TznFrequencyEdit::StaticClass()});
}
