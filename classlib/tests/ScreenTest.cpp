// The screen's cursor: the hourglass over the program's windows while it is set.
#include "Screen.h"
#include "Forms.h"

#include <gtest/gtest.h>

namespace {

// The form's own cursor is crCross, so every hourglass seen below comes from Screen's cursor, not
// from the form.
TEST(Screen, HourGlassShowsAtOnceAndWinsOverTheControlsCursors) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetCursor(crCross);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    form->Show();
    // WM_SETCURSOR carries the hit-test code in the low word of lParam and the mouse message in
    // the high word; HTCLIENT means the mouse is over the client area.
    const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EXPECT_EQ(GetCursor(), CursorHandle(crHourGlass));
    ::SetCursor(nullptr);
    // The system cursor is cleared first, so the hourglass seen afterwards must have been
    // installed by the form's WM_SETCURSOR handling.
    SendMessageA(form->Handle(), WM_SETCURSOR, WPARAM(form->Handle()), client);
    EXPECT_EQ(GetCursor(), CursorHandle(crHourGlass));
    Screen->SetCursor(crDefault);
    // Going back to crDefault changes the shape at once, to the system arrow, without waiting for
    // a mouse message.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    SendMessageA(form->Handle(), WM_SETCURSOR, WPARAM(form->Handle()), client);
    EXPECT_EQ(GetCursor(), CursorHandle(crCross)); // the form's own again
    form->Free();
}

TEST(Screen, ACursorInstalledUnderANumberShowsForControlsAndAsTheScreensCursor) {
    // Nothing is installed under 300 yet, so Cursors returns nullptr for it, while a built-in
    // number gives the system's handle.
    const TCursor own = TCursor(300);
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND), cross = LoadCursorA(nullptr, IDC_CROSS);
    EXPECT_EQ(Screen->Cursors(own), nullptr) << "nothing installed yet";
    EXPECT_EQ(Screen->Cursors(crHourGlass), CursorHandle(crHourGlass)) << "the system's shape";
    Screen->SetCursors(own, hand);
    EXPECT_EQ(Screen->Cursors(own), hand);
    Screen->SetCursors(own, cross);
    EXPECT_EQ(Screen->Cursors(own), cross) << "installing again replaces";

    auto* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetCursor(own);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    form->Show();
    const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    ::SetCursor(nullptr);
    SendMessageA(form->Handle(), WM_SETCURSOR, WPARAM(form->Handle()), client);
    EXPECT_EQ(GetCursor(), cross);
    // Installing under the same number again while the form shows crArrow; the screen's cursor
    // then reads whatever handle is installed at that moment.
    Screen->SetCursors(own, hand);
    form->SetCursor(crArrow);
    Screen->SetCursor(own);
    EXPECT_EQ(GetCursor(), hand);
    SendMessageA(form->Handle(), WM_SETCURSOR, WPARAM(form->Handle()), client);
    EXPECT_EQ(GetCursor(), hand) << "the screen's cursor wins over the form's";
    // Screen is global, so its cursor is put back before the form goes and later tests start from
    // crDefault.
    Screen->SetCursor(crDefault);
    form->Free();
}

} // namespace
