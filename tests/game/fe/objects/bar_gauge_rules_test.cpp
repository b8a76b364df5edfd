// A bar: how its value is stored and clamped, which of its pictures a value chooses, and which part of its box it
// fills in each direction, scaled or in steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/objects/bar.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Opens a single bar in a fixed box, x 100 to 300 and y 100 to 140, and compares what the bar
// object reports with the pixels that reach the screen. The fixture's openBar lays the bar out
// from a string of keys and remembers its screen, which setValue then needs, so a bar has to be
// opened before a value is set. Setting a value through the fixture also runs the front end, so
// that a screenshot taken afterwards shows it. The scans across and down turn such a screenshot
// into a pair of edges, which the tests hold against filledPart or against known picture sizes.
constexpr int kX = 100;
constexpr int kY = 100;
constexpr int kWidth = 200;
constexpr int kHeight = 40;

struct BarText : FrontEndTest {
    FEScreen* screen = nullptr;

    // The result is dereferenced without a check, so the keys must lead to a screen that really
    // holds a bar named BAR1. A second call points screen at the newly opened one, and setValue
    // follows it there.
    BarObject& openBar(std::string_view keys) {
        screen = &open(layoutObject(FeType::Bar, "BAR1", {kX, kY, kX + kWidth, kY + kHeight}, keys));
        frames();
        return *objectAs<BarObject>(FEOBJ_find(*screen, "BAR1"));
    }
    void setValue(int32_t value) {
        FeBar(*screen, "BAR1").setValue(value);
        frames();
    }
    // The columns of row y, within the bar's box, that show the colour: first and past the last.
    static std::pair<int, int> across(int y, uint32_t colour) {
        const platform::simulation::Screenshot picture = RunningFrontEnd::picture();
        int first = -1;
        int last = -1;
        // The scan runs from 90 to 309, ten columns beyond the box on both sides, so a fill that
        // spills over the edge changes the result instead of going unnoticed. The end is one past
        // the last match, which makes last - first a width; gaps between the two do not show. No
        // match at all gives {-1, -1}.
        for (int x = kX - 10; x < kX + kWidth + 10; ++x) {
            if (picture.at(x, y) != colour) continue;
            if (first < 0) first = x;
            last = x + 1;
        }
        return {first, last};
    }
    // The same scan down column x, over rows 90 to 149, with the end again one past the last
    // matching row.
    static std::pair<int, int> down(int x, uint32_t colour) {
        const platform::simulation::Screenshot picture = RunningFrontEnd::picture();
        int first = -1;
        int last = -1;
        for (int y = kY - 10; y < kY + kHeight + 10; ++y) {
            if (picture.at(x, y) != colour) continue;
            if (first < 0) first = y;
            last = y + 1;
        }
        return {first, last};
    }
};

TEST_F(BarText, AFreshBarIsFullOfAHundredAndTakesNoInput) {
    {
        const FeTypeEntry* entry = FEOBJ_findtype(FeType::Bar);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->create, nullptr);
        // Made straight from the type's entry, so these are the values that creation alone gives,
        // with no layout keys applied.
        FEObject* made = entry->create();
        ASSERT_NE(made, nullptr);
        const auto* created = objectAs<BarObject>(made);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->drawMode, 9U) << "as created, before any layout key";
        EXPECT_EQ(created->shapeId, 0U) << "no picture to stretch";
        EXPECT_EQ(created->maximum, 100);
        EXPECT_EQ(created->value, 100);
        EXPECT_FALSE(created->flags.has(FeFlag::Hilitable));
        // Only the destructor is run here; the call does not itself give back the storage that
        // create supplied.
        made->~FEObject();
    }
    const BarObject& bar = openBar("FNAME=art.fsh|SHAPEID=RED|SCALABLE=1");
    EXPECT_EQ(bar.maximum, 100);
    EXPECT_EQ(bar.value, 100);
    EXPECT_EQ(bar.growth, BarGrowth::Rightwards);
    EXPECT_FALSE(bar.flags.has(FeFlag::Hilitable));
    EXPECT_FALSE(bar.flags.has(FeFlag::Sounds));
    // The scaling bit is masked out because this bar is opened with SCALABLE=1; what remains must
    // be the keyed bit and nothing else.
    EXPECT_EQ(bar.drawMode & ~kFeDrawScaled, kFeDrawKeyed);
}

// The rows share one bar and build on each other, so their order matters. The first addition
// starts from the stored -5 and gives 20, the next reaches 90 and is held at 80, and the last
// would reach -20 and stops at 0.
TEST_F(BarText, AValueIsHeldAtTheMaximumAndOnlyAnAdditionStopsAtZero) {
    BarObject& bar = openBar("FNAME=art.fsh|SHAPEID=RED|SCALABLE=1|MAXVALUE=80");
    const FeBar handle(*screen, "BAR1");
    const struct {
        const char* name;
        void (*act)(const FeBar&);
        int32_t value;
    } cases[] = {
        {"a value inside", [](const FeBar& b) { b.setValue(30); }, 30},
        {"the maximum", [](const FeBar& b) { b.setValue(80); }, 80},
        {"above the maximum stores the maximum", [](const FeBar& b) { b.setValue(81); }, 80},
        {"a negative value is stored as it is", [](const FeBar& b) { b.setValue(-5); }, -5},
        {"an addition", [](const FeBar& b) { b.add(25); }, 20},
        {"an addition past the maximum", [](const FeBar& b) { b.add(70); }, 80},
        {"a subtraction below zero", [](const FeBar& b) { b.add(-100); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(handle);
        EXPECT_EQ(bar.value, c.value);
    }
}

TEST_F(BarText, AScaledBarFillsItsShareOfTheBoxInItsDirection) {
    const struct {
        const char* name;
        const char* direction;
        int32_t value;
        int x0, x1, y0, y1;  // the filled part
    } cases[] = {
        {"rightwards from the left, half", "DIRECTION=0", 50, 100, 200, 100, 140},
        {"leftwards from the right, half", "DIRECTION=1", 50, 200, 300, 100, 140},
        {"upwards from the bottom, half", "DIRECTION=2", 50, 100, 300, 120, 140},
        {"downwards from the top, half", "DIRECTION=3", 50, 100, 300, 100, 120},
        // At a quarter a fill started from the wrong edge no longer covers the same box.
        {"leftwards from the right, a quarter", "DIRECTION=1", 25, 250, 300, 100, 140},
        {"upwards from the bottom, a quarter", "DIRECTION=2", 25, 100, 300, 130, 140},
        {"downwards from the top, a quarter", "DIRECTION=3", 25, 100, 300, 100, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bar for each row, since the direction is given as a layout key. For a value of
        // 25 leftwards the fill is 200 x 25 / 100 = 50 wide, so it runs from 300 - 50 = 250 to
        // 300.
        const BarObject& bar = openBar(std::string("FNAME=art.fsh|SHAPEID=RED|SCALABLE=1|") + c.direction);
        setValue(c.value);
        const FeRect filled = bar.filledPart();
        EXPECT_EQ(filled.x0, c.x0);
        EXPECT_EQ(filled.x1, c.x1);
        EXPECT_EQ(filled.y0, c.y0);
        EXPECT_EQ(filled.y1, c.y1);
        // Both scans go through the middle of the expected fill, so they cross it whichever edge
        // it grows from. The rectangle must match exactly, while the drawn edges may be a pixel
        // off.
        const auto [left, right] = across((c.y0 + c.y1) / 2, kArtRed);
        EXPECT_NEAR(left, c.x0, 1);
        EXPECT_NEAR(right, c.x1, 1);
        const auto [top, bottom] = down((c.x0 + c.x1) / 2, kArtRed);
        EXPECT_NEAR(top, c.y0, 1);
        EXPECT_NEAR(bottom, c.y1, 1);
    }
}

TEST_F(BarText, AScaledBarAtZeroFillsNothingAndAtTheMaximumEverything) {
    const BarObject& bar = openBar("FNAME=art.fsh|SHAPEID=RED|SCALABLE=1");
    setValue(0);
    EXPECT_EQ(bar.filledPart().x1 - bar.filledPart().x0, 0);
    setValue(100);
    EXPECT_EQ(bar.filledPart().x1 - bar.filledPart().x0, kWidth);
    setValue(1);
    EXPECT_EQ(bar.filledPart().x1 - bar.filledPart().x0, 2) << "1 x 200 / 100";
}

// Ten pictures of widths 4, 8 ... 40: the value chooses picture value x 10 / maximum - 1, at least 0.
TEST_F(BarText, TenPicturesAreChosenByTheValue) {
    std::vector<PlainShape> shapes;
    // Each width occurs once, so the measured width alone tells which picture was chosen.
    for (int i = 0; i < 10; ++i) shapes.push_back({"P" + std::to_string(i) + "  ", 4 * (i + 1), 10, kArtWhite});
    writeArt("global/steps.fsh", plainShapeFile(shapes));
    // No SHAPEID is given, and the bar takes all ten pictures of the file.
    const BarObject& bar = openBar("FNAME=steps.fsh");
    ASSERT_EQ(bar.pictures.size(), 10U);
    const struct {
        const char* name;
        int32_t value;
        int picture;
    } cases[] = {
        {"zero shows the first", 0, 0}, {"9 shows the first", 9, 0},    {"10 shows the first", 10, 0},
        {"19 shows the first", 19, 0},  {"20 shows the second", 20, 1}, {"55 shows the fifth", 55, 4},
        {"99 shows the ninth", 99, 8},  {"100 shows the last", 100, 9}, {"a negative value shows the first", -5, 0},
    };
    // The division drops the remainder: 55 x 10 / 100 is 5, less 1 is index 4, a picture 20 wide.
    // For 9 it gives 0 - 1 = -1, which is raised to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setValue(c.value);
        EXPECT_EQ(bar.filledPart().x1 - bar.filledPart().x0, 4 * (c.picture + 1));
        const auto [left, right] = across(kY + 5, kArtWhite);
        EXPECT_EQ(left, kX) << "at the bar's corner";
        EXPECT_EQ(right, kX + 4 * (c.picture + 1)) << "at its own size";
        // Column kX + 1 lies inside even the narrowest picture, 4 wide. Ending at 10 rows rather
        // than the box's 40 shows that the picture is not stretched.
        EXPECT_EQ(down(kX + 1, kArtWhite).second, kY + 10) << "its own height";
    }
}

// Three pictures of widths 20, 40 and 60: the first stretched to the chosen one's width and the box's height.
TEST_F(BarText, FewerPicturesStretchTheFirstToTheChosenSize) {
    writeArt("global/sizes.fsh",
             plainShapeFile({{"Q0  ", 20, 10, kArtRed}, {"Q1  ", 40, 10, kArtGreen}, {"Q2  ", 60, 10, kArtWhite}}));
    const BarObject& bar = openBar("FNAME=sizes.fsh");
    ASSERT_EQ(bar.pictures.size(), 3U);
    const struct {
        const char* name;
        int32_t value;
        int width;
    } cases[] = {{"33 chooses the first", 33, 20},
                 {"34 still the first", 34, 20},
                 {"67 the second", 67, 40},
                 {"100 the third", 100, 60}};
    // With three pictures, 67 x 3 / 100 is 2, less 1 is index 1, so the width is 40; 34 gives 1 -
    // 1 = 0 and keeps the width of 20.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setValue(c.value);
        // Row kY + 20 is below the pictures' own height of 10, so red is found there only if the
        // first picture has been stretched downwards.
        const auto [left, right] = across(kY + 20, kArtRed);
        EXPECT_NEAR(left, kX, 1);
        EXPECT_NEAR(right, kX + c.width, 1);
        EXPECT_EQ(across(kY + 20, kArtGreen).first, -1) << "only the first picture is drawn";
        EXPECT_NEAR(down(kX + 5, kArtRed).second, kY + kHeight, 1) << "over the box's height";
    }
}

TEST_F(BarText, TheFlipValueSetsTheDrawModesFlips) {
    const struct {
        const char* flip;
        uint32_t bits;
    } cases[] = {{"FLIPHV=0", 0},
                 {"FLIPHV=1", kFeDrawFlipX},
                 {"FLIPHV=2", kFeDrawFlipY},
                 {"FLIPHV=3", kFeDrawFlipX | kFeDrawFlipY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flip);
        const BarObject& bar = openBar(std::string("FNAME=art.fsh|SHAPEID=RED|SCALABLE=1|") + c.flip);
        // Only the two flip bits are compared, so the other draw mode bits of a scaled bar do not
        // matter here.
        EXPECT_EQ(bar.drawMode & (kFeDrawFlipX | kFeDrawFlipY), c.bits);
    }
}

TEST_F(BarText, ABarWithoutItsPictureDrawsNothing) {
    const BarObject& bar = openBar("FNAME=art.fsh|SHAPEID=NONE|SCALABLE=1");
    frames();
    // Either an empty list or an empty first entry counts as having no picture; the first test
    // also keeps the index from being used on an empty list.
    EXPECT_TRUE(bar.pictures.empty() || !bar.pictures[0]);
    EXPECT_EQ(across(kY + 20, kArtRed).first, -1);
}

}  // namespace
