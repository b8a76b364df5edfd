/*
 * Small helpers for a player going to the ball: predicting where to meet it, lining up with it,
 * reserving it, and reading the stick. They act directly on the shared ball and on the player's
 * own fields. callRival and takePendingCall are the two ends of a one-place mailbox held in each
 * player.
 */
#include "game/match/ballplay/approach.h"

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "lib/cmn/core/trigonometry.h"

Vec3 ballPositionIn(int32_t ticks, PathReach reach) {
    Vec3 position;
    // On failure the ball's present position stands in, so callers get no sign that the prediction
    // failed.
    return BALL_positionaheadcapped(ticks, reach, position) ? position : ball.position;
}

Interception meetRollingBall(const MatchPlayer& player, int32_t speed, int32_t velocityX, int32_t velocityZ) {
    return AI_interceptstep(player.pos(), speed, ball.position, velocityX, velocityZ, pitch.halfwidth,
                            pitch.halflength);
}

MoveDisplacement contactOf(MoveId move) {
    return ANIM_rowdisplacement(move, MoveTime::Start, MoveTime::Contact, MovePoint::Root, MovePoint::Ball);
}

void driftBy(MatchPlayer& player, const Vec3& offset, int32_t ticks) {
    // With no ticks left the offset is dropped and any drift already set stays as it is.
    if (ticks > 0) ANIM_setdrift(player.anim, offset.x, offset.z, ticks);
}

void squareUpToBall(MatchPlayer& player) {
    player.playerflags.clear(PlayerFlag::LookEnabled);
    // Copies the angle as it is now; a later change of ballAngle does not carry over.
    player.mover.desiredFacing = player.mover.ballAngle;
}

void reserveBallIfHolder(MatchPlayer& player) {
    if (ball.holder == &player) ball.reservedby = &player;
}

void dropBallReservation(const MatchPlayer& player) {
    // Only the player's own reservation is lifted, so another player's survives.
    if (ball.reservedby == &player) ball.reservedby = nullptr;
}

bool yieldsToRival(MatchPlayer& player) {
    // A false result leaves everything untouched; a true one releases the ball and sets a delay.
    if (!AI_winsrace(player, player.team->opponents->keyPlayer)) return false;
    BALL_release(player);
    // Each skill level short of kSkillLevels costs 4 more: three short gives 12.
    player.thinkdelay = (kSkillLevels - player.attributes->skill14) * 4;
    return true;
}

std::optional<int32_t> stickDirectionOf(const MatchPlayer& player) {
    const ControlSlot* const slot = player.controlSlot;
    // No control slot and a centred stick look the same to the caller.
    if (!slot || (slot->stick.x == 0 && slot->stick.z == 0)) return std::nullopt;
    return slot->analogue ? slot->direction : vectorangle(slot->stick.x, slot->stick.z);
}

bool hasAutomaticHeaders(const MatchPlayer& player) {
    return player.isHuman() && player.controlSlot->options.has(SlotOption::AutoHeaders);
}

void callRival(const MatchPlayer& player, RivalCall call) {
    constexpr int32_t kPriority = 1;
    MatchPlayer* const rival = player.team->opponents->keyPlayer;
    // A waiting call of equal or lower priority is overwritten; only a higher one is kept.
    if (!rival || rival->pendingcallvalue.priority > kPriority) return;
    rival->pendingcall = true;
    rival->pendingcallvalue = {CallKind::RivalOnBall, kPriority, static_cast<int32_t>(call)};
}

std::optional<PendingCall> takePendingCall(MatchPlayer& player) {
    if (!player.pendingcall) return std::nullopt;
    const PendingCall call = player.pendingcallvalue;
    player.pendingcall = false;
    // Needed as well as the flag: callRival checks only the priority, so a leftover high value
    // would go on blocking new calls.
    player.pendingcallvalue.priority = 0;
    return call;
}
