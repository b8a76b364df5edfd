// What a computer player does with a ball that comes to him outside the dribble: the keeper's and the thrower's
// distribution, the header's jump, the high-ball duel, a ball running to a line, and running on after an
// interception.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/kicks.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Checks what a computer player chooses to do with a ball that reaches him outside the dribble, by
// building a bare scene and calling one AI function on it. The fixture parks both teams beyond the
// +x touchline and clears roles, ball holder and path marks, so a scene holds just the players and
// the ball that a test puts down. The test then sets the fields that matter, clears the pair
// cache, calls the decision and reads the return value, the pending strike or the team's pass
// target. Tests with rows call SetUp again for each row, and TearDown too where a row changes the
// play state or player count, because the match state is global.
class ChoiceTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        // The two teams overlap here, as the spot depends on the shirt number alone. What counts
        // is that they stand 600 beyond the touchline, away from the scene.
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        for (MatchTeam& team : matchteams) {
            // Tests read passTarget and set runner or chaser for some rows, so a pointer left from
            // an earlier row could make a check pass or bend a decision.
            team.chaser = team.keyPlayer = team.passTarget = team.caller = team.runner = nullptr;
            team.teamflags.clear(TeamFlag::WingAttack);
        }
        ball.holder = ball.lastholder = nullptr;
        // With no step marked, a later mark for leaving the pitch must come from the roll that the
        // test itself plays.
        ball.path.marks.leftPitch = ball.path.marks.goal = kNoStep;
    }
    void TearDown() override {
        enginestate.playstate = PlayState::InPlay;
        // The count was copied when the fixture was built, before onlyFirst could lower it, so
        // repeated SetUp calls in a row loop cannot overwrite the saved value.
        us().playerCount = savedCount_;
    }

    static MatchTeam& us() { return matchteams[0]; }
    static MatchTeam& them() { return matchteams[1]; }
    // Turns a point given in our attacking frame into pitch coordinates. Flipping both x and z is
    // a half turn, not a mirror image, so left and right keep their meaning: for a side attacking
    // towards -z, (-400, -2400) becomes (400, 2400).
    static Vec3 ours(int32_t x, int32_t z) { return {x * us().forward(), 0, z * us().forward()}; }
    static MatchPlayer& put(MatchPlayer& who, const Vec3& point) {
        standAt(who, point);
        // His steering target is where he stands, so he is not heading anywhere unless the test
        // gives him another target afterwards.
        who.mover.target = point;
        return who;
    }
    static void ballAt(const Vec3& point) {
        BALL_place(point);
        // The target is moved along with the ball, so that it lies still instead of keeping a
        // destination from an earlier scene.
        ball.target = point;
    }
    void onlyFirst(int32_t count) { us().playerCount = count; }

    int32_t savedCount_ = matchteams[0].playerCount;
};

// Draws made by a call: the generator is compared with a copy of its stream.
template <typename Call>
int32_t drawsMadeBy(Call call) {
    // Counts draws by finding where the next value after the call sits in the same seeded stream.
    // If the call draws once, the next value is the second of the stream and the loop returns 1.
    // This needs the first values of the stream for seed 77 to differ, since a repeated one would
    // match too early.
    seedmatchrandom(77);
    call();
    const uint16_t next = matchrandom();
    seedmatchrandom(77);
    for (int32_t made = 0; made < 8; ++made) {
        if (matchrandom() == next) return made;
    }
    // Eight values are compared, so 0 to 7 draws can be told apart; a call that makes more gives
    // -1, which equals no expected count.
    return -1;
}

// ---------------------------------------------------------------------------------------------------------------

class BallDistribution : public ChoiceTest {};

TEST_F(BallDistribution, AKeeperWithNobodyToFindPuntsItUpfield) {
    onlyFirst(1);
    MatchPlayer& keeper = put(player(0, 0), ours(0, -2600));
    ballAt(ours(0, -2600));
    keeper.action = ACT_KEEPER_HOLD;
    // The cache is cleared after the last placement and before the decision, so that nothing
    // remembered about pairs of players at earlier positions enters the choice.
    clearpaircache();
    AI_distribute(keeper, StrikeMotion::Punt);
    EXPECT_EQ(keeper.action, ACT_KICK);
    EXPECT_EQ(keeper.pendingstrike.strikeKind, StrikeKind::Lofted);
    // Half the pitch length within an eighth of a turn of straight ahead: (d >> 3) + (d >> 4) for d of 2832..3158.
    EXPECT_GE(keeper.pendingstrike.kickParam, 531);
    // The limits follow from the shifts: 2832 gives 354 + 177 = 531, and 3158 gives 394 + 197 =
    // 591.
    EXPECT_LE(keeper.pendingstrike.kickParam, 591);
    // Taking off the direction of attack and wrapping gives a signed turn around zero, so that a
    // kick slightly to one side does not show up as almost a full turn.
    const int32_t off = wrapangle(keeper.pendingstrike.vector.angle - (us().forward() > 0 ? 0 : kHalfTurn));
    // Angles are in 1024ths of a turn, so 64 is a sixteenth to either side, an eighth in all.
    EXPECT_LE(std::abs(off), 64);
    EXPECT_EQ(us().passTarget, nullptr);
}

TEST_F(BallDistribution, AKeepersKickIsNeverSofterThanItsDistanceAllows) {
    struct Case {
        const char* name;
        int32_t mateAhead;
        // A lower bound and not the exact power, so a harder kick passes as well.
        int32_t leastKick;
    };
    const Case cases[] = {
        {"a short ball is still kicked at 114", 500, 114},
        {"a medium ball is kicked at 142 or more", 1200, 142},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh start the second row could find the pass target of the first, which is
        // the same player, and pass without any choice being made.
        SetUp();
        onlyFirst(2);
        MatchPlayer& keeper = put(player(0, 0), ours(0, -2600));
        MatchPlayer& mate = put(player(0, 1), ours(0, -2600 + c.mateAhead));
        ballAt(ours(0, -2600));
        keeper.action = ACT_KEEPER_HOLD;
        clearpaircache();
        AI_distribute(keeper, StrikeMotion::Punt);
        EXPECT_EQ(keeper.action, ACT_KICK);
        EXPECT_EQ(us().passTarget, &mate);
        EXPECT_GE(keeper.pendingstrike.kickParam, c.leastKick);
        EXPECT_EQ(keeper.pendingstrike.strikeKind, StrikeKind::Lofted);
        TearDown();
    }
}

// The kind of kick that a move plays.
StrikeMotion kindOf(MoveId move) {
    // Folds the keeper's moves into the kinds that the distance table names. Any other move gives
    // None, which is in no row, so an unexpected move fails the comparison.
    switch (move) {
        case MoveId::KeeperPunt:
        case MoveId::KeeperDropKick: return StrikeMotion::Punt;
        case MoveId::KeeperOverarmThrow: return StrikeMotion::OverarmThrow;
        case MoveId::KeeperRoll:
        case MoveId::KeeperSideArmThrow: return StrikeMotion::UnderarmThrow;
        default: return StrikeMotion::None;
    }
}

// How far the keeper sends the ball chooses how: a long ball (beyond 1920) is punted, a medium one (beyond 720) thrown
// overarm at 142 or more, a short one thrown underarm. A clearance is kicked at an eighth and a sixteenth of its
// length. The only team-mate stands behind the keeper, so no pass is forward and the ball is cleared to him, a
// sixteenth of the distance beyond him towards +z: `behind` is worked out so that the clearance is `length` long.
TEST_F(BallDistribution, AKeepersDistanceChoosesHisKindOfKick) {
    struct Case {
        const char* name;
        // The sixteenth beyond the mate points back towards the keeper and shortens the ball: 768
        // - 48 = 720, 769 - 48 = 721, 2048 - 128 = 1920 and 2049 - 128 = 1921.
        int32_t behind;
        int32_t length;
        StrikeMotion kind;
        // 720 and 721 both work out at 90 + 45 = 135, but the overarm throw is raised to its least
        // value of 142. 1920 and 1921 both give 240 + 120 = 360, so there the kind of kick alone
        // tells the rows apart.
        int32_t kick;
    };
    const Case cases[] = {
        {"720 is short", 768, 720, StrikeMotion::UnderarmThrow, 135},
        {"721 is medium, and kicked at 142 at least", 769, 721, StrikeMotion::OverarmThrow, 142},
        {"1920 is still medium", 2048, 1920, StrikeMotion::OverarmThrow, 360},
        {"1921 is long", 2049, 1921, StrikeMotion::Punt, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The extra sixteenth goes towards +z of the pitch and not towards the goal attacked. For
        // the other side it would lengthen the ball, and no row would sit on its limit.
        ASSERT_EQ(us().forward(), 1) << "the rows are worked out for the side that attacks towards +z";
        onlyFirst(2);
        // He stands at the far end, because at his own goal there would be no room for a mate 2049
        // behind him.
        MatchPlayer& keeper = put(player(0, 0), ours(0, 2600));
        MatchPlayer& mate = put(player(0, 1), ours(0, 2600 - c.behind));
        ballAt(ours(0, 2600));
        keeper.action = ACT_KEEPER_HOLD;
        clearpaircache();
        // Each row asks for a punt, yet three of them expect a throw: the distance overrides the
        // motion passed in.
        AI_distribute(keeper, StrikeMotion::Punt);
        EXPECT_EQ(keeper.action, ACT_KICK);
        ASSERT_EQ(us().passTarget, &mate);
        // Stops the row unless the length is exact, since one unit off would test the wrong side
        // of the limit.
        ASSERT_EQ(keeper.pendingstrike.vector.length, c.length);
        EXPECT_EQ(kindOf(keeper.pendingstrike.move), c.kind);
        EXPECT_EQ(keeper.pendingstrike.kickParam, c.kick);
        EXPECT_EQ(keeper.pendingstrike.strikeKind, StrikeKind::Lofted);
        TearDown();
    }
}

TEST_F(BallDistribution, AThrowWithNobodyAheadGoesToTheNearestOutfieldMate) {
    onlyFirst(3);
    enginestate.playstate = PlayState::ThrowIn;
    MatchPlayer& thrower = put(player(0, 2), ours(-pitch.halfwidth, 0));
    ballAt(ours(-pitch.halfwidth, 0));
    put(player(0, 0), ours(-pitch.halfwidth + 100, -150));  // nearer, but the goalkeeper is passed over
    // He is 1900 behind the thrower and about 1975 away, so nobody is ahead and the throw is
    // longer than the 1200 it is cut to.
    MatchPlayer& mate = put(player(0, 1), ours(-pitch.halfwidth + 540, -1900));
    clearpaircache();
    AI_distribute(thrower, StrikeMotion::ThrowIn);
    EXPECT_EQ(thrower.action, ACT_KICK);
    EXPECT_EQ(us().passTarget, &mate);
    EXPECT_EQ(thrower.pendingstrike.strikeKind, StrikeKind::ThrowIn);
    // The throw is cut to 1200: (1200 >> 5) + (1200 >> 6) + 171.
    EXPECT_EQ(thrower.pendingstrike.vector.length, 1200);
    // In numbers, 37 + 18 + 171 = 226.
    EXPECT_EQ(thrower.pendingstrike.kickParam, 226);
}

TEST_F(BallDistribution, AThrowWithNobodyAtAllGoesDownTheLine) {
    for (const int32_t touchSide : {1, -1}) {
        SCOPED_TRACE(touchSide);
        SetUp();
        onlyFirst(1);
        enginestate.playstate = PlayState::ThrowIn;
        // The spot is in pitch coordinates, not in our frame, so touchSide names the real
        // touchline. That is why dx below depends on touchSide and dz on the direction of attack.
        const Vec3 spot{touchSide * pitch.halfwidth, 0, 0};
        MatchPlayer& thrower = put(player(0, 0), spot);
        ballAt(spot);
        clearpaircache();
        AI_distribute(thrower, StrikeMotion::ThrowIn);
        EXPECT_EQ(thrower.action, ACT_KICK);
        EXPECT_EQ(us().passTarget, nullptr);
        EXPECT_EQ(thrower.pendingstrike.strikeKind, StrikeKind::ThrowIn);
        // 600 towards his touchline and 1200 forward; the length counted is at most 1200.
        EXPECT_EQ(thrower.pendingstrike.vector.dx, 600 * touchSide);
        EXPECT_EQ(thrower.pendingstrike.vector.dz, 1200 * us().forward());
        // The vector itself is about 1341 long, which would give 41 + 20 + 171 = 232; 226 shows
        // that the length was limited before the power was worked out.
        EXPECT_EQ(thrower.pendingstrike.kickParam, 226);
        TearDown();
    }
}

// ---------------------------------------------------------------------------------------------------------------

class HeaderTiming : public ChoiceTest {};

TEST_F(HeaderTiming, JumpsOnlyWithMoreThan25TicksToTheDrop) {
    for (const auto& [ticks, jumped] : {std::pair{25, false}, std::pair{26, true}}) {
        SCOPED_TRACE(ticks);
        SetUp();
        MatchPlayer& header = put(player(0, 9), ours(0, 1800));
        ballAt(ours(0, 1800));
        // The drop is right above him, so distance plays no part and the ticks alone decide.
        ball.highdropposition = {header.pos().x, 150, header.pos().z};
        ball.highdropstep = ball.nowstep + ticks;
        us().runner = &header;
        clearpaircache();
        EXPECT_EQ(AI_headerdecision(header), jumped);
        // Holds for both rows: with 25 ticks left he does not jump, but the header is still made
        // ready as his strike.
        EXPECT_EQ(header.pendingstrike.strikeKind, StrikeKind::Header);
    }
}

TEST_F(HeaderTiming, TheRunnerHeadsAtGoalWhereverHeIs) {
    // He is in his own half, so being near the goal cannot be the reason for aiming at it.
    MatchPlayer& header = put(player(0, 9), ours(0, -400));
    ballAt(ours(0, -400));
    ball.highdropposition = {header.pos().x, 150, header.pos().z};
    // 40 ticks is well over the limit of 25, so timing does not stand in the way of the header.
    ball.highdropstep = ball.nowstep + 40;
    us().runner = &header;
    clearpaircache();
    AI_headerdecision(header);
    EXPECT_EQ(header.pendingstrike.strikeKind, StrikeKind::Header);
    EXPECT_EQ(header.pendingstrike.target.z, pitch.halflength * us().forward()) << "aimed at a point of the goal";
    EXPECT_LE(std::abs(header.pendingstrike.target.x), pitch.goalhalfwidth);
}

// ---------------------------------------------------------------------------------------------------------------
// A dropping ball in midfield, one he can reach in time.

class HighBalls : public ChoiceTest {
protected:
    MatchPlayer& arrange(const Vec3& drop, int32_t hisDistance) {
        ballAt(drop);
        ball.highdropposition = drop;
        // A drop 240 ticks ahead leaves him time to get there, so a refusal must come from the
        // draw or from the rival and not from arriving late.
        ball.highdropstep = ball.nowstep + 240;
        MatchPlayer& me = put(player(0, 6), {drop.x, 0, drop.z - hisDistance});
        me.mover.targetSpeed = 5 * kFixedOne;
        return me;
    }
};

TEST_F(HighBalls, DrawsOnlyForTheLessSkilfulAndThenNeedsItsBit) {
    struct Case {
        const char* name;
        int32_t markingMode;
        int32_t draws;
    };
    const Case cases[] = {
        {"the best level does not draw", 2, 0}, {"level 1 draws once", 1, 1}, {"level 0 draws once", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& me = arrange(ours(0, 0), 200);
        // The rival is 1500 from the drop against his 200, so he passes the comparison of
        // distances and the draw alone can change the answer.
        MatchPlayer& rival = put(player(1, 6), ours(0, 1500));
        us().markingMode = c.markingMode;
        clearpaircache();
        EXPECT_EQ(drawsMadeBy([&] { AI_highballtest(me, &rival); }), c.draws);
        EXPECT_EQ(drawsMadeBy([&] { AI_highballtest(me, nullptr); }), 0) << "no draw without a rival";
    }
    // Level 0 asks for bit 0 of the draw and level 1 for bit 4.
    for (const auto& [level, bit] : {std::pair{0, 1}, std::pair{1, 16}}) {
        SCOPED_TRACE(level);
        SetUp();
        MatchPlayer& me = arrange(ours(0, 0), 200);
        MatchPlayer& rival = put(player(1, 6), ours(0, 1500));
        us().markingMode = level;
        clearpaircache();
        // A static can be used in the lambdas without a capture. It is assigned on its own line
        // because an initialiser would run on the first pass only and leave the mask at 1 for
        // level 1.
        static int32_t wanted;
        wanted = bit;
        // The seed must be arranged just before each call, because the decision uses up the draw.
        // The assertion stops the test if no such draw can be set up.
        ASSERT_TRUE(drawsComeUp([] { return (matchrandom() & wanted) != 0; }));
        EXPECT_TRUE(AI_highballtest(me, &rival)) << "the bit is set";
        ASSERT_TRUE(drawsComeUp([] { return (matchrandom() & wanted) == 0; }));
        EXPECT_FALSE(AI_highballtest(me, &rival)) << "the bit is clear";
    }
}

TEST_F(HighBalls, GoesUpOnlyWhenNotMuchFartherThanTheRival) {
    struct Case {
        const char* name;
        int32_t x, z;  // the drop point, in our frame
        int32_t rivalDistance;
        bool goesUp;
    };
    // He is 400 from the drop. In midfield he may be up to 143 farther, in his own area 239; in theirs he always goes.
    const Case cases[] = {
        {"midfield 143 farther", 0, 0, 257, true},         {"midfield 144 farther", 0, 0, 256, false},
        {"own area 239 farther", 0, -2400, 161, true},     {"own area 240 farther", 0, -2400, 160, false},
        {"their area even far behind", 0, 2400, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The top level makes no draw, so the distances alone settle the answer.
        us().markingMode = 2;
        const Vec3 drop = ours(c.x, c.z);
        ballAt(drop);
        ball.highdropposition = drop;
        ball.highdropstep = ball.nowstep + 240;
        MatchPlayer& me = put(player(0, 6), ours(c.x - 400, c.z));
        me.mover.targetSpeed = 5 * kFixedOne;
        // The two stand on opposite sides of the drop at the same z, which makes both distances
        // exact. The margin is 400 less rivalDistance: 400 - 257 = 143 goes up, 400 - 256 = 144
        // does not.
        MatchPlayer& rival = put(player(1, 6), ours(c.x + c.rivalDistance, c.z));
        clearpaircache();
        EXPECT_EQ(AI_highballtest(me, &rival), c.goesUp);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// A ball at (1950, 500), near the +x touchline, or at (300, 2750), near a goal line; he comes from inside.

class LineBalls : public ChoiceTest {};

TEST_F(LineBalls, GoesBesideTheBallOrLetsItRun) {
    struct Case {
        const char* name;
        // steering is the point he is heading for. From (1500, 400), {0, 0, 0} leads 1500 across
        // and 400 along, so mostly away from the touchline, while {1510, 0, 0} leads 10 across and
        // 400 along it.
        Vec3 ballPos, me, steering;
        int32_t rollTicks;  // 0: the ball is still; else it is rolled over the touchline, arriving 250 out in that time
        bool lastTouchTheirs;
        // A long step is 112 out over the line and 112 back to the side he comes from: (1950 +
        // 112, 500 - 112) = (2062, 388). A short one is 16 each way, giving (1966, 484). When he
        // lets the ball run, he goes 96 inside it: 1950 - 96 = 1854.
        std::optional<std::pair<int32_t, int32_t>> point;  // x, z; none for no special target
        bool letItRun;
    };
    const int32_t far = 0;
    const Case cases[] = {
        {"beside a ball at the touchline, a long step out and back",
         {1950, 0, 500},
         {1500, 0, 400},
         {0, 0, 0},
         far,
         false,
         std::pair{2062, 388},
         false},
        {"a short step when he steers along the line already",
         {1950, 0, 500},
         {1500, 0, 400},
         {1510, 0, 0},
         far,
         false,
         std::pair{1966, 484},
         false},
        {"a short step when he is 28 beyond the ball",
         {1950, 0, 500},
         {1978, 0, 490},
         {0, 0, 0},
         far,
         false,
         std::pair{1966, 484},
         false},
        {"a long step when he is only 27 beyond",
         {1950, 0, 500},
         {1977, 0, 490},
         {0, 0, 0},
         far,
         false,
         std::pair{2062, 388},
         false},
        {"beside a ball at the goal line",
         {300, 0, 2750},
         {250, 0, 2300},
         {0, 0, 0},
         far,
         false,
         std::pair{188, 2862},
         false},
        {"coming diagonally at a ball in the corner there is no special point",
         {1950, 0, 2750},
         {1500, 0, 2300},
         {0, 0, 0},
         far,
         false,
         std::nullopt,
         false},
        {"away from the lines there is none",
         {1500, 0, 500},
         {1000, 0, 400},
         {0, 0, 0},
         far,
         false,
         std::nullopt,
         false},
        {"their ball going out at once is let run",
         {1950, 0, 500},
         {1500, 0, 500},
         {0, 0, 0},
         8,
         true,
         std::pair{1854, 500},
         true},
        {"our own ball going out is kept in",
         {1950, 0, 500},
         {1500, 0, 400},
         {0, 0, 0},
         8,
         false,
         std::pair{2062, 500 - 112},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ballAt(c.ballPos);
        if (c.rollTicks != 0) {
            // An opponent plays the roll in both rolling rows, even in the one about our own ball;
            // the last touch is settled separately below.
            KICK_rollto(&player(1, 6), {c.ballPos.x + 250, 0, c.ballPos.z}, c.rollTicks, StrikeKind::GroundPass);
            ASSERT_TRUE(BALL_markahead(ball.path.marks.leftPitch)) << "the roll must leave the pitch";
        }
        MatchPlayer& me = put(player(0, 6), c.me);
        me.mover.target = c.steering;
        // Set after the roll, so that this value stands whatever the kick itself recorded.
        ball.lastholder = c.lastTouchTheirs ? &player(1, 6) : &player(0, 5);
        clearpaircache();
        const std::optional<LineBallTarget> answer = AI_lineball(me, nullptr);
        ASSERT_EQ(answer.has_value(), c.point.has_value());
        // The assertion above has shown that no answer was expected here, and an empty optional
        // must not be read.
        if (!answer) continue;
        EXPECT_EQ(std::pair(answer->point.x, answer->point.z), *c.point);
        EXPECT_EQ(answer->letItRun, c.letItRun);
    }
}

// The ticks until the ball leaves are counted from now: as their roll runs on towards the touchline he lets it go
// only once fewer than 60 are left (there is no rival here).
TEST_F(LineBalls, LetsTheirBallRunOnlyWithFewerThan60TicksLeftFromNow) {
    const struct {
        const char* name;
        int32_t ticksLeft;
        bool letItRun;
    } kCases[] = {{"60 left", 60, false}, {"59 left", 59, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ballAt({1700, 0, 500});
        KICK_rollto(&player(1, 6), {2080, 0, 500}, 200, StrikeKind::GroundPass);
        // The mark is an absolute step of the ball's path, so the present step has to be taken off
        // to get the time left.
        const auto ticksLeft = [] { return ball.path.marks.leftPitch - ball.nowstep; };
        // The mark is checked first, because without one the difference means nothing. The cap of
        // 300 ends the loop if the ball never gets a mark.
        for (int32_t tick = 0; tick < 300 && (!BALL_markahead(ball.path.marks.leftPitch) || ticksLeft() > c.ticksLeft);
             ++tick) {
            BALL_tick();
        }
        ASSERT_TRUE(BALL_markahead(ball.path.marks.leftPitch));
        // The loop must stop exactly on the wanted count, as 60 and 59 lie on either side of the
        // limit.
        ASSERT_EQ(ticksLeft(), c.ticksLeft) << "now " << ball.nowstep;
        // The ball has to be near the touchline already, since away from the lines there is no
        // answer to look at.
        ASSERT_GT(ball.position.x, pitch.halfwidth - 128);
        MatchPlayer& me = put(player(0, 6), {1200, 0, 500});
        ball.lastholder = &player(1, 6);
        clearpaircache();
        const std::optional<LineBallTarget> answer = AI_lineball(me, nullptr);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->letItRun, c.letItRun);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Running on after an interception, from the centre spot towards the goal that he attacks.

class InterceptRun : public ChoiceTest {};

TEST_F(InterceptRun, SwervesRoundTheChaserByATwelfthOfATurnOrMore) {
    struct Case {
        const char* name;
        std::optional<Vec3> chaserFromHim;  // in our frame
        // 85 is a twelfth of a turn, 1024 / 12 rounded down. Negative turns away from a chaser on
        // the right, positive from one on the left; one dead ahead is passed on the negative side.
        int32_t direction;                  // in our frame, 1024ths from straight ahead
    };
    const Case cases[] = {
        {"without a chaser straight at the goal", std::nullopt, 0},
        {"a chaser close ahead is dodged by 228", Vec3{0, 0, 159}, -228},
        {"a chaser far ahead is dodged by at least 85", Vec3{0, 0, 1500}, -85},
        {"a chaser well off to the right bends the run by 85 away", Vec3{1000, 0, 0}, -85},
        {"a chaser well off to the left bends it by 85 the other way", Vec3{-1000, 0, 0}, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ballAt(ours(0, 0));
        MatchPlayer& me = put(player(0, 6), ours(0, 0));
        // Rows without a chaser rely on SetUp having cleared the pointer, or the chaser of the row
        // before would still bend the run.
        if (c.chaserFromHim) them().chaser = &put(player(1, 6), ours(c.chaserFromHim->x, c.chaserFromHim->z));
        clearpaircache();
        const int32_t ahead = us().forward() > 0 ? 0 : kHalfTurn;
        // Measured from the direction of attack, the result is the same for either side, because
        // our frame is turned and not mirrored. Attacking towards -z, an angle of 427 gives 427 -
        // 512 = -85.
        EXPECT_EQ(wrapangle(AI_interceptdirection(me) - ahead), c.direction);
    }
}

}  // namespace
