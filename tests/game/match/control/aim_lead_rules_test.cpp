// A human's shot aimed by the stick.
#include <cstdint>
#include <cstdlib>

#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "tests/game/match/rules/rules_fixture.h"
#include "tests/support/match/match_fixture.h"

namespace {

class AimLead : public RulesTest {
protected:
    void SetUp() override { begin(); }

    void begin() {
        startOpenPlay();
        matchteams[0].side = 0;  // attacks +z
        matchteams[1].side = 1;
    }

    static MatchPlayer& kicker() { return player(0, 9); }
    static MatchPlayer& mate() { return player(0, 7); }

    static void onTheBall(MatchPlayer& who, Vec3 at, int32_t facing) {
        PLAYER_place(who, at);
        who.mover.facing = facing;
        who.mover.heading = facing;
        BALL_place(at);
        who.pendingstrike = {};
    }
};

// Where the line of an aim crosses the goal line at `goalZ`, from `from`.
int32_t crossingX(const Vec3& from, const PlanarVector& aim, int32_t goalZ) {
    return from.x + static_cast<int32_t>(int64_t{aim.dx} * (goalZ - from.z) / aim.dz);
}

// A human who aims his shots picks the point of the goal with the stick; the lists differ by side. With the best kick
// accuracy the spread is 1, so neither length nor direction strays, and only the height keeps a small error: up or
// down by a jitter of 0..15 times the length over 1600, down in two kicks of three.
// Reading: the aim's length is the distance from the ball to the point, measured octagonally as every distance
// between points in the simulation is (a true length is named as such); so the kick goes along the line to the point
// and its own target lies beyond it, the farther the more the line slants.
TEST_F(AimLead, AHumanAimsTheShotWithTheStick) {
    constexpr int32_t kHalfGoal = 192;  // half the goal's width less 36
    constexpr int32_t kHighTarget = 120;
    constexpr int32_t kMidTarget = 76;
    constexpr struct {
        const char* name;
        int32_t side;
        int32_t zone;
        int32_t x;
        int32_t jitter;  // the height error's draw of 0..15
        int32_t sign;    // its sign's draw, modulo 6: up when it is 0 modulo 3, else down
        int32_t height;  // the target's height plus or less jitter x length / 1600 (the length is 1000 to 1199)
    } kCases[] = {
        {"stick centred: the middle of the goal", 0, 0, 0, 0, 1, kMidTarget},
        {"zone 1, the error up", 0, 1, kHalfGoal, 8, 0, kMidTarget + 5},
        {"zone 2, the error down", 0, 2, kHalfGoal, 8, 1, -5},
        {"zone 6, the error down on 2", 0, 6, -kHalfGoal, 8, 2, kHighTarget - 5},
        {"zone 8, the error up on 3", 0, 8, kHalfGoal, 8, 3, kHighTarget + 5},
        {"zone 2, the other end, down on 4", 1, 2, kHalfGoal, 8, 4, kHighTarget - 5},
        {"zone 6, the other end, down on 5", 1, 6, -kHalfGoal, 8, 5, -5},
    };
    ASSERT_EQ(pitch.goalwidth, 456);
    ASSERT_EQ(pitch.goalheight, 152);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin();
        const int32_t team = c.side;  // home attacks +z, away -z
        MatchPlayer& shooter = player(team, 9);
        ENG_bindcontrolslot(0, team, 0, kKeyboardControlSet);
        switchcontrol(controlslots[0].player, &shooter);
        ASSERT_EQ(shooter.controlSlot, &controlslots[0]);
        controlslots[0].options.set(SlotOption::AimShots);
        controlslots[0].stick = StickDirection{.zone = c.zone};
        shooter.attributes->skill15 = 19;
        const int32_t end = team == 0 ? 1 : -1;
        const int32_t z = end * (pitch.halflength - 1000);
        onTheBall(shooter, Vec3{0, 0, z}, team == 0 ? 0 : 512);
        // Two draws of the direction's error and three of the height's, all 0 below a spread of 1; then the jitter
        // and the sign.
        const Draw draws[] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {16, c.jitter}, {6, c.sign}};
        arrangeDraws(draws);
        KREQ_make(shooter, KickRequest::Shot, 0);
        const PendingStrike& strike = shooter.pendingstrike;
        const Vec3 from{0, 0, z};
        EXPECT_LE(std::abs(crossingX(from, strike.vector, end * pitch.halflength) - c.x), 3) << strike.vector.dx;
        EXPECT_LE(std::abs(strike.vector.length - octagonallength(c.x, 1000)), 2) << strike.vector.length;
        EXPECT_EQ(strike.target.x, strike.vector.dx);
        EXPECT_EQ(strike.target.z, z + strike.vector.dz);
        EXPECT_EQ(strike.target.y, c.height);
        EXPECT_EQ(strike.kickParam, -1);
    }
}

class ComputerPenalty : public RulesTest {};

// A computer penalty taker picks his spot from the draws: a middle target when the first draw's low three bits are 0;
// the outer target away from the goalkeeper when the keeper stands off centre and a draw mod his x is above 32; an
// outer target at random when the keeper stands within 32 of the centre. Skill 19 makes the spread 1, so the aim
// points at the target's x, its length the octagonal distance to it (as above).
TEST_F(ComputerPenalty, ThePenaltySpotIsPickedAwayFromTheGoalkeeper) {
    constexpr int32_t kHalfGoal = 192;
    constexpr struct {
        const char* name;
        int32_t keeperX;
        Draw first;
        Draw second;
        int32_t x;  // 99: either outer target
    } kCases[] = {
        {"the middle", 200, {8, 0}, {1, 0}, 0},
        {"keeper to the right: the left target", 200, {128, 9, 15}, {200, 33, 199}, -kHalfGoal},
        {"keeper to the left: the right target", -200, {128, 9, 15}, {200, 33, 199}, kHalfGoal},
        {"keeper near the centre: an outer one", 31, {128, 9, 15}, {1, 0}, 99},
        {"draw within 32 of the keeper's x: an outer one", 200, {128, 9, 15}, {200, 0, 32}, 99},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        matchteams[0].side = 0;
        enginestate.playstate = PlayState::Penalty;
        enginestate.restartstate = PlayState::Penalty;
        MatchPlayer& taker = player(0, 9);
        ASSERT_EQ(taker.controlSlot, nullptr);
        const Vec3 spot{0, 0, pitch.halflength - 400};
        BALL_place(spot);
        PLAYER_place(taker, spot);
        PLAYER_setaction(taker, ACT_PENALTY_KICK);
        taker.attributes->skill15 = 19;
        MatchPlayer& keeper = player(1, 0);
        PLAYER_place(keeper, Vec3{c.keeperX, 0, pitch.halflength});
        ASSERT_EQ(matchteams[1].goalkeeper, &keeper);
        const Draw draws[] = {c.first, c.second};
        arrangeDraws(draws);
        const GoalAim aim = KREQ_aim(taker, AimType::ComputerPenalty, 0x10000);
        const int32_t x = crossingX(spot, aim.vector, pitch.halflength);
        if (c.x == 99) {
            EXPECT_GE(std::abs(x), kHalfGoal - 3) << x;
            EXPECT_LE(std::abs(x), kHalfGoal + 3) << x;
            EXPECT_EQ(aim.vector.length, octagonallength(kHalfGoal, 400));
        } else {
            EXPECT_LE(std::abs(x - c.x), 3) << x;
            EXPECT_EQ(aim.vector.length, octagonallength(c.x, 400));
        }
        EXPECT_GE(aim.height, 0) << "a penalty is never aimed below the ground";
    }
}

}  // namespace
