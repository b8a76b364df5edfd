#include <gtest/gtest.h>

#include "game/fe/core/palette_block.h"
#include "lib/cmn/gfx/clut.h"
#include "tests/support/drawing.h"

namespace {

// Worked by hand from an entry of (200, 100, 50) and a colour of (100, 200, 255), half way: each channel moves by the
// share of its distance, rounded toward zero whichever way it moves, and is then weighed by the entry's alpha.
TEST(PictureColours, FadeAndTintByTheirSharesRoundedTowardZero) {
    const struct {
        const char* name;
        void (FePalette::*change)(uint32_t, int32_t);
        uint32_t alpha;
        uint32_t result;
    } cases[] = {
        {"fade", &FePalette::fadeTowards, 0xFF, 0xFF959597},
        {"tint", &FePalette::tintWith, 0xFF, 0xFF8A5831},
        {"fade at half alpha", &FePalette::fadeTowards, 0x80, 0x804B4B4C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestShape shape(ShapeType::Indexed8, 1, 1, {0});
        shape.withTable(ShapeType::ClutArgb, {c.alpha << 24 | 0xC86432});
        std::optional<FePalette> palette = FePalette::of(shape.shape());
        ASSERT_TRUE(palette);
        ((*palette).*c.change)(0x64C8FF, 128);
        palette->copyTo(shape.shape());
        ArgbPalette buffer;
        EXPECT_EQ(getclutptr(&shape.shape(), buffer)[0], c.result);
    }
}

// An entry can be set up to the last of the table; an index past it, or below nought, changes nothing.
TEST(PictureColours, AnEntryIsSetUpToTheLastOfTheTable) {
    TestShape shape(ShapeType::Indexed8, 1, 1, {0});
    shape.withTable(ShapeType::ClutArgb, {0xFF000000, 0xFF000000});
    std::optional<FePalette> palette = FePalette::of(shape.shape());
    ASSERT_TRUE(palette);
    palette->setEntry(1, 0xFF123456);
    palette->setEntry(2, 0xFFFFFFFF);
    palette->setEntry(-1, 0xFFFFFFFF);
    palette->copyTo(shape.shape());
    ArgbPalette buffer;
    const ArgbPalette& entries = getclutptr(&shape.shape(), buffer);
    EXPECT_EQ(entries[0], 0xFF000000u);
    EXPECT_EQ(entries[1], 0xFF123456u);
}

// Only four- and eight-bit shapes carry a palette that a picture works on; a table beside any other shape is left
// alone.
TEST(PictureColours, OnlyIndexedShapesGiveAPalette) {
    const struct {
        const char* name;
        ShapeType type;
        bool hasPalette;
    } cases[] = {
        {"four-bit", ShapeType::Indexed4, true},
        {"eight-bit", ShapeType::Indexed8, true},
        {"true colour", ShapeType::Argb8888, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestShape shape(c.type, 1, 1, {0});
        shape.withTable(ShapeType::ClutArgb, {0xFF000000});
        EXPECT_EQ(FePalette::of(shape.shape()).has_value(), c.hasPalette);
    }
}

}  // namespace
