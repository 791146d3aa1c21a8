// Forms: TCustomForm/TForm, top-level windows built from their form resource.
#pragma once

#include "Controls.h"

#include <exception>
#include <functional>
#include <string>

// Scoped: bsNone and bsSingle would clash with other border and bevel styles.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
LB_ENUM_NAMES(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
              "bsSizeToolWin")
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
    LB_CLASS(TCustomForm, TWinControl)
    explicit TCustomForm(TComponent* AOwner);
    void BeforeDestruction() override;

    // Reads the form resource `resource` (default: the one named after the form's class),
    // then fires OnCreate.
    void LoadFromResource(const std::string& resource = {});

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TRect ClientRect() const override;

    // Closes as the user would: OnCloseQuery may refuse, OnClose chooses the action (hide by
    // default); closing the application's main form ends the message loop instead.
    void Close();
    // Frees the form once the messages already queued for it are handled.
    void Release();

    void SetOnCreate(TNotifyEvent e) { FOnCreate = std::move(e); }
    void SetOnDestroy(TNotifyEvent e) { FOnDestroy = std::move(e); }
    void SetOnShow(TNotifyEvent e) { FOnShow = std::move(e); }
    void SetOnHide(TNotifyEvent e) { FOnHide = std::move(e); }
    void SetOnClose(TCloseEvent e) { FOnClose = std::move(e); }
    void SetOnCloseQuery(TCloseQueryEvent e) { FOnCloseQuery = std::move(e); }

    void Dispatch(TMessage& m) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void WindowStyles(DWORD& style, DWORD& exStyle) const;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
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
        form->Free();
        throw;
    }
    return form;
}

// The application object is declared with the forms: form code uses both.
#include "Application.h"
