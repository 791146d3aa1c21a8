/*
 * Gives a form its own caption bar made of panels. SubclassCaption swaps the caption panel's
 * window procedure so that mouse messages on the panel are reposted to the form as title-bar
 * messages, letting the user drag the form. A window property on the panel leads the static
 * procedure back to its form. UndoCaptionSubclass puts the old procedure back and must run while
 * the panel still exists. Activation messages are caught in Dispatch and recolour the caption
 * panel, button panel and caption label for the active or inactive state.
 */
#include "FormChrome.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TChromeForm)
void TChromeForm::Publish(TPublisher<TChromeForm>& p) {
    p.Method("SysBtnCloseClick", &TChromeForm::SysBtnCloseClick);
}

namespace {
// The caption panel's window property naming the form whose chrome it is.
const char* const ChromeFormProp = "levelbench.ChromeForm";
} // namespace

// WM_ACTIVATE is handled here alone and is not passed on to the base dispatch.
void TChromeForm::Dispatch(TMessage& m) {
    if (m.Msg == WM_ACTIVATE) {
        WMActivate(m);
        return;
    }
    inherited::Dispatch(m);
}

void TChromeForm::SysBtnCloseClick(TObject*) {
    Close();
}

void TChromeForm::SubclassCaption(TznPanel* captionPanel, TznPanel* buttonPanel, TLabel* caption) {
    // These three are kept only for recolouring in WMActivate, which tests each one for null.
    FCaptionPanel = captionPanel, FButtonPanel = buttonPanel, FCaption = caption;
    FCaptionWindow = captionPanel->Handle();
    // The old procedure is saved and the property set before the procedure is swapped, so the
    // first message the new procedure sees finds both its form and a procedure to forward to.
    OldCaptionProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(FCaptionWindow, GWLP_WNDPROC));
    SetPropA(FCaptionWindow, ChromeFormProp, this);
    SetWindowLongPtrA(FCaptionWindow, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&TChromeForm::CaptionPanelWndProc));
}

void TChromeForm::UndoCaptionSubclass() {
    // A second call, or a call without SubclassCaption, does nothing.
    if (!OldCaptionProc) return;
    // If the panel's window is already gone there is nothing to restore, but the fields are still
    // cleared.
    if (IsWindow(FCaptionWindow)) {
        SetWindowLongPtrA(FCaptionWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OldCaptionProc));
        RemovePropA(FCaptionWindow, ChromeFormProp);
    }
    OldCaptionProc = nullptr;
    FCaptionWindow = nullptr;
}

LRESULT CALLBACK TChromeForm::CaptionPanelWndProc(HWND wnd, UINT msg, WPARAM wParam,
                                                  LPARAM lParam) {
    // The procedure is static; the property set in SubclassCaption is the only way back to the
    // form.
    auto* form = static_cast<TChromeForm*>(GetPropA(wnd, ChromeFormProp));
    if (!form) return DefWindowProcA(wnd, msg, wParam, lParam);
    // A client-area mouse message becomes the matching non-client one on the title bar, so
    // the system moves the window while the button is held.
    if (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) {
        // Client and non-client mouse messages lie the same distance apart, so WM_LBUTTONDOWN
        // becomes WM_NCLBUTTONDOWN; HTCAPTION as wParam makes the form treat the press as one on
        // its title bar.
        PostMessageA(form->Handle(), msg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE), HTCAPTION, lParam);
        return 0;
    }
    return CallWindowProcA(form->OldCaptionProc, wnd, msg, wParam, lParam);
}

void TChromeForm::WMActivate(TMessage& m) {
    const WORD state = LOWORD(m.WParam);
    // The low word is WA_INACTIVE in the remaining case, which gets the inactive colours.
    const bool active = state == WA_ACTIVE || state == WA_CLICKACTIVE;
    const TColor panel = active ? kActiveCaptionColor : kInactiveCaptionColor;
    if (FCaptionPanel) FCaptionPanel->SetColor(panel);
    if (FButtonPanel) FButtonPanel->SetColor(panel);
    if (FCaption)
        FCaption->Font()->SetColor(active ? kActiveCaptionTextColor : kInactiveCaptionTextColor);
    m.Result = 0;
}
