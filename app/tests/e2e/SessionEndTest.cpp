// The end of the Windows session as levelbench meets it: the system asks each program whether
// the session may end (WM_QUERYENDSESSION), then tells it that it ends (WM_ENDSESSION). Sent here
// from the test to the running program's main window; its question answered, its replies, the
// registry and the stand-ins' call log read.
#include "Operator.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

constexpr long long kPoint = 7000000;

std::optional<DWORD> Stored(const std::string& name) {
    return ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, name);
}

TEST(SessionEnd, AModifiedTableIsAskedAboutAndTheEndClosesAsClosingDoes) {
    Session session("session-end-modified");
    Operator op(session);
    ASSERT_TRUE(op.Ready() && op.NewTable() && op.AddFrequency("7", kPoint)) << op.Failure();
    const HWND form = op.Form();
    const DWORD id = op.Program().process->Id();
    RECT shown{};
    GetWindowRect(form, &shown);

    // Each query asks the close question; its answer is the reply. The query alone closes
    // nothing.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        auto reply = SendInBackground(form, WM_QUERYENDSESSION, 0, 0);
        const std::optional<MessageBoxView> box = WaitForMessageBox(id);
        ASSERT_TRUE(box) << "the session may end without a question";
        EXPECT_EQ(box->title, "Confirmation");
        EXPECT_EQ(box->text, "Calibration table is modified and not saved.\nClose anyway?");
        EXPECT_EQ(box->icon, BoxIcon::Question);
        EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"&Yes", "&No"}));
        EXPECT_EQ(box->defaultButton, IDNO);
        ASSERT_TRUE(Answer(*box, answer));
        const std::optional<LRESULT> result = reply.get();
        ASSERT_TRUE(result);
        EXPECT_EQ(*result != 0, answer == IDYES);
        EXPECT_TRUE(op.Program().process->Running());
        EXPECT_FALSE(HasLine(session.Log(), "CloseRadioDevice("));
    }

    // The session ends: the program closes as its Close does, before it replies (it may be
    // ended as soon as it has), without asking again.
    auto ended = SendInBackground(form, WM_ENDSESSION, TRUE, 0);
    ASSERT_TRUE(WaitUntil([&] {
        return ended.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready ||
               !MessageBoxWindows(id).empty();
    }));
    ASSERT_TRUE(MessageBoxWindows(id).empty()) << "asked again at the session's end";
    EXPECT_TRUE(ended.get());
    const std::vector<std::string> log = session.Log();
    const int closed = FindLine(log, "CloseRadioDevice(1) = 1");
    EXPECT_GE(closed, 0) << "the receiver was not closed";
    EXPECT_GT(FindLine(log, "zpxPluginDone()", closed), closed);
    EXPECT_EQ(Stored("Frequency ()"), DWORD(kPoint));
    EXPECT_TRUE(Stored("Mode ()"));
    EXPECT_EQ(Stored("WindowLeft"), DWORD(shown.left));
    EXPECT_EQ(Stored("WindowTop"), DWORD(shown.top));
    EXPECT_EQ(op.Program().process->WaitForExit(), 0u);
}

TEST(SessionEnd, WithNothingToLoseTheSessionMayEndAndAnEndCalledOffChangesNothing) {
    Session session("session-end-unmodified");
    Operator op(session);
    ASSERT_TRUE(op.Ready()) << op.Failure();
    const HWND form = op.Form();
    const DWORD id = op.Program().process->Id();

    auto reply = SendInBackground(form, WM_QUERYENDSESSION, 0, 0);
    const std::optional<LRESULT> result = reply.get();
    ASSERT_TRUE(result) << "no reply";
    EXPECT_NE(*result, 0);
    EXPECT_TRUE(MessageBoxWindows(id).empty());

    // Another program refused: the session goes on, and so does levelbench.
    EXPECT_TRUE(SendInBackground(form, WM_ENDSESSION, FALSE, 0).get());
    EXPECT_TRUE(op.Program().process->Running());
    EXPECT_FALSE(HasLine(session.Log(), "CloseRadioDevice("));
    EXPECT_FALSE(Stored("WindowLeft"));
    EXPECT_TRUE(op.Exit()) << op.Failure();
    EXPECT_TRUE(HasLine(session.Log(), "CloseRadioDevice(1) = 1"));
}

} // namespace
