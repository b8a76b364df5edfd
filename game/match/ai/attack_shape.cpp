// The attacking shape: who runs forward, and the four points from which the man on the ball is supported.
#include <algorithm>

#include "game/match/ai/team_ai.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/vector_math.h"

namespace {

// Attackers count towards this limit but are not held back by it.
constexpr std::array kMostRunners = {5, 4, 4, 3, 2};  // by mentality
constexpr int32_t kOffTouchLine = 240;
constexpr int32_t kOffGoalLine = 336;

// The order of runOrder decides who gets the places. At mentality 4 the limit is 2, so once two
// attackers have been chosen a midfielder after them stays, while a third attacker still runs.
void chooseRunners(MatchTeam& team, const MatchPlayer* holder) {
    int32_t runners = 0;
    int32_t defenders = team.defendersLeft;
    int32_t midfielders = team.midfieldersLeft;
    const auto mayRun = [&](const MatchPlayer& player) {
        if (player.line == LineAttack) return true;
        if (player.line == LineKeeper || runners >= kMostRunners[team.mentality]) return false;
        // Asking uses up one of the line's places, so this must be called once per player.
        return (player.line == LineMidfield ? midfielders : defenders)-- > 0;
    };
    for (MatchPlayer* player : std::span(team.runOrder).first(team.playerCount)) {
        if (!player) continue;
        // The holder is tested first and so uses up no place.
        const bool runs = player != holder && mayRun(*player);
        player->teamRole = runs || player == holder ? RoleAttackingRun : RoleHoldPosition;
        if (runs) player->runSlot = &team.runSlots[runners++];
    }
}

// Towards +x of a team that attacks +z. Against the touch line the point slides along it instead.
Vec3 widePoint(Vec3 point) {
    const int32_t step = pitch.thirdwidth / 2;
    const int32_t widest = pitch.halfwidth - kOffTouchLine;
    point.x += step;
    if (point.x > widest) {
        // The slide is the excess times 21/8, at most one step: 40 too wide gives 105.
        const int32_t slide = std::min((point.x - widest) * 21 >> 3, step);
        return {widest, point.y, point.z > pitch.penaltyline ? point.z - slide : point.z + slide};
    }
    if (point.z + step / 4 < pitch.halflength - pitch.thirdlength) point.z += step / 4;
    return point;
}

Vec3 mirrored(const Vec3& point) {
    return {-point.x, point.y, point.z};
}

void placeSupportPoints(MatchTeam& team, const MatchPlayer& holder) {
    // Turns the pitch round for side 1, so that the code below can assume an attack towards +z.
    // Applied twice it gives the ground point back, so it also converts the results.
    const auto turned = [&](const Vec3& point) { return team.side == 0 ? onGround(point) : -onGround(point); };
    const Vec3 from = turned(holder.pos());
    const auto towards = [&](int32_t z, int32_t distance) {
        return turned(pointatangle(from, distance, vectordirection(from, {0, 0, z})));
    };
    const int32_t reach = pitch.halflength / 4;
    // Out wide near the goal line, the point ahead is set further off by a quarter width.
    const bool onTheWing = isWiderThanArea(from) && liesInFinalThird(*holder.team, holder.pos());
    team.supportAhead = towards(pitch.halflength - kOffGoalLine, reach + (onTheWing ? pitch.quarterwidth : 0));
    team.supportBehind = towards(kOffGoalLine - pitch.halflength, reach);
    team.supportRight = turned(widePoint(from));
    // widePoint knows only the +x side, so the left point is found in a mirror and turned back.
    team.supportLeft = turned(mirrored(widePoint(mirrored(from))));
}

void giveSupportRoles(MatchTeam& team, const MatchPlayer& holder) {
    for (int32_t role = 0; role < kSupportPointCount; ++role) {
        const int32_t number = team.supportTable[holder.position][role];
        if (number >= team.playerCount) continue;
        // A holder who has left his place is supported by the man who took it.
        MatchPlayer* const supporter = number == holder.number ? team.coverPlayer : team.players[number];
        // The loop index is the role itself, so the columns of supportTable must follow the order
        // of TeamRole.
        if (supporter) supporter->teamRole = static_cast<TeamRole>(role);
    }
}

}  // namespace

void TEAMAI_attackshape(MatchTeam& team) {
    if (!team.hasTurn()) return;
    const MatchPlayer* const holder = ball.holder ? ball.holder : team.passTarget;
    // Comes first because it gives each listed player a role, which giveSupportRoles then
    // overwrites for the supporters. Without a holder or pass target, runners are still chosen but
    // the support points stay as they were.
    chooseRunners(team, holder);
    if (!holder) return;
    placeSupportPoints(team, *holder);
    giveSupportRoles(team, *holder);
}
