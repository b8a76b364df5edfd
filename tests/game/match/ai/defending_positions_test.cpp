// A defender leaving his place for an opponent through on goal, and a human player's positioning by his stick: kept
// in his own half at a kick-off, and the stick ignored while a penalty or a foul is dealt with.
#include "game/match/ai/positioning.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class DefendingPositions : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);  // targets are not kept onside
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        for (MatchTeam& team : matchteams) {
            team.throughPlayer = nullptr;
            team.mostAdvanced = nullptr;
            team.markingMode = 0;
            team.teamflags.clear(TeamFlag::LongBallBack);
        }
    }

    static ControlSlot& humanControl(MatchPlayer& who) {
        ControlSlot& slot = controlslots[0];
        slot.player = &who;
        who.controlSlot = &slot;
        slot.analogue = false;
        slot.stick = {};
        who.stickOffset = {};
        return slot;
    }
};

// Against an opponent through on goal who is also their most advanced man, a defender or the sweeper whose own man is
// no danger in his area runs to cut him off; when he cannot reach him, to midway between the ball and his own goal.
TEST_F(DefendingPositions, ChasesABreakawayOnlyAsADefenderAgainstTheMostAdvanced) {
    enum class Mark { Nobody, InOurArea, AtHalfway };
    const struct {
        const char* name;
        TeamLine line;
        int32_t position;
        bool mostAdvanced;
        Mark mark;
        bool chases;
    } kCases[] = {
        {"a defender", LineDefence, 3, true, Mark::Nobody, true},
        {"the sweeper", LineMidfield, kSweeperPlace, true, Mark::Nobody, true},
        {"a midfielder leaves it", LineMidfield, 6, true, Mark::Nobody, false},
        {"not the most advanced", LineDefence, 3, false, Mark::Nobody, false},
        {"his man in our area", LineDefence, 3, true, Mark::InOurArea, false},
        {"his man at halfway", LineDefence, 3, true, Mark::AtHalfway, true},
    };
    const Vec3 ballAt{600, 0, -1000};
    const Vec3 midway{300, 0, (-1000 - 2832) / 2};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        BALL_place(ballAt);
        MatchPlayer& me = player(0, 3);
        MatchPlayer& through = standAt(player(1, 9), {0, 0, -1100});
        me.line = c.line;
        me.position = c.position;
        me.markTarget = nullptr;
        standAt(me, {-900, 0, -1400});
        if (c.mark != Mark::Nobody) {
            MatchPlayer& man = player(1, 8);
            standAt(man, c.mark == Mark::InOurArea ? Vec3{-300, 0, -2400} : Vec3{-300, 0, 0});
            me.markTarget = &man;
        }
        matchteams[1].throughPlayer = &through;
        matchteams[1].mostAdvanced = c.mostAdvanced ? &through : &player(1, 10);
        // Standing still with no pace, he can reach nobody.
        me.mover.topSpeedB = 0;
        me.playerflags.set(PlayerFlag::FreeRetarget);
        ACT_POSITION_DEFEND_handler(me);
        EXPECT_EQ(me.mover.targetSpeed, 0);  // run speed, whoever he is
        const bool toMidway = me.mover.target.x == midway.x && me.mover.target.z == midway.z;
        EXPECT_EQ(toMidway, c.chases);
    }
}

// Within his reach, the point where he meets the runner is his waypoint. He runs at the mean of his speed and his run
// speed, in whole units a tick: 400 to the side of a runner who keeps on at 4 a tick, he needs more than 4 and meets
// him at 5 before the look-ahead ends; at 3 he never does and makes for midway between the ball and his own goal.
TEST_F(DefendingPositions, CutsOffABreakawayHeCanReach) {
    const struct {
        const char* name;
        int32_t speed, runSpeed;  // whole units a tick
        bool reaches;
    } kCases[] = {
        {"standing, with a run speed of 10: at 5", 0, 10, true},
        {"standing, with a run speed of 6: at 3", 0, 6, false},
        {"running at 4, with a run speed of 6: at 5", 4, 6, true},
    };
    const Vec3 midway{300, 0, (-1000 - 2832) / 2};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        BALL_place({600, 0, -1000});
        MatchPlayer& me = standAt(player(0, 3), {1000, 0, -1000});
        me.line = LineDefence;
        me.markTarget = nullptr;
        MatchPlayer& through = standAt(player(1, 9), {600, 0, -1000});
        matchteams[1].throughPlayer = matchteams[1].mostAdvanced = &through;
        through.mover.velocity.dx = 0;
        through.mover.velocity.dz = -4 << 16;
        me.mover.velocity = {c.speed << 16, 0, -(c.speed << 16), kHalfTurn};
        me.mover.topSpeedB = c.runSpeed << 16;
        me.playerflags.set(PlayerFlag::FreeRetarget);
        ACT_POSITION_DEFEND_handler(me);
        EXPECT_EQ(me.mover.targetSpeed, me.mover.topSpeedB);
        if (c.reaches) {
            // He makes for a point on the runner's line from the ball, ahead of him.
            EXPECT_TRUE(me.mover.flags & kMoverWaypointActive);
            EXPECT_EQ(me.mover.waypoint.x, 600);
            EXPECT_LT(me.mover.waypoint.z, -1000);
        } else {
            EXPECT_EQ(me.mover.target.x, midway.x);
            EXPECT_EQ(me.mover.target.z, midway.z);
        }
    }
}

// At a kick-off a human player's target stays at least 32 inside his own half, whichever way his team plays.
TEST_F(DefendingPositions, AHumanStaysInHisOwnHalfAtAKickOff) {
    const struct {
        const char* name;
        int side;
        int32_t depth;  // his position, towards the opponents' goal
        int32_t targetDepth;
    } kCases[] = {
        {"in the other half", 0, 400, -32},          {"31 short of halfway", 0, -31, -32},
        {"32 short of halfway", 0, -32, -32},        {"33 short of halfway", 0, -33, -33},
        {"deep in his half", 0, -900, -900},         {"the other way up, in the other half", 1, 400, -32},
        {"the other way up, 33 short", 1, -33, -33},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        enginestate.playstate = PlayState::KickOff;
        enginestate.flags.clear(EngineFlag::SequenceRunning);
        MatchPlayer& me = player(c.side, 6);
        const int32_t forward = matchteams[c.side].forward();
        standAt(me, {-200, 0, c.depth * forward});
        humanControl(me);
        PLAYER_setaction(me, ACT_POSITION);
        ACT_POSITION_handler(me);
        EXPECT_EQ(me.mover.target.z, c.targetDepth * forward);
        EXPECT_TRUE(me.playerflags.has(PlayerFlag::StickMove));
    }
}

// While a penalty, a shoot-out kick or a foul is dealt with, a human player's stick moves nobody.
TEST_F(DefendingPositions, AHumansStickIsIgnoredWhileAPenaltyOrAFoulIsDealtWith) {
    const struct {
        const char* name;
        PlayState state;
        bool follows;
    } kCases[] = {
        {"a penalty", PlayState::Penalty, false}, {"a shoot-out kick", PlayState::ShootOutKick, false},
        {"a foul", PlayState::Foul, false},       {"a throw-in", PlayState::ThrowIn, true},
        {"an offence", PlayState::Offence, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        enginestate.playstate = c.state;
        MatchPlayer& me = standAt(player(0, 6), {-200, 0, -600});
        ControlSlot& slot = humanControl(me);
        slot.stick = {.zone = 3, .x = 1, .z = 0};  // right
        PLAYER_setaction(me, ACT_PAUSE);
        me.playerflags.clear(PlayerFlag::StickMove);
        ACT_PAUSE_handler(me);
        EXPECT_EQ(me.playerflags.has(PlayerFlag::StickMove), c.follows);
        EXPECT_EQ(me.mover.target.x > -200, c.follows);
    }
}

}  // namespace
