// The simulated "K727Demod.zpx": a small demodulator panel (mode, bandwidth, shift) with the
// controls of the signal generator that feeds the simulated receiver, and a window timer that
// reports a spectrum block to the host about 20 times a second. The spectrum comes from the radio
// stand-in's model, found in the process as "QVK7270API.dll".

#include "CallLog.h"
#include "K727MakerApi.h"
#include "SimulatorLink.h"
#include "Steering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using namespace standin;

namespace {

constexpr uint32_t kSpanHz = 12000; // span, bandwidth and shift are in Hz
constexpr int kSampleCount = 512;
constexpr UINT_PTR kBlockTimer = 1;
constexpr UINT kBlockIntervalMs = 50;
constexpr int kPanelWidth = 476;
constexpr int kPanelHeight = 199;
constexpr const char* kPanelClass = "K727DemodPanel";
constexpr UINT kShowPanelMessage = WM_APP + 1;
constexpr int kLevelMinTenths = -1400; // the generator's level bar, in tenths of a dBm
constexpr int kLevelMaxTenths = 0;

struct ModeInfo {
    int id;
    const char* name;
    int bandwidth; // chosen when the mode is selected
};
// The modes of the receiver description's mode table.
constexpr ModeInfo kModes[] = {{0, "CW", 500},     {1, "AM", 6000},   {2, "FM-N", 9000},
                               {4, "LSB", 2400},   {5, "USB", 2400},  {8, "DSB", 4800},
                               {10, "SAM", 6000},  {11, "CW-R", 500}, {12, "FM-W", 12000},
                               {13, "DRM", 10000}, {14, "DIGI", 3000}};
constexpr int kBandwidths[] = {250, 500, 1000, 1800, 2400, 3000, 4800, 6000, 9000, 10000, 12000};
constexpr int kShifts[] = {-1500, -1250, -1000, -750, -500, -250, 0,
                           250,   500,   750,   1000, 1250, 1500};

enum ControlId { kModeBox = 100, kBandwidthBox, kShiftBox, kLevelBar, kCarrierBox };

struct Plugin {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    ZpxHostCallback callback = nullptr;
    bool starting = false;  // inside zpxPluginStart: the callback gets a null window
    bool sending = false;   // from the start to the closing notice
    bool reportAll = false; // the next mode notice also reports bandwidth and shift
    int mode = 1;
    int bandwidth = 6000;
    int shift = 0;
    FrequencyWord tuned = 0;
    char serial[17] = {};
    uint32_t blockNumber = 0;
    std::vector<float> samples;
    SteeringSource steering;
    HWND modeBox = nullptr, bandwidthBox = nullptr, shiftBox = nullptr;
    HWND levelBar = nullptr, levelText = nullptr, carrierBox = nullptr, tunedText = nullptr;
};

Plugin plugin;

template <typename Fn> Fn RadioEntry(const char* name) {
    const HMODULE radio = GetModuleHandleA(kRadioApiLibraryName);
    return radio ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(radio, name)))
                 : nullptr;
}

// Reports to the host; the log line is written before the call, so that nested calls follow it.
ZpxParam Report(int code, ZpxParam p1, ZpxParam p2, ZpxParam p3, const char* p3Text = nullptr) {
    if (!plugin.callback) return 0;
    if (p3Text)
        LogCall("callback(0x%X, %lld, %lld, %s)", code, (long long)p1, (long long)p2, p3Text);
    else
        LogCall("callback(0x%X, %lld, %lld, %lld)", code, (long long)p1, (long long)p2,
                (long long)p3);
    return plugin.callback(plugin.starting ? nullptr : plugin.window, code, p1, p2, p3);
}

// --- The receiver description ----------------------------------------------------------------

bool AddressIs(uint32_t field, const void* expected) {
    const auto address = reinterpret_cast<uintptr_t>(expected);
    return address <= 0xFFFFFFFFu && field == address;
}

// Logs each way the host's block departs from the layout the plug-in reads.
void CheckRadioInfo(const PluginRadioInfo* info) {
    if (!info) {
        LogCall("radio info mismatch: no block");
        return;
    }
    const char* base = reinterpret_cast<const char*>(info);
    if (info->size != kPluginRadioInfoSize)
        LogCall("radio info mismatch: size %lu, expected %d", (unsigned long)info->size,
                kPluginRadioInfoSize);
    if (!AddressIs(info->rangeTable, base + kPluginRangeTableOffset))
        LogCall("radio info mismatch: range table at 0x%08lx, expected block + %d",
                (unsigned long)info->rangeTable, kPluginRangeTableOffset);
    if (!AddressIs(info->modeTable, base + kPluginModeTableOffset))
        LogCall("radio info mismatch: mode table at 0x%08lx, expected block + %d",
                (unsigned long)info->modeTable, kPluginModeTableOffset);
}

// Checks the block and takes the receiver's serial from it; the block itself is the host's.
void TakeRadioInfo(const PluginRadioInfo* info) {
    CheckRadioInfo(info);
    if (!info) return;
    std::memset(plugin.serial, 0, sizeof plugin.serial);
    std::memcpy(plugin.serial, info->serial, sizeof info->serial);
}

// --- Spectrum blocks -------------------------------------------------------------------------

// The bin in the middle of the passband that mode, bandwidth and shift select: LSB just below
// the centre of the span, USB just above, every other mode on it.
int CarrierBin(int mode, int bandwidth, int shift) {
    int64_t centre = kSpanHz / 2 + shift;
    if (mode == 4) centre -= bandwidth / 2;
    if (mode == 5) centre += bandwidth / 2;
    return int(std::clamp<int64_t>(centre * kSampleCount / int64_t(kSpanHz), 0, kSampleCount - 1));
}

void ModelSpectrum() {
    plugin.samples.assign(kSampleCount, 1e-11f);
    if (const auto spectrum = RadioEntry<SpectrumFn>(kSpectrumEntry))
        spectrum(plugin.serial, plugin.tuned,
                 CarrierBin(plugin.mode, plugin.bandwidth, plugin.shift), plugin.blockNumber,
                 plugin.samples.data(), kSampleCount);
}

void SendBlock() {
    if (!plugin.sending) return;
    const Steering& s = plugin.steering.Current();
    uint32_t span = kSpanHz;
    if (s.spectrumValues) {
        plugin.samples = *s.spectrumValues;
        span = s.spectrumSpan;
    } else {
        ModelSpectrum();
    }
    ++plugin.blockNumber;
    const size_t bytes = plugin.samples.size() * sizeof(float);
    Report(ZPX_MSG_LEVEL_DATA, ZpxParam(span), ZpxParam(bytes),
           reinterpret_cast<ZpxParam>(plugin.samples.data()), "samples");
}

void StartBlocks() {
    plugin.sending = true;
    SetTimer(plugin.window, kBlockTimer, kBlockIntervalMs, nullptr);
}

void StopBlocks() {
    plugin.sending = false;
    if (plugin.window) KillTimer(plugin.window, kBlockTimer);
}

// --- The panel -------------------------------------------------------------------------------

int ComboIndexOf(const int* values, size_t count, int value) {
    const int* found = std::find(values, values + count, value);
    return found == values + count ? -1 : int(found - values);
}

int ModeIndex(int mode) {
    for (size_t i = 0; i < std::size(kModes); ++i)
        if (kModes[i].id == mode) return int(i);
    return -1;
}

void ShowSettings() {
    SendMessageA(plugin.modeBox, CB_SETCURSEL, WPARAM(ModeIndex(plugin.mode)), 0);
    SendMessageA(plugin.bandwidthBox, CB_SETCURSEL,
                 WPARAM(ComboIndexOf(kBandwidths, std::size(kBandwidths), plugin.bandwidth)), 0);
    SendMessageA(plugin.shiftBox, CB_SETCURSEL,
                 WPARAM(ComboIndexOf(kShifts, std::size(kShifts), plugin.shift)), 0);
}

void ShowTuning() {
    char text[64];
    std::snprintf(text, sizeof text, "Tuned to %.3f kHz",
                  double(DecodeFrequencyWord(plugin.tuned)) / 1000.0);
    SetWindowTextA(plugin.tunedText, text);
}

void ShowGenerator() {
    double level = -73.0;
    int on = 0;
    if (const auto get = RadioEntry<GetGeneratorFn>(kGetGeneratorEntry)) get(&level, &on);
    const int tenths = std::clamp(int(std::lround(level * 10)), kLevelMinTenths, kLevelMaxTenths);
    SetScrollPos(plugin.levelBar, SB_CTL, tenths - kLevelMinTenths, TRUE);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBm", level);
    SetWindowTextA(plugin.levelText, text);
    SendMessageA(plugin.carrierBox, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetGenerator(double level, bool on) {
    if (const auto set = RadioEntry<SetGeneratorFn>(kSetGeneratorEntry)) set(level, on ? 1 : 0);
    ShowGenerator();
}

double ShownLevel() {
    return (GetScrollPos(plugin.levelBar, SB_CTL) + kLevelMinTenths) / 10.0;
}
bool CarrierChecked() {
    return SendMessageA(plugin.carrierBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ScrollLevel(WORD request) {
    int position = GetScrollPos(plugin.levelBar, SB_CTL);
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    switch (request) {
    case SB_LINELEFT:
        position -= 10;
        break;
    case SB_LINERIGHT:
        position += 10;
        break;
    case SB_PAGELEFT:
        position -= 100;
        break;
    case SB_PAGERIGHT:
        position += 100;
        break;
    case SB_LEFT:
        position = 0;
        break;
    case SB_RIGHT:
        position = kLevelMaxTenths - kLevelMinTenths;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        GetScrollInfo(plugin.levelBar, SB_CTL, &info);
        position = info.nTrackPos;
        break;
    default:
        return;
    }
    position = std::clamp(position, 0, kLevelMaxTenths - kLevelMinTenths);
    SetGenerator((position + kLevelMinTenths) / 10.0, CarrierChecked());
}

// A mode chosen on the panel or by the host: reported back, with the mode's own bandwidth and the
// shift when the mode changed or the host has not heard them since the start.
void SelectMode(int mode) {
    const bool changed = mode != plugin.mode || plugin.reportAll;
    plugin.reportAll = false;
    if (mode != plugin.mode) {
        plugin.mode = mode;
        if (const int i = ModeIndex(mode); i >= 0) plugin.bandwidth = kModes[i].bandwidth;
    }
    if (plugin.window) ShowSettings();
    Report(ZPX_MSG_MODE, mode, 0, 0);
    if (!changed) return;
    Report(ZPX_MSG_BANDWIDTH, plugin.bandwidth, 0, 0);
    Report(ZPX_MSG_SHIFT, plugin.shift, 0, 0);
}

void OnSelection(int control, int index) {
    if (index < 0) return;
    if (control == kModeBox) SelectMode(kModes[index].id);
    if (control == kBandwidthBox) {
        plugin.bandwidth = kBandwidths[index];
        Report(ZPX_MSG_BANDWIDTH, plugin.bandwidth, 0, 0);
    }
    if (control == kShiftBox) {
        plugin.shift = kShifts[index];
        Report(ZPX_MSG_SHIFT, plugin.shift, 0, 0);
    }
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kShowPanelMessage:
        ShowWindow(window, SW_SHOWNA);
        return 0;
    case WM_TIMER:
        if (wParam == kBlockTimer) SendBlock();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            OnSelection(LOWORD(wParam), int(SendMessageA(HWND(lParam), CB_GETCURSEL, 0, 0)));
        if (LOWORD(wParam) == kCarrierBox && HIWORD(wParam) == BN_CLICKED)
            SetGenerator(ShownLevel(), CarrierChecked());
        return 0;
    case WM_HSCROLL:
        if (HWND(lParam) == plugin.levelBar) ScrollLevel(LOWORD(wParam));
        return 0;
    case WM_NCDESTROY:
        // Destroyed with a host window that owned it: the next start makes a new one.
        if (window == plugin.window) {
            plugin.sending = false;
            plugin.window = nullptr;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND AddControl(const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
                int id = 0) {
    const HWND control =
        CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, plugin.window,
                        reinterpret_cast<HMENU>(INT_PTR(id)), plugin.instance, nullptr);
    SendMessageA(control, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

HWND AddCombo(int id, int x, int y, const char* const* items, size_t count) {
    const HWND box =
        AddControl("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x, y, 110, 200, id);
    for (size_t i = 0; i < count; ++i)
        SendMessageA(box, CB_ADDSTRING, 0, LPARAM(items[i]));
    return box;
}

HWND AddNumberCombo(int id, int x, int y, const int* values, size_t count, const char* format) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, format, values[i]);
        texts.emplace_back(text);
    }
    std::vector<const char*> items;
    for (const std::string& t : texts)
        items.push_back(t.c_str());
    return AddCombo(id, x, y, items.data(), items.size());
}

void BuildControls() {
    AddControl("STATIC", "Demodulator", 0, 10, 8, 200, 16);
    AddControl("STATIC", "Mode", 0, 10, 34, 70, 16);
    const char* modeNames[std::size(kModes)];
    for (size_t i = 0; i < std::size(kModes); ++i)
        modeNames[i] = kModes[i].name;
    plugin.modeBox = AddCombo(kModeBox, 90, 30, modeNames, std::size(kModes));
    AddControl("STATIC", "Bandwidth", 0, 10, 64, 70, 16);
    plugin.bandwidthBox =
        AddNumberCombo(kBandwidthBox, 90, 60, kBandwidths, std::size(kBandwidths), "%d Hz");
    AddControl("STATIC", "Shift", 0, 10, 94, 70, 16);
    plugin.shiftBox = AddNumberCombo(kShiftBox, 90, 90, kShifts, std::size(kShifts), "%+d Hz");

    AddControl("STATIC", "Signal generator", 0, 240, 8, 200, 16);
    AddControl("STATIC", "Carrier level", 0, 240, 34, 100, 16);
    plugin.levelText = AddControl("STATIC", "", SS_RIGHT, 350, 34, 110, 16);
    plugin.levelBar = AddControl("SCROLLBAR", "", SBS_HORZ, 240, 58, 220, 18, kLevelBar);
    SetScrollRange(plugin.levelBar, SB_CTL, 0, kLevelMaxTenths - kLevelMinTenths, FALSE);
    plugin.carrierBox = AddControl("BUTTON", "Carrier on", BS_AUTOCHECKBOX | WS_TABSTOP, 240, 88,
                                   150, 18, kCarrierBox);
    plugin.tunedText = AddControl("STATIC", "", 0, 10, 170, 450, 16);
}

bool RegisterPanelClass() {
    WNDCLASSA cls{};
    if (GetClassInfoA(plugin.instance, kPanelClass, &cls)) return true;
    cls.lpfnWndProc = PanelProc;
    cls.hInstance = plugin.instance;
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    cls.lpszClassName = kPanelClass;
    return RegisterClassA(&cls) != 0;
}

// The popup the host turns into a child of its own panel; created once, kept across restarts.
// It shows itself from the message loop, by then embedded, so that no top-level window flashes
// up and is taken down again.
HWND CreatePanel(HWND host) {
    if (!RegisterPanelClass()) return nullptr;
    plugin.window =
        CreateWindowExA(WS_EX_TOOLWINDOW, kPanelClass, "K727 demodulator", WS_POPUP, 0, 0,
                        kPanelWidth, kPanelHeight, host, nullptr, plugin.instance, nullptr);
    if (!plugin.window) return nullptr;
    BuildControls();
    PostMessageA(plugin.window, kShowPanelMessage, 0, 0);
    return plugin.window;
}

std::string Quoted(const char* text, size_t length) {
    return text ? "\"" + std::string(text, strnlen(text, length)) + "\"" : "null";
}

// Stops the blocks, destroys the window and forgets the host.
void ShutDown() {
    StopBlocks();
    if (plugin.window) DestroyWindow(plugin.window);
    UnregisterClassA(kPanelClass, plugin.instance);
    const HINSTANCE instance = plugin.instance;
    plugin = Plugin{};
    plugin.instance = instance;
}

bool WindowOfThisThread(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) plugin.instance = instance;
    // Freed by a host that did not call zpxPluginDone: the window must not outlive its code.
    if (reason == DLL_PROCESS_DETACH && !reserved && WindowOfThisThread(plugin.window)) ShutDown();
    return TRUE;
}

int __stdcall zpxPluginInit(int hostVersion, const char* hostText, char* identity,
                            int identitySize) {
    const Steering& s = plugin.steering.Current();
    const bool ok =
        plugin.steering.Error().empty() && !s.failPluginInit && identity && identitySize > 0;
    if (ok) {
        const size_t length = std::min(s.pluginIdentity.size(), size_t(identitySize - 1));
        std::memcpy(identity, s.pluginIdentity.data(), length);
        identity[length] = '\0';
    }
    LogCall("zpxPluginInit(%d, %s, buffer, %d) = %d", hostVersion,
            Quoted(hostText, hostText ? std::strlen(hostText) : 0).c_str(), identitySize,
            ok ? 1 : 0);
    return ok ? 1 : 0;
}

HWND __stdcall zpxPluginStart(HWND host, PluginRadioInfo* radioInfo, ZpxHostCallback callback,
                              int* startValue) {
    plugin.steering.Current();
    LogCall("zpxPluginStart(host, block, callback, %d)", startValue ? *startValue : 0);
    plugin.callback = callback;
    TakeRadioInfo(radioInfo);
    plugin.starting = true;
    Report(ZPX_MSG_QUERY, ZPX_QUERY_HOST, 0, 0);
    if (!plugin.window) CreatePanel(host);
    plugin.starting = false;
    if (startValue) *startValue = 1;
    plugin.reportAll = true;
    if (plugin.window) {
        ShowSettings();
        ShowTuning();
        ShowGenerator();
        StartBlocks();
    }
    return plugin.window;
}

int __stdcall zpxPluginNotify(HWND, int code, ZpxParam p1, ZpxParam p2, ZpxParam p3) {
    if (code == ZPX_NOTIFY_IDENTITY)
        LogCall("zpxPluginNotify(0x%X, %lld, %lld, %s)", code, (long long)p1, (long long)p2,
                Quoted(reinterpret_cast<const char*>(p3), size_t(std::clamp<ZpxParam>(p2, 0, 64)))
                    .c_str());
    else if (code == ZPX_NOTIFY_RADIO_INFO_CHANGED)
        LogCall("zpxPluginNotify(0x%X, %lld, %lld, block)", code, (long long)p1, (long long)p2);
    else
        LogCall("zpxPluginNotify(0x%X, %lld, %lld, %lld)", code, (long long)p1, (long long)p2,
                (long long)p3);

    switch (code) {
    case ZPX_MSG_MODE:
        SelectMode(int(p1));
        break;
    case ZPX_NOTIFY_FREQUENCY:
        plugin.tuned = FrequencyWord(p1);
        if (plugin.window) ShowTuning();
        break;
    // Echoes of the plug-in's own reports: taken, never answered.
    case ZPX_NOTIFY_BANDWIDTH:
        plugin.bandwidth = int(p1);
        if (plugin.window) ShowSettings();
        break;
    case ZPX_NOTIFY_SHIFT:
        plugin.shift = int(p1);
        if (plugin.window) ShowSettings();
        break;
    case ZPX_NOTIFY_RADIO_INFO_CHANGED:
        TakeRadioInfo(reinterpret_cast<const PluginRadioInfo*>(
            Report(ZPX_MSG_QUERY, ZPX_QUERY_RADIO_INFO, 0, 0)));
        break;
    case ZPX_NOTIFY_RADIO_CLOSING:
        StopBlocks();
        break;
    default:
        break;
    }
    return 0;
}

int __stdcall zpxPluginDone() {
    LogCall("zpxPluginDone()");
    ShutDown();
    return 0;
}

} // extern "C"

static_assert(std::is_same_v<decltype(&zpxPluginInit), ZpxPluginInitFn>);
static_assert(std::is_same_v<decltype(&zpxPluginStart), ZpxPluginStartFn>);
static_assert(std::is_same_v<decltype(&zpxPluginNotify), ZpxPluginNotifyFn>);
static_assert(std::is_same_v<decltype(&zpxPluginDone), ZpxPluginDoneFn>);
