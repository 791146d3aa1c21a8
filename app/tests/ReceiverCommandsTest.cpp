// Commands that reach levelbench while a receiver closes: CloseRadio handles queued messages,
// and a command queued meanwhile must not run inside it; a close of the program waits for it
// instead of being lost. The program's thread is held while the clicks are queued, so both
// wait in its queue before the first is handled.
#include "Fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace e2e;

// Queues `clicks` while the program's user-interface thread is suspended.
void QueueTogether(HWND form, const std::function<void()>& clicks) {
    const DWORD thread = GetWindowThreadProcessId(form, nullptr);
    const HANDLE handle = OpenThread(THREAD_SUSPEND_RESUME, FALSE, thread);
    ASSERT_TRUE(handle);
    SuspendThread(handle);
    clicks();
    ResumeThread(handle);
    CloseHandle(handle);
}

TEST(ReceiverCommands, ARefreshQueuedBehindCloseDoesNotRunInsideIt) {
    Session session("refresh-behind-close");
    const Running demo = StartWithDemoDevice(session);
    ASSERT_TRUE(demo.form);
    const MainWindow main(demo.form);
    QueueTogether(demo.form, [&] {
        main.ClickClose();
        main.ClickRefresh();
    });
    ASSERT_TRUE(WaitUntil([&] { return HasLine(session.Log(), "CloseRadioDevice(1)"); }));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(main.FrequencyEdit()); }));
    EXPECT_TRUE(
        StaysTrueFor([&] { return CountLines(session.Log(), "K7GetRadioList2(") == 1; }, 500))
        << "the queued Refresh ran";
    EXPECT_EQ(CountLines(session.Log(), "K7GetRadioList2("), 1) << "the queued Refresh ran";
    EXPECT_EQ(demo.Exit(), 0u);
}

TEST(ReceiverCommands, AProgramCloseQueuedBehindCloseEndsTheProgramAfterIt) {
    Session session("exit-behind-close");
    const Running demo = StartWithDemoDevice(session);
    ASSERT_TRUE(demo.form);
    const MainWindow main(demo.form);
    QueueTogether(demo.form, [&] {
        main.ClickClose();
        main.ClickExit();
    });
    const auto code = demo.process->WaitForExit();
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0u);
    const std::vector<std::string> log = session.Log();
    EXPECT_EQ(CountLines(log, "CloseRadioDevice("), 1);
    EXPECT_TRUE(HasLine(log, "zpxPluginDone()"));
}

} // namespace
