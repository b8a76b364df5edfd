// The kick requests that need no aim: how long the kick is, how hard, where it is aimed and who is to receive it.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/control/kick_request.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class KickKindRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }
};

TEST_F(KickKindRules, AKickWithoutATargetIsLengthenedToItsShortestAndPlayedAsTheTableSays) {
    struct Row {
        const char* name;
        int32_t kind;
        int32_t ballAway;  // from his feet, straight ahead
        int32_t length;
        int32_t dx;
        int32_t dz;
        int32_t kickParam;
        int32_t targetHeight;
        StrikeKind strike;
        bool receivesHimself;
    };
    // An empty vector points an eighth of a turn round, so both components of a lengthened one are equal. The kick is
    // struck as long as the clamped 480, but the strike keeps the length of the rebuilt components, as every strike
    // measures its vector afresh: 339 / cos 45 is 479.
    const Row rows[] = {
        {"a plain kick with no target goes 480 and 96 + 480 / 44 hard", 0, 0, 479, 339, 339, 106, 0, StrikeKind::Lofted,
         false},
        {"a long kick with no target goes 480 and 160 + 480 / 22 hard", 24, 0, 479, 339, 339, 181, 0,
         StrikeKind::Lofted, false},
        {"a tap goes 48 along his facing at height 114 to himself", 3, 0, 48, 0, 48, 178 + 48 / 3, 114,
         StrikeKind::Lofted, true},
        {"a tap far from the ball is aimed from where he stands", 3, 400, 48, 0, 48, 194, 114, StrikeKind::Lofted,
         true},
    };
    MatchPlayer& kicker = player(0, kStriker);
    for (const Row& row : rows) {
        const Vec3 feet{100, 0, -300};
        standAt(kicker, feet, 0);
        const Vec3 ballAt{feet.x, 0, feet.z + row.ballAway};
        BALL_place(ballAt);
        clearpaircache();
        matchteams[0].passTarget = &player(0, 10);
        KREQ_make(kicker, static_cast<KickRequest>(row.kind), 0);
        const PendingStrike& strike = kicker.pendingstrike;
        EXPECT_EQ(strike.vector.length, row.length) << row.name;
        EXPECT_NEAR(strike.vector.dx, row.dx, 1) << row.name;
        EXPECT_NEAR(strike.vector.dz, row.dz, 1) << row.name;
        EXPECT_EQ(strike.kickParam, row.kickParam) << row.name;
        EXPECT_EQ(strike.strikeKind, row.strike) << row.name;
        const Vec3& from = row.ballAway <= 320 ? ballAt : feet;
        EXPECT_NEAR(strike.target.x, from.x + row.dx, 1) << row.name;
        EXPECT_NEAR(strike.target.z, from.z + row.dz, 1) << row.name;
        EXPECT_EQ(strike.target.y, row.targetHeight) << row.name;
        EXPECT_EQ(matchteams[0].passTarget, row.receivesHimself ? &kicker : nullptr) << row.name;
    }
}

}  // namespace
