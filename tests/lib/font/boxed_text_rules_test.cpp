// Text drawn over a box of the background colour: the box covers the string's glyphs, the text state is the same
// afterwards, and the formatted form holds at most 255 characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

constexpr uint32_t kPaper = 0;
constexpr uint32_t kInk = 5;
constexpr uint32_t kBox = 9;

class BoxedText : public testing::Test {
protected:
    void SetUp() override {
        inittextstate();
        ASSERT_TRUE(setfont(builtinTextFont()));
        textcolour(kInk, kBox);
    }
    void TearDown() override { exittextstate(); }
    StartedMemory memory;
};

struct Bounds {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

}  // namespace

TEST_F(BoxedText, TheBoxIsOneSolidRectangleOfBackgroundUnderTheGlyphs) {
    const TestWindow window(64, 24, 8, kPaper);
    fortextboxxy("Hi", 3, 4);
    const PixelValues pixels = window.pixels();
    Bounds drawn;
    bool inkSeen = false;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint32_t value = pixels[static_cast<size_t>(y * 64 + x)];
            EXPECT_TRUE(value == kPaper || value == kInk || value == kBox) << x << "," << y << ": " << value;
            if (value != kPaper) {
                drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x),
                         std::max(drawn.bottom, y)};
            }
            inkSeen = inkSeen || value == kInk;
        }
    }
    ASSERT_TRUE(inkSeen);
    // Nothing of the paper shows inside the box, and the box lies at or after the pen.
    for (int y = drawn.top; y <= drawn.bottom; ++y) {
        for (int x = drawn.left; x <= drawn.right; ++x) {
            EXPECT_NE(pixels[static_cast<size_t>(y * 64 + x)], kPaper) << x << "," << y;
        }
    }
    EXPECT_GE(drawn.left, 3);
    EXPECT_GE(drawn.top, 4);
}

TEST_F(BoxedText, TheTextStateIsAsItWasApartFromThePen) {
    const TestWindow window(64, 24, 8, kPaper);
    for (const bool blending : {false, true}) {
        SCOPED_TRACE(blending ? "blending on" : "blending off");
        settextramp(blending);
        fortextboxxy("Hi", 3, 4);
        EXPECT_EQ(gettextramp(), blending);
        EXPECT_EQ(gettextstate().foreground, kInk);
        EXPECT_EQ(gettextstate().background, kBox);
        EXPECT_GT(gettextstate().x, 3) << "the string is drawn, so the pen moves on";
    }
}

// The formatted form goes through a buffer of 256 bytes: 255 characters and the terminator.
TEST_F(BoxedText, TheFormattedFormDrawsAtMostTwoHundredAndFiftyFiveCharacters) {
    constexpr int kWide = 8 * 320;
    const std::string longText(300, 'W');
    const TestWindow formatted(kWide, 16, 8, kPaper);
    movftxy(0, 0, "%s", longText.c_str());
    const PixelValues fromFormat = formatted.pixels();

    const TestWindow cut(kWide, 16, 8, kPaper);
    fortextboxxy(std::string(255, 'W'), 0, 0);
    EXPECT_EQ(cut.pixels(), fromFormat);

    const TestWindow oneMore(kWide, 16, 8, kPaper);
    fortextboxxy(std::string(256, 'W'), 0, 0);
    EXPECT_NE(oneMore.pixels(), fromFormat);
}
