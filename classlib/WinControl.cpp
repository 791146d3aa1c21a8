// TWinControl: the window of a control (created on demand, with its parent's), the one window
// procedure StdWndProc, children, painting (direct or double-buffered) and focus.
#include "Controls.h"

#include "ControlsPrivate.h"
#include "ScopeExit.h"
#include "TypInfo.h"

#include <algorithm>
#include <unordered_map>

using namespace ControlsPrivate;

namespace {

// The control whose window is being created: StdWndProc attaches it to the first message.
thread_local TWinControl* CreationControl = nullptr;

// The control of each window, looked up for every message. Kept in the program rather than as a
// window property, which the window system answers through its server each time. Never freed:
// windows may still be destroyed while the program ends.
std::unordered_map<HWND, TWinControl*>& WindowControls() {
    // Made on the first call and reached only through this function, so a window procedure running
    // before other statics are set up still finds a map.
    static auto* controls = new std::unordered_map<HWND, TWinControl*>();
    return *controls;
}

// Yields nullptr for any window not in the map: one whose first message has not yet attached a
// control, one past WM_NCDESTROY or DestroyWnd, or a window with no control at all.
TWinControl* ControlOf(HWND wnd) {
    const auto& controls = WindowControls();
    const auto it = controls.find(wnd);
    return it == controls.end() ? nullptr : it->second;
}

} // namespace

LB_IMPLEMENT_CLASS(TWinControl)
void TWinControl::Publish(TPublisher<TWinControl>& p) {
    p.Prop("DoubleBuffered", &TWinControl::SetDoubleBuffered);
    p.Prop("TabOrder", &TWinControl::SetTabOrder);
    p.Prop("TabStop", &TWinControl::SetTabStop);
}

// The brush starts in the control's colour, so WM_ERASEBKGND paints correctly before any
// CM_COLORCHANGED arrives.
TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FBrush(std::make_unique<TBrush>()) {
    FBrush->SetColor(Color());
}

// The windows go first, children before this one. The loop relies on each child's Free taking it
// out of FControls; otherwise it would never end.
TWinControl::~TWinControl() {
    DestroyHandle(); // a control deleted without Free
    // Child controls go with their parent, whoever owns them.
    while (!FControls.empty())
        FControls.back()->Free();
}

// Destroys the window while the object is still whole, so messages sent during DestroyWindow reach
// the overriding WndProc and not one of a partly destroyed base.
void TWinControl::BeforeDestruction() {
    TControl::BeforeDestruction();
    DestroyHandle();
}

// Asking for the handle makes the window, and its parents' windows, when missing; HandleAllocated
// tests for a window without making one.
HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

// The parent comes first because CreateParams takes Parent()->Handle() as the parent window. The
// parent's CreateHandle also makes the windows of its windowed children, so this control may
// already have one by the second check.
void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (Parent()) Parent()->HandleNeeded();
    if (!FHandle) CreateHandle();
}

// FHandle is set by StdWndProc from the first message of CreateWindowExA, so ApplySubclass and the
// font message work only after CreateWnd. Windowed children get their windows last, each under
// this one; windowless children need none.
void TWinControl::CreateHandle() {
    if (FHandle) return;
    // Canvases that measured text before the window existed start over on the window.
    FreeDeviceContexts();
    CreateWnd();
    ApplySubclass();
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->CreateHandle();
}

// Children go first, so each child's DestroyWnd reads its text while its window still exists.
// DestroyWindow on this window would otherwise take the child windows down unrecorded.
void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    DestroyWnd();
}

// Does nothing without a window. The text DestroyWnd keeps in FText becomes the caption of the new
// window through CreateParams.
void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    DestroyHandle();
    HandleNeeded();
}

// Any previous subclass is undone first, so procedures never stack. A null proc leaves the
// window's own procedure in place; without a window the proc is only stored, and CreateHandle
// applies it later.
void TWinControl::SetSubclassProc(WNDPROC proc) {
    if (FHandle && FSubclassedProc) {
        SetWindowLongPtrA(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FSubclassedProc));
        FSubclassedProc = nullptr;
    }
    FSubclassProc = proc;
    ApplySubclass();
}

// The procedure it replaces is kept in FSubclassedProc, and the subclass must forward to it, as
// SubclassProc in the tests does through SubclassedProc().
void TWinControl::ApplySubclass() {
    if (!FHandle || !FSubclassProc) return;
    FSubclassedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FSubclassProc)));
}

// Base values that overrides adjust after calling this. Getting WndParent from Parent()->Handle()
// makes the parent's window if needed; without a parent FParentWindow is used.
void TWinControl::CreateParams(TCreateParams& p) {
    p.Caption = FText;
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) p.Style |= WS_CLIPCHILDREN;
    if (Visible()) p.Style |= WS_VISIBLE;
    if (!Enabled()) p.Style |= WS_DISABLED;
    if (FTabStop) p.Style |= WS_TABSTOP;
    p.X = Left(), p.Y = Top(), p.Width = Width(), p.Height = Height();
    p.WndParent = Parent() ? Parent()->Handle() : FParentWindow;
    p.WindowClass.style = CS_HREDRAW | CS_VREDRAW;
    if (FControlStyle.Contains(csDoubleClicks)) p.WindowClass.style |= CS_DBLCLKS;
    // This becomes FDefWndProc, the procedure DefaultHandler forwards to. The registered class
    // always gets StdWndProc in its place.
    p.WindowClass.lpfnWndProc = DefWindowProcA;
    p.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // One window class per control class; CreateWnd registers it only once per process, so later
    // windows reuse the first registration's class fields.
    p.WinClassName = ClassName();
}

// Replaces the whole WindowClass with the standard class's, including its procedure, which becomes
// FDefWndProc. It must run after the base CreateParams, whose class style and cursor it
// overwrites. The nullptr instance looks up the system's classes.
void TWinControl::CreateSubClass(TCreateParams& p, const char* standardClass) {
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, standardClass, &wc))
        throw Exception(std::string("Unknown window class ") + standardClass);
    p.WindowClass = wc;
}

void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    if ((p.Style & WS_CHILD) && !p.WndParent)
        throw Exception("Control '" + Name() + "' has no parent window");
    FDefWndProc = p.WindowClass.lpfnWndProc;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA known{};
    // lpszClassName points into p, which outlives RegisterClassA.
    if (!GetClassInfoA(instance, p.WinClassName.c_str(), &known)) {
        WNDCLASSA wc = p.WindowClass;
        wc.lpfnWndProc = StdWndProc;
        wc.hInstance = instance;
        wc.lpszClassName = p.WinClassName.c_str();
        wc.lpszMenuName = nullptr;
        if (!RegisterClassA(&wc)) throw Exception("Cannot register window class " + p.WinClassName);
    }
    // Thread-local, so a window made on another thread cannot take this control. Set just before
    // the call, because the new window's first message arrives before CreateWindowExA returns.
    CreationControl = this;
    // No caption is no text to set: an empty one would still be stored through the server.
    const char* caption = p.Caption.empty() ? nullptr : p.Caption.c_str();
    HWND h = CreateWindowExA(p.ExStyle, p.WinClassName.c_str(), caption, p.Style, p.X, p.Y, p.Width,
                             p.Height, p.WndParent, nullptr, instance, nullptr);
    // Cleared again for the case where no message reached StdWndProc, which otherwise clears it
    // when it attaches.
    CreationControl = nullptr;
    if (!h) throw Exception("Error creating window for '" + Name() + "'");
}

// The text is saved first, so a recreated window or a GetText with no window still has it.
void TWinControl::DestroyWnd() {
    FText = GetText();
    FreeDeviceContexts();
    const HWND window = FHandle;
    DestroyWindow(window);
    WindowControls().erase(window); // also when a replaced window procedure kept WM_NCDESTROY
}

// A null window gives nullptr without a map lookup.
TWinControl* FindControl(HWND wnd) {
    return wnd ? ControlOf(wnd) : nullptr;
}

// Every message of every control window comes here. The first message of a new window, found in no
// map entry, attaches CreationControl to it. Windows with no control get DefWindowProcA.
LRESULT CALLBACK StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* c = ControlOf(hwnd);
    if (!c && CreationControl) {
        c = CreationControl;
        CreationControl = nullptr;
        c->FHandle = hwnd;
        WindowControls()[hwnd] = c;
    }
    if (!c) return DefWindowProcA(hwnd, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    // The tests expect an exception from a click or paint handler run here to reach Application's
    // OnException handler.
    CallGuarded(c, [&] { c->WndProc(m); });
    // WM_NCDESTROY is a window's last message. Unlinking it leaves HandleAllocated false, and a
    // later Handle() makes a new window.
    if (msg == WM_NCDESTROY) {
        WindowControls().erase(hwnd);
        c->FHandle = nullptr;
    }
    return m.Result;
}

// Forwards to the class's own procedure, which is a standard control's for superclassed classes.
// Without a window the message is left unanswered, with Result unchanged.
void TWinControl::DefaultHandler(TMessage& m) {
    if (FHandle)
        m.Result = CallWindowProcA(FDefWndProc ? FDefWndProc : DefWindowProcA, FHandle, m.Msg,
                                   m.WParam, m.LParam);
}

// Appending puts the child on top of its siblings: ControlAtPos searches from the back, and
// painting draws in this order. The parent-changed messages let children that follow their parent
// take its colour and font. A windowed child gets a window only when this control already has one.
void TWinControl::InsertControl(TControl* c) {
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

// The child's window, a child of this one, must go. ForgetMouseControl runs while c is still
// listed. The erase removes every occurrence. Only an aligned child's removal frees space for its
// siblings, hence the conditional Realign.
void TWinControl::RemoveControl(TControl* c) {
    if (auto* w = dynamic_cast<TWinControl*>(c))
        w->DestroyHandle();
    else
        c->Invalidate();
    ForgetMouseControl(c);
    FControls.erase(std::remove(FControls.begin(), FControls.end(), c), FControls.end());
    c->FParent = nullptr;
    if (c->Align() != alNone) Realign();
}

// Walks up from c through the parents, so this control counts as containing itself.
bool TWinControl::ContainsControl(const TControl* c) const {
    for (; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// p is in this control's client coordinates, as children's BoundsRect are. Windowed children are
// skipped because their own windows get the mouse. Example: a spot at (20, 30), 40 x 40, holds
// (25, 35).
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!IsWindowed(c) && c->Visible() && (allowDisabled || c->Enabled()) &&
            c->BoundsRect().Contains(p))
            return c;
    }
    return nullptr;
}

// Stops at the first child that sets a nonzero Result. The index re-reads size each pass, so
// children appended by a handler are still reached.
void TWinControl::Broadcast(TMessage& m) {
    for (size_t i = 0; i < FControls.size(); ++i) {
        FControls[i]->WndProc(m);
        if (m.Result) return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage m{msg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    Realign();
}

TRect TWinControl::ClientRect() const {
    if (!FHandle) return TControl::ClientRect();
    RECT r;
    GetClientRect(FHandle, &r);
    return TRect::From(r);
}

TPoint TWinControl::ClientOrigin() const {
    if (!FHandle) return TControl::ClientOrigin();
    POINT p{0, 0};
    ::ClientToScreen(FHandle, &p);
    return {int(p.x), int(p.y)};
}

// IsWindowVisible also needs every ancestor window visible.
bool TWinControl::Showing() const {
    return FHandle && IsWindowVisible(FHandle);
}

// An unchanged rectangle sends nothing. With a window, the size is read back after SetWindowPos.
// Without one, only a change of size realigns children, because moving does not alter their
// layout.
void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
    if (FHandle) {
        // WM_WINDOWPOSCHANGED and WM_SIZE bring the bounds back and realign.
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateBounds();
        RequestAlign();
        return;
    }
    const bool resized = AWidth != Width() || AHeight != Height();
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (resized) Realign();
}

// GetWindowRect gives screen coordinates. For a child window both corners are mapped into the
// parent's client area; a top-level window keeps screen ones. Example: a SetWindowPos to 20, 25,
// 70, 30 yields a BoundsRect of {20, 25, 90, 55}.
void TWinControl::UpdateBounds() {
    RECT r;
    GetWindowRect(FHandle, &r);
    if (GetWindowLongPtrA(FHandle, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(FHandle), reinterpret_cast<POINT*>(&r), 2);
    FLeft = r.left, FTop = r.top, FWidth = r.right - r.left, FHeight = r.bottom - r.top;
}

void TWinControl::Invalidate() {
    // csOpaque controls cover their own area, so no background erase is asked for before they
    // paint.
    if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    // UpdateWindow paints at once when something is invalid, so Paints has changed by the time
    // Repaint returns.
    Update();
}

// Draws without needing a window. The paint message carries dc in WParam, and WMPaint then paints
// it through PaintHandler, windowless children included. Windowed children are drawn afterwards,
// recursively, at their own Left and Top. TSavedDC restores dc on return.
void TWinControl::PaintTo(HDC dc, int x, int y) {
    TSavedDC saved(dc);
    EnterArea(dc, x, y, Width(), Height());
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    for (TControl* c : FControls)
        if (IsWindowed(c) && c->Visible()) c->PaintTo(dc, c->Left(), c->Top());
}

// Lets the class procedure draw into dc, passed as WM_PAINT's WParam.
void TWinControl::PaintWindow(HDC dc) {
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(m);
}

// Each visible windowless child is drawn in its own saved state, so one child's clipping and
// origin never affect the next. Children outside the clip are skipped. Later children are drawn
// over earlier ones.
void TWinControl::PaintControls(HDC dc) {
    for (TControl* c : FControls) {
        if (IsWindowed(c) || !c->Visible()) continue;
        RECT r = c->BoundsRect().ToRECT();
        if (!RectVisible(dc, &r)) continue;
        TSavedDC saved(dc);
        EnterArea(dc, c->Left(), c->Top(), c->Width(), c->Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    }
}

// Own painting first, then windowless children on top.
void TWinControl::PaintHandler(HDC dc) {
    PaintWindow(dc);
    PaintControls(dc);
}

namespace {

// What double-buffered painting draws with, made once per thread and kept: the update region
// and an off-screen bitmap that grows to the largest update, so painting makes no GDI objects.
class TPaintBuffer {
public:
    // The original bitmap is selected back before the DC is deleted, so the buffer's bitmap is no
    // longer in a DC when it is deleted. This runs at thread exit.
    ~TPaintBuffer() {
        if (FDC) SelectObject(FDC, FOldBitmap), DeleteDC(FDC);
        if (FBitmap) DeleteObject(FBitmap);
        if (FUpdate) DeleteObject(FUpdate);
    }
    // One region for every paint; GetUpdateRgn overwrites it each time.
    HRGN Update() {
        if (!FUpdate) FUpdate = CreateRectRgn(0, 0, 0, 0);
        return FUpdate;
    }
    // A memory context holding a bitmap of at least width x height compatible with `dc`, or
    // nullptr when none can be made or it is in use (a paint inside a paint). Handed back by
    // Done.
    HDC Surface(HDC dc, int width, int height) {
        // Growth keeps the larger of each dimension. Example: 100 x 20, then 30 x 80, gives 100 x
        // 80. FOldBitmap is set only by the first selection, the DC's own bitmap; later selections
        // return the previous buffer, which is deleted. If creation fails, the old bitmap stays.
        // The DC is made compatible with the first dc seen.
        if (FInUse) return nullptr;
        if (!FDC) FDC = CreateCompatibleDC(dc);
        if (!FDC) return nullptr;
        if (width > FWidth || height > FHeight) {
            const int w = std::max(width, FWidth), h = std::max(height, FHeight);
            HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
            if (!bitmap) return nullptr;
            HGDIOBJ old = SelectObject(FDC, bitmap);
            if (FBitmap)
                DeleteObject(FBitmap);
            else
                FOldBitmap = old;
            FBitmap = bitmap, FWidth = w, FHeight = h;
        }
        FInUse = true;
        return FDC;
    }
    // Undoes the clip and origin that PaintBuffered set, so the next paint starts from plain
    // device coordinates.
    void Done() {
        SelectClipRgn(FDC, nullptr);
        SetViewportOrgEx(FDC, 0, 0, nullptr);
        FInUse = false;
    }

private:
    HRGN FUpdate = nullptr;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    // The size of FBitmap; 0 x 0 until the first Surface.
    int FWidth = 0, FHeight = 0;
    bool FInUse = false;
};

// Per thread, so paints on different threads never share the surface or its in-use flag.
thread_local TPaintBuffer PaintBuffer;

} // namespace

void TWinControl::WMPaint(TMessage& m) {
    // A control with no custom painting and no children lets its class procedure paint; a
    // superclassed EDIT paints this way.
    const bool selfPainted = FControlState.Contains(csCustomPaint) || !FControls.empty();
    if (!selfPainted) return DefaultHandler(m);
    // A given dc means a paint into that dc, from PaintTo or PaintBuffered; no BeginPaint is
    // needed.
    if (m.WParam) return PaintHandler(reinterpret_cast<HDC>(m.WParam));
    // The update region, read before BeginPaint validates it.
    HRGN update = PaintBuffer.Update();
    // FALSE asks for no background erase here.
    GetUpdateRgn(FHandle, update, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, &ps);
    // EndPaint runs even when painting throws.
    const ScopeExit end([window = FHandle, &ps] { EndPaint(window, &ps); });
    if (!FDoubleBuffered) return PaintHandler(dc);
    PaintBuffered(dc, ps.rcPaint, update);
}

// Paints into the off-screen bitmap over the update's bounds, clipped to the update region, so
// that a control drawing cell by cell draws only the cells that changed; then copies it.
void TWinControl::PaintBuffered(HDC dc, const RECT& bounds, HRGN update) {
    // Example: bounds {10, 5, 60, 45} give 50 x 40. The viewport origin (-10, -5) maps logical
    // (10, 5) to bitmap (0, 0), and the region is shifted by the same amount. BitBlt's source (10,
    // 5) is logical, so it reads bitmap (0, 0).
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) return;
    HDC mem = PaintBuffer.Surface(dc, width, height);
    // A nested paint, or a failed DC or bitmap, falls back to painting directly.
    if (!mem) return PaintHandler(dc);
    SetViewportOrgEx(mem, -bounds.left, -bounds.top, nullptr);
    OffsetRgn(update, -bounds.left, -bounds.top); // clip regions are in device units
    SelectClipRgn(mem, update);
    // Hands the surface back even if painting throws, so the in-use flag never sticks.
    const ScopeExit done([] { PaintBuffer.Done(); });
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem));
    PaintHandler(mem);
    BitBlt(dc, bounds.left, bounds.top, width, height, mem, bounds.left, bounds.top, SRCCOPY);
}

// Handle() may make the window, and its parents' windows, first.
void TWinControl::SetFocus() {
    if (!CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

bool TWinControl::Focused() const {
    return FHandle && GetFocus() == FHandle;
}

// Checks the Visible and Enabled flags of this control and every ancestor, not window state.
bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

std::string TWinControl::GetText() const {
    if (!FHandle) return FText;
    // One extra byte for the terminating null that GetWindowTextA writes. The resize keeps the
    // count of characters copied, which excludes it.
    std::string s(size_t(GetWindowTextLengthA(FHandle)) + 1, '\0');
    s.resize(size_t(GetWindowTextA(FHandle, s.data(), int(s.size()))));
    return s;
}

void TWinControl::SetTextBuf(const std::string& value) {
    // FText keeps the text for a window not yet made and becomes its caption.
    FText = value;
    if (FHandle) SetWindowTextA(FHandle, value.c_str());
}

void TWinControl::Dispatch(TMessage& m) {
    // Keyboard and reflected notifications end here when handled. Cases that return skip
    // TControl::Dispatch; all other messages reach it.
    if (KeyboardMessage(m) || ReflectNotification(m)) return;
    switch (m.Msg) {
    case WM_PAINT:
        return WMPaint(m);
    case WM_SETFOCUS:
        // The form remembers the control that has the focus (its ActiveControl).
        if (TWinControl* form = GetParentForm(this); form && form != this)
            form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(this));
        return DefaultHandler(m);
    case WM_ERASEBKGND: {
        RECT r = ClientRect().ToRECT();
        FillRect(reinterpret_cast<HDC>(m.WParam), &r, FBrush->Handle());
        // Nonzero tells the window system the background is erased.
        m.Result = 1;
        return;
    }
    case WM_WINDOWPOSCHANGED:
        UpdateBounds();
        return DefaultHandler(m);
    case WM_SIZE:
        // The class procedure sees the size first. Then bounds are read back, children realigned,
        // and Resize runs.
        DefaultHandler(m);
        UpdateBounds();
        Realign();
        return Resize();
    case WM_CAPTURECHANGED:
        CaptureChanged(m);
        return DefaultHandler(m);
    case WM_SETCURSOR:
        return WMSetCursor(m);
    case CM_ENABLEDCHANGED:
        if (FHandle) EnableWindow(FHandle, Enabled());
        return Invalidate();
    case CM_COLORCHANGED:
        FBrush->SetColor(Color());
        NotifyControls(CM_PARENTCOLORCHANGED);
        return Invalidate();
    case CM_FONTCHANGED:
        if (FHandle) {
            TMessage f{WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0, 0};
            DefaultHandler(f);
        }
        NotifyControls(CM_PARENTFONTCHANGED);
        return Invalidate();
    case CM_VISIBLECHANGED:
        // Only becoming visible makes a window, and only when there is no parent or the parent has
        // one, so a hidden form's tree stays windowless. The flags show or hide without moving,
        // resizing, reordering or activating.
        if (Visible() && (!Parent() || Parent()->HandleAllocated())) HandleNeeded();
        if (FHandle)
            SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                             (Visible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        return;
    }
    TControl::Dispatch(m);
}
