// How long a presser holds off the ball carrier before he goes in: the score that his tackle must reach.
#include <gtest/gtest.h>

#include <array>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/press.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Checks the score PRESS_holdscore gives a presser by calling it directly, with no tick run in
// between, so it reads just what each test has written. The inputs are spread over the team
// (marking, mentality), the engine state (the two possession counters) and the presser himself
// (press line, skill9), and the point the ball is bound for comes as an argument. SetUp puts the
// shared inputs at neutral values but leaves pressline and skill9 alone, so a test must set those
// two before it asks for a score. One test varies the situation row by row; the other walks
// through the levels of skill9 in the middle third.
class ClosingDown : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        // The z values in the rows are written for this pitch and for team 0 defending the -z end.
        // On another pitch or side they would fall in other zones, so these asserts stop the test
        // before its body runs.
        ASSERT_EQ(pitch.halfwidth, 2040);
        ASSERT_EQ(pitch.halflength, 2832);
        ASSERT_EQ(matchteams[0].side, 0);
        for (MatchTeam& team : matchteams) {
            team.markingMode = 0;
            team.effortlevel = 0;
            team.mentality = MentalityBalanced;
        }
        enginestate.possessionticks = 0;
        enginestate.slowpossessionticks = 0;
    }
    // Team 0 presses team 1's striker.
    static MatchPlayer& presser() { return player(0, 7); }
    static MatchPlayer& holder() { return player(1, kStriker); }
};

TEST_F(ClosingDown, HoldsOffByTheZoneTheBallIsBoundForAndHowLongTheyHaveHadIt) {
    struct Case {
        const char* name;
        int32_t marking = 0;
        // Negative is towards the presser's own goal, positive towards the goal he attacks.
        int32_t pointZ = 0;
        // Two steps apply: past the threshold the score drops by 50, past the limit it is 0
        // whatever the base. With loose marking 120 gives 220, 180 gives 170 and 181 gives 0.
        uint32_t slow = 0;
        uint32_t possession = 0;
        // Lies beyond the goal line at -2832, so no point on the pitch counts as behind his line
        // unless a row moves it. The test is strict: with loose marking and the point at 0, a line
        // at 480 costs nothing and one at 481 takes off 80.
        int32_t pressline = -3000;
        int32_t aggression = 7;  // no adjustment
        Mentality mentality = MentalityBalanced;
        int32_t score = 0;
    };
    // 1968 + 10 = 1978, so a penaltyline read wrongly by more than a few units shows up here,
    // while a point at 2700 would still pass.
    const int32_t area = pitch.penaltyline + 10;  // in a penalty area
    // 944 + 10 = 954, past the third's line but well short of the area at 1968.
    const int32_t third = pitch.length / 6 + 10;  // in a third short of the area
    // Besides marking, a row changes one input at most, so its distance from the base (220, 150 or
    // 100 by marking) is that input's own effect. The zones replace one another and do not add up:
    // his own third takes off 20, his own area 70, and both attacking zones add 30. Designated
    // initialisers must keep the order of the fields in Case.
    const Case kCases[] = {
        {.name = "middle third", .score = 220},
        {.name = "his own third", .pointZ = -1200, .score = 200},
        {.name = "his own penalty area", .pointZ = -2700, .score = 150},
        {.name = "the third he attacks", .pointZ = 1200, .score = 250},
        {.name = "the penalty area he attacks", .pointZ = 2700, .score = 250},
        {.name = "middle marking, middle third", .marking = 1, .score = 150},
        {.name = "tight marking, middle third", .marking = 2, .score = 100},
        {.name = "slow possession beyond its limit: go in", .slow = 181, .score = 0},
        {.name = "slow possession at its limit", .slow = 180, .score = 170},
        {.name = "slow possession at its threshold", .slow = 120, .score = 220},
        {.name = "long possession past its threshold", .possession = 481, .score = 170},
        {.name = "long possession at its threshold", .possession = 480, .score = 220},
        {.name = "ball bound just to his line's depth", .pressline = 480, .score = 220},
        {.name = "ball bound behind his line", .pressline = 481, .score = 140},
        {.name = "the most aggressive", .aggression = 19, .score = 200},
        {.name = "the least aggressive", .aggression = 0, .score = 231},
        {.name = "all-out attack", .mentality = MentalityAllOutAttack, .score = 188},
        {.name = "all-out defence", .mentality = MentalityAllOutDefence, .score = 252},
        {.name = "tight marking past its slow limit", .marking = 2, .slow = 61, .score = 0},
        {.name = "tight marking, any slow possession counts", .marking = 2, .slow = 1, .score = 50},
        // The zones for middle and tight marking, just inside each.
        {.name = "middle marking, his own penalty area", .marking = 1, .pointZ = -area, .score = 80},
        {.name = "middle marking, his own third", .marking = 1, .pointZ = -third, .score = 130},
        {.name = "middle marking, the third he attacks", .marking = 1, .pointZ = third, .score = 180},
        {.name = "middle marking, the penalty area he attacks", .marking = 1, .pointZ = area, .score = 180},
        {.name = "tight marking, his own penalty area", .marking = 2, .pointZ = -area, .score = 30},
        {.name = "tight marking, his own third", .marking = 2, .pointZ = -third, .score = 80},
        {.name = "tight marking, the third he attacks", .marking = 2, .pointZ = third, .score = 130},
        {.name = "tight marking, the penalty area he attacks", .marking = 2, .pointZ = area, .score = 130},
        // The limits of middle marking: slow 120 and 80, long 120, the line 320.
        {.name = "middle marking, slow beyond its limit: go in", .marking = 1, .slow = 121, .score = 0},
        {.name = "middle marking, slow at its limit", .marking = 1, .slow = 120, .score = 100},
        {.name = "middle marking, slow a tick past its threshold", .marking = 1, .slow = 81, .score = 100},
        {.name = "middle marking, slow at its threshold", .marking = 1, .slow = 80, .score = 150},
        {.name = "middle marking, long possession past its threshold", .marking = 1, .possession = 121, .score = 100},
        {.name = "middle marking, long possession at its threshold", .marking = 1, .possession = 120, .score = 150},
        {.name = "middle marking, ball bound just to his line's depth", .marking = 1, .pressline = 320, .score = 150},
        {.name = "middle marking, ball bound behind his line", .marking = 1, .pressline = 321, .score = 70},
        // The limits of tight marking: slow 60, long 60, the line 160.
        {.name = "tight marking, slow at its limit", .marking = 2, .slow = 60, .score = 50},
        {.name = "tight marking, long possession past its threshold", .marking = 2, .possession = 61, .score = 50},
        {.name = "tight marking, long possession at its threshold", .marking = 2, .possession = 60, .score = 100},
        {.name = "tight marking, ball bound just to his line's depth", .marking = 2, .pressline = 160, .score = 100},
        {.name = "tight marking, ball bound behind his line", .marking = 2, .pressline = 161, .score = 20},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every input is written again for each row, so nothing carries over from the row before.
        matchteams[0].markingMode = c.marking;
        matchteams[0].mentality = c.mentality;
        enginestate.slowpossessionticks = c.slow;
        enginestate.possessionticks = c.possession;
        presser().pressline = c.pressline;
        presser().attributes->skill9 = c.aggression;
        EXPECT_EQ(PRESS_holdscore(presser(), {0, 0, c.pointZ}), c.score);
    }
}

// Each level of aggression (skill9) takes its own amount off the score of 220 for the middle third.
TEST_F(ClosingDown, EachAggressionLevelShiftsTheHoldScore) {
    // Indexed by level and subtracted, so a negative entry makes him wait for a better chance:
    // level 0 gives 220 + 11 = 231, level 19 gives 220 - 20 = 200. The steps are uneven and stop
    // at level 16, so each level is checked against its own entry.
    constexpr std::array<int32_t, 20> kAdjustment = {-11, -9, -8, -6, -4, -3, -1, 0,  3,  5,
                                                     7,   8,  10, 13, 15, 17, 20, 20, 20, 20};
    matchteams[0].markingMode = 0;
    matchteams[0].mentality = MentalityBalanced;
    enginestate.slowpossessionticks = 0;
    enginestate.possessionticks = 0;
    presser().pressline = -3000;
    for (int32_t level = 0; level < 20; ++level) {
        SCOPED_TRACE(level);
        presser().attributes->skill9 = level;
        EXPECT_EQ(PRESS_holdscore(presser(), {0, 0, 0}), 220 - kAdjustment[level]);
    }
}

}  // namespace
