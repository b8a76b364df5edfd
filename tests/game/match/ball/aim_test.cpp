#include <algorithm>

#include "game/match/ball/kick_aim.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ball/ball_fixture.h"

class Aiming : public BallTest {
protected:
    MatchPlayer& startRestart(PlayState restart, ActionId action, const Vec3& spot, int32_t angle) {
        MatchPlayer& taker = player(0, 4);
        ENG_bindcontrolslot(0, 0, 0, 1);
        enginestate.playstate = enginestate.restartstate = restart;
        ball.restartspot = ball.outposition = spot;
        BALL_place(spot);
        PLAYER_place(taker, spot);
        taker.action = action;
        AIM_start(taker, angle, true);
        return taker;
    }

    void hold(uint32_t keys, MatchPlayer& taker) {
        slot.held = slot.rawWord = keys;
        for (int tick = 0; tick < 600; ++tick) {
            AIM_movepoint(1);
            if (enginestate.aimStage == AimStage::TakerAlone) AIM_update(taker);
        }
    }

    ControlSlot& slot = controlslots[0];
};

TEST_F(Aiming, CyclesTheControlBetweenThrowerAndReceiver) {
    MatchPlayer& taker = startRestart(PlayState::ThrowIn, ACT_THROW_IN, {-pitch.halfwidth, 0, -500}, kQuarterTurn);
    ASSERT_EQ(enginestate.aimStage, AimStage::ReceiverControlled);
    EXPECT_EQ(slot.player, setpieceaim.aimreceiver);
    EXPECT_FALSE(taker.isHuman());

    AIM_cycle(taker);
    EXPECT_EQ(slot.player, &taker);
    EXPECT_EQ(setpieceaim.aimcontrol, &slot);

    AIM_cycle(taker);
    hold(kControlLeft, taker);
    EXPECT_EQ(setpieceaim.aimangle, 469);
    hold(kControlRight, taker);
    EXPECT_EQ(setpieceaim.aimangle, 43);
    EXPECT_GT(AIM_preview().vector.length, 200);

    // With nobody to hand the control to, the receiver's stage is passed over.
    for (MatchPlayer* mate : taker.team->onPitch()) mate->playerflags.assign(PlayerFlag::Down, mate != &taker);
    AIM_cycle(taker);
    EXPECT_EQ(enginestate.aimStage, AimStage::BackWithTaker);
}

TEST_F(Aiming, KeepsACornerOnThePitch) {
    MatchPlayer& taker = startRestart(PlayState::Corner, ACT_SET_PIECE, PITCH_cornerspot({1, 0, 1}), -kQuarterTurn);
    hold(kControlLeft | kControlSkillButton6, taker);
    EXPECT_EQ(setpieceaim.aimangle, -511);
    EXPECT_EQ(setpieceaim.aimcurve, -kMostAimCurve);
    hold(kControlRight, taker);
    EXPECT_EQ(setpieceaim.aimangle, -255);
    EXPECT_EQ(setpieceaim.aimcurve, 0);
    hold(kControlDown, taker);
    EXPECT_EQ(setpieceaim.aimelevation, 57);
    hold(kControlUp, taker);
    EXPECT_EQ(setpieceaim.aimelevation, 9);

    const int32_t weakest = AIM_preview().vector.length;
    const int32_t fullGauge = 100;
    setpieceaim.aimgauge = &fullGauge;
    AIM_update(taker);
    EXPECT_EQ(setpieceaim.aimscale, fixed(1));
    EXPECT_GT(AIM_preview().vector.length, 5 * weakest);
}

TEST_F(Aiming, KeepsAGoalKickForwardsAndOutOfItsOwnArea) {
    MatchPlayer& taker = startRestart(PlayState::GoalKick, ACT_GOAL_KICK, PITCH_goalkickspot({1, 0, -1}), 0);
    hold(kControlRight, taker);
    EXPECT_EQ(setpieceaim.aimangle, kQuarterTurn);

    AIM_returncontrol(taker);
    hold(kControlRight, taker);
    EXPECT_EQ(setpieceaim.aimpoint.z, -pitch.penaltyline);
    hold(kControlLeft, taker);
    EXPECT_TRUE(PITCH_inpenaltyarea(setpieceaim.aimpoint));
}

TEST_F(Aiming, LetsOppositeKeysCancelOut) {
    MatchPlayer& taker = startRestart(PlayState::Corner, ACT_SET_PIECE, PITCH_cornerspot({1, 0, 1}), -300);
    setpieceaim.aimactive = &taker;
    hold(kControlUp | kControlDown | kControlSkillButton6 | kControlSkillButton7, taker);
    EXPECT_EQ(setpieceaim.aimelevation, 28);
    EXPECT_EQ(setpieceaim.aimcurve, 0);
    const int32_t angle = setpieceaim.aimangle;
    hold(kControlLeft | kControlRight, taker);
    EXPECT_EQ(setpieceaim.aimangle, angle);

    AIM_returncontrol(taker);
    const Vec3 point = setpieceaim.aimpoint;
    hold(kControlLeft | kControlRight | kControlUp | kControlDown, taker);
    EXPECT_EQ(setpieceaim.aimpoint, point);
}

TEST_F(Aiming, StartsEachRestartFacingWhereItShould) {
    ASSERT_EQ(matchteams[0].side, 0);
    const int32_t length = pitch.halflength;
    const struct {
        const char* name;
        int team;
        ActionId action;
        Vec3 at;
        int32_t angle;
    } kStarts[] = {
        {"throw-in from the right", 0, ACT_THROW_IN, {2040, 0, 100}, -255},
        {"throw-in from the left", 0, ACT_THROW_IN, {-2040, 0, 100}, 256},
        {"goal kick up the pitch", 0, ACT_GOAL_KICK, {300, 0, -2600}, 0},
        {"goal kick down the pitch", 1, ACT_GOAL_KICK, {300, 0, 2600}, 512},
        {"corner, near right", 0, ACT_SET_PIECE, {2040, 0, length}, -298},
        {"corner, near left", 0, ACT_SET_PIECE, {-2040, 0, length}, 299},
        {"corner, far left", 1, ACT_SET_PIECE, {-2040, 0, -length}, 213},
        {"corner, far right", 1, ACT_SET_PIECE, {2040, 0, -length}, -212},
        {"free kick up the pitch", 0, ACT_SET_PIECE_2, {600, 0, length - 600}, vectorangle(-600, 600)},
        {"free kick down the pitch", 1, ACT_SET_PIECE_2, {600, 0, 600 - length}, vectorangle(-600, -600)},
    };
    for (const auto& start : kStarts) {
        SCOPED_TRACE(start.name);
        MatchPlayer& taker = player(start.team, 4);
        PLAYER_place(taker, start.at);
        taker.action = start.action;
        setpieceaim.aimscale = 0;
        AIM_begin(taker);
        EXPECT_EQ(setpieceaim.aimangle, start.angle);
        EXPECT_EQ(taker.mover.desiredFacing, start.angle);
    }
    MatchPlayer& keeper = player(1, 0);
    keeper.action = ACT_KEEPER_HOLD;
    AIM_begin(keeper);
    EXPECT_EQ(setpieceaim.aimangle, 512);
    EXPECT_EQ(setpieceaim.aimscale, fixed(40));
}

TEST_F(Aiming, SuggestsAPointToAimAtForEachRestart) {
    const int32_t length = pitch.halflength;
    const int32_t wide = pitch.halfwidth - 240;
    const struct {
        const char* name;
        PlayState restart;
        int team;
        Vec3 ball;
        Vec3 taker;
        Vec3 point;
    } kRestarts[] = {
        {"throw-in on the right", PlayState::ThrowIn, 0, {2045, 0, 700}, {2040, 0, 700}, {wide, 0, 700}},
        {"throw-in on the left", PlayState::ThrowIn, 0, {-2045, 0, -300}, {-2040, 0, -300}, {-wide, 0, -300}},
        {"corner on the right", PlayState::Corner, 0, {2040, 0, length}, {2040, 0, length}, {0, 0, length - 384}},
        {"corner on the left", PlayState::Corner, 0, {-2040, 0, length}, {-2040, 0, length}, {-wide, 0, length - 384}},
        {"corner at the other end", PlayState::Corner, 1, {2040, 0, -length}, {2040, 0, -length}, {0, 0, 384 - length}},
        {"free kick far out", PlayState::FreeKick, 0, {500, 0, 1000}, {500, 0, 1000}, {180, 0, 1320}},
        {"free kick close in",
         PlayState::FreeKick,
         1,
         {-100, 0, 132 - length},
         {-100, 0, 132 - length},
         {0, 0, -length}},
        {"goal kick", PlayState::GoalKick, 0, {300, 0, -2600}, {300, 0, -2600}, pitch.centrespot},
    };
    for (const auto& restart : kRestarts) {
        SCOPED_TRACE(restart.name);
        MatchPlayer& taker = player(restart.team, 4);
        enginestate.playstate = restart.restart;
        BALL_place(restart.ball);
        ball.outposition = restart.ball;
        PLAYER_place(taker, restart.taker);
        AIM_defaultpoint(taker);
        EXPECT_EQ(setpieceaim.aimpoint, restart.point);
    }
}

TEST_F(Aiming, RunsUpBehindTheBallAsItWillBend) {
    const struct {
        const char* name;
        PlayState restart;
        ActionId action;
        Vec3 spot;
        int32_t angle;
        int32_t curve;
        int32_t runUp;
        int32_t direction;
    } kRunUps[] = {
        {"corner", PlayState::Corner, ACT_SET_PIECE, PITCH_cornerspot({1, 0, 1}), -300, 40, 80, -300 - 20 + 512},
        // This corner's aim is kept within -511..-255, and so is the way the ball sets off, half the bend off the
        // aim; a bend that would set it off beyond a limit is eased until it sets off at that limit.
        {"corner bending out, setting off a unit inside the limit", PlayState::Corner, ACT_SET_PIECE,
         PITCH_cornerspot({1, 0, 1}), -280, -48, 80, -280 + 24 + 512},
        {"corner bending out, setting off 5 inside the limit", PlayState::Corner, ACT_SET_PIECE,
         PITCH_cornerspot({1, 0, 1}), -280, -40, 80, -280 + 20 + 512},
        {"corner bending in, setting off 11 inside the other limit", PlayState::Corner, ACT_SET_PIECE,
         PITCH_cornerspot({1, 0, 1}), -470, 60, 80, -470 - 30 + 512},
        {"corner bending out, past the limit", PlayState::Corner, ACT_SET_PIECE, PITCH_cornerspot({1, 0, 1}), -280, -60,
         80, -255 + 512},
        {"corner bending in, setting off at the other limit", PlayState::Corner, ACT_SET_PIECE,
         PITCH_cornerspot({1, 0, 1}), -495, 32, 80, -511 + 512},
        {"corner bending in, past the other limit", PlayState::Corner, ACT_SET_PIECE, PITCH_cornerspot({1, 0, 1}), -495,
         40, 80, -511 + 512},
        {"free kick", PlayState::FreeKick, ACT_SET_PIECE_2, {300, 0, 600}, 100, 40, 160, 100 - 20 + 512},
        {"goal kick bending in", PlayState::GoalKick, ACT_GOAL_KICK, {300, 0, -2600}, 100, 40, 160, 100 + 398},
        {"goal kick bending out", PlayState::GoalKick, ACT_GOAL_KICK, {300, 0, -2600}, 100, -40, 160, 100 + 626},
    };
    for (const auto& runUp : kRunUps) {
        SCOPED_TRACE(runUp.name);
        MatchPlayer& taker = startRestart(runUp.restart, runUp.action, runUp.spot, runUp.angle);
        setpieceaim.aimcurve = runUp.curve;
        slot.held = slot.rawWord = 0;
        AIM_update(taker);
        EXPECT_EQ(taker.mover.target, pointatangle(runUp.spot, runUp.runUp, runUp.direction));
        EXPECT_EQ(taker.mover.desiredFacing, runUp.angle);
    }

    // Once the control is back with him, he lines up for the point, bent by the curve that he dials in.
    MatchPlayer& taker = startRestart(PlayState::FreeKick, ACT_SET_PIECE_2, {300, 0, 600}, 0);
    enginestate.aimStage = AimStage::BackWithTaker;
    setpieceaim.aimpoint = {800, 0, 1400};
    slot.rawWord = kControlRight;
    AIM_turntaker(taker);
    EXPECT_EQ(setpieceaim.aimcurve, -2);
    const int32_t aim = foldangle(vectordirection(ball.position, setpieceaim.aimpoint) + 2);
    EXPECT_EQ(taker.mover.target, pointatangle(ball.position, 80, aim + 512));
    EXPECT_EQ(taker.mover.desiredFacing, aim);
    slot.rawWord = kControlLeft;
    AIM_turntaker(taker);
    EXPECT_EQ(setpieceaim.aimcurve, 0);

    // While the receiver has the control, his keys bend the throw and the thrower faces him.
    MatchPlayer& thrower = startRestart(PlayState::ThrowIn, ACT_THROW_IN, {-pitch.halfwidth, 0, -500}, kQuarterTurn);
    ASSERT_EQ(slot.player, setpieceaim.aimreceiver);
    slot.rawWord = kControlRight;
    AIM_turntaker(thrower);
    EXPECT_EQ(setpieceaim.aimcurve, -2);
    EXPECT_EQ(thrower.mover.desiredFacing,
              foldangle(vectordirection(ball.position, setpieceaim.aimreceiver->pos()) + 2));
}

TEST_F(Aiming, PreviewsTheKickAsAimed) {
    const struct {
        const char* name;
        PlayState restart;
        int32_t scale;
        int32_t elevation;
        int32_t curve;
        int32_t speed;
    } kKicks[] = {
        {"full power, steep", PlayState::Corner, fixed(1), 57, 171, fixed(50) - 57 * fixed(5) / 85},
        {"a weak throw", PlayState::ThrowIn, fixed(0.3), 9, -85, fixed(15)},
        {"a long throw", PlayState::ThrowIn, fixed(1), 30, 0, (fixed(50) - 30 * fixed(5) / 85) / 2},
        {"flat", PlayState::FreeKick, fixed(0.5), 0, 10, fixed(25)},
    };
    for (const auto& kick : kKicks) {
        SCOPED_TRACE(kick.name);
        enginestate.playstate = kick.restart;
        setpieceaim.aimangle = 200;
        setpieceaim.aimscale = kick.scale;
        setpieceaim.aimelevation = kick.elevation;
        setpieceaim.aimcurve = kick.curve;
        int32_t upward = 0;
        int32_t level = 0;
        getsincos(kick.elevation, upward, level);
        const KickLanding landing =
            KICK_landingpoint(200, fixmul(kick.speed, level), std::max(fixmul(kick.speed, upward), 6553));
        const AimPreview preview = AIM_preview();
        EXPECT_EQ(preview.vector.length, landing.vector.length);
        EXPECT_EQ(preview.apex, landing.apex);
        EXPECT_EQ(preview.spin, kick.curve * 8192 / 171);
    }
}

TEST_F(Aiming, KeepsEveryCornerWithinItsQuadrant) {
    constexpr struct {
        int32_t x;
        int32_t z;
        int32_t lowest;
        int32_t highest;
    } kCorners[] = {{1, 1, -511, -255}, {-1, 1, 256, 512}, {-1, -1, 0, 256}, {1, -1, -255, 0}};
    for (const auto& corner : kCorners) {
        SCOPED_TRACE(testing::Message() << corner.x << ", " << corner.z);
        MatchPlayer& taker = startRestart(PlayState::Corner, ACT_SET_PIECE, PITCH_cornerspot({corner.x, 0, corner.z}),
                                          (corner.lowest + corner.highest) / 2);
        hold(kControlLeft, taker);
        const int32_t oneWay = setpieceaim.aimangle;
        hold(kControlRight, taker);
        EXPECT_EQ(std::min(oneWay, setpieceaim.aimangle), corner.lowest);
        EXPECT_EQ(std::max(oneWay, setpieceaim.aimangle), corner.highest);
    }
}

// A goalkeeper with the ball in his hands turns his aim with the keys as a thrower does from the left touch line
// while he stands at x 0 or left of it, and the other way right of it.
TEST_F(Aiming, TurnsAKeepersAimByHisSideOfThePitch) {
    for (const auto& [x, turn] : {std::pair{-1, 1}, std::pair{0, 1}, std::pair{1, -1}}) {
        SCOPED_TRACE(x);
        MatchPlayer& keeper = startRestart(PlayState::GoalKick, ACT_KEEPER_HOLD, {x, 0, -2600}, 0);
        const int32_t before = setpieceaim.aimangle;
        hold(kControlLeft, keeper);
        EXPECT_EQ(setpieceaim.aimangle, foldangle(before + turn * 600));
    }
}

// From behind the ball at a free kick the keys turn the aim twice as fast as from a touch line: left by two a tick.
TEST_F(Aiming, TurnsAFreeKickTwiceAsFast) {
    MatchPlayer& taker = startRestart(PlayState::FreeKick, ACT_SET_PIECE_2, {600, 0, 1500}, 0);
    const int32_t before = setpieceaim.aimangle;
    hold(kControlLeft, taker);
    EXPECT_EQ(setpieceaim.aimangle, foldangle(before - 2 * 600));
}
