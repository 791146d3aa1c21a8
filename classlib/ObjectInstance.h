// Window procedures that call a method: a form replaces the window procedure of one of its
// controls' windows (SetWindowLongPtr with GWLP_WNDPROC) by an instance that calls its own
// method, and calls the old procedure itself for what it does not handle.
#pragma once

#include "HiddenWindow.h"

// A window procedure that passes every message to `method` (which sets the Result); an
// exception goes to the application's exception handling. There are 64 of them; asking for
// more raises an Exception.
WNDPROC MakeObjectInstance(TWndMethod method);
// Gives the instance back; its window must no longer use it. nullptr does nothing.
void FreeObjectInstance(WNDPROC instance);
