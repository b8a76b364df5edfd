// How a human taker aims a restart: the limits of his kick direction, where the aim point starts, how the direction is
// held in while he turns it, and the preview of the kick. Each row is worked out by hand from the rules on the
// standard pitch of 4080 by 5664 (half width 2040, half length 2832).
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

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
    };
    // Outside a free kick: gauge / 100 + 0.2, at least 0.3 (below 0.1), at most 1.0 (above 0.8).
    const Row rows[] = {
        {"an empty gauge", 0, 19660},  // 0.3
        {"just under a tenth", 9, 19660}, {"half charged", 50, 0x10000 * 7 / 10},
        {"at four fifths", 80, 0x10000},  {"full", 100, 0x10000},
    };
    for (const Row& row : rows) {
        enginestate.playstate = PlayState::ThrowIn;
        matchclock.stepticks = 1;
        MatchPlayer& t = taker(0, ACT_THROW_IN, -2040, 100);
        t.controlSlot = nullptr;
        const int32_t gauge = row.percent;
        setpieceaim.aimgauge = &gauge;
        setpieceaim.aimangle = 100;
        AIM_update(t);
        EXPECT_NEAR(setpieceaim.aimscale, row.scale, 2) << row.name;
        setpieceaim.aimgauge = nullptr;
    }
}

TEST_F(RestartAiming, TheCurveSetsTheSpinOfThePreview) {
    struct Row {
        const char* name;
        int32_t curve;
        int32_t spin;
    };
    const Row rows[] = {
        {"no curve", 0, 0},
        {"most curve one way", 171, 8192},
        {"most curve the other way", -171, -8192},
        {"half curve", 85, 4072},  // 85 * 8192 / 171 = 4072.05
    };
    for (const Row& row : rows) {
        enginestate.playstate = PlayState::Corner;
        setpieceaim.aimcurve = row.curve;
        setpieceaim.aimangle = 300;
        setpieceaim.aimelevation = 28;
        setpieceaim.aimscale = 0x10000;
        EXPECT_EQ(AIM_preview().spin, row.spin) << row.name;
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
    setpieceaim.aimscale = 0x10000 / 100;
    const AimPreview slower = AIM_preview();
    EXPECT_EQ(slow.vector.length, slower.vector.length);
    EXPECT_EQ(slow.apex, slower.apex);
    setpieceaim.aimscale = 0x10000;  // 48.4 halved: well above 15
    EXPECT_GT(AIM_preview().vector.length, slow.vector.length);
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

}  // namespace
