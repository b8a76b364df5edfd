/*
 * Places a flag at each corner from the pitch size and draws them in turn with a single model.
 * R3DCFLAG_sort gives the caller depth keys that carry a code for each corner, and R3DCFLAG_draw
 * turns such a code back into a corner. A second copy of the model is painted flat for the
 * shadows, and if either copy fails to load both are given up.
 */
#include "game/present/ground/corner_flags.h"

#include "game/present/ground/host.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/texture_binding.h"
#include "lib/glavn/driver.h"

namespace {

constexpr float kFlagHeight = 384;
constexpr float kFarthestSortedDepth = 65535;

struct Corner {
    Vec3f position;
    uint32_t colour = 0;
};

struct CornerFlags {
    PCOB* flag = nullptr;  // drawn at each corner in turn
    PCOB* shadow = nullptr;
    std::array<Corner, kCornerFlagCount> corners;
};

CornerFlags flags;

PCOB* loadScaledFlag() {
    PCOB* flag = R3DOBJ_load(MatchRow::CornerFlag, CullMode::None);
    if (flag) scaleToHeight(*flag, kFlagHeight, MatchRow::CornerFlag);
    return flag;
}

// Flat colour needs no picture, so this copy is neither bound nor rebound to a texture slot.
void paintAsShadow(PCOB& object) {
    const uint32_t colour = scenesettings.parameters.shadowColour;
    for (TextureRef& reference : object.textures) {
        reference.kind = DrawKind::Flat;
        reference.colour = colour;
    }
    R3DOBJ_setcolour(object, colour, true);
}

Corner placeCorner(uint32_t index) {
    // Index 0 takes the positive half of width and length, 1 flips the width, 2 the length and 3
    // both.
    Vec3f position = toWorld(matchsnapshot.pitchWidth / (index % 2 == 0 ? 2 : -2), 0,
                             matchsnapshot.pitchLength / (index < 2 ? 2 : -2));
    // Lifts the model until its lowest point touches the grass, so it must already be scaled.
    position.y = -lowestPoint(*flags.flag->firstPart);
    return {position, R3DPARM_ramp(scenesettings.parameters.cornerFlagRamp, R3DPITCH_brightness(position))};
}

}  // namespace

void R3DCFLAG_load() {
    flags = {.flag = loadScaledFlag(), .shadow = loadScaledFlag()};
    if (!flags.flag || !flags.shadow) return R3DCFLAG_free();
    R3DTEX_bindobject(*flags.flag, R3DSHAD_slot());
    paintAsShadow(*flags.shadow);
    for (uint32_t index = 0; index < kCornerFlagCount; ++index) flags.corners[index] = placeCorner(index);
}

void R3DCFLAG_start() {
    if (flags.flag && !R3DPIPE_is3d()) remapObjectShapes(*flags.flag);
}

void R3DCFLAG_free() {
    R3DOBJ_free(flags.flag);
    R3DOBJ_free(flags.shadow);
    flags = {};
}

void R3DCFLAG_rebind() {
    if (flags.flag) R3DTEX_rebindclone(*flags.flag, R3DSHAD_slot());
}

size_t R3DCFLAG_sort(const Matrix34& view, std::span<uint32_t> keys, size_t count) {
    for (uint32_t index = 0; index < kCornerFlagCount && count < keys.size(); ++index) {
        const float depth = R3DMATH_transform(view, flags.corners[index].position).z;
        // The bounds keep the depth within the low 16 bits, so it cannot spill into the code.
        // Corner 2 at depth 1200.7 gives 253 << 16 | 1200, or 0xFD04B0.
        if (depth > 0 && depth < kFarthestSortedDepth)
            keys[count++] = (kFirstCornerFlagCode + index) << 16 | static_cast<uint32_t>(depth);
    }
    return count;
}

void R3DCFLAG_draw(const Matrix34& view, uint32_t code) {
    const uint32_t index = code - kFirstCornerFlagCode;
    // A code under 251 wraps to a huge unsigned index, so one test rejects codes on both sides.
    if (!flags.flag || index >= kCornerFlagCount) return;
    const Corner& corner = flags.corners[index];
    // The corners share this model, so it must take each corner's own light before it is drawn.
    if (R3DPIPE_is3d()) R3DOBJ_setcolour(*flags.flag, corner.colour, true);
    drawInOwnBatch(*flags.flag, R3DMATH_compose({.t = corner.position}, view));
}

void R3DCFLAG_drawshadows(const Matrix34& view) {
    if (!flags.shadow || !R3DPIPE_is3d()) return;
    setdriverstate(DriverStateId::PvrVertexAlpha, true);
    for (const Vec3f& light : R3DPLYR_lights()) {
        for (const Corner& corner : flags.corners)
            drawInOwnBatch(*flags.shadow, R3DMATH_compose(R3DPLYR_lightmatrix(corner.position, light), view));
    }
    setdriverstate(DriverStateId::PvrVertexAlpha, false);
}
