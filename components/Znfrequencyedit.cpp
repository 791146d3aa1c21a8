/*
 * Implements a frequency edit in which Value holds the committed hertz and the edit text holds
 * what is typed, read in CurrentUnit. SetValue clamps, reformats the text through SetText, fires
 * OnValueChange only on a real change, then applies FExit. Keys pass through KeyPress (separator,
 * unit letters, filter) and Change (CheckUnits, FitEditFont); Enter or leaving the control
 * commits. Painting depends on the focus. Without it, the control draws the whole picture into a
 * bitmap. With it, the edit window paints and the unit column is drawn on top. AdjustEditRect
 * measures the unit texts and borders, and SetEditRect then sets the margins and the fitted font;
 * both need the window handle.
 */
#include "Znfrequencyedit.h"

#include "SysUtils.h"
#include "TypInfo.h"
#include "Zneditprops.h"
#include "Znfontfit.h"
#include "Znnumberkey.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

LB_ENUM_NAMES(TFrequencyUnit, "fuHz", "fukHz", "fuMHz", "fuGHz", "fuUndef")
LB_ENUM_NAMES(TFixedPoint, "fpNone", "fp1Hz", "fp10Hz", "fp100Hz", "fp1kHz")

namespace {

// The smallest character height, in pixels, a number too wide for its space shrinks to.
constexpr int kMinFittedHeight = 8;

// Measured in whatever font is currently selected into dc.
int TextWidth(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    return size.cx;
}

// The width of `text` in `font`.
int TextWidthIn(HDC dc, TFont& font, const std::string& text) {
    // The previous font is selected back, so dc is left as it was found.
    HGDIOBJ old = SelectObject(dc, font.Handle());
    const int width = TextWidth(dc, text);
    SelectObject(dc, old);
    return width;
}

// `small` copied from `font`, its size `percent` of that of `font`: at least 1 point, and never
// taller than `font` (a size taken back to a height can round up by a pixel).
void SetSmallFont(TFont& small, const TFont& font, int percent) {
    small.Assign(font);
    small.SetSize(SmallFontSize(font.Size(), percent));
    // Compared by magnitude because LOGFONT heights may be negative.
    if (std::abs(small.Height()) > std::abs(font.Height())) small.SetHeight(font.Height());
}

} // namespace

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

// Without csSetCaption the component name is not copied into the text when designing.
TznFrequencyEdit::TznFrequencyEdit(TComponent* AOwner) : TznAlignEdit(AOwner) {
    FControlStyle.Exclude(csSetCaption);
    SetText("0");
    SetMaxLength(12);
}

// Clamping is skipped only when v is the undefined value and its text is shown. The text is
// reformatted even when nothing changed, so SetValue(FValue) discards typed text, as Escape and
// leaving without UpdateOnExit rely on. FExit.Apply runs on every call.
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
    // Needed without the focus, where the control paints the value itself instead of the edit
    // window.
    Invalidate();
    // Leaves the caret after the last character.
    SetSelStart(int(Text().size()));
}

int64_t TznFrequencyEdit::GetValue() const {
    int64_t hz;
    // A text that does not parse commits as no change, since FValue is returned.
    return ParseFrequency(Text(), FCurrentUnit, hz) ? hz : FValue;
}

void TznFrequencyEdit::SetMax(int64_t v) {
    if (v == FMax) return;
    FMax = v;
    // Runs SetValue again so the value is clamped to the new limit, firing OnValueChange if it
    // moved.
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
    // Only the text and unit are reformatted; the value stays.
    SetText();
}

void TznFrequencyEdit::SetHzLimit(int64_t v) {
    // Values below 1, such as 0 or -5, become 1.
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
    // Only the undefined value shows this text; SetText still checks DisplayUndefValueText.
    if (FValue == FUndefValue) SetText();
}

void TznFrequencyEdit::SetSmallFixedPoint(TFixedPoint fp) {
    if (fp == FSmallFixedPoint) return;
    FSmallFixedPoint = fp;
    // These settings only affect unfocused painting; with the focus, the repaint comes when the
    // focus leaves through SetValue and SetText.
    if (!Focused()) Invalidate();
}

void TznFrequencyEdit::SetSmallColor(TColor c) {
    if (c == FSmallColor) return;
    FSmallColor = c;
    if (!Focused()) Invalidate();
}

void TznFrequencyEdit::SetSmallFontSizePercent(int p) {
    // For example, 150 is stored as 100 and -3 as 0.
    p = std::clamp(p, 0, 100);
    if (p == FSmallFontSizePercent) return;
    FSmallFontSizePercent = p;
    if (!Focused()) Invalidate();
}

// Only the unit the text is read in changes; the text itself stays and only the unit column is
// repainted.
void TznFrequencyEdit::SetUnit(TFrequencyUnit u) {
    if (u == FCurrentUnit) return;
    FCurrentUnit = u;
    Invalidate();
}

void TznFrequencyEdit::Change() {
    inherited::Change();
    CheckUnits();
    FitEditFont();
}

void TznFrequencyEdit::SetTextBuf(const std::string& value) {
    inherited::SetTextBuf(value);
    // The edit window sends EN_CHANGE for a text set by code; without one, the change is
    // announced here.
    if (!HandleAllocated()) Change();
}

// With Min and Max both 0 no unit is stepped. Otherwise, when the typed text read in the current
// unit exceeds Max, the unit becomes SmallerUnit of it, one step per text change.
void TznFrequencyEdit::CheckUnits() {
    if (FMax == 0 && FMin == 0) return;
    if (GetValue() > FMax) SetUnit(SmallerUnit(FCurrentUnit));
}

// Enter commits the typed text, and Escape reformats from FValue; the base class then gets every
// key.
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
        // Both comma and point become DecimalSeparator, so either key types the decimal separator.
        if (Key == ',' || Key == '.') Key = DecimalSeparator;
        TFrequencyUnit unit;
        // A unit letter changes the unit the text is read in; FilterNumberKey then decides what
        // key, if any, reaches the edit.
        if (UnitOfLetter(Key, unit)) SetUnit(unit);
    }
    Key = FilterNumberKey(Key, Text(), true);
    inherited::KeyPress(Key);
}

void TznFrequencyEdit::CreateWnd() {
    inherited::CreateWnd();
    AdjustEditRect();
    SetEditRect();
}

// The widest unit text sets the unit column's left edge, and FTextHeight is the height of the last
// text measured. For example, a ClientWidth of 120, a widest unit of 30 and FBorderX of 1 give
// FUnitX 89.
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
    SetMargins();
    FitEditFont();
    Invalidate();
}

// With FUnitX 89 in a 120-wide client the right margin is 31; it is held at 0 when FUnitX lies
// beyond the client width.
void TznFrequencyEdit::SetMargins() {
    // The typed text ends left of the unit column.
    SendMessageA(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(0, std::max(ClientWidth() - FUnitX, 0)));
}

int TznFrequencyEdit::NumberSpace() const {
    RECT r{};
    // Handle() is not const, hence the cast.
    SendMessageA(const_cast<TznFrequencyEdit*>(this)->Handle(), EM_GETRECT, 0,
                 reinterpret_cast<LPARAM>(&r));
    return r.right - r.left - 1;
}

void TznFrequencyEdit::FitNumberFont(TFont& font, const std::function<int(TFont&)>& widthAt) const {
    // Each probe sets the probed height on the font, so widthAt measures at it.
    const int height = FitFontHeight(font.Height(), kMinFittedHeight, NumberSpace(), [&](int h) {
        font.SetHeight(h);
        return widthAt(font);
    });
    // Set again because the last probe may have used another height, as when the loop stops at the
    // minimum without probing it.
    font.SetHeight(height);
}

void TznFrequencyEdit::FitEditFont() {
    // Without a window there is no formatting rectangle to fit into.
    if (!HandleAllocated()) return;
    const std::string text = Text();
    FEditFont.Assign(*Font());
    HDC dc = GetDC(Handle());
    FitNumberFont(FEditFont, [&](TFont& f) { return TextWidthIn(dc, f, text); });
    ReleaseDC(Handle(), dc);
    // The same font as the control's when the text fits: the font cache gives the same handle.
    HFONT font = FEditFont.Handle();
    if (reinterpret_cast<HFONT>(SendMessageA(Handle(), WM_GETFONT, 0, 0)) == font) return;
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetMargins(); // a new font resets them
    // A text that overflowed the larger font was scrolled; it fits now, so show it from its
    // start, the selection kept.
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    SendMessageA(Handle(), EM_SETSEL, 0, 0);
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
    SendMessageA(Handle(), EM_SETSEL, start, end);
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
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

// The unit text is indexed by FCurrentUnit, fuUndef included, and drawn opaque in the column from
// FUnitX to clientWidth, covering what the edit painted there.
void TznFrequencyEdit::DrawUnit(HDC dc, int clientWidth, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, ColorToRGB(TextColor(Font()->Color())));
    SetBkColor(dc, ColorToRGB(Color()));
    SetBkMode(dc, OPAQUE);
    RECT r{FUnitX, FBorderY, clientWidth, FTextHeight};
    DrawTextA(dc, UnitTexts[FCurrentUnit], -1, &r, DT_SINGLELINE | DT_LEFT);
    SelectObject(dc, old);
}

void TznFrequencyEdit::PaintFocused(HDC dc) {
    // In the edit window's font: the control's, or the copy the typed text fits in.
    DrawUnit(dc, ClientWidth(), reinterpret_cast<HFONT>(SendMessageA(Handle(), WM_GETFONT, 0, 0)));
}

void TznFrequencyEdit::PaintUnfocused(HDC dc, const TRect& client) {
    // Everything is drawn into an off-screen bitmap and copied with one BitBlt.
    TBitmap buffer(client.Width(), client.Height());
    HDC b = buffer.Canvas()->Handle();
    FillBackground(b, client);
    SetBkMode(b, TRANSPARENT);

    // In the unit of the unit column: the chosen one after every SetText, and still the one
    // written beside the number when a unit was set without a commit.
    std::string display = FCurrentUnit == fuUndef
                              ? FUndefValueText
                              : FrequencyDisplayText(FValue, FCurrentUnit, FFixedPoint);
    std::string small;
    const bool smallDigits = SplitSmallDigits(FFixedPoint, FSmallFixedPoint, display, small);
    // The control's font, or the smaller copy in which the whole number fits.
    TFont number, smallFont;
    number.Assign(*Font());
    // The width tried includes the small digits, whose font is derived again from each probed
    // height.
    FitNumberFont(number, [&](TFont& f) {
        int width = TextWidthIn(b, f, display);
        if (smallDigits) {
            SetSmallFont(smallFont, f, FSmallFontSizePercent);
            width += TextWidthIn(b, smallFont, small);
        }
        return width;
    });

    TEXTMETRICA metrics{};
    HGDIOBJ old = SelectObject(b, number.Handle());
    GetTextMetricsA(b, &metrics);
    int right = FUnitX;
    // Small digits end at FUnitX and sit on the large digits' baseline. For example, with heights
    // 20 and 14, descents 4 and 3 and FBorderY 2, the top is 20 + 2 - 14 - 1 = 7, so the small
    // baseline is 21 - 3 = 18, the same as 2 + 20 - 4.
    if (smallDigits) {
        // Derived again from the final font, since the last probe may have used another height.
        SetSmallFont(smallFont, number, FSmallFontSizePercent);
        SelectObject(b, smallFont.Handle());
        SIZE extent{};
        GetTextExtentPoint32A(b, small.c_str(), int(small.size()), &extent);
        TEXTMETRICA smallMetrics{};
        GetTextMetricsA(b, &smallMetrics);
        // On the baseline of the large digits.
        RECT r{FBorderX,
               metrics.tmHeight + FBorderY - extent.cy -
                   (metrics.tmDescent - smallMetrics.tmDescent),
               FUnitX, FTextHeight};
        SetTextColor(b, ColorToRGB(TextColor(FSmallColor)));
        DrawTextA(b, small.c_str(), int(small.size()), &r, DT_SINGLELINE | DT_RIGHT);
        SelectObject(b, number.Handle());
        // The large text ends where the small digits begin.
        right = FUnitX - extent.cx;
    }
    RECT r{FBorderX, FBorderY, right, FTextHeight};
    SetTextColor(b, ColorToRGB(TextColor(Font()->Color())));
    DrawTextA(b, display.c_str(), int(display.size()), &r, DT_SINGLELINE | DT_RIGHT);
    SelectObject(b, old);

    // The unit uses the fitted number font, so it shrinks with the number.
    DrawUnit(b, client.Width(), number.Handle());
    BitBlt(dc, 0, 0, client.Width(), client.Height(), b, 0, 0, SRCCOPY);
}

void TznFrequencyEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND:
        // A nonzero result means the background is erased; painting fills it itself.
        m.Result = 1;
        break;
    case WM_PAINT: {
        // Into the given device context (PaintTo), else onto the window.
        HDC given = reinterpret_cast<HDC>(m.WParam);
        if (!Focused()) {
            // The whole picture is the control's own; the edit's text stays unpainted.
            PAINTSTRUCT ps;
            HDC dc = given ? given : BeginPaint(Handle(), &ps);
            PaintUnfocused(dc, ClientRect());
            if (!given) EndPaint(Handle(), &ps);
            break;
        }
        // The background is filled first, then the edit paints, then the unit column goes on top;
        // SaveDC and RestoreDC undo any clipping the edit leaves on the context.
        HDC dc = given ? given : GetDC(Handle());
        FillBackground(dc, ClientRect());
        // The edit's painting may clip a given context to its own areas.
        const int saved = SaveDC(dc);
        inherited::Dispatch(m);
        RestoreDC(dc, saved);
        PaintFocused(dc);
        if (!given) ReleaseDC(Handle(), dc);
        break;
    }
    case WM_SETFOCUS:
        inherited::Dispatch(m);
        // Focus changes refit the margins and font to the current text.
        SetEditRect();
        if (AutoSelect())
            SendMessageA(Handle(), EM_SETSEL, 0, int(Text().size()));
        else
            SetSelStart(int(Text().size()));
        break;
    case WM_KILLFOCUS:
        if (!ReadOnly()) {
            // Commits or restores before the base class handles the focus loss, so the unfocused
            // picture shows the committed value.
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
        // Sizes and fonts change the unit column and text height, so they are measured again, but
        // only once the window exists.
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
    // Forgets the exit control when it is removed.
    if (operation == TOperation::opRemove) FExit.Link.Removed(component);
}

void Znfrequencyedit::Register() {
    RegisterComponents("ZNComponents", {&TznFrequencyEdit::StaticClass()});
}
