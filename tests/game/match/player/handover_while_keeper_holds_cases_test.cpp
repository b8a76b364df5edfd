// While a goalkeeper holds the ball, the human control goes to the next player in team order, from the player
// himself round the team, who is not the keeper and has no human on him. The keeper is made the holding keeper by
// the first tick of his holding action; the players given a control here are marked by a slot of this test's own.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/player/decisions.h"
#include "game/match/player/keeper_actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct HandoverRow {
    const char* name;
    PlayState state;
    bool keeperStillHolding;
    int32_t from;                 // line-up position of the player asked
    std::vector<int32_t> humans;  // line-up positions with a control, besides the keeper
    HandoverResult result;
    int32_t chosen;
};

class HandoverWhileKeeperHolds : public MatchTest {};

TEST_F(HandoverWhileKeeperHolds, ControlCyclesThroughTheOutfieldInTeamOrder) {
    const HandoverRow rows[] = {
        {"an outfield player with no human on him keeps it himself",
         PlayState::InPlay,
         true,
         5,
         {},
         HandoverResult::Himself,
         5},
        {"a human's player hands on to the next team-mate",
         PlayState::InPlay,
         true,
         5,
         {5},
         HandoverResult::TeamMate,
         6},
        {"team-mates with a human on them are passed over",
         PlayState::InPlay,
         true,
         5,
         {5, 6, 7},
         HandoverResult::TeamMate,
         8},
        // From the last player round to the first, passing over the keeper at 0.
        {"the search goes round the team past the keeper",
         PlayState::InPlay,
         true,
         10,
         {10},
         HandoverResult::TeamMate,
         1},
        // A throw-in, a corner, a goal kick, a free kick or another set piece keeps the rule after he has let go.
        {"throw-in, keeper no longer holding", PlayState::ThrowIn, false, 5, {5}, HandoverResult::TeamMate, 6},
        {"corner, keeper no longer holding", PlayState::Corner, false, 5, {5}, HandoverResult::TeamMate, 6},
        {"goal kick, keeper no longer holding", PlayState::GoalKick, false, 5, {5}, HandoverResult::TeamMate, 6},
        {"free kick, keeper no longer holding", PlayState::FreeKick, false, 5, {5}, HandoverResult::TeamMate, 6},
        {"other set piece, keeper no longer holding",
         PlayState::OtherSetPiece,
         false,
         5,
         {5},
         HandoverResult::TeamMate,
         6},
    };
    for (const HandoverRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& keeper = player(0, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        ASSERT_EQ(keeper.team->playerCount, 11);
        BALL_place(keeper.pos() + Vec3{0, 0, 20});
        BALL_takepossession(keeper, true);
        ball.reservedby = &keeper;
        keeper.action = ACT_KEEPER_HOLD;
        keeper.actionstep = 0;
        ACT_KEEPER_HOLD_handler(keeper);
        ASSERT_EQ(keeper.action, ACT_KEEPER_HOLD);
        // Then the keeper lets go, and somebody else has the ball, so that the one asked is not the carrier.
        if (!row.keeperStillHolding) keeper.action = ACT_KEEPER_READY;
        BALL_takepossession(player(1, 9), false);
        enginestate.playstate = row.state;
        std::vector<ControlSlot> slots(row.humans.size());
        for (size_t i = 0; i < row.humans.size(); ++i) player(0, row.humans[i]).controlSlot = &slots[i];
        const Handover got = AI_handovercontrol(player(0, row.from), false);
        EXPECT_EQ(got.result, row.result);
        EXPECT_EQ(got.chosen, &player(0, row.chosen));
        for (int32_t human : row.humans) player(0, human).controlSlot = nullptr;
    }
}

TEST_F(HandoverWhileKeeperHolds, SwitchingMovesTheHumanToTheTeamMateAndClearsTheRunner) {
    startOpenPlay();
    MatchPlayer& keeper = player(0, 0);
    BALL_place(keeper.pos() + Vec3{0, 0, 20});
    BALL_takepossession(keeper, true);
    ball.reservedby = &keeper;
    keeper.action = ACT_KEEPER_HOLD;
    keeper.actionstep = 0;
    ACT_KEEPER_HOLD_handler(keeper);
    MatchPlayer& from = player(0, 5);
    ControlSlot& slot = controlslots[0];
    slot.player = &from;
    from.controlSlot = &slot;
    from.team->runner = &player(0, 9);
    const Handover got = AI_handovercontrol(from, true);
    EXPECT_EQ(got.result, HandoverResult::TeamMate);
    EXPECT_EQ(got.chosen, &player(0, 6));
    EXPECT_EQ(player(0, 6).controlSlot, &slot);
    EXPECT_EQ(from.controlSlot, nullptr);
    EXPECT_EQ(from.team->runner, nullptr);
    player(0, 6).controlSlot = nullptr;
    from.controlSlot = nullptr;
    slot.player = nullptr;
}

}  // namespace
