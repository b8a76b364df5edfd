// A computer goalkeeper with the ball in his hands: once he faces the pitch he bounces the ball only while his team
// leads, else he gives himself 15 seconds before he lets it go. Worked out by hand from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

class BallBounce : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    // He holds the ball in his hands 332 in front of his line, already facing the centre spot (facing 0: up the
    // pitch), in the step where he has just turned round.
    static MatchPlayer& holdingKeeperFacingThePitch() {
        MatchPlayer& keeper = player(0, 0);
        PLAYER_setaction(keeper, ACT_KEEPER_HOLD);
        PLAYER_setstep(keeper, 3);
        keeper.mover.pos = Vec3{0, 0, -2500};
        keeper.mover.target = keeper.mover.pos;
        keeper.mover.toTarget = PlanarVector{};
        keeper.mover.velocity = PlanarVector{};
        LOCO_setfacing(keeper.mover, 0);
        keeper.mover.desiredFacing = 0;
        ball.holder = &keeper;
        ball.reservedby = &keeper;
        ball.flags.set(BallFlag::Held);
        ball.position = Vec3{0, 40, -2480};
        return keeper;
    }
};

// The hold deadline is kept at 15 seconds where the rules say 15 ticks: it is what forces a human keeper to kick long,
// and a quarter of a second would leave him no time to throw, walk the ball out or put it down.
TEST_F(BallBounce, ComputerKeeperBouncesTheBallOnlyWhileHisTeamLeads) {
    constexpr int32_t kTurningRound = 3;  // the steps of holding the ball
    constexpr int32_t kBouncing = 4;
    constexpr int32_t kLookingUp = 5;
    struct Row {
        const char* name;
        uint32_t ours;
        uint32_t theirs;
        bool facingThePitch;
        bool human;
        int32_t step;
    };
    const Row rows[] = {
        {"one up, he bounces it", 1, 0, true, false, kBouncing},
        {"level, he does not", 0, 0, true, false, kLookingUp},
        {"two all, he does not", 2, 2, true, false, kLookingUp},
        {"behind, he does not", 0, 1, true, false, kLookingUp},
        {"still facing his goal, he turns on first", 1, 0, false, false, kTurningRound},
        {"one up under a human, he does not", 1, 0, true, true, kLookingUp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        ASSERT_EQ(matchteams[0].side, 0);
        matchlog.score = {row.ours, row.theirs};
        MatchPlayer& keeper = holdingKeeperFacingThePitch();
        if (!row.facingThePitch) {
            LOCO_setfacing(keeper.mover, 512);  // towards his own goal
            keeper.mover.desiredFacing = 512;
        }
        if (row.human) {
            ENG_bindcontrolslot(0, 0, 0, 0);
            switchcontrol(controlslots[0].player, &keeper);
        }
        ASSERT_EQ(keeper.isHuman(), row.human);
        KEEPER_brain(keeper).holdDeadline = 0;
        matchclock.ticks = 6000;  // 100 seconds into the match
        const uint32_t now = matchclock.ticks;

        ACT_KEEPER_HOLD_handler(keeper);

        EXPECT_EQ(keeper.action, ACT_KEEPER_HOLD);
        EXPECT_EQ(keeper.actionstep, row.step);
        if (row.step == kBouncing) {
            const int32_t move = static_cast<int32_t>(keeper.anim.move());
            EXPECT_TRUE(move == 219 || move == 220) << move;
        }
        EXPECT_EQ(KEEPER_brain(keeper).holdDeadline, row.step == kLookingUp ? now + 15 * 60 : 0);
    }
}

// Before he lets the ball go a computer keeper walks out 16 a tick while he is more than 288 behind the front of his
// area; nearer, he counts as having walked his 144. Once he has walked 144, or after 120 ticks, he distributes.
TEST_F(BallBounce, ComputerKeeperWalksOutWithTheBallTowardsTheEdgeOfHisArea) {
    struct Row {
        const char* name;
        int32_t behindFront;  // how far he stands behind the front of his area
        int32_t walked;
        int32_t ticksInStep;
        int32_t step;          // after the tick
        int32_t targetZAhead;  // his run target, ahead of where he stands
        bool walkedEnough;     // 144 or more walked, or counted as walked
    };
    const Row rows[] = {
        {"far behind the edge, he walks out", 400, 0, 0, 5, 16, false},
        {"289 behind the edge, he still walks out", 289, 0, 0, 5, 16, false},
        {"288 behind the edge, he has walked enough", 288, 0, 0, 5, 0, true},
        {"nearer the edge, he has walked enough", 188, 0, 0, 5, 0, true},
        {"143 walked, he walks on", 400, 143, 0, 5, 16, false},
        {"after 144 walked he distributes", 400, 144, 0, 6, 0, true},
        {"120 ticks do not yet hurry him", 400, 0, 120, 5, 16, false},
        {"after 120 ticks he distributes", 400, 0, 121, 6, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& keeper = holdingKeeperFacingThePitch();
        const int32_t z = -pitch.penaltyline - row.behindFront;  // team 0's area is at -z
        keeper.mover.pos = Vec3{0, 0, z};
        keeper.mover.target = keeper.mover.pos;
        ball.position = Vec3{0, 40, z + 20};
        PLAYER_setstep(keeper, 5);
        keeper.steptimer = row.ticksInStep;
        KeeperBrain& brain = KEEPER_brain(keeper);
        brain.walked = row.walked;
        brain.holddistribute = false;
        brain.holdDeadline = matchclock.ticks + 100000;  // not yet due
        brain.lastHoldPosition = keeper.mover.pos;

        ACT_KEEPER_HOLD_handler(keeper);

        EXPECT_EQ(keeper.action, ACT_KEEPER_HOLD);
        EXPECT_EQ(keeper.actionstep, row.step);
        if (row.step == 5) {
            EXPECT_EQ(keeper.mover.target.z, z + row.targetZAhead);
            EXPECT_EQ(brain.walked >= 144, row.walkedEnough);
        } else if (row.walkedEnough) {
            EXPECT_TRUE(brain.holddistribute);
        }
    }
}

// Putting the ball down: he keeps it at his feet, out of his hands, and stops being the team's goalkeeper until he
// takes charge again, which he does once ready; once another player has the ball he may pick it up again.
TEST_F(BallBounce, KeeperPutsTheBallDownAndTakesChargeAgainLater) {
    MatchPlayer& keeper = holdingKeeperFacingThePitch();
    MatchTeam& team = matchteams[0];
    team.goalkeeper = &keeper;
    KEEPER_releasetofeet(keeper);
    EXPECT_EQ(ball.holder, &keeper);
    EXPECT_FALSE(ball.flags.has(BallFlag::Held));
    EXPECT_EQ(team.goalkeeper, nullptr);

    struct Row {
        const char* name;
        MatchPlayer* carrier;
        bool mayPickUpAgain;
    };
    const Row rows[] = {
        {"he still has it at his feet", &keeper, false},
        {"nobody has it", nullptr, false},
        {"a team-mate has it", &player(0, 4), true},
        {"a rival has it", &player(1, 9), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        team.goalkeeper = nullptr;
        KEEPER_brain(keeper).droppedball = true;
        ball.holder = row.carrier;
        KEEPER_takecharge(keeper);
        EXPECT_EQ(team.goalkeeper, &keeper);
        EXPECT_EQ(KEEPER_brain(keeper).droppedball, !row.mayPickUpAgain);
    }
}

}  // namespace
