// Aiming a restart by hand: the angle limits of each restart, the default aim point, the power, elevation, curve and
// angle bounds, moving the aim point, the taker's run-up and the landing preview. The standard pitch: touch lines at
// x = 2040, goal lines at z = 2832.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/placement.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

// Drives the aiming functions directly, without playing a match: a test sets the play state, a
// taker and his keys, calls one function and reads the result from the shared setpieceaim and
// enginestate. AIM_begin and AIM_start give the first aim, AIM_update turns keys and gauge into
// angle, elevation, curve and power, AIM_movepoint shifts the aim point, and AIM_preview works out
// the flight. Angles run 1024 to the full turn, with 0 along +z and 256 along +x. Because the
// state is global, what a row relies on has to be set before its call.
constexpr int32_t kWhole = kFixedOne;

// Gives the tests a ball with no holder and an empty aim, plus helpers that pose a taker and press
// keys for him. The helpers write the player and slot fields directly, so a test decides exactly
// what the aiming code finds.
class Aim : public BallTest {
protected:
    // The base set-up comes first, since the lines after it change the state it builds. AIM_reset
    // is needed beside the emptied setpieceaim because the aim stage lives in enginestate. With a
    // step of one tick, a call of AIM_update stands for one tick of held keys.
    void SetUp() override {
        BallTest::SetUp();
        ball.holder = nullptr;
        AIM_reset();
        setpieceaim = {};
        matchclock.stepticks = 1;
    }

    // The taker is the side's number 4 whatever the restart, even where a test treats him as a
    // goalkeeper, so two calls for one side pose the same man. The action is assigned straight to
    // the field, after the placing, and not started through PLAYER_setaction.
    MatchPlayer& takerAt(int team, ActionId action, const Vec3& where) {
        MatchPlayer& taker = player(team, 4);
        PLAYER_place(taker, where);
        taker.action = action;
        return taker;
    }

    // A keyboard slot of the taker's side, held with these keys.
    static ControlSlot& keysFor(MatchPlayer& taker, uint32_t keys) {
        // Slot 0 is bound afresh on each call, so a later call replaces the keys of an earlier
        // one. The held keys and the raw word get the same value, so they cannot disagree. The
        // link is made from player to slot alone; a test that needs slot.player has to set it
        // itself.
        ENG_bindcontrolslot(0, taker.team->index, 0, kKeyboardControlSet);
        ControlSlot& slot = controlslots[0];
        slot.analogue = false;
        slot.held = slot.rawWord = keys;
        taker.controlSlot = &slot;
        return slot;
    }

    // Repeats the update so that a held key has time to carry a value as far as its bound; the
    // tests then check where it stopped.
    static void update(MatchPlayer& taker, int times) {
        for (int i = 0; i < times; ++i) AIM_update(taker);
    }
};

// The limits follow from where the taker stands. At x = 0 he counts as on the left, and at z = 0
// as at the near end, while z = 1 is already far. A corner gets the quarter turn that faces back
// into the pitch: right and far allows -511 to -255, between -z and -x, and starts at -298.
TEST_F(Aim, EachRestartHasItsAngleLimits) {
    // The rows pair teams with ends of the pitch, so they hold only while team 0 has side 0 and
    // team 1 side 1. Asserting it first stops the test with one clear failure instead of many
    // puzzling ones.
    ASSERT_EQ(matchteams[0].side, 0);
    ASSERT_EQ(matchteams[1].side, 1);
    struct Case {
        const char* name;
        int team;
        ActionId action;
        Vec3 at;
        AimLimits limits;
    } const cases[] = {
        {"throw-in on the right", 0, ACT_THROW_IN, {2040, 0, 100}, {-255, -511, 0}},
        {"throw-in on the left", 0, ACT_THROW_IN, {0, 0, 100}, {256, 0, 512}},
        {"goal kick at the near end", 0, ACT_GOAL_KICK, {0, 0, -2600}, {0, -255, 256}},
        {"goalkeeper holding at the near end", 0, ACT_KEEPER_HOLD, {0, 0, -2600}, {0, -255, 256}},
        {"goal kick at the far end", 1, ACT_GOAL_KICK, {0, 0, 2600}, {512, 256, 768}},
        {"corner, right and far", 0, ACT_SET_PIECE, {100, 0, 2000}, {-298, -511, -255}},
        {"corner, left and far", 0, ACT_SET_PIECE, {0, 0, 2000}, {299, 256, 512}},
        {"corner, right, a unit beyond halfway", 0, ACT_SET_PIECE, {100, 0, 1}, {-298, -511, -255}},
        {"corner, left and near", 1, ACT_SET_PIECE, {0, 0, 0}, {213, 0, 256}},
        {"corner, right and near", 1, ACT_SET_PIECE, {100, 0, -2000}, {-212, -255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AimLimits& limits = AIM_limits(takerAt(c.team, c.action, c.at));
        EXPECT_EQ(limits.initial, c.limits.initial);
        EXPECT_EQ(limits.lowest, c.limits.lowest);
        EXPECT_EQ(limits.highest, c.limits.highest);
    }
}

// The range from 0 to 1024 is one whole turn, its two ends being the same direction. The starting
// angle is left unchecked here, because a free kick's first angle is worked from the taker's
// place, as the test of AIM_begin shows.
TEST_F(Aim, AFreeKickMayTurnAllTheWayRound) {
    for (int team = 0; team < 2; ++team) {
        SCOPED_TRACE(team);
        const AimLimits& limits = AIM_limits(takerAt(team, ACT_SET_PIECE_2, {300, 0, 500}));
        EXPECT_EQ(limits.lowest, 0);
        EXPECT_EQ(limits.highest, 1024);
    }
}

// The rows fill in just the place that their restart reads: a throw-in where the ball went out, a
// corner the ball, a free kick the taker. The 240 of a throw-in count from the touch line and not
// from the exit point: -2040 + 240 = -1800, although the ball went out at -2045. A corner's point
// lies 384 in from the goal line, 2832 - 384 = 2448. A free kick from x = 100 stops at the middle
// instead of going 320 past it.
TEST_F(Aim, TheDefaultAimPointSuitsTheRestart) {
    struct Case {
        const char* name;
        PlayState state;
        int team;
        Vec3 taker, ballAt, out;
        Vec3 point;
    } const cases[] = {
        {"throw-in from the left, 240 in from the line",
         PlayState::ThrowIn,
         0,
         {},
         {},
         {-2045, 0, 500},
         {-1800, 0, 500}},
        {"throw-in from the right", PlayState::ThrowIn, 0, {}, {}, {2045, 0, -700}, {1800, 0, -700}},
        {"corner from the left", PlayState::Corner, 0, {}, {-2040, 0, 2832}, {}, {-1800, 0, 2448}},
        {"corner from the left, the other way", PlayState::Corner, 1, {}, {-2040, 0, -2832}, {}, {-1800, 0, -2448}},
        // Our reading: only a ball on the left moves the point out to the side.
        {"corner from the right", PlayState::Corner, 0, {}, {2040, 0, 2832}, {}, {0, 0, 2448}},
        {"corner, the ball on the middle line is not on the left",
         PlayState::Corner,
         0,
         {},
         {0, 0, 2832},
         {},
         {0, 0, 2448}},
        {"corner, a unit left of the middle line", PlayState::Corner, 0, {}, {-1, 0, 2832}, {}, {-1800, 0, 2448}},
        {"free kick: at most 320 towards the goal and the middle",
         PlayState::FreeKick,
         0,
         {100, 0, 1000},
         {},
         {},
         {0, 0, 1320}},
        {"free kick the other way", PlayState::FreeKick, 1, {-500, 0, -1000}, {}, {}, {-180, 0, -1320}},
        {"any other restart: the centre spot", PlayState::KickOff, 0, {300, 0, 300}, {}, {}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        BALL_place(c.ballAt);
        ball.outposition = c.out;
        // The action is the same in all rows, so the differing points show that the play state
        // picks the rule here.
        AIM_defaultpoint(takerAt(c.team, ACT_SET_PIECE_2, c.taker));
        EXPECT_EQ(setpieceaim.aimpoint, c.point);
    }
}

// Power is the gauge's share plus 0.2, at least 0.3 and at most 1.0; at a goal kick (play state 3) the share plus 0.5,
// up to 1.0 from a share of 0.5. In 16.16 the share is the gauge over 100, cut down (a twentieth is 3276), 0.2 is 13107
// and 0.3 is 19660, the nearest values below, so every power is exact.
TEST_F(Aim, PowerFollowsTheGauge) {
    // The row at 80 shows the effect of cutting down: 52428 + 13107 = 65535, one below the whole
    // of 65536. At 5 the sum is 3276 + 13107 = 16383, under the least power, so 19660 comes out.
    struct Case {
        const char* name;
        PlayState state;
        ActionId action;
        int32_t gauge, scale;
    } const cases[] = {
        {"throw-in, a touch is lifted to 0.3", PlayState::ThrowIn, ACT_THROW_IN, 5, 19660},
        {"throw-in, just over a tenth is not lifted", PlayState::ThrowIn, ACT_THROW_IN, 11, 7208 + 13107},
        {"throw-in, half the gauge", PlayState::ThrowIn, ACT_THROW_IN, 50, 45875},
        {"throw-in, 0.8 of it stops a hair short of 1.0", PlayState::ThrowIn, ACT_THROW_IN, 80, 52428 + 13107},
        {"throw-in, 0.81 of it is all of it", PlayState::ThrowIn, ACT_THROW_IN, 81, kWhole},
        {"throw-in, most of it is all of it", PlayState::ThrowIn, ACT_THROW_IN, 90, kWhole},
        {"goal kick, a touch", PlayState::GoalKick, ACT_GOAL_KICK, 5, 36044},
        {"goal kick, 0.4 of it", PlayState::GoalKick, ACT_GOAL_KICK, 40, 58982},
        {"goal kick, 0.49 of it", PlayState::GoalKick, ACT_GOAL_KICK, 49, 32112 + 32768},
        {"goal kick, 0.6 of it is all of it", PlayState::GoalKick, ACT_GOAL_KICK, 60, kWhole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takerAt(0, c.action, {0, 0, -2500});
        // Without a control slot there are no keys to read, which leaves the gauge as the one
        // input that differs between rows.
        taker.controlSlot = nullptr;
        enginestate.playstate = c.state;
        const int32_t gauge = c.gauge;
        setpieceaim.aimgauge = &gauge;
        AIM_update(taker);
        EXPECT_EQ(setpieceaim.aimscale, c.scale);
        // The aim keeps a pointer to this row's local gauge, so it is taken back before the local
        // ends. Left in place, it would point at a dead variable.
        setpieceaim.aimgauge = nullptr;
    }
}

// The up key lowers the aim. A goal kick stops at 26, well above the 9 that a throw-in may reach,
// so the lower bound depends on the restart.
TEST_F(Aim, AGoalKickIsNeverAimedLow) {
    enginestate.playstate = PlayState::GoalKick;
    ball.restartspot = {0, 0, -2500};
    MatchPlayer& taker = takerAt(0, ACT_GOAL_KICK, {0, 0, -2500});
    keysFor(taker, kControlUp);
    setpieceaim.aimactive = &taker;
    setpieceaim.aimelevation = 30;
    update(taker, 10);
    EXPECT_EQ(setpieceaim.aimelevation, 26);
}

// From the goal area at -z the aim point may not be moved into that end's penalty area (beyond 1968, within 1056).
TEST_F(Aim, AGoalKickIsNotAimedIntoItsOwnPenaltyArea) {
    enginestate.playstate = PlayState::GoalKick;
    BALL_place({0, 0, -2500});
    ControlSlot& slot = keysFor(player(0, 0), 0);
    // Two ticks move the point by 32, and a move that would end inside the area is refused whole,
    // not shortened to its edge. From -1900 it reaches -1932, short of 1968, and is allowed; from
    // -1960 it would reach -1992, so the point stays at -1960. From the side, 1060 - 32 = 1028
    // lies within 1056 and is refused as well.
    struct Case {
        const char* name;
        uint32_t keys;
        Vec3 from, to;
    } const cases[] = {
        {"towards the area, still short of it", kControlRight, {0, 0, -1900}, {0, 0, -1932}},
        {"into the area along the pitch", kControlRight, {0, 0, -1960}, {0, 0, -1960}},
        {"into the area from the side", kControlDown, {1060, 0, -2000}, {1060, 0, -2000}},
        {"the other end's area is free", kControlLeft, {0, 0, 1960}, {0, 0, 1992}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIM_setcontrol(&slot);
        slot.held = slot.rawWord = c.keys;
        setpieceaim.aimpoint = c.from;
        AIM_movepoint(2);
        EXPECT_EQ(setpieceaim.aimpoint, c.to);
    }
}

// The down key raises the aim and the up key lowers it. With a turning key held too, the elevation
// does not move at all, so the last row must end on the 28 it began with.
TEST_F(Aim, ElevationStaysWithinItsBounds) {
    MatchPlayer& taker = takerAt(0, ACT_THROW_IN, {-2040, 0, 0});
    enginestate.playstate = PlayState::ThrowIn;
    struct Case {
        const char* name;
        uint32_t keys;
        int32_t elevation;
    } const cases[] = {
        {"raised to 57 at most", kControlDown, 57},
        {"lowered to 9 at least", kControlUp, 9},
        {"a turning key holds it", kControlDown | kControlLeft, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keysFor(taker, c.keys);
        setpieceaim.aimactive = &taker;
        setpieceaim.aimelevation = 28;
        // A quarter turn points straight in from the left line and is the middle of the 43 to 469
        // open to this throw, so the row that turns starts well away from both limits.
        setpieceaim.aimangle = 256;
        update(taker, 40);
        EXPECT_EQ(setpieceaim.aimelevation, c.elevation);
    }
}

// From the left touch line the throw can be aimed within 43..469; from the right within -469..-43.
TEST_F(Aim, AThrowInCannotBeAimedAlongTheLine) {
    enginestate.playstate = PlayState::ThrowIn;
    // The bounds are the half turn facing the pitch, drawn in by 43 (about 15 degrees) at either
    // end: 0 + 43 and 512 - 43 = 469. The left key turns the throw towards -z on both sides, so
    // its number rises on the left, 460 to 469, and falls on the right, -460 to -469.
    struct Case {
        const char* name;
        int32_t x;
        uint32_t key;
        int32_t from, to;
    } const cases[] = {
        {"left side, turning up", -2040, kControlLeft, 460, 469},
        {"left side, turning down", -2040, kControlRight, 50, 43},
        {"right side, turning one way", 2040, kControlLeft, -460, -469},
        {"right side, turning the other", 2040, kControlRight, -50, -43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takerAt(0, ACT_THROW_IN, {c.x, 0, 0});
        keysFor(taker, c.key);
        setpieceaim.aimangle = c.from;
        update(taker, 20);
        EXPECT_EQ(setpieceaim.aimangle, c.to);
    }
}

TEST_F(Aim, CurveStaysWithinItsBounds) {
    enginestate.playstate = PlayState::GoalKick;
    ball.restartspot = {0, 0, -2500};
    struct Case {
        uint32_t key;
        int32_t curve;
    } const cases[] = {{kControlSkillButton7, kMostAimCurve}, {kControlSkillButton6, -kMostAimCurve}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        MatchPlayer& taker = takerAt(0, ACT_GOAL_KICK, {0, 0, -2500});
        keysFor(taker, c.key);
        setpieceaim.aimangle = 0;
        // The first row leaves the curve at its positive bound, so it goes back to 0 and both rows
        // have the same way to go.
        setpieceaim.aimcurve = 0;
        update(taker, 100);
        EXPECT_EQ(setpieceaim.aimcurve, c.curve);
    }
}

// The taker goes behind the ball for his run-up: 160 from a goal kick at 0 + 626, 80 from a corner at 299 + 512.
TEST_F(Aim, TheTakerRunsUpFromBehindTheBall) {
    // The angles are measured from the ball to the man. For the corner 299 + 512 = 811 is straight
    // behind the aim: 80 that way is about (-77, 21), which puts him outside both lines. The goal
    // kick's 626 is 114 more than straight behind, a slanting run-up: 160 that way is about (-103,
    // -122) from the ball.
    struct Case {
        const char* name;
        PlayState state;
        ActionId action;
        Vec3 spot;
        int32_t angle;
        Vec3 runUp;
    } const cases[] = {
        {"goal kick", PlayState::GoalKick, ACT_GOAL_KICK, {0, 0, -2500}, 0, {-103, 0, -2622}},
        {"corner", PlayState::Corner, ACT_SET_PIECE, {-2040, 0, 2832}, 299, {-2117, 0, 2853}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        ball.restartspot = c.spot;
        MatchPlayer& taker = takerAt(0, c.action, c.spot);
        // A slot with no key held leaves the row's angle as it is, so the run-up can be worked
        // from it.
        keysFor(taker, 0);
        setpieceaim.aimangle = c.angle;
        setpieceaim.aimcurve = 0;
        AIM_update(taker);
        // The places come from whole-number trigonometry, so a difference of 2 is allowed for
        // rounding.
        EXPECT_NEAR(taker.mover.target.x, c.runUp.x, 2);
        EXPECT_NEAR(taker.mover.target.z, c.runUp.z, 2);
        EXPECT_EQ(setpieceaim.aimactive, &taker);
    }
}

// The keys move the aim point 16 a tick, inside the pitch less 32, and only while the taker moves it.
TEST_F(Aim, TheAimPointMovesWithinThePitch) {
    enginestate.playstate = PlayState::Corner;
    ControlSlot& slot = keysFor(player(0, 4), 0);
    // The bounds are 2040 - 32 = 2008 and 2832 - 32 = 2800. Here a move that goes too far is cut
    // short at the bound: 2000 + 32 = 2032 becomes 2008. That differs from a goal kick's own area,
    // where the whole move is dropped.
    struct Case {
        const char* name;
        uint32_t keys;
        bool takerMovesIt;
        Vec3 from, to;
    } const cases[] = {
        {"across for two ticks", kControlUp, true, {0, 0, 0}, {32, 0, 0}},
        {"back across", kControlDown, true, {0, 0, 0}, {-32, 0, 0}},
        {"along", kControlLeft, true, {0, 0, 0}, {0, 0, 32}},
        {"stopped at the side", kControlUp, true, {2000, 0, 0}, {2008, 0, 0}},
        {"stopped short of the goal line", kControlLeft, true, {0, 0, 2790}, {0, 0, 2800}},
        {"while the receiver holds the control", kControlUp, false, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taking the control makes the taker the one who moves the point, and naming a receiver
        // then takes that away again. The order matters: the other way round, the last row would
        // let the point move. Doing this in each row also undoes what the row before left.
        AIM_setcontrol(&slot);
        if (!c.takerMovesIt) AIM_setreceiverpointer(&player(0, 6));
        slot.held = slot.rawWord = c.keys;
        setpieceaim.aimpoint = c.from;
        AIM_movepoint(2);
        EXPECT_EQ(setpieceaim.aimpoint, c.to);
    }
}

// The three calls each write aimSide, so the latest one decides who is aiming. AIM_movepoint
// depends on that value, and a hand-over that left it unchanged would let the keys of a controlled
// receiver drag the aim point along.
TEST_F(Aim, ControlHandoversSetTheAimingSide) {
    ControlSlot& slot = controlslots[1];
    AIM_setcontrol(&slot);
    EXPECT_EQ(setpieceaim.aimcontrol, &slot);
    EXPECT_EQ(enginestate.aimSide, AimSide::TakerMovesPoint);
    AIM_setreceiverpointer(&player(0, 6));
    EXPECT_EQ(enginestate.controlledReceiver, &player(0, 6));
    EXPECT_EQ(enginestate.aimSide, AimSide::ReceiverHoldsControl);
    AIM_clearcontrol();
    EXPECT_EQ(setpieceaim.aimcontrol, nullptr);
    EXPECT_EQ(enginestate.aimSide, AimSide::None);
    // The stage and the active taker are set by hand to something other than idle, so that the
    // reset has something to undo.
    enginestate.aimStage = AimStage::BackWithTaker;
    setpieceaim.aimactive = &player(0, 4);
    AIM_reset();
    EXPECT_EQ(enginestate.aimStage, AimStage::Idle);
    EXPECT_EQ(setpieceaim.aimactive, nullptr);
}

// A computer side's restart: the taker aims alone, from the default elevation and a power of 0.3.
TEST_F(Aim, StartingARestartSetsUpTheAim) {
    struct Case {
        const char* name;
        PlayState state;
        ActionId action;
        int32_t elevation;
    } const cases[] = {
        {"a throw-in", PlayState::ThrowIn, ACT_THROW_IN, 28},
        {"a free kick", PlayState::FreeKick, ACT_SET_PIECE_2, 28},
        // The higher start belongs to play state 3, which the aiming rules call a free kick but the restarts number
        // as the goal kick: taken as the goal kick, whose long high ball must leave its own penalty area.
        {"a goal kick aims higher", PlayState::GoalKick, ACT_GOAL_KICK, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIM_reset();
        // Both states must agree, or AIM_start does nothing, as the next test shows.
        enginestate.playstate = enginestate.restartstate = c.state;
        ball.outposition = {-2045, 0, 300};
        MatchPlayer& taker = takerAt(0, c.action, {-2040, 0, 300});
        taker.controlSlot = nullptr;
        // The odd timer and the curve below are there to be wiped: a start that forgot either
        // would leave 9 or 50 behind.
        taker.steptimer = 9;
        setpieceaim.aimcurve = 50;
        AIM_start(taker, 200, false);
        EXPECT_EQ(setpieceaim.aimtaker, &taker);
        EXPECT_EQ(ball.holder, &taker);
        // The taker becomes the ball's holder, yet the ball does not count as held. Code that asks
        // who has the ball during a restart has to keep these two questions apart.
        EXPECT_FALSE(ball.isHeld());
        EXPECT_EQ(taker.steptimer, 0);
        EXPECT_EQ(setpieceaim.aimangle, 200);
        EXPECT_EQ(setpieceaim.aimcurve, 0);
        EXPECT_EQ(setpieceaim.aimelevation, c.elevation);
        EXPECT_EQ(setpieceaim.aimscale, 19660);
        EXPECT_EQ(setpieceaim.aimactive, nullptr);
        EXPECT_EQ(setpieceaim.aimgauge, nullptr);
        EXPECT_EQ(enginestate.aimStage, AimStage::TakerAlone);
        EXPECT_EQ(enginestate.aimSide, AimSide::None);
    }
}

// The play state has moved on while the restart state still names a throw-in. AIM_start must then
// leave before it changes anything: the taker stays unset from the fixture's clearing, and the
// timer keeps its 9.
TEST_F(Aim, AStaleRestartIsNotSetUpAgain) {
    enginestate.playstate = PlayState::InPlay;
    enginestate.restartstate = PlayState::ThrowIn;
    MatchPlayer& taker = takerAt(0, ACT_THROW_IN, {-2040, 0, 300});
    taker.steptimer = 9;
    AIM_start(taker, 200, false);
    EXPECT_EQ(setpieceaim.aimtaker, nullptr);
    EXPECT_EQ(taker.steptimer, 9);
}

// Spin is in proportion to the curve and takes its sign, reaching 8192 at a curve of 171. At 85 it
// is 85 x 8192 / 171 = 4072.04, cut to 4072.
TEST_F(Aim, PreviewSpinFollowsTheCurve) {
    enginestate.playstate = PlayState::Corner;
    setpieceaim.aimscale = kWhole;
    setpieceaim.aimelevation = 28;
    struct Case {
        int32_t curve, spin;
    } const cases[] = {{171, 8192}, {-171, -8192}, {85, 4072}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        setpieceaim.aimcurve = c.curve;
        EXPECT_EQ(AIM_preview().spin, c.spin);
    }
}

// At a throw-in the speed is halved and then raised to 15: power 0.3 and 0.6 both give 15 (14.7 before the floor),
// while a corner at 0.3 really is slower.
TEST_F(Aim, AThrowInPreviewNeverFallsShortOfFifteen) {
    MatchPlayer& taker = takerAt(0, ACT_THROW_IN, {-2040, 0, 0});
    setpieceaim.aimtaker = &taker;
    setpieceaim.aimangle = 256;
    setpieceaim.aimelevation = 28;
    setpieceaim.aimcurve = 0;
    // Taker, angle, elevation and curve stay fixed outside the helper, so two previews differ by
    // restart and power alone.
    auto previewAt = [&](PlayState state, int32_t scale) {
        enginestate.playstate = state;
        setpieceaim.aimscale = scale;
        return AIM_preview();
    };
    const AimPreview weak = previewAt(PlayState::ThrowIn, 19660);
    const AimPreview firmer = previewAt(PlayState::ThrowIn, 39321);
    const AimPreview hard = previewAt(PlayState::ThrowIn, kWhole);
    EXPECT_EQ(weak.vector, firmer.vector);
    EXPECT_EQ(weak.apex, firmer.apex);
    EXPECT_GT(hard.vector.length, weak.vector.length);
    // The action changes together with the play state, so that the taker and the match agree that
    // this is a corner.
    taker.action = ACT_SET_PIECE;
    const AimPreview corner = previewAt(PlayState::Corner, 19660);
    EXPECT_LT(corner.vector.length, weak.vector.length);
    EXPECT_GT(weak.vector.dx, 0);  // along the angle: a quarter turn points along +x
}

// The default direction of each restart, and for a free kick straight at the goal he attacks: from (300, 500) to the
// goal's centre at z = 2832 is atan(-300 / 2332), -20.9 in 1024ths.
TEST_F(Aim, TheTakerFirstFacesTheRestartsDefaultDirection) {
    // Apart from the free kick, the angles are the starting ones that AIM_limits gives for the
    // same places. AIM_begin sets the aim and the way the taker wants to face together, so he does
    // not stand turned away from his own aim.
    struct Case {
        const char* name;
        int team;
        ActionId action;
        Vec3 at;
        int32_t angle;
    } const cases[] = {
        {"throw-in on the left", 0, ACT_THROW_IN, {-2040, 0, 100}, 256},
        {"goal kick at the far end", 1, ACT_GOAL_KICK, {0, 0, 2600}, 512},
        {"corner, right and far", 0, ACT_SET_PIECE, {2040, 0, 2832}, -298},
        {"free kick towards the far goal", 0, ACT_SET_PIECE_2, {300, 0, 500}, -21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takerAt(c.team, c.action, c.at);
        AIM_begin(taker);
        EXPECT_NEAR(setpieceaim.aimangle, c.angle, 1);
        EXPECT_NEAR(taker.mover.desiredFacing, c.angle, 1);
    }
}

// The scale written here is 40 x 65536 = 2621440, far above the whole at which the gauge's power
// stops. Code that reads aimscale therefore cannot take 1.0 as its upper limit.
TEST_F(Aim, AGoalkeepersThrowIsAtFullPower) {
    MatchPlayer& keeper = takerAt(0, ACT_KEEPER_HOLD, {0, 0, -2600});
    AIM_begin(keeper);
    EXPECT_EQ(setpieceaim.aimscale, 40 * kWhole);
}

// Cycling hands the control to the team-mate nearest the aim point, back to the taker, and round again.
TEST_F(Aim, CyclingPassesTheControlRound) {
    enginestate.playstate = PlayState::Corner;
    MatchPlayer& taker = takerAt(0, ACT_SET_PIECE, {2040, 0, 2832});
    MatchPlayer& mate = player(0, 6);
    // The other eight outfield players go down the left side, from z = -2600 to -500, far from the
    // aim point. The chosen mate then stands exactly on it, so there is no doubt who is nearest.
    int k = 0;
    for (int n = 1; n < 11; ++n) {
        if (&player(0, n) != &taker && &player(0, n) != &mate)
            PLAYER_place(player(0, n), {-1900, 0, -2600 + 300 * k++});
    }
    PLAYER_place(mate, {0, 0, 2448});
    ControlSlot& slot = keysFor(taker, 0);
    // Player and slot point at each other, and keysFor sets one direction only. The mate starts
    // without a slot, so finding this one on him later proves the hand-over.
    slot.player = &taker;
    mate.controlSlot = nullptr;
    setpieceaim.aimtaker = &taker;
    setpieceaim.aimpoint = {0, 0, 2448};
    setpieceaim.aimactive = &taker;
    enginestate.aimStage = AimStage::TakerAlone;
    AIM_cycle(taker);
    EXPECT_EQ(enginestate.aimStage, AimStage::ReceiverControlled);
    EXPECT_EQ(setpieceaim.aimreceiver, &mate);
    EXPECT_EQ(enginestate.controlledReceiver, &mate);
    EXPECT_EQ(enginestate.aimSide, AimSide::ReceiverHoldsControl);
    EXPECT_EQ(mate.controlSlot, &slot);
    EXPECT_EQ(setpieceaim.aimactive, nullptr);
    // The call still names the taker, although the receiver now has the control: the stage, not
    // the argument, says what comes next. This second step has to give the slot back and forget
    // the receiver.
    AIM_cycle(taker);
    EXPECT_EQ(enginestate.aimStage, AimStage::BackWithTaker);
    EXPECT_EQ(setpieceaim.aimreceiver, nullptr);
    EXPECT_EQ(taker.controlSlot, &slot);
    EXPECT_EQ(setpieceaim.aimcontrol, &slot);
    EXPECT_EQ(enginestate.aimSide, AimSide::TakerMovesPoint);
    AIM_cycle(taker);
    EXPECT_EQ(enginestate.aimStage, AimStage::TakerAlone);
}

}  // namespace
