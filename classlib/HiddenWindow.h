// Hidden windows whose messages go to a method: the receivers of window timers and posted
// messages for objects that have no window of their own.
#pragma once

#include "Messages.h"

#include <functional>

using TWndMethod = std::function<void(TMessage& Message)>;

// Creates a hidden message-only window whose every message is passed to Method; Method sets
// the message's Result. An exception thrown by Method goes to the application's exception
// handling. Method stays alive until it returns, even when it deallocates its own window.
HWND AllocateHWnd(TWndMethod Method);

// Destroys a window made by AllocateHWnd (its timers die with it); nullptr does nothing.
void DeallocateHWnd(HWND Wnd);
