// The passes beyond the plain draw: a second texture multiplied over an object on the 3D path, the software flush
// through a translation table, and the render settings that each back end takes or ignores.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/present/pipeline/scene_settings.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/glavn/driver.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

// What reached the driver's render states, through a stand-in wrapped around the module's entry.
std::vector<std::pair<DriverStateId, DriverStateValue>> statesSet;
decltype(glaven.setstate) moduleSetState = nullptr;

DriverStateValue recordState(DriverStateId id, DriverStateValue value) {
    statesSet.emplace_back(id, value);
    return moduleSetState(id, value);
}

class SecondPassRules : public SceneTest {
protected:
    ~SecondPassRules() override {
        if (moduleSetState) glaven.setstate = std::exchange(moduleSetState, nullptr);
    }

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
    int row = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string suffix = std::to_string(row++);
        PCOB& object = squareOf("OB" + suffix, c.object);
        drawObjects({&object});
        ASSERT_EQ(colourAt(320, 240), static_cast<SceneColour>(c.object)) << "the square is in the middle";
        R3DOBJ_setoverlay(object, textureOf("OV" + suffix, c.overlay), nullptr);
        drawObjects({&object});
        EXPECT_EQ(colourAt(320, 240), c.seen);
    }
}

TEST_F(SecondPassRules, OverlayPassPutsTheBlendModeBack) {
    startScene(CardType::Direct3D);
    PCOB& overlaid = squareOf("OVER", White);
    R3DOBJ_setoverlay(overlaid, textureOf("MULT", Red), nullptr);
    recordStates();
    drawObjects({&overlaid});

    std::vector<DriverStateValue> blendModes;
    for (const auto& [id, value] : statesSet) {
        if (id == DriverStateId::BlendMode) blendModes.push_back(value);
    }
    ASSERT_GE(blendModes.size(), 2u);
    EXPECT_EQ(blendModes.front(), toDriverStateValue(DriverBlendMode::Multiply));
    EXPECT_EQ(blendModes.back(), toDriverStateValue(DriverBlendMode::Over));
    EXPECT_EQ(colourAt(320, 240), Red);
}

TEST_F(SecondPassRules, NoOverlayNoMultiply) {
    startScene(CardType::Direct3D);
    PCOB& plainSquare = squareOf("PLAI", Yellow);
    recordStates();
    drawObjects({&plainSquare});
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
    int left = 320, right = 320, top = 240, bottom = 240;
    while (colourAt(left - 1, 240) == Red) --left;
    while (colourAt(right + 1, 240) == Red) ++right;
    while (colourAt(320, top - 1) == Red) --top;
    while (colourAt(320, bottom + 1) == Red) ++bottom;
    const int quarterX = (right - left) / 4;
    const int quarterY = (bottom - top) / 4;

    std::array<uint8_t, kPaletteSize> table{};
    for (int i = 0; i < kPaletteSize; ++i) table[i] = static_cast<uint8_t>(i);
    table[Red] = Green;
    settranslatetable(table);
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
    bool on = false;
    for (const auto& [id, value] : statesSet) {
        if (id == DriverStateId::Fog) on = value != toDriverStateValue(DriverFog::Off);
    }
    EXPECT_TRUE(on) << "a fog switches the driver's fog on";

    statesSet.clear();
    R3DPARM_setfog(nullptr);
    bool off = false;
    for (const auto& [id, value] : statesSet) {
        if (id == DriverStateId::Fog) off = value == toDriverStateValue(DriverFog::Off);
    }
    EXPECT_TRUE(off) << "none switches it off";
}

}  // namespace
