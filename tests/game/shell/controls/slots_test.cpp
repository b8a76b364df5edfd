#include "game/shell/controls/slots.h"

#include <set>

#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/shell/controls/ports.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kOrientationShift = 14;

uint32_t heldWord = 0;

class Slots : public MatchTest {};

// What the buttons and stick said for the man who had the control is not read again for the one who takes it over; his
// stick offset goes with the control.
TEST_F(Slots, HandOverTheControlWithoutTheOldMansButtonsAndStick) {
    startOpenPlay();
    CTRL_setwordhook([](int32_t) { return heldWord; });
    ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
    ControlSlot& slot = controlslots[0];
    MatchPlayer& old = *slot.player;
    MatchPlayer& mate = player(0, &old == &player(0, 9) ? 8 : 9);
    heldWord = kControlUp | kControlLobButton | 3u << kOrientationShift;
    CTRL_updateslot(slot, 2);
    ASSERT_NE(slot.held, 0u);
    ASSERT_NE(slot.pressed, 0u);
    ASSERT_NE(slot.stick.zone, 0);
    old.stickOffset = {40, 0, -24};

    switchcontrol(&old, &mate);
    EXPECT_EQ(slot.player, &mate);
    EXPECT_EQ(mate.controlSlot, &slot);
    EXPECT_EQ(old.controlSlot, nullptr);
    EXPECT_EQ(mate.stickOffset, (Vec3{40, 0, -24}));
    EXPECT_EQ(old.stickOffset, Vec3{});
    EXPECT_EQ(slot.held, 0u);
    EXPECT_EQ(slot.pressed, 0u);
    EXPECT_EQ(slot.stick.zone, 0);
    EXPECT_EQ(slot.stick.x, 0);
    EXPECT_EQ(slot.stick.z, 0);
}

// Setting up the slots for a match clears every one of them, the first and the last too, and numbers it: nothing a
// slot held in the match before is left in it.
TEST_F(Slots, SettingUpClearsAndNumbersEverySlot) {
    static MatchPlayer someone{};
    for (ControlSlot& slot : controlslots) {
        slot.number = 99;
        slot.controlSet = kKeyboardControlSet;
        slot.analogue = true;
        slot.held = kControlUp;
        slot.pressed = kControlUp;
        slot.player = &someone;
    }
    CTRL_initslots();
    for (const int32_t number : {0, 1, kControlSlotCount - 1}) {
        SCOPED_TRACE(number);
        const ControlSlot& slot = controlslots[number];
        EXPECT_EQ(slot.number, number);
        EXPECT_EQ(slot.controlSet, 0);
        EXPECT_FALSE(slot.analogue);
        EXPECT_EQ(slot.held, 0u);
        EXPECT_EQ(slot.pressed, 0u);
        EXPECT_EQ(slot.player, nullptr);
    }
}

AnalogueReading heldStick;

// An analogue stick scales its magnitude to 80 pitch units and turns it by the camera; beyond 5 units either way it
// also presses the digital directions. The raw word takes its directions from the stick's own angle, each a third of
// the circle wide. A magnitude of an eighth or less counts as the stick at rest.
TEST_F(Slots, ReadAnAnalogueStickTurnedByTheCamera) {
    constexpr uint32_t up = kControlUp, down = kControlDown, right = kControlRight, left = kControlLeft;
    constexpr int32_t kFull = 0x10000;
    const struct {
        AnalogueReading stick;
        int32_t magnitude, x, z;
        uint32_t processed, raw;
    } kCases[] = {
        {{0x2000, 256, 0}, 0, 0, 0, 0, 0},
        {{0x2001, 0, 0}, 0x2001, 0, 10, left, left},
        {{kFull, 256, 0}, kFull, 80, 0, up, up},
        {{kFull, 512, 0}, kFull, 0, -80, right, right},
        {{kFull, -256, 0}, kFull, -80, 0, down, down},
        {{kFull, 256, 256}, kFull, 0, 80, left, up},
        {{kFull, 0, -256}, kFull, 80, 0, up, left},
        {{kFull, 85, 85}, kFull, 0, 80, left, left},
        {{kFull, 86, 86}, kFull, 0, 80, left, left | up},
        {{kFull, 170, 170}, kFull, 0, 80, left, left | up},
        {{kFull, 171, 171}, kFull, 0, 80, left, up},
        {{kFull, 341, 341}, kFull, 0, 80, left, up},
        {{kFull, 342, 342}, kFull, 0, 80, left, right | up},
        {{kFull, 426, 426}, kFull, 0, 80, left, right | up},
        {{kFull, 427, 427}, kFull, 0, 80, left, right},
        {{kFull, -86, -86}, kFull, 0, 80, left, left | down},
        {{kFull, -426 + 1024, -426 + 1024}, kFull, 0, 80, left, right | down},
        {{kFull, -427, -427}, kFull, 0, 80, left, right},
    };
    startOpenPlay();
    CTRL_setwordhook([](int32_t) { return heldWord; });
    CTRL_setanaloghook([](int32_t) { return heldStick; });
    ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
    ControlSlot& slot = controlslots[0];
    CTRL_analogon(slot);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "magnitude " << c.stick.magnitude << ", angle " << c.stick.angle
                                        << ", camera " << c.stick.cameraAngle);
        // The orientation and the pressed directions of the word count for nothing with a stick.
        heldWord = kControlShootButton | down | 2u << kOrientationShift;
        heldStick = c.stick;
        CTRL_updateslot(slot, 2);
        EXPECT_EQ(slot.magnitude, c.magnitude);
        EXPECT_EQ(slot.analogueX, c.x);
        EXPECT_EQ(slot.analogueZ, c.z);
        EXPECT_EQ(slot.held, kControlShootButton | c.processed);
        EXPECT_EQ(slot.rawWord, kControlShootButton | c.raw);
        if (c.magnitude != 0) {
            EXPECT_EQ(slot.rawDirection, c.stick.angle - 256);
        }
    }

    // At every angle of a short push, a stick offset of more than 5 either way presses that direction, and 5 does not.
    std::set<int32_t> offsets;
    for (int32_t angle = 0; angle < 1024; ++angle) {
        heldStick = {0x2001, angle, 0};
        CTRL_updateslot(slot, 2);
        offsets.insert(std::abs(slot.analogueX));
        const uint32_t along = slot.analogueX > 5 ? up : slot.analogueX < -5 ? down : 0;
        const uint32_t across = slot.analogueZ > 5 ? left : slot.analogueZ < -5 ? right : 0;
        ASSERT_EQ(slot.held, kControlShootButton | along | across) << "angle " << angle;
    }
    EXPECT_TRUE(offsets.contains(5) && offsets.contains(6));
    CTRL_analogoff(slot);
}

}  // namespace
