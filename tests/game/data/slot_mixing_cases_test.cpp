// How many draws a stage's set-up and a replayed fixture take, and in which order: mixing a group's slots, starting
// its table, and the draws that a replayed computer fixture burns so that a replay stays in step.
#include <memory>

#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/simulation.h"
#include "tests/game/data/football_data_test.h"

namespace {

struct MixCase {
    const char* name;
    TournRandomState random;
    std::vector<TeamId> teams;
    std::vector<TeamId> expected;
    int draws;  // the sixth word counts them
};

// One draw r, then (r and 63) swaps, each of slot (draw and 127) mod size with slot (draw and 255) mod size.
const MixCase kMixes[] = {
    // Draws 1, 7, 28: one swap, of slot 7 mod 4 = 3 with slot 28 mod 4 = 0.
    {"one swap", {0, 0, 0, 0, 0, 1}, {1, 2, 3, 4}, {4, 2, 3, 1}, 3},
    // Draws 2, 13, 49, 140, 336: slots 13 mod 5 = 3 and 49 mod 5 = 4, then (140 and 127) mod 5 = 12 mod 5 = 2 and
    // (336 and 255) mod 5 = 80 mod 5 = 0.
    {"two swaps, the masks taken before the sizes", {0, 0, 0, 0, 0, 2}, {1, 2, 3, 4, 5}, {3, 2, 1, 5, 4}, 5},
    // Draw 64: 64 and 63 = 0 swaps.
    {"a first draw of 64 swaps nothing", {0, 0, 0, 0, 0, 0x40}, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, 1},
};

TEST(SlotMixingCases, AGroupsSlotsAreMixedByARunOfDraws) {
    for (const MixCase& c : kMixes) {
        auto state = std::make_unique<TMCUP>();
        state->kind = TournKind::CustomLeague;
        state->random = c.random;
        TournGroup group;
        group.size = static_cast<int>(c.teams.size());
        group.teams = c.teams;
        TOURN_mixslots(*state, group);
        EXPECT_EQ(group.teams, c.expected) << c.name;
        EXPECT_EQ(state->random[5], c.random[5] + c.draws) << c.name;
    }
}

TEST(SlotMixingCases, ATablesRowsStartInTheOrderOfIdsWhileTheSlotsKeepTheirs) {
    TournGroup group;
    group.size = 4;
    group.teams = {40, 7, 300, 12};
    group.rows = {{.team = 1, .points = 9}};
    TOURN_inittable(group);
    ASSERT_EQ(group.rows.size(), 4u);
    const TeamId expected[] = {7, 12, 40, 300};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(group.rows[i], (TournTableRow{.team = expected[i]})) << "a zeroed row, " << i;
    }
    EXPECT_EQ(group.teams, (std::vector<TeamId>{40, 7, 300, 12}));
}

class ReplayedFixtureCases : public FootballData {};

struct BurnCase {
    const char* name;
    int homeGoals;
    int awayGoals;
    int draws;
};

// For each side 1 + its goals + 1 + 25.
const BurnCase kBurns[] = {
    {"a goalless fixture", 0, 0, 54},
    {"two goals to one", 2, 1, 57},
    {"five goals to nil", 5, 0, 59},
};

TEST_F(ReplayedFixtureCases, AReplayedFixtureBurnsItsDrawsAndBooksNothing) {
    const PlayerId player = team(kKingsmere).players().front();
    TOURN_initstats();
    for (const BurnCase& c : kBurns) {
        auto state = std::make_unique<TMCUP>();
        state->kind = TournKind::AlbriaLeague;
        state->description.kind = TournKind::AlbriaLeague;
        state->replaying = true;
        state->random = {0, 0, 0, 0, 0, 1};
        TournFixture fixture;
        fixture.home = kKingsmere;
        fixture.away = kHarrowgate;
        fixture.homeGoals = static_cast<uint8_t>(c.homeGoals);
        fixture.awayGoals = static_cast<uint8_t>(c.awayGoals);
        const KddbPlayerStats before = KDDB_getplayerstats(player);
        TOURN_simulatestats(*state, fixture);
        EXPECT_EQ(state->random[5], 1 + c.draws) << c.name;
        EXPECT_EQ(KDDB_getplayerstats(player), before) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(ReplayedFixtureCases, AFixturePlayedTheFirstTimeDrawsAsManyAsItsReplay) {
    TOURN_initstats();
    for (const BurnCase& c : kBurns) {
        auto state = std::make_unique<TMCUP>();
        state->kind = TournKind::AlbriaLeague;
        state->description.kind = TournKind::AlbriaLeague;
        state->random = {0, 0, 0, 0, 0, 1};
        TournFixture fixture;
        fixture.home = kKingsmere;
        fixture.away = kHarrowgate;
        fixture.homeGoals = static_cast<uint8_t>(c.homeGoals);
        fixture.awayGoals = static_cast<uint8_t>(c.awayGoals);
        TOURN_simulatestats(*state, fixture);
        EXPECT_EQ(state->random[5], 1 + c.draws) << c.name;
    }
}

}  // namespace
