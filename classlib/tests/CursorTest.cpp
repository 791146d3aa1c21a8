// The mouse cursor: position, clipping, shapes, and a control's Cursor through WM_SETCURSOR.
#include "Cursors.h"
#include "Forms.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace {

// Moves the cursor to p and returns where it lands once the display has taken the move (a
// clip is set and lifted in the display server a moment later).
TPoint MoveAndRead(TPoint p, TPoint expected) {
    PumpUntil(
        [&] {
            MoveCursorTo(p);
            return CursorPos() == expected;
        },
        500);
    return CursorPos();
}

TEST(Cursors, PositionAndClip) {
    EXPECT_EQ(MoveAndRead({50, 60}, {50, 60}), (TPoint{50, 60}));
    ClipCursorTo({100, 100, 120, 130});
    EXPECT_EQ(MoveAndRead({10, 10}, {100, 100}), (TPoint{100, 100}));
    EXPECT_EQ(MoveAndRead({500, 500}, {119, 129}), (TPoint{119, 129}));
    FreeCursorClip();
    EXPECT_EQ(MoveAndRead({10, 10}, {10, 10}), (TPoint{10, 10}));
    EXPECT_GT(ScreenHeight(), 0);
}

TEST(Cursors, ShapesOfTheSystem) {
    EXPECT_EQ(CursorHandle(crDefault), nullptr);
    EXPECT_EQ(CursorHandle(crVSplit), LoadCursorA(nullptr, IDC_SIZENS));
    EXPECT_EQ(CursorHandle(crArrow), LoadCursorA(nullptr, IDC_ARROW));
}

TEST(Cursors, WindowlessChildShowsItsCursor) {
    auto* form = new TForm(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(200, 200, 100, 100);
    auto* grip = new TGraphicControl(form);
    grip->SetParent(form);
    grip->SetBounds(10, 40, 80, 3);
    grip->SetCursor(crVSplit);
    form->HandleNeeded();
    form->Show();
    Application->ProcessMessages();
    const auto setCursor = [&] {
        return SendMessageA(form->Handle(), WM_SETCURSOR, WPARAM(form->Handle()),
                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    };
    ::SetCursor(CursorHandle(crArrow));
    MoveAndRead({250, 241}, {250, 241}); // over the grip
    EXPECT_TRUE(setCursor());
    EXPECT_EQ(GetCursor(), CursorHandle(crVSplit));
    ::SetCursor(CursorHandle(crArrow));
    MoveAndRead({250, 260}, {250, 260}); // beside it: the form's own, the default
    setCursor();
    EXPECT_EQ(GetCursor(), CursorHandle(crArrow));
    form->SetCursor(crCross);
    EXPECT_TRUE(setCursor());
    EXPECT_EQ(GetCursor(), CursorHandle(crCross));
    form->Free();
}

// Leaves the cursor in the screen's far corner, away from the windows of other tests.
TEST(Cursors, LeftInTheScreensCornerAtTheEnd) {
    const TPoint corner{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
    EXPECT_EQ(MoveAndRead(corner, corner), corner);
}

} // namespace
