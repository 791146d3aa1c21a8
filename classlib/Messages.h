// Messages: TMessage as the window procedures pass it, and the class library's own
// notifications (CM_*). They live in a private range from 0xB000, inside the application's
// WM_APP range, so that WM_USER and above stay free for the components' own messages.
#pragma once

#include <windows.h>

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

constexpr UINT CM_BASE = 0xB000;
enum : UINT {
    CM_ENABLEDCHANGED = CM_BASE, // Enabled changed
    CM_COLORCHANGED,             // Color changed
    CM_FONTCHANGED,              // Font changed (any of its properties)
    CM_TEXTCHANGED,              // Caption / Text changed
    CM_VISIBLECHANGED,           // Visible changed; WParam: the new value
    CM_PARENTCOLORCHANGED,       // the parent's Color changed (sent to every child)
    CM_PARENTFONTCHANGED,        // the parent's Font changed (sent to every child)
    CM_MOUSEENTER,               // the mouse entered the control; LParam: the control entered
    CM_MOUSELEAVE,               // the mouse left the control; LParam: the control left
    CM_BUTTONPRESSED,            // a grouped button went down; WParam: group, LParam: the button
    CM_DIALOGCHAR,               // an accelerator key; WParam: the character
    CM_CTL3DCHANGED,             // Ctl3D changed
    CM_RELEASE,                  // posted by TCustomForm::Release: free the form
    CM_CANCELMODE,               // the control lost the mouse capture it held
    CM_FOCUSCHANGED,             // to the form: LParam, a control of it, received the focus
    CM_USER = CM_BASE + 0x100,   // first id free for the components' own notifications
};

// Notifications a parent window receives about a child window, reflected to the child's
// control as CN_BASE + the message (WParam and LParam unchanged).
constexpr UINT CN_BASE = CM_BASE + 0xC00;
enum : UINT {
    CN_COMMAND = CN_BASE + WM_COMMAND,
    CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT,
    CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC,
};
