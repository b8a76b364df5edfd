// Closing down the man on the ball and marking a man: how deep the presser holds off, what his chance of winning the
// ball must reach before he goes in, when he breaks off, and how tightly a marker stays with his man. The pitch is the
// standard one: half length 2832, its thirds at 944 from the centre, the penalty area's front at 1968.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/press.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class ClosingDown : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        BALL_place({0, 0, 0});
    }
    // The presser defends -z; the man on the ball belongs to the other team and attacks -z.
    MatchPlayer& presser() { return outfieldOf(team(), 5); }
    MatchPlayer& holder() { return outfieldOf(rivals(), 8); }
};

TEST_F(ClosingDown, TheAngleAtWhichHeStillScreensTheGoalWidensWithHisDistanceUpToALimit) {
    constexpr struct {
        const char* name;
        int32_t distance, limit;
    } kCases[] = {
        {"at the ball", 0, 85},    {"a sixteenth short of a step", 15, 85},
        {"one step", 16, 86},      {"just inside the cap", 1375, 170},
        {"at the cap", 1376, 171}, {"beyond it", 3000, 171},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PRESS_anglelimit(c.distance), c.limit);
    }
}

TEST_F(ClosingDown, HowDeepHeHoldsOffDependsOnTheMarkingTheHoldersPlaceAndTheTimeOnTheBall) {
    constexpr struct {
        const char* name;
        int32_t marking;
        int32_t holderX, holderZ;
        uint32_t possession;
        int32_t depth;
    } kCases[] = {
        {"loose marking, holder in his own half", 0, 0, 1000, 0, 448},
        {"medium marking, holder in his own half", 1, 0, 1000, 127, 320},
        {"a full 128 ticks on the ball take 64 off", 1, 0, 1000, 128, 256},
        {"but never less than 64", 0, 0, 1000, 896, 64},
        {"tight marking anywhere outside the area", 2, 0, -1000, 0, 240},
        // 448 / 2 - (1000 >> 4) = 224 - 62
        {"loose marking, holder in his attacking half", 0, 0, -1000, 0, 162},
        // 320 / 2 - (1000 >> 3) = 35, raised to 64
        {"medium marking there", 1, 0, -1000, 0, 64},
        {"holder inside the area he attacks", 0, 0, -2400, 0, 64},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        team().markingMode = c.marking;
        put(holder(), c.holderX, c.holderZ);
        enginestate.possessionticks = c.possession;
        EXPECT_EQ(PRESS_depth(presser(), holder()), c.depth);
    }
}

TEST_F(ClosingDown, TheScoreNeededToGoInFollowsTimeOnTheBallTheZoneTheLineAndTheMan) {
    constexpr struct {
        const char* name;
        int32_t marking;
        uint32_t slow, possession;
        int32_t pressline;
        int32_t pointZ;
        int32_t aggression;
        Mentality mentality;
        int32_t score;
    } kCases[] = {
        {"medium marking in the middle third", 1, 0, 0, 0, 0, 7, MentalityBalanced, 150},
        {"loose marking there", 0, 0, 0, 0, 0, 7, MentalityBalanced, 220},
        {"tight marking there", 2, 0, 0, 0, 0, 7, MentalityBalanced, 100},
        {"a slow build-up past its limit: no holding off", 1, 121, 0, 0, 0, 7, MentalityBalanced, 0},
        {"a slow build-up at its limit, past its threshold", 1, 120, 0, 0, 0, 7, MentalityBalanced, 100},
        {"a slow build-up at its threshold", 1, 80, 0, 0, 0, 7, MentalityBalanced, 150},
        {"long on the ball", 1, 0, 121, 0, 0, 7, MentalityBalanced, 100},
        {"not quite long on the ball", 1, 0, 120, 0, 0, 7, MentalityBalanced, 150},
        {"tight marking: any slow build-up counts", 2, 1, 0, 0, 0, 7, MentalityBalanced, 50},
        {"tight marking: past its slow limit", 2, 61, 0, 0, 0, 7, MentalityBalanced, 0},
        {"the ball bound for behind his line", 1, 0, 0, 0, -321, 7, MentalityBalanced, 70},
        {"the ball bound for just on it", 1, 0, 0, 0, -320, 7, MentalityBalanced, 150},
        {"his own third", 1, 0, 0, -2000, -1000, 7, MentalityBalanced, 130},
        {"his own penalty area", 1, 0, 0, -2500, -2000, 7, MentalityBalanced, 80},
        {"the attacking third", 1, 0, 0, 0, 1000, 7, MentalityBalanced, 180},
        {"the penalty area he attacks", 1, 0, 0, 0, 2000, 7, MentalityBalanced, 180},
        {"most aggressive", 1, 0, 0, 0, 0, 19, MentalityBalanced, 130},
        {"least aggressive", 1, 0, 0, 0, 0, 0, MentalityBalanced, 161},
        {"all-out attack", 1, 0, 0, 0, 0, 7, MentalityAllOutAttack, 118},
        {"the most defensive mentality", 1, 0, 0, 0, 0, 7, static_cast<Mentality>(4), 182},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = presser();
        team().markingMode = c.marking;
        team().mentality = c.mentality;
        enginestate.slowpossessionticks = c.slow;
        enginestate.possessionticks = c.possession;
        who.pressline = c.pressline;
        who.attributes->skill9 = c.aggression;
        EXPECT_EQ(PRESS_holdscore(who, {0, 0, c.pointZ}), c.score);
    }
}

TEST_F(ClosingDown, AtTheBallOrNearerThanTheHolderHisChanceIsHigh) {
    constexpr struct {
        const char* name;
        int32_t marking, effort;
        uint32_t possession;
        int32_t presserDistance, holderDistance;
        int32_t holderChallenge;  // -1: not challenging
        int32_t score;
    } kCases[] = {
        {"at the ball", 1, 1, 100, 20, 50, -1, 200},
        {"loose marking waits 45 ticks of possession", 0, 1, 44, 20, 50, -1, 0},
        {"and then goes in", 0, 1, 45, 20, 50, -1, 200},
        {"medium marking waits 20 ticks", 1, 1, 19, 20, 50, -1, 0},
        {"the holder is making a standing challenge himself", 1, 1, 100, 20, 50, 0, 0},
        {"or a lunge", 1, 1, 100, 20, 50, 4, 0},
        {"a body check does not stop him", 1, 1, 100, 20, 50, 8, 200},
        // (50 - 40) x 8 - 56 = 24, and 100 more within his playing distance
        {"nearer the ball, within his reach", 1, 2, 100, 40, 50, -1, 124},
        {"nearer the ball, beyond a hard-working reach of 47", 1, 2, 100, 50, 60, -1, 24},
        {"nearer the ball, within a normal reach of 66", 1, 1, 100, 50, 60, -1, 124},
        {"level with the holder", 1, 0, 100, 80, 80, -1, 44},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = presser();
        MatchPlayer& man = holder();
        team().markingMode = c.marking;
        team().effortlevel = c.effort;
        enginestate.possessionticks = c.possession;
        put(who, 0, -c.presserDistance);
        put(man, 0, c.holderDistance, 512);
        seesTheBall(who);
        seesTheBall(man);
        man.action = c.holderChallenge < 0 ? ACT_STAND : ACT_CHALLENGE;
        man.actionvariant = c.holderChallenge < 0 ? 0 : c.holderChallenge;
        EXPECT_EQ(PRESS_tacklescore(who, man), c.score);
        man.action = ACT_STAND;
    }
}

TEST_F(ClosingDown, LooseMarkersNeverBreakOffTightOnesAlwaysAndOthersOnOneDrawIn32Below12) {
    for (int32_t marking = 0; marking <= 2; ++marking) {
        for (uint32_t seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "marking " << marking << " seed " << seed);
            team().markingMode = marking;
            seedmatchrandom(seed);
            const uint16_t draw = matchrandom();
            const uint16_t after = matchrandom();
            seedmatchrandom(seed);
            const bool expected = marking == 0 ? false : marking == 2 ? true : (draw & 31) < 12;
            EXPECT_EQ(PRESS_breakoff(presser()), expected);
            EXPECT_EQ(matchrandom(), after) << "one draw";
        }
    }
}

TEST_F(ClosingDown, AMarkerStaysCloserToAManNearerTheGoalHeAttacks) {
    // The marked man attacks -z; the zone is his own view of where he stands.
    constexpr struct {
        const char* name;
        int32_t z;
        std::array<MarkDistance, 5> byMentality;
    } kCases[] = {
        {"near the area he attacks",
         -1700,
         {MarkDistance::Tight, MarkDistance::Tight, MarkDistance::Tight, MarkDistance::Tight, MarkDistance::Tight}},
        {"in his attacking third",
         -1000,
         {MarkDistance::Tight, MarkDistance::Tight, MarkDistance::Tight, MarkDistance::Tight, MarkDistance::Tight}},
        {"in his attacking half",
         -500,
         {MarkDistance::ByPace, MarkDistance::ByBallAndGoal, MarkDistance::ByBallAndGoal, MarkDistance::ByPace,
          MarkDistance::ByPace}},
        {"in his own half",
         500,
         {MarkDistance::ByPace, MarkDistance::ByBallAndGoal, MarkDistance::ByBall, MarkDistance::ByBallAndGoal,
          MarkDistance::ByPace}},
        {"in his own third",
         1500,
         {MarkDistance::Tight, MarkDistance::ByPace, MarkDistance::ByBall, MarkDistance::ByBall, MarkDistance::ByBall}},
    };
    for (const auto& c : kCases) {
        MatchPlayer& man = holder();
        put(man, 0, c.z);
        for (int32_t mentality = 0; mentality < 5; ++mentality) {
            SCOPED_TRACE(testing::Message() << c.name << ", mentality " << mentality);
            EXPECT_EQ(MARK_distancemode(man, static_cast<Mentality>(mentality)), c.byMentality[mentality]);
        }
    }
}

TEST_F(ClosingDown, AGoalSideMarkerTakesUpHisDistanceOnTheLineFromHisManToTheGoal) {
    // The marker defends the goal at -z, whose centre is (0, -2832); everything stands on the middle line, so the
    // point lies straight towards -z from the man.
    constexpr struct {
        const char* name;
        int32_t manZ;
        Mentality mentality;
        int32_t markerZ;
        int32_t ballZ;
        int32_t pointZ;
    } kCases[] = {
        {"tight, within 288 of his goal", -1700, MentalityBalanced, -2600, -2600, -1716},
        {"tight, within 576 of it", -1700, MentalityBalanced, -2300, -2300, -1732},
        {"tight, farther out", -1700, MentalityBalanced, -2200, -2200, -1748},
        // acceleration 10 + 80
        {"by the man's pace", -500, MentalityAllOutAttack, -1000, -1000, -590},
        // ball 1000 away: 500, at most 480
        {"by the ball and the goal, capped", -500, MentalityAttacking, -1000, 0, -980},
        // ball 40 away: 20, at least 48
        {"by the ball and the goal, at least 48", -500, MentalityAttacking, -600, -560, -548},
        // ball 100 away: 50
        {"by the ball alone", 500, MentalityBalanced, -600, -500, 450},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& marker = presser();
        MatchPlayer& man = holder();
        team().mentality = c.mentality;
        man.attributes->skill8 = 10;
        put(man, 0, c.manZ);
        put(marker, 0, c.markerZ);
        BALL_place({0, 0, c.ballZ});
        seesTheBall(marker);
        marker.markTarget = &man;
        ACT_MARK_handler(marker);
        EXPECT_EQ(marker.mover.target, (Vec3{0, 0, c.pointZ}));
    }
}

TEST_F(ClosingDown, ABeatenMarkerChasesBackOnlyWhenHeIsADefenderOrFewCoverHim) {
    constexpr struct {
        const char* name;
        TeamLine line;
        int32_t freeGoalSide;
        bool keepsMarking;
    } kCases[] = {
        {"a defender", LineDefence, 4, true},
        {"a midfielder with two free defenders behind", LineMidfield, 2, true},
        {"a midfielder with three free defenders behind", LineMidfield, 3, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& marker = presser();
        MatchPlayer& man = holder();
        PLAYER_setaction(marker, ACT_MARK, {.force = true});
        marker.line = c.line;
        marker.position = 7;
        team().freeDefendersGoalSide = c.freeGoalSide;
        team().mentality = MentalityBalanced;
        put(man, 0, -1000);
        put(marker, 0, -500);
        BALL_place({0, 0, -1000});
        seesTheBall(marker);
        marker.markTarget = &man;  // the pair as the team's marking makes it
        man.markedBy = &marker;
        ACT_MARK_handler(marker);
        if (c.keepsMarking) {
            // Halfway between the man and the goal centre: (-1000 - 2832) / 2
            EXPECT_EQ(marker.mover.target, (Vec3{0, 0, -1916}));
            EXPECT_EQ(marker.action, ACT_MARK);
        } else {
            EXPECT_NE(marker.action, ACT_MARK);
            EXPECT_EQ(marker.markTarget, nullptr);
            EXPECT_EQ(man.markedBy, nullptr);
        }
    }
}

TEST_F(ClosingDown, APressersLineStandsOffTheHolderAndADefenderStaysBehindHisThird) {
    // Medium marking, so the holder in his own half is stood off by 320. The line is a z, in the presser's own frame
    // and stored in the pitch's.
    constexpr struct {
        const char* name;
        bool otherTeamPresses;
        TeamLine line;
        int32_t presserX, presserZ;  // for the team that defends -z; mirrored for the other
        int32_t holderZ;
        int32_t pressline;  // kGoalAreaLine: as deep as the goal-area line allows
    } kCases[] = {
        {"a midfielder stands 320 off the holder", false, LineMidfield, 2000, 0, 900, 580},
        {"the other team the same way round", true, LineMidfield, 2000, 0, 900, 580},
        {"a defender stays behind his own third", false, LineDefence, 2000, 0, 900, -944},
        // From the middle of the pitch the ball lies straight on the line to his goal: he holds where he is.
        {"a defender screening the goal holds where he stands", false, LineDefence, 0, 0, 900, 0},
        // Inside the area the holder is stood off by 64: -2764, deeper than the goal-area line.
        {"never deeper than the goal-area line", false, LineMidfield, 2000, -2000, -2700, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchTeam& pressing = c.otherTeamPresses ? rivals() : team();
        const int32_t flip = c.otherTeamPresses ? -1 : 1;
        MatchPlayer& who = outfieldOf(pressing, 5);
        MatchPlayer& man = outfieldOf(*pressing.opponents, 8);
        pressing.markingMode = 1;
        enginestate.possessionticks = 0;
        who.line = c.line;
        who.position = c.line == LineDefence ? 4 : 9;
        put(who, c.presserX, flip * c.presserZ);
        put(man, 0, flip * c.holderZ);
        BALL_place({0, 0, flip * c.holderZ});
        seesTheBall(who);
        PRESS_setline(who, man);
        const int32_t expected = c.pressline == 1 ? -(pitch.halflength - pitch.goalareadepth) : c.pressline;
        EXPECT_EQ(who.pressline, flip * expected);
    }
}

TEST_F(ClosingDown, FartherThanTheHolderHisChanceIsWeightedByTheAngleHeComesFrom) {
    // The holder stands still 50 from the ball on its +z side, so his way to it is 512. The presser is 300 out on +x:
    // his way to the ball is -256, a quarter turn from the holder's, weight 1.5.
    // s = 50 / 2 + (50 - 0) + 30 (holder still) + (70 - (300 - 160) / 4) = 25 + 50 + 30 + 35 = 140; 140 x 1.5 = 210.
    MatchPlayer& who = presser();
    MatchPlayer& man = holder();
    team().markingMode = 1;
    enginestate.possessionticks = 100;
    put(who, 300, 0);
    put(man, 0, 50, 512);
    seesTheBall(who);
    seesTheBall(man);
    EXPECT_EQ(PRESS_tacklescore(who, man), 210);
    // Straight behind the holder, his way to the ball is the holder's, less than 64 apart: 50.
    put(who, 0, 400);
    seesTheBall(who);
    EXPECT_EQ(PRESS_tacklescore(who, man), 50);
}

}  // namespace
