// Disabling the program's windows around a modal box or form, and enabling them again.
#pragma once

#include <windows.h>

#include <vector>

// Disables every visible and enabled top-level window of this thread except `except`; returns
// the windows it disabled.
std::vector<HWND> DisableTaskWindows(HWND except);
// Enables again the windows that DisableTaskWindows disabled (those that still exist).
void EnableTaskWindows(const std::vector<HWND>& windows);
