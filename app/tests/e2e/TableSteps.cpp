/*
 * Helpers that drive levelbench from outside for the table tests: they start it with the
 * demonstration device open, find the table groups by their place in the main form, click and read
 * button captions by pixel colour, fill in the common file dialogs, and build or read CAL text.
 * StartWithDemoDevice reports failure by leaving `form` null, so each caller checks it first.
 * OpenTable and SaveTable each click a button of the file group, answer the dialog that follows
 * and then wait for its visible effect.
 */
#include "TableSteps.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace e2e {

bool WaitForLog(const Session& session, const std::string& prefix) {
    return WaitUntil([&] { return !LinesStartingWith(session.Log(), {prefix}).empty(); });
}

Running StartWithDemoDevice(const Session& session) {
    Running r;
    r.process = session.Start();
    // Each early return leaves `form` null, the one sign of failure that callers assert on.
    if (!r.process->Started()) return r;
    r.form = WaitForMainWindow(r.process->Id());
    if (!r.form) return r;
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    // The open counts as done only once a log line with this prefix appears; if WaitUntil gives
    // up, the form is dropped so the caller's check fails.
    if (!WaitForLog(session, "zpxPluginNotify(0x800,")) r.form = nullptr;
    return r;
}

HWND TableFilePanel(HWND form) {
    // Found by its bounds in the form rather than by class, so moving or resizing the group in the
    // form breaks this lookup.
    return FindChildAt(form, nullptr, 8, 170, 225, 51);
}
HWND FrequencyPanel(HWND form) {
    return FindChildAt(form, nullptr, 237, 32, 245, 189);
}

void ClickAt(HWND window, int x, int y) {
    // Pauses 300 ms before each click.
    Sleep(300);
    Click(window, x, y);
}

bool ButtonTextIn(HWND panel, int left, int top, int width, uint32_t color) {
    const Image image = CaptureClient(panel);
    // Scans inside a 2-pixel margin, rows top+2 to top+18. For left 8 and width 50 that is columns
    // 10 to 55.
    for (int y = top + 2; y < top + 19; ++y)
        for (int x = left + 2; x < left + width - 2; ++x)
            if (image.At(x, y) == color) return true;
    return false;
}

bool AnswerFileDialog(DWORD processId, const char* title, const std::string& path,
                      std::string* proposed) {
    const HWND dialog = WaitForTopLevel(processId, "#32770", title);
    if (!dialog) return false;
    HWND name = GetDlgItem(dialog, 0x47C); // the file name box of the Explorer-style dialog
    if (!name) name = GetDlgItem(dialog, 0x480);
    if (!name) return false;
    if (proposed) *proposed = TextOf(name);
    // WM_SETTEXT is sent, so the name is in place before OK is posted.
    SendMessageA(name, WM_SETTEXT, 0, LPARAM(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 LPARAM(GetDlgItem(dialog, IDOK)));
    // Success means the dialog window is gone; a name the dialog refuses keeps it open, and this
    // returns false once WaitUntil gives up.
    return WaitUntil([&] { return !IsWindow(dialog); });
}

std::string PointLine(long long hz, const std::vector<int>& tenths) {
    // For instance, hz 7000000 with levels {-1000, -999} gives ".7000000 0 -1000 -999 \r\n". Tests
    // compare saved files byte for byte, so this exact layout matters, trailing space included.
    std::string line = "." + std::to_string(hz) + " 0";
    for (int t : tenths)
        line += " " + std::to_string(t);
    return line + " \r\n";
}

std::string ReadFile(const std::string& path) {
    std::string text;
    // Binary mode keeps the CRLF line ends; a file that cannot be opened yields an empty string.
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        fclose(f);
    }
    return text;
}

void OpenTable(const Running& r, const std::string& file) {
    // The centre of the 50 x 21 Open button at 61, 24 in the file group.
    ClickAt(TableFilePanel(r.form), 61 + 25, 24 + 10);
    ASSERT_TRUE(AnswerFileDialog(r.process->Id(), "Open S-Meter Calibration Table", file));
    // A failed ASSERT here returns from this helper only, not from the calling test.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(FrequencyPanel(r.form)) != FALSE; }));
}

void SaveTable(const Running& r, const std::string& file) {
    // The centre of the Save button at 114, 24.
    ClickAt(TableFilePanel(r.form), 114 + 25, 24 + 10);
    ASSERT_TRUE(AnswerFileDialog(r.process->Id(), "Save S-Meter Calibration Table", file));
    ASSERT_TRUE(WaitUntil([&] { return FileExists(file); }));
}

} // namespace e2e
