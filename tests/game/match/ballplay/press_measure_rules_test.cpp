// How wide a presser screens his goal, and how closely a marker stands off his man by where the man is and the
// team's mentality.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/ballplay/press.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

struct MarkRow {
    const char* name;
    int32_t x;
    int32_t out;  // from halfway, towards the goal he attacks
    MarkDistance modes[5];
};

class PressMeasureRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // z for the opponents' player `out` units from halfway towards the goal that they attack.
    static int32_t towardsTheirAttack(int32_t out) { return out * matchteams[1].forward(); }

    static void expectModes(MatchPlayer& marked, const MarkRow& row) {
        standAt(marked, Vec3{row.x, 0, towardsTheirAttack(row.out)});
        clearpaircache();
        for (int32_t mentality = 0; mentality < 5; ++mentality) {
            EXPECT_EQ(MARK_distancemode(marked, static_cast<Mentality>(mentality)), row.modes[mentality])
                << row.name << ", mentality " << mentality;
        }
    }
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

using enum MarkDistance;

// The thirds' lines are read as the half-way line is: the end at plus z keeps its line. The marked man defends that
// end, so the line of his own third is in it, and that of his attacking third is not.
TEST_F(PressMeasureRules, AMarkerStandsOffByWhereHisManIsAndTheMentality) {
    MatchPlayer& marked = player(1, kStriker);
    ASSERT_EQ(marked.team->side, 1) << "the rows below are read for the man who defends the plus end";
    const int32_t third = pitch.length / 6;
    const MarkRow rows[] = {
        {"a man deep in his own third", 0, -2000, {Tight, ByPace, ByBall, ByBall, ByBall}},
        {"a man a unit inside his own third", 0, -(third + 1), {Tight, ByPace, ByBall, ByBall, ByBall}},
        {"a man on the line of his own third", 0, -third, {Tight, ByPace, ByBall, ByBall, ByBall}},
        {"a man a unit short of his own third",
         0,
         -(third - 1),
         {ByPace, ByBallAndGoal, ByBall, ByBallAndGoal, ByPace}},
        {"a man in his own half short of his third", 0, -400, {ByPace, ByBallAndGoal, ByBall, ByBallAndGoal, ByPace}},
        {"a man just in his own half", 0, -1, {ByPace, ByBallAndGoal, ByBall, ByBallAndGoal, ByPace}},
        {"a man just over the half-way line", 0, 1, {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"a man in his attacking half short of its third",
         0,
         400,
         {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"a man on the line of his attacking third, still short of it",
         0,
         third,
         {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"a man a unit into his attacking third", 0, third + 1, {Tight, Tight, Tight, Tight, Tight}},
        {"a man wide in his attacking third", 1800, 1500, {Tight, Tight, Tight, Tight, Tight}},
        {"a man near the area he attacks, in his attacking third as well",
         0,
         2200,
         {Tight, Tight, Tight, Tight, Tight}},
        {"a man 288 off the corner of the area he attacks, in his attacking third as well",
         pitch.penaltyhalfwidth + 288,
         pitch.penaltyline - 288,
         {Tight, Tight, Tight, Tight, Tight}},
    };
    for (const MarkRow& row : rows) expectModes(marked, row);
}

// On every pitch the game offers, the ground 288 around the area's corner lies inside the attacking third, so only a
// shorter pitch tells the two rules apart: 3000 long, its third starts 500 out and the area's front is 636 out.
TEST_F(PressMeasureRules, AMarkerStaysTightOnAManNearTheAreaShortOfTheFinalThird) {
    const auto saved = pitch;
    pitch.width = 3600;
    pitch.length = 3000;
    PITCH_setgeometry(5);  // keeps the size just set
    MatchPlayer& marked = player(1, kStriker);
    const int32_t nearFront = pitch.penaltyline - 288;
    const int32_t nearSide = pitch.penaltyhalfwidth + 288;
    ASSERT_LT(nearFront, pitch.length / 6);
    const MarkRow rows[] = {
        {"288 short of the area's front", 0, nearFront, {Tight, Tight, Tight, Tight, Tight}},
        {"a unit further short", 0, nearFront - 1, {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"288 wide of the area", nearSide, nearFront + 50, {Tight, Tight, Tight, Tight, Tight}},
        {"a unit wider", nearSide + 1, nearFront + 50, {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"288 wide on the other side", -nearSide, nearFront + 50, {Tight, Tight, Tight, Tight, Tight}},
    };
    for (const MarkRow& row : rows) expectModes(marked, row);
    pitch = saved;
}

}  // namespace
