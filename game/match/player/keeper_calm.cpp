// The goalkeeper when he is not going for the ball: keeping his position, facing set pieces, and holding the ball.

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "game/match/player/actions.h"
#include "game/match/player/decisions.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_plans.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/shootout.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// Serves two tests: beyond this distance from his place he sprints in open play, and
// waitBesideArea sends him round by a waypoint.
constexpr int32_t kOutOfPosition = 320;

// The depth is counted from his own goal line into the pitch. Multiplying by forward() makes a
// positive depth point upfield whichever end he defends.
Vec3 beforeOwnGoal(const MatchPlayer& keeper, int32_t x, int32_t depth) {
    return {x, 0, ownGoalCentre(keeper).z + depth * keeper.team->forward()};
}

// Keeps a point that far inside the sides, the goal line and the front of his area.
Vec3 insideArea(const MatchPlayer& keeper, const Vec3& point, int32_t sideMargin, int32_t lineMargin) {
    // The area is centred on x = 0, so one half-width less the margin bounds both sides. Margins
    // must stay small enough that the lower bound of either clamp does not pass the upper one.
    const int32_t widest = pitch.penaltyhalfwidth - sideMargin;
    return beforeOwnGoal(keeper, std::clamp(point.x, -widest, widest),
                         std::clamp(inFrontOfGoalLine(keeper, point), lineMargin, pitch.penaltyareadepth - lineMargin));
}

// Standing ready.

int32_t KEEPER_advance(const MatchPlayer& keeper, int32_t distance) {
    // Adds 655/65536, about a hundredth, of the distance per point of skill9: a distance of 300
    // with skill9 at 50 gains 149. The product is taken in 64 bits because it can outgrow 32
    // before the shift.
    const int32_t advance =
        static_cast<int32_t>(int64_t{distance} * (kFixedOne + keeper.attributes->skill9 * 655) >> 16);
    // Called out, he goes half as far again, so 300 becomes 450.
    return KEEPER_calledoutany(keeper) ? advance + advance / 2 : advance;
}

// Serves both as the way into ACT_KEEPER_FREEKICK and as the condition for staying in it, so the
// action ends on the first tick that one of the three parts fails.
bool KEEPER_facingfreekick(const MatchPlayer& keeper) {
    return enginestate.playstate == PlayState::FreeKick && enginestate.playstateteam != keeper.team->index &&
           PITCH_inownthird(keeper.team->side, foulrecord.position.z);
}

// Where a ready keeper stands while KEEPER_singletaker holds: 48 outside the side of the area and
// 720 from the goal line, at the end where the kick is taken, which need not be the end he
// defends.
void waitBesideArea(MatchPlayer& keeper) {
    const int32_t end = ball.restartspot.z < 0 ? -1 : 1;
    const Vec3 place = {pitch.penaltyhalfwidth + 48, 0, end * (pitch.halflength - 720)};
    PLAYER_moveto(keeper, place);
    // Coming from the goal line side with some way still to go, he is led by a point 320 nearer
    // that line than his place, which is 400 out from it.
    if (std::abs(keeper.pos().z) >= std::abs(place.z) && keeper.mover.toTarget.length > kOutOfPosition) {
        LOCO_setwaypoint(keeper.mover, place + Vec3{0, 0, end * 320});
    }
}

// In a crowd he would rather punch.
std::optional<ActionId> chooseCatch(MatchPlayer& keeper) {
    const auto clean = KEEPER_plancatch(keeper, ACT_KEEPER_CATCH);
    const auto punch = KEEPER_plancatch(keeper, ACT_KEEPER_PARRY);
    const auto jumping = KEEPER_plancatch(keeper, ACT_KEEPER_CATCH_CONTESTED);
    // Rivals are looked for around the clean catch's contact point if there is one, otherwise
    // around the punch's. With no opponent found, or the nearest more than 560 away, the punch is
    // dropped.
    if (punch) {
        int32_t distance = 0;
        const MatchPlayer* nearest =
            SIDE_nearest((clean ? clean : punch)->contact, *keeper.team->opponents, kNobody, &distance);
        if (nearest && distance <= 560) return ACT_KEEPER_PARRY;
    }
    if (clean) return ACT_KEEPER_CATCH;
    if (jumping) return ACT_KEEPER_CATCH_CONTESTED;
    // Also reached when a punch was possible but nobody was close, which leaves chooseWayToBall to
    // try the other ways.
    return std::nullopt;
}

// The order is the priority: the first plan that succeeds is taken and the later ones are not
// asked. Moving a line therefore changes which action wins when several are possible.
std::optional<ActionId> chooseWayToBall(MatchPlayer& keeper) {
    if (const auto catching = chooseCatch(keeper)) return catching;
    if (KEEPER_plansweep(keeper)) return ACT_KEEPER_SWEEP;
    if (const auto save = KEEPER_plansave(keeper)) return save;
    if (KEEPER_shouldrush(keeper)) return ACT_KEEPER_RUSH;
    if (KEEPER_planclaim(keeper)) return ACT_KEEPER_CLAIM;
    if (KEEPER_plantip(keeper)) return ACT_KEEPER_TIPOVER;
    return std::nullopt;
}

// A team without a nearestNotBusy player counts as having nobody near. A held ball fails at once,
// however far away the others are.
bool nobodyIsNearBall() {
    return !ball.holder && std::ranges::all_of(matchteams, [](const MatchTeam& team) {
        return !team.nearestNotBusy || team.nearestNotBusy->mover.toBall.length > 160;
    });
}

void takeUpPosition(MatchPlayer& keeper) {
    const Vec3 position = KEEPER_position(keeper);
    PLAYER_moveto(keeper, position);
    // Sprinting is kept for open play; before a restart he goes to the same place without it.
    const bool hurries = inOpenPlay() && vectordistance(keeper.pos(), position) > kOutOfPosition;
    if (hurries) PLAYER_startsprint(keeper);
    // Even in a hurry he turns square if someone holds the ball or is within 160 of it. Only a
    // hurry with nobody near, a kick-off or being outside his area leads to the other branch.
    if (!(hurries && nobodyIsNearBall()) && enginestate.playstate != PlayState::KickOff &&
        inKeepersArea(keeper, keeper.pos())) {
        // Only while he waits in his area is his body set square to the ball at once; elsewhere he looks about as he
        // runs.
        LOCO_setfacing(keeper.mover, wrapangle(keeper.mover.ballAngle + keeperClipTurn()));
        keeperFacesBall(keeper);
    } else {
        // Has to be set again here, because keeperFacesBall clears the flag whenever the square
        // stance is taken.
        keeper.playerflags.set(PlayerFlag::LookEnabled);
    }
}

// Holding the ball.

enum HoldStep {
    // The steps run downwards in this order, except that Bouncing is skipped unless a computer
    // keeper is wasting time. From LookingUp a human can also leave the action by putting the ball
    // down.
    TakingCharge,
    TurningToHoldPoint,
    WalkingToHoldPoint,
    TurningUpfield,
    Bouncing,
    LookingUp,
    Distributing
};

// Compared with the distance gathered in the brain's walked. A computer keeper who has come far
// enough forward sets walked to this value to end his walk early.
constexpr int32_t kLongestWalk = 144;
// How far ahead of his present position the next target is put. As it is renewed from where he
// stands, it keeps him moving without being the length of the whole walk.
constexpr int32_t kStride = 16;
// Seconds, not ticks: a human needs the time to pick his receiver before the long kick is forced on him.
constexpr uint32_t kHoldTicks = 15 * kTicksPerSecond;
constexpr uint32_t kHoldTicksAfterBounce = 2 * kTicksPerSecond;
constexpr int32_t kComputerHoldTicks = 120;

void beginHold(MatchPlayer& keeper) {
    PLAYER_moveto(keeper, keeper.pos());
    keeper.playerflags.clear(PlayerFlag::Positioning);
    // The handler adds the distance from lastHoldPosition before it calls this step, so the first
    // sum may reach back to an earlier hold. Clearing walked here throws that away.
    KEEPER_brain(keeper).walked = 0;
    KEEPER_brain(keeper).holddistribute = keeper.team->keeperReleased = false;
    setpieceaim.aimtaker = &keeper;
    if (keeper.team->humancount > 0) SIDE_takecontrol(keeper);
    // A decision left from an earlier kick would otherwise release the ball as soon as a human's
    // keeper reached LookingUp.
    enginestate.kickDecision = KickDecision::None;
    PLAYER_setstep(keeper, TurningToHoldPoint);
}

// He turns the way that keeps the ball from swinging over his goal line.
void turnToHoldPoint(MatchPlayer& keeper) {
    // These margins are wider than the 144 and 48 of KEEPER_clampholdpoint. From the hold point he
    // thus has at least 176 units sideways and 272 forwards before the clamp stops him.
    const Vec3 point = insideArea(keeper, keeper.pos(), 320, 320);
    keeper.playerflags.clear(PlayerFlag::LookEnabled);
    LOCO_facepoint(keeper.mover, point);
    // He turns on the spot first and gets his target only once the facing has settled; until then
    // the one-way turn is requested again on every tick.
    if (LOCO_facingsettled(keeper.mover)) {
        PLAYER_moveto(keeper, point);
        PLAYER_setstep(keeper, WalkingToHoldPoint);
    } else {
        const bool goalOnLeft = KEEPER_shotside(keeper, beforeOwnGoal(keeper, keeper.pos().x, 0));
        PLAYER_request(keeper, goalOnLeft ? kLocoTurnRightOnly : kLocoTurnLeftOnly);
    }
}

void turnUpfield(MatchPlayer& keeper) {
    LOCO_facepoint(keeper.mover, pitch.centrespot);
    if (!LOCO_facingsettled(keeper.mover)) return;
    // Only a computer keeper whose side leads in a real match bounces the ball. His deadline is
    // not set here but in bounceBall, once the move has ended.
    const bool wastesTime = !keeper.isHuman() && !inTraining() && goalDifference(keeper.team->index) > 0;
    if (wastesTime) {
        ANIM_playmove(keeper.anim, matchrandom() & 1 ? MoveId::BounceTwice : MoveId::BounceOnce, {},
                      keeper.mover.facing);
    } else {
        KEEPER_brain(keeper).holdDeadline = matchclock.ticks + kHoldTicks;
    }
    PLAYER_setstep(keeper, wastesTime ? Bouncing : LookingUp);
}

void bounceBall(MatchPlayer& keeper) {
    if (keeper.anim.moveEnded()) {
        KEEPER_brain(keeper).holdDeadline = matchclock.ticks + kHoldTicksAfterBounce;
        PLAYER_setstep(keeper, LookingUp);
    } else if (ball.position.y <= 16) {
        SFX_playat(ball.position, SoundEffect::BallInHands);
    }
}

// Compares by order, so the throwing decisions must stay together in the enum, with ThrowShort
// first and ThrowLofted last. ThrowThrough has to lie between them for humanDistribution to see
// it.
bool isThrow(KickDecision decision) {
    return decision >= KickDecision::ThrowShort && decision <= KickDecision::ThrowLofted;
}

bool isKickToReceiver(KickDecision decision) {
    return decision == KickDecision::KickToReceiver || decision == KickDecision::KickOverdue;
}

// Lets go of the ball in the hands before taking it at the feet. The droppedball mark outlives
// this action: KEEPER_takecharge clears it only when another player holds the ball.
void putBallDown(MatchPlayer& keeper) {
    KEEPER_brain(keeper).holddistribute = true;
    BALL_setheld(false);
    ball.reservedby = nullptr;
    KICK_stop();
    KEEPER_releasetofeet(keeper);
    KEEPER_brain(keeper).droppedball = true;
    RULES_event(RulesEvent::BallInPlay, keeper.team->index);
    PLAYER_setaction(keeper, ACT_DRIBBLE);
}

// Clamps the target rather than the position, after the walk has set it, so whatever the stick
// asks for he is never sent closer than 48 to the front of the area.
void KEEPER_clampholdpoint(MatchPlayer& keeper) {
    PLAYER_moveto(keeper, insideArea(keeper, keeper.mover.target, 144, 48));
}

void walkWithBall(MatchPlayer& keeper) {
    keeper.playerflags.clear(PlayerFlag::LookEnabled);
    LOCO_facepoint(keeper.mover, pitch.centrespot);
    if (keeper.isHuman()) {
        const StickDirection& stick = keeper.controlSlot->stick;
        // With the stick at rest the target is his own position, so he stops.
        PLAYER_moveto(keeper, keeper.pos() + Vec3{stick.x * kStride, 0, stick.z * kStride});
    } else if (inFrontOfGoalLine(keeper, keeper.pos()) < pitch.penaltyareadepth - 288) {
        PLAYER_moveto(keeper, keeper.pos() + Vec3{0, 0, kStride * keeper.team->forward()});
    } else {
        // He has come within 288 of the front of the area. Calling the walk used up makes lookUp
        // move on to Distributing on the next tick.
        KEEPER_brain(keeper).walked = kLongestWalk;
    }
}

void lookUp(MatchPlayer& keeper) {
    const KeeperBrain& brain = KEEPER_brain(keeper);
    KickDecision& decision = enginestate.kickDecision;
    // Writes through the reference into the engine's state, overriding a human's choice: an
    // expired deadline counts as a kick to a receiver. Training has no time limit.
    if (!inTraining() && ticksUntil(brain.holdDeadline) < 0) decision = KickDecision::KickOverdue;
    if (!keeper.isHuman() && enginestate.flags.has(EngineFlag::ControlsChanged)) SIDE_takecontrol(keeper);

    // Read only after SIDE_takecontrol, which may just have put a human in charge of him.
    const bool human = keeper.isHuman();
    // A human leaves this step by deciding; a computer keeper leaves it after 120 ticks here, or
    // sooner if his walk is used up.
    if (human ? isThrow(decision) || isKickToReceiver(decision) : keeper.steptimer > kComputerHoldTicks) {
        return PLAYER_setstep(keeper, Distributing);
    }
    if (human && decision == KickDecision::DropBall) return putBallDown(keeper);

    if (brain.walked < kLongestWalk) {
        walkWithBall(keeper);
    } else {
        // From here on he may not walk any more. A computer keeper distributes, while a human can
        // still turn him on the spot and has until the deadline to decide.
        KEEPER_brain(keeper).holddistribute = true;
        if (!human) {
            PLAYER_setstep(keeper, Distributing);
        } else if (const StickDirection& stick = keeper.controlSlot->stick; stick.zone != 0) {
            LOCO_setfacingvector(keeper.mover, stick.x, stick.z);
        }
    }
    // If the ball is no longer held by now, the hold is over and play is reported as running.
    if (ball.isHeld()) return KEEPER_clampholdpoint(keeper);
    PLAYER_endaction(keeper);
    RULES_event(RulesEvent::BallInPlay, keeper.team->index);
}

constexpr int32_t kPuntLift = 240;
constexpr int32_t kUnderarmLift = 32;  // above the ball's height
constexpr int32_t kLongestThrow = 2400;
// An overarm throw of 1600 is thus aimed 50 above the ball's height, and the longest one, 2400, 75
// above it.
constexpr int32_t kOverarmLengthPerLift = 32;
constexpr int32_t kFewestMatesToAimAt = 2;  // team-mates on the pitch, the keeper not counted
constexpr int32_t kLongestKickToReceiver = 3456;
constexpr int32_t kOnLineInsideGoal = 32;  // where he waits for a penalty
constexpr int32_t kRoundPenaltySpot = 160;
constexpr int32_t kStickDeadZone = 40;  // of an analogue axis

// The defaults describe a punt, so a result that names only a vector is a punt with a lift of 240.
struct Distribution {
    PlanarVector vector;
    int32_t lift = kPuntLift;
    StrikeMotion motion = StrikeMotion::Punt;
};

// Shortening keeps the direction, because the vector is rebuilt from its own angle; one within the
// limit comes back untouched.
PlanarVector noLongerThan(const PlanarVector& vector, int32_t length) {
    return vector.length > length ? planarvector(length, vectorangle(vector.dx, vector.dz)) : vector;
}

// The length decides the style: below a quarter of the pitch it is rolled or tossed underarm with
// a fixed lift, beyond that thrown overarm.
Distribution throwOf(PlanarVector vector) {
    if (vector.length < pitch.quarterlength)
        return {vector, ball.position.y + kUnderarmLift, StrikeMotion::UnderarmThrow};
    // Capped before the lift is worked out, so a request for 3000 is lifted for 2400.
    vector = noLongerThan(vector, kLongestThrow);
    return {vector, ball.position.y + vector.length / kOverarmLengthPerLift, StrikeMotion::OverarmThrow};
}

Distribution humanDistribution(MatchPlayer& keeper) {
    const KickDecision decision = enginestate.kickDecision;
    // With fewer than two team-mates on the pitch (the count includes the keeper) he throws blind along his facing.
    if (keeper.team->playerCount - 1 < kFewestMatesToAimAt) {
        // Between one and just under two thirds of the pitch, cut by throwOf to the longest throw.
        // This comes before the decision is looked at, so even a chosen kick becomes a throw.
        return throwOf(planarvector(pitch.thirdlength + matchrandom() % pitch.thirdlength, keeper.mover.facing));
    }
    // Half a pitch straight ahead is where the search for a receiver starts, and it is also the
    // punt itself when the decision is neither a throw nor a kick to a receiver.
    PlanarVector vector = planarvector(pitch.halflength, keeper.mover.facing);
    if (isThrow(decision)) {
        KREQ_passtarget(keeper, vector, decision == KickDecision::ThrowShort ? PassKind::Ground : PassKind::Lofted,
                        decision == KickDecision::ThrowThrough ? PassLead::Through : PassLead::ToFeet, nullptr);
        return throwOf(vector);
    }
    if (!isKickToReceiver(decision)) return {vector};
    KREQ_passtarget(keeper, vector, PassKind::KeeperKick, PassLead::ToFeet, nullptr);
    vector = noLongerThan(vector, kLongestKickToReceiver);
    // The lift grows with the length after the cap: 1600 gives 300, and the longest kick, 3456,
    // gives 648.
    return {vector, vector.length * 3 / 16};
}

void distribute(MatchPlayer& keeper) {
    // Set before the human and computer ways part, as is the touch record, so both hold for either
    // kind of keeper.
    keeper.team->keeperReleased = true;
    TOUCHLOG_record(keeper, TouchKind::KeeperDistribution);
    if (!keeper.isHuman()) return AI_distribute(keeper, StrikeMotion::Punt);
    const Distribution chosen = humanDistribution(keeper);
    STRIKE_queuevector(keeper, chosen.vector, std::nullopt, chosen.lift, kAnyTargetHeight, 0,
                       {StrikeKind::Lofted, chosen.motion});
    PLAYER_setaction(keeper, ACT_KICK);
}

// Facing a penalty.

enum PenaltyStep { SettingOff, WalkingToLine, OnTheLine };

// Called on every tick of the penalty action, but does nothing once a human has him. Shoot-outs
// and drills choose the human by their own counters; in a match the human whose player fouled
// comes first, then the rotation.
void giveKeeperToHuman(MatchPlayer& keeper, bool nextHumansTurn) {
    MatchTeam& team = *keeper.team;
    if (team.humancount == 0 || keeper.isHuman()) return;
    const ControlSlot* const offender = foulrecord.offenderSlot;
    if (enginestate.playstate == PlayState::ShootOutKick) {
        CTRL_assignnth(shootout.pairs, keeper);
    } else if (inTraining()) {
        CTRL_assignnth(drillphase.outcomes, keeper);
    } else if (offender && offender->player && offender->player->team == &team) {
        // The check on the team matters: the recorded offender may belong to the other side, whose
        // human must not be given this keeper.
        switchcontrol(offender->player, &keeper);
    } else {
        CTRL_assignnth(team.takerRotation, keeper);
        // The handler asks for this only in SettingOff, a step that is left in the same call, so
        // one penalty moves the rotation on by one at most.
        if (nextHumansTurn) ++team.takerRotation;
    }
}

// The end comes from the ball's restart spot and not from the side he defends, since in a
// shoot-out both keepers use the same goal.
Vec3 onPenaltyLine(int32_t x) {
    return {x, 0, (ball.restartspot.z < 0 ? -1 : 1) * (pitch.halflength - kOnLineInsideGoal)};
}

void setOffToLine(MatchPlayer& keeper) {
    keeper.playerflags.set(PlayerFlag::Positioning);
    keeper.team->keyPlayer = &keeper;
    KEEPER_brain(keeper).penaltyguess = kCentreZone;
    const Vec3 place = onPenaltyLine(0);
    // He need not be waited for from far off (in training he comes from the tunnel for the first kick).
    if (KEEPER_singletaker() && vectordistance(keeper.pos(), place) > pitch.halflength / 2) {
        // A point on the centre line of the pitch's length, halfway from the centre spot to the
        // goal line. It leaves him less than half of halflength to walk.
        const Vec3 nearer = {0, 0, (place.z < 0 ? -1 : 1) * pitch.halflength / 2};
        LOCO_placefacing(keeper.mover, &nearer, &place);
    }
    PLAYER_moveto(keeper, place);
    // Tested after he may have been moved. If he is still on the midfield side of the ball, the
    // straight way to the line could lead over it, so he passes 160 to one side.
    if (std::abs(keeper.pos().z) < std::abs(ball.restartspot.z))
        LOCO_setwaypoint(keeper.mover, ball.restartspot + Vec3{kRoundPenaltySpot, 0, 0});
    PLAYER_setstep(keeper, WalkingToLine);
}

int32_t shuffleAlongLine(const MatchPlayer& keeper) {
    const ControlSlot& slot = *keeper.controlSlot;
    // An axis value has to go beyond 40 either way and then gives a full stride: 40 gives 0, 41
    // gives 16. The caller must have made sure that a human controls him, as the slot is used
    // unchecked.
    if (slot.analogue) {
        return slot.analogueX < -kStickDeadZone ? -kStride : slot.analogueX > kStickDeadZone ? kStride : 0;
    }
    return kStride * slot.rawStick.x * (keeper.pos().z > 0 ? -1 : 1);
}

void standOnLine(MatchPlayer& keeper) {
    const Vec3& position = keeper.pos();
    keeper.playerflags.clear(PlayerFlag::LookEnabled);
    // Mirroring only z makes him look straight up the pitch, parallel to the sides, wherever on
    // the line he has shuffled to.
    LOCO_facepoint(keeper.mover, {position.x, position.y, -position.z});
    // Worked out anew on each tick, ahead of KEEPER_plansave below, so the guess is current when
    // the ball comes into play.
    KEEPER_brain(keeper).penaltyguess = KEEPER_penaltyguess(keeper);
    if (!keeper.isHuman()) {
        // A human moves along the line between the posts only while no kick button is held; with
        // one held, his last target stands.
        PLAYER_moveto(keeper, onPenaltyLine(0));
    } else if ((keeper.controlSlot->held & kControlKickButtons) == 0) {
        PLAYER_moveto(keeper, onPenaltyLine(std::clamp(position.x + shuffleAlongLine(keeper), -pitch.goalhalfwidth,
                                                       pitch.goalhalfwidth)));
    }
    // Up to the kick he only waits. On the first tick of open play he either goes into a save,
    // keeping his guess, or gives up the action.
    if (!inOpenPlay()) return;
    if (const auto save = KEEPER_plansave(keeper)) return PLAYER_setaction(keeper, *save, {.runNow = true});
    // A guess that outlived its penalty would send him the wrong way at the next shot.
    KEEPER_brain(keeper).penaltyguess = kNoPenaltyGuess;
    PLAYER_endaction(keeper);
}

}  // namespace

// Penalty training is the one drill of a single taker. A shoot-out is one too: both sides play towards the same end,
// so a keeper who took up his usual place would run the length of the pitch between kicks, and a save of a kick whose
// goals the score leaves alone would enter the statistics.
bool KEEPER_singletaker() {
    return inShootOut() || (inTraining() && drillphase.drilltype == DrillType::Penalty);
}

void KEEPER_givecontrol(MatchPlayer& keeper) {
    if (!keeper.isHuman()) return;
    // The goalkeeper's place is left out of the search, since he would otherwise be found himself.
    // If there is nobody else, the human keeps him.
    if (MatchPlayer* nearest = SIDE_nearest(setpieceaim.aimpoint, *keeper.team, kGoalkeeperPlace))
        switchcontrol(&keeper, nearest);
}

// His body turns to the ball at its own rate: waiting for a save and coming out at a runner he only looks at it.
void keeperFacesBall(MatchPlayer& keeper) {
    keeper.playerflags.clear(PlayerFlag::LookEnabled);
    keeper.mover.desiredFacing = wrapangle(keeper.mover.ballAngle + keeperClipTurn());
}

void KEEPER_takecharge(MatchPlayer& keeper) {
    MatchTeam& team = *keeper.team;
    if (keeper.isHuman() && team.passTarget != &keeper) AI_handovercontrol(keeper, true);
    // An empty goalkeeper entry means that he was released to play with his feet, which changed
    // his movement. His running speed is restored here, and the test must come before the entry is
    // filled again.
    if (!team.goalkeeper) keeper.mover.topSpeedB = ATTR_runspeed(*keeper.attributes);
    team.goalkeeper = &keeper;
    // With the ball loose the mark stays; it takes another player in possession to lift it.
    if (ball.holder && ball.holder != &keeper) KEEPER_brain(keeper).droppedball = false;
}

void KEEPER_releasetofeet(MatchPlayer& keeper) {
    MatchTeam& team = *keeper.team;
    if (team.humancount > 0) SIDE_takecontrol(keeper);
    // Must come before the entry is emptied, or the test would fail and he would keep a
    // goalkeeper's movement. KEEPER_takecharge is the counterpart.
    if (team.goalkeeper == &keeper) PLAYER_derivemovement(keeper);
    team.goalkeeper = nullptr;
    BALL_takepossession(keeper, false);
}

Vec3 KEEPER_position(const MatchPlayer& keeper) {
    if (KEEPER_calledoutany(keeper)) return ball.position;
    const Vec3& goal = ownGoalCentre(keeper);
    const int32_t ballDistance = keeper.mover.toBall.length;
    Vec3 point;
    // Far off, the advance comes from an eighth of the distance between the keeper and the ball,
    // not the goal and the ball: 3200 gives 400 before skill9 raises it.
    if (ballDistance > 2400) {
        point = pointatangle(goal, KEEPER_advance(keeper, ballDistance / 8), vectordirection(goal, ball.position));
    } else if (std::abs(ball.position.x) >= 1440 && inFrontOfGoalLine(keeper, ball.position) <= 864) {
        // For a ball out wide and close to the goal line he stays near the middle: an x of 1440
        // moves him only 45 across, and skill9 at 50 puts him 280 out.
        return beforeOwnGoal(keeper, ball.position.x >> 5, keeper.attributes->skill9 * 4 + 80);
    } else {
        // Above kHighDropHeight he goes by where the ball will drop, not by where it is now.
        const PlanarVector toBall =
            vectorbearing(goal, ball.position.y > kHighDropHeight ? ball.highdropposition : ball.position);
        const int32_t offCentre = anglebetween(toBall.angle, keeper.team->side == 0 ? 0 : kHalfTurn);
        // Grows with the angle between the ball and the straight line upfield, so for a ball well
        // to one side it can exceed the skill-based advance. The larger of the two is used.
        const int32_t coversNearPost = pitch.goalhalfwidth + offCentre - 280;
        point = pointatangle(goal, std::max(KEEPER_advance(keeper, toBall.length / 8), coversNearPost), toBall.angle);
    }
    PITCH_clamp(point);
    return point;
}

// Aims at least half a pitch length towards the other end, with a small random drift to either
// side.
PlanarVector KEEPER_randomkick(const MatchPlayer& keeper) {
    int32_t across = matchrandom() % (pitch.thirdwidth / 8);
    if (matchrandom() & 1) across = -across;
    const int32_t along =
        std::max(pitch.halflength + matchrandom() % pitch.halflength, pitch.thirdlength) * keeper.team->forward();
    return {octagonallength(across, along), across, along, vectorangle(across, along)};
}

void ACT_KEEPER_READY_handler(MatchPlayer& keeper) {
    // Comes first on every tick, so that the later steps find him entered as his team's
    // goalkeeper.
    KEEPER_takecharge(keeper);
    if (keeper.mover.toTarget.length < 144) keeper.playerflags.clear(PlayerFlag::Positioning);
    // While he is down his target is his own position and nothing further is planned.
    if (keeper.playerflags.has(PlayerFlag::Down)) return PLAYER_moveto(keeper, keeper.pos());
    if (KEEPER_facingfreekick(keeper)) return PLAYER_setaction(keeper, ACT_KEEPER_FREEKICK, {.runNow = true});
    // Ends the tick here, so neither a save nor his usual place is considered while another keeper
    // may be facing the kick.
    if (KEEPER_singletaker()) return waitBesideArea(keeper);

    // A near ball in open play for which no way is found falls through to takeUpPosition, as does
    // a distant one.
    if (inOpenPlay() && keeper.mover.toBall.length < 1680) {
        if (const auto action = chooseWayToBall(keeper)) return PLAYER_setaction(keeper, *action, {.runNow = true});
    } else if (ballLiesStill()) {
        PLAYER_droproles(keeper);
        KEEPER_givecontrol(keeper);
    }
    takeUpPosition(keeper);
}

void ACT_KEEPER_HOLD_handler(MatchPlayer& keeper) {
    // Both must name him. Losing either, for instance through putBallDown, ends the hold before
    // any step runs.
    if (ball.holder != &keeper || ball.reservedby != &keeper) return PLAYER_endaction(keeper);
    KeeperBrain& brain = KEEPER_brain(keeper);
    // Counts in all steps after the first, so the way to the hold point already uses up part of
    // kLongestWalk.
    brain.walked += vectordistance(brain.lastHoldPosition, keeper.pos());
    brain.lastHoldPosition = keeper.pos();

    switch (keeper.actionstep) {
        case TakingCharge: return beginHold(keeper);
        case TurningToHoldPoint: return turnToHoldPoint(keeper);
        case WalkingToHoldPoint:
            if (keeper.mover.toTarget.length >= kMoverArrivalDistance) return;
            // Makes his present position the target, so that he stands while turning upfield.
            PLAYER_moveto(keeper, keeper.pos());
            return PLAYER_setstep(keeper, TurningUpfield);
        case TurningUpfield: return turnUpfield(keeper);
        case Bouncing: return bounceBall(keeper);
        case LookingUp: return lookUp(keeper);
        default: return distribute(keeper);
    }
}

void ACT_KEEPER_FREEKICK_handler(MatchPlayer& keeper) {
    if (!KEEPER_facingfreekick(keeper)) return PLAYER_endaction(keeper);
    const Vec3 place = beforeOwnGoal(keeper, 0, 48);
    PLAYER_moveto(keeper, place);
    // Borrows the penalty steps but uses just two of them, going from SettingOff to OnTheLine once
    // he is within 16 of his place.
    if (keeper.actionstep == SettingOff) {
        keeper.playerflags.set(PlayerFlag::Positioning);
        if (vectordistance(keeper.pos(), place) <= 16) PLAYER_setstep(keeper, OnTheLine);
    } else if (keeper.anim.moveEnded()) {
        keeper.playerflags.clear(PlayerFlag::Positioning);
    }
}

void ACT_KEEPER_PENALTY_handler(MatchPlayer& keeper) {
    // Has to run before the step is dispatched, since setOffToLine changes the step that tells
    // whether the rotation may move on.
    giveKeeperToHuman(keeper, keeper.actionstep == SettingOff);
    if (keeper.actionstep == SettingOff) return setOffToLine(keeper);
    if (keeper.actionstep == OnTheLine) return standOnLine(keeper);
    // Arrival needs both: close enough and at a standstill. Only then is he set exactly on the
    // target, which takes away the last small offset.
    if (vectordistance(keeper.pos(), keeper.mover.target) > kMoverArrivalDistance || keeper.mover.speed() != 0) return;
    keeper.playerflags.clear(PlayerFlag::Positioning);
    LOCO_place(keeper.mover, keeper.mover.target);
    PLAYER_setstep(keeper, OnTheLine);
}
