// TCustomForm: a top-level window built from its form resource; placing, showing, focus,
// closing, release and the modal loop.
#include "Forms.h"

#include "FormReader.h"
#include "ScopeExit.h"
#include "TaskWindows.h"
#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TCustomForm)
void TCustomForm::Publish(TPublisher<TCustomForm>& p) {
    p.Prop("BorderStyle", &TCustomForm::SetBorderStyle);
    p.Prop("Position", &TCustomForm::SetPosition);
    p.Prop("ActiveControl", &TCustomForm::SetActiveControl);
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
    TComponent::BeforeDestruction();
    if (FOnDestroy) FOnDestroy(this);
    TWinControl::BeforeDestruction();
}

void TCustomForm::LoadFromResource(const std::string& resource) {
    ReadComponentResource(this, resource.empty() ? ClassName() : resource);
    if (FOnCreate) FOnCreate(this);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (!HandleAllocated()) return;
    RecreateWnd();
    if (Visible() && !Parent()) ShowWindow(Handle(), SW_SHOW);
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

// The main form has the program's taskbar button; other forms are owned by the main form (so
// they go with it when the program is minimized) or, before there is one, by the application
// window. A top-level form's window is made hidden: showing places it first (VisibleChanged).
void TCustomForm::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    DWORD style, exStyle;
    WindowStyles(style, exStyle);
    p.Style = style | (p.Style & ((Parent() ? WS_VISIBLE : 0) | WS_DISABLED));
    p.ExStyle = exStyle;
    p.WndParent = ParentWindow();
    if (p.WndParent || Application->MainForm() == this) return;
    TCustomForm* main = Application->MainForm();
    p.WndParent = main && main->HandleAllocated() ? main->Handle() : Application->Handle();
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

TMonitor TCustomForm::Monitor() const {
    RECT r = BoundsRect().ToRECT();
    HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoA(monitor, &info);
    return TMonitor(TRect::From(info.rcMonitor));
}

TRect TCustomForm::RestoredBoundsRect() {
    if (!HandleAllocated() || (!IsIconic(Handle()) && !IsZoomed(Handle()))) return BoundsRect();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(Handle(), &placement)) return BoundsRect();
    const TRect normal = TRect::From(placement.rcNormalPosition);
    if (GetWindowLongPtrA(Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return normal;
    // Other top-level windows get it in workspace coordinates: from the top-left corner of the
    // work area of their monitor.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoA(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &info);
    return normal.Offset(info.rcWork.left - info.rcMonitor.left,
                         info.rcWork.top - info.rcMonitor.top);
}

void TCustomForm::Show() {
    const bool shown = Visible();
    SetVisible(true);
    // Without SWP_NOACTIVATE the window is activated too.
    if (shown && !Parent() && HandleAllocated())
        SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TCustomForm::RememberActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
    FActiveControl = control;
    if (control) control->FreeNotification(this);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    RememberActiveControl(control);
    if (control && !IsLoading() && HandleAllocated() && GetActiveWindow() == Handle() &&
        control->CanFocus())
        control->SetFocus();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FActiveControl) FActiveControl = nullptr;
}

void TCustomForm::FocusActiveControl() {
    if (FActiveControl && FActiveControl->CanFocus() && GetActiveWindow() == Handle())
        FActiveControl->SetFocus();
}

void TCustomForm::PlaceByPosition() {
    TRect area;
    TCustomForm* main = Application->MainForm();
    if (FPosition == poMainFormCenter && main && main != this && main->Visible())
        area = main->BoundsRect();
    else if (FPosition != poDesigned)
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    else
        return;
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
              Width(), Height());
}

// An exception in OnShow is shown in the exception box; the form is shown all the same.
void TCustomForm::VisibleChanged() {
    if (!Visible()) {
        CallGuarded(this, [&] {
            if (FOnHide) FOnHide(this);
        });
        if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
        return;
    }
    // OnShow finds the windows made: it may select text or focus a control.
    HandleNeeded();
    CallGuarded(this, [&] {
        if (FOnShow) FOnShow(this);
    });
    PlaceByPosition();
    // Activated; a window that is already visible (a test may show it without activation
    // first) stays as it is.
    ShowWindow(Handle(), SW_SHOW);
    FocusActiveControl();
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (FOnCloseQuery) FOnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (CloseQuery()) CloseConfirmed();
}

void TCustomForm::CloseConfirmed() {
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

void TCustomForm::CloseModal() {
    if (!CloseQuery()) {
        FModalResult = mrNone;
        return;
    }
    TCloseAction action = caHide;
    if (FOnClose) FOnClose(this, action);
    if (action == caNone)
        FModalResult = mrNone;
    else if (action == caFree)
        FFreeAfterModal = true;
}

void TCustomForm::Release() {
    if (HandleAllocated())
        PostMessageA(Handle(), CM_RELEASE, 0, 0);
    else
        Free();
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FModal) throw Exception("Cannot make a visible window modal");
    if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    const HWND previous = GetActiveWindow(), previousFocus = GetFocus();
    // Only the windows usable now are disabled; one shown during the loop stays usable.
    const std::vector<HWND> disabled = DisableTaskWindows(HandleAllocated() ? Handle() : nullptr);
    FModal = true;
    FModalResult = mrNone;
    FFreeAfterModal = false;
    const ScopeExit end([&] {
        // The focus leaves the form now, so that an edit in it commits its text.
        if (HandleAllocated() && IsChild(Handle(), GetFocus())) ::SetFocus(Handle());
        EnableTaskWindows(disabled);
        FModal = false;
        CallGuarded(this, [&] { Hide(); });
        if (previous && IsWindow(previous)) SetActiveWindow(previous);
        if (previousFocus && IsWindow(previousFocus) && IsWindowVisible(previousFocus) &&
            IsWindowEnabled(previousFocus))
            ::SetFocus(previousFocus);
        if (FFreeAfterModal) Release();
    });
    Show();
    while (FModalResult == mrNone) {
        Application->HandleMessage();
        if (Application->Terminated()) FModalResult = mrCancel;
        if (FModalResult != mrNone) CloseModal();
    }
    return FModalResult;
}

void TCustomForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_CLOSE:
        return Close();
    case CM_RELEASE:
        return Free();
    case WM_QUERYENDSESSION:
        m.Result = CloseQuery() ? TRUE : FALSE;
        return;
    case WM_ENDSESSION:
        // The program may be ended as soon as this returns: the main form's closing runs now.
        if (m.WParam && Application->MainForm() == this) CloseConfirmed();
        m.Result = 0;
        return;
    case CM_FOCUSCHANGED:
        return RememberActiveControl(reinterpret_cast<TWinControl*>(m.LParam));
    case WM_ACTIVATE:
        if (LOWORD(m.WParam) == WA_INACTIVE && ApplicationHint) ApplicationHint->Dismiss();
        break;
    case CM_VISIBLECHANGED:
        if (Parent()) break; // a form placed in a control shows as any child
        return VisibleChanged();
    case WM_SIZE:
        // The forms a minimized form owns go with it and come back with it.
        if (m.WParam == SIZE_MINIMIZED || m.WParam == SIZE_RESTORED)
            ShowOwnedPopups(Handle(), m.WParam == SIZE_RESTORED);
        break;
    }
    TWinControl::Dispatch(m);
}
