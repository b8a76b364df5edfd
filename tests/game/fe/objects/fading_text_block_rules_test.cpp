// A fading text places each line by its alignment, keeps 139 characters a line, and draws the block at the strength
// of its fade level: (level + 1) x 255 / steps, the level running up to steps - 1 and down to 0.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kBackdrop = kArtBlue;
// The object covers 200 x 100 from (100, 100); the font's characters are 8 pixels wide.
constexpr int kLeft = 100;
constexpr int kTop = 100;
constexpr int kWidth = 200;

struct FadingTextBlockRules : FrontEndTest {
    FeFadingText open(std::string_view keys) {
        FEScreen& screen = RunningFrontEnd::open(
            layoutObject(FeType::FadingText, "FTX1", {kLeft, kTop, kLeft + kWidth, kTop + 100}, keys));
        return FeFadingText(screen, "FTX1");
    }
    void show(const FeFadingText& text, int count = 1) {
        text.redraw();
        frames(count);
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
};

TEST_F(FadingTextBlockRules, PlacesEachLineByItsAlignment) {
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
        const FeFadingText text = open(std::string("LINEHEIGHT=20|ALIGN=") + c.align);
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

TEST_F(FadingTextBlockRules, CentresByTheDefault) {
    const FeFadingText text = open("LINEHEIGHT=20");
    text.addLine("WW");
    show(text);
    const auto span = drawnColumns(0, 20);
    ASSERT_TRUE(span.has_value());
    EXPECT_GE(span->first, 92);
    EXPECT_LE(span->second, 107);
}

// Right-aligned, the last character kept ends at the far edge: the 139th, not the 150th.
TEST_F(FadingTextBlockRules, ALineKeepsItsFirst139Characters) {
    const FeFadingText text = open("LINEHEIGHT=20|ALIGN=2");
    text.addLine(std::string(138, ' ') + "W" + std::string(11, ' '));
    show(text);
    const auto span = drawnColumns(0, 20);
    ASSERT_TRUE(span.has_value());
    EXPECT_GE(span->first, kWidth - 8);
}

TEST_F(FadingTextBlockRules, ClearingEmptiesTheBlockAndStartsAgainAtTheTop) {
    const FeFadingText text = open("LINEHEIGHT=30|ALIGN=0");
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
// out starts at 4 and runs through 3, 2, 1 down to 0, where it stays, still drawn at a quarter strength.
TEST_F(FadingTextBlockRules, DrawsAtTheStrengthOfItsLevel) {
    const FeFadingText text = open("LINEHEIGHT=20|ALIGN=0|FADESPEED=4");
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

TEST_F(FadingTextBlockRules, IsFadingUntilItsLastStep) {
    constexpr struct {
        const char* name;
        const char* speed;
        bool in;
        int frames;
        bool fading;
    } kCases[] = {
        {"in, one step short of four", "4", true, 3, true},
        {"in, at four", "4", true, 4, false},
        {"out, one step short of four", "4", false, 3, true},
        {"out, at four", "4", false, 4, false},
        {"in, at one", "1", true, 1, false},
        {"out, at one", "1", false, 1, false},
        {"in, one short of two", "2", true, 1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeFadingText text = open(std::string("FADESPEED=") + c.speed);
        c.in ? text.fadeIn() : text.fadeOut();
        frames(c.frames);
        EXPECT_EQ(text.fading(), c.fading);
    }
}

}  // namespace
