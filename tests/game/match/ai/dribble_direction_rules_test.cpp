// Which way a computer dribbler takes the ball near a goal line, and when he sprints with it: along the line in
// front of goal rather than over it, and a sprint in the opponents' half only short of the penalty area or when he
// cuts across from wide.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ai/dribble_course.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// No chaser counts as one far off towards his own goal.
const Chaser kNoChaser{nullptr, 2400, 512};

class DribbleDirection : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }

    static MatchPlayer& dribbler() { return player(0, kStriker); }

    // Our 9 at `at`, heading upfield, with the ball at `ballAt`; everybody else far away.
    static MatchPlayer& place(const Vec3& at, const Vec3& ballAt, int32_t markingMode) {
        MatchPlayer& p = dribbler();
        standAt(p, at, 0);
        BALL_place(ballAt);
        for (int tick = 0; tick < 11; ++tick) advance(1);
        p.mover.heading = p.mover.facing = 0;
        p.attributes->sprintrequest = 0;
        p.team->markingMode = markingMode;
        p.team->teamflags.clear(TeamFlag::WingAttack);
        return p;
    }
};

enum class Turned { AlongTheLine, No };

// In front of the far goal, with nobody about, he would dribble slightly off straight at the goal line.
struct GoalLineCase {
    const char* name;
    int32_t x;           // his and the ball's: 0, or the goal's half width and one beyond (sign +1)
    int32_t ballInside;  // how far the ball is inside the goal line; he stands 200 farther out
    Turned turned;
};

TEST_F(DribbleDirection, TurnsAlongTheGoalLineInFrontOfGoal) {
    const int32_t gw = pitch.goalhalfwidth;
    const GoalLineCase cases[] = {
        {"in front of goal, ball 100 inside: along the line", 0, 100, Turned::AlongTheLine},
        {"ball 127 inside is near the line", 0, 127, Turned::AlongTheLine},
        {"ball 128 inside is not", 0, 128, Turned::No},
        // Within half the goal's width includes that width itself.
        {"at half the goal's width: along the line", gw, 100, Turned::AlongTheLine},
        {"a unit wider: not turned", gw + 1, 100, Turned::No},
    };
    for (const GoalLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t ballZ = pitch.halflength - c.ballInside;
        MatchPlayer& p = place({c.x, 0, ballZ - 200}, {c.x, 0, ballZ}, 0);
        const int32_t direction = foldangle(AI_dribbledirection(p, kNoChaser, false));
        ASSERT_EQ(p.trickword, -1);
        if (c.turned == Turned::AlongTheLine) {
            // Along the line either way; at the centre, to the side the direction already leaned to.
            EXPECT_EQ(std::abs(direction), 256);
            if (c.x == 0) {
                EXPECT_EQ(direction, 256) << "he leaned to the +x side, by the minimum dodge of 85";
            }
        } else {
            EXPECT_LT(std::abs(direction), 256);
            if (c.x == 0) {
                EXPECT_EQ(direction, 85) << "straight at the goal line, turned by the minimum dodge";
            }
        }
    }
}

// Holding the ball up against a chaser at 177, far off the way to goal, he turns away from him to -250
// (177 - 512 + 85): well across the attacking direction.
const Chaser kChaserOffToOneSide{nullptr, 2400, 177};

struct SprintCase {
    const char* name;
    int32_t markingMode;
    bool across;  // sent across by that chaser, else no chaser
    int32_t x;
    int32_t z;
    int32_t headingOff;  // his heading against the direction he is given
    bool sprints;
};

TEST_F(DribbleDirection, SprintsInTheOpponentsHalfShortOfTheAreaOrCuttingAcross) {
    const int32_t line = pitch.penaltyline;
    const int32_t wide = pitch.penaltyhalfwidth;
    const SprintCase cases[] = {
        {"at the penalty-area line: sprints", 1, false, 0, line, 0, true},
        {"a unit deeper: no sprint", 1, false, 0, line + 1, 0, false},
        {"in his own half: no sprint", 2, false, 0, -500, 0, false},
        {"the least skilful level: no sprint", 0, false, 0, line, 0, false},
        // Within 85 of it includes 85.
        {"heading 85 off the direction: sprints", 1, false, 0, line, 85, true},
        {"heading 86 off the direction: no sprint", 1, false, 0, line, 86, false},
        {"deeper, at the area's width, running across: sprints", 1, true, wide, line + 200, 0, true},
        {"deeper, a unit inside the area's width: no sprint", 1, true, wide - 1, line + 200, 0, false},
    };
    for (const SprintCase& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = place({c.x, 0, c.z}, {c.x, 0, c.z}, c.markingMode);
        const Chaser& chaser = c.across ? kChaserOffToOneSide : kNoChaser;
        const int32_t direction = AI_dribbledirection(p, chaser, c.across);
        ASSERT_EQ(p.trickword, -1);
        if (c.across) {
            ASSERT_EQ(foldangle(direction), -250);
        }
        // Once more, now heading where he was sent (or that far off it); nothing else has changed.
        p.mover.heading = direction + c.headingOff;
        p.attributes->sprintrequest = 0;
        ASSERT_EQ(AI_dribbledirection(p, chaser, c.across), direction);
        EXPECT_EQ(PLAYER_issprinting(p), c.sprints);
    }
}

}  // namespace
