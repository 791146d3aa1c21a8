// Controls: TControl (bounds, visibility, colour, font, text, alignment, mouse), TWinControl
// (one window per control, created on demand, children, aligning, painting, focus),
// TGraphicControl (windowless, drawn on its parent) and TCustomControl (windowed with a canvas).
//
// Messages: every window of a TWinControl has the one window procedure StdWndProc, which finds
// the control through a window property and calls its virtual WndProc. WndProc does the work
// common to all messages (mouse capture, routing mouse messages to windowless children) and
// calls Dispatch, which each class overrides with a switch over the message ids it handles;
// a handler calls inherited::Dispatch(m) for the base class's handling, and the last base
// hands the message to DefaultHandler (for a window: the window class's own procedure).
#pragma once

#include "Classes.h"
#include "Cursors.h"
#include "Graphics.h"
#include "Messages.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
LB_ENUM_NAMES(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient")
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
LB_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
enum TTextLayout { tlTop, tlCenter, tlBottom };
LB_ENUM_NAMES(TTextLayout, "tlTop", "tlCenter", "tlBottom")
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
LB_ENUM_NAMES(TBiDiMode, "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
              "bdRightToLeftReadingOnly")
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
LB_ENUM_NAMES(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
using TAnchors = TSet<TAnchorKind>;
// The border of an edit or a grid: none or a single line.
enum TBorderStyle { bsNone, bsSingle };
LB_ENUM_NAMES(TBorderStyle, "bsNone", "bsSingle")

enum TControlStyleItem {
    csAcceptsControls, // may be the parent of other controls
    csCaptureMouse,    // captures the mouse while a button is held
    csClickEvents,     // a press and release inside fire Click
    csSetCaption,      // the designer puts the name into the caption
    csOpaque,          // paints its whole client area (no background erase)
    csDoubleClicks,    // gets double-click messages (else a second press)
    csReplicatable,
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
    csClicked,     // a left press arrived; Click follows if it is released inside
    csCustomPaint, // paints itself (TCustomControl): WM_PAINT is not left to the window class
    csAligning,
};
using TControlState = TSet<TControlStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Shift state of a mouse message's wParam (the Alt key read from the keyboard state).
TShiftState MouseShiftState(WPARAM keys);
// Shift state of the keyboard now (Shift, Ctrl, Alt).
TShiftState KeyboardShiftState();

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

class TControl : public TComponent {
    LB_CLASS(TControl, TComponent)
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
    void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
    virtual void SetClientSize(int width, int height);
    // Screen position of the client area's top-left corner: through the window system when
    // the control has a window, else added up from the parents'.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and on a parent that is showing (windowed: the window is visible on screen).
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() const { return FFont.get(); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& value) { SetText(value); }
    std::string Text() const { return GetText(); }
    void SetText(const std::string& value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value) { FAnchors = value; }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    // DrawText flags adjusted for right-to-left mode: alignment mirrored, RTL reading added.
    UINT DrawTextBiDiModeFlags(UINT flags) const;
    // The text shown in a small window while the mouse rests on the control, when ShowHint.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    // Whether the control shows its hint: the parent's ShowHint while ParentShowHint (the
    // default), else its own; setting it to another value ends ParentShowHint.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }
    // The cursor shown while the mouse is over the control; crDefault leaves it to the parent.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }

    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    // Paints the control and its children into `dc` with the control's top-left at (x, y);
    // needs no window, so that tests read the pixels back from a bitmap.
    virtual void PaintTo(HDC dc, int x, int y);

    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void WndProc(TMessage& m);
    virtual void Dispatch(TMessage& m);
    virtual void DefaultHandler(TMessage& m);

    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent e) { FOnClick = std::move(e); }
    void SetOnDblClick(TNotifyEvent e) { FOnDblClick = std::move(e); }
    void SetOnMouseDown(TMouseEvent e) { FOnMouseDown = std::move(e); }
    void SetOnMouseUp(TMouseEvent e) { FOnMouseUp = std::move(e); }
    void SetOnMouseMove(TMouseMoveEvent e) { FOnMouseMove = std::move(e); }
    void SetOnResize(TNotifyEvent e) { FOnResize = std::move(e); }

    virtual void Click();
    virtual void DblClick();

    void Loaded() override;

protected:
    virtual std::string GetText() const { return FText; }
    // Stores the text; windowed controls also set their window's text.
    virtual void SetTextBuf(const std::string& value) { FText = value; }
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Resize();
    // Asks the parent to realign its children after this control's bounds or alignment changed.
    void RequestAlign();
    bool IsLoading() const { return ComponentState().Contains(csLoading); }

    TControlStyle FControlStyle;
    TControlState FControlState;
    std::string FText;

private:
    friend class TWinControl;
    void FontChanged();
    void DoMouseDown(TMessage& m, TMouseButton button, TShiftState extra);
    void DoMouseUp(TMessage& m, TMouseButton button);
    void ParentColorChanged();
    void ParentFontChanged();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true, FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true, FParentFont = true, FAutoSize = false;
    bool FTakingFromParent = false; // setting Color/Font from the parent keeps Parent* set
    std::unique_ptr<TFont> FFont;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    TBiDiMode FBiDiMode = bdLeftToRight;
    std::string FHint;
    TCursor FCursor = crDefault;
    bool FShowHint = false, FParentShowHint = true;
    TNotifyEvent FOnClick, FOnDblClick, FOnResize;
    TMouseEvent FOnMouseDown, FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
};

// What CreateParams fills in for CreateWnd.
struct TCreateParams {
    std::string Caption;
    DWORD Style = 0, ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    WNDCLASSA WindowClass{};
    std::string WinClassName;
};

class TWinControl : public TControl {
    LB_CLASS(TWinControl, TControl)
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The window, created (with the parent's) when first asked for.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    // For a control without a parent control: the window to be created inside or owned by.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND value) { FParentWindow = value; }
    void RecreateWnd();
    // Replaces the window procedure of the control's window by `proc` (subclasses it): at once
    // when the window exists, else when it is made, and again whenever it is made anew.
    // nullptr gives the window its own procedure back. `proc` passes what it does not handle
    // to SubclassedProc(), the procedure it replaced.
    void SetSubclassProc(WNDPROC proc);
    WNDPROC SubclassedProc() const { return FSubclassedProc; }

    int ControlCount() const { return int(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }
    bool ContainsControl(const TControl* c) const;
    // The windowless child at `p` (client coordinates), topmost first, or nullptr.
    TControl* ControlAtPos(TPoint p, bool allowDisabled) const;
    // Sends `m` to every child (stops when one sets a non-zero result).
    void Broadcast(TMessage& m);
    void NotifyControls(UINT msg);

    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();
    // Rectangle inside which aligned children are placed.
    virtual void AdjustClientRect(TRect& rect) { (void)rect; }

    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    bool Showing() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void PaintTo(HDC dc, int x, int y) override;

    TBrush* Brush() const { return FBrush.get(); }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }

    void SetFocus();
    bool Focused() const;
    virtual bool CanFocus() const;

    void SetOnKeyDown(TKeyEvent e) { FOnKeyDown = std::move(e); }
    void SetOnKeyUp(TKeyEvent e) { FOnKeyUp = std::move(e); }
    void SetOnKeyPress(TKeyPressEvent e) { FOnKeyPress = std::move(e); }

    void WndProc(TMessage& m) override;
    void Dispatch(TMessage& m) override;
    void DefaultHandler(TMessage& m) override;
    void Loaded() override;
    // Destroys the window tree while the object is still whole: a focused child's
    // lose-focus handling still finds its form intact.
    void BeforeDestruction() override;

protected:
    virtual void CreateParams(TCreateParams& params);
    // Makes the window a superclass of a standard window class (such as "EDIT"): the
    // class's own window procedure becomes this control's default handler.
    void CreateSubClass(TCreateParams& params, const char* standardClass);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void AlignControls(TControl* control, TRect& rect);
    // Paints the window's own content (default: the window class paints into `dc`).
    virtual void PaintWindow(HDC dc);
    // Paints the windowless children into `dc` of this control's client area.
    void PaintControls(HDC dc);
    void PaintHandler(HDC dc);
    // Reads the bounds back from the window after the system moved or sized it.
    void UpdateBounds();
    std::string GetText() const override;
    void SetTextBuf(const std::string& value) override;
    // The keyboard (Keyboard.cpp): WM_KEYDOWN -> KeyDown -> OnKeyDown, WM_KEYUP -> KeyUp ->
    // OnKeyUp, WM_CHAR -> KeyPress -> OnKeyPress. A key set to 0 is swallowed: it never
    // reaches the window class. Tab moves the focus in tab order.
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);

private:
    friend class TControl;
    // Keyboard messages and accelerators (Keyboard.cpp); True when the message is done.
    bool KeyboardMessage(TMessage& m);
    // Passes a parent's notification about a child window on to the child's control.
    bool ReflectNotification(TMessage& m);
    friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    void CreateHandle();
    void DestroyHandle();
    void ApplySubclass();
    // Mouse routing (Mouse.cpp).
    bool IsControlMouseMsg(TMessage& m);
    void UpdateMouseControl(TMessage& m);
    void HintMouseMove(const TMessage& m);
    void CaptureChanged(const TMessage& m);
    // WM_SETCURSOR: the Cursor of the windowless child under the mouse, else this control's.
    void WMSetCursor(TMessage& m);
    void WMPaint(TMessage& m);
    void PaintBuffered(HDC dc, const RECT& bounds, HRGN update);

    HWND FHandle = nullptr;
    HWND FParentWindow = nullptr;
    WNDPROC FDefWndProc = nullptr;
    WNDPROC FSubclassProc = nullptr, FSubclassedProc = nullptr;
    std::vector<TControl*> FControls;
    std::unique_ptr<TBrush> FBrush;
    int FAlignLevel = 0;
    bool FAlignPending = false;
    bool FDoubleBuffered = false, FTabStop = false;
    int FTabOrder = -1;
    TKeyEvent FOnKeyDown, FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
};

// The control of a window made by the class library, or nullptr.
TWinControl* FindControl(HWND wnd);

// The window procedure of every TWinControl window.
LRESULT CALLBACK StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A canvas on a control: outside WM_PAINT it makes a device context of the control's window
// (for a windowless control: of its parent's, offset and clipped to the control), or, when
// there is no window yet, a memory context that measures text and draws nothing visible.
// Window contexts are released when the application is idle and when the window goes.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* control) : FControl(control) {}
    ~TControlCanvas() override;
    TControl* Control() const { return FControl; }

protected:
    void CreateHandle() override;
    void FreeHandle() override;

private:
    TControl* FControl;
    HWND FWindow = nullptr; // the window whose DC is held, or nullptr for a memory DC
    HDC FOwnDC = nullptr;
};

// Releases the window device contexts held by control canvases (done when idle).
void FreeDeviceContexts();

class TGraphicControl : public TControl {
    LB_CLASS(TGraphicControl, TControl)
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }
    void Dispatch(TMessage& m) override;

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

class TCustomControl : public TWinControl {
    LB_CLASS(TCustomControl, TWinControl)
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;
    void DestroyWnd() override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

// Hears, for the application's hint, where the mouse rests, presses, and controls that go.
class THintSink {
public:
    virtual ~THintSink() = default;
    // The mouse moved over `control`, the innermost control under it (disabled ones too).
    virtual void MouseOver(TControl* control) = 0;
    // The mouse left `window` (for another window, or off the program's windows).
    virtual void MouseLeft(TWinControl* window) = 0;
    // A mouse button or key was pressed, or a form lost activation.
    virtual void Dismiss() = 0;
    // `control` hid, left its parent or is going away.
    virtual void ControlGone(TControl* control) = 0;
};
// The application's hint (set by the application; nullptr without one).
extern THintSink* ApplicationHint;

// The form (or other top-level control) that contains `control`, or nullptr.
TWinControl* GetParentForm(TControl* control);
