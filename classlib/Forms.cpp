// TCustomForm: a top-level window built from its form resource; closing, release, showing.
#include "Forms.h"

#include "FormReader.h"
#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TCustomForm)
void TCustomForm::Publish(TPublisher<TCustomForm>& p) {
    p.Prop("BorderStyle", &TCustomForm::SetBorderStyle);
    p.Prop("OnCreate", &TCustomForm::SetOnCreate);
    p.Prop("OnDestroy", &TCustomForm::SetOnDestroy);
    p.Prop("OnShow", &TCustomForm::SetOnShow);
    p.Prop("OnHide", &TCustomForm::SetOnHide);
    p.Prop("OnClose", &TCustomForm::SetOnClose);
    p.Prop("OnCloseQuery", &TCustomForm::SetOnCloseQuery);
}

LB_IMPLEMENT_CLASS(TForm)
void TForm::Publish(TPublisher<TForm>&) {}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                     csDoubleClicks};
    SetVisible(false);
    SetParentColor(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

void TCustomForm::BeforeDestruction() {
    TWinControl::BeforeDestruction();
    if (FOnDestroy) FOnDestroy(this);
}

void TCustomForm::LoadFromResource(const std::string& resource) {
    ReadComponentResource(this, resource.empty() ? ClassName() : resource);
    if (FOnCreate) FOnCreate(this);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomForm::WindowStyles(DWORD& style, DWORD& exStyle) const {
    style = WS_CLIPCHILDREN;
    exStyle = 0;
    switch (FBorderStyle) {
    case TFormBorderStyle::bsNone:
        style |= WS_POPUP;
        break;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsToolWindow:
        style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_BORDER;
        break;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin:
        style |= WS_OVERLAPPEDWINDOW;
        break;
    case TFormBorderStyle::bsDialog:
        style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        exStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    if (FBorderStyle == TFormBorderStyle::bsToolWindow ||
        FBorderStyle == TFormBorderStyle::bsSizeToolWin)
        exStyle |= WS_EX_TOOLWINDOW;
}

void TCustomForm::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    DWORD style, exStyle;
    WindowStyles(style, exStyle);
    p.Style = style | (p.Style & (WS_VISIBLE | WS_DISABLED));
    p.ExStyle = exStyle;
    p.WndParent = ParentWindow();
}

// Without a window the client area follows from the border style's frame.
TRect TCustomForm::ClientRect() const {
    if (HandleAllocated()) return TWinControl::ClientRect();
    DWORD style, exStyle;
    WindowStyles(style, exStyle);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {0, 0, Width() - (frame.right - frame.left), Height() - (frame.bottom - frame.top)};
}

void TCustomForm::Close() {
    bool canClose = true;
    if (FOnCloseQuery) FOnCloseQuery(this, canClose);
    if (!canClose) return;
    TCloseAction action = caHide;
    if (FOnClose) FOnClose(this, action);
    if (action == caNone) return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize && HandleAllocated())
        ShowWindow(Handle(), SW_MINIMIZE);
    else if (action == caFree)
        Release();
}

void TCustomForm::Release() {
    if (HandleAllocated())
        PostMessageA(Handle(), CM_RELEASE, 0, 0);
    else
        Free();
}

void TCustomForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_CLOSE:
        return Close();
    case CM_RELEASE:
        return Free();
    case CM_VISIBLECHANGED:
        if (Visible() && FOnShow) FOnShow(this);
        if (!Visible() && FOnHide) FOnHide(this);
        if (!Visible() || HandleAllocated()) break;
        HandleNeeded();
        ShowWindow(Handle(), SW_SHOW);
        return;
    }
    TWinControl::Dispatch(m);
}
