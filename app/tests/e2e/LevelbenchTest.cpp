// levelbench.exe as its user meets it: started as its own process under Wine, driven through its
// windows, its message boxes answered; results read from the stand-ins' call log, the registry
// and the screen. Each test starts from a clean program key and its own steering file and log.

#include "Expectations.h"
#include "Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace e2e;

namespace {

// Expected exactly as the box shows it, both when the radio library is absent and when a variant
// of it lacks SetAtten: the instantiation below gives both cases this one text.
const std::string kRadioMissing =
    "Unable to load dynamic library QVK7270API.dll.\nApplication will be terminated.";
// Shown when levelcore.dll is absent; compare kLevelcoreBad, which the instantiation pairs with a
// levelcore that is present but lacks DeleteFrequency.
const std::string kLevelcoreMissing =
    "Unable to load dynamic library levelcore.dll.\nApplication will be terminated.";
const std::string kLevelcoreBad =
    "Bad version of dynamic library levelcore.dll or file is corrupted.\nApplication will be "
    "terminated.";
// Paired with the plug-in variant "plugin-1.4"; that box carries the program title, while the
// other plug-in boxes are titled "Error".
const std::string kPluginTooOld = "The calibrator needs newer version of K727 application than is "
                                  "installed.\nPlease install latest version of K727 application.";
// Expected when ZPX_PLUGIN_PATH is unset and the session has left no search path in HKLM.
const std::string kPluginNotFound = "Unable to find software demodulator K727Demod.zpx.";
// Paired with a plug-in that lacks zpxPluginNotify; that box is owned by a window of the process
// other than the main form.
const std::string kPluginIncomplete = "Incorrect software demodulator version.";
const std::string kEepromFailed = "Unable to read EEPROM.";
// Shared by several failures: K7Open failing or returning -1, K7GetInfo failing, leaving its
// record unfilled, giving an empty range or describing another serial.
const std::string kOpenFailed = "Unable to open device.";
// The identity text the plug-in passes in its 0x300 notification; it is spliced into the expected
// log lines.
const std::string kIdentity = "K727Demod 2.0 (simulated receiver)";

// Waits until the process ends; fails when it shows another message box instead.
void ExpectEndsWithoutAnotherBox(Process& process) {
    // Holds the first box seen. The wait ends when the process is gone or a box has been read,
    // whichever it notices first.
    std::optional<MessageBoxView> extra;
    WaitUntil([&] {
        // A process that has already ended counts as success without looking for boxes, so a box
        // that closed with the process is never reported.
        if (!process.Running()) return true;
        const auto boxes = MessageBoxWindows(process.Id());
        // One box is enough to fail, so only the front one is read.
        if (!boxes.empty()) extra = ReadMessageBox(boxes.front());
        return extra.has_value();
    });
    // The streamed message dereferences extra, but it is evaluated only when the assertion fails,
    // that is when extra holds a box.
    ASSERT_FALSE(extra) << "another box: \"" << extra->title << "\": " << extra->text;
    // Exit code 0: the program ended by itself after the box was answered, not through a crash
    // code.
    EXPECT_EQ(process.WaitForExit(), 0u);
}

// Reads a DWORD from the program key under HKCU and gives nullopt when the value is absent. The
// cast to int turns stored negative positions back into negatives. Example: WindowLeft -485 is
// written as DWORD 4294966811 and read back as -485.
std::optional<int> RegistryInt(const std::string& name) {
    const auto value = ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, name);
    if (!value) return std::nullopt;
    return int(*value);
}

// --- Start-up failures -------------------------------------------------------------------------

struct StartFailure {
    // Used as the session name, the program folder's suffix and, with hyphens replaced, the test
    // name.
    const char* name;
    // Only these files are copied, so the library a case leaves out is simply absent from the
    // folder.
    std::vector<std::string> libraries; // beside the copy of levelbench.exe
    std::string text;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const StartFailure& c, std::ostream* out) {
    *out << c.name;
}

class StartFailureTest : public ::testing::TestWithParam<StartFailure> {};

// A start-up failure shows one ownerless box and no main window. After OK the process exits with
// 0, having called nothing in the call log and written nothing to the registry.
TEST_P(StartFailureTest, OneBoxWithoutMainWindowThenTheProgramEnds) {
    const StartFailure& c = GetParam();
    Session session(c.name);
    // A program folder separate from the session folder, so each case chooses which libraries sit
    // beside the executable.
    TempFolder program(std::string("program-") + c.name);
    PrepareProgramFolder(program.Path().string(), c.libraries);
    auto process = session.Start({}, program.Path().string());
    ASSERT_TRUE(process->Started()) << process->WhyNotRunning();

    // ExpectBox runs before the ASSERT so that a wrong title or text is reported too. The ASSERT
    // then stops the test before box is dereferenced.
    const auto box = WaitForMessageBox(process->Id());
    ExpectBox(box, kProgramTitle, c.text);
    ASSERT_TRUE(box);
    // No owner: no main window exists yet to own the box.
    EXPECT_EQ(box->owner, nullptr);
    // The box must be the process's only top-level window.
    EXPECT_EQ(TopLevelWindows(process->Id()), std::vector<HWND>{box->window})
        << "a window besides the box is visible";
    ASSERT_TRUE(Answer(*box, IDOK));
    ExpectEndsWithoutAnotherBox(*process);
    // The device list was never read and no window position was written.
    EXPECT_EQ(session.Log(), std::vector<std::string>{});
    // Session starts from a clean program key, so any value name here would have been written by
    // this run.
    EXPECT_EQ(RegistryValueNames(HKEY_CURRENT_USER, kProgramKey), std::vector<std::string>{});
}

// Four cases. A missing export in the radio library gives the same text as a missing library. A
// missing DeleteFrequency export in levelcore gives the "Bad version" text instead.
INSTANTIATE_TEST_SUITE_P(
    Libraries, StartFailureTest,
    ::testing::Values(
        StartFailure{"radio-missing", {BinFolder() + "\\levelcore.dll"}, kRadioMissing},
        StartFailure{"radio-without-SetAtten",
                     {VariantFolder("radio-no-SetAtten") + "\\QVK7270API.dll",
                      BinFolder() + "\\levelcore.dll"},
                     kRadioMissing},
        StartFailure{"levelcore-missing", {BinFolder() + "\\QVK7270API.dll"}, kLevelcoreMissing},
        StartFailure{"levelcore-without-DeleteFrequency",
                     {BinFolder() + "\\QVK7270API.dll",
                      VariantFolder("levelcore-no-DeleteFrequency") + "\\levelcore.dll"},
                     kLevelcoreBad}),
    [](const auto& info) {
        // gtest test names accept only letters, digits and underscores. Example:
        // "radio-without-SetAtten" becomes "radio_without_SetAtten".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// The counterpart of the DeleteFrequency case: a levelcore without the DeleteMode export still
// reaches the main window, with no box shown.
TEST(LevelcoreBinding, ALevelcoreWithoutDeleteModeStarts) {
    Session session("no-DeleteMode");
    TempFolder program("program-no-DeleteMode");
    PrepareProgramFolder(program.Path().string(),
                         {BinFolder() + "\\QVK7270API.dll",
                          VariantFolder("levelcore-no-DeleteMode") + "\\levelcore.dll"});
    const Running r = StartToMainWindow(session, {}, program.Path().string());
    ASSERT_TRUE(r.form);
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty());
    ExpectEndsByItsCloseButton(r);
}

// --- Window position ---------------------------------------------------------------------------

RECT WindowRect(HWND window) {
    // Zero-initialised, so a failed GetWindowRect yields an empty rectangle rather than garbage.
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// The expected corner is (screen - window) / 2 with integer division, and the tolerance of 1
// absorbs rounding either way. Example: a 1024-pixel-wide screen and a 496-pixel window give left
// 264.
void ExpectCentred(HWND form) {
    const RECT r = WindowRect(form);
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_NEAR(r.left, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, 1);
    EXPECT_NEAR(r.top, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 1);
}

// With no stored position the window is centred at 496 by 296. Nothing is stored until the
// caption's close button writes the corner that was shown.
TEST(WindowPosition, FirstStartIsCentredAndTheCaptionCloseWritesThePosition) {
    Session session("first-start");
    Running r = StartToMainWindow(session);
    ASSERT_TRUE(r.form);
    ExpectCentred(r.form);
    const RECT shown = WindowRect(r.form);
    EXPECT_EQ(shown.right - shown.left, 496);
    EXPECT_EQ(shown.bottom - shown.top, 296);
    EXPECT_EQ(RegistryInt("WindowLeft"), std::nullopt);

    // The caption bar's close button: the last button of the 92-pixel button group.
    const HWND buttons = WaitForWindow([&] { return r.Main().TitleButtons(); });
    ASSERT_TRUE(buttons);
    // Clicks at (84, 8) in the button group's client coordinates, 7 pixels right of and below (77,
    // 1).
    Click(buttons, 77 + 7, 1 + 7);
    EXPECT_EQ(r.process->WaitForExit(), 0u);
    // The stored corner equals the corner the window had, read back through the int cast.
    EXPECT_EQ(RegistryInt("WindowLeft"), int(shown.left));
    EXPECT_EQ(RegistryInt("WindowTop"), int(shown.top));
}

// left and top are written to the registry before the start. centred tells whether the program
// must ignore them.
struct StoredPosition {
    const char* name;
    int left;
    int top;
    bool centred;
};

void PrintTo(const StoredPosition& c, std::ostream* out) {
    *out << c.name;
}

class StoredPositionTest : public ::testing::TestWithParam<StoredPosition> {};

// Width 496, height 296; the stored corner is taken while more than 10 pixels of the window reach
// into the screen from the top and left and the corner lies within the monitor.
std::vector<StoredPosition> StoredPositions() {
    // Screen metrics are read when the parameter list is built, so the edge cases follow the
    // display the tests run on.
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // Worked edges for the 496-pixel width: left -485 leaves 11 pixels on screen and is taken,
    // while -486 leaves 10 and is centred. A corner at column screenW-1 still lies within the
    // monitor, but one at screenW does not.
    return {{"inside", 200, 150, false},
            {"left_11_pixels_in", 11 - 496, 100, false},
            {"left_10_pixels_in", 10 - 496, 100, true},
            {"top_11_pixels_in", 100, 11 - 296, false},
            {"top_10_pixels_in", 100, 10 - 296, true},
            {"corner_on_last_column", screenW - 1, 100, false},
            {"corner_beyond_width", screenW, 100, true},
            {"corner_on_last_row", 100, screenH - 1, false},
            {"corner_beyond_height", 100, screenH, true}};
}

TEST_P(StoredPositionTest, TakenOrCentredAndWrittenBackAtClose) {
    const StoredPosition& c = GetParam();
    Session session(c.name);
    // DWORD(c.left) stores a negative corner as its two's-complement value, which RegistryInt
    // turns back into the negative.
    WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, "WindowLeft", DWORD(c.left));
    WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, "WindowTop", DWORD(c.top));
    Running r = StartToMainWindow(session);
    ASSERT_TRUE(r.form);
    const RECT shown = WindowRect(r.form);
    if (c.centred) {
        ExpectCentred(r.form);
    } else {
        EXPECT_EQ(shown.left, c.left);
        EXPECT_EQ(shown.top, c.top);
    }
    // In every case, centred ones included, the corner actually shown is written back, so a
    // rejected stored corner is replaced.
    ExpectEndsByItsCloseButton(r);
    EXPECT_EQ(RegistryInt("WindowLeft"), int(shown.left));
    EXPECT_EQ(RegistryInt("WindowTop"), int(shown.top));
}

// The case names already use only underscores and letters, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Positions, StoredPositionTest, ::testing::ValuesIn(StoredPositions()),
                         [](const auto& info) { return std::string(info.param.name); });

// Closed from the taskbar while minimized: the window's restored place is stored, not where its
// icon lies (that a start opens at a stored place, as 200, 150: StoredPositionTest).
TEST(WindowPosition, ClosedWhileMinimizedStoresTheRestoredPlace) {
    Session session("closed-minimized");
    WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, "WindowLeft", 200);
    WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, "WindowTop", 150);
    Running r = StartToMainWindow(session);
    ASSERT_TRUE(r.form);
    const RECT shown = WindowRect(r.form);
    // Minimises through the caption bar's own button, as a user would.
    r.Main().ClickMinimize();
    // IsIconic turns true before the window moves, so a second wait for the moved rectangle
    // follows.
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(r.form) != FALSE; }));
    // The window is marked minimized before it is moved to its icon's place.
    WaitUntil([&] { return WindowRect(r.form).top != shown.top; });
    // If the icon lay at the restored top, the test could not tell the two places apart, so it
    // stops here.
    ASSERT_NE(WindowRect(r.form).top, shown.top) << "the icon lies elsewhere";
    // The close command the taskbar sends. WM_SYSCOMMAND with SC_CLOSE is posted rather than sent
    // so that the test does not block.
    PostMessageA(r.form, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(r.process->WaitForExit(), 0u);
    // The values written at the start come back: the program stored its restored place, not the
    // icon's.
    EXPECT_EQ(RegistryInt("WindowLeft"), 200);
    EXPECT_EQ(RegistryInt("WindowTop"), 150);
}

// --- Device list -------------------------------------------------------------------------------

struct EmptyList {
    const char* name;
    std::string steering;
    // The single K7GetRadioList2 line the log must hold, with its exact arguments and result.
    std::string listCall;
};

void PrintTo(const EmptyList& c, std::ostream* out) {
    *out << c.name;
}

class EmptyListTest : public ::testing::TestWithParam<EmptyList> {};

TEST_P(EmptyListTest, ShowsTheNoReceiverRowAndOpenDoesNothing) {
    const EmptyList& c = GetParam();
    Session session(c.name, c.steering);
    Running r = StartListed(session);
    ASSERT_TRUE(r.form);
    // Exactly one list call, whatever the steering.
    EXPECT_EQ(LinesStartingWith(session.Log(), {"K7GetRadioList2("}),
              std::vector<std::string>{c.listCall});

    // Row 0 holds the one line of text, from x 10, in the grid's light grey on its dark grey.
    const HWND grid = WaitForWindow([&] { return r.Main().DeviceGrid(); });
    // The window tree is streamed so that a missing grid can be diagnosed from the failure
    // message.
    ASSERT_TRUE(grid) << WindowTree(r.form);
    const Image rows = PaintedCapture(grid);
    ASSERT_FALSE(rows.Empty());
    // Scans row 0's band, y 0 to 14, for any pixel differing from the dark grey 0x424242 and gives
    // the first and last such columns.
    const auto [first, last] = InkColumns(rows, {0, 0, rows.width, 14}, 0x424242);
    // A negative height selects the character height in the usual GDI font convention. The
    // measured width is compared against the ink span below.
    const int width = TextWidth("No QV-K727 radio receiver is available", "Arial", -11, false);
    EXPECT_NEAR(first, 10, 2);
    // The ink span, last - first + 1 inclusive, must match the text's measured width within 3
    // pixels.
    EXPECT_NEAR(last - first + 1, width, 3);
    // Below the one row the grid shows nothing: one colour.
    const Image below = Crop(rows, {0, 16, rows.width, 30});
    // Every pixel of the band y 16 to 30 must equal its first pixel.
    EXPECT_TRUE(std::all_of(below.pixels.begin(), below.pixels.end(), [&](uint32_t p) {
        return p == below.pixels.front();
    })) << "something is drawn below row 0";

    // Row 0 is the text row, not a receiver, so Open must do nothing with it.
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    // For a whole second neither a K7Open call nor a box may appear. The two checks that follow
    // tell which of the two failed.
    EXPECT_TRUE(StaysTrueFor(
        [&] {
            return FindLine(session.Log(), "K7Open(") == -1 &&
                   MessageBoxWindows(r.process->Id()).empty();
        },
        1000))
        << "Open opened a receiver or showed a box:" << Quoted(session.Log());
    EXPECT_EQ(FindLine(session.Log(), "K7Open("), -1);
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty());
    ExpectEndsByItsCloseButton(r);
}

// The second case shows that a list reporting 2 entries of size 200, where 196 is used otherwise,
// still yields the no-receiver row.
INSTANTIATE_TEST_SUITE_P(
    Lists, EmptyListTest,
    ::testing::Values(EmptyList{"no_receivers", "receivers = 0\n",
                                "K7GetRadioList2(buffer, 12544, 0) = 0, entry size 196"},
                      EmptyList{"entry_size_200", "list.entry_size = 200\n",
                                "K7GetRadioList2(buffer, 12544, 0) = 2, entry size 200"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The demonstration device ------------------------------------------------------------------

TEST(DemoDevice, OpensWithTheSequencesTunesLowestShowsLiveLevelAndClosesWritingItsValues) {
    Session session("demo");
    Running r = StartListed(session);
    ASSERT_TRUE(r.form);
    const MainWindow main = r.Main();
    // The gauge may appear later than the form, hence the wait.
    const HWND gauge = WaitForWindow([&] { return main.Gauge(); });
    ASSERT_TRUE(gauge);
    // Captured before the open, so the picture truly shows 0 and serves as the reference for
    // ReadGauge.
    const Image gaugeAtZero = GaugeAtZero(gauge);

    ASSERT_TRUE(OpenDemoDevice(r, session)) << Quoted(session.Log());
    // Waits until live blocks reach the callback, with the count 5 passed to WaitForLog, before
    // the log is read.
    ASSERT_TRUE(WaitForLog(session, "callback(0x110B,", 5)); // live blocks
    const std::vector<std::string> log = session.Log();

    // After filtering by kRadioCalls the radio calls of the whole open are exactly these eight,
    // with no strength reads during the live blocks.
    EXPECT_EQ(LinesStartingWith(log, kRadioCalls),
              (std::vector<std::string>{"K7Open(null) = 1", "K7GetEEP(1, buffer) = 1",
                                        "K7GetInfo(1, size 196) = 1", "SetPower(1, 1) = 1",
                                        "SetAGC(1, 2) = 1", "SetAtten(1, 0) = 1",
                                        "SetFrequency(1, 100000) = 1", "GetFrequency(1) = 100000"}))
        << "the demonstration device's AGC word is fixed: no RSSI calls per block";
    // InOrder checks relative order only: plug-in init falls between K7GetInfo and SetPower, and
    // the start and the notifications come after the frequency is read back.
    EXPECT_TRUE(
        InOrder(log, {"K7Open(null) = 1", "K7GetEEP(1, buffer) = 1", "K7GetInfo(1, size 196) = 1",
                      "zpxPluginInit(256, ", "SetPower(1, 1) = 1", "GetFrequency(1) = 100000",
                      "zpxPluginStart(host, block, callback, 0), host window 0x",
                      "zpxPluginNotify(0x300, 1, 34, \"" + kIdentity + "\")",
                      "zpxPluginNotify(0x100, 1, 0, 0)", "zpxPluginNotify(0xD05, 15, 0, 0)",
                      "zpxPluginNotify(0x900, 1, 0, 0)", "zpxPluginNotify(0x800, 100000, 0, 0)"}));
    EXPECT_EQ(CountLines(log, "zpxPluginInit("), 1);
    // The open compares the library's description with the receiver, and a mismatch would be
    // logged under this text.
    EXPECT_EQ(FindLine(log, "radio info mismatch"), -1) << Quoted(log);

    // Fq shows the lowest frequency; the plug-in's panel sits in DMP at (2, 2).
    const HWND fq = main.FrequencyEdit();
    ASSERT_TRUE(fq);
    // 100000 Hz is the demonstration device's lowest frequency, tuned because no frequency is
    // stored.
    EXPECT_TRUE(WaitUntil([&] { return ShownFrequency(fq) == 100000; }))
        << "Fq shows \"" << TextOf(fq) << "\"";
    EXPECT_TRUE(IsWindowEnabled(fq));
    const HWND dmp = main.PluginPanel();
    ASSERT_TRUE(dmp);
    EXPECT_TRUE(IsWindowVisible(dmp));
    // The plug-in's panel is the first child window of DMP.
    const HWND panel = GetWindow(dmp, GW_CHILD);
    ASSERT_TRUE(panel);
    const RECT p = RectIn(panel, dmp);
    EXPECT_EQ(p.left, 2);
    EXPECT_EQ(p.top, 2);
    EXPECT_EQ(p.right - p.left, 476);
    EXPECT_EQ(p.bottom - p.top, 199);
    // 292 (DMP's top) + 203 (DMP's height: 199 plus 2 pixels above and below) + 8 gives 503. The
    // same 2-pixel margins turn DMP's 480 width into the panel's 476.
    EXPECT_EQ(main.ClientSize().cy, 292 + 199 + 4 + 8);

    // The gauge follows the carrier (-73 dBm, about 144): bar and text agree.
    GaugeReading live;
    // textValue stays -1 until any number is drawn, and 0 at rest, so the wait ends once a real
    // reading shows.
    ASSERT_TRUE(WaitUntil([&] {
        live = ReadGauge(gaugeAtZero, CaptureClient(gauge));
        return live.textValue > 0;
    })) << "the gauge never showed a reading";
    EXPECT_NEAR(live.textValue, 144, 2);
    // The bar must agree with the text, using ExpectedBarWidth's rounding of halves to even.
    EXPECT_EQ(live.barWidth, ExpectedBarWidth(live.backWidth, live.textValue));
    // Saved beside the test executable for inspection; the file is not compared.
    EXPECT_TRUE(SaveBmp(CaptureClient(r.form), ExeFolder() + "\\levelbench-demo-live.bmp"));

    main.ClickClose();
    ASSERT_TRUE(WaitForLog(session, "CloseRadioDevice("));
    const std::vector<std::string> closing = session.Log();
    // On close the plug-in is told first (0x4000), then the frequency is read back for storing,
    // and only then is the power switched off and the device closed.
    EXPECT_TRUE(InOrder(closing, {"zpxPluginNotify(0x800, 100000, 0, 0)",
                                  "zpxPluginNotify(0x4000, 0, 0, 0)", "GetFrequency(1) = 100000",
                                  "SetPower(1, 0) = 1", "CloseRadioDevice(1) = 1"}));
    // The demonstration device opens without a serial (K7Open(null)), so its values go under names
    // with empty parentheses. A receiver with a serial gets its serial there.
    EXPECT_EQ(RegistryInt("Mode ()"), 1);
    EXPECT_EQ(RegistryInt("Frequency ()"), 100000);
    // The form shrinks back to the device part's height of 296.
    EXPECT_TRUE(WaitUntil([&] { return main.ClientSize().cy == 296; }));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dmp); }, 3000)) << "DMP stays shown";
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(fq); }, 3000)) << "Fq stays enabled";
    // Compared pixel for pixel with the picture taken before the open.
    EXPECT_TRUE(WaitUntil([&] { return CaptureClient(gauge).pixels == gaugeAtZero.pixels; }))
        << "the gauge did not return to 0";

    ExpectEndsByItsCloseButton(r);
    // The plug-in is ended only at the program's exit, after the receiver is closed.
    EXPECT_TRUE(InOrder(session.Log(), {"CloseRadioDevice(1) = 1", "zpxPluginDone()"}));
    EXPECT_TRUE(RegistryInt("WindowLeft").has_value());
}

TEST(DemoDevice, OpeningAnotherReceiverClosesItFirstAndReusesThePlugin) {
    Session session("another");
    // Demonstration device already open and tuned to 100000 Hz.
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const MainWindow main = r.Main();
    ASSERT_TRUE(WaitForLog(session, "zpxPluginNotify(0x800, 100000, 0, 0)"));

    // Opening while the demonstration device is open must close it first.
    main.SelectDeviceRow(1); // the USB receiver K7A01234, 150 kHz to 30 MHz
    main.ClickOpen();
    ASSERT_TRUE(WaitForLog(session, "zpxPluginNotify(0x800, 150000, 0, 0)"))
        << Quoted(session.Log());
    const std::vector<std::string> log = session.Log();
    // The second receiver gets handle 2 and is tuned to 150000 Hz, its lowest, since nothing is
    // stored for its serial.
    EXPECT_TRUE(
        InOrder(log, {"zpxPluginNotify(0x800, 100000, 0, 0)", "zpxPluginNotify(0x4000, 0, 0, 0)",
                      "GetFrequency(1) = 100000", "SetPower(1, 0) = 1", "CloseRadioDevice(1) = 1",
                      "K7Open(\"K7A01234\") = 2", "SetFrequency(2, 150000) = 1",
                      "zpxPluginStart(host, block, callback, 0), host window 0x",
                      "zpxPluginNotify(0x300, 1, 34, \"" + kIdentity + "\")"}));
    // The plug-in stays loaded and initialised across receivers: one init for two starts.
    EXPECT_EQ(CountLines(log, "zpxPluginInit("), 1) << "the held plug-in is initialised again";
    // The identity notification follows each start, once per receiver.
    EXPECT_EQ(CountLines(log, "zpxPluginNotify(0x300, 1, 34, \"" + kIdentity + "\")"), 2);
    // The demonstration device's values were written when it was closed for the switch.
    EXPECT_EQ(RegistryInt("Mode ()"), 1);
    EXPECT_EQ(RegistryInt("Frequency ()"), 100000);

    ExpectEndsByItsCloseButton(r);
    // The second receiver's values are stored under its serial at the program's exit.
    EXPECT_EQ(RegistryInt("Mode (K7A01234)"), 1);
    EXPECT_EQ(RegistryInt("Frequency (K7A01234)"), 150000);
}

// Opens the demonstration device, clicks where `click` says and types 7.1 and Enter: Fq shows
// and reads MHz, so the receiver is tuned to 7.1 MHz and the frequency stored at exit.
void ExpectTypedFrequencyTunes(const std::function<void(const MainWindow&)>& click) {
    Session session("tuning");
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const MainWindow main = r.Main();
    const HWND fq = main.FrequencyEdit();
    // Fq's text "0.100000" is MHz with six decimals. Without the separator it reads 0100000, which
    // ShownFrequency gives as 100000 Hz.
    ASSERT_TRUE(WaitUntil([&] { return ShownFrequency(fq) == 100000; }));
    EXPECT_EQ(TextOf(fq), "0.100000");

    // Without this pause the click could arrive while the open's handler still runs and be
    // dropped.
    PauseForThePreviousCommand();
    click(main);
    // Typed keys go to the foreground window, so the form must hold focus before typing.
    ASSERT_EQ(GetForegroundWindow(), r.form);
    // The carriage return stands for Enter, which commits the text. 7.1 MHz is 7100000 Hz.
    TypeText("7.1\r");
    ASSERT_TRUE(WaitForLog(session, "zpxPluginNotify(0x800, 7100000, 0, 0)"))
        << Quoted(session.Log());
    EXPECT_TRUE(InOrder(session.Log(), {"SetFrequency(1, 7100000) = 1", "GetFrequency(1) = 7100000",
                                        "zpxPluginNotify(0x800, 7100000, 0, 0)"}));
    // Read back as "7.100000" after the receiver confirmed the frequency.
    EXPECT_TRUE(WaitUntil([&] { return ShownFrequency(fq) == 7100000; }))
        << "Fq shows \"" << TextOf(fq) << "\"";

    ExpectEndsByItsCloseButton(r);
    EXPECT_EQ(RegistryInt("Frequency ()"), 7100000);
    EXPECT_EQ(RegistryInt("Mode ()"), 1);
}

// A real mouse click inside Fq, 20 pixels in and 15 down.
TEST(DemoDevice, AFrequencyTypedIntoFqTunes) {
    ExpectTypedFrequencyTunes(
        [](const MainWindow& main) { RealClick(main.FrequencyEdit(), 20, 15); });
}

// The click lands at (200, 8) in DevicePanel, which is 225 wide, away from Fq, yet the typed
// digits still tune.
TEST(DemoDevice, DigitsTypedAnywhereInTheMainWindowGoToFq) {
    // A click on the device group's free corner, away from Fq.
    ExpectTypedFrequencyTunes(
        [](const MainWindow& main) { RealClick(main.DevicePanel(), 200, 8); });
}

// --- The live level ----------------------------------------------------------------------------

// One receiver with a serial, a fixed AGC word of 900 and a fixed block: span 1000, 256 samples,
// all 0 but sample 128.
std::string LiveSteering(const std::string& eeprom, const std::string& sample128) {
    // 256 comma-separated samples with only index 128 nonzero. Example: "0,0,...,0,1.0,0,...,0".
    std::string samples;
    for (int i = 0; i < 256; ++i)
        samples += (i ? "," : "") + (i == 128 ? sample128 : std::string("0"));
    // The range 100000-30000000 makes 100000 Hz the tuned lowest frequency. agc_word fixes the AGC
    // word that every block reads.
    return "receivers = 1\n"
           "receiver.0.serial = E2E00001\n"
           "receiver.0.device = K727USB\n"
           "receiver.0.range = 100000-30000000\n"
           "receiver.0.eeprom = " +
           eeprom +
           "\n"
           "agc_word = 900\n"
           "spectrum.span = 1000\n"
           "spectrum.values = " +
           samples + "\n";
}

// With these EEPROM words the default calibration is expected to be used.
const char* const kImplausibleWords = "0, 0, 0, 0, 0";

// Opens the receiver in mode 0 and waits for the gauge to read `expected` by its pixels.
struct LiveSession {
    Session session;
    Running running;
    // Stays null when the form or the gauge never appears, and ExpectReading asserts on it.
    HWND gauge = nullptr;
    Image atZero;

    LiveSession(const char* name, const std::string& steering) : session(name, steering) {
        // Stored before the start, so the open hands mode 0 to the plug-in (the 0x900 notification
        // with 0).
        WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, "Mode (E2E00001)", 0);
        running = StartListed(session);
        // On failure the constructor returns early, and the test's ASSERT on running.form reports
        // it.
        if (!running.form) return;
        gauge = WaitForWindow([&] { return running.Main().Gauge(); });
        if (!gauge) return;
        // The zero picture is taken before the open, while the gauge is certainly at rest.
        atZero = GaugeAtZero(gauge);
        running.Main().SelectDeviceRow(0);
        running.Main().ClickOpen();
    }

    void ExpectReading(int expected) {
        ASSERT_TRUE(gauge);
        GaugeReading reading;
        // Both text and bar must match at the same capture, since a bar lagging behind its text
        // would otherwise pass.
        const bool shown = WaitUntil([&] {
            reading = ReadGauge(atZero, CaptureClient(gauge));
            return reading.textValue == expected &&
                   reading.barWidth == ExpectedBarWidth(reading.backWidth, expected);
        });
        // Reports the last capture read, not the first.
        EXPECT_TRUE(shown) << "expected " << expected << ", the gauge shows text "
                           << reading.textValue << " and a bar of " << reading.barWidth << " of "
                           << reading.backWidth << " pixels";
    }
};

TEST(LiveLevel, DefaultCalibrationAtAgcWord900GivesTheRawReadingsOfThePeak) {
    LiveSession live("live-default", LiveSteering(kImplausibleWords, "1.0"));
    ASSERT_TRUE(live.running.form);
    // Two strength reads mean at least one full block has been handled.
    ASSERT_TRUE(WaitForLog(live.session, "K7GetInternalRSSI(1)", 2)) << Quoted(live.session.Log());
    const std::vector<std::string> log = live.session.Log();
    EXPECT_TRUE(InOrder(log, {"zpxPluginNotify(0x900, 0, 0, 0)"})) << "the stored mode 0";
    // Each block asks for the raw strength, then the AGC word.
    const int rssi = FindLine(log, "K7GetInternalRSSI(1)");
    // Greater than 0 so that the line before it exists.
    ASSERT_GT(rssi, 0);
    // rfind with position 0 tests that the previous line starts with GetRawSignalStrength(1).
    EXPECT_EQ(log[rssi - 1].rfind("GetRawSignalStrength(1)", 0), 0u) << log[rssi - 1];

    // A peak of 1.0 is 0 dB. 100000 below is 50 dB above it (10·log10 of 100000).
    live.ExpectReading(148); // 0 dB peak - 70.0 dB = -70 dBm
    live.session.Steer(LiveSteering(kImplausibleWords, "100000"));
    live.ExpectReading(255); // +50 dB - 70 dB = -20 dBm
    live.session.Steer(LiveSteering(kImplausibleWords, "0"));
    // All samples below the floor: -140 dBm, raw 0, the gauge exactly as at start.
    EXPECT_TRUE(WaitUntil([&] { return CaptureClient(live.gauge).pixels == live.atZero.pixels; }))
        << "the gauge did not go back to 0";
    // The close stores this receiver's values at the exit.
    ExpectEndsByItsCloseButton(live.running);
    // Stored under this receiver's serial: the mode the plug-in reported, the tuned frequency.
    EXPECT_EQ(RegistryInt("Mode (E2E00001)"), 0);
    EXPECT_EQ(RegistryInt("Frequency (E2E00001)"), 100000);
    // Nothing goes under the empty-serial names for a receiver with a serial.
    EXPECT_EQ(RegistryInt("Mode ()"), std::nullopt);
}

TEST(LiveLevel, PlausibleEepromWordsAreUsed) {
    LiveSession live("live-plausible", LiveSteering("900, 800, 500, -800, 650", "1.0"));
    ASSERT_TRUE(live.running.form);
    // The same peak of 1.0 as the default case reads 159 instead of 148, so the EEPROM words
    // replaced the default calibration.
    live.ExpectReading(159); // upper gain 650: 0 dB - 65.0 dB = -65 dBm
    ExpectEndsByItsCloseButton(live.running);
}

// --- Plug-in problems --------------------------------------------------------------------------

enum class Owner { MainWindow, ApplicationWindow };

struct PluginProblem {
    const char* name;
    // Given to StartListed as a change: nullopt removes the variable from the environment.
    std::optional<std::string> pluginPath; // ZPX_PLUGIN_PATH; nullopt: unset
    std::string title;
    std::string text;
    Owner owner;
};

void PrintTo(const PluginProblem& c, std::ostream* out) {
    *out << c.name;
}

class PluginProblemTest : public ::testing::TestWithParam<PluginProblem> {};

TEST_P(PluginProblemTest, OpenStopsWithItsMessage) {
    const PluginProblem& c = GetParam();
    Session session(c.name);
    // Every case overrides the plug-in path that Session sets, or removes it.
    Running r = StartListed(session, {{"ZPX_PLUGIN_PATH", c.pluginPath}});
    ASSERT_TRUE(r.form);
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    const auto box = WaitForMessageBox(r.process->Id());
    ExpectBox(box, c.title, c.text);
    ASSERT_TRUE(box);
    if (c.owner == Owner::MainWindow) {
        EXPECT_EQ(box->owner, r.form);
    } else {
        // The box must have an owner from this process, but one other than the main form.
        EXPECT_NE(box->owner, nullptr);
        EXPECT_NE(box->owner, r.form);
        DWORD owningProcess = 0;
        GetWindowThreadProcessId(box->owner, &owningProcess);
        EXPECT_EQ(owningProcess, r.process->Id());
    }
    ASSERT_TRUE(Answer(*box, IDOK));
    // Half a second without a box: the box just answered was the only one.
    EXPECT_TRUE(StaysTrueFor([&] { return MessageBoxWindows(r.process->Id()).empty(); }, 500))
        << "another box followed";
    // The receiver was never opened; the window stays without one.
    EXPECT_EQ(FindLine(session.Log(), "K7Open("), -1);
    // The window stays collapsed to the device part at 296, with Fq disabled.
    EXPECT_EQ(r.Main().ClientSize().cy, 296);
    EXPECT_FALSE(IsWindowEnabled(r.Main().FrequencyEdit()));
    ExpectEndsByItsCloseButton(r);
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, PluginProblemTest,
    ::testing::Values(
        PluginProblem{"version_1_4", VariantFolder("plugin-1.4"), kProgramTitle, kPluginTooOld,
                      Owner::MainWindow},
        PluginProblem{"no_search_path", std::nullopt, "Error", kPluginNotFound, Owner::MainWindow},
        PluginProblem{"no_zpxPluginNotify", VariantFolder("plugin-no-zpxPluginNotify"), "Error",
                      kPluginIncomplete, Owner::ApplicationWindow}),
    [](const auto& info) { return std::string(info.param.name); });

struct SearchPath {
    const char* name;
    std::string searchPath;                // HKLM Software\ZPX, SearchPath
    std::optional<std::string> pluginPath; // ZPX_PLUGIN_PATH
};

void PrintTo(const SearchPath& c, std::ostream* out) {
    *out << c.name;
}

class SearchPathTest : public ::testing::TestWithParam<SearchPath> {};

TEST_P(SearchPathTest, FindsThePlugin) {
    const SearchPath& c = GetParam();
    Session session(c.name);
    // The HKLM value is written after Session cleared it, so the program finds the plug-in only
    // through this case's values.
    WriteRegistryString(HKEY_LOCAL_MACHINE, kPluginKey, "SearchPath", c.searchPath);
    Running r = StartListed(session, {{"ZPX_PLUGIN_PATH", c.pluginPath}});
    ASSERT_TRUE(r.form);
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    EXPECT_TRUE(WaitForLog(session, "zpxPluginStart(")) << Quoted(session.Log());
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty());
    ExpectEndsByItsCloseButton(r);
}

// A trailing backslash or none must both work, and an empty registry value must fall back to
// ZPX_PLUGIN_PATH.
INSTANTIATE_TEST_SUITE_P(
    Plugins, SearchPathTest,
    ::testing::Values(SearchPath{"registry_with_backslash", BinFolder() + "\\", std::nullopt},
                      SearchPath{"registry_without_backslash", BinFolder(), std::nullopt},
                      SearchPath{"empty_registry_value_falls_back", "", BinFolder()}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Receiver failures -------------------------------------------------------------------------

TEST(ReceiverFailures, EepromReadFailingClosesTheReceiverAndFreesTheHeldPlugin) {
    Session session("eeprom");
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const MainWindow main = r.Main();
    // The first open leaves the plug-in loaded and initialised, held after this close.
    main.ClickClose();
    ASSERT_TRUE(WaitForLog(session, "CloseRadioDevice(1)"));

    session.Steer("fail = K7GetEEP\n");
    main.SelectDeviceRow(0);
    main.ClickOpen();
    const auto box = WaitForMessageBox(r.process->Id());
    // A missing box is recorded without stopping, so that the log and window tree go into the
    // report.
    if (!box) ADD_FAILURE() << Quoted(session.Log()) << WindowTree(r.form);
    ExpectBox(box, "Error", kEepromFailed);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->owner, r.form);
    // Counted before the answer, so the wait below looks for a new zpxPluginDone, not one from
    // earlier.
    const int donesBefore = CountLines(session.Log(), "zpxPluginDone()");
    ASSERT_TRUE(Answer(*box, IDOK));
    // The held plug-in is ended once the box is answered.
    EXPECT_TRUE(WaitForLog(session, "zpxPluginDone()", donesBefore + 1));
    const std::vector<std::string> log = session.Log();
    // Handle 2: the second open of the run.
    const int failed = FindLine(log, "K7GetEEP(2, buffer) = 0");
    ASSERT_GE(failed, 0) << Quoted(log);
    const std::vector<std::string> after(log.begin() + failed, log.end());
    // After the failed read, only the device's close follows among the radio calls.
    EXPECT_EQ(LinesStartingWith(after, kRadioCalls),
              (std::vector<std::string>{"K7GetEEP(2, buffer) = 0", "CloseRadioDevice(2) = 1"}));
    // The held plug-in was initialised by the first open: it is ended before it is freed.
    EXPECT_TRUE(InOrder(after, {"K7GetEEP(2, buffer) = 0", "zpxPluginDone()"}));
    EXPECT_EQ(main.ClientSize().cy, 296);

    // The held plug-in was freed: the next open loads and initialises it again.
    session.Steer("");
    main.SelectDeviceRow(0);
    main.ClickOpen();
    // The second tuning notification means the second open went through.
    ASSERT_TRUE(WaitForLog(session, "zpxPluginNotify(0x800,", 2));
    // Two inits: the plug-in freed after the failure was loaded again.
    EXPECT_EQ(CountLines(session.Log(), "zpxPluginInit("), 2);
    ExpectEndsByItsCloseButton(r);
}

TEST(ReceiverFailures, OpenFailingShowsItsMessage) {
    Session session("open-fails", "fail = K7Open\n");
    Running r = StartToMainWindow(session);
    ASSERT_TRUE(r.form);
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    const auto box = WaitForMessageBox(r.process->Id());
    ExpectBox(box, "Error", kOpenFailed);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->owner, r.form);
    ASSERT_TRUE(Answer(*box, IDOK));
    // The row 0 open passes null, and nothing follows its failure among the radio calls.
    EXPECT_EQ(LinesStartingWith(session.Log(), kRadioCalls),
              std::vector<std::string>{"K7Open(null) = 0"});
    EXPECT_EQ(FindLine(session.Log(), "zpxPluginInit("), -1);
    ExpectEndsByItsCloseButton(r);
}

// An open that fails before the plug-in was initialised, or with a receiver the library cannot
// describe: its box, the receiver closed again, no stored value of any receiver touched, and
// zpxPluginDone never called for a plug-in that was never initialised, not even when the program
// closes.
struct FailedOpen {
    const char* name;
    std::string steering;
    std::string text;
    std::vector<std::string> radioCalls;
};

void PrintTo(const FailedOpen& c, std::ostream* out) {
    *out << c.name;
}

// Answers the stand-in's box in K7Open once the steering is `steering`.
void ResteerInsideK7Open(const Running& r, const Session& session, const std::string& steering) {
    const auto box = WaitForMessageBox(r.process->Id());
    ASSERT_TRUE(box) << Quoted(session.Log());
    ASSERT_EQ(box->title, "K727 stand-in") << box->text;
    // Steered while K7Open is blocked, so the calls after it (K7GetEEP, K7GetInfo) see the new
    // steering.
    session.Steer(steering);
    ASSERT_TRUE(Answer(*box, IDOK));
}

// Opens the receiver of list row `row` and expects the failure `c`. When `steeringInsideK7Open`
// is set (`c` steering K7Open to show the stand-in's box), the steering becomes this text before
// the box is answered: the receiver opened is then described by the new steering.
void ExpectFailedOpen(const FailedOpen& c, int row = 0,
                      const std::string& steeringInsideK7Open = "") {
    Session session(c.name, c.steering);
    // Values stored earlier for other receivers. They must come through the failed open untouched.
    const StoredValues stored = StoreEarlierReceiverValues();
    Running r = StartListed(session);
    ASSERT_TRUE(r.form);
    r.Main().SelectDeviceRow(row);
    r.Main().ClickOpen();
    if (!steeringInsideK7Open.empty()) {
        // The fatal-failure check stops this function when the helper's ASSERT failed, since a
        // plain call would go on.
        ASSERT_NO_FATAL_FAILURE(ResteerInsideK7Open(r, session, steeringInsideK7Open));
    }
    const auto box = WaitForMessageBox(r.process->Id());
    if (!box) ADD_FAILURE() << Quoted(session.Log());
    ExpectBox(box, "Error", c.text);
    // Without the box the checks go on: what an open that went on stores is seen at the close.
    if (box) {
        EXPECT_EQ(box->owner, r.form);
        EXPECT_TRUE(Answer(*box, IDOK));
    }
    // The receiver is closed once the box is answered.
    EXPECT_TRUE(WaitUntil([&] {
        return LinesStartingWith(session.Log(), kRadioCalls) == c.radioCalls;
    })) << Quoted(session.Log());
    EXPECT_EQ(FindLine(session.Log(), "zpxPluginStart("), -1);
    EXPECT_EQ(r.Main().ClientSize().cy, 296);
    EXPECT_FALSE(IsWindowEnabled(r.Main().FrequencyEdit()));
    // An open that failed wrote nothing to the program key.
    EXPECT_EQ(ProgramKeyValues(), stored);
    ExpectEndsByItsCloseButton(r);
    // A plug-in that was never initialised is never ended, not even at the program's exit.
    EXPECT_EQ(FindLine(session.Log(), "zpxPluginDone("), -1) << Quoted(session.Log());
    // No receiver was left open for the program's close to store: it adds the window's place alone.
    StoredValues atExit = ProgramKeyValues();
    // Each erase returns 1 only when the value existed, so both position values must have been
    // written at the exit.
    EXPECT_TRUE(atExit.erase("WindowLeft") && atExit.erase("WindowTop"));
    EXPECT_EQ(atExit, stored);
}

class FailedOpenTest : public ::testing::TestWithParam<FailedOpen> {};

TEST_P(FailedOpenTest, ShowsItsBoxStoresNothingAndEndsNoUninitialisedPlugin) {
    ExpectFailedOpen(GetParam());
}

// A K7Open result of -1 fails just as 0 does. When zpxPluginInit fails, the receiver is closed
// although its description succeeded.
INSTANTIATE_TEST_SUITE_P(
    ReceiverFailures, FailedOpenTest,
    ::testing::Values(
        FailedOpen{"K7Open_fails", "fail = K7Open\n", kOpenFailed, {"K7Open(null) = 0"}},
        FailedOpen{"K7Open_negative", "open.result = -1\n", kOpenFailed, {"K7Open(null) = -1"}},
        FailedOpen{"K7GetEEP_fails",
                   "fail = K7GetEEP\n",
                   kEepromFailed,
                   {"K7Open(null) = 1", "K7GetEEP(1, buffer) = 0", "CloseRadioDevice(1) = 1"}},
        FailedOpen{"K7GetInfo_fails",
                   "fail = K7GetInfo\n",
                   kOpenFailed,
                   {"K7Open(null) = 1", "K7GetEEP(1, buffer) = 1", "K7GetInfo(1, size 196) = 0",
                    "CloseRadioDevice(1) = 1"}},
        // The library's result says nothing: the record, left unfilled here, decides.
        FailedOpen{"K7GetInfo_leaves_the_record",
                   "info.fill = 0\n",
                   kOpenFailed,
                   {"K7Open(null) = 1", "K7GetEEP(1, buffer) = 1", "K7GetInfo(1, size 196) = 1",
                    "CloseRadioDevice(1) = 1"}},
        FailedOpen{"K7GetInfo_empty_range",
                   "receiver.0.range = 7000000-7000000\n",
                   kOpenFailed,
                   {"K7Open(null) = 1", "K7GetEEP(1, buffer) = 1", "K7GetInfo(1, size 196) = 1",
                    "CloseRadioDevice(1) = 1"}},
        FailedOpen{"zpxPluginInit_fails",
                   "fail = zpxPluginInit\n",
                   "Unable to initialize software demodulator.",
                   {"K7Open(null) = 1", "K7GetEEP(1, buffer) = 1", "K7GetInfo(1, size 196) = 1",
                    "CloseRadioDevice(1) = 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The receiver K7A01234 is opened, and the library then describes another one.
TEST(ReceiverFailures, ADescriptionWithAnotherSerialFailsTheOpen) {
    // Row 1 opens K7A01234. The steering set inside K7Open then renames that receiver's serial, so
    // K7GetInfo describes K7A09999.
    ExpectFailedOpen({"K7GetInfo_another_serial",
                      "message_box = K7Open\n",
                      kOpenFailed,
                      {"K7Open(\"K7A01234\") = 1", "K7GetEEP(1, buffer) = 1",
                       "K7GetInfo(1, size 196) = 1", "CloseRadioDevice(1) = 1"}},
                     1, "receiver.1.serial = K7A09999\n");
}

// The library's result of K7GetInfo says nothing: a receiver whose record it filled opens and is
// tuned although it returned 0.
TEST(ReceiverFailures, AFilledDescriptionOpensWhateverK7GetInfoReturns) {
    Session session("info-result-0", "info.result = 0\n");
    // Stored beforehand, so the open tunes to 7100000 instead of the lowest frequency.
    WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, "Frequency ()", 7100000);
    Running r = StartListed(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenDemoDevice(r, session)) << Quoted(session.Log());
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty()) << "the open showed a box";
    // K7GetInfo returns 0, yet power, tuning and the plug-in's start all follow.
    EXPECT_TRUE(InOrder(session.Log(), {"K7GetInfo(1, size 196) = 0", "SetPower(1, 1) = 1",
                                        "SetFrequency(1, 7100000) = 1", "GetFrequency(1) = 7100000",
                                        "zpxPluginStart(host, block, callback, 0)",
                                        "zpxPluginNotify(0x800, 7100000, 0, 0)"}));
    EXPECT_EQ(FindLine(session.Log(), "radio info mismatch"), -1) << Quoted(session.Log());
    const HWND fq = r.Main().FrequencyEdit();
    EXPECT_TRUE(WaitUntil([&] { return ShownFrequency(fq) == 7100000 && IsWindowEnabled(fq); }))
        << "Fq shows \"" << TextOf(fq) << "\"";
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(r.Main().PluginPanel()); }))
        << "the plug-in's panel is not shown";
    ExpectEndsByItsCloseButton(r);
    // The frequency is read back before the close, and that read-back value is stored.
    EXPECT_TRUE(InOrder(session.Log(), {"GetFrequency(1) = 7100000", "CloseRadioDevice(1) = 1"}));
    EXPECT_EQ(RegistryInt("Frequency ()"), 7100000);
}

TEST(ReceiverFailures, AStoredFrequencyAboveTheRangeTunesToTheTop) {
    Session session("above-range");
    // 40000000 lies above the demonstration device's top of 30000000.
    WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, "Frequency ()", 40000000);
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form) << Quoted(session.Log());
    // Tuned to the range's top, not rejected or set to the lowest.
    EXPECT_TRUE(
        InOrder(session.Log(), {"SetFrequency(1, 30000000) = 1", "GetFrequency(1) = 30000000",
                                "zpxPluginNotify(0x800, 30000000, 0, 0)"}));
    const HWND fq = r.Main().FrequencyEdit();
    EXPECT_TRUE(WaitUntil([&] { return ShownFrequency(fq) == 30000000; }))
        << "Fq shows \"" << TextOf(fq) << "\"";
    ExpectEndsByItsCloseButton(r);
    EXPECT_EQ(RegistryInt("Frequency ()"), 30000000);
}

TEST(ReceiverFailures, AReadBackOutsideTheRangeWritesTheModeButNotTheFrequency) {
    // GetFrequency reports 50000000, above the range, whatever was set.
    Session session("readback", "frequency_readback = 50000000\n");
    WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, "Frequency ()", 7000000);
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    r.Main().ClickClose();
    ASSERT_TRUE(WaitForLog(session, "CloseRadioDevice(1)"));
    // Closed as the operator sees it: the form is back to the device part alone.
    EXPECT_TRUE(WaitUntil([&] { return r.Main().ClientSize().cy == 296; }));
    EXPECT_EQ(RegistryInt("Mode ()"), 1);
    // The stored 7000000 survives because the out-of-range read-back is not written, while Mode
    // is.
    EXPECT_EQ(RegistryInt("Frequency ()"), 7000000) << "the stored value was replaced";
    ExpectEndsByItsCloseButton(r);
}

} // namespace
