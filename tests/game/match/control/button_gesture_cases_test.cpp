// What a button's presses, taps and holds give, counted in ticks, and which command each gives in which context.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "game/match/control/bindings.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/gestures.h"

namespace {

constexpr uint32_t kButton0 = 0x10;  // of control set 0
constexpr uint32_t kButton1 = 0x20;
constexpr uint32_t kButton2 = 0x40;

struct Tick {
    int32_t ticks;
    uint32_t held;
    std::optional<Gesture> gesture;  // none: the call gives no gesture
    int32_t duration = -1;           // -1: not looked at
    int32_t count = -1;
};

using G = Gesture;
constexpr uint32_t up = 0;
constexpr uint32_t down = kButton0;

// Button 0 alone, in the holder's context of control set 0. A press starts the clock again at 0.
const struct {
    const char* name;
    std::vector<Tick> ticks;
} kGestureCases[] = {
    {"a press from idle, then a tap released within 12 ticks",
     {{1, down, G::Press, 1}, {5, up, G::Tap, 5, 1}, {11, up, std::nullopt}, {1, up, G::SingleTapComplete, 12}}},
    {"a tap released at 11 ticks is still a tap", {{1, down, G::Press}, {11, up, G::Tap, 11, 1}}},
    {"at 12 ticks the first press is a hold even if let go that tick",
     {{1, down, G::Press}, {12, up, G::Hold, 12}, {1, up, G::ReleaseAfterHold, 13}}},
    {"a hold comes once at 12 ticks, and its release after the time held",
     {{1, down, G::Press},
      {10, down, std::nullopt},
      {1, down, std::nullopt},
      {1, down, G::Hold, 12},
      {30, down, std::nullopt},
      {1, up, G::ReleaseAfterHold, 43},
      {5, up, std::nullopt}}},
    {"a second press within 12 ticks of a tap, then a second tap",
     {{1, down, G::Press}, {4, up, G::Tap}, {11, down, G::SecondPress, 11}, {3, up, G::Tap, 3, 2}}},
    {"a press 12 ticks after a tap completes the single tap and starts afresh",
     {{1, down, G::Press}, {4, up, G::Tap}, {12, down, G::SingleTapComplete}, {1, down, G::Press}}},
    {"two taps then 12 ticks of rest make a double tap",
     {{1, down, G::Press},
      {4, up, G::Tap},
      {2, down, G::SecondPress},
      {3, up, G::Tap},
      {11, up, std::nullopt},
      {1, up, G::DoubleTapComplete, 12}}},
    {"a second press held 12 ticks, and let go",
     {{1, down, G::Press},
      {4, up, G::Tap},
      {2, down, G::SecondPress},
      {11, down, std::nullopt},
      {1, down, G::SecondHold, 12},
      {7, up, G::ReleaseAfterSecondHold, 19}}},
    {"a third press held 12 ticks, and let go",
     {{1, down, G::Press},
      {4, up, G::Tap},
      {2, down, G::SecondPress},
      {3, up, G::Tap},
      {5, down, G::ThirdPress, 5},
      {12, down, G::ThirdHold, 12},
      {1, up, G::ReleaseAfterThirdHold, 13}}},
    {"a third tap, then a fourth press held 12 ticks, and let go",
     {{1, down, G::Press},
      {4, up, G::Tap},
      {2, down, G::SecondPress},
      {3, up, G::Tap},
      {5, down, G::ThirdPress},
      {3, up, G::LaterTap, 3, 3},
      {6, down, G::LaterPress, 6},
      {12, down, G::LaterHold, 12},
      {2, up, G::ReleaseAfterLaterHold, 14}}},
    {"after a third tap, 12 ticks of rest end the sequence without a gesture",
     {{1, down, G::Press},
      {4, up, G::Tap},
      {2, down, G::SecondPress},
      {3, up, G::Tap},
      {5, down, G::ThirdPress},
      {3, up, G::LaterTap},
      {12, up, std::nullopt},
      {1, down, G::Press}}},
    {"a fourth tap comes back to the later taps",
     {{1, down, G::Press},
      {4, up, G::Tap},
      {2, down, G::SecondPress},
      {3, up, G::Tap},
      {5, down, G::ThirdPress},
      {3, up, G::LaterTap},
      {6, down, G::LaterPress},
      {2, up, G::LaterTap, 2, 4}}},
};

TEST(ButtonGestures, FollowThePressesOfOneButton) {
    for (const auto& c : kGestureCases) {
        SCOPED_TRACE(c.name);
        GestureBlock block;
        PCMD_bindslot(block, ContextOnBall, 0);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            SCOPED_TRACE(i);
            const Tick& tick = c.ticks[i];
            GestureArgument* argument = nullptr;
            PCMD_scanbuttons(block, tick.ticks, tick.held, argument);
            if (!tick.gesture) {
                EXPECT_EQ(argument, nullptr);
                continue;
            }
            ASSERT_NE(argument, nullptr);
            EXPECT_EQ(argument->gesture, *tick.gesture);
            if (tick.duration >= 0) {
                EXPECT_EQ(argument->duration, tick.duration);
            }
            if (tick.count >= 0) {
                EXPECT_EQ(argument->count, tick.count);
            }
        }
    }
}

// The holder's context: button 0 lobs on a tap or a release, button 1 passes on any press, button 6 spins.
const struct {
    const char* name;
    int32_t controlSet;
    std::vector<std::pair<uint32_t, PlayerCommand>> presses;  // held for one tick each, then let go
} kCommandCases[] = {
    {"a press of the pass button passes", 0, {{kButton1, PlayerCommand::Pass}}},
    {"a press of the lob button waits for its release", 0, {{kButton0, PlayerCommand::None}}},
    {"on control set 2 the pass button is the first bit", 2, {{0x10, PlayerCommand::Pass}}},
    {"on control set 4 button 2 is the fourth bit and shoots", 4, {{0x80, PlayerCommand::ShootOrClear}}},
};

TEST(ButtonGestures, GiveTheCommandOfTheFirstPress) {
    for (const auto& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        GestureBlock block;
        PCMD_bindslot(block, ContextOnBall, c.controlSet);
        for (const auto& [held, code] : c.presses) {
            GestureArgument* argument = nullptr;
            EXPECT_EQ(PCMD_scanbuttons(block, 1, held, argument), code);
            EXPECT_NE(argument, nullptr);
        }
    }
}

TEST(ButtonGestures, GiveOneGestureATickAndLeaveTheLaterButtonsUntimed) {
    GestureBlock block;
    PCMD_bindslot(block, ContextOnBall, 0);
    GestureArgument* argument = nullptr;
    EXPECT_EQ(PCMD_scanbuttons(block, 1, kButton1 | kButton2, argument), PlayerCommand::Pass);
    EXPECT_EQ(block.buttons[2].state, ButtonState::Idle);
    // Button 2's clock did not run in the first tick: its press a tick later has lasted one tick.
    argument = nullptr;
    EXPECT_EQ(PCMD_scanbuttons(block, 1, kButton1 | kButton2, argument), PlayerCommand::ShootOrClear);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->duration, 1);
    EXPECT_EQ(block.lastCode, PlayerCommand::ShootOrClear);
}

TEST(ButtonGestures, AnUnboundSlotFreezesItsButtonsAndABindingWaitsForRelease) {
    ControlSlot slot;
    PCMD_bindslot(slot.gestures, ContextOnBall, 0);
    GestureArgument* argument = nullptr;
    PCMD_scanbuttons(slot.gestures, 1, kButton1, argument);
    PCMD_setcontext(slot, kNoControlContext);
    argument = nullptr;
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 20, 0, argument), PlayerCommand::None);
    EXPECT_EQ(argument, nullptr);
    EXPECT_EQ(slot.gestures.buttons[1].state, ButtonState::FirstPress);  // no hold though 20 ticks went by
    EXPECT_EQ(slot.gestures.buttons[1].ticks, 0);

    PCMD_setcontext(slot, ContextOnBall);
    for (const GestureButton& button : slot.gestures.buttons) EXPECT_EQ(button.state, ButtonState::AwaitingRelease);
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 1, kButton1, argument), PlayerCommand::None);
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 1, 0, argument), PlayerCommand::None);
    EXPECT_EQ(slot.gestures.buttons[1].state, ButtonState::Idle);
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 1, kButton1, argument), PlayerCommand::Pass);
}

// Buttons held across a change of context wait for release unless the change keeps them.
const struct {
    const char* name;
    ControlContext from, to;
    uint8_t kept;  // bit i: button i goes on
} kKeepCases[] = {
    {"the holder keeps his skill buttons as he starts skills", ContextOnBall, ContextFirstSkills, 0xC0},
    {"from skills back to the holder only the skill buttons go on", ContextFirstSkills, ContextOnBall, 0xC0},
    {"between the two skill contexts everything goes on", ContextFirstSkills, ContextSecondSkills, 0xFF},
    {"off the ball into defending the first four go on", ContextOffBall, ContextDefending, 0x0F},
    {"defending into off the ball only button 1 goes on", ContextDefending, ContextOffBall, 0x02},
    {"the chosen receiver who gets the ball keeps everything", ContextReceiver, ContextOnBall, 0xFF},
    {"off the ball who gets the ball keeps buttons 0 to 2", ContextOffBall, ContextOnBall, 0x07},
    {"a high ball that turns into play off the ball keeps everything", ContextHighBall, ContextOffBall, 0xFF},
    {"the holder who must meet a high ball keeps nothing", ContextOnBall, ContextHighBall, 0x00},
    {"a stoppage into team orders keeps the skill buttons", ContextStoppage, ContextTeamOrders, 0xC0},
    {"a stoppage into aiming keeps nothing", ContextStoppage, ContextAiming, 0x00},
};

TEST(ButtonGestures, SurviveAChangeOfContextOnlyWhereItKeepsThem) {
    for (const auto& c : kKeepCases) {
        SCOPED_TRACE(c.name);
        ControlSlot slot;
        PCMD_bindslot(slot.gestures, c.from, 0);
        for (GestureButton& button : slot.gestures.buttons) button.state = ButtonState::FirstPress;
        PCMD_setcontext(slot, c.to);
        for (int i = 0; i < kControlButtonCount; ++i) {
            SCOPED_TRACE(i);
            const bool kept = ((c.kept >> i) & 1) != 0;
            EXPECT_EQ(slot.gestures.buttons[i].state, kept ? ButtonState::FirstPress : ButtonState::AwaitingRelease);
        }
    }
}

TEST(ButtonGestures, StayAsTheyAreWhenTheContextDoesNotChange) {
    ControlSlot slot;
    PCMD_bindslot(slot.gestures, ContextOnBall, 0);
    slot.gestures.buttons[0].state = ButtonState::FirstPress;
    PCMD_setcontext(slot, ContextOnBall);
    EXPECT_EQ(slot.gestures.buttons[0].state, ButtonState::FirstPress);
    EXPECT_EQ(PCMD_queuemode(slot.gestures), ContextOnBall);
    PCMD_setcontext(slot, kNoControlContext);
    EXPECT_EQ(PCMD_queuemode(slot.gestures), kNoControlContext);
}

TEST(ButtonMasks, FollowTheControlSet) {
    constexpr struct {
        int32_t set, button;
        uint32_t mask;
    } kMasks[] = {
        {0, 0, 0x10},  {0, 7, 0x800}, {1, 3, 0x80},  {5, 5, 0x200}, {7, 1, 0x20}, {8, 6, 0x400},
        {2, 0, 0x40},  {2, 1, 0x10},  {3, 2, 0x20},  {3, 3, 0x80},  {4, 1, 0x40}, {4, 2, 0x80},
        {4, 3, 0x100}, {4, 4, 0x20},  {6, 3, 0x100}, {6, 4, 0x80},  {6, 2, 0x40}, {6, 7, 0x800},
    };
    for (const auto& m : kMasks) {
        SCOPED_TRACE(testing::Message() << "set " << m.set << " button " << m.button);
        EXPECT_EQ(buttonMask(m.set, m.button), m.mask);
    }
}

TEST(ButtonCommands, FollowTheContextsTables) {
    using P = PlayerCommand;
    constexpr struct {
        const char* name;
        int32_t set, context;
        Gesture gesture;
        int32_t button;
        PlayerCommand code;
    } kBound[] = {
        {"holder: button 3 hurdles on a press", 0, 0, G::Press, 3, P::HurdleOrPickUp},
        {"holder: button 5 through-passes on a third press", 0, 0, G::ThirdPress, 5, P::ThroughPass},
        {"holder: button 6 cuts right on a second press only", 0, 0, G::SecondPress, 6, P::CutRight},
        {"holder: button 6 does nothing on a first press", 0, 0, G::Press, 6, P::None},
        {"holder: button 7 spins right on a single tap", 0, 0, G::SingleTapComplete, 7, P::SpinRight},
        {"holder: button 0 lobs on a release after a hold", 0, 0, G::ReleaseAfterHold, 0, P::LobOrCross},
        {"holder: button 0 does nothing on a hold", 0, 0, G::Hold, 0, P::None},
        {"first skills: button 5 pushes on", 0, 1, G::Press, 5, P::PushOn},
        {"first skills: button 7 nothing on a second press", 0, 1, G::SecondPress, 7, P::None},
        {"second skills: button 7 cuts left on a second press", 0, 2, G::SecondPress, 7, P::CutLeft},
        {"second skills: button 5 drags back", 0, 2, G::LaterPress, 5, P::DragBack},
        {"team orders: button 0 sets the offside trap", 0, 3, G::Press, 0, P::OffsideTrap},
        {"team orders: button 3 moves to the caller", 0, 3, G::SecondPress, 3, P::MoveToCaller},
        {"team orders on set 5: button 0 changes the tactic set", 5, 3, G::Press, 0, P::NextTacticSet},
        {"team orders on set 5: button 1 one-twos on a hold", 5, 3, G::Hold, 1, P::OneTwoPass},
        {"team orders on set 5: button 1 moves to the caller on a double tap", 5, 3, G::DoubleTapComplete, 1,
         P::MoveToCaller},
        {"team orders on set 5: button 3 double-teams", 5, 3, G::ThirdPress, 3, P::DoubleTeam},
        {"high ball: button 0 heads a lob on a hold", 0, 4, G::Hold, 0, P::HeadedLob},
        {"high ball: button 1 switches on a single tap", 0, 4, G::SingleTapComplete, 1, P::SwitchPlayer},
        {"high ball: button 2 volleys on a second press", 0, 4, G::SecondPress, 2, P::VolleyShot},
        {"high ball: button 0 nothing on a first press", 0, 4, G::Press, 0, P::None},
        {"defending: button 0 slides", 0, 5, G::Press, 0, P::SlidingTackle},
        {"defending: button 3 body-checks", 0, 5, G::LaterPress, 3, P::BodyCheck},
        {"receiver: button 0 calls for a lob on a tap", 0, 6, G::Tap, 0, P::CallLobOrCross},
        {"receiver: button 3 nothing", 0, 6, G::Press, 3, P::None},
        {"off the ball: button 3 body-checks", 0, 7, G::Press, 3, P::BodyCheck},
        {"set-piece receiver: button 1 on a hold", 0, 8, G::Hold, 1, P::SetPiecePlain2},
        {"set-piece receiver: button 5 cycles the aim on a tap", 0, 8, G::Tap, 5, P::CycleAim},
        {"set-piece receiver: button 2 on a second hold", 0, 8, G::SecondHold, 2, P::SetPieceDrivenThrough},
        {"set-piece receiver: button 5 nothing on a single tap", 0, 8, G::SingleTapComplete, 5, P::None},
        {"one-two caller: button 3 goes back to the holder on a first press", 0, 9, G::Press, 3, P::BackToHolder},
        {"one-two caller: button 3 nothing on a second press", 0, 9, G::SecondPress, 3, P::None},
        {"one-two caller: button 0 returns a lob on a tap", 0, 9, G::Tap, 0, P::ReturnLob},
        {"stoppage: button 4 on a tap", 0, 10, G::Tap, 4, P::Idle4},
        {"stoppage on set 5: button 4 on a tap", 5, 10, G::Tap, 4, P::Idle3},
        {"stoppage on set 5: button 5 on a later tap", 5, 10, G::LaterTap, 5, P::Idle4},
        {"stoppage: nothing on a press", 0, 10, G::Press, 0, P::None},
        {"aiming: button 2 charges the power", 0, 11, G::Press, 2, P::ChargePower},
        {"aiming: button 1 aims on a later tap", 0, 11, G::LaterTap, 1, P::AimedKick},
        {"aiming: button 5 cycles on a hold", 0, 11, G::Hold, 5, P::CycleAim},
        {"keeper holding: button 4 drops the ball", 0, 12, G::SecondPress, 4, P::KeeperDropBall},
        {"penalty: button 0 moves the run-up", 0, 13, G::Press, 0, P::SwapRunUp},
        {"penalty: button 1 changes the taker", 0, 13, G::Press, 1, P::NextPenaltyTaker},
        {"penalty: button 2 takes the kick", 0, 13, G::Press, 2, P::TakePenalty},
    };
    for (const auto& b : kBound) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(boundCommand(b.set, b.context, b.gesture, b.button), b.code);
    }
}

}  // namespace
