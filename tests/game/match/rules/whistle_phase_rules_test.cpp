// The referee's whistles at the end of play: two blasts, or three, each after its own pause.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/game/match/rules/sound_effects.h"

namespace {

// Puts the rules state at a chosen phase, step and pause by hand, runs a single tick of the
// whistle phase, and checks the sounds recorded and the state left behind. Every case sets its own
// starting point through runAt, so no case relies on an earlier one having played through the
// steps before it. The sounds come from the shared playedsounds list, which effects reduces to the
// kinds of blast in the order they were recorded.
class WhistlePhaseRules : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        RULES_clearphases();
    }

    static std::vector<SoundEffect> effects() {
        std::vector<SoundEffect> heard;
        for (const PlayedSound& each : playedsounds) heard.push_back(each.effect);
        return heard;
    }

    // Runs one tick of the phase from that step and pause.
    static void runAt(RestartPhase phase, int32_t step, int32_t ticks) {
        rulesstate.phase = phase;
        rulesstate.step = step;
        rulesstate.stepTicks = ticks;
        // Without this, the short blast from the first row would still be listed in the second,
        // which expects silence.
        playedsounds.clear();
        if (phase == RestartPhase::TwoWhistles) {
            RESTART_twowhistles();
        } else {
            RESTART_threewhistles();
        }
    }
};

TEST_F(WhistlePhaseRules, EachBlastComesAfterItsOwnPause) {
    using enum SoundEffect;
    struct Row {
        const char* name;
        RestartPhase phase;
        int32_t step;
        int32_t ticks;
        std::vector<SoundEffect> heard;
        bool finished;
        int32_t stepAfter;  // when not finished
    };
    // The waiting rows sit one tick below the sounding ones. From step 1 of three whistles, 44
    // ticks give no sound and stay at step 1, while 45 give a short blast and move to step 2.
    const Row rows[] = {
        {"two whistles open with the short blast", RestartPhase::TwoWhistles, 0, 0, {ShortWhistle}, false, 1},
        {"the long blast of two waits until 60 ticks", RestartPhase::TwoWhistles, 1, 59, {}, false, 1},
        {"the long blast of two sounds at 60 ticks and ends the phase",
         RestartPhase::TwoWhistles,
         1,
         60,
         {Whistle},
         true,
         0},
        {"three whistles open with the short blast", RestartPhase::ThreeWhistles, 0, 0, {ShortWhistle}, false, 1},
        {"the second of three waits while 44 ticks have not passed", RestartPhase::ThreeWhistles, 1, 44, {}, false, 1},
        {"the second of three is short and sounds after 44 ticks",
         RestartPhase::ThreeWhistles,
         1,
         45,
         {ShortWhistle},
         false,
         2},
        {"the last of three waits until 45 ticks", RestartPhase::ThreeWhistles, 2, 44, {}, false, 2},
        {"the last of three is long, at 45 ticks, and ends the phase",
         RestartPhase::ThreeWhistles,
         2,
         45,
         {Whistle},
         true,
         0},
    };
    for (const Row& row : rows) {
        runAt(row.phase, row.step, row.ticks);
        EXPECT_EQ(effects(), row.heard) << row.name;
        // The short blast too: only a restart's and an offside's whistles are held back 30 ticks, not a result's.
        for (const PlayedSound& each : playedsounds) EXPECT_FALSE(each.soon) << row.name << ": blown at once";
        // A phase counts as finished once it differs from the one the row set; which phase follows
        // is not checked.
        EXPECT_EQ(rulesstate.phase != row.phase, row.finished) << row.name;
        if (!row.finished) {
            EXPECT_EQ(rulesstate.step, row.stepAfter) << row.name;
        }
        // The row that goes from step 1 to 2 enters with 45 ticks, so a count carried over would
        // show here.
        if (!row.finished && row.stepAfter != row.step) {
            EXPECT_EQ(rulesstate.stepTicks, 0) << row.name << ": a new step starts its own pause";
        }
    }
}

TEST_F(WhistlePhaseRules, TheFirstBlastStopsPlayForTheResult) {
    for (const RestartPhase phase : {RestartPhase::TwoWhistles, RestartPhase::ThreeWhistles}) {
        for (const int32_t side : {0, 1}) {
            // The pass before left this at Whistle, so without the reset the check could succeed
            // on a stale value.
            enginestate.playstate = PlayState::InPlay;
            enginestate.resultSide = side;
            runAt(phase, 0, 0);
            EXPECT_EQ(enginestate.playstate, PlayState::Whistle) << static_cast<int>(phase);
            EXPECT_EQ(enginestate.playstateteam, side)
                << static_cast<int>(phase) << ": play stops for the result's side";
        }
    }
}

}  // namespace
