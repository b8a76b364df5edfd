// Trapping a dropping ball on the chest, with a move that turns the player the way he wants to go on.
#include "game/match/ai/ball_decisions.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/player/keeper.h"

namespace {

using enum MoveId;

// GoToDrop runs towards the landing place, TimeTrap picks the move and where to stand, AwaitBall
// holds until the move must start, Trap waits for contact and Settle brings the ball down.
enum InterceptStep : int32_t { GoToDrop, TimeTrap, AwaitBall, Trap, Settle };

// By sixteenths of a turn from the way that the ball travels.
constexpr std::array<MoveId, 16> kTrapMoves = {
    TurnWithBallRight,    TurnWithBallLeft,     ChestTrapAwayLeft,    ChestTrapAwayLeft,  ChestTrapSquareLeft,
    ChestTrapSquareLeft,  ChestTrapAngledLeft,  ChestTrapAngledLeft,  ChestTrap,          ChestTrapAngledRight,
    ChestTrapAngledRight, ChestTrapSquareRight, ChestTrapSquareRight, ChestTrapAwayRight, ChestTrapAwayRight,
    TurnWithBallRight,
};
constexpr int32_t kNearDrop = 112;

bool holdsButton(const MatchPlayer& player, uint32_t buttons) {
    return player.isHuman() && (player.controlSlot->held & buttons) != 0;
}

// Adding half a sector centres each sixteenth on its direction, and the mask wraps negative
// differences. Going on the ball's way gives index 0, a turn with the ball; going straight back
// against it gives index 8, the plain chest trap.
MoveId trapTowards(int32_t direction) {
    constexpr int32_t kSector = kFullTurn / kTrapMoves.size();
    return kTrapMoves[((direction - ball.heading + kSector / 2) & (kFullTurn - 1)) / kSector];
}

// A skill button overrides the stick, and button 6 wins if both are held. A human who gives no
// direction gets the plain chest trap.
MoveId RECEIVE_trapmove(const MatchPlayer& player) {
    if (!player.isHuman()) return trapTowards(AI_interceptdirection(player));
    if (holdsButton(player, kControlSkillButton6)) return TurnWithBallLeft;
    if (holdsButton(player, kControlSkillButton7)) return TurnWithBallRight;
    const std::optional<int32_t> stick = stickDirectionOf(player);
    return stick ? trapTowards(*stick) : ChestTrap;
}

// Keeps the choice in trickword, because the contact step needs it later to tell a dummy from a
// trap. It is called when he takes his stand and again as the move starts, so the later input
// decides.
MoveId requestTrapMove(MatchPlayer& player) {
    const MoveId move = RECEIVE_trapmove(player);
    player.trickword = static_cast<int32_t>(move);
    return move;
}

// With a skill button he only turns with the ball, and lets it run.
bool playsDummy(const MatchPlayer& player) {
    const MoveId move = static_cast<MoveId>(player.trickword);
    return holdsButton(player, kControlSkillButton6 | kControlSkillButton7) &&
           (move == TurnWithBallLeft || move == TurnWithBallRight);
}

// With an opponent already under the ball there is no room to trap it; he must go up for it too.
bool INTERCEPT_giveway(MatchPlayer& player) {
    const MatchPlayer* const rival = player.team->opponents->keyPlayer;
    if (player.team->humancount > 0 || ball.holder == &player || !rival) return false;
    const bool underBall =
        rival->action == ACT_HEADER || rival->action == ACT_AWAIT_HIGH_BALL || rival->action == ACT_INTERCEPT;
    // The rival must be within 64 of his target and this player more than 16 further from his own:
    // with the rival at 40, he gives way at 57 but not at 56.
    if (!underBall || distanceToTarget(*rival) >= 64 || distanceToTarget(player) <= distanceToTarget(*rival) + 16) {
        return false;
    }
    PLAYER_setaction(player, ACT_AWAIT_HIGH_BALL, {.runNow = true});
    return true;
}

// Clears the engine's last player and the team's pass target together, once he has the ball or the
// attempt has ended without it.
void endPass(const MatchPlayer& player) {
    enginestate.lastplayer = player.team->passTarget = nullptr;
}

void timeTrap(MatchPlayer& player) {
    if (ticksToLowDrop() < 0 || ball.holder) return PLAYER_endaction(player);
    if (distanceToTarget(player) > kNearDrop) return;
    // The first distance was measured to an older target. The drop point may have moved since, so
    // he is sent to the present one and must be near that as well before a move is chosen.
    PLAYER_moveto(player, ball.lowdropposition);
    if (distanceToTarget(player) > kNearDrop) return;
    if (ballDrawsAway(player) || player.pos().y > 0) return PLAYER_endaction(player);

    const MoveId move = requestTrapMove(player);
    const MoveDisplacement contact = contactOf(move);
    STRIKE_setmove(player.pendingstrike, move, contact);
    // The move needs contact.ticks to bring his chest to the ball; with less time left than that
    // it cannot meet the drop, so he gives up.
    if (ticksToLowDrop() < contact.ticks) return PLAYER_endaction(player);
    PLAYER_moveto(player, withinLines(pointbehind(ball.lowdropposition, contact.distance, player.mover.ballAngle)));
    // With 40 ticks to the drop and contact after 12, the move is due to start in 28.
    ENG_scheduletime(ticksToLowDrop() - contact.ticks);
    squareUpToBall(player);
    PLAYER_setstep(player, AwaitBall);
}

// Faces the ball until the time left is no more than the move's contact time, then starts the move
// and closes any remaining gap over those same ticks.
void awaitBall(MatchPlayer& player) {
    const int32_t contactTicks = player.pendingstrike.contactTicks;
    if (contactTicks < ticksToLowDrop()) return squareUpToBall(player);
    ANIM_playmove(player.anim, requestTrapMove(player), {}, player.mover.ballAngle);
    STRIKE_closegap(player, contactTicks);
    ENG_scheduletime(contactTicks);
    ENG_lockdeflections(20);
    PLAYER_setstep(player, Trap);
}

// Height is measured from his feet. Beyond 16 units the ball must also be coming roughly towards
// him, so one passing him is not caught; nearer than that its direction no longer matters.
bool ballMeetsChest(const MatchPlayer& player) {
    const int32_t height = ball.position.y - player.pos().y;
    const bool comingAtHim = anglebetween(player.mover.ballAngle, ball.heading + kHalfTurn) < 200;
    return distanceToBall(player) <= 76 && height >= kWaistHeight && height <= 130 &&
           (distanceToBall(player) <= 16 || comingAtHim);
}

void trap(MatchPlayer& player) {
    if (ball.holder) return PLAYER_setstep(player, Settle);
    // Waits for contact, but a move that has ended early also goes on, so he cannot be left in
    // this step.
    if (!player.anim.moveEnded() && ANIM_time(player.anim) < player.pendingstrike.contactTicks) return;
    ENG_lockdeflections(5);
    PLAYER_setstep(player, Settle);
    if (!ballMeetsChest(player)) {
        // The ball missed his chest, so the trap is dropped for a stand and Settle ends the action
        // with the ball still free.
        ANIM_playmove(player.anim, Stand, {}, player.mover.heading);
        return;
    }
    if (player.isGoalkeeper()) KEEPER_releasetofeet(player);
    // A dummy skips possession and leaves the pass target set for now; Settle finds that he does
    // not hold the ball and clears it there.
    if (!playsDummy(player)) {
        BALL_takepossession(player, false);
        reserveBallIfHolder(player);
        endPass(player);
        SFX_playat(ball.position, SoundEffect::BallTaken);
    }
    if (player.team->humancount > 0 && !player.team->caller) SIDE_takecontrol(player);
    PLAYER_moveto(player, ball.position);
}

// Does nothing until the move ends. Without the ball he ends the action; with it still 32 or
// higher he follows it, and he dribbles once it is lower.
void settle(MatchPlayer& player) {
    if (!player.anim.moveEnded()) return;
    if (ball.holder != &player) {
        endPass(player);
        return PLAYER_endaction(player);
    }
    if (ball.position.y >= 32) return PLAYER_moveto(player, ball.position);
    COMMENT_oninterception(player);
    PLAYER_setaction(player, ACT_DRIBBLE, {.runNow = true});
}

}  // namespace

void ACT_INTERCEPT_handler(MatchPlayer& player) {
    if (!player.isHuman() && INTERCEPT_giveway(player)) return;
    // One player a side goes for the ball: as soon as the team's key player is someone else, this
    // one drops out.
    if (!inOpenPlay() || player.isInjured() || player.team->keyPlayer != &player) return PLAYER_endaction(player);
    callRival(player, RivalCall::AtLowDrop);
    switch (player.actionstep) {
        case GoToDrop:
            PLAYER_moveto(player, withinLines(ball.lowdropposition));
            return PLAYER_setstep(player, TimeTrap);
        case TimeTrap: return timeTrap(player);
        case AwaitBall: return awaitBall(player);
        case Trap: return trap(player);
        default: return settle(player);
    }
}
