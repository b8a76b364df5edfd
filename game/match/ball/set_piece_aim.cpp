/*
 * Keeps the aim of a restart, from the moment the taker gets the ball until it is kicked.
 * AIM_start sets the stage, the aim point and the starting values; AIM_update then reads the
 * taker's controls and turns the angle, curl, elevation and run-up by the kind of restart. Control
 * can pass between the taker and a receiver near the aim point, and AIM_movepoint moves that point
 * only while the taker's side holds it. The state is shared through setpieceaim and enginestate,
 * and AIM_preview turns it into a landing point without changing it.
 */
#include "game/match/ball/set_piece_aim.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/kick_aim.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/events.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "game/match/player/actions.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// The rows come in pairs by the sign of x or by the team's end; the corners go round the pitch.
constexpr size_t kThrowInRows = 0;
constexpr size_t kKeeperRows = 2;
constexpr size_t kFreeKickRows = 4;
constexpr size_t kCornerRows = 6;
// Each row is the initial angle, then the lowest and the highest. AIM_limits hands out references
// to these rows and AIM_begin recognises a row by its address, so they must not be copied.
constexpr std::array<AimLimits, 10> AIMLIMITS = {{
    {-255, -511, 0},
    {256, 0, 512},
    {0, -255, 256},
    {512, 256, 768},
    {0, 0, 1024},
    {512, 0, 1024},
    {-298, -511, -255},
    {299, 256, 512},
    {213, 0, 256},
    {-212, -255, 0},
}};

constexpr int32_t kSharpestThrow = 43;  // from the touch line

constexpr int32_t kStartingElevation = 28;
constexpr int32_t kStartingGoalKickElevation = 43;
constexpr int32_t kLowestElevation = 9;
constexpr int32_t kLowestGoalKickElevation = 26;
constexpr int32_t kHighestElevation = 57;

constexpr int32_t kWeakestPower = 19660;  // 0.3
constexpr int32_t kKeeperPower = 40 << 16;

constexpr int32_t kStickScale = 4;
constexpr int32_t kAimPointSpeed = 16;
constexpr int32_t kAimPointMargin = 32;
constexpr int32_t kShortRunUp = 80;
constexpr int32_t kLongRunUp = 160;
constexpr int32_t kGoalKickRunUpAngle = 114;

// A goal kick must clear the opponents waiting outside the area: it alone has a higher floor to its elevation, a
// stronger gauge and an aim point kept out of the area.
bool atGoalKick() {
    return enginestate.playstate == PlayState::GoalKick;
}

// +1, -1 or 0; the first bit wins when both are held.
int32_t keyAxis(uint32_t word, uint32_t negativeBit, uint32_t positiveBit) {
    if (word & negativeBit) return -1;
    return (word & positiveBit) ? 1 : 0;
}

// +1, -1 or 0; two opposite keys held together cancel out.
int32_t keyBalance(uint32_t word, uint32_t negativeBit, uint32_t positiveBit) {
    return ((word & positiveBit) ? 1 : 0) - ((word & negativeBit) ? 1 : 0);
}

// The taker's action does not matter here, only his team and the aim point, so the point has to be
// set first.
MatchPlayer* nearestToAimPoint(const MatchPlayer& taker) {
    return SIDE_nearestcontrollable(setpieceaim.aimpoint, *taker.team, taker.position);
}

// Refuses, and changes nothing, if there is nobody suitable, if a human already controls him or if
// he is the goalkeeper. The caller decides what a refusal means for the stage.
bool giveControlToReceiver(MatchPlayer& taker, bool announce) {
    MatchPlayer* const receiver = nearestToAimPoint(taker);
    if (receiver == nullptr || receiver->isHuman() || receiver->isGoalkeeper()) return false;
    setpieceaim.aimreceiver = receiver;
    switchcontrol(&taker, receiver);
    AIM_setreceiverpointer(receiver);
    if (announce) EVT_raise(MatchEvent::AimReceiverChosen);
    return true;
}

void takeControlBack(MatchPlayer& taker) {
    enginestate.aimStage = AimStage::BackWithTaker;
    // Control is switched before the receiver is forgotten, and the taker's slot is read only
    // after the switch.
    switchcontrol(setpieceaim.aimreceiver, &taker);
    setpieceaim.aimreceiver = nullptr;
    setpieceaim.aimactive = nullptr;
    AIM_setcontrol(taker.controlSlot);
    EVT_raise(MatchEvent::AimPointMoves);
}

// The gauge is a percentage, and a fifth is added to it: 50 gives about 0.7, and 0 gives 0.2,
// which is raised to 0.3. At a goal kick half is added, so 0 gives 0.5 and anything from 50 up
// gives full power.
int32_t powerFromGauge(int32_t percentage) {
    constexpr int32_t kFifth = 0x3333;
    const int32_t charge = fixdiv(percentage, 100);
    if (atGoalKick()) return std::clamp(charge + kFixedOne / 2, kFixedOne / 2, kFixedOne);
    return std::clamp(charge + kFifth, kWeakestPower, kFixedOne);
}

// What the taker's controls ask for in this step. Keys count unturned, so that they do not change with the camera.
// Each key takes effect on its own, up to its limit, so opposite keys held together only cancel away from the limits.
struct AimInput {
    bool analogue = false;
    int32_t raise = 0;  // the stick's forward deflection, or the key that raises
    int32_t lower = 0;
    int32_t turn = 0;  // the stick's sideways deflection, or +1 for left and -1 for right
    int32_t curlLeft = 0;
    int32_t curlRight = 0;
};

AimInput readAimInput(const ControlSlot& slot) {
    // Input is multiplied by the ticks in this step, so the aim moves at the same rate whatever
    // the step's length.
    const int32_t ticks = matchclock.stepticks;
    AimInput input{.analogue = slot.analogue};
    if (slot.held & kControlSkillButton6) input.curlLeft = 2 * ticks;
    if (slot.held & kControlSkillButton7) input.curlRight = 2 * ticks;
    if (slot.analogue) {
        const StickVector stick = CTRL_stickvector(slot, kStickScale);
        // The stick can be pulled both ways, so raise may be negative and lower stays 0.
        input.raise = ticks * stick.y;
        input.turn = ticks * stick.x;
    } else {
        input.turn = ticks * keyBalance(slot.rawWord, kControlRight, kControlLeft);
        // Turning keys leave the elevation alone.
        if ((slot.rawWord & (kControlLeft | kControlRight)) == 0) {
            // Down raises the aim and up lowers it.
            if (slot.rawWord & kControlDown) input.raise = ticks;
            if (slot.rawWord & kControlUp) input.lower = ticks;
        }
    }
    return input;
}

void addCurl(int32_t curl) {
    setpieceaim.aimcurve = std::clamp(setpieceaim.aimcurve + curl, -kMostAimCurve, kMostAimCurve);
}

// Two calls instead of one sum, so each is clamped by itself. At the left limit with both keys
// held, the left does nothing and the right still moves the curl back by 2 a tick.
void addCurl(const AimInput& input) {
    addCurl(-input.curlLeft);
    addCurl(input.curlRight);
}

// From the touch lines, which way a key or the stick turns the aim depends on the side of the pitch.
int32_t turnFromTouchLine(const MatchPlayer& taker, const AimInput& input) {
    // The stick keeps its sign where x is positive and the keys keep theirs where it is not; the
    // other two cases are reversed.
    return (taker.pos().x > 0) == input.analogue ? input.turn : -input.turn;
}

void aimThrowIn(const MatchPlayer& taker, const AimInput& input) {
    const int32_t inwards = taker.pos().x > 0 ? -1 : 1;
    const int32_t angle = setpieceaim.aimangle + turnFromTouchLine(taker, input);
    // Angles into the pitch are negative where x is positive, so the angle is mirrored, clamped as
    // a positive one and mirrored back. At that side -20 becomes 20, is raised to 43 and ends as
    // -43.
    setpieceaim.aimangle = inwards * std::clamp(inwards * angle, kSharpestThrow, kHalfTurn - kSharpestThrow);
}

void aimCorner(MatchPlayer& taker, const AimInput& input) {
    SetPieceAim& aim = setpieceaim;
    aim.aimlimits = &AIM_limits(taker);
    aim.aimangle =
        std::clamp(aim.aimangle + turnFromTouchLine(taker, input), aim.aimlimits->lowest, aim.aimlimits->highest);
    // The ball sets off half the curl away from the aim, and that direction has to stay within the
    // limits as well, so the curl is cut to what fits. With limits of 0 to 256, an angle of 250
    // and a curl of -40, it would set off at 270; 256 is allowed, and the curl becomes -12.
    const int32_t setOff = aim.aimangle - aim.aimcurve / 2;
    const int32_t allowed = std::clamp(setOff, aim.aimlimits->lowest, aim.aimlimits->highest);
    if (allowed != setOff) aim.aimcurve = 2 * (aim.aimangle - allowed);
    // Added after the cut, so new curl is checked against the limits in the next update.
    addCurl(input);
    // Half a turn from the direction the ball will set off in, which puts the taker behind it.
    PLAYER_moveto(taker, pointatangle(ball.restartspot, kShortRunUp, aim.aimangle - aim.aimcurve / 2 + kHalfTurn));
}

void turnFromBehindBall(const AimInput& input) {
    // From behind the ball the keys turn the aim the other way and twice as fast as they do from a
    // touch line.
    setpieceaim.aimangle = foldangle(setpieceaim.aimangle + (input.analogue ? input.turn : -2 * input.turn));
    addCurl(input);
}

void aimFreeKick(MatchPlayer& taker, const AimInput& input) {
    turnFromBehindBall(input);
    const int32_t behind = setpieceaim.aimangle - setpieceaim.aimcurve / 2 + kHalfTurn;
    PLAYER_moveto(taker, pointatangle(ball.restartspot, kLongRunUp, behind));
}

void aimGoalKick(MatchPlayer& taker, const AimInput& input) {
    turnFromBehindBall(input);
    int32_t& angle = setpieceaim.aimangle;
    // Angle 0 points towards positive z, so a kick from the negative end is backwards beyond a
    // quarter turn and one from the positive end within it. The angle is then held square to the
    // pitch on the side it was already on.
    const bool backwards = taker.pos().z < 0 ? std::abs(angle) > kQuarterTurn : std::abs(angle) < kQuarterTurn;
    if (backwards) angle = angle < 0 ? -kQuarterTurn : kQuarterTurn;
    // The run-up starts off the line of the kick, and the sign of the curl chooses the side. No
    // curl counts as negative.
    const int32_t approach = setpieceaim.aimcurve <= 0 ? kGoalKickRunUpAngle : -kGoalKickRunUpAngle;
    PLAYER_moveto(taker, pointatangle(ball.restartspot, kLongRunUp, angle + kHalfTurn + approach));
}

void lineUpBehindBall(MatchPlayer& kicker, const Vec3& target) {
    // The whole curl is taken off here, where the other run-ups take half of it.
    const int32_t angle = foldangle(vectordirection(ball.position, target) - setpieceaim.aimcurve);
    const int32_t runUp = kicker.action == ACT_SET_PIECE_2 ? kShortRunUp : kLongRunUp;
    PLAYER_moveto(kicker, pointatangle(ball.position, runUp, angle + kHalfTurn));
    kicker.mover.desiredFacing = angle;
}

// Whole units a tick. Up and down move the point along x, left and right along z, and the stick's
// deflection is divided by 8.
Vec3 aimPointStep(const ControlSlot& slot) {
    if (slot.analogue) return {slot.analogueX >> 3, 0, slot.analogueZ >> 3};
    return {kAimPointSpeed * keyBalance(slot.held, kControlDown, kControlUp), 0,
            kAimPointSpeed * keyBalance(slot.held, kControlRight, kControlLeft)};
}

}  // namespace

// The slot and the side go together: AIM_movepoint needs both to be set before it moves anything.
void AIM_setcontrol(ControlSlot* control) {
    setpieceaim.aimcontrol = control;
    enginestate.aimSide = AimSide::TakerMovesPoint;
}

void AIM_clearcontrol() {
    setpieceaim.aimcontrol = nullptr;
    enginestate.aimSide = AimSide::None;
}

void AIM_setreceiverpointer(MatchPlayer* receiver) {
    enginestate.controlledReceiver = receiver;
    // Stops AIM_movepoint even if a control slot is still remembered.
    enginestate.aimSide = AimSide::ReceiverHoldsControl;
}

void AIM_reset() {
    enginestate.aimStage = AimStage::Idle;
    AIM_clearcontrol();
    setpieceaim.aimactive = nullptr;
}

void AIM_start(MatchPlayer& taker, int32_t angle, bool announce) {
    // Once play has left the state the restart began in, there is nothing to aim.
    if (enginestate.playstate != enginestate.restartstate) return;
    SetPieceAim& aim = setpieceaim;
    taker.steptimer = 0;
    // The receiver chosen below is the one nearest to this point.
    AIM_defaultpoint(taker);
    BALL_takepossession(taker, false);
    aim.aimtaker = &taker;
    aim.aimreceiver = nearestToAimPoint(taker);
    SIDE_takecontrol(taker);

    if (taker.isHuman() && enginestate.playstate == PlayState::ThrowIn) {
        // The stage is set before the attempt and stays even if no receiver can be given control.
        enginestate.aimStage = AimStage::ReceiverControlled;
        giveControlToReceiver(taker, announce);
    } else {
        enginestate.aimStage = AimStage::TakerAlone;
        AIM_clearcontrol();
        if (announce) EVT_raise(MatchEvent::AimTakerAlone);
    }

    aim.aimangle = angle;
    aim.aimactive = nullptr;
    aim.aimcurve = 0;
    aim.aimelevation = atGoalKick() ? kStartingGoalKickElevation : kStartingElevation;
    // The power stands at the weakest until a gauge is attached; with no gauge, AIM_update leaves
    // it alone.
    aim.aimscale = kWeakestPower;
    aim.aimgauge = nullptr;
    // Replaces the angle passed in with the initial one for this restart, but only for a human
    // with a stick.
    if (taker.isHuman() && taker.controlSlot->analogue) AIM_begin(taker);
}

void AIM_defaultpoint(const MatchPlayer& taker) {
    constexpr int32_t kInsideTouchLine = 240;
    constexpr int32_t kOffGoalLine = 384;
    constexpr int32_t kTowardsGoal = 320;
    const int32_t wide = pitch.halfwidth - kInsideTouchLine;
    Vec3& point = setpieceaim.aimpoint;
    switch (enginestate.playstate) {
        case PlayState::ThrowIn: point = {ball.outposition.x < 0 ? -wide : wide, 0, ball.outposition.z}; break;
        case PlayState::Corner:
            point = {ball.position.x < 0 ? -wide : 0, 0, taker.team->forward() * (pitch.halflength - kOffGoalLine)};
            break;
        case PlayState::FreeKick: {
            const Vec3 toGoal = pitch.goalcentre[1 - taker.team->side] - taker.pos();
            // Up to 320 units towards the goal on each axis separately. With the goal 500 ahead
            // and 100 across, the point lies 320 ahead and 100 across.
            point = {taker.pos().x + std::clamp(toGoal.x, -kTowardsGoal, kTowardsGoal), 0,
                     taker.pos().z + std::clamp(toGoal.z, -kTowardsGoal, kTowardsGoal)};
            break;
        }
        default: point = pitch.centrespot; break;
    }
}

const AimLimits& AIM_limits(const MatchPlayer& taker) {
    const bool positiveX = taker.pos().x > 0;
    switch (taker.action) {
        case ACT_THROW_IN: return AIMLIMITS[kThrowInRows + (positiveX ? 0 : 1)];
        case ACT_GOAL_KICK:
        case ACT_KEEPER_HOLD: return AIMLIMITS[kKeeperRows + taker.team->side];
        case ACT_SET_PIECE:
            // Round the pitch from positive x and z: then negative x, then both negative, then
            // positive x with negative z.
            return AIMLIMITS[kCornerRows + (taker.pos().z > 0 ? (positiveX ? 0 : 1) : (positiveX ? 3 : 2))];
        default: return AIMLIMITS[kFreeKickRows + taker.team->side];
    }
}

void AIM_begin(MatchPlayer& taker) {
    SetPieceAim& aim = setpieceaim;
    const int32_t side = taker.team->side;
    aim.aimlimits = &AIM_limits(taker);
    // The free kick rows have no useful initial angle, so the aim starts at the centre of the goal
    // being attacked.
    const bool atGoal = aim.aimlimits == &AIMLIMITS[kFreeKickRows + side];
    aim.aimangle =
        foldangle(atGoal ? vectordirection(taker.pos(), pitch.goalcentre[1 - side]) : aim.aimlimits->initial);
    taker.mover.desiredFacing = aim.aimangle;
    if (taker.action == ACT_KEEPER_HOLD) aim.aimscale = kKeeperPower;
}

// Goes round from the taker alone to a controlled receiver, to the taker moving the aim point, and
// back to the taker alone. If no receiver can be given control, his stage is skipped at once.
void AIM_cycle(MatchPlayer& taker) {
    if (enginestate.aimStage == AimStage::TakerAlone) {
        enginestate.aimStage = AimStage::ReceiverControlled;
        setpieceaim.aimactive = nullptr;
        if (!giveControlToReceiver(taker, true)) takeControlBack(taker);
    } else if (enginestate.aimStage == AimStage::ReceiverControlled) {
        takeControlBack(taker);
    } else {
        enginestate.aimStage = AimStage::TakerAlone;
        EVT_raise(MatchEvent::AimTakerAlone);
    }
}

void AIM_returncontrol(MatchPlayer& taker) {
    if (taker.isHuman()) takeControlBack(taker);
}

void AIM_update(MatchPlayer& taker) {
    SetPieceAim& aim = setpieceaim;
    // Done before the test for a human, so a gauge drives the power of any taker.
    if (aim.aimgauge != nullptr) aim.aimscale = powerFromGauge(*aim.aimgauge);
    if (!taker.isHuman() || (taker.action == ACT_KEEPER_HOLD && taker.team->keeperReleased)) return;

    const AimInput input = readAimInput(*taker.controlSlot);
    // The first update after a start or a change of control leaves the elevation alone, because
    // aimactive is set only at the end of it.
    if (aim.aimactive != nullptr) {
        const int32_t lowest = atGoalKick() ? kLowestGoalKickElevation : kLowestElevation;
        // Raising and lowering are clamped one after the other, so at the highest elevation both
        // keys together still lower it.
        aim.aimelevation = std::clamp(aim.aimelevation + input.raise, lowest, kHighestElevation);
        aim.aimelevation = std::clamp(aim.aimelevation - input.lower, lowest, kHighestElevation);
    }
    switch (taker.action) {
        case ACT_THROW_IN: aimThrowIn(taker, input); break;
        case ACT_KEEPER_HOLD:
            // A goalkeeper holding the ball turns by keys only here, and without limits to the
            // angle.
            if (!input.analogue) aim.aimangle = foldangle(aim.aimangle + turnFromTouchLine(taker, input));
            break;
        case ACT_SET_PIECE: aimCorner(taker, input); break;
        case ACT_SET_PIECE_2: aimFreeKick(taker, input); break;
        case ACT_GOAL_KICK: aimGoalKick(taker, input); break;
        default: break;
    }
    aim.aimactive = &taker;
    // Last, so that he faces the angle after the clamping above.
    taker.mover.desiredFacing = aim.aimangle;
}

void AIM_movepoint(int32_t ticks) {
    if (setpieceaim.aimcontrol == nullptr || enginestate.aimSide != AimSide::TakerMovesPoint) return;
    const Vec3 before = setpieceaim.aimpoint;
    const Vec3 step = aimPointStep(*setpieceaim.aimcontrol);
    const int32_t widest = pitch.halfwidth - kAimPointMargin;
    const int32_t longest = pitch.halflength - kAimPointMargin;
    Vec3 point{std::clamp(before.x + ticks * step.x, -widest, widest), 0,
               std::clamp(before.z + ticks * step.z, -longest, longest)};

    // A goal kick must leave the area; the point slides along its edge.
    if (atGoalKick() && (point.z < 0) == (ball.position.z < 0)) {
        // The new z is tried with the old x, then the new x with whichever z was kept. If the
        // point started outside the area it therefore ends outside, and a diagonal move loses only
        // the part that would enter.
        if (PITCH_inpenaltyarea({before.x, 0, point.z})) point.z = before.z;
        if (PITCH_inpenaltyarea(point)) point.x = before.x;
    }
    setpieceaim.aimpoint = point;
}

// A human receiver's keys curl the ball in place of the taker's. Only the curl changes here; the
// angle follows from where the ball and the target are.
void AIM_turntaker(MatchPlayer& taker) {
    const MatchPlayer* const receiver = setpieceaim.aimreceiver;
    const ControlSlot* const slot =
        receiver != nullptr && receiver->isHuman() ? receiver->controlSlot : taker.controlSlot;
    if (slot != nullptr) addCurl(2 * matchclock.stepticks * keyAxis(slot->rawWord, kControlRight, kControlLeft));

    // Once the taker has control back, the target is the aim point; before that, the holder lines
    // up on the receiver himself.
    if (enginestate.aimStage == AimStage::BackWithTaker) {
        lineUpBehindBall(taker, setpieceaim.aimpoint);
    } else if (ball.holder != nullptr && receiver != nullptr) {
        lineUpBehindBall(*ball.holder, receiver->pos());
    }
}

AimPreview AIM_preview() {
    constexpr int32_t kFlatSpeed = 50 << 16;
    constexpr int32_t kSpeedLostPerTwelfthTurn = 5 << 16;  // of elevation
    constexpr int32_t kWeakestThrow = 15 << 16;
    constexpr int32_t kLeastRise = 6553;
    constexpr int32_t kFullSpin = 8192;

    const SetPieceAim& aim = setpieceaim;
    // Higher kicks are slower: at full power, a twelfth of a turn of elevation brings 50 down to
    // 45, and at half power the result is 22.5.
    int32_t speed = fixmul(aim.aimscale, kFlatSpeed - aim.aimelevation * kSpeedLostPerTwelfthTurn / kTwelfthTurn);
    // A throw has half the speed of a kick, but at least 15 units a tick: 40 becomes 20, and 24
    // becomes 15.
    if (enginestate.playstate == PlayState::ThrowIn) speed = std::max(speed / 2, kWeakestThrow);
    int32_t upward = 0;
    int32_t level = 0;
    getsincos(aim.aimelevation, upward, level);
    // The upward speed is kept at about 0.1 or more, so the flight always begins by rising.
    const KickLanding landing =
        KICK_landingpoint(aim.aimangle, fixmul(speed, level), std::max(fixmul(speed, upward), kLeastRise));
    // The curl is scaled to spin: the most curl gives 8192, half of it 4096, with the same sign.
    return {landing.vector, landing.apex, aim.aimcurve * kFullSpin / kMostAimCurve};
}
