// The keyboard pipeline of windowed controls, focus moves by Tab, accelerators, and the
// reflection of child-window notifications. The message loop does not use IsDialogMessage,
// which would take Enter and Escape away from the edits.
#include "Controls.h"

#include <algorithm>

TShiftState KeyboardShiftState() {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

namespace {

// The focusable controls under `container` in tab order (children by TabOrder, depth first).
void CollectTabStops(TWinControl* container, std::vector<TWinControl*>& out) {
    std::vector<TWinControl*> children;
    for (int i = 0; i < container->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(container->Controls(i))) children.push_back(w);
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* w : children) {
        if (w->TabStop() && w->CanFocus()) out.push_back(w);
        CollectTabStops(w, out);
    }
}

// Gives the focus to the control after (or before) `from` in its form's tab order.
void FocusNextControl(TWinControl* from, bool forward) {
    std::vector<TWinControl*> stops;
    CollectTabStops(GetParentForm(from), stops);
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), from);
    const int count = int(stops.size());
    int index = at == stops.end() ? (forward ? -1 : 0) : int(at - stops.begin());
    index = ((index + (forward ? 1 : -1)) % count + count) % count;
    stops[index]->SetFocus();
}

} // namespace

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
    if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
    if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
    if (FOnKeyPress) FOnKeyPress(this, Key);
}

bool TWinControl::KeyboardMessage(TMessage& m) {
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        const TShiftState shift = KeyboardShiftState();
        if (m.WParam == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
            if (m.Msg == WM_KEYDOWN) FocusNextControl(this, !shift.Contains(ssShift));
            return true;
        }
        WORD key = WORD(m.WParam);
        if (m.Msg == WM_KEYDOWN)
            KeyDown(key, shift);
        else
            KeyUp(key, shift);
        if (key == 0) return true;
        m.WParam = key;
        return false;
    }
    case WM_CHAR: {
        if (m.WParam == '\t') return true; // Tab moves the focus, it is never typed
        char key = char(m.WParam);
        KeyPress(key);
        if (key == 0) return true;
        m.WParam = static_cast<unsigned char>(key);
        return false;
    }
    case WM_SYSCHAR:
        // Alt and a letter: the accelerator of a control of the form.
        if (TWinControl* form = GetParentForm(this)) {
            m.Result = form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam);
            return m.Result != 0;
        }
        return false;
    case CM_DIALOGCHAR:
        Broadcast(m);
        return true;
    }
    return false;
}

bool TWinControl::ReflectNotification(TMessage& m) {
    switch (m.Msg) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (TWinControl* child = FindControl(reinterpret_cast<HWND>(m.LParam));
            child && child != this) {
            m.Result = child->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
            // A child that leaves a colour message unanswered gets the system's colours.
            return m.Msg == WM_COMMAND || m.Result != 0;
        }
        return false;
    }
    return false;
}
