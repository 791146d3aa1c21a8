// A demodulator plug-in for the block benchmark (built as variants/bench-plugin/K727Demod.zpx).
// Once its window is embedded it feeds the host E2E_BENCH_BLOCKS spectrum blocks in a row, each
// followed by the repaint it causes, and writes to the file E2E_BENCH_RESULT: the time per block,
// and the heap allocations and GDI objects the host program made meanwhile, counted through its
// import table (the plug-in runs inside the host, so it can look).

#include "K727MakerApi.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The plug-in's popup window, made on the first zpxPluginStart and kept until zpxPluginDone.
HWND window = nullptr;
// The window zpxPluginStart received; Send repaints it and all its children after each block.
HWND host = nullptr;
// The host's entry point for delivering blocks, stored by zpxPluginStart; Send calls it with the
// plug-in window.
ZpxHostCallback callback = nullptr;
// Posted to the plug-in window to start the benchmark once the host runs its message loop again.
constexpr UINT kRun = WM_APP + 1;

// --- Counting the host's calls -------------------------------------------------------------------

std::atomic<long> allocations{0};
std::atomic<long> gdiObjects{0};

// Holds the original address for one function type. The four heap counters have different
// signatures, so each gets its own slot; two hooks of the same signature would share one.
template <typename Fn> struct Hooked { static inline Fn original = nullptr; };

// Each counter counts and then forwards to the saved original, which PatchImports(true) must fill
// before the import slot points here.
void* __cdecl CountMalloc(size_t n) {
    ++allocations;
    return Hooked<decltype(&CountMalloc)>::original(n);
}
void* __cdecl CountCalloc(size_t n, size_t size) {
    ++allocations;
    return Hooked<decltype(&CountCalloc)>::original(n, size);
}
void* __cdecl CountRealloc(void* p, size_t n) {
    ++allocations;
    return Hooked<decltype(&CountRealloc)>::original(p, n);
}
LPVOID WINAPI CountHeapAlloc(HANDLE heap, DWORD flags, SIZE_T n) {
    ++allocations;
    return Hooked<decltype(&CountHeapAlloc)>::original(heap, flags, n);
}

// GDI objects, by the signatures of the creating functions.
// One counter per creating function (its address tells the instantiation apart).
template <auto Function, typename R, typename... A> struct GdiCounter {
    // Keyed by the function's address as well as its signature, so functions of one signature
    // still keep separate originals and counts.
    static inline R(WINAPI* original)(A...) = nullptr;
    static inline long made = 0;
    static R WINAPI Count(A... args) {
        ++gdiObjects;
        ++made;
        return original(args...);
    }
};

// dll and name pick the import entry. The old slot value is saved through original and replacement
// is written in its place. made stays null for the heap hooks, so they are left out of the
// per-function report.
struct Hook {
    const char* dll;
    const char* name;
    void* replacement;
    void** original;
    long* made = nullptr;
};

template <auto Function, typename R, typename... A>
Hook GdiHookOf(const char* name, R(WINAPI*)(A...)) {
    using C = GdiCounter<Function, R, A...>;
    return {"gdi32.dll", name, reinterpret_cast<void*>(&C::Count),
            reinterpret_cast<void**>(&C::original), &C::made};
}
// The function appears twice: as the template argument that identifies it, and as the argument
// from which R and A are deduced.
#define GdiHook(name, function) GdiHookOf<function>(name, function)

std::vector<Hook>& AllHooks();

std::vector<Hook> Hooks() {
    return {
        {"msvcrt.dll", "malloc", reinterpret_cast<void*>(&CountMalloc),
         reinterpret_cast<void**>(&Hooked<decltype(&CountMalloc)>::original)},
        {"msvcrt.dll", "calloc", reinterpret_cast<void*>(&CountCalloc),
         reinterpret_cast<void**>(&Hooked<decltype(&CountCalloc)>::original)},
        {"msvcrt.dll", "realloc", reinterpret_cast<void*>(&CountRealloc),
         reinterpret_cast<void**>(&Hooked<decltype(&CountRealloc)>::original)},
        {"kernel32.dll", "HeapAlloc", reinterpret_cast<void*>(&CountHeapAlloc),
         reinterpret_cast<void**>(&Hooked<decltype(&CountHeapAlloc)>::original)},
        GdiHook("CreateFontIndirectA", &CreateFontIndirectA),
        GdiHook("CreateFontIndirectW", &CreateFontIndirectW),
        GdiHook("CreateFontA", &CreateFontA),
        GdiHook("CreateSolidBrush", &CreateSolidBrush),
        GdiHook("CreateBrushIndirect", &CreateBrushIndirect),
        GdiHook("CreatePen", &CreatePen),
        GdiHook("CreatePenIndirect", &CreatePenIndirect),
        GdiHook("ExtCreatePen", &ExtCreatePen),
        GdiHook("CreateCompatibleDC", &CreateCompatibleDC),
        GdiHook("CreateCompatibleBitmap", &CreateCompatibleBitmap),
        GdiHook("CreateBitmap", &CreateBitmap),
        GdiHook("CreateDIBSection", &CreateDIBSection),
        GdiHook("CreateRectRgn", &CreateRectRgn),
        GdiHook("CreateRectRgnIndirect", &CreateRectRgnIndirect),
    };
}

std::vector<Hook>& AllHooks() {
    // Built on the first call and then reused, so the report and both patch passes work on the
    // same list.
    static std::vector<Hook> hooks = Hooks();
    return hooks;
}

// The GDI objects made per function, as "name count" pairs.
std::string GdiObjectsByFunction() {
    std::string text;
    // Functions with no count are skipped. The result reads like "CreateSolidBrush 3, CreatePen
    // 1", or is empty when nothing was made.
    for (const Hook& h : AllHooks())
        if (h.made && *h.made)
            text += std::string(text.empty() ? "" : ", ") + h.name + " " + std::to_string(*h.made);
    return text;
}

// Points the host program's import of each hooked function at its counter (or back); returns the
// names found.
std::string PatchImports(bool install) {
    // A null name gives the main executable, not this DLL. Only calls the host program makes
    // through its own import table are counted; calls from inside other modules are not.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::string found;
    std::vector<Hook>& hooks = AllHooks();
    // The descriptor array ends with an entry whose Name is zero.
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name;
         ++d) {
        const char* dll = reinterpret_cast<const char*>(base + d->Name);
        // The name table and the address table run in step, so the n-th name belongs to the n-th
        // slot that is patched.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Imports by ordinal carry no name to match, so they are never hooked.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const char* name = reinterpret_cast<const char*>(
                reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
            for (const Hook& h : hooks) {
                // DLL names are compared case-insensitively and function names exactly.
                if (_stricmp(dll, h.dll) != 0 || std::strcmp(name, h.name) != 0) continue;
                void** slot = reinterpret_cast<void**>(&slots->u1.Function);
                DWORD protect = 0;
                // The import table may be read-only. It is made writable for the one write, then
                // the old protection is put back.
                VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protect);
                // Uninstalling writes back what installing saved, so the false pass is only
                // correct after a true pass.
                if (install) {
                    *h.original = *slot;
                    *slot = h.replacement;
                } else {
                    *slot = *h.original;
                }
                VirtualProtect(slot, sizeof *slot, protect, &protect);
                found += std::string(found.empty() ? "" : " ") + name;
            }
        }
    }
    return found;
}

// --- The run -----------------------------------------------------------------------------------

std::string Variable(const char* name, const char* fallback) {
    char value[1024];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    // A missing variable gives length 0. A value too long for the buffer gives the needed size,
    // which is at least the buffer size. Both cases fall back.
    return length > 0 && length < sizeof value ? std::string(value, length) : fallback;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Performance-counter ticks to milliseconds: 3000 ticks at 3,000,000 ticks per second give 1
    // ms.
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// Two blocks of 512 samples over 12000 Hz whose carriers differ by 30 dB, so that every block
// changes the reading and the gauge is drawn again.
struct Blocks {
    std::vector<float> samples[2];
    Blocks() {
        for (int b = 0; b < 2; ++b) {
            // A low floor everywhere and one carrier bin at index 256 whose level differs between
            // the two blocks.
            samples[b].assign(512, 1e-12f);
            samples[b][256] = b ? 1e-3f : 1e-6f;
        }
    }
    // The callback (reading and the gauge's immediate drawing), then the repaint it asked for.
    void Send(int i, LARGE_INTEGER* afterCallback = nullptr) {
        // The length is in bytes, 512 floats of 4 bytes. The parity of i alternates the two
        // blocks.
        callback(window, ZPX_MSG_LEVEL_DATA, 12000, 512 * 4,
                 reinterpret_cast<ZpxParam>(samples[i & 1].data()));
        if (afterCallback) QueryPerformanceCounter(afterCallback);
        // RDW_UPDATENOW paints synchronously, so the time after the callback covers the repaint
        // itself, not just its request.
        RedrawWindow(host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
};

void Run() {
    // At least 10 blocks. A value atoi cannot read gives 0 and so 10.
    const int count = std::max(10, std::atoi(Variable("E2E_BENCH_BLOCKS", "2000").c_str()));
    Blocks blocks;
    // The warm-up runs before the hooks go in, so objects made once on first use are not counted.
    for (int i = 0; i < 50; ++i) // warm-up: fonts, brushes and buffers made once
        blocks.Send(i);

    // The process's GDI object count before the hooks, set against the count after them to show
    // objects that outlive the run.
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const std::string hooked = PatchImports(true);
    // The counters are reset after installing, so only the timed loop is counted.
    allocations = 0;
    gdiObjects = 0;
    std::vector<double> each(size_t(count), 0.0);
    double inCallback = 0;
    LARGE_INTEGER start, from, middle, to;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < count; ++i) {
        QueryPerformanceCounter(&from);
        // middle splits each block's time into the callback part and the repaint part.
        blocks.Send(i, &middle);
        QueryPerformanceCounter(&to);
        each[size_t(i)] = Milliseconds(from, to);
        inCallback += Milliseconds(from, middle);
    }
    // The total runs from the first block to the end of the last, so the mean includes the short
    // gaps between blocks.
    const double total = Milliseconds(start, to);
    // Read before the hooks come out, so nothing done while restoring adds to the counts.
    const long allocated = allocations, created = gdiObjects;
    PatchImports(false);
    const DWORD gdiAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);

    // Sorted for the percentiles: with 2000 blocks the median is element 1000 and p90 is element
    // 1800.
    std::sort(each.begin(), each.end());
    // Written beside the result and renamed, so the reader never sees half of it.
    const std::string result = Variable("E2E_BENCH_RESULT", "bench-result.txt");
    const std::string part = result + ".part";
    FILE* out = std::fopen(part.c_str(), "w");
    // If the file cannot be opened, no result appears; the hooks are already removed by then.
    if (!out) return;
    std::fprintf(out, "blocks %d\n", count);
    std::fprintf(out, "mean_ms %.4f\nmedian_ms %.4f\np90_ms %.4f\n", total / count,
                 each[each.size() / 2], each[each.size() * 9 / 10]);
    std::fprintf(out, "mean_ms_in_callback %.4f\nmean_ms_in_repaint %.4f\n", inCallback / count,
                 (total - inCallback) / count);
    std::fprintf(out, "heap_allocations %ld\n", allocated);
    std::fprintf(out, "gdi_objects_created %ld (%s)\n", created, GdiObjectsByFunction().c_str());
    std::fprintf(out, "gui_resources_before %lu\ngui_resources_after %lu\n",
                 (unsigned long)gdiBefore, (unsigned long)gdiAfter);
    std::fprintf(out, "hooked %s\n", hooked.c_str());
    std::fclose(out);
    MoveFileExA(part.c_str(), result.c_str(), MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK PanelProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    // The run happens on the thread that owns the window, from its message loop.
    if (message == kRun) {
        Run();
        return 0;
    }
    return DefWindowProcA(w, message, wParam, lParam);
}

} // namespace

extern "C" {

int __stdcall zpxPluginInit(int, const char*, char* identity, int size) {
    // lstrcpynA stops at size - 1 characters and always terminates.
    if (identity && size > 0) lstrcpynA(identity, "bench plug-in", size);
    return 1;
}

HWND __stdcall zpxPluginStart(HWND hostWindow, PluginRadioInfo*, ZpxHostCallback hostCallback,
                              int* startValue) {
    host = hostWindow;
    callback = hostCallback;
    if (startValue) *startValue = 1;
    // Later starts reuse the window but post another kRun, so each start runs the benchmark again.
    if (!window) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PanelProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "E2EBenchPlugin";
        wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
        RegisterClassA(&wc);
        // An unparented popup at 476 by 199.
        window = CreateWindowExA(WS_EX_TOOLWINDOW, "E2EBenchPlugin", "bench", WS_POPUP, 0, 0, 476,
                                 199, nullptr, nullptr, nullptr, nullptr);
    }
    // Posted, not run directly, so zpxPluginStart returns first and the host can embed the window.
    PostMessageA(window, kRun, 0, 0); // after the host has embedded the window
    return window;
}

// Every notification is ignored and answered with 0.
int __stdcall zpxPluginNotify(HWND, int, ZpxParam, ZpxParam, ZpxParam) {
    return 0;
}

int __stdcall zpxPluginDone() {
    // Clearing the pointer makes the next zpxPluginStart create a fresh window.
    if (window) DestroyWindow(window);
    window = nullptr;
    return 0;
}

} // extern "C"
