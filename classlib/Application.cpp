// TApplication: the main form, the application window, the message loop with its message
// hook, idle work, message boxes and the standard exception box; TApplicationEvents.
#include "Application.h"

#include "Modules.h"
#include "TaskWindows.h"
#include "TypInfo.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char* const WindowClassName = "LevelbenchApplication";

// A mouse button or key going down: a shown hint goes away.
bool IsPress(UINT msg) {
    // ProcessMessage calls this before any hook sees the message.
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    }
    return false;
}

// Frees the application and its forms when the program ends.
void DoneApplication() {
    // Runs through atexit. Clearing Application afterwards makes the exception handler below and
    // the TApplicationEvents destructor do nothing.
    if (!Application) return;
    TApplication* app = Application;
    // The forms go first, last created first, while the application is still whole.
    while (app->ComponentCount() > 0)
        app->Components(app->ComponentCount() - 1)->Free();
    app->Free();
    Application = nullptr;
}

} // namespace

LB_IMPLEMENT_CLASS(TApplication)
void TApplication::Publish(TPublisher<TApplication>&) {}

// Created during static initialisation with no owner.
TApplication* Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FHint(std::make_unique<THintTracker>()) {
    // Goes through the global, so exceptions routed here after DoneApplication are dropped.
    ApplicationHandleException = [](TObject* sender, std::exception_ptr e) {
        if (Application) Application->HandleException(sender, e);
    };
    ApplicationHint = FHint.get();
}

TApplication::~TApplication() {
    // Cleared only if the global still points at this tracker.
    if (ApplicationHint == FHint.get()) ApplicationHint = nullptr;
    FHint.reset();
    if (FHandle) DestroyWindow(FHandle);
}

void TApplication::Initialize() {
    static bool registered = false;
    // Registration is retried on a later call if atexit failed.
    if (!registered) registered = std::atexit(DoneApplication) == 0;
}

void TApplication::SetTitle(const std::string& value) {
    FTitle = value;
    if (FHandle) SetWindowTextA(FHandle, value.c_str());
}

// Created on first use. The class is registered only if the module does not know it yet, and
// WS_EX_TOOLWINDOW keeps the window off the taskbar.
HWND TApplication::Handle() {
    if (FHandle) return FHandle;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA known{};
    if (!GetClassInfoA(instance, WindowClassName, &known)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = WindowClassName;
        RegisterClassA(&wc);
    }
    FHandle = CreateWindowExA(WS_EX_TOOLWINDOW, WindowClassName, FTitle.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, nullptr, nullptr,
                              instance, nullptr);
    if (!FHandle) throw Exception("Cannot create the application window");
    return FHandle;
}

std::string TApplication::ExeName() {
    return ModuleFileName();
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    // Keeps FMainForm from pointing at a freed form.
    if (operation == TOperation::opRemove && component == FMainForm) FMainForm = nullptr;
}

void TApplication::Run() {
    if (FMainForm && FShowMainForm) FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate() {
    // The flag ends Run's loop even before WM_QUIT is read from the queue.
    FTerminated = true;
    PostQuitMessage(0);
}

void TApplication::NotifyMessage(MSG& msg, bool& handled) {
    CallGuarded(this, [&] {
        if (FOnMessage) FOnMessage(msg, handled);
        // A copy, so handlers that create or free a TApplicationEvents do not disturb this loop.
        // The application's own handler runs first, and the list stops at the first handler that
        // sets handled.
        const std::vector<TApplicationEvents*> events = FEvents;
        for (TApplicationEvents* e : events)
            if (!handled && e->FOnMessage) e->FOnMessage(msg, handled);
    });
}

bool TApplication::ProcessMessage() {
    MSG msg;
    // False only when the queue is empty. WM_QUIT sets the flag and is not dispatched.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    // Runs before the hooks, so a press they handle still hides the hint.
    if (IsPress(msg.message)) FHint->Dismiss();
    bool handled = false;
    NotifyMessage(msg, handled);
    if (handled) return true;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

void TApplication::ProcessMessages() {
    // Drains the whole queue, then idles once.
    while (ProcessMessage()) {
    }
    Idle();
}

void TApplication::HandleMessage() {
    // Handles at most one message per call. With none waiting it idles, then blocks in WaitMessage
    // unless terminated, so Run's loop can end.
    if (ProcessMessage()) return;
    Idle();
    if (!FTerminated) WaitMessage();
}

void TApplication::Idle() {
    FreeDeviceContexts();
}

void TApplication::Minimize() {
    if (FMainForm && FMainForm->HandleAllocated()) ShowWindow(FMainForm->Handle(), SW_MINIMIZE);
}

int TApplication::ShowBox(HWND owner, const std::string& text, const std::string& caption,
                          UINT flags) {
    const HWND previous = GetActiveWindow(), previousFocus = GetFocus();
    // The other task windows are disabled around the box, so it is modal to the whole program, and
    // they are re-enabled after it closes.
    const std::vector<HWND> disabled = DisableTaskWindows(nullptr);
    const int result = ::MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
    EnableTaskWindows(disabled);
    // Activation returns to the window that was active before, if it still exists.
    if (previous && IsWindow(previous)) SetActiveWindow(previous);
    // The keys typed next go where they went before the box (an edit whose input was refused).
    if (previousFocus && IsWindow(previousFocus) && IsWindowVisible(previousFocus) &&
        IsWindowEnabled(previousFocus))
        ::SetFocus(previousFocus);
    return result;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    // Owned by the application window, which is created here if needed.
    return ShowBox(Handle(), text, caption, flags);
}

void TApplication::HandleException(TObject* sender, std::exception_ptr e) {
    try {
        // Rethrown to sort by type. A std::exception becomes an Exception carrying what(), and
        // anything else an Exception with an empty message, so FOnException only ever sees
        // Exception.
        std::rethrow_exception(e);
    } catch (const Exception& ex) {
        if (FOnException)
            FOnException(sender, ex);
        else
            ShowException(ex);
    } catch (const std::exception& ex) {
        HandleException(sender, std::make_exception_ptr(Exception(ex.what())));
    } catch (...) {
        HandleException(sender, std::make_exception_ptr(Exception("")));
    }
}

void TApplication::ShowException(const Exception& e) {
    std::string text = e.Message();
    // "Cannot open" becomes "Cannot open."; an empty message stays empty.
    if (!text.empty() && text.back() != '.') text += '.';
    HWND active = GetActiveWindow();
    // Owned by the active window, else the application window, with the program title as caption.
    ShowBox(active ? active : Handle(), text, FTitle, MB_OK | MB_ICONSTOP);
}

LB_IMPLEMENT_CLASS(TApplicationEvents)
void TApplicationEvents::Publish(TPublisher<TApplicationEvents>& p) {
    p.Prop("OnMessage", &TApplicationEvents::SetOnMessage);
}

TApplicationEvents::TApplicationEvents(TComponent* AOwner) : TComponent(AOwner) {
    // Not registered if Application is null at construction.
    if (Application) Application->FEvents.push_back(this);
}

TApplicationEvents::~TApplicationEvents() {
    if (!Application) return;
    auto& list = Application->FEvents;
    // Removes every entry for this object.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
