// Which way a player who has just won the ball runs on, where he goes for a ball running to a line, whether he goes
// up for a dropping ball and when a header is jumped: each row a case worked out by hand from the rules, on the
// standard pitch (half width 2040, half length 2832).
#include <gtest/gtest.h>

#include "game/match/ai/ball_decisions.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/player_mover.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class RunningOn : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        ASSERT_EQ(pitch.halfwidth, 2040);
        ASSERT_EQ(pitch.halflength, 2832);
        for (MatchTeam& each : matchteams) {
            each.chaser = nullptr;
            each.teamflags.bits &= ~static_cast<uint32_t>(TeamFlag::WingAttack);
        }
    }
};

// He stands on the centre spot, attacking +z; the rival who chases him stands where the row says.
TEST_F(RunningOn, HeRunsOnPastTheChaser) {
    struct Row {
        const char* name;
        bool chaser;
        int32_t x, z;
        int32_t direction;
        bool byBearing = false;  // x and z then give the chaser's distance and bearing from him
        Vec3 from{};             // where he stands
    };
    const Row rows[] = {
        {"nobody chases: straight at the goal", false, 0, 0, 0},
        // e = 400: asin(128 / 200) = 0.64, entry 328 = 113; straight ahead counts as the negative side.
        {"a chaser straight ahead is passed on the left", true, 0, 400, -113},
        // asin(128 / 1000) is entry 66 = 21, raised to 85.
        {"a far chaser is still passed by 85", true, 0, 2000, -85},
        // e = 100 < 160: 228.
        {"a close chaser is passed wide", true, 0, 100, -228},
        // e = 100 + 100 - 50 = 150 < 160, f = 128, base - f = -128: 128 - 228.
        {"a close chaser to the right", true, 100, 100, -100},
        {"a close chaser to the left", true, -100, 100, 100},
        // base - f = -256, beyond 171: base - 85.
        {"a chaser square on the right turns him only 85", true, 400, 0, -85},
        {"a chaser square on the left", true, -400, 0, 85},
        // 159 ahead is within 160: 228.
        {"a chaser 159 ahead is passed wide", true, 159, 0, -228, true},
        // 160 is not within 160: asin(128 / 80) is beyond one, a quarter turn.
        {"a chaser 160 ahead is passed by a quarter turn", true, 160, 0, -256, true},
        // 362 ahead: asin(128 / 181), a turn of 45 degrees, 128.
        {"a chaser 362 ahead is passed by his own angle", true, 362, 0, -128, true},
        // 171 off the way to the goal is not beyond 171: 171 - 85; 172 is, and turns him only 85 away.
        {"a chaser 171 off on the right is rounded", true, 1000, 171, 86, true},
        {"a chaser 172 off on the right turns him away", true, 1000, 172, -85, true},
        {"a chaser 171 off on the left is rounded", true, 1000, -171, -86, true},
        {"a chaser 172 off on the left turns him away", true, 1000, -172, 85, true},
        // 16 short of the goal line and 16 beside its middle, the middle lies an eighth of a turn across.
        {"just left of the goal's middle he turns in to it", false, 0, 0, 128, false, {-16, 0, 2816}},
        {"just right of the goal's middle he turns in to it", false, 0, 0, -128, false, {16, 0, 2816}},
    };
    MatchPlayer& him = outfieldOf(team(), 3);
    MatchPlayer& chaser = outfieldOf(rivals(), 3);
    for (const Row& row : rows) {
        put(him, row.from.x, row.from.z);
        rivals().chaser = row.chaser ? &chaser : nullptr;
        Vec3 at = row.chaser ? Vec3{row.x, 0, row.z} : Vec3{1500, 0, -1500};  // out of the way when not chasing
        if (row.byBearing) at = pointatangle(him.pos(), row.x, row.z);
        put(chaser, at.x, at.z);
        clearpaircache();
        if (row.byBearing) {
            ASSERT_EQ(foldangle(playerangle(him, chaser)), row.z) << row.name << ": placed where the row says";
        }
        EXPECT_EQ(wrapangle(AI_interceptdirection(him)), row.direction) << row.name;
    }
}

TEST_F(RunningOn, AWingAttackRunsDownTheWing) {
    MatchPlayer& him = outfieldOf(team(), 3);
    team().teamflags.set(TeamFlag::WingAttack);
    // 2040 - 192 = 1848: standing on that line he runs straight up it.
    put(him, 1848, 0);
    clearpaircache();
    EXPECT_EQ(AI_interceptdirection(him), 0) << "on the right";
    put(him, -1848, 0);
    clearpaircache();
    EXPECT_EQ(AI_interceptdirection(him), 0) << "on the left";
    put(him, 0, 0);
    clearpaircache();
    EXPECT_GT(AI_interceptdirection(him), 0) << "from the middle, out to the right wing (x = 0 counts as right)";
    // From (848, 1832) that line at the goal line, (1848, 2832), is 1000 across and 1000 up: an eighth of a turn.
    put(him, 848, 1832);
    clearpaircache();
    EXPECT_EQ(wrapangle(AI_interceptdirection(him)), 128) << "half way out to the wing";
    team().teamflags.bits &= ~static_cast<uint32_t>(TeamFlag::WingAttack);
    clearpaircache();
    const int32_t plain = wrapangle(AI_interceptdirection(him));
    EXPECT_TRUE(plain < 0 && plain > -128) << "without it, 848 in to the middle of the goal and 1000 up: " << plain;
    put(him, 1848, 0);
    clearpaircache();
    EXPECT_LT(AI_interceptdirection(him), 0) << "without it, in to the middle of the goal";
}

TEST_F(RunningOn, TheOtherTeamRunsTheOtherWay) {
    MatchPlayer& him = outfieldOf(rivals(), 3);
    put(him, 0, 0);
    clearpaircache();
    EXPECT_EQ(AI_interceptdirection(him) & 1023, 512);
}

// The ball lies still, so it is not going out; the player's own run target is where he stands unless the row says.
TEST_F(RunningOn, HeGoesBesideABallByTheLine) {
    struct Row {
        const char* name;
        Vec3 ball;
        Vec3 at;
        Vec3 target;  // {0, 1, 0}: where he stands
        bool answer;
        Vec3 point;
    };
    constexpr Vec3 kStands{0, 1, 0};
    const Row rows[] = {
        {"a ball in the middle of the pitch", {0, 0, 0}, {500, 0, 100}, kStands, false, {}},
        {"by the touch line, he already heads there: 16 on",
         {2000, 0, 0},
         {1500, 0, 100},
         kStands,
         true,
         {2016, 0, 16}},
        {"by the touch line, he heads elsewhere: 112 on",
         {2000, 0, 0},
         {1500, 0, 100},
         {1000, 0, 100},
         true,
         {2112, 0, 112}},
        // 50 beyond the ball towards the line: at least 28.
        {"he is already outside the ball", {1950, 0, 0}, {2000, 0, 10}, {1000, 0, 10}, true, {1966, 0, 16}},
        {"by the left touch line", {-2000, 0, 0}, {-1500, 0, -100}, {-1000, 0, -100}, true, {-2112, 0, -112}},
        {"by the goal line", {0, 0, 2780}, {100, 0, 2200}, kStands, true, {16, 0, 2796}},
        {"by the near goal line, from the left",
         {0, 0, -2780},
         {-100, 0, -2200},
         {-100, 0, -1500},
         true,
         {-112, 0, -2892}},
        // x-distance 100 is not more than twice the z-distance 500.
        {"by the touch line, but he comes from up the pitch", {2000, 0, 0}, {1900, 0, 500}, kStands, false, {}},
        // Only the line that he comes at counts: x-distance 500, z-distance 100.
        {"by the corner, coming from inside along the goal line",
         {2000, 0, 2800},
         {1500, 0, 2700},
         kStands,
         true,
         {2016, 0, 2784}},
        // 1912 is the inner edge of the touch line's 128-wide strip, 2704 the goal line's.
        {"on the inner edge of the touch line's strip he simply chases it",
         {1912, 0, 0},
         {1500, 0, 100},
         {},
         false,
         {}},
        {"a unit into the strip he goes beside it", {1913, 0, 0}, {1500, 0, 100}, {}, true, {2025, 0, 112}},
        {"coming exactly twice as far across as along is not coming from inside",
         {1950, 0, 0},
         {1750, 0, 100},
         {},
         false,
         {}},
        {"a unit more than twice as far across is", {1950, 0, 0}, {1749, 0, 100}, {}, true, {2062, 0, 112}},
        // Neither line's approach holds when he comes at the corner as far across as along.
        {"coming at a corner diagonally he simply chases it", {1950, 0, 2750}, {1500, 0, 2300}, {}, false, {}},
        {"by the goal line, heading elsewhere: 112 behind", {0, 0, 2750}, {100, 0, 2300}, {}, true, {112, 0, 2862}},
        // Within 32 of the ball's line across counts 32 itself.
        {"heading 31 across from him he steps 16", {1950, 0, 0}, {1500, 0, 100}, {1531, 0, 100}, true, {1966, 0, 16}},
        {"heading 32 across from him he steps 16", {1950, 0, 0}, {1500, 0, 100}, {1532, 0, 100}, true, {1966, 0, 16}},
        {"heading 33 across from him he steps 112", {1950, 0, 0}, {1500, 0, 100}, {1533, 0, 100}, true, {2062, 0, 112}},
        {"standing 28 outside the ball he steps 16", {1950, 0, 0}, {1978, 0, 10}, {}, true, {1966, 0, 16}},
        {"standing 27 outside the ball he steps 112", {1950, 0, 0}, {1977, 0, 10}, {}, true, {2062, 0, 112}},
    };
    MatchPlayer& him = outfieldOf(team(), 3);
    for (const Row& row : rows) {
        BALL_place(row.ball);
        put(him, row.at.x, row.at.z);
        if (row.target.y != 1) him.mover.target = row.target;
        ball.lastholder = &him;  // his side's ball, so it is never left to run out
        seesTheBall(him);
        clearpaircache();
        const std::optional<LineBallTarget> answer = AI_lineball(him, nullptr);
        ASSERT_EQ(answer.has_value(), row.answer) << row.name;
        if (!answer) continue;
        EXPECT_FALSE(answer->letItRun) << row.name;
        EXPECT_EQ(answer->point.x, row.point.x) << row.name;
        EXPECT_EQ(answer->point.z, row.point.z) << row.name;
    }
}

TEST_F(RunningOn, WithoutARivalHeDoesNotGoUpForIt) {
    MatchPlayer& him = outfieldOf(team(), 3);
    put(him, 0, 0);
    BALL_place({0, 300, 50});
    ball.highdropposition = {0, 0, 50};
    ball.nowstep = 0;
    ball.highdropstep = 200;
    team().markingMode = 0;  // a level that would go up on a draw
    const std::vector<uint32_t> draws = drawsFrom(5, 2);
    EXPECT_FALSE(AI_highballtest(him, nullptr));
    EXPECT_EQ(matchrandom(), draws[0]) << "and draws nothing";
}

// Whether he jumps depends on the ticks to the ball's high drop alone: for the team's runner, who heads at goal by the
// far area, and for a player in his own half who heads it on to a team-mate, which is aimed by offset, not at a point.
TEST_F(RunningOn, AHeaderIsJumpedWithMoreThan25TicksToGo) {
    struct Row {
        const char* name;
        int32_t ticksToDrop;
        bool jumped;
        bool runner = true;
    };
    const Row rows[] = {
        {"24 ticks", 24, false},
        {"25 ticks", 25, false},
        {"26 ticks", 26, true},
        {"a header on, 24 ticks", 24, false, false},
        {"a header on, 25 ticks", 25, false, false},
        {"a header on, 26 ticks", 26, true, false},
    };
    MatchPlayer& him = outfieldOf(team(), 8);
    MatchPlayer& mate = outfieldOf(team(), 9);
    for (const Row& row : rows) {
        const int32_t z = row.runner ? 2000 : -600;
        put(him, 0, z);
        put(mate, -1900, -420);
        team().runner = row.runner ? &him : nullptr;
        team().passTarget = row.runner ? nullptr : &mate;
        BALL_place({0, 200, z + (row.runner ? 0 : 200)});
        ball.highdropposition = {0, 150, z};
        ball.nowstep = 40;
        ball.highdropstep = 40 + row.ticksToDrop;
        seedmatchrandom(3);
        everybodySeesTheBall();
        EXPECT_EQ(AI_headerdecision(him), row.jumped) << row.name;
        EXPECT_EQ(him.pendingstrike.strikeKind, StrikeKind::Header) << row.name;
        if (!row.runner) {
            EXPECT_EQ(him.pendingstrike.aimMode, StrikeAim::Offset) << row.name;
        }
    }
}

// He stands on the centre spot facing +z; the team-mate whom he heads to stands straight ahead. The target is the
// team-mate with a sixteenth of the distance added up the pitch; its length is kept in 80..800. A header that sends
// the ball on behind him can only send it round his back: a team-mate in front is then aimed at from the nearer end
// of the move's window, never straight at him.
TEST_F(RunningOn, AHeaderPassIsReaimedAtTheTeamMate) {
    struct Row {
        const char* name;
        int32_t mateZ;
        KickRoutine routine = KickRoutine::FlightApex;
        bool hasTarget = true;
        bool reaimed = true;
        int32_t targetZ = 0;
        int32_t lofted = 0;  // the header's kick value, when it is lofted
        StrikeTurn turn = TurnStraight;
        int32_t strikeFacing = 0;
        int32_t aimedAngle = 0;  // the way he heads it, when his move holds it off the team-mate
    };
    const Row rows[] = {
        {.name = "1000 away is shortened to 800", .mateZ = 1000, .targetZ = 800},  // 1000 + 62 = 1062
        {.name = "753 away reaches 800", .mateZ = 753, .targetZ = 800},            // 753 + 47
        {.name = "754 away is cut to 800", .mateZ = 754, .targetZ = 800},
        // Lofted, it keeps its flight and is kicked a quarter of its new length, 425 >> 2.
        {.name = "a lofted header is aimed again too", .mateZ = 400, .targetZ = 425, .lofted = 200},
        {.name = "47 away is lengthened to 80", .mateZ = 47, .targetZ = 80},  // 47 + 2 = 49
        {.name = "400 away is left", .mateZ = 400, .targetZ = 425},           // 400 + 25
        {.name = "a header by the other flight routine", .mateZ = 400, .routine = KickRoutine::Vector, .targetZ = 425},
        {.name = "a header by the pass table is left alone",
         .mateZ = 400,
         .routine = KickRoutine::TablePass,
         .reaimed = false},
        {.name = "a header by the flight-speed routine is left alone",
         .mateZ = 400,
         .routine = KickRoutine::FlightSpeed,
         .reaimed = false},
        {.name = "a header by the flight-steps routine is left alone",
         .mateZ = 400,
         .routine = KickRoutine::FlightSteps,
         .reaimed = false},
        {.name = "nobody to head to", .mateZ = 400, .hasTarget = false, .reaimed = false},
        // Behind, facing 100: the window runs from 481 round the back to -281; the team-mate lies at 0, nearer -281.
        {.name = "a header on behind him is held to its window across the back",
         .mateZ = 400,
         .routine = KickRoutine::Vector,
         .targetZ = 425,
         .turn = TurnBehind,
         .strikeFacing = 100,
         .aimedAngle = -281},
    };
    MatchPlayer& him = outfieldOf(team(), 3);
    MatchPlayer& mate = outfieldOf(team(), 5);
    for (const Row& row : rows) {
        put(him, 0, 0);
        put(mate, 0, row.mateZ);
        BALL_place({0, 150, 10});
        everybodySeesTheBall();
        team().passTarget = row.hasTarget ? &mate : nullptr;
        him.pendingstrike = PendingStrike{};
        him.pendingstrike.striker = &him;
        him.pendingstrike.routine = row.routine;
        him.pendingstrike.kickParam = row.lofted;
        him.pendingstrike.target = {7, 7, 7};
        him.pendingstrike.angleClass = row.turn;
        him.pendingstrike.strikeFacing = row.strikeFacing;
        AI_reaimheader(him);
        const PendingStrike& strike = him.pendingstrike;
        if (row.lofted != 0) {
            EXPECT_EQ(strike.vector.length, row.targetZ) << row.name;
            EXPECT_EQ(strike.kickParam, row.targetZ >> 2) << row.name;
            EXPECT_EQ(strike.strikeKind, StrikeKind::Header) << row.name;
            continue;
        }
        if (!row.reaimed) {
            EXPECT_EQ(strike.routine, row.routine) << row.name;
            EXPECT_EQ(strike.target.x, 7) << row.name;
            EXPECT_EQ(strike.target.z, 7) << row.name;
            continue;
        }
        EXPECT_EQ(strike.routine, KickRoutine::FlightSpeed) << row.name;
        EXPECT_EQ(strike.aimMode, StrikeAim::Point) << row.name;
        EXPECT_EQ(strike.target.y, -192) << row.name << ": into the ground";
        if (row.aimedAngle != 0) {
            const Vec3 aimed = strike.target - him.pos();
            EXPECT_NEAR(vectorangle(aimed.x, aimed.z), row.aimedAngle, 1) << row.name;
            EXPECT_NEAR(vectorlength(aimed.x, aimed.z), row.targetZ, 1) << row.name;
        } else {
            EXPECT_EQ(strike.target.x, 0) << row.name;
            EXPECT_EQ(strike.target.z, row.targetZ) << row.name;
        }
        EXPECT_EQ(strike.kickParam, 15 << 16) << row.name << ": 15, as 16.16";
        EXPECT_EQ(strike.strikeKind, StrikeKind::Header) << row.name;
    }
}

// The ball drops in 200 ticks at the point of the row; he and his rival stand on the line through it along z, so that
// their distances to it are exact. The penalty areas start at |z| = 1968 and are 1056 either side of the middle.
TEST_F(RunningOn, HeGoesUpForADroppingBallWhenHeIsNotFarBehindTheRival) {
    struct Row {
        const char* name;
        int32_t dropZ;
        int32_t mine, theirs;  // distances to the drop point
        int32_t ticks = 200;
        bool goes;
        int32_t dropX = 0;
        int32_t spare = -1;  // when set, he stands this much short of his reach in the time left
    };
    const Row rows[] = {
        {.name = "level with the rival", .dropZ = 0, .mine = 100, .theirs = 100, .goes = true},
        {.name = "143 behind the rival", .dropZ = 0, .mine = 243, .theirs = 100, .goes = true},
        {.name = "144 behind the rival", .dropZ = 0, .mine = 244, .theirs = 100, .goes = false},
        {.name = "in his own area, 239 behind", .dropZ = -2300, .mine = 339, .theirs = 100, .goes = true},
        {.name = "in his own area, 240 behind", .dropZ = -2300, .mine = 340, .theirs = 100, .goes = false},
        {.name = "in their area, far behind", .dropZ = 2300, .mine = 500, .theirs = 100, .ticks = 600, .goes = true},
        {.name = "no time to get there", .dropZ = 0, .mine = 100, .theirs = 100, .ticks = 1, .goes = false},
        {.name = "nearer than the rival", .dropZ = 0, .mine = 300, .theirs = 600, .goes = true},
        // The area is 1056 either side of the middle and starts at |z| 1968: outside it the open margin holds.
        {.name = "beside their area, 200 behind",
         .dropZ = 2400,
         .mine = 300,
         .theirs = 100,
         .goes = false,
         .dropX = 1056},
        {.name = "just in front of their area, 200 behind", .dropZ = 1968, .mine = 300, .theirs = 100, .goes = false},
        // He must reach 96 beyond his distance in the time left; the rival is far off.
        {.name = "96 to spare", .dropZ = 0, .mine = 0, .theirs = 2500, .ticks = 100, .goes = true, .spare = 96},
        {.name = "95 to spare", .dropZ = 0, .mine = 0, .theirs = 2500, .ticks = 100, .goes = false, .spare = 95},
        {.name = "no time at all to run 300", .dropZ = 0, .mine = 300, .theirs = 2500, .ticks = 0, .goes = false},
    };
    MatchPlayer& him = outfieldOf(team(), 3);
    MatchPlayer& rival = outfieldOf(rivals(), 3);
    for (const Row& row : rows) {
        team().markingMode = 2;
        int32_t mine = row.mine;
        // As fast as he means to run: 3 a tick, or 8 where his reach decides.
        const int32_t speed = row.spare >= 0 ? 8 << 16 : 0x30000;
        if (row.spare >= 0) {
            put(him, row.dropX, row.dropZ - 300);
            him.mover.targetSpeed = speed;
            mine = LOCO_reachdistance(him.mover, speed, 0, row.ticks, SpeedSet::B, true) - row.spare;
            ASSERT_GT(mine, 0) << row.name << ": he starts short of the drop";
        }
        put(him, row.dropX, row.dropZ - mine);
        put(rival, row.dropX, row.dropZ + row.theirs);
        him.mover.targetSpeed = speed;
        BALL_place({0, 400, row.dropZ});
        ball.highdropposition = {0, 0, row.dropZ};
        ball.nowstep = 10;
        ball.highdropstep = 10 + row.ticks;
        everybodySeesTheBall();
        EXPECT_EQ(AI_highballtest(him, &rival), row.goes) << row.name;
    }
}

// Below marking level 2 a draw decides first: bit 0 of it at level 0, bit 4 at level 1.
TEST_F(RunningOn, ALooseMarkerGoesUpForADroppingBallOneTimeInTwo) {
    struct Row {
        const char* name;
        int32_t level;
        uint32_t bit;
        bool set;
    };
    const Row rows[] = {
        {"level 0, bit 0 set", 0, 0x1, true},
        {"level 0, bit 0 clear", 0, 0x1, false},
        {"level 1, bit 4 set", 1, 0x10, true},
        {"level 1, bit 4 clear", 1, 0x10, false},
    };
    MatchPlayer& him = outfieldOf(team(), 3);
    MatchPlayer& rival = outfieldOf(rivals(), 3);
    for (const Row& row : rows) {
        team().markingMode = row.level;
        put(him, 0, -100);
        put(rival, 0, 100);
        him.mover.targetSpeed = 0x30000;
        BALL_place({0, 400, 0});
        ball.highdropposition = {0, 0, 0};
        ball.nowstep = 10;
        ball.highdropstep = 210;
        everybodySeesTheBall();
        const Draws draws = drawsWhere([&](uint32_t draw) { return ((draw & row.bit) != 0) == row.set; });
        EXPECT_EQ(AI_highballtest(him, &rival), row.set) << row.name;
        EXPECT_EQ(matchrandom(), draws.after[1]) << row.name << ": one draw";
    }
}

// A ball dropping to him in his own half, where no cross is possible: who may stop him playing it first time.
TEST_F(RunningOn, AFirstTimeKickWaitsForTheOneTwoCaller) {
    struct Row {
        const char* name;
        bool runner = false;
        bool humanCaller = false;
        bool mateCalls = false;
        bool heCalls = false;
        bool kicks;
        bool callerLeft = false;
    };
    const Row rows[] = {
        {.name = "the runner always plays it", .runner = true, .humanCaller = true, .kicks = true, .callerLeft = true},
        {.name = "a human caller waits for the return", .humanCaller = true, .kicks = false, .callerLeft = true},
        {.name = "a computer team-mate's call", .mateCalls = true, .kicks = false, .callerLeft = true},
    };
    MatchPlayer& him = outfieldOf(team(), 5);
    MatchPlayer& caller = outfieldOf(team(), 6);
    ControlSlot& slot = controlslots[0];
    for (const Row& row : rows) {
        put(him, 300, -600);
        put(caller, -300, -300);
        BALL_place({300, 85, -590});
        everybodySeesTheBall();
        team().runner = row.runner ? &him : nullptr;
        team().caller = row.humanCaller || row.mateCalls ? &caller : (row.heCalls ? &him : nullptr);
        caller.controlSlot = row.humanCaller ? &slot : nullptr;
        team().humancount = row.humanCaller ? 1 : 0;
        him.pendingstrike = PendingStrike{};
        team().passTarget = nullptr;
        EXPECT_EQ(AI_firsttimekick(him, 85), row.kicks) << row.name;
        if (row.callerLeft) {
            EXPECT_EQ(team().caller, &caller) << row.name;
        }
        if (!row.kicks) {
            EXPECT_EQ(team().passTarget, nullptr) << row.name << ": he takes the ball down, passing to nobody";
        }
        caller.controlSlot = nullptr;
    }
    team().humancount = 0;
    team().caller = nullptr;
}

// A computer team forgets the one-two that he called himself when he plays the ball first time.
TEST_F(RunningOn, HisOwnOneTwoCallIsForgotten) {
    MatchPlayer& him = outfieldOf(team(), 5);
    put(him, 300, -600);
    BALL_place({300, 85, -590});
    everybodySeesTheBall();
    team().runner = nullptr;
    team().caller = &him;
    AI_firsttimekick(him, 85);
    EXPECT_NE(team().caller, &him);
}

}  // namespace
