/*
 * Shoots, rolls and pins balls against the goals and checks what the flight reports and where the
 * ball ends up. Most tests place or launch a ball, step it with fly and read the path flags it
 * returns; the net tests instead write the ball's path state by hand and run a single physics call
 * on it. Two number scales meet here: positions handed to the kicks are whole units, while
 * goalshape, velocities and the path's own positions carry 16 fractional bits. The tests share the
 * global ball, pitch and goalshape, so each one sets up its ball before reading anything.
 */
#include <cmath>
#include <cstdlib>

#include "game/match/ball/goal_net.h"
#include "game/match/ball/kicks.h"
#include "game/match/engine/pitch.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ball/ball_fixture.h"

namespace {

// What a shot is judged to have done, one value for a whole flight even when the ball met several
// things on the way.
enum class Outcome { Goal, Post, Crossbar, SideNet, RoofNet, Missed };

// Depths are measured from the goal line, so that one shot serves both ends.
struct Shot {
    const char* name;
    // In whole units, with z as depth: negative is in front of the goal line and positive is
    // behind it.
    Vec3 from;
    Vec3 at;
    // How many steps the kick is given to get from one point to the other, so fewer steps over the
    // same distance mean a harder shot.
    int32_t steps;
    Outcome outcome;
};

// Neighbouring rows pin down the edges of the frame. At height 150 a central shot meets the bar,
// but the same height at x 900 must count as a miss, so the bar may not reach beyond the posts.
// Likewise 155 at depth 40 lands on the roof, while 200 at the line clears everything.
constexpr Shot kShots[] = {
    {"low and central", {0, 0, -600}, {0, 10, 0}, 22, Outcome::Goal},
    {"into the top corner", {300, 0, -700}, {-190, 125, 0}, 28, Outcome::Goal},
    {"across into the side net", {-700, 0, -300}, {190, 40, 0}, 34, Outcome::Goal},
    {"rising into the roof", {0, 0, -100}, {0, 120, 0}, 8, Outcome::Goal},
    {"at the post", {231, 0, -600}, {231, 60, 0}, 24, Outcome::Post},
    {"at the other post", {-231, 0, -600}, {-231, 20, 0}, 24, Outcome::Post},
    {"at the bar", {0, 0, -600}, {0, 150, 0}, 30, Outcome::Crossbar},
    {"into the outside of the net", {900, 0, -200}, {236, 30, 60}, 28, Outcome::SideNet},
    {"dropping on to the roof", {0, 0, -500}, {0, 155, 40}, 110, Outcome::RoofNet},
    {"over the bar", {0, 0, -600}, {0, 200, 0}, 24, Outcome::Missed},
    {"wide", {0, 0, -600}, {300, 40, 0}, 24, Outcome::Missed},
    {"wide at the height of the bar", {700, 0, -600}, {900, 150, 0}, 30, Outcome::Missed},
};

// Turns a depth into a pitch position: depth -600 becomes 600 short of the line at either end,
// with z negative for end 0. Only z is mirrored, so x keeps its sign and a shot to the right in x
// stays there at both ends.
Vec3 atEnd(int end, const Vec3& point) {
    const int32_t z = pitch.halflength + point.z;
    return {point.x, point.y, end == 0 ? -z : z};
}

// The order decides the result. Woodwork is asked about first, so a ball that goes in off the post
// is a Post and not a Goal, and a goal outranks any touch on the outside of the net.
Outcome outcomeOf(Flags<PathFlag> met) {
    if (met.has(PathFlag::Post)) return Outcome::Post;
    if (met.has(PathFlag::Crossbar)) return Outcome::Crossbar;
    if (met.has(PathFlag::Goal)) return Outcome::Goal;
    if (met.has(pathFlagOf(NetPart::SameSideOutside), pathFlagOf(NetPart::OppositeSideOutside)))
        return Outcome::SideNet;
    return met.has(pathFlagOf(NetPart::RoofOutside)) ? Outcome::RoofNet : Outcome::Missed;
}

}  // namespace

using Goals = BallTest;

// Dividing by 65536 turns the 16 fractional bits back into units. The bottom of the net lies about
// 71 deeper than the top on the inner face and 76 on the outer, so the net leans back towards the
// ground.
TEST_F(Goals, SlopeTheirBackNetsToTheRightDepths) {
    EXPECT_NEAR(goalshape.netbottominner / 65536.0, 2975.98, 0.02);
    EXPECT_NEAR(goalshape.nettopinner / 65536.0, 2904.88, 0.02);
    EXPECT_NEAR(goalshape.netbottomouter / 65536.0, 2987.12, 0.02);
    EXPECT_NEAR(goalshape.nettopouter / 65536.0, 2911.12, 0.02);
}

TEST_F(Goals, TellEveryKindOfShotApartAtBothEnds) {
    for (const int end : {0, 1}) {
        for (const Shot& shot : kShots) {
            SCOPED_TRACE(testing::Message() << shot.name << " at end " << end);
            MatchPlayer& striker = player(1 - end, 10);
            // The count carries over from shot to shot, so it is read before each kick and only
            // the difference is checked.
            const uint32_t missesBefore = striker.team->attributes().shotswide;
            BALL_place(atEnd(end, shot.from));
            KICK_flightsteps(&striker, atEnd(end, shot.at), shot.steps, 0, StrikeKind::Shot);

            // 500 steps is well beyond the slowest shot in the table, which takes 110, so what
            // follows sees the ball after its bounces too.
            EXPECT_EQ(outcomeOf(fly(500)), shot.outcome);
            const bool scored = shot.outcome == Outcome::Goal;
            const bool woodwork = shot.outcome == Outcome::Post || shot.outcome == Outcome::Crossbar;
            EXPECT_EQ(ball.flags.has(BallFlag::InGoal), scored);
            EXPECT_EQ(ball.flags.has(BallFlag::KickerGoal), scored);
            // A scored ball must have dropped to the ground inside the goal by now, not merely
            // have crossed the line.
            EXPECT_EQ(PITCH_ingoal(end, ball.position) && ball.position.y == 0, scored);
            // Only shots against the post or the bar are expected to add one here; those that miss
            // outright leave the count alone.
            EXPECT_EQ(striker.team->attributes().shotswide - missesBefore, woodwork ? 1u : 0u);
        }
    }
}

// Sweeps 2 ends, 9 starting points, 13 widths, 6 heights and 3 speeds, 4212 shots in all, to look
// for a combination that slips through the net between two steps.
TEST_F(Goals, NeverLetAScoredBallThroughTheNet) {
    int scored = 0;
    int backOutOfMouth = 0;
    for (const int end : {0, 1}) {
        for (int32_t fromX = -1200; fromX <= 1200; fromX += 300) {
            for (int32_t x = -210; x <= 210; x += 35) {
                for (int32_t y = 0; y <= 135; y += 27) {
                    for (const int32_t speed : {12, 20, 30}) {
                        BALL_place(atEnd(end, {fromX, 0, -400}));
                        KICK_flightspeed(nullptr, atEnd(end, {x, y, 0}), speed << 16, 0, StrikeKind::Shot);
                        if (!fly(500).has(PathFlag::Goal)) continue;
                        ++scored;
                        // A ball may bounce back out over the line on to the pitch, which is no
                        // leak. What must not happen is a scored ball at rest beyond the line but
                        // outside the goal.
                        const bool rebounded = std::abs(ball.position.z) < pitch.halflength;
                        backOutOfMouth += rebounded;
                        EXPECT_TRUE(PITCH_ingoal(end, ball.position) || rebounded)
                            << "from " << fromX << " to " << x << ", " << y << " at " << speed << " rests at "
                            << ball.position.x << ", " << ball.position.y << ", " << ball.position.z;
                    }
                }
            }
        }
    }
    // Shots that don't score are skipped, so without this floor the sweep could pass having
    // checked almost nothing.
    EXPECT_GT(scored, 3000);
    // Caps the excuse made above at one in twenty: with 3001 goals, fewer than 150 may come back
    // out.
    EXPECT_LT(backOutOfMouth, scored / 20);
}

TEST_F(Goals, HoldARollingBallFromEitherSideOfTheBackNet) {
    for (int32_t speed = 6; speed <= 30; ++speed) {
        SCOPED_TRACE(speed);
        launchFrom(atEnd(1, {0, 0, -60}), {0, 0, speed << 16});
        EXPECT_TRUE(fly(400).has(PathFlag::Goal));
        EXPECT_TRUE(PITCH_ingoal(1, ball.position));

        // The same speeds from behind the net, rolling towards the pitch. The ball must neither
        // score nor get past the inner face of the net at ground level.
        launchFrom(atEnd(1, {0, 0, 220}), {0, 0, -speed << 16});
        EXPECT_FALSE(fly(400).has(PathFlag::Goal));
        EXPECT_GE(ball.position16.z, goalshape.netbottominner);
    }
}

namespace {

// A ball that some net holds, somewhere in the goal at the far end.
void holdInNet(NetPart part, const Vec3& position, const Vec3& velocity, const Vec3& anchor) {
    // Placing the ball comes first, so that the net state written below is what the next physics
    // call finds.
    BALL_place({});
    BallPath& path = ball.path;
    path.netmode = NetMode::Inside;
    path.netkind = part;
    path.netentry = path.frontposition = position;
    path.frontvelocity = velocity;
    path.netanchor = anchor;
}

// The depth behind the line at the far end as a 16-bit fixed-point z, for state that is written
// straight into the path; atEnd gives whole units instead.
int32_t lineOffset(double depth) {
    return (pitch.halflength << 16) + fixed(depth);
}

}  // namespace

// The sagging roof is an ellipse on its front and back edges: a ball pressing into it comes back off the normal that
// halves the angle between the two edges, keeping 0.98 of a press slower than 2 a tick and 0.3 of a harder one, and
// settles once it barely moves.
TEST_F(Goals, BounceABallOffTheSaggingRoofAsOffAnEllipse) {
    const double up = 155 - 120;
    const double toFront = -20;
    const double toBack = (goalshape.nettopouter - lineOffset(20)) / 65536.0;
    // Both angles are measured from the vertical, to the front edge 20 ahead of the ball and to
    // the back edge behind it, each 35 above it. Their mean is the direction of the normal.
    const double normal = (std::atan2(toFront, up) + std::atan2(toBack, up)) / 2;
    constexpr struct {
        const char* name;
        double down;
        double kept;
    } kPresses[] = {{"gently", 1.5, 0.98},
                    {"just under 2 is still gentle", 1.99, 0.98},
                    {"at 2 it is hard", 2, 0.3},
                    {"hard", 4, 0.3}};
    for (const auto& press : kPresses) {
        SCOPED_TRACE(press.name);
        const Vec3 under{0, fixed(120), lineOffset(20)};
        holdInNet(NetPart::RoofOutside, under, {0, fixed(-press.down), 0}, under);
        BALL_netmotion();
        const Vec3& velocity = ball.path.frontvelocity;
        // The ball comes straight down, so reflecting it off a normal tilted by some angle sends
        // it up at twice that angle.
        EXPECT_NEAR(std::atan2(velocity.z, velocity.y), 2 * normal, 0.02);
        EXPECT_NEAR(std::hypot(velocity.y, velocity.z) / 65536, press.down * press.kept, 0.02);
    }
    const Vec3 under{0, fixed(120), lineOffset(20)};
    // A press of 0x146 is about 0.005 a tick. The ball settles although it still slides sideways
    // at 2, and that sideways speed goes as well.
    holdInNet(NetPart::RoofOutside, under, {fixed(2), -0x146, 0}, under);
    BALL_netmotion();
    EXPECT_EQ(ball.path.frontvelocity, (Vec3{0, 12124, 0})) << "only this step's gravity to take away";
}

TEST_F(Goals, PullABallBackIntoTheNetNoFasterThanSixteen) {
    const Vec3 anchor{0, 0, lineOffset(60)};
    // Three quarters of either speed is still over 16, namely 16.5 and 22.5, so it is the limit
    // that decides the result and not the damping.
    for (const double speed : {22.0, 30.0}) {
        SCOPED_TRACE(speed);
        holdInNet(NetPart::BackInside, {0, fixed(20), lineOffset(100)}, {fixed(speed), 0, 0}, anchor);
        BALL_netmotion();
        const Vec3& velocity = ball.path.frontvelocity;
        // Measured with 8 fractional bits, since the square of 16 << 16 is 2 to the 40th and would
        // not fit 32 bits.
        EXPECT_NEAR(vectorlength(velocity.x >> 8, velocity.z >> 8), 16 << 8, 3);
    }
    // A slow ball is only damped, 8 to three quarters, and drawn towards where the net holds it: 20 above and 40 in
    // front of it, a whole distance of 44 (the root of 2000, truncated), so by 0.8 / 44 of each.
    holdInNet(NetPart::BackInside, {0, fixed(20), lineOffset(100)}, {fixed(8), 0, 0}, anchor);
    BALL_netmotion();
    EXPECT_EQ(ball.path.frontvelocity.x, fixed(6));
    EXPECT_NEAR(ball.path.frontvelocity.y / 65536.0, -20 * 0.8 / 44, 0.002);
    EXPECT_NEAR(ball.path.frontvelocity.z / 65536.0, -40 * 0.8 / 44, 0.002);
}

TEST_F(Goals, ForgetANetSixtyStepsAfterLeavingIt) {
    // Far from both goals and at 1 a step, the ball covers about 60 at most, so it can't touch a
    // net and restart the countdown.
    launchFrom({600, 0, 0}, fixed(1, 0, 0));
    BallPath& path = ball.path;
    path.netmode = NetMode::Leaving;
    path.netcountdown = 60;
    path.frontflags = {};
    path.frontflags.set(pathFlagOf(NetPart::BackInside));
    BALL_predict(59);
    EXPECT_EQ(path.netmode, NetMode::Leaving);
    // While the countdown runs, the newest entry still names the net the ball came from, yet no
    // longer says that it is in it.
    EXPECT_TRUE(path.entries[path.lastindex].entryflags.has(pathFlagOf(NetPart::BackInside)));
    EXPECT_FALSE(path.entries[path.lastindex].entryflags.has(PathFlag::InNet));
    BALL_predict(1);
    EXPECT_EQ(path.netmode, NetMode::Free);
    EXPECT_EQ(path.netkind, NetPart::None);
}

// A ball that has been out over a line still scores when it comes back into the mouth within 10 steps, but not later;
// nor once it has met the stadium, nor twice in one flight.
TEST_F(Goals, CountABallBackFromOverTheLineOnlySoon) {
    constexpr int32_t kNow = 40;
    // The marks are the steps at which things happened, or kNoStep. At step 40 a ball that left at
    // 31 is 9 steps back and scores; one that left at 30 is 10 back and doesn't. The stadium case
    // left at 38, soon enough by itself, so only the stadium rules it out.
    const struct {
        const char* name;
        int32_t leftPitch;
        int32_t stadium;
        int32_t goal;
        bool scores;
    } kCases[] = {
        {"straight in", kNoStep, kNoStep, kNoStep, true},
        {"back within 10 steps", kNow - 9, kNoStep, kNoStep, true},
        {"back after 10 steps", kNow - 10, kNoStep, kNoStep, false},
        {"off the stadium", kNow - 2, kNow - 1, kNoStep, false},
        {"scored already", kNoStep, kNoStep, kNow - 5, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BALL_place({0, 20, pitch.halflength + 20});
        BallPath& path = ball.path;
        path.step = kNow;
        path.marks.leftPitch = c.leftPitch;
        path.marks.stadium = c.stadium;
        path.marks.goal = c.goal;
        // A fresh entry, so a goal flag on it can only come from the call below.
        PathEntry entry;
        BALL_goalcheck(entry);
        EXPECT_EQ(entry.entryflags.has(PathFlag::Goal), c.scores);
        // A refused goal must leave the mark as it was: the ball that scored at step 35 keeps 35
        // and doesn't move to 40.
        EXPECT_EQ(path.marks.goal, c.scores ? kNow : c.goal);
    }
}

TEST_F(Goals, LetGoOfABallThatMeetsTheNetFromOutside) {
    // Hides the table of the same name at the top; these rows name the exact part of the net to be
    // met.
    const struct {
        const char* name;
        Vec3 from;
        Vec3 at;
        int32_t steps;
        NetPart part;
    } kShots[] = {
        {"into the side net", {900, 0, -200}, {236, 30, 60}, 28, NetPart::SameSideOutside},
        {"into the back of the net", {0, 0, 400}, {0, 30, 100}, 40, NetPart::BackOutside},
    };
    for (const auto& shot : kShots) {
        SCOPED_TRACE(shot.name);
        BALL_place(atEnd(1, shot.from));
        KICK_flightsteps(nullptr, atEnd(1, shot.at), shot.steps, 0, StrikeKind::Shot);
        // The net holds the ball for as long as it presses into it, and then lets it go.
        int tick = 0;
        while (tick < 100 && !fly(1).has(pathFlagOf(shot.part))) ++tick;
        // Starts at one because the step that met the net has already been flown.
        int heldTicks = 1;
        while (fly(1).has(PathFlag::InNet)) ++heldTicks;
        EXPECT_GE(heldTicks, 3);
        fly(100);
        EXPECT_EQ(ball.path.netmode, NetMode::Free);
        // Either direction will do, as one ball comes off the side and the other off the back; 20
        // clear of the net shows it isn't still leaning there.
        const bool outside = std::abs(ball.position.x) > (goalshape.outerWidth >> 16) + 20 ||
                             ball.position.z > (goalshape.netbottomouter >> 16) + 20;
        EXPECT_TRUE(outside) << ball.position.x << ", " << ball.position.z;
    }
}

TEST_F(Goals, HoldABallInAnUprightNetToo) {
    pitch.netrise = pitch.goaldepth;
    // goalshape is worked out from pitch, so it has to be computed again after the change above.
    // With the rise equal to the depth, top and bottom lie equally deep, the inner face 5 in front
    // of the net and the outer 5 behind.
    BALL_netgeometry();
    const int32_t back = (pitch.halflength + pitch.goaldepth) << 16;
    EXPECT_EQ(goalshape.netbottominner, back - fixed(5));
    EXPECT_EQ(goalshape.nettopinner, back - fixed(5));
    EXPECT_EQ(goalshape.netbottomouter, back + fixed(5));
    for (const int32_t height : {0, 60, 130}) {
        SCOPED_TRACE(height);
        BALL_place(atEnd(1, {0, 0, -300}));
        // Aimed at the back net itself rather than at the line, to strike it low, halfway and
        // high.
        KICK_flightspeed(nullptr, atEnd(1, {0, height, pitch.goaldepth}), fixed(25), 0, StrikeKind::Shot);
        EXPECT_TRUE(fly(400).has(PathFlag::Goal));
        EXPECT_TRUE(PITCH_ingoal(1, ball.position));
    }
}
