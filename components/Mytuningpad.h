// TmyTuningPad: a tuning control. Holding a mouse button on its wide pad reports a step in hertz
// through OnStep at once, again after Delay and then every Interval milliseconds; the distance
// from the pad's centre picks one of fifteen steps (left of the centre negative), the right
// button reverses the sign. A row of fourteen bars offers fixed steps the same way. A ruler marks
// the pad's zones and a strip below shows the step under the mouse. Built of seventeen buffered
// images and a timer; while a button is held the mouse is confined to the pressed pad or bar.
#pragma once

#include "Controls.h"
#include "Mystepevent.h"
#include "Mytuningzones.h"

#include <array>

class TmyImage;
class TTimer;

class TmyTuningPad : public TWinControl {
    LB_CLASS(TmyTuningPad, TWinControl)
    explicit TmyTuningPad(TComponent* AOwner);
    ~TmyTuningPad() override;

    void SetOnStep(TStepEvent e) { FOnStep = std::move(e); }
    TColor PadColor() const { return FPadColor; }
    void SetPadColor(TColor value);
    TColor TicksColor() const { return FTicksColor; }
    void SetTicksColor(TColor value);
    TColor BarsColor() const { return FBarsColor; }
    void SetBarsColor(TColor value);
    // Milliseconds between repeats, and before the first repeat.
    int Interval = 100;
    int Delay = 1000;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Paints ruler, pad, strip and bars into their images.
    void DrawBackground();
    // The pad's step at x.
    int GetStep(int x) const;

    // The parts, for tests and owners: ruler, pad, readout strip, bars, the repeat timer.
    TmyImage* Ruler() const { return FRuler; }
    TmyImage* Pad() const { return FPad; }
    TmyImage* Readout() const { return FReadout; }
    TmyImage* Bar(int i) const { return FBars[i]; }
    TTimer* RepeatTimer() const { return FTimer; }
    int Step() const { return FStep; }
    bool Pressed() const { return FPressed; }
    int CursorX() const { return FCursor; }

    void Dispatch(TMessage& m) override;

private:
    void FOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FOnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FOnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FLeaveTunNotify(TObject* Sender);
    void FOnTimer(TObject* Sender);
    // Draws the cursor line in the pad's on-screen surface with its current pen.
    void DrawCur();
    void MoveCursor(int X, TColor color);
    void ShowReadout(int P);
    void ClearReadout();
    void FillBar(TmyImage* bar, TColor color);
    // Ends a press: the mouse freed, the capture released, the timer stopped.
    void EndPress();
    template <class T> void Change(T& field, T value);

    TStepEvent FOnStep;
    TColor FPadColor = clBlack;
    TColor FTicksColor = static_cast<TColor>(0x0000FF);
    TColor FBarsColor = static_cast<TColor>(0x00FFFF);
    TmyImage *FRuler = nullptr, *FPad = nullptr, *FReadout = nullptr;
    std::array<TmyImage*, BarCount> FBars{};
    TTimer* FTimer = nullptr;
    TmyImage* FPressedImage = nullptr;
    int FFontHeight = 11;
    int FCursor = -1;
    int FHalfWidth = 0;
    int FStep = 0;
    bool FReverse = false, FPressed = false;
};

namespace Mytuningpad {
void Register();
}
