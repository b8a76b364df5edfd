// How fast a computer player means to run, when he may start a burst of sprinting, and how far a dribble pushes the
// ball. Speeds are 16.16 units a tick: 7.0 is 458752, 6.75 is 442368, 6.5 is 425984 and 4.5 is 294912. Run and
// sprint speed are set apart from every fixed speed so that each row tells them apart.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kRunSpeed = 400000;
constexpr int32_t kSprintSpeed = 520000;

class RunSpeed : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ball.holder = nullptr;
    }
    static void prepare(MatchPlayer& p) {
        p.mover.topSpeedB = kRunSpeed;
        p.mover.topSpeedA = kSprintSpeed;
        p.attributes->sprintrequest = 0;
        p.attributes->sprintload = 0;
        p.attributes->attrflags.clear(AttrFlag::Injured, AttrFlag::Exhausted);
        p.mover.targetSpeed = 0;
    }
};

TEST_F(RunSpeed, ComputerPlayerRunsAtTheSpeedOfHisAction) {
    constexpr struct {
        const char* name;
        PlayState state;
        bool keeper;
        ActionId action;
        int32_t z;  // team 0 attacks +z; its attacking third starts at 944
        bool sprinting, exhausted, inPossession, keeperHolds;
        int32_t speed;
    } kCases[] = {
        {"positioning", PlayState::InPlay, false, ACT_POSITION, 0, false, false, false, false, 458752},
        {"positioning while his team has the ball", PlayState::InPlay, false, ACT_POSITION, 0, false, false, true,
         false, 425984},
        {"positioning while a keeper holds the ball", PlayState::InPlay, false, ACT_POSITION, 0, false, false, false,
         true, 294912},
        {"fetching outside the attacking third", PlayState::InPlay, false, ACT_FETCH_BALL, 0, false, false, false,
         false, 442368},
        {"fetching in the attacking third", PlayState::InPlay, false, ACT_FETCH_BALL, 2000, false, false, false, false,
         kRunSpeed},
        {"supporting outside the attacking third", PlayState::InPlay, false, ACT_SUPPORT, -1000, false, false, false,
         false, 442368},
        {"supporting in the attacking third", PlayState::InPlay, false, ACT_SUPPORT, 2000, false, false, false, false,
         kRunSpeed},
        {"marking", PlayState::InPlay, false, ACT_MARK, 0, false, false, false, false, 294912},
        {"sprinting", PlayState::InPlay, false, ACT_MARK, 0, true, false, false, false, kSprintSpeed},
        {"sprinting but exhausted", PlayState::InPlay, false, ACT_MARK, 0, true, true, false, false, 294912},
        {"at a kick-off", PlayState::KickOff, false, ACT_POSITION, 0, false, false, false, false, 458752},
        {"at a throw-in", PlayState::ThrowIn, false, ACT_POSITION, 0, false, false, false, false, 442368},
        {"at a free kick", PlayState::FreeKick, false, ACT_MARK, 0, false, false, false, false, 442368},
        {"a keeper in play", PlayState::InPlay, true, ACT_KEEPER_READY, -2500, false, false, false, false, 458752},
        {"a keeper sweeping", PlayState::InPlay, true, ACT_KEEPER_SWEEP, -2000, false, false, false, false, 458752},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& p = c.keeper ? player(0, 0) : player(0, 7);
        auto& team = *p.team;
        auto& holdingKeeper = player(1, 0);
        enginestate.playstate = c.state;
        PLAYER_setaction(holdingKeeper, c.keeperHolds ? ACT_KEEPER_HOLD : ACT_KEEPER_READY, {.force = true});
        ball.holder = c.keeperHolds ? &holdingKeeper : nullptr;
        team.teamflags.assign(TeamFlag::InPossession, c.inPossession);
        PLAYER_setaction(p, c.action, {.force = true});
        prepare(p);
        p.mover.pos = {300, 0, c.z};
        if (c.sprinting) p.attributes->sprintrequest = 10;
        if (c.exhausted) p.attributes->attrflags.set(AttrFlag::Exhausted);
        PLAYER_aispeed(p);
        EXPECT_EQ(p.mover.targetSpeed, c.speed);
    }
}

// Fatigue limit L = max(8 x stamina + 296, 360); no burst once the sprint load passes L - L / 4.
// Stamina 10: L = 376, limit 376 - 94 = 282. Stamina 5: L = max(336, 360) = 360, limit 270.
TEST_F(RunSpeed, SprintStartsOnlyWhileTheLoadIsWithinTheFatigueLimit) {
    constexpr struct {
        const char* name;
        int32_t stamina, load;
        bool limping, starts;
    } kCases[] = {
        {"fresh", 10, 0, false, true},
        {"at the limit", 10, 282, false, true},
        {"a unit over the limit", 10, 283, false, false},
        {"low stamina, at the floor's limit", 5, 270, false, true},
        {"low stamina, a unit over", 5, 271, false, false},
        {"limping", 10, 0, true, false},
    };
    auto& p = player(0, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = PlayState::InPlay;
        ball.holder = &player(0, 8);  // his team has the ball, so no chance is drawn
        PLAYER_setaction(p, ACT_SUPPORT, {.force = true});
        prepare(p);
        p.attributes->stamina = c.stamina;
        p.attributes->sprintload = c.load;
        if (c.limping) p.attributes->attrflags.set(AttrFlag::Injured);
        const uint16_t nextDraw = [] {
            seedmatchrandom(3);
            const uint16_t r = matchrandom();
            seedmatchrandom(3);
            return r;
        }();
        PLAYER_startsprint(p);
        EXPECT_EQ(p.attributes->sprintrequest, c.starts ? 15 : 0);
        if (c.starts) {
            EXPECT_EQ(p.mover.targetSpeed, kSprintSpeed);
        }
        EXPECT_EQ(matchrandom(), nextDraw);  // nothing drawn
    }
}

// A computer team without the ball and at marking level 0 sprints only on a draw whose low six bits are 0.
TEST_F(RunSpeed, TeamWithoutTheBallSprintsOnOneChanceIn64) {
    auto& p = player(0, 7);
    enginestate.playstate = PlayState::InPlay;
    ball.holder = &player(1, 8);
    p.team->markingMode = 0;
    int starts = 0;
    for (uint32_t seed = 0; seed < 128; ++seed) {
        SCOPED_TRACE(seed);
        PLAYER_setaction(p, ACT_MARK, {.force = true});
        prepare(p);
        p.attributes->stamina = 10;
        seedmatchrandom(seed);
        const uint16_t drawn = matchrandom();
        const uint16_t after = matchrandom();
        seedmatchrandom(seed);
        PLAYER_startsprint(p);
        const bool expected = (drawn & 63) == 0;
        EXPECT_EQ(p.attributes->sprintrequest, expected ? 15 : 0);
        EXPECT_EQ(matchrandom(), after);  // exactly one draw
        starts += expected;
    }
    // At a higher marking level he sprints at once, without a draw.
    p.team->markingMode = 1;
    PLAYER_setaction(p, ACT_MARK, {.force = true});
    prepare(p);
    seedmatchrandom(5);
    const uint16_t first = matchrandom();
    seedmatchrandom(5);
    PLAYER_startsprint(p);
    EXPECT_EQ(p.attributes->sprintrequest, 15);
    EXPECT_EQ(matchrandom(), first);
}

// A push of at most 32, twice that while a burst runs and he is not exhausted.
TEST_F(RunSpeed, DribblePushIsAtMost32AndDoubledInASprint) {
    constexpr struct {
        const char* name;
        int32_t length;
        bool sprinting, exhausted;
        int32_t pushed;
    } kCases[] = {
        {"short", 20, false, false, 20},
        {"at the most", 32, false, false, 32},
        {"longer", 33, false, false, 32},
        {"short in a sprint", 20, true, false, 40},
        {"longer in a sprint", 90, true, false, 64},
        {"exhausted in a sprint", 90, true, true, 32},
    };
    auto& p = player(0, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        prepare(p);
        if (c.sprinting) p.attributes->sprintrequest = 10;
        if (c.exhausted) p.attributes->attrflags.set(AttrFlag::Exhausted);
        const PlanarVector step = AI_dribblestep(p, c.length, 0);  // straight up the pitch
        EXPECT_EQ(step.length, c.pushed);
        EXPECT_EQ(step.dx, 0);
        EXPECT_EQ(step.dz, c.pushed);
    }
}

}  // namespace
