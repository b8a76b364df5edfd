// Aiming a pass: who is to get it, and where he will be by then.
#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/commands.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// Margins that keep the point for a receiver inside the pitch. The one at the goal line grows with
// the lead.
constexpr int32_t kInsideTouchLine = 80;
constexpr int32_t kInsideGoalLine = 160;
constexpr int32_t kGroundPassBecomesShotWithin = 960;
constexpr int32_t kLobBecomesChipWithin = 1680;
constexpr int32_t kThrowFlightTicks = 65;
constexpr int32_t kEighthTurn = kFullTurn / 8;
constexpr int32_t kKeeperKickReach = 1440;  // beyond his kick-power reach
constexpr int32_t kKeeperThrowReach = 560;
constexpr int32_t kKickedReach = 1600;
constexpr int32_t kOpenRoom = 1760;  // with more room than this ahead, a pass into space goes this far:
constexpr int32_t kOpenRoomReach = 1280;
constexpr int32_t kTightRoom = 544;  // with less, this far:
constexpr int32_t kTightRoomReach = 960;
constexpr int32_t kRoomKeptAhead = 448;  // else all the room but this

// By kick power.
constexpr std::array<int32_t, kSkillLevels> kKeeperReach = {20, 21, 22, 23, 23, 23, 24, 24, 24, 25,
                                                            26, 27, 28, 29, 29, 30, 30, 30, 30, 30};

// By how many eighths of a turn the receiver is running off the lead's direction.
using TurnShares = std::array<int32_t, 4>;

// Evaluated at compile time, so the fractions cost no floating-point work in play: share(0.375) is
// the constant 24576.
consteval int32_t share(double fraction) {
    return static_cast<int32_t>(fraction * kFixedOne);
}

// A receiver who already runs the right way gets more than the plain lead, and one who runs the
// other way only a quarter: 200 becomes 250 or 50.
constexpr TurnShares kAheadShares = {share(1.25), share(1), share(0.6), share(0.25)};
constexpr TurnShares kThroughShares = {share(1), share(0.8), share(0.5), share(0.25)};

struct Lead {
    int32_t distance = 0;
    int32_t direction = 0;
};

// For a human the direction is also recorded in his pending strike, which is what lets a kick
// aimed again at contact ignore a stick that has moved since. A player without a control slot
// kicks the way he faces. With a digital stick the raw deflection is written into `vector` as
// well.
int32_t kickDirection(MatchPlayer& player, PlanarVector& vector) {
    const ControlSlot* const slot = player.controlSlot;
    if (!slot) return player.mover.facing;
    int32_t& direction = player.pendingstrike.kickdirection;
    if (reaimingkick && direction != kNoKickDirection) return direction;
    if (slot->analogue) return direction = slot->magnitude != 0 ? slot->direction : player.mover.facing;
    vector.dx = slot->stick.x;
    vector.dz = slot->stick.z;
    return direction = PCMD_stickdirection(player);
}

MatchPlayer* KREQ_choosereceiver(const MatchPlayer& player, PassKind kind, int32_t direction, int32_t length) {
    const bool fromBall = kind == PassKind::Lofted || kind == PassKind::KeeperKick || kind == PassKind::GivenLength;
    // The team's runner is judged from where the ball is heading, as he has yet to meet it; the
    // three kinds above are judged from where it is now.
    const Vec3& from = !fromBall && player.team->runner == &player ? ball.target : ball.position;
    return AI_passtarget(from, player, direction, *player.team, kind, kind == PassKind::GivenLength ? length : 0);
}

// `slope` is the 16.16 sine or cosine of the direction.
int64_t distanceToEdge(int32_t from, int32_t edge, int32_t slope) {
    if (slope == 0) return INT32_MAX;
    return int64_t{slope > 0 ? edge - from : edge + from} * kFixedOne / std::abs(slope);
}

// The length of a pass that has no receiver. A goalkeeper's comes from his skill: the lowest level
// throws 16 * 20 + 560 = 880 and kicks 1760. An outfield player's depends on the room ahead of
// him: 1000 units of room give 1000 - 448 = 552.
int32_t KREQ_reach(const MatchPlayer& player, int32_t direction, PassKind kind) {
    const bool kicked = kind == PassKind::KeeperKick;
    if (player.isGoalkeeper()) {
        return 16 * kKeeperReach[player.attributes->skill16] + (kicked ? kKeeperKickReach : kKeeperThrowReach);
    }
    if (kicked) return kKickedReach;
    int32_t sine = 0;
    int32_t cosine = 0;
    getsincos(direction, sine, cosine);
    const int64_t room = std::min(distanceToEdge(player.pos().x, pitch.halfwidth, sine),
                                  distanceToEdge(player.pos().z, pitch.halflength, cosine));
    if (room > kOpenRoom) return kOpenRoomReach;
    return room <= kTightRoom ? kTightRoomReach : static_cast<int32_t>(room) - kRoomKeptAhead;
}

int32_t scaledByTurn(const Lead& lead, const MatchPlayer& receiver, const TurnShares& shares) {
    const int32_t eighths = anglebetween(lead.direction, receiver.mover.heading) / kEighthTurn;
    // The angle can reach half a turn, which is four eighths, so the cap at 3 keeps the index
    // inside the table.
    return fixmul(lead.distance, shares[std::min(eighths, 3)]);
}

Lead throwInLead(const MatchPlayer& receiver) {
    const PlayerMover& mover = receiver.mover;
    // Speed is 16.16, so this means two units a tick or less. Such a receiver gets a short fixed
    // lead, while a faster one is led by his own run during the throw's flight.
    if (mover.speed() <= 2 * kFixedOne) return {32, mover.heading};
    return {LOCO_reachdistance(mover, mover.targetSpeed, mover.heading, kThrowFlightTicks, SpeedSet::B, true),
            mover.heading};
}

Lead throughLead(const MatchPlayer& receiver, const PlanarVector& pass, int32_t goalwards) {
    const int32_t turn = anglebetween(goalwards, pass.angle);
    // The bonus grows with the square of the length and halves for every eighth of a turn away
    // from goal. A straight pass of 640 gets 320 + 400 = 720, and one played 50 degrees off gets
    // 320 + 200 = 520.
    const int32_t growth = pass.length * pass.length >> (turn / kEighthTurn + 10);
    const int32_t distance = turn >= kFullTurn / 3 ? std::clamp(fixmul(pass.length, share(0.375)), 240, 800)
                                                   : std::clamp(fixmul(pass.length, share(0.5)) + growth, 240, 960);
    // The floor comes after the scaling, so even a receiver running the wrong way is led by 160.
    return {std::max(scaledByTurn({distance, goalwards}, receiver, kThroughShares), 160), goalwards};
}

// The order of the tests decides which rule wins. A throw-in ignores the lead asked for; feet and
// box come before the kind of pass; and a lofted pass is settled before Through is looked at, so
// Through and Ahead give it the same lead.
Lead unlimitedLead(const MatchPlayer& passer, const MatchPlayer& receiver, PassLead lead, PassKind kind) {
    const MatchTeam& team = *passer.team;
    const PlanarVector pass = vectorbearing(passer.pos(), receiver.pos());
    const int32_t goalwards = team.side == 1 ? kHalfTurn : 0;
    const bool deep = PITCH_inownthird(team.side, passer.pos().z);
    const PlayState state = enginestate.playstate;

    if (state == PlayState::ThrowIn) return throwInLead(receiver);
    if (lead == PassLead::ToFeet) return {};
    if (lead == PassLead::IntoTheBox) return {(pitch.halflength - std::abs(receiver.pos().z)) / 2, goalwards};
    if (kind == PassKind::Lofted || kind == PassKind::GivenLength) {
        return {fixmul(pass.length, share(0.1)) + 192, receiver.mover.heading};
    }
    if (state == PlayState::FreeKick || state == PlayState::Corner) return {};
    // A pass back in the team's own half follows the receiver's own run and stays short: a length
    // of 400 gives 50 from deep, and otherwise 150, cut to 128.
    if (pass.dz * team.forward() < 0 && PITCH_inownhalf(team.side, receiver.pos().z)) {
        return {std::clamp(fixmul(pass.length, deep ? share(0.125) : share(0.375)), 48, 128), receiver.mover.heading};
    }
    if (lead == PassLead::Through) return throughLead(receiver, pass, goalwards);
    const Lead ahead = {fixmul(pass.length, deep ? share(0.25) : share(0.4)), goalwards};
    return {std::clamp(scaledByTurn(ahead, receiver, kAheadShares), 80, 480), goalwards};
}

// Near the goal the ball is played no further than the receiver can reach before the goalkeeper does.
Lead KREQ_lead(const MatchPlayer& passer, const MatchPlayer& receiver, PassLead lead, PassKind kind) {
    const MatchTeam& team = *passer.team;
    const bool orderedRun = team.tacticMode == TacticMode::FarSideRun || team.tacticMode == TacticMode::WingRun;
    // A player on an ordered run is always led, even if the pass was asked for to his feet.
    if (orderedRun && receiver.playerflags.has(PlayerFlag::InTactic)) lead = PassLead::Ahead;
    Lead result = unlimitedLead(passer, receiver, lead, kind);

    const MatchPlayer* const keeper = team.opponents->goalkeeper;
    if (!keeper || !PITCH_inattackingthird(team.side, passer.pos().z)) return result;
    const Vec3 apart = receiver.pos() - keeper->pos();
    if (apart.z == 0) return result;
    // The distance straight up the pitch at which receiver and goalkeeper are equally far from the
    // ball. With 300 across and 400 along between them it is 250000 / 800 = 312, so the lead is
    // limited to 280. Players level with each other have no such point, and the early return also
    // avoids dividing by zero.
    const int32_t halfway = (apart.x * apart.x + apart.z * apart.z) / (2 * std::abs(apart.z));
    result.distance = std::min(result.distance, std::max(80, halfway - 32));
    return result;
}

Vec3 pointForReceiver(const MatchPlayer& receiver, const Lead& lead) {
    Vec3 point = pointatangle(receiver.pos(), lead.distance, lead.direction);
    point.x = std::clamp(point.x, kInsideTouchLine - pitch.halfwidth, pitch.halfwidth - kInsideTouchLine);
    // The longer the lead, the further the point stays from the goal line: a lead of 480 keeps it
    // 120 + 160 = 280 away at this end.
    point.z = std::min(point.z, pitch.halflength - (lead.distance / 4 + kInsideGoalLine));
    point.z = std::max(point.z, lead.distance / 8 + kInsideGoalLine - pitch.halflength);
    return point;
}

// Only from inside the width of the penalty area in the attacking third. At 1000 from the goal
// line a lob becomes a chip while a ground pass stays a pass. Other kinds, such as headed ones,
// never change.
std::optional<KickRequest> shotInstead(const MatchPlayer& player, PassKind kind) {
    const Vec3& at = player.pos();
    if (!PITCH_inattackingthird(player.team->side, at.z) || std::abs(at.x) >= pitch.penaltyhalfwidth) return {};
    const int32_t fromGoalLine = pitch.halflength - std::abs(at.z);
    if (kind == PassKind::Ground && fromGoalLine < kGroundPassBecomesShotWithin) return KickRequest::PassAhead;
    const bool high = kind == PassKind::Lofted || kind == PassKind::Cross;
    if (high && fromGoalLine < kLobBecomesChipWithin) return KickRequest::Chip;
    return {};
}

}  // namespace

PassTarget KREQ_passtarget(MatchPlayer& player, PlanarVector& vector, PassKind kind, PassLead lead,
                           MatchPlayer* preferred, bool mayBecomeShot) {
    const MatchPlayer* const caller = player.team->caller;
    // With a one-two pending, a computer player may pass to the caller alone. The empty result has
    // no receiver and leaves `vector` as it was.
    if (!player.isHuman() && caller && preferred != caller) return {};

    MatchPlayer* receiver = preferred;
    // Skipped when the receiver is given, because reading the direction also overwrites the one
    // stored for aiming again.
    const int32_t direction = receiver ? 0 : kickDirection(player, vector);
    if (!receiver) receiver = KREQ_choosereceiver(player, kind, direction, vector.length);
    Vec3 point;
    if (receiver) {
        point = pointForReceiver(*receiver, KREQ_lead(player, *receiver, lead, kind));
    } else if (const auto shot = shotInstead(player, kind); shot && mayBecomeShot) {
        return {.becomes = shot};
    } else {
        // A given length arrives in `vector` and must be read here, before the vector is
        // overwritten below.
        const int32_t length = kind == PassKind::GivenLength ? vector.length : KREQ_reach(player, direction, kind);
        point = pointatangle(player.pos(), length, direction);
    }
    // The point may have been laid out from the player, but the vector is measured from the ball.
    vectordistance(ball.position, point, vector);
    return {receiver};
}
