#include "Hints.h"

#include "ControlsPrivate.h"
#include "Cursors.h"
#include "HintPlacement.h"
#include "HintWindow.h"
#include "Timer.h"

using namespace ControlsPrivate;

namespace {

// The control that shows a hint: its own ShowHint (or its parent's) is in effect and it has one.
TControl* HintBearer(TControl* control) {
    return control && control->ShowHint() && !control->Hint().empty() ? control : nullptr;
}

// The program's own window is the one the user works in.
bool ProgramInForeground() {
    DWORD process = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &process);
    return process == GetCurrentProcessId();
}

THintArea MonitorAt(TPoint p) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromPoint({p.X, p.Y}, MONITOR_DEFAULTTONEAREST), &info);
    return {int(info.rcMonitor.left), int(info.rcMonitor.top), int(info.rcMonitor.right),
            int(info.rcMonitor.bottom)};
}

} // namespace

THintTracker::THintTracker(THintTimes times) : FTimes(times) {}

// Not a component itself, the tracker frees the components it made without an owner.
THintTracker::~THintTracker() {
    if (FTimer) FTimer->Free();
    if (FWindow) FWindow->Free();
}

TControl* THintTracker::HintControl() const {
    return static_cast<TControl*>(const_cast<void*>(FState.Control));
}

void THintTracker::MouseOver(TControl* control) {
    Feed(THintInput::Hover, HintBearer(control));
}

// Only the window the hinted control is on counts: moving into a child window makes the
// parent's leave arrive after the child's first move.
void THintTracker::MouseLeft(TWinControl* window) {
    TControl* c = HintControl();
    if (c && (c == window || (c->Parent() == window && !IsWindowed(c)))) Feed(THintInput::Leave);
}

void THintTracker::Dismiss() {
    Feed(THintInput::Dismiss);
}

void THintTracker::ControlGone(TControl* control) {
    for (TControl* c = HintControl(); c; c = c->Parent())
        if (c == control) return Feed(THintInput::Leave);
}

void THintTracker::Feed(THintInput input, TControl* control) {
    Apply(HintStep(FState, input, control));
}

void THintTracker::Apply(const THintStep& step) {
    FState = step.State;
    if (step.Hide && FWindow) FWindow->ReleaseHint();
    switch (step.Timer) {
    case THintTimer::Keep:
        break;
    case THintTimer::Stop:
        ArmTimer(0);
        break;
    case THintTimer::Pause:
        ArmTimer(FTimes.Pause);
        break;
    case THintTimer::ShortPause:
        ArmTimer(FTimes.ShortPause);
        break;
    case THintTimer::HidePause:
        ArmTimer(FTimes.HidePause);
        break;
    }
    if (step.Show) ShowHintOf(HintControl());
}

void THintTracker::ArmTimer(int ms) {
    if (!FTimer) {
        if (ms <= 0) return;
        FTimer = new TTimer(nullptr);
        FTimer->SetEnabled(false);
        FTimer->SetOnTimer([this](TObject*) { TimerTick(); });
    }
    FTimer->SetEnabled(false);
    FTimer->SetInterval(ms);
    FTimer->SetEnabled(ms > 0);
}

// The pause is over: the hint shows when it still can, else this control gives none now.
void THintTracker::TimerTick() {
    if (FState.Phase == THintPhase::Waiting && !CanShow(HintControl()))
        return Feed(THintInput::Dismiss);
    Feed(THintInput::Timer);
}

bool THintTracker::CanShow(TControl* control) const {
    return HintBearer(control) && control->Showing() && ProgramInForeground();
}

void THintTracker::ShowHintOf(TControl* control) {
    if (!FWindow) FWindow = new THintWindow(nullptr);
    const TPoint cursor = CursorPos();
    const THintArea area = MonitorAt(cursor);
    const TPoint size = FWindow->HintSize(control->Hint(), area.Right - area.Left);
    const THintOrigin at =
        PlaceHint(cursor.X, cursor.Y, CursorShapeBelowHotSpot(), size.X, size.Y, area);
    FWindow->ActivateHint(Bounds(at.X, at.Y, size.X, size.Y), control->Hint());
}
