// The animation script: frame ranges that stop or loop, waits in seconds run in hundredths, blocks repeated by a
// variable, and assignments.
#include <gtest/gtest.h>

#include <vector>

#include "game/fe/objects/animation_script.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct AnimationScriptRules : FrontEndTest {};

// Frames 0..3, five ticks each: frame k shows from tick 1 + 5k.
constexpr struct {
    const char* name;
    const char* range;
    int32_t ticks;
    int32_t frame;
} kRangeCases[] = {
    {"the first frame at the first tick", "0,3,0.05,0", 1, 0},
    {"still the first a tick before the wait ends", "0,3,0.05,0", 5, 0},
    {"the second when the wait is over", "0,3,0.05,0", 6, 1},
    {"the last", "0,3,0.05,0", 16, 3},
    {"without a loop the last frame stays", "0,3,0.05,0", 21, 3},
    {"long after, still the last", "0,3,0.05,0", 200, 3},
    {"a loop starts again at the first", "0,3,0.05,1", 21, 0},
    {"and goes on", "0,3,0.05,1", 26, 1},
    {"a range that does not start at 0", "2,4,0.05,0", 6, 3},
    {"a looping range that does not start at 0 shows its last", "2,4,0.05,1", 15, 4},
    {"then starts again at its own first, not at 0", "2,4,0.05,1", 16, 2},
    {"a range of one frame shows it", "5,5,0.05,0", 1, 5},
    {"and keeps it", "5,5,0.05,0", 52, 5},
};

TEST_F(AnimationScriptRules, PlaysAFrameRange) {
    for (const auto& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        AnimScript script;
        script.setRange(c.range);
        script.rewind();
        EXPECT_EQ(script.frame, -1) << "no frame before it runs";
        for (int32_t tick = 0; tick < c.ticks; ++tick) {
            script.run(1);
        }
        EXPECT_EQ(script.frame, c.frame);
    }
}

TEST_F(AnimationScriptRules, RunsSeveralWaitsInOneUpdate) {
    AnimScript script;
    script.setRange("0,3,0.05,0");
    script.rewind();
    EXPECT_FALSE(script.run(0)) << "nothing runs until the time is below 0";
    EXPECT_EQ(script.frame, -1);
    EXPECT_TRUE(script.run(11)) << "ticks 1, 6 and 11 at once";
    EXPECT_EQ(script.frame, 2);
    EXPECT_FALSE(script.run(4)) << "no draw while waiting";
}

// Waits are seconds taken to the nearest hundredth.
constexpr struct {
    const char* name;
    const char* wait;
    int32_t ticksToSecond;
} kWaitCases[] = {
    {"0.05 is five ticks", "0.05", 6},
    {"0.014 rounds down to one", "0.014", 2},
    {"0.016 rounds up to two", "0.016", 3},
    {"0.004 rounds down to none", "0.004", 1},
    {"no wait", "0", 1},
};

TEST_F(AnimationScriptRules, WaitsInHundredths) {
    for (const auto& c : kWaitCases) {
        SCOPED_TRACE(c.name);
        AnimScript script;
        script.setText(std::string("draw(1) wait(") + c.wait + ") draw(2) end");
        script.rewind();
        for (int32_t tick = 1; tick < c.ticksToSecond; ++tick) {
            script.run(1);
        }
        if (c.ticksToSecond > 1) {
            EXPECT_EQ(script.frame, 1) << "a tick early";
        }
        script.run(1);
        EXPECT_EQ(script.frame, 2);
    }
}

constexpr struct {
    const char* name;
    const char* text;
    int32_t frame;
} kStatementCases[] = {
    {"a block closed by 1 runs once", "var a var n a = 1 { n = n+1 } a draw(n) end", 1},
    {"a block closed by 3 runs three times", "var a var n a = 3 { n = n+1 } a draw(n) end", 3},
    {"a block runs at least once", "var a var n a = 0 { n = n+1 } a draw(n) end", 1},
    {"plus adds", "var n n = 5 n = n+2 draw(n) end", 7},
    // Spaced: how the layout tokeniser splits "n-2" belongs to the layout reader, not to the script.
    {"minus takes away", "var n n = 5 n = n - 2 draw(n) end", 3},
    {"any other operator takes away", "var n n = 5 n = n*2 draw(n) end", 3},
    {"a number is drawn as it is", "draw(6) end", 6},
    {"nested blocks", "var a var b var n a = 2 { b = 3 { n = n+1 } b } a draw(n) end", 6},
};

TEST_F(AnimationScriptRules, RunsItsStatements) {
    for (const auto& c : kStatementCases) {
        SCOPED_TRACE(c.name);
        AnimScript script;
        script.setText(c.text);
        script.rewind();
        script.run(1);
        EXPECT_EQ(script.frame, c.frame);
    }
}

// Unlike the pictures' case, which steps five ticks at a time, this follows a script tick by tick: a block keeps its
// place across the waits inside it, a script runs on past its last line from the start with its variables cleared, and
// it stops for good at an end.
TEST_F(AnimationScriptRules, ShowsItsFramesOverSeveralUpdates) {
    struct Step {
        int32_t ticks;
        int32_t frame;
    };
    const struct {
        const char* name;
        const char* text;
        std::vector<Step> steps;
    } kCases[] = {
        {"a block runs as often as its variable holds, waiting inside it",
         "var k var n k = 3 n = 0 { n = n+1 draw(n) wait(0.01) } k draw(9) wait(1) end",
         {{1, 1}, {1, 2}, {1, 3}, {1, 9}, {1, 9}}},
        {"a script without an end starts again with its variables cleared",
         "var n n = n+1 draw(n) wait(0.01) n = n+1 draw(n) wait(0.01)",
         {{1, 1}, {1, 2}, {1, 1}, {1, 2}}},
        {"after the end nothing runs however long", "draw(4) wait(0.01) end draw(5)", {{1, 4}, {1, 4}, {500, 4}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        AnimScript script;
        script.setText(c.text);
        script.rewind();
        for (const Step& step : c.steps) {
            script.run(step.ticks);
            EXPECT_EQ(script.frame, step.frame);
        }
    }
}

// Only a draw asks for the picture to be drawn again: the braces and waits of a block do not.
TEST_F(AnimationScriptRules, ABlockOfWaitsDrawsNothing) {
    AnimScript script;
    script.setText("var n n = 2 draw(2) wait(0.05) { wait(0.05) } n end");
    script.rewind();
    EXPECT_TRUE(script.run(1));
    for (int32_t tick = 2; tick <= 30; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_FALSE(script.run(1));
    }
    EXPECT_EQ(script.frame, 2);
}

TEST_F(AnimationScriptRules, ARewindKeepsTheFrame) {
    AnimScript script;
    script.setText("draw(4) wait(1) draw(5) end");
    script.rewind();
    script.run(1);
    ASSERT_EQ(script.frame, 4);
    script.rewind();
    EXPECT_EQ(script.frame, 4) << "the frame stays";
    script.run(1);
    EXPECT_EQ(script.frame, 4) << "and so does the time left of the wait";
}

}  // namespace
