#include "HiddenWindow.h"

#include "Classes.h"

namespace {

const char* const ClassName = "LevelbenchHiddenWindow";

LRESULT CALLBACK HiddenWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (!method) return DefWindowProcA(wnd, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    CallGuarded(nullptr, [&] { (*method)(m); });
    return m.Result;
}

void RegisterHiddenClass() {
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
    HWND wnd = CreateWindowExA(WS_EX_TOOLWINDOW, ClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!wnd) throw Exception("Cannot create a hidden window");
    SetWindowLongPtrA(wnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new TWndMethod(std::move(Method))));
    return wnd;
}

void DeallocateHWnd(HWND Wnd) {
    if (!Wnd) return;
    auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
    SetWindowLongPtrA(Wnd, GWLP_USERDATA, 0);
    DestroyWindow(Wnd);
    delete method;
}
