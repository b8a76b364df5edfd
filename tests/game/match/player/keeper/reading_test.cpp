// The goalkeeper's geometry: what is on target, where the path crosses a height or a plane, which shots are harmless
// and where an attacker will enter his area.
#include <cmath>

#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/player/keeper_plans.h"
#include "game/match/player/path_scan.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Reading : public BallPlayTest {
protected:
    static MatchPlayer& keeper() { return player(0, 0); }  // of side 0, whose goal is at -z

    // A path that climbs 10 a tick from the ground, straight up.
    static void climbingPath(int32_t ticks) {
        ball.position16 = {};
        ball.path.nextindex = 0;
        ball.path.ahead = ticks;
        for (int32_t tick = 1; tick <= ticks; ++tick)
            ball.path.entries[tick - 1].position16 = {0, (tick * 10) << 16, 0};
    }

    static int32_t goalLine() { return -pitch.halflength; }
};

// In his goal area, or on its way into it (its mark ahead on the path), a ball coming at his goal threatens it where
// the line of its flight meets the goal line; short of the area with no such mark, it does not. Wherever it is, a path
// that hits the woodwork or leaves the pitch at a point on target threatens it. Nothing in the other half threatens it.
TEST_F(Reading, ABallInTheGoalAreaThreatensWhereItsLineMeetsTheGoal) {
    enum class Mark { None, Woodwork, LeftPitch };
    startStillPlay();
    const int32_t wide = pitch.goalhalfwidth + 80;
    const int32_t high = pitch.goalheight + 48;
    const struct {
        const char* name;
        int32_t across;    // where its line meets the goal line
        int32_t goalward;  // its speed towards the goal, 16.16; as far across as towards it
        bool onTarget;
        bool inOtherHalf = false;
        bool shortOfTheArea = false;
        bool areaMarkAhead = false;
        Mark mark = Mark::None;  // ahead on the path, at this point of the goal line
        int32_t markAcross = 0;
        int32_t markHigh = 0;
    } kCases[] = {
        {"at the middle", 0, 200, true},
        {"at the edge of the target", wide, 200, true},
        {"a unit wide of it", wide + 1, 200, false},
        {"going away from the goal", 0, -200, false},
        {"in the other half", 0, 200, false, true},
        {"short of the area, not going into it", 0, 200, false, false, true, false},
        {"short of the area, going into it", 0, 200, true, false, true, true},
        {"short of the area, to hit the woodwork on target", 0, 200, true, false, true, false, Mark::Woodwork, wide},
        {"short of the area, to hit the woodwork wide of the target", 0, 200, false, false, true, false, Mark::Woodwork,
         wide + 1},
        {"short of the area, to leave the pitch on target", 0, 200, true, false, true, false, Mark::LeftPitch, 0, high},
        {"short of the area, to leave the pitch over the target", 0, 200, false, false, true, false, Mark::LeftPitch, 0,
         high + 1},
        {"going away, to leave the pitch on target", 0, -200, true, false, true, false, Mark::LeftPitch, -wide},
        {"in the other half, to leave the pitch on target", 0, 200, false, true, false, false, Mark::LeftPitch},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        ball.nowstep = 0;
        ball.path.nextindex = 0;
        ball.path.step = ball.path.ahead = 10;
        ball.path.marks = {};
        if (c.areaMarkAhead) ball.path.marks.goalArea = 5;
        if (c.mark == Mark::Woodwork) ball.path.marks.woodwork = 6;
        if (c.mark == Mark::LeftPitch) ball.path.marks.leftPitch = 6;
        ball.path.entries[6].position16 = toFixed(Vec3{c.markAcross, c.markHigh, goalLine()});
        const int32_t fromLine = c.shortOfTheArea ? pitch.goalareadepth + 200 : 200;
        ball.position = {0, 20, c.inOtherHalf ? 200 : goalLine() + fromLine};
        // As far across as it has to go towards the line.
        ball.velocity = {c.across, 0, -c.goalward * fromLine / 200};
        ASSERT_EQ(PITCH_ingoalarea(0, ball.position), !c.inOtherHalf && !c.shortOfTheArea);
        EXPECT_EQ(KEEPER_shotontarget(keeper()), c.onTarget);
    }
}

// A save move starts where its contact meets the ball: the line of a moving ball decides, whatever its speed, and for
// a still ball the line from it to his goal.
TEST_F(Reading, AStartPointFollowsAMovingBallsLineOrAStillBallsGoal) {
    startStillPlay();
    const KeeperReach reach = measureKeeperReach(MoveId::RunningPickUp);
    ASSERT_GT(reach.contactdist, 0);
    const Vec3 contact = {0, 0, goalLine() + 300};
    const Vec3 still = KEEPER_startpoint(keeper(), reach, contact, {});
    const Vec3 across = KEEPER_startpoint(keeper(), reach, contact, {4 * kFixedOne, 0, 0});
    EXPECT_EQ(KEEPER_startpoint(keeper(), reach, contact, {8 * kFixedOne, 0, 0}), across) << "faster";
    EXPECT_NE(across, still);
    EXPECT_EQ(KEEPER_startpoint(keeper(), reach, contact, {0, 0, -4 * kFixedOne}), still) << "straight at his goal";
}

// The point nearer the height is taken, and of two as near the later one.
TEST_F(Reading, AHeightScanFindsThePointNearestEachCrossing) {
    constexpr struct {
        int32_t height;
        int32_t ticks;
    } kCrossings[] = {{24, 2}, {25, 3}, {26, 3}, {5, 1}};
    startStillPlay();
    for (const auto& c : kCrossings) {
        SCOPED_TRACE(c.height);
        climbingPath(6);
        HeightScan scan = PATH_heightscanstart(c.height << 16);
        const auto crossing = PATH_heightscannext(scan);
        ASSERT_TRUE(crossing);
        EXPECT_EQ(crossing->ticksAhead, c.ticks);
        EXPECT_EQ(crossing->position, (Vec3{0, c.ticks * 10, 0}));
        EXPECT_FALSE(PATH_heightscannext(scan)) << "it crosses once";
    }
    climbingPath(6);
    HeightScan scan = PATH_heightscanstart(61 << 16);
    EXPECT_FALSE(PATH_heightscannext(scan)) << "the path ends first";
}

TEST_F(Reading, APlaneScanStopsAtTheLastPointBeforeTheBallCrossesIt) {
    startStillPlay();
    climbingPath(6);
    PlaneScan scan = PATH_planescanstart({0, 35 << 16, 0}, {0, 4 * kFixedOne, 0});
    const auto crossing = PATH_planescannext(scan);
    ASSERT_TRUE(crossing);
    EXPECT_EQ(crossing->ticksAhead, 3);
    EXPECT_EQ(crossing->position.y, 30);
}

// A ball that will go out is no danger unless it goes out near his goal line; there, only one that sails high over
// the bar and comes down behind the goal is. Nothing is harmless that hits the woodwork first, that a team-mate played
// or that somebody has.
TEST_F(Reading, OnlyABallGoingOutAwayFromHisGoalIsHarmless) {
    enum class Then { Nothing, TeamMatePlayedIt, SomebodyHasIt, HitsTheWoodwork, StaysIn };
    startStillPlay();
    const int32_t line = goalLine();
    const int32_t overTheBar = 342;
    const struct {
        const char* name;
        Vec3 out;
        int32_t heightNow;
        bool landsBehind;
        Then then;
        bool harmless;
    } kCases[] = {
        {"over a touch line", {pitch.halfwidth + 10, 20, -1000}, 20, false, Then::Nothing, true},
        {"over his line between the posts", {0, 100, line - 10}, 100, true, Then::Nothing, false},
        {"over his line 96 in from the corner", {pitch.halfwidth - 96, 0, line - 10}, 0, true, Then::Nothing, false},
        {"over his line 95 in from the corner", {pitch.halfwidth - 95, 0, line - 10}, 0, true, Then::Nothing, true},
        {"going out 96 in front of his line", {pitch.halfwidth - 200, 0, line + 96}, 0, false, Then::Nothing, false},
        {"going out 97 in front of it", {pitch.halfwidth - 200, 0, line + 97}, 0, false, Then::Nothing, true},
        {"over the other goal line", {0, 20, -line + 10}, 20, false, Then::Nothing, true},
        {"high over the bar", {0, overTheBar, line - 10}, overTheBar, true, Then::Nothing, true},
        {"over the bar, the ball now lower", {0, overTheBar, line - 10}, overTheBar - 1, true, Then::Nothing, false},
        {"over the bar, lower as it goes out", {0, overTheBar - 1, line - 10}, overTheBar, true, Then::Nothing, false},
        {"over the bar, coming down in front", {0, overTheBar, line - 10}, overTheBar, false, Then::Nothing, false},
        {"from a team-mate", {pitch.halfwidth + 10, 20, -1000}, 20, false, Then::TeamMatePlayedIt, false},
        {"at somebody's feet", {pitch.halfwidth + 10, 20, -1000}, 20, false, Then::SomebodyHasIt, false},
        {"off the woodwork first", {pitch.halfwidth + 10, 20, -1000}, 20, false, Then::HitsTheWoodwork, false},
        {"staying in", {pitch.halfwidth + 10, 20, -1000}, 20, false, Then::StaysIn, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        ball.nowstep = 0;
        ball.path.nextindex = 0;
        ball.path.step = ball.path.ahead = 10;
        ball.path.marks = {};
        ball.path.marks.leftPitch = c.then == Then::StaysIn ? kNoStep : 5;
        if (c.then == Then::HitsTheWoodwork) ball.path.marks.woodwork = 3;
        ball.path.entries[5].position16 = toFixed(c.out);
        ball.position = {0, c.heightNow, line + 600};
        ball.target = {0, 0, c.landsBehind ? line - 300 : line + 300};
        ball.lastholder = c.then == Then::TeamMatePlayedIt ? &player(0, 5) : &player(1, 9);
        if (c.then == Then::SomebodyHasIt) BALL_takepossession(player(1, 9), false);
        EXPECT_EQ(KEEPER_shotharmless(keeper()), c.harmless);
    }
}

// A plan that meets the ball after it hits a post or the bar is no plan: a ball that strikes the woodwork 5 ticks on
// is met in time within 5 ticks, not within 6; with no woodwork ahead any time will do.
TEST_F(Reading, AKeeperMustMeetTheBallBeforeItHitsTheWoodwork) {
    const struct {
        const char* name;
        bool hitsTheWoodwork;
        int32_t ticks;
        bool inTime;
    } kCases[] = {
        {"when it strikes", true, 5, true},
        {"a tick after it strikes", true, 6, false},
        {"no woodwork ahead", false, 9, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        ball.nowstep = 100;
        ball.path.nextindex = 0;
        ball.path.step = ball.path.ahead = 10;
        ball.path.marks = {};
        ball.path.marks.woodwork = c.hitsTheWoodwork ? 105 : kNoStep;
        EXPECT_EQ(KEEPER_beforewoodwork(c.ticks), c.inTime);
    }
}

// Where the line square to the ball through the keeper meets his goal line within half the goal width + 32 of the
// middle, the plane in which he reads the shot turns to run to the goal line at that distance, just outside the post:
// its point is still 16 from him towards the ball. Here he stands 190 across and 100 off his line with the ball square
// to him 500 away, so that line meets the goal line 200 across (the post is 228): a shot at the near post is met
// on the line to 260 across, within a tick's travel (a square plane would meet it only behind the line).
TEST_F(Reading, NearThePostsTheShotIsReadOnTheLineToJustOutsideThePost) {
    const struct {
        const char* name;
        int32_t side;  // of the ball, and of the post he turns to
    } kCases[] = {{"to his right", 1}, {"to his left", -1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        const Vec3 stand = {190 * c.side, 0, goalLine() + 100};
        standAt(keeper(), stand, 0);
        const Vec3 from = stand + Vec3{497 * c.side, 0, 50};
        BALL_place(from);
        keeper().mover.toBall.length = vectordistance(stand, from);
        MatchPlayer& striker = player(1, 9);
        ball.lastholder = &striker;
        KICK_flightsteps(&striker, {220 * c.side, 20, goalLine()}, 40, 0, StrikeKind::Shot);
        KEEPER_saveplan(keeper(), keeperMoves().saves[0]);
        const KeeperPlan& plan = KEEPER_brain(keeper()).shotplan;
        ASSERT_TRUE(plan.found);

        const double toBallX = from.x - stand.x, toBallZ = from.z - stand.z;
        const double toBall = std::hypot(toBallX, toBallZ);
        const double pointX = stand.x + 16 * toBallX / toBall, pointZ = stand.z + 16 * toBallZ / toBall;
        const double alongX = (pitch.goalhalfwidth + 32) * c.side - stand.x, alongZ = goalLine() - stand.z;
        const double offX = plan.contact.x - pointX, offZ = plan.contact.z - pointZ;
        const double fromLine = (alongX * offZ - alongZ * offX) / std::hypot(alongX, alongZ);
        EXPECT_LE(std::abs(fromLine), 12.0)
            << "met at " << plan.contact.x << ", " << plan.contact.y << ", " << plan.contact.z;
    }
}

}  // namespace
