// Where a new play state puts a team: half way between its two shapes when it has the ball, and at a kick-off which
// two players go to the spot.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/control/formation_state.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/placement.h"
#include "game/match/player/actions.h"
#include "tests/game/match/control/formation_points.h"

namespace {

class PlacementRules : public FormationPoints {
protected:
    static void clearSlotOffsets() {
        for (MatchTeam& team : matchteams) {
            for (FormationSlot& slot : currentTactics(team).slots) {
                slot.x = 0;
                slot.y = 0;
            }
        }
    }

    static const MatchPlayer* withAction(const MatchTeam& team, ActionId action) {
        const MatchPlayer* found = nullptr;
        for (const MatchPlayer* each : team.onPitch()) {
            if (each->action != action) continue;
            EXPECT_EQ(found, nullptr) << "two players with action " << action;
            found = each;
        }
        return found;
    }
};

// The goalkeeper has no squeeze and no stagger, so his points are plain formation units of 32 pitch units. His
// attacking point in the goal-kick cell of the restart team (162) is (0, -40), his defending one (10, -20): that is
// (0, -1280) and (320, -640) for end 0. With the ball the team goes 64 of 128 of the way from the first towards the
// second: (160, -960). Without it the team stands on the defending point alone.
TEST_F(PlacementRules, ATeamWithTheBallIsPlacedHalfWayBetweenItsShapes) {
    clearSlotOffsets();
    for (const int32_t cell : {162, 137}) formationtables.openPlay[kGoalkeeperPlace][cell] = {{0, -40}, {10, -20}};
    struct Row {
        const char* name;
        bool withBall;
        int team;
        Vec3 expected;
    };
    const Row rows[] = {
        {"with the ball: half way", true, 0, {160, 0, -960}},
        {"without it: the defending point", false, 0, {320, 0, -640}},
        {"with the ball at the other end: half way", true, 1, {-160, 0, 960}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchTeam& team = matchteams[row.team];
        enginestate.playstate = PlayState::GoalKick;
        enginestate.playstateteam = row.team;
        ball.restartspot = Vec3{0, 0, row.team == 0 ? 2000 : -2000};  // far from him: nobody has to give way
        team.teamflags.assign(TeamFlag::InPossession, row.withBall);
        TEAM_placeforstate(team, PlayState::GoalKick);
        const Vec3 got = inPlace(row.team, kGoalkeeperPlace).mover.target;
        EXPECT_EQ(got.x, row.expected.x);
        EXPECT_EQ(got.z, row.expected.z);
    }
}

// The taker is the outfielder whose kick-off place is nearest the spot, and his partner the next outfielder, even
// when the goalkeeper's place is nearer; only a team of a goalkeeper and one outfielder gives the goalkeeper the part.
TEST_F(PlacementRules, TheKickOffPartnerIsAnOutfielderBeforeTheGoalkeeper) {
    struct Row {
        const char* name;
        uint32_t onPitch;
        bool partnerIsKeeper;
    };
    const Row rows[] = {
        {"a full team, goalkeeper next to the spot", kPlayersPerTeam, false},
        {"goalkeeper and one outfielder", 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        matchsettings.sides[1].onpitch = row.onPitch;
        startOpenPlay();
        ASSERT_EQ(matchteams[1].playerCount, static_cast<int32_t>(row.onPitch));
        putKickOff(kGoalkeeperPlace, 0, -2);  // 64 from the spot: nearer than every outfielder but the taker
        ball.restartspot = Vec3{};
        ENG_setplaystate(PlayState::KickOff, 1);
        const MatchPlayer* taker = withAction(matchteams[1], ACT_KICKOFF);
        const MatchPlayer* partner = withAction(matchteams[1], ACT_KICKOFF_PARTNER);
        ASSERT_NE(taker, nullptr);
        ASSERT_NE(partner, nullptr);
        EXPECT_FALSE(taker->isGoalkeeper());
        EXPECT_EQ(partner->isGoalkeeper(), row.partnerIsKeeper);
    }
}

}  // namespace
