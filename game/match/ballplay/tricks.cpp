// The ball carrier's short actions: a trick, and knocking the ball ahead or aside.
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/evasion.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/engine.h"
#include "game/match/host.h"

namespace {

enum TrickStep : int32_t { Position, Perform };

constexpr int32_t kKnockReach = 66;
constexpr int32_t kLongestChase = kTicksPerSecond;

bool hasBallInPlay(const MatchPlayer& player) {
    return inOpenPlay() && ball.holder == &player;
}

int32_t PLAYER_wanteddirection(const MatchPlayer& player) {
    return stickDirectionOf(player).value_or(player.mover.heading);
}

// Each trick of a possession is harder to bring off than the last.
void rollForSuccess(const MatchPlayer& player) {
    // Indexed by the team's effortlevel, which must be 0 to 2. At level 1 with trickCount 2 the
    // difficulty is 7 + 8 = 15, so a player whose skill4 is 4 needs a roll of 12 or more out of 0
    // to 15, a chance of 4 in 16.
    constexpr std::array kDifficultyByEffort = {0, 7, 18};
    const int32_t difficulty = kDifficultyByEffort[player.team->effortlevel] + 4 * enginestate.trickCount;
    enginestate.flags.assign(EngineFlag::TrickSucceeded, (matchrandom() & 15) + player.attributes->skill4 > difficulty);
    ++enginestate.trickCount;
}

void sprintToSpot(MatchPlayer& player, const Vec3& spot) {
    PLAYER_moveto(player, spot);
    runThrough(player, spot);
    player.playerflags.clear(PlayerFlag::SpeedEnabled);
    PLAYER_startsprint(player);
    player.mover.targetSpeed = player.mover.topSpeedA;
}

void positionForTrick(MatchPlayer& player) {
    // The resolved row is written back to trickword, so a later call that is still positioning
    // starts from the row already chosen.
    const MoveId move = ANIM_resolverow(static_cast<MoveId>(player.trickword));
    const int32_t direction = PLAYER_wanteddirection(player);
    player.trickword = static_cast<int32_t>(move);
    player.trickDirection = direction;

    const MoveDisplacement contact = contactOf(move);
    // Where he must stand for the move to meet the ball: the ball is predicted to the tick of
    // contact, and the move's own offset, turned to the wanted direction, is taken back from
    // there.
    const Vec3 spot =
        pointbehind(ballPositionIn(contact.ticks), contact.distance, foldangle(contact.direction + direction));
    // The gap that drifting may still close: with contact at tick 10 it is 6 * 16 = 96. From
    // farther away he sprints and stays in Position, and the next call predicts the ball afresh.
    if (vectordistance(player.pos(), spot) > 6 * (contact.ticks + 6)) return sprintToSpot(player, spot);

    player.playerflags.set(PlayerFlag::SpeedEnabled);
    rollForSuccess(player);
    DRIB_leadball(ANIM_playmove(player.anim, move, {}, direction), direction, player);
    driftBy(player, spot - player.pos(), contact.ticks);
    reserveBallIfHolder(player);
    PLAYER_setstep(player, Perform);
}

void performTrick(MatchPlayer& player) {
    if (!player.anim.moveEnded()) return runThrough(player, ball.position);
    COMMENT_settrickplayer(player);
    PLAYER_startsprint(player);
    PLAYER_setaction(player, ACT_DRIBBLE, {.runNow = true});
}

// True once he has caught the ball up and stopped it.
bool stopBallForKnock(MatchPlayer& player) {
    // A false result means either that he is still chasing or that the action has been ended,
    // because the chase took too long or the ball is no longer his in open play. The callers
    // return in both cases.
    if (hasBallInPlay(player)) {
        runThrough(player, ball.position);
        if (distanceToBall(player) <= kKnockReach) {
            KICK_stop();
            return true;
        }
        if (player.steptimer < kLongestChase) return false;
    }
    PLAYER_endaction(player);
    return false;
}

void knockBall(MatchPlayer& player, const PlanarVector& vector, int32_t apex, StrikeMotion motion) {
    STRIKE_queuevector(player, vector, std::nullopt, apex, kAnyTargetHeight, 0, {StrikeKind::PushOn, motion});
    PLAYER_setaction(player, ACT_KICK, {.runNow = true});
}

// Through the legs of an opponent who stands in the way.
int32_t pushDirection(const MatchPlayer& player) {
    const MatchPlayer* const rival = player.team->opponents->keyPlayer;
    if (!rival || distanceToBall(*rival) > 640) return player.mover.facing;
    // Half a turn added to the rival's angle to the ball gives the way from the ball to the rival.
    // It is used if it lies within 100 angle units of the player's facing.
    const int32_t atRival = foldangle(rival->mover.ballAngle + kHalfTurn);
    return anglebetween(atRival, player.mover.facing) <= 100 ? atRival : player.mover.facing;
}

}  // namespace

void ACT_TRICK_handler(MatchPlayer& player) {
    // Without a requested move there is nothing to play, and no row of the move table to look up.
    if (!hasBallInPlay(player) || player.trickword == kNoTrick) return PLAYER_endaction(player);
    PLAYER_request(player, kLocoFaceHeading);
    if (player.actionstep == Position) positionForTrick(player);
    if (player.actionstep == Perform) performTrick(player);
}

void ACT_KNOCK_ON_handler(MatchPlayer& player) {
    if (!stopBallForKnock(player)) return;
    const int32_t turn = (matchrandom() & 1) != 0 ? kQuarterTurn : -kQuarterTurn;
    knockBall(player, planarvector(160, foldangle(player.mover.facing + turn)), 32, StrikeMotion::KnockAside);
}

void ACT_PUSH_ON_handler(MatchPlayer& player) {
    if (!stopBallForKnock(player)) return;
    // Set before the ball is struck, since pushDirection may send it straight at a rival.
    ENG_lockdeflections(90);
    knockBall(player, planarvector(320, pushDirection(player)), 18, StrikeMotion::PushAhead);
}
