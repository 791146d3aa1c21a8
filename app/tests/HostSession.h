// levelbench started on a steered session with the demonstration device open, for the tests of
// the plug-in host and of the receiver commands.
#pragma once

#include "Levelbench.h"

#include <memory>
#include <string>
#include <vector>

namespace host_test {

using namespace e2e;

inline int Count(const std::vector<std::string>& log, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : log)
        n += line.rfind(prefix, 0) == 0;
    return n;
}

inline bool Contains(const std::vector<std::string>& log, const std::string& prefix) {
    return Count(log, prefix) > 0;
}

// levelbench started on the steered session, its main window shown and the receivers listed.
struct Listed {
    explicit Listed(const Session& session) : process(session.Start()) {
        if (!process->Started()) return;
        form = WaitForMainWindow(process->Id());
        listed = form && WaitUntil([&] { return Contains(session.Log(), "K7GetRadioList2("); });
    }
    MainWindow Main() const { return MainWindow(form); }
    // Ends the program through its Close button; true when it ended by itself.
    bool Exit() {
        Main().ClickExit();
        const auto code = process->WaitForExit();
        return code && *code == 0;
    }
    std::unique_ptr<Process> process;
    HWND form = nullptr;
    bool listed = false;
};

// levelbench started on the steered session with the demonstration device open.
struct OpenDemo : Listed {
    explicit OpenDemo(const Session& session) : Listed(session) {
        if (!listed) return;
        Main().SelectDeviceRow(0);
        Main().ClickOpen();
        opened = WaitUntil([&] { return Contains(session.Log(), "zpxPluginNotify(0x800,"); });
    }
    bool opened = false;
};

} // namespace host_test
