/*
 * Turns one controls record per frame into messages for the current screen, and counts the ticks
 * by which the front end measures time. stepMenuInput copies the record, then runs its stages in a
 * fixed order, and a stage that returns true ends the frame. The stages share one state, in which
 * at most one of pointerHeld, buttonHeld and keyHeld is set: a new press is looked for only once
 * the outstanding one has been released. Directions that stay down are pressed and released again
 * by repeatDirection, which runs before the other presses are looked at.
 */
#include "game/fe/core/input.h"

#include "game/fe/core/focus.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/host.h"
#include "game/fe/core/sound.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/shell/controls/controls.h"

namespace {

// In ticks.
constexpr int32_t kUsualRepeatDelay = 6;
constexpr uint32_t kExtraHold = 10;
constexpr uint32_t kExtraBeforeFirstRepeat = 20;

constexpr uint32_t kAliasedButton = feInputButton(7);
constexpr uint32_t kAliasButton = feInputButton(5);

struct FEInputState {
    uint32_t ticks = 0;
    uint32_t delta = 0;
    uint32_t lastInput = 0;
    ControlsRecord record;
    uint32_t word = 0;  // of the press that is outstanding
    int32_t lastPointerX = 0;
    int32_t lastPointerY = 0;

    // Of the last repeated press. The word is cleared once that press is sent, so its release
    // takes the directions from here.
    uint32_t savedDirections = 0;
    uint32_t heldButtons = 0;
    int32_t repeatDelay = kUsualRepeatDelay;
    // While buttonHeld is set, the tick after which the release is sent even if something is still
    // down. After that, the tick after which a held direction is pressed again.
    uint32_t nextRepeat = 0;
    bool firstRepeat = false;
    bool releasePending = false;  // of a repeated press
    bool directionHeld = false;
    bool buttonHeld = false;
    bool buttonLatch = false;  // no new press until every button is up
    bool pointerHeld = false;
    bool keyHeld = false;
} input;

// What is down now, as bits of the input word.
uint32_t directionsDown() {
    return (input.record.menuController() & kControllerDirections) * kFeInputUp;
}

// The division brings the first button down to bit 0 and the multiplication moves the whole group
// to its place in the input word, so both sides must keep the buttons in the same order.
uint32_t buttonsDown() {
    return (input.record.menuController() & kControllerButtons) / controllerButton(0) * feInputButton(0);
}

uint32_t pointerButtonsDown() {
    return input.record.pointer().buttons * kFeInputClick;
}

void send(FeMsg message, FeInputSource source) {
    const PointerReading pointer = input.record.pointer();
    const FePoint position{static_cast<float>(pointer.x), static_cast<float>(pointer.y)};
    FE_setinputstate(source);
    FE_sendscreen(FE_currentscreen(), message, &position, input.word);
    input.lastInput = input.ticks;
}

// With the usual delay of 6, a direction pressed at tick 300 gets nextRepeat 316 and is released
// at 318, the first frame past it. The first repeat then waits for 318 + 6 + 20 = 344 and comes at
// 345. Its release at 348 sets 354, so the next press comes at 357, and from then on one comes
// every 12 ticks.
void scheduleRepeat() {
    input.nextRepeat = input.ticks + input.repeatDelay + (input.firstRepeat ? kExtraBeforeFirstRepeat : 0);
    input.firstRepeat = false;
}

// Each stage below tells whether it has used up the frame.

bool showNetworkNotice() {
    if (FE_ispausemode() || FEVIDEO_isactive()) return false;
    // The sync value is only ever compared between machines. A machine alone draws none: the number of menu frames
    // before a click varies with how long the renderer takes to fade, and each draw would move the seed of the next
    // match, which comes from the same generator.
    if (NETSYNC_isactive()) NETM_op(NetMatchOp::SetSyncValue, NETM_op(NetMatchOp::RandomNumber));
    NETM_op(NetMatchOp::FrameBookkeeping);
    // The notice is taken only when no overlay is on top and no change is pending. Until then each
    // frame asks again.
    if (NETM_op(NetMatchOp::PeekNotice) == 0 || FE_overlayontop() || FE_changespending()) return false;
    const int32_t notice = NETM_op(NetMatchOp::TakeNotice);
    if (notice != 0) NETM_op(NetMatchOp::ShowNotice, notice);
    return notice != 0;
}

// This does not go through send(), so a function key by itself leaves the last input tick as it
// was.
bool reportFunctionKey() {
    if (input.record.functionKey() == FunctionKey::None) return false;
    FE_setinputstate(FeInputSource::Keys);
    FE_sendscreen(FE_currentscreen(), FeMsg::FunctionKey, {}, input.record.functionKey());
    return true;
}

void reportControllers() {
    if (CTRL_mode() != ControlsMode::Setup) return;
    FE_setinputstate(FeInputSource::Buttons);
    FE_sendscreen(FE_currentscreen(), FeMsg::ControllerWords, &input.record);
}

void setDirections(uint32_t directions) {
    input.word = (input.word & ~kFeInputDirections) | directions;
}

// A repeated press and its release fall in two successive frames. The press uses up its frame, but
// the release does not, so a click or a key can still be reported after it.
bool repeatDirection() {
    if (input.releasePending) {
        setDirections(input.savedDirections);
        send(FeMsg::InputRelease, FE_inputstate());
        input.releasePending = false;
        scheduleRepeat();
    } else if (input.directionHeld && !input.buttonHeld) {
        input.directionHeld = directionsDown() != 0;
        if (!input.directionHeld || input.ticks <= input.nextRepeat) return false;
        // Read afresh, so a change from up to right without letting go simply repeats to the
        // right.
        input.savedDirections = directionsDown();
        setDirections(input.savedDirections);
        send(FeMsg::InputPress, FeInputSource::Buttons);
        input.releasePending = true;
        // A delay set by FE_setrepeatdelay ends here, even one set while this press was being
        // handled. One set during the release still counts, as scheduleRepeat runs after it.
        input.repeatDelay = kUsualRepeatDelay;
        input.word = 0;
        return true;
    } else if (!input.buttonHeld && buttonsDown() == 0) {
        input.buttonLatch = false;
    }
    return false;
}

// Unlike a button, a click is never released by time. While it is held this returns false, so the
// frame goes on to reportPointerMove and the screen can follow a drag.
bool releasePointer() {
    if (pointerButtonsDown() != 0) return false;
    input.pointerHeld = false;
    send(FeMsg::InputRelease, FeInputSource::Pointer);
    return true;
}

// Back and Accept get their own message only when pressed without another button. Directions do
// not matter here.
FeMsg releaseMessageOf(uint32_t buttons) {
    switch (buttons) {
        case kFeInputBack: return FeMsg::Back;
        case kFeInputAccept: return FeMsg::Accept;
        default: return FeMsg::InputRelease;
    }
}

// Sends the release when everything is up, or when the hold time is over. In the second case
// buttonLatch stays set, so a button that is held on alone gives one press and one release and
// nothing more.
bool releaseButtons() {
    const bool allUp = directionsDown() == 0 && buttonsDown() == 0;
    if (!allUp && input.ticks <= input.nextRepeat) return false;
    input.buttonHeld = false;
    if (allUp) input.buttonLatch = false;
    send(releaseMessageOf(input.heldButtons), FeInputSource::Buttons);
    scheduleRepeat();
    input.word = 0;
    return true;
}

void pressButtons() {
    input.buttonHeld = input.buttonLatch = input.firstRepeat = true;
    input.releasePending = false;
    input.directionHeld = directionsDown() != 0;
    input.heldButtons = buttonsDown();
    // Screens see the alias in place of all the buttons that are down. heldButtons keeps the real
    // ones, and these choose the sound and the release message.
    if (input.heldButtons & kAliasedButton) input.word = (input.word & ~kFeInputButtons) | kAliasButton;
    if (input.heldButtons == kFeInputAccept) FE_sendscreen(FE_currentscreen(), FeMsg::PlaySound, {}, FeSound::Accept);
    if (input.heldButtons == kFeInputBack) FESND_request(nullptr, FeSound::Back);
    send(FeMsg::InputPress, FeInputSource::Buttons);
    // Set after the press is sent, so that a repeat delay chosen by its handler already counts.
    input.nextRepeat = input.ticks + input.repeatDelay + kExtraHold;
}

// The pointer goes before the keys, and the keys before the controller. The word is rebuilt even
// when nothing is pressed, and a pointer move later in the frame carries it.
bool reportNewPress() {
    input.word = pointerButtonsDown() | directionsDown() | buttonsDown();
    if (pointerButtonsDown() == kFeInputClick) {
        input.pointerHeld = true;
        send(FeMsg::InputPress, FeInputSource::Pointer);
    } else if (input.record.keyCode() != 0) {
        input.keyHeld = true;
        input.word |= input.record.keyCode();
        send(FeMsg::InputPress, FeInputSource::Keys);
    } else if ((directionsDown() | buttonsDown()) != 0 && !input.buttonLatch && !input.directionHeld) {
        pressButtons();
    } else {
        return false;
    }
    return true;
}

// Quick typing brings the next key in the very next frame, and it is there for that frame only.
bool releaseKey() {
    if (input.record.keyCode() == (input.word & kFeInputKeyCode)) return false;
    input.keyHeld = false;
    send(FeMsg::InputRelease, FeInputSource::Keys);
    input.word = 0;
    // One frame can thus release the old key and press the new one.
    if (input.record.keyCode() != 0) reportNewPress();
    return true;
}

bool reportPressOrRelease() {
    if (input.pointerHeld) return releasePointer();
    if (input.buttonHeld) return releaseButtons();
    if (input.keyHeld) return releaseKey();
    return reportNewPress();
}

void reportPointerMove() {
    const PointerReading pointer = input.record.pointer();
    if (pointer.x == input.lastPointerX && pointer.y == input.lastPointerY) return;
    input.lastPointerX = pointer.x;
    input.lastPointerY = pointer.y;
    FE_setinputstate(FeInputSource::Pointer);
    FE_sendscreen(FE_currentscreen(), FeMsg::PointerMoved, &pointer, input.word);
    input.lastInput = input.ticks;
}

}  // namespace

// An outstanding press is forgotten without a release message, and the clock starts again at 0.
void resetMenuInput() {
    input = {};
}

void stepMenuInput() {
    if (!FE_currentscreen()) return;
    input.delta = kFeTicksPerFrame;
    input.ticks += input.delta;
    input.record = CTRL_ownrecord();
    if (showNetworkNotice() || reportFunctionKey()) return;
    reportControllers();
    // A click that comes in the same frame as the pointer's move is meant for what is under the pointer now.
    if (!input.pointerHeld && pointerButtonsDown() != 0) reportPointerMove();
    // repeatDirection has to come first, because it clears the latch and directionHeld, which
    // would hold back a new press. If either stage uses up the frame, the last pointer position
    // stays as it is and a later frame reports the move.
    if (repeatDirection() || reportPressOrRelease()) return;
    reportPointerMove();
}

void noteScreenChange() {
    input.lastInput = input.ticks;
    // Whatever advances by menuTickDelta stands still until the next step.
    input.delta = 0;
}

// As of the last step, not the live position.
PointerReading menuPointer() {
    return input.record.pointer();
}

uint32_t menuTickDelta() {
    return input.delta;
}

uint32_t FE_ticks() {
    return input.ticks;
}

uint32_t FE_lastinputtick() {
    return input.lastInput;
}

int32_t FE_repeatdelay() {
    return input.repeatDelay;
}

void FE_setrepeatdelay(int32_t ticks) {
    input.repeatDelay = ticks;
}
