// TTimer: a component that calls OnTimer every Interval milliseconds while Enabled, on a window
// timer of its own hidden window (so OnTimer runs in the message loop like any other event).
#pragma once

#include "Classes.h"
#include "Messages.h"

class TTimer : public TComponent {
    LB_CLASS(TTimer, TComponent)
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // Milliseconds; a change re-arms a running timer. An interval of 0 or less does not run.
    int Interval() const { return FInterval; }
    void SetInterval(int value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent value);

    // Whether the window timer is armed: Enabled, a positive Interval and an OnTimer handler.
    bool Running() const { return FRunning; }
    // The hidden window that receives the timer's WM_TIMER messages.
    HWND Handle() const { return FWindow; }

protected:
    // Fires OnTimer; called on each tick.
    virtual void Timer();

private:
    void UpdateTimer();
    void WndProc(TMessage& m);

    HWND FWindow = nullptr;
    bool FEnabled = true;
    bool FRunning = false;
    int FInterval = 1000;
    TNotifyEvent FOnTimer;
};
