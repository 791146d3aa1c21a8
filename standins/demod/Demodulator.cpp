// The simulated "K727Demod.zpx": a small demodulator panel (mode, bandwidth, shift) with the
// controls of the signal generator that feeds the simulated receiver, and a window timer that
// reports a spectrum block to the host about 20 times a second. The spectrum comes from the radio
// stand-in's model, found in the process as "QVK7270API.dll". Every entry takes one snapshot of
// the steering at its start and passes it down.

#include "CallLog.h"
#include "K727MakerApi.h"
#include "MessageBoxCall.h"
#include "PluginState.h"
#include "ReceiverModel.h"
#include "SimulatorLink.h"
#include "Steering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

using namespace standin;

namespace standin {

Plugin plugin;

HWND CallingWindow() {
    return plugin.starting ? nullptr : plugin.announced;
}

namespace {

std::string AnswerText(int code, ZpxParam p1, ZpxParam answer) {
    if (code == ZPX_MSG_QUERY && Unsigned32(p1) == ZPX_QUERY_RADIO_INFO)
        return AddressText(reinterpret_cast<const void*>(answer));
    return std::to_string(Unsigned32(answer));
}

} // namespace

ZpxParam Report(HWND window, int code, ZpxParam p1, ZpxParam p2, ZpxParam p3,
                const std::string& args) {
    if (!plugin.callback) return 0;
    char head[32];
    std::snprintf(head, sizeof head, "callback(0x%X, ", unsigned(code));
    const std::string call = head + args + ")";
    LogCall("%s", call.c_str());
    ++plugin.reportDepth;
    const ZpxParam answer = plugin.callback(window, code, p1, p2, p3);
    if (--plugin.reportDepth == 0) plugin.echoAnswers = 0, plugin.radioInfoAnswers = 0;
    LogCall("%s returned %s", call.c_str(), AnswerText(code, p1, answer).c_str());
    return answer;
}

ZpxParam ReportValues(HWND window, int code, ZpxParam p1, ZpxParam p2, ZpxParam p3) {
    char args[64];
    std::snprintf(args, sizeof args, "%ld, %ld, %ld", Signed32(p1), Signed32(p2), Signed32(p3));
    return Report(window, code, p1, p2, p3, args);
}

} // namespace standin

namespace {

constexpr uint32_t kSpanHz = kReceiverSpanHz; // span, bandwidth and shift are in Hz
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

enum ControlId { kModeBox = 100, kBandwidthBox, kShiftBox, kLevelBar, kCarrierBox, kLevelText };

// --- Spectrum blocks -------------------------------------------------------------------------

// The bin in the middle of the passband that mode, bandwidth and shift select: LSB just below
// the centre of the span, USB just above, every other mode on it.
int PassbandBin(int mode, int bandwidth, int shift) {
    int64_t centre = kSpanHz / 2 + shift;
    if (mode == 4) centre -= bandwidth / 2;
    if (mode == 5) centre += bandwidth / 2;
    return int(std::clamp<int64_t>(centre * kSampleCount / int64_t(kSpanHz), 0, kSampleCount - 1));
}

// What the open receiver sees; silence when no receiver is open.
void ModelSpectrum() {
    plugin.samples.assign(kSampleCount, 0.0f);
    const SpectrumRequest request{kSpanHz, PassbandBin(plugin.mode, plugin.bandwidth, plugin.shift),
                                  plugin.blockNumber, plugin.samples.data(), kSampleCount};
    if (const auto spectrum = RadioEntry<SpectrumFn>(kSpectrumEntry)) spectrum(&request);
}

void SendBlock(const Steering& s) {
    uint32_t span = kSpanHz;
    if (s.spectrumValues) {
        plugin.samples = *s.spectrumValues;
        span = s.spectrumSpan;
    } else {
        ModelSpectrum();
    }
    ++plugin.blockNumber;
    const size_t bytes = plugin.samples.size() * sizeof(float);
    char args[64];
    std::snprintf(args, sizeof args, "%lu, %lu, samples", Unsigned32(span), Unsigned32(bytes));
    Report(CallingWindow(), ZPX_MSG_LEVEL_DATA, ZpxParam(span), ZpxParam(bytes),
           reinterpret_cast<ZpxParam>(plugin.samples.data()), args);
}

void ShowGenerator(const Steering& s);

// One tick of the panel's timer: the generator shown as the model has it, the steered calls of a
// new steering file, one spectrum block.
void Tick() {
    if (!plugin.sending) return;
    const SteeringSnapshot s = plugin.steering.Current();
    ShowGenerator(*s);
    if (plugin.sentGeneration != s->generation) {
        plugin.sentGeneration = s->generation;
        SendHostCalls(s->sendOnce);
    }
    if (plugin.sending) SendBlock(*s);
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

struct GeneratorSetting {
    double levelDbm;
    bool on;
};

// The generator the model uses; the steered one when the radio stand-in is not loaded.
GeneratorSetting CurrentGenerator(const Steering& s) {
    double level = s.generatorDbm;
    int on = s.generatorOn ? 1 : 0;
    if (const auto get = RadioEntry<GetGeneratorFn>(kGetGeneratorEntry)) get(&level, &on);
    return {level, on != 0};
}

int LevelPosition(double levelDbm) {
    return std::clamp(int(std::lround(levelDbm * 10)), kLevelMinTenths, kLevelMaxTenths) -
           kLevelMinTenths;
}

// Shows the model's generator; a steering file or another caller may have moved it.
void ShowGenerator(const Steering& s) {
    const GeneratorSetting g = CurrentGenerator(s);
    if (g.levelDbm == plugin.shownLevel && int(g.on) == plugin.shownOn) return;
    plugin.shownLevel = g.levelDbm;
    plugin.shownOn = g.on;
    SetScrollPos(plugin.levelBar, SB_CTL, LevelPosition(g.levelDbm), TRUE);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBm", g.levelDbm);
    SetWindowTextA(plugin.levelText, text);
    SendMessageA(plugin.carrierBox, BM_SETCHECK, g.on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetGenerator(const Steering& s, double level, bool on) {
    if (const auto set = RadioEntry<SetGeneratorFn>(kSetGeneratorEntry)) set(level, on ? 1 : 0);
    ShowGenerator(s);
}

bool CarrierChecked() {
    return SendMessageA(plugin.carrierBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A scroll request moves the level from where the model has it, not from where the bar was last
// drawn.
void ScrollLevel(WORD request) {
    const SteeringSnapshot s = plugin.steering.Current();
    int position = LevelPosition(CurrentGenerator(*s).levelDbm);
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
    SetGenerator(*s, (position + kLevelMinTenths) / 10.0, CarrierChecked());
}

void ToggleCarrier() {
    const SteeringSnapshot s = plugin.steering.Current();
    SetGenerator(*s, CurrentGenerator(*s).levelDbm, CarrierChecked());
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
    ReportValues(CallingWindow(), ZPX_MSG_MODE, mode);
    if (!changed) return;
    ReportValues(CallingWindow(), ZPX_MSG_BANDWIDTH, plugin.bandwidth);
    ReportValues(CallingWindow(), ZPX_MSG_SHIFT, plugin.shift);
}

// The mode after `mode` in the panel's list.
int NextMode(int mode) {
    return kModes[size_t(ModeIndex(mode) + 1) % std::size(kModes)].id;
}

// On demand (plugin.answer_echoes) the host's echo of a report is answered with a further
// report: the same bandwidth or shift, or another mode, so that only the host's own guard ends
// the exchange. Returns whether it answered.
bool AnswerEcho(const Steering& s, int code, ZpxParam p1) {
    const bool echo =
        plugin.reportDepth > 0 &&
        (code == ZPX_MSG_MODE || code == ZPX_NOTIFY_BANDWIDTH || code == ZPX_NOTIFY_SHIFT);
    if (!echo || plugin.echoAnswers >= s.answerEchoes) return false;
    ++plugin.echoAnswers;
    if (code == ZPX_MSG_MODE) {
        plugin.mode = NextMode(int(p1));
        ReportValues(CallingWindow(), ZPX_MSG_MODE, plugin.mode);
    } else {
        ReportValues(CallingWindow(),
                     code == ZPX_NOTIFY_BANDWIDTH ? ZPX_MSG_BANDWIDTH : ZPX_MSG_SHIFT, p1);
    }
    return true;
}

void OnSelection(int control, int index) {
    if (index < 0) return;
    if (control == kModeBox) SelectMode(kModes[index].id);
    if (control == kBandwidthBox) {
        plugin.bandwidth = kBandwidths[index];
        ReportValues(CallingWindow(), ZPX_MSG_BANDWIDTH, plugin.bandwidth);
    }
    if (control == kShiftBox) {
        plugin.shift = kShifts[index];
        ReportValues(CallingWindow(), ZPX_MSG_SHIFT, plugin.shift);
    }
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kShowPanelMessage:
        ShowWindow(window, SW_SHOWNA);
        return 0;
    case WM_TIMER:
        if (wParam == kBlockTimer) Tick();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            OnSelection(LOWORD(wParam), int(SendMessageA(HWND(lParam), CB_GETCURSEL, 0, 0)));
        if (LOWORD(wParam) == kCarrierBox && HIWORD(wParam) == BN_CLICKED) ToggleCarrier();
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
    plugin.levelText = AddControl("STATIC", "", SS_RIGHT, 350, 34, 110, 16, kLevelText);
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
HWND CreatePanel(HWND host) {
    if (!RegisterPanelClass()) return nullptr;
    plugin.shownOn = -1;
    plugin.window =
        CreateWindowExA(WS_EX_TOOLWINDOW, kPanelClass, "K727 demodulator", WS_POPUP, 0, 0,
                        kPanelWidth, kPanelHeight, host, nullptr, plugin.instance, nullptr);
    if (!plugin.window) return nullptr;
    BuildControls();
    return plugin.window;
}

std::string Quoted(const char* text, size_t length) {
    return text ? "\"" + std::string(text, strnlen(text, length)) + "\"" : "null";
}

// Stops the blocks, destroys the windows and forgets the host.
void ShutDown() {
    StopBlocks();
    if (plugin.window) DestroyWindow(plugin.window);
    ReleaseHostCallResources();
    UnregisterClassA(kPanelClass, plugin.instance);
    const HINSTANCE instance = plugin.instance;
    plugin.~Plugin();
    new (&plugin) Plugin{};
    plugin.instance = instance;
}

bool WindowOfThisThread(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// The first window down the first children of `window` that has none of its own.
HWND FirstControl(HWND window) {
    while (const HWND child = GetWindow(window, GW_CHILD))
        window = child;
    return window;
}

// What Start hands back: the panel, or on demand no window, a value that names none (the
// module's address) or a window that is not the plug-in's; the panel then runs hidden.
HWND AnnouncedWindow(StartWindow which) {
    switch (which) {
    case StartWindow::Null:
        return nullptr;
    case StartWindow::NotAWindow:
        return reinterpret_cast<HWND>(plugin.instance);
    case StartWindow::Host:
        return plugin.host;
    case StartWindow::HostChild:
        return FirstControl(plugin.host);
    case StartWindow::Desktop:
        return GetDesktopWindow();
    default:
        return plugin.window;
    }
}

// The message_box name of a notice of this code.
std::string NotifyCall(int code) {
    char text[40];
    std::snprintf(text, sizeof text, "zpxPluginNotify 0x%X", unsigned(code));
    return text;
}

// Copies the identity into the host's buffer: NUL-terminated when there is room, all of the
// buffer without a NUL when the identity is exactly as long as the buffer, cut to leave room for
// the NUL when it is longer.
void CopyIdentity(const std::string& text, char* buffer, int size) {
    const size_t room = size_t(size);
    const size_t length = text.size() <= room ? text.size() : room - 1;
    std::memcpy(buffer, text.data(), length);
    if (length < room) buffer[length] = '\0';
    plugin.identity.assign(text, 0, length);
}

std::string NotifyArgs(int code, ZpxParam p1, ZpxParam p2, ZpxParam p3) {
    char text[64];
    switch (code) {
    case ZPX_NOTIFY_IDENTITY:
        std::snprintf(text, sizeof text, "%ld, %ld, ", Signed32(p1), Signed32(p2));
        return text + Quoted(reinterpret_cast<const char*>(p3),
                             size_t(std::clamp<long>(Signed32(p2), 0, kPluginIdentitySize)));
    case ZPX_NOTIFY_FREQUENCY:
        std::snprintf(text, sizeof text, "%lu, %ld, %ld", Unsigned32(p1), Signed32(p2),
                      Signed32(p3));
        return text;
    case ZPX_NOTIFY_RADIO_INFO_CHANGED:
        std::snprintf(text, sizeof text, "%ld, %lu, block ", Signed32(p1), Unsigned32(p2));
        return text + AddressText(reinterpret_cast<const void*>(p3));
    default:
        std::snprintf(text, sizeof text, "%ld, %ld, %ld", Signed32(p1), Signed32(p2), Signed32(p3));
        return text;
    }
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
    const SteeringSnapshot s = plugin.steering.Current();
    MessageBoxIfSteered(*s, "zpxPluginInit");
    const bool ok = s->error.empty() && !s->failPluginInit && identity && identitySize > 0;
    if (ok) CopyIdentity(s->pluginIdentity, identity, identitySize);
    LogCall("zpxPluginInit(%d, %s, buffer, %d) = %d", hostVersion,
            Quoted(hostText, hostText ? std::strlen(hostText) : 0).c_str(), identitySize,
            ok ? 1 : 0);
    return ok ? 1 : 0;
}

HWND __stdcall zpxPluginStart(HWND host, PluginRadioInfo* radioInfo, ZpxHostCallback callback,
                              int* startValue) {
    const SteeringSnapshot s = plugin.steering.Current();
    const std::string call = "zpxPluginStart(host, block, callback, " +
                             std::to_string(startValue ? *startValue : 0) + ")";
    LogCall("%s, host window %s, block %s", call.c_str(), AddressText(host).c_str(),
            AddressText(radioInfo).c_str());
    plugin.host = host;
    plugin.callback = callback;
    CheckHostBlock(radioInfo);
    plugin.starting = true;
    Report(nullptr, ZPX_MSG_QUERY, ZPX_QUERY_HOST, 0, 0, "0x100, 0, null");
    SendHostCalls(s->sendAtStart);
    MessageBoxIfSteered(*s, "zpxPluginStart");
    if (!plugin.window) CreatePanel(host);
    plugin.starting = false;
    if (startValue) *startValue = 1;
    plugin.reportAll = true;
    plugin.announced = AnnouncedWindow(s->startWindow);
    if (plugin.window) {
        ShowSettings();
        ShowTuning();
        ShowGenerator(*s);
        StartBlocks();
        // Shown from the message loop, by then embedded, so that no top-level window flashes up
        // and is taken down again; a panel the host was not given stays hidden.
        if (plugin.announced == plugin.window) PostMessageA(plugin.window, kShowPanelMessage, 0, 0);
    }
    LogCall("%s returned %s", call.c_str(), AddressText(plugin.announced).c_str());
    return plugin.announced;
}

int __stdcall zpxPluginNotify(HWND host, int code, ZpxParam p1, ZpxParam p2, ZpxParam p3) {
    const SteeringSnapshot s = plugin.steering.Current();
    const std::string foreign =
        host != plugin.host ? ", from window " + AddressText(host) + ", not the host's" : "";
    LogCall("zpxPluginNotify(0x%X, %s)%s", unsigned(code), NotifyArgs(code, p1, p2, p3).c_str(),
            foreign.c_str());
    MessageBoxIfSteered(*s, NotifyCall(code));
    if (AnswerEcho(*s, code, p1)) return 0;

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
        AnswerRadioInfoNotice(*s);
        OnRadioInfoChanged(p2, p3);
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
