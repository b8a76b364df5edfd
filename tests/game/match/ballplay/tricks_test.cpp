#include <set>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/strike.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class CarrierActions : public BallPlayTest {
protected:
    static MatchPlayer& carrier() { return player(0, kStriker); }

    void SetUp() override {
        startStillPlay();
        matchteams[0].keyPlayer = matchteams[1].keyPlayer = nullptr;
        standAt(carrier(), {});
    }

    // The ball lies where the move meets it with him standing still, so that he plays it at once.
    static void startTrick(MoveId move, int32_t earlierTricks) {
        PLAYER_setaction(carrier(), ACT_NONE);
        const MoveDisplacement contact = contactOf(ANIM_resolverow(move));
        BALL_place(onGround(carrier().pos()) + offsetatangle(contact.distance, contact.direction));
        BALL_takepossession(carrier(), false);
        enginestate.trickCount = earlierTricks;  // a new possession has just started them again
        carrier().trickword = static_cast<int32_t>(move);
        PLAYER_setaction(carrier(), ACT_TRICK, {.runNow = true});
    }
};

// A trick comes off by his skill against his team's effort, and each trick of a possession is harder than the last.
TEST_F(CarrierActions, BringOffATrickBySkillAndLessOftenEachTime) {
    const struct {
        const char* name;
        int32_t effort;
        int32_t skill;
        int32_t earlier;
        int32_t least;
        int32_t most;
    } kCases[] = {
        {"a skilful player's first", 2, 19, 0, 200, 200},
        {"a skilful player's sixth", 2, 19, 5, 0, 0},
        {"an unskilled player's first, without effort", 0, 1, 0, 200, 200},
        {"an unskilled player's fourth", 0, 0, 3, 15, 70},  // 3 in 16
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].effortlevel = c.effort;
        carrier().attributes->skill4 = c.skill;
        int32_t succeeded = 0;
        for (int attempt = 0; attempt < 200; ++attempt) {
            startTrick(MoveId::SwerveRight, c.earlier);
            ASSERT_EQ(carrier().actionstep, 1);
            EXPECT_EQ(enginestate.trickCount, c.earlier + 1);
            succeeded += enginestate.flags.has(EngineFlag::TrickSucceeded) ? 1 : 0;
        }
        EXPECT_GE(succeeded, c.least);
        EXPECT_LE(succeeded, c.most);
    }
}

// Caught up with the ball, he stops it and knocks it a short way to one side, or pushes it twice as far ahead; one
// who cannot catch it up gives up after a second.
TEST_F(CarrierActions, KnockTheBallAsideOrPushItOn) {
    const struct {
        const char* name;
        ActionId action;
        int32_t length;
        int32_t kickParam;
        std::set<int32_t> directions;
    } kCases[] = {
        {"a knock aside", ACT_KNOCK_ON, 160, 32, {-256, 256}},
        {"a push on", ACT_PUSH_ON, 320, 18, {0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> directions;
        for (int attempt = 0; attempt < 40; ++attempt) {
            BALL_place({0, 0, 40});
            BALL_takepossession(carrier(), false);
            PLAYER_setaction(carrier(), c.action);
            carrier().mover.toBall.length = 66;
            const ActionHandler handler = c.action == ACT_KNOCK_ON ? ACT_KNOCK_ON_handler : ACT_PUSH_ON_handler;
            handler(carrier());
            ASSERT_EQ(carrier().action, ACT_KICK);
            const PendingStrike& strike = carrier().pendingstrike;
            EXPECT_EQ(strike.vector.length, c.length);
            EXPECT_EQ(strike.kickParam, c.kickParam);
            EXPECT_EQ(strike.strikeKind, StrikeKind::PushOn);
            directions.insert(strike.vector.angle);
        }
        EXPECT_EQ(directions, c.directions);
        if (c.action == ACT_KNOCK_ON) {
            // A set bit of the draw knocks it to his left.
            for (const auto& [draws, direction] : {std::pair{+[] { return (matchrandom() & 1) != 0; }, 256},
                                                   std::pair{+[] { return (matchrandom() & 1) == 0; }, -256}}) {
                BALL_place({0, 0, 40});
                BALL_takepossession(carrier(), false);
                PLAYER_setaction(carrier(), ACT_KNOCK_ON);
                carrier().mover.toBall.length = 66;
                ASSERT_TRUE(drawsComeUp(draws));
                ACT_KNOCK_ON_handler(carrier());
                EXPECT_EQ(carrier().pendingstrike.vector.angle, direction);
            }
        }

        for (const int32_t ticks : {59, 60}) {
            BALL_place({0, 0, 100});
            BALL_takepossession(carrier(), false);
            PLAYER_setaction(carrier(), c.action);
            carrier().mover.toBall.length = 67;
            carrier().steptimer = ticks;
            (c.action == ACT_KNOCK_ON ? ACT_KNOCK_ON_handler : ACT_PUSH_ON_handler)(carrier());
            EXPECT_EQ(carrier().action == c.action, ticks < 60) << ticks;
        }
    }
}

}  // namespace
