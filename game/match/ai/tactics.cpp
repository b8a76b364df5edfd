/*
 * Runs a team's set moves: an offside trap, a run to the far side or down the wing, and a double
 * team on one opponent. A start function checks the head counts and records the mode on the team;
 * TACTIC_step then advances the move's clock and recruits, retargets or ends the move. The chosen
 * players act it out in their own action handlers, which compare the team's mode with their own
 * and drop out once it differs. InTactic and the two counters tie the team's side to the players'
 * side.
 */
#include "game/match/ai/tactics.h"

#include <algorithm>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/positioning.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/press.h"
#include "game/match/player/actions.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int32_t kTrapTicks = 6 * kTicksPerSecond;
// Serves both as the smallest gap between ball and forward that keeps the trap up and as the
// furthest that the line is set ahead of the forward.
constexpr int32_t kTrapStep = 240;
constexpr int32_t kMostTrapPlayers = 6;

constexpr int32_t kFarthestRunner = 48000;
constexpr int32_t kWingRunInset = 128;
constexpr int32_t kRunStride = 160;
constexpr int32_t kLongestRunStride = 960;
constexpr int32_t kDriftToBall = 240;
constexpr int32_t kSprintNearLine = 240;
constexpr int32_t kRunSpeed = 5 * kFixedOne;

constexpr int32_t kPressers = 2;
// A ninth of a turn is 40 degrees, so the second presser must come in from a direction slightly
// more than that away from the first.
constexpr int32_t kPressersApart = kFullTurn / 9 + 1;
constexpr int32_t kPressGoalSide = 96;
constexpr int32_t kPressSprintFrom = 320;
constexpr int32_t kPressTackleWithin = 192;
constexpr int32_t kHighestTackledBall = 32;

enum RunStep { GettingIntoLane, RunningOn };

// Players of an earlier move are not told: their handlers notice the new mode on their next call.
void beginMove(MatchTeam& team, TacticMode mode) {
    team.tacticMode = mode;
    team.tacticTime = 0;
    team.tacticDone = false;
}

void releasePlayers(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) player->playerflags.clear(PlayerFlag::InTactic);
}

// Leaves the players' actions running. A handler that finds the mode gone ends its action itself.
void endMove(MatchTeam& team) {
    releasePlayers(team);
    team.tacticMode = TacticMode::None;
}

bool holdsBall(const MatchTeam& team) {
    return ball.holder && ball.holder->team == &team;
}

bool takesOrders(const MatchPlayer& player) {
    return !player.isHuman() && !player.isGoalkeeper();
}

void sprintTo(MatchPlayer& player, const Vec3& point) {
    PLAYER_moveto(player, point);
    PLAYER_startsprint(player);
}

// The offside trap.

void stepTrap(MatchTeam& team) {
    const MatchPlayer* const forward = team.opponents->mostAdvanced;
    if (!inOpenPlay() || holdsBall(team) || team.tacticTime > kTrapTicks || !forward) return endMove(team);
    // The ball counts at whichever of its position and its target lies nearer the team's own goal.
    const int32_t ballDepth = std::min(depthFor(team, ball.position), depthFor(team, ball.target));
    const int32_t forwardDepth = depthFor(team, forward->pos());
    const int32_t room = std::abs(ballDepth - forwardDepth) - kTrapStep;
    // Too small a gap suspends the trap without ending it. The handlers let their players go, but
    // the mode stays on and recruits again if the gap reopens in time.
    team.tacticDone = room < 0;
    if (team.tacticDone) return;

    // With the forward at depth -3000 and the ball at -2000, room is 760, so the line goes the
    // full 240 ahead, to -2760. With the ball at -2660, room is 100 and the line stops at -2900,
    // still 240 short of the ball. The cap at 0 keeps it out of the opposing half.
    const int32_t lineDepth = std::min(forwardDepth + std::min(room, kTrapStep), 0);
    team.trapLine = lineDepth * team.forward();
    for (MatchPlayer* player : team.onPitch()) {
        // A player already in the trap carries InTactic, which his handler sets. Those ahead of
        // the line are passed over, as they would have to drop back to it.
        if (player->playerflags.has(PlayerFlag::InTactic) || !takesOrders(*player) ||
            depthFor(team, player->pos()) > lineDepth || team.trapCount >= kMostTrapPlayers) {
            continue;
        }
        PLAYER_setaction(*player, ACT_TACTIC_1);
        ++team.trapCount;
    }
}

// The two runs.

MatchPlayer* nearestToCorner(const MatchTeam& team, int32_t cornerX) {
    MatchPlayer* nearest = nullptr;
    int32_t least = kFarthestRunner;
    for (MatchPlayer* player : team.onPitch()) {
        const int32_t distance =
            std::abs(cornerX - player->pos().x) + std::abs(opposingGoalLine(team) - player->pos().z);
        if (distance >= least || !takesOrders(*player) || player == ball.holder) continue;
        least = distance;
        nearest = player;
    }
    return nearest;
}

// Ordering the same run again restarts it with a fresh choice of runner. The old runner's action
// has to end before the reference is overwritten, because the mode stays the same and his handler
// would simply run on.
void startRun(MatchTeam& team, TacticMode mode, ActionId action, MatchPlayer*& runner, bool atPlusX) {
    if (team.tacticMode == mode) {
        endMove(team);
        if (runner) PLAYER_endaction(*runner);
    }
    beginMove(team, mode);
    runner = nearestToCorner(team, atPlusX ? pitch.halfwidth : -pitch.halfwidth);
    if (!runner) return endMove(team);
    runner->playerflags.set(PlayerFlag::InTactic);
    PLAYER_setaction(*runner, action);
}

bool runIsOver(const MatchPlayer& player) {
    return &player == enginestate.lastplayer || &player == player.team->keyPlayer || &player == ball.holder ||
           holdsBall(*player.team->opponents);
}

// A move that has replaced this one is left alone.
void endRun(MatchPlayer& player, TacticMode mode) {
    if (player.team->tacticMode == mode) endMove(*player.team);
    // Needed when another move has taken over, since endMove, which clears the flag for the whole
    // team, is then skipped.
    player.playerflags.clear(PlayerFlag::InTactic);
    PLAYER_endaction(player);
}

// The depth a runner must not pass too early: the furthest of the half-way line, the ball and the
// opponents' last defender. With the ball at 1200 and the defender at 2000 it is 2000; with both
// in the team's own half it is 0.
int32_t offsideDepth(const MatchTeam& team) {
    const MatchPlayer* const defender = team.opponents->lastDefender;
    return std::max({0, depthFor(team, ball.position), defender ? depthFor(team, defender->pos()) : 0});
}

// The runner first makes for laneX, counts as in the lane once within inLaneWithin of it, and
// steers at onwardX from then on.
struct Run {
    TacticMode mode;
    int32_t laneX;
    int32_t inLaneWithin;
    int32_t onwardX;
};

void makeRun(MatchPlayer& player, const Run& run) {
    const MatchTeam& team = *player.team;
    if (team.tacticMode != run.mode || runIsOver(player)) return endRun(player, run.mode);
    const int32_t line = offsideDepth(team);
    const int32_t depth = depthFor(team, player.pos());
    if (player.actionstep == GettingIntoLane) {
        const int32_t offLane = std::abs(player.pos().x - run.laneX);
        // The closer he is to the lane, the more he heads upfield: 700 away gives a stride of 260,
        // 1000 away the least, 160. The cap holds him 160 short of the offside line, so at depth
        // 1500, 300 off the lane and with the line at 2000, he aims for 1840 and not 2160.
        const int32_t ahead = std::min(depth + std::max(kLongestRunStride - offLane, kRunStride), line - kRunStride);
        sprintTo(player, {run.laneX, 0, ahead * team.forward()});
        if (offLane > run.inLaneWithin) return;
        // From here the same call goes on into the second phase, so no step is lost at the change.
        player.actionstep = RunningOn;
        player.steptimer = 0;
    }
    // No cap at the line now: the target stays one stride ahead of him, which takes him through
    // it. The run ends once he is more than a stride beyond.
    PLAYER_moveto(player, {run.onwardX, 0, (depth + kRunStride) * team.forward()});
    player.mover.targetSpeed = kRunSpeed;
    if (std::abs(depth - line) < kSprintNearLine) PLAYER_startsprint(player);
    if (depth - line > kRunStride) endRun(player, run.mode);
}

// The double team.

void stepDoubleTeam(MatchTeam& team) {
    if (holdsBall(team)) return endMove(team);
    MatchPlayer* const key = team.opponents->keyPlayer;
    // This team does not hold the ball here, so a holder can only be an opponent.
    MatchPlayer* const target = ball.holder ? ball.holder : key;
    // With pressTarget null as well, the comparison below finds no change and nobody is picked.
    if (!target) team.pressTarget = nullptr;
    if (target != team.pressTarget) TACTIC_pickpressers(team, target);
    if (!inOpenPlay()) return endMove(team);
    if (team.pressCount < kPressers && team.playerCount > kPressers && key) TACTIC_pickpressers(team, key);
    if (team.pressRejoin && team.pressRejoin != team.keyPlayer) PLAYER_setaction(*team.pressRejoin, ACT_TACTIC_4);
    team.tacticDone = !target;
}

// Someone already in a tactic action qualifies although not interruptible; otherwise a new pick
// could not keep the present pressers.
bool mayPress(const MatchPlayer& player) {
    return takesOrders(player) && player.line >= LineMidfield &&
           (actionGroupOf(player.action) == ActionGroup::Tactics || player.playerflags.has(PlayerFlag::Interruptible));
}

// Counts down only for a player still flagged. TACTIC_pickpressers clears the flags before it
// resets the count, so a presser it has dropped cannot lower the new count when his handler runs
// later.
void leavePress(MatchPlayer& player) {
    if (player.playerflags.has(PlayerFlag::InTactic)) --player.team->pressCount;
    player.playerflags.clear(PlayerFlag::InTactic);
}

void tryToWinBall(MatchPlayer& player) {
    // The flag stays set if the challenge goes ahead, and is withdrawn if it does not.
    player.playerflags.set(PlayerFlag::Interruptible);
    if (CHAL_try(player, ChallengeMode::OwnChoice)) return leavePress(player);
    player.playerflags.clear(PlayerFlag::Interruptible);
}

}  // namespace

void TACTIC_trapstart(MatchTeam& team) {
    if (team.playerCount <= 4 || team.opponents->playerCount <= 1) return;
    beginMove(team, TacticMode::OffsideTrap);
    team.trapCount = 0;
}

void TACTIC_farrunstart(MatchTeam& team) {
    if (team.opponents->playerCount < 2) return;
    // The corner is on the side away from the ball; a ball exactly on x = 0 sends him to the
    // positive side.
    startRun(team, TacticMode::FarSideRun, ACT_TACTIC_2, team.farRunner, ball.position.x <= 0);
}

void TACTIC_wingrunstart(MatchTeam& team) {
    if (team.opponents->playerCount < 2) return;
    // Stored at the start, so the lane stays on the same wing even if the ball crosses the pitch
    // during the run.
    team.wingSide = ball.position.x > 0;
    startRun(team, TacticMode::WingRun, ACT_TACTIC_3, team.wingRunner, ball.position.x > 0);
}

void TACTIC_doubleteamstart(MatchTeam& team) {
    if (team.playerCount < 3 || team.opponents->playerCount < 2) return;
    beginMove(team, TacticMode::DoubleTeam);
    TACTIC_pickpressers(team, team.opponents->keyPlayer);
}

void TACTIC_step(MatchTeam& team) {
    if (team.tacticMode == TacticMode::None) return;
    team.tacticTime += matchclock.stepticks;
    if (team.tacticMode == TacticMode::OffsideTrap) return stepTrap(team);
    if (team.tacticMode == TacticMode::DoubleTeam) return stepDoubleTeam(team);
    // The two runs need no more than this here, as makeRun does the rest from the runner's
    // handler.
    if (!inOpenPlay()) endMove(team);
}

void TACTIC_pickpressers(MatchTeam& team, MatchPlayer* target) {
    releasePlayers(team);
    team.pressCount = 0;
    team.pressTarget = target;
    team.pressRejoin = nullptr;
    if (!target) return;

    std::array<std::pair<int32_t, int32_t>, kPlayersPerTeam> byDistance;
    for (const MatchPlayer* player : team.onPitch()) {
        // Slots are filled by player number but sorted over the first playerCount, so the numbers
        // on the pitch must run from 0 to playerCount - 1. Equal distances are settled by the
        // lower number.
        byDistance[player->number] = {playerdistance(*player, *target), player->number};
    }
    const auto candidates = std::span(byDistance).first(team.playerCount);
    std::ranges::sort(candidates);
    int32_t firstApproach = 0;
    for (const auto& [distance, number] : candidates) {
        MatchPlayer& player = *team.players[number];
        if (team.pressCount == kPressers || !mayPress(player)) continue;
        const int32_t approach = playerangle(player, *target);
        // If the nearest comes in at 90 degrees, another at 120 is skipped and one at 135 taken
        // only from beyond 40 degrees' difference, so he is skipped too; one at 150 is accepted.
        if (team.pressCount > 0 && anglebetween(approach, firstApproach) < kPressersApart) continue;
        player.playerflags.set(PlayerFlag::InTactic);
        PLAYER_setaction(player, ACT_TACTIC_4);
        firstApproach = approach;
        ++team.pressCount;
    }
}

void ACT_TACTIC_1_handler(MatchPlayer& player) {
    MatchTeam& team = *player.team;
    if (team.tacticMode != TacticMode::OffsideTrap || team.tacticDone || player.isHuman()) {
        --team.trapCount;
        player.playerflags.clear(PlayerFlag::InTactic);
        return PLAYER_endaction(player);
    }
    player.playerflags.set(PlayerFlag::InTactic);
    ACT_POSITION_handler(player);
    // Ordinary positioning has just chosen this target. It is kept unless it lies behind the trap
    // line, in which case he sprints up to the line at the same x.
    const Vec3 point = player.mover.target;
    if ((point.z - team.trapLine) * team.forward() < 0) sprintTo(player, {point.x, 0, team.trapLine});
}

void ACT_TACTIC_2_handler(MatchPlayer& player) {
    if (player.isHuman()) return endRun(player, TacticMode::FarSideRun);
    const int32_t x = player.pos().x;
    // The lane is the middle of the pitch. Afterwards the aim is moved 240 towards the ball's side
    // in each call: from x = 300 with the ball at 1000 he steers at 540.
    makeRun(player, {.mode = TacticMode::FarSideRun,
                     .laneX = 0,
                     .inLaneWithin = 160,
                     .onwardX = ball.position.x > x ? x + kDriftToBall : x - kDriftToBall});
}

void ACT_TACTIC_3_handler(MatchPlayer& player) {
    const int32_t laneX = (pitch.halfwidth - kWingRunInset) * (player.team->wingSide != 0 ? 1 : -1);
    makeRun(player, {.mode = TacticMode::WingRun, .laneX = laneX, .inLaneWithin = 80, .onwardX = laneX});
}

void ACT_TACTIC_4_handler(MatchPlayer& player) {
    MatchTeam& team = *player.team;
    const bool over = team.tacticMode != TacticMode::DoubleTeam || team.tacticDone || !team.pressTarget ||
                      !player.playerflags.has(PlayerFlag::InTactic);
    // With the ball loose, the team's key player is released from pressing, and pressRejoin
    // remembers him for stepDoubleTeam.
    const bool mustFetch = !over && &player == team.keyPlayer && !ball.holder;
    if (mustFetch) team.pressRejoin = &player;
    if (over || mustFetch) {
        leavePress(player);
        return PLAYER_endaction(player);
    }

    const MatchPlayer& target = *team.pressTarget;
    // Aims 96 to the own-goal side of where the target is heading, so the presser gets between him
    // and the goal.
    const Vec3 point = target.mover.target - Vec3{0, 0, kPressGoalSide * team.forward()};
    const int32_t distance = vectordistance(player.pos(), point);
    // Against a goalkeeper with the ball in his hands the pressers still close in, but neither
    // sprint nor tackle.
    const bool inHands = ball.holder == &target && ball.isHeld() && target.isGoalkeeper();
    PLAYER_moveto(player, point);
    if (distance > kPressSprintFrom && !inHands) PLAYER_startsprint(player);
    const int32_t score = PRESS_tacklescore(player, target);
    if (ball.holder == &target && !inHands && distance <= kPressTackleWithin && score > 0 &&
        ball.position.y < kHighestTackledBall) {
        tryToWinBall(player);
    }
}
