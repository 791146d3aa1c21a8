/*
 * Implements the control hierarchy on Win32: TControl for windowless controls that paint in their
 * parent's window, TWinControl for controls with a window of their own, and the canvases and
 * painting helpers they share. Window messages enter through StdWndProc, which finds the
 * TWinControl stored as a window property and calls its WndProc inside CallGuarded. WndProc hands
 * mouse messages to windowless children, and Dispatch handles the rest or passes it to the window
 * class's own procedure through DefaultHandler. Module-level state records the capture holder, the
 * control under the mouse, the control whose window is being created, and canvases holding a
 * device context.
 */
#include "Controls.h"

#include "TypInfo.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// The control holding the mouse capture (a windowless one captures through its parent).
TControl* CaptureControl = nullptr;
// The innermost control under the mouse, for CM_MOUSEENTER and CM_MOUSELEAVE.
TControl* MouseControl = nullptr;
// The control whose window is being created: StdWndProc attaches it to the first message.
thread_local TWinControl* CreationControl = nullptr;
// Control canvases that hold a device context of their own.
std::vector<TControlCanvas*> CanvasesWithDC;

// The window property that links a window to its TWinControl; StdWndProc and FindControl read it.
const char* const ControlProp = "LevelbenchControl";

// GET_X_LPARAM and GET_Y_LPARAM sign-extend the low and high words, so positions left of or above
// the client area come out negative.
TPoint MessagePoint(const TMessage& m) {
    return {GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
}

bool IsWindowed(const TControl* c) {
    return dynamic_cast<const TWinControl*>(c) != nullptr;
}

// Restores a device context's state on scope exit.
class TSavedDC {
public:
    // The level SaveDC returns is kept, so RestoreDC returns exactly to this state and also drops
    // any later saves.
    explicit TSavedDC(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}
    ~TSavedDC() { RestoreDC(FDC, FSaved); }
    TSavedDC(const TSavedDC&) = delete;

private:
    HDC FDC;
    int FSaved;
};

// Moves the origin of `dc` to (x, y) and clips to a width x height area there.
void EnterArea(HDC dc, int x, int y, int width, int height) {
    // The offset adds to the current origin, so nested areas accumulate: a control at (10, 20)
    // inside a child drawn at (5, 5) ends at (15, 25).
    OffsetViewportOrgEx(dc, x, y, nullptr);
    IntersectClipRect(dc, 0, 0, width, height);
}

} // namespace

TShiftState MouseShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s.Include(ssShift);
    if (keys & MK_CONTROL) s.Include(ssCtrl);
    if (keys & MK_LBUTTON) s.Include(ssLeft);
    if (keys & MK_RBUTTON) s.Include(ssRight);
    if (keys & MK_MBUTTON) s.Include(ssMiddle);
    // Alt is not among the mouse-key flags, so it is read from the keyboard state; a negative
    // value means the key is down.
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

// --- TControl ------------------------------------------------------------------------------

LB_IMPLEMENT_CLASS(TControl)
void TControl::Publish(TPublisher<TControl>& p) {
    p.Prop("Left", &TControl::SetLeft);
    p.Prop("Top", &TControl::SetTop);
    p.Prop("Width", &TControl::SetWidth);
    p.Prop("Height", &TControl::SetHeight);
    p.Prop("ClientWidth", &TControl::SetClientWidth);
    p.Prop("ClientHeight", &TControl::SetClientHeight);
    p.Prop("Visible", &TControl::SetVisible);
    p.Prop("Enabled", &TControl::SetEnabled);
    p.Prop("Color", &TControl::SetColor);
    p.Prop("ParentColor", &TControl::SetParentColor);
    p.Object("Font", &TControl::Font);
    p.Prop("ParentFont", &TControl::SetParentFont);
    p.Prop("Caption", &TControl::SetCaption);
    p.Prop("Text", &TControl::SetText);
    p.Prop("Align", &TControl::SetAlign);
    p.Prop("Anchors", &TControl::SetAnchors);
    p.Prop("AutoSize", &TControl::SetAutoSize);
    p.Prop("BiDiMode", &TControl::SetBiDiMode);
    p.Prop("Hint", &TControl::SetHint);
    p.Prop("ShowHint", &TControl::SetShowHint);
    p.Prop("OnClick", &TControl::SetOnClick);
    p.Prop("OnDblClick", &TControl::SetOnDblClick);
    p.Prop("OnMouseDown", &TControl::SetOnMouseDown);
    p.Prop("OnMouseUp", &TControl::SetOnMouseUp);
    p.Prop("OnMouseMove", &TControl::SetOnMouseMove);
    p.Prop("OnResize", &TControl::SetOnResize);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FFont->OnChange = [this](TGraphicsObject*) { FontChanged(); };
}

TControl::~TControl() {
    // A destroyed control must not stay as the capture holder or as the control under the mouse,
    // or later messages would reach freed memory.
    if (CaptureControl == this) SetMouseCapture(false);
    if (MouseControl == this) MouseControl = nullptr;
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw Exception("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // An unchanged rectangle does nothing. Otherwise the old and the new area are repainted,
    // alignment is requested, and OnResize runs only for a real size change outside loading.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    Invalidate();
    FLeft = ALeft, FTop = ATop, FWidth = AWidth, FHeight = AHeight;
    Invalidate();
    RequestAlign();
    if (resized && !IsLoading()) Resize();
}

void TControl::SetClientSize(int width, int height) {
    TRect r = ClientRect();
    // Example: Width 100 and a client width of 96, asked for 200, gives a new Width of 204.
    SetBounds(FLeft, FTop, FWidth - r.Width() + width, FHeight - r.Height() + height);
}

TPoint TControl::ClientOrigin() const {
    if (!FParent) return {FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value);
    RequestAlign();
}

bool TControl::Showing() const {
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    // A directly set colour clears ParentColor; the parent's colour, applied while
    // FTakingFromParent is raised, keeps it set.
    FParentColor = FTakingFromParent;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    if (value) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::FontChanged() {
    if (!FTakingFromParent) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

// Takes the parent's colour when ParentColor is set; without a parent nothing changes.
void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    FTakingFromParent = true;
    SetColor(FParent->Color());
    FTakingFromParent = false;
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    FTakingFromParent = true;
    FFont->Assign(*FParent->Font());
    FTakingFromParent = false;
}

void TControl::SetText(const std::string& value) {
    if (value == GetText()) return;
    SetTextBuf(value);
    Perform(CM_TEXTCHANGED);
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    RequestAlign();
}

void TControl::SetAutoSize(bool value) {
    FAutoSize = value;
}

void TControl::SetBiDiMode(TBiDiMode value) {
    if (value == FBiDiMode) return;
    FBiDiMode = value;
    Invalidate();
}

UINT TControl::DrawTextBiDiModeFlags(UINT flags) const {
    if (UseRightToLeftAlignment()) {
        if ((flags & (DT_CENTER | DT_RIGHT)) == 0)
            flags |= DT_RIGHT;
        else if (flags & DT_RIGHT)
            flags &= ~DT_RIGHT;
    }
    if (UseRightToLeftReading()) flags |= DT_RTLREADING;
    return flags;
}

void TControl::Invalidate() {
    if (!FParent || !FParent->HandleAllocated()) return;
    RECT r = BoundsRect().ToRECT();
    InvalidateRect(FParent->Handle(), &r, !FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::PaintTo(HDC dc, int x, int y) {
    TSavedDC saved(dc);
    EnterArea(dc, x, y, FWidth, FHeight);
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
}

void TControl::RequestAlign() {
    if (FParent && FAlign != alNone) FParent->Realign();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& m) {
    // A left press or double-click starts the capture (csCaptureMouse) and arms the click
    // (csClickEvents) before dispatch, so the press handlers already see both.
    if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) {
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
        if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    }
    Dispatch(m);
}

void TControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
        return DoMouseDown(m, mbLeft, {});
    case WM_RBUTTONDOWN:
        return DoMouseDown(m, mbRight, {});
    case WM_MBUTTONDOWN:
        return DoMouseDown(m, mbMiddle, {});
    case WM_LBUTTONDBLCLK:
        if (FControlStyle.Contains(csDoubleClicks)) DblClick();
        return DoMouseDown(m, mbLeft, {ssDouble});
    case WM_RBUTTONDBLCLK:
        return DoMouseDown(m, mbRight, {ssDouble});
    case WM_MBUTTONDBLCLK:
        return DoMouseDown(m, mbMiddle, {ssDouble});
    case WM_LBUTTONUP:
        // The left release ends the capture; the click fires only if armed and the release point
        // lies in ClientRect.
        if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
        if (FControlState.Contains(csClicked)) {
            FControlState.Exclude(csClicked);
            if (ClientRect().Contains(MessagePoint(m))) Click();
        }
        return DoMouseUp(m, mbLeft);
    case WM_RBUTTONUP:
        return DoMouseUp(m, mbRight);
    case WM_MBUTTONUP:
        return DoMouseUp(m, mbMiddle);
    case WM_MOUSEMOVE: {
        DefaultHandler(m);
        TPoint p = MessagePoint(m);
        return MouseMove(MouseShiftState(m.WParam), p.X, p.Y);
    }
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_VISIBLECHANGED:
        return Invalidate();
    case CM_PARENTCOLORCHANGED:
        return ParentColorChanged();
    case CM_PARENTFONTCHANGED:
        return ParentFontChanged();
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // The parent hears of it too, with the control the mouse entered or left.
        if (FParent)
            FParent->Perform(m.Msg, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
        return;
    }
    DefaultHandler(m);
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState extra) {
    DefaultHandler(m);
    TPoint p = MessagePoint(m);
    MouseDown(button, MouseShiftState(m.WParam) + extra, p.X, p.Y);
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
    DefaultHandler(m);
    TPoint p = MessagePoint(m);
    MouseUp(button, MouseShiftState(m.WParam), p.X, p.Y);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (FOnMouseDown) FOnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (FOnMouseMove) FOnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (FOnMouseUp) FOnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
    if (FOnDblClick) FOnDblClick(this);
}

void TControl::Resize() {
    if (FOnResize) FOnResize(this);
}

bool TControl::MouseCapture() const {
    return CaptureControl == this;
}

void TControl::SetMouseCapture(bool value) {
    if (value) {
        // A windowless control captures through its parent's window and is recorded in
        // CaptureControl, so IsControlMouseMsg can route the parent's mouse messages to it.
        // Without a window to capture, nothing changes.
        TWinControl* owner = IsWindowed(this) ? static_cast<TWinControl*>(this) : FParent;
        if (!owner || !owner->HandleAllocated()) return;
        CaptureControl = this;
        SetCapture(owner->Handle());
    } else if (CaptureControl == this) {
        // Only the holder can release. CaptureControl is cleared before ReleaseCapture, so the
        // WM_CAPTURECHANGED that follows finds no holder to cancel.
        CaptureControl = nullptr;
        ReleaseCapture();
    }
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (FParentColor) ParentColorChanged();
    if (FParentFont) ParentFontChanged();
    RequestAlign();
}

// --- TWinControl ---------------------------------------------------------------------------

LB_IMPLEMENT_CLASS(TWinControl)
void TWinControl::Publish(TPublisher<TWinControl>& p) {
    p.Prop("DoubleBuffered", &TWinControl::SetDoubleBuffered);
    p.Prop("TabOrder", &TWinControl::SetTabOrder);
    p.Prop("TabStop", &TWinControl::SetTabStop);
}

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FBrush(std::make_unique<TBrush>()) {
    // The background brush starts in the control's colour; CM_COLORCHANGED keeps it in step.
    FBrush->SetColor(Color());
}

TWinControl::~TWinControl() {
    // The window goes first. Each child's destructor then calls RemoveControl, which shrinks
    // FControls, so the loop ends once every child, whoever owns it, is freed.
    DestroyHandle();
    // Child controls go with their parent, whoever owns them.
    while (!FControls.empty())
        FControls.back()->Free();
}

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    // A child window needs its parent's window as WndParent, so the parent is made first. The
    // parent's CreateHandle also creates this window in its child loop, hence the second check.
    if (Parent()) Parent()->HandleNeeded();
    if (!FHandle) CreateHandle();
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    // Canvases that measured text before the window existed start over on the window.
    FreeDeviceContexts();
    // csCreating holds while the window is built; the guard clears it even when CreateWnd throws.
    FControlState.Include(csCreating);
    struct TClearCreating {
        TControlState& s;
        ~TClearCreating() { s.Exclude(csCreating); }
    } clear{FControlState};
    CreateWnd();
    // The new window gets the font at once. Then every windowed child gets its window, since the
    // parent now exists.
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->CreateHandle();
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    // Children's windows go before the parent's. FHandle is cleared by StdWndProc on WM_NCDESTROY,
    // not here.
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    DestroyWnd();
}

void TWinControl::RecreateWnd() {
    // A control without a window is left alone; otherwise the window is rebuilt from the current
    // CreateParams.
    if (!FHandle) return;
    DestroyHandle();
    HandleNeeded();
}

void TWinControl::CreateParams(TCreateParams& p) {
    // Defaults for a child window: caption from the stored text, visible, enabled and tab-stop
    // styles from the properties, bounds from the control, and a class named after ClassName with
    // DefWindowProcA as its procedure. CreateWnd reads p after this.
    p.Caption = FText;
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) p.Style |= WS_CLIPCHILDREN;
    if (Visible()) p.Style |= WS_VISIBLE;
    if (!Enabled()) p.Style |= WS_DISABLED;
    if (FTabStop) p.Style |= WS_TABSTOP;
    p.X = Left(), p.Y = Top(), p.Width = Width(), p.Height = Height();
    // Without a parent, the window's parent comes from FParentWindow.
    p.WndParent = Parent() ? Parent()->Handle() : FParentWindow;
    p.WindowClass.style = CS_HREDRAW | CS_VREDRAW;
    if (FControlStyle.Contains(csDoubleClicks)) p.WindowClass.style |= CS_DBLCLKS;
    p.WindowClass.lpfnWndProc = DefWindowProcA;
    p.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    p.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& p, const char* standardClass) {
    // Copies the attributes of a system window class. CreateWnd then keeps its procedure as
    // FDefWndProc and registers a new class under WinClassName with StdWndProc, so the control
    // sees each message before the standard procedure does.
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, standardClass, &wc))
        throw Exception(std::string("Unknown window class ") + standardClass);
    p.WindowClass = wc;
}

void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    // A child style without a parent window fails before any class is registered.
    if ((p.Style & WS_CHILD) && !p.WndParent)
        throw Exception("Control '" + Name() + "' has no parent window");
    // The procedure in the class description becomes the default handler; the registered class
    // itself always gets StdWndProc.
    FDefWndProc = p.WindowClass.lpfnWndProc;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA known{};
    // Each class name is registered once per module, and later controls of the same class reuse
    // the first registration's attributes.
    if (!GetClassInfoA(instance, p.WinClassName.c_str(), &known)) {
        WNDCLASSA wc = p.WindowClass;
        wc.lpfnWndProc = StdWndProc;
        wc.hInstance = instance;
        wc.lpszClassName = p.WinClassName.c_str();
        wc.lpszMenuName = nullptr;
        if (!RegisterClassA(&wc)) throw Exception("Cannot register window class " + p.WinClassName);
    }
    // StdWndProc claims this control on the new window's first message, before CreateWindowExA
    // returns, and stores FHandle there. CreationControl is thread-local, so window creation on
    // another thread does not claim it.
    CreationControl = this;
    HWND h = CreateWindowExA(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X,
                             p.Y, p.Width, p.Height, p.WndParent, nullptr, instance, nullptr);
    CreationControl = nullptr;
    // CreationControl is reset even if no message arrived; a failed creation throws.
    if (!h) throw Exception("Error creating window for '" + Name() + "'");
}

void TWinControl::DestroyWnd() {
    // The text is saved to FText so the next window gets it back, and canvases holding a DC are
    // released before the window goes.
    FText = GetText();
    FreeDeviceContexts();
    DestroyWindow(FHandle);
}

TWinControl* FindControl(HWND wnd) {
    // Null for a null window or one with no control attached.
    return wnd ? static_cast<TWinControl*>(GetPropA(wnd, ControlProp)) : nullptr;
}

LRESULT CALLBACK StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* c = static_cast<TWinControl*>(GetPropA(hwnd, ControlProp));
    // A window without the property takes its first message while CreationControl is set, and that
    // message attaches it. Windows with no control attached get DefWindowProcA.
    if (!c && CreationControl) {
        c = CreationControl;
        CreationControl = nullptr;
        c->FHandle = hwnd;
        SetPropA(hwnd, ControlProp, c);
    }
    if (!c) return DefWindowProcA(hwnd, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    // CallGuarded keeps C++ exceptions from unwinding through system code; after an exception,
    // m.Result holds whatever the handler had set, zero by default.
    CallGuarded(c, [&] { c->WndProc(m); });
    // After WM_NCDESTROY the window is gone, so the property and FHandle are cleared and the
    // control can create a new window later.
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, ControlProp);
        c->FHandle = nullptr;
    }
    return m.Result;
}

void TWinControl::DefaultHandler(TMessage& m) {
    // Without a window nothing is called and Result stays as it is.
    if (FHandle)
        m.Result = CallWindowProcA(FDefWndProc ? FDefWndProc : DefWindowProcA, FHandle, m.Msg,
                                   m.WParam, m.LParam);
}

void TWinControl::InsertControl(TControl* c) {
    // The new child takes the parent's colour and font when its Parent flags are set, gets a
    // window if the parent already has one (otherwise its area is repainted), and asks for
    // realignment.
    c->FParent = this;
    FControls.push_back(c);
    c->Perform(CM_PARENTCOLORCHANGED);
    c->Perform(CM_PARENTFONTCHANGED);
    if (auto* w = dynamic_cast<TWinControl*>(c); w && FHandle)
        w->CreateHandle();
    else
        c->Invalidate();
    c->RequestAlign();
}

void TWinControl::RemoveControl(TControl* c) {
    // A windowed child loses its window; a windowless one repaints the area it leaves. Capture and
    // mouse tracking are dropped before the child leaves the list.
    if (auto* w = dynamic_cast<TWinControl*>(c))
        w->DestroyHandle();
    else
        c->Invalidate();
    if (CaptureControl == c) c->SetMouseCapture(false);
    if (MouseControl == c) MouseControl = nullptr;
    FControls.erase(std::remove(FControls.begin(), FControls.end(), c), FControls.end());
    c->FParent = nullptr;
    // An aligned child's space is given back to the remaining aligned children.
    if (c->Align() != alNone) Realign();
}

bool TWinControl::ContainsControl(const TControl* c) const {
    // Walks up the parent chain, so the control itself and every nested descendant count.
    for (; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
    // The search starts from the last inserted child, which is painted last and so lies on top.
    // Windowed children are skipped because their own windows receive their mouse messages.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!IsWindowed(c) && c->Visible() && (allowDisabled || c->Enabled()) &&
            c->BoundsRect().Contains(p))
            return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& m) {
    for (size_t i = 0; i < FControls.size(); ++i) {
        // The first child that sets a nonzero Result stops the broadcast; indexing re-reads the
        // size at each step.
        FControls[i]->WndProc(m);
        if (m.Result) return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage m{msg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::EnableAlign() {
    // Alignment requested while disabled runs once, when FAlignLevel drops back to zero.
    if (--FAlignLevel == 0 && FAlignPending) Realign();
}

void TWinControl::Realign() {
    // While alignment is disabled or the control is loading, the request is only remembered in
    // FAlignPending.
    if (FAlignLevel > 0 || IsLoading()) {
        FAlignPending = true;
        return;
    }
    // csAligning blocks re-entry: SetBounds on an aligned child calls RequestAlign, which would
    // call Realign here again.
    if (FControlState.Contains(csAligning)) return;
    FAlignPending = false;
    FControlState.Include(csAligning);
    struct TDone {
        TControlState& s;
        ~TDone() { s.Exclude(csAligning); }
    } done{FControlState};
    TRect r = ClientRect();
    // AdjustClientRect can narrow the area handed to AlignControls.
    AdjustClientRect(r);
    AlignControls(nullptr, r);
}

// Places the aligned children: top, bottom, left and right ones from the edges inwards (in
// the order of their positions), then the client-aligned ones in what is left.
void TWinControl::AlignControls(TControl*, TRect& r) {
    // Example: in a 200 x 100 client area with a top child 20 high, a left child 50 wide and a
    // client child, the top one gets (0, 0, 200, 20) and r.Top becomes 20. The left one gets (0,
    // 20, 50, 100) and r.Left becomes 50. The client child gets the remaining 150 x 80 at (50,
    // 20). Hidden children are skipped.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Align() == a && c->Visible()) list.push_back(c);
        // The stable sort keeps insertion order among ties. Bottom and right children sort by
        // their far edge, descending, so the one nearest that edge is placed first.
        std::stable_sort(list.begin(), list.end(), [a](TControl* x, TControl* y) {
            switch (a) {
            case alTop:
                return x->Top() < y->Top();
            case alBottom:
                return x->Top() + x->Height() > y->Top() + y->Height();
            case alLeft:
                return x->Left() < y->Left();
            case alRight:
                return x->Left() + x->Width() > y->Left() + y->Width();
            default:
                return false;
            }
        });
        for (TControl* c : list) {
            switch (a) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
                r.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
                r.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
                r.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
                r.Right -= c->Width();
                break;
            default:
                c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            }
        }
    }
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Alignment requested during loading, and deferred by Realign, is carried out now.
    Realign();
}

TRect TWinControl::ClientRect() const {
    // Before the window exists the client area comes from TControl; afterwards it comes from the
    // system.
    if (!FHandle) return TControl::ClientRect();
    RECT r;
    GetClientRect(FHandle, &r);
    return TRect::From(r);
}

bool TWinControl::Showing() const {
    // Showing requires the window to exist and the system to report it visible, which includes its
    // ancestors being visible.
    return FHandle && IsWindowVisible(FHandle);
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
    if (FHandle) {
        // WM_WINDOWPOSCHANGED and WM_SIZE bring the bounds back and realign.
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        // UpdateBounds reads back the rectangle the system actually applied.
        UpdateBounds();
        RequestAlign();
        return;
    }
    // Without a window only the stored bounds change, and a size change realigns the children at
    // once.
    const bool resized = AWidth != Width() || AHeight != Height();
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (resized) Realign();
}

void TWinControl::UpdateBounds() {
    RECT r;
    GetWindowRect(FHandle, &r);
    // Child windows are positioned in their parent's client coordinates, so the screen rectangle
    // is mapped there; top-level windows keep screen coordinates.
    if (GetWindowLongPtrA(FHandle, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(FHandle), reinterpret_cast<POINT*>(&r), 2);
    FLeft = r.left, FTop = r.top, FWidth = r.right - r.left, FHeight = r.bottom - r.top;
}

void TWinControl::Invalidate() {
    // A windowed control repaints its whole client area.
    if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
    TSavedDC saved(dc);
    EnterArea(dc, x, y, Width(), Height());
    // Paints the background, then the control's own painting, then the visible windowed children
    // at their positions, each clipped to its own area.
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    for (TControl* c : FControls)
        if (IsWindowed(c) && c->Visible()) c->PaintTo(dc, c->Left(), c->Top());
}

void TWinControl::PaintWindow(HDC dc) {
    // The window class's procedure paints into the given DC.
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc) {
    for (TControl* c : FControls) {
        // Windowed and hidden children are skipped, as are those outside the DC's clip region.
        // Each child that is painted gets its own origin and clip, restored afterwards.
        if (IsWindowed(c) || !c->Visible()) continue;
        RECT r = c->BoundsRect().ToRECT();
        if (!RectVisible(dc, &r)) continue;
        TSavedDC saved(dc);
        EnterArea(dc, c->Left(), c->Top(), c->Width(), c->Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    }
}

void TWinControl::PaintHandler(HDC dc) {
    PaintWindow(dc);
    PaintControls(dc);
}

void TWinControl::WMPaint(TMessage& m) {
    // A control with no children and no csCustomPaint leaves painting to the window class's
    // procedure.
    const bool selfPainted = FControlState.Contains(csCustomPaint) || !FControls.empty();
    if (!selfPainted) return DefaultHandler(m);
    // A DC passed in WParam, as PaintTo does, is painted directly without BeginPaint.
    if (m.WParam) return PaintHandler(reinterpret_cast<HDC>(m.WParam));
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, &ps);
    // EndPaint runs on every way out, including an exception from a paint handler.
    struct TEnd {
        HWND w;
        PAINTSTRUCT& ps;
        ~TEnd() { EndPaint(w, &ps); }
    } end{FHandle, ps};
    if (!FDoubleBuffered) return PaintHandler(dc);
    RECT cr;
    GetClientRect(FHandle, &cr);
    // With double buffering, the background and painting go into a bitmap as large as the client
    // area, which is then copied with one BitBlt, so the screen receives only the finished image.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, cr.right, cr.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    struct TFree {
        HDC mem;
        HBITMAP bmp;
        HGDIOBJ old;
        // Destroyed before the EndPaint guard: the old bitmap is selected back, and then the
        // bitmap and the memory DC are deleted.
        ~TFree() { SelectObject(mem, old), DeleteObject(bmp), DeleteDC(mem); }
    } free{mem, bmp, old};
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem));
    PaintHandler(mem);
    BitBlt(dc, 0, 0, cr.right, cr.bottom, mem, 0, 0, SRCCOPY);
}

void TWinControl::SetFocus() {
    // Throws unless the control and each of its parents are visible and enabled; Handle creates
    // the window if needed.
    if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

bool TWinControl::Focused() const {
    return FHandle && GetFocus() == FHandle;
}

bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

std::string TWinControl::GetText() const {
    if (!FHandle) return FText;
    // The buffer has room for the terminating null and is then cut to the count GetWindowTextA
    // copied. Without a window, the stored FText is returned.
    std::string s(size_t(GetWindowTextLengthA(FHandle)) + 1, '\0');
    s.resize(size_t(GetWindowTextA(FHandle, s.data(), int(s.size()))));
    return s;
}

void TWinControl::SetTextBuf(const std::string& value) {
    FText = value;
    // FText is updated even when a window exists, so the value is still there if the window goes.
    if (FHandle) SetWindowTextA(FHandle, value.c_str());
}

// Routes a mouse message of this window to the windowless child that holds the capture or
// lies under the cursor, in the child's coordinates.
bool TWinControl::IsControlMouseMsg(TMessage& m) {
    // Only client-area mouse messages from WM_MOUSEMOVE through WM_MBUTTONDBLCLK are routed.
    if (m.Msg < WM_MOUSEMOVE || m.Msg > WM_MBUTTONDBLCLK) return false;
    TPoint p = MessagePoint(m);
    TControl* target = nullptr;
    // While this window holds the capture, only a windowless child recorded in CaptureControl
    // receives the messages, wherever the mouse is; otherwise the visible, enabled child under the
    // point does.
    if (FHandle && GetCapture() == FHandle) {
        if (CaptureControl && CaptureControl->Parent() == this) target = CaptureControl;
    } else {
        target = ControlAtPos(p, false);
    }
    if (!target) return false;
    UINT msg = m.Msg;
    // A target without csDoubleClicks sees a double-click as a second press.
    if (!target->ControlStyle().Contains(csDoubleClicks)) {
        if (msg == WM_LBUTTONDBLCLK)
            msg = WM_LBUTTONDOWN;
        else if (msg == WM_RBUTTONDBLCLK)
            msg = WM_RBUTTONDOWN;
        else if (msg == WM_MBUTTONDBLCLK)
            msg = WM_MBUTTONDOWN;
    }
    // The point is shifted into the target's coordinates: (30, 15) for a child at Left 10, Top 5
    // becomes (20, 10). WORD keeps negative offsets, which GET_X_LPARAM reads back as signed.
    LPARAM pos = MAKELPARAM(WORD(p.X - target->Left()), WORD(p.Y - target->Top()));
    m.Result = target->Perform(msg, m.WParam, pos);
    return true;
}

// Tells the controls the mouse left and entered when it moves onto another control.
void TWinControl::UpdateMouseControl(TMessage& m) {
    TControl* now = ControlAtPos(MessagePoint(m), false);
    // When the mouse is over no windowless child, the control itself counts as the one under the
    // mouse.
    if (!now) now = this;
    if (FHandle) {
        // Leave tracking is renewed on every move so that WM_MOUSELEAVE arrives when the mouse
        // leaves this window.
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, FHandle, 0};
        TrackMouseEvent(&t);
    }
    if (now == MouseControl) return;
    TControl* old = MouseControl;
    // MouseControl is updated before the notices so handlers already see the new control; leave is
    // sent before enter.
    MouseControl = now;
    if (old) old->Perform(CM_MOUSELEAVE);
    now->Perform(CM_MOUSEENTER);
}

void TWinControl::WndProc(TMessage& m) {
    if (m.Msg == WM_MOUSEMOVE) UpdateMouseControl(m);
    // A leave clears MouseControl only when it is this control or one of its windowless children;
    // a windowed child tracks its own window.
    if (m.Msg == WM_MOUSELEAVE && MouseControl &&
        (MouseControl == this || (MouseControl->Parent() == this && !IsWindowed(MouseControl)))) {
        TControl* old = MouseControl;
        MouseControl = nullptr;
        old->Perform(CM_MOUSELEAVE);
    }
    // A mouse message taken by a windowless child is not handled by this control.
    if (IsControlMouseMsg(m)) return;
    TControl::WndProc(m);
}

void TWinControl::Dispatch(TMessage& m) {
    // KeyboardMessage and ReflectNotification may consume the message before it is dispatched.
    if (KeyboardMessage(m) || ReflectNotification(m)) return;
    switch (m.Msg) {
    case WM_PAINT:
        return WMPaint(m);
    case WM_ERASEBKGND: {
        RECT r = ClientRect().ToRECT();
        // Result 1 tells the system the background has been erased.
        FillRect(reinterpret_cast<HDC>(m.WParam), &r, FBrush->Handle());
        m.Result = 1;
        return;
    }
    case WM_WINDOWPOSCHANGED:
        // The system's new position is copied back into the stored bounds.
        UpdateBounds();
        return DefaultHandler(m);
    case WM_SIZE:
        DefaultHandler(m);
        // The order is default handling, new bounds, children realigned to the new client area,
        // then OnResize.
        UpdateBounds();
        Realign();
        return Resize();
    case WM_CAPTURECHANGED:
        // LParam names the window taking the capture. When another window takes it, the holder
        // (this control or a windowless child) loses CaptureControl and receives CM_CANCELMODE.
        if (CaptureControl && reinterpret_cast<HWND>(m.LParam) != FHandle &&
            (CaptureControl == this || CaptureControl->Parent() == this)) {
            // Taken away (a message box, a window switch): the holder ends its press.
            TControl* holder = CaptureControl;
            CaptureControl = nullptr;
            holder->Perform(CM_CANCELMODE);
        }
        return DefaultHandler(m);
    case CM_ENABLEDCHANGED:
        // EnableWindow keeps the real window's state in step with Enabled.
        if (FHandle) EnableWindow(FHandle, Enabled());
        return Invalidate();
    case CM_COLORCHANGED:
        FBrush->SetColor(Color());
        // Children with ParentColor follow through CM_PARENTCOLORCHANGED.
        NotifyControls(CM_PARENTCOLORCHANGED);
        return Invalidate();
    case CM_FONTCHANGED:
        if (FHandle) {
            // WM_SETFONT goes straight to the class procedure rather than through Dispatch.
            TMessage f{WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0, 0};
            DefaultHandler(f);
        }
        NotifyControls(CM_PARENTFONTCHANGED);
        return Invalidate();
    case CM_VISIBLECHANGED:
        // Becoming visible creates the window unless a parent exists without one. An existing
        // window is then shown or hidden without moving, sizing or activating it.
        if (Visible() && (!Parent() || Parent()->HandleAllocated())) HandleNeeded();
        if (FHandle)
            SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                             (Visible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        return;
    }
    TControl::Dispatch(m);
}

// --- canvases ------------------------------------------------------------------------------

TControlCanvas::~TControlCanvas() {
    SetHandle(nullptr);
}

void TControlCanvas::CreateHandle() {
    HWND window = nullptr;
    HDC dc = nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(FControl)) {
        // A windowed control draws on its own window. A windowless one borrows its parent's window
        // DC, with the origin moved to its position and the clip cut to its size.
        if (w->HandleAllocated()) window = w->Handle(), dc = GetDC(window);
    } else if (TWinControl* p = FControl->Parent(); p && p->HandleAllocated()) {
        window = p->Handle();
        dc = GetDC(window);
        SetViewportOrgEx(dc, FControl->Left(), FControl->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, FControl->Width(), FControl->Height());
    }
    // With no window yet, a memory DC compatible with the screen is created so that text can still
    // be measured.
    if (!dc) window = nullptr, dc = CreateCompatibleDC(nullptr);
    FWindow = window;
    FOwnDC = dc;
    AdoptHandle(dc);
    // The canvas is recorded so FreeDeviceContexts can release its DC.
    CanvasesWithDC.push_back(this);
}

void TControlCanvas::FreeHandle() {
    if (!FOwnDC) return;
    // A window DC is returned with ReleaseDC, a memory DC with DeleteDC.
    if (FWindow)
        ReleaseDC(FWindow, FOwnDC);
    else
        DeleteDC(FOwnDC);
    FOwnDC = nullptr;
    FWindow = nullptr;
    CanvasesWithDC.erase(std::remove(CanvasesWithDC.begin(), CanvasesWithDC.end(), this),
                         CanvasesWithDC.end());
}

void FreeDeviceContexts() {
    // The loop works on a copy because releasing a canvas can take it off CanvasesWithDC, as
    // FreeHandle does.
    std::vector<TControlCanvas*> list = CanvasesWithDC;
    for (TControlCanvas* c : list)
        c->SetHandle(nullptr);
}

// --- TGraphicControl, TCustomControl -------------------------------------------------------

LB_IMPLEMENT_CLASS(TGraphicControl)
void TGraphicControl::Publish(TPublisher<TGraphicControl>&) {}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& m) {
    // WM_PAINT carries the DC to draw on. The canvas wraps it only while Paint runs and lets go of
    // it even if Paint throws.
    if (m.Msg == WM_PAINT && m.WParam) {
        FCanvas->SetHandle(reinterpret_cast<HDC>(m.WParam));
        struct TDone {
            TCanvas* c;
            ~TDone() { c->SetHandle(nullptr); }
        } done{FCanvas.get()};
        Paint();
        return;
    }
    TControl::Dispatch(m);
}

LB_IMPLEMENT_CLASS(TCustomControl)
void TCustomControl::Publish(TPublisher<TCustomControl>&) {}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {
    // csCustomPaint makes WMPaint use PaintHandler, and so Paint, even when the control has no
    // children.
    FControlState.Include(csCustomPaint);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC dc) {
    // The canvas wraps the paint DC only for the duration of Paint.
    FCanvas->SetHandle(dc);
    struct TDone {
        TCanvas* c;
        ~TDone() { c->SetHandle(nullptr); }
    } done{FCanvas.get()};
    Paint();
}

void TCustomControl::DestroyWnd() {
    // The canvas lets go of the window's DC before the window is destroyed.
    FCanvas->SetHandle(nullptr);
    TWinControl::DestroyWnd();
}

TWinControl* GetParentForm(TControl* control) {
    // Climbs to the topmost parent; the result is null when that control is not windowed.
    if (!control) return nullptr;
    while (control->Parent())
        control = control->Parent();
    return dynamic_cast<TWinControl*>(control);
}
