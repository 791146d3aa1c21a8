// Hints under Wine, as the user meets them: the real mouse rests on a windowless control, the
// hint window comes up below the cursor with the text after the pause, and goes on a press, a
// key, lost activation or the control hiding; read from the screen.
#include "Forms.h"
#include "HintWindow.h"
#include "MessagePump.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A windowless control painted in one colour.
class TPatch : public TGraphicControl {
    LB_CLASS(TPatch, TGraphicControl)
    explicit TPatch(TComponent* owner) : TGraphicControl(owner) {}

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clGreen);
        Canvas()->FillRect(ClientRect());
    }
};
LB_IMPLEMENT_CLASS(TPatch)
void TPatch::Publish(TPublisher<TPatch>&) {}

// The mouse through the system's input queue, as a user moves and presses it.
void SendMouse(DWORD flags, POINT at = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // Only absolute moves carry a position; presses are sent without one and land wherever the
    // cursor is.
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        // Absolute input is scaled to 0..65535 across the primary screen: on a 1280-wide screen, x
        // 0 gives 0 and x 1279 gives 65535.
        input.mi.dx = MulDiv(at.x, 65535, w - 1);
        input.mi.dy = MulDiv(at.y, 65535, h - 1);
    }
    SendInput(1, &input, sizeof input);
}

// Moves the mouse and lets the program see the move (the queue keeps only the last of the
// moves it has not taken yet).
void MoveMouse(POINT at) {
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
    PlaceCursor(at);
    // A predicate that never holds makes the wait run its full 60 ms, as Rest does.
    PumpUntil([] { return false; }, 60);
}

void PressKey(WORD key) {
    INPUT keys[2]{};
    for (INPUT& k : keys)
        k.type = INPUT_KEYBOARD, k.ki.wVk = key;
    // The second event is the same key's release, so one call gives a whole key press.
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

// What the screen shows in `r`.
std::unique_ptr<TBitmap> Screen(const RECT& r) {
    auto b = std::make_unique<TBitmap>(r.right - r.left, r.bottom - r.top);
    // Copies from the screen's own device context, so whatever window lies on top is what gets
    // read; the context is released before returning.
    HDC screen = GetDC(nullptr);
    BitBlt(b->Canvas()->Handle(), 0, 0, b->Width(), b->Height(), screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return b;
}

class Hints : public ::testing::Test {
protected:
    // A borderless form at 300,300, so client and screen positions differ only by that offset. The
    // three patches lie in a row near its top, leaving the middle free for Away.
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBorderStyle(TFormBorderStyle::bsNone);
        form->SetBounds(300, 300, 300, 200);
        form->SetColor(clSilver);
        first = Patch(20, 20, "Saves the table", true);
        second = Patch(120, 20, "Opens a table", false); // ParentShowHint: the form's
        // silent has ParentShowHint off and its own ShowHint never set, so it is the one control
        // without a hint.
        silent = Patch(220, 20, "Never shown", false);
        silent->SetParentShowHint(false);
        form->SetShowHint(true);
        form->Show();
        // The form must be in the foreground before the tests start, since losing activation hides
        // a hint.
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == form->Handle(); }));
        // The mouse starts off every patch, so the first move onto one is a fresh arrival.
        MoveMouse(Away());
        Application->ProcessMessages();
    }
    void TearDown() override {
        form->Free();
        // The cursor back in the screen's far corner, away from other tests' windows.
        MoveMouse({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
    }
    TPatch* Patch(int left, int top, const char* hint, bool showHint) {
        auto* p = new TPatch(form);
        p->SetParent(form);
        p->SetBounds(left, top, 60, 30);
        p->SetHint(hint);
        if (showHint) p->SetShowHint(true);
        return p;
    }
    POINT Over(TControl* c) const {
        const TPoint p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
        return {p.X, p.Y};
    }
    POINT Away() const { return {300 + 150, 300 + 150}; } // the form, no control
    // A hint window that exists but is hidden counts as no hint, so the tests need not know
    // whether it was destroyed or only hidden.
    HWND HintWindow() const {
        THintWindow* w = Application->Hint()->Window();
        return w && w->HandleAllocated() && IsWindowVisible(w->Handle()) ? w->Handle() : nullptr;
    }
    std::string HintText() const {
        char text[256] = "";
        // Empty when no hint is up; the 256-byte buffer is enough for the short hints used here.
        if (HWND w = HintWindow()) GetWindowTextA(w, text, sizeof text);
        return text;
    }
    bool WaitForHint(const std::string& text, int ms = 3000) {
        return PumpUntil([&] { return HintText() == text; }, ms);
    }
    bool WaitForNoHint() {
        return PumpUntil([&] { return HintWindow() == nullptr; });
    }
    void Rest(int ms) {
        PumpUntil([] { return false; }, ms);
    }

    TForm* form = nullptr;
    TPatch *first = nullptr, *second = nullptr, *silent = nullptr;
};

TEST_F(Hints, ShowsTheTextBelowTheCursorAfterThePauseAndGoesOnAPress) {
    const POINT at = Over(first);
    MoveMouse(at);
    Rest(150);
    EXPECT_EQ(HintWindow(), nullptr) << "not before the pause";
    ASSERT_TRUE(WaitForHint("Saves the table"));

    const HWND hint = HintWindow();
    RECT r;
    GetWindowRect(hint, &r);
    EXPECT_GT(r.top, at.y) << "below the cursor";
    // One pixel of slack at the cursor's x.
    EXPECT_LE(r.left, at.x + 1);
    EXPECT_GT(r.right - r.left, 40);
    const LONG_PTR ex = GetWindowLongPtrA(hint, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
    EXPECT_EQ(GetForegroundWindow(), form->Handle()) << "the hint took no activation";

    // On the screen: a border, the info-tip background and dark text inside.
    PumpUntil([] { return false; }, 100); // painted
    auto shown = Screen(r);
    const TColor bk = TColor(ColorToRGB(clInfoBk)), ink = TColor(ColorToRGB(clInfoText));
    const int w = shown->Width(), h = shown->Height();
    EXPECT_NE(shown->Pixel(0, h / 2), bk) << "border";
    EXPECT_EQ(shown->Pixel(2, 2), bk) << "background";
    int inked = 0;
    // Counts text-coloured pixels inside the one-pixel frame; more than twenty means some text was
    // drawn.
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            inked += shown->Pixel(x, y) == ink;
    EXPECT_GT(inked, 20) << "the text";

    // No position is given, so the press lands where the mouse rests, on the patch.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitForNoHint()) << "a press hides it";
    PumpUntil([] { return false; }, 100); // the form repainted below
    auto after = Screen(r);
    int left = 0;
    // Any info-background pixel left in the old rectangle means the hint's image stayed behind.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            left += after->Pixel(x, y) == bk;
    EXPECT_EQ(left, 0) << "nothing of the hint left on the screen";

    // The mouse stays on the patch; after the press, the hint stays away until the mouse leaves
    // and returns.
    Rest(900);
    EXPECT_EQ(HintWindow(), nullptr) << "not again while the mouse stays on the control";
    MoveMouse(Away());
    MoveMouse(at);
    EXPECT_TRUE(WaitForHint("Saves the table")) << "back after leaving and coming back";
}

TEST_F(Hints, MovesToTheNextControlAndFollowsParentShowHint) {
    MoveMouse(Over(first));
    ASSERT_TRUE(WaitForHint("Saves the table"));
    MoveMouse(Over(second));
    EXPECT_TRUE(WaitForHint("Opens a table")) << "the form's ShowHint through ParentShowHint";
    // Moving onto silent hides the shown hint, and resting there brings none.
    MoveMouse(Over(silent));
    EXPECT_TRUE(WaitForNoHint());
    Rest(900);
    EXPECT_EQ(HintWindow(), nullptr) << "ShowHint off: no hint";
    MoveMouse(Away());
    EXPECT_EQ(HintWindow(), nullptr);
}

TEST_F(Hints, GoesOnAKeyWhenTheControlHidesAndWhenTheFormIsDeactivated) {
    MoveMouse(Over(first));
    ASSERT_TRUE(WaitForHint("Saves the table"));
    // Any key, here Shift, hides the hint.
    PressKey(VK_SHIFT);
    EXPECT_TRUE(WaitForNoHint()) << "a key";

    MoveMouse(Over(second));
    ASSERT_TRUE(WaitForHint("Opens a table"));
    // Hiding the control the hint belongs to takes the hint with it.
    second->Hide();
    EXPECT_TRUE(WaitForNoHint()) << "the control hidden";

    MoveMouse(Away());
    MoveMouse(Over(first));
    ASSERT_TRUE(WaitForHint("Saves the table"));
    // A second form takes activation from the test form, which hides the hint; it is freed at the
    // end.
    auto* other = new TForm(nullptr);
    other->SetBounds(0, 0, 100, 100);
    other->Show();
    EXPECT_TRUE(WaitForNoHint()) << "another window active";
    other->Free();
}

TEST_F(Hints, GoesByItselfAfterAFewSecondsNotToComeBackWhileResting) {
    MoveMouse(Over(first));
    ASSERT_TRUE(WaitForHint("Saves the table"));
    Rest(1000);
    EXPECT_EQ(HintText(), "Saves the table") << "still there after a second";
    // Within five seconds the hint hides by itself.
    EXPECT_TRUE(PumpUntil([&] { return HintWindow() == nullptr; }, 5000));
    Rest(900);
    EXPECT_EQ(HintWindow(), nullptr);
}

TEST_F(Hints, GoesWithItsControl) {
    MoveMouse(Over(first));
    ASSERT_TRUE(WaitForHint("Saves the table"));
    // Freeing the control under a shown hint hides the hint and clears the hint's control, so
    // nothing keeps pointing at the freed object.
    first->Free();
    EXPECT_TRUE(WaitForNoHint());
    EXPECT_EQ(Application->Hint()->HintControl(), nullptr);
}

} // namespace
