// Binding a control slot to a team: which player a human takes over, the team's human count and whether the
// computer still runs the team, with the answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/searches.h"
#include "tests/support/match/match_fixture.h"

namespace {

class ControlBindingCases : public MatchTest {
protected:
    ControlBindingCases() {
        startMatch();
        ball.position = {0, 0, 0};
        for (int team = 0; team < 2; ++team) {
            for (MatchPlayer* each : matchteams[team].onPitch()) {
                each->mover.pos = {-1900, 0, 2000 + 30 * each->number};
                each->playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
            }
        }
    }
    static MatchPlayer& outfield(int team, int which) {
        int found = 0;
        for (MatchPlayer* each : matchteams[team].onPitch()) {
            if (each->isGoalkeeper()) continue;
            if (found++ == which) return *each;
        }
        return *matchteams[team].players[1];
    }
    static MatchPlayer& keeper(int team) {
        for (MatchPlayer* each : matchteams[team].onPitch()) {
            if (each->isGoalkeeper()) return *each;
        }
        return *matchteams[team].players[0];
    }
};

TEST_F(ControlBindingCases, AHumanTakesTheOutfieldPlayerNearestTheBall) {
    keeper(0).mover.pos = {0, 0, 10};
    outfield(0, 3).mover.pos = {0, 0, 100};
    outfield(0, 1).mover.pos = {0, 0, 200};
    const int32_t humans = matchteams[0].humancount;
    ENG_bindcontrolslot(0, 0, 0, 1);
    EXPECT_EQ(outfield(0, 3).controlSlot, &controlslots[0]) << "not the goalkeeper, nearer still";
    EXPECT_EQ(controlslots[0].player, &outfield(0, 3));
    EXPECT_EQ(keeper(0).controlSlot, nullptr);
    EXPECT_EQ(matchteams[0].humancount, humans + 1);
    EXPECT_FALSE(matchsettings.sides[0].computercontrolled);
    EXPECT_TRUE(matchsettings.sides[1].computercontrolled);

    // Moving the slot to the other team releases him.
    outfield(1, 2).mover.pos = {0, 0, -50};
    ENG_bindcontrolslot(0, 1, 0, 1);
    EXPECT_EQ(outfield(0, 3).controlSlot, nullptr);
    EXPECT_EQ(matchteams[0].humancount, humans);
    EXPECT_EQ(outfield(1, 2).controlSlot, &controlslots[0]);
    EXPECT_EQ(controlslots[0].player, &outfield(1, 2));
    EXPECT_TRUE(matchsettings.sides[0].computercontrolled) << "nobody drives team 0 now";
    EXPECT_FALSE(matchsettings.sides[1].computercontrolled);

    // Freeing the slot gives the team back to the computer.
    ENG_bindcontrolslot(0, kNoTeam, 0, 1);
    EXPECT_EQ(outfield(1, 2).controlSlot, nullptr);
    EXPECT_TRUE(matchsettings.sides[1].computercontrolled);
}

TEST_F(ControlBindingCases, ASlotBeyondTheTwentyIsIgnored) {
    outfield(0, 0).mover.pos = {0, 0, 100};
    const int32_t humans = matchteams[0].humancount;
    ENG_bindcontrolslot(kControlSlotCount, 0, 0, 1);
    EXPECT_EQ(matchteams[0].humancount, humans);
    EXPECT_EQ(outfield(0, 0).controlSlot, nullptr);
}

TEST_F(ControlBindingCases, APlayerTakesOverFromHisFarthestHumanTeamMate) {
    outfield(0, 0).mover.pos = {0, 0, 100};
    ENG_bindcontrolslot(0, 0, 0, 1);
    outfield(0, 1).mover.pos = {0, 0, 50};
    ENG_bindcontrolslot(1, 0, 0, 1);
    ASSERT_EQ(outfield(0, 0).controlSlot, &controlslots[0]);
    ASSERT_EQ(outfield(0, 1).controlSlot, &controlslots[1]);

    MatchPlayer& taker = outfield(0, 5);
    taker.mover.pos = {0, 0, 40};  // 60 from the first, 10 from the second
    SIDE_takecontrol(taker);
    EXPECT_EQ(taker.controlSlot, &controlslots[0]) << "the farther one hands over";
    EXPECT_EQ(controlslots[0].player, &taker);
    EXPECT_EQ(outfield(0, 0).controlSlot, nullptr);
    EXPECT_EQ(outfield(0, 1).controlSlot, &controlslots[1]);

    // With the farther one excluded, the other hands over.
    MatchPlayer& next = outfield(0, 6);
    next.mover.pos = {0, 0, 1000};
    SIDE_takecontrol(next, &outfield(0, 1));
    EXPECT_EQ(next.controlSlot, &controlslots[0]) << "from the taker, 960 away, not the excluded one";
    EXPECT_EQ(outfield(0, 1).controlSlot, &controlslots[1]);

    // A player who already has a slot keeps his own.
    SIDE_takecontrol(outfield(0, 1));
    EXPECT_EQ(outfield(0, 1).controlSlot, &controlslots[1]);
    EXPECT_EQ(next.controlSlot, &controlslots[0]);
}

TEST_F(ControlBindingCases, WithNoHumanTeamMateNobodyHandsOver) {
    outfield(1, 0).mover.pos = {0, 0, 100};
    ENG_bindcontrolslot(0, 1, 0, 1);  // a human on the other team only
    SIDE_takecontrol(outfield(0, 4));
    EXPECT_EQ(outfield(0, 4).controlSlot, nullptr);
    EXPECT_EQ(outfield(1, 0).controlSlot, &controlslots[0]);

    switchcontrol(&outfield(1, 0), &outfield(1, 3));
    EXPECT_EQ(outfield(1, 3).controlSlot, &controlslots[0]);
    EXPECT_EQ(outfield(1, 0).controlSlot, nullptr);
    EXPECT_EQ(controlslots[0].player, &outfield(1, 3));
    switchcontrol(&outfield(1, 0), &outfield(1, 5));  // he has no slot to give
    EXPECT_EQ(outfield(1, 5).controlSlot, nullptr);
}

}  // namespace
