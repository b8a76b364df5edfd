// A player going for a loose ball takes it once it is within his playing distance, which shrinks the harder his team
// works, and never while it is above head height.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class FetchingHandOver : public DecisionTest {
protected:
    void SetUp() override { startStill(); }
};

TEST_F(FetchingHandOver, HeTakesALooseBallWithinHisPlayingDistanceAndNotAboveHeadHeight) {
    constexpr struct {
        const char* name;
        int32_t effort;
        int32_t distance;
        int32_t height;
        bool receives;
    } kCases[] = {
        {"easy effort: at 85", 0, 85, 0, true},
        {"easy effort: at 86", 0, 86, 0, false},
        {"normal effort: at 66", 1, 66, 0, true},
        {"normal effort: at 67", 1, 67, 0, false},
        {"hard effort: at 47", 2, 47, 0, true},
        {"hard effort: at 48", 2, 48, 0, false},
        {"a ball above head height is not taken", 0, 20, 115, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& rival = outfieldOf(rivals(), 8);
        put(rival, 1500, 1500);
        rivals().keyPlayer = &rival;
        team().effortlevel = c.effort;
        MatchPlayer& who = outfieldOf(team(), 8);
        put(who, 0, -c.distance, 0);
        who.thinkdelay = 0;
        BALL_place({0, c.height, 0});
        seesTheBall(who);
        seesTheBall(rival);
        PLAYER_setaction(who, ACT_FETCH_BALL, {.force = true});
        PLAYER_setstep(who, 2);  // going for the ball
        ACT_FETCH_BALL_handler(who);
        // Receiving runs at once, and a ball at his feet is taken straight on into a dribble.
        const bool received = who.action == ACT_RECEIVE || who.action == ACT_DRIBBLE;
        EXPECT_EQ(received, c.receives) << "action " << who.action;
        if (!c.receives) {
            EXPECT_EQ(who.action, ACT_FETCH_BALL);
        }
    }
}

}  // namespace
