/*
 * Recognises taps, double taps and holds with one small state machine per button. PCMD_scanbuttons
 * feeds each button the elapsed ticks and whether it is held, advance moves it through kRules, and
 * the first gesture that results is looked up as a command for the current context.
 * PCMD_setcontext changes that context and can silence buttons until they are released.
 */
#include "game/match/control/gestures.h"

#include "game/match/control/bindings.h"

namespace {

constexpr int32_t kGestureTicks = 12;

struct Transition {
    ButtonState next;
    Gesture gesture;
};

// A button is either down, and may be let go or stay down for long, or up, and may be pressed or stay up for long.
struct StateRule {
    bool down;
    // States without a time limit leave onTimeUp empty, and advance does not read it for them.
    bool timed;
    Transition onChange;
    Transition onTimeUp;
};

// advance indexes this by the numeric value of the state, so the rows must keep the order of
// ButtonState.
constexpr std::array<StateRule, 13> kRules = [] {
    using enum ButtonState;
    // A short press gives Press, then Tap on release, and SingleTapComplete once the button has
    // stayed up for 12 ticks. Pressing again before that gives SecondPress instead.
    return std::array<StateRule, 13>{{
        /* Idle */ {false, false, {FirstPress, Gesture::Press}},
        /* FirstPress */ {true, true, {AfterTap, Gesture::Tap}, {Holding, Gesture::Hold}},
        /* Holding */ {true, false, {Idle, Gesture::ReleaseAfterHold}},
        /* AfterTap */ {false, true, {SecondPress, Gesture::SecondPress}, {Idle, Gesture::SingleTapComplete}},
        /* SecondPress */ {true, true, {AfterTwoTaps, Gesture::Tap}, {HoldingSecond, Gesture::SecondHold}},
        /* AfterTwoTaps */ {false, true, {ThirdPress, Gesture::ThirdPress}, {Idle, Gesture::DoubleTapComplete}},
        /* ThirdPress */ {true, true, {AfterMoreTaps, Gesture::LaterTap}, {HoldingThird, Gesture::ThirdHold}},
        /* AfterMoreTaps */ {false, true, {LaterPress, Gesture::LaterPress}, {Idle, Gesture::None}},
        /* LaterPress */ {true, true, {AfterMoreTaps, Gesture::LaterTap}, {HoldingLater, Gesture::LaterHold}},
        /* HoldingSecond */ {true, false, {Idle, Gesture::ReleaseAfterSecondHold}},
        /* HoldingThird */ {true, false, {Idle, Gesture::ReleaseAfterThirdHold}},
        /* HoldingLater */ {true, false, {Idle, Gesture::ReleaseAfterLaterHold}},
        /* AwaitingRelease */ {true, false, {Idle, Gesture::None}},
    }};
}();

// The duration follows the running time while a button is down, which is what the power gauge shows.
bool showsRunningTime(ButtonState state, const StateRule& rule) {
    return state == ButtonState::Idle || (rule.down && state != ButtonState::AwaitingRelease);
}

Gesture advance(GestureButton& button, int32_t ticks, bool pressed) {
    const StateRule& rule = kRules[static_cast<uint8_t>(button.state)];
    button.ticks += ticks;
    if (showsRunningTime(button.state, rule)) button.argument.duration = button.ticks;
    // Time running out comes before a change: a button let go just as the limit is reached gives
    // Hold now and its release on the next call.
    const bool timeUp = rule.timed && button.ticks >= kGestureTicks;
    if (!timeUp && pressed == rule.down) return Gesture::None;

    const auto [next, gesture] = timeUp ? rule.onTimeUp : rule.onChange;
    // Counted before the record is filled, so a tap's own record includes it.
    if (gesture == Gesture::Tap || gesture == Gesture::LaterTap) ++button.count;
    if (gesture != Gesture::None) button.argument = {gesture, button.ticks, button.count};
    // The count of ticks runs on from a press into its hold, so a hold's release reports the time
    // since the button went down: 40 ticks, not 28.
    if (!timeUp || !rule.down) button.ticks = 0;
    if (next == ButtonState::Idle) button.count = 0;
    button.state = next;
    return gesture;
}

}  // namespace

void PCMD_bindslot(GestureBlock& gestures, int32_t context, int32_t controlSet) {
    gestures = {.controlSet = controlSet, .context = context};
}

void PCMD_setcontext(ControlSlot& slot, ControlContext context) {
    GestureBlock& gestures = slot.gestures;
    const int32_t previous = gestures.context;
    gestures.context = context;
    if (context == kNoControlContext || context == previous) return;
    for (int32_t button = 0; button < kControlButtonCount; ++button) {
        if (previous == kNoControlContext || !gestureSurvives(previous, context, button)) {
            // A button that is up gets this state too; the next scan takes it to Idle without a
            // gesture.
            gestures.buttons[button].state = ButtonState::AwaitingRelease;
        }
    }
}

PlayerCommand PCMD_scanbuttons(GestureBlock& gestures, int32_t ticks, uint32_t held, GestureArgument*& argument) {
    if (gestures.context == kNoControlContext) return PlayerCommand::None;
    for (int32_t number = 0; number < kControlButtonCount; ++number) {
        GestureButton& button = gestures.buttons[number];
        const uint32_t mask = buttonMask(gestures.controlSet, number);
        // A binding of several bits counts as pressed only when all of them are held.
        const Gesture gesture = advance(button, ticks, (held & mask) == mask);
        if (gesture == Gesture::None) continue;
        argument = &button.argument;
        gestures.lastCode = boundCommand(gestures.controlSet, gestures.context, gesture, number);
        // Lower button numbers come first, and the buttons after this one are not advanced in this
        // call.
        return gestures.lastCode;
    }
    return PlayerCommand::None;
}
