// TmyUpDown: a narrow control with an up arrow, a down arrow and a thin drag grip between them,
// stepping a linked integer edit and/or frequency edit by Step: an arrow steps on the press and
// then repeatedly while held, the wheel over the control (or over a linked edit, which passes
// its wheel on) steps once per message, and dragging the grip with the left button steps by
// Step per pixel moved, the cursor wrapping at the screen's top and bottom edge. Every step is
// also reported through OnDirection.
#pragma once

#include "Controls.h"
#include "Mystepevent.h"
#include "Myupdownsteps.h"
#include "Znvalueedit.h"

class TznSpeedButton;
class TmyFrequencyEdit;
class TmyIntEdit;

class TmyUpDown : public TWinControl {
    LB_CLASS(TmyUpDown, TWinControl)
    explicit TmyUpDown(TComponent* AOwner);
    ~TmyUpDown() override;

    int ShadowOffset() const { return FShadowOffset; }
    void SetShadOff(int value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    TColor ColorDisabled() const { return FColorDisabled; }
    void SetDisColor(TColor value);
    TColor FontColorDisabled() const { return FFontColorDisabled; }
    void SetFontDisColor(TColor value);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor value);
    int Speed() const { return FSpeed; }
    void SetSpeed(int value);
    // The arrows' delay before repeats begin, in milliseconds.
    int Delay() const;
    void SetDelay(int value);
    // Added per arrow step, per wheel message and per pixel dragged.
    int Step = 1;
    void SetEnabled(bool value) override;

    TmyFrequencyEdit* FrequencyEdit() const;
    void SetFrequencyEdit(TmyFrequencyEdit* value);
    TmyIntEdit* IntEdit() const;
    void SetIntEdit(TmyIntEdit* value);
    void SetOnDirection(TStepEvent e) { FOnDirection = std::move(e); }
    void SetOnMiddleStart(TNotifyEvent e) { FOnMiddleStart = std::move(e); }
    void SetOnMiddleEnd(TNotifyEvent e) { FOnMiddleEnd = std::move(e); }

    TznSpeedButton* UpArrow() const { return FUp; }
    TznSpeedButton* DownArrow() const { return FDown; }
    TznSpeedButton* Grip() const { return FGrip; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Dispatch(TMessage& m) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // One step up (+1) or down (-1): OnDirection, then the linked edits.
    void StepBy(int Direction);
    // Writes Value + Delta into the linked edits where their rule allows it.
    void WriteFrequency(int64_t Delta, TStepKind Kind);
    void WriteInt(int64_t Delta, TStepKind Kind);
    void FNotification(TObject* Sender);
    void MidButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void MidButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Layout();
    template <class F> void EachButton(F f);

    TznSpeedButton *FUp = nullptr, *FDown = nullptr, *FGrip = nullptr;
    int FShadowOffset = 50, FBevelWidth = 3, FSpeed = 100;
    TColor FColorDisabled = static_cast<TColor>(0x636363);
    TColor FFontColorDisabled = static_cast<TColor>(0x808080);
    TColor FFontColor = static_cast<TColor>(0x00FF00);
    TControlLink FFrequencyEdit{this}, FIntEdit{this};
    TGripDrag FGripDrag;
    TStepEvent FOnDirection;
    TNotifyEvent FOnMiddleStart, FOnMiddleEnd;
};

namespace Myupdown {
void Register();
}
