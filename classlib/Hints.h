// THintTracker: the application's hint. Hears where the mouse rests, presses and keys, lost
// activation and controls that hide or go, runs HintStep on them with one timer, and shows the
// hint of a control whose ShowHint is in effect and whose Hint is not empty in a THintWindow
// placed by PlaceHint.
#pragma once

#include "Controls.h"
#include "HintMachine.h"

class THintWindow;
class TTimer;

// The pauses, in milliseconds.
struct THintTimes {
    int Pause = 500;      // resting on a control before its hint shows
    int ShortPause = 50;  // moving from a shown hint to the next control
    int HidePause = 2500; // how long a hint stays
};

class THintTracker : public THintSink {
public:
    explicit THintTracker(THintTimes times = {});
    ~THintTracker() override;
    THintTracker(const THintTracker&) = delete;
    THintTracker& operator=(const THintTracker&) = delete;

    void MouseOver(TControl* control) override;
    void MouseLeft(TWinControl* window) override;
    void Dismiss() override;
    void ControlGone(TControl* control) override;

    // The control whose hint is waiting, shown or kept quiet, or nullptr.
    TControl* HintControl() const;
    // The hint window, once a hint has been shown.
    THintWindow* Window() const { return FWindow; }

private:
    void Feed(THintInput input, TControl* control = nullptr);
    void Apply(const THintStep& step);
    void ArmTimer(int ms);
    void TimerTick();
    bool CanShow(TControl* control) const;
    void ShowHintOf(TControl* control);

    THintTimes FTimes;
    THintState FState;
    TTimer* FTimer = nullptr;
    THintWindow* FWindow = nullptr;
};
