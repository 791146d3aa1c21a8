/*
 * Keeps each hidden window's method in a heap-held shared pointer stored in the window's user
 * data. The window procedure copies that pointer before calling the method, so the method survives
 * its own window being deallocated. DeallocateHWnd clears the user data before destroying the
 * window, so messages sent during destruction get default handling.
 */
#include "HiddenWindow.h"

#include "Classes.h"

#include <memory>

namespace {

const char* const ClassName = "LevelbenchHiddenWindow";

using TMethodHolder = std::shared_ptr<TWndMethod>;

TMethodHolder* HolderOf(HWND wnd) {
    return reinterpret_cast<TMethodHolder*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
}

LRESULT CALLBACK HiddenWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TMethodHolder* holder = HolderOf(wnd);
    // Messages that arrive before AllocateHWnd stores the holder (creation messages) or after
    // DeallocateHWnd clears it have no holder and go to the default procedure.
    if (!holder) return DefWindowProcA(wnd, msg, wParam, lParam);
    // A method that frees its owner (and so this window) runs to its end on live storage.
    TMethodHolder method = *holder;
    // Result starts at 0, so a method that leaves it unset answers 0.
    TMessage m{msg, wParam, lParam, 0};
    CallGuarded(nullptr, [&] { (*method)(m); });
    return m.Result;
}

void RegisterHiddenClass() {
    // The function-local static registers the class once per process; a failed registration is not
    // retried.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HiddenWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = ClassName;
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
}

} // namespace

HWND AllocateHWnd(TWndMethod Method) {
    RegisterHiddenClass();
    // An HWND_MESSAGE parent makes it a message-only window: it is never shown and receives no
    // broadcast messages.
    HWND wnd = CreateWindowExA(0, ClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (!wnd) throw Exception("Cannot create a hidden window");
    // The window owns the new holder until DeallocateHWnd deletes it.
    SetWindowLongPtrA(wnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(
                          new TMethodHolder(std::make_shared<TWndMethod>(std::move(Method)))));
    return wnd;
}

void DeallocateHWnd(HWND Wnd) {
    if (!Wnd) return;
    TMethodHolder* holder = HolderOf(Wnd);
    // Clearing the slot first sends messages raised by DestroyWindow to the default procedure.
    // Deleting the holder afterwards only drops this reference: a copy held by a running
    // HiddenWndProc keeps the method alive.
    SetWindowLongPtrA(Wnd, GWLP_USERDATA, 0);
    DestroyWindow(Wnd);
    delete holder;
}
