// Closing down the man on the ball and marking a man: what his chance of winning the ball must reach before he goes in,
// how the angle he comes from weighs that chance, and where a marker stands off his man when not tight on him. The
// pitch is the standard one: half length 2832, its thirds at 944 from the centre, the penalty area's front at 1968.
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

TEST_F(ClosingDown, AGoalSideMarkerTakesUpHisDistanceOnTheLineFromHisManToTheGoal) {
    // The tight distances (16, 32, 48 by his distance from goal) are in the press line's marking table. The marker
    // defends the goal at -z, whose centre is (0, -2832); everything stands on the middle line, so the point lies
    // straight towards -z from the man.
    constexpr struct {
        const char* name;
        int32_t manZ;
        Mentality mentality;
        int32_t markerZ;
        int32_t ballZ;
        int32_t pointZ;
    } kCases[] = {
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
