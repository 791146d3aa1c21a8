// The driver proven against a small program of its own (DriverTarget.cpp): each helper that the
// levelbench tests rely on finds, clicks, types, reads and answers what the program really does.

#include "Driver.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// The key the target writes all its values under, the same path as its own kKey.
const char* const kTargetKey = "Software\\LevelbenchE2E\\Target";

// The target program is expected beside the test executable.
std::string TargetExe() {
    return ExeFolder() + "\\e2e_driver_target.exe";
}

class DriverTest : public ::testing::Test {
protected:
    // Deleting the key before each test means that a value left by an earlier run cannot satisfy a
    // wait; deleting it after leaves nothing behind.
    void SetUp() override { DeleteRegistryKey(HKEY_CURRENT_USER, kTargetKey); }
    void TearDown() override { DeleteRegistryKey(HKEY_CURRENT_USER, kTargetKey); }

    // nullopt until the target has written the value.
    std::optional<std::string> Value(const char* name) {
        return ReadRegistryString(HKEY_CURRENT_USER, kTargetKey, name);
    }

    TempFolder folder_{"driver"};
};

TEST_F(DriverTest, StartsWithItsEnvironmentAndWorkingFolder) {
    // Set in this process so the child would inherit it; the nullopt entry in the Environment must
    // remove it, so the target reports "<unset>".
    SetEnvironmentVariableA("E2E_TARGET_ABSENT", "inherited");
    Process target(TargetExe(), folder_.Path().string(),
                   {{"E2E_TARGET_ECHO", "hello there"}, {"E2E_TARGET_ABSENT", std::nullopt}});
    // Cleared as soon as the child has started, so that later tests do not inherit it.
    SetEnvironmentVariableA("E2E_TARGET_ABSENT", nullptr);
    ASSERT_TRUE(target.Started()) << target.WhyNotRunning();
    // The target writes its Echo, Absent and WorkingFolder values before it creates this window,
    // so once the window shows they can be read.
    ASSERT_TRUE(WaitForTopLevel(target.Id(), "E2ETargetForm", "E2E target"));
    EXPECT_EQ(Value("Echo"), "hello there");
    EXPECT_EQ(Value("Absent"), "<unset>");
    EXPECT_EQ(Value("WorkingFolder"), folder_.Path().string());
}

TEST_F(DriverTest, ReadsAnErrorBoxWithoutMainWindowAndTheExitCode) {
    Process target(TargetExe(), folder_.Path().string(), {{"E2E_TARGET_MODE", "error-box"}});
    // In error-box mode the box is the only window the target ever shows.
    const auto box = WaitForMessageBox(target.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Target error");
    EXPECT_EQ(box->text, "Something went wrong.\nThe target ends.");
    EXPECT_EQ(box->icon, BoxIcon::Error) << ToString(box->icon);
    EXPECT_EQ(box->owner, nullptr);
    EXPECT_EQ(box->ButtonTexts(), std::vector<std::string>{"OK"});
    EXPECT_EQ(box->defaultButton, IDOK);
    // The box is the only visible top-level window of the program.
    EXPECT_EQ(TopLevelWindows(target.Id()), std::vector<HWND>{box->window});
    ASSERT_TRUE(Answer(*box, IDOK));
    // MessageBoxA returns and WinMain then returns 0.
    EXPECT_EQ(target.WaitForExit(), 0u);
}

TEST_F(DriverTest, ClicksAWindowlessButtonAndAnswersTheQuestion) {
    Process target(TargetExe(), folder_.Path().string(), {});
    const HWND form = WaitForTopLevel(target.Id(), "E2ETargetForm");
    ASSERT_TRUE(form);
    const HWND panel =
        WaitForWindow([&] { return FindChildAt(form, "E2ETargetPanel", 10, 12, 200, 100); });
    ASSERT_TRUE(panel);

    // (10, 10) lies outside the button's rectangle (20, 30)–(100, 54), so the panel only counts a
    // miss and shows no box.
    Click(panel, 10, 10); // beside the button
    ASSERT_TRUE(WaitUntil([&] { return Value("Misses") == "1"; }));
    EXPECT_TRUE(MessageBoxWindows(target.Id()).empty());

    // Inside the button; the box text repeats the coordinates the panel received, proving that the
    // click arrived at exactly these client coordinates.
    Click(panel, 40, 42);
    const auto box = WaitForMessageBox(target.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Target question");
    EXPECT_EQ(box->text, "Clicked at 40,42.\nQuit?");
    EXPECT_EQ(box->icon, BoxIcon::Question) << ToString(box->icon);
    // The panel passes GetParent of itself, the form, as the box's owner.
    EXPECT_EQ(box->owner, form);
    EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"&Yes", "&No"}));
    // MB_DEFBUTTON2 makes No the default.
    EXPECT_EQ(box->defaultButton, IDNO);
    ASSERT_TRUE(Answer(*box, IDYES));
    // The answer goes to PostQuitMessage, and its wParam becomes the exit code: IDYES.
    EXPECT_EQ(target.WaitForExit(), DWORD(IDYES));
}

TEST_F(DriverTest, TypesIntoTheActivatedWindow) {
    Process target(TargetExe(), folder_.Path().string(), {});
    const HWND form = WaitForTopLevel(target.Id(), "E2ETargetForm");
    ASSERT_TRUE(form);
    const HWND panel = WaitForWindow([&] { return FindChild(form, "E2ETargetPanel"); });
    ASSERT_TRUE(panel);
    // (250, 150) is inside the form but outside the panel, which covers 10..210 by 12..112, so the
    // form itself takes the focus.
    RealClick(form, 250, 150); // activates the window, outside the panel
    ASSERT_TRUE(WaitForFocus(form));
    EXPECT_EQ(FocusOf(panel), form) << "the focus of the panel's thread";
    EXPECT_FALSE(WaitForFocus(panel, 300)) << "the panel never takes the focus";
    TypeText("-42a.\r");
    // The value is written only on Enter, and the '\r' is not added to it.
    ASSERT_TRUE(WaitUntil([&] { return Value("Typed").has_value(); }));
    EXPECT_EQ(Value("Typed"), "-42a.");
}

TEST_F(DriverTest, CapturesTheScreenAndSavesABitmap) {
    Process target(TargetExe(), folder_.Path().string(), {});
    const HWND form = WaitForTopLevel(target.Id(), "E2ETargetForm");
    ASSERT_TRUE(form);
    const HWND panel = WaitForWindow([&] { return FindChild(form, "E2ETargetPanel"); });
    ASSERT_TRUE(panel);
    Image image;
    // Polled until the panel is painted: (5, 5) shows the panel's colour, clear of the button.
    ASSERT_TRUE(WaitUntil([&] {
        image = CaptureClient(panel);
        return !image.Empty() && image.At(5, 5) == Rgb(RGB(10, 120, 200));
    }));
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 100);
    // FillRect leaves out the rectangle's right and bottom edges, so (99, 53) is the last button
    // pixel and x = 100 is panel.
    EXPECT_EQ(image.At(20, 30), Rgb(RGB(200, 40, 40)));   // the button's first pixel
    EXPECT_EQ(image.At(99, 53), Rgb(RGB(200, 40, 40)));   // its last
    EXPECT_EQ(image.At(100, 53), Rgb(RGB(10, 120, 200))); // the panel beside it
    const std::string path = ExeFolder() + "\\driver-target-panel.bmp";
    ASSERT_TRUE(SaveBmp(image, path));
    EXPECT_TRUE(FileExists(path));
}

TEST_F(DriverTest, KillsAProgramThatDoesNotEnd) {
    DWORD id = 0;
    // A handle of the test's own, made with DuplicateHandle, lets it wait for the process after
    // the Process object is gone.
    HANDLE handle = nullptr;
    {
        Process target(TargetExe(), folder_.Path().string(), {{"E2E_TARGET_MODE", "hang"}});
        ASSERT_TRUE(WaitForTopLevel(target.Id(), "E2ETargetForm"));
        // In hang mode the program keeps running, so a short wait times out.
        EXPECT_EQ(target.WaitForExit(300), std::nullopt);
        id = target.Id();
        DuplicateHandle(GetCurrentProcess(), target.Handle(), GetCurrentProcess(), &handle, 0,
                        FALSE, DUPLICATE_SAME_ACCESS);
    } // the destructor kills it
    ASSERT_TRUE(handle);
    EXPECT_EQ(WaitForSingleObject(handle, 5000), WAIT_OBJECT_0);
    CloseHandle(handle);
    // Not even a hidden window of the killed program remains.
    EXPECT_TRUE(TopLevelWindows(id, true).empty());
}

TEST_F(DriverTest, SaysWhyAProgramDoesNotRun) {
    // The missing file fails every creation attempt (kCreationAttempts is 3) with error 2.
    Process missing(ExeFolder() + "\\no-such-program.exe", folder_.Path().string(), {});
    EXPECT_FALSE(missing.Started());
    EXPECT_EQ(missing.WhyNotRunning(),
              "not started: CreateProcess failed 3 times, the last with error 2 (File not found.)");

    Process target(TargetExe(), folder_.Path().string(), {{"E2E_TARGET_MODE", "hang"}});
    ASSERT_TRUE(WaitForTopLevel(target.Id(), "E2ETargetForm")) << target.WhyNotRunning();
    EXPECT_EQ(target.WhyNotRunning(), "");
    // Kill's exit code 0xDEAD is 57005 in decimal, which is what WhyNotRunning reports.
    target.Kill(); // its exit code 0xDEAD
    EXPECT_EQ(target.WhyNotRunning(), "ended with exit code 57005 (0x0000DEAD)");
}

TEST(CallLogLines, FiltersByPrefixAndFindsInOrder) {
    const std::vector<std::string> log{"K7Open(null) = 1", "callback(0x110B, 1, 2, samples)",
                                       "K7GetEEP(1, buffer) = 1", "K7Open(\"X\") = 0"};
    // "callback(" matches neither prefix, and the matching lines keep their order.
    EXPECT_EQ(LinesStartingWith(log, {"K7Open(", "K7GetEEP("}),
              (std::vector<std::string>{log[0], log[2], log[3]}));
    EXPECT_EQ(FindLine(log, "K7Open("), 0);
    EXPECT_EQ(FindLine(log, "K7Open(", 1), 3);
    EXPECT_EQ(FindLine(log, "SetPower("), -1);
}

// A line counts only once its '\n' has arrived: a trailing "\r" alone or a partial call is
// dropped, and a '\r' inside a line is kept.
TEST(CallLogLines, TakesOnlyTheLinesWrittenToTheirEnd) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"K7Open(null) = 1\r\n", {"K7Open(null) = 1"}},
        {"K7Open(null) = 1\r\nK7GetEEP(1, buf", {"K7Open(null) = 1"}},
        {"K7Open(null) = 1\r\nK7GetEEP(1, buffer) = 1\r", {"K7Open(null) = 1"}},
        {"K7Open(\"X\") = 0\nSetPower(1, 1) = 1\n", {"K7Open(\"X\") = 0", "SetPower(1, 1) = 1"}},
        {"\r\n\r\nzpx", {"", ""}},
        {"a\rb\r\n", {"a\rb"}},
    };
    // PrintToString names the input text of a failing case.
    for (const auto& c : cases)
        EXPECT_EQ(CompleteLines(c.text), c.lines) << ::testing::PrintToString(c.text);
}

} // namespace
