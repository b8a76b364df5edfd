/*
 * Supplies the shared steps by which a restart taker is chosen, aims and strikes. beginAiming()
 * opens the aim and starts the clock, letHumanAim() is then called repeatedly and reports when the
 * wait is over, and endAiming() with startKick() closes the turn. The aim itself lives in the
 * engine state and the set-piece aim, and only the human's deadline is kept here.
 */
#include "game/match/rules/taker_steps.h"

#include <algorithm>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "game/match/rules/foul.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr uint32_t kSecondsToTakeRestart = 30;

uint32_t humanDeadline = 0;  // in periodseconds
const MatchStateGuard humanDeadlineGuard{humanDeadline, ClearedAt::MatchReset};

}  // namespace

// Open play does not call a restart off; a different stoppage does, and so does a running
// substitution.
bool restartCalledOff(PlayState restart) {
    return (!inOpenPlay() && enginestate.playstate != restart) ||
           enginestate.flags.has(EngineFlag::SubstitutionRunning);
}

void abandonRestart(MatchPlayer& taker) {
    AIM_reset();
    PLAYER_endaction(taker);
}

void skipIfWanted() {
    if (enginestate.flags.has(EngineFlag::SkipWanted)) ENG_requestskip(SkipLevel::Level2);
}

void giveToNextHuman(MatchPlayer& taker) {
    // The counter only grows here: successive restarts pass 0, 1, 2 and so on to CTRL_assignnth.
    if (taker.team->humancount > 0) CTRL_assignnth(taker.team->takerRotation++, taker);
}

// Fails when the victim had no human, when his slot controls nobody now, or when it controls a man
// of the other team.
bool giveToFouledHuman(MatchPlayer& taker) {
    const ControlSlot* const slot = foulrecord.victimSlot;
    if (!slot || !slot->player || slot->player->team != taker.team) return false;
    switchcontrol(slot->player, &taker);
    return true;
}

void startHumanDeadline() {
    humanDeadline = matchclock.periodseconds + kSecondsToTakeRestart;
}

bool humanIsOverdue() {
    // The comparison is strict: a wait begun at second 100 has its deadline at 130 and is overdue
    // from 131.
    return !inTraining() && matchclock.periodseconds > humanDeadline;
}

void beginAiming(MatchPlayer& taker, int32_t angle) {
    AIM_start(taker, angle, true);
    enginestate.kickDecision = KickDecision::None;
    enginestate.mayAim = true;
    startHumanDeadline();
}

bool reaimForNewControls(MatchPlayer& taker) {
    if (!enginestate.flags.has(EngineFlag::ControlsChanged)) return false;
    AIM_start(taker, taker.mover.desiredFacing, true);
    return true;
}

bool humanAims(const MatchPlayer& taker) {
    return taker.isHuman() || enginestate.aimStage != AimStage::TakerAlone;
}

HumanTurn letHumanAim(MatchPlayer& taker) {
    ENG_cancelskip(SkipLevel::Both);
    if (enginestate.aimStage == AimStage::TakerAlone) {
        AIM_update(taker);
    } else if (taker.action != ACT_THROW_IN) {
        AIM_turntaker(taker);
    }
    // beginAiming() sets mayAim, so finding it cleared means that the kick has been decided.
    if (!enginestate.mayAim) return HumanTurn::Kicked;
    // With the last human gone from the team, nobody is left to wait for.
    return taker.team->humancount == 0 || humanIsOverdue() ? HumanTurn::Overdue : HumanTurn::Aiming;
}

void queueHalfPowerKick(MatchPlayer& taker, const StrikeStyle& style) {
    // The scale must be halved before the preview, which is what supplies the vector, apex and
    // spin of the strike.
    setpieceaim.aimscale = kFixedOne / 2;
    const AimPreview aim = AIM_preview();
    STRIKE_queuevector(taker, aim.vector, std::nullopt, aim.apex + kPlayerHeight, kAnyTargetHeight, aim.spin, style);
}

// Only the length changes. With limits of 160 and 1920, a vector of 100 becomes 160 and one of
// 2500 becomes 1920, both in the old direction.
PlanarVector withLengthBetween(const PlanarVector& vector, int32_t shortest, int32_t longest) {
    return planarvector(std::clamp(vector.length, shortest, longest), vectorangle(vector.dx, vector.dz));
}

void endAiming() {
    AIM_reset();
    EVT_raise(MatchEvent::RestartTaken);
}

void startKick(MatchPlayer& taker) {
    PLAYER_setaction(taker, ACT_KICK, {.runNow = true});
}
