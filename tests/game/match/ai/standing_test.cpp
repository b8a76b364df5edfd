// A player without the ball who stands, pauses, or waits for his chance to think.
#include <gtest/gtest.h>

#include "game/match/ai/positioning.h"
#include "game/match/ball/ball_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Standing : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }
};

// A pause lasts twice the ticks that his reactions fall short of the best.
TEST_F(Standing, APauseLastsAsLongAsHisReactionsAreSlow) {
    constexpr struct {
        const char* name;
        int32_t reactions;
        int32_t timer;
        ActionId after;
    } kCases[] = {
        {"quickest, a tick short", 19, 1, ACT_PAUSE}, {"quickest, two ticks", 19, 2, ACT_STAND},
        {"slow, a tick short", 3, 33, ACT_PAUSE},     {"slow, 34 ticks", 3, 34, ACT_STAND},
        {"plain, 20 ticks", 10, 20, ACT_STAND},       {"plain, 19 ticks", 10, 19, ACT_PAUSE},
    };
    MatchPlayer& p = player(0, 5);
    const int32_t reactions = p.attributes->skill14;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        p.attributes->skill14 = c.reactions;
        PLAYER_setaction(p, ACT_PAUSE);
        p.steptimer = c.timer;
        p.thinkdelay = 5;  // so that the stand that follows at once does not move him on again
        ACT_PAUSE_handler(p);
        EXPECT_EQ(p.action, c.after);
    }
    p.attributes->skill14 = reactions;
}

TEST_F(Standing, InOpenPlayAStandingPlayerTakesUpPositionOnceHeMayThink) {
    constexpr struct {
        const char* name;
        int32_t thinkdelay;
        ActionId after;
    } kCases[] = {{"still thinking", 1, ACT_STAND}, {"ready", 0, ACT_POSITION}};
    MatchPlayer& p = player(1, 3);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PLAYER_setaction(p, ACT_STAND);
        p.thinkdelay = c.thinkdelay;
        ACT_STAND_handler(p);
        EXPECT_EQ(p.action, c.after);
    }
}

// The sprint test: farther from his target than 576 less 192 for each level of marking, and not well behind the ball.
TEST_F(Standing, HeHurriesOnlyWhenFarFromHisTargetAndNotBehindTheBall) {
    constexpr struct {
        const char* name;
        int32_t marking;
        int32_t toTarget;
        int32_t ballTargetZ;  // he stands at z 0, side 0
        bool hurries;
    } kCases[] = {
        {"level 0 at 576", 0, 576, 0, false},
        {"level 0 at 577", 0, 577, 0, true},
        {"level 2 at 192", 2, 192, 0, false},
        {"level 2 at 193", 2, 193, 0, true},
        {"level 1 at 385", 1, 385, 0, true},
        {"432 behind the ball's target still hurries", 0, 800, 432, true},
        {"433 behind the ball's target does not", 0, 800, 433, false},
    };
    MatchPlayer& p = player(0, 5);
    ASSERT_EQ(p.team->side, 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(p, {0, 0, 0});
        p.team->markingMode = c.marking;
        ball.target = {0, 0, c.ballTargetZ};
        p.mover.toTarget.length = c.toTarget;
        EXPECT_EQ(POS_shouldhurry(p), c.hurries);
    }
}

}  // namespace
