// The window zpxPluginStart returns is embedded only when it is the plug-in's own: the stand-in
// returns on demand levelbench's own main window, one of its controls or the desktop, and the
// program must treat that as no window, keeping every window of its own where it was.
#include "Fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace e2e;

struct ForeignWindow {
    const char* name;
    const char* steering; // plugin.window
};

void PrintTo(const ForeignWindow& c, std::ostream* out) {
    *out << c.name;
}

class ForeignStartWindowTest : public ::testing::TestWithParam<ForeignWindow> {};

TEST_P(ForeignStartWindowTest, IsNotEmbedded) {
    const ForeignWindow& c = GetParam();
    Session session(c.name, std::string("plugin.window = ") + c.steering + "\n");
    const Running app = StartListed(session);
    ASSERT_TRUE(app.form);
    const HWND form = app.form;
    const MainWindow main = app.Main();
    std::map<HWND, HWND> parents;
    for (HWND window : Descendants(form))
        parents[window] = GetParent(window);
    RECT placed{};
    GetWindowRect(form, &placed);

    ASSERT_TRUE(OpenDemoDevice(app, session));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(main.FrequencyEdit()) != FALSE; }));
    ASSERT_TRUE(HasLine(session.Log(), "zpxPluginStart(host, block, callback, 0) returned 0x"));

    // The form stays a top-level window of its size; no window of it changed its parent.
    EXPECT_EQ(GetAncestor(form, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsWindowVisible(form));
    RECT now{};
    GetWindowRect(form, &now);
    EXPECT_EQ(now.left, placed.left);
    EXPECT_EQ(now.top, placed.top);
    EXPECT_EQ(main.ClientSize().cx, 496);
    EXPECT_EQ(main.ClientSize().cy, 296) << "the form grew for a window it should not embed";
    EXPECT_FALSE(IsWindowVisible(main.PluginPanel()));
    for (const auto& [window, parent] : parents) {
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(GetParent(window), parent) << ClassOf(window) << " was moved";
    }
    // The receiver is open as with a plug-in that returns no window.
    EXPECT_TRUE(HasLine(session.Log(), "zpxPluginNotify(0x300, 1, "));

    const auto code = app.Exit();
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0u);
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, "WindowLeft"), DWORD(placed.left));
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, "WindowTop"), DWORD(placed.top));
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, "Frequency ()"), 100000u);
}

INSTANTIATE_TEST_SUITE_P(Windows, ForeignStartWindowTest,
                         ::testing::Values(ForeignWindow{"host_window", "host"},
                                           ForeignWindow{"host_control", "host-child"},
                                           ForeignWindow{"desktop", "desktop"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
