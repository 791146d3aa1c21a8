/*
 * Helpers for end-to-end tests of levelbench.exe: finding built binaries, running the program in a
 * Session, locating the main window's parts by their client positions and clicking them, and
 * reading values off screen captures. A Session passes its steering file and call log to the
 * program through environment variables, and it deletes the kProgramKey and kPluginKey registry
 * keys both when built and when destroyed, so each test starts without settings left by an earlier
 * one. The gauge readers compare captured pixels with numbers drawn locally with GDI in Arial, and
 * accept the candidate with the fewest differing ink pixels only when that match is close enough.
 */
#include "Levelbench.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace e2e {

// Joins E2E_BIN_RELATIVE, after Backslashed, to ExeFolder(); the plugin path and LevelbenchExe
// both build on it.
std::string BinFolder() {
    return ExeFolder() + "\\" + Backslashed(E2E_BIN_RELATIVE);
}

std::string VariantFolder(const std::string& name) {
    return ExeFolder() + "\\" + Backslashed(E2E_VARIANTS_RELATIVE) + "\\" + name;
}

std::string LevelbenchExe() {
    return BinFolder() + "\\levelbench.exe";
}

// --- Session ---------------------------------------------------------------------------------

Session::Session(const std::string& name, const std::string& steering)
    : folder_(name), steeringPath_(folder_.File("steering.txt")),
      logPath_(folder_.File("calls.log")) {
    // The steering file is written before any Start, so a started program always finds one.
    Steer(steering);
    DeleteRegistryKey(HKEY_CURRENT_USER, kProgramKey);
    DeleteRegistryKey(HKEY_LOCAL_MACHINE, kPluginKey);
}

Session::~Session() {
    // Removed again on destruction so that the next Session, or a run outside the tests, does not
    // inherit what this one stored.
    DeleteRegistryKey(HKEY_CURRENT_USER, kProgramKey);
    DeleteRegistryKey(HKEY_LOCAL_MACHINE, kPluginKey);
}

void Session::Steer(const std::string& steering) const {
    // Written beside and moved over the old file, so a stand-in never reads half a file.
    const std::string next = steeringPath_ + ".new";
    // The ".new" file lies in the same folder, so the move below is a rename within one volume.
    WriteFileBytes(next, steering);
    MoveFileExA(next.c_str(), steeringPath_.c_str(), MOVEFILE_REPLACE_EXISTING);
}

Environment Session::Variables(const Environment& changes) const {
    // The defaults come first and each entry of `changes` then overwrites or adds one; changes can
    // set a variable but cannot drop a default. For example, {"PATH", "C:\\x"} replaces the system
    // PATH shown here.
    Environment variables{{"K7SIM_STEERING", steeringPath_},
                          {"K7SIM_LOG", logPath_},
                          {"ZPX_PLUGIN_PATH", BinFolder()},
                          {"PATH", "C:\\windows\\system32;C:\\windows"}};
    for (const auto& [name, value] : changes)
        variables[name] = value;
    return variables;
}

std::unique_ptr<Process> Session::Start(const Environment& changes,
                                        const std::string& programFolder) const {
    // The session folder is the working directory, and `programFolder` lets a test run a copy made
    // by PrepareProgramFolder instead of the built one.
    return std::make_unique<Process>(programFolder + "\\levelbench.exe", folder_.Path().string(),
                                     Variables(changes));
}

void PrepareProgramFolder(const std::string& folder, const std::vector<std::string>& libraries) {
    // Copies the program and each listed library into `folder`, so the program there loads those
    // libraries beside it.
    CopyInto(LevelbenchExe(), folder);
    for (const std::string& library : libraries)
        CopyInto(library, folder);
}

// --- The main window -------------------------------------------------------------------------

HWND FindMainWindow(DWORD processId) {
    // Dialog-class windows ("#32770") are skipped because a message box may carry the same title;
    // the first remaining match wins.
    for (HWND window : TopLevelWindows(processId))
        if (ClassOf(window) != "#32770" && TextOf(window) == kProgramTitle) return window;
    return nullptr;
}

HWND WaitForMainWindow(DWORD processId, DWORD timeoutMs) {
    return WaitForWindow([&] { return FindMainWindow(processId); }, timeoutMs);
}

// A text dump for failure messages: one line per descendant, indented two spaces per ancestor
// between it and `root`, with its rectangle in root's client coordinates, e.g. "  TPanel 8,32
// 225x133 hidden".
std::string WindowTree(HWND root) {
    std::string tree;
    for (HWND window : Descendants(root)) {
        int depth = 0;
        for (HWND p = GetParent(window); p && p != root; p = GetParent(p))
            ++depth;
        const RECT r = RectIn(window, root);
        tree += "\n" + std::string(size_t(depth) * 2, ' ') + ClassOf(window) + " " +
                std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
                (IsWindowVisible(window) ? "" : " hidden") +
                (IsWindowEnabled(window) ? "" : " disabled");
    }
    return tree;
}

HWND MainWindow::OuterPanel() const {
    // The outer panel is the child that covers the whole client area.
    const SIZE size = ClientSize();
    return FindChildAt(form, nullptr, 0, 0, size.cx, size.cy);
}
HWND MainWindow::DevicePanel() const {
    return FindChildAt(form, nullptr, 8, 32, 225, 133);
}
HWND MainWindow::DeviceGrid() const {
    // MenuPanel at 8, 24 in DevPanel; the grid fills it inside its bevel.
    const HWND menu = FindChildAt(form, nullptr, 16, 56, 211, 77);
    if (!menu) return nullptr;
    HWND widest = nullptr;
    int widestArea = 0;
    // Of the menu panel's visible children, the one with the largest area is taken as the grid.
    for (HWND child = GetWindow(menu, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue; // the hidden grid D and scroll bar SB
        const RECT r = RectIn(child, menu);
        const int area = (r.right - r.left) * (r.bottom - r.top);
        if (area > widestArea) widestArea = area, widest = child;
    }
    return widest;
}
HWND MainWindow::FrequencyEdit() const {
    return FindChildAt(form, nullptr, 245, 250, 177, 30);
}
HWND MainWindow::Gauge() const {
    return FindChildAt(form, nullptr, 16, 254, 209, 19);
}
HWND MainWindow::PluginPanel() const {
    return FindChildAt(form, nullptr, 8, 292, 480, 203);
}
HWND MainWindow::TitleButtons() const {
    // The first descendant 92 pixels wide that is not a direct child of the form; its width is
    // measured in its parent's coordinates.
    for (HWND child : Descendants(form)) {
        const RECT b = RectIn(child, GetParent(child));
        if (b.right - b.left == 92 && GetParent(child) != form) return child;
    }
    return nullptr;
}
void PauseForThePreviousCommand() {
    // 300 ms, so two commands are not given faster than a user would give them.
    Sleep(300);
}

namespace {

// A click after the user's pause. The window is looked up after the pause and waited for: found
// while the program still lays its form out (a receiver closing shrinks it), a lookup by position
// can miss, and a click posted to no window would be lost unseen.
void ClickAfterPause(const std::function<HWND()>& find, int x, int y) {
    PauseForThePreviousCommand();
    const HWND window = WaitForWindow(find);
    if (!window) {
        // Reported on stderr and dropped; the caller's later checks then fail on their own.
        std::fprintf(stderr, "no window to click at %d, %d\n", x, y);
        return;
    }
    Click(window, x, y);
}

} // namespace

void MainWindow::ClickOpen() const {
    // Each click lands at a button's left edge plus half its width, 10 pixels down, in the device
    // panel's client coordinates.
    ClickAfterPause([this] { return DevicePanel(); }, 8 + 34, 105 + 10);
}
void MainWindow::ClickClose() const {
    ClickAfterPause([this] { return DevicePanel(); }, 79 + 34, 105 + 10);
}
void MainWindow::ClickRefresh() const {
    ClickAfterPause([this] { return DevicePanel(); }, 150 + 34, 105 + 10);
}
void MainWindow::ClickExit() const {
    // Exit sits on the outer panel, not on the device panel.
    ClickAfterPause([this] { return OuterPanel(); }, 435 + 26, 266 + 10);
}
void MainWindow::ClickMinimize() const {
    ClickAfterPause([this] { return TitleButtons(); }, 61 + 7, 1 + 7);
}
void MainWindow::SelectDeviceRow(int row) const {
    // Rows are 14 pixels high (15 with a grid line); the middle of row r lies in either.
    ClickAfterPause([this] { return DeviceGrid(); }, 40, row * 15 + 6);
}
SIZE MainWindow::ClientSize() const {
    RECT r{};
    GetClientRect(form, &r);
    // The client rectangle always starts at 0, 0, so its right and bottom are the width and
    // height.
    return {r.right, r.bottom};
}

// Keeps the digits and drops dots, commas and spaces, so "145.500,000" gives 145500000; any other
// character, or no digit at all, gives -1.
long long ShownFrequency(HWND frequencyEdit) {
    std::string digits;
    for (const char c : TextOf(frequencyEdit)) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != '.' && c != ',' && c != ' ')
            return -1;
    }
    return digits.empty() ? -1 : std::stoll(digits);
}

// --- Reading a gauge -------------------------------------------------------------------------

int ExpectedBarWidth(int backWidth, int value, int min, int max) {
    // For example a back bar 200 wide, value 64 in 0..255, gives 200 * 64 / 255 = 50.2, so 50; 5
    // wide with value 1 in 0..2 gives 2.5, which rounds to 2.
    const double share = double(backWidth) * (value - min) / (max - min);
    return int(std::nearbyint(share)); // the default rounding mode: halves to even
}

namespace {

int Distance(uint32_t a, uint32_t b) {
    // Sums the absolute differences of the three low bytes, from 0 to 765; white against black
    // gives 765.
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d;
}

constexpr int kInk = 120; // summed channel difference from the background that counts as ink

// A pixel is ink when its Distance from the background exceeds kInk; `ink` is stored row by row,
// and an unchanged box (left INT_MAX, right -1) means no ink.
struct Mask {
    int width = 0, height = 0;
    std::vector<bool> ink;
    RECT box{INT_MAX, INT_MAX, -1, -1}; // bounding box, right and bottom inclusive
    bool At(int x, int y) const { return ink[size_t(y) * width + x]; }
    int Count() const { return int(std::count(ink.begin(), ink.end(), true)); }
};

Mask InkMask(const Image& image, uint32_t background) {
    Mask m{image.width, image.height, std::vector<bool>(image.pixels.size())};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Distance(image.At(x, y), background) > kInk) {
                m.ink[size_t(y) * m.width + x] = true;
                m.box.left = std::min<LONG>(m.box.left, x);
                m.box.top = std::min<LONG>(m.box.top, y);
                m.box.right = std::max<LONG>(m.box.right, x);
                m.box.bottom = std::max<LONG>(m.box.bottom, y);
            }
    return m;
}

uint32_t MostFrequent(const Image& image) {
    // The map is ordered and max_element keeps the first maximum, so on a tie the lowest pixel
    // value wins.
    std::map<uint32_t, int> counts;
    for (uint32_t p : image.pixels)
        ++counts[p];
    return std::max_element(counts.begin(), counts.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

// A number drawn as the gauge draws its text, dark on light, as an ink mask.
Mask RenderedNumber(int value, int width, int height, bool bold) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HFONT font = CreateFontA(-11, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                                   DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, "Arial");
    const HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const std::string text = std::to_string(value);
    // Right-aligned and vertically centred on one line in the whole bitmap.
    DrawTextA(dc, text.c_str(), -1, &all, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * height);
    BITMAPINFO info{};
    // A negative height asks for top-down rows, so pixel (x, y) lands at y * width + x as Image
    // expects.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // The bitmap is deselected first because GetDIBits needs a bitmap not selected into a device
    // context.
    SelectObject(dc, oldBitmap);
    GetDIBits(dc, bitmap, 0, height, image.pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    for (uint32_t& p : image.pixels)
        p &= 0xFFFFFF;
    return InkMask(image, 0xFFFFFF);
}

// Pixels in which two masks differ, aligned at their bounding boxes' top-left corners.
int Mismatches(const Mask& a, const Mask& b) {
    // The compared area is `a`'s box size, so `b`'s box must be at least as large; ReadNumber
    // trims `a` to ensure this.
    const int w = a.box.right - a.box.left + 1, h = a.box.bottom - a.box.top + 1;
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            count += a.At(a.box.left + x, a.box.top + y) != b.At(b.box.left + x, b.box.top + y);
    return count;
}

// The number a text zone shows: the best match among 0 to 255, or -1 when none fits.
int ReadNumber(const Image& zone) {
    // The commonest colour is taken as the background, and the bevel lines are erased before
    // matching.
    const uint32_t background = MostFrequent(zone);
    Mask seen = InkMask(zone, background);
    // Bevel lines run the whole zone; glyph strokes do not.
    for (int x = 0; x < seen.width; ++x) {
        int column = 0;
        for (int y = 0; y < seen.height; ++y)
            column += seen.At(x, y);
        if (column * 10 >= seen.height * 8)
            for (int y = 0; y < seen.height; ++y)
                seen.ink[size_t(y) * seen.width + x] = false;
    }
    // Rows are checked after columns, against the mask already thinned.
    for (int y = 0; y < seen.height; ++y) {
        int row = 0;
        for (int x = 0; x < seen.width; ++x)
            row += seen.At(x, y);
        if (row * 10 >= seen.width * 8)
            for (int x = 0; x < seen.width; ++x)
                seen.ink[size_t(y) * seen.width + x] = false;
    }
    seen = [&] { // bounding box again, without the lines
        Mask m = seen;
        m.box = {INT_MAX, INT_MAX, -1, -1};
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (m.At(x, y)) {
                    m.box.left = std::min<LONG>(m.box.left, x);
                    m.box.top = std::min<LONG>(m.box.top, y);
                    m.box.right = std::max<LONG>(m.box.right, x);
                    m.box.bottom = std::max<LONG>(m.box.bottom, y);
                }
        return m;
    }();
    const int inkCount = seen.Count();
    // A zone with nothing left after the lines are erased reads as no number.
    if (inkCount == 0) return -1;
    int best = -1, bestScore = INT_MAX;
    // Every value from 0 to 255 is drawn in regular and in bold, 512 renderings per call.
    for (const bool bold : {false, true})
        for (int value = 0; value <= 255; ++value) {
            const Mask candidate = RenderedNumber(value, zone.width + 40, zone.height, bold);
            // Candidates whose ink box differs from the seen one by more than a pixel in width or
            // height are skipped.
            if (std::abs((candidate.box.right - candidate.box.left) -
                         (seen.box.right - seen.box.left)) > 1 ||
                std::abs((candidate.box.bottom - candidate.box.top) -
                         (seen.box.bottom - seen.box.top)) > 1)
                continue;
            Mask a = seen, b = candidate;
            // Compare over the smaller box of the two.
            const int w = std::min(a.box.right - a.box.left, b.box.right - b.box.left);
            const int h = std::min(a.box.bottom - a.box.top, b.box.bottom - b.box.top);
            // Only `a` is trimmed; Mismatches takes its size from `a`, which now fits inside both
            // boxes.
            a.box.right = a.box.left + w, a.box.bottom = a.box.top + h;
            const int score = Mismatches(a, b);
            // A strict comparison keeps the first best: regular before bold, lower values before
            // higher.
            if (score < bestScore) bestScore = score, best = value;
        }
    // Accepted when mismatches are at most a quarter of the seen ink; with 80 ink pixels, up to
    // 20.
    return bestScore * 100 <= inkCount * 25 ? best : -1;
}

} // namespace

GaugeReading ReadGauge(const Image& atZero, const Image& now) {
    GaugeReading reading;
    // An empty baseline or a size change gives the default reading.
    if (atZero.Empty() || now.width != atZero.width || now.height != atZero.height) return reading;
    const int y = now.height / 2;
    int x0 = -1;
    // The bar starts at the first column of the middle row that differs from the gauge at zero.
    for (int x = 0; x < now.width && x0 < 0; ++x)
        if (now.At(x, y) != atZero.At(x, y)) x0 = x;
    // Without a bar, the text lies right of the back bar, which covers the middle.
    int textFrom = now.width / 2;
    // Starting at the middle, the walk goes right past every pixel of the baseline's middle
    // colour.
    while (textFrom < now.width && atZero.At(textFrom, y) == atZero.At(now.width / 2, y))
        ++textFrom;
    if (x0 >= 0) {
        // The bar's width is its colour's run in `now`, the back bar's width is the run of the
        // baseline colour at x0, and the text starts after the longer of the two.
        const uint32_t bar = now.At(x0, y), back = atZero.At(x0, y);
        int x = x0;
        while (x < now.width && now.At(x, y) == bar)
            ++x;
        reading.barLeft = x0;
        reading.barWidth = x - x0;
        x = x0;
        while (x < atZero.width && atZero.At(x, y) == back)
            ++x;
        reading.backWidth = x - x0;
        textFrom = std::max(x0 + reading.backWidth, x0 + reading.barWidth);
    }
    reading.textValue = ReadNumber(Crop(now, {textFrom, 0, now.width, now.height}));
    return reading;
}

Image GaugeAtZero(HWND gauge) {
    Image shot;
    // Captures until the middle row is not one colour throughout; if the wait ends without that,
    // the last capture is returned anyway.
    WaitUntil([&] {
        shot = SettledCapture(gauge);
        if (shot.Empty()) return false;
        const int y = shot.height / 2;
        for (int x = 1; x < shot.width; ++x)
            if (shot.At(x, y) != shot.At(0, y)) return true;
        return false;
    });
    return shot;
}

namespace {

constexpr uint32_t kGaugeBar = 0xFFFFFF;  // the value bar
constexpr uint32_t kGaugeBack = 0x000000; // the back bar, and the level's text
constexpr int kDbmBoxWidth = 60, kDbmBoxTop = 2, kDbmBoxHeight = 14;

// The level's text as the gauge draws it: right-aligned in its box, black "Arial" of height -11;
// true where ink falls. One picture per level in tenths, made once.
const std::vector<bool>& DbmTextInk(int tenths) {
    // Cached per level, so each level is drawn once however often ReadGaugeDbm runs; try_emplace
    // adds an empty entry and reports it as new.
    static std::map<int, std::vector<bool>> drawn;
    auto [at, made] = drawn.try_emplace(tenths);
    if (!made) return at->second;
    char text[32];
    // For example -735 gives "-73.5 dBm".
    std::snprintf(text, sizeof text, "%.1f dBm", tenths / 10.0);
    Image image;
    image.width = kDbmBoxWidth;
    image.height = kDbmBoxHeight;
    image.pixels.resize(size_t(kDbmBoxWidth) * kDbmBoxHeight);
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), kDbmBoxWidth, -kDbmBoxHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, kDbmBoxWidth, kDbmBoxHeight);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                   DEFAULT_QUALITY, 0, "Arial");
    const HGDIOBJ oldFont = SelectObject(dc, font);
    RECT box{0, 0, kDbmBoxWidth, kDbmBoxHeight};
    FillRect(dc, &box, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, text, -1, &box, DT_RIGHT);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    GetDIBits(dc, bitmap, 0, kDbmBoxHeight, image.pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    at->second.resize(image.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); ++i)
        at->second[i] = (image.pixels[i] & 0xFFFFFF) != 0xFFFFFF;
    return at->second;
}

} // namespace

std::optional<double> ReadGaugeDbm(const Image& gauge) {
    if (gauge.Empty()) return std::nullopt;
    // The back bar along the middle row: white (the value bar) then black.
    const int middle = gauge.height / 2;
    const auto inBars = [&](int x, int y) {
        const uint32_t p = gauge.At(x, y);
        return p == kGaugeBar || p == kGaugeBack;
    };
    // The back bar starts at the first middle-row pixel that is white or black and runs while they
    // continue.
    int backLeft = 0;
    while (backLeft < gauge.width && !inBars(backLeft, middle))
        ++backLeft;
    int backRight = backLeft;
    while (backRight < gauge.width && inBars(backRight, middle))
        ++backRight;
    // The value bar's extent: its rows at its first column, its right end at the last white
    // pixel (the text on it is black).
    if (backLeft >= gauge.width || gauge.At(backLeft, middle) != kGaugeBar) return std::nullopt;
    int barTop = middle, barBottom = middle + 1, barRight = backLeft;
    // The bar's rows are the white run through the middle row at its first column.
    while (barTop > 0 && gauge.At(backLeft, barTop - 1) == kGaugeBar)
        --barTop;
    while (barBottom < gauge.height && gauge.At(backLeft, barBottom) == kGaugeBar)
        ++barBottom;
    // barRight is one past the rightmost white pixel in those rows within the back bar.
    for (int y = barTop; y < barBottom; ++y)
        for (int x = backLeft; x < backRight; ++x)
            if (gauge.At(x, y) == kGaugeBar) barRight = std::max(barRight, x + 1);
    // The text's box lies in the middle of the back bar's width, counted from the gauge's left.
    const int boxLeft = (backRight - backLeft - kDbmBoxWidth) >> 1;
    // Only where the text lies on the white value bar can it be seen.
    std::optional<double> best;
    int bestMismatches = INT_MAX, visibleInk = 0, exact = 0;
    // Each of the 1401 levels from -140.0 to 0.0 dBm is tried against the visible part of the
    // text.
    for (int tenths = -1400; tenths <= 0; ++tenths) {
        const std::vector<bool>& ink = DbmTextInk(tenths);
        int mismatches = 0, inkSeen = 0;
        // Only rows in both the bar and the text box, and columns in both the text box and the
        // white bar, are compared.
        for (int y = std::max(barTop, kDbmBoxTop);
             y < std::min(barBottom, kDbmBoxTop + kDbmBoxHeight); ++y)
            for (int x = std::max(boxLeft, backLeft);
                 x < std::min(boxLeft + kDbmBoxWidth, barRight); ++x) {
                const bool expected = ink[size_t(y - kDbmBoxTop) * kDbmBoxWidth + (x - boxLeft)];
                inkSeen += expected;
                // A pixel mismatches when the drawn text has ink there and the capture is not
                // black, or the reverse.
                mismatches += expected != (gauge.At(x, y) == kGaugeBack);
            }
        // `exact` counts the levels that match with no mismatch; if only the " dBm" tail is
        // visible, many levels match exactly and the result is empty.
        exact += mismatches == 0;
        if (mismatches < bestMismatches) {
            bestMismatches = mismatches;
            visibleInk = inkSeen;
            best = tenths / 10.0;
        }
    }
    // Enough of the text is seen to tell it from every other level's, and it is drawn exactly.
    return visibleInk >= 40 && bestMismatches == 0 && exact == 1 ? best : std::nullopt;
}

// Scans columns inside `rect`, clipped to the image, and stops each column at its first ink pixel;
// {-1, -1} means no ink was found.
std::pair<int, int> InkColumns(const Image& image, const RECT& rect, uint32_t background) {
    int first = -1, last = -1;
    for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, image.width); ++x)
        for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, image.height); ++y)
            if (Distance(image.At(x, y), background) > kInk) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

int TextWidth(const std::string& text, const char* face, int height, bool bold) {
    // Measures on a memory DC compatible with the screen; `height` goes to CreateFontA as it is,
    // so a negative value sets the character height.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                                   DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, face);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return size.cx;
}

} // namespace e2e
