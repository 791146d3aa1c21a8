// Forms and the application under Wine: destruction order, activation, coordinates, buffered
// painting, message and exception boxes, the message hook, minimizing and modal forms.
#include "Forms.h"
#include "MessagePump.h"
#include "ThreadSteps.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// An EDIT that reports losing the focus.
class TNoteEdit : public TWinControl {
    LB_CLASS(TNoteEdit, TWinControl)
    explicit TNoteEdit(TComponent* owner) : TWinControl(owner) {
        SetBounds(5, 5, 100, 21);
        SetTabStop(true);
    }
    std::function<void()> OnKillFocus;
    // The callback runs before the base dispatch, so it sees the program's state at the moment
    // focus leaves.
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_KILLFOCUS && OnKillFocus) OnKillFocus();
        TWinControl::Dispatch(m);
    }

protected:
    void CreateParams(TCreateParams& p) override {
        TWinControl::CreateParams(p);
        // Subclassing the system EDIT class gives a real edit window that can hold the keyboard
        // focus, which the focus tests rely on.
        CreateSubClass(p, "EDIT");
    }
};
LB_IMPLEMENT_CLASS(TNoteEdit)
void TNoteEdit::Publish(TPublisher<TNoteEdit>&) {}

// A form that notes when its own destructor has run.
class TWholeForm : public TForm {
    LB_CLASS(TWholeForm, TForm)
    using TForm::TForm;
    // Once this destructor body has run, Whole reads false. A handler that still sees true ran
    // before the form was taken apart.
    ~TWholeForm() override { Whole = false; }
    bool Whole = true;
};
LB_IMPLEMENT_CLASS(TWholeForm)
void TWholeForm::Publish(TPublisher<TWholeForm>&) {}

// 22 x 25 cells of 10 x 10 pixels; paints only the cells inside the clip region and counts them.
class TCells : public TCustomControl {
    LB_CLASS(TCells, TCustomControl)
    explicit TCells(TComponent* owner) : TCustomControl(owner) {
        FControlStyle = {csOpaque};
        SetBounds(0, 0, 220, 250);
        SetDoubleBuffered(true);
    }
    int Drawn = 0;
    TColor Fill = clBlue;

protected:
    // Each 10 × 10 cell is drawn only if it meets the clip region of the canvas. With double
    // buffering, the test later expects exactly 2 cells after 2 invalidations, so the buffer's DC
    // must keep the update region as its clip.
    void Paint() override {
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 22; ++c) {
                // Cell c = 3, r = 4 is {30, 40, 40, 50}: the first rectangle the double-buffer
                // test invalidates.
                RECT cell{c * 10, r * 10, c * 10 + 10, r * 10 + 10};
                if (!RectVisible(Canvas()->Handle(), &cell)) continue;
                ++Drawn;
                Canvas()->Brush()->SetColor(Fill);
                Canvas()->FillRect(TRect::From(cell));
            }
    }
};
LB_IMPLEMENT_CLASS(TCells)
void TCells::Publish(TPublisher<TCells>&) {}

// What a message box showed and what the program's windows looked like meanwhile.
struct TBoxSeen {
    bool Shown = false;
    HWND Owner = nullptr;
    std::string Title, Text;
    // After the box is shown, this holds only the watched windows that were still enabled, so an
    // empty list means every watched window was disabled behind the box.
    std::vector<HWND> Enabled; // of the windows asked about
};

// Waits for the next message box, notes it, then answers it with `button`.
void AnswerBox(TBoxSeen& seen, std::vector<HWND> watch, int button = IDOK) {
    // A step that returns false is tried again later, as the modal tick test relies on. The step
    // holds `seen` by reference, so `seen` must outlive the step; `watch` is copied.
    Then(std::function<bool()>([&seen, watch, button] {
        HWND box = ShownDialogOfThisThread();
        if (!box) return false;
        char text[512] = {};
        seen.Shown = true;
        seen.Owner = GetWindow(box, GW_OWNER);
        GetWindowTextA(box, text, sizeof(text));
        seen.Title = text;
        GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
        seen.Text = text;
        for (HWND w : watch)
            if (IsWindowEnabled(w)) seen.Enabled.push_back(w);
        // Posted rather than sent, so the box handles the button in its own loop after this step
        // has returned.
        PostMessageA(box, WM_COMMAND, button, 0);
        return true;
    }));
}

// Borderless, so the window rectangle equals the given bounds, which the centring and
// restored-bounds tests compute with. The form is owned by Application, so TearDown frees it.
TForm* NewForm(int left, int top) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(left, top, 200, 150);
    return form;
}

struct Forms : ::testing::Test {
    void TearDown() override {
        // Free takes the component out of the list, so the loop always frees index 0 until the
        // list is empty.
        while (Application->ComponentCount() > 0)
            Application->Components(0)->Free();
        // Handlers and queued steps are reset so nothing from one test runs in the next.
        Application->SetOnException(nullptr);
        Application->SetOnMessage(nullptr);
        ClearSteps();
    }
};

TEST_F(Forms, WindowsAreDestroyedAfterOnDestroyWhileTheFormIsWhole) {
    auto* form = new TWholeForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    auto* edit = new TNoteEdit(form);
    edit->SetParent(form);
    form->Show();
    edit->SetFocus();
    ASSERT_TRUE(edit->Focused());
    bool windowAtDestroy = false, wholeAtLoseFocus = false, lostFocus = false;
    // The edit's window must still exist when OnDestroy runs.
    form->SetOnDestroy([&](TObject*) { windowAtDestroy = IsWindow(edit->Handle()) != 0; });
    edit->OnKillFocus = [&] {
        lostFocus = true;
        wholeAtLoseFocus = form->Whole;
    };
    // Freeing the form takes focus from the edit; this must happen before the TWholeForm
    // destructor clears Whole.
    form->Free();
    EXPECT_TRUE(windowAtDestroy);
    EXPECT_TRUE(lostFocus);
    EXPECT_TRUE(wholeAtLoseFocus);
}

TEST_F(Forms, TopLevelFormsShowActivatedChildControlsDoNot) {
    TForm* first = NewForm(10, 10);
    first->HandleNeeded(); // the window exists before the form is shown
    first->Show();
    EXPECT_EQ(GetActiveWindow(), first->Handle());
    TForm* second = NewForm(250, 10);
    auto* child = new TNoteEdit(first);
    // Hidden before it gets a parent, so showing it later is a separate step. The test checks that
    // this step does not take activation from the second form.
    child->SetVisible(false);
    child->SetParent(first);
    second->Show();
    ASSERT_EQ(GetActiveWindow(), second->Handle());
    child->Show();
    EXPECT_TRUE(IsWindowVisible(child->Handle()));
    EXPECT_EQ(GetActiveWindow(), second->Handle());
}

TEST_F(Forms, ClientOriginComesFromTheWindowSystem) {
    auto* form = new TForm(Application); // bordered and captioned
    form->SetBounds(100, 100, 300, 200);
    auto* box = new TCells(form);
    box->SetParent(form);
    box->SetBounds(10, 20, 100, 100);
    auto* label = new TGraphicControl(form);
    label->SetParent(box);
    label->SetBounds(7, 9, 20, 10);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    POINT p{0, 0};
    ClientToScreen(box->Handle(), &p);
    // The caption and border push the client area down, so the client origin cannot be the sum of
    // Left and Top; it must come from the window system.
    EXPECT_GT(p.y, 100 + 20); // below the caption: the sum of the positions would be wrong
    EXPECT_EQ(box->ClientOrigin(), (TPoint{int(p.x), int(p.y)}));
    // The label has no window. It sits at (7, 9) in the box's client area, so its point (1, 2)
    // maps to the box's origin plus (8, 11).
    EXPECT_EQ(label->ClientToScreen({1, 2}), (TPoint{int(p.x) + 8, int(p.y) + 11}));
    EXPECT_EQ(label->ScreenToClient({int(p.x) + 8, int(p.y) + 11}), (TPoint{1, 2}));
    EXPECT_EQ(box->ScreenToClient({int(p.x), int(p.y)}), (TPoint{0, 0}));
}

TEST_F(Forms, DoubleBufferedPaintingDrawsOnlyTheUpdateRegion) {
    TForm* form = NewForm(20, 20);
    form->SetBounds(20, 20, 240, 270);
    auto* cells = new TCells(form);
    cells->SetParent(form);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    form->Show();
    Application->ProcessMessages();
    // The first paint draws all 22 × 25 = 550 cells.
    EXPECT_EQ(cells->Drawn, 22 * 25);
    cells->Drawn = 0;
    cells->Fill = clRed;
    // The invalidation passes FALSE, so nothing is erased; UpdateWindow then paints at once,
    // before the count is read.
    for (RECT r : {RECT{30, 40, 40, 50}, RECT{150, 200, 160, 210}})
        InvalidateRect(cells->Handle(), &r, FALSE);
    UpdateWindow(cells->Handle());
    EXPECT_EQ(cells->Drawn, 2);
    HDC dc = GetDC(cells->Handle());
    // (30, 40) and (159, 209) lie inside the two repainted cells, so they are red; (41, 40) and
    // (100, 100) lie outside them and keep the blue.
    EXPECT_EQ(TColor(GetPixel(dc, 30, 40)), clRed);
    EXPECT_EQ(TColor(GetPixel(dc, 159, 209)), clRed);
    EXPECT_EQ(TColor(GetPixel(dc, 41, 40)), clBlue);
    EXPECT_EQ(TColor(GetPixel(dc, 100, 100)), clBlue);
    ReleaseDC(cells->Handle(), dc);
}

TEST_F(Forms, ExceptionBoxIsOwnedByTheActiveWindowWhichIsDisabledMeanwhile) {
    TForm* back = NewForm(10, 10);
    back->Show();
    TForm* front = NewForm(250, 10);
    front->Show();
    ASSERT_EQ(GetActiveWindow(), front->Handle());
    Application->SetTitle("Probe");
    TBoxSeen seen;
    AnswerBox(seen, {back->Handle(), front->Handle()});
    // With no sender, the box belongs to the active window. The message gets a full stop added:
    // "It failed" becomes "It failed.".
    Application->HandleException(nullptr, std::make_exception_ptr(Exception("It failed")));
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Owner, front->Handle());
    EXPECT_EQ(seen.Title, "Probe");
    EXPECT_EQ(seen.Text, "It failed.");
    EXPECT_TRUE(seen.Enabled.empty()); // neither form usable behind the box
    // Both forms were disabled behind the box and are enabled again once it is answered.
    EXPECT_TRUE(IsWindowEnabled(back->Handle()));
    EXPECT_TRUE(IsWindowEnabled(front->Handle()));
    EXPECT_EQ(GetActiveWindow(), front->Handle());
}

TEST_F(Forms, MessageBoxDisablesOnlyUsableWindowsAndReactivatesThePreviousOne) {
    TForm* a = NewForm(10, 10);
    a->Show();
    TForm* disabled = NewForm(10, 200);
    disabled->Show();
    // A window disabled before the box must stay disabled afterwards, so only the windows the box
    // disabled are enabled again.
    EnableWindow(disabled->Handle(), FALSE);
    TForm* b = NewForm(250, 10);
    b->Show();
    a->SetFocus();
    ::SetActiveWindow(a->Handle());
    TBoxSeen seen;
    AnswerBox(seen, {a->Handle(), b->Handle()}, IDNO);
    EXPECT_EQ(Application->MessageBox("Close anyway?", "Confirmation", MB_YESNO | MB_ICONQUESTION),
              IDNO);
    // Application's own window owns this box, not the active form; the active form is activated
    // again afterwards.
    EXPECT_EQ(seen.Owner, Application->Handle());
    EXPECT_EQ(seen.Text, "Close anyway?");
    EXPECT_TRUE(seen.Enabled.empty());
    EXPECT_TRUE(IsWindowEnabled(a->Handle()));
    EXPECT_TRUE(IsWindowEnabled(b->Handle()));
    EXPECT_FALSE(IsWindowEnabled(disabled->Handle())); // stays as it was
    EXPECT_EQ(GetActiveWindow(), a->Handle());
}

TEST_F(Forms, OnMessageSeesMessagesBeforeDispatchAndCanStopThem) {
    TForm* form = NewForm(10, 10);
    form->Show();
    auto* events = new TApplicationEvents(form);
    int seenByEvents = 0, reached = 0;
    std::vector<UINT> order;
    // Application's handler sees each message before TApplicationEvents' handler does, giving the
    // order 1, 2 for each message.
    Application->SetOnMessage([&](MSG& msg, bool&) {
        if (msg.message == WM_APP + 5) order.push_back(1);
    });
    events->SetOnMessage([&](MSG& msg, bool& handled) {
        if (msg.message != WM_APP + 5) return;
        ++seenByEvents;
        order.push_back(2);
        // Only the message with wParam 1 is marked handled, so only the second one reaches the
        // edit's window procedure.
        handled = msg.wParam == 1;
    });
    auto* edit = new TNoteEdit(form);
    edit->SetParent(form);
    edit->HandleNeeded();
    // The edit's window procedure counts what is dispatched to it.
    static int* counter = nullptr;
    static WNDPROC old = nullptr;
    counter = &reached;
    old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        edit->Handle(), GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_APP + 5) ++*counter;
            return CallWindowProcA(old, w, m, wp, lp);
        })));
    PostMessageA(edit->Handle(), WM_APP + 5, 1, 0); // handled: never dispatched
    PostMessageA(edit->Handle(), WM_APP + 5, 0, 0);
    Application->ProcessMessages();
    EXPECT_EQ(seenByEvents, 2);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(order, (std::vector<UINT>{1, 2, 1, 2}));
    // The previous window procedure is put back before the component is freed.
    SetWindowLongPtrA(edit->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    events->Free();
    // After Free, the events handler no longer runs; Application's handler still runs but is not
    // checked.
    PostMessageA(edit->Handle(), WM_APP + 5, 1, 0);
    Application->ProcessMessages();
    EXPECT_EQ(seenByEvents, 2); // a freed component hears nothing
}

TEST_F(Forms, ExeNameIsTheProgramsFullPath) {
    const std::string name = TApplication::ExeName();
    // Guards the substr below, which takes the last 15 characters: the length of
    // "forms_tests.exe".
    EXPECT_GT(name.size(), 3u);
    EXPECT_EQ(name.substr(name.size() - 15), "forms_tests.exe");
    EXPECT_NE(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Forms, PositionCentresOnTheScreenOrTheMainForm) {
    TForm* form = NewForm(0, 0);
    form->SetPosition(poScreenCenter);
    form->Show();
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT r;
    GetWindowRect(form->Handle(), &r);
    // Centred with integer division of the free space: (width − 200) / 2, and likewise for the
    // height.
    EXPECT_EQ(r.left, (sw - 200) / 2);
    EXPECT_EQ(r.top, (sh - 150) / 2);
    EXPECT_EQ(form->Monitor().Width(), sw);
    EXPECT_EQ(form->Monitor().Height(), sh);
}

// Notes where its window was when it first became visible.
class TShowProbe : public TForm {
    LB_CLASS(TShowProbe, TForm)
    using TForm::TForm;
    std::vector<RECT> ShownAt;
    void Dispatch(TMessage& m) override {
        // Records the rectangle each time the window is shown, so the count of entries is the
        // number of show steps.
        if (m.Msg == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<WINDOWPOS*>(m.LParam)->flags & SWP_SHOWWINDOW)) {
            RECT r;
            GetWindowRect(Handle(), &r);
            ShownAt.push_back(r);
        }
        TForm::Dispatch(m);
    }
};
LB_IMPLEMENT_CLASS(TShowProbe)
void TShowProbe::Publish(TPublisher<TShowProbe>&) {}

// A form without a window makes it when shown: hidden, placed by Position, then shown once;
// OnShow already finds the windows.
TEST_F(Forms, AFormFirstShownAppearsOnceWherePositionPlacesIt) {
    auto* form = new TShowProbe(Application);
    form->SetBounds(0, 0, 200, 150);
    form->SetPosition(poScreenCenter);
    auto* edit = new TNoteEdit(form);
    edit->SetParent(form);
    bool windowsAtShow = false;
    form->SetOnShow([&](TObject*) { windowsAtShow = edit->HandleAllocated(); });
    ASSERT_FALSE(form->HandleAllocated());
    form->Show();
    EXPECT_TRUE(windowsAtShow) << "OnShow finds the windows made";
    // Exactly one show, already at the centred place: the form is not shown first at its given
    // bounds and then moved.
    ASSERT_EQ(form->ShownAt.size(), 1u);
    EXPECT_EQ(form->ShownAt[0].left, (GetSystemMetrics(SM_CXSCREEN) - 200) / 2);
    EXPECT_EQ(form->ShownAt[0].top, (GetSystemMetrics(SM_CYSCREEN) - 150) / 2);
    EXPECT_EQ(GetActiveWindow(), form->Handle());
}

// --- modal forms -----------------------------------------------------------------------------

struct Modal : Forms {
    TForm* Main = nullptr;
    TNoteEdit* MainEdit = nullptr;
    TForm* Dialog = nullptr;
    TNoteEdit* DialogEdit = nullptr;
    void SetUp() override {
        Main = NewForm(10, 10);
        MainEdit = new TNoteEdit(Main);
        MainEdit->SetParent(Main);
        auto* other = new TNoteEdit(Main);
        other->SetParent(Main);
        other->SetTop(40);
        Main->Show();
        // Focusing `other` first and then MainEdit leaves MainEdit as the control that focus
        // should return to after the modal dialog.
        other->SetFocus();
        MainEdit->SetFocus(); // the focused control to come back to
        Dialog = NewForm(300, 10);
        DialogEdit = new TNoteEdit(Dialog);
        DialogEdit->SetParent(Dialog);
        // When the dialog is shown, focus goes to DialogEdit, which the first modal test checks
        // inside the loop.
        Dialog->SetActiveControl(DialogEdit);
    }
};

TEST_F(Modal, ModalResultEndsTheLoopAfterTheHandlerThatSetsIt) {
    bool handlerDone = false, mainEnabledInLoop = true, dialogFocused = false;
    int ticks = 0;
    // A window timer keeps running during the loop, as the live measurement does.
    HWND w = Main->Handle();
    // A window timer with id 77 and a 5 ms interval. The events handler counts its ticks, which
    // shows that messages keep flowing inside the modal loop.
    SetTimer(w, 77, 5, nullptr);
    auto* events = new TApplicationEvents(Main);
    events->SetOnMessage([&](MSG& m, bool&) {
        if (m.message == WM_TIMER && m.wParam == 77) ++ticks;
    });
    Then(std::function<bool()>([&] {
        if (ticks < 3) return false; // let the timer tick inside the loop first
        mainEnabledInLoop = IsWindowEnabled(Main->Handle());
        dialogFocused = DialogEdit->Focused();
        Dialog->SetModalResult(mrOk);
        // Setting ModalResult does not hide the dialog at once; the loop ends only after this
        // handler returns.
        EXPECT_TRUE(Dialog->Visible()); // still running this handler
        handlerDone = true;
        return true;
    }));
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    KillTimer(w, 77);
    EXPECT_TRUE(handlerDone);
    EXPECT_FALSE(mainEnabledInLoop);
    EXPECT_TRUE(dialogFocused);
    EXPECT_GT(ticks, 0);
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
    EXPECT_EQ(GetActiveWindow(), Main->Handle());
    EXPECT_TRUE(MainEdit->Focused());
}

TEST_F(Modal, CloseGivesCancelAndTheEditCommitsBeforeTheLoopEnds) {
    bool committed = false, committedWhileModal = false;
    DialogEdit->OnKillFocus = [&] {
        committed = true;
        // The edit loses focus while the dialog is still modal and visible, so its value is
        // committed before ShowModal returns.
        committedWhileModal = Dialog->Modal() && IsWindowVisible(Dialog->Handle());
    };
    bool queried = false;
    Dialog->SetOnCloseQuery([&](TObject*, bool&) { queried = true; });
    Then([&] { Dialog->Close(); });
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_TRUE(queried);
    EXPECT_TRUE(committed);
    EXPECT_TRUE(committedWhileModal);
}

TEST_F(Modal, CloseQueryCanKeepTheDialogOpen) {
    int asked = 0;
    // The first close request is refused and later ones are allowed.
    Dialog->SetOnCloseQuery([&](TObject*, bool& canClose) { canClose = ++asked > 1; });
    Then([&] { Dialog->SetModalResult(mrOk); });
    Then([&] {
        EXPECT_TRUE(Dialog->Visible());
        // A refused close resets ModalResult to mrNone and keeps the dialog shown.
        EXPECT_EQ(Dialog->ModalResult(), mrNone);
        Dialog->SetModalResult(mrYes);
    });
    EXPECT_EQ(Dialog->ShowModal(), mrYes);
    EXPECT_EQ(asked, 2);
}

TEST_F(Modal, AWindowShownDuringTheLoopStaysUsableAndDisabledOnesStayDisabled) {
    TForm* hiddenAtStart = NewForm(10, 300);
    TForm* disabledAtStart = NewForm(300, 300);
    disabledAtStart->Show();
    EnableWindow(disabledAtStart->Handle(), FALSE);
    bool laterUsable = false;
    Then([&] {
        hiddenAtStart->Show();
        // A form shown during the modal loop is not among the windows the loop disabled, so it
        // stays usable.
        laterUsable = IsWindowEnabled(hiddenAtStart->Handle());
        Dialog->SetModalResult(mrOk);
    });
    Dialog->ShowModal();
    EXPECT_TRUE(laterUsable);
    EXPECT_TRUE(IsWindowEnabled(hiddenAtStart->Handle()));
    EXPECT_FALSE(IsWindowEnabled(disabledAtStart->Handle()));
}

TEST_F(Modal, AnExceptionInOnShowIsShownAndTheFormStillShows) {
    // The exception is reported in a box, and ShowModal carries on with the form shown.
    Dialog->SetOnShow([](TObject*) { throw Exception("Show failed"); });
    TBoxSeen seen;
    AnswerBox(seen, {});
    bool visibleAfterBox = false;
    Then([&] {
        visibleAfterBox = IsWindowVisible(Dialog->Handle()) != 0;
        Dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Text, "Show failed.");
    EXPECT_TRUE(visibleAfterBox);
}

TEST_F(Modal, AfterTheExceptionBoxTheFocusIsBackInTheDialogsControl) {
    TBoxSeen seen;
    bool focusedBefore = false, focusedAfter = false;
    Then([&] {
        focusedBefore = DialogEdit->Focused();
        AnswerBox(seen, {});
        // As a refused input in a handler of the dialog is reported.
        Application->HandleException(Dialog, std::make_exception_ptr(Exception("Refused")));
        focusedAfter = DialogEdit->Focused();
        Dialog->SetModalResult(mrCancel);
    });
    Dialog->ShowModal();
    EXPECT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Owner, Dialog->Handle());
    EXPECT_TRUE(focusedBefore);
    EXPECT_TRUE(focusedAfter) << "keys typed next go to the control the operator was in";
}

TEST_F(Modal, ShowingAVisibleFormModallyFails) {
    Dialog->Show();
    // ShowModal on a form that is already visible throws instead of running a loop.
    EXPECT_THROW(Dialog->ShowModal(), Exception);
}

// A form built from a small resource, to be the application's main form.
class TMainProbe : public TForm {
    LB_CLASS(TMainProbe, TForm)
    using TForm::TForm;
    void FormCreate(TObject*) { MainAtCreate = Application->MainForm() == this; }
    bool MainAtCreate = false;
};
LB_IMPLEMENT_CLASS(TMainProbe)
void TMainProbe::Publish(TPublisher<TMainProbe>& p) {
    // Published by name, so the form's stream can bind FormCreate to it. MainForm is already set
    // when the handler runs.
    p.Method("FormCreate", &TMainProbe::FormCreate);
}

TEST_F(Forms, TheFirstFormCreatedIsTheMainFormAndMinimizeTakesTheProgramToTheTaskbar) {
    TMainProbe* main = nullptr;
    Application->CreateForm(main);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->MainAtCreate);
    EXPECT_EQ(main->ClientWidth(), 180);
    TForm* dialog = NewForm(300, 300);
    main->Show();
    dialog->Show();
    // Later forms are owned by the main form. The main form has no owner, so it is the window that
    // minimizing iconizes, and its owned forms are hidden with it.
    EXPECT_EQ(GetWindow(dialog->Handle(), GW_OWNER), main->Handle());
    EXPECT_EQ(GetWindow(main->Handle(), GW_OWNER), nullptr); // the taskbar button's window
    Application->Minimize();
    Application->ProcessMessages();
    EXPECT_TRUE(IsIconic(main->Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    ShowWindow(main->Handle(), SW_RESTORE);
    Application->ProcessMessages();
    EXPECT_FALSE(IsIconic(main->Handle()));
    EXPECT_TRUE(IsWindowVisible(dialog->Handle()));
}

// The window of this process that a click at a screen point would reach.
HWND TopLevelAt(POINT p) {
    // GA_ROOT turns a hit on a child control into its top-level form.
    return GetAncestor(WindowFromPoint(p), GA_ROOT);
}

// Whether the form is in front at the point and active. The display server reports a shown
// window's activation a moment later, and on a busy machine after the next window is shown:
// until then the front and the focus may still move.
bool InFrontAndActive(TForm* form, POINT p) {
    return TopLevelAt(p) == form->Handle() && GetActiveWindow() == form->Handle();
}

TEST_F(Forms, ShowBringsAFormAlreadyShownToTheFrontActivated) {
    TForm* back = NewForm(100, 100);
    TForm* front = NewForm(150, 150);
    const POINT overlap{200, 200};
    back->Show();
    PumpUntil([&] { return InFrontAndActive(back, overlap); });
    front->Show();
    PumpUntil([&] { return InFrontAndActive(front, overlap); });
    ASSERT_EQ(TopLevelAt(overlap), front->Handle());
    // Show on a form that is already visible must raise and activate it, not leave it behind the
    // front form.
    back->Show();
    PumpUntil([&] { return InFrontAndActive(back, overlap); });
    EXPECT_EQ(TopLevelAt(overlap), back->Handle());
    EXPECT_EQ(GetActiveWindow(), back->Handle());
}

TEST_F(Forms, RestoredBoundsAreTheNormalPlaceAlsoWhileMinimized) {
    TForm* form = NewForm(120, 130);
    form->Show();
    Application->ProcessMessages();
    EXPECT_EQ(form->RestoredBoundsRect(), Bounds(120, 130, 200, 150));
    ShowWindow(form->Handle(), SW_MINIMIZE);
    Application->ProcessMessages();
    ASSERT_TRUE(IsIconic(form->Handle()));
    // While iconic, BoundsRect follows the icon, but RestoredBoundsRect keeps the normal place.
    ASSERT_NE(form->BoundsRect(), Bounds(120, 130, 200, 150)) << "the icon lies elsewhere";
    EXPECT_EQ(form->RestoredBoundsRect(), Bounds(120, 130, 200, 150));
}

// The end of the Windows session: the query is answered by OnCloseQuery; the end closes the
// main form as a close that OnCloseQuery allowed, without asking again; other forms stay.
TEST_F(Forms, TheSessionsEndAsksOnCloseQueryAndClosesTheMainForm) {
    TMainProbe* main = nullptr;
    Application->CreateForm(main);
    ASSERT_NE(main, nullptr);
    TForm* other = NewForm(300, 300);
    main->Show();
    other->Show();
    bool canClose = false;
    int asked = 0, closed = 0, otherClosed = 0;
    main->SetOnCloseQuery([&](TObject*, bool& can) {
        ++asked;
        can = canClose;
    });
    // caNone keeps this test program's message loop running.
    main->SetOnClose([&](TObject*, TCloseAction& action) {
        ++closed;
        action = caNone;
    });
    other->SetOnClose([&](TObject*, TCloseAction&) { ++otherClosed; });

    // The query's answer comes from OnCloseQuery: FALSE while it refuses, TRUE once it allows.
    EXPECT_EQ(SendMessageA(main->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
    canClose = true;
    EXPECT_EQ(SendMessageA(main->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(closed, 0) << "a query closes nothing";
    // WM_ENDSESSION with FALSE means the session goes on, so nothing is closed.
    SendMessageA(main->Handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(closed, 0) << "the session goes on";
    // Only the main form reacts to the end of the session; other forms are neither closed nor
    // hidden.
    SendMessageA(other->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(otherClosed, 0);
    EXPECT_TRUE(other->Visible());
    // The end closes the main form through OnClose, without calling OnCloseQuery again.
    SendMessageA(main->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(asked, 2) << "not asked again";
}

} // namespace
