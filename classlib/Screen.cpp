/*
 * A single static TScreen stands behind the global Screen pointer. Installed cursors shadow the
 * system shapes by number, and SetCursor applies its cursor immediately.
 */
#include "Screen.h"

namespace {
TScreen TheScreen;
}

TScreen* Screen = &TheScreen;

void TScreen::SetCursor(TCursor value) {
    FCursor = value;
    ::SetCursor(value == crDefault ? LoadCursor(nullptr, IDC_ARROW) : Cursors(value));
}

HCURSOR TScreen::Cursors(TCursor index) const {
    const auto installed = FCursors.find(index);
    return installed != FCursors.end() ? installed->second : CursorHandle(index);
}

void TScreen::SetCursors(TCursor index, HCURSOR handle) {
    FCursors[index] = handle;
}
