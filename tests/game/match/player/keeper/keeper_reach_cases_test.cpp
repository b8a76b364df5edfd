// When a goalkeeper may use his hands, how far he reaches with his feet, when a team-mate's call brings him out,
// when he rushes an attacker, and how long he hesitates before a save. Team 0 defends the goal at z = -2832.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_plans.h"
#include "tests/support/match/match_fixture.h"

namespace {

class KeeperReachCases : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(keeper().team->side, 0);
        ball.holder = nullptr;
        enginestate.playstate = PlayState::InPlay;
    }
    static MatchPlayer& keeper() { return player(0, 0); }
    static int32_t goalLine() { return -pitch.halflength; }
    static void standAt(MatchPlayer& p, const Vec3& at) {
        p.mover.pos = at;
        const int32_t ax = std::abs(ball.position.x - at.x), az = std::abs(ball.position.z - at.z);
        p.mover.toBall.length = ax + az - std::min(ax, az) / 2;
    }
};

TEST_F(KeeperReachCases, HandsOnlyInHisAreaAndNotAfterABackPass) {
    constexpr struct {
        const char* name;
        bool isKeeper;
        int32_t depth;  // in front of his goal line
        bool backPass, mayHandle;
    } kCases[] = {
        {"in his area", true, 300, false, true},
        {"in his area after a back pass", true, 300, true, false},
        {"outside his area", true, 0, false, false},  // depth set to the area's depth + 50 below
        {"an outfield player in the area", false, 300, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& p = c.isKeeper ? keeper() : player(0, 3);
        const int32_t depth = c.depth ? c.depth : pitch.penaltyareadepth + 50;
        p.mover.pos = {0, 0, goalLine() + depth};
        p.team->keepermark = c.backPass;
        EXPECT_EQ(KEEPER_mayhandle(p), c.mayHandle);
    }
    keeper().team->keepermark = false;
}

TEST_F(KeeperReachCases, FeetReachShrinksWithTheTeamsEffort) {
    constexpr int32_t kReach[] = {85, 66, 47};
    for (int32_t level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        keeper().team->effortlevel = level;
        EXPECT_EQ(KEEPER_reach(keeper()), kReach[level]);
    }
}

// Called out at an opponent on the ball; called out to any ball but one that his own side has.
TEST_F(KeeperReachCases, TeamMateCallsHimOutInOpenPlayOnly) {
    constexpr struct {
        const char* name;
        bool calling;
        PlayState state;
        int holder;  // 0 nobody, 1 a team-mate, 2 an opponent
        bool atOpponent, atAnyBall;
    } kCases[] = {
        {"an opponent on the ball", true, PlayState::InPlay, 2, true, true},
        {"a loose ball", true, PlayState::InPlay, 0, false, true},
        {"his own side on the ball", true, PlayState::InPlay, 1, false, false},
        {"nobody calling", false, PlayState::InPlay, 2, false, false},
        {"at a free kick", true, PlayState::FreeKick, 2, false, false},
    };
    ControlSlot slot{};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KEEPER_brain(keeper()).callslot = c.calling ? &slot : nullptr;
        enginestate.playstate = c.state;
        ball.holder = c.holder == 1 ? &player(0, 6) : c.holder == 2 ? &player(1, 9) : nullptr;
        EXPECT_EQ(KEEPER_calledout(keeper()), c.atOpponent);
        EXPECT_EQ(KEEPER_calledoutany(keeper()), c.atAnyBall);
    }
    KEEPER_brain(keeper()).callslot = nullptr;
}

// He rushes an attacker on the ball close to goal: nearer the goal centre than 640 + half his skill (10 >> 1 = 5).
TEST_F(KeeperReachCases, RushesAnAttackerOnTheBallCloseToGoal) {
    constexpr struct {
        const char* name;
        int32_t attackerDepth;  // in front of the goal centre, straight out
        int32_t ballOffset;     // from the attacker, across
        bool teamMate, backPass, droppedBall, kicking;
        bool rushes;
    } kCases[] = {
        {"an attacker close in", 400, 20, false, false, false, false, true},
        {"an attacker 644 out", 644, 20, false, false, false, false, true},
        {"after a back pass", 400, 20, false, true, false, false, false},
        {"once he has put the ball down", 400, 20, false, false, true, false, false},
        {"the ball 97 from the attacker", 400, 97, false, false, false, false, false},
        {"the ball 96 from the attacker", 400, 96, false, false, false, false, true},
        {"a team-mate on the ball", 400, 20, true, false, false, false, false},
        {"an attacker shooting 300 away", 400, 20, false, false, false, true, false},
        {"an attacker shooting 240 away", 340, 20, false, false, false, true, true},
        {"an attacker shooting 241 away", 341, 20, false, false, false, true, false},
    };
    auto& k = keeper();
    k.attributes->skill9 = 10;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& attacker = c.teamMate ? player(0, 6) : player(1, 9);
        PLAYER_setaction(k, ACT_KEEPER_READY, {.force = true});
        PLAYER_setaction(attacker, c.kicking ? ACT_KICK : ACT_DRIBBLE, {.force = true});
        k.team->keepermark = c.backPass;
        KEEPER_brain(k).droppedball = c.droppedBall;
        KEEPER_brain(k).callslot = nullptr;
        ball.position = {c.ballOffset, 0, goalLine() + c.attackerDepth};
        ball.holder = &attacker;
        standAt(attacker, {0, 0, goalLine() + c.attackerDepth});
        standAt(k, {0, 0, goalLine() + 100});
        EXPECT_EQ(KEEPER_shouldrush(k), c.rushes);
    }
    k.team->keepermark = false;
    KEEPER_brain(k).droppedball = false;
}

// With the ball far out (its distance x 0.05 is about 100, a sixteenth of that 6) and reactions of 10,
// n = (6 + 20 - 10) x the level's factor is at least 11, so the ball's time to goal (at most 7) limits it: one draw
// modulo 7. With reactions of 25 and the ball at his feet n is negative: no hesitation and no draw.
TEST_F(KeeperReachCases, HesitationIsADrawLimitedByTheTimeTheBallTakes) {
    constexpr struct {
        const char* name;
        int32_t level, reactions, distance;
        bool draws;
    } kCases[] = {
        {"level 0", 0, 10, 2000, true},
        {"level 1", 1, 10, 2000, true},
        {"level 2", 2, 10, 2000, true},
        {"quicker than the ball", 1, 25, 0, false},
    };
    auto& k = keeper();
    for (const auto& c : kCases) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            k.team->ailevel = c.level;
            k.attributes->skill14 = c.reactions;
            ball.spin = 0;
            ball.position = {0, 0, goalLine() + 100 + c.distance};
            ball.velocity = {};
            standAt(k, {0, 0, goalLine() + 100});
            seedmatchrandom(seed);
            const uint16_t first = matchrandom();
            const uint16_t second = matchrandom();
            seedmatchrandom(seed);
            const int32_t delay = KEEPER_reactiondelay(k);
            if (c.draws) {
                EXPECT_EQ(delay, first % 7);
                EXPECT_EQ(matchrandom(), second);
            } else {
                EXPECT_EQ(delay, 0);
                EXPECT_EQ(matchrandom(), first);
            }
        }
    }
}

}  // namespace
