// The screen's cursor: the hourglass over the program's windows while it is set.
#include "Screen.h"
#include "Forms.h"

#include <gtest/gtest.h>

namespace {

TEST(Screen, HourGlassShowsAtOnceAndWinsOverTheControlsCursors) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetCursor(crCross);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    form->Show();
    const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EXPECT_EQ(GetCursor(), CursorHandle(crHourGlass));
    ::SetCursor(nullptr);
    SendMessageA(form->Handle(), WM_SETCURSOR, WPARAM(form->Handle()), client);
    EXPECT_EQ(GetCursor(), CursorHandle(crHourGlass));
    Screen->SetCursor(crDefault);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    SendMessageA(form->Handle(), WM_SETCURSOR, WPARAM(form->Handle()), client);
    EXPECT_EQ(GetCursor(), CursorHandle(crCross)); // the form's own again
    form->Free();
}

} // namespace
