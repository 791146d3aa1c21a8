// The title bar every borderless form of the program draws itself: a caption panel that moves
// the window when dragged, a caption label and a panel of caption-bar buttons, coloured by the
// window's activation. Forms with this chrome derive from TChromeForm and set it up in their
// FormCreate with SubclassCaption.
#pragma once

#include "Forms.h"
#include "StdCtrls.h"
#include "Znpanel.h"

// Colours of the chrome by activation state.
inline constexpr TColor kActiveCaptionColor = TColor(10043437);
inline constexpr TColor kActiveCaptionTextColor = TColor(16777215);
inline constexpr TColor kInactiveCaptionColor = TColor(5395026);
inline constexpr TColor kInactiveCaptionTextColor = TColor(12632256);

class TChromeForm : public TForm {
    LB_CLASS(TChromeForm, TForm)
    using TForm::TForm;

    // WM_ACTIVATE goes to WMActivate only; everything else to the inherited dispatch.
    void Dispatch(TMessage& m) override;
    // Closes the form (bound to the caption-bar close button and the forms' cancel buttons).
    void SysBtnCloseClick(TObject* Sender);

protected:
    // Subclasses the caption panel's window with CaptionPanelWndProc (when it is made).
    void SubclassCaption(TznPanel* captionPanel, TznPanel* buttonPanel, TLabel* caption);
    // Restores the caption panel's own window procedure (FormDestroy).
    void UndoCaptionSubclass();
    void WMActivate(TMessage& m);

private:
    static LRESULT CALLBACK CaptionPanelWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    TznPanel* FCaptionPanel = nullptr;
    TznPanel* FButtonPanel = nullptr;
    TLabel* FCaption = nullptr;
};
