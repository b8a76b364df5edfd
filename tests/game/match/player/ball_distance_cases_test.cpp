// At the other team's free kick a player keeps the required distance: a run target inside the circle round the
// restart spot, or a run through it, is replaced by a point just outside it. Worked out by hand from the rules.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/player/actions.h"
#include "game/match/player/offside.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The free kick is on the centre line of the pitch at z = 1000; at a free kick the distance r is 480, so an escape
// point lies r + 16 = 496 from the spot.
const Vec3 kSpot{0, 0, 1000};

class BallDistance : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    static int32_t octagonal(int32_t dx, int32_t dz) {
        const int32_t ax = std::abs(dx);
        const int32_t az = std::abs(dz);
        return ax + az - (ax < az ? ax : az) / 2;
    }

    // Team 0's number 7 stands at `at` with his run target at `target`; the restart is the other team's.
    static MatchPlayer& standing(const Vec3& at, const Vec3& target) {
        MatchPlayer& who = player(0, 7);
        PLAYER_setaction(who, ACT_STAND);
        who.mover.pos = at;
        who.mover.target = target;
        who.mover.flags = 0;
        const int32_t tx = target.x - at.x;
        const int32_t tz = target.z - at.z;
        who.mover.toTarget = PlanarVector{octagonal(tx, tz), tx, tz, 0};
        const int32_t bx = kSpot.x - at.x;
        const int32_t bz = kSpot.z - at.z;
        who.mover.toBall = PlanarVector{octagonal(bx, bz), bx, bz, 512};
        who.mover.ballAngle = 512;  // the spot is straight down the pitch from him in every row
        return who;
    }
};

TEST_F(BallDistance, PlayerKeepsClearOfTheOtherTeamsFreeKick) {
    struct Row {
        const char* name;
        Vec3 at;
        Vec3 target;
        int restartTeam;
        bool distanceOn;
        bool sequence;  // a restart sequence runs: r = 512
        bool inWall;
        Vec3 expected;
    };
    const bool on = true;
    const bool off = false;
    const Row rows[] = {
        // He is 300 from the spot, the ball straight behind him (h = 512). His target is 100 out from the spot,
        // straight away from the ball as he sees it (l = 0, and h + 512 = 0): the escape point is along l.
        {"target inside the circle moves out behind him", {0, 0, 1300}, {0, 0, 1100}, 1, on, off, off, {0, 0, 1496}},
        {"a restart sequence adds 32", {0, 0, 1300}, {0, 0, 1100}, 1, on, on, off, {0, 0, 1528}},
        // 623 from the spot is below r + 144 = 624; at 624 he is left alone.
        {"623 from the spot he is kept clear", {0, 0, 1623}, {0, 0, 1100}, 1, on, off, off, {0, 0, 1496}},
        {"624 from the spot he is left alone", {0, 0, 1624}, {0, 0, 1100}, 1, on, off, off, {0, 0, 1100}},
        {"his own team's free kick", {0, 0, 1300}, {0, 0, 1100}, 0, on, off, off, {0, 0, 1100}},
        {"no distance to keep", {0, 0, 1300}, {0, 0, 1100}, 1, off, off, off, {0, 0, 1100}},
        {"a player in the wall", {0, 0, 1300}, {0, 0, 1100}, 1, on, off, on, {0, 0, 1100}},
        // Target 300 to the side of the spot: l = 256, 256 off straight-away, so a side is chosen by the sign of
        // l - h + 512 = 256 > 0: h - 484 = 28. 496 at angle 28: x = 496 sin 9.84 deg = 85, z = 1000 + 489.
        {"target to the right goes out to the right", {0, 0, 1300}, {300, 0, 1000}, 1, on, off, off, {85, 0, 1489}},
        // l = 768: l - h + 512 wraps to -256, not above 0: h - 540 = -28.
        {"target to the left goes out to the left", {0, 0, 1300}, {-300, 0, 1000}, 1, on, off, off, {-85, 0, 1489}},
        // From 550 away the circle spans g = asin(480 / 550) = 61 deg = 173 either side of the ball's direction.
        // A target 600 beyond the spot, through the circle (a = 512): l = 512, h - 540 = -28 as above.
        {"a run through the circle goes round it", {0, 0, 1550}, {0, 0, 400}, 1, on, off, off, {-85, 0, 1489}},
        // A target 700 away across the pitch (a = 256) does not cross the circle.
        {"a run that misses the circle is left", {0, 0, 1550}, {700, 0, 1550}, 1, on, off, off, {700, 0, 1550}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        enginestate.playstate = PlayState::FreeKick;
        enginestate.playstateteam = row.restartTeam;
        row.distanceOn ? enginestate.flags.set(EngineFlag::KeepDistance)
                       : enginestate.flags.clear(EngineFlag::KeepDistance);
        row.sequence ? enginestate.flags.set(EngineFlag::SequenceRunning)
                     : enginestate.flags.clear(EngineFlag::SequenceRunning);
        ball.restartspot = kSpot;
        ball.position = kSpot;
        MatchPlayer& who = standing(row.at, row.target);
        if (row.inWall) PLAYER_setaction(who, ACT_WALL);

        PLAYER_keepdistance(who);

        EXPECT_NEAR(who.mover.target.x, row.expected.x, 2);  // the point at an angle is read off the sine table
        EXPECT_NEAR(who.mover.target.z, row.expected.z, 2);
    }
}

}  // namespace
