// The kick action after the strike: what a restart kick that stays in or goes out gives, and how a strike without a
// move goes through its steps. The handler is called directly on still play.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/player_anim.h"
#include "game/match/rules/rules.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class KickRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    static MatchPlayer& kicker(ActionId before, int32_t step) {
        MatchPlayer& him = player(0, 6);
        PLAYER_setaction(him, ACT_KICK, ActionOptions{.force = true});
        him.prevaction = before;
        him.actionstep = step;
        him.steptimer = 0;
        return him;
    }
};

// After a restart kick: in the lines (or any free kick) play is on; out over a goal line after a set piece, a goal
// kick to the opponents; over a touch line, their throw-in at the line; a throw-in straight out, the same team's.
TEST_F(KickRules, RestartKickThatGoesOutGivesTheRightRestart) {
    const int32_t w = pitch.halfwidth;
    const int32_t l = pitch.halflength;
    const struct {
        const char* name;
        PlayState state;
        ActionId before;
        Vec3 at;
        int32_t contacts;
        PlayState restart;  // the restart that the rules are working towards after it
        int32_t team;       // that restart's team index, -1 where nothing is given
        bool inPlay;
    } kCases[] = {
        {"corner kicked into the box: play on",
         PlayState::Corner,
         ACT_SET_PIECE,
         {100, 0, l - 300},
         0,
         PlayState::KickOff,
         -1,
         true},
        {"on the touch line counts as in",
         PlayState::Corner,
         ACT_SET_PIECE,
         {w, 0, l - 300},
         0,
         PlayState::KickOff,
         -1,
         true},
        {"free kick out: play on",
         PlayState::FreeKick,
         ACT_SET_PIECE_2,
         {w + 200, 0, 0},
         1,
         PlayState::KickOff,
         -1,
         true},
        {"corner over the goal line: goal kick to them",
         PlayState::Corner,
         ACT_SET_PIECE,
         {300, 0, l + 50},
         1,
         PlayState::GoalKick,
         1,
         false},
        {"corner over the touch line: their throw-in",
         PlayState::Corner,
         ACT_SET_PIECE,
         {w + 300, 0, l - 300},
         1,
         PlayState::ThrowIn,
         1,
         false},
        {"throw-in straight out: taken again",
         PlayState::ThrowIn,
         ACT_THROW_IN,
         {w + 300, 0, 100},
         1,
         PlayState::ThrowIn,
         0,
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = kicker(c.before, 6);
        enginestate.playstate = c.state;
        enginestate.restartstate = PlayState::KickOff;
        BALL_place(c.at);
        ball.contacts = c.contacts;
        ACT_KICK_handler(him);
        if (c.inPlay) {
            EXPECT_EQ(enginestate.playstate, PlayState::InPlay);
            EXPECT_EQ(him.actionstep, 7);
        } else {
            EXPECT_EQ(enginestate.restartstate, c.restart);
            EXPECT_EQ(him.actionstep, 6);
            // The restart's team is named once its set piece has begun.
            for (int tick = 0; tick < 4 && enginestate.playstate != c.restart; ++tick) RULES_tick();
            EXPECT_EQ(enginestate.playstate, c.restart);
            EXPECT_EQ(enginestate.playstateteam, c.team);
        }
        if (c.restart == PlayState::ThrowIn && c.before == ACT_SET_PIECE) {
            EXPECT_EQ(ball.outposition.x, w + ball.radius);
            EXPECT_EQ(ball.outposition.z, c.at.z);
        }
    }
}

// In open play, and while the referee goes to the spot, the kick is simply over: a ball already out or still
// carried gives no restart and holds nothing up.
TEST_F(KickRules, AnOpenPlayKickNeverWaitsOnTheBall) {
    const struct {
        const char* name;
        PlayState state;
        Vec3 at;
        bool carried;
    } kCases[] = {
        {"in play, the ball over the touch line", PlayState::InPlay, {pitch.halfwidth + 300, 0, 100}, false},
        {"in play, the ball carried", PlayState::InPlay, {100, 0, 100}, true},
        {"the referee going to the spot, the ball out", PlayState::Offence, {300, 0, pitch.halflength + 50}, false},
        {"the referee going to the spot, the ball carried", PlayState::Offence, {100, 0, 100}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = kicker(ACT_SET_PIECE, 6);
        enginestate.playstate = c.state;
        enginestate.restartstate = PlayState::KickOff;
        BALL_place(c.at);
        ball.contacts = 1;
        ball.flags.assign(BallFlag::Carried, c.carried);
        ACT_KICK_handler(him);
        EXPECT_EQ(him.actionstep, 7);
        EXPECT_EQ(enginestate.playstate, c.state);
        EXPECT_EQ(enginestate.restartstate, PlayState::KickOff);
        ball.flags.clear(BallFlag::Carried);
    }
}

// Out of the lines, the rules wait for the ball's first contact; a carried ball holds the step too.
TEST_F(KickRules, OutBallWaitsForItsFirstContact) {
    MatchPlayer& him = kicker(ACT_SET_PIECE, 6);
    enginestate.playstate = PlayState::Corner;
    enginestate.restartstate = PlayState::KickOff;
    BALL_place(Vec3(300, 0, pitch.halflength + 50));
    ball.contacts = 0;
    ACT_KICK_handler(him);
    EXPECT_EQ(enginestate.restartstate, PlayState::KickOff);
    EXPECT_EQ(enginestate.playstate, PlayState::Corner);
    EXPECT_EQ(him.actionstep, 6);

    BALL_place(Vec3(100, 0, 100));
    ball.flags.set(BallFlag::Carried);
    ACT_KICK_handler(him);
    EXPECT_EQ(enginestate.playstate, PlayState::Corner);
    EXPECT_EQ(him.actionstep, 6);
}

// A strike without a move, unarmed: nothing to execute; `Struck` this tick, through `AfterStrike` to `FollowThrough` on
// the next in open play.
TEST_F(KickRules, StrikeWithoutAMoveGoesStraightToItsEnd) {
    MatchPlayer& him = kicker(ACT_STAND, 0);
    him.pendingstrike.move = MoveId::None;
    him.pendingstrike.flags.clear(StrikeFlag::Armed);
    BALL_place(Vec3(500, 0, 500));
    ACT_KICK_handler(him);
    EXPECT_EQ(him.actionstep, 5);
    ACT_KICK_handler(him);
    EXPECT_EQ(him.actionstep, 7);
    EXPECT_EQ(him.action, ACT_KICK);
}

// Closing the gap: only within ticks x 16 (held to 32..128) of his run target, and not when the rival key player
// goes for the same spot (his target within 32) and is nearer to it.
TEST_F(KickRules, GapIsClosedOnlyNearHisTargetAndAheadOfTheRival) {
    constexpr struct {
        const char* name;
        int32_t ticks;
        int32_t distance;       // his, to his run target
        int32_t rivalApart;     // between the two run targets
        int32_t rivalDistance;  // the rival's, to his own run target
        bool closes;
    } kCases[] = {
        {"1 tick: within 32", 1, 31, 1000, 500, true},
        {"1 tick: 32 is too far", 1, 32, 1000, 500, false},
        {"5 ticks: within 80", 5, 79, 1000, 500, true},
        {"5 ticks: 80 is too far", 5, 80, 1000, 500, false},
        {"8 ticks: within 128", 8, 127, 1000, 500, true},
        {"8 ticks: 128 is too far", 8, 128, 1000, 500, false},
        {"20 ticks: still only within 128", 20, 128, 1000, 500, false},
        {"no ticks left: still within 32", 0, 31, 1000, 500, true},
        {"rival's spot 33 away: no matter", 4, 20, 33, 5, true},
        {"rival's spot 31 away, farther from it", 4, 20, 31, 21, true},
        {"rival's spot 31 away, nearer to it", 4, 20, 31, 19, false},
        {"rival on the same spot, farther from it", 4, 20, 10, 21, true},
        {"rival on the same spot, nearer to it", 4, 20, 10, 19, false},
        {"rival on the same spot, as near: he must be nearer than the rival", 4, 20, 10, 20, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = player(0, 6);
        MatchPlayer& rival = player(1, 6);
        matchteams[1].keyPlayer = &rival;
        const Vec3 at(0, 0, 0);
        const Vec3 target(0, 0, c.distance);
        LOCO_placefacing(him.mover, &at, &target);
        LOCO_settarget(him.mover, target);
        him.mover.toTarget = PlanarVector{.length = c.distance, .dx = 0, .dz = c.distance, .angle = him.mover.facing};
        const Vec3 rivalTarget(c.rivalApart, 0, c.distance);
        const Vec3 rivalAt(c.rivalApart + c.rivalDistance, 0, c.distance);
        LOCO_placefacing(rival.mover, &rivalAt, &rivalTarget);
        LOCO_settarget(rival.mover, rivalTarget);
        rival.mover.toTarget =
            PlanarVector{.length = c.rivalDistance, .dx = -c.rivalDistance, .dz = 0, .angle = rival.mover.facing};
        ANIM_playmove(him.anim, MoveId::StandPassRight, {}, him.mover.facing);  // the strike under way
        him.anim.driftTicks = 0;
        EXPECT_EQ(STRIKE_closegap(him, c.ticks), c.closes);
        // Closing the gap displaces him by what remains of his run over those ticks, even over a single one.
        EXPECT_EQ(him.anim.driftTicks, c.closes ? c.ticks : 0);
        if (c.closes && c.ticks > 0) {
            EXPECT_EQ(him.anim.driftZ, c.distance * kFixedOne / c.ticks);
        }
    }
}

// The approach: headers, overheads and volleys, and a ball held at his feet, are struck from where he stands (and
// the strike then waits for its contact); otherwise he goes for the ball, in open play or at a restart. A ball is
// at his feet only when he is its holder and has it under close control.
TEST_F(KickRules, ApproachIsChosenByStrikeKindAndBall) {
    enum class Holding { Nobody, HeClose, HeLoose, MateClose };
    constexpr struct {
        const char* name;
        StrikeKind kind;
        Holding holding;
        PlayState state;
        int32_t step;
    } kCases[] = {
        {"header from where he stands", StrikeKind::Header, Holding::Nobody, PlayState::InPlay, 4},
        {"overhead from where he stands", StrikeKind::Overhead, Holding::Nobody, PlayState::InPlay, 4},
        {"volley from where he stands", StrikeKind::Volley, Holding::Nobody, PlayState::InPlay, 4},
        {"ball at his feet", StrikeKind::GroundPass, Holding::HeClose, PlayState::InPlay, 4},
        {"his ball, not under close control", StrikeKind::GroundPass, Holding::HeLoose, PlayState::InPlay, 2},
        {"a team-mate's ball under close control: given up", StrikeKind::GroundPass, Holding::MateClose,
         PlayState::InPlay, 6},
        {"loose ball in open play", StrikeKind::GroundPass, Holding::Nobody, PlayState::InPlay, 2},
        {"shot at a loose ball in open play", StrikeKind::Shot, Holding::Nobody, PlayState::InPlay, 2},
        {"restart kick", StrikeKind::GroundPass, Holding::Nobody, PlayState::Corner, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = kicker(ACT_STAND, 0);
        enginestate.playstate = c.state;
        const Vec3 at(0, 0, 0);
        const Vec3 ballAt(0, 0, 500);
        LOCO_placefacing(him.mover, &at, &ballAt);
        BALL_place(ballAt);
        him.mover.toBall = PlanarVector{.length = 500, .dx = 0, .dz = 500, .angle = him.mover.facing};
        him.mover.previousBallDistance = 500;
        if (c.holding == Holding::HeClose || c.holding == Holding::HeLoose) {
            BALL_takepossession(him, c.holding == Holding::HeClose);
        }
        if (c.holding == Holding::MateClose) {
            BALL_takepossession(*him.team->players[3], true);
        }
        // No rival key player to lose the ball to, and nothing to think over.
        matchteams[1].keyPlayer = nullptr;
        him.thinkdelay = 0;
        him.pendingstrike.move = MoveId::KickOffFootByBall;
        him.pendingstrike.strikeKind = c.kind;
        him.pendingstrike.contactTicks = 10;
        him.pendingstrike.contactDistance = 30;
        him.pendingstrike.contactAngle = 0;
        ACT_KICK_handler(him);
        EXPECT_EQ(him.actionstep, c.step);
        EXPECT_EQ(him.action, ACT_KICK);
        if (ball.holder) {
            BALL_release(*ball.holder);
        }
    }
}

// In open play he drops the strike and backs off for (20 - reactions) x 4 ticks when the rival key player is nearer
// the loose ball, or when he still had something to think over.
TEST_F(KickRules, OpenPlayStrikeIsDroppedWhenTheRivalIsNearer) {
    constexpr struct {
        const char* name;
        int32_t rivalDistance;  // to the ball; his own is 500
        int32_t thinkdelay;
        int32_t reactions;
        bool drops;
        int32_t thinkAfter;
    } kCases[] = {
        {"rival nearer", 499, 0, 12, true, 32},
        {"rival as far", 500, 0, 12, false, 0},
        {"rival farther", 600, 0, 12, false, 0},
        {"still thinking", 600, 3, 19, true, 4},
        {"slow reactions back off longer", 100, 0, 3, true, 68},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = kicker(ACT_STAND, 0);
        enginestate.playstate = PlayState::InPlay;
        const Vec3 at(0, 0, 0);
        const Vec3 ballAt(0, 0, 500);
        LOCO_placefacing(him.mover, &at, &ballAt);
        BALL_place(ballAt);
        him.mover.toBall = PlanarVector{.length = 500, .dx = 0, .dz = 500, .angle = him.mover.facing};
        him.mover.previousBallDistance = 500;
        MatchPlayer& rival = player(1, 7);
        const Vec3 rivalAt(0, 0, 500 + c.rivalDistance);
        LOCO_placefacing(rival.mover, &rivalAt, &ballAt);
        rival.mover.toBall = PlanarVector{.length = c.rivalDistance, .dx = 0, .dz = -c.rivalDistance, .angle = 0};
        rival.mover.previousBallDistance = c.rivalDistance;
        matchteams[1].keyPlayer = &rival;
        him.thinkdelay = c.thinkdelay;
        him.attributes->skill14 = c.reactions;
        him.pendingstrike.move = MoveId::KickOffFootByBall;
        him.pendingstrike.strikeKind = StrikeKind::GroundPass;
        him.pendingstrike.contactTicks = 10;
        ACT_KICK_handler(him);
        EXPECT_EQ(him.actionstep, c.drops ? 6 : 2);
        if (c.drops) {
            EXPECT_EQ(him.thinkdelay, c.thinkAfter);
        }
    }
}

// In open play a timed strike is played only at a ball no higher than 28 and within 96 of him (one without a contact
// time within 32); otherwise he runs on towards it and stays in the open-play step.
TEST_F(KickRules, OpenPlayStrikeWaitsForALowBallWithinReach) {
    constexpr struct {
        const char* name;
        int32_t height, distance, contactTicks;
        int32_t step;
    } kCases[] = {
        {"28 high, within reach", 28, 60, 10, 4}, {"29 high runs on", 29, 60, 10, 2},
        {"96 away, timed", 0, 96, 10, 4},         {"97 away, timed, runs on", 0, 97, 10, 2},
        {"32 away, untimed", 0, 32, -1, 4},       {"33 away, untimed, runs on", 0, 33, -1, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = kicker(ACT_STAND, 2);
        enginestate.playstate = PlayState::InPlay;
        const Vec3 at(0, 0, 0);
        const Vec3 ballAt(0, c.height, c.distance);
        LOCO_placefacing(him.mover, &at, &ballAt);
        BALL_place(ballAt);
        him.mover.toBall = PlanarVector{.length = c.distance, .dx = 0, .dz = c.distance, .angle = him.mover.facing};
        him.mover.previousBallDistance = c.distance;
        matchteams[1].keyPlayer = nullptr;
        him.thinkdelay = 0;
        him.pendingstrike.move = MoveId::KickOffFootByBall;
        him.pendingstrike.strikeKind = StrikeKind::GroundPass;
        him.pendingstrike.contactTicks = c.contactTicks;
        him.pendingstrike.contactDistance = c.distance;
        him.pendingstrike.contactAngle = him.mover.facing;
        ACT_KICK_handler(him);
        EXPECT_EQ(him.actionstep, c.step);
        EXPECT_EQ(him.action, ACT_KICK);
        if (ball.holder) {
            BALL_release(*ball.holder);
        }
    }
}

// When his move has ended he leaves the kick; the kick-off taker of a side with team-mates must wait a second before
// he may think again, so that he cannot play the ball twice.
TEST_F(KickRules, OnlyAKickOffTakerWithTeamMatesWaitsAfterHisKick) {
    constexpr struct {
        const char* name;
        ActionId before;
        int32_t playerCount;
        int32_t thinkdelay;
    } kCases[] = {
        {"kick-off, eleven on the pitch", ACT_KICKOFF, 11, 60},
        {"kick-off, two on the pitch", ACT_KICKOFF, 2, 60},
        {"kick-off, alone on the pitch", ACT_KICKOFF, 1, 0},
        {"a free kick, eleven on the pitch", ACT_SET_PIECE, 11, 0},
        {"open play, eleven on the pitch", ACT_STAND, 11, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& him = kicker(c.before, 7);
        him.team->playerCount = c.playerCount;
        him.thinkdelay = 0;
        him.anim.stateFlags |= kAnimCycle;
        BALL_place(Vec3(100, 0, 100));
        ACT_KICK_handler(him);
        EXPECT_EQ(him.thinkdelay, c.thinkdelay);
        EXPECT_NE(him.action, ACT_KICK);
    }
}

}  // namespace
