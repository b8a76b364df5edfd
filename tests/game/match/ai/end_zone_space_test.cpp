// Where a player with an opponent on each side looks for room: deep beyond the penalty-area line with nobody on him he
// comes back for the ball, and otherwise he offers himself in the gap between the two.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ai/free_space.h"
#include "game/match/ai/pair_cache.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class EndZoneSpace : public BallPlayTest {};

TEST_F(EndZoneSpace, ComesBackWhenAloneDeepInTheAreaElseGoesBetweenTheTwo) {
    enum class Third { Nobody, OutfieldNear, KeeperNear, OutfieldShortOfTheLine };
    constexpr int32_t kDistance = 400;
    constexpr int32_t kLine = 1968;  // the penalty-area line's distance from halfway
    const struct {
        const char* name;
        int32_t depth;
        Third third;
        bool comesBack;
    } kCases[] = {
        {"96 beyond the line and a unit more", kLine + 97, Third::Nobody, true},
        {"96 beyond the line", kLine + 96, Third::Nobody, false},
        {"an opponent within reach in the end zone", kLine + 150, Third::OutfieldNear, false},
        {"only their keeper within reach", kLine + 300, Third::KeeperNear, true},
        {"an opponent within reach short of the line", kLine + 200, Third::OutfieldShortOfTheLine, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        ASSERT_EQ(pitch.penaltyline, kLine);
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        BALL_place({0, 0, -2000});
        MatchPlayer& runner = standAt(player(0, kStriker), {0, 0, c.depth}, 0);
        // Both farther than the distance: about 52 and 188 of 1024 round from straight ahead.
        MatchPlayer& left = standAt(player(1, 5), {200, 0, c.depth + 600});
        MatchPlayer& right = standAt(player(1, 6), {900, 0, c.depth + 400});
        switch (c.third) {
            case Third::Nobody: break;
            case Third::OutfieldNear: standAt(player(1, 7), {-250, 0, c.depth + 50}); break;
            case Third::KeeperNear: standAt(player(1, 0), {-250, 0, c.depth + 50}); break;
            case Third::OutfieldShortOfTheLine: standAt(player(1, 7), {-100, 0, kLine - 50}); break;
        }
        clearpaircache();
        const Vec3 point = SPACE_freepoint(runner, &left, &right, kDistance);
        if (c.comesBack) {
            // Half the distance straight back runs away from the way he attacks, so he takes half of that, ahead of
            // his facing.
            EXPECT_EQ(point.x, 0);
            EXPECT_EQ(point.z, c.depth + kDistance / 4);
        } else {
            // The distance along the middle of the gap, 120/1024 round: (0.66, 0.74) of it.
            EXPECT_LE(std::abs(point.x - 266), 4) << point.x;
            EXPECT_LE(std::abs(point.z - (c.depth + 298)), 4) << point.z;
        }
    }
}

}  // namespace
