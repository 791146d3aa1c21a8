/*
 * Implements the S-meter with two bitmaps. FScale holds the static face: DrawBackground draws the
 * arc and ticks at twice the control's size, Reduce halves it, and the labels are written
 * afterwards. FFrame is rebuilt on every paint by ComposeFrame from the face plus the readout, the
 * squelch mark and a smoothed needle. Setters that change the face redraw it; setters for the
 * needle or readout only invalidate. The main face spans Min..Max and the field-strength face
 * spans FSMin..FSMax; FieldStrengthFace chooses between them.
 */
#include "Mysmeter.h"

#include "ExtCtrls.h"
#include "Mysmeterpixels.h"
#include "Mysmeterreadout.h"
#include "SysUtils.h"
#include "TypInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

LB_IMPLEMENT_CLASS(TmySMeter)
void TmySMeter::Publish(TPublisher<TmySMeter>& p) {
    p.Prop("DisableColor", &TmySMeter::SetDisColor);
    p.Prop("DefeatColor", &TmySMeter::SetDefColor);
    p.Prop("Color", &TmySMeter::SetColor);
    p.Prop("EnableColor", &TmySMeter::SetEnableColor);
    p.Prop("SquelchColor", &TmySMeter::SetSqColor);
    p.Prop("NeedleColor", &TmySMeter::SetNeedleColor);
    p.Object("Font", &TmySMeter::GetFont);
    p.Object("BigFont", &TmySMeter::GetBigFont);
    p.Prop("NumBigTicks", &TmySMeter::SetBigTicks);
    p.Prop("SmallTicksPerBig", &TmySMeter::SetSmallTicks);
    p.Prop("Max", &TmySMeter::SetMax);
    p.Prop("Min", &TmySMeter::SetMin);
    p.Prop("Position", &TmySMeter::SetPos);
    p.Prop("Squelch", &TmySMeter::SetSquelch);
    p.Prop("CurvePercent", &TmySMeter::SetCurvePercent);
    p.Prop("ShowDBUVM", &TmySMeter::SetShowDBUVM);
    p.Prop("ShowUVM", &TmySMeter::SetShowUVM);
    p.Prop("FSValue", &TmySMeter::SetFSValue);
    p.Field("FSMax", &TmySMeter::FSMax);
    p.Field("FSMin", &TmySMeter::FSMin);
    p.Prop("ShowDBM", &TmySMeter::SetShowDBM);
    p.Prop("ShowSUnits", &TmySMeter::SetShowSUnits);
    p.Prop("ShowUV", &TmySMeter::SetShowUV);
    p.Prop("ShowPP", &TmySMeter::SetShowPP);
    p.Prop("Under30MHz", &TmySMeter::SetUnder30m);
    p.Prop("Defeat", &TmySMeter::SetDefeat);
}

namespace {

// The characters whose extent sets the readout's line height.
const wchar_t* const ReadoutSample = L"0123456789\u00B5Vdbm";

// The pixel value of a scan line (blue in the low byte) for a colour.
uint32_t ScanValue(COLORREF rgb) {
    // Swaps the red and blue bytes into scan-line order; for example, red 0x0000FF becomes
    // 0xFF0000.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

} // namespace

TmySMeter::TmySMeter(TComponent* AOwner)
    : TWinControl(AOwner), FScale(std::make_unique<TBitmap>()), FFrame(std::make_unique<TBitmap>()),
      FBigFont(std::make_unique<TFont>()) {
    FPaintBox = new TPaintBox(this);
    FPaintBox->SetParent(this);
    FPaintBox->SetBounds(0, 0, FPaintBox->Width(), FPaintBox->Height());
    FBigFont->SetColor(clYellow);
    // A negative height sets the character height in pixels.
    FBigFont->SetHeight(-20);
    TCanvas* c = FScale->Canvas();
    c->Font()->SetColor(clYellow);
    c->Pen()->SetColor(clYellow);
    // Both canvases start with the face colour as their brush.
    c->Brush()->SetColor(FColour);
    FFrame->Canvas()->Brush()->SetColor(FColour);
}

TmySMeter::~TmySMeter() = default;

// --- setters ---------------------------------------------------------------------------------

void TmySMeter::SetDisColor(TColor c) {
    FDisableColor = c;
    // Redraws only where the colour shows.
    if (!Enabled()) DrawBackground();
}

void TmySMeter::SetDefColor(TColor c) {
    FDefeatColor = c;
    // The defeat colour is used only while defeated.
    if (FDefeat) DrawBackground();
}

void TmySMeter::SetColor(TColor c) {
    FColour = c;
    FScale->Canvas()->Brush()->SetColor(c);
    FFrame->Canvas()->Brush()->SetColor(c);
    DrawBackground();
}

void TmySMeter::SetEnableColor(TColor c) {
    if (c == FEnableColor) return;
    FEnableColor = c;
    if (Enabled()) DrawBackground();
}

void TmySMeter::SetSqColor(TColor c) {
    FSquelchColor = c;
    DrawBackground();
}

void TmySMeter::SetNeedleColor(TColor c) {
    FNeedleColor = c;
    Invalidate();
}

TFont* TmySMeter::GetFont() const {
    return FScale->Canvas()->Font();
}

void TmySMeter::SetFont(TFont* f) {
    GetFont()->Assign(*f);
    DrawBackground();
}

void TmySMeter::SetBigFont(TFont* f) {
    FBigFont->Assign(*f);
    TCanvas* c = FFrame->Canvas();
    c->Font()->SetSize(FBigFont->Size());
    // Only the big font's size is applied to the frame canvas before measuring.
    FReadoutHeight = c->TextHeight("0123456789 dBm");
    Invalidate();
}

void TmySMeter::SetBigTicks(int v) {
    FNumBigTicks = v;
    DrawBackground();
}

void TmySMeter::SetSmallTicks(int v) {
    FSmallTicksPerBig = v;
    DrawBackground();
}

void TmySMeter::SetMax(double v) {
    FMax = v;
    DrawBackground();
}

void TmySMeter::SetMin(double v) {
    FMin = v;
    DrawBackground();
}

void TmySMeter::SetPos(double v) {
    // NaN is ignored; other values are clamped. For example, with Min 0 and Max 100, a reading of
    // 120 shows 100.
    if (std::isnan(v)) return;
    if (v < FMin) v = FMin;
    if (v > FMax) v = FMax;
    if (v == FPosition) return;
    FPosition = v;
    // Only the frame changes, because the needle and readout are composed on paint.
    Invalidate();
}

void TmySMeter::SetSquelch(double v) {
    if (std::isnan(v)) return;
    if (v < FMin) v = FMin;
    if (v > FMax) v = FMax;
    if (v == FSquelch) return;
    FSquelch = v;
    // The squelch level colours part of the face, so the face is redrawn.
    DrawBackground();
}

void TmySMeter::SetCurvePercent(int v) {
    FCurvePercent = v;
    DrawBackground();
}

void TmySMeter::SetFSValue(double v) {
    if (std::isnan(v)) return;
    // Clamped to FSMin..FSMax, which are published as plain fields with no redraw.
    if (v < FSMin) v = FSMin;
    if (v > FSMax) v = FSMax;
    if (v == FFSValue) return;
    FFSValue = v;
    Invalidate();
}

// Shared by the Show and Defeat setters; setting the same value causes no redraw.
void TmySMeter::Switch(bool& Field, bool v) {
    if (v == Field) return;
    Field = v;
    DrawBackground();
}

void TmySMeter::SetShowDBUVM(bool v) {
    Switch(FShowDBUVM, v);
}
void TmySMeter::SetShowUVM(bool v) {
    Switch(FShowUVM, v);
}
void TmySMeter::SetShowDBM(bool v) {
    Switch(FShowDBM, v);
}
void TmySMeter::SetShowSUnits(bool v) {
    Switch(FShowSUnits, v);
}
void TmySMeter::SetShowUV(bool v) {
    Switch(FShowUV, v);
}
void TmySMeter::SetShowPP(bool v) {
    Switch(FShowPP, v);
}
void TmySMeter::SetUnder30m(bool v) {
    Switch(FUnder30MHz, v);
}
void TmySMeter::SetDefeat(bool v) {
    Switch(FDefeat, v);
}

void TmySMeter::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Before the paint box exists, nothing is sized.
    if (!FPaintBox) return;
    FPaintBox->SetBounds(0, 0, Width(), Height());
    FScale->SetSize(Width(), Height());
    FFrame->SetSize(Width(), Height());
    // FFrameRect holds the control's size, which DrawBackground and Reduce use as the final face
    // size.
    FFrameRect = {0, 0, Width(), Height()};
    DrawBackground();
}

// --- the face --------------------------------------------------------------------------------

TFaceShape TmySMeter::Shape() const {
    // The geometry follows FScale's current size, so the same call serves the doubled bitmap while
    // drawing and the halved one after Reduce.
    return {FScale->Width(), FScale->Height(), FCurvePercent, FShowDBM,
            FShowUV || FShowSUnits || FShowDBUVM || FShowUVM};
}

TFacePoint TmySMeter::GetPixel(double a, double b) const {
    return ::GetPixel(a, b, Shape());
}

bool TmySMeter::FieldStrengthFace() const {
    // The field-strength face is used only when ShowDBUVM or ShowUVM is set and none of ShowDBM,
    // ShowSUnits and ShowUV is.
    return !FShowDBM && !FShowSUnits && !FShowUV && (FShowDBUVM || FShowUVM);
}

TColor TmySMeter::ScaleColour(double a, bool NoSquelch) const {
    TColor colour = FEnableColor;
    // An unusable main scale has no squelch colouring.
    if (!NoSquelch && UsableScale(FMin, FMax) && a < ScaleFraction(FSquelch, FMin, FMax))
        colour = FDefeat ? FDefeatColor : FSquelchColor;
    return colour;
}

void TmySMeter::Tick(double a, double Length, bool NoSquelch) {
    TColor colour = ScaleColour(a, NoSquelch);
    // Outward ticks (negative Length, so radius beyond 1) past 0.6 of the arc turn red on the
    // S-unit face.
    if (a > 0.6 && Length < 0 && FShowSUnits) colour = clRed;
    if (!Enabled()) colour = FDisableColor;
    TCanvas* c = FScale->Canvas();
    c->Pen()->SetColor(colour);
    // Each tick runs from radius 1 - Length to the arc at radius 1.
    const TFacePoint from = GetPixel(a, 1 - Length), to = GetPixel(a, 1);
    c->MoveTo(from.X, from.Y);
    c->LineTo(to.X, to.Y);
}

void TmySMeter::DrawArc(bool NoSquelch) {
    TCanvas* c = FScale->Canvas();
    const TFacePoint start = GetPixel(0, 1);
    c->MoveTo(start.X, start.Y);
    // Short segments are each coloured for their own fraction, so the squelch boundary falls
    // within 0.01 of the arc.
    for (double t = 0; t <= 1; t += 0.01) {
        c->Pen()->SetColor(Enabled() ? ScaleColour(t, NoSquelch) : FDisableColor);
        const TFacePoint p = GetPixel(t, 1);
        c->LineTo(p.X, p.Y);
    }
}

void TmySMeter::DrawScaleTicks(bool NoSquelch) {
    for (const TScaleTick& t : ScaleTicks(FNumBigTicks, FSmallTicksPerBig))
        Tick(t.A, t.Length, NoSquelch);
}

void TmySMeter::Reduce() {
    const int w = FFrameRect.Width(), h = FFrameRect.Height();
    // ReduceTwoByTwo works on FScale's own scan lines; SetSize then keeps its top-left w by h.
    ReduceTwoByTwo([this](int y) { return FScale->ScanLine(y); }, w, h);
    FScale->SetSize(w, h);
}

void TmySMeter::DrawValueLabels(double Lo, double Hi) {
    if (!UsableScale(Lo, Hi)) return;
    TCanvas* c = FScale->Canvas();
    const int w = FScale->Width();
    for (double r : LabelFractions(FNumBigTicks)) {
        // Each label is moved back along the arc by 0.0002 per pixel of width (0.04 at 200 pixels)
        // and sits further in for larger fractions.
        const TFacePoint p = GetPixel(r - 0.0002 * w, 0.86 - 0.1 * r);
        // The value is Lo + (Hi - Lo) x r; for example, -120..0 at r = 0.5 gives -60.
        c->TextOut(p.X, p.Y, ValueLabelText(Lo + (Hi - Lo) * r));
    }
}

void TmySMeter::DrawCentredLabels(const std::vector<TScaleLabel>& Labels, double Radius) {
    TCanvas* c = FScale->Canvas();
    for (const TScaleLabel& l : Labels) {
        const TPoint size = c->TextExtent(l.Text);
        const TFacePoint p = GetPixel(l.A, Radius);
        // Red labels are centred by DrawRedLabel around a point 2 pixels up and left.
        if (l.Red)
            DrawRedLabel(l.Text, p.X - 2, p.Y - 2);
        else
            c->TextOut(p.X - size.X / 2, p.Y - size.Y / 2, l.Text);
    }
}

// A label ORed onto the face in red (the rows above S9).
void TmySMeter::DrawRedLabel(const std::string& Text, int x, int y) {
    TCanvas* c = FScale->Canvas();
    const TPoint size = c->TextExtent(Text);
    TBitmap label(size.X, size.Y);
    TCanvas* lc = label.Canvas();
    lc->Font()->Assign(*c->Font());
    lc->Font()->SetColor(Enabled() ? clRed : FDisableColor);
    lc->Brush()->SetColor(FColour);
    lc->TextOut(0, 0, Text);
    const int left = x - size.X / 2, top = y - size.Y / 2;
    // cmSrcPaint ORs the label into the face; the mode is then restored for later copies.
    c->SetCopyMode(cmSrcPaint);
    c->CopyRect({left, top, left + size.X, top + size.Y}, *lc, {0, 0, size.X, size.Y});
    c->SetCopyMode(cmSrcCopy);
}

void TmySMeter::DrawBackground() {
    if (!FScale) return;
    const int w = FFrameRect.Width(), h = FFrameRect.Height();
    // Before the first size there is nothing to draw, so the control is only invalidated.
    if (w <= 0 || h <= 0) return Invalidate();
    // Lines are drawn at double size and reduced for smoothness. Labels follow Reduce so the text
    // stays sharp.
    FScale->SetSize(2 * w, 2 * h);
    TCanvas* c = FScale->Canvas();
    c->Brush()->SetColor(FColour);
    c->FillRect({0, 0, 2 * w, 2 * h});
    // A width of 3 at double size becomes about 1.5 pixels after Reduce.
    c->Pen()->SetWidth(3);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    c->Font()->SetColor(Enabled() ? FEnableColor : FDisableColor);
    if (FieldStrengthFace()) {
        DrawBackgroundFS();
        return Invalidate();
    }
    DrawArc(false);
    DrawScaleTicks(false);
    if (FShowSUnits) {
        // Either S-unit ticks or microvolt ticks are drawn, never both.
        for (const TScaleTick& t : SUnitTicks(FMin, FMax, FUnder30MHz))
            Tick(t.A, t.Length, false);
    } else if (FShowUV) {
        for (const TScaleTick& t : MicrovoltTicks(FMin, FMax, FShowPP))
            Tick(t.A, t.Length, false);
    }
    Reduce();
    if (!Enabled()) c->Font()->SetColor(FDisableColor);
    DrawValueLabels(FMin, FMax);
    if (FShowSUnits)
        DrawCentredLabels(SUnitLabels(FMin, FMax, FUnder30MHz), 1.23);
    else if (FShowUV)
        DrawCentredLabels(MicrovoltLabels(FMin, FMax, FShowPP), 1.25);
    Invalidate();
}

void TmySMeter::DrawBackgroundFS() {
    DrawArc(true);
    DrawScaleTicks(true);
    for (const TScaleTick& t : FieldStrengthTicks(FSMin, FSMax))
        Tick(t.A, t.Length, false);
    Reduce();
    if (!Enabled()) FScale->Canvas()->Font()->SetColor(FDisableColor);
    DrawValueLabels(FSMin, FSMax);
    DrawCentredLabels(FieldStrengthLabels(FSMin, FSMax), 1.25);
}

// --- the frame -------------------------------------------------------------------------------

bool TmySMeter::Squelched() const {
    // Squelched when the reading is below the squelch level and defeat is off.
    return FPosition < FSquelch && !FDefeat;
}

void TmySMeter::DrawReadout() {
    TCanvas* c = FFrame->Canvas();
    const TReadoutKind kind = ChooseReadout(FShowDBUVM, FShowUVM, FShowDBM, FShowSUnits, FShowUV);
    if (kind == TReadoutKind::None) return;
    // Some readout kinds measure the line height again with the big font.
    if (MeasuresReadoutHeight(kind)) FReadoutHeight = c->TextExtentW(ReadoutSample).Y;
    const std::wstring text = Utf8ToWide(ReadoutText(kind, FPosition, FFSValue, FShowPP));
    const int w = c->TextExtentW(text).X;
    // Right-aligned 2 pixels from the right edge, on the bottom line.
    c->TextOutW(Width() - w - 2, Height() - FReadoutHeight, text);
}

void TmySMeter::DrawSquelchMark() {
    TCanvas* c = FFrame->Canvas();
    const std::string text = "squelched";
    const TPoint size = c->TextExtent(text);
    TBitmap mark(size.X, size.Y);
    TCanvas* mc = mark.Canvas();
    mc->Font()->Assign(*c->Font());
    mc->Font()->SetColor(FSquelchColor);
    // A black background leaves the face unchanged under the OR copy wherever there is no text.
    mc->Brush()->SetColor(clBlack);
    mc->TextOut(0, 0, text);
    c->SetCopyMode(cmSrcPaint);
    c->CopyRect({0, Height() - size.Y, size.X, Height()}, *mc, {0, 0, size.X, size.Y});
    c->SetCopyMode(cmSrcCopy);
}

void TmySMeter::DrawNeedle(int x0, int y0, int x1, int y1, TColor Colour) {
    // Only the part of the needle over the control is drawn, so that no curve makes the
    // supersampled bitmap larger than the control.
    if (!ClipSegment(x0, y0, x1, y1, -2, -2, Width() + 1, Height() + 1)) return;
    // ox and oy are the top-left of the needle's box less a 2-pixel margin. The needle is drawn at
    // three times scale relative to them.
    const int ox = std::min(x0, x1) - 2, oy = std::min(y0, y1) - 2;
    // For example, a needle from (50, 80) to (60, 10) gets a 36 x 216 bitmap.
    TBitmap needle((std::abs(x0 - x1) + 2) * 3, (std::abs(y0 - y1) + 2) * 3);
    TCanvas* nc = needle.Canvas();
    nc->Brush()->SetColor(clBlack);
    nc->FillRect({0, 0, needle.Width(), needle.Height()});
    // One colour on black with a 6-pixel pen at three times scale, which NeedleCells turns into
    // coverage sums per frame pixel.
    nc->Pen()->SetColor(clBlue);
    nc->Pen()->SetWidth(6);
    nc->MoveTo((x0 - ox) * 3 - 2, (y0 - oy) * 3 - 2);
    nc->LineTo((x1 - ox) * 3 - 2, (y1 - oy) * 3 - 2);
    const COLORREF rgb = ColorToRGB(Colour);
    for (const TNeedleCell& cell : NeedleCells([&](int y) { return needle.ScanLine(y); },
                                               needle.Width(), needle.Height(), ox, oy)) {
        // The clip margin lets cells fall just outside the frame, so those are skipped.
        if (cell.X < 0 || cell.Y < 0 || cell.X >= FFrame->Width() || cell.Y >= FFrame->Height())
            continue;
        // Writes straight into the frame, with the needle colour weighted by coverage.
        FFrame->ScanLine(cell.Y)[cell.X] = ScanValue(CoveredColour(rgb, cell.Sum));
    }
}

void TmySMeter::ComposeFrame() {
    TCanvas* c = FFrame->Canvas();
    c->SetCopyMode(cmSrcCopy);
    // Each frame starts as a copy of the face.
    c->CopyRect(FFrameRect, *FScale->Canvas(), FFrameRect);
    // A disabled meter shows the face alone, with no readout or needle.
    if (!Enabled()) return;
    c->Font()->Assign(*FBigFont);
    c->Brush()->SetColor(FColour);
    DrawReadout();
    if (Squelched()) DrawSquelchMark();
    const bool fieldStrength = FShowDBUVM || FShowUVM;
    // The needle uses the field-strength range whenever ShowDBUVM or ShowUVM is set.
    const double lo = fieldStrength ? FSMin : FMin, hi = fieldStrength ? FSMax : FMax;
    if (!UsableScale(lo, hi)) return; // no needle on an empty scale
    const double f = ScaleFraction(fieldStrength ? FFSValue : FPosition, lo, hi);
    // The needle runs from the centre out to radius 1.1, past the arc.
    const TFacePoint base = GetPixel(f, 0), tip = GetPixel(f, 1.1);
    DrawNeedle(base.X, base.Y, tip.X, tip.Y, Squelched() ? FSquelchColor : FNeedleColor);
}

void TmySMeter::WndProc(TMessage& m) {
    if (m.Msg == WM_ERASEBKGND) {
        m.Result = 0;
        return;
    }
    inherited::WndProc(m);
    switch (m.Msg) {
    case CM_ENABLEDCHANGED:
        // Redraws the face in the enabled or disabled colours.
        DrawBackground();
        break;
    case WM_PAINT:
        if (!FFrame || !FPaintBox) break;
        ComposeFrame();
        // A given device context (PaintTo) receives the whole frame; otherwise the frame goes to
        // the paint box.
        if (m.WParam)
            BitBlt(reinterpret_cast<HDC>(m.WParam), 0, 0, FFrame->Width(), FFrame->Height(),
                   FFrame->Canvas()->Handle(), 0, 0, SRCCOPY);
        else
            FPaintBox->Canvas()->CopyRect(FFrameRect, *FFrame->Canvas(), FFrameRect);
        break;
    }
}

void Mysmeter::Register() {
    RegisterComponents("ZNComponents", {&TmySMeter::StaticClass()});
}
