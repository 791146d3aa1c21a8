#include "Screen.h"

namespace {
TScreen TheScreen;
}

TScreen* Screen = &TheScreen;

void TScreen::SetCursor(TCursor value) {
    FCursor = value;
    ::SetCursor(value == crDefault ? LoadCursor(nullptr, IDC_ARROW) : CursorHandle(value));
}
