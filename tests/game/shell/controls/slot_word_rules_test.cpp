#include <gtest/gtest.h>

#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/host.h"
#include "game/shell/controls/slots.h"
#include "tests/support/match/match_fixture.h"

bool controlsHostInPauseMenus() {
    return false;
}

namespace {

uint32_t heldWord = 0;

uint32_t theHeldWord(int32_t) {
    return heldWord;
}

// The bits that a slot keeps besides its directions: buttons 0 to 7, the pause and tactics buttons, the keyboard's
// V, F and R and the two bits above them.
constexpr uint32_t kKeptBits = 0x3FE2FF0;

class SlotWords : public MatchTest {
protected:
    SlotWords() {
        startOpenPlay();
        heldWord = 0;
        CTRL_setwordhook(theHeldWord);
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
    }

    ControlSlot& slot = controlslots[0];

    void update(uint32_t word, int32_t ticks = 1) {
        heldWord = word;
        CTRL_updateslot(slot, ticks);
    }
};

TEST(SlotDirections, GiveEachPairOfDirectionsItsZoneAndStep) {
    const struct {
        const char* name;
        uint32_t word;
        int32_t zone, x, z;
    } cases[] = {
        {"none", 0x0, 0, 0, 0},
        {"up", 0x1, 1, 1, 0},
        {"down", 0x2, 5, -1, 0},
        {"up and down", 0x3, 0, 0, 0},
        {"right", 0x4, 3, 0, -1},
        {"up right", 0x5, 2, 1, -1},
        {"down right", 0x6, 4, -1, -1},
        {"up down right", 0x7, 0, 0, 0},
        {"left", 0x8, 7, 0, 1},
        {"up left", 0x9, 8, 1, 1},
        {"down left", 0xA, 6, -1, 1},
        {"up down left", 0xB, 0, 0, 0},
        {"right and left", 0xC, 0, 0, 0},
        {"up right left", 0xD, 0, 0, 0},
        {"down right left", 0xE, 0, 0, 0},
        {"all four", 0xF, 0, 0, 0},
        {"buttons are no direction", 0x1FF1, 1, 1, 0},
        {"buttons and the pause button are no direction", 0x2FF8, 7, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StickDirection d = CTRL_directionindex(c.word);
        EXPECT_EQ(d.zone, c.zone);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.z, c.z);
    }
}

// The camera's quadrant turns the directions; the fourth leaves them as they are. Each quadrant's row gives the turned
// directions for every pressed word 0 to 15, impossible pairs included.
constexpr struct {
    const char* name;
    uint32_t orientation;
    uint32_t turned[16];
} kTurnCases[] = {
    {"first quadrant: up is left, down is right, right is up, left is down",
     0,
     {0, 8, 4, 12, 1, 9, 5, 13, 2, 10, 6, 14, 3, 11, 7, 15}},
    {"second quadrant: up and down change places, and right and left",
     1,
     {0, 2, 1, 3, 8, 10, 9, 11, 4, 6, 5, 7, 12, 14, 13, 15}},
    {"third quadrant: up is right, down is left, right is down, left is up",
     2,
     {0, 4, 8, 12, 2, 6, 10, 14, 1, 5, 9, 13, 3, 7, 11, 15}},
    {"fourth quadrant: nothing turns", 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
};

TEST_F(SlotWords, TurnTheDirectionsToTheCamerasQuadrant) {
    for (const auto& c : kTurnCases) {
        SCOPED_TRACE(c.name);
        for (uint32_t directions = 0; directions < 16; ++directions) {
            SCOPED_TRACE(testing::Message() << "pressed " << directions);
            update(c.orientation << 14 | directions);
            EXPECT_EQ(slot.held, c.turned[directions]) << "the quadrant's bits are not kept";
            EXPECT_EQ(slot.rawWord, c.orientation << 14 | directions);
            EXPECT_EQ(slot.stick.zone, CTRL_directionindex(c.turned[directions]).zone);
            EXPECT_EQ(slot.rawStick.zone, CTRL_directionindex(directions).zone);
            update(3u << 14);
        }
    }
}

TEST_F(SlotWords, KeepOnlyTheButtonsThatTheMatchReads) {
    update(3u << 14 | 0x1000 | 0x10000);  // the raw button 8 and the keyboard's lowest extra bit
    EXPECT_EQ(slot.held, 0u);
    update(3u << 14 | kKeptBits);
    EXPECT_EQ(slot.held, kKeptBits);
}

TEST_F(SlotWords, FindPressesAndReleases) {
    update(3u << 14 | 0x10);
    EXPECT_EQ(slot.pressed, 0x10u);
    EXPECT_EQ(slot.released, 0u);
    update(3u << 14 | 0x20);
    EXPECT_EQ(slot.pressed, 0x20u);
    EXPECT_EQ(slot.released, 0x10u);
    update(3u << 14 | 0x20);
    EXPECT_EQ(slot.pressed, 0u);
    EXPECT_EQ(slot.released, 0u);
}

// Ticks are added while the time is under 250; the tick of a release keeps it, the next one clears it.
TEST_F(SlotWords, CountHoldTimeUpToJustPastTwoHundredAndFifty) {
    const struct {
        int32_t ticks;
        int32_t most;
    } cases[] = {{5, 250}, {4, 252}, {7, 252}, {1, 250}, {2, 250}, {3, 252}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        update(3u << 14 | 0x20, c.ticks);
        EXPECT_EQ(slot.holdTime, c.ticks);
        for (int i = 0; i < 300; ++i) update(3u << 14 | 0x20, c.ticks);
        EXPECT_EQ(slot.holdTime, c.most);
        update(3u << 14, c.ticks);
        EXPECT_EQ(slot.holdTime, c.most) << "on the tick of the release";
        update(3u << 14, c.ticks);
        EXPECT_EQ(slot.holdTime, 0);
    }
    // Directions alone are no held button.
    update(3u << 14 | 0x1, 4);
    update(3u << 14 | 0x1, 4);
    EXPECT_EQ(slot.holdTime, 0);
}

TEST_F(SlotWords, AskTheMatchToPauseOnTheirPauseButton) {
    CTRL_updateslots();
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipWanted));
    update(3u << 14 | 0x2000);
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipWanted));
    // Each step starts without the request.
    heldWord = 0;
    CTRL_updateslots();
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipWanted));
}

}  // namespace
