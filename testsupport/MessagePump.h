// Test helpers that let the message loop run while a test waits: for a condition, or for the
// display to take a cursor move.
#pragma once

#include "Forms.h"

#include <windows.h>

// Handles messages until `done` holds or `ms` milliseconds have passed; false on time-out.
template <class F> bool PumpUntil(F done, int ms = 3000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > DWORD(ms)) return false;
        Application->ProcessMessages();
        Sleep(2);
    }
    return true;
}

// The display server takes a cursor move (and the lifting of a clip) a moment later: waits up
// to half a second for the cursor to arrive (inside a clip it stops at the clip's edge).
inline void PlaceCursor(POINT p) {
    PumpUntil(
        [&] {
            SetCursorPos(p.x, p.y);
            POINT now{};
            GetCursorPos(&now);
            return now.x == p.x && now.y == p.y;
        },
        500);
}
