// A bar of steps: how much of it each of its pictures fills, either way, and what a maximum of 0 leaves to fill.
#include <gtest/gtest.h>

#include "game/fe/objects/bar.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct BarRules : FrontEndTest {
    BarObject* openBar(const std::string& keys) {
        FEScreen& screen = open(layoutObject(FeType::Bar, "BAR1", {100, 100, 300, 140}, keys));
        return objectAs<BarObject>(FEOBJ_find(screen, "BAR1"));
    }
};

// Three pictures 10, 20 and 30 pixels wide: the step is value x 3 / 100 - 1, within 0..2.
constexpr struct {
    const char* name;
    int32_t value;
    float width;
} kStepCases[] = {
    {"empty shows the first", 0, 10},
    {"a third shows the first", 33, 10},
    {"just past a third still the first", 34, 10},
    {"just short of two thirds", 66, 10},
    {"two thirds shows the second", 67, 20},
    {"just short of full", 99, 20},
    {"full shows the third", 100, 30},
};

TEST_F(BarRules, StepsThroughThePictureSizes) {
    RunningFrontEnd::writeArt(
        "global/steps.fsh",
        plainShapeFile({{"ST01", 10, 5, kArtRed}, {"ST02", 20, 5, kArtRed}, {"ST03", 30, 5, kArtRed}}));
    for (const bool leftwards : {false, true}) {
        BarObject* bar = openBar(std::string("FNAME=steps.fsh|DIRECTION=") + (leftwards ? "1" : "0"));
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->pictures.size(), 3u) << "every picture of the file";
        for (const auto& c : kStepCases) {
            SCOPED_TRACE(c.name);
            FeBar(bar).setValue(c.value);
            const FeRect filled = bar->filledPart();
            EXPECT_EQ(filled.x1 - filled.x0, c.width);
            EXPECT_EQ(filled.y1 - filled.y0, 40) << "the bar's own height";
            EXPECT_EQ(leftwards ? filled.x1 : filled.x0, leftwards ? 300 : 100);
        }
    }
}

// A maximum of 0 leaves nothing to divide by. A stretched bar then fills nothing, whatever its value says; a bar of
// steps shows its first picture, as it does for a value of 0 (the picture that a bar of steps gives a value of 0, and
// the only one that needs no division by nought).
TEST_F(BarRules, AMaximumOf0FillsNothingStretchedAndShowsTheFirstStep) {
    RunningFrontEnd::writeArt(
        "global/steps.fsh",
        plainShapeFile({{"ST01", 10, 5, kArtRed}, {"ST02", 20, 5, kArtRed}, {"ST03", 30, 5, kArtRed}}));
    constexpr struct {
        const char* name;
        bool stretched;
        int direction;
        int32_t value;
        float width;
        float height;
    } kCases[] = {
        {"stretched, at 0", true, 0, 0, 0, 40},
        {"stretched, upwards", true, 2, 0, 200, 0},
        {"stretched, a value below 0", true, 0, -5, 0, 40},
        {"in steps, at 0", false, 0, 0, 10, 40},
        {"in steps, a value below 0", false, 0, -5, 10, 40},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BarObject* bar = openBar(std::string(c.stretched ? "FNAME=art.fsh|SHAPEID=RED" : "FNAME=steps.fsh") +
                                 "|MAXVALUE=0|DIRECTION=" + std::to_string(c.direction));
        ASSERT_NE(bar, nullptr);
        if (c.stretched) bar->drawMode |= kFeDrawScaled;
        FeBar(bar).setValue(c.value);
        EXPECT_EQ(bar->value, c.value);
        const FeRect filled = bar->filledPart();
        EXPECT_EQ(filled.x1 - filled.x0, c.width);
        EXPECT_EQ(filled.y1 - filled.y0, c.height);
    }
}

}  // namespace
