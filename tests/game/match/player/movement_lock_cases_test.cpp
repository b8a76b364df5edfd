// Whether a player taking up his position may change his run target freely: far from the ball, well away along the
// pitch and in a role that allows it, small changes of target are damped. Worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

class MovementLock : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
};

TEST_F(MovementLock, PlayerFarFromTheBallInPositionIsDamped) {
    enum Carrier { Nobody, TeamMate, Rival };
    struct Row {
        const char* name;
        ActionId action;
        int32_t x;
        int32_t z;  // he stands at (x, -z); the ball is on the centre spot
        TeamRole role;
        Carrier carrier;
        bool longBallBack;
        bool throughPlayer;
        bool wingAttack;
        bool free;  // may change his target freely
    };
    const Row rows[] = {
        {"1000 from the ball in position", ACT_POSITION, 0, 1000, RoleSupportAhead, Nobody, false, false, false, false},
        {"960 from the ball", ACT_POSITION, 0, 960, RoleSupportAhead, Nobody, false, false, false, false},
        {"950 from the ball", ACT_POSITION, 0, 950, RoleSupportAhead, Nobody, false, false, false, true},
        {"standing, not in position", ACT_STAND, 0, 1000, RoleSupportAhead, Nobody, false, false, false, true},
        // 900 across and 400 along: 1100 away, but less than 480 along the pitch.
        {"less than 480 along the pitch", ACT_POSITION, 900, 400, RoleSupportAhead, Nobody, false, false, false, true},
        {"480 along the pitch", ACT_POSITION, 900, 480, RoleSupportAhead, Nobody, false, false, false, false},
        {"a team-mate on the ball", ACT_POSITION, 0, 1000, RoleSupportAhead, TeamMate, false, false, false, true},
        {"a rival on the ball", ACT_POSITION, 0, 1000, RoleSupportAhead, Rival, false, false, false, false},
        {"holding his place, team-mate on the ball", ACT_POSITION, 0, 1000, RoleHoldPosition, TeamMate, false, false,
         false, false},
        {"holding his place, long ball back", ACT_POSITION, 0, 1000, RoleHoldPosition, Nobody, true, false, false,
         true},
        {"running forward, nothing on", ACT_POSITION, 0, 1000, RoleAttackingRun, Nobody, false, false, false, false},
        {"running forward with a through ball on", ACT_POSITION, 0, 1000, RoleAttackingRun, Nobody, false, true, false,
         true},
        {"running forward in a wing attack", ACT_POSITION, 0, 1000, RoleAttackingRun, Nobody, false, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchTeam& team = matchteams[0];
        MatchPlayer& who = player(0, 7);
        PLAYER_setaction(who, row.action);
        who.teamRole = row.role;
        who.mover.pos = Vec3{row.x, 0, -row.z};
        who.mover.target = who.mover.pos;
        who.mover.velocity = PlanarVector{};
        // His ball distance as his last body update left it: the rule is checked before this tick's update.
        const int32_t ax = row.x;
        const int32_t az = row.z;
        who.mover.toBall = PlanarVector{ax + az - (ax < az ? ax : az) / 2, -row.x, row.z, 0};
        who.playerflags.clear(PlayerFlag::FreeRetarget);
        MatchPlayer* carrier = row.carrier == TeamMate ? &player(0, 4) : row.carrier == Rival ? &player(1, 9) : nullptr;
        ball.position = Vec3{0, 0, 0};
        ball.velocity = Vec3{};
        ball.holder = carrier;
        if (carrier) carrier->mover.pos = Vec3{0, 0, 0};
        ASSERT_FALSE(PITCH_inattackingthird(team.side, 0));
        row.longBallBack ? team.teamflags.set(TeamFlag::LongBallBack) : team.teamflags.clear(TeamFlag::LongBallBack);
        row.wingAttack ? team.teamflags.set(TeamFlag::WingAttack) : team.teamflags.clear(TeamFlag::WingAttack);
        team.throughPlayer = row.throughPlayer ? &player(0, 10) : nullptr;

        PLAYER_tick(who);

        EXPECT_EQ(who.playerflags.has(PlayerFlag::FreeRetarget), row.free);
    }
}

}  // namespace
