// TApplication: the program's forms, the message loop, message pumping for tests and the
// handling of exceptions that reach a window procedure or an event.
#pragma once

#include "Forms.h"

#include <exception>
#include <functional>
#include <string>

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

class TApplication : public TComponent {
    LB_CLASS(TApplication, TComponent)
    explicit TApplication(TComponent* AOwner);

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    TCustomForm* MainForm() const { return FMainForm; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }

    // Creates a form owned by the application; the first one becomes the main form.
    template <class F> void CreateForm(F*& ref) {
        ref = ::CreateForm<F>(this);
        if (!FMainForm) FMainForm = ref;
    }
    // Shows the main form (when ShowMainForm) and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles every message waiting in the queue, then does the idle work.
    void ProcessMessages();
    // Handles one message, or waits for one after the idle work.
    void HandleMessage();

    // Hands an exception to OnException, or shows it in the standard exception box.
    void HandleException(TObject* sender, std::exception_ptr e);
    void ShowException(const Exception& e) const;
    void SetOnException(TExceptionEvent e) { FOnException = std::move(e); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool ProcessMessage();
    void Idle();
    std::string FTitle;
    TCustomForm* FMainForm = nullptr;
    bool FShowMainForm = true, FTerminated = false;
    TExceptionEvent FOnException;
};

extern TApplication* Application;
