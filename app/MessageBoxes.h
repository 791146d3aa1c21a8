// The program's message boxes: owned by a given window, or by the application (every window of
// the program is disabled while the box is up).
#pragma once

#include <windows.h>

#include <string>

// A box owned by `owner` (no owner when null); returns the button pressed.
int OwnedMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);

// A box owned by the application's window.
int ApplicationMessageBox(const std::string& text, const std::string& caption, UINT flags);
