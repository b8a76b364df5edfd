// A loose ball meets the players in its way, and the angle helpers that steer around them: each row a case worked
// out by hand from the rules.
#include <gtest/gtest.h>

#include <cmath>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/deflection.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/motion/player_mover.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct AngleRow {
    const char* name;
    int32_t ratio;  // 16.16
    int32_t angle;
};

// Entry i of the table is round(asin(i / 512) * 512 / pi): 256 -> 85, 257 -> 86, 500 -> 221, 511 -> 246.
TEST(ArcSine, ReadsTheNearerTableEntryAndInterpolatesNearOne) {
    const AngleRow rows[] = {
        {"nothing", 0, 0},
        {"a half is a twelfth of a turn", 32768, 85},
        {"just short of the midpoint stays on the lower entry", 32768 + 63, 85},
        {"the midpoint rounds to the next entry", 32768 + 64, 86},
        {"a negative half", -32768, -85},
        {"a negative midpoint rounds away from nothing too", -32768 - 64, -86},
        {"the last tabled value", 64000, 221},
        // 511 * 128 + 64: half way from entry 511 (246) to a quarter turn (256).
        {"half way between the last entry and a quarter turn", 65472, 251},
        {"one is a quarter turn", 65536, 256},
        {"above one is still a quarter turn", 70000, 256},
        {"minus one", -65536, -256},
    };
    for (const AngleRow& row : rows) EXPECT_EQ(arcsin(row.ratio), row.angle) << row.name;
}

TEST(ArcCosine, IsAQuarterTurnLessTheArcSine) {
    const AngleRow rows[] = {
        {"nothing is a quarter turn", 0, 256},
        {"a half", 32768, 256 - 85},
        {"one", 65536, 0},
        {"minus one is half a turn", -65536, 512},
    };
    for (const AngleRow& row : rows) EXPECT_EQ(arccos(row.ratio), row.angle) << row.name;
}

TEST(ArcSineOfARatio, SaturatesBeyondTheHypotenuse) {
    struct Row {
        const char* name;
        int32_t opposite;
        int32_t hypotenuse;
        int32_t angle;
    };
    const Row rows[] = {
        {"equal sides", 54, 54, 256},
        {"longer than the hypotenuse", 55, 54, 256},
        {"a negative hypotenuse", 54, -60, -256},
        {"minus the hypotenuse", -54, 54, -256},
        {"half the hypotenuse", 54, 108, 85},
        {"half a negative side", -27, 54, -85},
        {"no side", 0, 54, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(arcsinratio(row.opposite, row.hypotenuse), row.angle) << row.name;
}

class PassingPlayers : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
};

TEST_F(PassingPlayers, TheLockOutNeverMovesBack) {
    matchclock.ticks = 1000;
    enginestate.deflectionLockout = 0;
    EXPECT_EQ(ENG_lockdeflections(10), 1010u);
    EXPECT_EQ(enginestate.deflectionLockout, 1010u);
    EXPECT_EQ(ENG_lockdeflections(5), 1005u) << "the time of these ticks is returned";
    EXPECT_EQ(enginestate.deflectionLockout, 1010u) << "but the later lock-out stays";
    EXPECT_EQ(ENG_lockdeflections(20), 1020u);
    EXPECT_EQ(enginestate.deflectionLockout, 1020u);
}

// A ball rolling at a player who stands still, checked against his body; one thing changed in each row.
TEST_F(PassingPlayers, ALooseBallComingAtHimBouncesOffHisBody) {
    struct Row {
        const char* name;
        int32_t height = 0;
        int32_t distance = 10;  // whole units in front of him
        int32_t previousDistance = 30;
        bool heldByTeamMate = false;
        bool lockedOut = false;
        bool still = false;
        ActionId action = ACT_STAND;
        bool down = false;
        // The pass under way: 0 none, 1 to a team-mate of his, 2 to a rival, 3 to himself, and 4 none, but he is
        // his side's pass target all the same.
        int receiver = 0;
        bool kicker = false;
        bool sweeping = false;
        Vec3 standing{};  // where a sweeping goalkeeper stands; his side defends +z
        bool deflected = true;
    };
    const Row rows[] = {
        {.name = "on the ground at his feet"},
        {.name = "at waist height", .height = 114},
        {.name = "over his head", .height = 115, .deflected = false},
        {.name = "touching him", .distance = 20},
        {.name = "just out of his reach", .distance = 21, .deflected = false},
        {.name = "not coming nearer", .previousDistance = 10, .deflected = false},
        {.name = "a held ball", .heldByTeamMate = true, .deflected = false},
        {.name = "while deflections are locked out", .lockedOut = true, .deflected = false},
        {.name = "a ball that does not move", .still = true, .deflected = false},
        {.name = "a player receiving it", .action = ACT_RECEIVE, .deflected = false},
        {.name = "a player with no action", .action = ACT_NONE, .deflected = false},
        {.name = "a goalkeeper claiming it", .action = ACT_KEEPER_CLAIM, .deflected = false},
        {.name = "over a player on the ground", .height = 29, .down = true, .deflected = false},
        {.name = "at a player on the ground", .height = 28, .down = true},
        {.name = "a pass to his team-mate", .receiver = 1, .deflected = false},
        {.name = "a pass to a rival", .receiver = 2},
        {.name = "a pass to him", .receiver = 3, .deflected = false},
        {.name = "he is his side's pass target with no pass under way", .receiver = 4, .deflected = false},
        {.name = "a goalkeeper sweeping outside his area", .sweeping = true, .deflected = false},
        {.name = "a goalkeeper sweeping in his own area", .sweeping = true, .standing = {0, 0, 2300}},
        {.name = "a goalkeeper sweeping in the other area",
         .sweeping = true,
         .standing = {0, 0, -2300},
         .deflected = false},
        {.name = "his own kick", .kicker = true, .deflected = false},
    };
    for (const Row& row : rows) {
        startOpenPlay();
        MatchPlayer& p = player(1, 5);
        MatchPlayer& mate = player(1, 6);
        for (MatchTeam& team : matchteams) team.passTarget = nullptr;
        enginestate.lastplayer = nullptr;
        ASSERT_EQ(p.team->side, 1);
        if (row.sweeping) p.mover.pos = row.standing;
        const Vec3 at = p.pos();
        BALL_place({at.x, row.height, at.z + row.distance});
        BALL_launch(row.still ? Vec3{} : Vec3{0, 0, -0x20000}, 0);
        ball.kicker = nullptr;
        if (row.heldByTeamMate) BALL_takepossession(mate, true);
        enginestate.deflectionLockout = row.lockedOut ? matchclock.ticks + 10 : 0;
        p.action = row.sweeping ? ACT_KEEPER_SWEEP : row.action;
        if (row.down) p.playerflags.set(PlayerFlag::Down);
        MatchPlayer* receivers[] = {nullptr, &mate, &player(0, 6), &p, nullptr};
        enginestate.lastplayer = receivers[row.receiver];
        if (row.receiver == 3 || row.receiver == 4) p.team->passTarget = &p;
        if (row.receiver == 2) player(0, 6).team->passTarget = &player(0, 6);
        if (row.kicker) ball.kicker = &p;
        p.mover.toBall.length = row.distance;
        p.mover.previousBallDistance = row.previousDistance;
        const int32_t launches = ball.launchcount;
        EXPECT_EQ(BALL_strikesplayer(p, DeflectionTest::Body), row.deflected) << row.name;
        EXPECT_EQ(ball.launchcount != launches, row.deflected) << row.name << ": a bounce sends the ball off afresh";
        if (row.deflected) {
            EXPECT_EQ(ball.holder, nullptr) << row.name << ": he lets it go at once";
            EXPECT_EQ(ball.kickvalue, KickValue::Rebound) << row.name;
            EXPECT_EQ(ball.lastholder, &p) << row.name << ": he touched it last";
            EXPECT_EQ(enginestate.lastplayer, nullptr) << row.name << ": the pass is over";
            EXPECT_EQ(matchteams[0].passTarget, nullptr) << row.name;
            EXPECT_EQ(matchteams[1].passTarget, nullptr) << row.name;
            // Back the way it came, within a quarter turn, at no more than 0.4 of its speed and 2 more.
            EXPECT_GE(ball.velocity.z, 0) << row.name;
            EXPECT_LE(std::hypot(double(ball.velocity.x), double(ball.velocity.z)), 0x20000 * 0.4 + 0x20000 + 1)
                << row.name;
        }
    }
}

// The player whose tick runs stands at (1500, -500) of his own half and runs at 2 units a tick; everybody else is far
// away unless the row puts one rival, or a rival and a team-mate, near him. The ball lies beside him, and is aimed
// where it lies unless the row says otherwise. His own side is looked at first; a block must be strictly wider to
// take over.
TEST_F(PassingPlayers, ARunningPlayerSteersAroundThoseInHisWay) {
    struct Row {
        const char* name;
        bool current = true;
        PlayState state = PlayState::InPlay;
        int32_t speed = 0x20000;
        Vec3 target;
        bool rival = false;
        Vec3 rivalAt;
        bool runThere = false;
        bool obstacle = false;
        int32_t pointX = 0, pointZ = 0;
        int32_t slack = 0;
        bool mate = false;
        Vec3 mateAt;
        bool mateObstacle = false;
        int32_t apex = 0;
        int32_t ballHeight = 0;
        Vec3 aim{1520, 0, -480};
        Vec3 lowDrop{1520, 0, -480};
    };
    // A rival 100 ahead on his way, as in "a rival on his way", and where that makes him turn.
    const Vec3 ahead{1500, 0, -400};
    const Vec3 farAim{1500, 0, 100};  // 600 from him
    constexpr int32_t kRoundX = 1538, kRoundZ = -341;
    const Row rows[] = {
        {.name = "no player's tick is running", .current = false, .target = {1500, 0, -200}},
        {.name = "standing still",
         .speed = 0xFFFF,
         .target = {1500, 0, -400},
         .rival = true,
         .rivalAt = {1500, 0, -390}},
        {.name = "nobody in the way", .target = {1500, 0, -200}, .pointX = 1500, .pointZ = -200},
        // Within 54 of his target: 38 short of the rival, on his side.
        {.name = "a rival standing on his target",
         .target = {1500, 0, -400},
         .rival = true,
         .rivalAt = {1500, 0, -390},
         .runThere = true,
         .obstacle = true,
         .pointX = 1500,
         .pointZ = -428},
        // 100 ahead on his way: asin(54 / 100) is entry 276 = 93; he turns towards 70 from the rival at angle 93,
        // (70 sin, 70 cos) = (37.8, 58.9).
        {.name = "a rival on his way",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = {1500, 0, -400},
         .obstacle = true,
         .pointX = 1538,
         .pointZ = -341,
         .slack = 1},
        // asin(54 / 134) is entry 206 = 67: 70 from him at 67 is (28.0, 69.8).
        {.name = "a rival 134 away is looked at",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = {1500, 0, -366},
         .obstacle = true,
         .pointX = 1528,
         .pointZ = -302,
         .slack = 1},
        // 10 to the right of his way, 100 ahead: at angle 16, 105 away, asin(54 / 105) = 88; his way lies left of
        // the rival, so he turns towards 16 - 88 = -72: (-29.9, 63.3) from the rival.
        {.name = "a rival just right of his way is passed on the left",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = {1510, 0, -400},
         .obstacle = true,
         .pointX = 1480,
         .pointZ = -337,
         .slack = 1},
        {.name = "the ball aimed 576 from him",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = ahead,
         .obstacle = true,
         .pointX = kRoundX,
         .pointZ = kRoundZ,
         .slack = 1,
         .aim = {1500, 0, 76}},
        {.name = "the ball aimed 577 from him",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = ahead,
         .pointX = 1500,
         .pointZ = 500,
         .aim = {1500, 0, 77}},
        // No higher than 114 the ball counts where it is aimed, higher where it comes low again.
        {.name = "a ball at 114 aimed near him",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = ahead,
         .obstacle = true,
         .pointX = kRoundX,
         .pointZ = kRoundZ,
         .slack = 1,
         .apex = 114,
         .lowDrop = farAim},
        {.name = "a ball at 114 aimed far from him",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = ahead,
         .pointX = 1500,
         .pointZ = 500,
         .apex = 114,
         .aim = farAim},
        {.name = "a ball at 115 coming low far from him",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = ahead,
         .pointX = 1500,
         .pointZ = 500,
         .apex = 115,
         .lowDrop = farAim},
        {.name = "a ball at 115 coming low near him",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = ahead,
         .obstacle = true,
         .pointX = kRoundX,
         .pointZ = kRoundZ,
         .slack = 1,
         .apex = 115,
         .aim = farAim},
        {.name = "a ball 115 high now counts where it comes low",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = ahead,
         .pointX = 1500,
         .pointZ = 500,
         .ballHeight = 115,
         .lowDrop = farAim},
        // A team-mate 100 beside him is a quarter turn off his way: no block. The rival 108 ahead: asin(54 / 108) is
        // entry 256 = 85, and 70 from the rival at 85 is (34.9, 60.7).
        {.name = "a team-mate beside him blocks nothing, the rival ahead does",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = {1500, 0, -392},
         .obstacle = true,
         .pointX = 1535,
         .pointZ = -331,
         .slack = 1,
         .mate = true,
         .mateAt = {1600, 0, -500}},
        {.name = "the nearer rival blocks more than the team-mate farther on",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = ahead,
         .obstacle = true,
         .pointX = kRoundX,
         .pointZ = kRoundZ,
         .slack = 1,
         .mate = true,
         .mateAt = {1500, 0, -370}},
        {.name = "the nearer team-mate blocks more than the rival farther on",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = {1500, 0, -370},
         .pointX = kRoundX,
         .pointZ = kRoundZ,
         .slack = 1,
         .mate = true,
         .mateAt = ahead,
         .mateObstacle = true},
        // Both 113 away, 15 either side of his way: asin(54 / 113) = 81 each. The team-mate, on the left, is looked
        // at first; he turns right of him, to -15 + 81 = 66: (27.5, 64.4) from him.
        {.name = "as wide a block: the team-mate, looked at first",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = {1510, 0, -392},
         .pointX = 1518,
         .pointZ = -328,
         .slack = 1,
         .mate = true,
         .mateAt = {1490, 0, -392},
         .mateObstacle = true},
        {.name = "a team-mate and a rival either side of him block nothing",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = {1400, 0, -500},
         .pointX = 1500,
         .pointZ = 500,
         .mate = true,
         .mateAt = {1600, 0, -500}},
        // On his target already: a team-mate 100 ahead blocks nothing, and the rival 30 across, within 54 of the
        // target, still stops him 38 short of himself.
        {.name = "on his target, a team-mate first in the search does not end it",
         .target = {1500, 0, -500},
         .rival = true,
         .rivalAt = {1530, 0, -500},
         .runThere = true,
         .obstacle = true,
         .pointX = 1492,
         .pointZ = -500,
         .mate = true,
         .mateAt = {1500, 0, -400}},
        {.name = "a rival 135 away is not looked at",
         .target = {1500, 0, 500},
         .rival = true,
         .rivalAt = {1500, 0, -365},
         .pointX = 1500,
         .pointZ = 500},
        // At a kick-off he stays 32 inside his own half.
        {.name = "a kick-off keeps him in his own half",
         .state = PlayState::KickOff,
         .target = {1500, 0, 100},
         .runThere = true,
         .pointX = 1500,
         .pointZ = -32},
        {.name = "a kick-off with him well in his half",
         .state = PlayState::KickOff,
         .target = {1500, 0, -100},
         .pointX = 1500,
         .pointZ = -100},
    };
    for (const Row& row : rows) {
        startOpenPlay();
        enginestate.playstate = row.state;
        MatchPlayer& d = player(0, 5);
        ASSERT_EQ(d.team->side, 0);
        MatchPlayer& rival = player(1, 5);
        MatchPlayer& mate = player(0, 6);
        int spread = 0;
        for (MatchPlayer& each : matchplayers) {
            if (&each == &d) continue;
            each.mover.pos = {-1800 + 40 * spread++, 0, 2600};
        }
        d.controlSlot = nullptr;
        d.mover.pos = {1500, 0, -500};
        d.mover.target = row.target;
        d.mover.flags &= ~kMoverWaypointActive;
        d.mover.velocity.length = row.speed;
        // His step keeps the offsets to his target, and his target angle is read from them.
        d.mover.toTarget = vectorbearing(d.pos(), row.target);
        d.mover.flags &= ~kMoverTargetAngleCached;
        d.mover.facing = d.mover.heading = d.mover.desiredFacing = 0;
        if (row.rival) rival.mover.pos = row.rivalAt;
        if (row.mate) mate.mover.pos = row.mateAt;
        BALL_place({1520, row.ballHeight, -480});
        ball.target = row.aim;
        ball.lowdropposition = row.lowDrop;
        ball.apexheight = row.apex;
        clearpaircache();
        enginestate.currentPlayer = row.current ? &d : nullptr;
        const SteeringAdvice advice = PLAYER_steeraround();
        EXPECT_EQ(advice.runThere, row.runThere) << row.name;
        EXPECT_EQ(advice.obstacle, row.mateObstacle ? &mate : row.obstacle ? &rival : nullptr) << row.name;
        if (!row.current || row.speed < 0x10000) continue;
        EXPECT_NEAR(advice.point.x, row.pointX, row.slack) << row.name;
        EXPECT_NEAR(advice.point.z, row.pointZ, row.slack) << row.name;
        EXPECT_EQ(advice.point.y, row.target.y) << row.name;
    }
    enginestate.currentPlayer = nullptr;
}

}  // namespace
