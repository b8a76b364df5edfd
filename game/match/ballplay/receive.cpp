// The first touch of a ball that has come within reach: at the feet, nudged on, or cushioned and knocked down.
#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/runs.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/engine.h"
#include "game/match/host.h"
#include "game/match/player/keeper.h"

namespace {

// A high ball goes through Cushion, KnockDown and FinishCushion, one at knee height through
// FirstTouch and FollowNudge, and a low one to AtFeet. The paths end in a dribble, except that a
// ready runner at his feet plays the kick asked for.
enum ReceiveStep : int32_t { JudgeHeight, Cushion, KnockDown, FinishCushion, FirstTouch, FollowNudge, AtFeet };

// How far the ball gets away from him, by his ball control.
constexpr std::array<int32_t, kSkillLevels> kFirstTouch = {40, 38, 36, 34, 32, 30, 28, 26, 24, 22,
                                                           20, 18, 16, 14, 12, 26, 8,  6,  4,  0};
constexpr int32_t kKneeHeight = 32;
constexpr int32_t kNudgeTicks = 15;

int32_t firstTouchOf(const MatchPlayer& player) {
    return kFirstTouch[player.attributes->skill11];
}

void touchBall(MatchPlayer& player, const Vec3& velocity) {
    KICK_velocity(&player, velocity, 0, KickValue::Played, StrikeKind::Deflection);
}

void startDribble(MatchPlayer& player) {
    PLAYER_setaction(player, ACT_DRIBBLE, {.runNow = true});
}

// Running fast he pushes the ball along his own way, slowly straight at it, and in between
// halfway. The difference is folded before it is halved, so that the halfway direction lies on the
// shorter side.
int32_t nudgeDirection(const PlayerMover& mover) {
    if (mover.speed() > unitsPerTick(3.5)) return mover.heading;
    if (mover.speed() <= unitsPerTick(1.5)) return mover.ballAngle;
    return foldangle(mover.heading + foldangle(mover.ballAngle - mover.heading) / 2);
}

void nudgeOn(MatchPlayer& player) {
    // The masked draw is 0 or 4, so half the time the touch is cut to a sixteenth: a value of 20
    // gives a length of 24 or 5.
    const int32_t length = (firstTouchOf(player) >> (matchrandom() & 4)) + 4;
    // A ball he has only just kicked himself is not touched again, but the step still moves on.
    if (ball.kicker != &player || ball.nowstep > 10) {
        const Vec3 nudge = offsetatangle(length, nudgeDirection(player.mover));
        // Added to his own velocity so that the ball stays ahead of him. Speeds are 16.16, so a
        // length of 24 is 0.375 units a tick faster than he runs.
        touchBall(player, {player.mover.velocity.dx + nudge.x * 1024, 0, player.mover.velocity.dz + nudge.z * 1024});
    }
    PLAYER_setstep(player, FollowNudge);
}

void controlAtFeet(MatchPlayer& player) {
    constexpr int32_t kTamedSpeed = unitsPerTick(4);
    // A quick ball that is not yet close is slowed to the tamed speed but keeps its direction.
    if (distanceToBall(player) > 66 && ball.speed > kTamedSpeed) {
        touchBall(player, offsetatangle(kTamedSpeed, ball.heading));
    }
    if (!isReadyRunner(player)) return startDribble(player);
    // A ready runner waits in this step, and the handler tries again each time until the ball is
    // near enough for his kick.
    if (distanceToBall(player) > 192) return;
    BALL_takepossession(player, false);
    playRequestedKick(player);
}

void judgeHeight(MatchPlayer& player) {
    const PlayerMover& mover = player.mover;
    if (player.isGoalkeeper()) KEEPER_releasetofeet(player);
    const int32_t height = ball.position.y;
    if (height >= kPlayerHeight) return PLAYER_endaction(player);
    if (height > kLowDropHeight) {
        BALL_release(player);
        if (!LOCO_facingball(mover) || !STRIKE_isturned(mover.facing, ball.heading)) return PLAYER_endaction(player);
        // Two ticks short of the low drop, which leaves time to pick the move before the ball is
        // there.
        ENG_scheduletime(ticksToLowDrop() - 2);
        return PLAYER_setstep(player, Cushion);
    }
    if (height > kKneeHeight) {
        BALL_takepossession(player, false);
        // Possession has been taken by now, so a man facing too far from the ball keeps it and
        // only the touch is given up.
        if (anglebetween(mover.facing, mover.ballAngle) > 340) return PLAYER_endaction(player);
        SFX_playat(ball.position, SoundEffect::FirstTouch);
        PLAYER_setstep(player, FirstTouch);
        return nudgeOn(player);
    }
    SFX_playat(ball.position, SoundEffect::FirstTouch);
    COMMENT_onreceive(player);
    // Set before possession is taken: if that gives him another action, a later call would
    // overwrite that action's step.
    PLAYER_setstep(player, AtFeet);
    BALL_takepossession(player, false);
    // Taking the ball may have been offside, in which case the referee has other plans for him.
    if (player.action == ACT_RECEIVE) controlAtFeet(player);
}

void cushion(MatchPlayer& player) {
    constexpr int32_t kFurthestStretch = 64;
    const int32_t facing = player.mover.ballAngle;
    // He must face the ball and it must be coming at him, or a chest or thigh move would meet
    // nothing.
    if (!LOCO_facingball(player.mover) || anglebetween(facing, ball.heading + kHalfTurn) > 128) {
        return PLAYER_endaction(player);
    }
    const MoveId move = ANIM_resolverow((matchrandom() & 3) != 0 ? MoveId::ChestCushion : MoveId::ThighCushion);
    MoveDisplacement contact = contactOf(move);
    ANIM_playmove(player.anim, move, {}, facing);

    const int32_t offChest = ball.radius + 16;
    // Where the move's contact point will be if he stands still. Next comes where the ball's near
    // side will be at that same tick; the gap between them is what he has to drift.
    const Vec3 chest = pointatangle(player.pos(), contact.distance, foldangle(contact.direction + facing));
    const Vec3 meeting = pointbehind(ballPositionIn(contact.ticks), offChest, facing);
    if (vectordistance(chest, meeting) <= kFurthestStretch) {
        driftBy(player, meeting - chest, contact.ticks);
    } else {
        // Too far to drift, so the ball is brought to him at its present height and contact is
        // now. The ticks must be zeroed before the strike and the schedule take them.
        BALL_place(pointatangle({player.pos().x, ball.position.y, player.pos().z}, offChest, facing));
        contact.ticks = 0;
    }
    STRIKE_setmove(player.pendingstrike, move, contact);
    ENG_scheduletime(contact.ticks);
    PLAYER_setstep(player, KnockDown);
}

void knockDown(MatchPlayer& player) {
    // Holds until the move reaches its contact tick; a move that has already ended counts as
    // having reached it.
    if (!player.anim.moveEnded() && ANIM_time(player.anim) < player.pendingstrike.contactTicks) return;
    const bool moving = ball.velocity.x != 0 && ball.velocity.z != 0;
    if (moving && anglebetween(player.mover.facing, ball.heading + kHalfTurn) > 114) return PLAYER_endaction(player);
    PLAYER_setstep(player, FinishCushion);
    BALL_takepossession(player, false);
    SFX_playat(ball.position, SoundEffect::BallTaken);
    // Half the draws halve his touch: 20 gives 52 or 42, which at 2048 a unit is about 1.6 or 1.3
    // units a tick forwards while the ball is driven down.
    const Vec3 away = offsetatangle((firstTouchOf(player) >> (matchrandom() & 1)) + 32, player.mover.facing);
    touchBall(player, {away.x * 2048, -unitsPerTick(3), away.z * 2048});
}

}  // namespace

void ACT_RECEIVE_handler(MatchPlayer& player) {
    if (!inOpenPlay() || anotherHoldsBall(player) || yieldsToRival(player)) return PLAYER_endaction(player);
    switch (player.actionstep) {
        case JudgeHeight: judgeHeight(player); break;
        case Cushion: cushion(player); break;
        case KnockDown: knockDown(player); break;
        case FinishCushion:
            if (player.anim.moveEnded()) startDribble(player);
            break;
        case FirstTouch: nudgeOn(player); break;
        case FollowNudge:
            // Gives the nudged ball time to roll clear before the dribble takes over.
            if (player.steptimer >= kNudgeTicks) startDribble(player);
            break;
        default: controlAtFeet(player);
    }
    // The steps above may have given him another action, whose target must not be replaced by the
    // ball.
    if (player.action == ACT_RECEIVE) PLAYER_moveto(player, ball.position);
}
