// TMainForm as the demodulator plug-in's host: loading, version check and binding, start and
// embedding of its window, notifications, and the callback through which it reports.
#include "U_MainForm.h"

#include "Below4GB.h"
#include "LibrarySearch.h"
#include "Modules.h"
#include "PluginFile.h"
#include "PluginQuery.h"
#include "PluginSearch.h"
#include "RadioInfoBlock.h"

#include <cstring>

namespace {

// The fixed text given to zpxPluginInit.
const char* const HostText = "levelbench";

// The bits of NoticesRunning: which answering notices are running.
enum RunningNotice { ModeEcho = 1, BandwidthEcho = 2, ShiftEcho = 4, RadioInfoNotice = 8 };

// A window of the class library, or of a window class the program registered (its application
// window and hidden windows).
bool ProgramWindow(HWND window) {
    return FindControl(window) != nullptr ||
           GetClassLongPtrA(window, GCLP_HMODULE) ==
               reinterpret_cast<ULONG_PTR>(GetModuleHandleA(nullptr));
}

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM found) {
    if (!ProgramWindow(window)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// A window the plug-in made: one of this thread that is neither one of the program's windows
// nor holds one of them (as the desktop does).
bool PluginOwnsWindow(HWND window) {
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId() || ProgramWindow(window))
        return false;
    bool holdsProgramWindow = false;
    EnumChildWindows(window, FindProgramWindow, reinterpret_cast<LPARAM>(&holdsProgramWindow));
    return !holdsProgramWindow;
}

} // namespace

bool TMainForm::LoadPlugin(const std::string& path) {
    HMODULE module = LoadLibraryFromPath(path);
    if (!module) {
        TellOpenFailure("Unable to load software demodulator K727Demod.zpx.");
        return false;
    }
    uint32_t version = 0;
    const std::string fileName = ModuleFileName(module);
    if (!fileName.empty() && FileVersionMS(fileName, version) && !PluginVersionAccepted(version)) {
        TellOpenFailure("The calibrator needs newer version of K727 application than is "
                        "installed.\nPlease install latest version of K727 application.",
                        ProgramTitle);
        FreeLibrary(module);
        return false;
    }
    const auto init = EntryPoint<ZpxPluginInitFn>(module, kPluginEntryNames[0]);
    const auto start = EntryPoint<ZpxPluginStartFn>(module, kPluginEntryNames[1]);
    const auto notify = EntryPoint<ZpxPluginNotifyFn>(module, kPluginEntryNames[2]);
    const auto done = EntryPoint<ZpxPluginDoneFn>(module, kPluginEntryNames[3]);
    if (!init || !start || !notify) {
        // Owned by the application window; after the session's end not shown, as TellOpenFailure.
        if (!SessionEnded)
            Application->MessageBox("Incorrect software demodulator version.", "Error",
                                    MB_OK | MB_ICONERROR);
        FreeLibrary(module);
        return false;
    }
    PluginModule = module;
    PluginInit.Bind(init, CallGuard), PluginStart.Bind(start, CallGuard);
    PluginNotify.Bind(notify, CallGuard), PluginDone.Bind(done, CallGuard);
    return true;
}

// A module whose initialisation fails is refused as LoadPlugin refuses one: its box, the module
// freed.
bool TMainForm::InitializePlugin() {
    char identity[kPluginIdentitySize] = {};
    PluginInitResult = PluginInit(kPluginInitHostVersion, HostText, identity, sizeof identity);
    if (PluginInitResult == 0) {
        TellOpenFailure("Unable to initialize software demodulator.");
        FreePlugin();
        return false;
    }
    PluginInitialized = true;
    IdentityText.assign(identity, strnlen(identity, sizeof identity));
    return true;
}

// The plug-in's code must never run after its module is gone: a plug-in that was initialised is
// told to end (one that never was has nothing to end), and a window it leaves behind is destroyed
// before the module is freed. Nothing of it stays reachable.
void TMainForm::FreePlugin() {
    if (PluginInitialized && PluginDone) PluginDone();
    PluginInitialized = false;
    if (PluginWindow && IsWindow(PluginWindow)) DestroyWindow(PluginWindow);
    if (PluginModule) FreeLibrary(PluginModule);
    PluginModule = nullptr;
    PluginInit.Unbind(), PluginStart.Unbind(), PluginNotify.Unbind(), PluginDone.Unbind();
    PluginWindow = nullptr;
    FreeRadioInfo();
}

void TMainForm::BuildRadioInfo(const RadioDescriptor& descriptor) {
    FreeRadioInfo();
    auto* block = static_cast<PluginRadioInfo*>(AllocateBelow4GB(sizeof(PluginRadioInfo)));
    if (!block) return;
    FillPluginRadioInfo(*block, descriptor,
                        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block)));
    RadioInfoBlock = block;
}

void TMainForm::FreeRadioInfo() {
    FreeBelow4GB(RadioInfoBlock);
    RadioInfoBlock = nullptr;
}

void TMainForm::StartPlugin() {
    PluginWindow = nullptr;
    int startValue = 0;
    const HWND window = PluginStart(HostWindow, RadioInfoBlock, &PluginCallback, &startValue);
    // A window that is not the plug-in's own counts as none: embedding it would take a window
    // from the program (or the program from the screen).
    PluginWindow = IsWindow(window) && !PluginOwnsWindow(window) ? nullptr : window;
    if (PluginWindow && IsWindow(PluginWindow)) EmbedPluginWindow();
    Notify(ZPX_NOTIFY_IDENTITY, startValue, static_cast<INT_PTR>(IdentityText.size()),
           reinterpret_cast<INT_PTR>(IdentityText.c_str()));
    Notify(ZPX_CODE_0100, 1, 0, 0);
    Notify(ZPX_CODE_0D05, 15, 0, 0);
}

void TMainForm::EmbedPluginWindow() {
    LONG_PTR style = GetWindowLongPtrA(PluginWindow, GWL_STYLE);
    style = (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD;
    SetWindowLongPtrA(PluginWindow, GWL_STYLE, style);
    RECT outer;
    GetWindowRect(PluginWindow, &outer);
    DMP->SetClientHeight(outer.bottom - outer.top + 4);
    SetClientHeight(DMP->Top() + DMP->Height() + 8);
    DMP->Show();
    EnableWindow(PluginWindow, FALSE);
    ::SetParent(PluginWindow, DMP->Handle());
    SetWindowPos(PluginWindow, nullptr, 2, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    BringWindowToTop(Handle());
    EnableWindow(PluginWindow, TRUE);
    SetForegroundWindow(Handle());
    if (K7Devs->CanFocus()) K7Devs->SetFocus();
}

void TMainForm::Notify(int code, INT_PTR p1, INT_PTR p2, INT_PTR p3) {
    if (PluginNotify) PluginNotify(HostWindow, code, p1, p2, p3);
}

INT_PTR __stdcall PluginCallback(HWND window, int code, INT_PTR p1, INT_PTR p2, INT_PTR p3) {
    if (!MainForm) return 0;
    return MainForm->PluginMessage(window, code, p1, p2, p3);
}

INT_PTR TMainForm::PluginMessage(HWND window, int code, INT_PTR p1, INT_PTR p2, INT_PTR p3) {
    // The plug-in's code lies below on the stack: nothing of it may be freed before it returns.
    TCallGuard::Scope pluginBelow(CallGuard, TCallKind::Foreign);
    if (!PluginNotify || window != PluginWindow) return 0;
    switch (code) {
    case ZPX_MSG_LEVEL_DATA: {
        uint8_t raw = 0;
        if (RadioHandle != 0 && p2 != 0 &&
            LevelToRaw(static_cast<uint32_t>(p1), reinterpret_cast<const float*>(p3),
                       static_cast<uint32_t>(p2) / 4, raw))
            ShowReading(raw);
        return 0;
    }
    case ZPX_MSG_MODE:
        if (static_cast<int32_t>(p1) != CurrentMode)
            EchoSetting(CurrentMode, static_cast<int32_t>(p1), ZPX_MSG_MODE);
        return 0;
    case ZPX_MSG_BANDWIDTH:
        EchoSetting(CurrentBandwidth, static_cast<int32_t>(p1), ZPX_NOTIFY_BANDWIDTH);
        return 0;
    case ZPX_MSG_SHIFT:
        EchoSetting(CurrentShift, static_cast<int32_t>(p1), ZPX_NOTIFY_SHIFT);
        return 0;
    case ZPX_MSG_QUERY:
        switch (p1) {
        case ZPX_QUERY_HOST:
            return 1;
        case ZPX_QUERY_IDENTITY:
            return IdentityQueryMatches(reinterpret_cast<const char*>(p3), p2, IdentityText);
        case ZPX_QUERY_RADIO_INFO:
            return reinterpret_cast<INT_PTR>(RadioInfoBlock);
        default:
            return 0;
        }
    case ZPX_MSG_SET_RADIO_INFO:
        return ReplaceRadioInfo(p2, p3);
    case ZPX_CODE_4200:
        return static_cast<INT_PTR>(0x80000000u);
    default:
        return 0;
    }
}

// A setting the plug-in reported is echoed back to it.
void TMainForm::EchoSetting(int32_t& setting, int32_t value, int notifyCode) {
    setting = value;
    const int bit = notifyCode == ZPX_MSG_MODE           ? ModeEcho
                    : notifyCode == ZPX_NOTIFY_BANDWIDTH ? BandwidthEcho
                                                         : ShiftEcho;
    NotifyOnce(bit, notifyCode, value, 0, 0);
}

// A notice that answers something the plug-in did (an echo, a replaced description). What the
// plug-in does while the notice of the same kind runs is taken without a further notice, so a
// plug-in that answers each notice in kind cannot nest the calls without end.
void TMainForm::NotifyOnce(int runningBit, int code, INT_PTR p1, INT_PTR p2, INT_PTR p3) {
    if (NoticesRunning & runningBit) return;
    NoticesRunning |= runningBit;
    Notify(code, p1, p2, p3);
    NoticesRunning &= ~runningBit;
}

// The plug-in hands in a description of its own: it is copied (the plug-in may pass the host's
// own block, so the old one is freed only afterwards) and its address fields that point into the
// given block are moved to the copy. A block that is too short, or that cannot be copied below
// 4 GB, is refused and the current one kept.
INT_PTR TMainForm::ReplaceRadioInfo(INT_PTR size, INT_PTR block) {
    const void* source = reinterpret_cast<const void*>(block);
    if (!RadioInfoReplacementAcceptable(source, size)) return 0;
    auto* copy = static_cast<unsigned char*>(AllocateBelow4GB(static_cast<size_t>(size)));
    if (!copy) return 0;
    std::memcpy(copy, source, static_cast<size_t>(size));
    RebaseRadioInfo(copy, static_cast<size_t>(size), static_cast<uint64_t>(block),
                    static_cast<uint32_t>(reinterpret_cast<uintptr_t>(copy)));
    FreeRadioInfo();
    RadioInfoBlock = reinterpret_cast<PluginRadioInfo*>(copy);
    NotifyOnce(RadioInfoNotice, ZPX_NOTIFY_RADIO_INFO_CHANGED, 0, size, block);
    return 0;
}
