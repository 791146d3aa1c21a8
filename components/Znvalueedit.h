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

// v kept within Min..Max when either limit is not 0: Max first, then Min, so Min wins when the
// limits cross.
template <class T> T ClampToLimits(T v, T Min, T Max) {
    if (Max == 0 && Min == 0) return v;
    if (v > Max) v = Max;
    if (v < Min) v = Min;
    return v;
}

// A value edit linked to an up/down control: its mouse-wheel messages are passed on to that
// control's window, with the focus step held off so the stepping keeps the focus in the edit.
template <class Edit> class TUpDownLinked : public Edit {
public:
    using Edit::Edit;
    TWinControl* UpDownControl() const { return FUpDown.Get(); }
    void SetUpDownControl(TWinControl* value) { FUpDown.Set(value); }

    void WndProc(TMessage& m) override {
        Edit::WndProc(m);
        if (m.Msg == WM_MOUSEWHEEL && FUpDown.Get()) this->ForwardWheel(m, FUpDown.Get());
    }

protected:
    void Notification(TComponent* component, TComponent::TOperation operation) override {
        Edit::Notification(component, operation);
        if (operation == TComponent::TOperation::opRemove) FUpDown.Removed(component);
    }

private:
    TControlLink FUpDown{this};
};
