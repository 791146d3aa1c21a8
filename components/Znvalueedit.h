// What the value edits (the integer and the frequency edit) share: their links to other
// controls, the focus step after a value is set, and the wheel forward to an up/down control.
#pragma once

#include "Controls.h"

// A reference from Owner to another control, cleared through free notification when that
// control is destroyed.
class TControlLink {
public:
    explicit TControlLink(TComponent* Owner) : FOwner(Owner) {}
    TControlLink(const TControlLink&) = delete;
    TWinControl* Get() const { return FTarget; }
    void Set(TWinControl* value);
    // To be called from the owner's Notification.
    void Removed(TComponent* component) {
        if (component == FTarget) FTarget = nullptr;
    }

private:
    TComponent* FOwner;
    TWinControl* FTarget = nullptr;
};

// The exit control of a value edit: after a value is set while the edit has the focus, the
// focus moves there, unless a wheel forward is in progress.
class TExitFocus {
public:
    explicit TExitFocus(TComponent* Owner) : Link(Owner) {}
    TControlLink Link;
    // Gives the focus to the exit control's window when Edit has the focus.
    void Apply(TWinControl* Edit) const;
    // Sends the wheel message m to UpDown's window with the focus step held off meanwhile (also
    // when a handler throws), so the stepping keeps the focus in the edit.
    void ForwardWheel(const TMessage& m, TWinControl* UpDown);

private:
    int FHeld = 0;
};
