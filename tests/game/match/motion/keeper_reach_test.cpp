// The keeper's saves are measured from the clips when the engine starts; between them they must leave no height of
// the goal and no zone of a penalty without a move, and a parried shot must leave away from the goal.
#include <algorithm>

#include "game/match/ball/kicks.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper_moves.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

constexpr int32_t kHeightTolerance = 24;
constexpr int32_t kHighestHandledBall = 170;
constexpr int32_t kHighestHeadedBall = 142;
constexpr int32_t kPenaltyZones = 9;

using KeeperReachTest = RulesTest;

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

// At 130 beside him and 20 ticks away he has time only for a diving parry.
TEST_F(KeeperReachTest, ParriesAHardShotAwayFromHisGoal) {
    constexpr int32_t kShotDistance = 600;
    constexpr int32_t kShotTicks = 20;  // 30 a tick
    constexpr int32_t kLongestWait = 60;
    for (const int32_t beside : {-130, 130}) {
        for (const int32_t height : {12, 52, 92}) {
            SCOPED_TRACE(testing::Message() << beside << " beside him, " << height << " high");
            kickOff(0, 1);
            for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_POSITION);
            const int32_t forward = matchteams[0].forward();
            const Vec3 goalLine = {0, 0, forward * (pitch.halflength - 24)};
            MatchPlayer& keeper = player(1, 0);
            MatchPlayer& striker = player(0, 9);
            LOCO_placefacing(keeper.mover, &goalLine, &pitch.centrespot);
            touch(striker);
            BALL_place({0, 0, goalLine.z - forward * kShotDistance});
            KICK_flightsteps(&striker, {beside, height, goalLine.z}, kShotTicks, 0, StrikeKind::Shot);

            for (int tick = 0; tick < kLongestWait && ball.kicker != &keeper; ++tick) advance(1);
            ASSERT_EQ(ball.kicker, &keeper);
            EXPECT_FALSE(ball.isHeld());
            EXPECT_LT(ball.velocity.z * forward, 0);
            EXPECT_FALSE(playUntil([] { return matchlog.score[0] > 0; }, 2));
        }
    }
}

}  // namespace
