// Who holds up a restart while its sequence runs, where a standing player goes outside open play, and where a
// human's stick sends a positioning player.
#include <gtest/gtest.h>

#include "game/match/ai/positioning.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "game/match/player/offside.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Stages one player of team 0, calls his action handler once and checks the result: the
// Positioning flag, his step timer, his action and the target his mover is given. What the handler
// does depends on global match state (play state, restart flags, ball, clock, control slots, team
// human counts), so the rows of a table set what they need again before each call. The action and
// position are set first, then the restart, then the values the handler is expected to change or
// leave alone. Rows that would prove nothing unless the situation is really as described assert
// that first.
class PositioningRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // Both flags are assigned, not just set, so a row that passes false clears what the row before
    // it switched on. The team is the one the restart is given to; the player under test is always
    // in team 0, so 1 makes him a rival of the taker.
    static void restart(PlayState state, bool sequence, bool keepDistance, int32_t team = 0) {
        enginestate.playstate = state;
        enginestate.playstateteam = team;
        enginestate.flags.assign(EngineFlag::SequenceRunning, sequence);
        enginestate.flags.assign(EngineFlag::KeepDistance, keepDistance);
    }

    // Leaves exactly one player tied to a control slot: all players are unlinked first, then he
    // and slot 0 are made to point at each other. The human count is set to 1 rather than raised,
    // so repeated calls in a table do not add up. His stick offset is zeroed so that a push from
    // an earlier row does not carry over.
    static void makeHuman(MatchPlayer& who, int32_t stickZ) {
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        who.controlSlot = &controlslots[0];
        controlslots[0].player = &who;
        // The push is straight along the pitch, with x at 0: zone 1 goes with a positive z, zone 5
        // with a negative one, and zone 0 with a stick at rest.
        controlslots[0].stick = {.zone = stickZ > 0 ? 1 : (stickZ < 0 ? 5 : 0), .x = 0, .z = stickZ};
        who.stickOffset = Vec3{};
        matchteams[who.team->index].humancount = 1;
    }
};

// Team 0 defends -z. The restart spot is put on him (not clear of it) or across the pitch (clear). One who holds it
// up walks to his place and does nothing else: a human too, whatever his stick says.
TEST_F(PositioningRules, WhoHoldsUpTheRestartWhileItsSequenceRuns) {
    // The expected result is whether he still has the Positioning flag after one call. In the
    // kick-off rows being in the opponents' half is enough by itself, even with no distance to
    // keep and the spot far away; in his own half he waits only if distance must be kept and he is
    // too near. Rows that leave out the last field are computer players.
    const struct {
        const char* name;
        PlayState state;
        int32_t restartTeam;
        bool keepDistance;
        Vec3 at;
        bool spotOnHim;
        bool keeps;
        bool human = false;  // his stick pushed upfield
    } kCases[] = {
        {"kick-off, own half, no distance to keep", PlayState::KickOff, 1, false, {100, 0, -300}, true, false},
        {"kick-off, own half, too near the spot", PlayState::KickOff, 1, true, {100, 0, -300}, true, true},
        {"kick-off, own half, clear of the spot", PlayState::KickOff, 1, true, {100, 0, -300}, false, false},
        {"kick-off, opponents' half", PlayState::KickOff, 1, false, {100, 0, 300}, false, true},
        {"throw-in, his own team's", PlayState::ThrowIn, 0, true, {100, 0, -300}, true, false},
        {"corner, his own team's", PlayState::Corner, 0, true, {100, 0, -300}, true, false},
        {"free kick, rival near the spot", PlayState::FreeKick, 1, true, {100, 0, -300}, true, true},
        {"free kick, rival, no distance to keep", PlayState::FreeKick, 1, false, {100, 0, -300}, true, false},
        {"throw-in, rival clear of the spot", PlayState::ThrowIn, 1, true, {100, 0, -300}, false, false},
        {"other set piece", PlayState::OtherSetPiece, 1, true, {100, 0, -300}, true, false},
        {"free kick, a human rival near the spot", PlayState::FreeKick, 1, true, {100, 0, -300}, true, true, true},
    };
    MatchPlayer& p = player(0, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.human) makeHuman(p, 1);
        PLAYER_setaction(p, ACT_POSITION);
        standAt(p, c.at);
        // The clear spot lies on the centre line two thirds of the way to the opponents' goal
        // line, while he stands at z -300 or 300. The handler goes by this stored spot, so a
        // kick-off row can have it away from the centre.
        ball.restartspot = c.spotOnHim ? c.at : Vec3{0, 0, 2 * pitch.halflength / 3};
        // Makes sure the chosen spot really counts as near or clear, so that a row cannot pass for
        // another reason. Without a distance to keep the answer does not matter and is not
        // checked.
        if (c.keepDistance) {
            ASSERT_EQ(AI_clearofrestart(c.at), !c.spotOnHim);
        }
        restart(c.state, true, c.keepDistance, c.restartTeam);
        // Any value other than 0 shows the reset expected when he stops waiting; it must also stay
        // within the 900 ticks after which waiting ends anyway.
        p.steptimer = 50;
        ACT_POSITION_handler(p);
        EXPECT_EQ(p.playerflags.has(PlayerFlag::Positioning), c.keeps);
        if (c.keeps) {
            EXPECT_EQ(p.mover.target, POS_formationtarget(p));
            if (c.human) {
                // If his place and his stick target were the same point, the check above could not
                // tell which of the two he was sent to.
                EXPECT_NE(p.mover.target, PLAYER_sticktarget(p)) << "his stick would send him elsewhere";
            }
        } else {
            EXPECT_EQ(p.steptimer, 0);
        }
        // Only human rows call makeHuman, so the link and the count are undone here; otherwise a
        // computer row after a human one would still be played as a human.
        p.controlSlot = nullptr;
        controlslots[0].player = nullptr;
        matchteams[0].humancount = 0;
    }
}

// Goal kicks, penalties and shoot-out kicks: only those inside the penalty area of the restart's half wait.
TEST_F(PositioningRules, AtAGoalKickOnlyThoseInTheSpotsPenaltyAreaWait) {
    // 150 short of the goal line; the sign chooses the end, negative being the one team 0 defends.
    const int32_t box = pitch.halflength - 150;  // inside either penalty area, on the centre line of the pitch
    const struct {
        const char* name;
        PlayState state;
        int32_t spotZ;
        Vec3 at;
        bool keeps;
    } kCases[] = {
        {"goal kick, in that penalty area", PlayState::GoalKick, -box, {0, 0, -box}, true},
        {"goal kick, in the other penalty area", PlayState::GoalKick, -box, {0, 0, box}, false},
        {"goal kick, outside the area", PlayState::GoalKick, -box, {0, 0, -600}, false},
        {"penalty, in that penalty area", PlayState::Penalty, box, {0, 0, box}, true},
        {"penalty, outside the area", PlayState::Penalty, box, {0, 0, 600}, false},
        {"shoot-out, in that penalty area", PlayState::ShootOutKick, box, {200, 0, box}, true},
        {"shoot-out, in the other area", PlayState::ShootOutKick, box, {200, 0, -box}, false},
    };
    MatchPlayer& p = player(0, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The rows stand either at the box depth or at 600 from the halfway line, so 1000 is
        // enough to tell inside from outside. This confirms that the pitch agrees.
        ASSERT_EQ(PITCH_inpenaltyarea(c.at), c.at.z > 1000 || c.at.z < -1000);
        PLAYER_setaction(p, ACT_POSITION);
        standAt(p, c.at);
        ball.restartspot = {0, 0, c.spotZ};
        // His own team has the restart in every row, and he still has to wait in the area. At a
        // throw-in or a corner the same side would let him go.
        restart(c.state, true, true, 0);
        p.steptimer = 10;
        ACT_POSITION_handler(p);
        EXPECT_EQ(p.playerflags.has(PlayerFlag::Positioning), c.keeps);
        // Waiting leaves the timer at 10, while being released sets it to 0.
        EXPECT_EQ(p.steptimer, c.keeps ? 10 : 0);
    }
}

// A player holding up the restart gives up after 900 ticks, and the timer is left as it was.
TEST_F(PositioningRules, HoldingUpTheRestartEndsAfter900Ticks) {
    // The limit itself still counts as waiting: at 900 he keeps his place, at 901 he gives up.
    const struct {
        const char* name;
        int32_t timer;
        bool keeps;
    } kCases[] = {{"at 899", 899, true}, {"at 900", 900, true}, {"at 901", 901, false}, {"at 1000", 1000, false}};
    MatchPlayer& p = player(0, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PLAYER_setaction(p, ACT_POSITION);
        // A kick-off with him in the opponents' half holds him whatever the distance rule says, so
        // only the timer can end the wait here.
        standAt(p, {100, 0, 300});
        restart(PlayState::KickOff, true, false, 1);
        p.steptimer = c.timer;
        ACT_POSITION_handler(p);
        EXPECT_EQ(p.playerflags.has(PlayerFlag::Positioning), c.keeps);
        // Giving up by time must not put the timer back to 0, as the other releases do. The check
        // accepts an equal or higher value, but not a reset.
        EXPECT_GE(p.steptimer, c.timer);
    }
}

// A standing player either switches to positioning or stays standing and is given a target. In
// open play a think delay keeps both humans and computer players standing; during a restart
// sequence it holds back only the computer player. With the restart waiting and no sequence
// running, both remain standing, and they differ in where they are sent.
TEST_F(PositioningRules, StandingPlayerOutsideOpenPlay) {
    const struct {
        const char* name;
        PlayState state;
        bool sequence;
        bool human;
        int32_t thinkdelay;
        ActionId after;
        bool toFormation;
    } kCases[] = {
        {"open play, ready to think", PlayState::InPlay, false, false, 0, ACT_POSITION, false},
        {"open play, still thinking", PlayState::InPlay, false, false, 3, ACT_STAND, false},
        {"human in open play, still thinking", PlayState::InPlay, false, true, 3, ACT_STAND, false},
        {"restart sequence runs", PlayState::ThrowIn, true, false, 0, ACT_POSITION, false},
        {"a thinking computer player waits out the sequence", PlayState::ThrowIn, true, false, 3, ACT_STAND, false},
        {"a human does not wait for the sequence", PlayState::ThrowIn, true, true, 3, ACT_POSITION, false},
        {"computer walks to his place", PlayState::Corner, false, false, 0, ACT_STAND, true},
        {"human stays with his stick", PlayState::Corner, false, true, 0, ACT_STAND, false},
    };
    MatchPlayer& p = player(0, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Human and computer rows alternate, so the link and the count are cleared before each
        // one.
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        matchteams[0].humancount = 0;
        if (c.human) makeHuman(p, 0);
        PLAYER_setaction(p, ACT_STAND);
        standAt(p, {300, 0, -500});
        restart(c.state, c.sequence, false, 1);
        p.thinkdelay = c.thinkdelay;
        // A target that neither his place nor his stick should give, so a match below means the
        // handler wrote it.
        p.mover.target = {-900, 0, -900};
        ACT_STAND_handler(p);
        EXPECT_EQ(p.action, c.after);
        if (c.toFormation) {
            EXPECT_EQ(p.mover.target, POS_formationtarget(p));
        }
        // Of the rows shown this picks only the human at the corner. The human who is still
        // thinking in open play is left out, and nothing is claimed about his target.
        if (c.human && c.after == ACT_STAND && c.state != PlayState::InPlay) {
            EXPECT_EQ(p.mover.target, PLAYER_sticktarget(p));
            EXPECT_TRUE(p.playerflags.has(PlayerFlag::StickMove));
        }
    }
}

// The stick is at rest in every row, so following it shows as a target taken from the stick and
// two flags being set, not as a run in some direction. In the rows where nothing happens, the
// target must stay exactly as it was set beforehand.
TEST_F(PositioningRules, HumanFollowsHisStickWhilePositioning) {
    MatchPlayer& p = player(0, 7);
    const struct {
        const char* name;
        PlayState state;
        bool follows;
    } kCases[] = {
        {"open play", PlayState::InPlay, true},          {"throw-in", PlayState::ThrowIn, true},
        {"penalty: nothing", PlayState::Penalty, false}, {"shoot-out kick: nothing", PlayState::ShootOutKick, false},
        {"foul: nothing", PlayState::Foul, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        makeHuman(p, 0);
        PLAYER_setaction(p, ACT_POSITION);
        standAt(p, {300, 0, -500});
        restart(c.state, false, false, 1);
        // Cleared beforehand so that finding them set afterwards can only come from this call of
        // the handler.
        p.playerflags.clear(PlayerFlag::StickMove, PlayerFlag::LookEnabled);
        p.mover.target = {-900, 0, -900};
        ACT_POSITION_handler(p);
        if (c.follows) {
            EXPECT_EQ(p.mover.target, PLAYER_sticktarget(p));
            EXPECT_TRUE(p.playerflags.has(PlayerFlag::StickMove));
            EXPECT_TRUE(p.playerflags.has(PlayerFlag::LookEnabled));
        } else {
            EXPECT_EQ(p.mover.target, (Vec3{-900, 0, -900}));
            EXPECT_FALSE(p.playerflags.has(PlayerFlag::StickMove));
        }
    }
}

// Before a kick-off a human may not run into the opponents' half: his target stops 32 short of the line.
TEST_F(PositioningRules, HumanKeptInHisOwnHalfBeforeKickOff) {
    MatchPlayer& p = player(0, 7);
    makeHuman(p, 1);
    PLAYER_setaction(p, ACT_POSITION);
    standAt(p, {300, 0, -40});
    restart(PlayState::KickOff, false, false, 1);
    // From z -40 with the stick pushed upfield, his unrestricted target must lie beyond -32, or
    // there would be nothing to hold back.
    ASSERT_GT(PLAYER_sticktarget(p).z, -32);
    ACT_POSITION_handler(p);
    EXPECT_EQ(p.mover.target.z, -32);
    // Only the depth is cut; he can still move across the pitch as his stick says.
    EXPECT_EQ(p.mover.target.x, PLAYER_sticktarget(p).x);
}

// While the kick-off sequence runs, a human whose stick is at rest goes to his place.
TEST_F(PositioningRules, HumanGoesToHisPlaceDuringTheKickOffSequence) {
    MatchPlayer& p = player(0, 7);
    makeHuman(p, 0);
    PLAYER_setaction(p, ACT_POSITION);
    standAt(p, {300, 0, -700});
    restart(PlayState::KickOff, true, false, 1);
    ACT_POSITION_handler(p);
    // He is in his own half with no distance to keep, so he does not hold up the restart. He is
    // sent to his place all the same, which shows that the two are decided separately.
    EXPECT_FALSE(p.playerflags.has(PlayerFlag::Positioning));
    EXPECT_EQ(p.mover.target, POS_formationtarget(p));
}

// At a goal kick or a free kick a human attacker whose stick is at rest is kept onside, unless the taker is aiming at
// him; while his stick pushes him on, its offset is not zero and he is not held back.
TEST_F(PositioningRules, HumanKeptOnsideAtAGoalKickUnlessHeIsTheAimedReceiver) {
    MatchPlayer& p = player(0, kStriker);
    const struct {
        const char* name;
        PlayState state;
        int32_t stickZ;
        bool aimedAt;
        bool clamped;
    } kCases[] = {
        {"goal kick", PlayState::GoalKick, 0, false, true},
        {"free kick", PlayState::FreeKick, 0, false, true},
        {"free kick, he is the aimed receiver", PlayState::FreeKick, 0, true, false},
        {"goal kick, stick pushed", PlayState::GoalKick, 1, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        makeHuman(p, c.stickZ);
        PLAYER_setaction(p, ACT_POSITION);
        // Only 400 from the opponents' goal line, deep enough for the onside limit to lie behind
        // his stick target.
        standAt(p, {200, 0, pitch.halflength - 400});
        setpieceaim.aimreceiver = c.aimedAt ? &p : nullptr;
        restart(c.state, false, false, 1);
        // Both possible targets are worked out before the handler runs, from the same position and
        // restart it will see. The assertion makes sure they differ in depth, since otherwise the
        // clamped and free rows would expect the same number.
        const Vec3 stick = PLAYER_sticktarget(p);
        const Vec3 onside = OFFSIDE_clamptarget(p, stick);
        ASSERT_LT(onside.z, stick.z);
        ACT_POSITION_handler(p);
        EXPECT_EQ(p.mover.target.z, c.clamped ? onside.z : stick.z);
    }
    setpieceaim.aimreceiver = nullptr;
}

// In a shoot-out everyone who positions is sent to his place, human or not, except a human at a kick.
TEST_F(PositioningRules, ShootOutSendsPositioningPlayersToTheirPlaces) {
    const struct {
        const char* name;
        bool human;
        PlayState state;
        bool toPlace;
    } kCases[] = {
        {"computer player in open play", false, PlayState::InPlay, true},
        {"human in open play", true, PlayState::InPlay, true},
        {"human at a throw-in", true, PlayState::ThrowIn, true},
        {"human at a shoot-out kick", true, PlayState::ShootOutKick, false},
    };
    MatchPlayer& p = player(0, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        matchteams[0].humancount = 0;
        if (c.human) makeHuman(p, 1);
        PLAYER_setaction(p, ACT_POSITION);
        standAt(p, {600, 0, -900});
        restart(c.state, false, false, 1);
        // The shoot-out is a matter of the clock's period, not of the play state, which is why
        // open play and a throw-in can be combined with it here. It is put back at the end of each
        // row because the clock is shared.
        matchclock.periodkind = PeriodKind::ShootOut;
        p.mover.target = {-900, 0, -900};
        ACT_POSITION_handler(p);
        if (c.toPlace) {
            EXPECT_EQ(p.mover.target, POS_formationtarget(p));
        } else {
            // At the kick itself the human is sent neither to his place nor after his stick,
            // although it is pushed upfield: the target set above stays untouched.
            EXPECT_EQ(p.mover.target, (Vec3{-900, 0, -900}));
        }
        matchclock.periodkind = PeriodKind::FirstHalf;
    }
}

}  // namespace
