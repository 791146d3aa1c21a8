// The release as an operator meets it: levelbench started from the unpacked zip, with only the
// maker's radio API library (the stand-in) beside it and the plug-in found through the
// environment variable, opens the demonstration device.

#include "Fixture.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// The unpacked release folder. It is RELEASE_FOLDER_RELATIVE, passed through Backslashed, joined
// with a backslash to the test executable's folder.
std::string Unpacked() {
    return ExeFolder() + "\\" + Backslashed(RELEASE_FOLDER_RELATIVE);
}

TEST(Release, UnpackedWithOnlyTheStandInsOpensTheDemoDevice) {
    const std::string program = Unpacked() + "\\unpacked\\" + RELEASE_NAME;
    const std::string plugins = Unpacked() + "\\plugin";
    ASSERT_TRUE(FileExists(program + "\\levelbench.exe")) << program;
    ASSERT_TRUE(FileExists(plugins + "\\K727Demod.zpx")) << plugins;

    Session session("release");
    // ZPX_PLUGIN_PATH points at the separate plugin folder, because the program folder was checked
    // to hold levelbench but the plug-in lies elsewhere. If r.form is unset, the failure reports
    // how many message boxes the process has open, since such a box could be what kept the window
    // from appearing.
    const Running r = StartListed(session, {{"ZPX_PLUGIN_PATH", plugins}}, program);
    ASSERT_TRUE(r.form) << "no main window or no receivers listed; boxes: "
                        << MessageBoxWindows(r.process->Id()).size();
    ASSERT_TRUE(OpenDemoDevice(r, session)) << "the demonstration device was not opened";
    const std::vector<std::string> log = session.Log();
    const std::vector<std::string> expected = {"K7Open(null) = 1",
                                               "K7GetEEP(1, buffer) = 1",
                                               "K7GetInfo(1, size 196) = 1",
                                               "zpxPluginInit(256, \"levelbench\"",
                                               "SetPower(1, 1) = 1",
                                               "SetFrequency(1, 100000) = 1",
                                               "GetFrequency(1) = 100000",
                                               "zpxPluginStart(host",
                                               "radio info check: 0 mismatches",
                                               "zpxPluginNotify(0x800, 100000, 0, 0)"};
    // Index just past the last match. Each expected line must be found after the one before it,
    // and other log lines may sit between them.
    int at = 0;
    for (const std::string& line : expected) {
        const int found = FindLine(log, line, at);
        // The log printed on failure leaves out lines beginning "callback(" (rfind at position 0
        // tests the prefix), which keeps the listing readable.
        ASSERT_GE(found, 0) << "missing, in order: " << line << "; log:" << [&] {
            std::string all;
            for (const std::string& l : log)
                if (l.rfind("callback(", 0) != 0) all += "\n  " + l;
            return all;
        }();
        at = found + 1;
    }
    // The run must end with no message box left open and an exit code of 0.
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty());
    EXPECT_EQ(r.Exit(), 0u);
}

} // namespace
