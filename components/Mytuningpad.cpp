/*
 * Implements the tuning pad: the constructor builds the ruler, pad, readout strip and bars as
 * child images plus a stopped repeat timer, and routes mouse events of the pad and bars only to
 * the private handlers. SetBounds places the images from PadLayout and repaints them through
 * DrawBackground, which also recomputes FHalfWidth, the value GetStep depends on. A press sets
 * FStep, captures and clips the mouse, fires OnStep at once and starts the timer at Delay; the
 * first tick switches it to Interval. Moves update FStep, the cursor line or bar colour and the
 * readout. EndPress undoes a press on release, destruction, disabling and hiding.
 */
#include "Mytuningpad.h"

#include "Cursors.h"
#include "ExtCtrls.h"
#include "Myimage.h"
#include "Timer.h"
#include "TypInfo.h"

#include <cstdlib>

namespace {
// Red marks a held press and Green a mouse hovering without one, for both the pad's cursor line
// and a bar's fill.
const TColor Red = static_cast<TColor>(0x0000FF);
const TColor Green = static_cast<TColor>(0x008000);
} // namespace

LB_IMPLEMENT_CLASS(TmyTuningPad)
void TmyTuningPad::Publish(TPublisher<TmyTuningPad>& p) {
    p.Prop("OnStep", &TmyTuningPad::SetOnStep);
    p.Prop("PadColor", &TmyTuningPad::SetPadColor);
    p.Prop("TicksColor", &TmyTuningPad::SetTicksColor);
    p.Prop("BarsColor", &TmyTuningPad::SetBarsColor);
    // Published as plain fields: Delay is read at each press and Interval at each tick, so a
    // change takes effect from the next press or tick.
    p.Field("Interval", &TmyTuningPad::Interval);
    p.Field("Delay", &TmyTuningPad::Delay);
}

TmyTuningPad::TmyTuningPad(TComponent* AOwner) : TWinControl(AOwner) {
    SetParentColor(false);
    SetColor(static_cast<TColor>(0x404040));
    SetParentFont(false);
    Font()->SetColor(static_cast<TColor>(0x00FFFF));
    // Cached for PadLayout; the CM_FONTCHANGED branch of Dispatch refreshes it.
    FFontHeight = std::abs(Font()->Height());
    auto make = [this](int tag) {
        auto* image = new TmyImage(this);
        image->SetParent(this);
        image->SetTag(tag);
        return image;
    };
    // Only the pad and the bars take the mouse; the ruler and the readout strip only show.
    auto makeTaking = [this, &make](int tag) {
        TmyImage* image = make(tag);
        image->SetOnLeaveOver([this](TObject* s) { FLeaveTunNotify(s); });
        image->SetOnMouseDown([this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            FOnMouseDown(s, b, sh, x, y);
        });
        image->SetOnMouseUp([this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            FOnMouseUp(s, b, sh, x, y);
        });
        image->SetOnMouseMove(
            [this](TObject* s, TShiftState sh, int x, int y) { FOnMouseMove(s, sh, x, y); });
        return image;
    };
    // The ruler and the strip keep Tag 0, which BarOfTag maps to -1, so they are never taken for a
    // bar.
    FRuler = make(0);
    FPad = makeTaking(PadTag);
    FReadout = make(0);
    for (int i = 0; i < BarCount; ++i)
        FBars[i] = makeTaking(FirstBarTag + i);
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer([this](TObject* s) { FOnTimer(s); });
    // Called last, once every image exists, so that SetBounds can lay them out and paint them.
    SetBounds(Left(), Top(), 200, 100);
}

TmyTuningPad::~TmyTuningPad() {
    // Releases the capture and the cursor clip if the control is destroyed while a button is still
    // held.
    EndPress();
}

// Every colour setter goes through here, so a new colour repaints the whole background at once.
template <class T> void TmyTuningPad::Change(T& field, T value) {
    field = value;
    DrawBackground();
}

void TmyTuningPad::SetPadColor(TColor value) {
    Change(FPadColor, value);
}
void TmyTuningPad::SetTicksColor(TColor value) {
    Change(FTicksColor, value);
}
void TmyTuningPad::SetBarsColor(TColor value) {
    Change(FBarsColor, value);
}

void TmyTuningPad::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Skips layout while the control has no area, or before the constructor has created the
    // images.
    if (Width() == 0 || Height() == 0 || !FRuler) return;
    const TPadLayout l = PadLayout(Width(), Height(), FFontHeight);
    auto place = [](TmyImage* image, const TPadBox& b) {
        image->SetBounds(b.Left, b.Top, b.Width, b.Height);
    };
    place(FRuler, l.Ruler);
    place(FPad, l.Pad);
    place(FReadout, l.Readout);
    for (int i = 0; i < BarCount; ++i)
        place(FBars[i], l.Bars[i]);
    DrawBackground();
}

void TmyTuningPad::DrawBackground() {
    if (!FRuler) return;
    auto fill = [](TmyImage* image, TColor color) {
        TCanvas* c = image->GetCanvas();
        c->Brush()->SetColor(color);
        c->FillRect(image->CopyRect());
    };
    fill(FRuler, Color());
    fill(FReadout, Color());
    fill(FPad, FPadColor);
    for (TmyImage* bar : FBars)
        fill(bar, FBarsColor);

    TCanvas* c = FRuler->GetCanvas();
    c->Pen()->SetColor(FTicksColor);
    c->Pen()->SetWidth(1);
    c->Font()->Assign(*Font());
    // FHalfWidth is set only here, and GetStep reads it. For W = 200: 200 / 2 / 15 * 15 = 90, and
    // ZoneOffset puts zone 4 at 4 * 90 / 14 = 25, zone 7 at 45 and zone 12 at 77 pixels from the
    // centre.
    const int W = Width(), R = FRuler->Height(), centre = W / 2;
    FHalfWidth = ScaleHalfWidth(W);
    // Text with the ruler's brush behind it, centred on x.
    auto label = [&](const std::string& text, int x) {
        c->TextOut(x - c->TextWidth(text) / 2, 0, text);
    };
    for (int i = 0; i < PadZoneCount; ++i) {
        const int d = ZoneOffset(i, FHalfWidth);
        // Ticks rise from the ruler's bottom edge: 5 pixels for the centre and the labelled zones,
        // 2 for the rest. Zone 0 has offset 0, so both of its ticks land on the centre.
        const int length = i == 0 || IsLabelledZone(i) ? 5 : 2;
        for (int x : {centre - d, centre + d}) {
            c->MoveTo(x, R);
            c->LineTo(x, R - length);
        }
        if (!IsLabelledZone(i)) continue;
        // PadSteps of zones 4, 7 and 12 are 1000, 10000 and 50000, which give "+1", "+10" and
        // "+50". The same string is then reused with its first character turned to "-" for the
        // left side.
        std::string text = "+" + std::to_string(PadSteps[i] / 1000);
        label(text, centre + d);
        text[0] = '-';
        label(text, centre - d);
    }
    label("0 kHz", centre);
    Invalidate();
}

int TmyTuningPad::GetStep(int x) const {
    return PadStep(x, Width(), FHalfWidth, FReverse);
}

// --- cursor line and readout -------------------------------------------------------------

void TmyTuningPad::DrawCur() {
    // FCursor is -1 while no line is shown, and then nothing is drawn.
    if (FCursor < 0) return;
    TCanvas* c = FPad->PaintBox()->Canvas();
    c->MoveTo(FCursor, 0);
    c->LineTo(FCursor, FPad->Height());
}

void TmyTuningPad::MoveCursor(int X, TColor color) {
    TCanvas* c = FPad->PaintBox()->Canvas();
    c->Pen()->SetWidth(1);
    // Erases the old line by redrawing it in the pad colour. This relies on the pad being filled
    // with FPadColor.
    c->Pen()->SetColor(FPadColor);
    DrawCur();
    FCursor = X;
    c->Pen()->SetColor(color);
    DrawCur();
}

void TmyTuningPad::ClearReadout() {
    TCanvas* c = FReadout->GetCanvas();
    c->Brush()->SetColor(Color());
    c->FillRect(FReadout->CopyRect());
}

void TmyTuningPad::ShowReadout(int P) {
    ClearReadout();
    TCanvas* c = FReadout->GetCanvas();
    c->Font()->Assign(*Font());
    const std::string text = ReadoutText(FStep);
    // w is the width the text would have with "+" in front. ReadoutLeft uses it so that "+" and
    // "-" readouts of the same step end at the same right edge.
    const int w0 = c->TextWidth(text);
    const int w = c->TextWidth("+" + text.substr(1));
    c->TextOut(ReadoutLeft(P, w0, w, Width()), 0, text);
}

void TmyTuningPad::FillBar(TmyImage* bar, TColor color) {
    TCanvas* c = bar->GetCanvas();
    c->Brush()->SetColor(color);
    c->FillRect(bar->CopyRect());
}

// --- press, repeat, release --------------------------------------------------------------

void TmyTuningPad::FOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) {
    auto* image = static_cast<TmyImage*>(Sender);
    const int bar = BarOfTag(int(image->Tag()));
    // The middle button is ignored, and so is any image that is neither the pad nor a bar.
    if (Button == mbMiddle || (image != FPad && bar < 0)) return;
    // The right button negates the step for the whole press, because FReverse stays set until
    // EndPress.
    FReverse = Button == mbRight;
    FPressed = true;
    if (image == FPad) {
        MoveCursor(X, Red);
        FStep = GetStep(X);
    } else {
        FStep = BarStep(bar, FReverse);
        FillBar(image, Red);
    }
    // The first repeat comes after Delay; FOnTimer switches the timer to Interval on its first
    // tick.
    FTimer->SetInterval(Delay);
    FTimer->SetEnabled(true);
    FPressedImage = image;
    // The press holds the mouse: a capture taken elsewhere ends it (see Dispatch of TmyImage).
    image->PaintBox()->SetMouseCapture(true);
    // Confines the mouse to the pressed image's screen rectangle; EndPress frees it.
    const TPoint origin = image->ClientToScreen({0, 0});
    ClipCursorTo({origin.X, origin.Y, origin.X + image->Width(), origin.Y + image->Height()});
    // Fires the first step at once. Passing the pad itself as Sender keeps the Delay interval for
    // the coming tick.
    FOnTimer(this);
    // Repaints the cursor line or the bar in Red and shows the readout for the step just set.
    FOnMouseMove(Sender, Shift, X, Y);
}

void TmyTuningPad::FOnTimer(TObject* Sender) {
    if (FOnStep) FOnStep(this, FStep);
    // Any call that does not come from the pad itself switches the timer to Interval, once.
    if (Sender != this && FTimer->Interval() != Interval) FTimer->SetInterval(Interval);
}

void TmyTuningPad::EndPress() {
    // Only a press that went through FOnMouseDown holds a capture and a clip. Clearing
    // FPressedImage keeps a second EndPress from releasing them again.
    if (FPressedImage) {
        FreeCursorClip();
        FPressedImage->PaintBox()->SetMouseCapture(false);
        FPressedImage = nullptr;
    }
    FPressed = false;
    FReverse = false;
    if (FTimer) FTimer->SetEnabled(false);
}

void TmyTuningPad::FOnMouseUp(TObject* Sender, TMouseButton, TShiftState Shift, int X, int Y) {
    // The press ends first, so the move that follows paints in Green rather than Red.
    EndPress();
    auto* image = static_cast<TmyImage*>(Sender);
    // A release outside the image (the press lost the mouse) shows the mouse gone.
    if (X >= 0 && Y >= 0 && X < image->Width() && Y < image->Height())
        FOnMouseMove(Sender, Shift, X, Y);
    else
        FLeaveTunNotify(Sender);
}

void TmyTuningPad::FOnMouseMove(TObject* Sender, TShiftState, int X, int) {
    auto* image = static_cast<TmyImage*>(Sender);
    if (image == FPad) {
        MoveCursor(X, FPressed ? Red : Green);
        FStep = GetStep(X);
        ShowReadout(FCursor);
    } else if (const int bar = BarOfTag(int(image->Tag())); bar >= 0) {
        FStep = BarStep(bar, FReverse);
        FillBar(image, FPressed ? Red : Green);
        // The readout is centred under the bar's centre. The strip starts at x 0 of the control,
        // so the bar's Left serves as a strip position.
        ShowReadout(image->Left() + image->Width() / 2);
    }
}

void TmyTuningPad::FLeaveTunNotify(TObject* Sender) {
    auto* image = static_cast<TmyImage*>(Sender);
    if (image == FPad) {
        TCanvas* c = FPad->PaintBox()->Canvas();
        c->Pen()->SetColor(FPadColor);
        DrawCur();
        ClearReadout();
        // With FCursor at -1, DrawCur draws nothing until the mouse comes back onto the pad.
        FCursor = -1;
    } else if (BarOfTag(int(image->Tag())) >= 0) {
        ClearReadout();
        FillBar(image, FBarsColor);
    }
}

void TmyTuningPad::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case CM_COLORCHANGED:
        // The inherited handler runs first so that Color() and Font() already hold the new values
        // when the background is repainted.
        inherited::Dispatch(m);
        return DrawBackground();
    case CM_FONTCHANGED:
        inherited::Dispatch(m);
        FFontHeight = std::abs(Font()->Height());
        return DrawBackground();
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
        // Disabled or hidden, the pad can no longer be released by the user.
        if (FPressed) EndPress();
        break;
    }
    inherited::Dispatch(m);
}

void Mytuningpad::Register() {
    RegisterComponents("ZNComponents", {&TmyTuningPad::StaticClass()});
}
