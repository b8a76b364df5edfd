/*
 * Prepares and draws the grass in one of two forms, both kept in `surface`: a lit, textured model
 * for the 3D path or a checked 8-bit tile for software. The variant is set before loading because
 * it names the turf file. R3DPITCH_start then fits the tile to the palette and gives the edge
 * points of the grass to the line code, whose projection the software floor reads. Freeing returns
 * everything to its defaults, including the variant.
 */
#include "game/present/ground/pitch_surface.h"

#include <algorithm>

#include "game/data/match_setup.h"
#include "game/match/engine/pitch.h"
#include "game/present/ground/floor_spans.h"
#include "game/present/ground/host.h"
#include "game/present/ground/light_map.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/texture_binding.h"
#include "game/shell/video/render_path.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"

namespace {

struct Turf {
    std::string_view file;
    int colourCount = 28;  // from index 1
};

// One for each weather, then two for surfaces that ignore it.
constexpr std::array<Turf, 7> kTurfs = {
    {{"turfs__c.fsh"}, {"turfs__h.fsh"}, {"turfs__r.fsh"}, {"turfs__s.fsh"}, {"turfs__w.fsh"}, {"", 24}, {""}}};
constexpr int32_t kWeatherlessVariant = 5;
constexpr int32_t kNoVariant = -1;

constexpr int64_t kFullDetailSpeed = 190'000'000;
constexpr int32_t kPitchDepthBias = 3000;

struct PitchSurface {
    int32_t variant = kNoVariant;
    ShapeRecord* turf = nullptr;
    bool lowDetail = false;
    PCOB* object = nullptr;
    int32_t slot = kNoTextureSlot;
    LightMap light;
};

PitchSurface surface;

bool isMipMapped() {
    return R3D_cardtype() == CardType::ThreeDfxHighResolution;
}

void R3DPITCH_setup3d() {
    // Paletted textures are used only without mipmapping; a card that mipmaps gets 16 bits and a
    // direct texture.
    const int32_t bits = R3DPIPE_usepaltex() && !isMipMapped() ? 8 : 16;
    surface.slot =
        R3DTEX_make("Pitch1", MDATA_getparts(MatchRow::PitchShapes), {.direct = isMipMapped(), .bits = bits});
    surface.object = R3DOBJ_load(MatchRow::PitchModel, CullMode::None);
    if (!surface.object) return;

    PCOB& object = *surface.object;
    // Scaled before the light is baked, because the bake is given the size of the pitch in world
    // units.
    R3DOBJ_scale(object, R3DSTAD_pitchscale());
    const Vec3f size = toWorld(pitch.width, 0, pitch.length);
    surface.light.bake(object, size.x, size.z);
    R3DPARM_setcolouradjust(scenesettings.parameters.pitchAdjustment, ColourScope::All);
    R3DOBJ_adjustcolours(object);
    R3DTEX_bindobject(object, surface.slot);
    // Comes after the bake, since it replaces the corner colours with white.
    if (R3D_ispowervr()) R3DOBJ_setcolour(object, 0xFFFFFFFF, true);
}

void loadTurf() {
    ShapeRecord* turf = getshape(MDATA_getparts(MatchRow::Turf), 0);
    // The tile is read as plain pixels, so anything packed, not 8-bit or not of the expected size
    // is reported and left out. `surface.turf` then stays null, and starting and drawing pass over
    // it.
    if (!turf || turf->packed() || shapebpp(*turf) != 8 || turf->width() != kTurfSide || turf->height() != kTurfSide) {
        return MDATA_reportdamaged(MatchRow::Turf);
    }
    surface.turf = turf;
    surface.lowDetail = MATCH_cpurating() < kFullDetailSpeed;
    // The variant is -1 until one is set, and the lower bound keeps that from indexing before the
    // table.
    R3DPAL_histaddshape(*turf, 1, kTurfs[std::max(surface.variant, 0)].colourCount, ColourPriority::Protected);
}

// The corners of the grass, and points along its ends for a camera that has the corners behind it.
void R3DPITCH_geometry() {
    const GroundSize ground = R3DSTAD_pitchsize();
    const int32_t side = ground.width / 2;
    const int32_t end = ground.length / 2;
    std::array<Vec3, kGroundReferenceCount> points = {
        {{side, 0, end}, {side, 0, -end}, {-side, 0, -end}, {-side, 0, end}}};
    size_t next = 4;
    for (const int32_t tenthsInwards : {8, 6, 4}) {
        // With a half width of 500 these land at x 100, 200 and 300. Three steps at two ends add
        // six points to the four corners, which fills the array exactly.
        const int32_t x = side - side * tenthsInwards / 10;
        points[next++] = {x, 0, end};
        points[next++] = {x, 0, -end};
    }
    R3DLINE_setreferences(points);
}

// Must enclose a batch of its own, because these states would otherwise also apply to other
// polygons. Off sets fixed values, not the earlier ones.
void setBackdropStates(bool on) {
    if (R3D_ispowervr()) setvertexformat(on ? VertexFormat::Rgba : VertexFormat::NearOnly);
    setdriverstate(DriverStateId::SceneDepthBias, on ? kPitchDepthBias : 0);
    setdriverstate(DriverStateId::PvrBackdrop, on);
    if (isMipMapped())
        setdriverstate(DriverStateId::MipMapping, on ? DriverMipMapping::Blended : DriverMipMapping::Nearest);
}

}  // namespace

void R3DPITCH_init() {
    const auto weather =
        static_cast<int32_t>(std::min(static_cast<uint32_t>(matchsettings.weather), kWeatherCount - 1));
    R3DPITCH_setvariant(matchsettings.pitchRow == 0 ? kWeatherlessVariant : weather);
}

void R3DPITCH_setvariant(int32_t variant) {
    surface.variant = std::clamp<int32_t>(variant, 0, kTurfs.size() - 1);
    MDATA_setname(MatchFile::Turf, kTurfs[surface.variant].file);
}

void R3DPITCH_load() {
    R3DPIPE_is3d() ? R3DPITCH_setup3d() : loadTurf();
}

void R3DPITCH_start() {
    if (surface.turf) R3DPAL_remapshape(*surface.turf);
    // Needed on both paths, because R3DLINE_project transforms the reference points either way.
    R3DPITCH_geometry();
}

void R3DPITCH_free() {
    R3DOBJ_free(surface.object);
    surface = {};
}

void R3DPITCH_rebind() {
    if (surface.object) R3DTEX_rebindclone(*surface.object, surface.slot);
}

void R3DPITCH_draw3d(const Matrix34& view) {
    if (!surface.object) return;
    R3DPARM_setfog(&scenesettings.parameters.pitchFog);
    setBackdropStates(true);
    drawInOwnBatch(*surface.object, view);
    setBackdropStates(false);
}

void R3DPITCH_drawsoft() {
    if (!surface.turf) return;
    R3DPITCH_settexture(surface.turf->pixels());
    drawSoftwareFloor(surface.lowDetail);
}

uint32_t R3DPITCH_light(const Vec3f& point) {
    return surface.light.at(point);
}

int32_t R3DPITCH_brightness(const Vec3f& point) {
    const uint32_t light = R3DPITCH_light(point);
    // Alpha is left out, as it would always win: 0xFF804020 gives 128.
    return std::max({uint8_t(light), uint8_t(light >> 8), uint8_t(light >> 16)});
}
