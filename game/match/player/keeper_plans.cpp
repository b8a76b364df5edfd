// Whether, where and when a goalkeeper catches, tips, claims, sweeps or rushes out.

#include "game/match/player/keeper_plans.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/team_ai.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/player/decisions.h"
#include "game/match/player/path_scan.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kReplanTicks = 20;
constexpr int32_t kTooLateToReplan = 10;  // ticks before the contact

const MatchPlayer* KEEPER_rival(const MatchTeam& team) {
    const MatchPlayer* const key = team.keyPlayer;
    const MatchPlayer* const last = ball.lastholder;
    if (!key || key == team.passTarget || !last || last->team != &team) return key;
    return last->mover.toBall.length < std::min(80, key->mover.toBall.length) ? last : key;
}

bool canGetWithin(const MatchPlayer* rival, int32_t distance, const Vec3& point, int32_t ticks) {
    return rival && vectordistance(rival->pos(), point) <= sprintReach(*rival, ticks) + distance;
}

// The room that he wants to spare before he comes for a high ball; a poor keeper's varies widely.
int32_t KEEPER_margin(const MatchPlayer& keeper) {
    const int32_t unsureness = kSkillLevels - keeper.attributes->skill9;
    return unsureness <= 0 ? 0 : ball.launchcount % unsureness * 48;
}

std::optional<KeeperPlan> ifFound(const KeeperPlan& plan) {
    return plan.found ? std::optional(plan) : std::nullopt;
}

KeeperPlan planToMeet(const PathPoint& point, const KeeperReach& reach, const Vec3& start) {
    const uint32_t contactTime = matchclock.ticks + point.ticksAhead;
    return {.generation = ball.launchcount,
            .found = true,
            .contact = point.position,
            .contactTime = contactTime,
            .motion = reach.motion,
            .start = start,
            .startTime = contactTime - reach.contacttime,
            .evaluatedAt = matchclock.ticks};
}

std::optional<PathPoint> dropsThrough(int32_t height) {
    HeightScan scan = PATH_heightscanstart(height << 16);
    const auto first = PATH_heightscannext(scan);
    return !first || first->flags.has(PathFlag::Descending) ? first : PATH_heightscannext(scan);
}

// Catching.

bool canStartAt(const MatchPlayer& keeper, const Vec3& start, int32_t ticks, int32_t speed, SpeedSet set) {
    const PlanarVector run = vectorbearing(keeper.pos(), start);
    return run.length == 0 || LOCO_reachdistance(keeper.mover, speed, run.angle, ticks, set, false) >
                                  run.length + 96 + KEEPER_margin(keeper);
}

std::optional<Vec3> catchStart(const MatchPlayer& keeper, const CatchMove& move, const PathPoint& point) {
    const Vec3 contact = onGround(point.position);
    const Vec3 velocity = ballVelocityIn(point.ticksAhead);
    const int32_t ticks = point.ticksAhead - move.reach.contacttime;
    const Vec3 start =
        move.goalcheck ? pointatangle(contact, move.reach.contactdist, vectordirection(ownGoalCentre(keeper), contact))
                       : KEEPER_startpoint(keeper, move.reach, contact, velocity);
    if (canStartAt(keeper, start, ticks, keeper.mover.targetSpeed, SpeedSet::B)) return start;

    const bool dropsSteeply = 2 * (std::abs(velocity.x) + std::abs(velocity.z)) < -velocity.y;
    if (!dropsSteeply) return std::nullopt;
    const Vec3 goalSide = KEEPER_startpoint(keeper, move.reach, contact, {});
    return canStartAt(keeper, goalSide, ticks, keeper.mover.topSpeedA, SpeedSet::A) ? std::optional(goalSide)
                                                                                    : std::nullopt;
}

// He comes for this one whoever else is there.
bool isDeepCross(const MatchPlayer& keeper, const Vec3& contact) {
    const Vec3 from = toWhole(ball.path.launchposition);
    return vectordistance(from, contact) + 96 < vectordistance(from, ownGoalCentre(keeper)) &&
           std::abs(from.x) > pitch.penaltyhalfwidth && std::abs(from.z) < pitch.penaltyareadepth &&
           PITCH_ingoalarea(keeper.team->side, contact);
}

std::optional<KeeperPlan> findCatch(const MatchPlayer& keeper, const CatchMove& move, const MatchPlayer* rival) {
    if (ball.peakHeight() <= 0 || handsAreBarred(keeper)) return std::nullopt;
    const auto point = dropsThrough(move.reach.contactheight);
    const auto start = point ? catchStart(keeper, move, *point) : std::nullopt;
    if (!start) return std::nullopt;

    const Vec3& contact = point->position;
    if (move.checkrival && !isDeepCross(keeper, contact) && canGetWithin(rival, 400, contact, point->ticksAhead))
        return std::nullopt;
    const int32_t depth = inFrontOfGoalLine(keeper, contact);
    if (depth < move.catchmindist || depth > move.catchmaxdist || !inKeepersArea(keeper, contact)) return std::nullopt;
    if (!move.lowcatch && !motionEndsInArea(keeper, move.reach, *start, contact)) return std::nullopt;
    if (point->ticksAhead > 0 && !KEEPER_beforewoodwork(point->ticksAhead)) return std::nullopt;
    return planToMeet(*point, move.reach, *start);
}

// Claiming and sweeping.

struct ApproachMove {
    MoveId motion;
    int32_t rivalmin;  // the move suits when the rival will be between these two distances away
    int32_t rivalmax;
    int32_t maxdrop;  // with checkdrop, the ball must have stopped bouncing higher than this
    bool checkdrop;
    bool fixedfacing;  // he meets the ball head on, not from wherever he comes
};

constexpr ApproachMove kClaimMoves[] = {
    {MoveId::RunningPickUp, 320, 16000, 16, true, true},
    {MoveId::Smother, 160, 640, 32, true, false},
};
constexpr ApproachMove kSweepMoves[] = {
    {MoveId::RunningPickUp, 320, 16000, 16, true, true},
    {MoveId::Smother, 0, 480, 32, true, false},
    {MoveId::ThighCushion, 32, 16000, 32, false, true},
    {MoveId::ChestCushion, 32, 16000, 32, false, true},
};

struct Approach {
    const ApproachMove* move = nullptr;
    KeeperReach reach;
    bool givenUp = false;
};

int64_t squared(int32_t value) {
    return int64_t{value} * value;
}

int64_t distanceSquared(const Vec3& from, const Vec3& to) {
    return squared(to.x - from.x) + squared(to.z - from.z);
}

// The start point, if the move can meet the ball at that point of its path.
std::optional<Vec3> tryApproach(const MatchPlayer& keeper, const MatchPlayer* rival, Approach& approach,
                                const PathPoint& point, const Vec3& velocity) {
    const ApproachMove& move = *approach.move;
    if (rival && rival != &keeper) {
        const int32_t reach = sprintReach(*rival, point.ticksAhead);
        const int64_t away = distanceSquared(rival->pos(), point.position);
        approach.givenUp = away < squared(reach + move.rivalmin);
        if (approach.givenUp || away > squared(reach + move.rivalmax)) return std::nullopt;
    }
    if (move.checkdrop) {
        int32_t apex = 0;
        approach.givenUp = !BALL_apexaheadcapped(point.ticksAhead, PathReach::Predicted, apex);
        if (approach.givenUp || (apex >> 16) >= move.maxdrop) return std::nullopt;
    }
    if (std::abs(approach.reach.contactheight - point.position.y) > 24) return std::nullopt;
    const Vec3 start =
        KEEPER_startpoint(keeper, approach.reach, point.position, velocity, move.fixedfacing ? nullptr : &keeper.pos());
    const int32_t run = sprintReach(keeper, point.ticksAhead - approach.reach.contacttime);
    return squared(run) >= distanceSquared(keeper.pos(), start) ? std::optional(start) : std::nullopt;
}

// The earliest point of the path at which one of the moves can take the ball.
std::optional<KeeperPlan> KEEPER_searchpath(const MatchPlayer& keeper, const MatchPlayer* rival,
                                            std::span<const ApproachMove> moves) {
    constexpr int32_t kSearchStep = 5;
    constexpr int32_t kLongestSearch = 960;
    std::array<Approach, std::size(kSweepMoves)> storage;
    const std::span<Approach> approaches = std::span(storage).first(moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        approaches[i] = {&moves[i], measureKeeperReach(moves[i].motion)};
        if (approaches[i].reach.contacttime < 0) return std::nullopt;
    }

    PathPoint point;
    for (point.ticksAhead = kSearchStep; point.ticksAhead <= kLongestSearch; point.ticksAhead += kSearchStep) {
        if (!BALL_positionaheadcapped(point.ticksAhead, PathReach::Extend, point.position)) break;
        if (point.position.y >= kHighDropHeight) continue;
        Vec3 velocity;
        if (!BALL_velocityaheadcapped(point.ticksAhead, PathReach::Predicted, velocity)) break;
        for (Approach& approach : approaches) {
            if (approach.givenUp || point.ticksAhead < approach.reach.contacttime) continue;
            if (const auto start = tryApproach(keeper, rival, approach, point, velocity))
                return planToMeet(point, approach.reach, *start);
        }
        if (std::ranges::all_of(approaches, &Approach::givenUp)) break;
    }
    return std::nullopt;
}

// He must be there before the opponents, and before his own defenders.
std::optional<KeeperPlan> searchAheadOfBothTeams(const MatchPlayer& keeper, std::span<const ApproachMove> moves) {
    std::optional<KeeperPlan> plan;
    for (const MatchTeam* team : {keeper.team->opponents, keeper.team}) {
        plan = KEEPER_searchpath(keeper, KEEPER_rival(*team), moves);
        if (!plan || !PITCH_inside(plan->contact) || !PITCH_inside(plan->start)) return std::nullopt;
    }
    return plan;
}

// Only then is it worth going down on the ball.
bool rivalThreatens(const MatchPlayer* rival, const KeeperPlan& plan) {
    return canGetWithin(rival, 800, plan.contact, ticksUntil(plan.contactTime)) && plan.contact.y <= 32;
}

bool approachEndsInArea(const MatchPlayer& keeper, const KeeperPlan& plan) {
    return motionEndsInArea(keeper, measureKeeperReach(plan.motion), plan.start, plan.contact);
}

bool stillHolds(const KeeperPlan& plan, const MatchPlayer* rival) {
    return isCurrent(plan) && (ticksUntil(plan.contactTime) <= kTooLateToReplan || plan.rival == rival);
}

bool wasJustEvaluated(const KeeperPlan& plan) {
    return -ticksUntil(plan.evaluatedAt) < kReplanTicks;
}

bool ballLandsInOwnHalf(const MatchPlayer& keeper) {
    return ball.target.z != 0 && PITCH_inownhalf(keeper.team->side, ball.target.z);
}

bool maySweep(const MatchPlayer& keeper, const MatchPlayer* rival) {
    const MatchTeam& team = *keeper.team;
    const bool goalPredicted = BALL_markahead(ball.path.marks.goal);
    if (goalPredicted && team.passTarget != &keeper && !handsAreBarred(keeper) && keeper.action != ACT_KEEPER_SWEEP)
        return false;
    if (ball.holder || AI_winsrace(keeper, rival)) return false;
    if (!goalPredicted && ball.path.marks.firstRoll == kNoStep && ball.position.y > 0) return false;
    if (KEEPER_shotharmless(keeper) || (team.passTarget && team.passTarget != &keeper)) return false;
    return !team.keyPlayer || team.keyPlayer == &keeper || team.keyPlayer->mover.toBall.length > 96;
}

// He uses his feet only where a claim is not to be had.
std::optional<KeeperPlan> findSweep(const MatchPlayer& keeper, const MatchPlayer* rival) {
    if (!ballLandsInOwnHalf(keeper)) return std::nullopt;
    const auto plan = keeper.team->passTarget == &keeper ? KEEPER_searchpath(keeper, rival, kSweepMoves)
                                                         : searchAheadOfBothTeams(keeper, kSweepMoves);
    if (!plan || !PITCH_inside(plan->contact) || PITCH_ingoal(keeper.team->side, plan->contact) ||
        !KEEPER_beforewoodwork(ticksUntil(plan->contactTime))) {
        return std::nullopt;
    }
    const bool couldClaim = inKeepersArea(keeper, plan->contact) && !handsAreBarred(keeper) &&
                            approachEndsInArea(keeper, *plan) && rivalThreatens(rival, *plan);
    return couldClaim ? std::nullopt : plan;
}

// Rushing out.

// The carrier, or the man who has just pushed the ball ahead of him.
const MatchPlayer* attackerOnBall() {
    if (ball.holder) return ball.holder;
    return -ticksUntil(ball.path.launchtime) <= 15 && -ticksUntil(ball.possessiontime) >= 3 ? ball.lastholder : nullptr;
}

bool isCleanThrough(const MatchPlayer& carrier, const Vec3& goal) {
    PlanarVector toGoal;
    return TEAMAI_breakaway(carrier, toGoal) &&
           anglebetween(carrier.mover.heading, vectordirection(carrier.pos(), goal)) <= kQuarterTurn;
}

}  // namespace

int32_t sprintReach(const MatchPlayer& player, int32_t ticks) {
    return LOCO_reachdistance(player.mover, player.mover.topSpeedA, player.mover.heading, ticks, SpeedSet::A, true);
}

bool KEEPER_mayhandle(const MatchPlayer& player) {
    return player.isGoalkeeper() && inKeepersArea(player, player.pos()) && !player.team->keepermark;
}

bool KEEPER_calledoutany(const MatchPlayer& keeper) {
    return inOpenPlay() && KEEPER_brain(keeper).callslot && !(ball.holder && ball.holder->team == keeper.team);
}

bool KEEPER_calledout(const MatchPlayer& keeper) {
    return ball.holder && KEEPER_calledoutany(keeper);
}

KeeperSteering KEEPER_steer(const MatchPlayer& keeper, const Vec3& start, const Vec3& contact, int32_t contactTime) {
    constexpr int32_t kLungePerTick = 5;
    return steerWithLunge(keeper, start, contact, contactTime * kLungePerTick);
}

KeeperSteering steerWithLunge(const MatchPlayer& player, const Vec3& start, const Vec3& contact, int32_t lunge) {
    constexpr int32_t kNearlyAllTheWay = 64225;
    const PlanarVector toStart = vectorbearing(player.pos(), start);
    if (toStart.length == 0) return {start, vectordirection(start, contact), true};

    int32_t sine = 0;
    int32_t cosine = 0;
    getsincos(anglebetween(player.mover.heading, toStart.angle), sine, cosine);
    const int32_t covered = std::min(lunge + fixmul(fixmul(lunge, player.mover.speed() / 12), cosine), toStart.length);
    const int32_t share = fixdiv(covered, toStart.length);
    const Vec3 reach = onGround(player.pos()) + Vec3{fixmul(share, toStart.dx), 0, fixmul(share, toStart.dz)};
    return {reach, vectordirection(reach, contact), share >= kNearlyAllTheWay};
}

std::optional<KeeperPlan> KEEPER_plancatch(MatchPlayer& keeper, ActionId id) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    if (brain.catchstale) {
        for (KeeperPlan& plan : brain.catchplans) plan.stale = true;
    }
    if (KEEPER_shotharmless(keeper) || ball.holder) return std::nullopt;

    const CatchMove& move = keeperMoves().catchOf(id);
    const MatchPlayer* const rival = KEEPER_rival(*keeper.team->opponents);
    KeeperPlan& plan = brain.catchplans[id - ACT_KEEPER_CATCH];
    if (ball.reservedby == &keeper || (isCurrent(plan) && !plan.stale && (plan.rival == rival || !move.checkrival))) {
        return ifFound(plan);
    }

    const auto found = findCatch(keeper, move, rival);
    if (!found && !wholePathIsKnown()) return std::nullopt;
    plan = found.value_or(KeeperPlan{.generation = ball.launchcount});
    plan.rival = rival;
    if (found) {
        ENG_scheduletime(ticksUntil(plan.startTime));
        brain.catchstale = false;
    }
    return ifFound(plan);
}

std::optional<KeeperPlan> KEEPER_plantip(MatchPlayer& keeper) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    if (isCurrent(brain.tipplan) && !brain.tipfail) return ifFound(brain.tipplan);
    if (ball.holder || handsAreBarred(keeper) || KEEPER_shotharmless(keeper)) return std::nullopt;

    const KeeperReach& reach = keeperMoves().tip.reach;
    const Vec3& goal = ownGoalCentre(keeper);
    const auto point = KEEPER_shotontarget(keeper) ? dropsThrough(reach.contactheight) : std::nullopt;
    if (point && KEEPER_ontarget(keeper.team->side, point->position) &&
        vectordistance(goal, keeper.pos()) > vectordistance(goal, point->position) &&
        inKeepersArea(keeper, point->position) && KEEPER_beforewoodwork(point->ticksAhead)) {
        brain.tipplan = planToMeet(*point, reach, {});
        ENG_scheduletime(ticksUntil(brain.tipplan.startTime));
    } else if (wholePathIsKnown()) {
        brain.tipplan = {.generation = ball.launchcount};
    } else {
        return std::nullopt;
    }
    brain.tipfail = false;
    return ifFound(brain.tipplan);
}

std::optional<KeeperPlan> KEEPER_planclaim(MatchPlayer& keeper) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    const auto refuse = [&brain] {
        brain.claimblocked = true;
        return std::nullopt;
    };
    if (ball.holder || !PITCH_inownhalf(keeper.team->side, keeper.pos().z) || handsAreBarred(keeper)) return refuse();
    const MatchPlayer* const rival = KEEPER_rival(*keeper.team->opponents);
    if (!brain.claimblocked && stillHolds(brain.claimplan, rival)) return brain.claimplan;
    if (wasJustEvaluated(brain.claimplan)) return std::nullopt;
    if (!ballLandsInOwnHalf(keeper)) return refuse();

    auto plan = searchAheadOfBothTeams(keeper, kClaimMoves);
    if (!plan) return refuse();
    if (keeper.action == ACT_KEEPER_CLAIM && isCurrent(brain.claimplan)) {
        plan->contactTime = brain.claimplan.contactTime;
    } else if (!rivalThreatens(rival, *plan) || !approachEndsInArea(keeper, *plan) ||
               !KEEPER_beforewoodwork(ticksUntil(plan->contactTime))) {
        return refuse();
    }
    if (!inKeepersArea(keeper, plan->contact)) return refuse();

    plan->rival = rival;
    brain.claimplan = *plan;
    brain.claimblocked = false;
    ENG_scheduletime(ticksUntil(plan->startTime));
    return plan;
}

std::optional<KeeperPlan> KEEPER_plansweep(MatchPlayer& keeper) {
    const MatchPlayer* const rival = KEEPER_rival(*keeper.team->opponents);
    if (!maySweep(keeper, rival)) return std::nullopt;

    KeeperPlan& plan = KEEPER_brain(keeper).sweepplan;
    if (!stillHolds(plan, rival)) {
        if (wasJustEvaluated(plan)) return std::nullopt;
        plan.evaluatedAt = matchclock.ticks;
        const auto found = findSweep(keeper, rival);
        if (!found) {
            PLAYER_droproles(keeper);
            return std::nullopt;
        }
        plan = *found;
        plan.rival = rival;
    }
    if (ticksUntil(plan.contactTime) >= -15) return plan;

    KeeperPlan chase = plan;
    chase.contact = ball.position;
    chase.contactTime = matchclock.ticks + (keeper.mover.toBall.length < 9 ? 1 : kTicksPerSecond);
    return chase;
}

const KeeperReach& rushSide(const MatchPlayer& keeper) {
    return KEEPER_shotside(keeper, ball.position) ? keeperMoves().rush.left : keeperMoves().rush.right;
}

bool KEEPER_shouldrush(const MatchPlayer& keeper) {
    const MatchPlayer* const attacker = attackerOnBall();
    if (handsAreBarred(keeper) || !attacker || attacker->mover.toBall.length > 96 || attacker->team == keeper.team)
        return false;
    if (KEEPER_calledout(keeper)) return true;
    if (!PITCH_inownhalf(keeper.team->side, attacker->pos().z) || !inKeepersArea(keeper, keeper.pos()) ||
        !motionEndsInArea(keeper, rushSide(keeper), keeper.pos(), ball.position)) {
        return false;
    }
    const int32_t standsOffShotFrom = keeper.action == ACT_KEEPER_RUSH ? 481 : 241;
    if (attacker->action == ACT_KICK && vectordistance(attacker->pos(), keeper.pos()) >= standsOffShotFrom)
        return false;

    const Vec3& goal = ownGoalCentre(keeper);
    return vectordistance(attacker->pos(), goal) < 640 + (keeper.attributes->skill9 >> 1) || !ball.holder ||
           isCleanThrough(*attacker, goal);
}

std::optional<PathPoint> KEEPER_carriercrossing(const MatchPlayer& keeper, const MatchPlayer& carrier) {
    const Vec3& from = carrier.pos();
    const PlanarVector& velocity = carrier.mover.velocity;
    if (inKeepersArea(keeper, from)) return std::nullopt;

    const int32_t beyondFront = inFrontOfGoalLine(keeper, from) - pitch.penaltyareadepth;
    const bool overFrontLine = beyondFront > 0;
    const int32_t distance = overFrontLine ? beyondFront : std::abs(from.x) - pitch.penaltyhalfwidth;
    const int32_t closing = overFrontLine ? -velocity.dz * keeper.team->forward()
                            : from.x < 0  ? velocity.dx
                                          : -velocity.dx;
    if (closing < kMoverCreepSpeed) return std::nullopt;

    const int32_t ticks = fixdiv(distance, closing);
    const Vec3 point = {from.x + fixmul(velocity.dx, ticks), 0, from.z + fixmul(velocity.dz, ticks)};
    const int32_t depth = inFrontOfGoalLine(keeper, point);
    const bool entersArea =
        overFrontLine ? std::abs(point.x) <= pitch.penaltyhalfwidth : depth >= 0 && depth <= pitch.penaltyareadepth;
    return entersArea ? std::optional(PathPoint{point, ticks, {}}) : std::nullopt;
}
