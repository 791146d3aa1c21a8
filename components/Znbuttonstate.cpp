/*
 * Each event maps the status, passed by value, to a new status and a set of action flags. Latch
 * serves both the Down setter and the toggle on a release. Repaint is derived last, by comparing
 * the face and Down with their values before the event.
 */
#include "Znbuttonstate.h"

#include <algorithm>

namespace {

// The face of a button that is not held.
TButtonState Resting(const TButtonStatus& s) {
    return s.Down ? TButtonState::Latched : TButtonState::Up;
}

// The face while held, by where the mouse is: pressed inside (or anywhere with KeepMouse),
// latched while Down, up outside.
TButtonState HeldFace(bool inside, const TButtonStatus& s, const TButtonSettings& settings) {
    if (s.Down) return TButtonState::Latched;
    return inside || settings.KeepMouse ? TButtonState::Pressed : TButtonState::Up;
}

// Down := value by code, as the Down setter rules it: never in no group, and a down button of a
// group without AllowAllUp stays down.
void Latch(TButtonStatus& s, TButtonActions& a, const TButtonSettings& settings, bool value) {
    if (!settings.Grouped) value = false;
    // Returns when nothing changes, or when a down button would be raised in a group that forbids
    // all up; so a release inside a latched button of such a group leaves it down.
    if (value == s.Down || (s.Down && !settings.AllowAllUp)) return;
    s.Down = value;
    // A disabled button keeps its Disabled face while Down changes underneath. Exclusive is raised
    // only when this call actually set Down.
    if (s.State != TButtonState::Disabled) s.State = Resting(s);
    a.Exclusive = value;
}

} // namespace

TButtonStep ButtonTransition(TButtonStatus s, const TButtonSettings& settings, TButtonEvent e) {
    const TButtonStatus before = s;
    TButtonActions a;
    const bool disabled = s.State == TButtonState::Disabled;
    switch (e) {
    case TButtonEvent::Press:
        if (disabled) break;
        s.Held = true;
        // With inside true, a button that is already Down shows Latched rather than Pressed. The
        // first repeat fires together with the press itself.
        s.State = HeldFace(true, s, settings);
        a.RepeatStart = a.FireRepeat = true;
        break;
    case TButtonEvent::MoveIn:
    case TButtonEvent::MoveOut:
        if (s.Held) s.State = HeldFace(e == TButtonEvent::MoveIn, s, settings);
        break;
    case TButtonEvent::ReleaseIn:
    case TButtonEvent::ReleaseOut:
        if (!s.Held) break;
        s.Held = false;
        a.RepeatStop = true;
        if (e == TButtonEvent::ReleaseIn) {
            // Only grouped buttons latch on a release inside. Click fires whether or not Down
            // changed.
            if (settings.Grouped) Latch(s, a, settings, !s.Down);
            a.Click = true;
        }
        s.State = Resting(s);
        break;
    case TButtonEvent::RepeatDue:
        // Outside the button without KeepMouse the face is Up, and a Down button shows Latched, so
        // in neither case does a repeat fire.
        a.FireRepeat = s.Held && s.State == TButtonState::Pressed;
        break;
    case TButtonEvent::Disable:
        a.RepeatStop = s.Held;
        s.Held = false;
        s.State = TButtonState::Disabled;
        break;
    case TButtonEvent::Enable:
        if (disabled) s.State = settings.Grouped ? Resting(s) : TButtonState::Up;
        break;
    case TButtonEvent::SetDown:
    case TButtonEvent::SetUp:
        Latch(s, a, settings, e == TButtonEvent::SetDown);
        break;
    case TButtonEvent::GroupPeerDown:
        if (!s.Down) break;
        s.Down = false;
        // If the button is still held, its face becomes that of a press inside, which is now
        // Pressed because Down is cleared.
        if (!disabled) s.State = s.Held ? HeldFace(true, s, settings) : TButtonState::Up;
        break;
    }
    a.Repaint = s.State != before.State || s.Down != before.Down;
    return {s, a};
}

bool InsideButton(int X, int Y, int Width, int Height) {
    return X >= 0 && X < Width && Y >= 0 && Y <= Height;
}

bool RepeatDue(uint32_t Now, uint32_t PressTime, int32_t Delay) {
    // Example: PressTime 0xFFFFFFF0 and Now 0x10 give a difference of 0x20 = 32 ticks even though
    // the counter wrapped.
    return Now - PressTime >= static_cast<uint32_t>(std::max<int32_t>(Delay, 0));
}

uint32_t RepeatInterval(int32_t Speed) {
    return static_cast<uint32_t>(std::max<int32_t>(Speed, MinimumTimerInterval));
}
