// The button gestures of a control slot (press, tap, hold, double tap), the command each context binds to them,
// and which buttons stay live across a change of context.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/control/bindings.h"
#include "game/match/control/commands.h"
#include "game/match/control/gestures.h"

namespace {

constexpr int32_t kPlainSet = 0;  // buttons 0..7 are bits 0x10..0x800 in order
constexpr uint32_t kButton1 = 0x20;

TEST(GestureRules, AButtonWaitingForReleaseFiresOnlyAfterLettingGo) {
    GestureBlock block;
    PCMD_bindslot(block, ContextOnBall, kPlainSet);
    block.buttons[1].state = ButtonState::AwaitingRelease;
    block.buttons[1].count = 3;
    GestureArgument* argument = nullptr;
    EXPECT_EQ(PCMD_scanbuttons(block, 1, kButton1, argument), PlayerCommand::None);
    EXPECT_EQ(block.buttons[1].state, ButtonState::AwaitingRelease);
    EXPECT_EQ(block.buttons[1].argument.duration, 0) << "held while waiting, the time is not shown";
    EXPECT_EQ(PCMD_scanbuttons(block, 1, 0, argument), PlayerCommand::None);
    EXPECT_EQ(block.buttons[1].state, ButtonState::Idle);
    EXPECT_EQ(block.buttons[1].count, 0);
    EXPECT_EQ(block.buttons[1].ticks, 0);
    EXPECT_EQ(block.buttons[1].argument.duration, 0) << "nor when it is let go";
    EXPECT_EQ(PCMD_scanbuttons(block, 1, kButton1, argument), PlayerCommand::Pass);
}

TEST(GestureRules, BindingResetsEveryButton) {
    GestureBlock block;
    block.buttons[3] = {ButtonState::Holding, 40, 2, {Gesture::Hold, 40, 2}};
    PCMD_bindslot(block, ContextDefending, 4);
    EXPECT_EQ(block.context, ContextDefending);
    EXPECT_EQ(block.controlSet, 4);
    for (const GestureButton& button : block.buttons) {
        EXPECT_EQ(button.state, ButtonState::Idle);
        EXPECT_EQ(button.ticks, 0);
        EXPECT_EQ(button.count, 0);
        EXPECT_EQ(button.argument.gesture, Gesture::None);
        EXPECT_EQ(button.argument.duration, 0);
        EXPECT_EQ(button.argument.count, 0);
    }
}

TEST(GestureRules, EachControlSetMapsItsButtonsToTheirBits) {
    struct Row {
        int32_t set;
        std::array<uint32_t, 8> masks;
    };
    const Row rows[] = {
        {0, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {1, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {2, {0x40, 0x10, 0x20, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {3, {0x40, 0x10, 0x20, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {4, {0x10, 0x40, 0x80, 0x100, 0x20, 0x200, 0x400, 0x800}},
        {5, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {6, {0x10, 0x20, 0x40, 0x100, 0x80, 0x200, 0x400, 0x800}},
        {7, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {8, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},
        {9, {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}},  // an unknown set is read as the usual one
    };
    for (const Row& row : rows) {
        for (int32_t button = 0; button < 8; ++button) {
            SCOPED_TRACE(testing::Message() << "set " << row.set << " button " << button);
            EXPECT_EQ(buttonMask(row.set, button), row.masks[button]);
        }
    }
}

TEST(GestureRules, ContextsBindTheirCommandsToGestures) {
    using enum PlayerCommand;
    constexpr Gesture Press = Gesture::Press, Hold = Gesture::Hold, Tap = Gesture::Tap,
                      ReleaseAfterHold = Gesture::ReleaseAfterHold, SingleTapComplete = Gesture::SingleTapComplete,
                      DoubleTapComplete = Gesture::DoubleTapComplete, LaterTap = Gesture::LaterTap,
                      SecondPress = Gesture::SecondPress, ThirdPress = Gesture::ThirdPress,
                      LaterPress = Gesture::LaterPress, SecondHold = Gesture::SecondHold,
                      ThirdHold = Gesture::ThirdHold, LaterHold = Gesture::LaterHold;
    struct Row {
        int32_t set;
        int32_t context;
        Gesture gesture;
        int32_t button;
        PlayerCommand code;
    };
    const Row rows[] = {
        {1, ContextOnBall, Press, 3, HurdleOrPickUp},
        {1, ContextOnBall, LaterPress, 5, ThroughPass},
        {1, ContextOnBall, SecondPress, 6, CutRight},
        {1, ContextOnBall, Press, 6, None},
        {1, ContextOnBall, Tap, 0, LobOrCross},
        {1, ContextOnBall, ReleaseAfterHold, 0, LobOrCross},
        {1, ContextOnBall, Hold, 0, None},
        {1, ContextOnBall, SingleTapComplete, 7, SpinRight},
        {1, ContextFirstSkills, Press, 0, FlickAhead},
        {1, ContextFirstSkills, SecondPress, 6, CutRight},
        {1, ContextSecondSkills, Press, 5, DragBack},
        {1, ContextSecondSkills, SingleTapComplete, 7, SpinRight},
        {1, ContextTeamOrders, Press, 2, DoubleTeam},
        {1, ContextTeamOrders, Press, 5, OneTwoPass},
        {5, ContextTeamOrders, Press, 0, NextTacticSet},
        {5, ContextTeamOrders, Hold, 1, OneTwoPass},
        {5, ContextTeamOrders, DoubleTapComplete, 1, MoveToCaller},
        {1, ContextHighBall, Hold, 1, HeadedPass},
        {1, ContextHighBall, SingleTapComplete, 1, SwitchPlayer},
        {1, ContextHighBall, SecondPress, 2, VolleyShot},
        {1, ContextDefending, Press, 0, SlidingTackle},
        {1, ContextReceiver, Press, 3, None},
        {1, ContextOffBall, Press, 3, BodyCheck},
        {1, ContextOffBall, Tap, 0, CallLobOrCross},
        {1, ContextSetPieceReceiver, Hold, 5, CycleAim},
        {1, ContextSetPieceReceiver, DoubleTapComplete, 1, SetPiecePlain},
        {1, ContextSetPieceReceiver, LaterTap, 5, CycleAim},
        {1, ContextOneTwo, Press, 3, BackToHolder},
        {1, ContextOneTwo, SecondPress, 3, None},
        {1, ContextStoppage, Hold, 4, Idle4},
        {5, ContextStoppage, Hold, 4, Idle3},
        {1, ContextAiming, Press, 0, ChargePower},
        {1, ContextAiming, LaterTap, 2, AimedKick},
        {1, ContextAiming, Tap, 5, CycleAim},
        {1, ContextKeeperHolding, Press, 4, KeeperDropBall},
        {1, ContextPenalty, Press, 2, TakePenalty},
        {1, ContextPenalty, ThirdPress, 0, SwapRunUp},
        {0, 0, Press, 3, HurdleOrPickUp},         // holder: button 3 hurdles on a press
        {0, 0, ThirdPress, 5, ThroughPass},       // holder: button 5 through-passes on a third press
        {0, 0, SecondPress, 6, CutRight},         // holder: button 6 cuts right on a second press only
        {0, 0, Press, 6, None},                   // holder: button 6 does nothing on a first press
        {0, 0, SingleTapComplete, 7, SpinRight},  // holder: button 7 spins right on a single tap
        {0, 0, ReleaseAfterHold, 0, LobOrCross},  // holder: button 0 lobs on a release after a hold
        {0, 0, Hold, 0, None},                    // holder: button 0 does nothing on a hold
        {0, 1, Press, 5, PushOn},                 // first skills: button 5 pushes on
        {0, 1, SecondPress, 7, None},             // first skills: button 7 nothing on a second press
        {0, 2, SecondPress, 7, CutLeft},          // second skills: button 7 cuts left on a second press
        {0, 2, LaterPress, 5, DragBack},          // second skills: button 5 drags back
        {0, 3, Press, 0, OffsideTrap},            // team orders: button 0 sets the offside trap
        {0, 3, SecondPress, 3, MoveToCaller},     // team orders: button 3 moves to the caller
        {5, 3, Press, 0, NextTacticSet},          // team orders on set 5: button 0 changes the tactic set
        {5, 3, Hold, 1, OneTwoPass},              // team orders on set 5: button 1 one-twos on a hold
        {5, 3, DoubleTapComplete, 1,
         MoveToCaller},                     // team orders on set 5: button 1 moves to the caller on a double tap
        {5, 3, ThirdPress, 3, DoubleTeam},  // team orders on set 5: button 3 double-teams
        {0, 4, Hold, 0, HeadedLob},         // high ball: button 0 heads a lob on a hold
        {0, 4, SingleTapComplete, 1, SwitchPlayer},    // high ball: button 1 switches on a single tap
        {0, 4, SecondPress, 2, VolleyShot},            // high ball: button 2 volleys on a second press
        {0, 4, Press, 0, None},                        // high ball: button 0 nothing on a first press
        {0, 5, Press, 0, SlidingTackle},               // defending: button 0 slides
        {0, 5, LaterPress, 3, BodyCheck},              // defending: button 3 body-checks
        {0, 6, Tap, 0, CallLobOrCross},                // receiver: button 0 calls for a lob on a tap
        {0, 6, Press, 3, None},                        // receiver: button 3 nothing
        {0, 7, Press, 3, BodyCheck},                   // off the ball: button 3 body-checks
        {0, 8, Hold, 1, SetPiecePlain2},               // set-piece receiver: button 1 on a hold
        {0, 8, Tap, 5, CycleAim},                      // set-piece receiver: button 5 cycles the aim on a tap
        {0, 8, SecondHold, 2, SetPieceDrivenThrough},  // set-piece receiver: button 2 on a second hold
        {0, 8, SingleTapComplete, 5, None},            // set-piece receiver: button 5 nothing on a single tap
        {0, 9, Press, 3, BackToHolder},            // one-two caller: button 3 goes back to the holder on a first press
        {0, 9, SecondPress, 3, None},              // one-two caller: button 3 nothing on a second press
        {0, 9, Tap, 0, ReturnLob},                 // one-two caller: button 0 returns a lob on a tap
        {0, 10, Tap, 4, Idle4},                    // stoppage: button 4 on a tap
        {5, 10, Tap, 4, Idle3},                    // stoppage on set 5: button 4 on a tap
        {5, 10, LaterTap, 5, Idle4},               // stoppage on set 5: button 5 on a later tap
        {0, 10, Press, 0, None},                   // stoppage: nothing on a press
        {0, 11, Press, 2, ChargePower},            // aiming: button 2 charges the power
        {0, 11, LaterTap, 1, AimedKick},           // aiming: button 1 aims on a later tap
        {0, 11, Hold, 5, CycleAim},                // aiming: button 5 cycles on a hold
        {0, 12, SecondPress, 4, KeeperDropBall},   // keeper holding: button 4 drops the ball
        {0, 13, Press, 0, SwapRunUp},              // penalty: button 0 moves the run-up
        {0, 13, Press, 1, NextPenaltyTaker},       // penalty: button 1 changes the taker
        {0, 13, Press, 2, TakePenalty},            // penalty: button 2 takes the kick
        {0, 1, ThirdPress, 5, PushOn},             // first skills: button 5 pushes on at any press
        {0, 3, ThirdPress, 3, MoveToCaller},       // team orders: button 3 moves to the caller at any press
        {5, 3, SingleTapComplete, 1, OneTwoPass},  // team orders on set 5: button 1 one-twos on a single tap
        {5, 3, LaterHold, 1, MoveToCaller},        // team orders on set 5: button 1 moves to the caller on a later hold
        {0, 4, LaterPress, 2, VolleyShot},         // high ball: button 2 volleys on a later press too
        {0, 5, SecondPress, 2, StandingTackle},    // defending: button 2 tackles standing
        {0, 8, ThirdHold, 2, SetPieceDrivenThrough},  // set-piece receiver: button 2 on a third hold
        {0, 8, LaterTap, 1, SetPiecePlain},           // set-piece receiver: button 1 on a later tap
        {0, 11, ReleaseAfterHold, 1, AimedKick},      // aiming: button 1 aims on a release after a hold
        {0, 12, LaterPress, 4, KeeperDropBall},       // keeper holding: button 4 drops the ball at any press
        {5, 13, Press, 2, TakePenalty},               // penalty on set 5: button 2 takes the kick
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "set " << row.set << " context " << row.context << " gesture "
                                        << static_cast<int>(row.gesture) << " button " << row.button);
        EXPECT_EQ(boundCommand(row.set, row.context, row.gesture, row.button), row.code);
    }
}

}  // namespace
