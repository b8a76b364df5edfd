// A whole computer-against-computer match with 2-minute halves. The simulation should run at 1,000 times real time
// or more on one core: 60,000 ticks a CPU second, the "ticks" rate below.
#include <benchmark/benchmark.h>

#include "tests/support/football_data/started_football_data.h"
#include "tools/matchsim/runner/headless_match.h"

namespace {

constexpr TeamId kHome = 215;
constexpr TeamId kAway = 140;

void WholeMatch(benchmark::State& state) {
    static const StartedFootballData data;
    static const std::optional<MatchFiles> files = readMatchFiles(gameFolder().string());
    const std::optional<MatchSettings> settings = headlessSettings(kHome, kAway, 2);
    if (!files || !settings) return state.SkipWithError("no game data");
    uint64_t ticks = 0;
    uint32_t seed = 0;
    for (auto _ : state) {
        matchsettings = *settings;
        const std::optional<MatchFigures> figures = playHeadlessMatch(*files, ++seed % 128);
        if (!figures || !figures->finished) return state.SkipWithError("the match did not finish");
        ticks += figures->ticks;
    }
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(WholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace
