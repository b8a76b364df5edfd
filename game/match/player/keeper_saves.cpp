// The actions in which a goalkeeper meets the ball. Each runs to a start point, plays a motion, looks for the ball
// during the motion's contact window, and recovers.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/deflection.h"
#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/tackle.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/events.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_plans.h"
#include "game/match/rules/rules.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// Only the saves and catches take a tick to commit themselves; the other actions approach from their first.
enum KeeperStep { Committing, Approaching, Reaching, Recovering };

constexpr int32_t kLongestTipStretch = 80;       // from where he stands to where the tip's motion starts
constexpr int32_t kSmothersShotFrom = 240;       // an attacker shooting this close is met with the dive
constexpr int32_t kLowEnoughToSmother = 32;      // the ball's height when the dive would meet it
constexpr int32_t kRushZoneMargin = 48;          // inside the sides and the front of the area
constexpr int32_t kAttackerCrossingGrace = 120;  // ticks; he waits for an attacker who will enter the area later
constexpr int32_t kTrippedWithin = 64;           // an opponent this near falls over the keeper after a rush
constexpr int32_t kAtFeetHeight = 16;            // a ball this low is at his feet once his motion ends

void callForBall(const MatchPlayer& keeper) {
    MatchPlayer* const teamMate = keeper.team->keyPlayer;
    if (keeper.actionstep == Recovering || !teamMate || teamMate->pendingcall) return;
    teamMate->pendingcall = true;
    teamMate->pendingcallvalue = {CallKind::KeepersBall, 3, 1};
}

// The flight in which each team's keeper made his last counted save.
struct SavedLaunches {
    std::array<int32_t, kTeamCount> launch{kNoGeneration, kNoGeneration};
};
SavedLaunches savedLaunches;
const MatchStateGuard savedLaunchesGuard{savedLaunches, ClearedAt::MatchReset};

// A ball that has come off him once is saved once: a tip or a dive that still touches it after it struck his body is
// no second save.
void countSave(const MatchPlayer& keeper) {
    int32_t& savedLaunch = savedLaunches.launch[keeper.team->index];
    if (KEEPER_singletaker() || ball.flags.has(BallFlag::Rebound) || savedLaunch == ball.launchcount) return;
    savedLaunch = ball.launchcount;
    ++keeper.team->attributes().saves;
    ++keeper.team->opponents->attributes().shotsOnTarget;
    EVT_raise(MatchEvent::KeeperSave);
}

bool goalOrWoodworkAhead() {
    return BALL_markahead(ball.path.marks.goal) || BALL_markahead(ball.path.marks.woodwork);
}

// He still dives, however late, at a ball that is going in.
bool KEEPER_toolate(int32_t ticks) {
    return ticks < -2 && !ball.flags.has(BallFlag::InGoal) && !goalOrWoodworkAhead();
}

void KEEPER_deflect(MatchPlayer& keeper, const KeeperReach& reach, const ParryLimits& limits) {
    const Vec3& hand = reach.handvel;
    Vec3 push =
        offsetatangle(vectorlength(hand.x, hand.z) << 16, wrapangle(vectorangle(hand.x, hand.z) + keeper.anim.facing));
    push.y = hand.y << 16;
    Vec3 velocity = VEC3_scale(push, kFixedOne * 3 / 2) + VEC3_scale(ball.velocity, kFixedOne / 4);
    if (const int32_t speed = VEC3_length(velocity); speed > 0) {
        const int32_t limited = std::clamp(speed, limits.parrymin << 16, limits.parrymax << 16);
        if (limited != speed) velocity = VEC3_scale(VEC3_normalise(velocity), limited);
    }
    BALL_takepossession(keeper, false);
    BALL_release(keeper);
    KICK_velocity(&keeper, velocity, 0, KickValue::Rebound, StrikeKind::Deflection);
}

MoveId KEEPER_followup(MoveId ended, MoveId suggested, MoveChain&) {
    const MatchPlayer& keeper = *enginestate.currentPlayer;
    const ActionId action = KEEPER_brain(keeper).moveid;
    const auto chosenFor = [&](const auto& move) {
        if (ended != move.left.motion && ended != move.right.motion) return MoveId::None;
        const bool holding = ball.holder == &keeper && ball.isHeld();
        return move.followup[(holding ? 0 : 2) + (ended == move.left.motion ? 0 : 1)];
    };
    const MoveId next = isSaveAction(action) ? chosenFor(keeperMoves().saveOf(action)) : chosenFor(keeperMoves().rush);
    return next == MoveId::None ? suggested : next;
}

// He never carries the ball into his own goal.
void KEEPER_keepinfield(MatchPlayer& keeper) {
    constexpr int32_t kClearOfLine = 32;
    const Vec3& position = keeper.pos();
    if (ball.holder != &keeper || !ball.isHeld() || std::abs(position.x) > pitch.goalhalfwidth + kPlayerHeight ||
        inFrontOfGoalLine(keeper, position) >= kClearOfLine) {
        return;
    }
    LOCO_place(keeper.mover, {position.x, position.y, ownGoalCentre(keeper).z + kClearOfLine * keeper.team->forward()});
}

void KEEPER_afterhandling(MatchPlayer& keeper) {
    KEEPER_keepinfield(keeper);
    if (!keeper.anim.moveEnded()) return;
    if (ball.holder != &keeper) {
        PLAYER_endaction(keeper);
    } else if (ball.isHeld()) {
        startHoldingBall(keeper);
    } else if (ball.position.y < kAtFeetHeight) {
        KEEPER_releasetofeet(keeper);
        PLAYER_setaction(keeper, ACT_DRIBBLE);
    }
}

// Runs the contact window and the recovery. True when the motion has ended without the ball in his hands or at his
// feet: most motions close their window before they end, so a miss is usually seen only once he has recovered.
template <typename OnCatch>
bool meetBall(MatchPlayer& keeper, MoveId motion, OnCatch onCatch) {
    if (keeper.actionstep == Recovering) {
        const bool withoutBall = keeper.anim.moveEnded() && ball.holder != &keeper;
        KEEPER_afterhandling(keeper);
        return withoutBall;
    }
    const KeeperContact contact = KEEPER_contactcheck(keeper, motion);
    if (contact == KeeperContact::Caught) onCatch();
    if (contact == KeeperContact::Ended) {
        PLAYER_endaction(keeper);
    } else if (contact != KeeperContact::NotYet) {
        PLAYER_setstep(keeper, Recovering);
    }
    return contact == KeeperContact::Ended;
}

void sprintTo(MatchPlayer& keeper, const Vec3& point) {
    PLAYER_moveto(keeper, point);
    PLAYER_startsprint(keeper);
}

// Saves.

void commitToSave(MatchPlayer& keeper, const SaveMove& move, const KeeperPlan& plan) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    const bool atOnce = move.slowball || brain.penaltyguess != kNoPenaltyGuess ||
                        KEEPER_zonecolumn(move.zone3[0]) == ZoneColumn::Centre;
    keeper.thinkdelay = atOnce ? 0 : brain.reaction;
    ENG_scheduletime(std::max(keeper.thinkdelay, ticksUntil(plan.startTime)));
    brain.committed = false;
    brain.moveid = move.id;
    brain.savecommit = ball.launchcount;
    PLAYER_setstep(keeper, Approaching);
}

void approachSave(MatchPlayer& keeper, const SaveMove& move, const KeeperPlan& plan) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    brain.committed = keeper.thinkdelay > 0;
    if (brain.committed) return PLAYER_moveto(keeper, keeper.pos());

    const bool guessing = brain.penaltyguess != kNoPenaltyGuess;
    keeperFacesBall(keeper);
    sprintTo(keeper, guessing ? keeper.pos() : plan.start);
    const int32_t ticks = ticksUntil(plan.startTime);
    if (ticks > 0) return;
    if (ticks < 0) KEEPER_clearsavecommit(keeper);
    if (!guessing && KEEPER_toolate(ticks)) return;

    // The dive takes the side that the plan was timed for, so that a guessed dive goes towards the guessed zone.
    const KeeperReach& reach = saveSide(keeper, move);
    KeeperSteering steering = KEEPER_steer(keeper, plan.start, plan.contact, reach.contacttime);
    if (guessing && KEEPER_zonecolumn(brain.penaltyguess) != ZoneColumn::Centre) {
        // A guessed dive goes square from where he stands, not bent towards the ball.
        const bool towardsPositiveX = (&reach == &move.left) == (keeper.pos().z > 0);
        steering = {keeper.pos(), towardsPositiveX ? kQuarterTurn : 1 - kQuarterTurn, true};
    }
    playKeeperMotion(keeper, reach, steering, {KEEPER_followup});
    brain.savemotion = reach.motion;
    if (!steering.getsThere) KEEPER_clearsavecommit(keeper);
    PLAYER_setstep(keeper, Reaching);
}

void killBallDead(MatchPlayer& keeper) {
    const auto rebound = [](int32_t speed) { return std::clamp(-speed, -kFixedOne / 4, kFixedOne / 4); };
    const Vec3 velocity = {rebound(ball.velocity.x), 0, rebound(ball.velocity.z)};
    KEEPER_releasetofeet(keeper);
    KICK_velocity(&keeper, velocity, 0, KickValue::Rebound, StrikeKind::Deflection);
}

void makeSave(MatchPlayer& keeper, const SaveMove& move) {
    constexpr SaveType kTypeOfKind[] = {SaveType::Gather,      SaveType::DivingCatch, SaveType::Catch,
                                        SaveType::Block,       SaveType::Parry,       SaveType::WithoutHands,
                                        SaveType::WithoutHands};
    if (!keeper.team->keepermark) countSave(keeper);
    if (move.isDive()) {
        KEEPER_deflect(keeper, KEEPER_brain(keeper).savemotion == move.left.motion ? move.left : move.right,
                       move.limits);
    } else if (move.kind == SaveKind::Cushion || move.kind == SaveKind::LegBlock) {
        killBallDead(keeper);
    } else {
        takeBallInHands(keeper);
    }
    COMMENT_onkeepersave(keeper, kTypeOfKind[static_cast<size_t>(move.kind)], move.holdclass);
}

// Catches and tips.

void approachCatch(MatchPlayer& keeper, const CatchMove& move) {
    const auto plan = KEEPER_plancatch(keeper, move.id);
    if (!plan) return PLAYER_endaction(keeper);
    const int32_t ticks = ticksUntil(plan->startTime);
    if (ticks > 0) return sprintTo(keeper, plan->start);
    PLAYER_moveto(keeper, plan->start);
    if (ticks < 0) KEEPER_clearsavecommit(keeper);
    if (KEEPER_toolate(ticks)) return;

    const KeeperSteering steering = KEEPER_steer(keeper, plan->start, plan->contact, move.reach.contacttime);
    playKeeperMotion(keeper, move.reach, steering);
    if (!steering.getsThere) KEEPER_clearsavecommit(keeper);
    PLAYER_setstep(keeper, Reaching);
}

void makeCatch(MatchPlayer& keeper, const CatchMove& move) {
    if (goalOrWoodworkAhead()) countSave(keeper);
    move.lowcatch ? KEEPER_deflect(keeper, move.reach, move.limits) : takeBallInHands(keeper);
    COMMENT_onkeepersave(keeper, move.lowcatch ? SaveType::Parry : SaveType::Catch, move.holdclass);
}

void approachTip(MatchPlayer& keeper, const KeeperReach& reach) {
    const auto plan = KEEPER_plantip(keeper);
    if (!plan) return PLAYER_endaction(keeper);
    const Vec3 under = onGround(plan->contact);
    const int32_t towardsGoal = keeper.team->side == 1 ? 0 : kHalfTurn;
    const int32_t facing = under == onGround(keeper.pos()) ? towardsGoal : vectordirection(keeper.pos(), under);
    const Vec3 start = pointbehind(under, reach.contactdist, facing);
    const int32_t ticks = ticksUntil(plan->startTime);
    if (KEEPER_toolate(ticks)) return;
    if (ticks > 0) return sprintTo(keeper, start);

    KeeperSteering steering = KEEPER_steer(keeper, start, plan->contact, reach.contacttime);
    if (vectordistance(keeper.pos(), steering.reach) > kLongestTipStretch) {
        KEEPER_brain(keeper).tipfail = true;
        return;
    }
    // He backpedals along the line on which the start point was found, whatever the steering bends.
    steering.facing = facing;
    playKeeperMotion(keeper, reach, steering);
    PLAYER_setstep(keeper, Reaching);
}

// Rushing out.

MatchPlayer* attackerToMeet() {
    return ball.holder ? ball.holder : ball.lastholder;
}

bool KEEPER_inrushzone(const MatchPlayer& keeper, const Vec3& point) {
    const int32_t depth = inFrontOfGoalLine(keeper, point);
    return std::abs(point.x) <= pitch.penaltyhalfwidth - kRushZoneMargin && depth >= 0 &&
           depth <= pitch.penaltyareadepth - kRushZoneMargin;
}

void diveAtFeet(MatchPlayer& keeper, const KeeperReach& reach, const Vec3& start, const Vec3& aim) {
    const KeeperSteering steering = KEEPER_steer(keeper, start, aim, reach.contacttime);
    const auto end = KEEPER_motionend(reach, steering.reach, aim);
    if (!end || !KEEPER_inrushzone(keeper, *end)) {
        CHAL_try(keeper, ChallengeMode::Lunging);
        return;
    }
    KeeperBrain& brain = KEEPER_brain(keeper);
    brain.moveid = ACT_KEEPER_RUSH;
    brain.rushmotion = reach.motion;
    playKeeperMotion(keeper, reach, steering, {KEEPER_followup});
    SFX_bodyhit(keeper.pos());
    PLAYER_setstep(keeper, Reaching);
}

// He does not come out to where the attacker is not yet his to take.
bool comesOutToMeet(const MatchPlayer& keeper, const MatchPlayer& attacker) {
    if (KEEPER_calledout(keeper) || inKeepersArea(keeper, attacker.pos())) return true;
    const auto crossing = KEEPER_carriercrossing(keeper, attacker);
    return crossing && vectordistance(keeper.pos(), crossing->position) >=
                           sprintReach(keeper, std::max(crossing->ticksAhead + kAttackerCrossingGrace, 0));
}

void approachAttacker(MatchPlayer& keeper) {
    constexpr int32_t kCloseEnough = 24;
    const MatchPlayer& attacker = *attackerToMeet();
    const KeeperReach& reach = rushSide(keeper);
    Vec3 ballThen;
    BALL_positionahead(reach.contacttime, PathReach::Extend, ballThen);
    const Vec3 aim = {ball.position.x + fixmul(attacker.mover.velocity.dx, reach.contacttime), ballThen.y,
                      ball.position.z + fixmul(attacker.mover.velocity.dz, reach.contacttime)};
    const Vec3 start = pointatangle(onGround(aim), reach.contactdist, vectordirection(aim, ownGoalCentre(keeper)));

    if (aim.y < kLowEnoughToSmother) {
        const int32_t toAim = vectordistance(keeper.pos(), aim);
        bool dives = vectordistance(keeper.pos(), start) <= kCloseEnough ||
                     (toAim < vectordistance(start, aim) && (toAim < reach.contactdist || toAim <= kCloseEnough));
        if (attacker.action == ACT_KICK && !enginestate.lastplayer) {
            if (vectordistance(keeper.pos(), attacker.pos()) <= kSmothersShotFrom) {
                dives = true;
            } else if (const auto save = KEEPER_plansave(keeper)) {
                return PLAYER_setaction(keeper, *save, {.runNow = true});
            }
        }
        if (dives) return diveAtFeet(keeper, reach, start, aim);
    }
    keeperFacesBall(keeper);
    PLAYER_moveto(keeper, comesOutToMeet(keeper, attacker) ? start : KEEPER_position(keeper));
}

void bringDown(const MatchPlayer& keeper, MatchPlayer& attacker, int32_t height) {
    PLAYER_setaction(
        attacker, ACT_GET_UP,
        {.first = static_cast<int32_t>(MoveId::Trip), .second = TACKLE_falldirection(keeper, attacker, height)});
}

void smotherAtFeet(MatchPlayer& keeper) {
    ++keeper.team->attributes().saves;
    if (MatchPlayer* attacker = attackerToMeet(); attacker && attacker != &keeper)
        bringDown(keeper, *attacker, ANIM_ballpoint(keeper.anim).y);
    takeBallInHands(keeper);
    COMMENT_onkeepersave(keeper, SaveType::RushDive, 2);
}

// The ball has come off him, but he is still in the attacker's way.
void tripNearestOpponent(const MatchPlayer& keeper) {
    if (ball.holder || ball.lastholder != &keeper) return;
    int32_t distance = 0;
    MatchPlayer* const nearest = SIDE_nearest(keeper.pos(), *keeper.team->opponents, kNobody, &distance);
    if (nearest && distance < kTrippedWithin) bringDown(keeper, *nearest, std::min(ball.position.y, kPlayerHeight));
}

void approachPickUp(MatchPlayer& keeper) {
    if (ball.holder != &keeper || !inKeepersArea(keeper, ball.position)) return PLAYER_endaction(keeper);
    const KeeperReach reach = measureKeeperReach(MoveId::PickUp);
    Vec3 contact;
    BALL_positionahead(reach.contacttime, PathReach::Extend, contact);
    const Vec3 start = KEEPER_startpoint(keeper, reach, contact, {}, &keeper.pos());
    if (vectordistance(keeper.pos(), start) <= kMoverArrivalDistance) {
        playKeeperMotion(keeper, reach, KEEPER_steer(keeper, start, contact, reach.contacttime));
        return PLAYER_setstep(keeper, Reaching);
    }
    PLAYER_moveto(keeper, start);
    if (std::max(std::abs(ball.velocity.x), std::abs(ball.velocity.z)) > kFixedOne) {
        constexpr int32_t kSlowing = 58982;
        BALL_launch({fixmul(ball.velocity.x, kSlowing), ball.velocity.y, fixmul(ball.velocity.z, kSlowing)}, 0);
    }
}

}  // namespace

bool KEEPER_handsatball(const MatchPlayer& keeper) {
    constexpr int32_t kHeightSlack = 24;
    constexpr int32_t kHeightSlackWithoutHands = 48;
    constexpr int32_t kHandsReach = 9;
    constexpr int32_t kReachForLooseBall = 49;  // at an attacker's feet, or a ball that someone has
    const Vec3 hands = ANIM_ballpoint(keeper.anim);
    const bool atFeet = keeper.action == ACT_KEEPER_RUSH || ball.holder || ball.reservedby;
    return std::abs(hands.y - ball.position.y) <= (keeper.team->keepermark ? kHeightSlackWithoutHands : kHeightSlack) &&
           vectordistance(hands, ball.position) < (atFeet ? kReachForLooseBall : kHandsReach);
}

int32_t KEEPER_reach(const MatchPlayer& keeper) {
    constexpr int32_t kByEffort[] = {85, 66, 47};
    return kByEffort[keeper.team->effortlevel];
}

KeeperContact KEEPER_contactcheck(const MatchPlayer& keeper, MoveId motion) {
    if (keeper.anim.moveEnded()) return KeeperContact::Ended;
    if (keeper.anim.move() != motion) return KeeperContact::Missed;
    const int32_t now = ANIM_time(keeper.anim);
    const int32_t windowEnd = ANIM_rowendnear(motion);
    if (now < ANIM_rowcontact(motion)) return KeeperContact::NotYet;
    if (windowEnd >= 0 && windowEnd <= ANIM_length(keeper.anim) && now > windowEnd) return KeeperContact::Missed;
    return KEEPER_handsatball(keeper) ? KeeperContact::Caught : KeeperContact::NotYet;
}

void playKeeperMotion(MatchPlayer& keeper, const KeeperReach& reach, const KeeperSteering& steering, MoveChain chain) {
    const Vec3 drift = steering.reach - keeper.pos();
    ANIM_playmove(keeper.anim, reach.motion, chain, wrapangle(steering.facing - reach.contactangle));
    ANIM_setdrift(keeper.anim, drift.x, drift.z, reach.contacttime);
    ENG_scheduletime(reach.contacttime);
}

void takeBallInHands(MatchPlayer& keeper) {
    BALL_takepossession(keeper, true);
    ball.reservedby = &keeper;
}

void startHoldingBall(MatchPlayer& keeper) {
    RULES_event(RulesEvent::KeeperHolds, keeper.team->index);
    PLAYER_setaction(keeper, ACT_KEEPER_HOLD, {.runNow = true});
}

void KEEPER_clearsavecommit(MatchPlayer& keeper) {
    KEEPER_brain(keeper).savecommit = kNoGeneration;
}

void ACT_KEEPER_SAVE_handler(MatchPlayer& keeper) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    const SaveMove& move = keeperMoves().saveOf(keeper.action);
    callForBall(keeper);
    const auto plan = KEEPER_saveplan(keeper, move);
    if (keeper.actionstep >= Reaching) {
        brain.penaltyguess = kNoPenaltyGuess;
        if (meetBall(keeper, brain.savemotion, [&] { makeSave(keeper, move); })) brain.overhead = true;
    } else if (!plan) {
        keeper.thinkdelay = 0;
        // A guess left behind would send him to that side, unmoving, at every later shot.
        brain.penaltyguess = kNoPenaltyGuess;
        PLAYER_endaction(keeper);
    } else {
        keeper.actionstep == Committing ? commitToSave(keeper, move, *plan) : approachSave(keeper, move, *plan);
    }
}

void ACT_KEEPER_CATCH_handler(MatchPlayer& keeper) {
    const CatchMove& move = keeperMoves().catchOf(keeper.action);
    callForBall(keeper);
    if (keeper.actionstep == Committing) {
        KEEPER_brain(keeper).savecommit = ball.launchcount;
        PLAYER_setstep(keeper, Approaching);
    } else if (keeper.actionstep == Approaching) {
        approachCatch(keeper, move);
    } else if (meetBall(keeper, move.reach.motion, [&] { makeCatch(keeper, move); })) {
        KEEPER_brain(keeper).catchstale = true;
    }
}

void ACT_KEEPER_TIPOVER_handler(MatchPlayer& keeper) {
    const TipMove& move = keeperMoves().tip;
    callForBall(keeper);
    if (keeper.actionstep < Reaching) return approachTip(keeper, move.reach);
    const auto tipOver = [&] {
        countSave(keeper);
        KEEPER_deflect(keeper, move.reach, move.limits);
        COMMENT_onkeepersave(keeper, SaveType::TipOver, 2);
    };
    if (meetBall(keeper, move.reach.motion, tipOver)) KEEPER_brain(keeper).tipfail = true;
}

void ACT_KEEPER_CLAIM_handler(MatchPlayer& keeper) {
    callForBall(keeper);
    const auto plan = KEEPER_planclaim(keeper);
    if (keeper.actionstep >= Reaching) {
        meetBall(keeper, KEEPER_brain(keeper).savemotion, [&] {
            takeBallInHands(keeper);
            COMMENT_onkeepersave(keeper, SaveType::Claim, 0);
        });
        if (keeper.action == ACT_KEEPER_READY) KEEPER_brain(keeper).claimblocked = false;
        return;
    }
    if (!plan) return ball.holder == &keeper ? PLAYER_setstep(keeper, Recovering) : PLAYER_endaction(keeper);
    if (ticksUntil(plan->startTime) > 0) return sprintTo(keeper, plan->start);

    KeeperReach reach = measureKeeperReach(plan->motion);
    reach.contacttime = std::max(ticksUntil(plan->contactTime), 1);
    playKeeperMotion(keeper, reach, {plan->start, vectordirection(plan->start, plan->contact), true});
    KEEPER_brain(keeper).savemotion = reach.motion;
    PLAYER_setstep(keeper, Reaching);
}

void ACT_KEEPER_SWEEP_handler(MatchPlayer& keeper) {
    const auto plan = KEEPER_plansweep(keeper);
    if (!plan) return PLAYER_endaction(keeper);
    callForBall(keeper);
    if (keeper.mover.toBall.length >= KEEPER_reach(keeper)) return sprintTo(keeper, plan->contact);
    keeper.playerflags.clear(PlayerFlag::LookEnabled);
    LOCO_setfacing(keeper.mover, keeper.mover.ballAngle);
    keeper.mover.desiredFacing = keeper.mover.ballAngle;
    COMMENT_onkeepersave(keeper, SaveType::WithoutHands, 0);
    PLAYER_setaction(keeper, plan->contact.y > kLowDropHeight ? ACT_INTERCEPT : ACT_RECEIVE, {.runNow = true});
}

void ACT_KEEPER_RUSH_handler(MatchPlayer& keeper) {
    callForBall(keeper);
    if (keeper.actionstep < Reaching)
        return KEEPER_shouldrush(keeper) ? approachAttacker(keeper) : PLAYER_endaction(keeper);
    meetBall(keeper, KEEPER_brain(keeper).rushmotion, [&] { smotherAtFeet(keeper); });
    if (keeper.action == ACT_KEEPER_RUSH && keeper.actionstep == Reaching) tripNearestOpponent(keeper);
}

void ACT_KEEPER_PICKUP_handler(MatchPlayer& keeper) {
    if (keeper.actionstep < Reaching) return approachPickUp(keeper);
    meetBall(keeper, ANIM_resolverow(MoveId::PickUp), [&] { takeBallInHands(keeper); });
}

void KEEPER_incidentalsave(MatchPlayer& keeper) {
    if (!inOpenPlay() || (ball.holder == &keeper && ball.isHeld()) ||
        KEEPER_brain(keeper).savecommit == ball.launchcount)
        return;
    const MatchPlayer* const shooter = attackerToMeet() ? attackerToMeet() : ball.kicker;
    const bool wasGoingIn = shooter && shooter->team != keeper.team && BALL_markahead(ball.path.marks.goal);
    BALL_strikesplayer(keeper, DeflectionTest::Limbs);
    if (!wasGoingIn || BALL_markahead(ball.path.marks.goal) || ball.flags.has(BallFlag::Rebound)) return;
    COMMENT_onblock(keeper);
    countSave(keeper);
}
