/*
 * Drives the aiming of restarts with simulated key presses and checks where the angle, elevation,
 * curve and target point come to rest, then compares the previewed flight with one worked out
 * separately. The key-driven tests set up a restart through the fixture, hold keys for many ticks
 * and read the shared setpieceaim state. That state carries over from one hold to the next within
 * a test, so the order of the holds matters. The preview test uses no keys and writes its inputs
 * straight into that state.
 */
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
    // AIM_start comes last, so that the play state, the ball, the taker's place and his action are
    // set when aiming begins.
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

    // Callers check end stops, not rates: 600 ticks give a value time to reach its limit. The keys
    // replace those of the previous hold.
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
    // The limits lie evenly about the starting quarter turn: 256 + 213 = 469 and 256 - 213 = 43.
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
    // The start of -256 points along the goal line and -512 would point down the touch line, so
    // the range from -511 to -255 spans the corner's quarter.
    EXPECT_EQ(setpieceaim.aimangle, -511);
    EXPECT_EQ(setpieceaim.aimcurve, -kMostAimCurve);
    hold(kControlRight, taker);
    EXPECT_EQ(setpieceaim.aimangle, -255);
    // The curve is back at 0 because this hold leaves out the skill button.
    EXPECT_EQ(setpieceaim.aimcurve, 0);
    hold(kControlDown, taker);
    EXPECT_EQ(setpieceaim.aimelevation, 57);
    hold(kControlUp, taker);
    EXPECT_EQ(setpieceaim.aimelevation, 9);

    // Read before the gauge is attached, as the baseline for the full kick.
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

    // From here the keys move the target point instead of the angle.
    AIM_returncontrol(taker);
    hold(kControlRight, taker);
    EXPECT_EQ(setpieceaim.aimpoint.z, -pitch.penaltyline);
    hold(kControlLeft, taker);
    EXPECT_TRUE(PITCH_inpenaltyarea(setpieceaim.aimpoint));
}

TEST_F(Aiming, LetsOppositeKeysCancelOut) {
    // -300 lies inside the corner's range, so a key that did not cancel would have room to move
    // the angle.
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

TEST_F(Aiming, PreviewsTheKickAsAimed) {
    const struct {
        const char* name;
        PlayState restart;
        int32_t scale;
        int32_t elevation;
        int32_t curve;
        // The smaller of 50 times the scale and a cap of 50 less elevation * 5 / 85, the cap being
        // halved for a throw-in. The weak throw gives 15, under its cap of about 24.7; the long
        // one would give 50 and is cut to about 24.1.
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
        // The upward speed has a floor of 6553, about 0.1 in 16.16, which only the flat kick
        // meets: its sine is 0.
        const KickLanding landing =
            KICK_landingpoint(200, fixmul(kick.speed, level), std::max(fixmul(kick.speed, upward), 6553));
        const AimPreview preview = AIM_preview();
        EXPECT_EQ(preview.vector.length, landing.vector.length);
        EXPECT_EQ(preview.apex, landing.apex);
        // A curve of 171 gives 8192, or 0.125 in 16.16; -85 gives -4072, as the division truncates
        // towards zero.
        EXPECT_EQ(preview.spin, kick.curve * 8192 / 171);
    }
}
