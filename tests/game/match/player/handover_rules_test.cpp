// Whom a human's control goes to when it leaves a player: never away from the ball's carrier, and while his keeper
// holds the ball, round the outfield players in team order.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/player/actions.h"
#include "game/match/player/decisions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Handovers : public BallPlayTest {
protected:
    static MatchTeam& team() { return matchteams[0]; }
    static MatchPlayer& at(int32_t index) { return *team().players[index]; }

    static void control(MatchPlayer& who, int32_t slot) {
        who.controlSlot = &controlslots[slot];
        controlslots[slot].player = &who;
        ++team().humancount;
    }

    // Team 0's keeper holds the ball and is recorded as the holding keeper.
    void keeperHolds(PlayState state, ActionId keeperAction) {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        team().humancount = 0;
        MatchPlayer& keeper = at(0);
        ASSERT_EQ(keeper.homePosition, 0);
        BALL_place(keeper.pos());
        BALL_takepossession(keeper, true);
        setpieceaim.aimtaker = &keeper;
        PLAYER_setaction(keeper, keeperAction);
        enginestate.playstate = state;
    }
};

TEST_F(Handovers, TheBallCarrierKeepsHisControl) {
    startStillPlay();
    for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
    team().humancount = 0;
    MatchPlayer& carrier = at(kStriker);
    control(carrier, 0);
    BALL_place(carrier.pos());
    BALL_takepossession(carrier, false);
    const Handover out = AI_handovercontrol(carrier, true);
    EXPECT_EQ(out.result, HandoverResult::CarriesBall);
    EXPECT_EQ(carrier.controlSlot, &controlslots[0]);
}

// Starting from himself, the first outfield player without a control slot: team order wraps past the last player
// and passes over the keeper.
TEST_F(Handovers, WhileHisKeeperHoldsTheBallControlGoesRoundTheTeamInOrder) {
    const struct {
        const char* name;
        int32_t from;
        int32_t alsoControlled;  // -1 none
        int32_t chosen;
    } kCases[] = {
        {"to the next player", 5, -1, 6},
        {"past a controlled team-mate", 5, 6, 7},
        {"round past the last player and the keeper", 10, -1, 1},
        {"round past the keeper and a controlled team-mate", 10, 1, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        keeperHolds(PlayState::InPlay, ACT_KEEPER_HOLD);
        ASSERT_EQ(team().playerCount, 11);
        MatchPlayer& from = at(c.from);
        control(from, 0);
        if (c.alsoControlled >= 0) control(at(c.alsoControlled), 1);
        team().runner = &at(3);
        const Handover out = AI_handovercontrol(from, true);
        EXPECT_EQ(out.result, HandoverResult::TeamMate);
        EXPECT_EQ(out.chosen, &at(c.chosen));
        EXPECT_EQ(at(c.chosen).controlSlot, &controlslots[0]);
        EXPECT_EQ(from.controlSlot, nullptr);
        EXPECT_EQ(team().runner, nullptr);
    }
}

// The keeper's hold counts while he is still holding, or at the restarts where a taker holds the ball.
TEST_F(Handovers, TheKeepersHoldCountsWhileHeHoldsOrAtARestart) {
    const struct {
        const char* name;
        PlayState state;
        ActionId keeperAction;
        bool roundTheTeam;
    } kCases[] = {
        {"open play, still holding", PlayState::InPlay, ACT_KEEPER_HOLD, true},
        {"throw-in", PlayState::ThrowIn, ACT_NONE, true},
        {"corner", PlayState::Corner, ACT_NONE, true},
        {"goal kick", PlayState::GoalKick, ACT_NONE, true},
        {"free kick", PlayState::FreeKick, ACT_NONE, true},
        {"other set piece", PlayState::OtherSetPiece, ACT_NONE, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        keeperHolds(c.state, c.keeperAction);
        MatchPlayer& from = at(5);
        control(from, 0);
        const Handover out = AI_handovercontrol(from, false);
        EXPECT_EQ(out.chosen, &at(6));
        EXPECT_EQ(from.controlSlot, &controlslots[0]);  // no switch asked for
        EXPECT_EQ(at(6).controlSlot, nullptr);
    }
}

// In open play once the keeper has moved on from holding, the choice is made afresh: here the team-mate the ball is
// meant for, who stands alone.
TEST_F(Handovers, InOpenPlayAfterTheHoldTheReceiverIsChosen) {
    keeperHolds(PlayState::InPlay, ACT_NONE);
    MatchPlayer& from = at(5);
    control(from, 0);
    MatchPlayer& receiver = standAt(at(9), {1500, 0, 1500});
    team().passTarget = &receiver;
    team().chaser = &receiver;
    team().opponents->chaser = nullptr;
    const Handover out = AI_handovercontrol(from, false);
    EXPECT_EQ(out.result, HandoverResult::TeamMate);
    EXPECT_EQ(out.chosen, &receiver);
}

// A player without a control slot is the first choice himself; nothing moves.
TEST_F(Handovers, HimselfWhenHeIsTheFirstChoice) {
    keeperHolds(PlayState::InPlay, ACT_KEEPER_HOLD);
    MatchPlayer& from = at(5);
    const Handover out = AI_handovercontrol(from, true);
    EXPECT_EQ(out.result, HandoverResult::Himself);
    EXPECT_EQ(out.chosen, &from);
}

// The record of who holds the taker's control follows the control.
TEST_F(Handovers, TheRecordedReceiverMovesWithTheControl) {
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "he is the recorded receiver" : "somebody else is");
        keeperHolds(PlayState::InPlay, ACT_KEEPER_HOLD);
        MatchPlayer& from = at(5);
        control(from, 0);
        enginestate.controlledReceiver = recorded ? &from : &at(9);
        AI_handovercontrol(from, true);
        EXPECT_EQ(enginestate.controlledReceiver, recorded ? &at(6) : &at(9));
    }
}

}  // namespace
