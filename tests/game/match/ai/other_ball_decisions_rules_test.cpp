// The computer's decisions with the ball away from a dribble: which way to run on after winning it, where to go for
// a ball running to a line, whether to go up for a dropping ball, and when a header is jumped. Expected values are
// worked from the rules on the standard pitch: half width 2040, half length 2832, the penalty area 1056 either side
// of the centre and 864 deep (its front at |z| 1968).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/decision_rules.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/player_mover.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

constexpr int32_t kHalfLength = 2832;

class OtherBallDecisions : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        for (MatchPlayer& each : matchplayers) standAt(each, {-1900, 0, -100 - 40 * each.number}, 0);
    }

    MatchPlayer& mine(int number) { return *team().players[number]; }
    MatchPlayer& theirs(int number) { return *rivals().players[number]; }

    static void steerTo(MatchPlayer& who, const Vec3& point) {
        who.mover.target = point;
        who.mover.flags &= ~kMoverWaypointActive;
    }
};

// --- Running on after winning the ball -----------------------------------------------------------------------------

// The carrier stands in the centre circle unless the row places him, so the way to the middle of the goal line is
// straight ahead (0). The chaser stands at a bearing from him; a bearing of 0 (straight ahead) counts as lying to the
// left of the goal line.
enum class RunOn { AtGoal, AwayFromChaser, RoundChaser };

struct RunOnCase {
    const char* name;
    bool chaser;
    int32_t distance, bearing;  // of the chaser from the carrier
    RunOn way;
    int32_t dodge;  // for RoundChaser
    Vec3 carrier = {0, 0, 0};
    int32_t atGoal = 0;  // for AtGoal: the way to the middle of the goal line from where he stands
};

constexpr RunOnCase kRunOnCases[] = {
    {"with nobody coming for him he runs straight at the goal", false, 0, 0, RunOn::AtGoal, 0},
    // 1000 away the dodge is at least 85.
    {"a chaser far ahead is rounded by the least dodge", true, 1000, 0, RunOn::RoundChaser, 85},
    // Within 160 the dodge is 228.
    {"a chaser 159 ahead is rounded by a wide dodge", true, 159, 0, RunOn::RoundChaser, 228},
    // At 362 the dodge is the angle whose sine is 128 / 181: 45 degrees, 128.
    {"a chaser 362 ahead is rounded by his own angle", true, 362, 0, RunOn::RoundChaser, 128},
    // More than a sixth of a turn off the way to goal, the chaser only turns him 85 away.
    {"a chaser a quarter turn to one side turns him 85 away", true, 1000, 256, RunOn::AwayFromChaser, 0},
    {"a chaser a quarter turn to the other side turns him 85 away", true, 1000, -256, RunOn::AwayFromChaser, 0},
    {"a chaser 172 off the way to goal turns him 85 away", true, 1000, 172, RunOn::AwayFromChaser, 0},
    {"a chaser 171 off the way to goal is rounded", true, 1000, 171, RunOn::RoundChaser, 85},
    {"a chaser 172 off on the other side turns him 85 away", true, 1000, -172, RunOn::AwayFromChaser, 0},
    {"a chaser 171 off on the other side is rounded", true, 1000, -171, RunOn::RoundChaser, 85},
    // 16 short of the goal line and 16 to one side of its middle, the middle lies an eighth of a turn across.
    {"just off the middle of the goal, 16 to its left, he turns in to it",
     false,
     0,
     0,
     RunOn::AtGoal,
     0,
     {-16, 0, 2816},
     128},
    {"just off the middle of the goal, 16 to its right, he turns in to it",
     false,
     0,
     0,
     RunOn::AtGoal,
     0,
     {16, 0, 2816},
     -128},
};

TEST_F(OtherBallDecisions, RunsOnRoundTheChaserOrAwayFromHim) {
    for (const RunOnCase& c : kRunOnCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& carrier = mine(9);
        put(carrier, c.carrier.x, c.carrier.z);
        team().teamflags.clear(TeamFlag::WingAttack);
        rivals().chaser = nullptr;
        int32_t expected = c.atGoal;
        if (c.chaser) {
            const Vec3 spot = pointatangle(carrier.pos(), c.distance, c.bearing);
            put(theirs(6), spot.x, spot.z);
            rivals().chaser = &theirs(6);
            clearpaircache();
            const int32_t bearing = foldangle(playerangle(carrier, theirs(6)));
            ASSERT_EQ(bearing, c.bearing);  // the fixture put him where the row says
            if (c.bearing == 0) {
                ASSERT_EQ(playerdistance(carrier, theirs(6)), c.distance);
            }
            const bool onTheLeft = bearing >= 0;  // the goal line lies to his right, or straight through him
            if (c.way == RunOn::AwayFromChaser) {
                expected = onTheLeft ? -85 : 85;
            } else {
                expected = onTheLeft ? bearing - c.dodge : bearing + c.dodge;
            }
        }
        clearpaircache();
        EXPECT_EQ(wrapangle(AI_interceptdirection(carrier)), wrapangle(expected));
    }
}

TEST_F(OtherBallDecisions, RunsOnDownTheWingDuringAWingAttack) {
    // From (848, 1832) the inside lane of the near touchline, x 1848 on the goal line, is 1000 across and 1000 up:
    // an eighth of a turn towards +x.
    MatchPlayer& carrier = mine(9);
    put(carrier, 848, 1832);
    put(theirs(6), 1848, 1832);
    clearpaircache();
    const int32_t towardsPlusX = foldangle(playerangle(carrier, theirs(6)));
    ASSERT_EQ(towardsPlusX < 0 ? -towardsPlusX : towardsPlusX, 256);
    team().teamflags.set(TeamFlag::WingAttack);
    rivals().chaser = nullptr;
    clearpaircache();
    EXPECT_EQ(wrapangle(AI_interceptdirection(carrier)), towardsPlusX / 2);
    team().teamflags.clear(TeamFlag::WingAttack);
    // Without it, the middle of the goal line: 848 towards -x and 1000 up, less than an eighth of a turn.
    const int32_t plain = wrapangle(AI_interceptdirection(carrier));
    EXPECT_LT(plain * towardsPlusX, 0);
    EXPECT_LT(plain < 0 ? -plain : plain, 128);
}

// --- A ball running to a line -------------------------------------------------------------------------------------

struct LineBallCase {
    const char* name;
    Vec3 ball;
    Vec3 chaser;
    Vec3 steering;              // where he is running to
    std::optional<Vec3> point;  // x and z of the answer
};

constexpr int32_t kHere = -99999;  // steering to where he stands

// 1912 is the touchline's 128-wide strip, 2704 the goal line's.
const LineBallCase kLineBallCases[] = {
    {"by the touchline he goes beside the ball, on his side and outside it",
     {1950, 0, 0},
     {1500, 0, 100},
     {0, 0, 0},
     Vec3{2062, 0, 112}},
    {"a ball on the inner edge of the touchline strip is simply chased",
     {1912, 0, 0},
     {1500, 0, 100},
     {0, 0, 0},
     std::nullopt},
    {"a ball a unit into the touchline strip is covered", {1913, 0, 0}, {1500, 0, 100}, {0, 0, 0}, Vec3{2025, 0, 112}},
    {"a chaser coming at twice as far across as along is not coming from inside",
     {1950, 0, 0},
     {1750, 0, 100},
     {0, 0, 0},
     std::nullopt},
    {"a chaser a unit more than twice as far across is", {1950, 0, 0}, {1749, 0, 100}, {0, 0, 0}, Vec3{2062, 0, 112}},
    {"by the touchline on the left the outside is -x",
     {-1950, 0, 0},
     {-1500, 0, -100},
     {0, 0, 0},
     Vec3{-2062, 0, -112}},
    {"by the goal line he goes beside the ball and behind it",
     {0, 0, 2750},
     {100, 0, 2300},
     {0, 0, 0},
     Vec3{112, 0, 2862}},
    {"by the goal line at -z behind is further -z", {0, 0, -2750}, {-100, 0, -2300}, {0, 0, 0}, Vec3{-112, 0, -2862}},
    {"a ball in a corner is simply chased", {1950, 0, 2750}, {1500, 0, 2300}, {0, 0, 0}, std::nullopt},
    {"a ball near no line is simply chased", {0, 0, 0}, {500, 0, 100}, {0, 0, 0}, std::nullopt},
    // Already running to within 32 of the ball's line across, he steps only 16.
    {"running to a point 31 across from him he steps 16",
     {1950, 0, 0},
     {1500, 0, 100},
     {1531, 0, 100},
     Vec3{1966, 0, 16}},
    // Within 32 counts 32 itself, as "within" does throughout the computer players' rules.
    {"running to a point 32 across from him he steps 16",
     {1950, 0, 0},
     {1500, 0, 100},
     {1532, 0, 100},
     Vec3{1966, 0, 16}},
    {"running to where he stands he steps 16", {1950, 0, 0}, {1500, 0, 100}, {kHere, 0, 0}, Vec3{1966, 0, 16}},
    {"running to a point 33 across from him he steps 112",
     {1950, 0, 0},
     {1500, 0, 100},
     {1533, 0, 100},
     Vec3{2062, 0, 112}},
    // Standing 28 beyond the ball towards the touchline he steps 16; at 27 he steps 112.
    {"standing 28 outside the ball he steps 16", {1950, 0, 0}, {1978, 0, 10}, {0, 0, 0}, Vec3{1966, 0, 16}},
    {"standing 27 outside the ball he steps 112", {1950, 0, 0}, {1977, 0, 10}, {0, 0, 0}, Vec3{2062, 0, 112}},
};

TEST_F(OtherBallDecisions, GoesBesideABallThatRunsToALine) {
    for (const LineBallCase& c : kLineBallCases) {
        SCOPED_TRACE(c.name);
        BALL_place(c.ball);
        MatchPlayer& chaser = mine(7);
        put(chaser, c.chaser.x, c.chaser.z);
        steerTo(chaser, c.steering.x == kHere ? chaser.pos() : c.steering);
        seesTheBall(chaser);
        ball.lastholder = &chaser;
        clearpaircache();
        const std::optional<LineBallTarget> answer = AI_lineball(chaser, nullptr);
        ASSERT_EQ(answer.has_value(), c.point.has_value());
        if (!answer) continue;
        EXPECT_FALSE(answer->letItRun);
        EXPECT_EQ(answer->point.x, c.point->x);
        EXPECT_EQ(answer->point.z, c.point->z);
    }
}

TEST_F(OtherBallDecisions, LetsAnOpponentsBallRunOutOverTheTouchline) {
    // Rolled by an opponent over the touchline, a step or two from it: he waits 96 short of the ball on his side.
    MatchPlayer& chaser = mine(7);
    put(chaser, 1500, 100);
    steerTo(chaser, {0, 0, 0});
    BALL_place({2020, 0, 0});
    ball.lastholder = &theirs(6);
    BALL_launch({4 << 16, 0, 0}, 0);
    BALL_predict(120);
    seesTheBall(chaser);
    clearpaircache();
    const std::optional<LineBallTarget> answer = AI_lineball(chaser, nullptr);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->letItRun);
    EXPECT_NEAR(vectordistance(ball.position, answer->point), 96, 12);  // octagonal measure of a slanted 96
    EXPECT_LT(answer->point.x, ball.position.x);
    EXPECT_GT(answer->point.z, ball.position.z);
}

// --- Going up for a dropping ball ---------------------------------------------------------------------------------

struct HighBallCase {
    const char* name;
    Vec3 drop;
    int32_t mineFrom, rivalFrom;  // distances south of the drop point
    bool goes;
};

const HighBallCase kHighBallCases[] = {
    // Away from the areas he goes when he is less than 144 farther from the point than the rival.
    {"143 farther than the rival in midfield he goes up", {0, 0, 0}, 300, 157, true},
    {"144 farther than the rival in midfield he leaves it", {0, 0, 0}, 300, 156, false},
    {"nearer than the rival in midfield he goes up", {0, 0, 0}, 300, 600, true},
    // In his own area the margin is 240.
    {"239 farther in his own area he goes up", {0, 0, -2400}, 300, 61, true},
    {"240 farther in his own area he leaves it", {0, 0, -2400}, 300, 60, false},
    // In the opponents' area he always goes.
    {"in the opponents' area he goes up even with the rival under it", {0, 0, 2400}, 300, 0, true},
    // Just outside the area's side (|x| 1056) the midfield margin holds.
    {"beside the opponents' area the midfield margin holds", {1056, 0, 2400}, 300, 100, false},
    {"just in front of the opponents' area the midfield margin holds", {0, 0, 1968}, 300, 100, false},
};

TEST_F(OtherBallDecisions, GoesUpForADroppingBallHeCanWin) {
    for (const HighBallCase& c : kHighBallCases) {
        SCOPED_TRACE(c.name);
        team().markingMode = 2;  // no chance involved
        MatchPlayer& jumper = mine(7);
        MatchPlayer& rival = theirs(6);
        put(jumper, c.drop.x, c.drop.z - c.mineFrom);
        put(rival, c.drop.x, c.drop.z - c.rivalFrom);
        jumper.mover.targetSpeed = 8 << 16;
        ball.highdropposition = c.drop;
        ball.highdropstep = ball.nowstep + 200;  // time to get anywhere near
        EXPECT_EQ(AI_highballtest(jumper, &rival), c.goes);
    }
}

// He goes up only when he can get 96 beyond the drop point in the time left, as fast as he means to run: with a
// margin of 95 he leaves it. With no time left at all he leaves a ball 300 away. The rival is far off.
TEST_F(OtherBallDecisions, GoesUpForADroppingBallOnlyWithReachToSpare) {
    const struct {
        const char* name;
        int32_t ticks;  // left until the drop
        int32_t spare;  // his reach in that time beyond his distance, or 0 for a distance of 300
        bool goes;
    } kCases[] = {
        {"96 to spare", 30, 96, true},
        {"95 to spare", 30, 95, false},
        {"no time to run 300", 0, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        team().markingMode = 2;
        MatchPlayer& jumper = mine(7);
        put(jumper, 0, -300);
        jumper.mover.targetSpeed = 8 << 16;
        const int32_t reach = LOCO_reachdistance(jumper.mover, jumper.mover.targetSpeed, 0, c.ticks, SpeedSet::B, true);
        const int32_t distance = c.spare == 0 ? 300 : reach - c.spare;
        put(jumper, 0, -distance);
        jumper.mover.targetSpeed = 8 << 16;
        put(theirs(6), 0, -3000);
        ball.highdropposition = {0, 0, 0};
        ball.highdropstep = ball.nowstep + c.ticks;
        EXPECT_EQ(AI_highballtest(jumper, &theirs(6)), c.goes) << "reach " << reach;
    }
}

TEST_F(OtherBallDecisions, LeavesADroppingBallNobodyContests) {
    team().markingMode = 0;
    MatchPlayer& jumper = mine(7);
    put(jumper, 0, -300);
    ball.highdropposition = {0, 0, 0};
    ball.highdropstep = ball.nowstep + 200;
    const std::vector<uint32_t> draws = drawsFrom(5, 2);
    EXPECT_FALSE(AI_highballtest(jumper, nullptr));
    EXPECT_EQ(matchrandom(), draws[0]);  // and draws nothing
}

// A less skilful team goes up on a chance: one draw, bit 0 for the least skilled, bit 4 for the middle level.
struct HighBallChanceCase {
    const char* name;
    int32_t markingMode;
    uint32_t bit;
    bool set;
};

constexpr HighBallChanceCase kHighBallChanceCases[] = {
    {"the least skilled go up when bit 0 comes up", 0, 1U << 0, true},
    {"the least skilled stay down when bit 0 does not", 0, 1U << 0, false},
    {"the middle level go up when bit 4 comes up", 1, 1U << 4, true},
    {"the middle level stay down when bit 4 does not", 1, 1U << 4, false},
};

TEST_F(OtherBallDecisions, LessSkilfulTeamsGoUpOnAChance) {
    for (const HighBallChanceCase& c : kHighBallChanceCases) {
        SCOPED_TRACE(c.name);
        team().markingMode = c.markingMode;
        MatchPlayer& jumper = mine(7);
        put(jumper, 0, -300);
        put(theirs(6), 0, -1000);
        ball.highdropposition = {0, 0, 0};
        ball.highdropstep = ball.nowstep + 200;
        const Draws draws = drawsWhere([&](uint32_t first) { return ((first & c.bit) != 0) == c.set; });
        EXPECT_EQ(AI_highballtest(jumper, &theirs(6)), c.set);
        EXPECT_EQ(matchrandom(), draws.after[1]);  // one draw
    }
}

// --- Getting rid of the ball ------------------------------------------------------------------------------------

// Everybody of his own team stands far behind the one who has the ball, so that no pass forward is on, and the
// opponents are far up the pitch.
class Distribution : public OtherBallDecisions {
protected:
    void SetUp() override {
        OtherBallDecisions::SetUp();
        int32_t across = -1800;
        for (int number = 0; number < team().playerCount; ++number) {
            if (team().players[number] == nullptr) continue;
            put(*team().players[number], across, -2800);
            across += 300;
        }
        across = -1800;
        for (int number = 0; number < rivals().playerCount; ++number) {
            if (rivals().players[number] == nullptr) continue;
            put(*rivals().players[number], across, 2600);
            across += 300;
        }
        rivals().chaser = nullptr;
        team().caller = nullptr;
        team().runner = nullptr;
    }

    MatchPlayer& keeper() { return keeperOf(team()); }
    MatchPlayer& outfielder(int which) { return outfieldOf(team(), which); }

    // The move that the strike would play in that family, from the same state.
    static MoveId moveOfFamily(MatchPlayer& who, StrikeMotion motion) {
        const PendingStrike made = who.pendingstrike;
        STRIKE_queuevector(who, made.vector, std::nullopt, made.kickParam, kAnyTargetHeight, 0,
                           {made.strikeKind, motion});
        const MoveId move = who.pendingstrike.move;
        who.pendingstrike = made;
        return move;
    }
};

// A goalkeeper with nobody ahead to throw to clears it to the team-mate nearest a point half a pitch upfield; from
// the centre spot that is the one straight behind him. A sixteenth of the way is taken off towards +z, so a mate
// 768 behind gets a ball 720 long.
struct KeeperClearanceCase {
    const char* name;
    int32_t mateBehind;
    int32_t length;
    int32_t kick;
    StrikeMotion motion;
};

constexpr KeeperClearanceCase kKeeperClearanceCases[] = {
    {"a goalkeeper's 720 clearance is thrown underarm", 768, 720, 135, StrikeMotion::UnderarmThrow},
    {"a goalkeeper's 735 clearance is thrown overarm, at least 142 high", 784, 735, 142, StrikeMotion::OverarmThrow},
    {"a goalkeeper's 1920 clearance is thrown overarm", 2048, 1920, 360, StrikeMotion::OverarmThrow},
    {"a goalkeeper's 1935 clearance is punted", 2064, 1935, 361, StrikeMotion::Punt},
};

TEST_F(Distribution, AGoalkeeperThrowsOrPuntsByTheLength) {
    for (const KeeperClearanceCase& c : kKeeperClearanceCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& holder = keeper();
        put(holder, 0, 0);
        MatchPlayer& mate = outfielder(0);
        put(mate, 0, -c.mateBehind);
        BALL_place(holder.pos());
        BALL_takepossession(holder, true);
        holder.action = ACT_KEEPER_HOLD;
        enginestate.playstate = PlayState::InPlay;
        seedmatchrandom(11);
        clearpaircache();
        AI_distribute(holder, StrikeMotion::HighBall);
        EXPECT_EQ(team().passTarget, &mate);
        EXPECT_EQ(holder.pendingstrike.vector.length, c.length);
        EXPECT_EQ(holder.pendingstrike.vector.dz, -c.length);
        EXPECT_EQ(holder.pendingstrike.kickParam, c.kick);
        EXPECT_EQ(holder.pendingstrike.strikeKind, StrikeKind::Lofted);
        EXPECT_EQ(holder.action, ACT_KICK);
        EXPECT_EQ(holder.pendingstrike.move, moveOfFamily(holder, c.motion));
    }
}

// An outfield player clearing from his own area: at least 114 high, in the family he was given.
TEST_F(Distribution, AShortClearanceIsStillLofted) {
    MatchPlayer& clearer = outfielder(1);
    put(clearer, 0, 0);
    MatchPlayer& mate = outfielder(0);
    put(mate, 0, -320);  // 300 long once the sixteenth is taken off
    BALL_place(clearer.pos());
    BALL_takepossession(clearer, false);
    clearer.action = ACT_DRIBBLE;
    enginestate.playstate = PlayState::InPlay;
    seedmatchrandom(11);
    clearpaircache();
    AI_distribute(clearer, StrikeMotion::HighBall);
    EXPECT_EQ(team().passTarget, &mate);
    EXPECT_EQ(clearer.pendingstrike.vector.length, 300);
    EXPECT_EQ(clearer.pendingstrike.kickParam, 114);
    EXPECT_EQ(clearer.pendingstrike.strikeKind, StrikeKind::Lofted);
    EXPECT_EQ(clearer.pendingstrike.move, moveOfFamily(clearer, StrikeMotion::HighBall));
    EXPECT_EQ(clearer.action, ACT_KICK);
}

// A throw-in with nobody ahead goes to the team-mate nearest the ball, the goalkeeper aside, at most 1200 long,
// with a kick value of (d >> 5) + (d >> 6) + 171.
struct ThrowInCase {
    const char* name;
    int32_t mateBehind;
    int32_t length;
    int32_t kick;
};

constexpr ThrowInCase kThrowInCases[] = {
    {"a throw of 800 to the nearest team-mate", 800, 800, 25 + 12 + 171},
    {"a throw of 1199 to the nearest team-mate", 1199, 1199, 37 + 18 + 171},
    {"a team-mate 1200 away is thrown 1200", 1200, 1200, 37 + 18 + 171},
    {"a team-mate 1201 away is thrown no more than 1200", 1201, 1200, 37 + 18 + 171},
    {"a team-mate 1500 away is thrown no more than 1200", 1500, 1200, 37 + 18 + 171},
};

TEST_F(Distribution, AThrowInWithNobodyAheadGoesToTheNearestTeamMate) {
    for (const ThrowInCase& c : kThrowInCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& thrower = outfielder(1);
        put(thrower, -2040, -1000);
        MatchPlayer& mate = outfielder(0);
        put(mate, -2040, -1000 - c.mateBehind);
        put(keeper(), -1940, -1100);  // nearer, but never thrown to
        BALL_place(thrower.pos());
        BALL_takepossession(thrower, true);
        for (MatchPlayer& each : matchplayers) seesTheBall(each);
        enginestate.playstate = PlayState::ThrowIn;
        seedmatchrandom(11);
        clearpaircache();
        AI_distribute(thrower, StrikeMotion::ThrowIn);
        EXPECT_EQ(team().passTarget, &mate);
        EXPECT_EQ(thrower.pendingstrike.vector.length, c.length);
        EXPECT_EQ(thrower.pendingstrike.kickParam, c.kick);
        EXPECT_EQ(thrower.pendingstrike.strikeKind, StrikeKind::ThrowIn);
        EXPECT_EQ(thrower.action, ACT_KICK);
        EXPECT_EQ(anglebetween(thrower.mover.desiredFacing, thrower.pendingstrike.vector.angle), 0);  // turns to it
    }
}

TEST_F(Distribution, AThrowInToAFreeManAheadIsThrownToHim) {
    MatchPlayer& thrower = outfielder(1);
    put(thrower, -2040, 0);
    MatchPlayer& mate = outfielder(0);
    put(mate, -1640, 500);
    BALL_place(thrower.pos());
    BALL_takepossession(thrower, true);
    enginestate.playstate = PlayState::ThrowIn;
    seedmatchrandom(11);
    clearpaircache();
    AI_distribute(thrower, StrikeMotion::ThrowIn);
    EXPECT_EQ(team().passTarget, &mate);
    // He is 400 across and 500 up: 700 away, so (700 >> 5) + (700 >> 6) + 171.
    EXPECT_EQ(thrower.pendingstrike.kickParam, 21 + 10 + 171);
    EXPECT_EQ(thrower.pendingstrike.strikeKind, StrikeKind::ThrowIn);
}

// --- A header ------------------------------------------------------------------------------------------------------

struct HeaderJumpCase {
    const char* name;
    int32_t ticksToDrop;
    bool jumped;
};

constexpr HeaderJumpCase kHeaderJumpCases[] = {
    {"26 ticks before the drop he jumps for it", 26, true},
    {"25 ticks before the drop he heads it standing", 25, false},
    {"24 ticks before the drop he heads it standing", 24, false},
};

TEST_F(OtherBallDecisions, JumpsForAHeaderOnlyWithTimeToSpare) {
    for (const HeaderJumpCase& c : kHeaderJumpCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& header = mine(7);
        put(header, 0, -600);
        team().runner = nullptr;
        team().passTarget = &mine(8);
        BALL_place({0, 0, -400});
        ball.highdropposition = {0, 0, -600};
        ball.highdropstep = ball.nowstep + c.ticksToDrop;
        seedmatchrandom(3);
        clearpaircache();
        EXPECT_EQ(AI_headerdecision(header), c.jumped);
        EXPECT_EQ(header.pendingstrike.strikeKind, StrikeKind::Header);
        EXPECT_EQ(header.pendingstrike.aimMode, StrikeAim::Offset);  // a pass or a clearance has no aiming point
    }
}

TEST_F(OtherBallDecisions, TheRunnerHeadsAtGoalFromAnywhere) {
    MatchPlayer& header = mine(7);
    put(header, 0, -600);  // in his own half
    team().runner = &header;
    BALL_place({0, 0, -400});
    ball.highdropposition = {0, 0, -600};
    ball.highdropstep = ball.nowstep + 40;
    seedmatchrandom(3);
    clearpaircache();
    EXPECT_TRUE(AI_headerdecision(header));
    EXPECT_EQ(header.pendingstrike.aimMode, StrikeAim::Point);
    EXPECT_GT(header.pendingstrike.target.z, kHalfLength - 200);  // at the far goal
    EXPECT_EQ(team().passTarget, nullptr);
}

// --- Re-aiming a header pass at the contact -----------------------------------------------------------------------

// The team-mate stands straight ahead of the header; he is aimed at with a sixteenth of the distance added towards
// +z, and a ground header's length is held within 80..800. The header was queued 300 long whatever the distance, so
// every length comes from the team-mate's distance, not from the header's own.
struct ReaimCase {
    const char* name;
    int32_t mateAhead;
    int32_t aimedAhead;
    KickRoutine routine = KickRoutine::Vector;
};

constexpr ReaimCase kReaimCases[] = {
    {"a header pass to a team-mate 1000 away is cut to 800", 1000, 800},
    {"a header pass to a team-mate 753 away reaches 800", 753, 800},
    {"a header pass to a team-mate 754 away is cut to 800", 754, 800},
    {"a header pass to a team-mate 400 away goes a sixteenth beyond him", 400, 425},
    {"a header pass to a team-mate 47 away is lengthened to 80", 47, 80},
    {"a header pass played to its flight's apex is aimed again as well", 400, 425, KickRoutine::FlightApex},
};

class HeaderReaim : public OtherBallDecisions {
protected:
    MatchPlayer& header() { return mine(7); }

    static constexpr int32_t kQueuedLength = 300;

    void lineUp(int32_t mateAhead, KickRoutine routine, int32_t kickParam) {
        put(header(), 0, -600);
        put(mine(8), 0, -600 + mateAhead);
        BALL_place({0, 0, -600});
        team().passTarget = &mine(8);
        seedmatchrandom(3);
        STRIKE_queuevector(header(), planarvector(kQueuedLength, 0), std::nullopt, kickParam, kAnyTargetHeight, 0,
                           {StrikeKind::Header, StrikeMotion::Header});
        header().pendingstrike.routine = routine;
        header().pendingstrike.kickParam = kickParam;
        clearpaircache();
    }
};

TEST_F(HeaderReaim, AGroundHeaderPassIsHeldWithinItsRange) {
    for (const ReaimCase& c : kReaimCases) {
        SCOPED_TRACE(c.name);
        lineUp(c.mateAhead, c.routine, 0);
        AI_reaimheader(header());
        const PendingStrike& strike = header().pendingstrike;
        EXPECT_EQ(strike.routine, KickRoutine::FlightSpeed);
        EXPECT_EQ(strike.aimMode, StrikeAim::Point);
        EXPECT_EQ(strike.target.x, 0);
        EXPECT_EQ(strike.target.y, -192);  // into the ground
        EXPECT_EQ(strike.target.z, -600 + c.aimedAhead);
        EXPECT_EQ(strike.kickParam, 15 << 16);
        EXPECT_EQ(strike.strikeKind, StrikeKind::Header);
    }
}

TEST_F(HeaderReaim, ALoftedHeaderPassIsAimedAgainAtAQuarterOfItsLength) {
    lineUp(400, KickRoutine::FlightApex, 200);
    AI_reaimheader(header());
    EXPECT_EQ(header().pendingstrike.vector.length, 425);
    EXPECT_EQ(header().pendingstrike.kickParam, 425 >> 2);
    EXPECT_EQ(header().pendingstrike.strikeKind, StrikeKind::Header);
}

// A header that sends the ball on behind him can only send it round his back: a team-mate in front is aimed at from
// the nearer end of the move's window, never straight at him.
TEST_F(HeaderReaim, AHeaderOnBehindHimIsHeldToItsWindowAcrossTheBack) {
    lineUp(400, KickRoutine::Vector, 0);
    PendingStrike& strike = header().pendingstrike;
    strike.angleClass = TurnBehind;
    strike.flags.clear(StrikeFlag::Mirrored);
    strike.strikeFacing = 100;  // the window runs from 481 round the back to -281; the team-mate lies at 0
    AI_reaimheader(header());
    const Vec3 aimed = header().pendingstrike.target - header().pos();
    EXPECT_NEAR(vectorangle(aimed.x, aimed.z), -281, 1);
    EXPECT_NEAR(vectorlength(aimed.x, aimed.z), 425, 1);
}

TEST_F(HeaderReaim, OnlyAHeaderPassByFlightIsAimedAgain) {
    lineUp(400, KickRoutine::TablePass, 0);
    const PendingStrike before = header().pendingstrike;
    AI_reaimheader(header());
    EXPECT_EQ(header().pendingstrike.routine, before.routine);
    EXPECT_EQ(header().pendingstrike.target.z, before.target.z);
    EXPECT_EQ(header().pendingstrike.kickParam, before.kickParam);

    lineUp(400, KickRoutine::Vector, 0);
    team().passTarget = nullptr;
    const PendingStrike untargeted = header().pendingstrike;
    AI_reaimheader(header());
    EXPECT_EQ(header().pendingstrike.routine, untargeted.routine);
    EXPECT_EQ(header().pendingstrike.kickParam, untargeted.kickParam);
}

// --- Playing a dropping ball first time ---------------------------------------------------------------------------

TEST_F(OtherBallDecisions, TheRunnerShootsFirstTime) {
    MatchPlayer& runner = mine(9);
    put(runner, 200, 1700);
    team().runner = &runner;
    BALL_place({200, 85, 1700});
    seedmatchrandom(3);
    clearpaircache();
    EXPECT_TRUE(AI_firsttimekick(runner, 85));
    EXPECT_EQ(runner.pendingstrike.aimMode, StrikeAim::Point);
    EXPECT_GT(runner.pendingstrike.target.z, kHalfLength - 200);
}

TEST_F(OtherBallDecisions, AComputerOneTwoIsNotCutShortFirstTime) {
    // In midfield, with a team-mate waiting for the return, he takes the ball down.
    MatchPlayer& receiver = mine(9);
    put(receiver, 200, 0);
    team().runner = nullptr;
    team().caller = &mine(8);
    BALL_place({200, 85, 0});
    seedmatchrandom(3);
    clearpaircache();
    EXPECT_FALSE(AI_firsttimekick(receiver, 85));
    EXPECT_EQ(team().caller, &mine(8));
    EXPECT_EQ(team().passTarget, nullptr);
}

// A first-time cross from the right wing, 2450 up (beyond the 2400 line), to a team-mate in the area at (1000, 2300):
// aimed 192 beyond him, 421 away, it is short, so it goes instead to whoever is nearest the penalty spot (0, 2256),
// if he is within 960 of it. That is a team-mate straight in front of the spot; everybody else is far away.
struct ShortCrossCase {
    const char* name;
    int32_t fromSpot;
    bool crossed;
};

constexpr ShortCrossCase kShortCrossCases[] = {
    {"a short cross goes to a team-mate 960 from the spot", 960, true},
    {"a short cross with nobody within 960 of the spot is not played first time", 961, false},
};

TEST_F(Distribution, AShortFirstTimeCrossLooksForAManByThePenaltySpot) {
    for (const ShortCrossCase& c : kShortCrossCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        team().markingMode = 2;
        team().levelCount = 6;
        MatchPlayer& crosser = outfielder(9);
        put(crosser, 1400, 2450);
        MatchPlayer& inTheArea = outfielder(8);
        put(inTheArea, 1000, 2300);
        MatchPlayer& bySpot = outfielder(7);
        put(bySpot, 0, 2256 - c.fromSpot);
        BALL_place({1400, 85, 2450});
        everybodySeesTheBall();
        seedmatchrandom(12);
        EXPECT_EQ(AI_firsttimekick(crosser, 85), c.crossed);
        EXPECT_EQ(team().passTarget, c.crossed ? &bySpot : nullptr);
    }
}

// A first-time ground pass of less than 240 by a player on an attacking run asks for the ball back. The pass is
// measured as the decision measures its vector, octagonally, as every distance of the ratings is: a lay-off to a
// team-mate 200 across and 100 up is 250 long so (though 223 straight), and is no wall pass.
struct FirstTimeOneTwoCase {
    const char* name;
    TeamRole role;
    int32_t across;  // of the team-mate from the layer, who is 100 up from him
    bool calls;
};

constexpr FirstTimeOneTwoCase kFirstTimeOneTwoCases[] = {
    {"a runner who lays the ball off 200 asks for it back", RoleAttackingRun, 150, true},
    {"a runner's lay-off 250 long (223 straight) does not", RoleAttackingRun, 200, false},
    {"a player holding his position does not", RoleHoldPosition, 150, false},
};

TEST_F(Distribution, ARunnerWhoLaysTheBallOffFirstTimeAsksForItBack) {
    for (const FirstTimeOneTwoCase& c : kFirstTimeOneTwoCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        team().markingMode = 2;
        team().levelCount = 6;
        MatchPlayer& layer = outfielder(9);
        put(layer, 0, 300);
        layer.teamRole = c.role;
        MatchPlayer& mate = outfielder(8);
        put(mate, c.across, 400);
        BALL_place({0, 0, 300});  // on the ground, so played along it
        everybodySeesTheBall();
        seedmatchrandom(12);
        ASSERT_TRUE(AI_firsttimekick(layer, 0));
        ASSERT_EQ(team().passTarget, &mate);
        ASSERT_EQ(layer.pendingstrike.strikeKind, StrikeKind::GroundPass);
        EXPECT_EQ(team().caller, c.calls ? &layer : nullptr);
    }
}

// The one-two call itself: a computer team's ground pass shorter than 240, from the opponents' half, by a runner.
struct OneTwoCallCase {
    const char* name;
    int32_t z;
    TeamRole role;
    StrikeKind kind;
    int32_t length;
    bool calls;
};

constexpr OneTwoCallCase kOneTwoCallCases[] = {
    {"a runner's short ground pass in the opponents' half calls", 300, RoleAttackingRun, StrikeKind::GroundPass, 239,
     true},
    {"a pass of 240 does not", 300, RoleAttackingRun, StrikeKind::GroundPass, 240, false},
    {"a lofted ball does not", 300, RoleAttackingRun, StrikeKind::Lofted, 200, false},
    {"in his own half he does not", -300, RoleAttackingRun, StrikeKind::GroundPass, 200, false},
    {"a player who is not on a run does not", 300, RoleHoldPosition, StrikeKind::GroundPass, 200, false},
};

TEST_F(Distribution, OnlyARunnersShortGroundPassAsksForTheReturn) {
    for (const OneTwoCallCase& c : kOneTwoCallCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& layer = outfielder(9);
        put(layer, 0, c.z);
        layer.teamRole = c.role;
        team().caller = nullptr;
        askForReturnIfRunning(layer, c.kind, c.length);
        EXPECT_EQ(team().caller, c.calls ? &layer : nullptr);
    }
}

// With nobody to head to (every team-mate far behind, and headers are never played back) he heads it clear towards
// the middle of the far goal line: to the team-mate nearest the point 2880 along that way, the one at (0, -2800),
// from the drop point (0, -600) with a sixteenth added towards +z: 2200 - 137 = 2063 long, kick (2063 >> 3) + 142.
TEST_F(Distribution, WithNobodyToHeadToHeHeadsItClear) {
    MatchPlayer& header = outfielder(1);
    put(header, 0, -600);
    team().runner = nullptr;
    team().markingMode = 2;
    BALL_place({0, 0, -300});
    ball.highdropposition = {0, 0, -600};
    ball.highdropstep = ball.nowstep + 40;
    everybodySeesTheBall();
    seedmatchrandom(3);
    EXPECT_TRUE(AI_headerdecision(header));
    EXPECT_EQ(team().passTarget, team().onPitch()[6]);
    EXPECT_EQ(header.pendingstrike.vector.dz, -2063);
    EXPECT_EQ(header.pendingstrike.kickParam, 257 + 142);
    EXPECT_EQ(header.pendingstrike.strikeKind, StrikeKind::Header);
    EXPECT_EQ(header.pendingstrike.aimMode, StrikeAim::Offset);
}

// A goalkeeper with a free team-mate ahead plays to him along the ground's value (0), raised to his least of 114, in
// the family for the length: underarm up to 720, overarm beyond (and then at least 142). An outfield player keeps
// the value 0, so his pass runs along the ground, kicked an eighth of its length, in the family he was given.
struct KeeperPassCase {
    const char* name;
    int32_t mateAhead;
    int32_t kick;
    StrikeMotion motion;
    bool keeper = true;
    int32_t from = -1600;  // where he stands
    StrikeKind kind = StrikeKind::Lofted;
};

constexpr KeeperPassCase kKeeperPassCases[] = {
    {"a goalkeeper rolls it 600 to a free man underarm", 600, 114, StrikeMotion::UnderarmThrow},
    {"a goalkeeper rolls it 720 to a free man underarm", 720, 114, StrikeMotion::UnderarmThrow},
    {"a goalkeeper throws it 721 to a free man overarm", 721, 142, StrikeMotion::OverarmThrow},
    {"a goalkeeper throws it 1000 to a free man overarm", 1000, 142, StrikeMotion::OverarmThrow},
    // At z 1000 he is in his attacking third, where a pass needs 70, so the free man is worth passing to.
    {"an outfield player plays it 600 along the ground to a free man", 600, 75, StrikeMotion::HighBall, false, 1000,
     StrikeKind::GroundPass},
};

TEST_F(Distribution, AFreeManAheadIsThrownToOrPassedToAlongTheGround) {
    for (const KeeperPassCase& c : kKeeperPassCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        team().markingMode = 2;
        MatchPlayer& holder = c.keeper ? keeper() : outfielder(1);
        put(holder, 0, c.from);
        MatchPlayer& mate = outfielder(0);
        put(mate, 0, c.from + c.mateAhead);
        BALL_place(holder.pos());
        BALL_takepossession(holder, true);
        everybodySeesTheBall();
        mate.mover.toBall = {};  // so that both of his aiming points are where he stands
        holder.action = c.keeper ? ACT_KEEPER_HOLD : ACT_DRIBBLE;
        seedmatchrandom(11);
        AI_distribute(holder, StrikeMotion::HighBall);
        EXPECT_EQ(holder.action, ACT_KICK);
        EXPECT_EQ(team().passTarget, &mate);
        EXPECT_EQ(holder.pendingstrike.vector.length, c.mateAhead);
        EXPECT_EQ(holder.pendingstrike.kickParam, c.kick);
        EXPECT_EQ(holder.pendingstrike.strikeKind, c.kind);
        EXPECT_EQ(holder.pendingstrike.move, moveOfFamily(holder, c.motion));
        EXPECT_EQ(holder.pendingstrike.spin, 0) << "a distribution is queued without spin";
    }
}

// A ball rolling over the opponents' goal line: into the goal he simply follows it; wide of the post he goes beside it.
struct GoingInCase {
    const char* name;
    int32_t ballX;
    bool followed;
};

constexpr GoingInCase kGoingInCases[] = {
    {"a ball rolling into the goal is simply followed", 0, true},
    {"a ball rolling over the line wide of the post is covered", 600, false},
};

TEST_F(OtherBallDecisions, FollowsABallThatIsGoingIn) {
    for (const GoingInCase& c : kGoingInCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& chaser = mine(7);
        put(chaser, c.ballX + 100, 2300);
        steerTo(chaser, {0, 0, 0});
        BALL_place({c.ballX, 0, 2750});
        ball.lastholder = &chaser;
        BALL_launch({0, 0, 12 << 16}, 0);
        BALL_predict(120);
        seesTheBall(chaser);
        clearpaircache();
        EXPECT_EQ(AI_lineball(chaser, nullptr).has_value(), !c.followed);
    }
}

// Inside the opponents' area a header goes at goal; just in front of it, with nobody to head to, it is headed clear.
struct HeaderAtGoalCase {
    const char* name;
    int32_t z;
    bool atGoal;
};

constexpr HeaderAtGoalCase kHeaderAtGoalCases[] = {
    {"inside the opponents' area he heads at goal", 2300, true},
    {"on the front line of the area he heads it clear", 1968, false},
};

TEST_F(Distribution, InsideTheOpponentsAreaAHeaderGoesAtGoal) {
    for (const HeaderAtGoalCase& c : kHeaderAtGoalCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -2000, each->isGoalkeeper() ? 2832 : 0);
        MatchPlayer& header = outfielder(1);
        put(header, 300, c.z);
        team().runner = nullptr;
        BALL_place({300, 0, c.z - 300});
        ball.highdropposition = {300, 0, c.z};
        ball.highdropstep = ball.nowstep + 40;
        everybodySeesTheBall();
        seedmatchrandom(3);
        AI_headerdecision(header);
        EXPECT_EQ(header.pendingstrike.aimMode == StrikeAim::Point, c.atGoal);
        if (c.atGoal) {
            EXPECT_EQ(header.pendingstrike.target.z, 2832);
        }
    }
}

}  // namespace
