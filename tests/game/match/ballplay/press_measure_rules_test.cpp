// How wide a presser screens his goal, and how closely a marker stands off his man by where the man is and the
// team's mentality.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/ballplay/press.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class PressMeasureRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // z for the opponents' player `out` units from halfway towards the goal that they attack.
    static int32_t towardsTheirAttack(int32_t out) { return out * matchteams[1].forward(); }
};

TEST(PressAngleLimit, GrowsWithTheBallDistanceUpToASixthOfATurn) {
    struct Row {
        const char* name;
        int32_t distance;
        int32_t limit;
    };
    const Row rows[] = {
        {"at the ball he screens within 85", 0, 85},
        {"15 off, still 85", 15, 85},
        {"16 off, one more", 16, 86},
        {"1375 off, 170", 1375, 170},
        {"1376 off, the widest 171", 1376, 171},
        {"1392 off, where the growth would give 172, still 171", 1392, 171},
        {"4000 off, no wider than 171", 4000, 171},
        {"farther off, no wider than 171", 5000, 171},
    };
    for (const Row& row : rows) EXPECT_EQ(PRESS_anglelimit(row.distance), row.limit) << row.name;
}

TEST_F(PressMeasureRules, AMarkerStandsOffByWhereHisManIsAndTheMentality) {
    MatchPlayer& marked = player(1, kStriker);
    struct Row {
        const char* name;
        int32_t x;
        int32_t out;  // from halfway, towards the goal he attacks
        MarkDistance modes[5];
    };
    using enum MarkDistance;
    const Row rows[] = {
        {"a man deep in his own third", 0, -2000, {Tight, ByPace, ByBall, ByBall, ByBall}},
        {"a man just inside his own third", 0, -(pitch.length / 6 + 10), {Tight, ByPace, ByBall, ByBall, ByBall}},
        {"a man in his own half short of his third", 0, -400, {ByPace, ByBallAndGoal, ByBall, ByBallAndGoal, ByPace}},
        {"a man just in his own half", 0, -1, {ByPace, ByBallAndGoal, ByBall, ByBallAndGoal, ByPace}},
        {"a man just over the half-way line", 0, 1, {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"a man in his attacking half short of its third",
         0,
         400,
         {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"a man wide in his attacking third", 1800, 1500, {Tight, Tight, Tight, Tight, Tight}},
        {"a man near the area he attacks", 0, 2200, {Tight, Tight, Tight, Tight, Tight}},
        {"a man 288 off the corner of the area he attacks, both ways",
         pitch.penaltyhalfwidth + 288,
         pitch.penaltyline - 288,
         {Tight, Tight, Tight, Tight, Tight}},
    };
    for (const Row& row : rows) {
        standAt(marked, Vec3{row.x, 0, towardsTheirAttack(row.out)});
        clearpaircache();
        for (int32_t mentality = 0; mentality < 5; ++mentality) {
            EXPECT_EQ(MARK_distancemode(marked, static_cast<Mentality>(mentality)), row.modes[mentality])
                << row.name << ", mentality " << mentality;
        }
    }
}

}  // namespace
