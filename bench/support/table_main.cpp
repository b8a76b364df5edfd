// The main of every benchmark program. With --table it prints one line for each figure of each run instead of the
// usual report, for bench/run to gather into one table: the benchmark, the figure, its value and its unit, separated
// by tabs. Every other option goes to the benchmark library.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct CounterUnit {
    std::string_view counter;
    std::string_view unit;
    double scale;
};

// The counters that the benchmarks set, with the unit that a reader expects.
constexpr std::array kCounterUnits{
    CounterUnit{"bytes_per_second", "MB/s", 1e-6},
    CounterUnit{"items_per_second", "items/s", 1},
    CounterUnit{"best_ms", "ms", 1},
    CounterUnit{"fps", "frames/s", 1},
    CounterUnit{"frames", "frames/s", 1},
    CounterUnit{"ticks", "ticks/s", 1},
    CounterUnit{"x_memcpy", "x memcpy", 1},
    CounterUnit{"times_real_time", "x real time", 1},
    CounterUnit{"allocations", "allocations", 1},
    CounterUnit{"allocations_with_gl", "allocations", 1},
    CounterUnit{"pool_change", "bytes", 1},
    CounterUnit{"fewest_figures", "figures", 1},
};

std::string_view timeUnit(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return "ns";
        case benchmark::kMicrosecond: return "us";
        case benchmark::kMillisecond: return "ms";
        case benchmark::kSecond: return "s";
    }
    return "";
}

// Why a run has no figures, if it has none. Newer versions of the library tell of a failed run as a kind of skip.
template <typename Run>
std::optional<std::string> failure(const Run& run) {
    if constexpr (requires { run.error_occurred; }) {
        if (run.error_occurred) return run.error_message;
    } else {
        if (run.skipped) return run.skip_message;
    }
    return std::nullopt;
}

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) report(run);
    }

private:
    static void row(const std::string& name, std::string_view figure, double value, std::string_view unit) {
        std::printf("%s\t%.*s\t%.6g\t%.*s\n", name.c_str(), static_cast<int>(figure.size()), figure.data(), value,
                    static_cast<int>(unit.size()), unit.data());
    }

    static void report(const Run& run) {
        // The name without the suffixes that only say how it was timed.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
        if (run.run_type == Run::RT_Aggregate) name += "_" + run.aggregate_name;
        if (const auto why = failure(run)) {
            std::printf("%s\terror\t-\t%s\n", name.c_str(), why->c_str());
            return;
        }
        // A benchmark that chose real or manual time is judged by it; the others by the processor's time.
        const bool realTime = !run.run_name.time_type.empty();
        row(name, "time", realTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime(), timeUnit(run.time_unit));
        for (const auto& [counter, value] : run.counters) {
            const auto known = std::ranges::find(kCounterUnits, counter, &CounterUnit::counter);
            if (known != kCounterUnits.end()) {
                row(name, counter, value * known->scale, known->unit);
            } else {
                row(name, counter, value, value.flags & benchmark::Counter::kIsRate ? "/s" : "");
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const auto end =
        std::remove_if(argv + 1, argv + argc, [](const char* option) { return std::strcmp(option, "--table") == 0; });
    const bool table = end != argv + argc;
    argc = static_cast<int>(end - argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    table ? benchmark::RunSpecifiedBenchmarks(&reporter) : benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
