/*
 * Finds one player of a team by giving each man on the pitch a score and keeping the lowest. The
 * public searches differ in who qualifies and what is measured; most go through lowestAvailable,
 * which drops unavailable men and the skipped place before the shared loop in lowest runs. Some
 * fall back on a wider search when a narrow one finds nobody. The searches change nothing, whereas
 * the two control functions at the end rewrite the links between players and control slots.
 */
#include "game/match/engine/searches.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/host.h"

namespace {

// What a unit of distance costs, by sixteenths of the angle by which a player is off the line from goal to ball.
constexpr std::array<int32_t, 33> kFacingWeights = {7500,  7521,  7583,  7688,  7838,  8034,  8280,  8580,  8937,
                                                    9356,  9843,  10401, 11036, 11749, 12542, 13415, 14361, 15375,
                                                    16444, 17555, 18689, 19829, 20954, 22044, 23079, 24040, 24909,
                                                    25672, 26315, 26827, 27199, 27424, 27500};

constexpr int32_t kAtTheBall = 96;  // so near that the side he is on does not matter
constexpr int32_t kGoalSideAngle = 171;

// A measure gives nothing for a player who does not qualify.
using Score = std::optional<int64_t>;

// The first player with the lowest score.
MatchPlayer* lowest(const MatchTeam& team, auto measure, int32_t* lowestScore = nullptr) {
    MatchPlayer* best = nullptr;
    int64_t bestScore = INT64_MAX;
    for (MatchPlayer* player : team.onPitch()) {
        const Score score = measure(*player);
        // A tie does not replace the best so far, so the result depends on the order of onPitch,
        // which must be the same on machines that play in step.
        if (!score || *score >= bestScore) continue;
        best = player;
        bestScore = *score;
    }
    // The score is narrowed to 32 bits here, so only searches that measure plain distances should
    // ask for it. INT32_MAX stands for nobody found.
    if (lowestScore != nullptr) *lowestScore = best != nullptr ? static_cast<int32_t>(bestScore) : INT32_MAX;
    return best;
}

MatchPlayer* lowestAvailable(const MatchTeam& team, int32_t skip, auto measure, int32_t* lowestScore = nullptr) {
    const auto ifAvailable = [&](const MatchPlayer& player) {
        // The measure may itself return nothing, which passes through as a second way to be ruled
        // out.
        return player.isAvailable() && player.position != skip ? Score(measure(player)) : std::nullopt;
    };
    return lowest(team, ifAvailable, lowestScore);
}

MatchPlayer* nearestWho(const Vec3& point, const MatchTeam& team, int32_t skip, auto qualifies) {
    return lowestAvailable(team, skip, [&](const MatchPlayer& player) {
        return qualifies(player) ? Score(vectordistance(player.pos(), point)) : std::nullopt;
    });
}

int32_t angleOffGoalToBall(const MatchPlayer& player) {
    // Zero when he sees the ball along the line that runs from his own goal to it, which puts him
    // between the two. It grows as he strays to the side or beyond the ball.
    return anglebetween(player.mover.ballAngle, vectordirection(pitch.goalcentre[player.team->side], ball.position));
}

MatchPlayer* firstWho(const MatchTeam& team, auto qualifies) {
    const auto players = team.onPitch();
    const auto found = std::ranges::find_if(players, [&](const MatchPlayer* player) { return qualifies(*player); });
    return found == players.end() ? nullptr : *found;
}

}  // namespace

MatchPlayer* SIDE_nearestoutfield(const Vec3& point, const MatchTeam& team, int32_t skip) {
    return SIDE_nearestfree(point, team, skip, kNobody, true);
}

MatchPlayer* SIDE_nearestfree(const Vec3& point, const MatchTeam& team, int32_t skip, int32_t allowed,
                              bool outfieldOnly) {
    return nearestWho(point, team, skip, [&](const MatchPlayer& player) {
        // A human's man counts only in the allowed place; with kNobody the search is left with the
        // computer's men.
        const bool free = !player.isHuman() || player.position == allowed;
        return free && !(outfieldOnly && player.isGoalkeeper()) && &player != team.caller;
    });
}

MatchPlayer* SIDE_nearestplayer(const Vec3& point, const MatchTeam& team, int32_t allowed, bool outfieldOnly) {
    return SIDE_nearestfree(point, team, kNobody, allowed, outfieldOnly);
}

MatchPlayer* SIDE_nearestany(const Vec3& point, const MatchTeam& team, int32_t skip) {
    return nearestWho(point, team, skip, [](const MatchPlayer& player) { return !player.isHuman(); });
}

MatchPlayer* SIDE_nearestcontrollable(const Vec3& point, const MatchTeam& team, int32_t skip) {
    MatchPlayer* const outfielder = SIDE_nearestoutfield(point, team, skip);
    // The second search can return the goalkeeper or the caller of a one-two, so they are taken
    // only when no other man qualifies.
    return outfielder != nullptr ? outfielder : SIDE_nearestany(point, team, skip);
}

MatchPlayer* SIDE_bestfacing(const MatchTeam& team, int32_t skip) {
    return lowestAvailable(team, skip, [](const MatchPlayer& player) -> Score {
        if (player.isHuman() || player.isGoalkeeper()) return std::nullopt;
        // A man on the line pays 7500 a unit and one at the far end of the table 27500. Thus 100
        // units on the line score 750000 and lose to 27 units on the wrong side, 742500, but beat
        // 28, 770000. The product needs 64 bits once the distance passes about 78000. The 33
        // weights cover angles up to 527.
        return int64_t{player.mover.toBall.length} * kFacingWeights[angleOffGoalToBall(player) / 16];
    });
}

MatchPlayer* SIDE_bestfacingor(const Vec3& point, const MatchTeam& team, int32_t skip) {
    MatchPlayer* const facing = SIDE_bestfacing(team, skip);
    return facing != nullptr ? facing : SIDE_nearestoutfield(point, team, skip);
}

MatchPlayer* SIDE_nearesttoball(const MatchTeam& team, int32_t skip) {
    return lowestAvailable(team, skip, [](const MatchPlayer& player) { return player.mover.toBall.length; });
}

MatchPlayer* SIDE_nearestz(int32_t z, const MatchTeam& team, int32_t skip) {
    return lowestAvailable(team, skip, [z](const MatchPlayer& player) { return std::abs(z - player.pos().z); });
}

MatchPlayer* SIDE_nearest(const Vec3& point, const MatchTeam& team, int32_t skip, int32_t* distance) {
    const auto measure = [&](const MatchPlayer& player) { return vectordistance(player.pos(), point); };
    return lowestAvailable(team, skip, measure, distance);
}

MatchPlayer* SIDE_nearesttarget(const Vec3& point, const MatchTeam& team, int32_t skip, int32_t* distance) {
    const auto measure = [&](const MatchPlayer& player) { return vectordistance(player.mover.activeTarget(), point); };
    return lowestAvailable(team, skip, measure, distance);
}

MatchPlayer* SIDE_nearesttargetall(const Vec3& point, const MatchTeam& team, int32_t skip) {
    // Goes straight to lowest, because lowestAvailable would drop the men who are down; the
    // reserved and the skipped place must therefore be ruled out here.
    return lowest(team, [&](const MatchPlayer& player) -> Score {
        if (player.playerflags.has(PlayerFlag::Reserved) || player.position == skip) return std::nullopt;
        return vectordistance(player.mover.activeTarget(), point);
    });
}

MatchPlayer* SIDE_nearestnotbusy(const Vec3& point, const MatchTeam& team, int32_t skip) {
    return nearestWho(point, team, skip, [](const MatchPlayer& player) {
        // The man who took the last restart is passed over, as is anyone whose action belongs to
        // the falls.
        return &player != enginestate.lastRestartKicker && actionGroupOf(player.action) != ActionGroup::Falls;
    });
}

MatchPlayer* SIDE_goalside(const MatchTeam& team, int32_t skip) {
    return lowestAvailable(team, skip, [](const MatchPlayer& player) -> Score {
        const int32_t distance = player.mover.toBall.length;
        // Beyond 96 units of the ball he must be within the angle; at 96 or nearer any angle will
        // do.
        if (distance > kAtTheBall && angleOffGoalToBall(player) > kGoalSideAngle) return std::nullopt;
        return distance;
    });
}

MatchPlayer* SIDE_goalsidereach(const Vec3& point, const MatchTeam& team, int32_t skip) {
    return nearestWho(point, team, skip, [&](const MatchPlayer& player) {
        // Multiplying by the direction of attack makes one test serve both teams. With the ball at
        // z 300 and a man at 200, the difference of 100 puts him goal side if his team attacks +z,
        // and not if it attacks -z.
        const bool goalSide = (ball.position.z - player.pos().z) * team.forward() > 0;
        return goalSide || vectordistance(player.pos(), point) <= kAtTheBall;
    });
}

MatchPlayer* SIDE_opponentinbox(const MatchPlayer& player, const PitchBox& box, int32_t maxDistance, int32_t skip) {
    // The search runs over the other team, so skip names a place in the opponents' formation.
    return lowestAvailable(*player.team->opponents, skip, [&](const MatchPlayer& opponent) -> Score {
        const Vec3& at = opponent.pos();
        if (at.x <= box.xmin || at.x >= box.xmax || at.z <= box.zmin || at.z >= box.zmax) return std::nullopt;
        const int32_t distance = playerdistance(player, opponent);
        return distance <= maxDistance ? Score(distance) : std::nullopt;
    });
}

MatchPlayer* SIDE_goalkeeper(const MatchTeam& team) {
    return firstWho(team, [](const MatchPlayer& player) { return player.isGoalkeeper(); });
}

bool SIDE_hasgoalkeeper(const MatchTeam& team) {
    // Answers from the team's own pointer, not by looking through the formation places as
    // SIDE_goalkeeper does.
    return team.goalkeeper != nullptr;
}

MatchPlayer* SIDE_findplayer(const MatchTeam& team, int32_t squadindex) {
    return firstWho(team, [=](const MatchPlayer& player) { return player.attributes->squadindex == squadindex; });
}

int32_t SIDE_attackerat(int32_t z) {
    // The team on side 0 attacks positive z. For z = 500 with team 0 on side 1, the answer is
    // therefore team 1. A z of exactly 0 counts with the negative end.
    const int32_t attackersSide = z > 0 ? 0 : 1;
    return matchteams[0].side == attackersSide ? 0 : 1;
}

MatchPlayer* SIDE_takerforrole(const MatchTeam& team, TakerRole role) {
    if (team.playerCount == 0) return nullptr;
    // The team sheet names takers by squad index. SIDE_findplayer does not ask whether the man is
    // available, so a named taker who is down is still returned.
    MatchPlayer* taker = SIDE_findplayer(team, team.teamsheet.takers[static_cast<size_t>(role)]);
    // A full team whose named taker is off still takes the kick, with the man nearest the spot.
    if (taker == nullptr && team.playerCount == kPlayersPerTeam) {
        taker = SIDE_nearest(ball.restartspot, team, kGoalkeeperPlace);
    }
    // The last man of the line-up is the final resort; the check for an empty team above is what
    // makes back() valid.
    return taker != nullptr ? taker : team.onPitch().back();
}

void switchcontrol(MatchPlayer* from, MatchPlayer* to) {
    // Control passes only from a human's man to a computer's man. Otherwise the slot already held
    // by the receiver would be left pointing at a player who no longer points back.
    if (from == nullptr || to == nullptr || !from->isHuman() || to->isHuman()) return;
    ControlSlot* const slot = from->controlSlot;
    to->controlSlot = slot;
    slot->player = to;
    to->stickOffset = from->stickOffset;
    from->controlSlot = nullptr;
    // A man left to the computer has no stick to steer by.
    from->stickOffset = {};
    CTRL_clearinput(slot);
}

void SIDE_takecontrol(MatchPlayer& player, const MatchPlayer* exclude) {
    if (player.isHuman() || player.team->humancount == 0) return;
    // Negating the distance turns the search for the lowest into one for the farthest: of mates
    // 300 and 700 away, -700 wins. Men who are down can give up control too, since lowest does not
    // check availability.
    MatchPlayer* const farthest = lowest(*player.team, [&](const MatchPlayer& mate) -> Score {
        if (!mate.isHuman() || &mate == exclude) return std::nullopt;
        return -vectordistance(player.pos(), mate.pos());
    });
    switchcontrol(farthest, &player);
}
