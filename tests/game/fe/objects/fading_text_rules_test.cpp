// A fading text: how many steps a fade in and a fade out take, the strength of each level, how many lines it holds,
// and where each line is drawn by its alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "game/fe/objects/fading_text.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kBackdrop = kArtBlue;
// The object covers 200 x 100 from (100, 100); the font's characters are 8 pixels wide.
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kWidth = 200;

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
    void show(const FeFadingText& text) {
        text.redraw();
        frames();
    }
    // The columns, from the object's left edge, of the drawn pixels in the rows of one line.
    std::optional<std::pair<int, int>> drawnColumns(int firstRow, int rows) {
        std::optional<std::pair<int, int>> span;
        const auto screen = picture();
        for (int x = 0; x < kWidth; ++x) {
            for (int y = firstRow; y < firstRow + rows; ++y) {
                if (screen.at(kLeft + x, kTop + y) == kBackdrop) continue;
                if (!span) span = std::pair{x, x};
                span->second = x;
            }
        }
        return span;
    }
    // The strongest red in the rows of the first line: the lines' white drawn over the blue backdrop, whose red is 0.
    static uint32_t brightestRed() {
        const auto screen = picture();
        uint32_t red = 0;
        for (int y = kTop; y < kTop + 16; ++y) {
            for (int x = kLeft; x < kLeft + 32; ++x) red = std::max(red, (screen.at(x, y) >> 16) & 0xFF);
        }
        return red;
    }
};

// A fade of n steps is still fading until its nth step, whichever way it runs.
TEST_F(FadingTextRules, IsFadingUntilItsLastStep) {
    enum class Fade { None, In, Out, OutAfterWholeIn };
    constexpr struct {
        const char* name;
        const char* keys;
        Fade fade;
        int steps;
        bool fading;
    } kCases[] = {
        {"still once its resources are taken", "FADESPEED=8", Fade::None, 0, false},
        {"in, before its first step", "FADESPEED=8", Fade::In, 0, true},
        {"in, one step short of four", "FADESPEED=4", Fade::In, 3, true},
        {"in, at four", "FADESPEED=4", Fade::In, 4, false},
        {"out, one step short of four", "FADESPEED=4", Fade::Out, 3, true},
        {"out, at four", "FADESPEED=4", Fade::Out, 4, false},
        {"in, at one", "FADESPEED=1", Fade::In, 1, false},
        {"out, at one", "FADESPEED=1", Fade::Out, 1, false},
        {"in, one short of two", "FADESPEED=2", Fade::In, 1, true},
        {"one step by default", "", Fade::In, 1, false},
        {"out after a whole fade in, one short of eight", "FADESPEED=8", Fade::OutAfterWholeIn, 7, true},
        {"out after a whole fade in, at eight", "FADESPEED=8", Fade::OutAfterWholeIn, 8, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeFadingText text = openText(c.keys);
        if (c.fade == Fade::OutAfterWholeIn) {
            text.fadeIn();
            step(text, 8);
        }
        if (c.fade == Fade::In) text.fadeIn();
        if (c.fade == Fade::Out || c.fade == Fade::OutAfterWholeIn) text.fadeOut();
        step(text, c.steps);
        EXPECT_EQ(text.fading(), c.fading);
    }
}

// The strength drawn is (level + 1) x 255 / fade steps: 31 both at the end of a fade out in 8 steps (255 / 8) and at
// level 30 of a fade in of 255 steps (31 x 255 / 255), so the two show the same pixels. The dark grey of colour 3
// (64 a channel) over the blue backdrop shows a step of one in the strength. RunsItsLevelsUpAndDown shows which levels
// a fade passes through.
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

// The text window is the object's own size, however small: one pixel high it shows the top row of its first line,
// one pixel wide the middle column of a centred "E" (whose three bars cross it); with no height or width there is no
// window and nothing is drawn.
TEST_F(FadingTextRules, AWindowOfOnePixelStillShowsItsLine) {
    const struct {
        const char* name;
        FeRect rect;
        bool drawn;
    } cases[] = {
        {"one pixel high", {100, 100, 300, 101}, true},
        {"one pixel wide", {100, 100, 101, 200}, true},
        {"no height", {100, 100, 300, 100}, false},
        {"no width", {100, 100, 100, 200}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = open(layoutObject(FeType::FadingText, "FTXT", c.rect, "ALIGN=1|TEXTCOLOURID=1"));
        const FeFadingText text(screen, "FTXT");
        text.addLine("E");
        show(text);
        const auto shot = picture();
        bool drawn = false;
        for (int y = 100; y < 116; ++y) {
            for (int x = 100; x < 300; ++x) drawn = drawn || shot.at(x, y) != kBackdrop;
        }
        EXPECT_EQ(drawn, c.drawn);
    }
}

// Only this case fills the block: after clearing a full block there is room again.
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

TEST_F(FadingTextRules, PlacesEachLineByItsAlignment) {
    constexpr struct {
        const char* name;
        const char* align;
        int firstColumn;  // of the 16 pixels of "WW"
    } kCases[] = {
        {"left starts at the edge", "0", 0},          {"centred splits what is left over", "1", 92},
        {"right ends at the far edge", "2", 184},     {"three is drawn as left", "3", 0},
        {"a large value is drawn as left", "200", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeFadingText text = openText(std::string("LINEHEIGHT=20|ALIGN=") + c.align);
        text.addLine("WW");
        show(text);
        const auto span = drawnColumns(0, 20);
        ASSERT_TRUE(span.has_value());
        EXPECT_GE(span->first, c.firstColumn);
        EXPECT_LE(span->second, c.firstColumn + 15);
        EXPECT_LT(span->first, c.firstColumn + 8);
        EXPECT_GE(span->second, c.firstColumn + 8);
    }
}

TEST_F(FadingTextRules, CentresByTheDefault) {
    const FeFadingText text = openText("LINEHEIGHT=20");
    text.addLine("WW");
    show(text);
    const auto span = drawnColumns(0, 20);
    ASSERT_TRUE(span.has_value());
    EXPECT_GE(span->first, 92);
    EXPECT_LE(span->second, 107);
}

// Right-aligned, the last character kept ends at the far edge: the 139th, not the 150th.
TEST_F(FadingTextRules, ALineKeepsItsFirst139Characters) {
    const FeFadingText text = openText("LINEHEIGHT=20|ALIGN=2");
    text.addLine(std::string(138, ' ') + "W" + std::string(11, ' '));
    show(text);
    const auto span = drawnColumns(0, 20);
    ASSERT_TRUE(span.has_value());
    EXPECT_GE(span->first, kWidth - 8);
}

// Only this case shows the cleared block drawn empty and the line count started again from nought.
TEST_F(FadingTextRules, ClearingEmptiesTheBlockAndStartsAgainAtTheTop) {
    const FeFadingText text = openText("LINEHEIGHT=30|ALIGN=0");
    text.addLine("WW");
    text.addLine("WW");
    text.clear();
    show(text);
    EXPECT_FALSE(drawnColumns(0, 100).has_value());
    text.addLine("WW");
    show(text);
    EXPECT_TRUE(drawnColumns(0, 30).has_value());
    EXPECT_FALSE(drawnColumns(30, 70).has_value());
}

// Each front-end frame is one fade step. With four steps a fade in runs through levels 1, 2, 3 and stays at 3; a fade
// out starts at 4 and runs through 3, 2, 1 down to 0, where it stays, still drawn at a quarter strength. Only this case
// shows the order of the levels, by comparing the strengths drawn. Read: a fade out drawn before its first step stands
// at level four, whose (4 + 1) x 255 / 4 lies beyond the fade's range of 0 to 255, so it is drawn at 255, the
// strength of level three.
TEST_F(FadingTextRules, RunsItsLevelsUpAndDown) {
    const FeFadingText text = openText("LINEHEIGHT=20|ALIGN=0|FADESPEED=4");
    text.addLine("WWWW");
    std::optional<std::pair<int, int>> glyph;
    auto colourAfter = [&](bool in, int stepFrames) {
        in ? text.fadeIn() : text.fadeOut();
        frames(stepFrames);
        return colourAt(kLeft + glyph->first, kTop + glyph->second);
    };
    text.fadeIn();
    frames(3);
    const auto screen = picture();
    for (int y = 0; y < 20 && !glyph; ++y) {
        for (int x = 0; x < 32 && !glyph; ++x) {
            if (screen.at(kLeft + x, kTop + y) != kBackdrop) glyph = std::pair{x, y};
        }
    }
    ASSERT_TRUE(glyph.has_value());
    // Levels from one to three each give their own strength, so a pixel of the glyph tells them apart.

    const uint32_t inOne = colourAfter(true, 1);
    const uint32_t inTwo = colourAfter(true, 2);
    const uint32_t inThree = colourAfter(true, 3);
    const uint32_t inFour = colourAfter(true, 4);
    const uint32_t inTen = colourAfter(true, 10);
    const uint32_t outOne = colourAfter(false, 1);
    const uint32_t outTwo = colourAfter(false, 2);
    const uint32_t outThree = colourAfter(false, 3);
    const uint32_t outFour = colourAfter(false, 4);
    const uint32_t outSix = colourAfter(false, 6);

    EXPECT_EQ(inFour, inThree) << "a fade in ends at level three";
    EXPECT_EQ(inTen, inThree);
    EXPECT_NE(inTwo, inThree);
    EXPECT_NE(inOne, inTwo);
    EXPECT_EQ(outOne, inThree) << "a fade out's first step is to level three";
    EXPECT_EQ(outTwo, inTwo);
    EXPECT_EQ(outThree, inOne);
    EXPECT_NE(outFour, outThree) << "a fade out ends at level nought";
    EXPECT_EQ(outSix, outFour);
    EXPECT_NE(outFour, kBackdrop) << "level nought is drawn at a quarter strength";
}

// Each front-end frame is one step, and level n of a fade of s steps is drawn at (n + 1) x 255 / s: a fade in of four
// steps shows 127, 191 and then 255, where it stays. Read: a fade of no steps would divide by nought, so it is taken
// as a fade of one step, drawn at once at full strength.
TEST_F(FadingTextRules, DrawsEachLevelOfAFadeInAtItsStrength) {
    constexpr struct {
        const char* name;
        const char* keys;
        int frames;
        uint32_t strength;
        bool fading;
    } kCases[] = {
        {"the first of four steps", "FADESPEED=4", 1, 127, true},
        {"the second of four", "FADESPEED=4", 2, 191, true},
        {"the third of four", "FADESPEED=4", 3, 255, true},
        {"the fourth stays at the third's strength", "FADESPEED=4", 4, 255, false},
        {"no steps are taken as one", "FADESPEED=0", 1, 255, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeFadingText text = openText(std::string(c.keys) + "|LINEHEIGHT=20|ALIGN=0");
        text.addLine("WWWW");
        text.fadeIn();
        frames(c.frames);
        EXPECT_NEAR(brightestRed(), c.strength, 10);
        EXPECT_EQ(text.fading(), c.fading);
    }
}

// Freeing the line blocks leaves the text window, which still holds the lines drawn into it; clearing empties it.
TEST_F(FadingTextRules, FreeingItsLinesKeepsThePictureAndClearingEmptiesIt) {
    const FeFadingText text = openText("LINEHEIGHT=20|ALIGN=0");
    text.addLine("WWWW");
    show(text);
    ASSERT_TRUE(drawnColumns(0, 20).has_value());
    text.send(FeMsg::FreeResources);
    show(text);
    EXPECT_TRUE(drawnColumns(0, 20).has_value());
    text.clear();
    show(text);
    EXPECT_FALSE(drawnColumns(0, 100).has_value());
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
