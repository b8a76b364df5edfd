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
        int team;
        int32_t away;  // his facing less the direction to the goal he attacks
        int32_t withVariant;
        int32_t without;
    };
    const Row rows[] = {
        {"facing the goal", 0, 0, 111, 110},
        {"a touch to the other side of the goal", 0, -1, 109, 112},
        {"a quarter turn off is still a short turn", 0, 256, 111, 110},
        {"just over a quarter turn off is the full turn", 0, 257, 119, 118},
        {"a quarter turn the other way is a short turn", 0, -256, 109, 112},
        {"just over a quarter turn the other way is the full turn", 0, -257, 119, 118},
        {"his back to the goal is the full turn", 0, 512, 119, 118},
        {"the other side facing the goal it attacks", 1, 0, 111, 110},
        {"the other side a touch to the other side of its goal", 1, -1, 109, 112},
        {"the other side with its back to its goal", 1, 512, 119, 118},
    };
    for (const Row& row : rows) {
        MatchPlayer& carrier = player(row.team, kStriker);
        // From the centre spot the goal he attacks lies straight along the pitch.
        const int32_t toGoal = carrier.team->forward() > 0 ? 0 : kHalfTurn;
        standAt(carrier, Vec3{0, 0, 0}, wrapangle(toGoal + row.away));
        EXPECT_EQ(DRIB_turnmove(carrier, true), static_cast<MoveId>(row.withVariant)) << row.name;
        EXPECT_EQ(DRIB_turnmove(carrier, false), static_cast<MoveId>(row.without)) << row.name;
    }
}

}  // namespace
