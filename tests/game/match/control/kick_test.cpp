#include <cstdlib>
#include <set>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr uint8_t kPerfectAim = 19;
constexpr uint8_t kWildAim = 0;
constexpr int32_t kPostToSpot = 192;  // half the goal's width less 36
constexpr int32_t kUnderBar = 120;
constexpr int32_t kHalfHeight = 76;

class Kicks : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        switchcontrol(controlslots[0].player, &human());
        ASSERT_EQ(human().team->side, 0);
        goalLine = pitch.goalline[1];
        ASSERT_GT(goalLine, 0);
    }

    static MatchPlayer& human() { return player(0, 9); }

    static void standAt(const Vec3& at, uint8_t accuracy) {
        PLAYER_place(human(), at);
        ball.position = at;
        human().attributes->skill15 = accuracy;
    }

    // With no error the aim is the bearing from the ball to the point.
    static void expectAimedAt(const GoalAim& aim, int32_t x, int32_t z) {
        const PlanarVector bearing = vectorbearing(KREQ_origin(human()), {x, 0, z});
        EXPECT_EQ(aim.vector.length, bearing.length);
        EXPECT_EQ(aim.vector.angle, bearing.angle);
    }

    int32_t goalLine = 0;
};

// Leaves the match generator just before a draw with these low seven bits.
void drawUpToLowBits(int32_t bits) {
    for (int32_t before = 0;; ++before) {
        seedmatchrandom(1);
        for (int32_t draw = 0; draw < before; ++draw) matchrandom();
        if ((matchrandom() & 127) != bits) continue;
        seedmatchrandom(1);
        for (int32_t draw = 0; draw < before; ++draw) matchrandom();
        return;
    }
}

// A header aimed down at a bottom spot is played 80 and a draw modulo 240 below it. With no error factor the spread is
// 1, so the only other thing that moves the height is the jitter draw (the seventh), taken here as 0.
TEST_F(Kicks, AHeaderAimedLowDropsEightyAndADrawModuloTwoHundredAndForty) {
    standAt({0, 0, 1000}, kPerfectAim);
    controlslots[0].stick.zone = 3;  // the bottom of the middle of the goal
    enginestate.playstate = PlayState::InPlay;
    int32_t checked = 0;
    for (uint32_t seed = 1; seed < 400 && checked < 3; ++seed) {
        seedmatchrandom(seed);
        const uint16_t drop = matchrandom();
        for (int draw = 0; draw < 5; ++draw) matchrandom();
        if ((matchrandom() & 15) != 0 || drop % 240 == drop % 241) continue;
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", drop draw " << drop);
        ++checked;
        seedmatchrandom(seed);
        const GoalAim aim = KREQ_aim(human(), AimType::Downwards, 0);
        EXPECT_EQ(aim.height, -80 - drop % 240);
    }
    EXPECT_EQ(checked, 3);
}

// A computer's shot goes beside a post on 101 draws of 128 and down the middle on the rest.
TEST_F(Kicks, AComputerShotGoesBesideAPostOnAllButTheTopDraws) {
    constexpr struct {
        int32_t draw;  // its low seven bits
        bool besidePost;
    } kCases[] = {{0, true}, {100, true}, {101, false}, {127, false}};
    MatchPlayer& computer = player(0, 8);
    ASSERT_FALSE(computer.isHuman());
    PLAYER_place(computer, {0, 0, 1000});
    ball.position = computer.pos();
    computer.attributes->skill15 = kPerfectAim;
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw);
        drawUpToLowBits(c.draw);
        const GoalAim aim = KREQ_aim(computer, AimType::Chip, kFixedOne);
        EXPECT_EQ(aim.vector.angle != 0, c.besidePost);
    }
}

// A penalty is never aimed into the ground, and strays an eighth more when it is struck across the goal, away from the
// side on which the taker stands; one down the middle is not across it.
TEST_F(Kicks, APenaltyStaysOutOfTheGroundAndStraysMoreAcrossTheGoal) {
    constexpr struct {
        const char* name;
        bool penalty;
        int32_t zone;  // of the stick
        int32_t x;     // of that spot
        int32_t spread;
    } kCases[] = {
        {"a shot in open play", false, 2, kPostToSpot, 67},
        {"a penalty across the goal", true, 2, kPostToSpot, 75},
        {"a penalty down the middle", true, 3, 0, 67},
        {"a penalty to his own side", true, 4, -kPostToSpot, 67},
    };
    standAt({-100, 0, -500}, kWildAim);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        human().action = c.penalty ? ACT_PENALTY_KICK : ACT_POSITION;
        controlslots[0].stick.zone = c.zone;
        const int32_t straight = vectorbearing(ball.position, {c.x, 0, goalLine}).angle;
        int32_t widest = 0;
        int32_t lowest = 0;
        for (int32_t kick = 0; kick < 20000; ++kick) {
            const GoalAim aim = KREQ_aim(human(), AimType::Shot, kFixedOne);
            widest = std::max(widest, std::abs(foldangle(aim.vector.angle - straight)));
            lowest = std::min(lowest, aim.height);
        }
        EXPECT_LE(widest, c.spread - 1);
        EXPECT_GE(widest, c.spread - 3);
        EXPECT_EQ(lowest < 0, !c.penalty);
    }
    human().action = ACT_POSITION;
}

// A computer's penalty goes to the middle one time in eight, and along the ground one time in sixteen; otherwise to a
// corner, while the goalkeeper stands in the middle.
TEST_F(Kicks, ComputerPenaltiesMostlyGoForTheCorners) {
    MatchPlayer& taker = player(0, 8);
    ASSERT_FALSE(taker.isHuman());
    PLAYER_place(taker, Vec3{0, 0, goalLine - 600});
    ball.position = taker.pos();
    taker.attributes->skill15 = kPerfectAim;
    PLAYER_place(*matchteams[1].goalkeeper, Vec3{0, 0, goalLine});
    const int32_t middle = vectorbearing(ball.position, {0, 0, goalLine}).angle;
    constexpr int32_t kKicks = 8000;
    int32_t toTheMiddle = 0;
    int32_t alongTheGround = 0;
    for (int32_t kick = 0; kick < kKicks; ++kick) {
        const GoalAim aim = KREQ_aim(taker, AimType::ComputerPenalty, kFixedOne);
        if (aim.vector.angle == middle) ++toTheMiddle;
        if (aim.vector.length > 800) ++alongTheGround;
    }
    EXPECT_NEAR(toTheMiddle, kKicks / 8, kKicks / 40);
    EXPECT_NEAR(alongTheGround, kKicks / 16, kKicks / 80);
}

// With the goalkeeper well off the middle (300 across), a computer's penalty that goes for neither the middle nor a
// random corner goes to the side away from him: half height (76) when its third draw's bit is set, else along the
// bottom three times in four and under the bar (120) in the fourth. The draws that decide are read from the seed.
TEST_F(Kicks, ComputerPenaltiesGoAwayFromAGoalkeeperOffTheMiddle) {
    MatchPlayer& taker = player(0, 8);
    ASSERT_FALSE(taker.isHuman());
    PLAYER_place(taker, Vec3{0, 0, goalLine - 600});
    ball.position = taker.pos();
    taker.attributes->skill15 = kPerfectAim;
    const int32_t middle = vectorbearing(ball.position, {0, 0, goalLine}).angle;
    for (const int32_t keeperX : {300, -300}) {
        PLAYER_place(*matchteams[1].goalkeeper, Vec3{keeperX, 0, goalLine});
        std::set<int32_t> heights;
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            seedmatchrandom(seed);
            const int32_t first = matchrandom();
            if ((first & 7) == 0 || (first & 127) < 8 || matchrandom() % 300 <= 32) continue;
            const bool halfHeight = (matchrandom() & 1) != 0;
            const int32_t height = halfHeight ? kHalfHeight : (matchrandom() & 3) != 0 ? 0 : kUnderBar;
            SCOPED_TRACE(testing::Message() << "keeper at " << keeperX << ", seed " << seed);
            seedmatchrandom(seed);
            const GoalAim aim = KREQ_aim(taker, AimType::ComputerPenalty, kFixedOne);
            if (keeperX > 0) {
                EXPECT_LT(aim.vector.angle, middle);
            } else {
                EXPECT_GT(aim.vector.angle, middle);
            }
            EXPECT_NEAR(aim.height, height, 8);  // the perfect kicker's height error is at most 15 x 600 / 1600
            heights.insert(height);
        }
        EXPECT_EQ(heights.size(), 3U) << "every height was tried";
    }
}

// While a one-two is on, a computer player passes only to the man who called for it; a human passes where he likes.
TEST_F(Kicks, ACallerForAOneTwoIsTheOnlyReceiverOfAComputerPass) {
    MatchPlayer& passer = player(0, 8);
    MatchPlayer& caller = player(0, 6);
    MatchPlayer& other = player(0, 5);
    PLAYER_place(passer, {0, 0, 0});
    ball.position = passer.pos();
    PLAYER_place(caller, {400, 0, 600});
    PLAYER_place(other, {-400, 0, 600});
    passer.team->caller = &caller;
    const PlanarVector untouched = {123, 45, 67, 89};
    const struct {
        const char* name;
        MatchPlayer* passer;
        MatchPlayer* preferred;
        MatchPlayer* receiver;
    } kCases[] = {
        {"to the caller", &passer, &caller, &caller},
        {"to another", &passer, &other, nullptr},
        {"a human to another", &human(), &other, &other},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PlanarVector vector = untouched;
        const PassTarget found =
            KREQ_passtarget(*c.passer, vector, PassKind::Ground, PassLead::ToFeet, c.preferred, false);
        EXPECT_EQ(found.receiver, c.receiver);
        EXPECT_EQ(vector == untouched, c.receiver == nullptr);
    }
}

// A player on a called run looks for a ground pass's receiver from where the ball is going, not from where it is; a
// lofted ball, or a player on no run, looks from the ball. Here the ball goes back 1200 and the only team-mate stands
// 600 back: ahead of the ball's target, behind the ball.
TEST_F(Kicks, ARunnersGroundPassLooksForItsReceiverFromWhereTheBallIsGoing) {
    MatchPlayer& passer = player(0, 8);
    MatchPlayer& mate = player(0, 6);
    for (MatchPlayer* other : matchteams[0].onPitch()) PLAYER_place(*other, Vec3{other->number * 100 - 500, 0, -2800});
    for (MatchPlayer* other : matchteams[1].onPitch()) PLAYER_place(*other, Vec3{other->number * 100 - 500, 0, 2800});
    const Vec3 facingAhead{0, 0, 1000};
    const struct {
        const char* name;
        bool runner;
        PassKind kind;
        bool found;
    } kCases[] = {
        {"a runner's ground pass", true, PassKind::Ground, true},
        {"a runner's lofted pass", true, PassKind::Lofted, false},
        {"a ground pass off no run", false, PassKind::Ground, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PLAYER_place(passer, {0, 0, 0});
        LOCO_placefacing(passer.mover, nullptr, &facingAhead);
        PLAYER_place(mate, {0, 0, -600});
        ball.position = passer.pos();
        ball.target = {0, 0, -1200};
        passer.team->caller = nullptr;
        passer.team->runner = c.runner ? &passer : nullptr;
        PlanarVector vector;
        const PassTarget found = KREQ_passtarget(passer, vector, c.kind, PassLead::ToFeet, nullptr);
        EXPECT_EQ(found.receiver, c.found ? &mate : nullptr);
    }
    passer.team->runner = nullptr;
}

// How many draws an aim takes: the choice of goal target takes two, the error two, the height error three of the
// spread, one of jitter and one for its sign. A computer's headed shot is aimed as a plain computer shot, with no draw
// for dropping a bottom target.
TEST_F(Kicks, AComputersAimTakesNineDraws) {
    MatchPlayer& computer = player(0, 8);
    ASSERT_FALSE(computer.isHuman());
    const auto drawsTaken = [](uint32_t seed, auto kick) {
        seedmatchrandom(seed);
        kick();
        const uint32_t next = matchrandom();
        seedmatchrandom(seed);
        for (int32_t taken = 0; taken < 64; ++taken) {
            if (matchrandom() == next) return taken;
        }
        return -1;
    };
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        PLAYER_place(computer, {0, 0, 1000});
        ball.position = computer.pos();
        computer.attributes->skill15 = kWildAim;
        EXPECT_EQ(drawsTaken(seed, [&] { KREQ_aim(computer, AimType::ComputerShot, kFixedOne); }), 9);
        EXPECT_EQ(drawsTaken(seed, [&] { KREQ_make(computer, KickRequest::HeadedShot, 0); }), 9);
    }
}

}  // namespace
