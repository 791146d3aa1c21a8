#include "FormChrome.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TChromeForm)
void TChromeForm::Publish(TPublisher<TChromeForm>& p) {
    p.Method("SysBtnCloseClick", &TChromeForm::SysBtnCloseClick);
}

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

// The panel's window gets the procedure when it is made (at once if it exists).
void TChromeForm::SubclassCaption(TznPanel* captionPanel, TznPanel* buttonPanel, TLabel* caption) {
    FCaptionPanel = captionPanel, FButtonPanel = buttonPanel, FCaption = caption;
    captionPanel->SetSubclassProc(&TChromeForm::CaptionPanelWndProc);
}

void TChromeForm::UndoCaptionSubclass() {
    if (FCaptionPanel) FCaptionPanel->SetSubclassProc(nullptr);
}

LRESULT CALLBACK TChromeForm::CaptionPanelWndProc(HWND wnd, UINT msg, WPARAM wParam,
                                                  LPARAM lParam) {
    TWinControl* panel = FindControl(wnd);
    if (!panel) return DefWindowProcA(wnd, msg, wParam, lParam);
    // A client-area mouse message becomes the matching non-client one on the title bar, so
    // the system moves the window while the button is held.
    TWinControl* form = GetParentForm(panel);
    if (form && msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) {
        PostMessageA(form->Handle(), msg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE), HTCAPTION, lParam);
        return 0;
    }
    return CallWindowProcA(panel->SubclassedProc(), wnd, msg, wParam, lParam);
}

void TChromeForm::WMActivate(TMessage& m) {
    const WORD state = LOWORD(m.WParam);
    const bool active = state == WA_ACTIVE || state == WA_CLICKACTIVE;
    const TColor panel = active ? kActiveCaptionColor : kInactiveCaptionColor;
    if (FCaptionPanel) FCaptionPanel->SetColor(panel);
    if (FButtonPanel) FButtonPanel->SetColor(panel);
    if (FCaption)
        FCaption->Font()->SetColor(active ? kActiveCaptionTextColor : kInactiveCaptionTextColor);
    m.Result = 0;
}
