// A player's first touch of a ball that has reached him: by its height he lets it go, cushions it, knocks it on or
// takes it at his feet, and the better his ball control the closer he keeps it.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class FirstTouch : public DecisionTest {
protected:
    void SetUp() override { startStill(); }

    // He stands on the centre spot facing +z; the ball is 40 in front of him at that height, travelling on that
    // heading. The rival who would race him for it is far away.
    MatchPlayer& receiverFor(int32_t height, int32_t ballHeading, int32_t control = 10) {
        MatchPlayer& rival = outfieldOf(rivals(), 8);
        put(rival, 0, 2000);
        rivals().keyPlayer = &rival;
        MatchPlayer& who = outfieldOf(team(), 8);
        put(who, 0, 0, 0);
        who.attributes->skill11 = control;
        BALL_place({0, height, 40});
        ball.heading = ballHeading;
        ball.kicker = &outfieldOf(rivals(), 2);
        seesTheBall(who);
        seesTheBall(rival);
        PLAYER_setaction(who, ACT_RECEIVE, {.force = true});
        return who;
    }
};

TEST_F(FirstTouch, TheBallsHeightDecidesWhetherHeTakesItCushionsItOrLetsItGo) {
    constexpr struct {
        const char* name;
        int32_t height;
        int32_t heading;
        bool staysReceiving;
        int32_t step;  // when he stays
        bool holds;
        ActionId after;  // when he does not stay
    } kCases[] = {
        {"head high: let go", 114, 512, false, 0, false, ACT_STAND},
        {"just below: cushioned when it comes at him", 113, 512, true, 1, false, ACT_STAND},
        {"just below but across him: let go", 113, 256, false, 0, false, ACT_STAND},
        {"chest high, coming at him", 86, 512, true, 1, false, ACT_STAND},
        {"thigh high: a first touch on", 85, 512, true, 5, true, ACT_STAND},
        {"just above the feet: a first touch on", 33, 512, true, 5, true, ACT_STAND},
        {"at his feet: he takes it and runs with it", 32, 512, false, 0, true, ACT_DRIBBLE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = receiverFor(c.height, c.heading);
        ACT_RECEIVE_handler(who);
        if (c.staysReceiving) {
            EXPECT_EQ(who.action, ACT_RECEIVE);
            EXPECT_EQ(who.actionstep, c.step);
        } else if (c.after == ACT_DRIBBLE) {
            EXPECT_EQ(who.action, ACT_DRIBBLE);
        } else {
            EXPECT_NE(who.action, ACT_RECEIVE);
        }
        EXPECT_EQ(ball.holder == &who, c.holds);
        if (ball.holder != nullptr) BALL_release(*ball.holder);
    }
}

TEST_F(FirstTouch, ABallAboveTheFeetIsKnockedOnByHisControlOrJustAhead) {
    // The knock is (f >> s) + 4 long, s being 0 or 4 by a draw, towards the ball (he stands still), at 1/64 of a unit a
    // tick for each unit of it. f by ball control 0..19 is 40 down to 0 in steps of 2, but 26 at 15.
    constexpr struct {
        const char* name;
        int32_t control;
        int32_t fullTouch;  // with s = 0; with s = 4 it is f / 16 + 4
        int32_t shortTouch;
    } kCases[] = {
        {"no control at all", 0, 44, 6}, {"some control", 10, 24, 5},      {"good control", 14, 16, 4},
        {"the odd one out", 15, 30, 5},  {"very good control", 16, 12, 4}, {"perfect control", 19, 4, 4},
    };
    for (const auto& c : kCases) {
        for (uint32_t seed = 0; seed < 4; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            MatchPlayer& who = receiverFor(50, 512, c.control);
            seedmatchrandom(seed);
            const uint16_t draw = matchrandom();
            seedmatchrandom(seed);
            ACT_RECEIVE_handler(who);
            const int32_t length = (draw & 4) != 0 ? c.shortTouch : c.fullTouch;
            EXPECT_EQ(ball.velocity.x, 0);
            EXPECT_EQ(ball.velocity.z, length * 1024);
            if (ball.holder != nullptr) BALL_release(*ball.holder);
        }
    }
}

}  // namespace
