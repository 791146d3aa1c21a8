// The main window's Help and About buttons, driven from outside: the About box with the program's
// version and picture, closed with OK; Help without a help file beside the program; Help with
// the file opening the HTML Help viewer, twice.

#include "Expectations.h"
#include "Fixture.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// The caption bar's button panel: 92 x 16, Help at 1, About at 29 (each 14 high, from top 1).
HWND CaptionButtons(HWND form) {
    for (HWND window : Descendants(form)) {
        const RECT r = RectIn(window, form);
        if (r.right - r.left == 92 && r.bottom - r.top == 16 && r.top < 10) return window;
    }
    return nullptr;
}

// A click on a caption button once the main form takes input again (no box or dialog of the
// command before holds it).
void ClickCaptionButton(HWND form, int x) {
    WaitUntil([&] { return IsWindowEnabled(form) != FALSE; });
    Click(CaptionButtons(form), x, 1 + 7);
}

void ClickHelp(HWND form) {
    ClickCaptionButton(form, 1 + 13);
}

void ClickAbout(HWND form) {
    ClickCaptionButton(form, 29 + 14);
}

// levelbench started to its main window with the caption buttons on it.
Running StartLevelbench(const Session& session, const std::string& folder = BinFolder()) {
    Running s = StartToMainWindow(session, {}, folder);
    if (s.form && !CaptionButtons(s.form)) s.form = nullptr;
    return s;
}

HWND WaitForAbout(DWORD processId) {
    return WaitForWindow([&] {
        for (HWND window : TopLevelWindows(processId))
            if (TextOf(window) == "About") return window;
        return HWND(nullptr);
    });
}

TEST(About, ShowsTheVersionOfTheProgramsResourceAndItsPictureAndOkClosesIt) {
    Session session("about");
    Running s = StartLevelbench(session);
    ASSERT_TRUE(s.form);

    for (int round = 0; round < 2; ++round) { // each About is a new box that goes again
        ClickAbout(s.form);
        const HWND about = WaitForAbout(s.process->Id());
        ASSERT_TRUE(about) << "round " << round;
        EXPECT_FALSE(IsWindowEnabled(s.form)) << "the About box is modal";
        // Placed at the centre of the main form.
        const RECT box = RectIn(about, nullptr), form = RectIn(s.form, nullptr);
        EXPECT_LE(std::abs((box.left + box.right) - (form.left + form.right)), 2);
        EXPECT_LE(std::abs((box.top + box.bottom) - (form.top + form.bottom)), 2);
        const Image shown = PaintedCapture(about);
        ASSERT_EQ(shown.width, 368);
        ASSERT_EQ(shown.height, 130);

        // The version label at 262, 31 (90 x 14) on the form's colour: its ink is as wide as the
        // version text "major.minorpatch" in Arial -11, not the design-time "Version".
        const RECT ver{262, 31, 352, 45};
        const auto [first, last] = InkColumns(shown, ver, 0x424242);
        ASSERT_GE(first, 0) << "the version label shows nothing";
        const int inkWidth = last - first + 1;
        const int expected = TextWidth(E2E_VERSION_TEXT, "Arial", -11);
        EXPECT_LE(std::abs(inkWidth - expected), 2)
            << "ink " << inkWidth << " px, \"" << E2E_VERSION_TEXT << "\" " << expected
            << " px, \"Version\" " << TextWidth("Version", "Arial", -11) << " px";

        // The picture at 12, 30: its level bar (rows 25 to 28, columns 2 to 20) is green.
        EXPECT_EQ(shown.At(12 + 10, 30 + 26), 0x00A000u);
        EXPECT_EQ(shown.At(12 + 25, 30 + 26), 0x424242u);

        // OK (150, 98, 68 x 22 on the client panel) closes the box and frees the main window.
        const HWND panel = FindChildAt(about, nullptr, 0, 0, 368, 130);
        ASSERT_TRUE(panel);
        WaitUntil([&] { return GetForegroundWindow() == about; });
        Click(panel, 150 + 34, 98 + 11);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about) || !IsWindowVisible(about); }));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(s.form) != FALSE; }));
    }
    ExpectEndsByItsCloseButton(s);
}

TEST(Help, WithoutTheHelpFileBesideTheProgramNamesItsFullPath) {
    Session session("help-missing");
    TempFolder program("help-missing-program");
    PrepareProgramFolder(program.Path().string(),
                         {BinFolder() + "\\levelcore.dll", BinFolder() + "\\QVK7270API.dll"});
    Running s = StartLevelbench(session, program.Path().string());
    ASSERT_TRUE(s.form);

    for (int round = 0; round < 2; ++round) {
        ClickHelp(s.form);
        const auto box = WaitForMessageBox(s.process->Id());
        ASSERT_TRUE(box) << "round " << round;
        EXPECT_EQ(box->title, "Error");
        EXPECT_EQ(box->text, "Unable to load help file '" + program.File("levelbench.chm") + "'.");
        EXPECT_EQ(box->icon, BoxIcon::Error);
        EXPECT_EQ(box->owner, s.form);
        ASSERT_TRUE(Answer(*box, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return MessageBoxWindows(s.process->Id()).empty(); }));
    }
    ExpectEndsByItsCloseButton(s);
}

// Started by a path relative to the starter's folder, into another working folder: the help file
// is looked for beside the program's own file, not where the command line's first word points.
TEST(Help, ARelativeLaunchLooksBesideTheProgramsOwnFile) {
    Session session("help-relative");
    char current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(sizeof current, current), 0u);
    const std::string name = "help-relative-" + std::to_string(GetCurrentProcessId());
    const std::string folder = std::string(current) + "\\" + name;
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    struct Remove {
        std::string folder;
        ~Remove() {
            for (const char* file : {"levelbench.exe", "levelcore.dll", "QVK7270API.dll"})
                DeleteFileA((folder + "\\" + file).c_str());
            RemoveDirectoryA(folder.c_str());
        }
    } remove{folder};
    PrepareProgramFolder(folder,
                         {BinFolder() + "\\levelcore.dll", BinFolder() + "\\QVK7270API.dll"});

    Running s;
    s.process = std::make_unique<Process>(name + "\\levelbench.exe",
                                          session.Folder().Path().string(), session.Variables());
    ASSERT_TRUE(s.process->Started()) << s.process->WhyNotRunning();
    s.form = WaitForMainWindow(s.process->Id());
    ASSERT_TRUE(s.form);
    ClickHelp(s.form);
    const auto box = WaitForMessageBox(s.process->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Unable to load help file '" + folder + "\\levelbench.chm'.");
    ASSERT_TRUE(Answer(*box, IDOK));
    ExpectEndsByItsCloseButton(s);
}

// The HTML Help viewer's windows of the program (Wine's and Windows' viewer use this class).
std::vector<HWND> HelpViewers(DWORD processId) {
    std::vector<HWND> viewers;
    for (HWND window : TopLevelWindows(processId))
        if (ClassOf(window) == "HH Parent") viewers.push_back(window);
    return viewers;
}

TEST(Help, WithTheHelpFileOpensOneViewerAndASecondHelpShowsItAgain) {
    Session session("help-present");
    ASSERT_TRUE(FileExists(BinFolder() + "\\levelbench.chm"));
    Running s = StartLevelbench(session);
    ASSERT_TRUE(s.form);

    ClickHelp(s.form);
    ASSERT_TRUE(WaitUntil([&] { return HelpViewers(s.process->Id()).size() == 1; }))
        << "no help viewer; message boxes: " << MessageBoxWindows(s.process->Id()).size();
    const HWND viewer = HelpViewers(s.process->Id()).front();
    // The help file's own title, which the viewer sets once it has read the file.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(viewer) == "levelbench Help"; }))
        << "viewer title: \"" << TextOf(viewer) << "\"";

    ClickHelp(s.form);
    // A second viewer or an error box would show within this time.
    EXPECT_TRUE(StaysTrueFor(
        [&] {
            return HelpViewers(s.process->Id()) == std::vector<HWND>{viewer} &&
                   MessageBoxWindows(s.process->Id()).empty();
        },
        2000));
    EXPECT_EQ(HelpViewers(s.process->Id()), std::vector<HWND>{viewer});
    EXPECT_TRUE(MessageBoxWindows(s.process->Id()).empty());

    // Closing the program closes the viewer with it and the program ends normally.
    ExpectEndsByItsCloseButton(s);
    EXPECT_FALSE(IsWindow(viewer));
}

// --- Help with stand-ins for the HTML Help control --------------------------------------------

// Wine's load order of the HTML Help control for levelbench.exe while the object lives ("native"
// prefers the stand-in beside the program, "" disables the control).
class HelpControlOrder {
public:
    explicit HelpControlOrder(const std::string& order) {
        WriteRegistryString(HKEY_CURRENT_USER, kKey + std::string("\\DllOverrides"), "hhctrl.ocx",
                            order);
    }
    ~HelpControlOrder() { DeleteRegistryKey(HKEY_CURRENT_USER, kKey); }

private:
    static constexpr const char* kKey = "Software\\Wine\\AppDefaults\\levelbench.exe";
};

// A copy of levelbench with its libraries and the help file, and `extra` beside it.
void PrepareHelpFolder(const TempFolder& program, const std::vector<std::string>& extra) {
    std::vector<std::string> files = {BinFolder() + "\\levelcore.dll",
                                      BinFolder() + "\\QVK7270API.dll",
                                      BinFolder() + "\\levelbench.chm"};
    files.insert(files.end(), extra.begin(), extra.end());
    PrepareProgramFolder(program.Path().string(), files);
}

std::vector<std::string> HelpCalls(const Session& session) {
    return LinesStartingWith(session.Log(), {"hhctrl", "HtmlHelpA("});
}

TEST(HelpControl, LoadedAndInitialisedOnceAndAtExitClosedUninitialisedThenFreed) {
    Session session("help-control");
    TempFolder program("help-control-program");
    PrepareHelpFolder(program, {VariantFolder("hhctrl-logging") + "\\hhctrl.ocx"});
    HelpControlOrder order("native");
    const Running s = StartToMainWindow(session, {}, program.Path().string());
    ASSERT_TRUE(s.form);

    const std::string display =
        "HtmlHelpA(null, \"" + program.File("levelbench.chm") + "\", 0x0, 0x0)";
    for (int round = 1; round <= 2; ++round) {
        ClickHelp(s.form);
        ASSERT_TRUE(WaitUntil([&] {
            return LinesStartingWith(HelpCalls(session), {display}).size() == size_t(round);
        })) << "round "
            << round << ", viewers " << HelpViewers(s.process->Id()).size() << ", boxes "
            << MessageBoxWindows(s.process->Id()).size() << ", calls:\n"
            << ::testing::PrintToString(HelpCalls(session));
    }
    EXPECT_TRUE(MessageBoxWindows(s.process->Id()).empty());
    ExpectEndsByItsCloseButton(s);
    EXPECT_EQ(
        HelpCalls(session),
        (std::vector<std::string>{"hhctrl loaded", "HtmlHelpA(null, null, 0x1C, cookie address)",
                                  display, display, "HtmlHelpA(null, null, 0x12, 0x0)",
                                  "HtmlHelpA(null, null, 0x1D, 0x5A17)", "hhctrl freed"}));
}

struct HelpControlProblem {
    const char* name;
    std::vector<std::string> extra; // beside the program
    const char* loadOrder;          // Wine's, for the control
    std::string text;
    std::vector<std::string> calls; // of the stand-in, per request
};

void PrintTo(const HelpControlProblem& c, std::ostream* out) {
    *out << c.name;
}

class HelpControlProblemTest : public ::testing::TestWithParam<HelpControlProblem> {};

TEST_P(HelpControlProblemTest, EveryRequestTriesAgainAndShowsItsMessage) {
    const HelpControlProblem& c = GetParam();
    Session session(c.name);
    TempFolder program(std::string(c.name) + "-program");
    PrepareHelpFolder(program, c.extra);
    HelpControlOrder order(c.loadOrder);
    const Running s = StartToMainWindow(session, {}, program.Path().string());
    ASSERT_TRUE(s.form);

    std::vector<std::string> calls;
    for (int round = 1; round <= 2; ++round) {
        ClickHelp(s.form);
        const auto box = WaitForMessageBox(s.process->Id());
        ASSERT_TRUE(box) << "round " << round;
        EXPECT_EQ(box->title, "Error");
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->icon, BoxIcon::Error);
        EXPECT_EQ(box->owner, s.form);
        ASSERT_TRUE(Answer(*box, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return MessageBoxWindows(s.process->Id()).empty(); }));
        calls.insert(calls.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(HelpCalls(session), calls) << "round " << round;
    }
    ExpectEndsByItsCloseButton(s);
    EXPECT_EQ(HelpCalls(session), calls) << "nothing is left to close at exit";
    EXPECT_TRUE(HelpViewers(s.process->Id()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, HelpControlProblemTest,
    ::testing::Values(
        HelpControlProblem{"help-control-disabled",
                           {},
                           "",
                           "Unable to load HTML Help component required to view help.",
                           {}},
        HelpControlProblem{"help-control-without-HtmlHelpA",
                           {VariantFolder("hhctrl-no-entry") + "\\hhctrl.ocx"},
                           "native",
                           "Unable to initialise HTML Help component requred to view help.",
                           {"hhctrl loaded", "hhctrl freed"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

} // namespace
