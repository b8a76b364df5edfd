/*
 * Builds two goals, each in four versions of the model, and draws the version that R3DGOAL_select
 * last chose for an end. The vertices are moved into world space at load, so drawing a goal needs
 * only the view; the one shadow model is instead placed by matrix for each light and end. The
 * scale and placing used for the model also give the net panels and goal line that
 * R3DGOAL_placement hands out.
 */
#include "game/present/ground/goals.h"

#include <algorithm>

#include "game/match/engine/pitch.h"
#include "game/present/ground/host.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/texture_binding.h"
#include "game/shell/video/render_path.h"

namespace {

// In the order of GoalPart.
constexpr std::array kGoalRows = {MatchRow::Net, MatchRow::NetWithoutBack, MatchRow::NetWithoutLeft,
                                  MatchRow::NetWithoutRight};
constexpr std::string_view kFrameTexture = "post";
constexpr std::string_view kNettingTexture = "ball";
constexpr int32_t kReachPercent = 75;  // of the way to the touchline

struct Goal {
    std::array<PCOB*, kGoalRows.size()> parts{};
    GoalPart selected = GoalPart::Whole;
    GoalPlacement placement;
};

struct Goals {
    std::array<Goal, kGoalEnds> ends;
    PCOB* shadow = nullptr;
    int32_t shadowSlot = kNoTextureSlot;
};

Goals goals;

float goalHeight() {
    return static_cast<float>(pitch.goalheight * kWorldUnitsPerPitchUnit);
}

Matrix34 turnOf(int end) {
    // The net lies towards +z, which leads off the pitch at end 0. End 1 stands at -z and needs
    // the half turn to face the other way.
    return R3DMATH_eulermatrix(0, end == 0 ? 0 : kHalfTurn, 0);
}

Vec3f positionOf(int end) {
    return toWorld(0, 0, matchsnapshot.pitchLength) * (end == 0 ? 0.5f : -0.5f);
}

template <typename Visit>
void forEachPart(Visit visit) {
    for (const Goal& goal : goals.ends) {
        for (PCOB* part : goal.parts) {
            if (part) visit(*part);
        }
    }
}

// The frame must be there before the netting is blended over it.
void prepareNetting(PCOBPart& part) {
    std::ranges::partition(part.polygons,
                           [](const PCOBPolygon& polygon) { return polygon.texture->name.view() == kFrameTexture; });
    if (!R3D_ispowervr()) return;
    for (PCOBPolygon& polygon : part.polygons) {
        if (polygon.texture->name.view() == kNettingTexture) polygon.useUv = false;
    }
}

NetPanel placePanel(NetPanel panel, float scale, const Matrix34& placing) {
    // The panels are in model units and must be scaled before they are moved: at a scale of 100 a
    // roof corner at height 1.6 and depth 0.76 comes to 160 and 76, and then goes to its end of
    // the pitch.
    for (Vec3f& corner : panel) corner = R3DMATH_transform(placing, corner * scale);
    return panel;
}

// All versions of a goal write the same placement, so the last one that loads decides it; one that
// fails leaves it as it was.
PCOB* R3DGOAL_build(int end, MatchRow row, GoalPlacement& placement) {
    PCOB* object = R3DOBJ_load(row, CullMode::None);
    if (!object) return nullptr;
    PCOBPart& part = *object->firstPart;
    prepareNetting(part);
    const float scale = scaleToHeight(*object, goalHeight(), row);
    const Matrix34 placing = {turnOf(end).m, positionOf(end)};
    R3DMATH_transform(placing, part.vertices, part.vertices);
    R3DTEX_bindobject(*object, R3DSHAD_slot());

    // Reach is three quarters of half the width: a pitch 4000 world units wide gives 4000 / 2 * 75
    // / 100 = 1500.
    placement = {.goalLine = roundSaturated(placing.t.z),
                 .reach = matchsnapshot.pitchWidth * kWorldUnitsPerPitchUnit / 2 * kReachPercent / 100,
                 .back = placePanel(kBackNetPanel, scale, placing),
                 .left = placePanel(kLeftNetPanel, scale, placing),
                 .right = placePanel(kRightNetPanel, scale, placing)};
    if (R3DPIPE_is3d()) {
        placement.colour = R3DPARM_ramp(scenesettings.parameters.goalRamp, R3DPITCH_brightness(placing.t));
        R3DOBJ_setcolour(*object, placement.colour, true);
    }
    return object;
}

// Returns the model but stores the texture slot in goals itself, so it has to run after
// R3DGOAL_load has cleared goals. The slot is made first because binding the model needs it.
PCOB* R3DNET_buildshadow() {
    ShapeFile* shapes = MDATA_getparts(MatchRow::NetShadowShapes);
    const ShapeRecord* first = getshape(shapes, 0);
    if (!first) {
        MDATA_reportdamaged(MatchRow::NetShadowShapes);
        return nullptr;
    }
    goals.shadowSlot = R3DTEX_make("NetShadow1", shapes,
                                   {.width = first->width(), .height = first->width(), .alpha = true, .bits = 16});
    PCOB* shadow = R3DOBJ_load(MatchRow::NetShadowModel, CullMode::None);
    if (!shadow) return nullptr;
    scaleToHeight(*shadow, goalHeight(), MatchRow::NetShadowModel);
    R3DTEX_bindobject(*shadow, goals.shadowSlot);
    return shadow;
}

}  // namespace

void R3DGOAL_load() {
    // Forgets the objects of an earlier load without freeing them, so R3DGOAL_free has to come
    // before a second load.
    goals = {};
    for (int end = 0; end < kGoalEnds; ++end) {
        Goal& goal = goals.ends[end];
        for (size_t part = 0; part < kGoalRows.size(); ++part)
            goal.parts[part] = R3DGOAL_build(end, kGoalRows[part], goal.placement);
    }
    goals.shadow = R3DNET_buildshadow();
}

void R3DGOAL_start() {
    forEachPart([](PCOB& part) {
        for (TextureRef& reference : part.textures) {
            if (reference.name.view() == kNettingTexture) reference.kind = DrawKind::BlendedPicture;
        }
    });
    // All eight share their pictures.
    if (PCOB* first = goals.ends[0].parts[0]) remapObjectShapes(*first);
}

void R3DGOAL_free() {
    forEachPart([](PCOB& part) { R3DOBJ_free(&part); });
    R3DOBJ_free(goals.shadow);
    goals = {};
}

void R3DGOAL_rebind() {
    forEachPart([](PCOB& part) { R3DTEX_rebindclone(part, R3DSHAD_slot()); });
    if (goals.shadow) R3DTEX_rebindclone(*goals.shadow, goals.shadowSlot);
}

// The reference points into goals, so a later load or free changes what it shows. `end` is not
// checked and must be below kGoalEnds.
const GoalPlacement& R3DGOAL_placement(int end) {
    return goals.ends[end].placement;
}

void R3DGOAL_select(int end, GoalPart part) {
    goals.ends[end].selected = part;
}

GoalPart R3DGOAL_selected(int end) {
    return goals.ends[end].selected;
}

void R3DGOAL_draw(int end, const Matrix34& view) {
    const Goal& goal = goals.ends[end];
    // A selected version that did not load draws nothing.
    if (const PCOB* part = goal.parts[static_cast<size_t>(goal.selected)]) R3DPIPE_drawrigid(*part, view);
}

void R3DNET_drawshadows(const Matrix34& view) {
    if (!goals.shadow) return;
    for (const Vec3f& light : R3DPLYR_lights()) {
        for (int end = 0; end < kGoalEnds; ++end) {
            // The matrices apply from left to right: the model is turned for its end, thrown onto
            // the grass by the light and then taken into the view.
            const Matrix34 onGrass = R3DMATH_compose(turnOf(end), R3DPLYR_lightmatrix(positionOf(end), light));
            drawInOwnBatch(*goals.shadow, R3DMATH_compose(onGrass, view));
        }
    }
}
