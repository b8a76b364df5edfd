// How far a presser stays off the holder, how wide he screens his goal, when he breaks off, and how closely a marker
// stands off his man, by the team's marking level and mentality.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/ballplay/press.h"
#include "game/match/engine/random.h"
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

TEST_F(PressMeasureRules, ThePresserBreaksOffByHisTeamsMarkingLevel) {
    MatchPlayer& presser = player(0, 6);
    const int32_t chance[3] = {0, 12, 32};
    for (int32_t level = 0; level < 3; ++level) {
        presser.team->markingMode = level;
        for (uint32_t seed = 0; seed < 24; ++seed) {
            seedmatchrandom(seed / 3);
            for (uint32_t skipped = 0; skipped < seed % 3; ++skipped) matchrandom();
            const uint32_t first = matchrandom();
            const uint32_t second = matchrandom();
            seedmatchrandom(seed / 3);
            for (uint32_t skipped = 0; skipped < seed % 3; ++skipped) matchrandom();
            EXPECT_EQ(PRESS_breakoff(presser), static_cast<int32_t>(first & 31) < chance[level])
                << "level " << level << " run " << seed;
            EXPECT_EQ(matchrandom(), second) << "one draw, level " << level << " run " << seed;
        }
    }
}

TEST_F(PressMeasureRules, ThePresserStandsOffTheHolderByLevelAndPossession) {
    MatchPlayer& presser = player(0, 6);
    MatchPlayer& holder = player(1, kStriker);
    struct Row {
        const char* name;
        int32_t level;
        int32_t x;
        int32_t holderOut;  // from halfway, towards the goal he attacks
        uint32_t possession;
        int32_t depth;
    };
    const Row rows[] = {
        {"a holder in his own half at the loosest level is given 448", 0, 0, -800, 0, 448},
        {"a holder in his own half at the middle level is given 320", 1, 0, -800, 0, 320},
        {"a holder in his own half at the tightest level is given 240", 2, 0, -800, 0, 240},
        {"127 ticks of possession take nothing off", 0, 0, -800, 127, 448},
        {"128 ticks of possession take 64 off", 0, 0, -800, 128, 384},
        {"a holder 800 into his attacking half at the loosest level: 224 - 50", 0, 0, 800, 0, 174},
        {"a holder 800 into his attacking half at the middle level: never below 64", 1, 0, 800, 0, 64},
        {"the tightest level keeps its full depth in the attacking half", 2, 0, 800, 0, 240},
        {"a holder in the penalty area he attacks is given 64", 0, 0, 2500, 0, 64},
    };
    for (const Row& row : rows) {
        presser.team->markingMode = row.level;
        standAt(holder, Vec3{row.x, 0, towardsTheirAttack(row.holderOut)});
        BALL_place(holder.pos());
        BALL_takepossession(holder, false);
        enginestate.possessionticks = row.possession;  // taking the ball starts the count afresh
        clearpaircache();
        EXPECT_EQ(PRESS_depth(presser, holder), row.depth) << row.name;
        BALL_release(holder);
    }
    enginestate.possessionticks = 0;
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
        {"a man in his own half short of his third", 0, -400, {ByPace, ByBallAndGoal, ByBall, ByBallAndGoal, ByPace}},
        {"a man just in his own half", 0, -1, {ByPace, ByBallAndGoal, ByBall, ByBallAndGoal, ByPace}},
        {"a man just over the half-way line", 0, 1, {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"a man in his attacking half short of its third",
         0,
         400,
         {ByPace, ByBallAndGoal, ByBallAndGoal, ByPace, ByPace}},
        {"a man wide in his attacking third", 1800, 1500, {Tight, Tight, Tight, Tight, Tight}},
        {"a man near the area he attacks", 0, 2200, {Tight, Tight, Tight, Tight, Tight}},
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
