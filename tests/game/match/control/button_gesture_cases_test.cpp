// What a button's presses, taps and holds give, counted in ticks, and which command each gives in which context.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "game/match/control/bindings.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/gestures.h"

namespace {

// These masks go with control set 0 alone. The same bit can belong to another button elsewhere:
// 0x10 is button 0 here, but on control set 2 it is the pass button, so cases for other sets write
// their bits out.
constexpr uint32_t kButton0 = 0x10;  // of control set 0
// Buttons 1 and 2 give their commands on the press itself, while a press of button 0 gives a
// gesture but no command. That is why the test of two buttons at once uses these two.
constexpr uint32_t kButton1 = 0x20;
constexpr uint32_t kButton2 = 0x40;

// One step of a button's story: how much time a call to the scan covers, which bits are held
// during it, and what must come out. Time is counted in ticks and not in calls, so {5, up} is a
// single call that covers five ticks, while .ticks = 1 with .calls = 5 is five calls of one tick
// each.
struct Tick {
    int32_t ticks;
    uint32_t held;
    // An empty value is a demand and not a gap: the test then requires that the call leaves the
    // argument null.
    std::optional<Gesture> gesture;  // none: the call gives no gesture
    // The mark for "not looked at" is negative because 0 is a real expectation: a first press has
    // a count of 0, as no tap has ended yet.
    int32_t duration = -1;           // -1: not looked at
    int32_t count = -1;
    // A row covers ticks x calls in total, so 2 ticks with 24 calls is 48 ticks. As each call must
    // give the same result, repeated rows are used for stretches without a gesture, and the call
    // that gives one has a row of its own.
    int32_t calls = 1;  // the same call made this many times, each giving what the row says
};

using G = Gesture;
// Short lower-case names keep the table readable: a row then says how long and whether the button
// is down. No other button's bit is ever set in this table, so what comes out belongs to button 0.
constexpr uint32_t up = 0;
constexpr uint32_t down = kButton0;

// Button 0 alone, in the holder's context of control set 0. A press starts the clock again at 0.
const struct {
    const char* name;
    // The rows run in order on one block, so each starts from the state the row before it left.
    // Changing the ticks of an early row shifts what the later ones must give: after a press, rows
    // of 10 and 1 ticks leave the next single tick to reach 12 and make the hold.
    std::vector<Tick> ticks;
    // Checks the argument even when the last call gave no gesture, which the rows cannot do. After
    // a third tap and 19 quiet ticks it must be 7: twelve ticks end the sequence and the idle time
    // counts the other seven. For the press held in calls of two it is 1 x 2 for the hold's last
    // call, 5 x 2 before it and 24 x 2 after it, 60 in all.
    int32_t lastDuration = -1;  // what the button's argument shows after the last call; -1: not looked at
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
    // One tick a call: every call between the gestures gives nothing, and the argument shows the running time.
    {"a tap completes twelve ticks after its release",
     {{1, down, G::Press, 1, 0},
      {1, up, G::Tap, 1, 1},
      {.ticks = 1, .held = up, .calls = 11},
      {1, up, G::SingleTapComplete, 12}},
     12},
    {"eleven ticks after the tap nothing is complete yet, and the tap's length stands",
     {{1, down, G::Press, 1, 0}, {1, up, G::Tap, 1, 1}, {.ticks = 1, .held = up, .calls = 11}},
     1},
    {"held below twelve the press time runs", {{1, down, G::Press, 1, 0}, {.ticks = 1, .held = down, .calls = 4}}, 4},
    {"let go at eleven ticks is still a tap",
     {{1, down, G::Press, 1, 0}, {.ticks = 1, .held = down, .calls = 10}, {1, up, G::Tap, 11, 1}},
     11},
    {"twelve ticks is a hold even on the tick it is let go",
     {{1, down, G::Press, 1, 0},
      {.ticks = 1, .held = down, .calls = 11},
      {1, up, G::Hold, 12, 0},
      {1, up, G::ReleaseAfterHold, 13, 0}},
     13},
    {"a hold is heard once and released once, no tap after it; then the idle time runs",
     {{1, down, G::Press, 1, 0},
      {.ticks = 1, .held = down, .calls = 11},
      {1, down, G::Hold, 12, 0},
      {.ticks = 1, .held = down, .calls = 7},
      {1, up, G::ReleaseAfterHold, 20, 0},
      {.ticks = 1, .held = up, .calls = 19}},
     19},
    {"a second press within twelve ticks",
     {{1, down, G::Press, 1, 0},
      {1, up, G::Tap, 1, 1},
      {.ticks = 1, .held = up, .calls = 4},
      {1, down, G::SecondPress, 5, 1},
      {1, up, G::Tap, 1, 2},
      {.ticks = 1, .held = up, .calls = 11},
      {1, up, G::DoubleTapComplete, 12}},
     12},
    {"the second press held below twelve: its time runs",
     {{1, down, G::Press, 1, 0},
      {1, up, G::Tap, 1, 1},
      {1, down, G::SecondPress, 1, 1},
      {.ticks = 1, .held = down, .calls = 5}},
     5},
    {"after the second tap, quiet below twelve: the tap's length stands",
     {{1, down, G::Press, 1, 0},
      {1, up, G::Tap, 1, 1},
      {1, down, G::SecondPress, 1, 1},
      {1, up, G::Tap, 1, 2},
      {.ticks = 1, .held = up, .calls = 10}},
     1},
    {"the second press held is a second hold",
     {{1, down, G::Press, 1, 0},
      {1, up, G::Tap, 1, 1},
      {1, down, G::SecondPress, 1, 1},
      {.ticks = 1, .held = down, .calls = 11},
      {1, down, G::SecondHold, 12, 1},
      {1, up, G::ReleaseAfterSecondHold, 13}},
     13},
    {"after the third tap, quiet below twelve: the tap's length stands",
     {{1, down, G::Press, 1, 0},
      {1, up, G::Tap, 1, 1},
      {1, down, G::SecondPress, 1, 1},
      {1, up, G::Tap, 1, 2},
      {1, down, G::ThirdPress, 1, 2},
      {1, up, G::LaterTap, 1, 3},
      {.ticks = 1, .held = up, .calls = 10}},
     1},
    {"a third press and a third tap, then quiet: idle again after twelve, its time runs from there",
     {{1, down, G::Press, 1, 0},
      {1, up, G::Tap, 1, 1},
      {1, down, G::SecondPress, 1, 1},
      {1, up, G::Tap, 1, 2},
      {1, down, G::ThirdPress, 1, 2},
      {1, up, G::LaterTap, 1, 3},
      {.ticks = 1, .held = up, .calls = 19}},
     7},
    {"a longer tap, then idle",
     {{1, down, G::Press, 1, 0},
      {.ticks = 1, .held = down, .calls = 4},
      {1, up, G::Tap, 5, 1},
      {.ticks = 1, .held = up, .calls = 11},
      {1, up, G::SingleTapComplete, 12},
      {.ticks = 1, .held = up, .calls = 7}},
     7},
    {"a double tap of longer presses",
     {{1, down, G::Press, 1, 0},
      {.ticks = 1, .held = down, .calls = 2},
      {1, up, G::Tap, 3, 1},
      {.ticks = 1, .held = up, .calls = 2},
      {1, down, G::SecondPress, 3, 1},
      {.ticks = 1, .held = down, .calls = 2},
      {1, up, G::Tap, 3, 2},
      {.ticks = 1, .held = up, .calls = 11},
      {1, up, G::DoubleTapComplete, 12},
      {.ticks = 1, .held = up, .calls = 7}},
     7},
    {"a second press too late: the tap completes on that tick",
     {{1, down, G::Press, 1, 0},
      {.ticks = 1, .held = down, .calls = 2},
      {1, up, G::Tap, 3, 1},
      {.ticks = 1, .held = up, .calls = 11},
      {1, down, G::SingleTapComplete, 12}},
     12},
    {"four taps",
     {{1, down, G::Press, 1, 0},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 1},
      {1, up, std::nullopt},
      {1, down, G::SecondPress, 2, 1},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 2},
      {1, up, std::nullopt},
      {1, down, G::ThirdPress, 2, 2},
      {1, down, std::nullopt},
      {1, up, G::LaterTap, 2, 3},
      {1, up, std::nullopt},
      {1, down, G::LaterPress, 2, 3},
      {1, down, std::nullopt},
      {1, up, G::LaterTap, 2, 4},
      {.ticks = 1, .held = up, .calls = 14}},
     2},
    {"the second press held longer",
     {{1, down, G::Press, 1, 0},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 1},
      {1, up, std::nullopt},
      {1, down, G::SecondPress, 2, 1},
      {.ticks = 1, .held = down, .calls = 11},
      {1, down, G::SecondHold, 12, 1},
      {1, down, std::nullopt},
      {1, up, G::ReleaseAfterSecondHold, 14}},
     14},
    {"the third press held",
     {{1, down, G::Press, 1, 0},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 1},
      {1, up, std::nullopt},
      {1, down, G::SecondPress, 2, 1},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 2},
      {1, up, std::nullopt},
      {1, down, G::ThirdPress, 2, 2},
      {.ticks = 1, .held = down, .calls = 11},
      {1, down, G::ThirdHold, 12, 2},
      {1, up, G::ReleaseAfterThirdHold, 13}},
     13},
    {"a later press held",
     {{1, down, G::Press, 1, 0},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 1},
      {1, up, std::nullopt},
      {1, down, G::SecondPress, 2, 1},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 2},
      {1, up, std::nullopt},
      {1, down, G::ThirdPress, 2, 2},
      {1, down, std::nullopt},
      {1, up, G::LaterTap, 2, 3},
      {1, up, std::nullopt},
      {1, down, G::LaterPress, 2, 3},
      {.ticks = 1, .held = down, .calls = 11},
      {1, down, G::LaterHold, 12, 3},
      {1, up, G::ReleaseAfterLaterHold, 13}},
     13},
    {"taps end quietly after the third, and a new press starts afresh",
     {{1, down, G::Press, 1, 0},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 1},
      {1, up, std::nullopt},
      {1, down, G::SecondPress, 2, 1},
      {1, down, std::nullopt},
      {1, up, G::Tap, 2, 2},
      {1, up, std::nullopt},
      {1, down, G::ThirdPress, 2, 2},
      {1, down, std::nullopt},
      {1, up, G::LaterTap, 2, 3},
      {.ticks = 1, .held = up, .calls = 13},
      {1, down, G::Press, 2, 0}},
     2},

    // The argument keeps the running time of a held press past the hold: the power gauge reads it from there.
    {"a press held for sixty ticks in calls of two",
     {{1, down, G::Press, 1, 0},
      {.ticks = 2, .held = down, .calls = 5},
      {2, down, G::Hold, 12},
      {.ticks = 2, .held = down, .calls = 24}},
     60},
};

// Plays each sequence through the scan call by call and compares the argument it hands back. The
// command returned is ignored, because a gesture need not carry one; the tests below look at
// commands.
TEST(ButtonGestures, FollowThePressesOfOneButton) {
    for (const auto& c : kGestureCases) {
        SCOPED_TRACE(c.name);
        // A new block for each case keeps a half-finished tap or hold from leaking into the next
        // one. It is declared outside the loop over the rows because the state must last from row
        // to row.
        GestureBlock block;
        // The binding decides which bit drives which button, so it has to come before the first
        // scan. With control set 0, kButton0 reaches buttons[0], whose argument is read at the
        // end.
        PCMD_bindslot(block, ContextOnBall, 0);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            SCOPED_TRACE(i);
            const Tick& tick = c.ticks[i];
            for (int32_t call = 0; call < tick.calls; ++call) {
                SCOPED_TRACE(testing::Message() << "call " << call);
                // Starts as null for each call, so that a pointer found afterwards was set by this
                // very call and not by an earlier gesture.
                GestureArgument* argument = nullptr;
                PCMD_scanbuttons(block, tick.ticks, tick.held, argument);
                // A call without a gesture has nothing further to compare, and going on would read
                // through a null pointer.
                if (!tick.gesture) {
                    EXPECT_EQ(argument, nullptr);
                    continue;
                }
                // This has to be an ASSERT, since the lines below dereference the pointer. A
                // failure here leaves the whole test, so the cases after it do not run.
                ASSERT_NE(argument, nullptr);
                EXPECT_EQ(argument->gesture, *tick.gesture);
                // The comparison is >= 0 and not > 0, so that an expected 0 is checked too.
                if (tick.duration >= 0) {
                    EXPECT_EQ(argument->duration, tick.duration);
                }
                if (tick.count >= 0) {
                    EXPECT_EQ(argument->count, tick.count);
                }
            }
        }
        // Read straight from the block, since the pointer is null after a quiet call. Two cases
        // show the difference: eleven ticks after a tap of one tick this still holds 1, the tap's
        // length, and one tick later the completed tap sets it to 12.
        if (c.lastDuration >= 0) {
            EXPECT_EQ(block.buttons[0].argument.duration, c.lastDuration);
        }
    }
}

// The holder's context: button 0 lobs on a tap or a release, button 1 passes on any press, button 6 spins.
const struct {
    const char* name;
    // Selects how bits map to buttons, which is why the masks in the rows only make sense together
    // with this number: button 2 is 0x40 on set 0 but 0x80 on set 4.
    int32_t controlSet;
    // Each pair is the held bits and the command that the scan must return for them. None still
    // means that a gesture was seen, just one without a command.
    std::vector<std::pair<uint32_t, PlayerCommand>> presses;  // held for one tick each, then let go
} kCommandCases[] = {
    {"a press of the pass button passes", 0, {{kButton1, PlayerCommand::Pass}}},
    {"a press of the lob button waits for its release", 0, {{kButton0, PlayerCommand::None}}},
    {"on control set 2 the pass button is the first bit", 2, {{0x10, PlayerCommand::Pass}}},
    {"on control set 4 button 2 is the fourth bit and shoots", 4, {{0x80, PlayerCommand::ShootOrClear}}},
};

// Looks at the scan's return value, on several control sets, where the test above looks at the
// gesture.
TEST(ButtonGestures, GiveTheCommandOfTheFirstPress) {
    for (const auto& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        GestureBlock block;
        // Binding with the case's own control set is the point of the last two rows: on set 0 the
        // bit 0x10 would be the lob button and give None instead of Pass.
        PCMD_bindslot(block, ContextOnBall, c.controlSet);
        for (const auto& [held, code] : c.presses) {
            GestureArgument* argument = nullptr;
            EXPECT_EQ(PCMD_scanbuttons(block, 1, held, argument), code);
            // Tells a gesture without a command from no gesture at all. The press of the lob
            // button returns None, and this pointer alone shows that the press was noticed.
            EXPECT_NE(argument, nullptr);
        }
    }
}

// Presses two buttons in the same call. The scan stops at the first that gives a gesture, so the
// other is not lost but comes out one call later.
TEST(ButtonGestures, GiveOneGestureATickAndLeaveTheLaterButtonsUntimed) {
    GestureBlock block;
    PCMD_bindslot(block, ContextOnBall, 0);
    GestureArgument* argument = nullptr;
    EXPECT_EQ(PCMD_scanbuttons(block, 1, kButton1 | kButton2, argument), PlayerCommand::Pass);
    // Compares addresses, not contents: the argument handed out lives in the block, so its values
    // go on changing with later scans.
    EXPECT_EQ(argument, &block.buttons[1].argument);
    // Button 2's bit was set in that call, yet it is still idle, because the scan ended at button
    // 1 before reaching it.
    EXPECT_EQ(block.buttons[2].state, ButtonState::Idle);
    // Button 2's clock did not run in the first tick: its press a tick later has lasted one tick.
    argument = nullptr;
    // The held bits are the same as before. Button 1 is now one tick into its press, well below
    // the 12 of a hold, so it gives nothing and the scan gets as far as button 2.
    EXPECT_EQ(PCMD_scanbuttons(block, 1, kButton1 | kButton2, argument), PlayerCommand::ShootOrClear);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument, &block.buttons[2].argument);
    // Would be 2 if the first call had counted for button 2 as well.
    EXPECT_EQ(argument->duration, 1);
    // The block remembers the later command, not the Pass of the call before.
    EXPECT_EQ(block.lastCode, PlayerCommand::ShootOrClear);
}

// Follows button 1 through a press, a spell without a context and a new binding. It needs a whole
// ControlSlot, as PCMD_setcontext works on the slot and not on the block inside it.
TEST(ButtonGestures, AnUnboundSlotFreezesItsButtonsAndABindingWaitsForRelease) {
    ControlSlot slot;
    PCMD_bindslot(slot.gestures, ContextOnBall, 0);
    GestureArgument* argument = nullptr;
    // Leaves button 1 in its first press with its clock at 0, the state that must stand untouched
    // while the slot is unbound.
    PCMD_scanbuttons(slot.gestures, 1, kButton1, argument);
    PCMD_setcontext(slot, kNoControlContext);
    argument = nullptr;
    // 20 ticks is well past the 12 that make a hold, so a running clock would show itself here.
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 20, kButton1, argument), PlayerCommand::None);  // still held
    // The release goes unnoticed as well. Otherwise the button would leave its first press, and
    // the state checked below would differ.
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 20, 0, argument), PlayerCommand::None);
    // Covers both scans above, as the pointer is not reset between them.
    EXPECT_EQ(argument, nullptr);
    EXPECT_EQ(slot.gestures.buttons[1].state, ButtonState::FirstPress);  // no hold though 20 ticks went by
    // The press set the clock to 0, and the 40 ticks of the two scans have added nothing to it.
    EXPECT_EQ(slot.gestures.buttons[1].ticks, 0);

    // Binding again does not take up the frozen press where it stopped.
    PCMD_setcontext(slot, ContextOnBall);
    // Holds for all the buttons, including those that were never pressed: the binding does not
    // look at which are down.
    for (const GestureButton& button : slot.gestures.buttons) EXPECT_EQ(button.state, ButtonState::AwaitingRelease);
    // A button still held from before must not act in the new context, so it gives neither a press
    // nor a command.
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 1, kButton1, argument), PlayerCommand::None);
    // The release gives no tap; it just frees the button. Without this step the Pass below would
    // not come.
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 1, 0, argument), PlayerCommand::None);
    EXPECT_EQ(slot.gestures.buttons[1].state, ButtonState::Idle);
    EXPECT_EQ(PCMD_scanbuttons(slot.gestures, 1, kButton1, argument), PlayerCommand::Pass);
}

// Buttons held across a change of context wait for release unless the change keeps them.
const struct {
    const char* name;
    // The order matters, as the way back may keep other buttons: off the ball into defending keeps
    // 0 to 3, defending into off the ball keeps button 1 alone.
    ControlContext from, to;
    // 0xC0 is binary 11000000, which is buttons 6 and 7, the skill buttons; 0x07 is buttons 0 to
    // 2; 0x00 is none. Eight bits leave room for buttons 0 to 7.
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
    {"the holder into team orders keeps the skill buttons", ContextOnBall, ContextTeamOrders, 0xC0},
    {"the holder who is tackled keeps nothing", ContextOnBall, ContextDefending, 0x00},
    {"from the second skills into the first everything goes on", ContextSecondSkills, ContextFirstSkills, 0xFF},
    {"from the second skills into team orders nothing goes on", ContextSecondSkills, ContextTeamOrders, 0x00},
    {"a set-piece receiver into team orders keeps the skill buttons", ContextSetPieceReceiver, ContextTeamOrders, 0xC0},
    {"a set-piece receiver who calls a one-two keeps nothing", ContextSetPieceReceiver, ContextOneTwo, 0x00},
    {"from the first skills into team orders nothing goes on", ContextFirstSkills, ContextTeamOrders, 0x00},
    {"from the second skills back to the holder only the skill buttons go on", ContextSecondSkills, ContextOnBall,
     0xC0},
    {"from team orders back to the holder only the skill buttons go on", ContextTeamOrders, ContextOnBall, 0xC0},
    {"a high ball that turns into defending keeps nothing", ContextHighBall, ContextDefending, 0x00},
    {"the penalty taker into team orders keeps the skill buttons", ContextPenalty, ContextTeamOrders, 0xC0},
};

// Puts the buttons into a press, changes the context and reads from the states which of them went
// on.
TEST(ButtonGestures, SurviveAChangeOfContextOnlyWhereItKeepsThem) {
    for (const auto& c : kKeepCases) {
        SCOPED_TRACE(c.name);
        ControlSlot slot;
        PCMD_bindslot(slot.gestures, c.from, 0);
        // Set by hand rather than by a scan, which gives one gesture a call and so could not start
        // all the presses at once. FirstPress differs from AwaitingRelease, so a button that is
        // kept can be told from one that is not.
        for (GestureButton& button : slot.gestures.buttons) button.state = ButtonState::FirstPress;
        PCMD_setcontext(slot, c.to);
        for (int i = 0; i < kControlButtonCount; ++i) {
            SCOPED_TRACE(i);
            // With 0xC0, i = 6 gives 0xC0 >> 6 = 3, whose low bit is 1, so the button is kept; i =
            // 5 gives 6, whose low bit is 0, so it must wait for release.
            const bool kept = ((c.kept >> i) & 1) != 0;
            // Checks both ways, so a button kept by mistake fails just as one dropped by mistake
            // does.
            EXPECT_EQ(slot.gestures.buttons[i].state, kept ? ButtonState::FirstPress : ButtonState::AwaitingRelease);
        }
        EXPECT_EQ(slot.gestures.controlSet, 0) << "the new context is read in the same control set";
    }
}

// Setting the context already in force must be harmless, or a caller that sets it again would cut
// off a press in progress.
TEST(ButtonGestures, StayAsTheyAreWhenTheContextDoesNotChange) {
    ControlSlot slot;
    PCMD_bindslot(slot.gestures, ContextOnBall, 0);
    slot.gestures.buttons[0].state = ButtonState::FirstPress;
    // The same context as bound above. A real change, such as to ContextDefending, would leave
    // this button awaiting release.
    PCMD_setcontext(slot, ContextOnBall);
    EXPECT_EQ(slot.gestures.buttons[0].state, ButtonState::FirstPress);
    EXPECT_EQ(PCMD_queuemode(slot.gestures), ContextOnBall);
    PCMD_setcontext(slot, kNoControlContext);
    // PCMD_queuemode follows the binding, so once the slot is unbound it reports that there is no
    // context, not the last one.
    EXPECT_EQ(PCMD_queuemode(slot.gestures), kNoControlContext);
}

}  // namespace
