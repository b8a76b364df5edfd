/*
 * Drives the gesture reader the way a match step does and checks what it reports. PCMD_bindslot
 * must first tie a GestureBlock to a context and a control set; PCMD_scanbuttons then takes the
 * elapsed ticks and the mask of buttons that are down, returns a command and points the caller at
 * the argument of the button it reports. State lives in the block between scans, so the order of
 * scans and context changes matters. The last two tests check the button masks and command tables
 * directly, with no block at all.
 */
#include <gtest/gtest.h>

#include "game/match/control/bindings.h"
#include "game/match/control/gestures.h"

namespace {

using enum PlayerCommand;

// On this set button n has the bit 0x10 << n, so button 0 is 0x10 and button 7 is 0x800.
constexpr int32_t kUsualSet = 0;
constexpr uint32_t kButton0 = 0x10;
constexpr uint32_t kButton1 = 0x20;

// The power gauge keeps the address of the argument and reads the press time from it while the button is down.
TEST(Gestures, ShowTheRunningTimeOfAPressThatIsHeld) {
    GestureBlock block;
    PCMD_bindslot(block, ContextAiming, kUsualSet);
    GestureArgument* argument = nullptr;
    // The first scan reports the press and hands out the address that is read again at the end.
    PCMD_scanbuttons(block, 1, kButton0, argument);
    ASSERT_NE(argument, nullptr);
    for (int32_t tick = 0; tick < 30; ++tick) {
        // Later scans get a pointer of their own, so that argument still holds the address from
        // the first scan.
        GestureArgument* ignored = nullptr;
        PCMD_scanbuttons(block, 2, kButton0, ignored);
    }
    // Thirty scans of 2 ticks make 60; the tick of the scan that began the press is not counted.
    // The value is seen here only because the block updates the argument in place.
    EXPECT_EQ(argument->duration, 60);
}

TEST(Gestures, OneButtonAStepAndNoneWithoutAContext) {
    GestureBlock block;
    PCMD_bindslot(block, ContextOnBall, kUsualSet);
    GestureArgument* argument = nullptr;
    // Both buttons go down in the same step, but a scan reports one. Button 1 must not be lost:
    // the next scan, with the same mask, reports it and returns its command.
    PCMD_scanbuttons(block, 1, kButton0 | kButton1, argument);
    EXPECT_EQ(argument, &block.buttons[0].argument);
    EXPECT_EQ(PCMD_scanbuttons(block, 1, kButton0 | kButton1, argument), Pass);
    EXPECT_EQ(argument, &block.buttons[1].argument);

    ControlSlot slot;
    PCMD_bindslot(slot.gestures, ContextOnBall, kUsualSet);
    // The slot is bound to a real context first, so this checks that taking the context away
    // silences the buttons.
    PCMD_setcontext(slot, kNoControlContext);
    argument = nullptr;
    // Button 1 gave Pass on the ball above, so None over twenty steps comes from the missing
    // context and not from an unbound button.
    for (int32_t tick = 0; tick < 20; ++tick) EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 1, kButton1, argument), None);
    EXPECT_EQ(argument, nullptr);
}

// A button that is down when the context changes waits to be let go, except where its meaning carries on.
struct ContextChangeCase {
    ControlContext from;
    ControlContext to;
    int32_t button;
    // True if the button, still held, is reported again in the new context without being let go.
    bool carriesOn;
};

// The answer depends on the pair of contexts as well as the button: off the ball, button 3 carries
// on into defending but not into having the ball.
constexpr ContextChangeCase kContextChangeCases[] = {
    {ContextOnBall, ContextFirstSkills, 6, true},      {ContextOnBall, ContextFirstSkills, 5, false},
    {ContextOnBall, ContextTeamOrders, 7, true},       {ContextFirstSkills, ContextSecondSkills, 0, true},
    {ContextFirstSkills, ContextTeamOrders, 6, false}, {ContextSecondSkills, ContextOnBall, 7, true},
    {ContextSecondSkills, ContextOnBall, 0, false},    {ContextTeamOrders, ContextOnBall, 6, true},
    {ContextHighBall, ContextOffBall, 3, true},        {ContextHighBall, ContextDefending, 0, false},
    {ContextDefending, ContextOffBall, 1, true},       {ContextDefending, ContextOffBall, 0, false},
    {ContextReceiver, ContextOnBall, 4, true},         {ContextOffBall, ContextOnBall, 2, true},
    {ContextOffBall, ContextOnBall, 3, false},         {ContextOffBall, ContextDefending, 3, true},
    {ContextOffBall, ContextDefending, 4, false},      {ContextPenalty, ContextTeamOrders, 6, true},
    {ContextPenalty, ContextTeamOrders, 5, false},
};

TEST(Gestures, HeldButtonsWaitForReleaseWhenTheContextChanges) {
    for (const ContextChangeCase& c : kContextChangeCases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << ", button " << c.button);
        ControlSlot slot;
        PCMD_bindslot(slot.gestures, c.from, kUsualSet);
        const uint32_t held = buttonMask(kUsualSet, c.button);
        GestureArgument* argument = nullptr;
        // The button must already be down in the old context. Without this scan the ones below
        // would see a fresh press, and the waiting would not be tested.
        PCMD_scanbuttons(slot.gestures, 1, held, argument);
        PCMD_setcontext(slot, c.to);
        // The scan above may have set the pointer, so it is cleared to show only what the new
        // context reports.
        argument = nullptr;
        for (int32_t tick = 0; tick < 12; ++tick) PCMD_scanbuttons(slot.gestures, 1, held, argument);
        // A report of any kind counts here; which command it carries is not checked.
        EXPECT_EQ(argument != nullptr, c.carriesOn);
    }
}

// Every button of every control set, as the devices lay them out; an unknown set is read as the usual one.
TEST(Gestures, ButtonsFollowTheirDevice) {
    using Masks = std::array<uint32_t, 8>;
    constexpr Masks kUsual = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800};
    // The first three bits are rotated: button 0 is 0x40, button 1 is 0x10 and button 2 is 0x20.
    constexpr Masks kTwoButtons = {0x40, 0x10, 0x20, 0x80, 0x100, 0x200, 0x400, 0x800};
    // Button 4 takes 0x20, and buttons 1 to 3 each move up one bit.
    constexpr Masks kFourButtons = {0x10, 0x40, 0x80, 0x100, 0x20, 0x200, 0x400, 0x800};
    // Only buttons 3 and 4 change places.
    constexpr Masks kProPad = {0x10, 0x20, 0x40, 0x100, 0x80, 0x200, 0x400, 0x800};
    // The index is the control set; the last entry, 9, is the unknown one.
    constexpr std::array<Masks, 10> kBySet = {kUsual, kUsual,  kTwoButtons, kTwoButtons, kFourButtons,
                                              kUsual, kProPad, kUsual,      kUsual,      kUsual};
    for (int32_t set = 0; set < std::ssize(kBySet); ++set) {
        for (int32_t button = 0; button < 8; ++button) {
            EXPECT_EQ(buttonMask(set, button), kBySet[set][button]) << "set " << set << ", button " << button;
        }
    }
}

// A sample of the code tables: each context, both tables of the eight-button pad, and gestures that share a row.
struct BindingCase {
    int32_t controlSet;
    ControlContext context;
    Gesture gesture;
    int32_t button;
    PlayerCommand command;
};

// Rows expecting None matter as much as the others: on the ball, button 6 cuts right on a second
// press and must do nothing on the first. Rows for set 5 catch a look-up that ignores the set, as
// a tap of button 4 in a stoppage gives Idle3 there and Idle4 on the usual set.
constexpr BindingCase kBindingCases[] = {
    {kUsualSet, ContextOnBall, Gesture::Press, 3, HurdleOrPickUp},
    {kUsualSet, ContextOnBall, Gesture::LaterPress, 5, ThroughPass},
    {kUsualSet, ContextOnBall, Gesture::SecondPress, 6, CutRight},
    {kUsualSet, ContextOnBall, Gesture::Press, 6, None},
    {kUsualSet, ContextOnBall, Gesture::Tap, 0, LobOrCross},
    {kUsualSet, ContextOnBall, Gesture::ReleaseAfterHold, 0, LobOrCross},
    {kUsualSet, ContextOnBall, Gesture::Hold, 0, None},
    {kUsualSet, ContextOnBall, Gesture::SingleTapComplete, 7, SpinRight},
    {kUsualSet, ContextFirstSkills, Gesture::SecondPress, 6, CutRight},
    {kUsualSet, ContextFirstSkills, Gesture::ThirdPress, 5, PushOn},
    {kUsualSet, ContextSecondSkills, Gesture::Press, 5, DragBack},
    {kUsualSet, ContextSecondSkills, Gesture::SingleTapComplete, 7, SpinRight},
    {kUsualSet, ContextTeamOrders, Gesture::ThirdPress, 3, MoveToCaller},
    {5, ContextTeamOrders, Gesture::Press, 0, NextTacticSet},
    {5, ContextTeamOrders, Gesture::SingleTapComplete, 1, OneTwoPass},
    {5, ContextTeamOrders, Gesture::LaterHold, 1, MoveToCaller},
    {kUsualSet, ContextHighBall, Gesture::Hold, 1, HeadedPass},
    {kUsualSet, ContextHighBall, Gesture::SingleTapComplete, 1, SwitchPlayer},
    {kUsualSet, ContextHighBall, Gesture::LaterPress, 2, VolleyShot},
    {kUsualSet, ContextDefending, Gesture::SecondPress, 2, StandingTackle},
    {kUsualSet, ContextReceiver, Gesture::Tap, 0, CallLobOrCross},
    {kUsualSet, ContextOffBall, Gesture::Press, 3, BodyCheck},
    {kUsualSet, ContextSetPieceReceiver, Gesture::Hold, 5, CycleAim},
    {kUsualSet, ContextSetPieceReceiver, Gesture::ThirdHold, 2, SetPieceDrivenThrough},
    {kUsualSet, ContextSetPieceReceiver, Gesture::LaterTap, 1, SetPiecePlain},
    {kUsualSet, ContextOneTwo, Gesture::Press, 3, BackToHolder},
    {kUsualSet, ContextOneTwo, Gesture::SecondPress, 3, None},
    {kUsualSet, ContextStoppage, Gesture::Tap, 4, Idle4},
    {5, ContextStoppage, Gesture::Tap, 4, Idle3},
    {kUsualSet, ContextAiming, Gesture::ReleaseAfterHold, 1, AimedKick},
    {kUsualSet, ContextAiming, Gesture::Tap, 5, CycleAim},
    {kUsualSet, ContextKeeperHolding, Gesture::LaterPress, 4, KeeperDropBall},
    {kUsualSet, ContextPenalty, Gesture::Press, 1, NextPenaltyTaker},
    {5, ContextPenalty, Gesture::Press, 2, TakePenalty},
};

TEST(Gestures, MeanWhatTheContextSays) {
    for (const BindingCase& c : kBindingCases) {
        // The look-up needs no earlier scans, so the rows are independent and a failed one does
        // not stop the rest.
        EXPECT_EQ(boundCommand(c.controlSet, c.context, c.gesture, c.button), c.command)
            << "set " << c.controlSet << ", context " << c.context << ", gesture " << static_cast<int>(c.gesture)
            << ", button " << c.button;
    }
}

}  // namespace
