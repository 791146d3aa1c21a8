// Message boxes owned by a given window (boxes owned by the application window are the class
// library's Application->MessageBox).
#pragma once

#include <windows.h>

#include <string>

// A box owned by `owner`, or with no owner when it is null (the start-up boxes, shown before any
// window of the program). While an owned box shows, the program's other windows are disabled
// as around the class library's boxes. Returns the button pressed.
int OwnedMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
