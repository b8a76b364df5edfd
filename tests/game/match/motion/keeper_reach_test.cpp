// The keeper's saves are measured from the clips when the engine starts; between them they must leave no height of
// the goal and no zone of a penalty without a move.
#include <algorithm>

#include "game/match/player/keeper_moves.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kHeightTolerance = 24;
constexpr int32_t kHighestHandledBall = 170;
constexpr int32_t kHighestHeadedBall = 142;
constexpr int32_t kPenaltyZones = 9;

using KeeperReachTest = MatchTest;

bool hasMoveNear(int32_t height, bool nohands) {
    return std::ranges::any_of(keeperMoves().saves, [&](const SaveMove& move) {
        return move.nohands == nohands && std::abs(move.left.contactheight - height) <= kHeightTolerance;
    });
}

// A guess in the middle column takes any central move.
bool hasMoveFor(int32_t zone) {
    const auto central = [](int32_t z) { return KEEPER_zonecolumn(z) == ZoneColumn::Centre; };
    return std::ranges::any_of(keeperMoves().saves, [&](const SaveMove& move) {
        return !move.nohands && (std::ranges::count(move.zone3, zone) > 0 || (central(zone) && central(move.zone3[0])));
    });
}

TEST_F(KeeperReachTest, EveryHeightAndPenaltyZoneHasASave) {
    loadMatch();
    for (int32_t height = 0; height <= kHighestHandledBall; ++height) EXPECT_TRUE(hasMoveNear(height, false)) << height;
    for (int32_t height = 0; height <= kHighestHeadedBall; ++height) EXPECT_TRUE(hasMoveNear(height, true)) << height;
    for (int32_t zone = 1; zone <= kPenaltyZones; ++zone) EXPECT_TRUE(hasMoveFor(zone)) << zone;
}

}  // namespace
