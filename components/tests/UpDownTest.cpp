// The up/down control under Wine: its layout, arrows, wheel and grip stepping linked edits, the
// undefined-value rule, links cleared from both sides, and its picture.
#include "ControlRendering.h"
#include "Cursors.h"
#include "Myfrequencyedit.h"
#include "Myintedit.h"
#include "Myupdown.h"
#include "ShownFormTest.h"
#include "Znspeedbutton.h"

#include <vector>

namespace {

struct UpDown : TShownFormTest {
    TmyUpDown* Control = nullptr;
    TmyIntEdit* Int = nullptr;
    TmyFrequencyEdit* Freq = nullptr;
    std::vector<int> Directions;
    void SetUp() override {
        TShownFormTest::SetUp();
        Control = new TmyUpDown(Form);
        Control->SetParent(Form);
        Control->SetBounds(200, 10, 20, 43);
        Control->SetOnDirection([this](TComponent* c, int d) {
            EXPECT_EQ(c, Control);
            Directions.push_back(d);
        });
        Int = Place(new TmyIntEdit(Form), 10);
        Freq = Place(new TmyFrequencyEdit(Form), 40);
        ShowForm();
    }
    template <class E> E* Place(E* e, int top) {
        e->SetParent(Form);
        e->SetBounds(10, top, 150, 24);
        return e;
    }
    void TearDown() override {
        ParkCursor();
        TShownFormTest::TearDown();
    }
    // Tests that move the cursor leave it in the screen's far corner, away from test windows.
    static void ParkCursor() {
        MoveCursorTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
    }
    void Mouse(UINT msg, int x, int y, WPARAM keys) {
        SendMessageA(Control->Handle(), msg, keys, MAKELPARAM(x, y));
    }
    void Wheel(int delta) {
        SendMessageA(Control->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
    }
    void ClickUp() {
        Mouse(WM_LBUTTONDOWN, 10, 5, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 10, 5, 0);
    }
};

TEST_F(UpDown, Layout) {
    EXPECT_EQ(Control->UpArrow()->BoundsRect(), (TRect{0, 0, 20, 20}));
    EXPECT_EQ(Control->Grip()->BoundsRect(), (TRect{0, 20, 20, 23}));
    EXPECT_EQ(Control->DownArrow()->BoundsRect(), (TRect{0, 23, 20, 43}));
    Control->SetBounds(200, 10, 20, 44); // one row left uncovered at the bottom
    EXPECT_EQ(Control->DownArrow()->BoundsRect(), (TRect{0, 23, 20, 43}));
    Control->SetBounds(200, 10, 20, 2); // no room: nothing negative
    EXPECT_EQ(Control->UpArrow()->Height(), 0);
    EXPECT_EQ(Control->DownArrow()->Top(), 3);
    EXPECT_EQ(Control->Grip()->Cursor(), crVSplit);
}

TEST_F(UpDown, NewControlReadsWhatItUses) {
    EXPECT_TRUE(Control->Enabled());
    EXPECT_EQ(Control->Delay(), 500); // the arrows' own
    EXPECT_EQ(Control->UpArrow()->Delay, 500);
    Control->SetDelay(250);
    EXPECT_EQ(Control->DownArrow()->Delay, 250);
    EXPECT_EQ(Control->Delay(), 250);
    Control->SetEnabled(false);
    EXPECT_FALSE(Control->Enabled());
    EXPECT_FALSE(Control->UpArrow()->Enabled());
    EXPECT_FALSE(Control->Grip()->Enabled());
}

TEST_F(UpDown, ArrowsStepTheLinkedEdits) {
    Control->SetIntEdit(Int);
    EXPECT_EQ(Int->UpDownControl(), Control);
    Int->SetValue(5);
    MoveCursorTo({0, 0}); // away from the form: no real mouse move reaches the arrow
    static uint32_t now = 1000;
    TznSpeedButton::TickCount = [] { return now; };
    Mouse(WM_LBUTTONDOWN, 10, 5, MK_LBUTTON);
    EXPECT_EQ(Int->Value(), 6); // at once
    now += 500;                 // the arrow's Delay has passed: its timer ticks repeat
    const DWORD start = GetTickCount();
    while (Int->Value() < 8 && GetTickCount() - start < 3000) {
        Application->ProcessMessages();
        Sleep(10);
    }
    Mouse(WM_LBUTTONUP, 10, 5, 0);
    TznSpeedButton::TickCount = [] { return uint32_t(GetTickCount()); };
    EXPECT_GE(Int->Value(), 8);
    for (int d : Directions)
        EXPECT_EQ(d, 1);
    Directions.clear();
    Control->SetFrequencyEdit(Freq);
    Freq->SetValue(7000);
    Control->Step = 1000;
    Mouse(WM_LBUTTONDOWN, 10, 30, MK_LBUTTON); // the down arrow
    Mouse(WM_LBUTTONUP, 10, 30, 0);
    EXPECT_EQ(Freq->Value(), 6000);
    EXPECT_EQ(Directions, (std::vector<int>{-1}));
}

TEST_F(UpDown, WheelStepsOncePerMessageBySign) {
    Control->SetIntEdit(Int);
    Int->SetValue(0);
    for (int delta : {120, 240, -120, 60, 0})
        Wheel(delta);
    EXPECT_EQ(Directions, (std::vector<int>{1, 1, -1, 1}));
    EXPECT_EQ(Int->Value(), 2);
    // Over the linked edit, which passes it on.
    SendMessageA(Int->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(Int->Value(), 3);
}

TEST_F(UpDown, GripDragStepsByThePixelsMoved) {
    Control->SetIntEdit(Int);
    Control->SetFrequencyEdit(Freq);
    Control->Step = 10;
    Int->SetValue(0);
    Freq->SetValue(1000);
    int starts = 0, ends = 0;
    Control->SetOnMiddleStart([&](TObject* s) { starts += s == Control; });
    Control->SetOnMiddleEnd([&](TObject* s) { ends += s == Control; });
    MoveCursorTo({5, 300}); // the screen wrap is for the edges only
    // The first move over the grip only notes its place: no jump from a position never seen.
    Mouse(WM_MOUSEMOVE, 10, 21, 0);
    Mouse(WM_LBUTTONDOWN, 10, 21, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 10, 14, MK_LBUTTON); // 7 pixels up
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Directions, (std::vector<int>{7}));
    EXPECT_EQ(Int->Value(), 70);
    EXPECT_EQ(Freq->Value(), 1070);
    Mouse(WM_MOUSEMOVE, 10, 16, MK_LBUTTON); // 2 down
    EXPECT_EQ(Int->Value(), 50);
    EXPECT_EQ(starts, 1);
    Mouse(WM_LBUTTONUP, 10, 16, 0);
    EXPECT_EQ(ends, 1);
    // A press and release without a move ends nothing more than it began.
    Mouse(WM_LBUTTONDOWN, 10, 21, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 10, 21, 0);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(starts, 1);
}

TEST_F(UpDown, DragWrapsTheCursorAtTheScreenEdge) {
    Control->SetIntEdit(Int);
    Int->SetValue(0);
    MoveCursorTo({5, 0}); // at the top edge
    Mouse(WM_MOUSEMOVE, 10, 21, 0);
    Mouse(WM_LBUTTONDOWN, 10, 21, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 10, 20, MK_LBUTTON); // 1 up, at the edge: the cursor jumps down
    EXPECT_EQ(Int->Value(), 1);
    EXPECT_EQ(CursorPos().Y, ScreenHeight() - 1);
    Mouse(WM_MOUSEMOVE, 10, 500, MK_LBUTTON); // the jump itself counts no step
    EXPECT_EQ(Int->Value(), 1);
    Mouse(WM_MOUSEMOVE, 10, 498, MK_LBUTTON);
    EXPECT_EQ(Int->Value(), 3);
    Mouse(WM_LBUTTONUP, 10, 498, 0);
}

TEST_F(UpDown, UndefinedValueTextRefusesStepsPastTheLimit) {
    Control->SetIntEdit(Int);
    Int->SetMax(100);
    Int->SetMin(0);
    Int->SetUndefValue(-1);
    Int->SetDisplayUndefValueText(true);
    Int->SetValue(100);
    Wheel(120);
    EXPECT_EQ(Int->Value(), 100);
    EXPECT_EQ(Directions, (std::vector<int>{1})); // reported all the same
    Int->SetValue(0);
    Wheel(-120); // to the undefined value
    EXPECT_EQ(Int->Value(), -1);
    Int->SetDisplayUndefValueText(false);
    Int->SetValue(100);
    Wheel(120); // 101 goes to the edit, which clamps it
    EXPECT_EQ(Int->Value(), 100);
    // Limits 0/0 are no limits, also with the undefined text.
    Int->SetMax(0);
    Int->SetDisplayUndefValueText(true);
    Int->SetValue(500);
    Wheel(120);
    EXPECT_EQ(Int->Value(), 501);
}

TEST_F(UpDown, StepsSaturate) {
    Control->SetIntEdit(Int);
    Control->SetFrequencyEdit(Freq);
    Int->SetValue(INT32_MAX - 1);
    Freq->SetValue(INT64_MAX - 1);
    Control->Step = 1000;
    Wheel(120);
    EXPECT_EQ(Int->Value(), INT32_MAX);
    EXPECT_EQ(Freq->Value(), INT64_MAX);
}

TEST_F(UpDown, LinksAreClearedFromBothSides) {
    Control->SetIntEdit(Int);
    auto* second = Place(new TmyIntEdit(Form), 70);
    Control->SetIntEdit(second); // the first edit still passes its wheel here
    EXPECT_EQ(Int->UpDownControl(), Control);
    second->Free();
    EXPECT_EQ(Control->IntEdit(), nullptr);
    Wheel(120); // steps nothing freed
    Control->SetFrequencyEdit(Freq);
    Control->Free();
    Control = nullptr;
    EXPECT_EQ(Int->UpDownControl(), nullptr); // the old edit's link too
    EXPECT_EQ(Freq->UpDownControl(), nullptr);
    SendMessageA(Int->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
}

TEST_F(UpDown, Rendered) {
    Control->SetBounds(200, 10, 18, 45);
    auto bmp = Render(Control, "updown");
    // The glyphs in the font colour (green) on the face colour.
    int green = 0;
    for (int y = 0; y < bmp->Height(); ++y)
        for (int x = 0; x < bmp->Width(); ++x)
            green += bmp->Pixel(x, y) == static_cast<TColor>(0x00FF00);
    EXPECT_GT(green, 20);
    Control->SetColor(clNavy);
    EXPECT_EQ(Control->Grip()->Color(), clNavy);
    EXPECT_EQ(Control->UpArrow()->ColorDown(), clNavy);
    EXPECT_EQ(Control->DownArrow()->Color(), clNavy);
}

} // namespace
