/*
 * Keeps one record for each pair of players in the match, so that either order of asking reads the
 * same entry. A query recomputes a value that is missing or too old and otherwise returns the
 * remembered one, even if the players have moved since.
 */
#include "game/match/ai/pair_cache.h"

#include <algorithm>
#include <optional>

#include "game/match/ball/vector_ops.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/module_state.h"

namespace {

constexpr int32_t kPlayers = kTeamCount * kPlayersPerTeam;
constexpr uint32_t kFreshTicks = 10;

struct Remembered {
    int32_t value = 0;
    std::optional<uint32_t> time;

    // An age of 10 ticks still counts as fresh, 11 does not.
    bool fresh() const { return time && matchclock.ticks - *time <= kFreshTicks; }
};

struct Pair {
    Remembered distance;
    Remembered direction;  // from the lower-numbered player to the other
};

std::array<Pair, kPlayers*(kPlayers - 1) / 2> pairs;
const MatchStateGuard pairsGuard{pairs, ClearedAt::MatchReset};

int32_t numberInMatch(const MatchPlayer& player) {
    return player.team->index * kPlayersPerTeam + player.number;
}

int32_t pairindex(const MatchPlayer& first, const MatchPlayer& second) {
    const int32_t low = std::min(numberInMatch(first), numberInMatch(second));
    const int32_t high = std::max(numberInMatch(first), numberInMatch(second));
    // Numbers the pairs row by row without gaps: (0, 1) gives 0, and (1, 2) gives kPlayers - 1,
    // just after the first row. A player paired with himself has no entry, hence the early returns
    // below.
    return kPlayers * low + high - (low + 1) * (low + 2) / 2;
}

}  // namespace

int32_t playerdistance(const MatchPlayer& first, const MatchPlayer& second) {
    if (&first == &second) return 0;
    Remembered& distance = pairs[pairindex(first, second)].distance;
    if (!distance.fresh()) distance = {vectordistance(first.pos(), second.pos()), matchclock.ticks};
    return distance.value;
}

int32_t playerangle(const MatchPlayer& from, const MatchPlayer& to) {
    if (&from == &to) return from.mover.facing;
    Pair& pair = pairs[pairindex(from, to)];
    const bool swapped = numberInMatch(from) > numberInMatch(to);
    const auto turned = [swapped](int32_t direction) { return swapped ? foldangle(direction + kHalfTurn) : direction; };
    if (!pair.direction.fresh()) {
        // Renews the distance too, even one that is still fresh. The half turn undoes itself, so
        // the same function serves for storing and reading.
        pair = {.distance = {vectordistance(from.pos(), to.pos()), matchclock.ticks},
                .direction = {turned(vectordirection(from.pos(), to.pos())), matchclock.ticks}};
    }
    return turned(pair.direction.value);
}

void clearpaircache() {
    pairs = {};
}
