// Playing a challenge: getting to where its move must start, aiming it, and meeting the ball or the man.
#include <algorithm>

#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/evasion.h"
#include "game/match/ballplay/tackle.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/player/keeper_plans.h"

namespace {

// Begin runs into Aim within one call. Aim repeats while he closes in, Play lasts until contact or
// until its moment has passed, and Recover waits for the animation to end.
enum ChallengeStep : int32_t { Begin, Aim, Play, Recover };

struct EffortTraits {
    int32_t accuracyBonus;  // out of 20, for a computer player
    int32_t approachTicks;
    int32_t lungeLead;
};
// Indexed by the team's effortlevel, which must be 0, 1 or 2. Level 0 is the keenest: 4 points
// more accuracy and 45 ticks of closing in, against 4 points less and 15 ticks at level 2.
constexpr std::array<EffortTraits, 3> kByEffort = {{{4, 45, 2}, {0, 30, 0}, {-4, 15, -2}}};

constexpr int32_t kBodyContact = 48;
constexpr int32_t kTooFarToTry = 480;
constexpr int32_t kLooseBallTicks = 60;

// Contact is where the move should meet the ball or man, and start is where his feet must be for
// that.
struct ChallengeAim {
    Vec3 contact;
    int32_t velocityX = 0;  // of what he is going for
    int32_t velocityZ = 0;
    Vec3 start;
};

const EffortTraits& effortOf(const MatchPlayer& player) {
    return kByEffort[player.team->effortlevel];
}

// Out of 20. A tackle through the man's back is the hardest to time, and one from the side the easiest.
int32_t accuracyOf(const MatchPlayer& player, const MatchPlayer& opponent, const Vec3& expected) {
    const int32_t ballOffLine = anglebetween(vectordirection(player.pos(), expected), opponent.mover.ballAngle);
    const int32_t manOffLine = anglebetween(vectordirection(player.pos(), opponent.pos()), opponent.mover.ballAngle);
    int32_t accuracy = player.attributes->skill6;
    // Both ball and challenger lie close to the line on which the opponent sees the ball. Skill6
    // of 14 drops to 7, and a standing tackle brings it back to 11.
    if (ballOffLine < 114 && manOffLine < 114) {
        accuracy /= 2;
    } else if (ballOffLine < 412) {
        // Replaces the skill instead of adding to it, so a player above 16 loses by it.
        accuracy = 16;
    }
    if (CHAL_isstanding(player)) accuracy += 4;
    // The sum is not clamped. At 20 or more no draw can miss, as with 16 + 4 + 4 = 24, and at 0 or
    // less every draw does.
    return player.isHuman() ? accuracy : accuracy + effortOf(player).accuracyBonus;
}

Vec3 mistimed(const MatchPlayer& player, const Vec3& expected) {
    constexpr int32_t kShortLunge = 64;
    constexpr int32_t kOvershoot = 56;
    const PlanarVector toBall = vectorbearing(player.pos(), expected);
    // From 64 or more he aims 56 past the ball on the same line, so a ball 200 away is aimed at as
    // if 256 away. Nearer than that he lunges 64 straight ahead, the way he runs or, below 5 units
    // a tick, the way he faces.
    if (toBall.length >= kShortLunge) return pointatangle(expected, kOvershoot, toBall.angle);
    const bool running = player.mover.speed() >= unitsPerTick(5);
    return pointatangle(player.pos(), kShortLunge, running ? player.mover.heading : player.mover.facing);
}

ChallengeAim aimChallenge(const MatchPlayer& player, const MatchPlayer* opponent, const KeeperReach& reach) {
    ChallengeAim aim = {CHAL_ballahead(reach.contacttime), ball.velocity.x, ball.velocity.z};
    if (opponent) {
        // Timing is drawn only against an opponent; a loose ball is aimed at without error.
        if (matchrandom() % kSkillLevels >= accuracyOf(player, *opponent, aim.contact)) {
            aim.contact = mistimed(player, aim.contact);
        }
        // Replaces the whole aim, so a mistimed draw has no effect on a body check.
        if (CHAL_isbodycheck(player)) {
            aim = {PLAYER_leadpoint(*opponent, reach.contacttime), opponent->mover.velocity.dx,
                   opponent->mover.velocity.dz};
        } else if (vectordistance(player.pos(), opponent->pos()) <= kBodyContact) {
            // Body to body he goes for the ball where it is now, which also undoes a mistimed aim.
            aim.contact = ball.position;
        }
    }
    // Worked out last, because it depends on the final contact point.
    aim.start = KEEPER_startpoint(player, reach, aim.contact, {}, &player.pos());
    return aim;
}

// False once he is as well placed as he will get.
bool closeIn(MatchPlayer& player, const ChallengeAim& aim, const KeeperReach& reach) {
    constexpr int32_t kOnStartPoint = 24;
    constexpr int32_t kNearStartPoint = 80;
    const int32_t toStart = vectordistance(player.pos(), aim.start);
    const int32_t toContact = vectordistance(player.pos(), aim.contact);
    // He is nearer than the move's starting distance and within its reach, so making for the start
    // would mean backing away.
    const bool tooClose = toContact < vectordistance(aim.start, aim.contact) && toContact <= reach.contactdist;
    if (toStart < kOnStartPoint || tooClose) return false;

    // Halfway between his present speed and topSpeedB, as he is still gathering pace.
    const int32_t speed = (player.mover.speed() + player.mover.topSpeedB) / 2;
    // Within 80 he heads for the exact start. Farther off he runs to cut off the moving contact
    // point, kept inside the lines.
    const Vec3 point = toStart <= kNearStartPoint
                           ? aim.start
                           : withinLines(AI_interceptstep(player.pos(), speed, aim.contact, aim.velocityX,
                                                          aim.velocityZ, pitch.halfwidth, pitch.halflength)
                                             .point);
    PLAYER_moveto(player, point);
    runThrough(player, point);
    PLAYER_startsprint(player);
    return true;
}

// Runs again on every tick of the approach, so target, row and timing draw are renewed until the
// move starts.
void aimAndStart(MatchPlayer& player) {
    const MatchPlayer* const opponent = CHAL_target(player, CHAL_currentkind(player));
    COMMENT_tacklebegin(player, opponent);
    if (opponent) {
        const int32_t row = CHAL_choosemove(player, opponent, CHAL_currentkind(player));
        // A computer player who has dropped out of range gets no row and keeps the one he has.
        if (row != kNoChallenge) player.actionvariant = row;
    }
    const bool toLeft = KEEPER_shotside(player, opponent ? opponent->pos() : ball.position);
    const KeeperReach& reach = CHAL_move(player.actionvariant, toLeft);
    const ChallengeAim aim = aimChallenge(player, opponent, reach);

    // A lunge, or a challenge with no opponent, starts at once, with no approach run.
    const bool staysOnFeet = opponent && !CHAL_islunging(player);
    if (staysOnFeet) {
        // Once the time is up, or his side has the ball, he plays the move from where he is,
        // unless his target is 480 or more away.
        if (player.steptimer < effortOf(player).approachTicks && !PLAYER_teamhasball(player)) {
            if (closeIn(player, aim, reach)) return;
        } else if (distanceToTarget(player) >= kTooFarToTry) {
            return PLAYER_endaction(player);
        }
    }
    // For a contact at tick 12, a move on his feet gets 60. A lunge gets 30 at effort level 0 and
    // 42 at level 2, and the clamp keeps very early contacts from going negative.
    const int32_t lunge =
        staysOnFeet ? 5 * reach.contacttime : std::max(3 * (reach.contacttime - effortOf(player).lungeLead), 0);
    playKeeperMotion(player, reach, steerWithLunge(player, aim.start, aim.contact, lunge));
    if (CHAL_row(player.actionvariant).moveFlags.has(ChallengeTrait::BodyHit)) {
        COMMENT_tacklenoteB();
        SFX_bodyhit(player.pos());
    }
    PLAYER_setstep(player, Play);
}

void meetBall(MatchPlayer& player, MatchPlayer* opponent) {
    // Moves with the trait knock the ball loose without a draw. For the others, skill6 of 14 fails
    // on 15 to 19, so he keeps the ball 15 times in 20.
    const bool knocksLoose = CHAL_row(player.actionvariant).moveFlags.has(ChallengeTrait::KnocksBallLoose) ||
                             matchrandom() % kSkillLevels > player.attributes->skill6;
    // Comes before the ball changes hands, so the tackle is judged while the opponent still holds
    // it.
    if (opponent) TACKLE_contact(player, *opponent, ball.position);
    if (!knocksLoose) {
        BALL_takepossession(player, false);
        reserveBallIfHolder(player);
        return COMMENT_tackleballstate(TackledBall::Won);
    }
    // The opponent's claim has to end before the ball is rolled away from him.
    if (opponent) {
        dropBallReservation(*opponent);
        BALL_release(*opponent);
    }
    BALL_place(onGround(ball.position));
    KICK_rollto(&player, TACKLE_loosepoint(player, ANIM_predictend(player.anim)), kLooseBallTicks,
                StrikeKind::Deflection);
    BALL_takepossession(player, false);
    BALL_release(player);
    COMMENT_tackleballstate(TackledBall::KnockedLoose);
}

void playMove(MatchPlayer& player) {
    if (!inOpenPlay()) return PLAYER_setstep(player, Recover);
    // Looked up afresh each tick, as the ball may have changed hands since the move began.
    MatchPlayer* const opponent = CHAL_target(player, CHAL_currentkind(player));
    if ((opponent && EVADE_beats(*opponent, player)) || player.anim.moveEnded()) {
        COMMENT_tackle();
        return PLAYER_setstep(player, Recover);
    }

    const bool atHoldingKeeper = opponent && TACKLE_keeperholds(*opponent);
    // A lunge at a keeper who holds the ball is measured against the man, not the ball.
    const bool onTheMan = opponent && (CHAL_isbodycheck(player) || (CHAL_islunging(player) && atHoldingKeeper));
    const bool contact = onTheMan ? vectordistance(ANIM_ballpoint(player.anim), opponent->pos()) <= kBodyContact
                                  : KEEPER_handsatball(player);
    // A standing tackle cannot touch a holding keeper. Short of contact the move plays on until
    // its action time, since it may still connect.
    if (!contact || (atHoldingKeeper && CHAL_isstanding(player))) {
        if (ANIM_time(player.anim) >= ANIM_actiontime(player.anim)) PLAYER_setstep(player, Recover);
        return;
    }
    // The step comes first, because the referee may give him another action.
    PLAYER_setstep(player, Recover);
    if (onTheMan) {
        TACKLE_contact(player, *opponent, opponent->pos());
    } else {
        meetBall(player, opponent);
    }
    COMMENT_tackle();
}

void recover(MatchPlayer& player) {
    if (!player.anim.moveEnded()) return;
    // Without the ball he is simply released. With it he goes straight into a dribble.
    if (ball.holder != &player) return PLAYER_endaction(player);
    SIDE_takecontrol(player);
    PLAYER_setaction(player, ACT_DRIBBLE);
}

}  // namespace

void ACT_CHALLENGE_handler(MatchPlayer& player) {
    switch (player.actionstep) {
        case Begin:
            player.actionvariant = player.actionarg1;
            PLAYER_setstep(player, Aim);
            [[fallthrough]];
        case Aim: return aimAndStart(player);
        case Play: return playMove(player);
        default: return recover(player);
    }
}
