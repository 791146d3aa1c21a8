/*
 * Helpers for the end-to-end tests: files and folders, polling waits, starting and ending the
 * program under test, finding its windows, synthetic mouse and keyboard input, reading message
 * boxes, the registry, log lines and screen pictures. WaitUntil is the loop most of the other
 * waiting helpers build on, and it pumps this process's own messages while it polls. A Process
 * starts suspended, is placed in a kill-on-close job, and only then resumes. Captures give Image
 * pixels as 0xRRGGBB, the same form Rgb gives, and these are what icon recognition, Crop and
 * SaveBmp work with.
 */
#include "Driver.h"

#include "Modules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace e2e {

// --- Files and folders ----------------------------------------------------------------------

std::string ExeFolder() {
    const std::string folder = ExtractFilePath(ModuleFileName());
    // Drops the last character, so callers add "\\name" themselves. On an empty folder, size() - 1
    // wraps to npos and substr(0, npos) returns the empty string.
    return folder.substr(0, folder.size() - 1);
}

std::string Backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool FileWritten(const std::string& path) {
    // An open that shares nothing fails while the writer still has the file open.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing file fails here as well, so false means either not there yet or still open.
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

bool CopyInto(const std::string& file, const std::string& folder) {
    // With no separator, npos + 1 wraps to 0 and the whole string is the name. For example,
    // "a\\b.cal" gives "b.cal", and "b.cal" stays "b.cal".
    const std::string name = file.substr(file.find_last_of("\\/") + 1);
    // FALSE lets the copy overwrite a file of the same name already in the folder.
    return CopyFileA(file.c_str(), (folder + "\\" + name).c_str(), FALSE) != 0;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        // The condition is checked before the deadline, so it is evaluated at least once even with
        // a zero timeout.
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
        // Our own windows (none in most tests) keep working while we wait.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Between checks: 15 ms plus whatever time the condition itself takes.
        Sleep(15);
    }
}

bool StaysTrueFor(const std::function<bool()>& condition, DWORD ms) {
    // Returns true only after the whole period passes with every check true. A single false check
    // ends the wait early and gives false.
    return !WaitUntil([&] { return !condition(); }, ms);
}

// --- Processes -------------------------------------------------------------------------------

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The caller's environment with the changes applied, as a block of NAME=VALUE strings.
std::string EnvironmentBlock(const Environment& changes) {
    // Windows environment names ignore case, so entries are merged by the upper-cased name; names
    // keeps the spelling last given for each key.
    std::map<std::string, std::string> variables; // by upper-cased name
    std::map<std::string, std::string> names;
    if (char* strings = GetEnvironmentStringsA()) {
        for (const char* p = strings; *p; p += std::strlen(p) + 1) {
            const std::string entry = p;
            const size_t equals = entry.find('=', 1); // "=C:=C:\..." entries start with '='
            if (equals == std::string::npos) continue;
            const std::string name = entry.substr(0, equals);
            variables[Upper(name)] = entry.substr(equals + 1);
            names[Upper(name)] = name;
        }
        FreeEnvironmentStringsA(strings);
    }
    // A change with no value removes the variable. Its stale entry in names is never read, because
    // the output loop walks variables only.
    for (const auto& [name, value] : changes) {
        if (value) {
            variables[Upper(name)] = *value;
            names[Upper(name)] = name;
        } else {
            variables.erase(Upper(name));
        }
    }
    std::string block;
    // The map's order puts the names in sorted order of their upper-cased form.
    for (const auto& [key, value] : variables)
        block += names[key] + "=" + value + '\0';
    // The block ends with an extra terminator after the last NAME=VALUE string.
    block += '\0';
    return block;
}

// The system's text for an error code (GetLastError), without its line end.
std::string SystemErrorText(DWORD error) {
    char text[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, text, sizeof text, nullptr);
    // The system text ends in a CR LF; both are trimmed from the end.
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        --length;
    return length > 0 ? std::string(text, length) : "no text for this error";
}

} // namespace

Process::Process(const std::string& exe, const std::string& workingFolder,
                 const Environment& environment) {
    std::string block = EnvironmentBlock(environment);
    // The path is quoted so that a folder with spaces is still read as a single argument.
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Wine may fail a creation before any of the program has run (seen once, rarely, on a busy
    // machine): a program that cannot be created is tried again a few times, and when every
    // attempt fails the last one's error is kept for WhyNotRunning.
    for (creationAttempts_ = 1;; ++creationAttempts_) {
        // CREATE_SUSPENDED keeps the program from running any code until it has been put in the
        // job below. commandLine.data() is writable because CreateProcessA may change the buffer
        // it is given.
        if (CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                           CREATE_SUSPENDED, block.data(), workingFolder.c_str(), &startup, &info_))
            break;
        creationError_ = GetLastError();
        // Clearing info_ leaves no stale handles for Running, WaitForExit or the destructor to
        // use.
        info_ = {};
        // After the last failed attempt the constructor returns with no process; WhyNotRunning
        // then reports the attempt count and the last error.
        if (creationAttempts_ == kCreationAttempts) return;
        Sleep(200);
    }
    // A job that ends the program with the test even when the test itself dies.
    job_ = CreateJobObjectA(nullptr, nullptr);
    if (job_) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        AssignProcessToJobObject(job_, info_.hProcess);
    }
    // Resumed only after the job assignment, so the program and anything it starts belong to the
    // job from its first instruction.
    ResumeThread(info_.hThread);
}

Process::~Process() {
    // Kill runs before the handles are closed, because it needs hProcess. Closing job_ afterwards
    // also ends the process through the kill-on-close limit.
    Kill();
    if (info_.hThread) CloseHandle(info_.hThread);
    if (info_.hProcess) CloseHandle(info_.hProcess);
    if (job_) CloseHandle(job_);
}

bool Process::Running() const {
    // A zero timeout makes this a poll: WAIT_TIMEOUT means the process has not yet signalled its
    // end.
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

std::string Process::WhyNotRunning() const {
    if (!Started())
        return "not started: CreateProcess failed " + std::to_string(creationAttempts_) +
               " times, the last with error " + std::to_string(creationError_) + " (" +
               SystemErrorText(creationError_) + ")";
    // A running process gives the empty string.
    if (Running()) return {};
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    char hex[16];
    // The hex form makes codes easy to read. For example, Kill's 0xDEAD shows as "57005
    // (0x0000DEAD)".
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    return "ended with exit code " + std::to_string(code) + " (" + hex + ")";
}

std::optional<DWORD> Process::WaitForExit(DWORD timeoutMs) {
    if (!info_.hProcess) return std::nullopt;
    // This polls through WaitUntil rather than blocking, so the test's own windows keep processing
    // messages while the program shuts down.
    const bool ended = WaitUntil(
        [&] { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
    // Both "never started" and "still running at the timeout" give nullopt.
    if (!ended) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

void Process::Kill() {
    if (!Running()) return;
    // 0xDEAD as the exit code tells a killed program apart from one that exited on its own. The
    // wait of up to 10 s lets the end take effect before the handles are closed.
    TerminateProcess(info_.hProcess, 0xDEAD);
    WaitForSingleObject(info_.hProcess, 10000);
}

// --- Windows ---------------------------------------------------------------------------------

std::string ClassOf(HWND window) {
    char name[256];
    const int length = GetClassNameA(window, name, sizeof name);
    // A failed GetClassNameA returns 0, which gives the empty string.
    return std::string(name, length > 0 ? length : 0);
}

std::string TextOf(HWND window) {
    DWORD_PTR length = 0;
    // SMTO_ABORTIFHUNG and the 5 s limit keep a hung program from stalling the test; any failure
    // gives the empty string.
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    // The extra byte holds the terminator WM_GETTEXT writes.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        return {};
    // The copied count can differ from the earlier length if the text changed between the two
    // messages; the smaller value is kept.
    text.resize(std::min<size_t>(copied, length));
    return text;
}

bool IsShowing(HWND window) {
    // IsWindow rejects a handle whose window has already been destroyed, such as a dialog that
    // closed.
    return window && IsWindow(window) && IsWindowVisible(window);
}

namespace {

struct WindowSearch {
    DWORD processId;
    // True to collect hidden top-level windows as well as visible ones.
    bool all;
    std::vector<HWND> found;
};

// Window enumeration callbacks are __stdcall, which a lambda does not convert to on i686.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
    auto& s = *reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Returning TRUE continues the enumeration, so every window of the process is collected, not
    // just the first.
    if (owner == s.processId && (s.all || IsWindowVisible(window))) s.found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, bool all) {
    WindowSearch search{processId, all, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopLevel(DWORD processId, const char* className, const char* title) {
    for (HWND window : TopLevelWindows(processId)) {
        // A null class name or title matches any window. The first match in enumeration order is
        // returned.
        if (className && ClassOf(window) != className) continue;
        if (title && TextOf(window) != title) continue;
        return window;
    }
    return nullptr;
}

HWND WaitForTopLevel(DWORD processId, const char* className, const char* title, DWORD timeoutMs) {
    return WaitForWindow([&] { return FindTopLevel(processId, className, title); }, timeoutMs);
}

RECT RectIn(HWND window, HWND reference) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // The RECT is passed as its two corner POINTs, turned from screen coordinates into the client
    // coordinates of reference.
    MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT ClientRectOnScreen(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindChildAt(HWND parent, const char* className, int left, int top, int width, int height) {
    for (HWND child : Descendants(parent)) {
        if (className && ClassOf(child) != className) continue;
        const RECT r = RectIn(child, parent);
        // Only an exact match of position and size counts. For example, the copy dialog's receiver
        // list must be at 8,44 in the form's client area and be 170 by 105.
        if (r.left == left && r.top == top && r.right - r.left == width &&
            r.bottom - r.top == height)
            return child;
    }
    return nullptr;
}

HWND FindChild(HWND parent, const char* className) {
    for (HWND child : Descendants(parent))
        if (ClassOf(child) == className) return child;
    return nullptr;
}

HWND WaitForWindow(const std::function<HWND()>& find, DWORD timeoutMs) {
    HWND found = nullptr;
    // The last result of find is kept, so a timeout gives nullptr.
    WaitUntil([&] { return (found = find()) != nullptr; }, timeoutMs);
    return found;
}

// --- Input -----------------------------------------------------------------------------------

void Click(HWND window, int x, int y) {
    // Client coordinates of window; MAKELPARAM keeps only 16 bits of each.
    const LPARAM at = MAKELPARAM(x, y);
    // Posted rather than sent: the real cursor never moves, focus is not changed, and the call
    // returns before the program has handled the click.
    PostMessageA(window, WM_MOUSEMOVE, 0, at);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(window, WM_LBUTTONUP, 0, at);
}

bool BringToFront(HWND topLevel) {
    SetForegroundWindow(topLevel);
    // SetForegroundWindow can be refused, so the result is whether the window became foreground
    // within 3 s.
    return WaitUntil([&] { return GetForegroundWindow() == topLevel; }, 3000);
}

namespace {

void SendMouse(DWORD flags, int screenX = 0, int screenY = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        // Absolute input uses 0 to 65535 across the primary screen. For example, on a 1024-wide
        // screen x = 512 gives MulDiv(512, 65535, 1023) = 32800, and x = 1023 gives 65535.
        input.mi.dx = MulDiv(screenX, 65535, w - 1);
        input.mi.dy = MulDiv(screenY, 65535, h - 1);
    }
    SendInput(1, &input, sizeof input);
}

} // namespace

void MoveMouseTo(POINT screen) {
    // SetCursorPos places the cursor at once; the absolute move event also makes the program
    // receive the movement as input.
    SetCursorPos(screen.x, screen.y);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen.x, screen.y);
}

void RealClick(HWND window, int x, int y) {
    // SendInput goes to whatever is under the cursor on screen, so the target's top-level window
    // is brought forward first.
    BringToFront(GetAncestor(window, GA_ROOT));
    POINT at{x, y};
    ClientToScreen(window, &at);
    MoveMouseTo(at);
    // These pauses let the program see the move, the press and the release as separate messages.
    Sleep(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(30);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(30);
}

void RealDoubleClick(HWND window, int x, int y) {
    RealClick(window, x, y);
    // This second press comes about 90 ms after the first click, close enough for the two to count
    // as a double click.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(30);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(30);
}

void RealDrag(HWND window, POINT from, POINT to) {
    ClientToScreen(window, &from);
    ClientToScreen(window, &to);
    MoveMouseTo(from);
    Sleep(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(100);
    constexpr int kSteps = 10;
    // Ten intermediate positions reached by integer division. From (0,0) to (100,50), step 3 is at
    // (30,15) and step 10 ends exactly at the target.
    for (int i = 1; i <= kSteps; ++i) {
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, from.x + (to.x - from.x) * i / kSteps,
                  from.y + (to.y - from.y) * i / kSteps);
        Sleep(30);
    }
    SendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(30);
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // This reads the focus of the window's GUI thread, which may be a different window; nullptr if
    // the thread's information cannot be read.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool WaitForFocus(HWND window, DWORD timeoutMs) {
    return WaitUntil(
        [&] {
            // Needs both the keyboard focus and its top-level window being foreground, since typed
            // input goes to the foreground thread.
            return FocusOf(window) == window &&
                   GetForegroundWindow() == GetAncestor(window, GA_ROOT);
        },
        timeoutMs);
}

void PressKey(WORD virtualKey, bool extended) {
    INPUT keys[2]{};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = virtualKey;
        // The scan code is sent along with the virtual key for programs that read it. The extended
        // flag is for keys such as the arrows.
        key.ki.wScan = WORD(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
        key.ki.dwFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    }
    // Press and release go in one SendInput call, so no other input can fall between them.
    keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    Sleep(20);
}

void TypeText(const std::string& text) {
    for (const char c : text) {
        // Virtual-key codes of digits and letters equal their upper-case ASCII codes. Letters are
        // pressed without Shift, so their case comes from the keyboard state.
        if (c >= '0' && c <= '9')
            PressKey(WORD(c));
        else if (std::isalpha(static_cast<unsigned char>(c)))
            PressKey(WORD(std::toupper(static_cast<unsigned char>(c))));
        else if (c == '.')
            PressKey(VK_OEM_PERIOD);
        else if (c == '-')
            PressKey(VK_OEM_MINUS);
        else if (c == '\r' || c == '\n')
            PressKey(VK_RETURN);
    }
}

// --- Messages --------------------------------------------------------------------------------

std::future<std::optional<LRESULT>> SendInBackground(HWND window, UINT msg, WPARAM wParam,
                                                     LPARAM lParam, DWORD timeoutMs) {
    // Runs on another thread so the test can go on while the message is handled, for example when
    // it opens a modal loop. The future holds nullopt on timeout or failure. A future from
    // std::async blocks in its destructor until the send is finished.
    return std::async(std::launch::async, [=]() -> std::optional<LRESULT> {
        DWORD_PTR reply = 0;
        if (!SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_NORMAL, timeoutMs, &reply))
            return std::nullopt;
        return LRESULT(reply);
    });
}

// --- Message boxes ---------------------------------------------------------------------------

const char* ToString(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None:
        return "none";
    case BoxIcon::Error:
        return "error";
    case BoxIcon::Question:
        return "question";
    case BoxIcon::Warning:
        return "warning";
    case BoxIcon::Information:
        return "information";
    case BoxIcon::Unknown:
        return "unknown";
    }
    // Reached only for values outside the enumeration.
    return "?";
}

std::vector<std::string> MessageBoxView::ButtonTexts() const {
    std::vector<std::string> texts;
    for (const BoxButton& b : buttons)
        texts.push_back(b.text);
    return texts;
}

std::vector<HWND> MessageBoxWindows(DWORD processId) {
    std::vector<HWND> boxes;
    for (HWND window : TopLevelWindows(processId))
        if (ClassOf(window) == "#32770") boxes.push_back(window);
    return boxes;
}

namespace {

// Renders a system icon at the size of the control twice, on black and on white: the pixels
// equal in both are the icon's opaque ones.
int IconMismatches(const Image& shown, LPCSTR iconName) {
    const HICON icon = LoadIconA(nullptr, iconName);
    // -1 means no judgement: the icon could not be loaded, or nothing was captured.
    if (!icon || shown.Empty()) return -1;
    const int w = shown.width, h = shown.height;
    Image renders[2];
    const HDC screen = GetDC(nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        const HDC dc = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, HBRUSH(GetStockObject(pass ? WHITE_BRUSH : BLACK_BRUSH)));
        DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
        BITMAPINFO info{};
        // A negative height gives a top-down DIB, in the same row order as the capture.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        renders[pass].width = w;
        renders[pass].height = h;
        renders[pass].pixels.resize(size_t(w) * h);
        // The bitmap is deselected before GetDIBits, which must not read a bitmap that is selected
        // into a device context.
        SelectObject(dc, old);
        GetDIBits(dc, bitmap, 0, h, renders[pass].pixels.data(), &info, DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    ReleaseDC(nullptr, screen);
    int opaque = 0, mismatches = 0;
    for (size_t i = 0; i < shown.pixels.size(); ++i) {
        const uint32_t a = renders[0].pixels[i] & 0xFFFFFF, b = renders[1].pixels[i] & 0xFFFFFF;
        if (a != b) continue;
        ++opaque;
        if ((shown.pixels[i] & 0xFFFFFF) != a) ++mismatches;
    }
    // For example, 700 opaque pixels with 21 that differ give 30, or 3 %.
    return opaque == 0 ? -1 : mismatches * 1000 / opaque; // per mille of the opaque pixels
}

// Which standard icon the control shows, judged by its pixels on the screen.
BoxIcon IconShown(HWND control) {
    if (!IsShowing(control)) return BoxIcon::None;
    const Image shown = CaptureClient(control);
    struct Candidate {
        BoxIcon icon;
        LPCSTR name;
    };
    const Candidate candidates[] = {{BoxIcon::Error, IDI_HAND},
                                    {BoxIcon::Question, IDI_QUESTION},
                                    {BoxIcon::Warning, IDI_EXCLAMATION},
                                    {BoxIcon::Information, IDI_ASTERISK}};
    BoxIcon best = BoxIcon::Unknown;
    // Strictly below 50 per mille. The lowest score wins, and on a tie the candidate listed
    // earlier stays. With no candidate under the limit the result is Unknown.
    int bestScore = 50; // at most 5 % of the opaque pixels may differ
    for (const Candidate& c : candidates) {
        const int score = IconMismatches(shown, c.name);
        if (score >= 0 && score < bestScore) {
            bestScore = score;
            best = c.icon;
        }
    }
    return best;
}

} // namespace

MessageBoxView ReadMessageBox(HWND box) {
    MessageBoxView view;
    view.window = box;
    view.owner = GetWindow(box, GW_OWNER);
    view.title = TextOf(box);
    HWND textControl = nullptr;
    // Only the box's direct children are walked, in Z order.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string cls = ClassOf(child);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        const int id = GetDlgCtrlID(child);
        // Hidden buttons are left out, so buttons lists only what the operator can click.
        if (cls == "Button" && (style & WS_VISIBLE)) {
            view.buttons.push_back({id, TextOf(child), child});
            const LONG kind = style & BS_TYPEMASK;
            if (kind == BS_DEFPUSHBUTTON) view.defaultButton = id;
        } else if (cls == "Static") {
            if ((style & SS_TYPEMASK) == SS_ICON)
                view.icon = IconShown(child);
            else if (!textControl || id == 0xFFFF || id == 100)
                textControl = child;
        }
    }
    if (textControl) view.text = TextOf(textControl);
    // Without a BS_DEFPUSHBUTTON button, the dialog's own default id is asked for; it counts only
    // when DC_HASDEFID confirms it.
    if (view.defaultButton == 0) {
        DWORD_PTR result = 0;
        if (SendMessageTimeoutA(box, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) &&
            HIWORD(result) == DC_HASDEFID)
            view.defaultButton = LOWORD(result);
    }
    return view;
}

std::optional<MessageBoxView> WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
    HWND box = nullptr;
    const bool found = WaitUntil(
        [&] {
            const auto boxes = MessageBoxWindows(processId);
            if (boxes.empty()) return false;
            // With several boxes open, the first in enumeration order is read.
            box = boxes.front();
            // Its text and buttons are in place once it is shown.
            return FindChild(box, "Button") != nullptr;
        },
        timeoutMs);
    if (!found) return std::nullopt;
    Sleep(100); // the icon is painted after the box appears
    return ReadMessageBox(box);
}

bool Answer(const MessageBoxView& box, int buttonId) {
    for (const BoxButton& b : box.buttons) {
        if (b.id != buttonId) continue;
        PostMessageA(b.window, BM_CLICK, 0, 0);
        // The click is posted, so success means the box was destroyed within 5 s. An id not among
        // the visible buttons gives false without any click.
        return WaitUntil([&] { return !IsWindow(box.window); }, 5000);
    }
    return false;
}

// --- Registry --------------------------------------------------------------------------------

void DeleteRegistryKey(HKEY root, const std::string& path) {
    // RegDeleteTreeA clears the subkeys and values, and RegDeleteKeyA then removes the now-empty
    // key itself. Results are ignored, so a missing key is not an error.
    RegDeleteTreeA(root, path.c_str());
    RegDeleteKeyA(root, path.c_str());
}

std::optional<DWORD> ReadRegistryDword(HKEY root, const std::string& path,
                                       const std::string& name) {
    DWORD value = 0, size = sizeof value;
    // RRF_RT_REG_DWORD makes a value of any other type fail, which gives nullopt.
    if (RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<std::string> ReadRegistryString(HKEY root, const std::string& path,
                                              const std::string& name) {
    DWORD size = 0;
    // The first call only asks for the size in bytes, terminator included; the second call fills
    // the string.
    if (RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::string text(size, '\0');
    if (RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(),
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    // Trims the string at the first terminator, which removes the one or more terminators the
    // stored data ends with.
    text.resize(std::strlen(text.c_str()));
    return text;
}

void WriteRegistryDword(HKEY root, const std::string& path, const std::string& name, DWORD value) {
    RegSetKeyValueA(root, path.c_str(), name.c_str(), REG_DWORD, &value, sizeof value);
}

void WriteRegistryString(HKEY root, const std::string& path, const std::string& name,
                         const std::string& value) {
    // The +1 stores the terminator as part of the value. RegSetKeyValueA creates the key if it
    // does not exist.
    RegSetKeyValueA(root, path.c_str(), name.c_str(), REG_SZ, value.c_str(),
                    DWORD(value.size() + 1));
}

std::vector<std::string> RegistryValueNames(HKEY root, const std::string& path) {
    std::vector<std::string> names;
    HKEY key;
    // A key that cannot be opened gives an empty list.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        // The length is reset before every call, because RegEnumValueA overwrites it with the
        // name's length.
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    // Sorted, so comparisons do not depend on enumeration order.
    std::sort(names.begin(), names.end());
    return names;
}

// --- Call logs -------------------------------------------------------------------------------

std::vector<std::string> CompleteLines(const std::string& text) {
    std::vector<std::string> lines;
    // Only text ended by '\n' counts, and an unfinished last line is dropped. For example,
    // "a\r\nb\nc" gives "a" and "b".
    for (size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        const bool crlf = end > from && text[end - 1] == '\r';
        lines.push_back(text.substr(from, end - from - (crlf ? 1 : 0)));
    }
    return lines;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& prefixes) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        for (const std::string& prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
                break;
            }
    return kept;
}

int FindLine(const std::vector<std::string>& lines, const std::string& prefix, int from) {
    // A negative start is treated as 0; -1 means no line from there on matches.
    for (int i = std::max(from, 0); i < int(lines.size()); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return -1;
}

// --- Pictures --------------------------------------------------------------------------------

uint32_t Rgb(COLORREF color) {
    // A COLORREF holds 0x00BBGGRR; this returns 0xRRGGBB, the form captured pixels take. For
    // example, RGB(0x42, 0x90, 0x10) becomes 0x429010.
    return (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) |
           GetBValue(color);
}

Image CaptureScreen(const RECT& rect) {
    Image image;
    image.width = std::max<int>(0, rect.right - rect.left);
    image.height = std::max<int>(0, rect.bottom - rect.top);
    // An empty or inverted rectangle gives an empty image and touches no GDI objects.
    if (image.width == 0 || image.height == 0) return image;
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // CAPTUREBLT includes layered windows in the copy.
    BitBlt(dc, 0, 0, image.width, image.height, screen, rect.left, rect.top, SRCCOPY | CAPTUREBLT);
    // GdiFlush makes sure the copy has finished before the DIB's bits are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    image.pixels.assign(pixels, pixels + size_t(image.width) * image.height);
    for (uint32_t& p : image.pixels)
        p &= 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return image;
}

Image CaptureClient(HWND window) {
    return CaptureScreen(ClientRectOnScreen(window));
}

Image SettledCapture(HWND window) {
    Image last = CaptureClient(window), now;
    // Each check waits 100 ms and compares two captures in a row. After 3 s the latest capture is
    // returned, settled or not.
    WaitUntil(
        [&] {
            Sleep(100);
            now = CaptureClient(window);
            const bool same = now.pixels == last.pixels;
            last = now;
            return same;
        },
        3000);
    return now;
}

bool ShowsMoreThanOneColour(const Image& image) {
    // An empty image gives false; front() is read only once there is a pixel to compare.
    return std::any_of(image.pixels.begin(), image.pixels.end(),
                       [&](uint32_t p) { return p != image.pixels.front(); });
}

Image PaintedCapture(HWND window) {
    Image shot;
    // Retries until something other than a blank fill is drawn. On timeout the last, possibly
    // single-colour, capture is returned.
    WaitUntil([&] {
        shot = SettledCapture(window);
        return ShowsMoreThanOneColour(shot);
    });
    return shot;
}

Image Crop(const Image& image, const RECT& rect) {
    Image part;
    // The rectangle is clamped to the image, with right and bottom kept at or past left and top,
    // so an inverted rectangle gives an empty part. For example, {90, 40, 120, 60} on a 100 by 50
    // image gives 10 by 10.
    const int left = std::clamp<int>(rect.left, 0, image.width);
    const int top = std::clamp<int>(rect.top, 0, image.height);
    const int right = std::clamp<int>(rect.right, left, image.width);
    const int bottom = std::clamp<int>(rect.bottom, top, image.height);
    part.width = right - left;
    part.height = bottom - top;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            part.pixels.push_back(image.At(x, y));
    return part;
}

bool SaveBmp(const Image& image, const std::string& path) {
    if (image.Empty()) return false;
    // A top-down 32-bit header, matching the pixel order of Image, so the rows are written as they
    // are.
    BITMAPINFOHEADER header{
        sizeof header, image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const DWORD bytes = DWORD(image.pixels.size() * 4);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    // The pixels start 54 bytes in (14 + 40); a 10 by 10 image gives a file of 54 + 400 = 454
    // bytes.
    file.bfSize = file.bfOffBits + bytes;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(image.pixels.data()), bytes);
    // False when the file could not be opened or any write failed.
    return bool(out);
}

} // namespace e2e
