#pragma once
// Drives a Windows program from outside, as its user would: starts it as a process of its own with
// a chosen environment and working folder, finds its windows, clicks and types, reads and answers
// its message boxes, reads the registry, the stand-ins' call logs and the screen. Every wait has a
// timeout, and a started program that is still running when its Process object goes is killed.

#include "SysUtils.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

constexpr DWORD kWaitMs = 15000;

// --- Files and folders ----------------------------------------------------------------------

std::string ExeFolder();
std::string Backslashed(std::string path);
// The file exists and no program holds it open any more: a program's write of it has ended.
bool FileWritten(const std::string& path);
bool CopyInto(const std::string& file, const std::string& folder);

// Polls until `condition` holds or the timeout passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kWaitMs);
// Polls `condition` for `ms`; true when it held at every poll. The check that nothing happens
// for a while: no further window, message box or log line.
bool StaysTrueFor(const std::function<bool()>& condition, DWORD ms);

// --- Processes -------------------------------------------------------------------------------

// Environment changes for a started program: a value sets the variable, nullopt removes it.
using Environment = std::map<std::string, std::optional<std::string>>;

class Process {
public:
    Process(const std::string& exe, const std::string& workingFolder,
            const Environment& environment);
    ~Process(); // kills the program when it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    bool Running() const;
    // Why the program does not run: the attempts to create it and the last one's error with the
    // system's text, or the exit code it ended with; empty while it runs.
    std::string WhyNotRunning() const;
    // The exit code, or nullopt when the program still runs after the timeout.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = kWaitMs);
    void Kill();

private:
    PROCESS_INFORMATION info_{};
    HANDLE job_ = nullptr;
    static constexpr int kCreationAttempts = 3;
    int creationAttempts_ = 0;
    DWORD creationError_ = ERROR_SUCCESS;
};

// --- Windows ---------------------------------------------------------------------------------

std::string ClassOf(HWND window);
std::string TextOf(HWND window);
bool IsShowing(HWND window);
// The program's top-level windows, visible ones only unless `all`.
std::vector<HWND> TopLevelWindows(DWORD processId, bool all = false);
// A visible top-level window of the program with this class and/or title (null: any).
HWND FindTopLevel(DWORD processId, const char* className, const char* title = nullptr);
HWND WaitForTopLevel(DWORD processId, const char* className, const char* title = nullptr,
                     DWORD timeoutMs = kWaitMs);
// A window's rectangle in the client coordinates of `reference` (an ancestor or the screen when
// null).
RECT RectIn(HWND window, HWND reference);
RECT ClientRectOnScreen(HWND window);
// Every descendant of `parent` (depth first).
std::vector<HWND> Descendants(HWND parent);
// The descendant of this class whose rectangle in `parent`'s client coordinates is exactly
// left, top, width, height (a control placed by a layout).
HWND FindChildAt(HWND parent, const char* className, int left, int top, int width, int height);
HWND FindChild(HWND parent, const char* className);
// Polls `find` until it gives a window or the timeout passes.
HWND WaitForWindow(const std::function<HWND()>& find, DWORD timeoutMs = kWaitMs);

// --- Input -----------------------------------------------------------------------------------

// A left click at client coordinates of `window`, posted as mouse move, press and release.
// Windowless controls are clicked through the window they are drawn on.
void Click(HWND window, int x, int y);
// The same through the system's input queue: the window's top level is brought to the front and
// the cursor moved there, so activation and focus follow as for a user's click.
void RealClick(HWND window, int x, int y);
// The cursor moved to a point of the screen through the system's input queue.
void MoveMouseTo(POINT screen);
// A double click the same way: two presses within the system's double-click time.
void RealDoubleClick(HWND window, int x, int y);
// A drag the same way: the left button pressed at `from` (client coordinates of `window`), the
// mouse moved to `to` in small steps, the button released there.
void RealDrag(HWND window, POINT from, POINT to);
// Keys through the input queue, to the window that has the focus. Digits, letters, '.', '-' and
// "\r" (Enter) are supported.
void TypeText(const std::string& text);
void PressKey(WORD virtualKey, bool extended = false);
bool BringToFront(HWND topLevel);
// The window with the keyboard focus in the thread that owns `window` (of any process), or null.
HWND FocusOf(HWND window);
// Waits until `window` has the keyboard focus and its top-level window is the foreground one, so
// that the keys typed next reach it.
bool WaitForFocus(HWND window, DWORD timeoutMs = kWaitMs);

// --- Messages --------------------------------------------------------------------------------

// Sends a message to a window of another program from a thread of its own, so that the caller
// can answer what the program shows while it handles the message (a message box). The future
// gives the program's reply, or nullopt when it gave none within the timeout.
std::future<std::optional<LRESULT>> SendInBackground(HWND window, UINT msg, WPARAM wParam,
                                                     LPARAM lParam, DWORD timeoutMs = kWaitMs);

// --- Message boxes ---------------------------------------------------------------------------

enum class BoxIcon { None, Error, Question, Warning, Information, Unknown };
const char* ToString(BoxIcon icon);

struct BoxButton {
    int id;
    std::string text;
    HWND window;
};

struct MessageBoxView {
    HWND window = nullptr;
    HWND owner = nullptr;
    std::string title;
    std::string text;
    BoxIcon icon = BoxIcon::None;
    std::vector<BoxButton> buttons;
    int defaultButton = 0; // the control id, IDOK, IDYES, ...
    std::vector<std::string> ButtonTexts() const;
};

// The program's visible dialog windows (message boxes are of class "#32770").
std::vector<HWND> MessageBoxWindows(DWORD processId);
MessageBoxView ReadMessageBox(HWND box);
std::optional<MessageBoxView> WaitForMessageBox(DWORD processId, DWORD timeoutMs = kWaitMs);
// Presses the button with this id (IDOK, IDYES, IDNO, ...); false when the box has none.
bool Answer(const MessageBoxView& box, int buttonId);

// --- Registry --------------------------------------------------------------------------------

void DeleteRegistryKey(HKEY root, const std::string& path);
std::optional<DWORD> ReadRegistryDword(HKEY root, const std::string& path, const std::string& name);
std::optional<std::string> ReadRegistryString(HKEY root, const std::string& path,
                                              const std::string& name);
void WriteRegistryDword(HKEY root, const std::string& path, const std::string& name, DWORD value);
void WriteRegistryString(HKEY root, const std::string& path, const std::string& name,
                         const std::string& value);
std::vector<std::string> RegistryValueNames(HKEY root, const std::string& path);

// --- Call logs -------------------------------------------------------------------------------

// The lines of a log that a running program appends to, without their line ends. A line's write
// may reach a reader in parts: a last line not yet ended is still being written and is left out.
std::vector<std::string> CompleteLines(const std::string& text);
// The lines that start with one of the prefixes, in order.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& prefixes);
// Index of the first line at or after `from` that starts with `prefix`, or -1.
int FindLine(const std::vector<std::string>& lines, const std::string& prefix, int from = 0);

// --- Pictures --------------------------------------------------------------------------------

// Pixels as 0x00RRGGBB, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    bool Empty() const { return pixels.empty(); }
};

uint32_t Rgb(COLORREF color); // a COLORREF (0x00BBGGRR) as 0x00RRGGBB
Image CaptureScreen(const RECT& screenRect);
Image CaptureClient(HWND window); // what the screen shows of the window's client area
// The window's client area once two captures 100 ms apart agree (at most 3 s).
Image SettledCapture(HWND window);
// Whether a picture shows more than one colour: a window shown but not yet painted shows one.
bool ShowsMoreThanOneColour(const Image& image);
// The settled capture once it shows more than one colour: the window has been painted.
Image PaintedCapture(HWND window);
Image Crop(const Image& image, const RECT& rect);
bool SaveBmp(const Image& image, const std::string& path);

} // namespace e2e
