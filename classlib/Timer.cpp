/*
 * Drives a window timer on a hidden window that the constructor allocates. Every setter calls
 * UpdateTimer, which stops the timer or re-arms it, and WM_TIMER reaches WndProc, which fires
 * Timer only while FRunning is set.
 */
#include "Timer.h"

#include "HiddenWindow.h"
#include "TypInfo.h"

namespace {
constexpr UINT_PTR TimerId = 1;
}

LB_IMPLEMENT_CLASS(TTimer)
void TTimer::Publish(TPublisher<TTimer>& p) {
    p.Prop("Enabled", &TTimer::SetEnabled);
    p.Prop("Interval", &TTimer::SetInterval);
    p.Prop("OnTimer", &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    FWindow = AllocateHWnd([this](TMessage& m) { WndProc(m); });
}

TTimer::~TTimer() {
    FEnabled = false;
    DeallocateHWnd(FWindow);
}

void TTimer::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(int value) {
    if (value == FInterval) return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
    FOnTimer = std::move(value);
    // Always re-armed because handlers cannot be compared; with the default Enabled and Interval,
    // assigning a handler starts the timer.
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    KillTimer(FWindow, TimerId);
    // SetTimer is called only when the three conditions hold, and FRunning records whether it
    // succeeded.
    FRunning = FEnabled && FInterval > 0 && FOnTimer &&
               SetTimer(FWindow, TimerId, static_cast<UINT>(FInterval), nullptr) != 0;
}

void TTimer::WndProc(TMessage& m) {
    if (m.Msg != WM_TIMER) {
        m.Result = DefWindowProcA(FWindow, m.Msg, m.WParam, m.LParam);
        return;
    }
    // A tick already queued when the timer was stopped is dropped.
    if (FRunning) Timer();
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}
