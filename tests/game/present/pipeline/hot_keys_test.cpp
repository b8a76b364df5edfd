#include "game/present/pipeline/hot_keys.h"

#include <gtest/gtest.h>

#include "game/data/options.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/screens/pause/pause_state.h"
#include "game/shell/controls/controls.h"
#include "lib/win/core/timer.h"

namespace {

struct Surroundings {
    bool paused = false;
    bool cutScene = false;
    bool matchOver = false;
    bool onDriver = false;
    GameMode mode = GameMode::Friendly;
} now;

FunctionKey pressed;
OptionsRecord options;
std::string done;

// The default of 100 ticks lies well past the repeat time, so a key is refused for its situation
// alone unless a test passes a smaller gap.
std::string press(FunctionKey key, const Surroundings& surroundings = {}, int32_t ticksLater = 100) {
    now = surroundings;
    pressed = key;
    options.gameMode = now.mode;
    matchsettings.rulebits = kRuleCeremonies;
    // The clock is cleared before the flag is set; the other way round, the flag would be lost.
    matchclock = {};
    if (now.matchOver) matchclock.matchflags.set(MatchFlag::MatchOver);
    timerticks += ticksLater;
    MATCH_hotkeys();
    return std::exchange(done, {});
}

}  // namespace

// clang-format off
int32_t CTRL_op(ControlsOp, int32_t) { return static_cast<int32_t>(pressed); }
OptionsRecord& OPTIONS_current() { return options; }
OptionsRecord& OPTIONS_inforce() { return options; }
bool PAUSE_isactive() { return now.paused; }
bool RADAR_iscut(bool) { return now.cutScene; }
bool R3DPIPE_is3d() { return now.onDriver; }
void RADAR_toggle() { done += "radar"; }
// The size is read at the moment of the request, so the text shows that the option was changed
// before the resize was asked for.
void R3DVIEW_setresize(ViewResize) { done += "size " + std::to_string(options.viewSize); }
void MATCH_selectcamera(int32_t preset, bool) { done += "camera " + std::to_string(preset); }
void ENG_requestskip(SkipLevel) { done += "skip"; }
void MATCH_setend() { done += "end"; }
void MATCH_setexit() { done += "abandon"; }
// clang-format on

TEST(HotKeys, ActOnlyWhereTheyShould) {
    using enum FunctionKey;
    // The rows share `options` and depend on their order: Equals finds size 10 and leaves it
    // there, then Minus takes it to 9.
    const std::tuple<FunctionKey, Surroundings, std::string> cases[] = {
        {F1, {}, "camera 0"},
        {F8, {}, "camera 7"},
        {F9, {}, ""},
        {F2, {.paused = true}, ""},
        {Digit8, {.onDriver = true}, "radar"},
        {Equals, {}, "size 10"},
        {Minus, {}, "size 9"},
        {Minus, {.onDriver = true}, ""},
        {Escape, {}, "end"},
        {Escape, {.paused = true}, ""},
        {Escape, {.cutScene = true}, "skip"},
        // A competition's match left early ends as it stands, and is not abandoned to be played again.
        {Escape, {.mode = GameMode::Cup}, "end"},
        {Escape, {.matchOver = true, .mode = GameMode::Cup}, "end"},
    };
    options.viewSize = 10;
    for (const auto& [key, surroundings, expected] : cases) EXPECT_EQ(press(key, surroundings), expected);
}

// F2 is refused 30 ticks after F1 and accepted one tick later, at 31, so the refusal did not start
// a new wait.
TEST(HotKeys, DoNotRepeatAtOnce) {
    EXPECT_EQ(press(FunctionKey::F1), "camera 0");
    EXPECT_EQ(press(FunctionKey::F2, {}, 30), "");
    EXPECT_EQ(press(FunctionKey::F2, {}, 1), "camera 1");
}
