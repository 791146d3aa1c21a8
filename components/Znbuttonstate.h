// The speed button's state machine: what a press, a move, a release, a lost capture, a repeat
// tick, enabling and latching do to the face shown, the held flag and Down, and which actions
// follow (repaint, click, auto-repeat start, stop and fire, the group's exclusive update).
#pragma once

#include <cstdint>

// The face a button shows.
enum class TButtonState : uint8_t { Up, Disabled, Pressed, Latched };

struct TButtonStatus {
    TButtonState State = TButtonState::Up;
    bool Held = false; // a left press that began on the button is not yet released
    bool Down = false; // latched in its group
    bool operator==(const TButtonStatus&) const = default;
};

struct TButtonSettings {
    bool Grouped = false; // GroupIndex is not 0
    bool AllowAllUp = false;
    bool KeepMouse = false;
};

enum class TButtonEvent : uint8_t {
    Press,        // left button down on the enabled button
    MoveIn,       // mouse moved, inside the button
    MoveOut,      // mouse moved, outside
    ReleaseIn,    // left button up, inside
    ReleaseOut,   // left button up outside, or the capture went elsewhere
    RepeatDue,    // the repeat timer ticked after Delay
    Disable,      // Enabled became False
    Enable,       // Enabled became True
    SetDown,      // Down := True by code
    SetUp,        // Down := False by code
    GroupPeerDown // another button of the group went down
};

struct TButtonActions {
    bool Repaint = false;     // the face changed
    bool Click = false;       // fire Click
    bool RepeatStart = false; // start the repeat timer and note the press time
    bool RepeatStop = false;  // stop the repeat timer
    bool FireRepeat = false;  // fire OnAutoRepeat
    bool Exclusive = false;   // tell the group that this button went down
    bool operator==(const TButtonActions&) const = default;
};

struct TButtonStep {
    TButtonStatus Status;
    TButtonActions Actions;
};

// The next status and the actions for event e. Every change of the face (State or Down)
// repaints; every release settles the face to Latched or Up, so a held button never stays drawn
// pressed and a latched button fires only the first event of a press.
TButtonStep ButtonTransition(TButtonStatus s, const TButtonSettings& settings, TButtonEvent e);

// A point of the client area counts as inside when 0 <= X < Width and 0 <= Y <= Height.
bool InsideButton(int X, int Y, int Width, int Height);

// Whether auto-repeat is due at tick Now for a press at tick PressTime: Delay (a negative one
// counts as 0) has passed, measured as an unsigned difference so the tick counter may wrap.
bool RepeatDue(uint32_t Now, uint32_t PressTime, int32_t Delay);

// The system's shortest timer interval in milliseconds (Win32's USER_TIMER_MINIMUM).
constexpr int32_t MinimumTimerInterval = 10;

// The repeat timer's interval for Speed: never below the system's minimum timer interval.
uint32_t RepeatInterval(int32_t Speed);
