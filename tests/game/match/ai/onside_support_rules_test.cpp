// An attacker at a restart goes to his place, two of them drop back at a goal kick, and an attacker caught offside
// gets back onside before he runs on.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/ai/positioning.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "game/match/player/offside.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kDroppedBack = 1728;  // 240 in front of the own penalty area's line

class OnsideSupport : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    static void restart(PlayState state, bool sequence) {
        enginestate.playstate = state;
        enginestate.flags.assign(EngineFlag::SequenceRunning, sequence);
    }

    static MatchPlayer& attacker(int32_t team, TeamRole role, const Vec3& at) {
        MatchPlayer& p = standAt(player(team, 7), at);
        PLAYER_setaction(p, ACT_POSITION_ATTACK);
        p.teamRole = role;
        p.mover.flags &= static_cast<uint8_t>(~kMoverWaypointActive);
        return p;
    }
};

// At kick-offs, corners, goal kicks and the kick-off ceremony, or while any restart sequence runs, he goes to his
// place, kept onside.
TEST_F(OnsideSupport, AtARestartAnAttackerGoesToHisPlace) {
    const struct {
        const char* name;
        PlayState state;
        bool sequence;
    } kCases[] = {
        {"kick-off", PlayState::KickOff, false},
        {"corner", PlayState::Corner, false},
        {"kick-off ceremony", PlayState::KickOffCeremony, false},
        {"throw-in with its sequence running", PlayState::ThrowIn, true},
        {"free kick with its sequence running", PlayState::FreeKick, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = attacker(0, RoleSupportAhead, {300, 0, 400});
        restart(c.state, c.sequence);
        ACT_POSITION_ATTACK_handler(p);
        EXPECT_EQ(p.mover.target, OFFSIDE_clamptarget(p, POS_formationtarget(p)));
    }
}

// At a goal kick the support player on the ball's side drops back in front of his own area: role 2 for a ball at
// positive x, role 1 for negative x, with x seen from the team's own end.
TEST_F(OnsideSupport, AtAGoalKickTheSupportOnTheBallsSideDropsBack) {
    const struct {
        const char* name;
        int32_t team;
        TeamRole role;
        int32_t ballX;
        bool dropsBack;
    } kCases[] = {
        {"role 2, ball at positive x", 0, RoleSupportRight, 400, true},
        {"role 1, ball at negative x", 0, RoleSupportLeft, -400, true},
        {"role 2, ball at negative x", 0, RoleSupportRight, -400, false},
        {"role 1, ball at positive x", 0, RoleSupportLeft, 400, false},
        {"role 0", 0, RoleSupportAhead, 400, false},
        {"other end: role 2, ball at negative x", 1, RoleSupportRight, -400, true},
        {"other end: role 1, ball at positive x", 1, RoleSupportLeft, 400, true},
        {"other end: role 2, ball at positive x", 1, RoleSupportRight, 400, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t forward = matchteams[c.team].forward();
        MatchPlayer& p = attacker(c.team, c.role, {200, 0, 300 * forward});
        BALL_place({c.ballX, 0, -forward * (pitch.halflength - 200)});
        restart(PlayState::GoalKick, false);
        ACT_POSITION_ATTACK_handler(p);
        if (c.dropsBack) {
            EXPECT_EQ(p.mover.target.z, -forward * kDroppedBack);
            EXPECT_EQ(p.mover.target.x, POS_formationtarget(p).x);
        } else {
            EXPECT_EQ(p.mover.target, OFFSIDE_clamptarget(p, POS_formationtarget(p)));
        }
    }
}

// A player who holds his position near the ball keeps out of the way of the key player running through: the key
// player, 300 behind him and running his way faster than 0.3 a tick, will be 2 further on in 8 ticks, and the
// player's target becomes a waypoint 624 beyond that point, towards him, which he sprints to.
TEST_F(OnsideSupport, KeepsOutOfTheWayOfTheKeyPlayerRunningThrough) {
    const struct {
        const char* name;
        int32_t keyBehind;  // 0: no key player
        int32_t keySpeed;
        int32_t ballDistance;
        bool keepsClear;
    } kCases[] = {
        {"key player close behind, running through", 300, 0x4CCD, 100, true},
        {"ball a unit inside 384", 300, 0x4CCD, 383, true},
        {"ball at 384", 300, 0x4CCD, 384, false},
        {"key player beyond 720", 721, 0x4CCD, 100, false},
        {"no key player", 0, 0x4CCD, 100, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);
        MatchPlayer& p = attacker(0, RoleHoldPosition, {0, 0, -1200});
        restart(PlayState::InPlay, false);
        BALL_place({-600, 0, -400});
        ball.target = ball.position;
        const Vec3 t = POS_slottarget(p);
        const Vec3 at = t - Vec3{0, 0, 400};
        standAt(p, at, 0);
        p.mover.toBall.length = c.ballDistance;
        p.mover.flags &= static_cast<uint8_t>(~kMoverWaypointActive);
        matchteams[0].keyPlayer = nullptr;
        if (c.keyBehind > 0) {
            MatchPlayer& k = standAt(player(0, 10), at - Vec3{0, 0, c.keyBehind}, 0);
            k.mover.heading = 0;
            k.mover.velocity = {.length = c.keySpeed, .dx = 0, .dz = c.keySpeed, .angle = 0};
            matchteams[0].keyPlayer = &k;
        }
        ACT_POSITION_ATTACK_handler(p);
        if (c.keepsClear) {
            EXPECT_NE(p.mover.flags & kMoverWaypointActive, 0);
            EXPECT_EQ(onGround(p.mover.waypoint), (Vec3{at.x, 0, at.z - 300 + 2 + 624}));
            EXPECT_TRUE(PLAYER_issprinting(p));
        } else {
            EXPECT_EQ(p.mover.flags & kMoverWaypointActive, 0);
        }
    }
}

class GettingOnside : public OnsideSupport {
protected:
    // Team 0's attacker beyond the opponents' last line, where he is offside.
    MatchPlayer& offside(int32_t z = 0) {
        MatchPlayer& p = attacker(0, RoleHoldPosition, {200, 0, z == 0 ? pitch.halflength - 400 : z});
        line_ = OFFSIDE_clamptarget(p, p.pos());
        return p;
    }
    Vec3 line_;
};

TEST_F(GettingOnside, AnOnsidePlayerRunsToHisTargetKeptOnside) {
    MatchPlayer& p = attacker(0, RoleHoldPosition, {200, 0, -300});
    ASSERT_EQ(OFFSIDE_clamptarget(p, p.pos()), p.pos());
    const Vec3 target{400, 0, pitch.halflength - 200};
    POS_runonside(p, target);
    EXPECT_EQ(p.mover.activeTarget(), OFFSIDE_clamptarget(p, target));
    EXPECT_EQ(p.mover.flags & kMoverWaypointActive, 0);
}

TEST_F(GettingOnside, AnOffsidePlayerComesBackFirst) {
    const struct {
        const char* name;
        int32_t targetX;
        int32_t behindLine;  // how far the target lies on his own side of the line; negative: beyond it
        bool waypoint;
        bool keepsTargetX;
    } kCases[] = {
        {"target on his own side of the line", 300, 200, true, true},
        {"target a unit on his own side", 300, 1, true, true},
        {"target on the line", 300, 0, false, false},
        {"target beyond the line, near the middle", 300, -300, false, false},
        {"target beyond the line, out wide", 1400, -300, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = offside();
        ASSERT_LT(line_.z, p.pos().z);
        ASSERT_GT(line_.z / 2, 300);  // so that only the wide target keeps its x
        ASSERT_LT(line_.z / 2, 1400);
        const Vec3 target{c.targetX, 0, line_.z - c.behindLine};
        POS_runonside(p, target);
        if (c.waypoint) {
            EXPECT_NE(p.mover.flags & kMoverWaypointActive, 0);
            EXPECT_EQ(p.mover.waypoint, target);
        } else {
            EXPECT_EQ(p.mover.activeTarget().z, line_.z);
            EXPECT_EQ(p.mover.activeTarget().x, c.keepsTargetX ? c.targetX : line_.x);
        }
    }
}

// He sprints back when his target is more than 128 away.
TEST_F(GettingOnside, SprintsBackFromFarOffside) {
    const struct {
        const char* name;
        int32_t beyond;
        bool sprints;
    } kCases[] = {
        {"just beyond", 100, false}, {"128 beyond", 128, false}, {"129 beyond", 129, true}, {"far beyond", 600, true}};
    const int32_t lineZ = [&] {
        offside();
        return line_.z;
    }();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = offside(lineZ + c.beyond);
        ASSERT_EQ(line_.z, lineZ);
        POS_runonside(p, {p.pos().x, 0, lineZ + 400});
        EXPECT_EQ(PLAYER_issprinting(p), c.sprints);
    }
}

}  // namespace
