#include "game/match/ballplay/press.h"

#include "game/match/ai/positioning.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/engine/random.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// The defending team 0 presses the holder of team 1, who attacks towards -z.
class Pressing : public BallPlayTest {
protected:
    static MatchPlayer& presser() { return player(0, kStriker); }
    static MatchPlayer& holder() { return player(1, kStriker); }
    static MatchTeam& defenders() { return matchteams[0]; }

    void SetUp() override {
        startStillPlay();
        ASSERT_EQ(defenders().side, 0);
        defenders().markingMode = 1;
        defenders().effortlevel = 0;
        defenders().mentality = MentalityBalanced;
        presser().attributes->skill9 = 7;  // neither eager nor shy
        enginestate.possessionticks = 60;
        enginestate.slowpossessionticks = 0;
    }

    // Only what the scores read: the distance and direction to the ball, the way he runs and how fast.
    static void measure(MatchPlayer& who, int32_t ballDistance, int32_t ballAngle, PlanarVector velocity = {},
                        int32_t heading = 0) {
        who.mover.toBall.length = ballDistance;
        who.mover.ballAngle = ballAngle;
        who.mover.velocity = velocity;
        who.mover.heading = heading;
    }
};

// However deep the holder, the line stays out of the goal area; a presser who already screens the goal from where he
// stands keeps his ground rather than fall back.
TEST_F(Pressing, TakesUpALineBetweenTheGoalAreaAndWhereHeScreensTheGoal) {
    const int32_t deepest = -(pitch.halflength - pitch.goalareadepth);
    presser().line = LineMidfield;
    presser().position = 7;
    standAt(holder(), {0, 0, -(pitch.halflength - 10)});
    standAt(presser(), {600, 0, -400});
    measure(presser(), 2000, 512);
    PRESS_setline(presser(), holder());
    EXPECT_EQ(presser().pressline, deepest);

    standAt(holder(), {0, 0, 600});
    BALL_place(holder().pos());
    enginestate.possessionticks = 0;
    standAt(presser(), {100, 0, 400});
    const struct {
        const char* name;
        int32_t offLine;
        int32_t line;
    } kCases[] = {
        {"on the ball's line to the goal", 0, 400},
        // 85, and a unit for each 16 of the ball's 1000 away.
        {"just inside the angle", 146, 400},
        {"at the angle", 147, 600 - 320},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        measure(presser(), 1000, c.offLine);
        PRESS_setline(presser(), holder());
        EXPECT_EQ(presser().pressline, c.line);
    }
}

// Against a holder in his own third, a presser of a team that does not mark tightly keeps to his place in the
// formation while the possession is young: below 300 ticks of slow possession and 1500 of possession when it marks
// loosely, 180 and 480 at the middle level; past either, or at the tightest level, his line follows the ball.
TEST_F(Pressing, KeepsHisPlaceInTheShapeWhileTheHoldersPossessionIsYoung) {
    const Vec3 deep = {0, 0, pitch.halflength - 600};
    const struct {
        const char* name;
        int32_t marking;
        uint32_t slow;
        uint32_t possession;
        int32_t depth;  // how far he stays off the holder, from the marking level and the possession
        bool keepsShape;
    } kCases[] = {
        {"loose, slow possession just short", 0, 299, 0, 448, true},
        {"loose, slow possession at the limit", 0, 300, 0, 448, false},
        {"loose, possession just short", 0, 0, 1499, 64, true},
        {"loose, possession at the limit", 0, 0, 1500, 64, false},
        {"middle, slow possession just short", 1, 179, 0, 320, true},
        {"middle, slow possession at the limit", 1, 180, 0, 320, false},
        {"middle, possession just short", 1, 0, 479, 128, true},
        {"middle, possession at the limit", 1, 0, 480, 128, false},
        {"tight, at once", 2, 0, 0, 240, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        defenders().markingMode = c.marking;
        enginestate.slowpossessionticks = c.slow;
        enginestate.possessionticks = c.possession;
        standAt(holder(), deep);
        BALL_place(deep);
        standAt(presser(), {0, 0, 0});
        measure(presser(), 2000, 400);  // well off the ball's line to his goal
        presser().pressline = -pitch.halflength;
        const int32_t place = std::min(POS_slottarget(presser()).z, 0);
        ASSERT_LT(place, deep.z - c.depth);
        PRESS_target(presser(), holder(), false);
        EXPECT_EQ(presser().pressline, c.keepsShape ? std::min(deep.z - c.depth, place) : deep.z - c.depth);
    }
}

// Holding off, he hurries to a point 320 or more away (here his screening point, some 550 off) only while the key
// player has left the ball's line to the goal open, by 85 or more. Once his body has turned to run, he keeps running
// forwards while more than 96 from where he is going, and at a hurry slows to a walk only within 64 of it; not yet
// turned, he turns to run only while the ball draws away. The rows that hurry sprint, and a sprint runs forwards
// anyway: starting a sprint sets bit 0 of the flags he presents each tick, the same request as running forwards.
TEST_F(Pressing, HurriesToAFarPointOnlyWhileTheGoalIsOpenAndRunsForwardsUntilNearlyThere) {
    const Vec3 midfield = {400, 0, 0};
    const int32_t onLine = vectordirection({0, 0, -pitch.halflength}, midfield);
    MatchPlayer& key = player(0, 10);
    const struct {
        const char* name;
        bool goalOpen;  // the key player off the ball's line to the goal by 85, else by 84
        bool turned;
        int32_t toTarget;
        int32_t ballGain;  // how much further the ball is than a tick ago
        bool runsForwards;
        bool hurries;
        int32_t toPoint = 0;  // how far he stands from his point, when not where he stands in the other rows
    } kCases[] = {
        {"turned, 97 off", false, true, 97, 0, true, false},
        {"turned, 96 off", false, true, 96, 0, false, false},
        {"turned, 96 off, the ball drawing away", false, true, 96, 1, false, false},
        {"not turned, the ball drawing away", false, false, 200, 1, true, false},
        {"the goal open by 84, not turned, the ball as far as before: he walks", false, false, 550, 0, false, false},
        {"the goal open by 85, not turned, the ball as far as before: he hurries", true, false, 550, 0, true, true},
        {"hurrying, turned, 64 off", true, true, 64, 0, true, true},
        {"hurrying, turned, 63 off: he walks", true, true, 63, 0, true, false},
        {"hurrying, not turned, 63 off", true, false, 63, 0, true, true},
        {"the goal open, his point 320 off: he hurries", true, false, 550, 0, true, true, 320},
        {"the goal open, his point 319 off: he walks", true, false, 550, 0, false, false, 319},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // First where his screening point lies, then, for the rows that say so, he stands that far short of it.
        Vec3 from = {200, 0, -800};
        for (int round = 0; round < (c.toPoint ? 2 : 1); ++round) {
            startStillPlay();
            defenders().markingMode = 1;
            enginestate.possessionticks = 0;  // too soon for a tackle
            BALL_place(midfield);
            BALL_takepossession(standAt(holder(), midfield, kHalfTurn), false);
            standAt(presser(), from);
            standAt(key, {400, 0, -1000});
            defenders().keyPlayer = &key;
            defenders().goalSidePlayer = &presser();
            const int32_t toBall = vectordistance(presser().pos(), midfield);
            measure(presser(), toBall, 300);
            presser().mover.previousBallDistance = toBall - c.ballGain;
            measure(key, 1000, onLine + (c.goalOpen ? 85 : 84));
            presser().pressline = -pitch.halflength;
            PLAYER_setaction(presser(), ACT_PRESS);
            PLAYER_setstep(presser(), 1);
            presser().mover.flags = 0;
            presser().mover.resultFlags = c.turned ? kLocoFaceHeading : 0;
            presser().mover.requestFlags = 0;
            presser().mover.toTarget.length = c.toTarget;

            ACT_PRESS_handler(presser());
            if (c.toPoint && round == 0) {
                const Vec3 point = presser().mover.activeTarget();
                const int32_t way = vectordirection(point, from);
                for (int32_t radius = c.toPoint / 2; radius <= 2 * c.toPoint; ++radius) {
                    from = pointatangle(point, radius, way);
                    if (vectordistance(point, from) == c.toPoint) break;
                }
                continue;
            }
            if (c.toPoint) {
                ASSERT_EQ(vectordistance(presser().pos(), presser().mover.activeTarget()), c.toPoint);
            }
            EXPECT_EQ((presser().mover.requestFlags & kLocoFaceHeading) != 0, c.runsForwards);
            EXPECT_EQ((presser().mover.flags & kMoverWaypointActive) != 0, c.hurries);
        }
    }
}

// A presser who stands still (0.3 a tick or less) chases at his run speed less 1.0; one on the move at his run speed
// less 0.5 and less 4/65536 for each 512th of a turn between his heading and the ball. The meeting is found in whole
// units a tick. Here the holder passes 100 to his side at 3 a tick: at 4 a tick, from the 40th tick he needs 4 (2
// across and 3 along, octagonally), no less at the 41st, so he meets the holder 41 ticks on, 123 along. At 3 a tick he
// could not meet him at all, and runs for the ball, which lies still.
TEST_F(Pressing, APresserChasesAtHisRunSpeedLessWhatHeLosesGettingGoing) {
    constexpr Vec3 kMeets = {0, 0, 123};
    constexpr Vec3 kNever = {};
    const struct {
        const char* name;
        int32_t speed, runSpeed;  // 16.16 a tick
        int32_t heading;          // the ball lies at 256
        Vec3 target;              // from the holder
    } kCases[] = {
        {"standing, running 5.0: at 4", 0, unitsPerTick(5), 256, kMeets},
        {"standing, running 4.5: at 3", 0, unitsPerTick(4.5), 256, kNever},
        {"at 0.3 he is standing: running 4.5, at 3", 0x4CCC, unitsPerTick(4.5), 256, kNever},
        {"just over 0.3 he is moving: running 4.5, at 4", 0x4CCD, unitsPerTick(4.5), 256, kMeets},
        {"moving, heading away from the ball: running 4.5, a touch under 4", unitsPerTick(2), unitsPerTick(4.5), 768,
         kNever},
        {"moving, heading away from the ball: running 4.5 and a touch, at 4", unitsPerTick(2), unitsPerTick(4.5) + 4,
         768, kMeets},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = {100, 0, 400};
        standAt(holder(), at);
        holder().mover.velocity = {unitsPerTick(3), 0, unitsPerTick(3), 0};
        BALL_place(at);
        ball.velocity = {};
        standAt(presser(), {0, 0, 400});
        measure(presser(), vectordistance(presser().pos(), at), 256, {c.speed, 0, c.speed, 0}, c.heading);
        presser().mover.topSpeedB = c.runSpeed;
        const PressTarget target = PRESS_target(presser(), holder(), true);
        EXPECT_EQ(target.point, at + c.target);
    }
}

// Taking up the line is all that he does on his first tick; the tackle that the moment calls for comes on the next.
TEST_F(Pressing, SetsHisLineFirstAndGoesInOnTheNextTick) {
    BALL_place({0, 0, -24});
    BALL_takepossession(standAt(holder(), {}, kHalfTurn), false);
    standAt(presser(), {0, 0, -45});  // close enough for the best score
    advance(11);
    defenders().keyPlayer = &presser();
    enginestate.possessionticks = 60;
    PLAYER_setaction(presser(), ACT_PRESS);

    ACT_PRESS_handler(presser());
    EXPECT_EQ(presser().action, ACT_PRESS);
    EXPECT_EQ(presser().actionstep, 1);
    EXPECT_NE(presser().pressline, 0);

    ASSERT_LT(distanceToBall(presser()), 32);
    ACT_PRESS_handler(presser());
    EXPECT_EQ(presser().action, ACT_CHALLENGE);
}

class Marking : public BallPlayTest {
protected:
    static MatchPlayer& marker() { return player(0, 2); }
    static MatchPlayer& forward() { return player(1, kStriker); }

    void SetUp() override {
        startStillPlay();
        marker().markTarget = &forward();
        marker().mover.toBall = {};
    }
};

// At a restart he lets everybody settle for a moment before he takes up his man; in open play he marks at once.
TEST_F(Marking, TakesUpHisManAtARestartOnceSettled) {
    const struct {
        const char* name;
        PlayState state;
        int32_t ticks;
        bool moves;
    } kCases[] = {
        {"open play, at once", PlayState::InPlay, 0, true},
        {"a free kick, still settling", PlayState::FreeKick, 9, false},
        {"a free kick, settled", PlayState::FreeKick, 10, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(forward(), {0, 0, -1000});
        standAt(marker(), {0, 0, -1200});
        marker().mover.target = marker().pos();
        enginestate.playstate = c.state;
        marker().steptimer = c.ticks;
        ACT_MARK_handler(marker());
        enginestate.playstate = PlayState::InPlay;
        EXPECT_EQ(marker().mover.target != marker().pos(), c.moves);
    }
    // Nor does he go anywhere with nobody to mark.
    marker().markTarget = nullptr;
    marker().mover.target = marker().pos();
    ACT_MARK_handler(marker());
    EXPECT_EQ(marker().mover.target, marker().pos());
}

}  // namespace
