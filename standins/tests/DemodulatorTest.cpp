// The demodulator stand-in run by a small test host that serves its callback the way levelbench
// does: loading, version resources and variants, the window and its blocks, the notify codes,
// the panel, and the model's reading as levelbench's measurement arithmetic computes it.

#include "K727MakerApi.h"
#include "RadioInfoReplacement.h"
#include "SimulatorLink.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <regex>

using namespace standin_test;

namespace {

// Joins with a backslash, because the loader paths built here are Windows paths. Each variant
// lives in its own folder under the same file name, so the folder alone picks the variant.
std::string PluginPath(const std::string& folder) {
    return folder + "\\" + kPluginFileName;
}
std::string RadioPath() {
    return BinFolder() + "\\" + kRadioApiLibraryName;
}

// --- Loading, version resources, variants -----------------------------------------------------

TEST(PluginLoading, LoadsByBareNameAndByPathWithItsEntryPoints) {
    ExpectLoadsByNameAndPath(BinFolder(), kPluginFileName,
                             {std::begin(kPluginEntryNames), std::end(kPluginEntryNames)});
}

// The file version's upper 32 bits (major high, minor low), or nothing without version information.
std::optional<uint32_t> FileVersion(const std::string& path) {
    DWORD handle = 0;
    // A size of 0 means the file has no version resource. This is the case for the
    // "plugin-no-version" variant, which expects nothing rather than 0.
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0) return std::nullopt;
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The query path "\\" asks for the root block, which is the fixed VS_FIXEDFILEINFO record.
    // Either call failing counts as no version.
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length))
        return std::nullopt;
    // dwFileVersionMS holds the major number in its high 16 bits and the minor number in its low
    // 16. So 0x00010004 reads as 1.4, and 0x00020000 as 2.0.
    return fixed->dwFileVersionMS;
}

TEST(PluginLoading, VariantsDifferInVersionOrInOneEntryPoint) {
    struct Case {
        std::string folder;
        std::optional<uint32_t> version;
        const char* missing;
    };
    // Every variant but one keeps all four entry points. Each "no-" variant lacks exactly the
    // entry its folder names, while its version stays 0x00020000 like the main build.
    const Case cases[] = {
        {BinFolder(), 0x00020000, nullptr},
        {VariantFolder("plugin-1.4"), 0x00010004, nullptr},
        {VariantFolder("plugin-1.5"), 0x00010005, nullptr},
        {VariantFolder("plugin-no-version"), std::nullopt, nullptr},
        {VariantFolder("plugin-no-zpxPluginInit"), 0x00020000, "zpxPluginInit"},
        {VariantFolder("plugin-no-zpxPluginStart"), 0x00020000, "zpxPluginStart"},
        {VariantFolder("plugin-no-zpxPluginNotify"), 0x00020000, "zpxPluginNotify"},
        {VariantFolder("plugin-no-zpxPluginDone"), 0x00020000, "zpxPluginDone"},
    };
    for (const Case& c : cases) {
        const std::string path = PluginPath(c.folder);
        EXPECT_EQ(FileVersion(path), c.version) << path;
        Library plugin(path);
        ASSERT_NE(plugin.Module(), nullptr) << path;
        // An entry must be missing exactly when it is the case's `missing` name. With `missing`
        // null, every name in kPluginEntryNames must resolve.
        for (const char* name : kPluginEntryNames)
            EXPECT_EQ(plugin.Entry<FARPROC>(name) == nullptr,
                      c.missing && std::strcmp(name, c.missing) == 0)
                << path << " " << name;
    }
}

TEST(PluginLoading, UnloadableVariantExistsAndDoesNotLoad) {
    const std::string path = PluginPath(VariantFolder("plugin-unloadable"));
    // The file must exist before the failed load means anything. Otherwise a missing file would
    // pass as "does not load".
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    Library plugin(path);
    EXPECT_EQ(plugin.Module(), nullptr) << path;
}

TEST(PluginRadioInfoLayout, WordsByOffsetMeetTheNamedFields) {
    PluginRadioInfo info{};
    SetRadioInfoWord(info, 0, kPluginRadioInfoSize);
    SetRadioInfoWord(info, 224, 0x12345678);
    SetRadioInfoWord(info, 236, 0x9ABCDEF0);
    SetRadioInfoWord(info, 400, 150);
    // Mode entries are 28 bytes each, starting at 412, so mode 10's first word (its id) lies at
    // 412 + 280 = 692.
    SetRadioInfoWord(info, 412 + 28 * 10, 14);
    EXPECT_EQ(info.size, 720u);
    EXPECT_EQ(info.rangeTable, 0x12345678u);
    EXPECT_EQ(info.modeTable, 0x9ABCDEF0u);
    EXPECT_EQ(info.range.lowestKHz, 150u);
    EXPECT_EQ(info.modes[10].modeId, 14u);
    // Offset 156 is the first word of words156, so the indexed accessor and the array member must
    // see the same four bytes.
    SetRadioInfoWord(info, 156, 0x10000);
    EXPECT_EQ(RadioInfoWord(info, 156), 0x10000u);
    EXPECT_EQ(info.words156[0], 0x10000u);
}

// --- A test host after levelbench's plug-in host ----------------------------------------------

struct Received {
    HWND window;
    int code;
    ZpxParam p1;
    ZpxParam p2;
    // The samples are copied while the call runs, so checks made after the callback has returned
    // read the test's own vector.
    std::vector<float> samples;
    // Recorded so a test can prove that blocks arrive on the thread that pumps the message loop.
    DWORD thread;
};

// Declared ahead because ReplaceRadioInfo, above its definition, allocates its copies with it.
PluginRadioInfo* AllocateLowBlock(size_t size = sizeof(PluginRadioInfo));

struct Host {
    HWND window = nullptr;
    HWND pluginWindow = nullptr; // 0 while the plug-in starts
    PluginRadioInfo* info = nullptr;
    ZpxPluginNotifyFn notify = nullptr;
    std::string identity;
    // How the host takes a replacement block: as it must, or as a faulty host would (copied
    // without re-basing the addresses, with every address that is not 0 moved, even one that
    // points outside the block, or kept where the plug-in has it).
    // Also: only the description's 720 bytes copied of a longer block.
    enum class Replace {
        Copy,
        CopyWithoutRebase,
        RebaseEveryAddress,
        Keep,
        CopyDescriptionOnly
    } replace = Replace::Copy;
    // Set only while a radio-info change notice is inside notify. NotifyRadioInfoChanged reads it
    // to swallow notices made during that window.
    bool radioInfoNoticeRunning = false;
    // Starts at -1, below any mode the plug-in reports, so the first mode report always counts as
    // a change and is echoed.
    int currentMode = -1;
    int bandwidth = 0;
    int shift = 0;
    // This is the nesting level of HostCallback calls now running. deepest keeps the largest level
    // seen, and tests reset it by hand.
    int depth = 0;
    int deepest = 0;
    std::vector<Received> received;
    // Every copy that ReplaceRadioInfo allocates, plus blocks a test adds itself. TearDown
    // releases them all with VirtualFree.
    std::vector<PluginRadioInfo*> replacements;

    int Count(int code) const {
        return int(std::count_if(received.begin(), received.end(),
                                 [code](const Received& r) { return r.code == code; }));
    }
    // Scans from the newest record, so after NextBlock clears the list it returns the latest
    // block.
    const Received* Last(int code) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->code == code) return &*it;
        return nullptr;
    }
};

// The plug-in's callback carries no context pointer, so the callback reaches the fixture's Host
// through this global. SetUp sets it and TearDown clears it.
Host* host = nullptr;

// The notice of a replacement; one made while the notice of the last one runs is taken without a
// further notice.
void NotifyRadioInfoChanged(ZpxParam size, ZpxParam block) {
    // A replacement sent from inside the running notice still updates the host's block, but brings
    // no second notice, which ends the exchange.
    if (host->radioInfoNoticeRunning) return;
    // The flag is raised before notify and lowered after it, so only calls nested inside this one
    // notice are affected.
    host->radioInfoNoticeRunning = true;
    host->notify(host->window, ZPX_NOTIFY_RADIO_INFO_CHANGED, 0, size, block);
    host->radioInfoNoticeRunning = false;
}

// The host's copy of a replacement block by levelbench's rule (RadioInfoReplacement.h): a block of
// 388 bytes up to 4 GB is copied whole, each address field that points into it moved to the copy,
// other ones kept; a null block or another size is refused.
void ReplaceRadioInfo(ZpxParam size, ZpxParam block) {
    // The size check runs first: the replacement test expects 387 and 4294967295 to be refused,
    // and 388, 400, 720 and 5000 to be taken. A refused block leaves host->info unchanged and
    // sends no notice.
    if (!block || !RadioInfoReplacementSizeTaken(size)) return;
    if (host->replace == Host::Replace::Keep) {
        // Keep hands the plug-in's own pointer back as the host's block. The copy check then
        // reports that the host answered the plug-in's own block.
        host->info = reinterpret_cast<PluginRadioInfo*>(block);
        NotifyRadioInfoChanged(size, block);
        return;
    }
    // The copy must lie low so its 32-bit address fields can point into itself. A failed
    // allocation drops the replacement silently, leaving the old block.
    PluginRadioInfo* copy = AllocateLowBlock(size_t(size));
    if (!copy) return;
    // CopyDescriptionOnly copies at most 720 bytes. Past that point the copy keeps the zeros that
    // committed VirtualAlloc pages start with, so a 5000-byte block first differs at 720.
    const size_t copied = host->replace == Host::Replace::CopyDescriptionOnly
                              ? std::min<size_t>(size_t(size), kPluginRadioInfoSize)
                              : size_t(size);
    std::memcpy(copy, reinterpret_cast<const void*>(block), copied);
    // The copy address fits in 32 bits only because AllocateLowBlock searches below 0xF0000000.
    const auto copyBase = uint32_t(reinterpret_cast<uintptr_t>(copy));
    for (const size_t offset : kPluginRadioInfoAddressOffsets) {
        // CopyWithoutRebase leaves each address field pointing into the plug-in's block. The check
        // then names each one that pointed inside it.
        if (host->replace == Host::Replace::CopyWithoutRebase) continue;
        const uint32_t field = RadioInfoWord(*copy, offset);
        // The faulty mode moves any nonzero field by copyBase - block. For example, 0x20000190 in
        // a block at 0x20000000, copied to 0x21000000, becomes 0x21000190. A field aimed outside
        // the block moves as well. Unsigned 32-bit wraparound keeps this right when the copy lies
        // below the block.
        const uint32_t moved =
            host->replace == Host::Replace::RebaseEveryAddress
                ? (field ? field + copyBase - uint32_t(block) : 0)
                : RebasedRadioInfoAddress(field, uintptr_t(block), size_t(size), copyBase);
        SetRadioInfoWord(*copy, offset, moved);
    }
    host->replacements.push_back(copy);
    host->info = copy;
    // The notice carries the plug-in's size and original block, not the copy. The plug-in then
    // asks ZPX_QUERY_RADIO_INFO and receives host->info, which is now the copy.
    NotifyRadioInfoChanged(size, block);
}

bool IsIdentity(ZpxParam length, ZpxParam text) {
    // The length must match exactly and the bytes compare case-sensitively with no terminator. So
    // 35 bytes with a trailing NUL or an extra 'X', a case change, or a null text all answer 0.
    return text && size_t(length) == host->identity.size() &&
           std::memcmp(reinterpret_cast<const char*>(text), host->identity.data(),
                       host->identity.size()) == 0;
}

// Answers and echoes like levelbench: only calls from the plug-in's window are served; a mode is
// echoed only when it changed, bandwidth and shift always.
ZpxParam __stdcall HostCallback(HWND window, int code, ZpxParam p1, ZpxParam p2, ZpxParam p3) {
    // Every call is recorded before any filtering. This includes calls from foreign windows and
    // those made during Start, so tests can count them all.
    Received r{window, code, p1, p2, {}, GetCurrentThreadId()};
    // p2 is a byte count of 32-bit floats, so 2048 bytes give 512 samples. A zero count or null
    // pointer records an empty vector.
    if (code == ZPX_MSG_LEVEL_DATA && p2 > 0 && p3) {
        const auto* samples = reinterpret_cast<const float*>(p3);
        r.samples.assign(samples, samples + p2 / 4);
    }
    host->received.push_back(std::move(r));
    // StartPlugin sets pluginWindow to null while Start runs, so calls passing no window are
    // served then. After Start, a null window or any other window gets 0 and no echo.
    if (window != host->pluginWindow) return 0;
    // The call is recorded but not counted or answered. The echo test expects deepest to reach
    // exactly 10.
    if (host->depth >= 10) return 0; // a runaway exchange: cut it; the test sees the depth
    ++host->depth;
    host->deepest = std::max(host->deepest, host->depth);
    ZpxParam answer = 0;
    switch (code) {
    case ZPX_MSG_MODE:
        // Echoing only a changed mode stops the ping-pong. Suppose the plug-in reports 4, the host
        // echoes 4, and the plug-in answers 4 again: the third call matches currentMode, so
        // nothing more is sent.
        if (p1 != host->currentMode) {
            host->currentMode = int(p1);
            host->notify(host->window, ZPX_MSG_MODE, p1, 0, 0);
        }
        break;
    case ZPX_MSG_BANDWIDTH:
        host->bandwidth = int(p1);
        // Bandwidth and shift are echoed every time. Only a plug-in that stops answering echoes,
        // or the depth guard above, ends such an exchange.
        host->notify(host->window, ZPX_NOTIFY_BANDWIDTH, p1, 0, 0);
        break;
    case ZPX_MSG_SHIFT:
        host->shift = int(p1);
        host->notify(host->window, ZPX_NOTIFY_SHIFT, p1, 0, 0);
        break;
    case ZPX_MSG_QUERY:
        if (p1 == ZPX_QUERY_HOST) answer = 1;
        if (p1 == ZPX_QUERY_IDENTITY) answer = IsIdentity(p2, p3) ? 1 : 0;
        // After a replacement this is the host's copy, not the plug-in's block. ReplaceRadioInfo
        // has already switched host->info when the plug-in queries from within the notice.
        if (p1 == ZPX_QUERY_RADIO_INFO) answer = reinterpret_cast<ZpxParam>(host->info);
        break;
    case ZPX_MSG_SET_RADIO_INFO:
        ReplaceRadioInfo(p2, p3);
        break;
    case ZPX_CODE_4200:
        // A fixed answer, logged by the plug-in as 2147483648.
        answer = ZpxParam(0x80000000u);
        break;
    }
    // Only calls that passed both early returns raised depth, so every path reaching here lowers
    // it exactly once.
    --host->depth;
    return answer;
}

// The receiver description must lie in the lowest 4 GB so that its 32-bit address fields hold.
PluginRadioInfo* AllocateLowBlock(size_t size) {
    // Tries fixed addresses from 0x10000000 upward in 16 MB steps, taking the first that
    // VirtualAlloc grants. Every candidate and a block of modest size stay under 4 GB. Null comes
    // back if all are taken.
    for (uintptr_t address = 0x10000000; address < 0xF0000000u; address += 0x1000000) {
        void* block = VirtualAlloc(reinterpret_cast<void*>(address), size, MEM_RESERVE | MEM_COMMIT,
                                   PAGE_READWRITE);
        if (block) return static_cast<PluginRadioInfo*>(block);
    }
    return nullptr;
}

void CopyField(char* field, size_t width, const char* text) {
    std::memset(field, 0, width);
    // strnlen stops at width, so text as long as the field fills it with no terminator rather than
    // running past it.
    std::memcpy(field, text, strnlen(text, width));
}

// The block levelbench builds for a receiver: every word little-endian, every byte not set 0.
void FillRadioInfo(PluginRadioInfo& info, const RadioDescriptor& receiver) {
    // Zeroing first makes every byte not written below 0, which is the rule the radio-info check
    // compares against.
    std::memset(&info, 0, sizeof info);
    // The block's own address is truncated to 32 bits so that words 224 and 236 can point at the
    // range record at offset 400 and the mode table at 412. This holds only for a block below 4
    // GB.
    const auto base = uint32_t(reinterpret_cast<uintptr_t>(&info));
    const std::pair<size_t, uint32_t> words[] = {{0, 720},
                                                 {4, 400},
                                                 {8, 12},
                                                 {156, 0x10000},
                                                 {164, 1},
                                                 {192, 0x16005},
                                                 {200, 1},
                                                 {208, 100},
                                                 {220, 1},
                                                 {224, base + 400},
                                                 {228, 11},
                                                 {232, 28},
                                                 {236, base + 412},
                                                 {240, 1},
                                                 {244, 1},
                                                 {248, 1},
                                                 {260, 15},
                                                 {272, 100},
                                                 {276, 31},
                                                 {280, 1},
                                                 {388, 0x380160},
                                                 {400, receiver.lowestHz / 1000},
                                                 {404, receiver.highestHz / 1000},
                                                 {408, 1}};
    for (const auto& [offset, value] : words)
        SetRadioInfoWord(info, offset, value);
    CopyField(info.maker, sizeof info.maker, "Quorvane Communications");
    // Device and serial come from the receiver's descriptor, and its serial is empty for the
    // demonstration device. These are the fields the check skips when no receiver is open.
    CopyField(info.device, sizeof info.device, receiver.device);
    CopyField(info.serial, sizeof info.serial, receiver.serial);
    CopyField(info.model, sizeof info.model, "QV-K727");
    // There are eleven mode entries of seven words, 28 bytes each, from 412 to 412 + 308 = 720,
    // which is the block's end. Entry 3's id is ids[3] = 4, as the mismatch test expects.
    const uint32_t ids[] = {0, 1, 2, 4, 5, 8, 10, 11, 12, 13, 14};
    for (size_t i = 0; i < 11; ++i) {
        const uint32_t mode[7] = {ids[i], 100, 0, 11025, 1, 0, 0};
        for (size_t j = 0; j < 7; ++j)
            SetRadioInfoWord(info, 412 + 28 * i + 4 * j, mode[j]);
    }
}

// The default demonstration device as the radio stand-in describes it.
RadioDescriptor DemoDevice() {
    RadioDescriptor d{};
    d.size = kRadioDescriptorSize;
    std::strcpy(d.device, "K727DEMO");
    d.lowestHz = 100000;
    d.highestHz = 30000000;
    return d;
}

// The log with every address written as ADDR, so that lines can be compared.
std::vector<std::string> LogWithoutAddresses(const Simulation& sim) {
    // Only uppercase hex of eight or more digits is replaced. Short codes such as 0x4005 or 0x110B
    // therefore stay readable in the compared lines.
    static const std::regex address("0x[0-9A-F]{8,}");
    std::vector<std::string> lines;
    for (const std::string& line : sim.Log())
        lines.push_back(std::regex_replace(line, address, "ADDR"));
    return lines;
}

// Whether `expected` appear in the log in this order (other lines between them allowed).
::testing::AssertionResult InOrder(const std::vector<std::string>& log,
                                   const std::vector<std::string>& expected) {
    auto at = log.begin();
    for (const std::string& line : expected) {
        // The search resumes after the previous match, so order is enforced and one log line
        // cannot satisfy two expected lines.
        at = std::find(at, log.end(), line);
        if (at == log.end()) {
            std::string text;
            // On failure the whole log is printed, indented, to show what arrived instead.
            for (const std::string& l : log)
                text += "\n  " + l;
            return ::testing::AssertionFailure()
                   << "missing (in order): " << line << "\nlog:" << text;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

LRESULT CALLBACK HostWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

HWND CreateHostWindow() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = HostWindowProc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = "StandinTestHost";
    // A second registration in the same process fails because the class already exists. The result
    // is ignored because CreateWindowExA still finds the class registered first.
    RegisterClassA(&cls);
    return CreateWindowExA(0, cls.lpszClassName, "host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400,
                           nullptr, nullptr, cls.hInstance, nullptr);
}

void Pump(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // The unsigned difference of GetTickCount values stays correct across its wraparound. The loop
    // ends on `done` or on the timeout, whichever comes first.
    while (!done() && GetTickCount() - start < timeoutMs) {
        MSG msg;
        // Blocks reach the host only through posted or timer messages, so they arrive only while
        // this loop dispatches.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Short sleeps avoid a busy spin while keeping message latency well under the 50 ms
        // between blocks.
        Sleep(5);
    }
}
void PumpFor(DWORD ms) {
    Pump([] { return false; }, ms);
}

class DemodulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before anything else, so each test starts on empty steering and a fresh log. Tests
        // may steer again later.
        Steer("");
        host = &state;
        state.window = CreateHostWindow();
        // The host's first block is kept apart as ownInfo, because replacements reassign
        // state.info while the first block must still be freed.
        state.info = ownInfo = AllocateLowBlock();
        ASSERT_NE(state.info, nullptr);
        // Built for the demonstration device, so the block matches what the check expects when no
        // receiver is open.
        FillRadioInfo(*state.info, DemoDevice());
        ASSERT_NE(radio.Module(), nullptr);
        ASSERT_NE(plugin.Module(), nullptr);
        // The callback needs notify to echo, so it is copied into the shared Host that
        // HostCallback reaches through `host`.
        state.notify = notify;
    }
    void TearDown() override {
        // Runs while the host window and the plug-in module still exist.
        done(); // destroys the window before the module goes
        DestroyWindow(state.window);
        for (PluginRadioInfo* copy : state.replacements)
            VirtualFree(copy, 0, MEM_RELEASE);
        VirtualFree(ownInfo, 0, MEM_RELEASE);
        host = nullptr;
    }
    void Steer(const std::string& steering) {
        // The old Simulation is released before the new one is built, so two are never alive at
        // once.
        sim.reset();
        sim = std::make_unique<Simulation>(steering);
    }

    // levelbench's open: Init, Start, identity, the two fixed codes, mode and frequency.
    HWND OpenPlugin(int mode = 1, FrequencyWord frequency = 7100000) {
        // The buffer is the host's 64-byte size. strnlen below keeps a 64-character identity,
        // which has no terminator, within bounds.
        char identity[kPluginIdentitySize] = {};
        EXPECT_EQ(init(kPluginInitHostVersion, "levelbench", identity, sizeof identity), 1);
        return StartPlugin(std::string(identity, strnlen(identity, sizeof identity)), mode,
                           frequency);
    }
    HWND StartPlugin(const std::string& identity, int mode, FrequencyWord frequency) {
        int startValue = 0;
        state.identity = identity;
        // Null during Start, so HostCallback serves the calls the plug-in makes while starting,
        // which pass no window. The real window is set only once Start returns.
        state.pluginWindow = nullptr;
        const HWND window = start(state.window, state.info, HostCallback, &startValue);
        state.pluginWindow = window;
        // Only a real window is embedded. A null return or a value naming no window goes straight
        // to the notices.
        if (IsWindow(window)) Embed(window);
        // The open sequence sends the identity with Start's out value, two fixed codes, the mode
        // and the frequency. OpenSequenceIsLogged pins this exact order.
        notify(state.window, ZPX_NOTIFY_IDENTITY, startValue, ZpxParam(identity.size()),
               reinterpret_cast<ZpxParam>(identity.c_str()));
        notify(state.window, ZPX_CODE_0100, 1, 0, 0);
        notify(state.window, ZPX_CODE_0D05, 15, 0, 0);
        notify(state.window, ZPX_MSG_MODE, mode, 0, 0);
        notify(state.window, ZPX_NOTIFY_FREQUENCY, ZpxParam(frequency), 0, 0);
        return window;
    }
    // levelbench turns the popup into a child of its own panel.
    void Embed(HWND window) {
        // Recorded before the style changes, because afterwards the popup bit is gone.
        startedAsPopup = GetWindowLongA(window, GWL_STYLE) & WS_POPUP;
        SetWindowLongA(window, GWL_STYLE,
                       (GetWindowLongA(window, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
        // Once it is a child, destroying the host window destroys the panel as well, which the
        // window-recreation test relies on.
        SetParent(window, state.window);
    }
    // The next spectrum block, made after everything set so far.
    const Received* NextBlock() {
        // Clearing first makes the block found one that was made after this call, not an older
        // one.
        state.received.clear();
        // Waits up to 3 seconds. A null result means no block came in that time.
        Pump([this] { return state.Count(ZPX_MSG_LEVEL_DATA) > 0; }, 3000);
        return state.Last(ZPX_MSG_LEVEL_DATA);
    }

    std::unique_ptr<Simulation> sim;
    PluginRadioInfo* ownInfo = nullptr; // the block the test host built first
    bool startedAsPopup = false;
    Host state;
    // Members start in declaration order: both libraries load before the entry lookups below, and
    // the radio library loads before the plug-in.
    Library radio{RadioPath()};
    Library plugin{PluginPath(BinFolder())};
    ZpxPluginInitFn init = plugin.Entry<ZpxPluginInitFn>("zpxPluginInit");
    ZpxPluginStartFn start = plugin.Entry<ZpxPluginStartFn>("zpxPluginStart");
    ZpxPluginNotifyFn notify = plugin.Entry<ZpxPluginNotifyFn>("zpxPluginNotify");
    ZpxPluginDoneFn done = plugin.Entry<ZpxPluginDoneFn>("zpxPluginDone");
};

TEST_F(DemodulatorTest, InitCopiesTheIdentityOrFailsWhenSteered) {
    char identity[kPluginIdentitySize];
    ASSERT_EQ(init(256, "levelbench", identity, sizeof identity), 1);
    EXPECT_STREQ(identity, "K727Demod 2.0 (simulated receiver)");
    // A buffer of 6 takes five characters and a NUL: "K727D".
    ASSERT_EQ(init(256, "levelbench", identity, 6), 1);
    EXPECT_STREQ(identity, "K727D");
    Steer("plugin.identity = Another one\n");
    ASSERT_EQ(init(256, "levelbench", identity, sizeof identity), 1);
    EXPECT_STREQ(identity, "Another one");
    Steer("fail = zpxPluginInit\n");
    // Steered to fail, Init answers 0.
    EXPECT_EQ(init(256, "levelbench", identity, sizeof identity), 0);
}

TEST_F(DemodulatorTest, StartCreatesOnePopupAndBlocksArriveThroughTheMessageLoop) {
    const HWND window = OpenPlugin();
    ASSERT_TRUE(IsWindow(window));
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 476);
    EXPECT_EQ(rect.bottom - rect.top, 199);
    EXPECT_TRUE(startedAsPopup);
    ASSERT_FALSE(state.received.empty());
    EXPECT_EQ(state.received[0].code, ZPX_MSG_QUERY);
    // The first call comes from inside Start, before any window is returned.
    EXPECT_EQ(state.received[0].window, nullptr) << "calls while starting pass no window";
    EXPECT_EQ(state.Count(ZPX_MSG_LEVEL_DATA), 0) << "blocks come only from the message loop";

    const DWORD begin = GetTickCount();
    Pump([this] { return state.Count(ZPX_MSG_LEVEL_DATA) >= 10; }, 5000);
    const DWORD elapsed = GetTickCount() - begin;
    ASSERT_GE(state.Count(ZPX_MSG_LEVEL_DATA), 10);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) << "shown once embedded";
    // At about 20 blocks a second, ten blocks take roughly 450 ms, so less than 300 ms would mean
    // blocks come too fast.
    EXPECT_GE(elapsed, 300u) << "about 20 blocks a second";
    for (const Received& r : state.received) {
        if (r.code != ZPX_MSG_LEVEL_DATA) continue;
        EXPECT_EQ(r.window, window);
        EXPECT_EQ(r.thread, GetCurrentThreadId());
        // For the default spectrum, p1 is 12000 and p2 is 2048 bytes, which is 512 floats.
        EXPECT_EQ(r.p1, 12000);
        EXPECT_EQ(r.p2, 2048);
    }
    EXPECT_TRUE(sim->LogContains("radio info check: 0 mismatches"));
}

TEST_F(DemodulatorTest, ModeEchoSettlesAndEchoesAreNeverAnswered) {
    OpenPlugin(4);
    EXPECT_EQ(state.currentMode, 4);
    // Mode 4 brings a reported bandwidth of 2400.
    EXPECT_EQ(state.bandwidth, 2400) << "the mode's bandwidth is reported";
    EXPECT_EQ(state.shift, 0);
    // The plug-in reports mode 4 once, and again when answering the host's echo. That second
    // report equals currentMode, so the host stops.
    EXPECT_EQ(state.Count(ZPX_MSG_MODE), 2) << "the report and the answer to the echo";
    EXPECT_LE(state.deepest, 2);

    state.received.clear();
    // Host-side bandwidth and shift notices must not be answered with callbacks, or echoes would
    // loop.
    notify(state.window, ZPX_NOTIFY_BANDWIDTH, 3000, 0, 0);
    notify(state.window, ZPX_NOTIFY_SHIFT, 500, 0, 0);
    EXPECT_TRUE(state.received.empty());
    notify(state.window, ZPX_MSG_MODE, 4, 0, 0);
    EXPECT_EQ(state.Count(ZPX_MSG_MODE), 1);
    EXPECT_EQ(state.received.size(), 1u) << "an unchanged mode brings no bandwidth or shift";
}

TEST_F(DemodulatorTest, OpenSequenceIsLogged) {
    OpenPlugin(4);
    std::vector<std::string> calls;
    for (const std::string& line : LogWithoutAddresses(*sim))
        if (line.rfind("callback(0x110B", 0) != 0) calls.push_back(line);
    const std::vector<std::string> expected = {
        "zpxPluginInit(256, \"levelbench\", buffer, 64) = 1",
        "zpxPluginStart(host, block, callback, 0), host window ADDR, block ADDR",
        "radio info check: no receiver open; device, serial and range unchecked",
        "radio info check: 0 mismatches",
        "callback(0x4002, 0x100, 0, null)",
        "callback(0x4002, 0x100, 0, null) returned 1",
        "zpxPluginStart(host, block, callback, 0) returned ADDR",
        "zpxPluginNotify(0x300, 1, 34, \"K727Demod 2.0 (simulated receiver)\")",
        "zpxPluginNotify(0x100, 1, 0, 0)",
        "zpxPluginNotify(0xD05, 15, 0, 0)",
        "zpxPluginNotify(0x900, 4, 0, 0)",
        "callback(0x900, 4, 0, 0)",
        "zpxPluginNotify(0x900, 4, 0, 0)", // the host's echo
        "callback(0x900, 4, 0, 0)",        // answered with the same mode: the host stops
        "callback(0x900, 4, 0, 0) returned 0",
        "callback(0x900, 4, 0, 0) returned 0",
        "callback(0x902, 2400, 0, 0)",
        "zpxPluginNotify(0xD00, 2400, 0, 0)",
        "callback(0x902, 2400, 0, 0) returned 0",
        "callback(0xF00, 0, 0, 0)",
        "zpxPluginNotify(0xD03, 0, 0, 0)",
        "callback(0xF00, 0, 0, 0) returned 0",
        "zpxPluginNotify(0x800, 7100000, 0, 0)",
    };
    EXPECT_EQ(calls, expected);
}

// A frequency word with bit 31 set prints as the unsigned word it is, in every build.
TEST_F(DemodulatorTest, FrequencyWordsAreLoggedUnsigned) {
    // The word for 2147000010 Hz is 2362183649, above 2^31, so a signed print would show it
    // negative.
    OpenPlugin(1, EncodeFrequencyWord(2147000010));
    EXPECT_TRUE(sim->LogContains("zpxPluginNotify(0x800, 2362183649, 0, 0)"));
}

TEST_F(DemodulatorTest, ClosingStopsTheBlocksAndARestartKeepsTheWindow) {
    const HWND first = OpenPlugin();
    ASSERT_NE(NextBlock(), nullptr);
    // After the closing notice no block may come within 300 ms of pumping.
    notify(state.window, ZPX_NOTIFY_RADIO_CLOSING, 0, 0, 0);
    state.received.clear();
    PumpFor(300);
    EXPECT_EQ(state.Count(ZPX_MSG_LEVEL_DATA), 0);

    int startValue = 0;
    state.pluginWindow = nullptr;
    // A second Start with the same, still-living host window returns the window from the first
    // Start.
    EXPECT_EQ(start(state.window, state.info, HostCallback, &startValue), first);
    state.pluginWindow = first;
    EXPECT_NE(NextBlock(), nullptr);
}

TEST_F(DemodulatorTest, DoneStopsTheBlocksAndDestroysTheWindow) {
    const HWND window = OpenPlugin();
    ASSERT_NE(NextBlock(), nullptr);
    done();
    // Done destroys the window itself; it is not left for the host.
    EXPECT_FALSE(IsWindow(window));
    state.received.clear();
    PumpFor(300);
    EXPECT_TRUE(state.received.empty());
}

TEST_F(DemodulatorTest, PluginFreedWithoutDoneTakesItsWindowAlong) {
    HWND window = nullptr;
    {
        Library withoutDone(PluginPath(VariantFolder("plugin-no-zpxPluginDone")));
        ASSERT_NE(withoutDone.Module(), nullptr);
        char identity[kPluginIdentitySize];
        ASSERT_EQ(withoutDone.Entry<ZpxPluginInitFn>("zpxPluginInit")(256, "levelbench", identity,
                                                                      sizeof identity),
                  1);
        int startValue = 0;
        window = withoutDone.Entry<ZpxPluginStartFn>("zpxPluginStart")(state.window, state.info,
                                                                       HostCallback, &startValue);
        Embed(window);
        ASSERT_NE(NextBlock(), nullptr);
    }
    EXPECT_FALSE(IsWindow(window));
    state.received.clear();
    // Forces a repaint of all children: a window left behind without its module would receive
    // messages and could call the host.
    RedrawWindow(state.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(200);
    EXPECT_TRUE(state.received.empty());
}

TEST_F(DemodulatorTest, WindowDestroyedWithItsHostIsMadeAgainOnTheNextStart) {
    const HWND first = OpenPlugin();
    // The panel was made a child by Embed, so DestroyWindow on its parent destroys it too.
    DestroyWindow(state.window); // takes the embedded panel with it
    EXPECT_FALSE(IsWindow(first));
    state.window = CreateHostWindow();
    int startValue = 0;
    state.pluginWindow = nullptr;
    // Start must notice that its old window is gone and create a new one in the new host.
    const HWND second = start(state.window, state.info, HostCallback, &startValue);
    state.pluginWindow = second;
    EXPECT_TRUE(IsWindow(second));
    Embed(second);
    EXPECT_NE(NextBlock(), nullptr);
}

// The host's block is checked field by field against what the host writes for the open
// receiver; each mismatch is named.
TEST_F(DemodulatorTest, ReceiverDescriptionMismatchesAreLoggedByField) {
    const auto open = radio.Entry<K7OpenFn>("K7Open");
    ASSERT_EQ(open(nullptr), 1);
    state.info->size = 700;
    // Moving the mode table address by 4 is reported as a mismatch of the mode table field.
    SetRadioInfoWord(*state.info, 236, RadioInfoWord(*state.info, 236) + 4);
    std::memcpy(state.info->device, "K727USB", 8);
    state.info->range.lowestKHz = 100000; // in Hz, not kHz
    // Mode 3's id lies at 412 + 3 * 28 = 496. The host writes ids[3] = 4 there.
    state.info->modes[3].modeId = 3;
    std::memset(state.info->maker, 'Q', sizeof state.info->maker); // no room for the NUL
    // Word 168 is not among the words FillRadioInfo sets, so its expected value is 0.
    SetRadioInfoWord(*state.info, 168, 9);                         // a word that stays 0
    OpenPlugin();
    // Seven fields were changed and seven mismatches are named, in this order.
    EXPECT_TRUE(InOrder(
        LogWithoutAddresses(*sim),
        {"radio info mismatch: size: 700, expected 720",
         "radio info mismatch: maker: \"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ\", expected \"Quorvane "
         "Communications\"",
         "radio info mismatch: device: \"K727USB\", expected \"K727DEMO\"",
         "radio info mismatch: word 168: 9, expected 0",
         "radio info mismatch: mode table: ADDR, expected ADDR",
         "radio info mismatch: range lowest kHz: 100000, expected 100",
         "radio info mismatch: mode 3 id: 3, expected 4", "radio info check: 7 mismatches"}));
}

TEST_F(DemodulatorTest, ChangeNoticeFetchesTheHostsBlockAndChecksIt) {
    OpenPlugin();
    PluginRadioInfo* replacement = AllocateLowBlock();
    ASSERT_NE(replacement, nullptr);
    FillRadioInfo(*replacement, DemoDevice());
    state.replacements.push_back(replacement);
    // The host now answers the radio-info query with this second block, which equals the first, so
    // the check finds no mismatches.
    state.info = replacement;
    sim->ClearLog();
    state.received.clear();
    // The notice passes a size of 720 and a null block, so the plug-in asks the host for its block
    // instead of using the one passed.
    notify(state.window, ZPX_NOTIFY_RADIO_INFO_CHANGED, 0, kPluginRadioInfoSize, 0);
    ASSERT_EQ(state.Count(ZPX_MSG_QUERY), 1);
    EXPECT_EQ(state.received[0].p1, ZPX_QUERY_RADIO_INFO);
    EXPECT_TRUE(
        InOrder(LogWithoutAddresses(*sim), {"zpxPluginNotify(0x4005, 0, 720, block null)",
                                            "callback(0x4002, 0x4005, 0, null) returned ADDR",
                                            "radio info check: 0 mismatches"}));
}

TEST_F(DemodulatorTest, SteeredSpectrumIsSentAsIs) {
    Steer("spectrum.span = 100\nspectrum.values = 1e-6, 2e-6, 0\n");
    OpenPlugin();
    const Received* block = NextBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->p1, 100);
    // Three steered floats are sent as 12 bytes, with the steered span as p1.
    EXPECT_EQ(block->p2, 12);
    EXPECT_EQ(block->samples, (std::vector<float>{1e-6f, 2e-6f, 0.0f}));

    // An empty value list still sends a block, with a count of 0.
    Steer("spectrum.values =\n");
    block = NextBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->p2, 0);
}

TEST_F(DemodulatorTest, PanelReportsToTheHostAndSetsTheGenerator) {
    // The panel's control ids: mode 100, bandwidth 101, shift 102, level bar 103, carrier 104.
    const HWND window = OpenPlugin(1);
    const auto select = [window](int id, int index) {
        const HWND box = GetDlgItem(window, id);
        // CB_SETCURSEL sends no notification of its own, so the selection change is sent by hand
        // as the panel would receive it.
        SendMessageA(box, CB_SETCURSEL, WPARAM(index), 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(box));
    };
    select(100, 4); // USB
    // Index 4 of the mode box corresponds to mode 5.
    EXPECT_EQ(state.currentMode, 5);
    select(101, 0);
    EXPECT_EQ(state.bandwidth, 250);
    select(102, 7);
    EXPECT_EQ(state.shift, 250);

    const auto getGenerator = radio.Entry<standin::GetGeneratorFn>(standin::kGetGeneratorEntry);
    double level = 0;
    int on = 0;
    // One step right moves the generator from the default -73 dBm to -72 and switches the carrier
    // on.
    SendMessageA(window, WM_HSCROLL, SB_LINERIGHT, LPARAM(GetDlgItem(window, 103)));
    getGenerator(&level, &on);
    EXPECT_NEAR(level, -72.0, 1e-9);
    EXPECT_EQ(on, 1);
    // Clicking the carrier control turns the carrier off.
    SendMessageA(GetDlgItem(window, 104), BM_CLICK, 0, 0);
    getGenerator(&level, &on);
    EXPECT_EQ(on, 0);
}

// A steering file that moves the generator moves the panel with it: it shows the level the model
// uses, and an arrow click steps from there.
TEST_F(DemodulatorTest, PanelFollowsTheGeneratorTheSteeringSets) {
    const HWND window = OpenPlugin();
    const auto levelText = [window] {
        char text[32] = {};
        GetWindowTextA(GetDlgItem(window, 105), text, sizeof text);
        return std::string(text);
    };
    ASSERT_NE(NextBlock(), nullptr);
    EXPECT_EQ(levelText(), "-73.0 dBm");
    Steer("generator.level = -50\n");
    ASSERT_NE(NextBlock(), nullptr);
    EXPECT_EQ(levelText(), "-50.0 dBm");
    // On a -140 to 0 scale with 0.1 dB per position, -50 dBm sits at (-50 + 140) * 10 = 900.
    EXPECT_EQ(GetScrollPos(GetDlgItem(window, 103), SB_CTL), 900) << "-50 dBm on -140..0";

    // One step is 1 dB (10 positions), taken from the steered level: -50 becomes -49.
    SendMessageA(window, WM_HSCROLL, SB_LINERIGHT, LPARAM(GetDlgItem(window, 103)));
    double level = 0;
    int on = 0;
    radio.Entry<standin::GetGeneratorFn>(standin::kGetGeneratorEntry)(&level, &on);
    EXPECT_NEAR(level, -49.0, 1e-9);
    EXPECT_EQ(levelText(), "-49.0 dBm");
}

// Each steered callback reaches the host as the plug-in interface has it, and the host's answer
// is logged (this host answers as levelbench's host must).
TEST_F(DemodulatorTest, SteeredCallbacksAreSentAndTheirAnswersLogged) {
    struct Case {
        const char* send;
        std::vector<std::string> lines;
    };
    // The cases are: host queries, identity variants, raw codes, bandwidth and shift echoes, and
    // calls from a foreign window or with no window. The foreign and null-window calls get 0 and
    // no echo.
    const Case cases[] = {
        {"query 0x100; query 0x301; query 0x4005; query 0x7777 identity",
         {"callback(0x4002, 0x100, 0, null) returned 1",
          "callback(0x4002, 0x301, 0, null) returned 0",
          "callback(0x4002, 0x4005, 0, null) returned ADDR",
          "callback(0x4002, 0x7777, 34, \"K727Demod 2.0 (simulated receiver)\") returned 0"}},
        {"query 0x300 identity; query 0x300 identity-case; query 0x300 identity-nul; query 0x300 "
         "identity-longer; query 0x300 null; query 0x300",
         {"callback(0x4002, 0x300, 34, \"K727Demod 2.0 (simulated receiver)\") returned 1",
          "callback(0x4002, 0x300, 34, \"k727dEMOD 2.0 (SIMULATED RECEIVER)\") returned 0",
          "callback(0x4002, 0x300, 35, \"K727Demod 2.0 (simulated receiver)\\0\") returned 0",
          "callback(0x4002, 0x300, 35, \"K727Demod 2.0 (simulated receiver)X\") returned 0",
          "callback(0x4002, 0x300, 34, null) returned 0",
          "callback(0x4002, 0x300, 0, null) returned 0"}},
        {"code 0x4200; code 0x1234 5 -6 0xFFFFFFFF; code 0x110B 12000 2048 0",
         {"callback(0x4200, 0, 0, 0) returned 2147483648", "callback(0x1234, 5, -6, -1) returned 0",
          "callback(0x110B, 12000, 2048, 0) returned 0"}},
        {"bandwidth 0; shift -250",
         {"callback(0x902, 0, 0, 0)", "zpxPluginNotify(0xD00, 0, 0, 0)",
          "callback(0x902, 0, 0, 0) returned 0", "callback(0xF00, -250, 0, 0)",
          "zpxPluginNotify(0xD03, -250, 0, 0)", "callback(0xF00, -250, 0, 0) returned 0"}},
        {"other-window mode 11; null-window code 0x4200",
         {"next callback from window ADDR, not the plug-in's", "callback(0x900, 11, 0, 0)",
          "callback(0x900, 11, 0, 0) returned 0",
          "next callback from window null, not the plug-in's",
          "callback(0x4200, 0, 0, 0) returned 0"}},
    };
    OpenPlugin();
    for (const Case& c : cases) {
        Steer(std::string("plugin.send = ") + c.send + "\n");
        ASSERT_NE(NextBlock(), nullptr);
        EXPECT_TRUE(InOrder(LogWithoutAddresses(*sim), c.lines)) << c.send;
    }
    // The foreign window's mode 11 was recorded but not taken, so the mode set at open remains.
    EXPECT_EQ(state.currentMode, 1) << "the other window's mode was not taken";
    Steer("plugin.send = mode 5\n");
    ASSERT_NE(NextBlock(), nullptr);
    EXPECT_EQ(state.currentMode, 5);
    state.received.clear();
    ASSERT_NE(NextBlock(), nullptr);
    // A steering file sends its lines once. A later block without new steering brings no further
    // mode.
    EXPECT_EQ(state.Count(ZPX_MSG_MODE), 0) << "sent once per steering file";
}

// The plug-in's own block replaces the host's; the host's copy is fetched through the change
// notice and checked against it: address fields that point into the block re-based, zero ones and
// outside ones kept, blocks shorter than 388 bytes or that cannot be allocated refused (a case
// whose one line is the call's return).
TEST_F(DemodulatorTest, RadioInfoReplacementIsCheckedInTheHostsCopy) {
    using R = Host::Replace;
    struct Case {
        const char* send;
        Host::Replace replace;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"radio-info",
         R::Copy,
         {"callback(0x4006, 0, 720, block ADDR)", "zpxPluginNotify(0x4005, 0, 720, block ADDR)",
          "callback(0x4002, 0x4005, 0, null) returned ADDR", "radio info copy check: 0 mismatches",
          "callback(0x4006, 0, 720, block ADDR) returned 0"}},
        {"radio-info outside", R::Copy, {"radio info copy check: 0 mismatches"}},
        {"radio-info size 400",
         R::Copy,
         {"zpxPluginNotify(0x4005, 0, 400, block ADDR)", "radio info copy check: 0 mismatches"}},
        {"radio-info size 388", R::Copy, {"radio info copy check: 0 mismatches"}},
        {"radio-info size 387", R::Copy, {"callback(0x4006, 0, 387, block ADDR) returned 0"}},
        {"radio-info size 100", R::Copy, {"callback(0x4006, 0, 100, block ADDR) returned 0"}},
        {"radio-info claim 4294967295",
         R::Copy,
         {"callback(0x4006, 0, 4294967295, block ADDR) returned 0"}},
        {"radio-info null", R::Copy, {"callback(0x4006, 0, 720, block null) returned 0"}},
        {"radio-info outside",
         R::CopyWithoutRebase,
         {"radio info copy mismatch: address 172: ADDR, expected ADDR",
          "radio info copy mismatch: range table: ADDR, expected ADDR",
          "radio info copy mismatch: mode table: ADDR, expected ADDR",
          "radio info copy mismatch: address 384: ADDR, expected ADDR",
          "radio info copy check: 4 mismatches"}},
        {"radio-info outside",
         R::RebaseEveryAddress,
         {"radio info copy mismatch: address 308: ADDR, expected ADDR",
          "radio info copy check: 1 mismatches"}},
        {"radio-info size 400",
         R::RebaseEveryAddress,
         {"radio info copy mismatch: address 172: ADDR, expected ADDR",
          "radio info copy mismatch: range table: ADDR, expected ADDR",
          "radio info copy mismatch: mode table: ADDR, expected ADDR",
          "radio info copy mismatch: address 384: ADDR, expected ADDR",
          "radio info copy check: 4 mismatches"}},
        {"radio-info size 5000",
         R::Copy,
         {"zpxPluginNotify(0x4005, 0, 5000, block ADDR)", "radio info copy check: 0 mismatches"}},
        {"radio-info size 5000",
         R::CopyDescriptionOnly,
         {"radio info copy mismatch: bytes past the description: first difference at 720",
          "radio info copy check: 1 mismatches"}},
        {"radio-info",
         R::Keep,
         {"radio info copy mismatch: the host answered the plug-in's own block",
          "radio info copy check: 1 mismatches"}},
    };
    const auto open = radio.Entry<K7OpenFn>("K7Open");
    // A receiver is opened first, so the copy check runs with device, serial and range known.
    ASSERT_EQ(open(nullptr), 1);
    OpenPlugin();
    for (const Case& c : cases) {
        state.replace = c.replace;
        // Taken before the send, so a refused case can show the host's block is the same pointer.
        PluginRadioInfo* before = state.info;
        Steer(std::string("plugin.send = ") + c.send + "\n");
        ASSERT_NE(NextBlock(), nullptr);
        const std::vector<std::string> log = LogWithoutAddresses(*sim);
        EXPECT_TRUE(InOrder(log, c.lines)) << c.send;
        // A refused case expects one line only: the replacement callback returning. It must then
        // leave the host's block unchanged and send no 0x4005 notice at all.
        const bool refused = c.lines.size() == 1 && c.lines[0].rfind("callback(0x4006", 0) == 0;
        if (refused) {
            EXPECT_EQ(state.info, before) << c.send << " replaces nothing";
            EXPECT_EQ(
                std::count_if(log.begin(), log.end(),
                              [](const std::string& l) { return l.find("0x4005") != l.npos; }),
                0)
                << c.send;
        }
    }
}

TEST_F(DemodulatorTest, CallsWhileStartingPassNoWindow) {
    // Both calls are sent while Start runs. The identity query is answered 1, and the mode is
    // echoed while Start has not yet returned.
    Steer("plugin.send_at_start = query 0x300 identity; mode 4\n");
    OpenPlugin();
    EXPECT_TRUE(
        InOrder(LogWithoutAddresses(*sim),
                {"zpxPluginStart(host, block, callback, 0), host window ADDR, block ADDR",
                 "callback(0x4002, 0x300, 34, \"K727Demod 2.0 (simulated receiver)\") returned 1",
                 "callback(0x900, 4, 0, 0)", "zpxPluginNotify(0x900, 4, 0, 0)",
                 "zpxPluginStart(host, block, callback, 0) returned ADDR"}));
    // Entry 1 follows the first start-time call, because calls made before Start returns carry no
    // window.
    EXPECT_EQ(state.received[1].window, nullptr);
}

// On demand Start hands back no window, or a value that names none; the plug-in still reports,
// passing what it handed back.
TEST_F(DemodulatorTest, StartReturnsNoWindowOnDemand) {
    // Start returns null, so OpenPlugin embeds nothing. The null pluginWindow still lets blocks
    // with no window be served.
    Steer("plugin.window = null\n");
    EXPECT_EQ(OpenPlugin(), nullptr);
    EXPECT_TRUE(InOrder(LogWithoutAddresses(*sim),
                        {"zpxPluginStart(host, block, callback, 0) returned null"}));
    const Received* block = NextBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->window, nullptr);
    // Done ends the first instance before the second steering starts another.
    done();

    Steer("plugin.window = not-a-window\n");
    // The value names no window: IsWindow rejects it, and blocks still carry exactly that value.
    const HWND value = OpenPlugin();
    EXPECT_NE(value, nullptr);
    EXPECT_FALSE(IsWindow(value));
    block = NextBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->window, value);
}

// An identity exactly as long as the host's 64-byte buffer fills it without a terminator.
TEST_F(DemodulatorTest, IdentityOfSixtyFourCharactersHasNoTerminator) {
    const std::string identity(64, 'I');
    Steer("plugin.identity = " + identity + "\n");
    char buffer[kPluginIdentitySize + 1];
    // The '#' fill marks the byte just past the 64 given, to prove Init writes nothing beyond the
    // length it was given.
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(init(256, "levelbench", buffer, kPluginIdentitySize), 1);
    EXPECT_EQ(std::string(buffer, kPluginIdentitySize), identity);
    EXPECT_EQ(buffer[kPluginIdentitySize], '#') << "nothing written past the buffer";
    StartPlugin(identity, 1, 7100000);
    Steer("plugin.identity = " + identity + "\nplugin.send = query 0x300 identity\n");
    ASSERT_NE(NextBlock(), nullptr);
    // A 64-character identity without a terminator still matches, because IsIdentity compares the
    // length and bytes only.
    EXPECT_TRUE(sim->LogContains("callback(0x4002, 0x300, 64, \"" + identity + "\") returned 1"));
}

// On demand the plug-in answers the host's echoes with further reports; only the host's own guard
// (this host cuts an exchange at depth 10) or the steered number ends the exchange.
TEST_F(DemodulatorTest, EchoesAreAnsweredWithFurtherReportsOnDemand) {
    OpenPlugin();
    const auto reports = [this](const std::string& line) {
        const std::vector<std::string> log = sim->Log();
        return std::count(log.begin(), log.end(), line);
    };
    Steer("plugin.answer_echoes = 3\nplugin.send = bandwidth 2400\n");
    ASSERT_NE(NextBlock(), nullptr);
    // answer_echoes = 3 gives the report plus three further reports, each echoed by the host: four
    // of each.
    EXPECT_EQ(reports("callback(0x902, 2400, 0, 0)"), 4) << "the report and three further ones";
    EXPECT_EQ(reports("zpxPluginNotify(0xD00, 2400, 0, 0)"), 4);

    Steer("plugin.answer_echoes = 1000\nplugin.send = mode 4\n");
    state.deepest = 0;
    ASSERT_NE(NextBlock(), nullptr);
    // With 1000 answers allowed, only the host's cut at depth 10 stops the exchange.
    EXPECT_EQ(state.deepest, 10) << "only the host's guard ended it";
}

// On demand the plug-in answers the host's notice of a replacement with the same replacement
// again; the host takes one made during the notice without a further notice, which ends it.
TEST_F(DemodulatorTest, ReplacementNoticesAreAnsweredWithFurtherReplacementsOnDemand) {
    const auto open = radio.Entry<K7OpenFn>("K7Open");
    ASSERT_EQ(open(nullptr), 1);
    OpenPlugin();
    Steer("plugin.answer_radio_info = 1000\nplugin.send = radio-info size 400\n");
    ASSERT_NE(NextBlock(), nullptr);
    const std::vector<std::string> log = LogWithoutAddresses(*sim);
    // The plug-in's second replacement, made inside the first notice, is copied but gets no notice
    // of its own. So there is one 0x4005 notice and two copies.
    EXPECT_TRUE(InOrder(log, {"callback(0x4006, 0, 400, block ADDR)",
                              "zpxPluginNotify(0x4005, 0, 400, block ADDR)",
                              "callback(0x4006, 0, 400, block ADDR)",
                              "callback(0x4006, 0, 400, block ADDR) returned 0",
                              "radio info copy check: 0 mismatches",
                              "callback(0x4006, 0, 400, block ADDR) returned 0"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "zpxPluginNotify(0x4005, 0, 400, block ADDR)"), 1);
    EXPECT_EQ(state.replacements.size(), 2u);
}

// --- The model, measured as levelbench measures -------------------------------------------------

// levelbench's measurement of one block, before its clamp to -140..-20 dBm.
std::optional<double> MeasuredDbm(uint32_t span, const std::vector<float>& samples, int mode,
                                  int bandwidth, int shift, uint16_t agcWord,
                                  const LevelCalibration& c) {
    const auto n = uint32_t(samples.size());
    if (span == 0 || n == 0) return std::nullopt;
    int32_t lo;
    // Mode 4 puts the passband just below the span's centre and mode 5 just above it; other modes
    // centre it. With span 12000 and bandwidth 2400, mode 4 gives lo = 3600 and hi = 6000.
    if (mode == 4)
        lo = int32_t(span >> 1) - bandwidth;
    else if (mode == 5)
        lo = int32_t(span >> 1);
    else
        lo = int32_t((span - uint32_t(bandwidth)) >> 1);
    lo += shift;
    int32_t hi = lo + bandwidth;
    // The clamp to 0..span comes after the shift, so a large shift can push the band past either
    // edge and shorten it.
    if (lo < 0) lo = 0;
    if (uint32_t(hi) > span) hi = int32_t(span);
    auto index = [&](int32_t at) {
        // Maps Hz within the span to a sample index. With n = 512 and span 12000, 3600 maps to 153
        // and 6000 to 256.
        const auto i = int32_t(uint32_t(at) * n / span);
        return i < 0 ? 0 : uint32_t(i) >= n ? int32_t(n - 1) : i;
    };
    const int32_t i0 = index(lo), i1 = index(hi);
    // This happens when clamping leaves hi below lo, such as when the shift moves the whole band
    // past the span.
    if (i1 < i0) return std::nullopt;
    // Starting at 1e-11 puts a floor on the peak: an all-zero block reads 10 log10(1e-11), about
    // -110 dB, instead of minus infinity.
    float peak = 1e-11f;
    for (int32_t i = i0; i <= i1; ++i)
        if (samples[size_t(i)] > peak) peak = samples[size_t(i)];
    const double level = 10.0 * std::log10(double(peak));
    const int m = agcWord;
    double t;
    // At or above agcUpper the gain is upperGain. Between the knee and agcUpper it rises linearly
    // from upperGain - 50 to upperGain. Below the knee a larger, truncated term applies. Gains are
    // in tenths of a dB.
    if (m >= c.agcUpper)
        t = c.upperGain;
    else if (m >= c.agcKnee)
        t = double(m - c.agcKnee) * 50 / (c.agcUpper - c.agcKnee) + (c.upperGain - 50);
    else
        t = std::trunc((1.0 - double(m - c.agcLower) / (c.agcKnee - c.agcLower)) *
                       (c.lowerGain + 380)) +
            c.upperGain - 50;
    // The gain is rounded to whole tenths and subtracted. For example, upperGain 712 takes 71.2 dB
    // off the level.
    return level - std::floor(t + 0.5) * 0.1;
}

// The designed error as standins/README.md gives it, in dB, for receiver `index` of the list.
double DesignedError(double hz, double dbm, int index) {
    const double pi = 3.14159265358979323846;
    // This is a 1 dB offset, a 20 MHz-period sine of 1.5 dB, and 0.02 dB per dB above -80 dBm. As
    // an example, receiver 1 at 7.1 MHz and -73 dBm gives 1 + 1.185 + 0.14 + 0.443, about 2.77 dB.
    double error = 1.0 + 1.5 * std::sin(2 * pi * hz / 20e6) + 0.02 * (dbm + 80.0);
    // The compression term above -40 dBm takes 3 dB off at -20 dBm, where ((−20 + 40) / 20)^2 = 1.
    if (dbm > -40) error -= 3.0 * ((dbm + 40.0) / 20.0) * ((dbm + 40.0) / 20.0);
    // Each receiver index shifts the phase of a 7 MHz sine of 0.5 dB, which is how the two
    // receivers come to differ.
    return error + 0.5 * std::sin(2 * pi * hz / 7e6 + index);
}

constexpr double kCarrierWander = 0.12; // the carrier's own deterministic noise, dB

// How one measurement is set up.
struct Bench {
    size_t receiver = 1; // 0 the demonstration device, 1 the USB receiver
    int64_t tunedHz = 7100000;
    double generatorDbm = -73.0;
    bool carrierOn = true;
    int mode = 1;
    int shift = 0;
    bool powered = true;
    int attenuationDb = 0;
    // Several blocks are read under one open, so their readings show only the carrier's wander.
    int blocks = 1; // measured one after the other
};

class ModelTest : public DemodulatorTest {
protected:
    // levelbench's measurement of the blocks after an open of the receiver as set up, the
    // plug-in in its mode and shift.
    std::vector<double> Measure(const Bench& setup) {
        std::vector<RadioDescriptor> receivers(kRadioListCapacity);
        int entrySize = 0;
        const int count = list(receivers.data(), kRadioListBufferSize, &entrySize);
        EXPECT_LT(setup.receiver, size_t(count));
        const RadioDescriptor& r = receivers[setup.receiver];
        // An empty serial marks the demonstration device, which K7Open selects with a null serial.
        const bool demo = r.serial[0] == '\0';
        const int handle = open(demo ? nullptr : r.serial);
        EepromBlock eeprom{};
        // The EEPROM supplies the level calibration used to turn each block into dBm.
        EXPECT_EQ(getEep(handle, &eeprom), 1);
        setPower(handle, setup.powered ? 1 : 0);
        setAtten(handle, setup.attenuationDb);
        setFrequency(handle, EncodeFrequencyWord(setup.tunedHz));
        // The host's block is rebuilt for this receiver, so the plug-in's check sees the receiver
        // it will report.
        FillRadioInfo(*state.info, r);
        setGenerator(setup.generatorDbm, setup.carrierOn ? 1 : 0);
        char identity[kPluginIdentitySize] = {};
        EXPECT_EQ(init(kPluginInitHostVersion, "levelbench", identity, sizeof identity), 1);
        // Start is called again on each measurement without Done, relying on a restart keeping its
        // window.
        StartPlugin(identity, setup.mode, EncodeFrequencyWord(setup.tunedHz));
        state.shift = setup.shift;
        // The shift is set on the host side as well, because the plug-in does not echo it here and
        // MeasuredDbm reads state.shift.
        notify(state.window, ZPX_NOTIFY_SHIFT, setup.shift, 0, 0);

        std::vector<double> readings;
        for (int i = 0; i < setup.blocks; ++i) {
            const Received* block = NextBlock();
            EXPECT_NE(block, nullptr);
            if (!block) break;
            // K7GetInternalRSSI packs the AGC word in its upper 16 bits. The demonstration
            // device's word is taken as 800 here.
            const uint16_t agcWord = demo ? 800 : AgcWordOf(rssi(handle));
            const auto dbm =
                MeasuredDbm(uint32_t(block->p1), block->samples, state.currentMode, state.bandwidth,
                            state.shift, agcWord, LevelCalibrationOf(eeprom));
            EXPECT_TRUE(dbm.has_value());
            if (dbm) readings.push_back(*dbm);
        }
        // The closing notice and the close leave the radio and the plug-in ready for the next
        // Measure in the same test.
        notify(state.window, ZPX_NOTIFY_RADIO_CLOSING, 0, 0, 0);
        closeRadio(handle);
        return readings;
    }
    double MeasureOnce(const Bench& setup) {
        const std::vector<double> readings = Measure(setup);
        // NAN makes any EXPECT_NEAR on a failed measurement fail instead of passing on a default.
        return readings.empty() ? NAN : readings[0];
    }

    const K7GetRadioList2Fn list = radio.Entry<K7GetRadioList2Fn>("K7GetRadioList2");
    const K7OpenFn open = radio.Entry<K7OpenFn>("K7Open");
    const CloseRadioDeviceFn closeRadio = radio.Entry<CloseRadioDeviceFn>("CloseRadioDevice");
    const K7GetEEPFn getEep = radio.Entry<K7GetEEPFn>("K7GetEEP");
    const SetPowerFn setPower = radio.Entry<SetPowerFn>("SetPower");
    const SetAttenFn setAtten = radio.Entry<SetAttenFn>("SetAtten");
    const SetFrequencyFn setFrequency = radio.Entry<SetFrequencyFn>("SetFrequency");
    const K7GetInternalRSSIFn rssi = radio.Entry<K7GetInternalRSSIFn>("K7GetInternalRSSI");
    const standin::SetGeneratorFn setGenerator =
        radio.Entry<standin::SetGeneratorFn>(standin::kSetGeneratorEntry);
};

TEST_F(ModelTest, ReadingIsTheGeneratorLevelPlusTheDesignedError) {
    struct Case {
        size_t receiver;
        int64_t tunedHz;
        double generatorDbm;
        int mode;
        int shift;
    };
    // The cases cover both receivers, the three mode rules, shifts of both signs, and levels from
    // -120 to -20 dBm, where the compression term applies.
    const Case cases[] = {
        {1, 7100000, -100.0, 1, 0},   {1, 14200000, -73.0, 4, 0},     {1, 3600000, -50.0, 5, 0},
        {1, 21000000, -30.0, 1, 500}, {1, 28500000, -120.0, 5, -250}, {1, 10000000, -25.0, 4, 0},
        {1, 5000000, -20.0, 1, 0},    {0, 500000, -60.0, 1, 0},       {0, 14200000, -73.0, 5, 0},
        {0, 21000000, -30.0, 4, 0},
    };
    for (const Case& c : cases) {
        Bench setup;
        setup.receiver = c.receiver;
        setup.tunedHz = c.tunedHz;
        setup.generatorDbm = c.generatorDbm;
        setup.mode = c.mode;
        setup.shift = c.shift;
        const double expected =
            c.generatorDbm + DesignedError(double(c.tunedHz), c.generatorDbm, int(c.receiver));
        // The tolerance is the carrier's wander plus 0.06 dB.
        EXPECT_NEAR(MeasureOnce(setup), expected, kCarrierWander + 0.06)
            << "receiver " << c.receiver << " at " << c.tunedHz << " Hz, " << c.generatorDbm
            << " dBm, mode " << c.mode;
    }
}

// Error bounds: -2.8 to +3.8 dB over 100 kHz to 30 MHz and -130 to -20 dBm; the two receivers
// differ by up to about a raw step (0.47 dB), so a table built on one does not fit the other.
TEST_F(ModelTest, ErrorStaysWithinItsBoundsAndDiffersBetweenTheReceivers) {
    double largestDifference = 0;
    for (const int64_t hz : {1000000, 5000000, 12000000, 26000000}) {
        for (const double dbm : {-130.0, -73.0, -40.0, -20.0}) {
            double reading[2];
            // Each frequency and level is read on both receivers, so their difference can be
            // compared.
            for (size_t receiver : {0u, 1u}) {
                Bench setup;
                setup.receiver = receiver;
                setup.tunedHz = hz;
                setup.generatorDbm = dbm;
                reading[receiver] = MeasureOnce(setup);
                const double error = reading[receiver] - dbm;
                EXPECT_GE(error, -2.8 - kCarrierWander - 0.06) << hz << " Hz, " << dbm << " dBm";
                EXPECT_LE(error, 3.8 + kCarrierWander + 0.06) << hz << " Hz, " << dbm << " dBm";
            }
            largestDifference = std::max(largestDifference, std::abs(reading[0] - reading[1]));
        }
    }
    // The 7 MHz term's phase differs by one radian between indices, so somewhere on this grid the
    // receivers must part by more than 0.3 dB.
    EXPECT_GT(largestDifference, 0.3);
    EXPECT_LT(largestDifference, 0.5 + 2 * kCarrierWander + 0.12);
}

// Consecutive blocks wander by a fraction of a raw step (120 / 255 dB), as real readings do.
TEST_F(ModelTest, ReadingsWanderByAFractionOfARawStep) {
    Bench setup;
    setup.blocks = 8;
    const std::vector<double> readings = Measure(setup);
    ASSERT_EQ(readings.size(), 8u);
    const auto [low, high] = std::minmax_element(readings.begin(), readings.end());
    EXPECT_GT(*high - *low, 0.01);
    // One raw step is 120 / 255, about 0.47 dB. The wander must stay below it, yet above 0.01 dB.
    EXPECT_LT(*high - *low, 120.0 / 255.0);
}

// With the receiver powered off nothing arrives: every sample is 0 and the AGC word reports full
// gain, which levelbench's floor (1e-11) and gain term put below -140 dBm. With the carrier off,
// the noise floor of -135 dBm.
TEST_F(ModelTest, PowerAndCarrierDecideWhatIsSeen) {
    Bench off;
    off.powered = false;
    // No power means all-zero samples and full gain: about -110 dB of floor less 71.2 dB.
    EXPECT_NEAR(MeasureOnce(off), 10 * std::log10(double(1e-11f)) - 71.2, 0.01)
        << "the floor, less the USB receiver's full gain (upperGain 712)";
    Bench noCarrier;
    noCarrier.carrierOn = false;
    // The carrier off leaves the noise floor of -135 dBm, within 1.6 dB.
    EXPECT_NEAR(MeasureOnce(noCarrier), -135.0, 1.6);
}

// With the generator on a fixed frequency the carrier is read only when the receiver is tuned to
// it within the passband; elsewhere the noise floor (-135 +- 1.5 dB).
TEST_F(ModelTest, CarrierIsReadOnlyWithinThePassband) {
    // With a fixed frequency the generator no longer follows the tuning, so only tunings near 7.1
    // MHz can see it.
    Steer("generator.frequency = 7100000\n");
    const double carrier = -73.0 + DesignedError(7100000, -73.0, 1);
    struct Case {
        int64_t tunedHz;
        int mode;
        bool seen;
    };
    const Case cases[] = {
        {7100000, 1, true},          // AM: the passband centred on the tuning
        {7100000 - 1000, 5, true},   // USB: 1 kHz above the tuning
        {7100000 + 1000, 5, false},  // USB: the carrier lies below the passband
        {7100000 + 1000, 4, true},   // LSB: 1 kHz below the tuning
        {7100000 - 4000, 1, false},  // AM 6 kHz wide: 4 kHz off
        {7100000 + 20000, 1, false}, // outside the receiver's span
    };
    for (const Case& c : cases) {
        Bench setup;
        setup.tunedHz = c.tunedHz;
        setup.mode = c.mode;
        const double reading = MeasureOnce(setup);
        if (c.seen)
            EXPECT_NEAR(reading, carrier, kCarrierWander + 0.06) << c.tunedHz << " mode " << c.mode;
        else
            EXPECT_NEAR(reading, -135.0, 1.6) << c.tunedHz << " mode " << c.mode;
    }
}

// The attenuator lowers what reaches the receiver: 20 dB off the generator's level.
TEST_F(ModelTest, AttenuatorLowersTheInput) {
    Bench setup;
    setup.generatorDbm = -50.0;
    setup.attenuationDb = 20;
    // After 20 dB of attenuation, -50 dBm reaches the receiver as -70. The designed error is taken
    // at -70, not at the generator's level.
    EXPECT_NEAR(MeasureOnce(setup), -70.0 + DesignedError(7100000, -70.0, 1),
                kCarrierWander + 0.06);
}

// Words levelbench rejects leave it on its default curve; so does the receiver, and a fixed AGC
// word holds for the spectrum as well, so the reading stays right.
TEST_F(ModelTest, ReadingHoldsWithRejectedWordsAndWithAFixedAgcWord) {
    const char* steerings[] = {
        "receiver.1.eeprom = 855, 855, 537, -850, 700\n", // knee equal to agcUpper
        "receiver.1.eeprom = 990, 757, 300, -950, 851\n", // upperGain above its bound
        "agc_word = 650\n",
        "agc_word = 300\nreceiver.1.eeprom = 990, 757, 300, -700, 600\n",
    };
    for (const char* steering : steerings) {
        // Each steering replaces the last. The reading must stay at -73 dBm plus the designed
        // error whichever words are steered.
        Steer(steering);
        EXPECT_NEAR(MeasureOnce(Bench{}), -73.0 + DesignedError(7100000, -73.0, 1),
                    kCarrierWander + 0.06)
            << steering;
    }
}

} // namespace
