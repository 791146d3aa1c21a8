// Commands that reach levelbench while it is inside a call into the plug-in or the radio library.
// The stand-ins show a message box inside the steered call (steering key message_box): its modal
// loop hands the program's messages on, as a plug-in's own box or modal loop does, and the test
// clicks meanwhile, then answers the box. Nothing may be closed, reopened or unloaded under the
// running call: Close, Refresh, Open, New and Open table are refused, and closing the program
// waits for the call and then closes it. The system's question whether the session may end is
// answered no meanwhile, and that answer holds nothing back: the program goes on.
#include "TableDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace e2e;

// What a refused command would have left in the log had it run.
const std::vector<std::string> kClosingOrOpening{"CloseRadioDevice(", "K7GetRadioList2(", "K7Open(",
                                                 "zpxPluginStart(", "zpxPluginDone("};

// The lines logged while the box in `call` was shown.
std::vector<std::string> LinesWhileBoxShown(const std::vector<std::string>& log,
                                            const std::string& call) {
    const int shown = FindLine(log, "message box in " + call);
    const int answered = FindLine(log, "message box in " + call + " answered");
    if (shown < 0 || answered < shown) return {"(the box in " + call + " was not logged)"};
    return {log.begin() + shown + 1, log.begin() + answered};
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        if (line.find("samples") == std::string::npos) text += "\n  " + line;
    return text;
}

// Whether the device list shows the red dot of the open receiver in `row`.
bool ShowsOpenedDot(HWND grid, int row) {
    const Image shot = CaptureClient(grid);
    const int y = row * 15 + 7; // rows of 14 pixels and a grid line; column 0 is 15 wide
    return !shot.Empty() && y < shot.height && shot.At(7, y) == 0xCA0000;
}

enum class Command { Refresh, OpenOther, Exit, CloseMessage };

bool ClosesTheProgram(Command command) {
    return command == Command::Exit || command == Command::CloseMessage;
}

struct Arrival {
    const char* name;
    const char* call; // where the stand-in shows its box while the demonstration device opens
    Command command;
};

void PrintTo(const Arrival& c, std::ostream* out) {
    *out << c.name;
}

void Give(Command command, const MainWindow& main) {
    switch (command) {
    case Command::Refresh:
        return main.ClickRefresh();
    case Command::OpenOther:
        main.SelectDeviceRow(1);
        return main.ClickOpen();
    case Command::Exit:
        return main.ClickExit();
    case Command::CloseMessage: // the window's close from outside: Alt+F4, the taskbar
        PauseForThePreviousCommand();
        PostMessageA(main.form, WM_CLOSE, 0, 0);
        return;
    }
}

// The steered call has returned and the open has gone on to its end: the plug-in told the tuned
// frequency, the frequency edit usable.
bool OpenEnded(const MainWindow& main, const Session& session) {
    return WaitUntil([&] { return HasLine(session.Log(), "zpxPluginNotify(0x800,"); }) &&
           WaitUntil([&] { return IsWindowEnabled(main.FrequencyEdit()) != FALSE; });
}

// The open ended as if nothing had arrived inside it: the demonstration device open, its dot in
// its row, its panel shown, its level coming.
void ExpectTheOpenUndisturbed(const MainWindow& main, const Session& session) {
    const std::vector<std::string> log = session.Log();
    EXPECT_EQ(CountLines(log, "CloseRadioDevice("), 0) << Lines(log);
    EXPECT_TRUE(WaitUntil([&] { return ShowsOpenedDot(main.DeviceGrid(), 0); }, 3000));
    EXPECT_FALSE(ShowsOpenedDot(main.DeviceGrid(), 1));
    EXPECT_TRUE(IsWindowVisible(main.PluginPanel()));
    const int blocks = CountLines(log, "callback(0x110B,");
    EXPECT_TRUE(WaitUntil([&] { return CountLines(session.Log(), "callback(0x110B,") > blocks; }));
}

// The operator's close, given now, closes the receiver and ends the program.
void ExpectTheExitClosesTheReceiver(const Running& app, const Session& session) {
    const auto code = app.Exit();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0u);
    EXPECT_TRUE(HasLine(session.Log(), "CloseRadioDevice(1) = 1"));
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, "Frequency ()"), 100000u);
}

class CommandInsideTheOpenTest : public ::testing::TestWithParam<Arrival> {};

TEST_P(CommandInsideTheOpenTest, IsRefusedOrHeldUntilTheCallReturns) {
    const Arrival& c = GetParam();
    Session session(c.name, std::string("message_box = ") + c.call + "\n");
    const Running app = StartListed(session);
    ASSERT_TRUE(app.form);
    Process& process = *app.process;
    const MainWindow main = app.Main();
    main.SelectDeviceRow(0);
    main.ClickOpen();
    const auto box = WaitForStandInBox(process);
    ASSERT_TRUE(box) << "no box in " << c.call << Lines(session.Log());

    // The clicks are queued before the answer, so the box's loop hands them on first.
    Give(c.command, main);
    ASSERT_TRUE(Answer(*box, IDOK));

    if (ClosesTheProgram(c.command)) {
        const auto code = process.WaitForExit();
        ASSERT_TRUE(code) << "the program did not close after the call" << Lines(session.Log());
        EXPECT_EQ(*code, 0u) << Lines(session.Log());
    } else {
        ASSERT_TRUE(OpenEnded(main, session)) << Lines(session.Log());
    }
    const std::vector<std::string> log = session.Log();
    EXPECT_TRUE(LinesStartingWith(LinesWhileBoxShown(log, c.call), kClosingOrOpening).empty())
        << "closed or opened inside " << c.call << ":" << Lines(log);
    EXPECT_EQ(CountLines(log, "K7Open("), 1) << Lines(log);
    EXPECT_EQ(CountLines(log, "K7GetRadioList2("), 1) << Lines(log);
    if (ClosesTheProgram(c.command)) {
        // Closed once the open had ended, as a close of the program does.
        EXPECT_EQ(FindLine(log, "CloseRadioDevice("), FindLine(log, "CloseRadioDevice(1) = 1"));
        EXPECT_GT(FindLine(log, "zpxPluginDone()"), FindLine(log, "zpxPluginNotify(0x800,"));
        EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, "Frequency ()"), 100000u);
        return;
    }
    ExpectTheOpenUndisturbed(main, session);
    ExpectTheExitClosesTheReceiver(app, session);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandInsideTheOpenTest,
    ::testing::Values(Arrival{"refresh_in_start", "zpxPluginStart", Command::Refresh},
                      Arrival{"open_in_start", "zpxPluginStart", Command::OpenOther},
                      Arrival{"exit_in_start", "zpxPluginStart", Command::Exit},
                      Arrival{"close_message_in_start", "zpxPluginStart", Command::CloseMessage},
                      Arrival{"exit_in_init", "zpxPluginInit", Command::Exit},
                      Arrival{"refresh_in_K7Open", "K7Open", Command::Refresh},
                      Arrival{"exit_in_K7Open", "K7Open", Command::Exit}),
    [](const auto& info) { return std::string(info.param.name); });

// The system asks whether the session may end while the plug-in's start shows its box. The program
// cannot close under the running call and says no; the session then goes on, and so does the
// program once the call has returned: nobody asked it to close.
TEST(EndOfSessionInsideTheStart, IsRefusedAndTheProgramGoesOn) {
    Session session("end_of_session_in_start", "message_box = zpxPluginStart\n");
    const Running app = StartListed(session);
    ASSERT_TRUE(app.form);
    const MainWindow main = app.Main();
    main.SelectDeviceRow(0);
    main.ClickOpen();
    const auto box = WaitForStandInBox(*app.process);
    ASSERT_TRUE(box) << "no box in zpxPluginStart" << Lines(session.Log());

    const std::optional<LRESULT> reply = SendInBackground(app.form, WM_QUERYENDSESSION, 0, 0).get();
    ASSERT_TRUE(reply) << "no reply while the box is shown";
    EXPECT_EQ(*reply, FALSE);
    // One program said no: the system tells the programs it asked that the session goes on.
    EXPECT_TRUE(SendInBackground(app.form, WM_ENDSESSION, FALSE, 0).get());
    ASSERT_TRUE(Answer(*box, IDOK));

    // Once the call has returned, the program goes on, its open ended.
    ASSERT_TRUE(WaitForLog(session, "zpxPluginNotify(0x800,")) << Lines(session.Log());
    ASSERT_TRUE(StaysTrueFor([&] { return app.process->Running(); }, 3000))
        << "the program closed with nobody asking" << Lines(session.Log());
    ASSERT_TRUE(OpenEnded(main, session)) << Lines(session.Log());
    ExpectTheOpenUndisturbed(main, session);
    ExpectTheExitClosesTheReceiver(app, session);
}

// With the receiver open, the plug-in shows its box inside the echo of a bandwidth it reported.
// A command given meanwhile is refused (the program's close held) and works once the call has
// returned.
enum class OpenCommand { New, OpenTable, Close, Refresh, Exit };

struct NoticeArrival {
    const char* name;
    OpenCommand command;
};

void PrintTo(const NoticeArrival& c, std::ostream* out) {
    *out << c.name;
}

void Give(OpenCommand command, const Running& r) {
    switch (command) {
    case OpenCommand::New:
        return ClickNew(r);
    case OpenCommand::OpenTable:
        return ClickOpenTable(r);
    case OpenCommand::Close:
        return r.Main().ClickClose();
    case OpenCommand::Refresh:
        return r.Main().ClickRefresh();
    case OpenCommand::Exit:
        return r.Main().ClickExit();
    }
}

// Whether the command has taken effect, as the operator and the call log see it.
bool TookEffect(OpenCommand command, const Running& r, const Session& session) {
    switch (command) {
    case OpenCommand::New:
        return ButtonTextIn(FrequencyPanel(r.form), 162, 27, 75, kLime); // Add enabled
    case OpenCommand::OpenTable:
        return FindTopLevel(r.process->Id(), nullptr, "Open S-Meter Calibration Table");
    case OpenCommand::Close:
        return HasLine(session.Log(), "CloseRadioDevice(1) = 1") &&
               !ShowsOpenedDot(r.Main().DeviceGrid(), 0);
    case OpenCommand::Refresh:
        return CountLines(session.Log(), "K7GetRadioList2(") == 2;
    case OpenCommand::Exit:
        return !r.process->Running();
    }
    return false;
}

class CommandInsideANoticeTest : public ::testing::TestWithParam<NoticeArrival> {};

TEST_P(CommandInsideANoticeTest, IsRefusedOrHeldUntilItReturns) {
    const NoticeArrival& c = GetParam();
    Session session(c.name);
    const Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(TableFilePanel(r.form)) != FALSE; }));
    session.Steer("message_box = zpxPluginNotify 0xD00\nplugin.send = bandwidth 3000\n");
    const auto box = WaitForStandInBox(*r.process);
    ASSERT_TRUE(box) << Lines(session.Log());

    Give(c.command, r);
    ASSERT_TRUE(Answer(*box, IDOK)) << "the box stays: a dialog of the command runs over it";
    if (c.command == OpenCommand::Exit) {
        const auto code = r.process->WaitForExit();
        ASSERT_TRUE(code) << "the program did not close after the call" << Lines(session.Log());
        EXPECT_EQ(*code, 0u);
        const std::vector<std::string> log = session.Log();
        EXPECT_GT(FindLine(log, "CloseRadioDevice(1) = 1"),
                  FindLine(log, "message box in zpxPluginNotify 0xD00 answered"))
            << Lines(log);
        EXPECT_TRUE(HasLine(log, "zpxPluginDone()"));
        return;
    }
    ASSERT_TRUE(WaitUntil([&] {
        return HasLine(session.Log(), "callback(0x902, 3000, 0, 0) returned");
    })) << Lines(session.Log());

    // Refused: the receiver still open, its dot in its row, no table, no dialog.
    const std::vector<std::string> log = session.Log();
    EXPECT_TRUE(
        LinesStartingWith(LinesWhileBoxShown(log, "zpxPluginNotify 0xD00"), kClosingOrOpening)
            .empty())
        << Lines(log);
    EXPECT_FALSE(TookEffect(c.command, r, session)) << Lines(log);
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty()) << "a dialog was opened";
    EXPECT_TRUE(ShowsOpenedDot(r.Main().DeviceGrid(), 0));
    EXPECT_TRUE(IsWindowEnabled(r.Main().FrequencyEdit()));
    // The panel may still be repainting where the box stood: wait for its settled look.
    EXPECT_TRUE(WaitUntil([&] { return ButtonTextIn(FrequencyPanel(r.form), 162, 27, 75, kGrey); }))
        << "a table was made";

    // Given again once the call has returned, it works.
    session.Steer("");
    Give(c.command, r);
    EXPECT_TRUE(WaitUntil([&] { return TookEffect(c.command, r, session); }));
    if (const HWND dialog =
            WaitForTopLevel(r.process->Id(), nullptr, "Open S-Meter Calibration Table", 0))
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    const auto code = r.Exit();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandInsideANoticeTest,
                         ::testing::Values(NoticeArrival{"new_in_notice", OpenCommand::New},
                                           NoticeArrival{"open_table_in_notice",
                                                         OpenCommand::OpenTable},
                                           NoticeArrival{"close_in_notice", OpenCommand::Close},
                                           NoticeArrival{"refresh_in_notice", OpenCommand::Refresh},
                                           NoticeArrival{"exit_in_notice", OpenCommand::Exit}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
