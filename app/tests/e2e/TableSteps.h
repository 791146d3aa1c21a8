#pragma once
// Steps of the table workflow shared by its end-to-end tests: levelbench started with the
// demonstration device open, the table groups of the main form, clicks on their buttons, the file
// dialogs answered, CAL files written and read back.

#include "Levelbench.h"

#include <memory>
#include <string>
#include <vector>

namespace e2e {

inline constexpr uint32_t kLime = 0x00FF00;
inline constexpr uint32_t kGrey = 0x808080;

struct Running {
    std::unique_ptr<Process> process;
    HWND form = nullptr;
    MainWindow Main() const { return MainWindow(form); }
};

bool WaitForLog(const Session& session, const std::string& prefix);

// levelbench started with the demonstration device open and its live level running.
Running StartWithDemoDevice(const Session& session);

// The main form's table groups by their layout.
HWND TableFilePanel(HWND form);
HWND FrequencyPanel(HWND form);

// A click after a short pause (the program settles between steps as after a user's move).
void ClickAt(HWND window, int x, int y);

// Whether the button at left, top (75 x 21 in the frequency group, 50 x 21 in the file group)
// shows its caption in `color`.
bool ButtonTextIn(HWND panel, int left, int top, int width, uint32_t color);

// Types `path` into the program's file dialog of this title and confirms it; `proposed` gets the
// name the dialog offered.
bool AnswerFileDialog(DWORD processId, const char* title, const std::string& path,
                      std::string* proposed = nullptr);

// One CAL point line: frequency, then the 256 levels in tenths of a dB.
std::string PointLine(long long hz, const std::vector<int>& tenths);
std::string ReadFile(const std::string& path);

// Opens `file` through Open and its dialog; saves the table through Save and its dialog.
void OpenTable(const Running& r, const std::string& file);
void SaveTable(const Running& r, const std::string& file);

} // namespace e2e
