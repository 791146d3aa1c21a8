// levelcore's speed goals, each measured against its baseline in the same run:
//   LoadCALFile of a 1,000-point file   vs  std::from_chars over the same bytes     (<= 2x)
//   SaveCALFile of that table           vs  std::to_chars, one fwrite, fsync, rename, folder
//                                           fsync (<= 2x)
//   GetCS on a 1,000-point mode         vs  GetCS on a 1-point mode                 (<= 1.5x),
//     with a new frequency every call, and reading 256 levels at each frequency
//   PutDBMs of 1,000 points, random order vs the same points in ascending order
#include "levelcore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int PointCount = 1000;
constexpr Frequency FirstFrequency = 100000;
constexpr Frequency FrequencyStep = 30000;
const char* const Receiver = "QV-K727";

std::filesystem::path benchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("levelcore-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::vector<Frequency> pointFrequencies() {
    std::vector<Frequency> frequencies(PointCount);
    for (int i = 0; i < PointCount; ++i)
        frequencies[i] = FirstFrequency + i * FrequencyStep;
    return frequencies;
}

std::array<double, CAL_LEVEL_COUNT> randomLevels(std::mt19937& random) {
    std::uniform_int_distribution<int> tenths(-1400, 0);
    std::array<double, CAL_LEVEL_COUNT> levels;
    for (double& level : levels)
        level = tenths(random) / 10.0;
    return levels;
}

// A table with one mode of `points` points of random levels.
CALHandle makeTable(int points) {
    std::mt19937 random(7);
    const CALHandle h = LoadCALFile(nullptr);
    const auto frequencies = pointFrequencies();
    for (int i = 0; i < points; ++i) {
        const auto levels = randomLevels(random);
        PutDBMs(h, Receiver, MODE_DEFAULT, frequencies[i], levels.data());
    }
    return h;
}

// The 1,000-point table, and its CAL file (about 1.3 MB).
struct Fixture {
    CALHandle table = makeTable(PointCount);
    std::string file = (benchFolder() / "points.cal").string();
    std::string bytes;

    Fixture() {
        SaveCALFile(table, file.c_str());
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void LoadCALFile_1000(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        const CALHandle h = LoadCALFile(f.file.c_str());
        benchmark::DoNotOptimize(h);
        Unload(h);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes.size()));
}

struct ParsedPoint {
    Frequency frequency;
    std::array<int32_t, CAL_LEVEL_COUNT> tenths;
};

// Baseline: every number of every frequency line, parsed with std::from_chars from the bytes
// already in memory.
void FromChars_1000(benchmark::State& state) {
    const std::string& bytes = fixture().bytes;
    std::vector<ParsedPoint> points(PointCount);
    for (auto _ : state) {
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        std::size_t n = 0;
        while (p < end) {
            const char* eol = std::find(p, end, '\n');
            if (*p == '.' && n < points.size()) {
                ParsedPoint& point = points[n++];
                const char* q = std::from_chars(p + 1, eol, point.frequency).ptr;
                int32_t zero = 0;
                q = std::from_chars(q + 1, eol, zero).ptr;
                for (int32_t& t : point.tenths)
                    q = std::from_chars(q + 1, eol, t).ptr;
            }
            p = eol + 1;
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void SaveCALFile_1000(benchmark::State& state) {
    const Fixture& f = fixture();
    const std::string target = (benchFolder() / "saved.cal").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveCALFile(f.table, target.c_str()));
}

// Baseline: the same numbers formatted with std::to_chars into one buffer, written with one
// fwrite to a temporary file that is flushed to the disk and renamed over the target, and the
// folder flushed so that the new name lasts, as SaveCALFile does.
void ToChars_1000(benchmark::State& state) {
    std::vector<ParsedPoint> points(PointCount);
    std::mt19937 random(7);
    const auto frequencies = pointFrequencies();
    for (int i = 0; i < PointCount; ++i) {
        points[i].frequency = frequencies[i];
        const auto levels = randomLevels(random);
        for (int r = 0; r < CAL_LEVEL_COUNT; ++r)
            points[i].tenths[r] = static_cast<int32_t>((levels[r] - 0.05) * 10.0);
    }
    const std::string target = (benchFolder() / "baseline.cal").string();
    const std::string temp = target + ".tmp";
    const std::string folder = benchFolder().string();
    std::vector<char> buffer(fixture().bytes.size() + 4096);
    for (auto _ : state) {
        char* p = buffer.data();
        char* end = buffer.data() + buffer.size();
        for (const ParsedPoint& point : points) {
            p = std::to_chars(p, end, point.frequency).ptr;
            for (int32_t t : point.tenths) {
                *p++ = ' ';
                p = std::to_chars(p, end, t).ptr;
            }
            *p++ = '\n';
        }
        std::FILE* file = std::fopen(temp.c_str(), "wb");
        std::fwrite(buffer.data(), 1, static_cast<std::size_t>(p - buffer.data()), file);
        std::fflush(file);
        fsync(fileno(file));
        std::fclose(file);
        std::rename(temp.c_str(), target.c_str());
        const int folderFile = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        fsync(folderFile);
        close(folderFile);
    }
}

// Frequencies spread over the stored range, visited in a fixed random order.
std::vector<Frequency> queryFrequencies() {
    std::mt19937 random(11);
    std::uniform_int_distribution<Frequency> pick(FirstFrequency,
                                                  FirstFrequency + PointCount * FrequencyStep);
    std::vector<Frequency> queries(4096);
    for (Frequency& f : queries)
        f = pick(random);
    return queries;
}

// Each frequency of the query list is asked `callsPerFrequency` times in a row, for the raw
// readings 0, 1, 2, ...: 1 asks a new frequency every call; 256 reads the levels of a point at a
// time, as a calibrator reads a point or shows the live level at one frequency.
void getCS(benchmark::State& state, int points, std::size_t callsPerFrequency) {
    const CALHandle h = makeTable(points);
    const auto queries = queryFrequencies();
    CalibrationStructure cs{};
    cs.structSize = sizeof cs;
    std::size_t i = 0;
    for (auto _ : state) {
        cs.rawLevel = static_cast<uint8_t>(i);
        const Frequency f = queries[(i++ / callsPerFrequency) % queries.size()];
        benchmark::DoNotOptimize(GetCS(h, Receiver, MODE_DEFAULT, f, &cs));
    }
    Unload(h);
}

void GetCS_1000(benchmark::State& state) {
    getCS(state, PointCount, 1);
}
void GetCS_1(benchmark::State& state) {
    getCS(state, 1, 1);
}
void GetCS_1000_ReadPoint(benchmark::State& state) {
    getCS(state, PointCount, 256);
}
void GetCS_1_ReadPoint(benchmark::State& state) {
    getCS(state, 1, 256);
}

void putDBMs(benchmark::State& state, bool shuffled) {
    std::mt19937 random(3);
    auto frequencies = pointFrequencies();
    if (shuffled) std::shuffle(frequencies.begin(), frequencies.end(), random);
    const auto levels = randomLevels(random);
    for (auto _ : state) {
        const CALHandle h = LoadCALFile(nullptr);
        for (Frequency f : frequencies)
            PutDBMs(h, Receiver, MODE_DEFAULT, f, levels.data());
        Unload(h);
    }
}

void PutDBMs_1000_RandomOrder(benchmark::State& state) {
    putDBMs(state, true);
}
void PutDBMs_1000_Ascending(benchmark::State& state) {
    putDBMs(state, false);
}

BENCHMARK(LoadCALFile_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(FromChars_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveCALFile_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ToChars_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(GetCS_1000);
BENCHMARK(GetCS_1);
BENCHMARK(GetCS_1000_ReadPoint);
BENCHMARK(GetCS_1_ReadPoint);
BENCHMARK(PutDBMs_1000_RandomOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(PutDBMs_1000_Ascending)->Unit(benchmark::kMillisecond);

// The library's own display reporter (as --benchmark_format and --benchmark_color ask), followed
// by each goal's time as a multiple of its baseline's; with --benchmark_repetitions the medians
// are compared.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        // Single runs, or the medians when only the aggregates of repetitions are reported.
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                times_[run.run_name.str()].push_back(
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        display_->ReportRuns(runs);
    }

    void Finalize() override {
        display_->Finalize();
        struct Goal {
            const char* measured;
            const char* baseline;
            double limit; // 0: no goal, the ratio is shown only
        };
        const Goal goals[] = {
            {"LoadCALFile_1000", "FromChars_1000", 2},
            {"SaveCALFile_1000", "ToChars_1000", 2},
            {"GetCS_1000", "GetCS_1", 1.5},
            {"GetCS_1000_ReadPoint", "GetCS_1_ReadPoint", 1.5},
            {"PutDBMs_1000_RandomOrder", "PutDBMs_1000_Ascending", 0},
        };
        for (const Goal& goal : goals) {
            if (!times_.count(goal.measured) || !times_.count(goal.baseline)) continue;
            const double ratio = median(goal.measured) / median(goal.baseline);
            std::printf("ratio %-22s / %-22s %6.2f", goal.measured, goal.baseline, ratio);
            if (goal.limit > 0)
                std::printf("  (goal <= %.1f: %s)", goal.limit,
                            ratio <= goal.limit ? "met" : "MISSED");
            std::printf("\n");
        }
    }

private:
    double median(const std::string& name) {
        std::vector<double>& times = times_[name];
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    // Made once the flags are read; the library keeps it.
    benchmark::BenchmarkReporter* display_ = benchmark::CreateDefaultDisplayReporter();
    std::map<std::string, std::vector<double>> times_; // seconds, by benchmark
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(benchFolder());
    return 0;
}
