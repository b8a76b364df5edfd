// A bar: its defaults, how its value is set and clamped, and how much of it is filled in each direction, stretched
// or in steps of its pictures.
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

TEST_F(BarRules, IsMadeFullAndDeaf) {
    const FeTypeEntry* entry = FEOBJ_findtype(FeType::Bar);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->create, nullptr);
    FEObject* made = entry->create();
    ASSERT_NE(made, nullptr);
    const auto* bar = objectAs<BarObject>(made);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->flags.has(FeFlag::Hilitable));
    EXPECT_FALSE(bar->flags.has(FeFlag::Sounds));
    EXPECT_EQ(bar->drawMode, 9u);
    EXPECT_EQ(bar->shapeId, kNoFeId);
    EXPECT_EQ(bar->maximum, 100);
    EXPECT_EQ(bar->value, 100);
    EXPECT_EQ(bar->growth, BarGrowth::Rightwards);
    made->~FEObject();
}

constexpr struct {
    const char* name;
    bool add;
    int32_t start;
    int32_t amount;
    int32_t value;
} kValueCases[] = {
    {"set within the range", false, 0, 30, 30},
    {"set to the maximum", false, 0, 50, 50},
    {"set above the maximum stops at it", false, 0, 51, 50},
    {"set below zero is kept as it is", false, 10, -5, -5},
    {"add within the range", true, 10, 15, 25},
    {"add past the maximum stops at it", true, 40, 11, 50},
    {"take away past zero stops at zero", true, 10, -11, 0},
};

TEST_F(BarRules, KeepsItsValueWithinItsMaximum) {
    BarObject* bar = openBar("MAXVALUE=50");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum, 50);
    const FeBar handle(bar);
    for (const auto& c : kValueCases) {
        SCOPED_TRACE(c.name);
        bar->value = c.start;
        if (c.add) {
            handle.add(c.amount);
        } else {
            handle.setValue(c.amount);
        }
        EXPECT_EQ(bar->value, c.value);
    }
}

// A stretched bar of 200 x 40 pixels at (100, 100).
constexpr struct {
    const char* name;
    int direction;
    int32_t value;
    FeRect filled;
} kScaledCases[] = {
    {"rightwards, half", 0, 50, {100, 100, 200, 140}},
    {"rightwards, full", 0, 100, {100, 100, 300, 140}},
    {"rightwards, empty", 0, 0, {100, 100, 100, 140}},
    {"leftwards from the right edge", 1, 25, {250, 100, 300, 140}},
    {"upwards fills the lower half", 2, 50, {100, 120, 300, 140}},
    {"downwards fills the upper quarter", 3, 25, {100, 100, 300, 110}},
};

TEST_F(BarRules, StretchesInProportionToItsValue) {
    for (const auto& c : kScaledCases) {
        SCOPED_TRACE(c.name);
        BarObject* bar = openBar("FNAME=art.fsh|SHAPEID=RED|DIRECTION=" + std::to_string(c.direction));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->growth, static_cast<BarGrowth>(c.direction));
        bar->drawMode |= kFeDrawScaled;
        FeBar(bar).setValue(c.value);
        const FeRect filled = bar->filledPart();
        EXPECT_EQ(filled.x0, c.filled.x0);
        EXPECT_EQ(filled.y0, c.filled.y0);
        EXPECT_EQ(filled.x1, c.filled.x1);
        EXPECT_EQ(filled.y1, c.filled.y1);
    }
}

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

// Ten pictures, 1 to 10 pixels wide: value 0 shows the first and the maximum the tenth.
TEST_F(BarRules, ShowsOneOfTenPictures) {
    std::vector<PlainShape> ten;
    for (int step = 1; step <= 10; ++step) {
        ten.push_back({"T" + std::to_string(100 + step).substr(1), step, 5, kArtRed});
    }
    RunningFrontEnd::writeArt("global/ten.fsh", plainShapeFile(ten));
    BarObject* bar = openBar("FNAME=ten.fsh");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->pictures.size(), 10u);
    for (const auto& [value, width] : {std::pair{0, 1}, {10, 1}, {19, 1}, {20, 2}, {99, 9}, {100, 10}}) {
        SCOPED_TRACE(value);
        FeBar(bar).setValue(value);
        const FeRect filled = bar->filledPart();
        EXPECT_EQ(filled.x1 - filled.x0, static_cast<float>(width));
    }
}

}  // namespace
