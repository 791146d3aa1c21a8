// A form subclassing a control's window through an object instance, as the caption bars do:
// mouse messages of the panel (and of the windowless label on it) become the form's title-bar
// messages; the rest goes on to the panel's own procedure.
#include "ObjectInstance.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A panel that counts the presses its own Dispatch sees, and answers WM_APP + 1 itself with 7, so
// the test can tell which messages reach it.
class TCaptionPanel : public TCustomControl {
    LB_CLASS(TCaptionPanel, TCustomControl)
    explicit TCaptionPanel(TComponent* owner) : TCustomControl(owner) {
        FControlStyle = {csAcceptsControls, csCaptureMouse};
    }
    int Presses = 0, Others = 0;
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_LBUTTONDOWN) ++Presses;
        if (m.Msg == WM_APP + 1) {
            ++Others;
            m.Result = 7;
            return;
        }
        TCustomControl::Dispatch(m);
    }
};
LB_IMPLEMENT_CLASS(TCaptionPanel)
void TCaptionPanel::Publish(TPublisher<TCaptionPanel>&) {}

class TChromeForm : public TForm {
    LB_CLASS(TChromeForm, TForm)
    explicit TChromeForm(TComponent* owner) : TForm(owner) {
        SetBorderStyle(TFormBorderStyle::bsNone);
        SetBounds(40, 40, 200, 100);
        Panel = new TCaptionPanel(this);
        Panel->SetParent(this);
        Panel->SetBounds(0, 0, 200, 18);
        Caption = new TLabel(this);
        Caption->SetParent(Panel);
        Caption->SetBounds(5, 3, 100, 14);
        Caption->SetCaption("Title");
    }
    TCaptionPanel* Panel;
    TLabel* Caption;
    // The panel's procedure from before subclassing, kept to forward other messages and to put
    // back later; the instance must stay alive as long as the window points at it.
    WNDPROC OldCaptionProc = nullptr, CaptionProcInstance = nullptr;
    std::vector<std::pair<UINT, WPARAM>> NonClient;
    void Subclass() {
        OldCaptionProc =
            reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Panel->Handle(), GWLP_WNDPROC));
        // The lambda captures this, so each message arriving at the returned procedure reaches
        // this form's CaptionPanelWndProc.
        CaptionProcInstance = MakeObjectInstance([this](TMessage& m) { CaptionPanelWndProc(m); });
        SetWindowLongPtrA(Panel->Handle(), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(CaptionProcInstance));
    }
    void Unsubclass() {
        // The old procedure goes back before the instance is freed; the other order would leave
        // the window calling a released procedure.
        SetWindowLongPtrA(Panel->Handle(), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(OldCaptionProc));
        FreeObjectInstance(CaptionProcInstance);
    }
    void CaptionPanelWndProc(TMessage& m) {
        if (m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_MBUTTONDBLCLK) {
            // Subtracting the offset turns each client mouse message into its non-client twin, as
            // the expected list shows for WM_LBUTTONDOWN and WM_RBUTTONDBLCLK. HTCAPTION makes it
            // a title-bar message, and posting means the form sees it only when messages are
            // processed.
            PostMessageA(Handle(), m.Msg - 0x160, HTCAPTION, m.LParam);
            m.Result = 0;
            return;
        }
        // Everything else goes to the panel's previous procedure and its answer is returned, which
        // is how WM_APP + 1 still yields 7.
        m.Result = CallWindowProcA(OldCaptionProc, Panel->Handle(), m.Msg, m.WParam, m.LParam);
    }
    void Dispatch(TMessage& m) override {
        if (m.Msg >= WM_NCMOUSEMOVE && m.Msg <= WM_NCMBUTTONDBLCLK) {
            NonClient.push_back({m.Msg, m.WParam});
            return; // not to the system: no move loop in a test
        }
        TForm::Dispatch(m);
    }
};
LB_IMPLEMENT_CLASS(TChromeForm)
void TChromeForm::Publish(TPublisher<TChromeForm>&) {}

TEST(ObjectInstance, CaptionPanelMessagesBecomeTitleBarMessagesOfTheForm) {
    auto* form = new TChromeForm(Application);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    form->Show();
    form->Subclass();
    // A press on the label, which has no window: it arrives at the panel's window.
    SendMessageA(form->Panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    SendMessageA(form->Panel->Handle(), WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(150, 5));
    EXPECT_EQ(SendMessageA(form->Panel->Handle(), WM_APP + 1, 0, 0), 7); // passed on
    Application->ProcessMessages();
    // Zero: the subclassed procedure took the press before the panel's Dispatch could see it.
    EXPECT_EQ(form->Panel->Presses, 0);
    EXPECT_EQ(form->Panel->Others, 1);
    using P = std::pair<UINT, WPARAM>;
    EXPECT_EQ(form->NonClient,
              (std::vector<P>{{WM_NCLBUTTONDOWN, HTCAPTION}, {WM_NCRBUTTONDBLCLK, HTCAPTION}}));
    form->Unsubclass();
    SendMessageA(form->Panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 5));
    SendMessageA(form->Panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 5));
    Application->ProcessMessages();
    EXPECT_EQ(form->Panel->Presses, 1); // the panel's own again; the form hears nothing more
    EXPECT_EQ(form->NonClient.size(), 2u);
    form->Free();
}

// The pool gives out 64 procedures and then raises; a freed slot is handed out again at the same
// address with its new callback.
TEST(ObjectInstance, InstancesAreReusedAndLimited) {
    std::vector<WNDPROC> taken;
    EXPECT_THROW(for (;;) taken.push_back(MakeObjectInstance([](TMessage&) {})), Exception);
    EXPECT_EQ(taken.size(), 64u);
    FreeObjectInstance(taken[3]);
    int calls = 0;
    WNDPROC again = MakeObjectInstance([&](TMessage& m) { m.Result = ++calls; });
    EXPECT_EQ(again, taken[3]);
    // The reused procedure runs the new callback: its first call returns 1.
    EXPECT_EQ(CallWindowProcA(again, nullptr, WM_APP, 0, 0), 1);
    taken[3] = again;
    for (WNDPROC p : taken)
        FreeObjectInstance(p);
}

} // namespace
