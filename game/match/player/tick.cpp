// One step of one player: his body moves, his action decides, and the ball follows or bounces off him.
#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/deflection.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/offside.h"

namespace {

constexpr int32_t kFarFromBall = 960;
constexpr int32_t kFarAlongPitch = 480;
constexpr int32_t kAlertWithin = 1440;
// Wider than kAlertWithin, so that a player hovering around 1440 does not flicker in and out of
// the alert pose.
constexpr int32_t kStaysAlertWithin = 1920;
constexpr int32_t kBallPointHeight = 8;  // clips store the ball's middle, a little high

// For roles before RoleHoldPosition, other than the attacking run, the answer is yes unless his
// own side holds the ball. Later roles are always unhurried.
bool roleIsUnhurried(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    if (player.teamRole == RoleAttackingRun) {
        return !PITCH_inattackingthird(team.side, ball.position.z) && !team.throughPlayer &&
               !team.teamflags.has(TeamFlag::WingAttack);
    }
    if (player.teamRole == RoleHoldPosition) return !team.teamflags.has(TeamFlag::LongBallBack);
    return player.teamRole > RoleHoldPosition || !ball.holder || ball.holder->team != &team;
}

// FreeRetarget is withheld only when every condition holds: a computer-run player who is merely
// positioning, at least 960 from the ball and 480 along the pitch, in an unhurried role.
void PLAYER_checkmovelock(MatchPlayer& player) {
    const bool outOfPlay = player.action == ACT_POSITION && !player.isHuman() &&
                           player.mover.toBall.length >= kFarFromBall &&
                           std::abs(player.pos().z - ball.position.z) >= kFarAlongPitch;
    player.playerflags.assign(PlayerFlag::FreeRetarget, !outOfPlay || !roleIsUnhurried(player));
}

// The requests are cleared after the body has moved and before the action decides, so finishStep
// sees only what this step asks for.
void moveAndAct(MatchPlayer& player, bool steerAround) {
    player.steeraroundplayer = PLAYER_bodytick(player, steerAround);
    player.mover.requestFlags = 0;
    player.anim.modeFlags = 0;
    player.actionhandler(player);
}

void requestHoldingPose(MatchPlayer& player) {
    if (ball.holder == &player && ball.isHeld()) {
        PLAYER_request(player, kLocoHeadFollowsBody | kLocoHoldingBall | kLocoCapWalk);
    }
}

void requestOutfieldPose(MatchPlayer& player) {
    // Uses the pose from the last result to choose the limit: at 1700 an alert player stays alert,
    // but one who is not does not become so.
    const bool wasAlert = (player.mover.resultFlags & kLocoAlert) != 0;
    if (inOpenPlay() && player.mover.toBall.length < (wasAlert ? kStaysAlertWithin : kAlertWithin)) {
        PLAYER_request(player, kLocoAlert);
    }
    if (!inOpenPlay() && PLAYER_issprinting(player)) PLAYER_request(player, kLocoHeadFollowsBody);
    if (player.isInjured()) PLAYER_request(player, kLocoLimping);
}

void requestKeeperPose(MatchPlayer& keeper) {
    if (ball.holder == &keeper) return;
    if (inOpenPlay() && keeper.action == ACT_KEEPER_RUSH) {
        // With the ball dead, the ready pose is asked for only at a penalty; in open play it
        // depends on distance.
        PLAYER_request(keeper, kLocoKeeperRush);
    } else if (inOpenPlay() ? keeper.mover.toBall.length < kStaysAlertWithin : keeper.action == ACT_KEEPER_PENALTY) {
        PLAYER_request(keeper, kLocoKeeperReady);
    }
}

// Must follow every pose request, because the mode flags are taken from the upper bits of
// requestFlags here. The ball is placed last, from the pose that results.
void finishStep(MatchPlayer& player) {
    requestHoldingPose(player);
    player.anim.modeFlags = player.mover.requestFlags >> kAnimModeShift;
    if (!player.anim.holdsBall()) return;
    Vec3 point = ANIM_ballpoint(player.anim);
    // A stored height of 50 becomes 42, and one of 5 becomes 0 rather than sinking below the
    // ground.
    point.y = std::max(point.y - kBallPointHeight, 0);
    BALL_carry(point);
}

void deflectBall(MatchPlayer& player) {
    if (!inOpenPlay() || !BALL_strikesplayer(player, DeflectionTest::Body)) return;
    // A ball off a body makes both sides' intended receivers meaningless, so they are dropped
    // along with lastplayer.
    player.team->passTarget = player.team->opponents->passTarget = enginestate.lastplayer = nullptr;
    if (ball.holder) BALL_release(*ball.holder);
}

}  // namespace

void PLAYER_tick(MatchPlayer& player) {
    // Comes first because AI_onkick finds its player here.
    enginestate.currentPlayer = &player;
    PLAYER_checkmovelock(player);
    player.playerflags.clear(PlayerFlag::KeptTarget);
    moveAndAct(player, !enginestate.flags.has(EngineFlag::SequenceRunning) &&
                           enginestate.playstate < PlayState::PeriodOver && !CHAL_islunging(player) &&
                           !CHAL_isbodycheck(player));
    // Follows the action handler, so that the distance kept at a restart overrides the target the
    // action chose.
    if (!inOpenPlay()) PLAYER_keepdistance(player);
    requestOutfieldPose(player);
    finishStep(player);
    deflectBall(player);
}

// Unlike an outfield player, the keeper can retarget on every step, is not moved back at restarts
// and gets no body deflection test here.
void KEEPER_tick(MatchPlayer& keeper) {
    enginestate.currentPlayer = &keeper;
    keeper.playerflags.set(PlayerFlag::FreeRetarget);
    if (keeper.playerflags.has(PlayerFlag::SpeedEnabled)) keeper.mover.targetSpeed = keeper.mover.topSpeedB;
    moveAndAct(keeper, KEEPER_singletaker());
    keeper.team->teamflags.assign(TeamFlag::KeeperRushing, keeper.action == ACT_KEEPER_RUSH);
    // A commitment to a save lasts no longer than the save action itself.
    if (!isSaveAction(keeper.action)) KEEPER_clearsavecommit(keeper);
    requestKeeperPose(keeper);
    finishStep(keeper);
}
