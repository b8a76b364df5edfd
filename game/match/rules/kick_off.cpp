// The kick-off: its taker taps the ball forward, and his partner plays it back into their own half.
#include "game/match/ai/move_sequence.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/bindings.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "game/match/motion/move_table.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/taker_steps.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// The values must stay 0 and 1, because walkToCentreSpot draws the style with matchrandom() & 1.
enum KickOffStyle { FootByBall, StandingBeside };

constexpr std::array kFootByBall = {MoveSequenceEntry{.move = MoveId::KickOffFootByBall, .flag = SequenceFlag::Last}};
constexpr StrikeStyle kGroundPass = {StrikeKind::GroundPass, StrikeMotion::Pass};

constexpr int32_t kPassButton = 1;
constexpr int32_t kShootButton = 2;

constexpr int32_t kPoseAfter = 15;
constexpr int32_t kKickReach = 132;
constexpr int32_t kLongestApproach = 2 * kTicksPerSecond;
constexpr int32_t kLongestHumanWait = 30 * kTicksPerSecond;
constexpr int32_t kLeastForward = 16;
constexpr int32_t kTapWithoutPartner = 288;
constexpr int32_t kTapHeight = 8;

constexpr int32_t kPartnerAside = 128;
constexpr int32_t kPartnerBehindLine = 16;
constexpr int32_t kLongestWaitForTaker = 10 * kTicksPerSecond;
constexpr int32_t kPartnerReach = 64;
constexpr int32_t kOpponentsHoldOff = 2 * kTicksPerSecond;

// Keeps him on the side of the ball he comes from and six units behind it: with the spot at 0,
// forward() at 1 and the taker at x = -500, the place is x = -32, z = -6.
Vec3 standingPlace(const MatchPlayer& taker) {
    return ball.restartspot + Vec3{taker.pos().x < 0 ? -32 : 32, 0, -6 * taker.team->forward()};
}

// Works back from the animation: the displacement from his root at the start to the ball at
// contact tells how far from the spot, and in which direction, he has to stand for his foot to
// meet the ball. The direction is kept in actionarg1 because strikePose needs it after the walk.
Vec3 footByBallPlace(MatchPlayer& taker) {
    const MoveDisplacement reach = ANIM_rowdisplacement(MoveId::KickOffFootByBall, MoveTime::Start, MoveTime::Contact,
                                                        MovePoint::Root, MovePoint::Ball);
    taker.actionarg1 = reach.direction;  // for the pose
    const int32_t direction = reach.direction + (taker.team->side == 0 ? kHalfTurn : 0);
    return pointatangle(ball.restartspot, reach.distance, direction) + Vec3{16, 0, 0};
}

void walkToCentreSpot(MatchPlayer& taker) {
    // Without the animation row only StandingBeside can be used, so nothing is drawn.
    enginestate.kickStyle = ANIM_rowavailable(MoveId::KickOffFootByBall) ? matchrandom() & 1 : StandingBeside;
    // Zero means that the pose has not been started; strikePose raises it so that the sequence
    // starts once.
    enginestate.secondStyle = 0;
    endSkip();
    BALL_takepossession(taker, false);
    LOCO_place(taker.mover, Vec3(taker.pos()));
    SIDE_takecontrol(taker);
    setPositioning(taker, true);
    PLAYER_moveto(taker, enginestate.kickStyle == FootByBall ? footByBallPlace(taker) : standingPlace(taker));
}

// False until he has struck his pose, if his style has one.
bool strikePose(MatchPlayer& taker) {
    if (enginestate.kickStyle != FootByBall || enginestate.secondStyle != 0) return true;
    if (taker.steptimer < kPoseAfter) return false;
    holdFacing(taker, taker.team->side == 0 ? 1 - kQuarterTurn : kQuarterTurn);
    // Turning back by the reach's direction brings the foot to the ball: with the ball at angle
    // 1000 and a reach of 200 the move starts at heading 800.
    MOVESEQ_start(taker, taker.mover.ballAngle - taker.actionarg1, kFootByBall);
    ++enginestate.secondStyle;
    return true;
}

// A computer taker has to pause first. The distance to the ball holds either kind back only for
// the first two seconds, so a taker who cannot get within reach does not block the match. After
// that the computer kicks, while a human has to hold pass or shoot; outside training his wait ends
// after thirty seconds.
bool readyToKickOff(const MatchPlayer& taker) {
    if (!taker.isHuman() && !hasPaused(taker)) return false;
    if (taker.mover.toBall.length > kKickReach && taker.steptimer < kLongestApproach) return false;
    if (!taker.isHuman() || (!inTraining() && taker.steptimer >= kLongestHumanWait)) return true;
    // Computer takers have returned by now, so the control slot is read for humans only.
    const ControlSlot& slot = *taker.controlSlot;
    return slot.held & (buttonMask(slot.controlSet, kPassButton) | buttonMask(slot.controlSet, kShootButton));
}

// Aims a little ahead of the receiver, or along the taker's facing if there is none. With
// forward() at 1, the ball at z = 0 and the partner at z = -16, the tap comes to -16 + 16 = 0.
// That is less than 4, so z is raised to 16 and the ball still goes forward.
PlanarVector tapTo(const MatchPlayer& taker, const MatchPlayer* receiver) {
    const int32_t forward = taker.team->forward();
    Vec3 tap = receiver ? receiver->pos() + Vec3{0, 0, kLeastForward * forward} - ball.position
                        : offsetatangle(kTapWithoutPartner, taker.mover.facing);
    if (tap.z * forward < 4) tap.z = kLeastForward * forward;
    return vectorbearing({}, tap);
}

void kickOff(MatchPlayer& taker) {
    const MatchTeam& team = *taker.team;
    COMMENT_kickoff();
    TOUCHLOG_reset();
    // Passing the taker's own position number keeps the search from finding him.
    MatchPlayer* const receiver = SIDE_nearest(taker.pos(), team, taker.position);
    if (receiver) SIDE_takecontrol(*receiver);
    if (team.playerCount > 1) enginestate.lastRestartKicker = &taker;
    STRIKE_queuevector(taker, tapTo(taker, receiver), std::nullopt, kTapHeight, kAnyTargetHeight, 0, kGroundPass);
    startKick(taker);
}

void joinTaker(MatchPlayer& partner) {
    if (inOpenPlay()) return PLAYER_endaction(partner);
    setPositioning(partner, true);
    // He stays in this step until the team has a key player, and gives up after ten seconds
    // without one.
    if (const MatchPlayer* const taker = partner.team->keyPlayer) {
        // Uses where the taker is heading, not where he is now, so that both can walk at once. A
        // taker bound for x = 32 puts the partner at x = -128, on the other side of the ball.
        const int32_t x = taker->mover.activeTarget().x > 0 ? -kPartnerAside : kPartnerAside;
        PLAYER_moveto(partner, {x, 0, -kPartnerBehindLine * partner.team->forward()});
        advanceAction(partner);
    } else if (partner.steptimer >= kLongestWaitForTaker) {
        PLAYER_endaction(partner);
    }
}

// For a pitch 2400 long the third is 800, so the depth runs from 200 to 599: behind the halfway
// line but well short of the goal line at 1200.
Vec3 somewhereInOwnHalf(const MatchTeam& team) {
    const int32_t third = pitch.length / 3;
    const int32_t depth = third / 4 + matchrandom() % (third / 2);
    return {matchrandom() % pitch.width - pitch.halfwidth, 0, -depth * team.forward()};
}

// Gives the partner the time to turn and pass.
void holdOffOpponents(const MatchTeam& opponents) {
    int32_t skip = kNobody;
    // The second round skips the opponent found in the first. A human is not held, and meeting one
    // ends the search, so if he is the nearest nobody is held.
    for (int held = 0; held < 2; ++held) {
        MatchPlayer* const nearest = SIDE_nearesttoball(opponents, skip);
        if (!nearest || nearest->isHuman()) return;
        nearest->thinkdelay = kOpponentsHoldOff;
        PLAYER_setaction(*nearest, ACT_STAND, {.runNow = true});
        skip = nearest->position;
    }
}

void playBallBack(MatchPlayer& partner) {
    MatchTeam& team = *partner.team;
    if (partner.mover.toBall.length > kPartnerReach) LOCO_setwaypoint(partner.mover, ball.position);
    BALL_takepossession(partner, false);
    MatchPlayer* const nearest = SIDE_nearest(somewhereInOwnHalf(team), team, kNobody);
    // The partner himself may be nearest to the random point. An earlier passTarget is then kept,
    // and if there is none he dribbles instead of passing.
    if (nearest != &partner) team.passTarget = nearest;
    if (!team.passTarget) return PLAYER_setaction(partner, ACT_DRIBBLE);

    const PlanarVector pass = vectorbearing(partner.pos(), team.passTarget->pos());
    // Reached only when there is a target, so a dribbling partner gets no such help.
    holdOffOpponents(*team.opponents);
    STRIKE_queuevector(partner, pass, std::nullopt, pass.length / 16, kAnyTargetHeight, 0, kGroundPass);
    startKick(partner);
}

}  // namespace

void ACT_KICKOFF_handler(MatchPlayer& taker) {
    enum Step { SettingOff, Walking, AwaitingWhistle, Ready, Kicking };
    if (inOpenPlay() || restartCalledOff(PlayState::KickOff)) return PLAYER_endaction(taker);
    skipIfWanted();
    switch (taker.actionstep) {
        case SettingOff: walkToCentreSpot(taker); return advanceAction(taker);
        case Walking:
            SIDE_takecontrol(taker);
            if (taker.mover.toTarget.length <= kTakerArrived) advanceAction(taker);
            return;
        case AwaitingWhistle:
            if (!strikePose(taker)) return;
            setPositioning(taker, false);
            if (!playersAreHeld()) advanceAction(taker);
            return;
        case Ready:
            if (readyToKickOff(taker)) advanceAction(taker);
            return;
        case Kicking: return kickOff(taker);
    }
}

// Unlike the taker he does not stop when open play begins, since that is his cue to receive the
// tap.
void ACT_KICKOFF_PARTNER_handler(MatchPlayer& partner) {
    enum Step { SettingOff, Walking, AwaitingTap, Receiving };
    if (restartCalledOff(PlayState::KickOff)) return PLAYER_endaction(partner);
    switch (partner.actionstep) {
        case SettingOff: return joinTaker(partner);
        case Walking:
            if (partner.mover.toTarget.length > kTakerArrived) return;
            setPositioning(partner, false);
            advanceAction(partner);
            [[fallthrough]];
        case AwaitingTap:
            if (!inOpenPlay()) return;
            // A human partner goes to the ball but decides for himself what to do with it; the
            // computer plays it back on the next call.
            return partner.isHuman() ? PLAYER_setaction(partner, ACT_FETCH_BALL) : advanceAction(partner);
        case Receiving: return playBallBack(partner);
    }
}
