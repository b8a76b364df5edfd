// The match's function keys as their rules give them: which code does what, the repeat time of 30 ticks, that a
// pause stops them, the software-only options with their limits, and what the first machine's Esc asks for.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/match_setup.h"
#include "game/present/pipeline/hot_keys.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/replay/replay_camera.h"
#include "lib/win/core/timer.h"
#include "tests/game/present/pipeline/hot_key_targets_stand_in.h"

namespace {

class HotKeyRules : public testing::Test {
protected:
    void SetUp() override {
        // `presetSteps` stands outside `world` and is not reset here, so the test that counts it
        // zeroes it itself.
        world = {};
        // Any repeat time left by an earlier case has passed.
        timerticks += 1000;
    }

    // Holds the code for a single call and then withdraws it, so a later call finds no key left
    // over. `firstKey` is not touched, which keeps these presses apart from the first machine's
    // Esc.
    static void press(int32_t code) {
        world.ownKey = code;
        MATCH_hotkeys();
        world.ownKey = 0;
    }
};

TEST_F(HotKeyRules, FunctionKeysTwoToNineSelectPresetsZeroToSeven) {
    for (int32_t code = 2; code <= 9; ++code) {
        // A key needs more than 30 ticks since the last accepted one, so 31 is the smallest gap
        // that lets each code through.
        timerticks += 31;
        press(code);
    }
    EXPECT_EQ(world.cameras, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    timerticks += 31;
    press(10);
    EXPECT_EQ(world.cameras.size(), 8u) << "code 10 is no camera";
}

// The repeat time is shared by the keys, not kept per code: after code 3, code 5 is refused at 30
// ticks. A refusal does not restart the time, or code 7, one tick after it, would fail too. Code 7
// shows in the list as preset 5.
TEST_F(HotKeyRules, AHeldKeyActsAtMostOncePerThirtyTicks) {
    timerticks += 31;
    press(3);
    timerticks += 29;
    press(3);
    EXPECT_EQ(world.cameras, (std::vector<int32_t>{1})) << "29 ticks later: not yet";
    timerticks += 1;
    press(5);
    EXPECT_EQ(world.cameras, (std::vector<int32_t>{1})) << "30 ticks later: the repeat time not passed";
    timerticks += 1;
    press(7);
    EXPECT_EQ(world.cameras, (std::vector<int32_t>{1, 5})) << "31 ticks later";
}

TEST_F(HotKeyRules, APauseStopsTheKeys) {
    timerticks += 31;
    world.paused = true;
    press(21);
    EXPECT_EQ(world.radarToggles, 0);
    world.paused = false;
    // No tick passes between the two presses, so this one works only because the refused one left
    // the repeat time alone.
    press(21);
    EXPECT_EQ(world.radarToggles, 1) << "a key refused in a pause does not start the repeat time";
}

TEST_F(HotKeyRules, SoftwareOptionKeysToggleAndStepWithinTheirLimits) {
    struct Row {
        const char* name;
        int32_t code;
        uint8_t sizeBefore;
        uint8_t sizeAfter;
        bool resize;
    };
    const std::vector<Row> rows = {
        {"size up", 26, 5, 6, true},
        {"the other size up", 28, 9, 10, true},
        {"size up at ten stays ten but resizes", 26, 10, 10, true},
        {"size down", 27, 5, 4, true},
        {"the other size down", 29, 1, 0, true},
        {"size down at nought stays", 29, 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.resizes.clear();
        world.options.viewSize = row.sizeBefore;
        timerticks += 31;
        press(row.code);
        EXPECT_EQ(world.options.viewSize, row.sizeAfter);
        EXPECT_EQ(world.resizes, (std::vector<ViewResize>{ViewResize::OptionChanged}));
    }

    // The options start opposite, so one key is seen switching on and the other switching off.
    world.options.stadiumDetail = 0;
    world.options.pitchDetail = 1;
    timerticks += 31;
    press(24);
    EXPECT_EQ(world.options.stadiumDetail, 1) << "24 toggles the textured stadium";
    timerticks += 31;
    press(25);
    EXPECT_EQ(world.options.pitchDetail, 0) << "25 toggles the textured pitch";

    world.hardware = true;
    world.resizes.clear();
    world.options.viewSize = 5;
    // The full gap is left before both presses, so that a refusal here comes from the card and not
    // from the repeat time.
    timerticks += 31;
    press(26);
    timerticks += 31;
    press(24);
    EXPECT_EQ(world.options.viewSize, 5) << "with a card the size keys do nothing";
    EXPECT_TRUE(world.resizes.empty());
    EXPECT_EQ(world.options.stadiumDetail, 1);
}

TEST_F(HotKeyRules, EscapeOfTheFirstMachineEndsTheMatchOrSkipsACeremony) {
    struct Row {
        const char* name;
        bool ceremonies;
        bool cut;
        int skips, ends;
    };
    const std::vector<Row> rows = {
        {"ceremonies and a scene showing: skip", true, true, 1, 0},
        {"ceremonies, no scene: end", true, false, 0, 1},
        {"a scene without ceremonies: end", false, true, 0, 1},
        {"neither: end", false, false, 0, 1},
    };
    // The match settings are global and outlive the test. The checks in the loop are EXPECTs, so a
    // failing row still reaches the line that restores them.
    const uint16_t savedRules = matchsettings.rulebits;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.skips = 0;
        world.ends = 0;
        matchsettings.rulebits = row.ceremonies ? kRuleCeremonies : 0;
        world.cut = row.cut;
        // Esc is given as the first machine's key and not through press(), which sets this
        // machine's own key.
        world.firstKey = 1;
        timerticks += 31;
        MATCH_hotkeys();
        world.firstKey = 0;
        EXPECT_EQ(world.skips, row.skips);
        EXPECT_EQ(world.ends, row.ends);
    }
    matchsettings.rulebits = savedRules;
}

TEST_F(HotKeyRules, TheDemonstrationStepsItsCameraAfterMoreThanFifteenSeconds) {
    const GameType savedType = matchsettings.gametype;
    matchsettings.gametype = GameType::Demonstration;
    // The time of the last camera change is unknown at this point, so a long jump makes the first
    // step certain. The limits after it are then exact: 1500 ticks do nothing, 1501 step.
    timerticks += 100000;
    presetSteps = 0;
    RPLCAM_autocycle();
    EXPECT_EQ(presetSteps, 1) << "long after the last change";
    timerticks += 1500;
    RPLCAM_autocycle();
    EXPECT_EQ(presetSteps, 1) << "exactly 1500 ticks later: not yet";
    timerticks += 1;
    RPLCAM_autocycle();
    EXPECT_EQ(presetSteps, 2) << "1501 ticks later";

    matchsettings.gametype = GameType::Friendly;
    timerticks += 5000;
    RPLCAM_autocycle();
    EXPECT_EQ(presetSteps, 2) << "only the demonstration cycles";
    matchsettings.gametype = savedType;
}

}  // namespace
