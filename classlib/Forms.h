// Forms: TCustomForm/TForm, top-level windows built from their form resource, shown modeless
// or modal.
#pragma once

#include "Controls.h"

#include <exception>
#include <functional>
#include <string>

// Scoped: bsNone and bsSingle would clash with other border and bevel styles.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
LB_ENUM_NAMES(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
              "bsSizeToolWin")
// Where a form is placed each time it is shown: where its bounds say, centred on the screen, or
// centred on the application's main form.
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };
LB_ENUM_NAMES(TPosition, "poDesigned", "poScreenCenter", "poMainFormCenter")
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// Results of a modal form (ModalResult) and of message boxes.
using TModalResult = int;
enum : TModalResult {
    mrNone = 0,
    mrOk = IDOK,
    mrCancel = IDCANCEL,
    mrAbort = IDABORT,
    mrRetry = IDRETRY,
    mrIgnore = IDIGNORE,
    mrYes = IDYES,
    mrNo = IDNO,
};

// The monitor a form lies on.
class TMonitor {
public:
    explicit TMonitor(const TRect& bounds) : FBounds(bounds) {}
    const TRect& BoundsRect() const { return FBounds; }
    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width(); }
    int Height() const { return FBounds.Height(); }

private:
    TRect FBounds;
};

class TCustomForm : public TWinControl {
    LB_CLASS(TCustomForm, TWinControl)
    explicit TCustomForm(TComponent* AOwner);
    // OnDestroy, then the window tree, while the derived form is still whole.
    void BeforeDestruction() override;

    // Reads the form resource `resource` (default: the one named after the form's class),
    // then fires OnCreate.
    void LoadFromResource(const std::string& resource = {});

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TRect ClientRect() const override;
    // The monitor that holds the form (the primary one while it has no window).
    TMonitor Monitor() const;

    // The bounds the form comes back to when it is restored: its bounds while it is neither
    // minimized nor maximized, otherwise the window system's normal place, in screen coordinates.
    TRect RestoredBoundsRect();

    // Shows the form; a form already shown comes to the front, activated.
    void Show();

    // The control that has (or gets, when the form is shown or activated) the focus.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);

    // Closes as the user would: a modal form ends with mrCancel; otherwise OnCloseQuery may
    // refuse, OnClose chooses the action (hide by default); closing the application's main
    // form ends the message loop instead. The end of the Windows session takes the same path:
    // WM_QUERYENDSESSION is answered by OnCloseQuery, and WM_ENDSESSION closes the main form
    // as a close that OnCloseQuery allowed.
    void Close();
    // Frees the form once the messages already queued for it are handled. A control must not
    // free itself (or its form) from its own event: release the form instead.
    void Release();

    // Shows the form and runs the message loop until ModalResult is set (after the handler
    // that sets it returns); the program's other windows are disabled meanwhile.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    bool Modal() const { return FModal; }

    void SetOnCreate(TNotifyEvent e) { FOnCreate = std::move(e); }
    void SetOnDestroy(TNotifyEvent e) { FOnDestroy = std::move(e); }
    void SetOnShow(TNotifyEvent e) { FOnShow = std::move(e); }
    void SetOnHide(TNotifyEvent e) { FOnHide = std::move(e); }
    void SetOnClose(TCloseEvent e) { FOnClose = std::move(e); }
    void SetOnCloseQuery(TCloseQueryEvent e) { FOnCloseQuery = std::move(e); }

    void Dispatch(TMessage& m) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void WindowStyles(DWORD& style, DWORD& exStyle) const;
    void VisibleChanged();
    void PlaceByPosition();
    void FocusActiveControl();
    void RememberActiveControl(TWinControl* control);
    bool CloseQuery();
    // A close that OnCloseQuery allowed: OnClose and the action it chooses.
    void CloseConfirmed();
    // The modal loop's end: OnCloseQuery and OnClose may keep the form open.
    void CloseModal();
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TPosition FPosition = poDesigned;
    TWinControl* FActiveControl = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false, FFreeAfterModal = false;
    TNotifyEvent FOnCreate, FOnDestroy, FOnShow, FOnHide;
    TCloseEvent FOnClose;
    TCloseQueryEvent FOnCloseQuery;
};

class TForm : public TCustomForm {
    LB_CLASS(TForm, TCustomForm)
    using TCustomForm::TCustomForm;
};

// Creates a form of class F and builds it from its form resource.
template <class F> F* CreateForm(TComponent* owner, const std::string& resource = {}) {
    F* form = new F(owner);
    try {
        form->LoadFromResource(resource);
    } catch (...) {
        form->Free(); // a half-built form is not left to its owner
        throw;
    }
    return form;
}

// The application object is declared with the forms: form code uses both.
#include "Application.h"
