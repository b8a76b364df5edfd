// Texture slots beyond the plain create, add, lay out and upload: cells of a shape file, palettes and variants, the
// first texture, lending textures to the fades, clones and what objects do with them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/present/textures/texture_binding.h"
#include "lib/cmn/gfx/convert.h"
#include "tests/support/drawing.h"
#include "tests/support/scene/scene_fixture.h"
#include "tests/support/shape_file.h"

namespace {

struct Upload {
    int32_t slot;
    int32_t group;
    bool operator==(const Upload&) const = default;
};

// The log is shared by all the tests here, because recordUpload is a plain function with no
// fixture to write to. Its entries stand in call order, and the tests compare both order and
// count.
std::vector<Upload> uploads;

// Installed with R3DTEX_setprebuild, so a record appears when a hooked slot starts an upload. A
// slot without the hook uploads unseen, so an empty log speaks only for the hooked slots.
void recordUpload(int32_t slot, int32_t group) {
    uploads.push_back({slot, group});
}

struct PlacedShape {
    std::string name;
    int x;
    int y;
};

// A shape file of 16 x 16 shapes at their page positions.
Bytes placedShapeFile(const std::vector<PlacedShape>& placed) {
    // The shapes are owned here and die when the function returns, so the returned bytes are what
    // callers have to keep.
    std::vector<TestShape> shapes;
    for (const PlacedShape& p : placed) {
        shapes.emplace_back(ShapeType::Indexed8, 16, 16, PixelValues{1});
        shapes.back().shape().setPosition(p.x, p.y);
    }
    // The addresses are taken in a second loop, after the last emplace_back. Taken in the first,
    // they would dangle as soon as the vector grew and moved its elements.
    std::vector<std::pair<std::string, const TestShape*>> named;
    for (size_t i = 0; i < placed.size(); ++i) named.emplace_back(placed[i].name, &shapes[i]);
    return testShapeFile(named);
}

// Slots are given the addresses of these palettes, and the tests compare addresses, not colours.
// They live at namespace scope, so no slot is left holding a pointer to a palette that has gone
// out of scope.
const ArgbPalette kOwnPalette{0xFF102030};
const ArgbPalette kFirstVariant{0xFF405060};
const ArgbPalette kSecondVariant{0xFF708090};

class TextureSlotRules : public SceneTest {
protected:
    // Runs after construction, so the virtual card() already reaches a derived fixture's choice.
    // The log is emptied first so that records of an earlier test cannot leak into this one.
    void SetUp() override {
        uploads.clear();
        startScene(card());
    }
    virtual CardType card() const { return CardType::Direct3D; }

    // The bytes go into files_ before the ShapeFile is made from them, so the result stays usable
    // for the rest of the test. A null file is reported with EXPECT_NE and still returned, since
    // gtest's fatal ASSERT forms work only in functions that return void.
    ShapeFile* shapeFile(const std::vector<PlacedShape>& placed) {
        Bytes& bytes = files_.emplace_back(placedShapeFile(placed));
        ShapeFile* file = asShapeFile(bytes);
        EXPECT_NE(file, nullptr);
        return file;
    }

    // A laid-out and uploaded slot with one plain shape at each place.
    int32_t slotOf(std::string_view name, std::vector<std::pair<std::string, ScreenPoint>> shapes,
                   const TextureSlotOptions& options = {}) {
        const int32_t slot = R3DTEX_create(name, options);
        for (const auto& [shapeName, place] : shapes) R3DTEX_addshape(slot, 0, shapeName, plain(16, place, Red));
        // Layout has to come before the upload, because uploading a slot that is not laid out does
        // nothing. Hooks that a test installs after slotOf returns do not see this first upload.
        EXPECT_TRUE(R3DTEX_layout(slot));
        R3DTEX_upload(slot);
        return slot;
    }

private:
    std::vector<Bytes> files_;
};

// Palettes belong to 8-bit slots. No card here keeps textures 8-bit, but the software path does, and its slots
// keep their palettes as the 3D path's do.
class PaletteSlotRules : public TextureSlotRules {
protected:
    // The base class starts the scene first, since the answer of R3D_usepaltex depends on the card
    // in use. If the check fails here, gtest skips the test body, so no palette test runs against
    // a setup that keeps no 8-bit slots.
    void SetUp() override {
        TextureSlotRules::SetUp();
        ASSERT_TRUE(R3D_usepaltex());
    }
    CardType card() const override { return CardType::Software; }
};

// A shape belongs to the cell that holds its position, x / 256 and y / 256 rounded down, whatever
// its size: one at x 255 is 16 wide and reaches into the next column, yet counts for column 0. In
// the three-cell case the cells are (0,0), (1,0) and (0,2). Halved, the positions become (0,0),
// (150,0) and (0,300), which fall in (0,0), (0,0) and (0,1), so two are left. Likewise 511 halves
// to 255 and stays in column 0, while 512 halves to 256 and starts column 1.
TEST_F(TextureSlotRules, CountCellsCountsDistinctCellsOfTheFile) {
    const struct {
        const char* name;
        std::vector<PlacedShape> shapes;
        bool halve;
        int32_t cells;
    } kCases[] = {
        {"two shapes in one cell", {{"AAAA", 0, 0}, {"BBBB", 100, 100}}, false, 1},
        {"the last column of a cell", {{"AAAA", 0, 0}, {"BBBB", 255, 0}}, false, 1},
        {"the first column of the next cell", {{"AAAA", 0, 0}, {"BBBB", 256, 0}}, false, 2},
        {"the next row of cells", {{"AAAA", 0, 0}, {"BBBB", 0, 256}}, false, 2},
        {"three cells", {{"AAAA", 0, 0}, {"BBBB", 300, 0}, {"CCCC", 0, 600}}, false, 3},
        // Reading: the count names its cells 256 x 256, where a slot's cells halve, so only the positions halve.
        {"halved, 300 is 150 and 600 is 300", {{"AAAA", 0, 0}, {"BBBB", 300, 0}, {"CCCC", 0, 600}}, true, 2},
        {"halved, 511 is still the first cell", {{"AAAA", 0, 0}, {"BBBB", 511, 0}}, true, 1},
        {"halved, 512 is the next", {{"AAAA", 0, 0}, {"BBBB", 512, 0}}, true, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DTEX_countcells(shapeFile(c.shapes), c.halve), c.cells);
    }
}

// Each shape lies in a different one of four cells: 300 / 256 puts BBBB in column 1, and CCCC at
// (10, 300) is in column 0, row 1. DDDD at (256, 256) sits exactly on the corner where column 1
// and row 1 begin.
TEST_F(TextureSlotRules, AddBankCellTakesOnlyTheShapesOfThatCell) {
    ShapeFile* file = shapeFile({{"AAAA", 0, 0}, {"BBBB", 300, 0}, {"CCCC", 10, 300}, {"DDDD", 256, 256}});
    const struct {
        const char* name;
        int32_t column, row;
        const char* registered;
    } kCases[] = {
        {"first cell", 0, 0, "AAAA"},
        {"second column", 1, 0, "BBBB"},
        {"second row", 0, 1, "CCCC"},
        {"second column of the second row", 1, 1, "DDDD"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts over, so that shapes registered by the case before cannot be found in
        // its place.
        R3DTEX_reset();
        const int32_t slot = R3DTEX_create("bankcell", {});
        R3DTEX_addbankcell(slot, 0, file, c.column, c.row);
        // All four names are looked up in each case, so a shape taken from a wrong cell fails the
        // test just as a missing one does.
        for (const char* name : {"AAAA", "BBBB", "CCCC", "DDDD"}) {
            SCOPED_TRACE(name);
            const TextureEntry* entry = R3DTEX_find(name, slot);
            EXPECT_EQ(entry != nullptr, std::string_view(name) == c.registered);
        }
    }
}

TEST_F(TextureSlotRules, PrebuildHookRunsAtTheStartOfEachUpload) {
    const int32_t slot = R3DTEX_create("hooked", {});
    R3DTEX_addshape(slot, 0, "AAAA", plain(16, {0, 0}, Red));
    // This shape is in group 3, so the later upload of that group has something of its own to
    // send.
    R3DTEX_addshape(slot, 3, "BBBB", plain(16, {300, 0}, Green));
    R3DTEX_setprebuild(slot, recordUpload);
    R3DTEX_upload(slot);
    EXPECT_TRUE(uploads.empty()) << "a slot that is not laid out is not uploaded";
    ASSERT_TRUE(R3DTEX_layout(slot));
    // Without a group argument the upload is of group 0, as the first expected record shows.
    R3DTEX_upload(slot);
    R3DTEX_upload(slot, 3);
    EXPECT_EQ(uploads, (std::vector<Upload>{{slot, 0}, {slot, 3}}));
}

TEST_F(PaletteSlotRules, SetPaletteByVariantOnEightBitSlotsOnly) {
    const int32_t eight = slotOf("eight", {{"EEEE", {0, 0}}});
    const int32_t sixteen = slotOf("sixteen", {{"SSSS", {0, 0}}}, {.bits = 16});
    // What a 16-bit slot answers before any palette is set is not assumed to be null. It is
    // remembered, and the later check asks only that it has not changed.
    const void* sixteenBefore = R3DTEX_findpalette("SSSS", sixteen);

    R3DTEX_setpalette(eight, &kOwnPalette, -1);
    // The variants are set after the slot's own palette, so the check below also shows that they
    // are kept apart from it and do not overwrite it.
    R3DTEX_setpalette(eight, &kFirstVariant, 0);
    R3DTEX_setpalette(eight, &kSecondVariant, 1);
    R3DTEX_setpalette(sixteen, &kOwnPalette, -1);

    EXPECT_EQ(R3DTEX_findpalette("EEEE", eight), &kOwnPalette) << "variant -1 is the slot's own palette";
    EXPECT_EQ(R3DTEX_findpalette("SSSS", sixteen), sixteenBefore) << "a 16-bit slot is left as it was";
}

TEST_F(PaletteSlotRules, FindPaletteTakesTheFirstEntryWithTheExactName) {
    const int32_t first = slotOf("first", {{"AAAA", {0, 0}}, {"AB", {32, 0}}});
    const int32_t second = slotOf("second", {{"AAAA", {0, 0}}, {"BBBB", {32, 0}}});
    // With no variant given, the palette becomes the slot's own, which is the one
    // R3DTEX_findpalette returns.
    R3DTEX_setpalette(first, &kOwnPalette);
    R3DTEX_setpalette(second, &kFirstVariant);
    const struct {
        const char* name;
        const char* shape;
        std::vector<int32_t> slots;
        const void* palette;
    } kCases[] = {
        {"the first registered wins", "AAAA", {first, second}, &kOwnPalette},
        {"only in the second slot", "BBBB", {first, second}, &kFirstVariant},
        {"the list leaves the first slot out", "AAAA", {second}, &kFirstVariant},
        {"not in the listed slots", "BBBB", {first}, nullptr},
        {"no such name", "ZZZZ", {first, second}, nullptr},
        {"a short name", "AB", {first}, &kOwnPalette},
        {"blanks are not the end of the name here", "AB  ", {first}, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DTEX_findpalette(c.shape, std::span<const int32_t>(c.slots)), c.palette);
    }
}

// Cell 0 is left empty on purpose. BBBB at x 300 falls in column 1 of the first row, which is cell
// 1, and CCCC lies a row further down, so the first handle has to skip the empty cell and stop
// before CCCC's.
TEST_F(TextureSlotRules, FirstHandleIsTheFirstFilledCellOfALaidOutSlot) {
    const int32_t slot = slotOf("firsthand", {{"BBBB", {300, 0}}, {"CCCC", {0, 300}}});
    EXPECT_EQ(R3DTEX_handle(slot, 0), nullptr);
    ASSERT_NE(R3DTEX_handle(slot, 1), nullptr);
    EXPECT_EQ(R3DTEX_firsthandle(slot), R3DTEX_handle(slot, 1));

    const int32_t notLaidOut = R3DTEX_create("bare", {});
    R3DTEX_addshape(notLaidOut, 0, "DDDD", plain(16, {0, 0}, Red));
    EXPECT_EQ(R3DTEX_firsthandle(notLaidOut), nullptr);
}

// The index runs on across slots and counts only cells that match. For 256 x 256 Rgb565, the first
// slot's two cells are 0 and 1. The smaller and alpha slots are passed over without using up a
// number, so the third slot's cell is 2, and 3 finds nothing.
TEST_F(TextureSlotRules, BorrowCountsFilledCellsOfTheSizeAndFormatInSlotOrder) {
    const TextureSlotOptions opaque16{.bits = 16};
    const int32_t first = slotOf("first", {{"AAAA", {0, 0}}, {"BBBB", {300, 0}}}, opaque16);
    const int32_t smaller = slotOf("smaller", {{"CCCC", {0, 0}}}, {.width = 128, .height = 128, .bits = 16});
    const int32_t alpha = slotOf("alpha", {{"DDDD", {0, 0}}}, {.alpha = true, .bits = 16});
    const int32_t third = slotOf("third", {{"EEEE", {0, 0}}}, opaque16);
    // The expected handles are read here, before the first borrow, so they are the textures as the
    // slots held them before any lending.
    const struct {
        const char* name;
        int32_t width, height;
        PixelFormatCode format;
        int32_t index;
        DriverTexture* texture;
    } kCases[] = {
        {"first cell of the first slot", 256, 256, PixelFormatCode::Rgb565, 0, R3DTEX_handle(first, 0)},
        {"its second cell", 256, 256, PixelFormatCode::Rgb565, 1, R3DTEX_handle(first, 1)},
        {"the next slot of that size and format", 256, 256, PixelFormatCode::Rgb565, 2, R3DTEX_handle(third, 0)},
        {"not so many", 256, 256, PixelFormatCode::Rgb565, 3, nullptr},
        {"the smaller cells", 128, 128, PixelFormatCode::Rgb565, 0, R3DTEX_handle(smaller, 0)},
        {"alpha slots are 4444", 256, 256, PixelFormatCode::Argb4444, 0, R3DTEX_handle(alpha, 0)},
        {"no slot of a size", 64, 64, PixelFormatCode::Rgb565, 0, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R3DTEX_borrow(c.width, c.height, c.format, c.index), c.texture);
    }
    // Lending leaves the texture in its slot. This also rules out that the first case passed
    // merely because both sides were null.
    EXPECT_NE(R3DTEX_handle(first, 0), nullptr);
}

TEST_F(TextureSlotRules, RestoreUploadsOnlyBorrowedSlotsOnce) {
    const TextureSlotOptions opaque16{.bits = 16};
    const int32_t lent = slotOf("lent", {{"AAAA", {0, 0}}}, opaque16);
    // The cells are 128 x 128, so a request for 256 x 256 cannot pick this slot. It has the same
    // hook as the lent one, so a needless upload of it would show in the log.
    const int32_t kept = slotOf("kept", {{"BBBB", {0, 0}}}, {.width = 128, .height = 128, .bits = 16});
    R3DTEX_setprebuild(lent, recordUpload);
    R3DTEX_setprebuild(kept, recordUpload);

    R3DTEX_restoreborrowed();
    EXPECT_TRUE(uploads.empty()) << "nothing was lent";

    ASSERT_EQ(R3DTEX_borrow(256, 256, PixelFormatCode::Rgb565, 0), R3DTEX_handle(lent, 0));
    R3DTEX_restoreborrowed();
    EXPECT_EQ(uploads, (std::vector<Upload>{{lent, 0}}));

    uploads.clear();
    R3DTEX_restoreborrowed();
    EXPECT_TRUE(uploads.empty()) << "the mark is cleared by the upload";
}

// A clone counts as a slot of its own when borrowing: index 0 is the source's cell and index 1 the
// clone's. Restoring the source by mistake would show up too, although it has no hook, because
// uploading a source uploads its clones again.
TEST_F(TextureSlotRules, RestoreLeavesABorrowedCloneAlone) {
    const int32_t source = slotOf("source", {{"AAAA", {0, 0}}}, {.bits = 16});
    const int32_t clone = R3DTEX_clone(source);
    ASSERT_NE(clone, kNoTextureSlot);
    R3DTEX_setprebuild(clone, recordUpload);
    ASSERT_EQ(R3DTEX_borrow(256, 256, PixelFormatCode::Rgb565, 1), R3DTEX_handle(clone, 0));
    R3DTEX_restoreborrowed();
    EXPECT_TRUE(uploads.empty());
}

TEST_F(TextureSlotRules, CloneHasItsOwnTexturesOverTheSourcesEntries) {
    const int32_t source = R3DTEX_create("kit", {});
    // At x 300 the shape falls in cell 1 and leaves cell 0 empty, so the test can tell whether the
    // clone takes over the same arrangement of cells.
    TextureEntry* entry = R3DTEX_addshape(source, 0, "SHRT", plain(16, {300, 0}, Red));
    R3DTEX_setprebuild(source, recordUpload);
    ASSERT_TRUE(R3DTEX_layout(source));
    R3DTEX_upload(source);
    DriverTexture* sourceTexture = R3DTEX_handle(source, 1);
    ASSERT_NE(sourceTexture, nullptr);
    // The upload writes the cell's texture into the entry. The clone's upload must not do the same
    // to this entry, or the source's users would draw with the clone's texture.
    ASSERT_EQ(entry->texture, sourceTexture);

    uploads.clear();
    const int32_t clone = R3DTEX_clone(source);
    ASSERT_NE(clone, kNoTextureSlot);
    EXPECT_NE(clone, source);
    EXPECT_EQ(uploads, (std::vector<Upload>{{clone, 0}})) << "laid out and uploaded at once, with the copied hook";
    ASSERT_NE(R3DTEX_handle(clone, 1), nullptr) << "the clone lays out the source's cells";
    EXPECT_NE(R3DTEX_handle(clone, 1), sourceTexture);
    EXPECT_EQ(R3DTEX_handle(clone, 0), nullptr);
    EXPECT_EQ(entry->texture, sourceTexture) << "the clone's upload leaves the source's entry alone";

    // The clone has no entries of its own, so the lookup returns a copy by value: the source's
    // entry with the clone's texture put in. The shape is still the source's.
    const std::optional<TextureEntry> cloned = R3DTEX_findforclone("SHRT", clone);
    ASSERT_TRUE(cloned.has_value());
    EXPECT_EQ(cloned->texture, R3DTEX_handle(clone, 1));
    EXPECT_EQ(cloned->shape, entry->shape);

    // Uploading the source uploads its clones again.
    R3DTEX_setprebuild(clone, recordUpload);
    uploads.clear();
    R3DTEX_upload(source);
    EXPECT_EQ(uploads, (std::vector<Upload>{{source, 0}, {clone, 0}}));
}

// An object with a plain picture, two team-colour variants of one picture, and a flat polygon.
ModelDescription referencesModel() {
    ModelNode node{.name = "refs", .vertices = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}};
    // Each texture gets one polygon over the same four vertices, so every reference in the object
    // is used by a polygon.
    for (int32_t texture = 0; texture < 4; ++texture) {
        node.polygons.push_back(
            {texture, {{0, 0, kModelUvOne}, {1, kModelUvOne, kModelUvOne}, {2, kModelUvOne, 0}, {3, 0, 0}}});
    }
    // The order here has to match ReferenceIndex, which the tests use to index object.textures.
    // "_kta" and "_ktb" have no pictures of their own: both find the shared shape "_kt@", and the
    // last letter picks the variant, a for 0 and b for 1.
    return {.textures = {{"PICT"}, {"_kta"}, {"_ktb"}, {"FLAT", DrawKind::Flat}}, .nodes = {node}};
}

enum ReferenceIndex { Picture, VariantA, VariantB, FlatColour };

// PICT fills cell 0 and the shared "_kt@" at x 300 fills cell 1, so both variants must end up with
// the same texture. Rebinding swaps textures only: the shape pointer stays, and the flat reference
// still has no texture.
TEST_F(TextureSlotRules, RebindCloneTakesTheClonesTextures) {
    const int32_t source = slotOf("kit", {{"PICT", {0, 0}}, {"_kt@", {300, 0}}});
    PCOB& object = build(referencesModel());
    const std::array<int32_t, 2> variants = {0, 1};
    R3DTEX_bindobject(object, source, {.variants = variants});
    const TextureRef* refs = object.textures.data();
    ASSERT_EQ(refs[Picture].texture, R3DTEX_handle(source, 0));
    ASSERT_EQ(refs[VariantA].texture, R3DTEX_handle(source, 1));
    const ShapeRecord* pictureShape = refs[Picture].shape;

    const int32_t clone = R3DTEX_clone(source);
    R3DTEX_rebindclone(object, clone);
    EXPECT_EQ(refs[Picture].texture, R3DTEX_handle(clone, 0));
    EXPECT_EQ(refs[VariantA].texture, R3DTEX_handle(clone, 1));
    EXPECT_EQ(refs[VariantB].texture, R3DTEX_handle(clone, 1));
    EXPECT_EQ(refs[Picture].shape, pictureShape);
    EXPECT_EQ(refs[FlatColour].texture, nullptr);

    // The source's own slot is accepted as well as a clone's, which is how an object is put back.
    R3DTEX_rebindclone(object, source);
    EXPECT_EQ(refs[Picture].texture, R3DTEX_handle(source, 0)) << "and back to the source's";
}

TEST_F(PaletteSlotRules, RefreshTakesTheSlotOrTheVariantPalette) {
    const int32_t slot = slotOf("kit", {{"PICT", {0, 0}}, {"_kt@", {300, 0}}});
    PCOB& object = build(referencesModel());
    const std::array<int32_t, 2> variants = {0, 1};
    R3DTEX_bindobject(object, slot, {.variants = variants});
    const TextureRef* refs = object.textures.data();
    ASSERT_EQ(refs[VariantA].variant, 0);
    ASSERT_EQ(refs[VariantB].variant, 1);

    // The palettes are set after the object was bound, so its references have to be refreshed to
    // take them up. PICT has no variant and takes the slot's own palette, the other two take the
    // one for their variant number, and the flat reference gets none.
    R3DTEX_setpalette(slot, &kOwnPalette, -1);
    R3DTEX_setpalette(slot, &kFirstVariant, 0);
    R3DTEX_setpalette(slot, &kSecondVariant, 1);
    R3DTEX_refreshpalettes(object);
    EXPECT_EQ(refs[Picture].palette, &kOwnPalette);
    EXPECT_EQ(refs[VariantA].palette, &kFirstVariant);
    EXPECT_EQ(refs[VariantB].palette, &kSecondVariant);
    EXPECT_EQ(refs[FlatColour].palette, nullptr);
}

TEST_F(TextureSlotRules, EnableSwitchesTheBoundTexturesOffAndOn) {
    const int32_t slot = slotOf("enable", {{"PICT", {0, 0}}, {"_kt@", {300, 0}}});
    PCOB& object = build(referencesModel());
    const std::array<int32_t, 2> variants = {0, 1};
    R3DTEX_bindobject(object, slot, {.variants = variants});
    const TextureRef* refs = object.textures.data();

    // Switching off clears the textures but must leave the references bound, since switching on
    // again is given only the object and has to find the same handles.
    R3DTEX_enable(object, false);
    for (const int index : {Picture, VariantA, VariantB, FlatColour}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(refs[index].texture, nullptr);
    }
    R3DTEX_enable(object, true);
    EXPECT_EQ(refs[Picture].texture, R3DTEX_handle(slot, 0));
    EXPECT_EQ(refs[VariantA].texture, R3DTEX_handle(slot, 1));
    EXPECT_EQ(refs[VariantB].texture, R3DTEX_handle(slot, 1));
    EXPECT_EQ(refs[FlatColour].texture, nullptr);
}

// Left empty because the test only compares its address and converts no rows.
void countingConverter(const uint8_t*, uint8_t*, int) {}

TEST_F(TextureSlotRules, SetConverterReplacesTheLibrarys565To4444Rows) {
    // Both tables are global to the program, so their entries are saved before the call and put
    // back before the result is checked. Otherwise later tests in the same run would convert with
    // a routine that writes nothing.
    const RowRoutine threshold = convrows.at(ConvClass::Rgb565, ConvClass::Argb4444);
    const RowRoutine plainRows = convrowsplain.at(ConvClass::Rgb565, ConvClass::Argb4444);
    R3DTEX_setconverter(countingConverter);
    // Either table will do, as the test does not fix which of the two is in use. This has to be
    // read before the entries are restored.
    const bool installed = convrows.at(ConvClass::Rgb565, ConvClass::Argb4444) == countingConverter ||
                           convrowsplain.at(ConvClass::Rgb565, ConvClass::Argb4444) == countingConverter;
    convrows.at(ConvClass::Rgb565, ConvClass::Argb4444) = threshold;
    convrowsplain.at(ConvClass::Rgb565, ConvClass::Argb4444) = plainRows;
    EXPECT_TRUE(installed);
}

}  // namespace
