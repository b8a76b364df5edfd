// How a strike is lined up and played: the move chosen from how far the ball is sent off the striker's facing, the
// directions a move can send the ball, and when a strike is refused or struck. Worked out by hand from the rules of
// striking.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/vector_math.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

MoveId row(int number) {
    return static_cast<MoveId>(number);
}

// Whether two directions count as turned away from each other.
static_assert(!STRIKE_isturned(0, 384));
static_assert(STRIKE_isturned(0, 385));
static_assert(STRIKE_isturned(-385, 0));
static_assert(!STRIKE_isturned(500, -500));  // 24 apart across the back
static_assert(STRIKE_isturned(100, -300));

class StrikeCases : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    MatchPlayer& striker() {
        MatchPlayer& who = player(0, kStriker);
        standAt(who, Vec3{0, 0, -1000});
        return who;
    }
};

TEST_F(StrikeCases, TheMoveFollowsHowFarTheBallIsSentOffHisFacing) {
    struct Row {
        const char* name;
        int32_t facing;  // the pass goes along +z, direction 0, so it is sent -facing off his facing
        int32_t length;
        StrikeTurn angleClass;
        bool mirrored;
        int moveRow;
        StrikeKind kind;
        Gait gait = Gait::Stand;
    } const rows[] = {
        {"straight ahead counts as to his left", 0, 600, TurnStraight, true, 272, StrikeKind::GroundPass},
        {"just right of straight", -84, 600, TurnStraight, false, 271, StrikeKind::GroundPass},
        {"one to the right of straight", -1, 600, TurnStraight, false, 271, StrikeKind::GroundPass},
        {"one to the left of straight", 1, 600, TurnStraight, true, 272, StrikeKind::GroundPass},
        {"just left of straight", 84, 600, TurnStraight, true, 272, StrikeKind::GroundPass},
        {"a twelfth of a turn right is angled", -85, 600, TurnAngled, false, 289, StrikeKind::GroundPass},
        {"a twelfth of a turn left is angled", 85, 600, TurnAngled, true, 288, StrikeKind::GroundPass},
        {"just short of square", -198, 600, TurnAngled, false, 289, StrikeKind::GroundPass},
        {"square at 199", -199, 600, TurnSquare, false, 291, StrikeKind::GroundPass},
        {"just short of square to the left", 198, 600, TurnAngled, true, 288, StrikeKind::GroundPass},
        {"square to the left at 199", 199, 600, TurnSquare, true, 290, StrikeKind::GroundPass},
        {"just short of behind to the left", 383, 600, TurnSquare, true, 290, StrikeKind::GroundPass},
        {"just short of behind", -383, 600, TurnSquare, false, 291, StrikeKind::GroundPass},
        {"behind him at 384", -384, 600, TurnBehind, false, 287, StrikeKind::GroundPass},
        {"behind him to the left", 384, 600, TurnBehind, true, 286, StrikeKind::GroundPass},
        {"straight back", 512, 600, TurnBehind, false, 287, StrikeKind::GroundPass},
        {"one short of straight back", -511, 600, TurnBehind, false, 287, StrikeKind::GroundPass},
        // In open play a short pass behind him is a back-heel.
        {"a short pass behind him is a back-heel", -400, 479, TurnBehind, false, 239, StrikeKind::BackHeel},
        {"a pass of 480 behind him is not", -400, 480, TurnBehind, false, 287, StrikeKind::GroundPass},
        {"a short pass straight back is a back-heel", 512, 479, TurnBehind, false, 239, StrikeKind::BackHeel},
        // The short square flicks belong to a player on the move.
        {"a short square pass standing still", -300, 479, TurnSquare, false, 291, StrikeKind::GroundPass},
        {"a short square pass on the move is flicked", -200, 479, TurnSquare, false, 247, StrikeKind::GroundPass,
         Gait::Jog},
        {"a short square pass on the move to the left", 200, 479, TurnSquare, true, 245, StrikeKind::GroundPass,
         Gait::Jog},
        {"a square pass of 480 on the move is a running pass", -200, 480, TurnSquare, false, 260,
         StrikeKind::GroundPass, Gait::Jog},
        {"a short pass on the move straight on", 0, 479, TurnStraight, true, 275, StrikeKind::GroundPass, Gait::Jog},
        {"a short angled pass on the move", -90, 479, TurnAngled, false, 258, StrikeKind::GroundPass, Gait::Jog},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        MatchPlayer& who = striker();
        who.mover.facing = each.facing;
        who.anim.gait = each.gait;
        STRIKE_prepare(who, PlanarVector{0, 0, each.length, 0}, StrikeAiming{},
                       StrikeStyle{StrikeKind::GroundPass, StrikeMotion::Pass});
        const PendingStrike& strike = who.pendingstrike;
        EXPECT_EQ(strike.vector.length, each.length);  // worked out again from dx and dz
        EXPECT_EQ(strike.angleClass, each.angleClass);
        EXPECT_EQ(strike.flags.has(StrikeFlag::Mirrored), each.mirrored);
        EXPECT_EQ(strike.move, row(each.moveRow));
        EXPECT_EQ(strike.strikeKind, each.kind);
        EXPECT_EQ(strike.strikeFacing, each.facing);
        EXPECT_FALSE(strike.flags.has(StrikeFlag::Armed));
    }
}

TEST_F(StrikeCases, MovesOfTheirOwnForThrowsFlicksAndKnocks) {
    struct Row {
        const char* name;
        StrikeMotion motion;
        PlanarVector vector;
        int moveRow;
        StrikeTurn angleClass;
        int32_t strikeFacing;  // he faces 100
    } const rows[] = {
        {"a short underarm throw", StrikeMotion::UnderarmThrow, {0, 287, 0, 0}, 186, TurnStraight, 256},
        {"an underarm throw of 288", StrikeMotion::UnderarmThrow, {0, 288, 0, 0}, 187, TurnStraight, 256},
        {"an overarm throw", StrikeMotion::OverarmThrow, {0, 0, 600, 0}, 184, TurnStraight, 0},
        {"a throw-in", StrikeMotion::ThrowIn, {0, 0, 600, 0}, 292, TurnStraight, 0},
        {"a flick up", StrikeMotion::FlickUp, {0, 0, -600, 0}, 273, TurnAny, 512},
        {"a knock aside keeps his facing", StrikeMotion::KnockAside, {0, 600, 0, 0}, 36, TurnAny, 100},
        {"a push ahead keeps his facing", StrikeMotion::PushAhead, {0, 600, 0, 0}, 128, TurnAny, 100},
        {"a hurdle", StrikeMotion::Hurdle, {0, 600, 0, 0}, 115, TurnAny, 256},
        {"a flick over his head", StrikeMotion::FlickOverHead, {0, 600, 0, 0}, 278, TurnAny, 256},
        // Half the pitch's 5664 is 2832.
        {"a punt of half the pitch", StrikeMotion::Punt, {0, 0, 2832, 0}, 183, TurnStraight, 0},
        {"a punt longer than half the pitch", StrikeMotion::Punt, {0, 2833, 0, 0}, 185, TurnStraight, 256},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        MatchPlayer& who = striker();
        who.mover.facing = 100;
        STRIKE_prepare(who, each.vector, StrikeAiming{}, StrikeStyle{StrikeKind::GroundPass, each.motion});
        const PendingStrike& strike = who.pendingstrike;
        EXPECT_EQ(strike.move, row(each.moveRow));
        EXPECT_EQ(strike.angleClass, each.angleClass);
        EXPECT_EQ(strike.strikeFacing, each.strikeFacing);
    }
}

TEST_F(StrikeCases, AStrikeWithoutAMoveIsArmedAtOnceAndStruckWithoutTheFootAtTheBall) {
    MatchPlayer& who = striker();
    who.mover.facing = 100;
    // The ball lies 600 away from him: no foot could reach it.
    ball.position = Vec3{0, 0, -400};
    STRIKE_queuevector(who, PlanarVector{0, 600, 0, 0}, std::nullopt, 0, kAnyTargetHeight, 0,
                       StrikeStyle{StrikeKind::Header, StrikeMotion::None});
    const PendingStrike& strike = who.pendingstrike;
    EXPECT_EQ(strike.move, MoveId::None);
    EXPECT_EQ(strike.angleClass, TurnStraight);
    EXPECT_EQ(strike.contactTicks, -1);
    EXPECT_EQ(strike.contactDistance, 0);
    EXPECT_EQ(strike.strikeFacing, 256);
    EXPECT_EQ(strike.routine, KickRoutine::Vector);
    EXPECT_EQ(strike.kickParam2, 0);
    EXPECT_TRUE(strike.flags.has(StrikeFlag::Armed));
    // The kick strikes it on the tick that it starts, along the strike's vector, and is over from the next tick.
    PLAYER_setaction(who, ACT_KICK, {.runNow = true});
    EXPECT_EQ(ball.kicker, &who);
    EXPECT_GT(ball.speed, 0);
    EXPECT_GT(ball.velocity.x, 0);
    EXPECT_FALSE(strike.flags.has(StrikeFlag::Armed));
    EXPECT_EQ(who.actionstep, 5);
    ACT_KICK_handler(who);
    EXPECT_EQ(who.actionstep, 7);
    EXPECT_EQ(ball.holder, nullptr);
    EXPECT_EQ(ball.lastholder, &who);  // the last to touch it
}

// A strike meets only a ball within 38 of the foot, along the ground and in height; none is struck while the referee
// goes to the spot of an offence, while another player of either side holds the ball, or from a strike never armed.
TEST_F(StrikeCases, WhenAStrikeIsRefusedAtContact) {
    enum class Holder { Nobody, Rival, TeamMate };
    struct Row {
        const char* name;
        Vec3 offset;  // of the ball from his foot
        bool struck;
        PlayState state = PlayState::InPlay;
        Holder holder = Holder::Nobody;
        bool armed = true;
    } const rows[] = {
        {"38 from the foot along the ground", {38, 0, 0}, true},
        {"39 from the foot along the ground", {39, 0, 0}, false},
        {"38 above the foot", {0, 38, 0}, true},
        {"39 above the foot", {0, 39, 0}, false},
        {"a move whose foot is 600 from the ball", {0, 0, 600}, false},
        {"while the referee goes to the spot", {}, false, PlayState::Offence},
        {"a rival holds the ball", {}, false, PlayState::InPlay, Holder::Rival},
        {"a team-mate holds the ball", {}, false, PlayState::InPlay, Holder::TeamMate},
        {"not armed: nothing is cancelled", {}, false, PlayState::InPlay, Holder::Nobody, false},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        startStillPlay();
        MatchPlayer& who = striker();
        who.mover.facing = 0;
        STRIKE_prepare(who, PlanarVector{0, 0, 600, 0}, StrikeAiming{},
                       StrikeStyle{StrikeKind::GroundPass, StrikeMotion::Pass});
        if (each.armed) STRIKE_arm(who.pendingstrike);
        const MoveId prepared = who.pendingstrike.move;
        BALL_place(ANIM_ballpoint(who.anim) + each.offset);
        enginestate.playstate = each.state;
        if (each.holder == Holder::Rival) BALL_takepossession(player(1, kStriker), false);
        if (each.holder == Holder::TeamMate) BALL_takepossession(player(0, kStriker + 1), false);
        ball.reservedby = &who;
        if (each.holder == Holder::Nobody) ball.lastholder = nullptr;

        EXPECT_EQ(STRIKE_execute(who), each.struck);
        EXPECT_EQ(ball.velocity != Vec3{}, each.struck);
        EXPECT_FALSE(who.pendingstrike.flags.has(StrikeFlag::Armed));
        // An armed strike, struck or not, gives up his claim on the ball; one never armed is left as it was prepared.
        EXPECT_EQ(ball.reservedby == &who, !each.armed);
        if (!each.armed) {
            EXPECT_EQ(who.pendingstrike.move, prepared);
        }
        // Only the striker of a ball struck counts as the last to have played it.
        EXPECT_EQ(ball.lastholder == &who, each.struck);
    }
}

TEST(StrikeWindowCases, TheDirectionsAMoveCanSendTheBall) {
    struct Row {
        const char* name;
        StrikeTurn angleClass;
        bool mirrored;
        int32_t facing;
        AngleWindow expected;
    } const rows[] = {
        {"straight on", TurnStraight, false, 0, {-82, 82}},
        {"straight on to the left", TurnStraight, true, 0, {-82, 82}},
        {"angled", TurnAngled, false, 0, {85, 196}},
        {"angled to the left", TurnAngled, true, 0, {-196, -85}},
        {"square, facing 100", TurnSquare, false, 100, {299, 481}},
        {"square to the left, facing 100", TurnSquare, true, 100, {-281, -99}},
        // A window runs from its low end the positive way to its high end, so one across half a turn keeps its ends
        // in that order: given smaller first, it would name the directions in front of him, that his move cannot reach.
        {"behind", TurnBehind, false, 0, {381, -381}},
        {"behind, to the left", TurnBehind, true, 0, {381, -381}},
        {"square past half a turn: 581 comes round to -443", TurnSquare, false, 200, {399, -443}},
        {"angled past half a turn: 596 comes round to -428", TurnAngled, false, 400, {485, -428}},
        // Any other move takes the caller's window as it is, neither turned by his facing nor mirrored.
        {"any other move takes the caller's window", TurnAny, false, 0, {-100, 100}},
        {"the caller's window is not turned by his facing", TurnAny, false, 100, {-100, 100}},
        {"nor mirrored", TurnAny, true, 100, {-100, 100}},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        PendingStrike strike;
        strike.angleClass = each.angleClass;
        strike.strikeFacing = each.facing;
        if (each.mirrored) strike.flags.set(StrikeFlag::Mirrored);
        const AngleWindow window = STRIKE_anglewindow(strike, AngleWindow{-100, 100});
        EXPECT_EQ(window.low, each.expected.low);
        EXPECT_EQ(window.high, each.expected.high);
    }
    // The whole turn stays the whole turn, and clamps no direction.
    PendingStrike any;
    any.angleClass = TurnAny;
    any.strikeFacing = 100;
    const AngleWindow whole = STRIKE_anglewindow(any);
    EXPECT_EQ(whole.low, -512);
    EXPECT_EQ(whole.high, 512);
    EXPECT_EQ(clampIntoWindow(-300, whole), -300);
}

TEST(StrikeWindowCases, ADirectionOutsideTheWindowGoesToItsNearerEnd) {
    struct Row {
        const char* name;
        AngleWindow window;
        int32_t direction;
        int32_t expected;
    } const rows[] = {
        {"inside the window it stays", {85, 196}, 150, 150},
        {"below the low end it is the low end", {85, 196}, -400, 85},
        {"above the high end it is the high end", {85, 196}, 300, 196},
        {"across the back, inside", {381, -381}, 512, 512},
        {"across the back, inside past half a turn", {381, -381}, -400, -400},
        {"across the back, in front to the right: the nearer end", {381, -381}, 200, 381},
        {"across the back, in front to the left: the nearer end", {381, -381}, -200, -381},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(clampIntoWindow(each.direction, each.window), each.expected);
    }
}

TEST_F(StrikeCases, ShotsAndVolleysByWhereHeStands) {
    struct Row {
        const char* name;
        StrikeKind kind;
        StrikeMotion motion;
        int32_t upfield;  // how far he stands toward the goal that his team attacks; negative in his own half
        int32_t facing;   // toward that goal is 0
        int32_t length;   // the ball is sent toward that goal
        int moveRow;
        StrikeTurn angleClass;
        int32_t strikeFacing;   // 9999: not checked
        int32_t direction = 0;  // the way the ball is sent, off the way to that goal
    } const rows[] = {
        // In his own half a shot is played with the high ball's moves; a lofted ball struck like a shot is not.
        {"a shot from his own half is played as a high ball", StrikeKind::Shot, StrikeMotion::Shot, -1000, -50, 600,
         269, TurnStraight, -50},
        {"a shot from the other half keeps the shot's moves", StrikeKind::Shot, StrikeMotion::Shot, 1000, -50, 600, 276,
         TurnStraight, -50},
        {"a lofted ball from his own half keeps the shot's moves", StrikeKind::Lofted, StrikeMotion::Shot, -1000, -50,
         600, 276, TurnStraight, -50},
        // A volley of 720 or less: the short volley, facing the way the ball goes.
        {"a volley of 720 across him", StrikeKind::Volley, StrikeMotion::Volley, 0, -256, 720, 248, TurnSquare, 0},
        {"a volley of 720 across him the other way", StrikeKind::Volley, StrikeMotion::Volley, 0, 256, 720, 246,
         TurnSquare, 0},
        // Longer and square, outside the attacking third: the long volley.
        {"a long square volley short of the attacking third", StrikeKind::Volley, StrikeMotion::Volley, 900, -256, 800,
         295, TurnSquare, 9999},
        {"a long square volley to the left short of the third", StrikeKind::Volley, StrikeMotion::Volley, 900, 256, 800,
         294, TurnSquare, 9999},
        // In the attacking third (beyond 5664 / 6 = 944), at goal: turned a quarter off the ball's way.
        {"a volley at goal in the attacking third", StrikeKind::Volley, StrikeMotion::Volley, 1000, -256, 800, 21,
         TurnSquare, -255},
        {"a volley at goal to the left in the attacking third", StrikeKind::Volley, StrikeMotion::Volley, 1000, 256,
         800, 20, TurnSquare, 256},
        // A short volley straight on faces the way the ball goes; at a relative angle of 0 it counts as to his left.
        {"a short volley of 720 straight on", StrikeKind::Volley, StrikeMotion::Volley, 0, 0, 720, 248, TurnStraight,
         20, 20},
        {"a short volley straight on to the left", StrikeKind::Volley, StrikeMotion::Volley, 0, 0, 720, 246,
         TurnStraight, -20, -20},
        {"a short volley dead ahead is to his left", StrikeKind::Volley, StrikeMotion::Volley, 0, 0, 500, 246,
         TurnStraight, 0},
        // The side volley is played square, turned a quarter off the ball's way, whichever class the ball is sent in.
        {"a side volley angled away", StrikeKind::Volley, StrikeMotion::Volley, 0, 0, 900, 295, TurnSquare, 150 - 255,
         150},
        {"a side volley angled to the left", StrikeKind::Volley, StrikeMotion::Volley, 0, 0, 900, 294, TurnSquare,
         -150 + 256, -150},
        {"a side volley sent backwards", StrikeKind::Volley, StrikeMotion::Volley, 0, 0, 900, 295, TurnSquare,
         400 - 255, 400},
        // The attacking third starts at 944 and holds its line; the ball must go more towards the goal than across
        // (900 at 165 goes 477 forward, more than half of 900; at 176 only 424).
        {"a volley at goal just inside the third", StrikeKind::Volley, StrikeMotion::Volley, 945, 0, 900, 21,
         TurnSquare, 150 - 255, 150},
        {"a volley at goal to the left just inside the third", StrikeKind::Volley, StrikeMotion::Volley, 945, 0, 900,
         20, TurnSquare, -150 + 256, -150},
        {"a volley at goal on the third's line", StrikeKind::Volley, StrikeMotion::Volley, 944, 0, 900, 21, TurnSquare,
         150 - 255, 150},
        {"a volley at goal one short of the third", StrikeKind::Volley, StrikeMotion::Volley, 943, 0, 900, 295,
         TurnSquare, 150 - 255, 150},
        {"a volley mostly towards goal", StrikeKind::Volley, StrikeMotion::Volley, 1144, 0, 900, 21, TurnSquare,
         165 - 255, 165},
        {"a volley more across than towards goal", StrikeKind::Volley, StrikeMotion::Volley, 1144, 0, 900, 295,
         TurnSquare, 176 - 255, 176},
        // 802 at 171 goes 400 forward, and the game measures it 801 long: 400 is not more than half of that.
        {"a volley exactly half towards goal is across", StrikeKind::Volley, StrikeMotion::Volley, 1144, 0, 802, 295,
         TurnSquare, 171 - 255, 171},
        {"a volley away from the goal in the third", StrikeKind::Volley, StrikeMotion::Volley, 1144, 0, 900, 295,
         TurnSquare, 400 - 255, 400},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        MatchPlayer& who = player(0, kStriker);
        const int32_t forward = who.team->side == 0 ? 1 : -1;
        standAt(who, Vec3{300, 0, each.upfield * forward});
        who.mover.facing = forward > 0 ? each.facing : foldangle(each.facing + 512);
        who.anim.gait = Gait::Stand;
        STRIKE_prepare(who, planarvector(each.length, forward > 0 ? each.direction : foldangle(each.direction + 512)),
                       StrikeAiming{}, StrikeStyle{each.kind, each.motion});
        const PendingStrike& strike = who.pendingstrike;
        EXPECT_EQ(strike.move, row(each.moveRow));
        EXPECT_EQ(strike.angleClass, each.angleClass);
        if (each.strikeFacing != 9999) {
            EXPECT_EQ(strike.strikeFacing, forward > 0 ? each.strikeFacing : foldangle(each.strikeFacing + 512));
        }
    }
}

TEST_F(StrikeCases, TheCurlOfAStrikeAndItsLimitNearTheLines) {
    constexpr int32_t kRandom = -1;  // a random curl of 1500..9000 in steps of 500
    struct Row {
        const char* name;
        int32_t spin;
        StrikeKind kind;
        bool mirrored;
        Vec3 ball;
        int32_t expected;
    } const rows[] = {
        {"a curl asked for, to the right", 2000, StrikeKind::Shot, false, {0, 0, 0}, 2000},
        {"a curl asked for, to the left", 2000, StrikeKind::Shot, true, {0, 0, 0}, -2000},
        {"the sign follows the side he strikes to", -2000, StrikeKind::Shot, false, {0, 0, 0}, 2000},
        {"a random curl at the centre spot", 0, StrikeKind::Shot, false, {0, 0, 0}, kRandom},
        {"a random curl on a lofted ball", 0, StrikeKind::Lofted, false, {0, 0, 0}, kRandom},
        {"a ground pass is given no curl", 0, StrikeKind::GroundPass, false, {0, 0, 0}, 0},
        {"a lofted ball keeps the curl asked for", 700, StrikeKind::Lofted, false, {0, 0, 0}, 700},
        // 25 x (2040 - 2000) = 1000, below the least random curl.
        {"40 inside the touch line", 0, StrikeKind::Shot, false, {2000, 0, 0}, 1000},
        {"40 inside the goal line, to the left", 0, StrikeKind::Shot, true, {0, 0, -2792}, -1000},
        {"on the touch line", 0, StrikeKind::Shot, false, {-2040, 0, 0}, 0},
        // 25 x (2040 - 2050) = -250, made positive again for a strike to the right.
        {"outside the touch line", 0, StrikeKind::Shot, false, {2050, 0, 0}, 250},
        {"outside the touch line, to the left", 0, StrikeKind::Shot, true, {2050, 0, 0}, -250},
    };
    for (const Row& each : rows) {
        SCOPED_TRACE(each.name);
        MatchPlayer& who = striker();
        ball.position = each.ball;
        ball.position16 = toFixed(each.ball);
        STRIKE_queuevector(who, PlanarVector{0, 0, 600, 0}, std::nullopt, 0, kAnyTargetHeight, each.spin,
                           StrikeStyle{each.kind, StrikeMotion::None});
        who.pendingstrike.flags.assign(StrikeFlag::Mirrored, each.mirrored);
        ASSERT_TRUE(STRIKE_execute(who));
        if (each.expected == kRandom) {
            EXPECT_GE(ball.spin, 1500);
            EXPECT_LE(ball.spin, 9000);
            EXPECT_EQ(ball.spin % 500, 0);
        } else {
            EXPECT_EQ(ball.spin, each.expected);
        }
    }
}

}  // namespace
