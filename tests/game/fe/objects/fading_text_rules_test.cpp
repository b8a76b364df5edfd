// A fading text: how many steps a fade in and a fade out take, how many lines it holds, and where lines are drawn.
#include <gtest/gtest.h>

#include "game/fe/objects/fading_text.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct FadingTextRules : FrontEndTest {
    FeFadingText openText(const std::string& keys) {
        FEScreen& screen = open(layoutObject(FeType::FadingText, "FTXT", {100, 100, 300, 200}, keys));
        return FeFadingText(screen, "FTXT");
    }
    // Steps without drawing a frame, which would step it too.
    static void step(const FeFadingText& text, int count) {
        for (; count > 0; --count) {
            text.send(FeMsg::Update, {}, 1);
        }
    }
};

TEST_F(FadingTextRules, FadesInAndOutInItsNumberOfSteps) {
    const FeFadingText text = openText("FADESPEED=8");
    EXPECT_FALSE(text.fading()) << "it is still once its resources are taken";
    text.fadeIn();
    EXPECT_TRUE(text.fading());
    step(text, 7);
    EXPECT_TRUE(text.fading()) << "levels 1 to 7";
    step(text, 1);
    EXPECT_FALSE(text.fading()) << "the eighth step reaches the fade steps";
    text.fadeOut();
    step(text, 7);
    EXPECT_TRUE(text.fading()) << "levels 7 down to 1";
    step(text, 1);
    EXPECT_FALSE(text.fading()) << "level 0 ends it";
}

TEST_F(FadingTextRules, ASingleStepFadeEndsAtOnce) {
    const FeFadingText text = openText("");
    text.fadeIn();
    step(text, 1);
    EXPECT_FALSE(text.fading()) << "one step by default";
}

// The strength drawn is (level + 1) x 255 / fade steps: 31 both at the end of a fade out in 8 steps (255 / 8) and at
// level 30 of a fade in of 255 steps (31 x 255 / 255), so the two show the same pixels. The dark grey of colour 3
// (64 a channel) over the blue backdrop shows a step of one in the strength.
TEST_F(FadingTextRules, DrawsAtTheStrengthOfItsLevel) {
    FEScreen& screen =
        open(layoutObject(FeType::FadingText, "FTX8", {100, 100, 300, 130}, "FADESPEED=8|ALIGN=0|TEXTCOLOURID=3") +
             layoutObject(FeType::FadingText, "FTXF", {100, 200, 300, 230}, "FADESPEED=255|ALIGN=0|TEXTCOLOURID=3"));
    const FeFadingText eight(screen, "FTX8");
    const FeFadingText many(screen, "FTXF");
    eight.addLine("WWWW");
    many.addLine("WWWW");
    frames(2);
    eight.fadeIn();
    step(eight, 8);
    eight.fadeOut();
    step(eight, 8);
    ASSERT_FALSE(eight.fading()) << "at level 0";
    many.fadeIn();
    step(many, 29);
    frames();  // its thirtieth step, and both drawn
    ASSERT_TRUE(many.fading());
    const auto shot = picture();
    int inked = 0;
    int differing = 0;
    for (int y = 100; y < 116; ++y) {
        for (int x = 100; x < 140; ++x) {
            inked += shot.at(x, y) != kArtBlue ? 1 : 0;
            differing += shot.at(x, y) != shot.at(x, y + 100) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(differing, 0);
}

// Lines of 16 pixels from the top; the window cuts what lies below the object.
TEST_F(FadingTextRules, DrawsLinesDownFromTheTop) {
    const FeFadingText text = openText("LINEHEIGHT=20|ALIGN=0|TEXTCOLOURID=1");
    text.addLine("WWWW");
    text.addLine("");
    text.addLine("WWWW");
    frames(2);
    const auto rowHasText = [&](int top) {
        const auto shot = picture();
        for (int y = top; y < top + 16; ++y) {
            for (int x = 100; x < 140; ++x) {
                if (shot.at(x, y) != kArtBlue) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(rowHasText(100));
    EXPECT_FALSE(rowHasText(120)) << "the second line is empty";
    EXPECT_TRUE(rowHasText(140)) << "the third line is 40 pixels down";
}

TEST_F(FadingTextRules, HoldsThirtyTwoLines) {
    const FeFadingText text = openText("LINEHEIGHT=2|ALIGN=0");
    for (int line = 0; line < 32; ++line) {
        text.addLine("");
    }
    text.addLine("WWWW");  // a 33rd line would lie at 64 pixels down
    frames(2);
    const auto shot = picture();
    bool drawn = false;
    for (int y = 160; y < 180; ++y) {
        for (int x = 100; x < 140; ++x) {
            drawn = drawn || shot.at(x, y) != kArtBlue;
        }
    }
    EXPECT_FALSE(drawn) << "the 33rd line is ignored";
    text.clear();
    text.addLine("WWWW");
    frames(2);
    const auto cleared = picture();
    bool first = false;
    for (int y = 100; y < 116; ++y) {
        for (int x = 100; x < 140; ++x) {
            first = first || cleared.at(x, y) != kArtBlue;
        }
    }
    EXPECT_TRUE(first) << "after clearing there is room again, from the top";
}

// Its own keywords are answered as taken; any other is left to the common keys.
TEST_F(FadingTextRules, TakesItsOwnKeywordsOnly) {
    FEScreen& screen = open(layoutObject(FeType::FadingText, "FTXT", {100, 100, 300, 200}, ""));
    FEObject* text = FEOBJ_find(screen, "FTXT");
    ASSERT_NE(text, nullptr);
    constexpr struct {
        const char* key;
        const char* value;
        int32_t answer;
    } kKeys[] = {
        {"FONTID", "1", 1},       {"ALIGN", "0", 1},        {"LINEHEIGHT", "20", 1}, {"FADESPEED", "8", 1},
        {"TEXTCOLOURID", "3", 1}, {"POSITION", "1,2,3", 1}, {"XPOSITION", "12", 0},
    };
    for (const auto& c : kKeys) {
        SCOPED_TRACE(c.key);
        const LayItem item{.key = c.key, .value = c.value};
        EXPECT_EQ(FEOBJ_send(text, FeMsg::ParseKey, &item).number(), c.answer);
    }
}

}  // namespace
