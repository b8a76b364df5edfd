/*
 * Brings a player on to a pass so that his swing meets the ball, and keeps a supporting player
 * where the pass is aimed. ACT_RUN_ON_handler plans a meeting of ball and runner, waits until the
 * swing must start, then strikes; when a plan cannot be met he fetches the ball instead. The plan
 * is held for each team in runOns, while team.runner names the man it belongs to, so that field
 * has to be settled before the plan is touched. A teammate's call for a one-two can make a player
 * the runner in mid-run.
 */
#include "game/match/ballplay/runs.h"

#include <algorithm>

#include "game/match/ball/kicks.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/module_state.h"
#include "game/match/player/offside.h"

namespace {

enum RunOnStep : int32_t { Plan, AwaitStart, Strike };

constexpr int32_t kSpareTicks = 4;
// Steps by which a meeting may be put off for him to get there. The search is bounded: a runner too slow ever to
// reach the pass would otherwise put the meeting off for good; past the bound he fetches the ball instead.
constexpr int32_t kLongestDelay = 15;
constexpr int32_t kCallTicks = 2 * kTicksPerSecond;
constexpr int32_t kPauseAfterRun = 30;

// Steps are counted on the ball's own clock, ball.nowstep. A meeting at step 60 with a 12-tick
// swing, seen at step 30, is 30 ticks off and the swing starts in 18.
struct RunOn {
    Vec3 meetingPoint;
    int32_t meetingStep = 0;
    int32_t contactTicks = 0;

    int32_t ticksToMeeting() const { return meetingStep - ball.nowstep; }
    int32_t ticksToStart() const { return ticksToMeeting() - contactTicks; }
};
// One plan a team, so a new runner's planning overwrites the last one's.
std::array<RunOn, kTeamCount> runOns;
const MatchStateGuard runOnGuard{runOns};

void fetchInstead(MatchPlayer& player) {
    PLAYER_setaction(player, ACT_FETCH_BALL);
}

// Where the ball arrives or, if that is too soon to swing at it, where it next comes down.
void chooseMeeting(RunOn& run, MatchTeam& team) {
    // At step 20 with a 10-tick swing the soonest is 34. A ball arriving at 40 is met on arrival;
    // one arriving at 30 is met at its next bounce, or at 34 if none is listed.
    const int32_t soonest = ball.nowstep + run.contactTicks + kSpareTicks;
    if (ball.arrivalstep >= soonest) {
        run.meetingStep = ball.arrivalstep;
        run.meetingPoint = ball.target;
        return;
    }
    const int32_t bounce = BALL_firstmarkafter(ball.path.bouncesteps.listed(), soonest);
    run.meetingStep = bounce == kNoStep ? soonest : bounce;
    team.calltimer = std::max(team.calltimer, run.meetingStep);
    run.meetingPoint = ballPositionIn(run.ticksToMeeting(), PathReach::Extend);
}

bool delayUntilReachable(RunOn& run, const MatchPlayer& player) {
    const int32_t length = vectorwithlength(player.pos(), run.meetingPoint).length;
    const int32_t direction = vectordirection(player.pos(), run.meetingPoint);
    // Up to eight tries, 0 to 14 steps late, all against the distance to the first meeting point.
    // The step that succeeds stays in the plan, so the point has to be worked out again
    // afterwards.
    for (const int32_t latest = run.meetingStep + kLongestDelay; run.meetingStep < latest; run.meetingStep += 2) {
        if (length <= LOCO_reachdistance(player.mover, player.mover.targetSpeed, direction, run.ticksToMeeting(),
                                         SpeedSet::B, true)) {
            return true;
        }
    }
    return false;
}

void startStrikeOnTime(MatchPlayer& player, const RunOn& run) {
    if (run.ticksToStart() > 0) return;
    // A start that has slipped by even one tick cannot be made up, and neither can too wide a gap:
    // a 10-tick swing allows under 60 units, a short one under 40.
    if (run.ticksToStart() < 0 || distanceToTarget(player) >= std::max(6 * run.contactTicks, 40)) {
        STRIKE_cancel(player.pendingstrike);
        return fetchInstead(player);
    }
    STRIKE_arm(player.pendingstrike);
    // The gap that is left is closed during the swing, so that he arrives on the contact tick.
    driftBy(player, {player.mover.toTarget.dx, 0, player.mover.toTarget.dz}, run.contactTicks);
    ENG_scheduletime(run.contactTicks);
    PLAYER_setstep(player, Strike);
}

void planRun(MatchPlayer& player, RunOn& run) {
    MatchTeam& team = *player.team;
    // Stays in Plan and tries again until the move he is in lets go of him.
    if (player.anim.moveLocked()) return;
    if (!player.isHuman() && !team.caller) {
        team.runner = nullptr;
        return fetchInstead(player);
    }
    PendingStrike& strike = player.pendingstrike;
    // The request is made before the strike's move, contact distance and facing are read for the
    // plan.
    KREQ_make(player, team.requestedkick, 0);
    strike.reaimKick = team.requestedkick;
    run.contactTicks = ANIM_rowcontact(strike.move);
    chooseMeeting(run, team);
    if (!delayUntilReachable(run, player)) return fetchInstead(player);
    // The meeting may have been put off, so the ball's place is taken again for the final step.
    run.meetingPoint = ballPositionIn(run.ticksToMeeting(), PathReach::Extend);

    // He runs to where the swing's contact point falls on the ball, not to the ball itself.
    const Vec3 standPoint = pointbehind(run.meetingPoint, strike.contactDistance, strike.contactAngle);
    PLAYER_moveto(player, standPoint);
    runThrough(player, standPoint);
    player.mover.desiredFacing = strike.strikeFacing;
    ENG_scheduletime(run.ticksToStart());
    PLAYER_setstep(player, AwaitStart);
    // Checked at once because the start may be due this very tick; by the next it would count as
    // missed.
    startStrikeOnTime(player, run);
}

void finishRun(MatchPlayer& player, const RunOn& run) {
    // The strike is given up to its meeting step, and ends early once he is no longer
    // enginestate.lastplayer.
    if (run.ticksToMeeting() >= 0 && enginestate.lastplayer == &player) return;
    player.team->runner = player.team->caller = nullptr;
    player.thinkdelay = kPauseAfterRun;
    PLAYER_endaction(player);
}

void answerOneTwo(MatchPlayer& player) {
    MatchTeam& team = *player.team;
    // Only asks whether a kick has been called, without preparing it; planRun makes the request
    // later.
    if (player.isHuman() || team.runner == &player || !PLAYER_onetwokick(player, false)) return;
    team.runner = &player;
    team.requestedkick = team.calledkick;
    team.calltimer = kCallTicks;
}

bool ballRunsIntoHim(const MatchPlayer& player) {
    return distanceToBall(player) < 48 && distanceToTarget(player) > 80 &&
           anglebetween(player.mover.facing, player.mover.ballAngle) < 199;
}

}  // namespace

bool PLAYER_onetwokick(MatchPlayer& player, bool prepare) {
    const MatchTeam& team = *player.team;
    if (!team.caller || !team.caller->isHuman() || team.calledkick == KickRequest::None) return false;
    if (prepare) KREQ_make(player, team.calledkick, ball.position.y);
    return true;
}

bool isReadyRunner(const MatchPlayer& player) {
    return player.team->runner == &player && !player.anim.moveLocked();
}

void playRequestedKick(MatchPlayer& runner) {
    KREQ_make(runner, runner.team->requestedkick, ball.position.y);
    PLAYER_setaction(runner, ACT_KICK);
}

void ACT_RUN_ON_handler(MatchPlayer& player) {
    MatchTeam& team = *player.team;
    // The strike step is exempt because finishRun makes the same check there and tidies up.
    const bool passIsOff = !ball.holder && enginestate.lastplayer != &player && player.actionstep != Strike;
    if (anotherHoldsBall(player) || passIsOff) {
        team.runner = nullptr;
        return PLAYER_endaction(player);
    }
    PLAYER_request(player, kLocoFaceHeading);
    callRival(player, RivalCall::RunningOn);
    // Has to come before the runner test below, since it may make him the runner and so keep him
    // in this action.
    answerOneTwo(player);
    if (team.runner == &player) PLAYER_startsprint(player);
    if (player.actionstep == AwaitStart && ballRunsIntoHim(player)) {
        // The ball is stopped dead but for its rise or fall. That spoils the planned meeting, so
        // he goes back to Plan and makes a new one in the same tick.
        KICK_velocity(&player, {0, ball.velocity.y, 0}, 0, KickValue::Played, StrikeKind::Deflection);
        PLAYER_setstep(player, Plan);
    }
    if (team.runner != &player) return fetchInstead(player);

    RunOn& run = runOns[team.index];
    if (player.actionstep == Plan) {
        planRun(player, run);
    } else if (player.actionstep == AwaitStart) {
        startStrikeOnTime(player, run);
    }
    // planRun and startStrikeOnTime may have sent him off to fetch the ball, so the action is
    // checked again first.
    if (player.action == ACT_RUN_ON && player.actionstep == Strike) finishRun(player, run);
}

void ACT_SUPPORT_handler(MatchPlayer& player) {
    PLAYER_request(player, kLocoFaceHeading);
    // The holder is dereferenced below with no test of its own, so this check must stay ahead of
    // it.
    if (!PLAYER_teamhasball(player)) return PLAYER_endaction(player);
    squareUpToBall(player);
    const PendingStrike& pass = ball.holder->pendingstrike;
    // At a restart the pass is measured from the restart spot, not from where the holder happens
    // to stand.
    const Vec3& from = inOpenPlay() ? ball.holder->pos() : ball.restartspot;
    const Vec3 target = pass.aimMode == StrikeAim::Point ? pass.target : from + Vec3{pass.vector.dx, 0, pass.vector.dz};
    PLAYER_moveto(player, OFFSIDE_clamptarget(player, target));
}
