// TApplication: the main form, the message loop, idle work and the standard exception box.
#include "Application.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TApplication)
void TApplication::Publish(TPublisher<TApplication>&) {}

TApplication* Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    ApplicationHandleException = [](TObject* sender, std::exception_ptr e) {
        Application->HandleException(sender, e);
    };
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove && component == FMainForm) FMainForm = nullptr;
}

void TApplication::Run() {
    if (FMainForm && FShowMainForm) FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate() {
    FTerminated = true;
    PostQuitMessage(0);
}

bool TApplication::ProcessMessage() {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

void TApplication::ProcessMessages() {
    while (ProcessMessage()) {
    }
    Idle();
}

void TApplication::HandleMessage() {
    if (ProcessMessage()) return;
    Idle();
    if (!FTerminated) WaitMessage();
}

void TApplication::Idle() {
    FreeDeviceContexts();
}

void TApplication::HandleException(TObject* sender, std::exception_ptr e) {
    try {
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

void TApplication::ShowException(const Exception& e) const {
    std::string text = e.Message();
    if (!text.empty() && text.back() != '.') text += '.';
    MessageBoxA(nullptr, text.c_str(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
}
