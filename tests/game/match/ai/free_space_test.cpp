// Where a player of the attacking team looks for room: towards the goal when nobody is near, and never closer to the
// lines than the margins allow.
#include "game/match/ai/free_space.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ai/pair_cache.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class FreeSpace : public BallPlayTest {};

// Without opponents to dodge the point lies the distance towards the near half of the goal; where that way runs
// nearly across the pitch (measured from the way his team attacks) he offers himself half the distance ahead of his
// facing; a point past the end margin starts again from him, and from out wide he comes the distance in.
TEST_F(FreeSpace, WithoutOpponentsAimsAtTheNearSideOfTheGoalWithinTheMargins) {
    constexpr struct {
        const char* name;
        Vec3 at;
        int32_t distance;
        Vec3 point;
        int32_t slack;
    } kCases[] = {
        // Towards (228, 2832): about 21/1024 of a turn left of straight upfield.
        {"in midfield, towards the near post", {600, 0, 0}, 400, {548, 0, 397}, 3},
        {"on the other wing, the other post", {-600, 0, 0}, 400, {-548, 0, 397}, 3},
        {"no distance: where he stands", {600, 0, 0}, 0, {600, 0, 0}, 0},
        // The goal lies 222/1024 off upfield: 200 ahead along his facing, beyond the end margin of 2544, so back to
        // him, and as he is wider than 1464 too, 400 in towards the middle.
        {"wide by the goal line", {1800, 0, 2500}, 400, {1400, 0, 2500}, 0},
    };
    startStillPlay();
    ASSERT_EQ(matchteams[0].side, 0);
    ASSERT_EQ(matchteams[1].side, 1);
    // The team attacking -z sees the same pitch turned half round: each row mirrored through the centre spot.
    for (const int side : {0, 1}) {
        const int32_t mirror = side == 0 ? 1 : -1;
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", side " << side);
            startStillPlay();
            for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
            BALL_place({0, 0, -2000 * mirror});
            MatchPlayer& runner = player(side, kStriker);
            standAt(runner, {c.at.x * mirror, 0, c.at.z * mirror}, side == 0 ? 0 : kHalfTurn);
            clearpaircache();
            const Vec3 point = SPACE_freepoint(runner, nullptr, nullptr, c.distance);
            EXPECT_LE(std::abs(point.x - c.point.x * mirror), c.slack) << point.x;
            EXPECT_LE(std::abs(point.z - c.point.z * mirror), c.slack) << point.z;
            EXPECT_EQ(point.y, 0);
        }
    }
}

}  // namespace
