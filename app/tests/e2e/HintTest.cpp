// The hints of the main window's buttons as the operator meets them: resting the mouse on a
// button shows its hint text in a small window below the cursor, which a key takes away; the
// table buttons give theirs once a receiver is open.
#include "Fixture.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// The cursor in the screen's far corner, where no window of the tests lies.
void ParkMouse() {
    MoveMouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

HWND ShownHint(DWORD processId) {
    return FindTopLevel(processId, "THintWindow");
}

TEST(Hints, RestingOnAButtonShowsItsHint) {
    struct Parked {
        ~Parked() { ParkMouse(); }
    } parked; // also when the test stops early: the next program must not start under it
    Session session("hints");
    const Running program = StartListed(session);
    ASSERT_TRUE(program.form);
    const Process& process = *program.process;
    const HWND form = program.form;
    const MainWindow main = program.Main();
    ASSERT_TRUE(BringToFront(form));

    // Refresh, on the device group at 150, 105, 69 x 21.
    POINT at{150 + 34, 105 + 10};
    ClientToScreen(main.DevicePanel(), &at);
    MoveMouseTo(at);
    const HWND hint = WaitForWindow([&] { return ShownHint(process.Id()); });
    ASSERT_TRUE(hint) << "no hint window";
    EXPECT_TRUE(WaitUntil([&] {
        return TextOf(hint) == "Close opened radio receiver and refresh radio receivers list";
    })) << TextOf(hint);
    const RECT r = RectIn(hint, nullptr);
    EXPECT_GT(r.top, at.y) << "below the cursor";
    EXPECT_EQ(GetForegroundWindow(), form) << "the hint takes no activation";
    // The hint shows in the info-tip colours on the screen.
    const uint32_t back = Rgb(GetSysColor(COLOR_INFOBK));
    EXPECT_TRUE(WaitUntil([&] {
        const Image image = CaptureScreen(r);
        return !image.Empty() && image.At(2, 2) == back;
    }));

    PressKey(VK_SHIFT);
    EXPECT_TRUE(WaitUntil([&] { return !ShownHint(process.Id()); })) << "a key hides the hint";

    // With the demonstration device open, New on the table-file group at 8, 170 (New at 8, 24).
    ParkMouse();
    ASSERT_TRUE(OpenDemoDevice(program, session));
    ASSERT_TRUE(BringToFront(form));
    POINT onNew{8 + 8 + 25, 170 + 24 + 10};
    ClientToScreen(form, &onNew);
    MoveMouseTo(onNew);
    EXPECT_TRUE(WaitUntil([&] {
        const HWND shown = ShownHint(process.Id());
        return shown && TextOf(shown) == "Creates new empty calibration table";
    })) << "New gives its hint";

    ParkMouse();
    EXPECT_EQ(program.Exit(), 0u);
}

} // namespace
