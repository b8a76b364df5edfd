/*
 * Carries a player's pending strike from its stored aim to the kick itself. The aim and the move
 * are written first, arming starts the move, and execution at contact checks that the ball is
 * within reach, settles the aim against the ball's position, calls a KICK routine and hands
 * possession and control on. All this works on the one PendingStrike kept in the player. Its Armed
 * flag orders the steps: STRIKE_setmove refuses once it is set, STRIKE_execute needs it, and
 * execution clears it whether or not the ball was struck.
 */
#include "game/match/ballplay/strike.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/approach.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"

namespace {

constexpr int32_t kContactTolerance = 38;
constexpr int32_t kPassingHeaderTolerance = 16;  // once the ball has gone by

// A strike with no move and negative contact ticks has no contact point to compare, so it passes
// at once. A header at a ball 20 away passes while the ball approaches, but fails once it draws
// away.
bool meetsBall(const MatchPlayer& striker, const PendingStrike& strike) {
    if (strike.move == MoveId::None && strike.contactTicks < 0) return true;
    const Vec3 point = ANIM_ballpoint(striker.anim);
    const bool goneBy = strike.strikeKind == StrikeKind::Header && ballDrawsAway(striker);
    return std::abs(point.y - ball.position.y) <= kContactTolerance &&
           vectordistance(point, ball.position) <= (goneBy ? kPassingHeaderTolerance : kContactTolerance);
}

// Done at contact because the ball may have moved since the strike was prepared. A Point aim keeps
// its target and gets a new vector; an offset has the ball's position added in place, so a second
// call would add it twice.
void aimFromBall(PendingStrike& strike) {
    if (strike.aimMode == StrikeAim::Point) {
        strike.vector = vectorbearing(ball.position, strike.target);
    } else {
        strike.target = strike.target + onGround(ball.position);
    }
}

// Near a line there is less curl, or it would take the ball out of play.
int32_t curlOf(const PendingStrike& strike) {
    constexpr int32_t kCurlPerUnitOfRoom = 25;
    int32_t spin = strike.spin;
    if (spin == 0 && (strike.strikeKind == StrikeKind::Lofted || strike.strikeKind == StrikeKind::Shot)) {
        // Room is the distance to the nearest line. The random curl runs from 1500 to 9000 in
        // steps of 500, and 100 units of room cap it at 2500.
        const int32_t room =
            std::min(pitch.halfwidth - std::abs(ball.position.x), pitch.halflength - std::abs(ball.position.z));
        spin = std::min((matchrandom() & 15) * 500 + 1500, room * kCurlPerUnitOfRoom);
    }
    // Only the size of a given spin counts: Mirrored alone decides the sign.
    return strike.flags.has(StrikeFlag::Mirrored) ? -std::abs(spin) : std::abs(spin);
}

void launch(MatchPlayer* striker, const PendingStrike& strike, int32_t spin) {
    const Vec3& target = strike.target;
    const StrikeKind kind = strike.strikeKind;
    switch (strike.routine) {
        case KickRoutine::TablePass: return KICK_tablepass(striker, strike.vector);
        case KickRoutine::Velocity: return KICK_velocity(striker, target, spin, KickValue::Played, kind);
        case KickRoutine::RollTo: return KICK_rollto(striker, target, strike.kickParam, kind);
        case KickRoutine::FlightSteps: return KICK_flightsteps(striker, target, strike.kickParam, spin, kind);
        case KickRoutine::FlightApex:
            return KICK_flightapex(striker, target, spin, strike.kickParam2, strike.kickParam != 0, kind);
        case KickRoutine::FlightSpeed: return KICK_flightspeed(striker, target, strike.kickParam, spin, kind);
        case KickRoutine::Vector: return KICK_vector(striker, strike.vector, strike.kickParam, target.y, spin, kind);
    }
}

void passControlToReceiver(MatchPlayer& striker) {
    const MatchTeam& team = *striker.team;
    if (!striker.isHuman() || !team.passTarget || team.passTarget->isHuman() || team.caller) return;
    if (team.humancount <= 1) {
        switchcontrol(&striker, team.passTarget);
    } else {
        SIDE_takecontrol(*team.passTarget, &striker);
    }
}

bool strikeBall(MatchPlayer& striker, PendingStrike& strike) {
    if (enginestate.playstate == PlayState::Offence || anotherHoldsBall(striker)) return false;
    if (strike.strikeKind == StrikeKind::Header && striker.team->humancount == 0) AI_reaimheader(striker);
    if (!meetsBall(striker, strike)) return false;
    // The new aim must come before aimFromBall, which works from whatever target and mode the
    // strike then holds.
    if (strike.reaimKick >= KickRequest::None) KREQ_reaim(striker, strike.reaimKick, ball.position.y);

    aimFromBall(strike);
    launch(&striker, strike, curlOf(strike));
    if (ball.holder != &striker) {  // so that he counts as the last to have played it
        BALL_takepossession(striker, false);
        BALL_release(striker);
    }
    // Set before control is passed on, since passControlToReceiver reads passTarget. Without a
    // receiver both values stay as they were.
    if (strike.receiver) enginestate.lastplayer = striker.team->passTarget = strike.receiver;
    passControlToReceiver(striker);
    SFX_ballstrike(striker);
    COMMENT_onstrike(striker, strike.strikeKind);
    return true;
}

}  // namespace

void STRIKE_reset(MatchPlayer& player) {
    player.pendingstrike = {.striker = &player};
}

void STRIKE_cancel(PendingStrike& strike) {
    strike.flags.clear(StrikeFlag::Armed);
    if (strike.striker) dropBallReservation(*strike.striker);
}

// A strike prepared without a move is armed already, so it leaves here without playing one.
void STRIKE_arm(PendingStrike& strike) {
    if (strike.flags.has(StrikeFlag::Armed)) return;
    strike.flags.set(StrikeFlag::Armed);
    ANIM_playmove(strike.striker->anim, strike.move, {}, strike.strikeFacing);
}

void STRIKE_setaim(MatchPlayer& player, const StrikeAiming& aiming) {
    PendingStrike& strike = player.pendingstrike;
    // The receiver is whoever is the team's pass target now, so that has to be chosen before
    // aiming.
    strike.receiver = player.team->passTarget;
    strike.routine = aiming.routine;
    strike.aimMode = aiming.aimMode;
    strike.target = aiming.point.value_or(Vec3{strike.vector.dx, 0, strike.vector.dz});
    strike.kickParam = aiming.kickParam;
    strike.kickParam2 = aiming.kickParam2;
    strike.spin = aiming.spin;
}

void STRIKE_queuevector(MatchPlayer& player, const PlanarVector& vector, std::optional<Vec3> point, int32_t kickParam,
                        int32_t height, int32_t spin, const StrikeStyle& style) {
    STRIKE_prepare(player, vector,
                   {.routine = KickRoutine::Vector,
                    .aimMode = point ? StrikeAim::Point : StrikeAim::Offset,
                    .point = point ? Vec3{point->x, height, point->z} : Vec3{vector.dx, height, vector.dz},
                    .kickParam = kickParam,
                    .spin = spin},
                   style);
}

bool STRIKE_setmove(PendingStrike& strike, MoveId move, const MoveDisplacement& contact) {
    if (strike.flags.has(StrikeFlag::Armed)) return false;
    strike.move = move;
    strike.contactTicks = contact.ticks;
    strike.contactDistance = contact.distance;
    strike.strikeFacing = contact.direction;
    return true;
}

// One arming gives one attempt: after a miss the strike must be armed again.
bool STRIKE_execute(MatchPlayer& player) {
    PendingStrike& strike = player.pendingstrike;
    if (!strike.flags.has(StrikeFlag::Armed)) return false;
    const bool struck = strikeBall(player, strike);
    STRIKE_cancel(strike);
    return struck;
}

bool STRIKE_closegap(MatchPlayer& player, int32_t ticks) {
    constexpr int32_t kSameSpot = 32;
    // The reach grows with the time left, by 16 a tick: 32 for one tick, 80 for five, 128 for
    // eight or more.
    if (distanceToTarget(player) >= std::clamp(ticks * 16, 32, 128)) return false;
    if (const MatchPlayer* const rival = player.team->opponents->keyPlayer) {
        const int32_t apart = vectordistance(player.mover.activeTarget(), rival->mover.activeTarget());
        const bool thereFirst = apart < kSameSpot && distanceToTarget(player) < distanceToTarget(*rival);
        if (apart <= kSameSpot && !thereFirst) return false;
    }
    driftBy(player, {player.mover.toTarget.dx, 0, player.mover.toTarget.dz}, ticks);
    return true;
}
