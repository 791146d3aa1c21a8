// The hint's states as a table: each case is a state, an input and the expected step.
#include "HintMachine.h"

#include <gtest/gtest.h>

namespace {

const int A = 0, B = 0; // two controls with hints, told apart by address
// Only the pointers matter: HintStep compares controls by identity, and nullptr means the mouse is
// over nothing that has a hint.
const void* const a = &A;
const void* const b = &B;

using P = THintPhase;
using I = THintInput;
using T = THintTimer;

// One row of the table: a name printed when the row fails, the state before, the input, the
// control under the mouse (given only with Hover, nullptr otherwise), and the expected step,
// written as the new state, whether to hide, whether to show, and what to do with the timer.
struct TCase {
    const char* What;
    THintState From;
    I Input;
    const void* Control;
    THintStep Expected;
};

// The Timer rows show that a tick is answered by the phase and not by the control: from Waiting it
// shows the hint, and from Shown it hides it and goes Quiet. From Idle or Quiet it only asks for
// Stop, while Dismiss and Leave on Idle answer Keep.
TEST(HintMachine, Steps) {
    const TCase cases[] = {
        {"resting on a control with a hint starts the pause",
         {P::Idle, nullptr},
         I::Hover,
         a,
         {{P::Waiting, a}, false, false, T::Pause}},
        {"over nothing with a hint nothing happens",
         {P::Idle, nullptr},
         I::Hover,
         nullptr,
         {{P::Idle, nullptr}, false, false, T::Keep}},
        {"moving within the control keeps the pause running",
         {P::Waiting, a},
         I::Hover,
         a,
         {{P::Waiting, a}, false, false, T::Keep}},
        {"another control starts the pause over",
         {P::Waiting, a},
         I::Hover,
         b,
         {{P::Waiting, b}, false, false, T::Pause}},
        {"leaving for no hint stops the pause",
         {P::Waiting, a},
         I::Hover,
         nullptr,
         {{P::Idle, nullptr}, false, false, T::Stop}},
        {"the pause over: the hint shows for its time",
         {P::Waiting, a},
         I::Timer,
         nullptr,
         {{P::Shown, a}, false, true, T::HidePause}},
        {"a press in the pause: no hint on this control",
         {P::Waiting, a},
         I::Dismiss,
         nullptr,
         {{P::Quiet, a}, false, false, T::Stop}},
        {"leaving the window in the pause",
         {P::Waiting, a},
         I::Leave,
         nullptr,
         {{P::Idle, nullptr}, false, false, T::Stop}},
        {"a shown hint stays while the mouse moves on it",
         {P::Shown, a},
         I::Hover,
         a,
         {{P::Shown, a}, false, false, T::Keep}},
        {"a shown hint moves to the next control quickly",
         {P::Shown, a},
         I::Hover,
         b,
         {{P::Waiting, b}, true, false, T::ShortPause}},
        {"a shown hint hides off any hint",
         {P::Shown, a},
         I::Hover,
         nullptr,
         {{P::Idle, nullptr}, true, false, T::Stop}},
        {"a shown hint hides after its time, not to come back",
         {P::Shown, a},
         I::Timer,
         nullptr,
         {{P::Quiet, a}, true, false, T::Stop}},
        {"a press hides a shown hint",
         {P::Shown, a},
         I::Dismiss,
         nullptr,
         {{P::Quiet, a}, true, false, T::Stop}},
        {"leaving hides a shown hint",
         {P::Shown, a},
         I::Leave,
         nullptr,
         {{P::Idle, nullptr}, true, false, T::Stop}},
        {"after a press the same control gives no hint",
         {P::Quiet, a},
         I::Hover,
         a,
         {{P::Quiet, a}, false, false, T::Keep}},
        {"after a press another control gives its hint",
         {P::Quiet, a},
         I::Hover,
         b,
         {{P::Waiting, b}, false, false, T::Pause}},
        {"after a press, off the control ends the quiet",
         {P::Quiet, a},
         I::Hover,
         nullptr,
         {{P::Idle, nullptr}, false, false, T::Stop}},
        {"leaving ends the quiet",
         {P::Quiet, a},
         I::Leave,
         nullptr,
         {{P::Idle, nullptr}, false, false, T::Stop}},
        {"another press changes nothing",
         {P::Quiet, a},
         I::Dismiss,
         nullptr,
         {{P::Quiet, a}, false, false, T::Keep}},
        {"a tick left from a stopped timer does nothing",
         {P::Quiet, a},
         I::Timer,
         nullptr,
         {{P::Quiet, a}, false, false, T::Stop}},
        {"a tick when idle does nothing",
         {P::Idle, nullptr},
         I::Timer,
         nullptr,
         {{P::Idle, nullptr}, false, false, T::Stop}},
        {"a press when idle does nothing",
         {P::Idle, nullptr},
         I::Dismiss,
         nullptr,
         {{P::Idle, nullptr}, false, false, T::Keep}},
        {"leaving when idle does nothing",
         {P::Idle, nullptr},
         I::Leave,
         nullptr,
         {{P::Idle, nullptr}, false, false, T::Keep}},
    };
    // Rows run independently, and each compares the whole step, so a wrong timer order fails as
    // surely as a wrong phase.
    for (const TCase& c : cases)
        EXPECT_EQ(HintStep(c.From, c.Input, c.Control), c.Expected) << c.What;
}

// A whole visit: rest, see the hint, click, stay, leave and come back.
TEST(HintMachine, PressKeepsTheHintAwayUntilTheMouseComesBack) {
    // Starts from a default state and feeds every result back in, so each input meets the state
    // that the previous one left.
    THintState s;
    // The control defaults to nullptr because only Hover reads it.
    const auto step = [&](I input, const void* control = nullptr) {
        const THintStep r = HintStep(s, input, control);
        s = r.State;
        return r;
    };
    step(I::Hover, a);
    EXPECT_TRUE(step(I::Timer).Show);
    // The press from Shown hides the hint and leaves the control Quiet.
    EXPECT_TRUE(step(I::Dismiss).Hide);
    // The mouse is still on the same control after the press: Quiet answers Keep, so no new pause
    // starts.
    EXPECT_EQ(step(I::Hover, a).Timer, T::Keep);
    // A tick now finds Quiet and shows nothing.
    EXPECT_EQ(step(I::Timer).Show, false);
    // Moving off every hint ends the quiet; returning to the same control then starts a fresh
    // pause, and the hint shows again.
    step(I::Hover, nullptr);
    EXPECT_EQ(step(I::Hover, a).Timer, T::Pause);
    EXPECT_TRUE(step(I::Timer).Show);
}

} // namespace
