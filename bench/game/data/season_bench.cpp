// A whole season of the largest league, and loading a game saved at its end. Each should take under 50 ms.
#include <benchmark/benchmark.h>

#include "game/data/tournament/play.h"
#include "game/data/tournament/tournament.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

void playSeason() {
    TOURN_create(*TOURN_current(), describeTournament(TournKind::AlbriaLeague, {215}));
    TOURN_simulaterest(*TOURN_current());
}

void startOnce() {
    static const StartedFootballData data;
}

void ComputerPlayedSeason(benchmark::State& state) {
    startOnce();
    for (auto _ : state) playSeason();
}
BENCHMARK(ComputerPlayedSeason)->Unit(benchmark::kMillisecond);

void LoadFinishedSeason(benchmark::State& state) {
    startOnce();
    playSeason();
    SAVE_savegameslot(0);
    for (auto _ : state) {
        if (SAVE_loadgameslot(0) != SaveResult::Done) state.SkipWithError("the game did not load");
    }
}
BENCHMARK(LoadFinishedSeason)->Unit(benchmark::kMillisecond);

}  // namespace
