// How a human taker aims a restart: the limits of his kick direction, where the aim point starts, how the direction is
// held in while he turns it, and the preview of the kick. Each row is worked out by hand from the rules on the
// standard pitch of 4080 by 5664 (half width 2040, half length 2832).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/match/ball/ball.h"
#include "game/match/ball/kick_aim.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

class RestartAiming : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(pitch.halfwidth, 2040);
        ASSERT_EQ(pitch.halflength, 2832);
        ASSERT_EQ(matchteams[0].side, 0);
        ASSERT_EQ(matchteams[1].side, 1);
    }

    static MatchPlayer& taker(int side, ActionId action, int32_t x, int32_t z) {
        MatchPlayer& t = player(side, 7);
        t.action = action;
        t.mover.pos = {x, 0, z};
        return t;
    }
};

TEST_F(RestartAiming, TheKickDirectionLimitsFollowTheRestartAndTheSideOfThePitch) {
    struct Row {
        const char* name;
        int side;
        ActionId action;
        int32_t x, z;
        int32_t initial, lowest, highest;
    };
    const Row rows[] = {
        {"a throw-in from the right touch line", 0, ACT_THROW_IN, 2040, 100, -255, -511, 0},
        {"a throw-in from the left touch line", 0, ACT_THROW_IN, -2040, 100, 256, 0, 512},
        {"a throw-in on the middle line counts as left", 1, ACT_THROW_IN, 0, 100, 256, 0, 512},
        {"a goal kick of the team at the near end", 0, ACT_GOAL_KICK, 300, -2700, 0, -255, 256},
        {"a goal kick of the team at the far end", 1, ACT_GOAL_KICK, 300, 2700, 512, 256, 768},
        {"a goalkeeper with the ball, near end", 0, ACT_KEEPER_HOLD, 0, -2400, 0, -255, 256},
        {"a goalkeeper with the ball, far end", 1, ACT_KEEPER_HOLD, 0, 2400, 512, 256, 768},
        {"a corner at the far right", 0, ACT_SET_PIECE, 2040, 2832, -298, -511, -255},
        {"a corner at the far left", 0, ACT_SET_PIECE, -2040, 2832, 299, 256, 512},
        {"a corner a unit beyond halfway is at the far end", 0, ACT_SET_PIECE, 100, 1, -298, -511, -255},
        {"a corner on the middle line counts as left", 0, ACT_SET_PIECE, 0, 2832, 299, 256, 512},
        {"a corner at the near left", 1, ACT_SET_PIECE, -2040, -2832, 213, 0, 256},
        {"a corner at the near end, on the middle line", 1, ACT_SET_PIECE, -2040, 0, 213, 0, 256},
        {"a corner at the near right", 1, ACT_SET_PIECE, 2040, -2832, -212, -255, 0},
    };
    for (const Row& row : rows) {
        const AimLimits& limits = AIM_limits(taker(row.side, row.action, row.x, row.z));
        EXPECT_EQ(limits.initial, row.initial) << row.name;
        EXPECT_EQ(limits.lowest, row.lowest) << row.name;
        EXPECT_EQ(limits.highest, row.highest) << row.name;
    }
}

TEST_F(RestartAiming, AFreeKickMayBeAimedAnywhere) {
    for (int side : {0, 1}) {
        const AimLimits& limits = AIM_limits(taker(side, ACT_SET_PIECE_2, 500, 500));
        EXPECT_EQ(limits.lowest, 0) << side;
        EXPECT_EQ(limits.highest, 1024) << side;
    }
}

TEST_F(RestartAiming, TheAimPointStartsWhereTheRestartWantsIt) {
    struct Row {
        const char* name;
        PlayState state;
        int side;
        Vec3 ball;  // where it went out, or lies
        Vec3 takerAt;
        Vec3 point;
    };
    const Row rows[] = {
        // 2040 - 240 = 1800 from the middle, on the side that the ball went out.
        {"a throw-in on the right goes 240 inside the line",
         PlayState::ThrowIn,
         0,
         {2100, 0, 500},
         {2040, 0, 500},
         {1800, 0, 500}},
        {"a throw-in on the left", PlayState::ThrowIn, 0, {-2100, 30, -300}, {-2040, 0, -300}, {-1800, 0, -300}},
        // 2832 - 384 = 2448.
        {"a corner from the right is aimed at the middle",
         PlayState::Corner,
         0,
         {2040, 0, 2832},
         {2040, 0, 2832},
         {0, 0, 2448}},
        {"a corner from the left", PlayState::Corner, 0, {-2040, 0, 2832}, {-2040, 0, 2832}, {-1800, 0, 2448}},
        {"a corner on the middle line is not from the left",
         PlayState::Corner,
         0,
         {0, 0, 2832},
         {0, 0, 2832},
         {0, 0, 2448}},
        {"a corner a unit left of the middle line",
         PlayState::Corner,
         0,
         {-1, 0, 2832},
         {-1, 0, 2832},
         {-1800, 0, 2448}},
        {"a corner from the right, of the team at the far end",
         PlayState::Corner,
         1,
         {2040, 0, -2832},
         {2040, 0, -2832},
         {0, 0, -2448}},
        // dx = -500 held to -320, dz = 1832 held to 320.
        {"a free kick held to 320 both ways", PlayState::FreeKick, 0, {500, 0, 1000}, {500, 0, 1000}, {180, 0, 1320}},
        {"a corner of the team at the far end",
         PlayState::Corner,
         1,
         {-2040, 0, -2832},
         {-2040, 0, -2832},
         {-1800, 0, -2448}},
        // dx = -100, dz = 2832 - 1000 = 1832, held to 320.
        {"a free kick moves the point at most 320 up the pitch",
         PlayState::FreeKick,
         0,
         {100, 0, 1000},
         {100, 0, 1000},
         {0, 0, 1320}},
        // dx = -500 held to -320, dz = 2832 held to 320.
        {"a free kick moves it at most 320 to the middle",
         PlayState::FreeKick,
         0,
         {500, 0, 0},
         {500, 0, 0},
         {180, 0, 320}},
        // dz = -2832 + 1000 = -1832, held to -320.
        {"a free kick of the team at the far end",
         PlayState::FreeKick,
         1,
         {-100, 0, -1000},
         {-100, 0, -1000},
         {0, 0, -1320}},
        // dx = 100, dz = -2832 + 2700 = -132: both within 320, so the point goes all the way to the goal line.
        {"a free kick close in moves it to the goal line",
         PlayState::FreeKick,
         1,
         {-100, 0, -2700},
         {-100, 0, -2700},
         {0, 0, -2832}},
        {"a kick-off aims at the centre", PlayState::KickOff, 0, {0, 0, 0}, {50, 0, 0}, {0, 0, 0}},
        {"a goal kick starts at the centre", PlayState::GoalKick, 0, {300, 0, -2600}, {300, 0, -2600}, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        enginestate.playstate = row.state;
        BALL_place(row.ball);
        ball.outposition = row.ball;
        MatchPlayer& t = player(row.side, 7);
        t.mover.pos = row.takerAt;
        setpieceaim.aimpoint = {1, 1, 1};
        AIM_defaultpoint(t);
        EXPECT_EQ(setpieceaim.aimpoint.x, row.point.x) << row.name;
        EXPECT_EQ(setpieceaim.aimpoint.y, row.point.y) << row.name;
        EXPECT_EQ(setpieceaim.aimpoint.z, row.point.z) << row.name;
    }
}

// The taker's stick is centred and he presses nothing: only the holding in of the direction acts.
TEST_F(RestartAiming, AThrowInIsNeverAimedAlongOrBehindTheLine) {
    struct Row {
        const char* name;
        int32_t x;
        int32_t angle;
        int32_t kept;
    };
    const Row rows[] = {
        {"left line, straight up it", -2040, 0, 43},
        {"left line, one short of the lowest", -2040, 42, 43},
        {"left line, at the lowest", -2040, 43, 43},
        {"left line, at the highest", -2040, 469, 469},
        {"left line, one past the highest", -2040, 470, 469},
        {"left line, straight down it", -2040, 512, 469},
        {"on the middle line counts as left", 0, 10, 43},
        {"right line, one short of the lowest", 2040, -42, -43},
        {"right line, at the lowest", 2040, -43, -43},
        {"right line, at the highest", 2040, -469, -469},
        {"right line, one past the highest", 2040, -470, -469},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        enginestate.playstate = PlayState::ThrowIn;
        matchclock.stepticks = 1;
        MatchPlayer& t = taker(0, ACT_THROW_IN, row.x, 100);
        slot.analogue = false;
        slot.magnitude = 0;
        slot.held = 0;
        slot.pressed = 0;
        t.controlSlot = &slot;
        setpieceaim.aimgauge = nullptr;
        setpieceaim.aimactive = nullptr;
        setpieceaim.aimcurve = 0;
        setpieceaim.aimangle = row.angle;
        AIM_update(t);
        EXPECT_EQ(setpieceaim.aimangle, row.kept) << row.name;
        EXPECT_EQ(setpieceaim.aimactive, &t) << row.name << ": the marker is drawn for him";
        t.controlSlot = nullptr;
    }
}

TEST_F(RestartAiming, ThePowerGaugeSetsThePower) {
    struct Row {
        const char* name;
        int32_t percent;
        int32_t scale;  // 16.16
        PlayState state = PlayState::ThrowIn;
        int32_t slack = 2;
    };
    // Mostly gauge / 100 + 0.2, at least 0.3 (below 0.1), at most 1.0 (above 0.8); in play state 3 (the goal kick)
    // gauge / 100 + 0.5, at most 1.0 (above 0.5).
    const Row rows[] = {
        {"an empty gauge", 0, 19660},  // 0.3
        {"just under a tenth", 9, 19660},
        {"half charged", 50, 0x10000 * 7 / 10},
        {"at four fifths", 80, 0x10000},
        {"full", 100, 0x10000},
        {"a goal kick, empty", 0, 0x8000, PlayState::GoalKick},
        {"a goal kick, under a third", 30, 0x10000 * 8 / 10, PlayState::GoalKick},
        {"a goal kick, half charged", 50, 0x10000, PlayState::GoalKick},
        {"a goal kick, more than half", 51, 0x10000, PlayState::GoalKick},
        // Exact in 16.16: the share is the gauge over 100 cut down (a twentieth is 3276), 0.2 is 13107, 0.5 is 32768.
        {"a touch is lifted to 0.3", 5, 19660, PlayState::ThrowIn, 0},
        {"just over a tenth is not lifted", 11, 7208 + 13107, PlayState::ThrowIn, 0},
        {"0.8 of it stops a hair short of 1.0", 80, 52428 + 13107, PlayState::ThrowIn, 0},
        {"0.81 of it is all of it", 81, 0x10000, PlayState::ThrowIn, 0},
        {"most of it is all of it", 90, 0x10000, PlayState::ThrowIn, 0},
        {"a goal kick, a touch", 5, 3276 + 32768, PlayState::GoalKick, 0},
        {"a goal kick, 0.4 of it", 40, 26214 + 32768, PlayState::GoalKick, 0},
        {"a goal kick, 0.49 of it", 49, 32112 + 32768, PlayState::GoalKick, 0},
        {"a goal kick, 0.6 of it is all of it", 60, 0x10000, PlayState::GoalKick, 0},
    };
    for (const Row& row : rows) {
        enginestate.playstate = row.state;
        matchclock.stepticks = 1;
        MatchPlayer& t = taker(0, row.state == PlayState::GoalKick ? ACT_GOAL_KICK : ACT_THROW_IN, -2040, 100);
        t.controlSlot = nullptr;
        const int32_t gauge = row.percent;
        setpieceaim.aimgauge = &gauge;
        setpieceaim.aimangle = 100;
        AIM_update(t);
        EXPECT_NEAR(setpieceaim.aimscale, row.scale, row.slack) << row.name;
        setpieceaim.aimgauge = nullptr;
    }
}

// The preview lands where the kick would: speed power * (50 - elevation * 5 / 85), halved for a throw-in and never
// below 15 for one, split by the elevation into along and up (up at least 0.1), and carried as far as a kick of those
// speeds flies. The spin is curve * 8192 / 171, cut towards 0.
TEST_F(RestartAiming, ThePreviewIsTheKickAsAimed) {
    struct Row {
        const char* name;
        PlayState restart;
        int32_t scale;
        int32_t elevation;
        int32_t curve;
        int32_t speed;
        int32_t spin;
    };
    const int32_t corner = fixed(50) - 28 * fixed(5) / 85;
    const Row rows[] = {
        {"no curve", PlayState::Corner, fixed(1), 28, 0, corner, 0},
        {"most curve one way", PlayState::Corner, fixed(1), 28, 171, corner, 8192},
        {"most curve the other way", PlayState::Corner, fixed(1), 28, -171, corner, -8192},
        {"half curve", PlayState::Corner, fixed(1), 28, 85, corner, 4072},  // 4072.05
        {"full power, steep", PlayState::Corner, fixed(1), 57, 171, fixed(50) - 57 * fixed(5) / 85, 8192},
        {"a weak throw", PlayState::ThrowIn, fixed(0.3), 9, -85, fixed(15), -4072},
        {"a long throw", PlayState::ThrowIn, fixed(1), 30, 0, (fixed(50) - 30 * fixed(5) / 85) / 2, 0},
        {"flat", PlayState::FreeKick, fixed(0.5), 0, 10, fixed(25), 479},  // 479.06
    };
    for (const Row& row : rows) {
        enginestate.playstate = row.restart;
        setpieceaim.aimangle = 200;
        setpieceaim.aimscale = row.scale;
        setpieceaim.aimelevation = row.elevation;
        setpieceaim.aimcurve = row.curve;
        int32_t upward = 0;
        int32_t level = 0;
        getsincos(row.elevation, upward, level);
        const KickLanding landing =
            KICK_landingpoint(200, fixmul(row.speed, level), std::max(fixmul(row.speed, upward), 6553));
        const AimPreview preview = AIM_preview();
        EXPECT_EQ(preview.vector.length, landing.vector.length) << row.name;
        EXPECT_EQ(preview.apex, landing.apex) << row.name;
        EXPECT_EQ(preview.spin, row.spin) << row.name;
    }
}

// Power 0.3 at elevation 28 gives 0.3 * (50 - 28 * 5 / 85) = 14.5, halved for a throw: both slow throws are
// raised to the same 15.0.
TEST_F(RestartAiming, AThrowInPreviewIsNeverSlowerThanFifteen) {
    enginestate.playstate = PlayState::ThrowIn;
    setpieceaim.aimcurve = 0;
    setpieceaim.aimangle = 256;
    setpieceaim.aimelevation = 28;
    setpieceaim.aimscale = 19660;
    const AimPreview slow = AIM_preview();
    EXPECT_GT(slow.vector.length, 200) << "even the slowest throw carries 200";
    setpieceaim.aimscale = 0x10000 / 100;
    const AimPreview slower = AIM_preview();
    EXPECT_EQ(slow.vector.length, slower.vector.length);
    EXPECT_EQ(slow.apex, slower.apex);
    setpieceaim.aimscale = 0x10000;  // 48.4 halved: well above 15
    EXPECT_GT(AIM_preview().vector.length, slow.vector.length);
    EXPECT_GT(slow.vector.dx, 0) << "a quarter turn points along +x";
    enginestate.playstate = PlayState::Corner;  // 14.5, not raised
    setpieceaim.aimscale = 19660;
    EXPECT_LT(AIM_preview().vector.length, slow.vector.length);
    // A corner kept low at elevation 9: 0.3 of the power is 14.8, all of it 49.5, which carries more than five times
    // as far.
    setpieceaim.aimangle = -255;
    setpieceaim.aimelevation = 9;
    const int32_t weakest = AIM_preview().vector.length;
    setpieceaim.aimscale = 0x10000;
    EXPECT_GT(AIM_preview().vector.length, 5 * weakest);
}

TEST_F(RestartAiming, TheControlOfTheAimPassesBetweenTakerAndReceiver) {
    ControlSlot& slot = controlslots[0];
    MatchPlayer& receiver = player(0, 9);
    AIM_setcontrol(&slot);
    EXPECT_EQ(setpieceaim.aimcontrol, &slot);
    EXPECT_EQ(enginestate.aimSide, AimSide::TakerMovesPoint);
    AIM_setreceiverpointer(&receiver);
    EXPECT_EQ(enginestate.controlledReceiver, &receiver);
    EXPECT_EQ(enginestate.aimSide, AimSide::ReceiverHoldsControl);
    AIM_clearcontrol();
    EXPECT_EQ(setpieceaim.aimcontrol, nullptr);
    EXPECT_EQ(enginestate.aimSide, AimSide::None);
    AIM_setcontrol(&slot);
    enginestate.aimStage = AimStage::BackWithTaker;
    setpieceaim.aimactive = &receiver;
    AIM_reset();
    EXPECT_EQ(enginestate.aimStage, AimStage::Idle);
    EXPECT_EQ(enginestate.aimSide, AimSide::None);
    EXPECT_EQ(setpieceaim.aimcontrol, nullptr);
    EXPECT_EQ(setpieceaim.aimactive, nullptr);
}

// The processed control word: 0x1 +x, 0x2 -x, 0x8 +z, 0x4 -z, 16 units a tick; held within 32 of the lines.
TEST_F(RestartAiming, TheTakerMovesTheAimPoint) {
    ASSERT_EQ(pitch.penaltyline, 1968);
    ASSERT_EQ(pitch.penaltyhalfwidth, 1056);
    struct Row {
        const char* name;
        PlayState state = PlayState::Corner;
        Vec3 from;
        uint32_t held = 0;
        int32_t ticks = 1;
        Vec3 to;
        bool stick = false;
        int32_t stickX = 0, stickZ = 0;
        AimSide aimSide = AimSide::TakerMovesPoint;
    };
    const Row rows[] = {
        {.name = "up is +x", .from = {0, 5, 0}, .held = 0x1, .to = {16, 0, 0}},
        {.name = "down is -x, two ticks", .from = {0, 0, 0}, .held = 0x2, .ticks = 2, .to = {-32, 0, 0}},
        {.name = "left is +z, three ticks", .from = {0, 0, 0}, .held = 0x8, .ticks = 3, .to = {0, 0, 48}},
        {.name = "right is -z", .from = {0, 0, 0}, .held = 0x4, .to = {0, 0, -16}},
        {.name = "diagonally", .from = {100, 0, 100}, .held = 0x1 | 0x8, .to = {116, 0, 116}},
        // 2040 - 32 = 2008, 2832 - 32 = 2800.
        {.name = "kept inside the touch line", .from = {2000, 0, 0}, .held = 0x1, .to = {2008, 0, 0}},
        {.name = "kept inside the other touch line", .from = {-2000, 0, 0}, .held = 0x2, .to = {-2008, 0, 0}},
        {.name = "kept inside the goal line", .from = {0, 0, 2795}, .held = 0x8, .to = {0, 0, 2800}},
        {.name = "kept inside the near goal line", .from = {0, 0, -2795}, .held = 0x4, .to = {0, 0, -2800}},
        {.name = "the stick moves it by an eighth a tick",
         .from = {0, 0, 0},
         .ticks = 2,
         .to = {20, 0, -10},
         .stick = true,
         .stickX = 80,
         .stickZ = -40},
        {.name = "not while the receiver holds the control",
         .from = {0, 0, 0},
         .held = 0x1,
         .to = {0, 0, 0},
         .aimSide = AimSide::ReceiverHoldsControl},
        // Play state 3 is the goal kick: the aim may not go into the area of the ball's half, which the ball must
        // leave. The ball lies at z = 1000; that area starts at z = 1968 and is 1056 either side of the middle.
        {.name = "a goal kick is not aimed into the area of the ball's half",
         .state = PlayState::GoalKick,
         .from = {0, 0, 1960},
         .held = 0x8,
         .to = {0, 0, 1960}},
        {.name = "all four keys at once", .from = {100, 0, 100}, .held = 0x1 | 0x2 | 0x4 | 0x8, .to = {100, 0, 100}},
        {.name = "a goal kick may be aimed onto the area's line",
         .state = PlayState::GoalKick,
         .from = {0, 0, 1952},
         .held = 0x8,
         .to = {0, 0, 1968}},
        {.name = "a goal kick may be aimed up to the area's edge",
         .state = PlayState::GoalKick,
         .from = {0, 0, 1900},
         .held = 0x8,
         .ticks = 2,
         .to = {0, 0, 1932}},
        {.name = "nor into it from the side",
         .state = PlayState::GoalKick,
         .from = {1100, 0, 1980},
         .held = 0x2,
         .ticks = 4,
         .to = {1100, 0, 1980}},
        {.name = "a goal kick may be aimed into the other half's area",
         .state = PlayState::GoalKick,
         .from = {0, 0, -1960},
         .held = 0x4,
         .to = {0, 0, -1976}},
        {.name = "a corner may be aimed into the area", .from = {0, 0, 1960}, .held = 0x8, .to = {0, 0, 1976}},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        enginestate.playstate = row.state;
        BALL_place({0, 0, 1000});
        slot.analogue = row.stick;
        slot.analogueX = row.stickX;
        slot.analogueZ = row.stickZ;
        slot.magnitude = row.stick ? 0x10000 : 0;
        slot.held = row.held;
        AIM_setcontrol(&slot);
        enginestate.aimSide = row.aimSide;
        setpieceaim.aimpoint = row.from;
        AIM_movepoint(row.ticks);
        EXPECT_EQ(setpieceaim.aimpoint.x, row.to.x) << row.name;
        EXPECT_EQ(setpieceaim.aimpoint.y, row.to.y) << row.name;
        EXPECT_EQ(setpieceaim.aimpoint.z, row.to.z) << row.name;
    }
    AIM_clearcontrol();
    slot = ControlSlot{};
}

// A computer side's taker has no control slot, so he aims alone. The restart is fresh while the play state is the
// one that the rules stored for it.
TEST_F(RestartAiming, AFreshRestartStartsTheAimAfresh) {
    struct Row {
        const char* name;
        PlayState state;
        int32_t elevation;
        bool human = false;
    };
    const Row rows[] = {
        // A human side's thrower hands his control to the team-mate nearest the aim point, 240 inside the line.
        {"a human's throw-in starts with the receiver aiming", PlayState::ThrowIn, 28, true},
        {"a corner", PlayState::Corner, 28},
        {"a free kick", PlayState::FreeKick, 28},
        // The higher start goes with play state 3, the goal kick, like the higher lowest elevation.
        {"a goal kick is aimed higher", PlayState::GoalKick, 43},
    };
    for (const Row& row : rows) {
        enginestate.playstate = row.state;
        enginestate.previousplaystate = row.state;
        enginestate.restartstate = row.state;
        MatchPlayer& t = row.human ? taker(0, ACT_THROW_IN, -2040, -500) : taker(1, ACT_SET_PIECE, 2040, -2832);
        t.controlSlot = nullptr;
        t.steptimer = 9;
        BALL_place(t.pos());
        ball.outposition = {t.pos().x - 60, 0, t.pos().z};
        ControlSlot& slot = controlslots[0];
        MatchPlayer& receiver = player(0, 9);
        if (row.human) {
            receiver.mover.pos = {-1790, 0, -500};
            slot.player = &t;
            t.controlSlot = &slot;
            matchteams[0].humancount = 1;
        }
        setpieceaim = SetPieceAim{};
        setpieceaim.aimcurve = 50;
        setpieceaim.aimactive = &t;
        setpieceaim.aimscale = 5;
        AIM_start(t, 123, false);
        EXPECT_EQ(setpieceaim.aimtaker, &t) << row.name;
        EXPECT_EQ(ball.holder, &t) << row.name;
        EXPECT_FALSE(ball.isHeld()) << row.name << ": he has it at his feet, not in his hands";
        EXPECT_EQ(t.steptimer, 0) << row.name;
        EXPECT_EQ(setpieceaim.aimangle, 123) << row.name;
        EXPECT_EQ(setpieceaim.aimcurve, 0) << row.name;
        EXPECT_EQ(setpieceaim.aimelevation, row.elevation) << row.name;
        EXPECT_EQ(setpieceaim.aimscale, 19660) << row.name;
        EXPECT_EQ(setpieceaim.aimgauge, nullptr) << row.name;
        EXPECT_EQ(setpieceaim.aimactive, nullptr) << row.name;
        if (row.human) {
            EXPECT_EQ(enginestate.aimStage, AimStage::ReceiverControlled) << row.name;
            EXPECT_EQ(setpieceaim.aimreceiver, &receiver) << row.name;
            EXPECT_EQ(receiver.controlSlot, &slot) << row.name;
            EXPECT_EQ(slot.player, &receiver) << row.name;
            EXPECT_EQ(t.controlSlot, nullptr) << row.name;
            EXPECT_EQ(enginestate.controlledReceiver, &receiver) << row.name;
            EXPECT_EQ(enginestate.aimSide, AimSide::ReceiverHoldsControl) << row.name;
            for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
            slot = ControlSlot{};
            matchteams[0].humancount = 0;
            continue;
        }
        EXPECT_EQ(setpieceaim.aimcontrol, nullptr) << row.name;
        EXPECT_EQ(enginestate.aimStage, AimStage::TakerAlone) << row.name;
        EXPECT_EQ(enginestate.aimSide, AimSide::None) << row.name;
    }
}

TEST_F(RestartAiming, AStaleRestartDoesNotStartTheAim) {
    enginestate.playstate = PlayState::Corner;
    enginestate.previousplaystate = PlayState::InPlay;
    enginestate.restartstate = PlayState::InPlay;
    MatchPlayer& t = taker(1, ACT_SET_PIECE, 2040, -2832);
    setpieceaim = SetPieceAim{};
    setpieceaim.aimangle = 7;
    t.steptimer = 9;
    AIM_start(t, 123, false);
    EXPECT_EQ(setpieceaim.aimtaker, nullptr);
    EXPECT_EQ(setpieceaim.aimangle, 7);
    EXPECT_EQ(t.steptimer, 9);
}

// A corner from the far right: its limits are -511..-255. The taker's stick is centred; the skill buttons bend the
// kick (0x400 less curve, 0x800 more, 2 a tick).
TEST_F(RestartAiming, ACornerIsAimedAndBentWithinItsQuadrant) {
    struct Row {
        const char* name;
        int32_t angle;
        int32_t curve = 0;
        uint32_t held = 0;
        int32_t keptAngle;
        int32_t keptCurve = 0;
        int32_t curveSlack = 0;
        int32_t x = 2040, z = 2832;  // the corner spot: the far right unless the row says otherwise
        int side = 0;
        uint32_t keys = 0;  // the turning keys, pressed on the device
    };
    const Row rows[] = {
        {.name = "along the goal line", .angle = -200, .keptAngle = -255},
        {.name = "one short of the goal line", .angle = -254, .keptAngle = -255},
        {.name = "at the goal line", .angle = -255, .keptAngle = -255},
        {.name = "inside the quadrant", .angle = -300, .keptAngle = -300},
        {.name = "along the touch line", .angle = -511, .keptAngle = -511},
        {.name = "more curve", .angle = -300, .curve = 0, .held = 0x800, .keptAngle = -300, .keptCurve = 2},
        {.name = "less curve", .angle = -300, .curve = 0, .held = 0x400, .keptAngle = -300, .keptCurve = -2},
        {.name = "the most curve", .angle = -300, .curve = 170, .held = 0x800, .keptAngle = -300, .keptCurve = 171},
        // -300 - (-170 / 2) = -215 is out of the limits: the curve is first cut to -90, so that -300 + 45 = -255;
        // the button then takes 2 more off.
        {.name = "curve that would bend it out of play",
         .angle = -300,
         .curve = -170,
         .held = 0x400,
         .keptAngle = -300,
         .keptCurve = -92,
         // Under a division that cuts towards 0, a curve of -90 and one of -91 both keep -300 - curve / 2 at -255.
         .curveSlack = 1},
        {.name = "both curve buttons at once", .angle = -300, .curve = 0, .held = 0x400 | 0x800, .keptAngle = -300},
        // At the goal line, -255 - curve / 2 may not rise above -255: a curve of -170 is cut to nothing.
        {.name = "at the goal line no bend out is left", .angle = -255, .curve = -170, .keptAngle = -255},
        {.name = "the most curve the other way",
         .angle = -511,
         .curve = -170,
         .held = 0x400,
         .keptAngle = -511,
         .keptCurve = -171},
        // The other three corners: 256..512 at the far left, 0..256 at the near left, -255..0 at the near right.
        {.name = "far left, short of its goal line", .angle = 250, .keptAngle = 256, .x = -2040},
        {.name = "far left, inside", .angle = 400, .keptAngle = 400, .x = -2040},
        {.name = "far left, turned onto its touch line", .angle = 511, .keptAngle = 512, .x = -2040, .keys = 0x8},
        {.name = "far left, turned past its touch line", .angle = 512, .keptAngle = 512, .x = -2040, .keys = 0x8},
        {.name = "near left, past its goal line", .angle = -5, .keptAngle = 0, .x = -2040, .z = -2832, .side = 1},
        {.name = "near left, past its touch line", .angle = 260, .keptAngle = 256, .x = -2040, .z = -2832, .side = 1},
        {.name = "near right, past its goal line", .angle = 5, .keptAngle = 0, .z = -2832, .side = 1},
        {.name = "near right, past its touch line", .angle = -260, .keptAngle = -255, .z = -2832, .side = 1},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        enginestate.playstate = PlayState::Corner;
        matchclock.stepticks = 1;
        MatchPlayer& t = taker(row.side, ACT_SET_PIECE, row.x, row.z);
        ball.restartspot = {row.x, 0, row.z};
        slot = ControlSlot{};
        slot.held = row.held;
        slot.rawWord = row.keys;
        t.controlSlot = &slot;
        setpieceaim.aimgauge = nullptr;
        setpieceaim.aimactive = nullptr;
        setpieceaim.aimangle = row.angle;
        setpieceaim.aimcurve = row.curve;
        AIM_update(t);
        EXPECT_EQ(setpieceaim.aimangle, row.keptAngle) << row.name;
        EXPECT_NEAR(setpieceaim.aimcurve, row.keptCurve, row.curveSlack) << row.name;
        t.controlSlot = nullptr;
    }
    slot = ControlSlot{};
}

// The taker goes back behind the ball for his run-up: 80 from the corner spot, 160 at a goal kick, in the direction
// ((angle - curve / 2 + 511) mod 1024) + 1, at a goal kick angle + 626 with no curve (angle + 398 bent the other way).
TEST_F(RestartAiming, TheTakerStandsBackForHisRunUp) {
    struct Row {
        const char* name;
        PlayState state;
        ActionId action;
        Vec3 spot;
        int32_t angle;
        int32_t curve;
        int32_t x, z;  // where he is sent
    };
    const Row rows[] = {
        // Direction 212: (80 sin, 80 cos) = (77.1, 21.3).
        {"a corner from the far right",
         PlayState::Corner,
         ACT_SET_PIECE,
         {2040, 0, 2832},
         -300,
         0,
         2040 + 77,
         2832 + 21},
        // Direction 811: (-77.3, 20.7).
        {"a corner from the far left",
         PlayState::Corner,
         ACT_SET_PIECE,
         {-2040, 0, 2832},
         299,
         0,
         -2040 - 77,
         2832 + 21},
        // Direction 626: (160 sin, 160 cos) = (-102.8, -122.6).
        {"a goal kick", PlayState::GoalKick, ACT_GOAL_KICK, {0, 0, -2500}, 0, 0, -103, -2500 - 123},
        // Bent: direction 398, (102.8, -122.6).
        {"a bent goal kick", PlayState::GoalKick, ACT_GOAL_KICK, {0, 0, -2500}, 0, 20, 103, -2500 - 123},
        // From the far right the ball must set off within -511..-255, half the curve off the aim. -280 bent -48 sets
        // off at -256, direction 256: (80, 0).
        {"a corner bent out, setting off a unit inside the limit",
         PlayState::Corner,
         ACT_SET_PIECE,
         {2040, 0, 2832},
         -280,
         -48,
         2040 + 80,
         2832},
        // -280 bent -40 sets off at -260, direction 252: (80.0, 2.0).
        {"a corner bent out, setting off 5 inside",
         PlayState::Corner,
         ACT_SET_PIECE,
         {2040, 0, 2832},
         -280,
         -40,
         2040 + 80,
         2832 + 2},
        // -470 bent 60 sets off at -500, direction 12: (5.9, 79.8).
        {"a corner bent in, setting off 11 inside the other limit",
         PlayState::Corner,
         ACT_SET_PIECE,
         {2040, 0, 2832},
         -470,
         60,
         2040 + 6,
         2832 + 80},
        // -280 bent -60 would set off at -250: the bend is eased to set off at -255, direction 257: (80.0, -0.5).
        {"a corner bent out past the limit is eased to it",
         PlayState::Corner,
         ACT_SET_PIECE,
         {2040, 0, 2832},
         -280,
         -60,
         2040 + 80,
         2832},
        // -495 bent 32 sets off at -511, direction 1: (0.5, 80.0); bent 40 it would set off at -515, and is eased.
        {"a corner bent in, setting off at the other limit",
         PlayState::Corner,
         ACT_SET_PIECE,
         {2040, 0, 2832},
         -495,
         32,
         2040,
         2832 + 80},
        {"a corner bent in past the other limit is eased to it",
         PlayState::Corner,
         ACT_SET_PIECE,
         {2040, 0, 2832},
         -495,
         40,
         2040,
         2832 + 80},
        // 160 back at a free kick: 100 bent 40 gives direction 592, (-75.4, -141.1).
        {"a bent free kick", PlayState::FreeKick, ACT_SET_PIECE_2, {300, 0, 600}, 100, 40, 225, 459},
        // 100 + 398 = 498: (13.7, -159.4); 100 + 626 = 726: (-154.7, -40.8).
        {"a goal kick bent in, aimed off straight",
         PlayState::GoalKick,
         ACT_GOAL_KICK,
         {300, 0, -2600},
         100,
         40,
         314,
         -2759},
        {"a goal kick bent out, aimed off straight",
         PlayState::GoalKick,
         ACT_GOAL_KICK,
         {300, 0, -2600},
         100,
         -40,
         145,
         -2641},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        enginestate.playstate = row.state;
        matchclock.stepticks = 1;
        MatchPlayer& t = taker(0, row.action, row.spot.x, row.spot.z);
        ball.restartspot = row.spot;
        slot = ControlSlot{};
        t.controlSlot = &slot;
        setpieceaim.aimgauge = nullptr;
        setpieceaim.aimangle = row.angle;
        setpieceaim.aimcurve = row.curve;
        AIM_update(t);
        EXPECT_NEAR(t.mover.target.x, row.x, 1) << row.name;
        EXPECT_NEAR(t.mover.target.z, row.z, 1) << row.name;
        EXPECT_EQ(t.mover.desiredFacing, row.angle) << row.name << ": he faces his aim";
        EXPECT_EQ(setpieceaim.aimactive, &t) << row.name;
        t.controlSlot = nullptr;
    }
    slot = ControlSlot{};
}

// Away from a corner the curve buttons bend the kick 2 a tick, to 171 either way.
TEST_F(RestartAiming, AGoalKickIsBentNoFurtherThan171) {
    struct Row {
        const char* name;
        int32_t curve;
        uint32_t held;
        int32_t kept;
    };
    const Row rows[] = {
        {"more curve", 0, 0x800, 2},
        {"less curve", 0, 0x400, -2},
        {"the most one way", 170, 0x800, 171},
        {"the most the other way", -170, 0x400, -171},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        enginestate.playstate = PlayState::GoalKick;
        matchclock.stepticks = 1;
        MatchPlayer& t = taker(0, ACT_GOAL_KICK, 0, -2500);
        ball.restartspot = t.pos();
        slot = ControlSlot{};
        slot.held = row.held;
        t.controlSlot = &slot;
        setpieceaim.aimgauge = nullptr;
        setpieceaim.aimangle = 0;
        setpieceaim.aimcurve = row.curve;
        AIM_update(t);
        EXPECT_EQ(setpieceaim.aimcurve, row.kept) << row.name;
        t.controlSlot = nullptr;
    }
    slot = ControlSlot{};
}

// A taker with a stick starts from the row's default direction, or, at other restarts, straight at the goal.
TEST_F(RestartAiming, TheAimStartsFromTheDefaultDirection) {
    struct Row {
        const char* name;
        int side;
        ActionId action;
        int32_t x, z;
        int32_t angle;
        int32_t slack = 0;
    };
    const Row rows[] = {
        {"a throw-in from the right", 0, ACT_THROW_IN, 2040, 100, -255},
        {"a throw-in from the left", 0, ACT_THROW_IN, -2040, 100, 256},
        {"a goal kick at the far end", 1, ACT_GOAL_KICK, 300, 2700, 512},
        {"a corner at the far right", 0, ACT_SET_PIECE, 2040, 2832, -298},
        {"a corner at the near right", 1, ACT_SET_PIECE, 2040, -2832, -212},
        {"a goal kick at the near end", 0, ACT_GOAL_KICK, 300, -2600, 0},
        {"a corner at the far left", 0, ACT_SET_PIECE, -2040, 2832, 299},
        {"a corner at the near left", 1, ACT_SET_PIECE, -2040, -2832, 213},
        // 600 to the side of the goal's centre and 600 short of its line: an eighth of a turn in to it.
        {"a free kick from the side, far end", 0, ACT_SET_PIECE_2, 600, 2232, -128},
        {"a free kick from the side, near end", 1, ACT_SET_PIECE_2, 600, -2232, -384},
        {"a free kick straight at the far goal", 0, ACT_SET_PIECE_2, 0, 1000, 0},
        {"a free kick straight at the near goal", 1, ACT_SET_PIECE_2, 0, -1000, 512},
        // From (300, 500) to the goal's centre at z = 2832: atan(-300 / 2332), -20.9.
        {"a free kick from off the middle", 0, ACT_SET_PIECE_2, 300, 500, -21, 1},
    };
    for (const Row& row : rows) {
        MatchPlayer& t = taker(row.side, row.action, row.x, row.z);
        setpieceaim.aimangle = 77;
        setpieceaim.aimscale = 19660;
        AIM_begin(t);
        EXPECT_NEAR(setpieceaim.aimangle, row.angle, row.slack) << row.name;
        EXPECT_NEAR(t.mover.desiredFacing, row.angle, row.slack) << row.name << ": he faces that way";
        EXPECT_EQ(setpieceaim.aimscale, 19660) << row.name << ": only a goalkeeper's power changes";
    }
}

TEST_F(RestartAiming, AGoalkeeperWithTheBallKicksAtFullPower) {
    struct Row {
        int side;
        int32_t z;
        int32_t angle;
    };
    for (const Row& row : {Row{0, -2400, 0}, Row{1, 2400, 512}}) {
        MatchPlayer& t = taker(row.side, ACT_KEEPER_HOLD, 0, row.z);
        setpieceaim.aimscale = 19660;
        AIM_begin(t);
        EXPECT_EQ(setpieceaim.aimangle, row.angle) << row.side;
        EXPECT_EQ(t.mover.desiredFacing, row.angle) << row.side;
        EXPECT_EQ(setpieceaim.aimscale, 40 << 16) << row.side;
    }
}

// A human corner taker cycles his control: to the team-mate nearest the aim point, back to himself, then alone again.
// When every team-mate but the goalkeeper has a controller of his own there is nobody to hand it to, and the control
// comes straight back.
TEST_F(RestartAiming, TheTakerCyclesHisControlThroughTheReceiver) {
    struct Row {
        const char* name;
        bool allControlled;
        bool handedBack = false;  // the taker asks for the control back, alone and again once he has handed it on
        bool allDown = false;     // every team-mate is on the ground
    };
    const Row rows[] = {{"a team-mate by the aim point", false},
                        {"every team-mate has a controller", true},
                        {"the taker takes the control back", false, true},
                        {"every team-mate is down", false, false, true}};
    for (const Row& row : rows) {
        startOpenPlay();
        enginestate.playstate = PlayState::Corner;
        MatchPlayer& t = taker(0, ACT_SET_PIECE, 2040, 2832);
        MatchPlayer& mate = player(0, 9);
        MatchPlayer& keeper = *matchteams[0].players[0];
        ASSERT_TRUE(keeper.isGoalkeeper());
        mate.mover.pos = {0, 0, 2300};
        keeper.mover.pos = {0, 0, -2700};
        ControlSlot& slot = controlslots[0];
        slot.player = &t;
        t.controlSlot = &slot;
        matchteams[0].humancount = 1;
        if (row.allControlled) {
            int next = 1;
            for (MatchPlayer* each : matchteams[0].onPitch()) {
                if (each == &t || each->isGoalkeeper()) continue;
                controlslots[next].player = each;
                each->controlSlot = &controlslots[next++];
            }
            matchteams[0].humancount = next;
        }
        if (row.allDown) {
            for (MatchPlayer* each : matchteams[0].onPitch()) each->playerflags.assign(PlayerFlag::Down, each != &t);
        }
        setpieceaim.aimpoint = {0, 0, 2350};
        setpieceaim.aimtaker = &t;
        setpieceaim.aimreceiver = nullptr;
        enginestate.aimStage = AimStage::TakerAlone;
        setpieceaim.aimactive = &t;
        if (row.handedBack) {
            // Alone with his own control, he takes it for the aim point.
            AIM_returncontrol(t);
            EXPECT_EQ(setpieceaim.aimreceiver, nullptr) << row.name;
            EXPECT_EQ(t.controlSlot, &slot) << row.name;
            EXPECT_EQ(setpieceaim.aimcontrol, &slot) << row.name;
            EXPECT_EQ(enginestate.aimSide, AimSide::TakerMovesPoint) << row.name;
            enginestate.aimStage = AimStage::TakerAlone;
        }
        AIM_cycle(t);
        if (row.allDown) {
            for (MatchPlayer* each : matchteams[0].onPitch()) each->playerflags.clear(PlayerFlag::Down);
        }
        if (row.allControlled || row.allDown) {
            EXPECT_EQ(enginestate.aimStage, AimStage::BackWithTaker) << row.name;
            EXPECT_EQ(setpieceaim.aimreceiver, nullptr) << row.name;
            EXPECT_EQ(t.controlSlot, &slot) << row.name;
            EXPECT_EQ(setpieceaim.aimcontrol, &slot) << row.name;
            EXPECT_EQ(enginestate.aimSide, AimSide::TakerMovesPoint) << row.name;
            EXPECT_EQ(setpieceaim.aimactive, nullptr) << row.name;
            continue;
        }
        EXPECT_EQ(enginestate.aimStage, AimStage::ReceiverControlled) << row.name;
        EXPECT_EQ(setpieceaim.aimreceiver, &mate) << row.name;
        EXPECT_EQ(mate.controlSlot, &slot) << row.name;
        EXPECT_EQ(enginestate.controlledReceiver, &mate) << row.name;
        EXPECT_EQ(enginestate.aimSide, AimSide::ReceiverHoldsControl) << row.name;
        EXPECT_EQ(setpieceaim.aimactive, nullptr) << row.name;
        if (row.handedBack) {
            // He has given his control slot to the receiver, so he has none to take it back with.
            AIM_returncontrol(t);
            EXPECT_EQ(setpieceaim.aimreceiver, &mate) << row.name;
            EXPECT_EQ(mate.controlSlot, &slot) << row.name;
            EXPECT_EQ(enginestate.aimSide, AimSide::ReceiverHoldsControl) << row.name;
            continue;
        }
        AIM_cycle(t);
        EXPECT_EQ(enginestate.aimStage, AimStage::BackWithTaker) << row.name;
        EXPECT_EQ(setpieceaim.aimreceiver, nullptr) << row.name;
        EXPECT_EQ(t.controlSlot, &slot) << row.name;
        EXPECT_EQ(setpieceaim.aimcontrol, &slot) << row.name;
        EXPECT_EQ(enginestate.aimSide, AimSide::TakerMovesPoint) << row.name;
        AIM_cycle(t);
        EXPECT_EQ(enginestate.aimStage, AimStage::TakerAlone) << row.name;
    }
    for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
    for (ControlSlot& each : controlslots) each = ControlSlot{};
    for (MatchTeam& each : matchteams) each.humancount = 0;
}

// With the control back, the taker stands behind the ball against the aim: 80 back at a free kick, 160 at others,
// in the direction (angle to the aim point) - curve + 512. The ball lies on the centre spot, the aim point 500 up.
// The keys that bend, raise and turn the kick are the ones pressed on the device, not those turned to the pitch for
// the camera: they act on the kick, not on a point of the pitch.
TEST_F(RestartAiming, TheTakerStandsBehindTheBallAgainstTheAim) {
    struct Row {
        const char* name;
        ActionId action;
        int32_t curve;
        uint32_t keys;
        int32_t keptCurve;
        int32_t x, z;  // where he is sent
        int32_t slack;
        int32_t facing;
        Vec3 aim{0, 0, 500};
        bool receiverHasControl = false;  // the aim is then the receiver, who stands where the aim point would
    };
    // His facing is the aim direction, here straight up the pitch (0), less the curve.
    const Row rows[] = {
        {"a free kick, straight", ACT_SET_PIECE_2, 0, 0, 0, 0, -80, 1, 0},
        {"another restart stands further back", ACT_SET_PIECE, 0, 0, 0, 0, -160, 1, 0},
        // a = 0 - 100 = -100, sent at 412: (80 sin, 80 cos) = (46.1, -65.4).
        {"a bent free kick", ACT_SET_PIECE_2, 100, 0, 100, 46, -65, 1, -100},
        {"0x4 takes 2 off the curve", ACT_SET_PIECE_2, 0, 0x4, -2, 0, -80, 2, 2},
        {"0x8 adds 2", ACT_SET_PIECE_2, 0, 0x8, 2, 0, -80, 2, -2},
        {"0x4 wins over 0x8", ACT_SET_PIECE_2, 0, 0x4 | 0x8, -2, 0, -80, 2, 2},
        {"the curve stops at 171", ACT_SET_PIECE_2, 170, 0x8, 171, 0, 0, -1, -171},
        {"and at -171", ACT_SET_PIECE_2, -170, 0x4, -171, 0, 0, -1, 171},
        // The aim point 500 across and 800 up: atan(500 / 800) is 91.0; less a curve of -2, 93, and he is sent
        // 80 back at 605: (-43.2, -67.3).
        {"an aim off to the side", ACT_SET_PIECE_2, 0, 0x4, -2, -43, -67, 1, 93, {500, 0, 800}},
        // While the receiver holds the control, his keys bend the kick and the holder of the ball lines up for him;
        // a thrower stands 160 back, at 514: (-2.0, -160.0).
        {"a thrower lines up for the receiver", ACT_THROW_IN, 0, 0x4, -2, -2, -160, 1, 2, {0, 0, 500}, true},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        enginestate.playstate = PlayState::FreeKick;
        enginestate.aimStage = AimStage::BackWithTaker;
        matchclock.stepticks = 1;
        MatchPlayer& t = taker(0, row.action, 0, -40);
        BALL_place({0, 0, 0});
        slot = ControlSlot{};
        slot.rawWord = row.keys;
        t.controlSlot = &slot;
        setpieceaim.aimreceiver = nullptr;
        setpieceaim.aimpoint = row.aim;
        setpieceaim.aimcurve = row.curve;
        MatchPlayer& receiver = player(0, 9);
        if (row.receiverHasControl) {
            enginestate.playstate = PlayState::ThrowIn;
            enginestate.aimStage = AimStage::ReceiverControlled;
            setpieceaim.aimpoint = {1, 1, 1};
            receiver.mover.pos = row.aim;
            setpieceaim.aimreceiver = &receiver;
            t.controlSlot = nullptr;
            receiver.controlSlot = &slot;
            BALL_takepossession(t, true);
        }
        AIM_turntaker(t);
        EXPECT_EQ(setpieceaim.aimcurve, row.keptCurve) << row.name;
        EXPECT_EQ(t.mover.desiredFacing, row.facing) << row.name << ": he faces the aim";
        if (row.slack >= 0) {
            EXPECT_NEAR(t.mover.target.x, row.x, row.slack) << row.name;
            EXPECT_NEAR(t.mover.target.z, row.z, row.slack) << row.name;
        }
        t.controlSlot = nullptr;
        receiver.controlSlot = nullptr;
        setpieceaim.aimreceiver = nullptr;
    }
    slot = ControlSlot{};
    enginestate.aimStage = AimStage::Idle;
}

// Without a stick, while the marker is drawn: 0x2 raises the elevation by a unit a tick up to 57, 0x1 lowers it down to
// 9 (26 in play state 3, the goal kick); with 0x4 or 0x8 held it stays.
TEST_F(RestartAiming, TheButtonsRaiseAndLowerTheKick) {
    struct Row {
        const char* name;
        PlayState state = PlayState::ThrowIn;
        int32_t elevation;
        uint32_t keys;
        int32_t ticks = 1;
        bool drawn = true;
        int32_t kept;
        uint32_t onThePitch = 0;  // the same keys turned for the camera
    };
    const Row rows[] = {
        {.name = "raised", .elevation = 30, .keys = 0x2, .kept = 31},
        {.name = "raised for three ticks", .elevation = 30, .keys = 0x2, .ticks = 3, .kept = 33},
        {.name = "no higher than 57", .elevation = 56, .keys = 0x2, .ticks = 3, .kept = 57},
        {.name = "lowered", .elevation = 30, .keys = 0x1, .kept = 29},
        {.name = "no lower than 9", .elevation = 10, .keys = 0x1, .ticks = 3, .kept = 9},
        {.name = "a goal kick no lower than 26",
         .state = PlayState::GoalKick,
         .elevation = 28,
         .keys = 0x1,
         .ticks = 3,
         .kept = 26},
        {.name = "not while turning one way", .elevation = 30, .keys = 0x2 | 0x8, .kept = 30},
        {.name = "nor the other", .elevation = 30, .keys = 0x1 | 0x4, .kept = 30},
        {.name = "raised and lowered at once", .elevation = 28, .keys = 0x1 | 0x2, .kept = 28},
        {.name = "not before the marker is drawn", .elevation = 30, .keys = 0x2, .drawn = false, .kept = 30},
        {.name = "a key turned for the camera does not count",
         .elevation = 30,
         .keys = 0,
         .kept = 30,
         .onThePitch = 0x2},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        enginestate.playstate = row.state;
        matchclock.stepticks = row.ticks;
        const bool goalKick = row.state == PlayState::GoalKick;
        MatchPlayer& t = taker(0, goalKick ? ACT_GOAL_KICK : ACT_THROW_IN, -2040, goalKick ? -2600 : 100);
        ball.restartspot = t.pos();
        slot = ControlSlot{};
        slot.rawWord = row.keys;
        slot.held = row.onThePitch;
        t.controlSlot = &slot;
        setpieceaim.aimgauge = nullptr;
        setpieceaim.aimcurve = 0;
        setpieceaim.aimangle = goalKick ? 0 : 200;
        setpieceaim.aimelevation = row.elevation;
        setpieceaim.aimactive = row.drawn ? &t : nullptr;
        AIM_update(t);
        EXPECT_EQ(setpieceaim.aimelevation, row.kept) << row.name;
        t.controlSlot = nullptr;
    }
    slot = ControlSlot{};
    matchclock.stepticks = 1;
}

// Without a stick 0x8 and 0x4 turn the aim: a throw-in and a goalkeeper with the ball a unit a tick, the way that
// depends on his side of the pitch (x 0 counts as the left); a free kick and a goal kick 2 a tick, 0x8 to the left.
// A throw-in is held in 43..469 (or -469..-43); a goal kick from the near half in -256..256, from the far half out
// of -255..255.
TEST_F(RestartAiming, TheButtonsTurnTheAim) {
    struct Row {
        const char* name;
        int32_t x;
        int32_t angle;
        uint32_t keys;
        int32_t turned;
        ActionId action = ACT_THROW_IN;
        int32_t z = 100;
        int side = 0;
    };
    const Row rows[] = {
        {"left line, 0x8", -2040, 200, 0x8, 201},
        {"left line, 0x4", -2040, 200, 0x4, 199},
        {"right line, 0x8", 2040, -200, 0x8, -201},
        {"right line, 0x4", 2040, -200, 0x4, -199},
        {"left line, turned past the highest", -2040, 469, 0x8, 469},
        {"left line, turned past the lowest", -2040, 43, 0x4, 43},
        {"right line, turned past the highest", 2040, -469, 0x8, -469},
        {"right line, turned past the lowest", 2040, -43, 0x4, -43},
        {"a goalkeeper left of the middle, 0x8", -1, 0, 0x8, 1, ACT_KEEPER_HOLD, -2400},
        {"a goalkeeper on the middle, 0x8", 0, 0, 0x8, 1, ACT_KEEPER_HOLD, -2400},
        {"a goalkeeper right of the middle, 0x8", 1, 0, 0x8, -1, ACT_KEEPER_HOLD, -2400},
        {"a goalkeeper right of the middle, 0x4", 1, 0, 0x4, 1, ACT_KEEPER_HOLD, -2400},
        {"a goalkeeper is not held in like a throw-in", -1, 0, 0x4, -1, ACT_KEEPER_HOLD, -2400},
        {"a free kick, 0x8", 600, 0, 0x8, -2, ACT_SET_PIECE_2, 1500},
        {"a free kick, 0x4", 600, 0, 0x4, 2, ACT_SET_PIECE_2, 1500},
        {"a free kick turned both ways at once", 600, 100, 0x4 | 0x8, 100, ACT_SET_PIECE_2, 1500},
        {"a throw-in turned both ways at once", -2040, 200, 0x4 | 0x8, 200},
        {"a goal kick, 0x4", 300, 100, 0x4, 102, ACT_GOAL_KICK, -2600},
        {"a goal kick from the near half stops at a quarter turn", 300, 255, 0x4, 256, ACT_GOAL_KICK, -2600},
        {"and the other way", 300, -255, 0x8, -256, ACT_GOAL_KICK, -2600},
        {"a goal kick from the far half, 0x8", 300, 300, 0x8, 298, ACT_GOAL_KICK, 2600, 1},
        {"a goal kick from the far half is kept out of the forward half turn", 300, 257, 0x8, 256, ACT_GOAL_KICK, 2600,
         1},
    };
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        const bool goalKick = row.action == ACT_GOAL_KICK;
        enginestate.playstate = goalKick ? PlayState::GoalKick : PlayState::ThrowIn;
        if (row.action == ACT_SET_PIECE_2) enginestate.playstate = PlayState::FreeKick;
        matchclock.stepticks = 1;
        MatchPlayer& t = taker(row.side, row.action, row.x, row.z);
        ball.restartspot = t.pos();
        t.team->keeperReleased = false;
        slot = ControlSlot{};
        slot.rawWord = row.keys;
        t.controlSlot = &slot;
        setpieceaim.aimgauge = nullptr;
        setpieceaim.aimactive = nullptr;
        setpieceaim.aimcurve = 0;
        setpieceaim.aimangle = row.angle;
        AIM_update(t);
        EXPECT_EQ(setpieceaim.aimangle, row.turned) << row.name;
        t.controlSlot = nullptr;
    }
    slot = ControlSlot{};
}

}  // namespace
