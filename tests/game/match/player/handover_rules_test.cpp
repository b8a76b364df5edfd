// Whom a human's control goes to when it leaves a player: never away from the ball's carrier; while his keeper holds
// the ball, round the outfield players in team order; otherwise, on a side with several humans, to the nearest man no
// human drives.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/actions.h"
#include "game/match/player/decisions.h"
#include "game/match/player/keeper_actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/support/match/match_fixture.h"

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

// In open play, with the race for a loose ball not lost, a side's only human keeps his control when he is the nearest
// to the ball's target; a side with more than one human hands it to the nearest man whom no human drives.
TEST_F(Handovers, OnlyASideWithSeveralHumansLooksPastTheControlledMen) {
    constexpr struct {
        const char* name;
        int32_t humans;
        bool keeps;
    } kCases[] = {
        {"one human: he keeps it", 1, true},
        {"two humans: the nearest free team-mate", 2, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        team().humancount = 0;
        enginestate.playstate = PlayState::InPlay;
        MatchPlayer& from = standAt(at(5), {1000, 0, 1000});
        MatchPlayer& nextNearest = standAt(at(6), {1100, 0, 1000});
        control(from, 0);
        if (c.humans == 2) control(standAt(at(9), {-1500, 0, -1500}), 1);
        BALL_place({1010, 0, 1000});
        ball.holder = nullptr;
        ball.target = {1010, 0, 1000};
        team().passTarget = nullptr;
        team().chaser = nullptr;
        team().opponents->chaser = nullptr;
        const Handover out = AI_handovercontrol(from, false);
        EXPECT_EQ(out.chosen, c.keeps ? &from : &nextNearest);
    }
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

// While a goalkeeper holds the ball, or after he has let go at a throw-in, a corner, a goal kick, a free kick or
// another set piece, the human control goes to the next player in team order, from the player himself round the
// team, who is not the keeper, has no human on him and is not the one recorded as holding. Otherwise the general
// choice applies: here the team-mate the ball is meant for, who stands alone (the opponents have no chaser), so that
// every row tells the round from the general choice. The keeper is made the holding keeper by the first tick of his
// holding action; the players given a control here are marked by a slot of the test's own.
struct HandoverRow {
    const char* name;
    PlayState state;
    bool keeperStillHolding;
    int32_t recorded;             // line-up position in the holding record: the keeper, or a set piece's taker
    int32_t from;                 // line-up position of the player asked
    std::vector<int32_t> humans;  // line-up positions with a control, besides the keeper
    HandoverResult result;
    int32_t chosen;
};

constexpr int32_t kReceiver = 9;  // stands alone at (1500, 0, 1500), the one the ball is meant for

class HandoverWhileKeeperHolds : public MatchTest {};

TEST_F(HandoverWhileKeeperHolds, ControlGoesRoundTheTeamOnlyWhileTheHoldCounts) {
    const HandoverRow rows[] = {
        {"an outfield player with no human on him keeps it himself",
         PlayState::InPlay,
         true,
         0,
         5,
         {},
         HandoverResult::Himself,
         5},
        {"a human's player hands on to the next team-mate",
         PlayState::InPlay,
         true,
         0,
         5,
         {5},
         HandoverResult::TeamMate,
         6},
        {"team-mates with a human on them are passed over",
         PlayState::InPlay,
         true,
         0,
         5,
         {5, 6, 7},
         HandoverResult::TeamMate,
         8},
        // From the last player round to the first, passing over the keeper at 0.
        {"the search goes round the team past the keeper",
         PlayState::InPlay,
         true,
         0,
         10,
         {10},
         HandoverResult::TeamMate,
         1},
        {"round past the keeper and a team-mate with a human on him",
         PlayState::InPlay,
         true,
         0,
         10,
         {10, 1},
         HandoverResult::TeamMate,
         2},
        // A throw-in, a corner, a goal kick, a free kick or another set piece keeps the rule after he has let go.
        {"throw-in, keeper no longer holding", PlayState::ThrowIn, false, 0, 5, {5}, HandoverResult::TeamMate, 6},
        {"corner, keeper no longer holding", PlayState::Corner, false, 0, 5, {5}, HandoverResult::TeamMate, 6},
        {"goal kick, keeper no longer holding", PlayState::GoalKick, false, 0, 5, {5}, HandoverResult::TeamMate, 6},
        {"free kick, keeper no longer holding", PlayState::FreeKick, false, 0, 5, {5}, HandoverResult::TeamMate, 6},
        {"other set piece, keeper no longer holding",
         PlayState::OtherSetPiece,
         false,
         0,
         5,
         {5},
         HandoverResult::TeamMate,
         6},
        // The holding record names a corner's taker once he takes it; he is passed over too.
        {"corner, the one recorded as taking it is passed over",
         PlayState::Corner,
         false,
         6,
         5,
         {5},
         HandoverResult::TeamMate,
         7},
        // Outside those restarts, once he has let go, the hold no longer counts.
        {"open play after the hold: the general choice",
         PlayState::InPlay,
         false,
         0,
         5,
         {5},
         HandoverResult::TeamMate,
         kReceiver},
        {"penalty after the hold: the general choice",
         PlayState::Penalty,
         false,
         0,
         5,
         {5},
         HandoverResult::TeamMate,
         kReceiver},
        {"kick-off after the hold: the general choice",
         PlayState::KickOff,
         false,
         0,
         5,
         {5},
         HandoverResult::TeamMate,
         kReceiver},
        {"shoot-out kick after the hold: the general choice",
         PlayState::ShootOutKick,
         false,
         0,
         5,
         {5},
         HandoverResult::TeamMate,
         kReceiver},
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
        if (row.recorded != 0) setpieceaim.aimtaker = &player(0, row.recorded);
        BALL_takepossession(player(1, 9), false);
        MatchPlayer& receiver = player(0, kReceiver);
        const Vec3 alone{1500, 0, 1500};
        LOCO_place(receiver.mover, alone);
        receiver.team->passTarget = &receiver;
        receiver.team->opponents->chaser = nullptr;
        enginestate.playstate = row.state;
        std::vector<ControlSlot> slots(row.humans.size());
        for (size_t i = 0; i < row.humans.size(); ++i) player(0, row.humans[i]).controlSlot = &slots[i];
        const ControlSlot* const own = player(0, row.from).controlSlot;
        const Handover got = AI_handovercontrol(player(0, row.from), false);
        EXPECT_EQ(got.result, row.result);
        EXPECT_EQ(got.chosen, &player(0, row.chosen));
        EXPECT_EQ(player(0, row.from).controlSlot, own);  // no switch asked
        if (row.chosen != row.from) {
            EXPECT_EQ(player(0, row.chosen).controlSlot, nullptr);
        }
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
