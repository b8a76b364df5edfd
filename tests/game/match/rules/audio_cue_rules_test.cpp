// A scene's audio cue: the event's value names the cue, from 1 to 30; any other value, and the numbers that have no
// cue, are heard as nothing.
#include <gtest/gtest.h>

#include "game/match/rules/scenario_run.h"
#include "tests/game/match/rules/audio_cues.h"

namespace {

ScriptEvent cue(int32_t number) {
    return {.words = {static_cast<int16_t>(number & 0xFFFF), static_cast<int16_t>(number >> 16), 0},
            .opcode = ScriptOpcode::AudioCue};
}

TEST(SceneCues, TheEventsValueNamesTheCue) {
    const struct {
        int32_t value;
        std::vector<int> heard;
    } cases[] = {
        {1, {1}}, {2, {2}}, {3, {3}}, {14, {14}}, {30, {30}}, {0, {}}, {6, {}}, {31, {}}, {-1, {}}, {0x10001, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        heardcues.clear();
        runCueEvent(cue(c.value));
        EXPECT_EQ(heardcues, c.heard);
    }
    // Only the cue opcode is heard.
    heardcues.clear();
    ScriptEvent other = cue(1);
    other.opcode = ScriptOpcode::Look;
    runCueEvent(other);
    EXPECT_TRUE(heardcues.empty());
}

}  // namespace
