/*
 * Disables this thread's visible, enabled top-level windows and records exactly those, so
 * re-enabling touches only windows this code disabled.
 */
#include "TaskWindows.h"

namespace {

struct TDisabling {
    HWND Except;
    std::vector<HWND> Disabled;
};

BOOL CALLBACK DisableOne(HWND wnd, LPARAM data) {
    auto* d = reinterpret_cast<TDisabling*>(data);
    if (wnd != d->Except && IsWindowVisible(wnd) && IsWindowEnabled(wnd)) {
        EnableWindow(wnd, FALSE);
        d->Disabled.push_back(wnd);
    }
    return TRUE;
}

} // namespace

std::vector<HWND> DisableTaskWindows(HWND except) {
    TDisabling d{except, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&d));
    return d.Disabled;
}

void EnableTaskWindows(const std::vector<HWND>& windows) {
    // Windows destroyed in the meantime are skipped.
    for (HWND w : windows)
        if (IsWindow(w)) EnableWindow(w, TRUE);
}
