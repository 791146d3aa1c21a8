// When the hint of the control under the mouse shows and hides: a pure state machine driven by
// where the mouse rests, by presses and by one timer. The window that shows the text, the timer
// itself and the controls stay with the caller; controls are told apart by an opaque identity.
#pragma once

enum class THintPhase {
    Idle,    // no control with a hint under the mouse
    Waiting, // resting on a control with a hint: the pause before it shows runs
    Shown,   // the hint shows: it hides when its time is up
    Quiet,   // pressed, or shown long enough: no hint until the mouse moves to another control
};

struct THintState {
    THintPhase Phase = THintPhase::Idle;
    const void* Control = nullptr; // the control with the hint; nullptr when Idle
    bool operator==(const THintState&) const = default;
};

enum class THintInput {
    Hover,   // the mouse is over `control` (nullptr: over nothing that has a hint)
    Timer,   // the armed timer ran out
    Dismiss, // a mouse button or key was pressed, or the form lost activation
    Leave,   // the mouse left the control's window, or the control hid or went away
};

// What the caller does with the timer after a step.
enum class THintTimer {
    Keep,       // leave it as it runs
    Stop,       // stop it
    Pause,      // arm it with the pause before a hint shows
    ShortPause, // arm it with the short pause that moves a shown hint to the next control
    HidePause,  // arm it with the time a hint stays
};

struct THintStep {
    THintState State;
    bool Hide = false; // hide the hint window (first)
    bool Show = false; // show the hint of State.Control (then)
    THintTimer Timer = THintTimer::Keep;
    bool operator==(const THintStep&) const = default;
};

// The next state after `input` in `state`; `control` is used by Hover only.
THintStep HintStep(const THintState& state, THintInput input, const void* control = nullptr);
