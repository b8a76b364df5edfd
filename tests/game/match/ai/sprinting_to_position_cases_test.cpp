// When a player without the ball sprints to his place: his target must be far enough, the tighter his team marks the
// nearer, and he must not already be well behind the ball's target.
#include <gtest/gtest.h>

#include "game/match/ai/positioning.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/vector_math.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class SprintingToPosition : public DecisionTest {
protected:
    void SetUp() override { startStill(); }

    static void aimAt(MatchPlayer& who, const Vec3& point) {
        LOCO_settarget(who.mover, point);
        vectordistance(who.pos(), point, who.mover.toTarget);
    }
};

TEST_F(SprintingToPosition, HeSprintsOnlyToATargetFartherThanHisTeamsMarkingAllows) {
    // 576 - 192 x marking: 576, 384, 192.
    constexpr struct {
        const char* name;
        int32_t marking;
        int32_t distance;
        bool far;
    } kCases[] = {
        {"loose marking, at the limit", 0, 576, false},  {"loose marking, a unit beyond", 0, 577, true},
        {"medium marking, at the limit", 1, 384, false}, {"medium marking, beyond", 1, 385, true},
        {"tight marking, at the limit", 2, 192, false},  {"tight marking, beyond", 2, 193, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 5);
        team().markingMode = c.marking;
        put(who, 0, 0);
        aimAt(who, {c.distance, 0, 0});
        ball.target = {0, 0, 0};
        EXPECT_EQ(POS_hasfartogo(who), c.far);
        EXPECT_EQ(POS_shouldhurry(who), c.far);
    }
}

TEST_F(SprintingToPosition, APlayerWellBehindTheBallsTargetDoesNotHurry) {
    // Behind: more than 432 on his own goal's side of the point where the ball is going.
    constexpr struct {
        const char* name;
        bool otherTeam;
        int32_t ballTargetZ;
        bool hurries;
    } kCases[] = {
        {"432 behind it", false, 432, true},
        {"433 behind it", false, 433, false},
        {"ahead of it", false, -1000, true},
        {"the other team, 432 behind it", true, -432, true},
        {"the other team, 433 behind it", true, -433, false},
        {"the other team, ahead of it", true, 1000, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchTeam& side = c.otherTeam ? rivals() : team();
        MatchPlayer& who = outfieldOf(side, 5);
        side.markingMode = 0;
        put(who, 0, 0);
        aimAt(who, {1000, 0, 0});
        ball.target = {0, 0, c.ballTargetZ};
        EXPECT_TRUE(POS_hasfartogo(who));
        EXPECT_EQ(POS_shouldhurry(who), c.hurries);
    }
}

}  // namespace
