// The trick that turns a carrier towards the goal he attacks: which move, by how far he faces away from it.
#include <gtest/gtest.h>

#include "game/match/ballplay/dribble.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class TurnToGoalRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }
};

TEST_F(TurnToGoalRules, TheTurnFollowsHowFarHeFacesAwayFromTheGoal) {
    struct Row {
        const char* name;
        int32_t away;  // his facing less the direction to the goal he attacks
        int32_t withVariant;
        int32_t without;
    };
    const Row rows[] = {
        {"facing the goal", 0, 111, 110},
        {"a touch to the other side of the goal", -1, 109, 112},
        {"a quarter turn off is still a short turn", 256, 111, 110},
        {"just over a quarter turn off is the full turn", 257, 119, 118},
        {"a quarter turn the other way is a short turn", -256, 109, 112},
        {"just over a quarter turn the other way is the full turn", -257, 119, 118},
        {"his back to the goal is the full turn", 512, 119, 118},
    };
    MatchPlayer& carrier = player(0, kStriker);
    // From the centre spot the goal he attacks lies straight along the pitch.
    const int32_t toGoal = carrier.team->forward() > 0 ? 0 : kHalfTurn;
    for (const Row& row : rows) {
        standAt(carrier, Vec3{0, 0, 0}, wrapangle(toGoal + row.away));
        EXPECT_EQ(DRIB_turnmove(carrier, true), static_cast<MoveId>(row.withVariant)) << row.name;
        EXPECT_EQ(DRIB_turnmove(carrier, false), static_cast<MoveId>(row.without)) << row.name;
    }
}

}  // namespace
