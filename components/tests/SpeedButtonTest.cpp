// The speed button under Wine: its state machine driven by mouse messages sent to the parent
// window, groups, auto-repeat on a clock the test sets, lost capture, accelerators, and its
// painting (bevel rings, glyphs, captions, bitmap) read back from a bitmap.
#include "ControlRendering.h"
#include "MessagePump.h"
#include "ShownFormTest.h"
#include "Znglobal.h"
#include "Znspeedbutton.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Mouse adds these to the button's coordinates, because the messages go to the form.
constexpr int X0 = 10, Y0 = 10; // the button's place on the form
const TColor Face = static_cast<TColor>(0x404040);
// Colours far enough apart to tell the up face from the pressed face on screen.
const TColor FacePressed = static_cast<TColor>(0x606000);

// The form is shown with one 23 x 22 button at (X0, Y0) and counters for its click, auto-repeat,
// mouse-up and double-click events. The button's clock reads Now, which the tests set by hand.
struct SpeedButton : TShownFormTest {
    TznSpeedButton* Button = nullptr;
    int Clicks = 0, Repeats = 0, Ups = 0, DblClicks = 0;
    // Static, so the captureless lambda installed as TickCount can read it.
    static inline uint32_t Now = 0;

    void SetUp() override {
        TShownFormTest::SetUp();
        Now = 1000;
        // TickCount belongs to the class, not to one button, so TearDown must put a
        // GetTickCount-based clock back. Without that, later tests would see a frozen clock.
        TznSpeedButton::TickCount = [] { return Now; };
        Button = MakeButton(X0, Y0);
        Button->SetOnClick([this](TObject*) { ++Clicks; });
        Button->SetOnAutoRepeat([this](TObject*) { ++Repeats; });
        Button->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int, int) { ++Ups; });
        Button->SetOnDblClick([this](TObject*) { ++DblClicks; });
        ShowForm();
    }
    void TearDown() override {
        // The form is torn down before the real clock is restored.
        TShownFormTest::TearDown();
        TznSpeedButton::TickCount = [] { return uint32_t(GetTickCount()); };
    }
    TznSpeedButton* MakeButton(int left, int top) {
        auto* b = new TznSpeedButton(Form);
        b->SetParent(Form);
        b->SetBounds(left, top, 23, 22);
        return b;
    }
    // A mouse message to the form at the button's point (x, y).
    void Mouse(UINT msg, int x, int y, WPARAM keys) {
        SendMessageA(Form->Handle(), msg, keys, MAKELPARAM(x + X0, y + Y0));
    }
    void Pump(int ms) {
        // The condition never holds, so this runs the message loop for the full ms, which lets the
        // button's timers fire.
        PumpUntil([] { return false; }, ms);
    }
};

// --- state machine ----------------------------------------------------------------------

struct Event {
    UINT msg;
    int x, y;
    WPARAM keys;
};

// Each case sets the group, AllowAllUp and KeepMouse, sends its events, then checks State, Down,
// Held and the click count. The button is 23 x 22: a release at y = 22 still counts as inside,
// while one at x = 23 is outside. Without AllowAllUp a second click leaves a grouped button
// latched; with it, the second click raises the button.
TEST_F(SpeedButton, StateMachine) {
    using S = TButtonState;
    const Event down{WM_LBUTTONDOWN, 5, 5, MK_LBUTTON}, upIn{WM_LBUTTONUP, 5, 5, 0};
    const Event out{WM_MOUSEMOVE, 40, 5, MK_LBUTTON}, in{WM_MOUSEMOVE, 6, 6, MK_LBUTTON};
    const Event upOut{WM_LBUTTONUP, 40, 5, 0}, bottomEdge{WM_LBUTTONUP, 5, 22, 0};
    const Event rightEdge{WM_LBUTTONUP, 23, 5, 0};
    struct Case {
        const char* what;
        int group;
        bool allowAllUp, keepMouse;
        std::vector<Event> events;
        S state;
        bool down, held;
        int clicks;
    } cases[] = {
        {"click", 0, false, false, {down, upIn}, S::Up, false, false, 1},
        {"held", 0, false, false, {down}, S::Pressed, false, true, 0},
        {"moved out", 0, false, false, {down, out}, S::Up, false, true, 0},
        {"out and in", 0, false, false, {down, out, in}, S::Pressed, false, true, 0},
        {"out, in, release", 0, false, false, {down, out, in, upIn}, S::Up, false, false, 1},
        {"release outside", 0, false, false, {down, out, upOut}, S::Up, false, false, 0},
        {"bottom edge is inside", 0, false, false, {down, bottomEdge}, S::Up, false, false, 1},
        {"right edge is outside", 0, false, false, {down, rightEdge}, S::Up, false, false, 0},
        {"keep mouse outside", 0, false, true, {down, out}, S::Pressed, false, true, 0},
        {"keep mouse release outside", 0, false, true, {down, out, upOut}, S::Up, false, false, 0},
        {"stray right release",
         0,
         false,
         false,
         {{WM_RBUTTONDOWN, 5, 5, MK_RBUTTON}, {WM_RBUTTONUP, 5, 5, 0}},
         S::Up,
         false,
         false,
         0},
        {"right release while left is held",
         0,
         false,
         false,
         {down, {WM_RBUTTONDOWN, 5, 5, MK_LBUTTON | MK_RBUTTON}, {WM_RBUTTONUP, 5, 5, MK_LBUTTON}},
         S::Pressed,
         false,
         true,
         0},
        {"grouped click latches", 1, false, false, {down, upIn}, S::Latched, true, false, 1},
        {"grouped stays down",
         1,
         false,
         false,
         {down, upIn, down, upIn},
         S::Latched,
         true,
         false,
         2},
        {"grouped all up", 1, true, false, {down, upIn, down, upIn}, S::Up, false, false, 2},
        {"grouped release outside", 1, false, false, {down, out, upOut}, S::Up, false, false, 0},
        // Shown pressed while held outside, the face comes back up on the release.
        {"grouped keep mouse release outside",
         1,
         false,
         true,
         {down, out, upOut},
         S::Up,
         false,
         false,
         0},
        {"down button moved out",
         1,
         false,
         false,
         {down, upIn, down, out},
         S::Latched,
         true,
         true,
         1},
    };
    for (const Case& c : cases) {
        // The button is rebuilt per case, so OnClick is attached again after Clicks is reset.
        Button->Free();
        Button = MakeButton(X0, Y0);
        Clicks = 0;
        Button->SetOnClick([this](TObject*) { ++Clicks; });
        Button->SetGroupIndex(c.group);
        Button->SetAllowAllUp(c.allowAllUp);
        Button->KeepMouse = c.keepMouse;
        for (const Event& e : c.events)
            Mouse(e.msg, e.x, e.y, e.keys);
        EXPECT_EQ(Button->State(), c.state) << c.what;
        EXPECT_EQ(Button->Down(), c.down) << c.what;
        EXPECT_EQ(Button->Held(), c.held) << c.what;
        EXPECT_EQ(Clicks, c.clicks) << c.what;
        // A still-held button is released outside, which gives no click, so no case leaves a press
        // to the next.
        if (Button->Held()) Mouse(WM_LBUTTONUP, 40, 5, 0);
    }
}

// The second button is 30 pixels to the right, so x = 35 is its point (5, 5).
TEST_F(SpeedButton, GroupsAreExclusive) {
    auto* second = MakeButton(X0 + 30, Y0);
    Button->SetGroupIndex(3);
    second->SetGroupIndex(3);
    Button->SetDown(true);
    EXPECT_TRUE(Button->Down());
    Mouse(WM_LBUTTONDOWN, 35, 5, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 35, 5, 0);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(Button->Down());
    EXPECT_EQ(Button->State(), TButtonState::Up);
    // Raising the only down button of a group is refused unless AllowAllUp is set. AllowAllUp set
    // on one member reaches every member, and group 0 never latches.
    second->SetDown(false); // not AllowAllUp: stays down
    EXPECT_TRUE(second->Down());
    second->SetAllowAllUp(true); // passed on to the group
    EXPECT_TRUE(Button->AllowAllUp());
    second->SetDown(false);
    EXPECT_FALSE(second->Down());

    auto* loose = MakeButton(X0 + 60, Y0);
    loose->SetDown(true); // no group: no latch
    EXPECT_FALSE(loose->Down());
}

// The double-click message acts as a second press and gives a second click; OnDblClick fires only
// once the button is down.
TEST_F(SpeedButton, DoubleClickEventOnlyWhenDown) {
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 5, 5, 0);
    Mouse(WM_LBUTTONDBLCLK, 5, 5, MK_LBUTTON);
    EXPECT_TRUE(Button->Held()); // the second click presses the button again
    Mouse(WM_LBUTTONUP, 5, 5, 0);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(DblClicks, 0);
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    Mouse(WM_LBUTTONDBLCLK, 5, 5, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 5, 5, 0);
    EXPECT_EQ(DblClicks, 1);
}

// --- auto-repeat ------------------------------------------------------------------------

TEST_F(SpeedButton, RepeatsAfterDelayAcrossTheTickWrap) {
    // The press is 256 ms before the 32-bit tick count wraps. No repeat comes at 499 ms; at 500 ms
    // Now has wrapped to 0xF4 and repeats still start. The short pump before measuring lets any
    // repeat already queued arrive.
    Button->Speed = 10;
    Now = 0xFFFFFF00u;
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(Repeats, 1); // at once
    Now = 0xFFFFFF00u + 499;
    Pump(80);
    EXPECT_EQ(Repeats, 1);
    Now = 0xFFFFFF00u + 500; // past the wrap
    EXPECT_TRUE(PumpUntil([&] { return Repeats >= 3; }, 2000));
    Mouse(WM_MOUSEMOVE, 40, 5, MK_LBUTTON); // outside: repeats pause
    Pump(30);
    const int paused = Repeats;
    Pump(80);
    EXPECT_EQ(Repeats, paused);
    Mouse(WM_MOUSEMOVE, 5, 5, MK_LBUTTON);
    EXPECT_TRUE(PumpUntil([&] { return Repeats > paused; }, 2000));
    Mouse(WM_LBUTTONUP, 5, 5, 0);
    const int released = Repeats;
    Pump(80);
    EXPECT_EQ(Repeats, released);
}

TEST_F(SpeedButton, KeepMouseRepeatsOutsideAndNegativeTimesAreHarmless) {
    Button->KeepMouse = true;
    // Now never moves in this test, yet repeats arrive, so negative Speed and Delay mean no wait.
    // With KeepMouse repeats also go on outside the button, and the release there gives no click.
    Button->Speed = -5;
    Button->Delay = -20;
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 60, 5, MK_LBUTTON);
    EXPECT_TRUE(PumpUntil([&] { return Repeats >= 3; }, 2000));
    Mouse(WM_LBUTTONUP, 60, 5, 0);
    EXPECT_EQ(Clicks, 0);
}

// The button is already latched: 1000 ms later only the event sent on the press has fired.
TEST_F(SpeedButton, LatchedButtonFiresOnlyThePressEvent) {
    Button->Speed = 10;
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Now += 1000;
    Pump(80);
    EXPECT_EQ(Repeats, 1);
    Mouse(WM_LBUTTONUP, 5, 5, 0);
}

TEST_F(SpeedButton, LostCaptureEndsThePressWithoutAClick) {
    Button->Speed = 10;
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    ASSERT_TRUE(Button->Held());
    auto* other = new TForm(Application);
    other->SetBounds(300, 300, 50, 50);
    // Taking the capture away ends the press: the button is up, OnMouseUp fires once, repeats
    // stop, and the later release gives no click.
    SetCapture(other->Handle()); // as a message box opened from OnClick would
    EXPECT_FALSE(Button->Held());
    EXPECT_EQ(Button->State(), TButtonState::Up);
    EXPECT_EQ(Ups, 1); // a release, so a drag ends too
    Now += 1000;
    const int repeats = Repeats;
    Pump(80);
    EXPECT_EQ(Repeats, repeats);
    ReleaseCapture();
    Mouse(WM_LBUTTONUP, 5, 5, 0);
    EXPECT_EQ(Clicks, 0);
    other->Free();
}

// The colour on screen at the button's point (x, y), after the pending paints are done.
TColor OnScreen(TWinControl* form, int x, int y) {
    Application->ProcessMessages();
    UpdateWindow(form->Handle());
    HDC dc = GetDC(form->Handle());
    const TColor c = TColor(GetPixel(dc, x + X0, y + Y0));
    ReleaseDC(form->Handle(), dc);
    return c;
}

// Each case ends a press without a click, and the pixel (11, 11) inside the bevel must show Face
// again. ReleaseCapture at the end of each case lets the next press begin with no window holding
// the mouse.
TEST_F(SpeedButton, EveryEndOfAPressRepaintsTheFaceUp) {
    Button->SetColor(Face);
    Button->SetColorDown(FacePressed);
    auto* other = new TForm(Application); // as a message box opened from a handler would
    other->SetBounds(300, 300, 50, 50);
    struct Case {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"capture taken", [other] { SetCapture(other->Handle()); }},
        {"cancel mode", [this] { SendMessageA(Form->Handle(), WM_CANCELMODE, 0, 0); }},
        {"released outside without a move", [this] { Mouse(WM_LBUTTONUP, 40, 5, 0); }},
    };
    for (const Case& c : cases) {
        Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
        ASSERT_EQ(OnScreen(Form, 11, 11), FacePressed) << c.what;
        c.end();
        EXPECT_EQ(Button->State(), TButtonState::Up) << c.what;
        EXPECT_EQ(OnScreen(Form, 11, 11), Face) << c.what;
        ReleaseCapture();
    }
    other->Free();
}

TEST_F(SpeedButton, DownKeepMouseButtonStaysLatchedAndDoesNotRepeat) {
    Button->Speed = 10;
    Button->KeepMouse = true;
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 40, 5, MK_LBUTTON);
    // Moving out and releasing inside leaves the latched button down and Latched.
    Mouse(WM_LBUTTONUP, 5, 5, 0); // a second release inside: stays down
    EXPECT_TRUE(Button->Down());
    EXPECT_EQ(Button->State(), TButtonState::Latched);
    Repeats = 0;
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 40, 5, MK_LBUTTON);
    Now += 1000;
    Pump(80);
    EXPECT_EQ(Repeats, 1); // the press event only
    Mouse(WM_LBUTTONUP, 5, 5, 0);
}

TEST_F(SpeedButton, CancelModeEndsThePressWithoutAClick) {
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    ASSERT_TRUE(Button->Held());
    // WM_CANCELMODE ends the press as lost capture does: OnMouseUp fires once, and the later
    // release gives no click.
    SendMessageA(Form->Handle(), WM_CANCELMODE, 0, 0); // the system takes the mouse back
    EXPECT_FALSE(Button->Held());
    EXPECT_EQ(Button->State(), TButtonState::Up);
    EXPECT_EQ(Ups, 1);
    Mouse(WM_LBUTTONUP, 5, 5, 0);
    EXPECT_EQ(Clicks, 0);
}

// Disabling while held ends the hold, and no repeat arrives afterwards.
TEST_F(SpeedButton, DisablingStopsTheRepeat) {
    Button->Speed = 10;
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Now += 1000;
    EXPECT_TRUE(PumpUntil([&] { return Repeats >= 2; }, 2000));
    Button->SetEnabled(false);
    EXPECT_FALSE(Button->Held());
    const int repeats = Repeats;
    Pump(80);
    EXPECT_EQ(Repeats, repeats);
}

// Alt with the marked letter clicks the button only while it is enabled. A doubled "&&" is a
// literal ampersand and marks no letter.
TEST_F(SpeedButton, AcceleratorClicksAShownEnabledButton) {
    Button->SetCaption("&Open");
    SendMessageA(Form->Handle(), WM_SYSCHAR, 'o', 0);
    EXPECT_EQ(Clicks, 1);
    SendMessageA(Form->Handle(), WM_SYSCHAR, 'p', 0);
    EXPECT_EQ(Clicks, 1);
    Button->SetEnabled(false);
    SendMessageA(Form->Handle(), WM_SYSCHAR, 'o', 0);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(IsAccel('x', "E&xit"));
    EXPECT_FALSE(IsAccel('&', "A&&B"));
    EXPECT_FALSE(IsAccel('b', "A&&B"));
}

// --- painting -----------------------------------------------------------------------------

// The colours of ring i of a bevel of width b on `face`, as the button draws them.
TColor Light(TColor face, int d, int b, int i) {
    // d is +1 for the lit sides and -1 for the shaded ones, b is the bevel width, and i counts
    // rings from the outer edge.
    return GetColorShadow(face, 50, d * b, b - i);
}

// A raised button lights its left and top rings and shades its right and bottom ones. Pressed, the
// left is shaded, and the right and bottom take the flat colour, whose 50 / 3 is 16 in integer
// division.
TEST_F(SpeedButton, BevelRingsUpAndPressed) {
    Button->SetColor(Face);
    Button->SetColorDown(FacePressed);
    auto up = Render(Button, "speedbutton_up");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(up->Pixel(i, 10), Light(Face, 1, 2, i)) << i;       // left
        EXPECT_EQ(up->Pixel(10, i), Light(Face, 1, 2, i)) << i;       // top
        EXPECT_EQ(up->Pixel(22 - i, 10), Light(Face, -1, 2, i)) << i; // right
        EXPECT_EQ(up->Pixel(10, 21 - i), Light(Face, -1, 2, i)) << i; // bottom
    }
    EXPECT_EQ(up->Pixel(22, 0), Light(Face, 1, 2, 0));  // the top line owns the top-right corner
    EXPECT_EQ(up->Pixel(0, 21), Light(Face, -1, 2, 0)); // the bottom line the bottom-left one
    EXPECT_EQ(up->Pixel(11, 11), Face);

    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    auto pressed = Render(Button, "speedbutton_pressed");
    const TColor flat = GetColorShadow(FacePressed, 50 / 3, -2, 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pressed->Pixel(i, 10), Light(FacePressed, -1, 2, i)) << i;
        EXPECT_EQ(pressed->Pixel(22 - i, 10), flat) << i;
        EXPECT_EQ(pressed->Pixel(10, 21 - i), flat) << i;
    }
    EXPECT_EQ(pressed->Pixel(11, 11), FacePressed);
    Mouse(WM_LBUTTONUP, 5, 5, 0);
}

// A 1-pixel red border surrounds the bevel, whose outer ring starts at column 1. With a border of
// 7 on each side of 14 pixels, AdjustBevel leaves no bevel.
TEST_F(SpeedButton, BorderAndEffectiveBevel) {
    Button->SetColor(Face);
    Button->SetBounds(X0, Y0, 14, 14);
    Button->SetBorderWidth(1);
    Button->SetBorderColor(clRed);
    EXPECT_EQ(Button->AdjustBevel(), 2);
    auto b = Render(Button, "speedbutton_border");
    EXPECT_EQ(b->Pixel(0, 0), clRed);
    EXPECT_EQ(b->Pixel(13, 7), clRed);
    EXPECT_EQ(b->Pixel(1, 7), Light(Face, 1, 2, 0));
    Button->SetBorderWidth(7);
    EXPECT_EQ(Button->AdjustBevel(), 0);
}

// A disabled, down button takes the disabled colour with pressed rings; enabled again, it is
// Latched.
TEST_F(SpeedButton, DisabledDownButtonIsShadedAsPressed) {
    Button->SetColor(Face);
    Button->SetColorDisabled(FacePressed);
    Button->SetGroupIndex(1);
    Button->SetDown(true);
    Button->SetEnabled(false);
    auto b = Render(Button, "speedbutton_disabled_down");
    EXPECT_EQ(Button->State(), TButtonState::Disabled);
    EXPECT_EQ(b->Pixel(0, 10), Light(FacePressed, -1, 2, 0));
    EXPECT_EQ(b->Pixel(11, 11), FacePressed);
    Button->SetEnabled(true);
    Render(Button, "speedbutton_down");
    EXPECT_EQ(Button->State(), TButtonState::Latched);
}

// The pixels of `bmp` in `colour` inside r.
std::set<std::pair<int, int>> PixelsOf(const TBitmap& bmp, TColor colour, TRect r) {
    // Coordinates rather than a count, so a comparison checks the exact shape; r must lie within
    // the bitmap.
    std::set<std::pair<int, int>> s;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (bmp.Pixel(x, y) == colour) s.insert({x, y});
    return s;
}

// For every kind, GlyphPos is (7, 7), and the lime pixels are exactly those GlyphPixels lists,
// with no others anywhere on the button.
TEST_F(SpeedButton, GlyphsOfEveryKind) {
    Button->SetColor(Face);
    Button->Font()->SetColor(clLime);
    Button->Font()->SetSize(8);
    for (int k = znbkLeftArrow; k <= znbkMinimizeLine; ++k) {
        Button->SetKind(TZNButtonKind(k));
        auto b = Render(Button, "speedbutton_kind" + std::to_string(k));
        // 23 x 22, bevel 2: the square is limited by the 8-point font and centred.
        EXPECT_EQ(Button->GlyphPos(), (TPoint{7, 7})) << k;
        std::set<std::pair<int, int>> expected;
        for (TGlyphPixel p : GlyphPixels(TZNButtonKind(k), 7, 7, 8))
            expected.insert({p.X, p.Y});
        EXPECT_EQ(PixelsOf(*b, clLime, {0, 0, 23, 22}), expected) << k;
    }
}

TEST_F(SpeedButton, CaptionButtonCloseCross) {
    Button->SetBounds(X0, Y0, 14, 14);
    Button->SetColor(Face);
    Button->Font()->SetColor(clLime);
    Button->Font()->SetSize(8);
    Button->SetKind(znbkCloseCross);
    Render(Button, "speedbutton_close");
    // On a 14 x 14 button the glyph sits at (3, 3). KindPercent 90 changes GlyphPixels' last
    // argument from 8 to 9. A 9 x 9 button leaves a glyph square below 6 pixels, so nothing is
    // drawn.
    EXPECT_EQ(Button->GlyphPos(), (TPoint{3, 3}));
    Button->SetKindPercent(90);
    auto b = Render(Button, "speedbutton_close90");
    std::set<std::pair<int, int>> expected;
    for (TGlyphPixel p : GlyphPixels(znbkCloseCross, 3, 3, 9))
        expected.insert({p.X, p.Y});
    EXPECT_EQ(PixelsOf(*b, clLime, {0, 0, 14, 14}), expected);
    Button->SetKind(znbkMinimizeLine);
    Button->SetBounds(X0, Y0, 9, 9); // a square below 6 pixels: nothing drawn
    EXPECT_TRUE(
        PixelsOf(*Render(Button, "speedbutton_minimize_small"), clLime, {0, 0, 9, 9}).empty());
}

TEST_F(SpeedButton, PressedGlyphMovesAndTakesTheDownColour) {
    Button->SetColor(Face);
    Button->SetFontColorDown(clYellow);
    Button->Font()->SetSize(8);
    Button->SetKind(znbkStop);
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    auto b = Render(Button, "speedbutton_stop_pressed");
    // Pressing moves the glyph one pixel right and down, from (7, 7), and it is drawn in
    // FontColorDown.
    EXPECT_EQ(Button->GlyphPos(), (TPoint{8, 8}));
    EXPECT_EQ(PixelsOf(*b, clYellow, {0, 0, 23, 22}).size(), 64u);
    Mouse(WM_LBUTTONUP, 5, 5, 0);
}

// What GDI draws for `caption` in `r` with the button's font on the face colour.
std::set<std::pair<int, int>> ReferenceText(TznSpeedButton* button, const std::string& caption,
                                            TRect r, UINT flags, TColor colour, TColor face) {
    // The reference is drawn on a face-filled bitmap of the button's size with a clear brush, so
    // only the text's own pixels take the colour. Non-zero flags use DrawTextA in r; zero flags
    // draw TextOut at r's top-left.
    TBitmap ref(button->Width(), button->Height());
    ref.Canvas()->Brush()->SetColor(face);
    ref.Canvas()->FillRect({0, 0, button->Width(), button->Height()});
    ref.Canvas()->Font()->Assign(*button->Font());
    ref.Canvas()->Font()->SetColor(colour);
    ref.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    HDC dc = ref.Canvas()->Handle();
    RECT rr = r.ToRECT();
    if (flags)
        DrawTextA(dc, caption.c_str(), -1, &rr, flags);
    else
        ref.Canvas()->TextOut(r.Left, r.Top, caption);
    return PixelsOf(ref, colour, {0, 0, button->Width(), button->Height()});
}

// The face colours and font colours are the same up and pressed, so only the text's position can
// differ. Pressed text is drawn 2 pixels right and 1 down, in {4, 3} instead of {2, 2}.
TEST_F(SpeedButton, CaptionMovesRightAndDownWhenPressed) {
    Button->SetBounds(X0, Y0, 60, 22);
    Button->SetColor(Face);
    Button->SetColorDown(Face);
    Button->Font()->SetColor(clWhite);
    Button->SetFontColorDown(clWhite);
    Button->SetCaption("Ab");
    const UINT flags = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    auto up = Render(Button, "speedbutton_caption");
    EXPECT_EQ(PixelsOf(*up, clWhite, {2, 2, 58, 20}),
              ReferenceText(Button, "Ab", {2, 2, 58, 20}, flags, clWhite, Face));
    Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    auto pressed = Render(Button, "speedbutton_caption_pressed");
    EXPECT_EQ(PixelsOf(*pressed, clWhite, {2, 2, 58, 20}),
              ReferenceText(Button, "Ab", {4, 3, 58, 20}, flags, clWhite, Face));
    Mouse(WM_LBUTTONUP, 5, 5, 0);
}

// The hidden glyph still takes its 8 pixels at (2, 7). Right alignment starts the caption at g.X +
// 8; left alignment ends it at g.X, starting at g.X minus its width. Both are centred vertically
// by (22 - text height) / 2.
TEST_F(SpeedButton, CaptionBesideTheGlyphFollowsAlignment) {
    Button->SetBounds(X0, Y0, 80, 22);
    Button->SetColor(Face);
    Button->Font()->SetColor(clWhite);
    Button->Font()->SetSize(8);
    Button->SetCaption("Go");
    Button->SetKind(znbkRightArrow);
    Button->SetKindAlign(taLeftJustify);
    Button->SetShowKind(false); // the glyph's place stays reserved
    Button->SetAlignment(taRightJustify);
    auto b = Render(Button, "speedbutton_glyph_caption");
    const TPoint g = Button->GlyphPos();
    EXPECT_EQ(g, (TPoint{2, 7}));
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->Assign(*Button->Font());
    const int y = (22 - measure.Canvas()->TextHeight("Go")) / 2;
    EXPECT_EQ(PixelsOf(*b, clWhite, {0, 0, 80, 22}),
              ReferenceText(Button, "Go", {g.X + 8, y, 80, 22}, 0, clWhite, Face));
    Button->SetAlignment(taLeftJustify); // the caption ends where the glyph starts
    b = Render(Button, "speedbutton_glyph_caption_left");
    EXPECT_EQ(PixelsOf(*b, clWhite, {0, 0, 80, 22}),
              ReferenceText(Button, "Go", {g.X - measure.Canvas()->TextWidth("Go"), y, 80, 22}, 0,
                            clWhite, Face));
}

TEST_F(SpeedButton, BitmapIsDrawnCentredAndTransparent) {
    Button->SetColor(Face);
    TBitmap glyph(9, 9);
    // The white background is the transparent colour, so only the 3 x 3 red block at (10..12,
    // 9..11) reaches the button, and (7, 6) keeps the face.
    glyph.Canvas()->Brush()->SetColor(clWhite); // the bottom-left pixel: transparent
    glyph.Canvas()->FillRect({0, 0, 9, 9});
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect({3, 3, 6, 6});
    Button->SetBitmap(&glyph);
    Button->SetCaption("hidden");
    auto b = Render(Button, "speedbutton_bitmap");
    // At ((23 - 9) / 2, (22 - 9) / 2) = (7, 6).
    EXPECT_EQ(b->Pixel(7 + 4, 6 + 4), clRed);
    EXPECT_EQ(b->Pixel(7, 6), Face);
    EXPECT_EQ(PixelsOf(*b, clRed, {0, 0, 23, 22}).size(), 9u);
}

} // namespace
