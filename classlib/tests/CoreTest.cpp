// The object model, controls and the window procedure, under Wine.
#include "Forms.h"
#include "StdCtrls.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// A windowed control that fills itself with its colour and counts its messages.
class TBox : public TCustomControl {
    LB_CLASS(TBox, TCustomControl)
    explicit TBox(TComponent* owner) : TCustomControl(owner) {
        // csOpaque keeps Invalidate from asking for an erase. csAcceptsControls gives the window
        // WS_CLIPCHILDREN.
        FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque};
    }
    int Paints = 0, Clicks = 0;
    std::function<void()> OnPaintHook;
    // A pair of the notification and the control it is about: the control in LParam when set,
    // otherwise the box itself.
    std::vector<std::pair<UINT, TControl*>> MouseNotes;
    void Dispatch(TMessage& m) override {
        if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)
            MouseNotes.push_back({m.Msg, m.LParam ? reinterpret_cast<TControl*>(m.LParam) : this});
        TCustomControl::Dispatch(m);
    }

protected:
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
        // Lets a test throw from inside a paint.
        if (OnPaintHook) OnPaintHook();
    }
    void Click() override {
        ++Clicks;
        TCustomControl::Click();
    }
};
LB_IMPLEMENT_CLASS(TBox)
void TBox::Publish(TPublisher<TBox>&) {}

// A windowless control painted as a filled rectangle.
class TSpot : public TGraphicControl {
    LB_CLASS(TSpot, TGraphicControl)
    explicit TSpot(TComponent* owner) : TGraphicControl(owner) {
        // Without csAcceptsControls, unlike TBox.
        FControlStyle = {csCaptureMouse, csClickEvents};
    }
    int Downs = 0, Ups = 0;
    TPoint LastDown;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        ++Downs;
        // In the spot's own coordinates, not the box's.
        LastDown = {x, y};
        TGraphicControl::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        ++Ups;
        TGraphicControl::MouseUp(b, s, x, y);
    }
};
LB_IMPLEMENT_CLASS(TSpot)
void TSpot::Publish(TPublisher<TSpot>&) {}

// A superclassed standard EDIT control.
class TPlainEdit : public TWinControl {
    LB_CLASS(TPlainEdit, TWinControl)
    explicit TPlainEdit(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 100, 21); }
    int KeyMessages = 0;
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_CHAR) ++KeyMessages;
        // Passed on, so the EDIT procedure still inserts the character.
        TWinControl::Dispatch(m);
    }

protected:
    void CreateParams(TCreateParams& p) override {
        TWinControl::CreateParams(p);
        // Runs after the base, whose WindowClass it replaces. The class registered as TPlainEdit
        // then uses StdWndProc, while FDefWndProc is EDIT's procedure.
        CreateSubClass(p, "EDIT");
        p.Style |= ES_AUTOHSCROLL | WS_BORDER;
    }
};
LB_IMPLEMENT_CLASS(TPlainEdit)
void TPlainEdit::Publish(TPublisher<TPlainEdit>&) {}

struct TFormFixture : ::testing::Test {
    TForm* Form = nullptr;
    void SetUp() override {
        Form = new TForm(Application);
        // With no border, children are laid out against a 200 x 150 client area, as the tests
        // expect.
        Form->SetBorderStyle(TFormBorderStyle::bsNone);
        Form->SetBounds(50, 50, 200, 150);
    }
    void TearDown() override {
        Form->Free();
        // Clears the handler, whose lambda in one test refers to that test's locals.
        Application->SetOnException(nullptr);
    }
    // A box filling the form with a windowless spot at (20, 30), 40 x 40, on it.
    std::pair<TBox*, TSpot*> AddBoxWithSpot() {
        auto* box = new TBox(Form);
        box->SetParent(Form);
        box->SetBounds(0, 0, 200, 150);
        auto* spot = new TSpot(Form);
        spot->SetParent(box);
        spot->SetBounds(20, 30, 40, 40);
        return {box, spot};
    }
    // Shown without activation: under Wine without a window manager, deactivating a window
    // when it is destroyed waits two seconds for the focus to settle.
    void ShowForm() {
        ShowWindow(Form->Handle(), SW_SHOWNOACTIVATE); // shown first: Show then activates nothing
        Form->Show();
        Application->ProcessMessages();
    }
};

TEST(Component, OwnerFreesOwnedComponentsAndNamesAreUnique) {
    auto* owner = new TComponent(nullptr);
    auto* a = new TComponent(owner);
    a->SetName("A");
    new TComponent(owner);
    EXPECT_EQ(owner->ComponentCount(), 2);
    // Looking up "a" finds "A", and naming another component "A" throws.
    EXPECT_EQ(owner->FindComponent("a"), a);
    auto* b = new TComponent(owner);
    EXPECT_THROW(b->SetName("A"), Exception);
    a->Free();
    // Freeing a leaves the unnamed component and b.
    EXPECT_EQ(owner->ComponentCount(), 2);
    owner->Free(); // frees the rest; leak checkers and crashes would tell otherwise
}

TEST(Component, FreeNotificationClearsTheReference) {
    auto* label = new TLabel(nullptr);
    auto* target = new TBox(nullptr);
    // Freeing target clears the label's reference to it.
    label->SetFocusControl(target);
    EXPECT_EQ(label->FocusControl(), target);
    target->Free();
    EXPECT_EQ(label->FocusControl(), nullptr);
    label->Free();
}

// A label whose memory is overwritten, and kept, when it is freed: a later virtual call on it
// (a notification sent to a holder that is gone) crashes instead of passing unnoticed.
class TPoisonedLabel : public TLabel {
public:
    using TLabel::TLabel;
    // size is the object's full size, so the whole label is overwritten, and the memory is never
    // given back.
    static void operator delete(void* p, std::size_t size) { std::memset(p, 0xA5, size); }
};

// Had target notified the freed label, the virtual call through its overwritten memory would
// crash.
TEST(Component, ReferenceHolderGoingFirstUnlinksItself) {
    auto* label = new TPoisonedLabel(nullptr);
    auto* target = new TBox(nullptr);
    label->SetFocusControl(target);
    label->Free();
    target->Free(); // must not notify the freed label
    SUCCEED();
}

TEST_F(TFormFixture, AlignPlacesChildrenInsideTheAdjustedClientRect) {
    auto *top = new TBox(Form), *left = new TBox(Form), *client = new TBox(Form);
    auto* bottom = new TBox(Form);
    for (TBox* b : {top, left, client, bottom})
        b->SetParent(Form);
    top->SetHeight(20), top->SetAlign(alTop);
    bottom->SetHeight(10), bottom->SetAlign(alBottom);
    left->SetWidth(30), left->SetAlign(alLeft);
    client->SetAlign(alClient);
    // Worked on a 200 x 150 client area: top takes 0..20 and bottom 140..150; left takes 30 across
    // what remains between them; client takes the rest.
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 200, 20}));
    EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 140, 200, 150}));
    EXPECT_EQ(left->BoundsRect(), (TRect{0, 20, 30, 140}));
    EXPECT_EQ(client->BoundsRect(), (TRect{30, 20, 200, 140}));
    ShowForm();
    Form->SetBounds(50, 50, 300, 100); // through the window: WM_SIZE realigns
    // At 300 x 100 the bottom strip is 90..100, so client ends at x 300 and y 90.
    EXPECT_EQ(client->BoundsRect(), (TRect{30, 20, 300, 90}));
    top->SetVisible(false);
    // With top hidden, its 20 rows go back to left and client.
    EXPECT_EQ(client->BoundsRect(), (TRect{30, 0, 300, 90}));
}

TEST_F(TFormFixture, WindowsAreCreatedLazilyWithTheParentsAndPaintThroughPaint) {
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(10, 10, 50, 40);
    box->SetColor(clRed);
    // The form has no window yet, so SetParent and SetColor made none.
    EXPECT_FALSE(box->HandleAllocated());
    ShowForm();
    ASSERT_TRUE(box->HandleAllocated());
    EXPECT_TRUE(box->Showing());
    EXPECT_GT(box->Paints, 0);
    RECT r;
    GetWindowRect(box->Handle(), &r);
    EXPECT_EQ(r.right - r.left, 50);
}

TEST_F(TFormFixture, DoubleBufferedControlPaintsThroughAnOffscreenBitmap) {
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(10, 10, 50, 40);
    box->SetColor(clRed);
    box->SetDoubleBuffered(true);
    ShowForm();
    box->Repaint();
    HDC dc = GetDC(box->Handle());
    // (25, 20) lies well inside the 50 x 40 box.
    EXPECT_EQ(TColor(GetPixel(dc, 25, 20)), clRed);
    ReleaseDC(box->Handle(), dc);
    EXPECT_GT(box->Paints, 0);
}

TEST_F(TFormFixture, PaintToRendersWindowedAndWindowlessChildrenWithoutWindows) {
    Form->SetColor(clWhite);
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(10, 10, 100, 80);
    box->SetColor(clBlue);
    auto* spot = new TSpot(Form);
    spot->SetParent(box);
    spot->SetBounds(20, 20, 10, 10);
    spot->SetColor(clLime);
    TBitmap bmp(200, 150);
    Form->PaintTo(bmp.Canvas()->Handle(), 0, 0);
    EXPECT_FALSE(Form->HandleAllocated());
    EXPECT_EQ(bmp.Pixel(5, 5), clWhite);
    // The spot sits at (20, 20) in a box at (10, 10), so it covers form pixels 30..39. Pixel 40
    // lies past its exclusive right edge and is the box's blue.
    EXPECT_EQ(bmp.Pixel(10, 10), clBlue);
    EXPECT_EQ(bmp.Pixel(29, 29), clBlue);
    EXPECT_EQ(bmp.Pixel(30, 30), clLime);
    EXPECT_EQ(bmp.Pixel(39, 39), clLime);
    EXPECT_EQ(bmp.Pixel(40, 40), clBlue);
}

TEST_F(TFormFixture, MouseMessagesReachTheWindowlessChildUnderTheCursorAndTheCapture) {
    auto [box, spot] = AddBoxWithSpot();
    int clicks = 0;
    spot->SetOnClick([&](TObject* sender) {
        EXPECT_EQ(sender, spot);
        ++clicks;
    });
    ShowForm();
    // Box point (25, 35) less the spot's origin (20, 30) is (5, 5) in the spot.
    SendMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 35));
    EXPECT_EQ(spot->Downs, 1);
    EXPECT_EQ(spot->LastDown, (TPoint{5, 5}));
    EXPECT_TRUE(spot->MouseCapture());
    // Released outside the spot: the capture still routes it there, but it is no click.
    SendMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 100));
    EXPECT_EQ(spot->Ups, 1);
    EXPECT_FALSE(spot->MouseCapture());
    EXPECT_EQ(clicks, 0);
    SendMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 35));
    SendMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(26, 36));
    EXPECT_EQ(clicks, 1);
    // The click went to the spot, not the box.
    EXPECT_EQ(box->Clicks, 0);
    // (150, 100) misses the spot, so the box handles and clicks.
    SendMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
    SendMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 100));
    EXPECT_EQ(box->Clicks, 1);
}

TEST_F(TFormFixture, MouseEnterAndLeaveFollowTheControlUnderTheMouse) {
    auto [box, spot] = AddBoxWithSpot();
    ShowForm();
    // Puts the mouse over the box itself before the notes are cleared.
    SendMessageA(box->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 100));
    box->MouseNotes.clear();
    SendMessageA(box->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(25, 35));
    SendMessageA(box->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(26, 35)); // no change
    SendMessageA(box->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 100));
    using N = std::pair<UINT, TControl*>;
    // The box hears its own notifications and those its child passes on.
    std::vector<N> expected{
        {CM_MOUSELEAVE, box}, {CM_MOUSEENTER, spot}, {CM_MOUSELEAVE, spot}, {CM_MOUSEENTER, box}};
    EXPECT_EQ(box->MouseNotes, expected);
}

// Placed in front of the box's own procedure. It forwards each message, and StdWndProc still finds
// the control by its window.
LRESULT CALLBACK CountingProc(HWND, UINT, WPARAM, LPARAM);
WNDPROC SavedProc = nullptr;
int ForeignCalls = 0;
LRESULT CALLBACK CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    ++ForeignCalls;
    return CallWindowProcA(SavedProc, h, m, w, l);
}

TEST_F(TFormFixture, ControlKeepsWorkingUnderAnExternalWindowProcedure) {
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(0, 0, 100, 100);
    ShowForm();
    SavedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(box->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    SendMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_GT(ForeignCalls, 0);
    EXPECT_EQ(box->Clicks, 1);
    // Puts StdWndProc back before the form frees the box.
    SetWindowLongPtrA(box->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SavedProc));
}

LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM);
TWinControl* SubclassedBox = nullptr;
int SubclassCalls = 0;
// Swallows mouse presses; passes the rest on to the procedure it replaced.
LRESULT CALLBACK SubclassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    ++SubclassCalls;
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP) return 0;
    return CallWindowProcA(SubclassedBox->SubclassedProc(), h, m, w, l);
}

LONG_PTR WindowProcOf(TWinControl* c) {
    // Handle() makes the window if it is missing.
    return GetWindowLongPtrA(c->Handle(), GWLP_WNDPROC);
}

void Click(TWinControl* c) {
    // Box client point (5, 5), inside every box these tests make.
    SendMessageA(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST_F(TFormFixture, ASubclassSetBeforeTheWindowExistsTakesEffectWhenItIsMade) {
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(0, 0, 100, 100);
    SubclassedBox = box, SubclassCalls = 0;
    // Only stored: the box has no window yet.
    box->SetSubclassProc(&SubclassProc);
    EXPECT_FALSE(box->HandleAllocated());
    ShowForm();
    EXPECT_EQ(WindowProcOf(box), reinterpret_cast<LONG_PTR>(&SubclassProc));
    Click(box);
    EXPECT_GT(SubclassCalls, 0);
    EXPECT_EQ(box->Clicks, 0); // swallowed by the subclass
    box->Repaint();            // everything else reaches the control
    EXPECT_GT(box->Paints, 0);
    // A window made anew is subclassed again.
    box->RecreateWnd();
    EXPECT_EQ(WindowProcOf(box), reinterpret_cast<LONG_PTR>(&SubclassProc));
    // Removed: the window has its own procedure back and the control clicks again.
    box->SetSubclassProc(nullptr);
    EXPECT_NE(WindowProcOf(box), reinterpret_cast<LONG_PTR>(&SubclassProc));
    const int calls = SubclassCalls;
    Click(box);
    EXPECT_EQ(box->Clicks, 1);
    EXPECT_EQ(SubclassCalls, calls);
}

TEST_F(TFormFixture, ASubclassOfAnExistingWindowAppliesAtOnce) {
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(0, 0, 100, 100);
    ShowForm();
    SubclassedBox = box, SubclassCalls = 0;
    box->SetSubclassProc(&SubclassProc);
    Click(box);
    EXPECT_GT(SubclassCalls, 0);
    EXPECT_EQ(box->Clicks, 0);
    box->SetSubclassProc(nullptr);
}

// A hidden form's windows are made when it is first shown or its window is asked for, with
// the sizes and places set before: the form's client size, aligned and placed children.
TEST_F(TFormFixture, AHiddenFormHasNoWindowsUntilItsWindowIsAskedFor) {
    auto* top = new TBox(Form);
    top->SetParent(Form);
    top->SetHeight(30);
    top->SetAlign(alTop);
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(10, 40, 60, 50);
    auto* inner = new TBox(Form);
    inner->SetParent(box);
    inner->SetBounds(5, 6, 20, 10);
    Form->SetClientSize(240, 160);
    Form->SetPosition(poScreenCenter);
    const std::vector<TWinControl*> tree{Form, top, box, inner};
    for (TWinControl* c : tree)
        EXPECT_FALSE(c->HandleAllocated());
    // HandleNeeded works up the parents, and each parent's CreateHandle makes its windowed
    // children, so every window in the tree exists.
    const HWND window = inner->Handle(); // asking for a child's window makes the whole tree
    ASSERT_TRUE(window);
    for (TWinControl* c : tree)
        EXPECT_TRUE(c->HandleAllocated());
    // Form was never made visible, so its window has no WS_VISIBLE.
    EXPECT_FALSE(IsWindowVisible(Form->Handle()));
    RECT client;
    GetClientRect(Form->Handle(), &client);
    EXPECT_EQ(client.right, 240);
    EXPECT_EQ(client.bottom, 160);
    const auto placeIn = [](TWinControl* c, TWinControl* parent) {
        RECT r;
        GetWindowRect(c->Handle(), &r);
        MapWindowPoints(HWND_DESKTOP, parent->Handle(), reinterpret_cast<POINT*>(&r), 2);
        return TRect::From(r);
    };
    EXPECT_EQ(placeIn(top, Form), (TRect{0, 0, 240, 30}));
    EXPECT_EQ(placeIn(box, Form), (TRect{10, 40, 70, 90}));
    EXPECT_EQ(placeIn(inner, box), (TRect{5, 6, 25, 16}));
    ShowForm(); // placed by Position when shown
    RECT r;
    GetWindowRect(Form->Handle(), &r);
    // Centred across the screen, which needs the window width to equal the 240 client width, as it
    // does with no border.
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 240) / 2);
}

TEST_F(TFormFixture, SuperclassedEditKeepsTheStandardBehaviour) {
    auto* edit = new TPlainEdit(Form);
    edit->SetParent(Form);
    edit->SetText("12");
    ShowForm();
    char cls[64];
    GetClassNameA(edit->Handle(), cls, sizeof cls);
    // The window class is named after the control class.
    EXPECT_STREQ(cls, "TPlainEdit");
    // "12" was stored before the window existed and became its caption.
    EXPECT_EQ(edit->Text(), "12");
    // Puts the caret after "12", so the character goes at the end.
    SendMessageA(edit->Handle(), EM_SETSEL, 2, 2);
    SendMessageA(edit->Handle(), WM_CHAR, '3', 0);
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(edit->KeyMessages, 1);
}

TEST_F(TFormFixture, ExceptionInAHandlerReachesTheApplicationsHandler) {
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(0, 0, 100, 100);
    box->SetOnClick([](TObject*) { throw Exception("bad click"); });
    std::string caught;
    TObject* from = nullptr;
    Application->SetOnException([&](TObject* sender, const Exception& e) {
        caught = e.Message();
        from = sender;
    });
    ShowForm();
    SendMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(caught, "bad click");
    EXPECT_EQ(from, box);
    box->OnPaintHook = [] { throw std::runtime_error("bad paint"); };
    box->Repaint();
    // A std::runtime_error from painting reaches the same handler.
    EXPECT_EQ(caught, "bad paint");
}

TEST_F(TFormFixture, ParentColorAndFontFollowTheParent) {
    auto* box = new TBox(Form);
    box->SetParent(Form);
    auto* spot = new TSpot(Form);
    spot->SetParent(box);
    Form->SetColor(clYellow);
    EXPECT_EQ(box->Color(), clYellow);
    EXPECT_EQ(spot->Color(), clYellow);
    spot->SetColor(clRed);
    // Setting a colour directly stops following the parent.
    EXPECT_FALSE(spot->ParentColor());
    Form->SetColor(clAqua);
    EXPECT_EQ(spot->Color(), clRed);
    Form->Font()->SetName("Arial");
    EXPECT_EQ(spot->Font()->Name(), "Arial");
    // The brush follows the colour through CM_COLORCHANGED.
    EXPECT_EQ(box->Brush()->Color(), clAqua);
}

TEST(Control, WithoutParentParentColorChangeDoesNothing) {
    TSpot spot(nullptr);
    spot.SetColor(clRed);
    spot.SetParentColor(true); // asks the (missing) parent
    EXPECT_EQ(spot.Color(), clRed);
    // Without a parent the notification is left unanswered with a zero Result.
    EXPECT_EQ(spot.Perform(CM_PARENTCOLORCHANGED), 0);
}

TEST(Control, InternalMessagesStayOutOfTheUserRange) {
    // Kept above WM_APP, so they never collide with WM_USER-based messages of standard controls.
    for (UINT m : {UINT(CM_ENABLEDCHANGED), UINT(CM_MOUSELEAVE), UINT(CM_RELEASE)})
        EXPECT_GE(m, UINT(WM_APP));
}

} // namespace

namespace {

TEST(Form, CloseAsksThenHidesOrFrees) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->HandleNeeded();
    form->Show();
    bool allow = false, destroyed = false;
    TCloseAction action = caHide;
    form->SetOnCloseQuery([&](TObject*, bool& canClose) { canClose = allow; });
    form->SetOnClose([&](TObject*, TCloseAction& a) { a = action; });
    form->SetOnDestroy([&](TObject*) { destroyed = true; });
    form->Close();
    // Close query refused, so the form stays visible.
    EXPECT_TRUE(form->Visible());
    allow = true;
    form->Close();
    // Allowed with caHide: hidden, not freed.
    EXPECT_FALSE(form->Visible());
    action = caFree;
    form->Close();
    EXPECT_FALSE(destroyed); // freed from the message loop, not inside Close
    Application->ProcessMessages();
    EXPECT_TRUE(destroyed);
    // The freed form has left Application's components.
    EXPECT_EQ(Application->ComponentCount(), 0);
}

} // namespace

namespace {

TEST_F(TFormFixture, BoundsFollowTheWindowWhenMovedFromOutside) {
    auto* box = new TBox(Form);
    box->SetParent(Form);
    box->SetBounds(10, 10, 50, 40);
    ShowForm();
    // Moved outside the control: WM_WINDOWPOSCHANGED brings the new bounds back through
    // UpdateBounds.
    SetWindowPos(box->Handle(), nullptr, 20, 25, 70, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(box->BoundsRect(), (TRect{20, 25, 90, 55}));
    EXPECT_EQ(box->ClientRect(), (TRect{0, 0, 70, 30}));
}

TEST_F(TFormFixture, FocusGoesOnlyToEnabledVisibleControls) {
    auto* edit = new TPlainEdit(Form);
    edit->SetParent(Form);
    auto* other = new TPlainEdit(Form);
    other->SetParent(Form);
    // Below edit, so the two do not overlap.
    other->SetTop(30);
    ShowForm();
    edit->SetFocus();
    EXPECT_TRUE(edit->Focused());
    EXPECT_FALSE(other->Focused());
    other->SetEnabled(false);
    EXPECT_FALSE(other->CanFocus());
    // Refused before the window is touched, so focus stays on edit.
    EXPECT_THROW(other->SetFocus(), Exception);
    EXPECT_TRUE(edit->Focused());
}

} // namespace
