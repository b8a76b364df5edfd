// The kick requests with no target: how long the kick is, how hard, where it is aimed and that nobody receives it.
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
        KickRequest kind;
        int32_t length;
        int32_t dx;
        int32_t dz;
        int32_t kickParam;
    };
    // An empty vector points an eighth of a turn round, so both components of a lengthened one are equal. The kick is
    // struck as long as the clamped 480, but the strike keeps the length of the rebuilt components, as every strike
    // measures its vector afresh: 339 / cos 45 is 479.
    const Row rows[] = {
        {"a plain kick with no target is struck as 480, 96 + 480 / 44 hard", KickRequest::None, 479, 339, 339, 106},
        {"a long kick with no target is struck as 480, 160 + 480 / 22 hard", KickRequest::LongBall, 479, 339, 339, 181},
    };
    MatchPlayer& kicker = player(0, kStriker);
    for (const Row& row : rows) {
        const Vec3 feet{100, 0, -300};
        standAt(kicker, feet, 0);
        BALL_place(feet);
        clearpaircache();
        matchteams[0].passTarget = &player(0, 10);
        KREQ_make(kicker, row.kind, 0);
        const PendingStrike& strike = kicker.pendingstrike;
        EXPECT_EQ(strike.vector.length, row.length) << row.name;
        EXPECT_EQ(strike.vector.angle, 128) << row.name;
        EXPECT_EQ(strike.vector.dx, row.dx) << row.name;
        EXPECT_EQ(strike.vector.dz, row.dz) << row.name;
        EXPECT_EQ(strike.kickParam, row.kickParam) << row.name;
        EXPECT_EQ(strike.strikeKind, StrikeKind::Lofted) << row.name;
        EXPECT_NEAR(strike.target.x, feet.x + row.dx, 1) << row.name;
        EXPECT_NEAR(strike.target.z, feet.z + row.dz, 1) << row.name;
        EXPECT_EQ(strike.target.y, 0) << row.name;
        EXPECT_EQ(matchteams[0].passTarget, nullptr) << row.name << ": nobody is to receive it";
    }
}

}  // namespace
