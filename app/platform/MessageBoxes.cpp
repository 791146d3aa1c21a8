/*
 * Shows a message box owned by a window and disables the program's other windows while it is up.
 */
#include "MessageBoxes.h"

#include "TaskWindows.h"

int OwnedMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    // Without an owner there are no windows to disable.
    if (!owner) return MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
    const std::vector<HWND> disabled = DisableTaskWindows(owner);
    const int answer = MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
    // Re-enables the windows in the list DisableTaskWindows returned, once the box has closed.
    EnableTaskWindows(disabled);
    return answer;
}
