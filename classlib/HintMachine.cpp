/*
 * Implements HintStep as one function per input, each built from Stay (no change, timer kept) and
 * To (new phase, with Control cleared for Idle). Hover keeps the state for the same control, Timer
 * moves Waiting to Shown to Quiet, Dismiss quiets, and Leave returns to Idle. Hide is set whenever
 * a Shown hint leaves that phase.
 */
#include "HintMachine.h"

namespace {

THintStep Stay(const THintState& s) {
    return {s, false, false, THintTimer::Keep};
}

THintStep To(THintPhase phase, const void* control, THintTimer timer, bool hide = false,
             bool show = false) {
    // Idle always carries nullptr, which keeps THintState's rule.
    return {{phase, phase == THintPhase::Idle ? nullptr : control}, hide, show, timer};
}

THintStep Hover(const THintState& s, const void* control) {
    const bool shown = s.Phase == THintPhase::Shown;
    // A Quiet control also stays Quiet here, so its hint does not return until the mouse rests on
    // something else.
    if (control && control == s.Control) return Stay(s);
    if (!control)
        return s.Phase == THintPhase::Idle ? Stay(s)
                                           : To(THintPhase::Idle, nullptr, THintTimer::Stop, shown);
    // Another control: a shown hint moves over to it after the short pause.
    return To(THintPhase::Waiting, control, shown ? THintTimer::ShortPause : THintTimer::Pause,
              shown);
}

THintStep Timer(const THintState& s) {
    switch (s.Phase) {
    case THintPhase::Waiting:
        return To(THintPhase::Shown, s.Control, THintTimer::HidePause, false, true);
    case THintPhase::Shown:
        return To(THintPhase::Quiet, s.Control, THintTimer::Stop, true);
    default:
        // An Idle or Quiet state keeps its phase and only stops the timer.
        return To(s.Phase, s.Control, THintTimer::Stop); // a tick from before a stop
    }
}

THintStep Dismiss(const THintState& s) {
    if (s.Phase == THintPhase::Idle || s.Phase == THintPhase::Quiet) return Stay(s);
    return To(THintPhase::Quiet, s.Control, THintTimer::Stop, s.Phase == THintPhase::Shown);
}

THintStep Leave(const THintState& s) {
    if (s.Phase == THintPhase::Idle) return Stay(s);
    return To(THintPhase::Idle, nullptr, THintTimer::Stop, s.Phase == THintPhase::Shown);
}

} // namespace

THintStep HintStep(const THintState& state, THintInput input, const void* control) {
    switch (input) {
    case THintInput::Hover:
        return Hover(state, control);
    case THintInput::Timer:
        return Timer(state);
    case THintInput::Dismiss:
        return Dismiss(state);
    case THintInput::Leave:
        return Leave(state);
    }
    // Reached only for a value outside the enumerators, which leaves the state unchanged.
    return Stay(state);
}
