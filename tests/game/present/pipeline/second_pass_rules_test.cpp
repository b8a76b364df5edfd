// The passes beyond the plain draw: a second texture multiplied over an object on the 3D path, the software flush
// through a translation table, and the render settings that each back end takes or ignores.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "game/present/pipeline/scene_settings.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/glavn/driver.h"
#include "lib/win/file/file_ops.h"
#include "platform/settings.h"
#include "tests/support/folders.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

// What reached the driver's render states, through a stand-in wrapped around the module's entry.
std::vector<std::pair<DriverStateId, DriverStateValue>> statesSet;
decltype(glaven.setstate) moduleSetState = nullptr;

// Passes each state on after noting it, so the scene is still drawn as usual and a test can check
// both the states and the picture.
DriverStateValue recordState(DriverStateId id, DriverStateValue value) {
    statesSet.emplace_back(id, value);
    return moduleSetState(id, value);
}

class SecondPassRules : public SceneTest {
protected:
    // Restoring in the destructor covers tests that an ASSERT ends early. The exchange also clears
    // the saved entry, so the next test starts with nothing to put back.
    ~SecondPassRules() override {
        if (moduleSetState) glaven.setstate = std::exchange(moduleSetState, nullptr);
    }

    // Call it at most once in a test. A second call would save recordState as the module's entry,
    // and recordState would then call itself without end. States set before the call are not in
    // the list.
    void recordStates() {
        statesSet.clear();
        moduleSetState = glaven.setstate;
        glaven.setstate = recordState;
    }

    // A square in front of the eye, covering the middle of the screen, in one colour of the scene.
    PCOB& squareOf(std::string_view name, uint8_t colour) {
        const int32_t slot = slotWith(name, plain(32, {0, 0}, colour));
        PCOB& object = build({.textures = {{std::string(name)}}, .nodes = {square({0, 0, 10}, 2, 0)}});
        R3DTEX_bindobject(object, slot);
        return object;
    }

    // The pass repeats the texture over each polygon, so the picture fills the whole cell.
    DriverTexture* textureOf(std::string_view name, uint8_t colour) {
        const int32_t slot = slotWith(name, plain(256, {0, 0}, colour));
        return R3DTEX_handle(slot, 0);
    }
};

TEST_F(SecondPassRules, OverlayMultipliesTheObjectsColours) {
    startScene(CardType::Direct3D);
    // Multiplying works on each colour channel by itself: yellow is red plus green, so green keeps
    // only its green part, while blue and red share no channel and leave black.
    const struct {
        const char* name;
        uint8_t object, overlay;
        SceneColour seen;
    } kCases[] = {
        {"white times red is red", White, Red, Red},
        {"yellow times green is green", Yellow, Green, Green},
        {"yellow times red is red", Yellow, Red, Red},
        {"blue times red is black", Blue, Red, Black},
    };
    // The number gives each case its own texture names, OB0 and OV0, then OB1 and OV1, so no case
    // picks up a picture from the one before.
    int row = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string suffix = std::to_string(row++);
        PCOB& object = squareOf("OB" + suffix, c.object);
        // Drawn once without the overlay, the object proves that its own colour reaches the probed
        // pixel. The same object is drawn again below, so the overlay alone accounts for the
        // change.
        drawObjects({&object});
        ASSERT_EQ(colourAt(320, 240), static_cast<SceneColour>(c.object)) << "the square is in the middle";
        R3DOBJ_setoverlay(object, textureOf("OV" + suffix, c.overlay), nullptr);
        drawObjects({&object});
        EXPECT_EQ(colourAt(320, 240), c.seen);
    }
}

// The corners' texture points of what reached the driver last, as (u, v) pairs in corner order.
std::vector<std::pair<float, float>> lastQuad;
std::vector<std::pair<float, float>> lastTriangle;
GlavenInterface moduleDraws;

// The overlay repeats along the polygon: a quad's corners take (0, 1), (0, 0), (8, 0), (8, 1), a triangle's (0, 0),
// (4, 0), (4, 4).
TEST_F(SecondPassRules, TheOverlayRepeatsEightTimesAlongAQuadAndFourTimesOverATriangle) {
    startScene(CardType::Direct3D);
    PCOB& quad = build({.textures = {{"QUAD"}}, .nodes = {square({0, 0, 1000}, 20, 0)}});
    R3DTEX_bindobject(quad, slotWith("QUAD", plain(32, {0, 0}, White)));
    ModelNode triangleNode = square({0, 0, 1000}, 20, 0);
    // This has to be a copy: the next statement replaces the polygons that own these corners, and
    // a reference would be left dangling.
    const std::vector<ModelCorner> corners = triangleNode.polygons[0].corners;
    triangleNode.polygons = {{0, {corners[0], corners[1], corners[2]}}};
    PCOB& triangle = build({.textures = {{"TRIA"}}, .nodes = {triangleNode}});
    R3DTEX_bindobject(triangle, slotWith("TRIA", plain(32, {0, 0}, White)));
    for (PCOB* object : {&quad, &triangle}) R3DOBJ_setoverlay(*object, textureOf("MULT", Red), nullptr);

    moduleDraws = glaven;
    lastQuad.clear();
    lastTriangle.clear();
    // Each call overwrites the last, so after the frame only the final quad remains, and that is
    // the one the expectations take for the overlay's. The vertices still go on to the module.
    glaven.drawquad = [](const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
        lastQuad = {{a.u, a.v}, {b.u, b.v}, {c.u, c.v}, {d.u, d.v}};
        moduleDraws.drawquad(a, b, c, d);
    };
    glaven.drawtri = [](const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
        lastTriangle = {{a.u, a.v}, {b.u, b.v}, {c.u, c.v}};
        moduleDraws.drawtri(a, b, c);
    };
    drawObjects({&quad});
    drawObjects({&triangle});
    // Put back by hand, because the fixture's destructor restores only the state entry.
    glaven = moduleDraws;
    using UV = std::pair<float, float>;
    // Exact comparison is sound here, since 0, 1, 4 and 8 have exact float values.
    EXPECT_EQ(lastQuad, (std::vector<UV>{{0, 1}, {0, 0}, {8, 0}, {8, 1}}));
    EXPECT_EQ(lastTriangle, (std::vector<UV>{{0, 0}, {4, 0}, {4, 4}}));
}

TEST_F(SecondPassRules, OverlayPassPutsTheBlendModeBack) {
    startScene(CardType::Direct3D);
    PCOB& overlaid = squareOf("OVER", White);
    R3DOBJ_setoverlay(overlaid, textureOf("MULT", Red), nullptr);
    // Recording starts after the overlay is set, so the list holds only what drawing the frame
    // sends.
    recordStates();
    drawObjects({&overlaid});

    std::vector<DriverStateValue> blendModes;
    for (const auto& [id, value] : statesSet) {
        if (id == DriverStateId::BlendMode) blendModes.push_back(value);
    }
    // An ASSERT, because front and back may not be called on an empty list. Two entries are the
    // least that can hold both the switch to multiply and the switch back.
    ASSERT_GE(blendModes.size(), 2u);
    EXPECT_EQ(blendModes.front(), toDriverStateValue(DriverBlendMode::Multiply));
    // The last mode is what later draws inherit. Left at multiply, they would darken the picture
    // instead of covering it.
    EXPECT_EQ(blendModes.back(), toDriverStateValue(DriverBlendMode::Over));
    EXPECT_EQ(colourAt(320, 240), Red);
}

TEST_F(SecondPassRules, NoOverlayNoMultiply) {
    startScene(CardType::Direct3D);
    PCOB& plainSquare = squareOf("PLAI", Yellow);
    recordStates();
    drawObjects({&plainSquare});
    // Other blend modes may be set, or none at all; only multiply is ruled out.
    for (const auto& [id, value] : statesSet) {
        if (id == DriverStateId::BlendMode) {
            EXPECT_NE(value, toDriverStateValue(DriverBlendMode::Multiply));
        }
    }
    EXPECT_EQ(colourAt(320, 240), Yellow);
}

// Each polygon goes as its first three corners: of a square, the half above the diagonal from top left to bottom
// right, and through the table made current.
TEST_F(SecondPassRules, RemappedFlushDrawsTheFirstTriangleThroughTheTable) {
    startScene(CardType::Software);
    PCOB& object = squareOf("REMP", Red);
    // Where the square lies, drawn whole.
    drawObjects({&object});
    ASSERT_EQ(colourAt(320, 240), Red);
    // Each side grows from the centre until the next pixel is no longer red, so all four bounds
    // are the last red pixels. The check above makes sure the search starts on the square.
    int left = 320, right = 320, top = 240, bottom = 240;
    while (colourAt(left - 1, 240) == Red) --left;
    while (colourAt(right + 1, 240) == Red) ++right;
    while (colourAt(320, top - 1) == Red) --top;
    while (colourAt(320, bottom + 1) == Red) ++bottom;
    // A quarter in from two opposite corners keeps both probes well away from the cutting
    // diagonal. For a square from 220 to 420 across and 140 to 340 down they fall on (370, 190)
    // and (270, 290).
    const int quarterX = (right - left) / 4;
    const int quarterY = (bottom - top) / 4;

    // Every entry maps to itself but red, so green on the screen can only have come through the
    // table.
    std::array<uint8_t, kPaletteSize> table{};
    for (int i = 0; i < kPaletteSize; ++i) table[i] = static_cast<uint8_t>(i);
    table[Red] = Green;
    settranslatetable(table);
    // The table is set before the frame, since the remap flush uses whichever one is current. If
    // the polygons were still collected at the end of the frame, its own flush would draw the
    // square again, whole and without the table.
    drawFrame([&] {
        R3DPIPE_drawrigid(object, {});
        R3DPIPE_flushremap();
        R3DPIPE_reset();  // so that the frame's own flush finds nothing more
    });
    EXPECT_EQ(colourAt(right - quarterX, top + quarterY), Green) << "top right, in the first triangle";
    EXPECT_EQ(colourAt(left + quarterX, bottom - quarterY), Black) << "bottom left, in no triangle drawn";
}

TEST_F(SecondPassRules, PaletteTexturesOnEachBackEnd) {
    startScene(CardType::Software);
    EXPECT_TRUE(R3DPIPE_usepaltex()) << "software keeps 8-bit pictures";
    // The first scene is freed and its back end stopped before the other card starts, because both
    // run within one test.
    freeScene();
    stop();
    startScene(CardType::Direct3D);
    EXPECT_FALSE(R3DPIPE_usepaltex()) << "the Direct3D card takes none";
}

TEST_F(SecondPassRules, FogOnAndOffOnlyOnThe3DPath) {
    startScene(CardType::Direct3D);
    recordStates();
    const FogParameters fog{.start = 64, .density = 100, .colour = 0xFF808080};
    R3DPARM_setfog(&fog);
    // The loop keeps the verdict of the last fog state, so a fog switched on and then off again
    // would fail. Starting from false, a call that sets no fog state fails too.
    bool on = false;
    for (const auto& [id, value] : statesSet) {
        if (id == DriverStateId::Fog) on = value != toDriverStateValue(DriverFog::Off);
    }
    EXPECT_TRUE(on) << "a fog switches the driver's fog on";

    // Cleared so that the states of the first call cannot answer for the second.
    statesSet.clear();
    R3DPARM_setfog(nullptr);
    bool off = false;
    for (const auto& [id, value] : statesSet) {
        if (id == DriverStateId::Fog) off = value == toDriverStateValue(DriverFog::Off);
    }
    EXPECT_TRUE(off) << "none switches it off";
}

// The render parameters come from the match data: set s, record r starts at s x 1180 + r x 236 bytes, and each
// sub-record lies at its fixed offset in it.
class RenderParameterRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::Software);
        std::filesystem::remove(std::string(platform::kSettingsFileName));
        std::filesystem::create_directories("data/be");
        // copy_file fails if the target is already there, so the scene's folder must not hold this
        // file yet.
        std::filesystem::copy_file(gameFolder() / "data/be/rparms.dat", "data/be/rparms.dat");
        std::ifstream in("data/be/rparms.dat", std::ios::binary);
        // The raw bytes are kept beside the loaded data, so the expected values do not pass
        // through the loader being tested.
        file_.assign(std::istreambuf_iterator<char>(in), {});
        // Four sets of five records, 5 x 236 = 1180 bytes each. The reads in word are not
        // range-checked and rely on this size.
        ASSERT_EQ(file_.size(), 4u * 1180u);
        ASSERT_TRUE(FILE_init());
        PATH_init();
        MDATA_setname(MatchFile::RenderParameters, "rparms.dat");  // in the scene's folder
        ASSERT_TRUE(MDATA_load(MatchFile::RenderParameters));
    }
    void TearDown() override {
        MDATA_freeall();
        PATH_exit();
    }

    // Set 1, record 2, offset 36 reads at 1180 + 472 + 36 = 1688. memcpy is used because a byte
    // buffer may not be read through an int32_t pointer.
    int32_t word(int set, int record, int offset) const {
        int32_t value = 0;
        std::memcpy(&value, file_.data() + set * 1180 + record * 236 + offset, sizeof value);
        return value;
    }
    ColourRamp ramp(int set, int record, int offset) const {
        return {word(set, record, offset), word(set, record, offset + 4),
                static_cast<uint32_t>(word(set, record, offset + 8)),
                static_cast<uint32_t>(word(set, record, offset + 12))};
    }
    FogParameters fog(int set, int record, int offset) const {
        return {word(set, record, offset), word(set, record, offset + 4),
                static_cast<uint32_t>(word(set, record, offset + 8))};
    }
    // Seven words in a row, 28 bytes. Like the ramp and the fog, the result is filled in
    // declaration order, so reordering the struct's fields would shift the expected values.
    ColourAdjustment adjustment(int set, int record, int offset) const {
        const auto at = [&](int i) { return word(set, record, offset + 4 * i); };
        return {at(0), {at(1), at(2), at(3)}, {at(4), at(5), at(6)}};
    }

private:
    std::vector<uint8_t> file_;
};

// Comparing field by field makes a failure name the field that differs.
void expectRamp(const ColourRamp& got, const ColourRamp& expected) {
    EXPECT_EQ(got.near, expected.near);
    EXPECT_EQ(got.far, expected.far);
    EXPECT_EQ(got.nearColour, expected.nearColour);
    EXPECT_EQ(got.farColour, expected.farColour);
}

void expectFog(const FogParameters& got, const FogParameters& expected) {
    EXPECT_EQ(got.start, expected.start);
    EXPECT_EQ(got.density, expected.density);
    EXPECT_EQ(got.colour, expected.colour);
}

void expectAdjustment(const ColourAdjustment& got, const ColourAdjustment& expected) {
    EXPECT_EQ(got.hueShift, expected.hueShift);
    EXPECT_EQ(got.saturation.gamma, expected.saturation.gamma);
    EXPECT_EQ(got.saturation.low, expected.saturation.low);
    EXPECT_EQ(got.saturation.high, expected.saturation.high);
    EXPECT_EQ(got.value.gamma, expected.value.gamma);
    EXPECT_EQ(got.value.low, expected.value.low);
    EXPECT_EQ(got.value.high, expected.value.high);
}

TEST_F(RenderParameterRules, GetTakesTheRecordOfTheSetAtItsOffsets) {
    // The pairs take the very first record, the last of a set (4 x 236 = 944), and later sets.
    // With set 1 and record 2, swapping the two arguments would show, as it would read at 2596
    // instead of 1652.
    for (const auto& [set, record] : {std::pair{0, 0}, std::pair{0, 4}, std::pair{1, 2}, std::pair{3, 3}}) {
        SCOPED_TRACE(testing::Message() << "set " << set << " record " << record);
        const RenderParameters got = R3DPARM_get(set, record);
        // The offsets do not follow from the sizes of the parts: the first fog ends at byte 28,
        // but the ball's ramp starts at 36. Each one has to be given on its own.
        expectRamp(got.playerRamp, ramp(set, record, 0));
        expectFog(got.playerFog, fog(set, record, 16));
        expectRamp(got.ballRamp, ramp(set, record, 36));
        expectAdjustment(got.pitchAdjustment, adjustment(set, record, 68));
        expectFog(got.pitchFog, fog(set, record, 96));
        expectAdjustment(got.stadiumAdjustment, adjustment(set, record, 112));
        expectFog(got.stadiumFog, fog(set, record, 140));
        expectRamp(got.goalRamp, ramp(set, record, 156));
        expectRamp(got.cornerFlagRamp, ramp(set, record, 192));
    }
}

}  // namespace
