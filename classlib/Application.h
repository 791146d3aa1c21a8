// TApplication: the program's forms, its hidden application window, the message loop,
// message boxes and the handling of exceptions that reach a window procedure or an event.
// TApplicationEvents: a component that hears the application's messages on a form.
#pragma once

#include "Forms.h"
#include "Hints.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
// Called for every message the loop takes, before it is dispatched; Handled stops it there.
using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;

class TApplicationEvents;

class TApplication : public TComponent {
    LB_CLASS(TApplication, TComponent)
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Sets the program up: the application and its forms are freed when the program ends
    // (their OnDestroy runs), last created first.
    void Initialize();
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value);
    // The hidden application window: the owner of message boxes and of forms made before the
    // main form has a window.
    HWND Handle();
    // The full path of the program's file.
    static std::string ExeName();

    TCustomForm* MainForm() const { return FMainForm; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }

    // Creates a form owned by the application and builds it from its resource; `ref` is set
    // before OnCreate runs. The first form created becomes the main form.
    template <class F> void CreateForm(F*& ref) {
        F* form = new F(this);
        ref = form;
        if (!FMainForm) FMainForm = form;
        try {
            form->LoadFromResource();
        } catch (...) {
            ref = nullptr;
            form->Free(); // a half-built form is not left to the application
            throw;
        }
    }
    // Shows the main form when ShowMainForm is set and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles every message waiting in the queue, then does the idle work.
    void ProcessMessages();
    // Handles one message, or waits for one after the idle work.
    void HandleMessage();
    // Minimizes the whole program: the main form goes to its taskbar button and the other
    // forms, which it owns, are hidden with it.
    void Minimize();

    // A message box owned by the application window. The program's visible and enabled
    // windows are disabled while it shows; afterwards they are enabled again and the window
    // that was active is activated.
    int MessageBox(const std::string& text, const std::string& caption, UINT flags);

    // Hands an exception to OnException, or shows it in the standard exception box.
    void HandleException(TObject* sender, std::exception_ptr e);
    // The standard exception box: the message (with a final full stop), the title, an error
    // icon, owned by the active window.
    void ShowException(const Exception& e);
    void SetOnException(TExceptionEvent e) { FOnException = std::move(e); }
    void SetOnMessage(TMessageEvent e) { FOnMessage = std::move(e); }

    // The hint of the control the mouse rests on (see Hints.h).
    THintTracker* Hint() const { return FHint.get(); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TApplicationEvents;
    bool ProcessMessage();
    void Idle();
    void NotifyMessage(MSG& msg, bool& handled);
    int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
    std::string FTitle;
    HWND FHandle = nullptr;
    TCustomForm* FMainForm = nullptr;
    bool FShowMainForm = true, FTerminated = false;
    TExceptionEvent FOnException;
    TMessageEvent FOnMessage;
    std::vector<TApplicationEvents*> FEvents;
    std::unique_ptr<THintTracker> FHint;
};

extern TApplication* Application;

// Placed on a form, hears every message the application's loop takes (OnMessage).
class TApplicationEvents : public TComponent {
    LB_CLASS(TApplicationEvents, TComponent)
    explicit TApplicationEvents(TComponent* AOwner);
    ~TApplicationEvents() override;
    void SetOnMessage(TMessageEvent e) { FOnMessage = std::move(e); }

private:
    friend class TApplication;
    TMessageEvent FOnMessage;
};
