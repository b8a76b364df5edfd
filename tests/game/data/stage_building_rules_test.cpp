// How a stage's groups are readied for their fixtures: the shuffle of their slots, their first tables, the fixtures of
// a template and the progress calls of the date sort.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/templates.h"
#include "game/data/tournament/tournament.h"
#include "tests/support/started_library.h"

namespace {

// The first generator state from which the draws that follow satisfy `wanted`.
TournRandomState seedWhere(const std::function<bool(TMCUP&)>& wanted) {
    for (uint16_t low = 1; low < 400; ++low) {
        for (uint16_t high = 1; high < 400; ++high) {
            TMCUP probe;
            probe.random = {low, 40503, 7, 52429, static_cast<uint16_t>(high * 163), 31};
            const TournRandomState start = probe.random;
            if (wanted(probe)) {
                return start;
            }
        }
    }
    ADD_FAILURE() << "no seed gives those draws";
    return {};
}

TournRandomState afterDraws(TournRandomState random, int draws) {
    TMCUP probe;
    probe.random = random;
    for (int i = 0; i < draws; ++i) {
        TOURN_random(probe);
    }
    return probe.random;
}

TournGroup groupOf(std::vector<TeamId> teams) {
    TournGroup group;
    group.size = static_cast<int>(teams.size());
    group.teams = std::move(teams);
    return group;
}

int callbacks = 0;
void countCallback() {
    ++callbacks;
}

}  // namespace

// One draw r, then r and 63 swaps, each of two draws: slot (draw and 127) mod size with slot (draw and 255) mod size.
TEST(StageBuildingRules, TheSlotsAreMixedByAsManySwapsAsTheFirstDrawSays) {
    StartedMemory memory;
    {
        SCOPED_TRACE("r and 63 = 0: no swap, one draw");
        TMCUP state;
        state.random = seedWhere([](TMCUP& p) { return (TOURN_random(p) & 63) == 0 && p.random[0] != 0; });
        const TournRandomState start = state.random;
        TournGroup group = groupOf({101, 102, 103, 104, 105, 106});
        TOURN_mixslots(state, group);
        EXPECT_EQ(group.teams, (std::vector<TeamId>{101, 102, 103, 104, 105, 106}));
        EXPECT_EQ(state.random, afterDraws(start, 1));
    }
    {
        // r is 65 or more, so that r itself would give other swaps; the draws are 128 and 256 or more, so that without
        // their masks they would name other slots.
        SCOPED_TRACE("r and 63 = 1: one swap of slots 0 and 5, three draws");
        TMCUP state;
        state.random = seedWhere([](TMCUP& p) {
            const uint16_t r = TOURN_random(p);
            const uint16_t first = TOURN_random(p);
            const uint16_t second = TOURN_random(p);
            return (r & 63) == 1 && r >= 64 && first >= 128 && (first & 127) % 6 == 0 && first % 6 != 0 &&
                   second >= 256 && (second & 255) % 6 == 5 && second % 6 != 5;
        });
        const TournRandomState start = state.random;
        TournGroup group = groupOf({101, 102, 103, 104, 105, 106});
        TOURN_mixslots(state, group);
        EXPECT_EQ(group.teams, (std::vector<TeamId>{106, 102, 103, 104, 105, 101}));
        EXPECT_EQ(state.random, afterDraws(start, 3));
    }
}

// The table lists the filled slots' teams by id, each with a zeroed row; the slots keep their order.
TEST(StageBuildingRules, AGroupsFirstTableListsItsTeamsByIdAndLeavesTheSlots) {
    StartedMemory memory;
    TournGroup group = groupOf({105, 102, kNoTeamId, 109});
    TOURN_inittable(group);
    EXPECT_EQ(group.teams, (std::vector<TeamId>{105, 102, kNoTeamId, 109}));
    ASSERT_EQ(group.rows.size(), 3u);
    EXPECT_EQ(group.rows[0], TournTableRow{.team = 102});
    EXPECT_EQ(group.rows[1], TournTableRow{.team = 105});
    EXPECT_EQ(group.rows[2], TournTableRow{.team = 109});
}

// Each template row gives one fixture and one draw b; a cup's day match is at 12:30 when b is even and 13:30 when
// odd, its evening match at 19:00 or 19:30. The fixture takes the slots, date and light of its row.
TEST(StageBuildingRules, ACupTieTakesItsTemplateRowsAndOneDrawEach) {
    StartedMemory memory;
    const auto rows = makeFixtureTemplate(TournTemplate::QualifyingTie, 2, 2);
    ASSERT_EQ(rows.size(), 2u) << "a knock-out tie template has two rows";
    constexpr struct {
        const char* name;
        int firstBit, secondBit;
    } kCases[] = {{"even then odd", 0, 1}, {"odd then even", 1, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TMCUP state;
        state.kind = TournKind::ChampionsCup;
        state.random = seedWhere([&](TMCUP& p) {
            const int first = TOURN_random(p) & 1;
            return first == c.firstBit && (TOURN_random(p) & 1) == c.secondBit;
        });
        const TournRandomState start = state.random;
        TournStage& stage = state.competition.stage;
        stage.format = TournFormat::QualifyingTies;
        stage.usesTemplates = true;
        stage.groupCount = 1;
        TournGroup& tie = stage.groups[0];
        tie = groupOf({201, 202});
        tie.meetings = 2;
        tie.calendar = TournTemplate::QualifyingTie;
        TOURN_templatefixtures(state, 0);
        EXPECT_EQ(state.random, afterDraws(start, 2));
        ASSERT_EQ(stage.fixtures.size(), 2u);
        EXPECT_EQ(tie.fixtureCount, 2);
        const int bits[2] = {c.firstBit, c.secondBit};
        for (const auto& fixture : stage.fixtures) {
            const size_t row = fixture.number;
            SCOPED_TRACE(row);
            ASSERT_LT(row, 2u);
            EXPECT_EQ(fixture.home, tie.teams[rows[row].homeSlot]);
            EXPECT_EQ(fixture.away, tie.teams[rows[row].awaySlot]);
            EXPECT_EQ(fixture.date.day, rows[row].date.day);
            EXPECT_EQ(fixture.date.month, rows[row].date.month);
            EXPECT_EQ(fixture.date.year, rows[row].date.year);
            EXPECT_EQ(fixture.light, rows[row].light);
            EXPECT_FALSE(fixture.user);
            EXPECT_FALSE(fixture.played);
            const bool day = rows[row].light == TimeOfDay::Day;
            EXPECT_EQ(fixture.hour, day ? (bits[row] ? 13 : 12) : 19);
            EXPECT_EQ(fixture.minute, day ? 30 : (bits[row] ? 30 : 0));
        }
        EXPECT_LE(TOURN_fixturekey(stage.fixtures[0]), TOURN_fixturekey(stage.fixtures[1])) << "sorted by date";
    }
}

// The date sort compares every pair once, n(n - 1) / 2 times, and calls the progress hook after every 501.
TEST(StageBuildingRules, TheDateSortCallsTheProgressHookEvery501Comparisons) {
    constexpr struct { int fixtures, calls; } kCases[] = {{32, 0}, {33, 1}, {45, 1}, {46, 2}, {1000, 997}};
    StartedMemory memory;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.fixtures);
        TMCUP state;
        TournStage& stage = state.competition.stage;
        stage.format = TournFormat::League;
        stage.groupCount = 1;
        stage.groups[0].fixtureCount = c.fixtures;
        for (int i = 0; i < c.fixtures; ++i) {
            TournFixture fixture;
            fixture.number = static_cast<uint16_t>(i);
            fixture.date = TournDate{.year = 0, .month = 8, .day = static_cast<uint8_t>(1 + (c.fixtures - i) % 28)};
            fixture.hour = 15;
            stage.fixtures.push_back(fixture);
        }
        callbacks = 0;
        TOURN_sethook(state, countCallback);
        ASSERT_EQ(state.hook, countCallback);
        TOURN_sortdates(state);
        EXPECT_EQ(callbacks, c.calls);
        EXPECT_EQ(stage.dateOrder.size(), static_cast<size_t>(c.fixtures));
    }
}
