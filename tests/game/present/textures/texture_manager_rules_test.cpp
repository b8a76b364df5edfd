// The texture manager on a 3D card as its rules give it: slot defaults and formats by depth and kind, where a
// sub-image lands on the page and the texel centres its corners get, halved slots, lookups with blanks, the states in
// which layout and upload act, and the numbers after a keyword in a shape's comment.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "game/present/textures/texture_animation.h"
#include "game/present/textures/texture_manager.h"
#include "game/present/textures/texture_tables.h"
#include "tests/support/drawing.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

// Starts a scene on a 3D card for each test and keeps the shapes that the tests register, so that
// they are still there when a slot is laid out and uploaded.
class TextureManagerRules : public SceneTest {
protected:
    void SetUp() override { startScene(CardType::Direct3D); }

    // Makes a shape whose stored position is its place on the slot's page. The position decides
    // which cell the shape falls in and where its corners lie inside that cell.
    ShapeRecord& shapeAt(int width, int height, int x, int y) {
        TestShape& shape = shapes_.emplace_back(ShapeType::Rgb565, width, height, PixelValues{0xF800});
        shape.shape().setPosition(x, y);
        return shape.shape();
    }

    // Takes the values in corner order 0 to 3, as the entry stores them.
    static void expectCorners(const TextureEntry& entry, std::array<float, 4> u, std::array<float, 4> v) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(entry.corners.u[c], u[c]) << "u of corner " << c;
            EXPECT_FLOAT_EQ(entry.corners.v[c], v[c]) << "v of corner " << c;
        }
    }

private:
    // A list, because shapeAt() hands out references: adding to a list leaves earlier elements
    // where they are, while a growing vector would move them.
    std::list<TestShape> shapes_;
};

TEST_F(TextureManagerRules, SlotsTakeTheirCellSizeAndFormatFromTheirOptions) {
    struct Row {
        const char* name;
        TextureSlotOptions options;
        int width, height;
        PixelFormatCode format;
    };
    // A width or height of zero or less discards both sizes: width 0 with height 64 gives 256 x
    // 256, not 256 x 64.
    const std::vector<Row> rows = {
        {"no width: 256 x 256, 16-bit opaque is 565",
         {.width = 0, .height = 64, .bits = 16},
         256,
         256,
         PixelFormatCode::Rgb565},
        {"no height: 256 x 256", {.width = 64, .height = -1, .bits = 16}, 256, 256, PixelFormatCode::Rgb565},
        {"16-bit with alpha is 4444",
         {.width = 64, .height = 32, .alpha = true, .bits = 16},
         64,
         32,
         PixelFormatCode::Argb4444},
        {"8-bit with alpha becomes 16-bit 4444",
         {.width = 64, .height = 64, .alpha = true, .bits = 8},
         64,
         64,
         PixelFormatCode::Argb4444},
        {"15-bit is 1555", {.width = 32, .height = 32, .bits = 15}, 32, 32, PixelFormatCode::Argb1555},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t slot = R3DTEX_create(row.name, row.options);
        // Layout fails for a group without a sub-image, so each slot gets a small one first.
        R3DTEX_addshape(slot, 0, "pict", shapeAt(8, 8, 0, 0));
        ASSERT_TRUE(R3DTEX_layout(slot, 0));
        const TextureSlot& made = texturetables.slots[slot];
        EXPECT_EQ(made.cellWidth(), row.width);
        EXPECT_EQ(made.cellHeight(), row.height);
        EXPECT_EQ(made.format, row.format);
        // None of these formats is an indexed one, so no slot has a colour table format.
        EXPECT_EQ(made.clutFormat, ClutFormat::None);
        EXPECT_EQ(made.state, TextureSlotState::LaidOut);
    }
}

// A 16-bit slot takes a 16-bit palette; a slot that does not exist is left alone.
TEST_F(TextureManagerRules, ASixteenBitPaletteGoesOnlyToASlotThatExists) {
    const ArgbPalette palette{};
    const int32_t wide = R3DTEX_create("wide", {.width = 32, .height = 32, .bits = 16});
    R3DTEX_setpalette16(kNoTextureSlot, &palette);
    // The slot count is the first number past the existing slots, so this tries the upper limit.
    R3DTEX_setpalette16(texturetables.slotCount, &palette);
    EXPECT_EQ(texturetables.slots[wide].palette16, nullptr);
    R3DTEX_setpalette16(wide, &palette);
    // The slot keeps the address and not a copy, so the palette has to live as long as the slot
    // may use it.
    EXPECT_EQ(texturetables.slots[wide].palette16, &palette);
}

TEST_F(TextureManagerRules, ARegisteredSubImageStartsWithWholeTextureCorners) {
    const int32_t slot = R3DTEX_create("plain", {.bits = 16});
    TextureEntry* entry = R3DTEX_addshape(slot, 3, "ball", shapeAt(16, 16, 40, -5));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->slot, slot);
    EXPECT_EQ(entry->group, 3);
    EXPECT_EQ(entry->x, 40);
    EXPECT_EQ(entry->y, -5) << "the position fields are signed";
    EXPECT_EQ(entry->texture, nullptr);
    // Until the slot is laid out and uploaded, corner 0 is (0, 0) and corner 2 is (1, 1).
    // Afterwards corner 0 is the bottom right one, so the two orders must not be mixed.
    expectCorners(*entry, {0, 1, 1, 0}, {0, 0, 1, 1});
}

TEST_F(TextureManagerRules, SubImagesShareTheirCellsTextureAndGetTexelCentres) {
    const int32_t slot = R3DTEX_create("page", {.width = 256, .height = 256, .bits = 16});
    // The page is cut into cells of 256 texels. x 40 and x 100 fall in cell 0, and x 300 falls in
    // cell 1 at 300 - 256 = 44.
    TextureEntry* first = R3DTEX_addshape(slot, 0, "aaaa", shapeAt(32, 16, 40, 8));
    TextureEntry* second = R3DTEX_addshape(slot, 0, "bbbb", shapeAt(8, 8, 100, 100));
    TextureEntry* beside = R3DTEX_addshape(slot, 0, "cccc", shapeAt(8, 4, 300, 0));
    ASSERT_TRUE(R3DTEX_layout(slot, 0));
    R3DTEX_upload(slot, 0);
    ASSERT_NE(first->texture, nullptr);
    EXPECT_EQ(second->texture, first->texture) << "the same 256-texel cell";
    EXPECT_NE(beside->texture, first->texture) << "x 300 is the next cell";
    EXPECT_EQ(beside->texture, R3DTEX_handle(slot, 1)) << "cell 1 of row 0";
    EXPECT_EQ(first->texture, R3DTEX_handle(slot, 0));
    // Corners 0..3: (uR, vB), (uL, vB), (uL, vT), (uR, vT).
    const float uL = 40.5f / 256, uR = 71.5f / 256, vT = 8.5f / 256, vB = 23.5f / 256;
    expectCorners(*first, {uR, uL, uL, uR}, {vB, vB, vT, vT});
    const float bL = 44.5f / 256, bR = 51.5f / 256, bT = 0.5f / 256, bB = 3.5f / 256;
    expectCorners(*beside, {bR, bL, bL, bR}, {bB, bB, bT, bT});
}

TEST_F(TextureManagerRules, AHalvedSlotStoresEverythingAtHalfSize) {
    // Cell, position and size are all halved together, so the sub-image stays in the same cell:
    // 130 / 128 and 65 / 64 both give cell 1.
    const int32_t slot = R3DTEX_create("half", {.width = 128, .height = 128, .bits = 16, .halve = true});
    TextureEntry* entry = R3DTEX_addshape(slot, 0, "half", shapeAt(64, 32, 130, 0));
    ASSERT_TRUE(R3DTEX_layout(slot, 0));
    R3DTEX_upload(slot, 0);
    EXPECT_EQ(texturetables.slots[slot].cellWidth(), 64);
    EXPECT_EQ(entry->texture, R3DTEX_handle(slot, 1)) << "halved x 65 is in cell 1";
    EXPECT_EQ(R3DTEX_handle(slot, 0), nullptr) << "cell 0 holds nothing";
    // 32 x 16 texels at (1, 0) of a 64-texel cell.
    const float uL = 1.5f / 64, uR = 32.5f / 64, vT = 0.5f / 64, vB = 15.5f / 64;
    expectCorners(*entry, {uR, uL, uL, uR}, {vB, vB, vT, vT});
}

TEST_F(TextureManagerRules, LayoutAndUploadActOnlyWhereTheRulesLetThem) {
    const int32_t slot = R3DTEX_create("states", {.width = 64, .height = 64, .bits = 16});
    TextureEntry* entry = R3DTEX_addshape(slot, 1, "stat", shapeAt(8, 8, 0, 0));
    // Upload before layout does nothing, which is why the texture stays null and the corners keep
    // their first values.
    R3DTEX_upload(slot, 1);
    EXPECT_EQ(entry->texture, nullptr) << "a new slot is not uploaded";
    expectCorners(*entry, {0, 1, 1, 0}, {0, 0, 1, 1});
    EXPECT_FALSE(R3DTEX_layout(slot, 0)) << "no sub-image of group 0";
    EXPECT_FALSE(R3DTEX_layout(slot + 1, 1)) << "no such slot";
    EXPECT_FALSE(R3DTEX_layout(-1, 1)) << "no such slot";
    // The three refused layouts have left the slot as it was, so the proper one below can still
    // succeed.
    EXPECT_EQ(texturetables.slots[slot].state, TextureSlotState::New);
    EXPECT_TRUE(R3DTEX_layout(slot, 1));
    R3DTEX_upload(slot, 1);
    EXPECT_NE(entry->texture, nullptr);
}

TEST_F(TextureManagerRules, LookupsGoByNameAndSlotInRegistrationOrder) {
    const int32_t one = R3DTEX_create("slot one", {.bits = 16});
    const int32_t two = R3DTEX_create("slot two", {.bits = 16});
    // A name that is taken does not give back the old slot: a new one is made, and a search by
    // name does not reach it while the first exists.
    const int32_t again = R3DTEX_create("slot one", {.bits = 16});
    EXPECT_EQ(R3DTEX_findslot("slot one"), one) << "the first of that name";
    EXPECT_EQ(again, 2);
    EXPECT_EQ(R3DTEX_findslot("slot six"), -1);

    // The length is given because the name holds zero bytes; without it the string would end after
    // "ab".
    TextureEntry* inOne = R3DTEX_addshape(one, 0, std::string("ab\0\0", 4), shapeAt(8, 8, 0, 0));
    TextureEntry* inTwo = R3DTEX_addshape(two, 0, std::string("ab\0\0", 4), shapeAt(8, 8, 8, 0));
    TextureEntry* later = R3DTEX_addshape(two, 0, "abcd", shapeAt(8, 8, 16, 0));
    // Listed in the reverse of their creation, to show that the order of registration decides and
    // not the order of this list.
    const std::array<int32_t, 2> both = {two, one};
    EXPECT_EQ(R3DTEX_find("ab  ", both), inOne) << "blanks stand for zero bytes; the first registered wins";
    EXPECT_EQ(R3DTEX_find("ab  ", two), inTwo) << "only the listed slots";
    EXPECT_EQ(R3DTEX_find("abcd", one), nullptr);
    EXPECT_EQ(R3DTEX_find("abcd", both), later);
}

// No value means that the keyword or the whole comment is absent; an empty list means that the
// keyword is there without numbers.
struct NumbersRow {
    const char* name;
    std::string comment;  // empty: no comment at all
    std::optional<std::vector<int32_t>> numbers;
};

TEST_F(TextureManagerRules, TheNumbersAfterAKeywordInAComment) {
    // A comma ends a number and a carriage return ends the reading, so the second TANIM is not
    // reached. Skipped characters do not end a number: in "a1b2,c3" the 1 and the 2 join to 12.
    // Numbers after the fifth are dropped without an error.
    const std::vector<NumbersRow> rows = {
        {"three numbers to the carriage return", "TANIM 3, 1,10\r\nTANIM 9", std::vector<int32_t>{3, 1, 10}},
        {"found inside other text", "xxTANIM7", std::vector<int32_t>{7}},
        {"no numbers", "TANIM", std::vector<int32_t>{}},
        {"at most five", "TANIM 1,2,3,4,5,6,7", std::vector<int32_t>{1, 2, 3, 4, 5}},
        {"other characters are skipped", "TANIM a1b2,c3", std::vector<int32_t>{12, 3}},
        {"a trailing comma adds nothing", "TANIM 4,", std::vector<int32_t>{4}},
        {"another keyword", "TRANS", std::nullopt},
        {"no comment", "", std::nullopt},
    };
    for (const NumbersRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A 4 x 4 565 shape, with a comment block behind its pixels when there is a comment.
        constexpr size_t kPixels = kShapeHeaderSize + 4 * 4 * 2;
        // Room for the shape, a second header and the text. The extra byte and the zero fill end
        // the text with a zero.
        std::vector<uint8_t> bytes(kPixels + kShapeHeaderSize + row.comment.size() + 1, 0);
        ShapeRecord& shape = ShapeRecord::placeAt(bytes.data(), ShapeType::Rgb565, 4, 4);
        if (!row.comment.empty()) {
            // The offset counts from the start of the shape, which is also the start of the
            // buffer, so the same number finds the comment block in both.
            shape.setNextOffset(static_cast<int32_t>(kPixels));
            bytes[kPixels] = static_cast<uint8_t>(ShapeType::Comment);
            std::memcpy(bytes.data() + kPixels + 8, row.comment.data(), row.comment.size());  // text 8 bytes in
            ASSERT_NE(getshapecomment(shape), nullptr) << "the comment is attached";
            EXPECT_EQ(std::string(getshapecomment(shape)), row.comment);
        }
        const std::optional<ShapeNumbers> got = R3DTEX_shapenumbers(shape, "TANIM");
        EXPECT_EQ(got.has_value(), row.numbers.has_value());
        if (got && row.numbers) {
            // The counts must agree before the loop, which takes its length from the result and
            // reads the expected list with it.
            ASSERT_EQ(got->count, static_cast<int32_t>(row.numbers->size()));
            for (int i = 0; i < got->count; ++i) EXPECT_EQ(got->values[i], (*row.numbers)[i]);
        }
    }
}

}  // namespace
