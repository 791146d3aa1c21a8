// Benchmarks of levelbench as a whole program under Wine (not tests: they report figures).
//   1. Start to visible main window, against a bare Win32 window program in the same Wine.
//   2. One spectrum block from the plug-in's callback to the gauge drawn, measured inside the
//      program by the benchmark plug-in (BenchPlugin.cpp), with the heap allocations and GDI
//      objects the program makes per block.
// --smoke runs each once with few blocks, for the test script.

#include "Levelbench.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace e2e;

namespace {

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return double(count.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Milliseconds from the process start to the first visible window that `isMain` accepts, or a
// negative value on timeout; the program is then closed with WM_CLOSE (killed if it stays).
template <typename IsMain>
double StartToWindow(const std::string& exe, const Session& session, IsMain isMain) {
    const double start = Now();
    Process process(exe, session.Folder().Path().string(),
                    session.Variables({{"K7SIM_LOG", std::nullopt}}));
    if (!process.Started()) return -1;
    HWND found = nullptr;
    while (!found && Now() - start < 30000) {
        for (HWND w : TopLevelWindows(process.Id()))
            if (isMain(w)) found = w;
        if (!found) Sleep(1);
    }
    const double elapsed = Now() - start;
    if (!found) return -1;
    PostMessageA(found, WM_CLOSE, 0, 0);
    process.WaitForExit(10000);
    return elapsed;
}

bool StartupBenchmark(int runs) {
    Session session("bench-start");
    const std::string bare = ExeFolder() + "\\e2e_driver_target.exe";
    std::vector<double> program, plain;
    for (int i = 0; i <= runs; ++i) { // run 0 warms the prefix and the file cache
        const double a = StartToWindow(LevelbenchExe(), session, [](HWND w) {
            char title[128];
            GetWindowTextA(w, title, sizeof title);
            return ClassOf(w) != "#32770" && std::strcmp(title, kProgramTitle) == 0;
        });
        const double b =
            StartToWindow(bare, session, [](HWND w) { return ClassOf(w) == "E2ETargetForm"; });
        if (a < 0 || b < 0) {
            std::printf("start-up: a program did not show its window\n");
            return false;
        }
        if (i == 0) continue;
        program.push_back(a);
        plain.push_back(b);
    }
    const double p = Median(program), q = Median(plain);
    std::printf("start to visible main window, median of %d: levelbench %.1f ms, bare Win32 "
                "window %.1f ms, ratio %.2f (goal <= 2)\n",
                runs, p, q, p / q);
    return true;
}

bool BlockBenchmark(int blocks) {
    Session session("bench-blocks", "receivers = 1\n"
                                    "receiver.0.serial = BENCH001\n"
                                    "receiver.0.device = K727USB\n");
    const std::string result = session.Folder().File("result.txt");
    auto process = session.Start({{"K7SIM_LOG", std::nullopt},
                                  {"ZPX_PLUGIN_PATH", VariantFolder("bench-plugin")},
                                  {"E2E_BENCH_BLOCKS", std::to_string(blocks)},
                                  {"E2E_BENCH_RESULT", result}});
    const HWND form = process->Started() ? WaitForMainWindow(process->Id()) : nullptr;
    if (!form) {
        std::printf("blocks: levelbench did not show its main window\n");
        return false;
    }
    const MainWindow main(form);
    main.ClickOpen();
    if (!WaitUntil([&] { return FileExists(result); }, 120000)) {
        std::printf("blocks: no result from the benchmark plug-in\n");
        return false;
    }
    std::printf("one spectrum block, callback to gauge drawn (goal <= 0.3 ms, no heap "
                "allocation or GDI object per block):\n");
    for (const std::string& line : ReadFileLines(result))
        std::printf("  %s\n", line.c_str());
    main.ClickExit();
    process->WaitForExit(10000);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    if (!FileExists(LevelbenchExe())) {
        std::printf("levelbench.exe is not built\n");
        return 1;
    }
    const bool started = StartupBenchmark(smoke ? 1 : 9);
    const bool blocks = BlockBenchmark(smoke ? 100 : 5000);
    return started && blocks ? 0 : 1;
}
