// A player who stumbles loses the ball, plays his stumble at his facing while nearly still or at his heading while
// running, and takes up his usual action only when the stumble has played out.
#include <gtest/gtest.h>

#include "game/match/ai/falls.h"
#include "game/match/ball/ball.h"
#include "game/match/motion/player_anim.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kBarelyMoving = 0x4CCC;  // 0.3 units a tick, 16.16

class Stumble : public BallPlayTest {
protected:
    // Our 9 on the ball, facing 100 and heading 300, at that speed.
    static MatchPlayer& stumbling(int32_t speed) {
        MatchPlayer& p = standAt(player(0, kStriker), {0, 0, 400}, 100);
        BALL_place(p.pos());
        BALL_takepossession(p, false);
        matchteams[0].passTarget = &player(0, 7);
        matchteams[1].passTarget = &player(1, 7);
        PLAYER_setaction(p, ACT_STUMBLE, {.force = true});
        p.mover.facing = 100;
        p.mover.heading = 300;
        p.mover.velocity.length = speed;
        return p;
    }
};

TEST_F(Stumble, PlaysTheStumbleAtHisFacingOnlyWhileBarelyMoving) {
    constexpr struct {
        const char* name;
        int32_t speed;
        int32_t facing;
    } kCases[] = {
        {"standing: at his facing", 0, 100},
        {"at 0.3 a tick: at his facing", kBarelyMoving, 100},
        {"a step faster: at his heading", kBarelyMoving + 1, 300},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& p = stumbling(c.speed);
        ACT_STUMBLE_handler(p);
        EXPECT_EQ(static_cast<int32_t>(p.anim.move()), 115);
        EXPECT_EQ(p.anim.facing, c.facing);
        EXPECT_NE(ball.holder, &p);
        EXPECT_EQ(matchteams[0].passTarget, nullptr);
        EXPECT_EQ(matchteams[1].passTarget, nullptr);
        EXPECT_EQ(p.actionstep, 1);
        EXPECT_EQ(p.action, ACT_STUMBLE);
    }
}

TEST_F(Stumble, EndsOnlyWhenTheStumbleHasPlayedOut) {
    startStillPlay();
    MatchPlayer& p = stumbling(0);
    ACT_STUMBLE_handler(p);
    ASSERT_EQ(p.actionstep, 1);

    p.anim.stateFlags &= static_cast<uint8_t>(~kAnimCycle);
    ACT_STUMBLE_handler(p);
    EXPECT_EQ(p.action, ACT_STUMBLE) << "still stumbling";

    p.anim.stateFlags |= kAnimCycle;
    ACT_STUMBLE_handler(p);
    EXPECT_NE(p.action, ACT_STUMBLE) << "the stumble has played out";
}

}  // namespace
