#pragma once
// levelbench as its tests meet it: where the program and the stand-ins lie, a session with its
// own steering file and call log, the main window and the places of its controls, and readings
// of what the window shows (the gauge, the tuned frequency, a line of text).

#include "Driver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

inline const char* const kProgramTitle = "V-Eruve Zorararoda for QV-K727";
inline const char* const kProgramKey = "Software\\Quorvane\\V-eruve Zorararoda for K727";
inline const char* const kPluginKey = "Software\\ZPX";

std::string BinFolder();                            // levelbench.exe, levelcore.dll, the stand-ins
std::string VariantFolder(const std::string& name); // variants of the stand-ins and levelcore
std::string LevelbenchExe();

// One run's surroundings: a temporary folder with the steering file and the call log, a clean
// program key (and no plug-in search path in HKLM), the variables levelbench is started with.
class Session {
public:
    explicit Session(const std::string& name, const std::string& steering = "");
    ~Session();

    void Steer(const std::string& steering) const; // the stand-ins read it at their next call
    std::vector<std::string> Log() const { return CompleteLines(ReadFileBytes(logPath_)); }
    const TempFolder& Folder() const { return folder_; }
    // K7SIM_STEERING, K7SIM_LOG, ZPX_PLUGIN_PATH = bin/, and the changes given.
    Environment Variables(const Environment& changes = {}) const;
    // levelbench.exe started from `programFolder` (bin/ by default) in the session's folder.
    std::unique_ptr<Process> Start(const Environment& changes = {},
                                   const std::string& programFolder = BinFolder()) const;

private:
    TempFolder folder_;
    std::string steeringPath_;
    std::string logPath_;
};

// A folder holding a copy of levelbench.exe and the given libraries (full paths).
void PrepareProgramFolder(const std::string& folder, const std::vector<std::string>& libraries);

// The main form: a visible top-level window with the program title that is no dialog.
HWND FindMainWindow(DWORD processId);
HWND WaitForMainWindow(DWORD processId, DWORD timeoutMs = kWaitMs);

// The window tree under `root`: class, rectangle in `root`'s client coordinates, visible and
// enabled flags, one window a line (for failure messages).
std::string WindowTree(HWND root);

// A user's pause before the next click or command: the command before it has ended. The program
// may still be inside that command's handler, handling queued messages itself and ignoring
// commands meanwhile, which no window shows; a command given then would be lost unseen.
void PauseForThePreviousCommand();

// The main form's controls by their layout (client coordinates of the main form).
struct MainWindow {
    HWND form = nullptr;
    explicit MainWindow(HWND form) : form(form) {}
    HWND OuterPanel() const;    // znPanel1, the whole client area
    HWND DevicePanel() const;   // DevPanel, 8, 32, 225, 133
    HWND DeviceGrid() const;    // K7Devs, the grid on MenuPanel
    HWND FrequencyEdit() const; // Fq, on FP at 245, 250, 177, 30
    HWND Gauge() const;         // G, on SP at 16, 254, 209, 19
    HWND PluginPanel() const;   // DMP, 8, 292, 480, 203
    HWND TitleButtons() const;  // ButtonPanel, the 92-pixel group on the caption bar
    void ClickOpen() const;     // BSelect on DevPanel
    void ClickClose() const;    // BClose on DevPanel
    void ClickRefresh() const;  // znSpeedButton6 on DevPanel
    void ClickExit() const;     // znSpeedButton5 "Close" on znPanel1
    void ClickMinimize() const; // znSpeedButton2 on the caption bar
    void SelectDeviceRow(int row) const;
    SIZE ClientSize() const;
};

// The tuned frequency as the edit shows it, in Hz (its text at 1 Hz resolution without the
// decimal separator), or -1 when the text is no such number.
long long ShownFrequency(HWND frequencyEdit);

// What a gauge shows, judged against a picture of the same gauge at 0.
struct GaugeReading {
    int barLeft = -1;   // first column of the value bar, -1 when there is none
    int barWidth = 0;   // value bar, pixels
    int backWidth = 0;  // back bar, pixels (from the picture at 0)
    int textValue = -1; // the number the text shows, best match among 0 to 255; -1 when none
};
GaugeReading ReadGauge(const Image& atZero, const Image& now);
// The picture of `gauge` at 0 for ReadGauge, once the gauge is on the screen: a capture taken
// before the window reached the screen shows a single colour across its middle.
Image GaugeAtZero(HWND gauge);
// The bar width the gauge draws for `value` on a back bar of `backWidth` (halves to even).
int ExpectedBarWidth(int backWidth, int value, int min = 0, int max = 255);

// The calibrated level that the gauge shows over its bars ("-73.0 dBm" in the middle of the back
// bar, while a table is open), read by comparing its pixels with each level's text drawn there;
// nullopt when it shows none.
std::optional<double> ReadGaugeDbm(const Image& gauge);

// Columns [first, last] of the pixels in `rect` that differ from `background`; {-1, -1} when none.
std::pair<int, int> InkColumns(const Image& image, const RECT& rect, uint32_t background);
// The width of a text drawn in a font of the given face and height.
int TextWidth(const std::string& text, const char* face, int height, bool bold = false);

} // namespace e2e
