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

}  // namespace
