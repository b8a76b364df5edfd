/*
 * Polls the function keys once a tick and turns them into camera, radar, view size and detail
 * changes, and cycles the demonstration's cameras by the timer. Ordinary keys pass a shared repeat
 * limit before they act, while Escape is read separately and is not held back by it. One record of
 * timer readings serves both the keys and the camera cycle.
 */
#include "game/present/pipeline/hot_keys.h"

#include <algorithm>
#include <optional>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/replay/replay_camera.h"
#include "game/shell/controls/controls.h"
#include "lib/win/core/timer.h"

namespace {

constexpr uint32_t kKeyRepeatTicks = 30;
constexpr uint32_t kDemonstrationCameraTicks = 15 * kDefaultTimerHz;
constexpr int kLargestViewSize = 10;

// Timer ticks.
struct HotKeyTimes {
    std::optional<int32_t> lastKey;
    int32_t lastCameraChange = 0;
};

HotKeyTimes times;

// Unsigned subtraction keeps the distance right when the tick counter wraps: from 2147483647 to
// -2147483648 is 1 tick.
uint32_t ticksAfter(int32_t start) {
    return static_cast<uint32_t>(timerticks) - static_cast<uint32_t>(start);
}

void changeViewSize(int steps) {
    uint8_t& size = OPTIONS_inforce().viewSize;
    // The sum is an int, so 0 - 1 is clamped to 0 before it could wrap to 255 in the byte.
    size = static_cast<uint8_t>(std::clamp(size + steps, 0, kLargestViewSize));
    R3DVIEW_setresize(ViewResize::OptionChanged);
}

void actOnSoftwareKey(FunctionKey key) {
    OptionsRecord& options = OPTIONS_inforce();
    switch (key) {
        case FunctionKey::T: options.stadiumDetail = !options.stadiumDetail; break;
        case FunctionKey::Y: options.pitchDetail = !options.pitchDetail; break;
        case FunctionKey::KeypadPlus:
        case FunctionKey::Equals: changeViewSize(1); break;
        case FunctionKey::KeypadMinus:
        case FunctionKey::Minus: changeViewSize(-1); break;
        default: break;
    }
}

void actOnKey(FunctionKey key) {
    if (key >= FunctionKey::F1 && key <= FunctionKey::F8) {
        // Needs F1 to F8 to have consecutive codes: F3 then gives preset 2.
        MATCH_selectcamera(static_cast<int32_t>(key) - static_cast<int32_t>(FunctionKey::F1), false);
    } else if (key == FunctionKey::Digit8) {
        RADAR_toggle();
    } else if (!R3DPIPE_is3d()) {
        actOnSoftwareKey(key);
    }
}

void actOnEscape() {
    if (ruleIsOn(kRuleCeremonies) && RADAR_iscut(false)) return ENG_requestskip(SkipLevel::Level2);
    // The match ends as it stands; a competition books that score, as it books the final whistle's.
    MATCH_setend();
}

}  // namespace

void MATCH_hotkeys() {
    // On a pause screen the keys are the screen's own.
    if (PAUSE_isactive()) return;
    const auto key = static_cast<FunctionKey>(CTRL_op(ControlsOp::LocalFunctionKey));
    // The first key acts at once. After that a key, the same or another, waits until more than 30
    // ticks have passed.
    if (key != FunctionKey::None && (!times.lastKey || ticksAfter(*times.lastKey) > kKeyRepeatTicks)) {
        actOnKey(key);
        times.lastKey = timerticks;
    }
    if (static_cast<FunctionKey>(CTRL_op(ControlsOp::FirstFunctionKey)) == FunctionKey::Escape) actOnEscape();
}

void RPLCAM_autocycle() {
    if (matchsettings.gametype != GameType::Demonstration) return;
    // The time moves on only when RPLCAM_nextpreset reports success, so a refusal is tried again
    // at the next call.
    if (ticksAfter(times.lastCameraChange) > kDemonstrationCameraTicks && RPLCAM_nextpreset()) {
        times.lastCameraChange = timerticks;
    }
}
