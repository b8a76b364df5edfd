// A member of the wall takes his place, fidgets now and then, and jumps at the kick. He times the fidgets with the
// counters of the move sequences: `moveseqcount` runs up to `moveseqplays`, and `moveseqindex` names the fidget.
#include "game/match/ball/ball_state.h"
#include "game/match/engine/random.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/taker_steps.h"

namespace {

enum WallStep { TakingPlace, Turning, Standing, Reacting };

struct Fidget {
    MoveId start;
    MoveId loop;
    MoveId end;
};

// The same move serves for start, loop and end, so WALL_chain needs no special case for a brace.
constexpr Fidget kBrace = {MoveId::WallBrace, MoveId::WallBrace, MoveId::WallBrace};
constexpr Fidget kLookRound = {MoveId::WallFidgetStart, MoveId::WallFidgetLoop, MoveId::WallFidgetEnd};

constexpr int32_t kShortestFirstWait = 120;
constexpr int32_t kShortestFidget = 45;
constexpr int32_t kShortestRest = 180;
// The spread is a mask, so it must stay one less than a power of two. A first wait lasts 120 to
// 375 ticks, a rest 180 to 435 and, with the mask below, a fidget 45 to 172.
constexpr int32_t kWaitSpread = 255;  // masks of the ticks drawn on top of the shortest
constexpr int32_t kFidgetSpread = 127;
constexpr int32_t kFlinchesWithin = 160;
constexpr int32_t kReactionTicks = 5;

// One in eight is a brace.
const Fidget& fidgetOf(const MatchPlayer& player) {
    return player.moveseqindex == 0 ? kBrace : kLookRound;
}

void startTimer(MatchPlayer& player, int32_t ticks, bool fidgeting) {
    player.moveseqplays = static_cast<uint16_t>(ticks);
    player.moveseqcount = 0;
    player.moveseqplaying = fidgeting;
}

// Chooses the move that follows in a fidget. The callback is not given the player, so it takes him
// from the engine state. While time remains it names itself as the next link and returns the loop;
// afterwards it starts the rest period and returns the end move without a further link.
MoveId WALL_chain(MoveId, MoveId, MoveChain& next) {
    MatchPlayer& player = *enginestate.currentPlayer;
    if (player.moveseqcount < player.moveseqplays) {
        next = {WALL_chain};
        return fidgetOf(player).loop;
    }
    startTimer(player, kShortestRest + (matchrandom() & kWaitSpread), false);
    return fidgetOf(player).end;
}

void startFidget(MatchPlayer& player) {
    startTimer(player, kShortestFidget + (matchrandom() & kFidgetSpread), true);
    // The index must be drawn before the move is played, because fidgetOf() reads it both here and
    // later in the chain.
    player.moveseqindex = matchrandom() & 7;
    ANIM_playmove(player.anim, fidgetOf(player).start, {WALL_chain}, player.mover.facing);
}

void reactToKick(MatchPlayer& player) {
    if (player.moveseqplaying) player.moveseqplays = 1;
    player.moveseqplaying = false;
    // The random number is drawn only for a man close to the ball, so reordering these tests
    // changes how many numbers the match draws. Bit 4 makes it an even chance, and the current
    // move has to be read before a new one is played.
    const bool flinches = player.mover.toBall.length < kFlinchesWithin && (matchrandom() & 4) != 0 &&
                          player.anim.move() == MoveId::WallBrace;
    ANIM_playmove(player.anim, flinches ? MoveId::WallFlinch : MoveId::WallJump, {}, player.mover.facing);
    player.playerflags.clear(PlayerFlag::InWall);
}

}  // namespace

void ACT_WALL_handler(MatchPlayer& player) {
    if (enginestate.flags.has(EngineFlag::SubstitutionRunning)) return PLAYER_endaction(player);
    // One who was still on his way has no wall left to join.
    if (inOpenPlay() && player.actionstep < Standing) return PLAYER_endaction(player);
    PlayerMover& mover = player.mover;
    switch (player.actionstep) {
        case TakingPlace:
            setPositioning(player, true);
            // Being near the target is not enough while a waypoint is active, for the target may
            // then be only a stage on the way.
            if ((mover.flags & kMoverWaypointActive) || mover.toTarget.length > kMoverArrivalDistance) return;
            player.playerflags.clear(PlayerFlag::LookEnabled);
            LOCO_facepoint(mover, ball.restartspot);
            return advanceAction(player);
        case Turning:
            if (!LOCO_facingsettled(mover)) return;
            ANIM_playmove(player.anim, MoveId::WallStance, {}, mover.facing);
            startTimer(player, kShortestFirstWait + (matchrandom() & kWaitSpread), false);
            // The restart waits for him until he has turned to the ball and taken up his stance.
            setPositioning(player, false);
            return advanceAction(player);
        case Standing:
            // A new fidget needs the rest to have run out and no fidget in progress, since both
            // periods use the same counters.
            if (player.moveseqcount > player.moveseqplays && !player.moveseqplaying) startFidget(player);
            // The kick is noticed by play being open. A fidget started in this same call is simply
            // replaced by the reaction.
            if (!inOpenPlay()) return;
            reactToKick(player);
            return advanceAction(player);
        case Reacting:
            // He is released after five ticks, or sooner if the move is already over.
            if (player.steptimer >= kReactionTicks || player.anim.moveEnded()) PLAYER_endaction(player);
            return;
    }
}
