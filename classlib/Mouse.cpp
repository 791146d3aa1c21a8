// Mouse routing and capture: the control holding the capture, mouse messages of a window
// passed to its windowless child under the cursor, CM_MOUSEENTER and CM_MOUSELEAVE, and where
// the mouse rests for the application's hint.
#include "Controls.h"

#include "ControlsPrivate.h"
#include "Screen.h"

namespace ControlsPrivate {

TControl* CaptureControl = nullptr;
TControl* MouseControl = nullptr;

void ForgetMouseControl(TControl* c) {
    if (CaptureControl == c) c->SetMouseCapture(false);
    if (MouseControl == c) MouseControl = nullptr;
    if (ApplicationHint) ApplicationHint->ControlGone(c);
}

} // namespace ControlsPrivate

using namespace ControlsPrivate;

TShiftState MouseShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s.Include(ssShift);
    if (keys & MK_CONTROL) s.Include(ssCtrl);
    if (keys & MK_LBUTTON) s.Include(ssLeft);
    if (keys & MK_RBUTTON) s.Include(ssRight);
    if (keys & MK_MBUTTON) s.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

void TControl::WndProc(TMessage& m) {
    if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) {
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
        if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    }
    Dispatch(m);
}

bool TControl::MouseCapture() const {
    return CaptureControl == this;
}

void TControl::SetMouseCapture(bool value) {
    if (value) {
        TWinControl* owner = IsWindowed(this) ? static_cast<TWinControl*>(this) : FParent;
        if (!owner || !owner->HandleAllocated()) return;
        CaptureControl = this;
        SetCapture(owner->Handle());
    } else if (CaptureControl == this) {
        CaptureControl = nullptr;
        ReleaseCapture();
    }
}

// Routes a mouse message of this window to the windowless child that holds the capture or
// lies under the cursor, in the child's coordinates.
bool TWinControl::IsControlMouseMsg(TMessage& m) {
    if (m.Msg < WM_MOUSEMOVE || m.Msg > WM_MBUTTONDBLCLK) return false;
    TPoint p = MessagePoint(m);
    TControl* target = nullptr;
    if (FHandle && GetCapture() == FHandle) {
        if (CaptureControl && CaptureControl->Parent() == this) target = CaptureControl;
    } else {
        target = ControlAtPos(p, false);
    }
    if (!target) return false;
    UINT msg = m.Msg;
    if (!target->ControlStyle().Contains(csDoubleClicks)) {
        if (msg == WM_LBUTTONDBLCLK)
            msg = WM_LBUTTONDOWN;
        else if (msg == WM_RBUTTONDBLCLK)
            msg = WM_RBUTTONDOWN;
        else if (msg == WM_MBUTTONDBLCLK)
            msg = WM_MBUTTONDOWN;
    }
    LPARAM pos = MAKELPARAM(WORD(p.X - target->Left()), WORD(p.Y - target->Top()));
    m.Result = target->Perform(msg, m.WParam, pos);
    return true;
}

// Tells the controls the mouse left and entered when it moves onto another control.
void TWinControl::UpdateMouseControl(TMessage& m) {
    TControl* now = ControlAtPos(MessagePoint(m), false);
    if (!now) now = this;
    if (FHandle) {
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, FHandle, 0};
        TrackMouseEvent(&t);
    }
    if (now == MouseControl) return;
    TControl* old = MouseControl;
    MouseControl = now;
    if (old) old->Perform(CM_MOUSELEAVE);
    now->Perform(CM_MOUSEENTER);
}

// Tells the application's hint which control the mouse is over; moves with a button held
// (drags) are no resting.
void TWinControl::HintMouseMove(const TMessage& m) {
    if (!ApplicationHint || (m.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) return;
    TControl* over = ControlAtPos(MessagePoint(m), true);
    ApplicationHint->MouseOver(over ? over : this);
}

void TWinControl::WndProc(TMessage& m) {
    if (m.Msg == WM_MOUSEMOVE) {
        UpdateMouseControl(m);
        HintMouseMove(m);
    }
    if (m.Msg == WM_MOUSELEAVE && MouseControl &&
        (MouseControl == this || (MouseControl->Parent() == this && !IsWindowed(MouseControl)))) {
        TControl* old = MouseControl;
        MouseControl = nullptr;
        old->Perform(CM_MOUSELEAVE);
    }
    if (m.Msg == WM_MOUSELEAVE && ApplicationHint) ApplicationHint->MouseLeft(this);
    if (IsControlMouseMsg(m)) return;
    TControl::WndProc(m);
}

// The capture was taken away (a message box, a window switch): the holder ends its press.
void TWinControl::CaptureChanged(const TMessage& m) {
    if (CaptureControl && reinterpret_cast<HWND>(m.LParam) != FHandle &&
        (CaptureControl == this || CaptureControl->Parent() == this)) {
        TControl* holder = CaptureControl;
        CaptureControl = nullptr;
        holder->Perform(CM_CANCELMODE);
    }
}

void TWinControl::WMSetCursor(TMessage& m) {
    if (Screen->Cursor() != crDefault && LOWORD(m.LParam) == HTCLIENT) {
        ::SetCursor(Screen->Cursors(Screen->Cursor())); // busy, or a drag's cursor
        m.Result = TRUE;
        return;
    }
    if (reinterpret_cast<HWND>(m.WParam) == FHandle && LOWORD(m.LParam) == HTCLIENT) {
        TCursor cursor = Cursor();
        POINT p{};
        GetCursorPos(&p);
        ::ScreenToClient(FHandle, &p);
        TControl* child = ControlAtPos({int(p.x), int(p.y)}, false);
        if (child && child->Cursor() != crDefault) cursor = child->Cursor();
        if (cursor != crDefault) {
            ::SetCursor(Screen->Cursors(cursor)); // crNone hides it
            m.Result = TRUE;
            return;
        }
    }
    DefaultHandler(m);
}
