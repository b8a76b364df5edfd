/*
 * Places the players who are without the ball, choosing each one's target and pace from the play
 * state and his team's situation. Standing and pausing lead into ACT_POSITION_handler, which tries
 * in turn getting up, walking to a restart, and then the stick for a human or the team's shape for
 * a computer player. Targets start from the formation and are then bent by marking, the offside
 * line, a breakaway, the defensive line or a zone. Later steps replace the mover's target set by
 * earlier ones, so the order of calls decides which rule wins.
 */
#include "game/match/ai/positioning.h"

#include <algorithm>
#include <utility>

#include "game/match/ai/falls.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/formations.h"
#include "game/match/player/actions.h"
#include "game/match/player/decisions.h"
#include "game/match/player/offside.h"

namespace {

constexpr int32_t kWellBehindBall = 432;
constexpr int32_t kHurryBackFrom = 128;
constexpr int32_t kLongestWalkTicks = 15 * kTicksPerSecond;
constexpr int32_t kKickOffMargin = 32;
constexpr int32_t kWatchesBallWithin = 384;
constexpr int32_t kFarToGo = 576;
constexpr int32_t kNearerForEachLevel = 192;  // of the team's marking

bool sequenceRunning() {
    return enginestate.flags.has(EngineFlag::SequenceRunning);
}

bool stickIsLocked() {
    const PlayState state = enginestate.playstate;
    return state == PlayState::Penalty || state == PlayState::ShootOutKick || state == PlayState::Foul;
}

void runOnPitch(MatchPlayer& player, Vec3 target) {
    PITCH_clamp(target);
    PLAYER_moveto(player, target);
}

void followStick(MatchPlayer& player) {
    if (!player.isHuman() || stickIsLocked()) return;
    PLAYER_moveto(player, PLAYER_sticktarget(player));
    player.playerflags.set(PlayerFlag::StickMove);
}

// Whether the restart must still wait for him to get out of the way.
bool holdsUpRestart(const MatchPlayer& player) {
    // Distance counts only while the KeepDistance flag is up. Without it a throw-in, corner or
    // free kick is held up by nobody, and a kick-off only by a player outside his own half.
    const bool tooClose = enginestate.flags.has(EngineFlag::KeepDistance) && !AI_clearofrestart(player.pos());
    switch (enginestate.playstate) {
        case PlayState::KickOff: return tooClose || !standsInOwnHalf(player);
        case PlayState::ThrowIn:
        case PlayState::Corner:
        case PlayState::FreeKick: return tooClose && player.team->index != enginestate.playstateteam;
        case PlayState::GoalKick:
        case PlayState::Penalty:
        case PlayState::ShootOutKick:
            // The sign test ties the penalty area to the end where the restart is taken. A player
            // of either team in the other area holds nothing up.
            return (player.pos().z < 0) == (ball.restartspot.z < 0) && PITCH_inpenaltyarea(player.pos());
        default: return false;
    }
}

// Returns true when he has been sent on his way and the caller must leave his target alone. The
// step timer goes back to 0 whenever he is clear, so it measures how long he has been in the way.
// After 15 seconds the Positioning flag drops and he is placed like anyone else, which keeps one
// stuck player from walking for ever.
bool walksToRestart(MatchPlayer& player) {
    if (!sequenceRunning()) return false;
    const bool holdsUp = holdsUpRestart(player);
    if (!holdsUp) player.steptimer = 0;
    player.playerflags.assign(PlayerFlag::Positioning, holdsUp && player.steptimer <= kLongestWalkTicks);
    if (!player.playerflags.has(PlayerFlag::Positioning)) return false;
    PLAYER_moveto(player, POS_formationtarget(player));
    PLAYER_aispeed(player);
    return true;
}

void positionByStick(MatchPlayer& player) {
    const PlayState state = enginestate.playstate;
    player.playerflags.set(PlayerFlag::LookEnabled, PlayerFlag::StickMove);
    Vec3 target = PLAYER_sticktarget(player);
    // With the stick centred, the formation replaces the stick's target while the teams walk to a
    // kick-off. At a goal kick or free kick he is kept onside, unless he is the receiver being
    // aimed at.
    if (player.stickOffset == Vec3{}) {
        if (state == PlayState::KickOff && sequenceRunning()) target = POS_formationtarget(player);
        if ((state == PlayState::GoalKick || state == PlayState::FreeKick) && &player != setpieceaim.aimreceiver) {
            target = OFFSIDE_clamptarget(player, target);
        }
    }
    if (state == PlayState::KickOff) {
        // The depth is capped in the team's own frame and then turned back into pitch coordinates.
        // If forward() is -1, a target at z -100 has depth 100, is cut to -32 and becomes z 32,
        // inside his own half.
        target.z = std::min(depthFor(*player.team, target), -kKickOffMargin) * player.team->forward();
    }
    runOnPitch(player, target);
}

// He keeps his eyes on the ball, and turns to run only when there is a long way to go.
void faceBallOrRun(MatchPlayer& player) {
    PlayerMover& mover = player.mover;
    player.playerflags.clear(PlayerFlag::LookEnabled);
    mover.desiredFacing = mover.ballAngle;
    const int32_t near = player.team->inPossession() && player.teamRole < RoleHoldPosition ? 144 : 240;
    // Two thresholds stop him from flickering between running and watching. A supporter in
    // possession who already faces his heading goes on while the target is more than 144 away and
    // the ball more than 384. To start running he needs more than 288, and a mover that reports
    // its speed as limited.
    const bool runs =
        (mover.resultFlags & kLocoFaceHeading) != 0
            ? mover.toBall.length > kWatchesBallWithin && (mover.toTarget.length > near || PLAYER_issprinting(player))
            : mover.toTarget.length > 2 * near && (mover.resultFlags & kLocoResultSpeedLimited) != 0;
    if (runs) PLAYER_request(player, kLocoFaceHeading | kLocoHeadFollowsBody);
}

void positionForTeam(MatchPlayer& player) {
    const PlayState state = enginestate.playstate;
    // Only these states use the attacking and defending shapes. In the others, such as a kick-off
    // or a penalty, he goes straight to his formation point and possession is not asked about.
    if (!inOpenPlay() && state != PlayState::ThrowIn && state != PlayState::Corner && state != PlayState::GoalKick &&
        state != PlayState::FreeKick && state != PlayState::OtherSetPiece) {
        return PLAYER_moveto(player, POS_formationtarget(player));
    }
    (player.team->inPossession() ? ACT_POSITION_ATTACK_handler : ACT_POSITION_DEFEND_handler)(player);
    if (inOpenPlay()) faceBallOrRun(player);
}

// A man is left unmarked at kick-offs and goal kicks, and while the player's own goalkeeper holds
// the ball.
bool marksHisMan(const MatchPlayer& player) {
    const PlayState state = enginestate.playstate;
    const MatchPlayer* const keeper = player.team->goalkeeper;
    return player.markTarget && state != PlayState::KickOff && state != PlayState::GoalKick &&
           state != PlayState::KickOffCeremony && !(keeper && keeper->action == ACT_KEEPER_HOLD);
}

// A defender whose own man is no danger leaves him for the one who is through.
void chaseBreakaway(MatchPlayer& player, const MatchPlayer& through) {
    PlayerMover& mover = player.mover;
    const MatchPlayer* const man = player.markTarget;
    // Set before the early return, so defenders who do not join the chase get this speed too.
    mover.targetSpeed = mover.topSpeedB;
    // He joins only if the runner is his team's most advanced player, he himself plays in defence,
    // and his own man is not already in the penalty area which that man attacks.
    if (&through != through.team->mostAdvanced || !playsInDefence(player) ||
        (man && inOpposingPenaltyArea(*man->team, man->pos()))) {
        return;
    }
    if (player.team->markingMode != 0) PLAYER_startsprint(player);
    // The cut is worked out for the ball moving at the runner's velocity, and for a chaser at the
    // mean of his present and top speeds, since he is still accelerating.
    const Interception cut =
        AI_interceptstep(player.pos(), (mover.speed() + mover.topSpeedB) / 2, ball.position, through.mover.velocity.dx,
                         through.mover.velocity.dz, pitch.halfwidth, pitch.halflength);
    if (cut.ticks) {
        LOCO_setwaypoint(mover, cut.point);
    } else {
        // With no point to cut him off, he drops halfway between the ball and the centre of his
        // own goal. For a ball at x 200, z -1000 and an own goal line at z -2000, that is x 100, z
        // -1500.
        PLAYER_moveto(player, {ball.position.x / 2, 0, (ball.position.z - opposingGoalLine(*player.team)) / 2});
    }
}

void holdLineAndZone(MatchPlayer& player) {
    AI_holdline(player);
    if (!player.zoneTarget) return;
    Vec3 target;
    // The blend starts from the mover's target as it stands after AI_holdline, so the two calls
    // cannot change places.
    FORM_defendblend(target, *player.team, player.mover.target, player.zoneTarget->mover.target);
    PLAYER_moveto(player, target);
}

}  // namespace

Vec3 POS_formationtarget(MatchPlayer& player) {
    Vec3 target;
    FORM_cachedtarget(player.formcell, player, target, kBallsCell, TargetPlace::Current);
    return target;
}

Vec3 POS_slottarget(MatchPlayer& player) {
    // The formation lookup goes by `position`, so the slot is lent to it for one call. It must be
    // put back before returning, or he would keep the other place.
    const int32_t place = std::exchange(player.position, player.slot);
    const Vec3 target = POS_formationtarget(player);
    player.position = place;
    return target;
}

void POS_runonside(MatchPlayer& player, const Vec3& target) {
    const Vec3 onside = OFFSIDE_clamptarget(player, player.pos());
    if (onside == player.pos()) return PLAYER_moveto(player, OFFSIDE_clamptarget(player, target));
    // The difference in z is used only for its direction: if the target lies towards his own goal
    // from the onside line, running to it also brings him back onside.
    if (PITCH_inownhalf(player.team->side, target.z - onside.z)) {
        LOCO_setwaypoint(player.mover, target);
    } else {
        // Otherwise he makes for the line itself. He takes the target's x only when that is wide
        // enough: with the line at z 1200, an x of 700 is used, but at 500 he keeps his own.
        PLAYER_moveto(player, {std::abs(target.x) > std::abs(onside.z) / 2 ? target.x : onside.x, 0, onside.z});
    }
    if (player.mover.toTarget.length > kHurryBackFrom) PLAYER_startsprint(player);
}

bool POS_hasfartogo(const MatchPlayer& player) {
    // The tighter the marking, the sooner he sprints: from beyond 576 at mode 0, and from beyond
    // 192 at mode 2.
    return player.mover.toTarget.length > kFarToGo - kNearerForEachLevel * player.team->markingMode;
}

bool POS_shouldhurry(const MatchPlayer& player) {
    return POS_hasfartogo(player) && depthFor(*player.team, ball.target - player.pos()) <= kWellBehindBall;
}

void ACT_STAND_handler(MatchPlayer& player) {
    followStick(player);
    // A human skips the think delay while play is stopped, so that he can move to the restart at
    // once.
    if (player.thinkdelay != 0 && (!player.isHuman() || inOpenPlay())) return;
    if (inOpenPlay()) return PLAYER_setaction(player, ACT_POSITION);
    if (sequenceRunning()) return PLAYER_setaction(player, ACT_POSITION, {.runNow = true});
    if (!player.isHuman()) runOnPitch(player, POS_formationtarget(player));
}

void ACT_PAUSE_handler(MatchPlayer& player) {
    followStick(player);
    // Higher skill shortens the pause. With 20 levels, a skill of 15 waits 10 ticks and a skill of
    // 5 waits 30.
    if (player.steptimer >= 2 * (kSkillLevels - player.attributes->skill14)) {
        PLAYER_setaction(player, ACT_STAND, {.runNow = true});
    }
}

void ACT_POSITION_handler(MatchPlayer& player) {
    if (getUpIfLying(player)) return;
    player.mover.targetSpeed = player.mover.topSpeedB;
    if (walksToRestart(player)) return;
    PLAYER_aispeed(player);
    if (player.isHuman() && stickIsLocked()) return;
    (player.isHuman() ? positionByStick : positionForTeam)(player);
    // Comes last so that in a shoot-out the formation point replaces whatever target was chosen
    // above.
    if (inShootOut()) runOnPitch(player, POS_formationtarget(player));
}

void ACT_POSITION_DEFEND_handler(MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    const bool longBallBack = team.teamflags.has(TeamFlag::LongBallBack);
    if (marksHisMan(player)) {
        ACT_MARK_handler(player);
        // The sprint test at the end leaves out most forwards when a long ball comes back, so a
        // forward who marks gets his sprint here.
        if (longBallBack) PLAYER_startsprint(player);
    } else {
        POS_runonside(player, POS_slottarget(player));
    }
    // A breakaway takes the place of holding the line, and is answered even outside open play.
    if (team.opponents->throughPlayer) {
        chaseBreakaway(player, *team.opponents->throughPlayer);
    } else if (inOpenPlay()) {
        holdLineAndZone(player);
    }
    if (longBallBack ? player.line != LineAttack || &player == team.lastDefender : POS_shouldhurry(player)) {
        PLAYER_startsprint(player);
    }
}
