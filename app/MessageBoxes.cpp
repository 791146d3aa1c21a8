/*
 * Thin wrappers over MessageBoxA; the application box adds MB_TASKMODAL, which disables the
 * thread's top-level windows while it is up even without an owner.
 */
#include "MessageBoxes.h"

int OwnedMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

int ApplicationMessageBox(const std::string& text, const std::string& caption, UINT flags) {
    return MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags | MB_TASKMODAL);
}
