// The scroll bar under Wine: the layout of its parts, the events of its setters, arrows,
// track clicks and thumb dragging driven by mouse messages, and its picture.
#include "ControlRendering.h"
#include "Myscrollbar.h"
#include "ShownFormTest.h"
#include "Znpanel.h"
#include "Znspeedbutton.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh bar, parented to the form, whose position-change handler counts events in
// Changes. The handler is installed after the bar is built, so Changes holds only what the test
// does afterwards.
struct ScrollBar : TShownFormTest {
    TmyScrollBar* Bar = nullptr;
    int Changes = 0;
    void SetUp() override {
        TShownFormTest::SetUp();
        Bar = new TmyScrollBar(Form);
        Bar->SetParent(Form);
        Bar->SetOnPositionChange([this](TObject*) { ++Changes; });
    }
    // The application's bars: 15 x 154, vertical, bevel 1.
    void MakeApplicationBar() {
        Bar->SetKind(sbVertical);
        Bar->SetBevel(1);
        Bar->SetBounds(0, 0, 15, 154);
    }
    // A mouse message to the track's window at (x, y) of the scroll bar.
    void Mouse(UINT msg, int x, int y, WPARAM keys) {
        // Sent to the track's window with the bar's coordinates. The track covers the whole bar at
        // {0, 0, 200, 20}, so the two coordinate systems agree. SendMessageA returns only after
        // the message is handled, so the position can be checked on the next line.
        SendMessageA(Bar->Track()->Handle(), msg, keys, MAKELPARAM(x, y));
    }
    static TRect Box(TControl* c) { return c->BoundsRect(); }
};

// The default bar is 200 x 20, horizontal, with bevel 3. The free length between the arrows is 183
// - 17 = 166 pixels, and the thumb's 33 is 166 x 20 / 100 = 33.2, truncated.
TEST_F(ScrollBar, DefaultLayout) {
    EXPECT_EQ(Bar->Width(), 200);
    EXPECT_EQ(Bar->Height(), 20);
    EXPECT_EQ(Box(Bar->BackArrow()), (TRect{3, 3, 17, 17}));
    EXPECT_EQ(Box(Bar->ForwardArrow()), (TRect{183, 3, 197, 17}));
    EXPECT_EQ(Box(Bar->Thumb()), (TRect{17, 3, 50, 17}));
    EXPECT_EQ(Bar->BackArrow()->Kind(), znbkLeftArrow);
    EXPECT_EQ(Bar->ForwardArrow()->Kind(), znbkRightArrow);
    EXPECT_EQ(Box(Bar->Track()), (TRect{0, 0, 200, 20}));
}

// With bevel 1 the arrows are 13 high, which leaves 140 - 14 = 126 free pixels. The thumb height
// 25 is 126 x 20 / 100, truncated.
TEST_F(ScrollBar, ApplicationLayout) {
    MakeApplicationBar();
    EXPECT_EQ(Box(Bar->BackArrow()), (TRect{1, 1, 14, 14}));
    EXPECT_EQ(Box(Bar->ForwardArrow()), (TRect{1, 140, 14, 153}));
    EXPECT_EQ(Bar->BackArrow()->Kind(), znbkUpArrow);
    EXPECT_EQ(Box(Bar->Thumb()), (TRect{1, 14, 14, 39}));
    Bar->SetMax(21);
    Bar->SetLength(1);
    EXPECT_EQ(Bar->Thumb()->Height(), 12); // the minimum 2 x 1 + 10
    // Position 20 is Max - Length. The proportional start 14 + 126 x 20 / 21 = 134 would carry the
    // 12-pixel thumb to 146, over the forward arrow, so it is placed to end at 140.
    Bar->SetPosX(20);
    EXPECT_EQ(Bar->Thumb()->Top() + Bar->Thumb()->Height(), 140); // kept off the forward arrow
}

// SetRange(0, 50) makes Length the whole span, so the thumb hides and both arrows disable without
// an event. The refused SetRange(10, 5) leaves Max at 50. A Length of 10 brings the thumb back and
// counts one event, although Position stays 0.
TEST_F(ScrollBar, HiddenThumbDisablesTheArrowsAndReportsNothing) {
    Changes = 0;
    EXPECT_TRUE(Bar->SetRange(0, 50));
    EXPECT_EQ(Bar->Length(), 50);
    EXPECT_FALSE(Bar->Thumb()->Visible());
    EXPECT_FALSE(Bar->BackArrow()->Enabled());
    EXPECT_FALSE(Bar->ForwardArrow()->Enabled());
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Bar->SetRange(10, 5));
    EXPECT_EQ(Bar->Max(), 50);
    Bar->SetLength(10);
    EXPECT_TRUE(Bar->Thumb()->Visible());
    EXPECT_TRUE(Bar->BackArrow()->Enabled());
    EXPECT_EQ(Changes, 1);
}

// Each case starts from a new default bar: 0..100, Length 20, Position 0. Layout changes such as
// bevel, kind and size count an event with Position unchanged. SetMin(150) counts none, because
// the thumb is hidden, although Position moves to 150.
TEST_F(ScrollBar, EventsOfTheSetters) {
    struct Case {
        const char* what;
        std::function<void(TmyScrollBar*)> act;
        int events;
    } cases[] = {
        {"same min", [](TmyScrollBar* b) { b->SetMin(0); }, 0},
        {"same max", [](TmyScrollBar* b) { b->SetMax(100); }, 0},
        {"new max, position stays", [](TmyScrollBar* b) { b->SetMax(120); }, 1},
        {"new min", [](TmyScrollBar* b) { b->SetMin(-5); }, 1},
        {"same length", [](TmyScrollBar* b) { b->SetLength(20); }, 0},
        {"new length", [](TmyScrollBar* b) { b->SetLength(30); }, 1},
        {"position", [](TmyScrollBar* b) { b->SetPosX(40); }, 1},
        {"clamped to the same position", [](TmyScrollBar* b) { b->SetPosX(-40); }, 0},
        {"bevel", [](TmyScrollBar* b) { b->SetBevel(2); }, 1},
        {"kind", [](TmyScrollBar* b) { b->SetKind(sbVertical); }, 1},
        {"resize", [](TmyScrollBar* b) { b->SetBounds(0, 0, 150, 20); }, 1},
        {"min hides the thumb", [](TmyScrollBar* b) { b->SetMin(150); }, 0},
    };
    for (const Case& c : cases) {
        // The bar is rebuilt so cases share no state; Changes is reset before the handler is
        // attached again.
        Bar->Free();
        Bar = new TmyScrollBar(Form);
        Bar->SetParent(Form);
        Changes = 0;
        Bar->SetOnPositionChange([this](TObject*) { ++Changes; });
        c.act(Bar);
        EXPECT_EQ(Changes, c.events) << c.what;
    }
}

// Down and up are sent back to back with no message pump between them, so each press gives one
// step. Length 20 gives 20 div 10 + 1 = 3, and Length 1 gives 1 div 10 + 1 = 1.
TEST_F(ScrollBar, ArrowsStepAndRepeat) {
    ShowForm();
    Bar->SetLength(20);
    Mouse(WM_LBUTTONDOWN, 190, 10, MK_LBUTTON); // forward arrow: Length div 10 + 1
    Mouse(WM_LBUTTONUP, 190, 10, 0);
    EXPECT_EQ(Bar->Position(), 3);
    Mouse(WM_LBUTTONDOWN, 8, 10, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 8, 10, 0);
    EXPECT_EQ(Bar->Position(), 0);
    Bar->SetLength(1);
    Mouse(WM_LBUTTONDOWN, 190, 10, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 190, 10, 0);
    EXPECT_EQ(Bar->Position(), 1);
}

// A page is Length + 1 = 21, so 40 goes to 61 and then back to 40 and 19.
TEST_F(ScrollBar, TrackClicksPage) {
    ShowForm();
    Bar->SetPosX(40); // thumb at 17 + 66 = 83, 33 wide
    ASSERT_EQ(Box(Bar->Thumb()), (TRect{83, 3, 116, 17}));
    Mouse(WM_LBUTTONDOWN, 150, 10, MK_LBUTTON); // beyond the thumb: Length + 1
    Mouse(WM_LBUTTONUP, 150, 10, 0);
    EXPECT_EQ(Bar->Position(), 61);
    Mouse(WM_LBUTTONDOWN, 30, 10, MK_LBUTTON); // before it
    Mouse(WM_LBUTTONUP, 30, 10, 0);
    EXPECT_EQ(Bar->Position(), 40);
    Mouse(WM_RBUTTONDOWN, 30, 10, MK_RBUTTON); // any button
    Mouse(WM_RBUTTONUP, 30, 10, 0);
    EXPECT_EQ(Bar->Position(), 19);
    Mouse(WM_LBUTTONDOWN, 30, 3, MK_LBUTTON); // within the bevel of a long side: nothing
    Mouse(WM_LBUTTONUP, 30, 3, 0);
    Mouse(WM_LBUTTONDOWN, 30, 17, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 30, 17, 0);
    EXPECT_EQ(Bar->Position(), 19);
    // A step back that carries the thumb past the click is followed by a step forward.
    Bar->SetMax(10);
    Bar->SetLength(2);
    Bar->SetPosX(5); // 16.6 pixels a unit: the thumb at 100..133, a page 50 pixels
    ASSERT_EQ(Box(Bar->Thumb()), (TRect{100, 3, 133, 17}));
    Changes = 0;
    Mouse(WM_LBUTTONDOWN, 99, 10, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 99, 10, 0);
    EXPECT_EQ(Bar->Position(), 5);
    EXPECT_EQ(Changes, 2);
}

// The thumb sits at 17, so x = 22 is its fifth column. It moves 12 positions, and its left is then
// 17 + 166 x 12 / 100 = 36.
TEST_F(ScrollBar, DraggingTheThumb) {
    ShowForm();
    // Grab the thumb at its (5, 5), then move right by 20 pixels: 20 x 80 / 133 = 12.
    Mouse(WM_MOUSEMOVE, 22, 8, 0);
    Mouse(WM_LBUTTONDOWN, 22, 8, MK_LBUTTON);
    EXPECT_TRUE(Bar->Dragging());
    Bar->SetPosX(70); // ignored while dragging
    EXPECT_EQ(Bar->Position(), 0);
    Mouse(WM_MOUSEMOVE, 42, 8, MK_LBUTTON);
    EXPECT_EQ(Bar->Position(), 12);
    EXPECT_EQ(Bar->Thumb()->Left(), 17 + 166 * 12 / 100);
    Bar->SetDelta(1); // not blocked
    EXPECT_EQ(Bar->Position(), 13);
    Mouse(WM_LBUTTONUP, 42, 8, 0);
    EXPECT_FALSE(Bar->Dragging());
    Bar->SetPosX(70);
    EXPECT_EQ(Bar->Position(), 70);
}

// ReleaseCapture takes the capture away from the track's window, which ends the drag, and SetPosX
// is obeyed again.
TEST_F(ScrollBar, LostCaptureEndsTheDrag) {
    ShowForm();
    Mouse(WM_MOUSEMOVE, 22, 8, 0);
    Mouse(WM_LBUTTONDOWN, 22, 8, MK_LBUTTON);
    ASSERT_TRUE(Bar->Dragging());
    ReleaseCapture();
    EXPECT_FALSE(Bar->Dragging());
    Bar->SetPosX(30);
    EXPECT_EQ(Bar->Position(), 30);
}

// At width 40 the arrows take 3..17 and 23..37, which leaves 6 free pixels, all of them filled by
// the minimum-size thumb. No pixels are left to move over, so the drag converts to a delta of 0.
TEST_F(ScrollBar, ThumbFillingTheTrackDoesNotMove) {
    ShowForm();
    Bar->SetBounds(0, 0, 40, 20); // no free pixel: arrows 14 + 14, thumb at its minimum 6
    Bar->SetLength(99);
    const int64_t before = Bar->Position();
    Mouse(WM_MOUSEMOVE, 20, 8, 0);
    Mouse(WM_LBUTTONDOWN, 20, 8, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 35, 8, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 35, 8, 0);
    EXPECT_EQ(Bar->Position(), before);
}

// One SetColor reaches the bar, the thumb and the track. The arrow colour goes to the arrows'
// font, and the shadow offset goes to the thumb and the track.
TEST_F(ScrollBar, ColoursGoToTheParts) {
    Bar->SetColor(static_cast<TColor>(0x515151));
    Bar->SetArrowColor(clLime);
    Bar->SetDisColor(static_cast<TColor>(0x202020));
    Bar->SetShadowOffset(80);
    EXPECT_EQ(Bar->Color(), static_cast<TColor>(0x515151));
    EXPECT_EQ(Bar->Thumb()->Color(), static_cast<TColor>(0x515151));
    EXPECT_EQ(Bar->Track()->Color(), static_cast<TColor>(0x515151));
    EXPECT_EQ(Bar->ForwardArrow()->Font()->Color(), clLime);
    EXPECT_EQ(Bar->ColorDisabled(), static_cast<TColor>(0x202020));
    EXPECT_EQ(Bar->Thumb()->ShadowOffset(), 80);
    EXPECT_EQ(Bar->Track()->ShadowOffset(), 80);
    EXPECT_EQ(Bar->TWinControl::Color(), Bar->TControl::Color());
}

TEST_F(ScrollBar, RenderedBars) {
    Bar->SetPosX(30);
    Render(Bar, "scrollbar_horizontal");
    MakeApplicationBar();
    Bar->SetColor(static_cast<TColor>(0x515151));
    auto b = Render(Bar, "scrollbar_vertical");
    // The up arrow's glyph in lime on the back arrow.
    bool glyph = false;
    for (int y = 1; y < 14; ++y)
        for (int x = 1; x < 14; ++x)
            glyph |= b->Pixel(x, y) == clLime;
    EXPECT_TRUE(glyph);
}

} // namespace
