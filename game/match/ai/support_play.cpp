// Positioning while the team attacks: offering a pass, making runs, and keeping out of the ball carrier's way.
#include <algorithm>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/positioning.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/player/decisions.h"
#include "game/match/player/offside.h"

namespace {

constexpr int32_t kNearBall = 384;
constexpr int32_t kStepAhead = 144;
constexpr int32_t kSupportPointFreeBeyond = 576;
constexpr int32_t kShortOfArea = 240;
constexpr int32_t kRunTicks = 35;
constexpr int32_t kNinthTurn = 114;
constexpr int32_t kRunnerWaits = 60;  // ticks in position before he thinks again; a supporter waits less
constexpr int32_t kSupporterWaits = 36;
constexpr int32_t kWorthRunningFor = 128;

// Round the ball carrier.
constexpr int32_t kNoticedWithin = 720;
constexpr int32_t kTooClose = 656;
constexpr int32_t kKeptDistance = 624;
constexpr int32_t kCarrierLeadTicks = 8;

// Kept in `actionstep`. ChoosingTarget picks a target and moves on to one of the other two, and
// each of those goes back to it when its time is up or play changes.
enum SupportStep { ChoosingTarget, InPosition, Running };

// Moves the target out of the team-mate's way; true when the player should make for it at once.
bool POS_keepclear(const MatchPlayer& player, const MatchPlayer* mate, Vec3& target) {
    // Only a team-mate within 720 matters. The key player himself gets here too, and has nobody to
    // avoid.
    if (!mate || mate == &player || playerdistance(player, *mate) > kNoticedWithin) return false;
    const int32_t toMate = playerangle(player, *mate);
    const int32_t fromMate = toMate - kHalfTurn;
    // The circle is drawn round the place where the team-mate will be in 8 ticks, so that the
    // player avoids his path and not just his present spot.
    const Vec3 centre = onGround(PLAYER_leadpoint(*mate, kCarrierLeadTicks));
    const auto around = [&](int32_t direction) { return pointatangle(centre, kKeptDistance, direction); };
    // A target too near the team-mate moves to the player's own side of him. The result is false
    // although the target has changed, so callers must use the target either way.
    if (vectordistance(centre, target) <= kTooClose) {
        target = around(fromMate);
        PITCH_clamp(target);
        return false;
    }

    const int32_t ownWay = vectordirection(player.pos(), target);
    const int32_t matesWay = vectordirection(centre, target);
    // How far round the team-mate the player is from his target, with a sign for the side. Near 0
    // they are on the same side, and near a half turn the team-mate stands between them.
    const int32_t detour = foldangle(fromMate - matesWay);
    const bool mateMoves = mate->mover.speed() > kMoverCreepSpeed;
    const auto alongMatesRun = [&](int32_t direction) {
        return anglebetween(direction, mate->mover.heading) < kNinthTurn;
    };
    // Running close beside a moving team-mate, he goes out on his own side if that already agrees
    // with the target. Otherwise he works round by aiming a ninth of a turn short of it, on the
    // side where he is.
    if (playerdistance(player, *mate) <= kTooClose && mateMoves && alongMatesRun(ownWay)) {
        target = around(std::abs(detour) < kNinthTurn ? fromMate : matesWay + (detour < 0 ? -kNinthTurn : kNinthTurn));
    } else if (anglebetween(ownWay, matesWay) < kNinthTurn) {
        const int32_t side = foldangle(matesWay - ownWay) > 0 ? -1 : 1;
        // When both ways point alike, a team-mate in between is passed by a wide arc, and a target
        // on the player's own side is moved by a smaller one. Between a ninth and a quarter of a
        // turn the target stays.
        if (std::abs(detour) > kQuarterTurn) target = around(matesWay + side * 2 * kNinthTurn);
        if (std::abs(detour) < kNinthTurn) target = around(matesWay + side * kNinthTurn);
    }
    // Going round the circle can take the target offside or off the pitch, so both limits are
    // applied again afterwards.
    target = OFFSIDE_clamptarget(player, target);
    PITCH_clamp(target);
    return (mateMoves && alongMatesRun(toMate)) || vectordistance(player.pos(), target) > kWorthRunningFor;
}

Vec3 basePoint(MatchPlayer& player) {
    return player.playerflags.has(PlayerFlag::Covering) ? AI_supportpoint(player) : POS_slottarget(player);
}

// The wide supporter on the ball's side comes short for the goalkeeper.
bool comesShort(const MatchPlayer& player) {
    // Turned into the team's own frame, so right and left hold for either direction of attack.
    // With the ball exactly in the middle neither man comes.
    const int32_t across = ball.position.x * player.team->forward();
    return (player.teamRole == RoleSupportRight && across > 0) || (player.teamRole == RoleSupportLeft && across < 0);
}

Vec3 shortOfOwnArea(const MatchPlayer& player, const Vec3& point) {
    // Keeps the point's x and puts him 240 in front of his own area: with a penalty line at 1500
    // the depth is -1260.
    return {point.x, 0, (kShortOfArea - pitch.penaltyline) * player.team->forward()};
}

int32_t randomDepthInArea(const MatchTeam& team) {
    // Between 144 and 848 short of the goal line, in steps of 16.
    return (pitch.halflength - kStepAhead - 16 * (matchrandom() % 45)) * team.forward();
}

bool teamIsBreaking(const MatchTeam& team) {
    return team.teamflags.has(TeamFlag::WingAttack) || team.throughPlayer;
}

void runIntoArea(MatchPlayer& player, Vec3& target) {
    const MatchTeam& team = *player.team;
    // For a breakaway only the depth changes: he keeps his lane and does not sprint here. A wing
    // attack sends him to his run slot, or to a random point on the side where he already is.
    if (!team.teamflags.has(TeamFlag::WingAttack)) {
        target.z = randomDepthInArea(team);
        return;
    }
    if (player.runSlot) {
        target = *player.runSlot;
    } else {
        target.x = 16 * (matchrandom() % 66) * (player.pos().x < 0 ? -1 : 1);
        target.z = randomDepthInArea(team);
    }
    PLAYER_startsprint(player);
}

void getAheadOfKeyPlayer(MatchPlayer& player, Vec3& target) {
    const MatchTeam& team = *player.team;
    // Left alone when the ball is going into the team's own half, or when the target is already
    // 144 ahead. With the key player at depth 500, a target at 600 moves to 644.
    if (!team.keyPlayer || PITCH_inownhalf(team.side, ball.target.z) ||
        depthFor(team, target - team.keyPlayer->pos()) >= kStepAhead) {
        return;
    }
    target.z = team.keyPlayer->pos().z + kStepAhead * team.forward();
    if (PITCH_inattackingthird(team.side, target.z) && player.runSlot) target.x = player.runSlot->x;
    PITCH_clamp(target);
    player.playerflags.set(PlayerFlag::CoverSwap);
}

// Only when nobody else is already making for it.
void takeSupportPoint(MatchPlayer& player, Vec3& target) {
    const MatchTeam& team = *player.team;
    // The order must match the first four role values. The caller admits only roles before
    // RoleHoldPosition, which keeps the index in range.
    const Vec3 point =
        std::array{team.supportAhead, team.supportLeft, team.supportRight, team.supportBehind}[player.teamRole];
    int32_t nearestMate = INT32_MAX;
    // The key player is marked as reserved just for this search, and the flag must come down again
    // straight after it.
    if (team.keyPlayer) team.keyPlayer->playerflags.set(PlayerFlag::Reserved);
    SIDE_nearesttarget(point, team, player.position, &nearestMate);
    if (team.keyPlayer) team.keyPlayer->playerflags.clear(PlayerFlag::Reserved);
    // The point is not taken if a team-mate is bound for somewhere within 576 of it, or if the
    // player's own target is already that near.
    if (nearestMate <= kSupportPointFreeBeyond || vectordistance(target, point) <= kSupportPointFreeBeyond) return;
    target = point;
    player.playerflags.set(PlayerFlag::CoverSwap);
}

// Defenders wait a second after the ball has been won before they join in.
bool staysBack(const MatchPlayer& player, const Vec3& target) {
    // The wait does not apply to a defender who is covering, whose target is in his own third, or
    // whose team is sending the ball into the attacking third.
    const int32_t side = player.team->side;
    return playsInDefence(player) && !player.playerflags.has(PlayerFlag::Covering) &&
           enginestate.possessionticks < kTicksPerSecond && !PITCH_inownthird(side, target.z) &&
           !PITCH_inattackingthird(side, ball.target.z);
}

bool attackIsQuick(const MatchTeam& team, const Vec3& target) {
    const MatchPlayer* const key = team.keyPlayer;
    return (key && (!standsInOwnHalf(*key) || PLAYER_issprinting(*key))) || PITCH_inattackingthird(team.side, target.z);
}

SupportStep chooseSupportTarget(MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    const Vec3 base = basePoint(player);
    Vec3 target = base;
    SupportStep next = InPosition;
    // The man supporting from behind does not join runs unless he is a forward, so somebody stays
    // behind the ball.
    if (inOpenPlay() && (player.teamRole != RoleSupportBehind || player.line == LineAttack)) {
        if (teamIsBreaking(team)) {
            runIntoArea(player, target);
            player.playerflags.set(PlayerFlag::CoverSwap);
            next = Running;
        } else if (player.line != LineAttack || player.playerflags.has(PlayerFlag::Covering)) {
            getAheadOfKeyPlayer(player, target);
        }
    }
    if (inOpenPlay() && player.teamRole < RoleHoldPosition) {
        // A support point can replace the run chosen above. The exception is the team's own
        // goalkeeper on the ball, when only the wide man on that side changes his target.
        if (!ball.holder || !ball.holder->isGoalkeeper() || ball.holder->team != &team) {
            takeSupportPoint(player, target);
        } else if (ball.isHeld() && comesShort(player)) {
            target = shortOfOwnArea(player, base);
        }
    }
    // A defender who stays back drops to his base point whatever was chosen above. The offside
    // limit comes after that choice, so it covers both.
    target = OFFSIDE_clamptarget(player, staysBack(player, target) ? base : target);

    if (POS_keepclear(player, team.keyPlayer, target)) {
        PLAYER_startsprint(player);
        LOCO_setwaypoint(player.mover, target);
        return Running;
    }
    PLAYER_moveto(player, target);
    if (!attackIsQuick(team, target) || !POS_hasfartogo(player)) return next;
    PLAYER_startsprint(player);
    return Running;
}

void holdSupportPosition(MatchPlayer& player) {
    // A break, or a ball within 384, makes him think again at once instead of waiting out his
    // ticks.
    if (teamIsBreaking(*player.team) || player.mover.toBall.length < kNearBall)
        return PLAYER_setstep(player, ChoosingTarget);
    // Passed as a copy, because POS_runonside changes the mover whose target this is.
    POS_runonside(player, Vec3(player.mover.target));
    const int32_t waits = player.teamRole > RoleSupportBehind ? kRunnerWaits : kSupporterWaits;
    if (player.steptimer >= waits) PLAYER_setstep(player, ChoosingTarget);
}

void keepRunning(MatchPlayer& player) {
    PlayerMover& mover = player.mover;
    POS_runonside(player, Vec3(mover.target));
    // He sprints only once he is roughly turned towards the target, not while he is still coming
    // round.
    if (anglebetween(mover.heading, LOCO_targetangle(mover)) < 85) PLAYER_startsprint(player);
    if (mover.toBall.length <= kNearBall || player.steptimer > kRunTicks || teamIsBreaking(*player.team)) {
        PLAYER_setstep(player, ChoosingTarget);
    }
}

// Any step other than the two named ones chooses a new target. The timer then starts at twice his
// number, so number 9 starts at 18 and a supporter thinks again after 18 ticks instead of 36.
void POS_supportrole(MatchPlayer& player) {
    if (player.actionstep == InPosition) return holdSupportPosition(player);
    if (player.actionstep == Running) return keepRunning(player);
    player.actionstep = chooseSupportTarget(player);
    // Staggered, so that the team does not change its mind all at once.
    player.steptimer = 2 * player.number;
}

void holdAttackingPosition(MatchPlayer& player) {
    const MatchPlayer* const key = player.team->keyPlayer;
    Vec3 target = basePoint(player);
    if (ruleIsOn(kRuleOffside)) {
        // The limit grows only when the key player has the ball deep in his own half. With him at
        // depth -1500 it is 1644, so that a man behind him may drop 144 deeper than he is.
        // Otherwise the penalty line bounds both ends.
        const int32_t behindBall = key && ball.holder == key ? kStepAhead - depthFor(*player.team, key->pos()) : 0;
        const int32_t limit = std::max(pitch.penaltyline, behindBall);
        target.z = std::clamp(target.z, -limit, limit);
    }
    if (player.mover.toBall.length < kNearBall && POS_keepclear(player, key, target)) {
        LOCO_setwaypoint(player.mover, target);
        return PLAYER_startsprint(player);
    }
    // No sprint while the ball is held, as there is nothing to catch up with.
    if (POS_shouldhurry(player) && !ball.isHeld()) PLAYER_startsprint(player);
    PLAYER_moveto(player, target);
}

}  // namespace

void ACT_POSITION_ATTACK_handler(MatchPlayer& player) {
    const PlayState state = enginestate.playstate;
    // In these states, and while a sequence runs, the formation point is used without support
    // roles or runs, but still within the offside limit.
    if (enginestate.flags.has(EngineFlag::SequenceRunning) || state == PlayState::KickOff ||
        state == PlayState::Corner || state == PlayState::GoalKick || state == PlayState::KickOffCeremony) {
        Vec3 target = POS_formationtarget(player);
        if (state == PlayState::GoalKick && comesShort(player)) target = shortOfOwnArea(player, target);
        PLAYER_moveto(player, OFFSIDE_clamptarget(player, target));
    } else if (player.teamRole < RoleHoldPosition || player.teamRole == RoleAttackingRun) {
        POS_supportrole(player);
    } else {
        holdAttackingPosition(player);
    }
}
