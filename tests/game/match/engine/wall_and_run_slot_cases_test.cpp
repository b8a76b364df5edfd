// How many players a free kick's wall takes, and where a team's attacking run slots lie, with the answers read from
// the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/engine/team_update.h"
#include "tests/support/match/match_fixture.h"

namespace {

class WallAndRunSlotCases : public MatchTest {
protected:
    WallAndRunSlotCases() { startMatch(); }
};

// Neighbouring rows pin the limits: 192 short of the penalty line still gets four men and 193
// three; 1920 from the goal gets three and 1921 none.
TEST_F(WallAndRunSlotCases, AWallOfFourCloseInOfThreeWideOrFarAndNoneBeyondReach) {
    MatchTeam& defenders = matchteams[1];
    ASSERT_EQ(defenders.side, 1) << "defends the goal at +z";
    const int32_t goal = pitch.halflength;
    const int32_t line = pitch.penaltyline;
    struct Row {
        const char* name;
        Vec3 spot;
        int wall;
    };
    const Row rows[] = {
        {"central, on the edge of the box", {0, 0, line - 100}, 4},
        {"central, 192 short of the box", {0, 0, line - 192}, 4},
        {"central, a unit further out", {0, 0, line - 193}, 3},
        {"wide of the box", {1100, 0, line + 32}, 3},
        {"on the box's side line", {1056, 0, line + 32}, 4},
        {"1920 from the goal", {0, 0, goal - 1920}, 3},
        {"1921 from the goal", {0, 0, goal - 1921}, 0},
    };
    for (const Row& row : rows) {
        // Actions and flags last from row to row, so the previous wall is broken up first, or its
        // men could be counted again.
        for (MatchPlayer* each : defenders.onPitch()) {
            each->action = ACT_STAND;
            each->playerflags.clear(PlayerFlag::InWall, PlayerFlag::Reserved);
        }
        ball.restartspot = row.spot;
        TEAM_buildwall(defenders);
        int wall = 0;
        for (const MatchPlayer* each : defenders.onPitch()) {
            if (each->action != ACT_WALL) continue;
            ++wall;
            EXPECT_TRUE(each->playerflags.has(PlayerFlag::InWall)) << row.name;
            EXPECT_FALSE(each->playerflags.has(PlayerFlag::Reserved)) << row.name;
        }
        EXPECT_EQ(wall, row.wall) << row.name;
    }
}

TEST_F(WallAndRunSlotCases, RunSlotsLieInTwoRandomRowsBeforeTheGoalAndOneBehindThem) {
    // h = ((960 / 2 + 2112 / 2) >> 1) / 2 = 384, e = (864 - 288 - 144) / 2 = 216, d = halflength - 288; negated at
    // the other end. The first row lies at d - e - (e >> 1) + (draw mod 216), the second at the first slot's z +
    // e - (e >> 1) + (draw mod 216), the last slot at d - 2e.
    const int32_t h = pitch.halflength;
    struct Row {
        const char* name;
        int32_t side;
        int32_t firstRow;   // before the draw
        int32_t secondRow;  // from slot 0's z
        int32_t last;
    };
    // The fixed offsets change sign with the end but the draw does not: it moves a slot toward the
    // goal when attacking +z and away from it when attacking -z.
    const Row rows[] = {
        {"attacking +z", 0, h - 288 - 216 - 108, 216 - 108, h - 288 - 432},
        {"attacking -z", 1, -(h - 288) + 216 + 108, -216 + 108, -(h - 288) + 432},
    };
    const int32_t across[] = {-768, 768, 0, -384, 384};
    for (const Row& row : rows) {
        MatchTeam& team = matchteams[0];
        team.side = row.side;
        // Seeding twice alike gives the test the same ten numbers that the function will draw.
        seedmatchrandom(33);
        uint16_t draws[10];
        for (uint16_t& draw : draws) draw = matchrandom();
        seedmatchrandom(33);
        TEAM_buildrunslots(team);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MATCH_randstate(), draws[9]) << "ten draws";
        for (int slot = 0; slot < 5; ++slot) {
            // Draws 0 to 4 serve the first row and 5 to 9 the second, which is measured from slot
            // 0's final z. Attacking +z with draws of 250 and 10, slot 0 lies at h - 612 + 34 = h
            // - 578 and slot 5 at h - 578 + 108 + 10 = h - 460.
            EXPECT_EQ(team.runSlots[slot], (Vec3{across[slot], 0, row.firstRow + draws[slot] % 216})) << slot;
            EXPECT_EQ(team.runSlots[slot + 5],
                      (Vec3{across[slot], 0, team.runSlots[0].z + row.secondRow + draws[slot + 5] % 216}))
                << slot + 5;
        }
        EXPECT_EQ(team.runSlots[10], (Vec3{0, 0, row.last}));
    }
}

TEST_F(WallAndRunSlotCases, AnOutfieldPlayerTakingTheBallMarksItForHisKeeper) {
    // Both marks start opposite to the expected result, so the checks pass only if the call
    // changes both.
    matchteams[0].keepermark = false;
    matchteams[1].keepermark = true;
    MatchPlayer* taker = nullptr;
    // Keeps the last outfield player found; which one it is does not matter here.
    for (MatchPlayer* each : matchteams[0].onPitch()) {
        if (!each->isGoalkeeper()) taker = each;
    }
    ASSERT_NE(taker, nullptr);
    TEAM_keepermark(*taker, true);
    EXPECT_TRUE(matchteams[0].keepermark);
    EXPECT_FALSE(matchteams[1].keepermark) << "the opponents' mark is cleared";
}

}  // namespace
