// Which frame an animation shows after each update, and which look's animation an animated button shows.
#include <gmock/gmock.h>

#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/animation_script.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct Step {
    int32_t ticks;
    int32_t frame;
};

std::vector<int32_t> framesShown(AnimScript& script, const std::vector<Step>& steps) {
    std::vector<int32_t> shown;
    for (const Step& step : steps) {
        script.run(step.ticks);
        shown.push_back(script.frame);
    }
    return shown;
}

std::vector<int32_t> expectedOf(const std::vector<Step>& steps) {
    std::vector<int32_t> expected;
    for (const Step& step : steps) expected.push_back(step.frame);
    return expected;
}

struct ScriptFrames : FrontEndTest {};

TEST_F(ScriptFrames, EachScriptShowsItsFramesOnTime) {
    struct Row {
        const char* rule;
        const char* script;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"nothing runs until time is below zero",
         "draw(2) wait(0.05) draw(3) wait(0.05) end",
         {{0, -1}, {1, 2}, {4, 2}, {1, 3}, {100, 3}, {100, 3}}},
        {"a wait below half a tick is none", "draw(1) wait(0.004) draw(2) wait(1) end", {{1, 2}}},
        {"a block closed by a variable holding one runs once",
         "var k k = 1 { draw(5) wait(0.01) } k draw(6) wait(1) end",
         {{1, 5}, {1, 6}, {1, 6}}},
        {"a block runs as often as its variable holds",
         "var k var n k = 3 n = 0 { n = n+1 draw(n) wait(0.01) } k draw(9) wait(1) end",
         {{1, 1}, {1, 2}, {1, 3}, {1, 9}, {1, 9}}},
        {"a script without an end starts again with its variables cleared",
         "var n n = n+1 draw(n) wait(0.01) n = n+1 draw(n) wait(0.01)",
         {{1, 1}, {1, 2}, {1, 1}, {1, 2}}},
        {"after the end nothing runs however long", "draw(4) wait(0.01) end draw(5)", {{1, 4}, {1, 4}, {500, 4}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        AnimScript script;
        script.setText(row.script);
        script.rewind();
        EXPECT_EQ(framesShown(script, row.steps), expectedOf(row.steps));
    }
}

TEST_F(ScriptFrames, AFrameRangeShowsItsFramesOnceOrOverAndOver) {
    struct Row {
        const char* rule;
        const char* range;
        std::vector<Step> steps;
    };
    const std::vector<Row> rows = {
        {"a looping range starts again at its first frame", "2,4,0.01,1", {{1, 2}, {1, 3}, {1, 4}, {1, 2}, {1, 3}}},
        {"a range of one frame shows it", "5,5,0.01,0", {{1, 5}, {1, 5}, {50, 5}}},
        {"a range's wait is in seconds", "0,1,0.03,0", {{1, 0}, {2, 0}, {1, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        AnimScript script;
        script.setRange(row.range);
        script.rewind();
        EXPECT_EQ(framesShown(script, row.steps), expectedOf(row.steps));
    }
}

// Frames in four colours: 0 red, 1 green, 2 blue, 3 white.
struct AnimatedObjects : FrontEndTest {
    FEObject* object = nullptr;
    void show(FeType type, std::string_view keys) {
        writeArt("global/anim.fsh", plainShapeFile({{"FR0", 20, 20, kArtRed},
                                                    {"FR1", 20, 20, kArtGreen},
                                                    {"FR2", 20, 20, kArtBlue},
                                                    {"FR3", 20, 20, kArtWhite}}));
        FEScreen& screen =
            open(layoutObject(type, "ANIM", {100, 100, 120, 120}, "FNAME=anim.fsh|" + std::string(keys)));
        moveTo(620, 460);
        frames(3);
        object = FEOBJ_find(screen, "ANIM");
        ASSERT_NE(object, nullptr);
    }
    static uint32_t shown() { return colourAt(110, 110); }
};

// Unlike the button case that takes one look at a time, this sets several flags at once, so it shows which look wins.
TEST_F(AnimatedObjects, AButtonShowsTheLookItsFlagsGiveFirst) {
    struct Row {
        const char* rule;
        std::vector<FeFlag> flags;
        uint32_t colour;
    };
    const std::vector<Row> rows = {
        {"no flag shows the normal look", {}, kArtRed},
        {"the focus shows the hilited look", {FeFlag::Focused}, kArtGreen},
        {"a press outranks the focus", {FeFlag::Focused, FeFlag::Pressed}, kArtBlue},
        {"disabled outranks everything", {FeFlag::Focused, FeFlag::Pressed, FeFlag::Disabled}, kArtWhite},
        {"disabled alone shows the disabled look", {FeFlag::Disabled}, kArtWhite},
    };
    show(FeType::AnimatedButton, "NANIM=0,0,1,0|HANIM=1,1,1,0|PANIM=2,2,1,0|DANIM=3,3,1,0");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        for (FeFlag flag : {FeFlag::Focused, FeFlag::Pressed, FeFlag::Disabled}) object->flags.clear(flag);
        for (FeFlag flag : row.flags) object->flags.set(flag);
        object->flags.set(FeFlag::Redraw);
        frames(2);
        EXPECT_EQ(shown(), row.colour);
    }
}

}  // namespace
