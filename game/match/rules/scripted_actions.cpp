// The actions of players who take part in a scene: they offer themselves to the script, wait for its end, and are then
// put where play goes on.
#include <cstdlib>

#include "game/match/control/formations.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/taker_steps.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

enum ScriptedStep { AwaitingCue, Joining, Acting, Leaving, JoiningCeremony, InCeremony, Finished };

constexpr int32_t kStrollSpeed = 2 * kFixedOne;
constexpr int32_t kNearEndLine = 80;
constexpr int32_t kClearOfEndLine = 160;
constexpr int32_t kClearingSpeed = 3 * kFixedOne;

bool sceneEndsForPlayers() {
    return SCN_isfinished() || enginestate.flags.has(EngineFlag::SkipLevel2);
}

bool teamsLeavePitch() {
    const PlayState state = enginestate.playstate;
    return (state >= PlayState::PeriodOver && state <= PlayState::WonByRule) || state == PlayState::Presentation;
}

PlayState layoutAfterScene() {
    switch (enginestate.playstate) {
        case PlayState::NearMiss: return PlayState::GoalKick;
        case PlayState::Foul: return PlayState::FreeKick;
        case PlayState::KickOffCeremony: return PlayState::KickOff;
        default: return enginestate.playstate;
    }
}

void placeInFormation(MatchPlayer& player, PlayState layout) {
    Vec3 target = player.mover.target;
    FORM_target(layout, player, target, kBallsCell, 0, false);
    LOCO_placefacing(player.mover, &target, nullptr);
}

void stroll(MatchPlayer& player, int32_t speed = kStrollSpeed) {
    player.playerflags.clear(PlayerFlag::SpeedEnabled);
    player.mover.targetSpeed = speed;
}

bool joinsScene(MatchPlayer& player) {
    stroll(player, enginestate.playstate == PlayState::KickOffCeremony ? 0 : kStrollSpeed);
    return SCN_bindactor(player) != SceneCasting::NotYet;
}

void leaveScene(MatchPlayer& player) {
    if (playersAreHeld()) return;
    if (SCN_isclosingceremony() && rulesstate.mode != RulesMode::Presentation) return advanceAction(player);
    if (teamsLeavePitch()) {
        LOCO_placefacing(player.mover, &kOutOfSight, nullptr);
    } else {
        placeInFormation(player, layoutAfterScene());
    }
    PLAYER_setstep(player, Finished);
}

void standStill(MatchPlayer& player) {
    ANIM_playmove(player.anim, MoveId::Stand, {}, player.mover.heading);
    player.mover.targetSpeed = 0;
    LOCO_settarget(player.mover, player.pos());
}

// Takes a player who is on the goal line or in the net back on to the pitch.
void SCRIPT_edgeclear(MatchPlayer& player, int32_t distance, int32_t speed) {
    Vec3 point = player.pos();
    if (std::abs(point.z) < pitch.halflength - kNearEndLine) return;
    player.mover.targetSpeed = speed;
    // Unless he stands by the post at +x or beyond it, he comes out up to three steps further towards that side.
    constexpr int32_t kInsideNearPost = 48;
    constexpr int32_t kDriftStep = 16;
    constexpr int32_t kDriftSteps = 3;  // a mask
    if (point.x < pitch.goalhalfwidth - kInsideNearPost) point.x += kDriftStep * (matchrandom() & kDriftSteps);
    point.z = towardsCentre(point.z, distance);
    PLAYER_moveto(player, point);
}

void walkOn(MatchPlayer& player) {
    const Vec3& at = player.pos();
    player.playerflags.set(PlayerFlag::LookEnabled);
    stroll(player);
    PLAYER_moveto(player, inShootOut() ? Vec3{at.x, 0, towardsCentre(at.z, 80)}
                                       : Vec3{towardsCentre(at.x, 32), 0, towardsCentre(at.z, -96)});
}

void driftBackForKickOff(MatchPlayer& player) {
    if (!inShootOut()) SCRIPT_edgeclear(player, kClearOfEndLine, kClearingSpeed);
    if (player.mover.toTarget.length > kTakerArrived) return;
    Vec3 target = player.mover.target;
    FORM_cachedtarget(FORM_kickoff, player, target, kBallsCell, TargetPlace::Current);
    PLAYER_moveto(player, target);
}

}  // namespace

void ACT_SCRIPTED_handler(MatchPlayer& player) {
    PLAYER_request(player, kLocoFaceHeading | kLocoHeadFollowsBody);
    switch (player.actionstep) {
        case AwaitingCue:
            stroll(player);
            if (playersAreHeld()) return;
            advanceAction(player);
            [[fallthrough]];
        case Joining:
            if (!SCN_isactive()) return PLAYER_setstep(player, Leaving);
            if (joinsScene(player)) advanceAction(player);
            return;
        case Acting:
            if (sceneEndsForPlayers()) advanceAction(player);
            return;
        case Leaving: return leaveScene(player);
        case JoiningCeremony:
            if (!joinsScene(player)) return;
            advanceAction(player);
            [[fallthrough]];
        case InCeremony:
            if (!SCN_isfinished()) return;
            LOCO_placefacing(player.mover, &kOutOfSight, nullptr);
            return advanceAction(player);
        case Finished: return teamsLeavePitch() ? standStill(player) : PLAYER_endaction(player);
    }
}

void ACT_SCRIPTED_WALK_handler(MatchPlayer& player) {
    enum Step { SlowingDown, Drifting, JoiningScene, InScene, Returning };
    PLAYER_request(player, kLocoFaceHeading | kLocoHeadFollowsBody);
    switch (player.actionstep) {
        case SlowingDown: walkOn(player); return advanceAction(player);
        case Drifting:
            driftBackForKickOff(player);
            if (playersAreHeld()) return;
            advanceAction(player);
            [[fallthrough]];
        case JoiningScene:
            if (SCN_bindactor(player) == SceneCasting::NotYet) return;
            advanceAction(player);
            [[fallthrough]];
        case InScene:
            if (sceneEndsForPlayers()) advanceAction(player);
            return;
        case Returning:
            placeInFormation(player, inShootOut() ? PlayState::ShootOutKick : PlayState::KickOff);
            return PLAYER_endaction(player);
    }
}
