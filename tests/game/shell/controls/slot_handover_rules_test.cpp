// Which control slot a side's nth controlled player has, handing a slot to another player or to the man nearest the
// ball, clearing a slot's input,
// the stick's vector, and the turn hook's angle.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/host.h"
#include "game/shell/controls/slots.h"
#include "tests/support/match/match_fixture.h"

namespace {

std::vector<std::tuple<int32_t, int, int32_t>> turns;

void recordTurn(int32_t slot, uint8_t strength, int32_t angle) {
    turns.emplace_back(slot, strength, angle);
}

// Slots 0 and 2 for the home side, slot 1 for the away side.
class SlotHandover : public MatchTest {
protected:
    SlotHandover() {
        startOpenPlay();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        ENG_bindcontrolslot(1, 1, 0, kKeyboardControlSet);
        ENG_bindcontrolslot(2, 0, 0, kKeyboardControlSet);
    }

    // A home outfield player whom no slot controls; failing that, the keeper, and the case fails by name.
    static MatchPlayer& freeHomePlayer() {
        for (int number = 1; number < matchteams[0].playerCount; ++number) {
            if (!player(0, number).controlSlot) return player(0, number);
        }
        ADD_FAILURE() << "every home outfield player has a control slot";
        return player(0, 0);
    }
};

TEST_F(SlotHandover, TheNthSlotCountsRoundTheSidesOwnSlotsInOrder) {
    ASSERT_EQ(matchteams[0].humancount, 2);
    const struct {
        const char* name;
        int team;
        int32_t n;
        int slot;
    } kCases[] = {
        {"the first", 0, 0, 0},
        {"the second passes the other side's", 0, 1, 2},
        {"two wraps round", 0, 2, 0},
        {"five of two is the second", 0, 5, 2},
        {"the away side's only one", 1, 3, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CTRL_nthslot(c.n, matchteams[c.team]), &controlslots[c.slot]);
    }
    ENG_bindcontrolslot(1, -1, 0, kKeyboardControlSet);
    EXPECT_EQ(CTRL_nthslot(0, matchteams[1]), nullptr) << "a side that nobody controls";
}

TEST_F(SlotHandover, AssigningTheNthSlotHandsItOverOrSwapsIt) {
    MatchPlayer& first = *controlslots[0].player;
    MatchPlayer& second = *controlslots[2].player;
    MatchPlayer& spare = freeHomePlayer();

    CTRL_assignnth(0, first);  // its own slot: nothing changes
    EXPECT_EQ(controlslots[0].player, &first);

    CTRL_assignnth(1, first);  // a player with a slot swaps with the other slot's player
    EXPECT_EQ(controlslots[2].player, &first);
    EXPECT_EQ(first.controlSlot, &controlslots[2]);
    EXPECT_EQ(controlslots[0].player, &second);
    EXPECT_EQ(second.controlSlot, &controlslots[0]);

    CTRL_assignnth(1, spare);  // a player without one takes it over
    EXPECT_EQ(controlslots[2].player, &spare);
    EXPECT_EQ(spare.controlSlot, &controlslots[2]);
    EXPECT_EQ(first.controlSlot, nullptr);
}

TEST_F(SlotHandover, SwappingExchangesTheSlotsAndStickOffsetsOnlyWhenBothHaveOne) {
    MatchPlayer& first = *controlslots[0].player;
    MatchPlayer& second = *controlslots[2].player;
    first.stickOffset = {40, 0, -24};
    second.stickOffset = {-8, 0, 16};
    CTRL_swapcontrol(first, second);
    EXPECT_EQ(controlslots[0].player, &second);
    EXPECT_EQ(controlslots[2].player, &first);
    EXPECT_EQ(first.controlSlot, &controlslots[2]);
    EXPECT_EQ(second.controlSlot, &controlslots[0]);
    EXPECT_EQ(first.stickOffset, (Vec3{-8, 0, 16}));
    EXPECT_EQ(second.stickOffset, (Vec3{40, 0, -24}));

    MatchPlayer& spare = freeHomePlayer();
    CTRL_swapcontrol(first, spare);
    EXPECT_EQ(first.controlSlot, &controlslots[2]);
    EXPECT_EQ(spare.controlSlot, nullptr);
    EXPECT_EQ(first.stickOffset, (Vec3{-8, 0, 16}));
}

TEST_F(SlotHandover, ClearingASlotsInputForgetsItsButtonsAndStick) {
    ControlSlot& slot = controlslots[0];
    slot.held = slot.pressed = 0x30;
    slot.stick = {2, 1, -1};
    CTRL_clearinput(&slot);
    EXPECT_EQ(slot.held, 0U);
    EXPECT_EQ(slot.pressed, 0U);
    EXPECT_EQ(slot.stick.zone, 0);
    EXPECT_EQ(slot.stick.x, 0);
    EXPECT_EQ(slot.stick.z, 0);
}

// The hook takes the angle less 257, kept to 0..1023 and less 511: a quarter turn later, folded into -511..512.
TEST_F(SlotHandover, TheTurnHookTakesTheAngleAQuarterTurnOnFolded) {
    turns.clear();
    CTRL_setturnhook(recordTurn);
    const struct {
        int32_t angle;
        int32_t given;
    } kCases[] = {{0, 256}, {255, 511}, {256, 512}, {257, -511}, {767, -1}, {768, 0}, {1024, 256}, {-257, -1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.angle);
        turns.clear();
        CTRL_turnhook(controlslots[1], 9, c.angle);
        EXPECT_EQ(turns, (std::vector<std::tuple<int32_t, int, int32_t>>{{1, 9, c.given}}));
    }
}

AnalogueReading heldStick;

// b = magnitude x scale; x = sin(a - 256) b, y = cos(a - 256) b, with a the stick's angle in 1024ths of a turn.
TEST_F(SlotHandover, TheStickVectorPointsAQuarterTurnBackFromTheSticksAngle) {
    ControlSlot& slot = controlslots[0];
    CTRL_setanaloghook([](int32_t) { return heldStick; });
    CTRL_analogon(slot);
    const struct {
        int32_t angle;
        int32_t x;
        int32_t y;
    } kCases[] = {{256, 0, 0x10000}, {512, 0x10000, 0}, {0, -0x10000, 0}, {768, 0, -0x10000}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.angle);
        heldStick = {.magnitude = 0x8000, .angle = c.angle, .cameraAngle = 0};
        CTRL_updateslot(slot, 1);
        const StickVector vector = CTRL_stickvector(slot, 2 << 16);
        EXPECT_EQ(vector.x, c.x);
        EXPECT_EQ(vector.y, c.y);
    }
    heldStick = {.magnitude = 0x2000, .angle = 512, .cameraAngle = 0};  // at rest
    CTRL_updateslot(slot, 1);
    const StickVector still = CTRL_stickvector(slot, 2 << 16);
    EXPECT_EQ(still.x, 0);
    EXPECT_EQ(still.y, 0);
    CTRL_analogoff(slot);
}

// Each slot goes to its side's outfield player nearest the ball; the keeper is never taken.
TEST_F(SlotHandover, RebindingGivesEachSlotTheOutfieldPlayerNearestTheBall) {
    MatchPlayer& spare = freeHomePlayer();
    ASSERT_FALSE(spare.isGoalkeeper());
    ball.position = spare.pos();
    CTRL_rebindslots();
    const bool spareTaken = controlslots[0].player == &spare || controlslots[2].player == &spare;
    EXPECT_TRUE(spareTaken);

    MatchPlayer& keeper = player(0, 0);
    ASSERT_TRUE(keeper.isGoalkeeper());
    ball.position = keeper.pos();
    CTRL_rebindslots();
    EXPECT_EQ(keeper.controlSlot, nullptr);
    EXPECT_NE(controlslots[0].player, nullptr);
    EXPECT_NE(controlslots[2].player, nullptr);
}

}  // namespace
