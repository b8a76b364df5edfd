/*
 * Sets up a display, the renderer and a small palette, builds textures and models in memory, draws
 * frames and reads pixels back as named colours. startScene comes before any of the other steps,
 * and freeScene undoes it. The functions at the end answer the renderer's questions about the rest
 * of the game from scenehost, the state that a case sets.
 */
#include "tests/support/scene/scene_fixture.h"

#include "game/present/overlay/host.h"
#include "game/present/pipeline/host.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/texture_animation.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/zones.h"

namespace {

// colourAt casts an index in this table to SceneColour, so the two must keep the same order. The
// same values are written into each picture's colour table.
constexpr ArgbPalette kScenePalette = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFFFFFF};

}  // namespace

std::string cardName(const testing::TestParamInfo<CardType>& row) {
    return row.param == CardType::Software ? "Software" : row.param == CardType::Direct3D ? "Glyda" : "Orbita";
}

SceneTest::~SceneTest() {
    freeScene();
}

void SceneTest::startScene(CardType card) {
    inittimer(kDefaultTimerHz);
    if (card == CardType::Software) {
        ASSERT_TRUE(selectdisplaymode(640, 480, 8));
    } else {
        start(card);
    }
    zoneinit([] {}, 100);
    R3DPAL_setgame(kScenePalette);
    R3DTEX_reset();
    R3DTEX_animreset();  // as a match's load does: the animations of an earlier scene are gone with its memory
    R3DPIPE_init(kScenePoints, kScenePolygons, false, kMemLargest);
    R3DVIEW_init();
    // Assigning the whole struct also resets the fields not named here, such as the pause state of
    // an earlier case. The window doubles as the mark of a started scene.
    scenehost = {.window = createwindow(640, 480, 0, kMemLow)};
}

// May be called by a case and again by the destructor: the window is exchanged for null, so the
// second call returns at once. It does the same when startScene stopped before making a window.
void SceneTest::freeScene() {
    if (!scenehost.window) return;
    for (PCOB* object : std::exchange(objects_, {})) R3DOBJ_free(object);
    purgewindow(std::exchange(scenehost.window, nullptr));
    R3DTEX_free();
    R3DPIPE_free();
    freeinversetable();
}

// Lays out three linked records in one block: a header with side * side colour indices, a header
// with the palette, and the comment. For a side of 8 the picture takes the header and 64 bytes,
// and the palette record starts right after it.
ShapeRecord& SceneTest::quartered(int side, ScreenPoint place, std::array<uint8_t, 4> quarters,
                                  std::string_view comment) {
    constexpr int kTableSize = kShapeHeaderSize + sizeof kScenePalette;
    const int pictureSize = kShapeHeaderSize + side * side;
    ByteWriter out;
    out.zeros(kShapeHeaderSize);
    for (int y = 0; y < side; ++y) {
        // Integer division picks the quarter, in the order upper left, upper right, lower left,
        // lower right. With side 8, x = 5 and y = 2 give 0 * 2 + 1, the upper right.
        for (int x = 0; x < side; ++x) out.u8(quarters[2 * y / side * 2 + 2 * x / side]);
    }
    out.zeros(kShapeHeaderSize);
    for (const uint32_t colour : kScenePalette) out.u32(colour);
    out.u32(shapeLinkWord(ShapeType::Comment, 0));
    out.u32(0);
    out.terminatedText(comment);

    // shapes_ keeps the bytes, because the returned record lies inside them. The headers, left as
    // zeros so far, are filled in only now that the block has its final size.
    Bytes& bytes = shapes_.emplace_back(out.take());
    ShapeRecord::placeAt(&bytes[pictureSize], ShapeType::ClutArgb, kPaletteSize, 1).setNextOffset(kTableSize);
    ShapeRecord& shape = ShapeRecord::placeAt(bytes.data(), ShapeType::Indexed8, side, side);
    shape.setNextOffset(pictureSize);
    shape.setPosition(place.x, place.y);
    return shape;
}

ShapeRecord& SceneTest::plain(int side, ScreenPoint place, uint8_t colour) {
    return quartered(side, place, {colour, colour, colour, colour});
}

// The slot needs its shape before it can be laid out, and its layout before the upload.
int32_t SceneTest::slotWith(std::string_view name, ShapeRecord& shape, const TextureSlotOptions& options) {
    const int32_t slot = R3DTEX_create(name, options);
    R3DTEX_addshape(slot, 0, name, shape);
    EXPECT_TRUE(R3DTEX_layout(slot));
    R3DTEX_upload(slot);
    return slot;
}

// The corners run from (-half, half) through (half, half) and (half, -half) to (-half, -half), all
// at the centre's depth. The last one names no texture coordinates and gets zeros.
ModelNode SceneTest::square(Vec3f centre, float half, int32_t texture) {
    return {.name = "square",
            .vertices = {centre + Vec3f{-half, half}, centre + Vec3f{half, half}, centre + Vec3f{half, -half},
                         centre + Vec3f{-half, -half}},
            .polygons = {{texture, {{0, 0, kModelUvOne}, {1, kModelUvOne, kModelUvOne}, {2, kModelUvOne, 0}, {3}}}}};
}

PCOB& SceneTest::build(const ModelDescription& model, CullMode cull) {
    EXPECT_EQ(modelFault(model), std::nullopt);
    // Remembered in objects_, from which freeScene frees it; the caller must not.
    return *objects_.emplace_back(R3DOBJ_create(writeModelFile(model), cull));
}

// The draw function runs between the reset and the flush of the pipeline, so what it submits
// belongs to this frame alone.
void SceneTest::drawFrame(const std::function<void()>& draw) {
    R3DVIEW_clear();
    setdriverstate(DriverStateId::DepthBuffer, true);
    R3DPIPE_reset();
    draw();
    R3DPIPE_flush();
    R3DVIEW_flush();
    releasecurrentwindow();
}

void SceneTest::drawObjects(std::initializer_list<const PCOB*> objects) {
    drawFrame([&] {
        for (const PCOB* object : objects) R3DPIPE_drawrigid(*object, {});
    });
}

// Takes the first palette entry within the tolerance, in table order, and not the nearest. When
// none fits, the index stops at Unknown.
SceneColour SceneTest::colourAt(int x, int y, bool displayed) {
    constexpr int32_t kTolerance = 3 * 24 * 24;
    // Reads the picture on display or the back window, and gives the window back once the pixel is
    // read.
    displayed ? displaywindow() : selectbackwindow();
    const uint32_t colour = getargb(readpixel(x, y));
    releasecurrentwindow();
    int index = Black;
    while (index < Unknown && colourDistance(colour, kScenePalette[index]) > kTolerance) ++index;
    return static_cast<SceneColour>(index);
}

// clang-format off
int32_t MATCH_tickcount() { return scenehost.tickCount; }
// The window made by startScene, or null once freeScene has run.
WIND* frontendwindow() { return scenehost.window; }
PauseState PAUSE_ispaused() { return scenehost.pause; }
bool PAUSE_isactive() { return scenehost.pause != PauseState::None; }
// A pause of any kind set by a case counts as the user's own.
bool PAUSE_isuserpause() { return PAUSE_isactive(); }
RemapTable* PAUSE_shadetable() { return nullptr; }
void R3DSTAD_rebind() { scenehost.rebind(); }
void R3DPITCH_rebind() {}
void R3DARROW_rebind() {}
void R3DCFLAG_rebind() {}
void R3DPLYR_bindtextures() {}
void R3DPLYR_refresh(bool) {}
void MATCH_resetframetime() {}
void MATCH_forceredraw() {}
void FER_setfontcolours() {}
void FETEX_deactivatepages() {}
// clang-format on
