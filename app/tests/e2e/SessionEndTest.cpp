// The end of the Windows session as levelbench meets it: the system asks each program whether
// the session may end (WM_QUERYENDSESSION), then tells it that it ends (WM_ENDSESSION). Sent here
// from the test to the running program's main window; its question answered, its replies, the
// registry and the stand-ins' call log read.
#include "Expectations.h"
#include "Operator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace e2e;

namespace {

constexpr long long kPoint = 7000000;

std::optional<DWORD> Stored(const std::string& name) {
    return ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, name);
}

// The boxes the program shows now but for those it showed before (`shown`).
std::vector<HWND> NewBoxes(DWORD processId, const std::vector<HWND>& shown) {
    std::vector<HWND> boxes;
    for (HWND box : MessageBoxWindows(processId))
        if (std::find(shown.begin(), shown.end(), box) == shown.end()) boxes.push_back(box);
    return boxes;
}

// WM_ENDSESSION(TRUE) sent while the boxes `shown` show; true once it has returned without a new
// box shown first.
bool EndsWithoutAsking(HWND form, DWORD processId, const std::vector<HWND>& shown = {}) {
    auto ended = SendInBackground(form, WM_ENDSESSION, TRUE, 0);
    const bool returned = WaitUntil([&] {
        return ended.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready ||
               !NewBoxes(processId, shown).empty();
    });
    return returned && NewBoxes(processId, shown).empty() && ended.get().has_value();
}

// The calls into the radio library and the plug-in that a close makes.
const std::vector<std::string> kClosingCalls{"GetFrequency(", "SetPower(", "CloseRadioDevice(",
                                             "zpxPluginNotify(", "zpxPluginDone("};

// A new table with one point, so modified, on the demonstration device.
bool MakeModifiedTable(Operator& op) {
    return op.Ready() && op.NewTable() && op.AddFrequency("7", kPoint);
}

// The program key's values but the window place, which every end of the session stores.
StoredValues ReceiverValues() {
    StoredValues values = ProgramKeyValues();
    values.erase("WindowLeft");
    values.erase("WindowTop");
    return values;
}

// Answers every box the program shows, OK, until it has ended: a stand-in's box goes on with the
// call it stands in, and one of the program's own fails the check (nobody would answer it after
// the session's end).
::testing::AssertionResult EndsAnsweringOnlyStandInBoxes(const Process& process) {
    std::vector<std::string> ownBoxes;
    while (process.Running()) {
        if (!WaitUntil(
                [&] { return !process.Running() || !MessageBoxWindows(process.Id()).empty(); }))
            return ::testing::AssertionFailure() << "the program still runs";
        for (HWND window : MessageBoxWindows(process.Id())) {
            const MessageBoxView box = ReadMessageBox(window);
            if (box.title != "K727 stand-in") ownBoxes.push_back(box.text);
            if (!Answer(box, IDOK))
                return ::testing::AssertionFailure() << "a box without OK stays: " << box.text;
        }
    }
    if (!ownBoxes.empty())
        return ::testing::AssertionFailure()
               << "the program showed: " << ::testing::PrintToString(ownBoxes);
    return ::testing::AssertionSuccess();
}

RECT PlaceOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return place;
}

TEST(SessionEnd, AModifiedTableIsAskedAboutAndTheEndClosesAsClosingDoes) {
    Session session("session-end-modified");
    Operator op(session);
    ASSERT_TRUE(MakeModifiedTable(op)) << op.Failure();
    const HWND form = op.Form();
    const DWORD id = op.Program().process->Id();
    const RECT shown = PlaceOf(form);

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
    ASSERT_TRUE(EndsWithoutAsking(form, id)) << "asked again at the session's end";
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

// The session ends, asked before or not, with a modified table: the program stores what a close
// stores before WM_ENDSESSION returns and asks nothing, then or later. Inside the plug-in's
// frequency notice (its box shown) nothing of the libraries may be called: the frequency stored
// is the one the receiver reported last, and the program closes once the notice has returned. The
// window's place stored is where it comes back to, also when it is minimized then.
struct ForcedEnd {
    const char* name;
    bool insideNotice; // the end comes while the plug-in shows a box inside its frequency notice
    bool queried;      // the system asked first (answered no inside the notice)
    bool minimized = false; // minimized from outside (as from the taskbar) while the box shows
};

void PrintTo(const ForcedEnd& c, std::ostream* out) {
    *out << c.name;
}

class ForcedEndTest : public ::testing::TestWithParam<ForcedEnd> {};

TEST_P(ForcedEndTest, StoresWhatACloseStoresBeforeItReturnsAndAsksNothing) {
    const ForcedEnd& c = GetParam();
    Session session(c.name);
    Operator op(session);
    ASSERT_TRUE(MakeModifiedTable(op)) << op.Failure();
    const HWND form = op.Form();
    const DWORD id = op.Program().process->Id();
    const RECT shown = PlaceOf(form);

    long long tuned = kPoint;
    std::optional<MessageBoxView> standInBox;
    std::vector<HWND> shownBoxes;
    if (c.insideNotice) {
        session.Steer("message_box = zpxPluginNotify 0x800\n");
        PauseForThePreviousCommand();
        RealClick(op.Main().FrequencyEdit(), 20, 15);
        TypeText("8\r");
        tuned = 8000000;
        standInBox = WaitForStandInBox(*op.Program().process);
        ASSERT_TRUE(standInBox) << "no box in the frequency notice" << Quoted(session.Log());
        shownBoxes = {standInBox->window};
    }
    if (c.minimized) {
        PostMessageA(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return IsIconic(form) != FALSE; }));
        // The window is marked minimized before it is moved to its icon's place.
        WaitUntil([&] { return PlaceOf(form).top != shown.top; });
        ASSERT_NE(PlaceOf(form).top, shown.top) << "the icon lies elsewhere";
    }
    if (c.queried) {
        const std::optional<LRESULT> reply = SendInBackground(form, WM_QUERYENDSESSION, 0, 0).get();
        ASSERT_TRUE(reply) << "no reply";
        EXPECT_EQ(*reply, FALSE);
    }
    const int before = int(session.Log().size());

    ASSERT_TRUE(EndsWithoutAsking(form, id, shownBoxes)) << "asked at the session's end";
    // Read back at once: the program may be ended now.
    EXPECT_EQ(Stored("Frequency ()"), DWORD(tuned));
    EXPECT_EQ(Stored("Mode ()"), 1u);
    EXPECT_EQ(Stored("WindowLeft"), DWORD(shown.left));
    EXPECT_EQ(Stored("WindowTop"), DWORD(shown.top));
    const std::vector<std::string> log = session.Log();
    const std::vector<std::string> atTheEnd(log.begin() + before, log.end());
    if (c.insideNotice) {
        EXPECT_EQ(LinesStartingWith(atTheEnd, kClosingCalls), std::vector<std::string>{})
            << "a call into the libraries under the running notice";
        ASSERT_TRUE(Answer(*standInBox, IDOK));
    } else {
        EXPECT_TRUE(InOrder(atTheEnd, {"CloseRadioDevice(1) = 1", "zpxPluginDone()"}))
            << "the receiver was not closed" << Quoted(atTheEnd);
    }

    // Nothing more is asked: the program ends.
    EXPECT_TRUE(WaitUntil(
        [&] { return !op.Program().process->Running() || !NewBoxes(id, shownBoxes).empty(); }));
    EXPECT_EQ(NewBoxes(id, shownBoxes), std::vector<HWND>{}) << "asked after the session's end";
    EXPECT_EQ(op.Program().process->WaitForExit(), 0u);
    EXPECT_EQ(Stored("Frequency ()"), DWORD(tuned));
}

INSTANTIATE_TEST_SUITE_P(SessionEnd, ForcedEndTest,
                         ::testing::Values(ForcedEnd{"outside_a_call_unasked", false, false},
                                           ForcedEnd{"inside_a_notice_after_no", true, true},
                                           ForcedEnd{"inside_a_notice_unasked", true, false},
                                           ForcedEnd{"inside_a_notice_minimized", true, false,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The open shows one of its own error boxes; no call into the libraries runs. The session may
// end then as at any other time, and its end undoes the open as its failure would: the receiver
// it opened closed, nothing of any receiver stored, and the program ends.
struct OpenBox {
    const char* name;
    std::string steering;
    bool emptyPluginFolder; // ZPX_PLUGIN_PATH names an empty folder
    std::string text;
    std::vector<std::string> radioCalls; // the whole log of them after the end
};

void PrintTo(const OpenBox& c, std::ostream* out) {
    *out << c.name;
}

class EndDuringTheOpensBoxTest : public ::testing::TestWithParam<OpenBox> {};

TEST_P(EndDuringTheOpensBoxTest, MayEndAndUndoesTheOpen) {
    const OpenBox& c = GetParam();
    Session session(c.name, c.steering);
    const StoredValues stored = StoreEarlierReceiverValues();
    const std::string emptyFolder = session.Folder().File("no-plugin");
    std::filesystem::create_directory(emptyFolder);
    Environment changes;
    if (c.emptyPluginFolder) changes = {{"ZPX_PLUGIN_PATH", emptyFolder}};
    const Running r = StartListed(session, changes);
    ASSERT_TRUE(r.form);
    const DWORD id = r.process->Id();
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    const std::optional<MessageBoxView> box = WaitForMessageBox(id);
    ASSERT_TRUE(box) << Quoted(session.Log());
    ASSERT_EQ(box->text, c.text);

    const std::optional<LRESULT> reply = SendInBackground(r.form, WM_QUERYENDSESSION, 0, 0).get();
    ASSERT_TRUE(reply) << "no reply while the box is shown";
    EXPECT_EQ(*reply, TRUE) << "the open's own box refused the session's end";
    EXPECT_EQ(MessageBoxWindows(id), std::vector<HWND>{box->window}) << "the query asked";

    ASSERT_TRUE(EndsWithoutAsking(r.form, id, {box->window}));
    EXPECT_EQ(LinesStartingWith(session.Log(), kRadioCalls), c.radioCalls)
        << "the receiver was left open" << Quoted(session.Log());
    StoredValues atTheEnd = ProgramKeyValues();
    EXPECT_TRUE(atTheEnd.erase("WindowLeft") && atTheEnd.erase("WindowTop"));
    EXPECT_EQ(atTheEnd, stored);

    // The program ends; a box still shown is answered as a user would.
    if (!StaysTrueFor([&] { return r.process->Running(); }, 2000)) {
        for (HWND shown : MessageBoxWindows(id))
            Answer(ReadMessageBox(shown), IDOK);
    }
    EXPECT_EQ(r.process->WaitForExit(), 0u);
    EXPECT_EQ(LinesStartingWith(session.Log(), kRadioCalls), c.radioCalls);
    EXPECT_EQ(FindLine(session.Log(), "zpxPluginStart("), -1);
    atTheEnd = ProgramKeyValues();
    EXPECT_TRUE(atTheEnd.erase("WindowLeft") && atTheEnd.erase("WindowTop"));
    EXPECT_EQ(atTheEnd, stored);
}

INSTANTIATE_TEST_SUITE_P(
    SessionEnd, EndDuringTheOpensBoxTest,
    ::testing::Values(
        OpenBox{
            "plugin_not_found", "", true, "Unable to find software demodulator K727Demod.zpx.", {}},
        OpenBox{"description_unfilled",
                "info.fill = 0\n",
                false,
                "Unable to open device.",
                {"K7Open(null) = 1", "K7GetEEP(1, buffer) = 1", "K7GetInfo(1, size 196) = 1",
                 "CloseRadioDevice(1) = 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The session ends while the demonstration device opens, inside a call into the plug-in before
// the open has told it the device's stored mode (4). The program's mode is still that of the
// receiver open before (K7A01234's 5), or none on the first open of a run, and its frequency edit
// still shows K7A01234's 9 MHz: what the end stores for the device is its own, the mode the open
// gives and the frequency read back from it (7 MHz), and no other receiver's values change. Once
// the call has returned, the open tells the plug-in that mode and the held close stores it again.
struct EndInsideTheOpen {
    const char* name;
    bool otherReceiverFirst; // K7A01234 was opened and closed before
    const char* call;        // where the stand-in shows its box
};

void PrintTo(const EndInsideTheOpen& c, std::ostream* out) {
    *out << c.name;
}

class EndInsideTheOpenTest : public ::testing::TestWithParam<EndInsideTheOpen> {};

TEST_P(EndInsideTheOpenTest, StoresTheModeTheOpenGives) {
    const EndInsideTheOpen& c = GetParam();
    Session session(c.name);
    const StoredValues stored = StoreEarlierReceiverValues();
    const Running r = StartListed(session);
    ASSERT_TRUE(r.form);
    const DWORD id = r.process->Id();
    if (c.otherReceiverFirst) {
        r.Main().SelectDeviceRow(1);
        r.Main().ClickOpen();
        ASSERT_TRUE(WaitForLog(session, "zpxPluginNotify(0x800, 9000000,"))
            << Quoted(session.Log());
        r.Main().ClickClose();
        ASSERT_TRUE(WaitForLog(session, "CloseRadioDevice(")) << Quoted(session.Log());
        ASSERT_EQ(ReceiverValues(), stored) << "K7A01234's close stored other values";
    }
    session.Steer(std::string("message_box = ") + c.call + "\n");
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    const std::optional<MessageBoxView> box = WaitForStandInBox(*r.process);
    ASSERT_TRUE(box) << "no box in " << c.call << Quoted(session.Log());

    ASSERT_TRUE(EndsWithoutAsking(r.form, id, {box->window}));
    // Read back at once: the program may be ended now.
    EXPECT_EQ(ReceiverValues(), stored) << "stored at the session's end";

    EXPECT_TRUE(EndsAnsweringOnlyStandInBoxes(*r.process));
    EXPECT_EQ(r.process->WaitForExit(), 0u);
    const std::vector<std::string> log = session.Log();
    const int told = FindLine(log, "zpxPluginNotify(0x900,", FindLine(log, "K7Open(null)"));
    ASSERT_GE(told, 0) << "the open told the plug-in no mode" << Quoted(log);
    EXPECT_EQ(log[size_t(told)], "zpxPluginNotify(0x900, 4, 0, 0)");
    EXPECT_EQ(ReceiverValues(), stored) << "stored once the program has ended";
}

INSTANTIATE_TEST_SUITE_P(
    SessionEnd, EndInsideTheOpenTest,
    ::testing::Values(EndInsideTheOpen{"after_another_in_start", true, "zpxPluginStart"},
                      EndInsideTheOpen{"after_another_in_identity", true, "zpxPluginNotify 0x300"},
                      EndInsideTheOpen{"after_another_in_mode", true, "zpxPluginNotify 0x900"},
                      EndInsideTheOpen{"first_open_in_start", false, "zpxPluginStart"},
                      EndInsideTheOpen{"first_open_in_identity", false, "zpxPluginNotify 0x300"},
                      EndInsideTheOpen{"first_open_in_mode", false, "zpxPluginNotify 0x900"}),
    [](const auto& info) { return std::string(info.param.name); });

// The session ends inside a call of the open that then fails (the stand-in's box shown inside it).
// Once the call has returned, the open undoes what it did as its failure does, but shows no box:
// nobody would answer it, and the held close would wait for it. The program then ends.
struct FailingCall {
    const char* name;
    std::string steering;
    std::vector<std::string> radioCalls; // the whole log of them
};

void PrintTo(const FailingCall& c, std::ostream* out) {
    *out << c.name;
}

class EndInsideAFailingCallTest : public ::testing::TestWithParam<FailingCall> {};

TEST_P(EndInsideAFailingCallTest, UndoesTheOpenWithoutABoxAndEnds) {
    const FailingCall& c = GetParam();
    Session session(c.name, c.steering);
    const StoredValues stored = StoreEarlierReceiverValues();
    const Running r = StartListed(session);
    ASSERT_TRUE(r.form);
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    const std::optional<MessageBoxView> box = WaitForStandInBox(*r.process);
    ASSERT_TRUE(box) << Quoted(session.Log());

    ASSERT_TRUE(EndsWithoutAsking(r.form, r.process->Id(), {box->window}));
    EXPECT_TRUE(EndsAnsweringOnlyStandInBoxes(*r.process));
    EXPECT_EQ(r.process->WaitForExit(), 0u);
    const std::vector<std::string> log = session.Log();
    EXPECT_EQ(LinesStartingWith(log, kRadioCalls), c.radioCalls) << Quoted(log);
    EXPECT_EQ(FindLine(log, "zpxPluginStart("), -1);
    EXPECT_EQ(ReceiverValues(), stored);
}

INSTANTIATE_TEST_SUITE_P(
    SessionEnd, EndInsideAFailingCallTest,
    ::testing::Values(
        FailingCall{"K7Open_fails", "message_box = K7Open\nfail = K7Open\n", {"K7Open(null) = 0"}},
        FailingCall{"zpxPluginInit_fails",
                    "message_box = zpxPluginInit\nfail = zpxPluginInit\n",
                    {"K7Open(null) = 1", "K7GetEEP(1, buffer) = 1", "K7GetInfo(1, size 196) = 1",
                     "CloseRadioDevice(1) = 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
