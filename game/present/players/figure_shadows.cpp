/*
 * Flattens a figure onto the grass once for each light, as a blob, a stick figure or a skinned
 * model, according to the shadow kind in his record. R3DPLYR_lightmatrix turns height into
 * distance away from the light, and the drawing functions combine it with the view. Lights, shadow
 * models and the height of the shadow plane are shared, so the model is posed anew for each
 * figure. The stadium and scene settings must be in place before R3DPLYR_loadshadows, and a stick
 * figure's legs need the bones that were posed for the same frame.
 */
#include "game/present/players/figure_shadows.h"

#include "game/present/ground/host.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/players/figure_records.h"
#include "game/present/players/flat_marks.h"
#include "game/present/textures/texture_binding.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/glavn/driver.h"

namespace {

constexpr std::array<Vec3f, 4> kFloodlights = {
    {{8640, 9600, 6400}, {8640, 9600, -6400}, {-8640, 9600, 6400}, {-8640, 9600, -6400}}};
constexpr Vec3f kSun = {43200, 64, 32000};  // its height is multiplied by the weather's
// Indexed by the stadium's variant. The first puts the sun at 64 * 1440 = 92160, where shadows in
// mid-pitch are about 0.58 of the height; 750 puts it at 48000, for about 1.12.
constexpr std::array<float, 5> kSunHeights = {1440, 1840, 750, 1440, 750};
// Caps a shadow at twice the height that casts it. A floodlight 9600 high seen from below the
// opposite one, some 21500 away, would otherwise give 2.24.
constexpr float kLongestStretch = 2;
constexpr uint32_t kFaintShadowAlpha = 0x32;

// Both cards stand upright at z = 0 in the figure's space until a light flattens them. The blob
// begins a little below the ground so that it meets the feet.
constexpr std::array<Vec3f, 4> kBlob = {{{80, 600, 0}, {-80, 600, 0}, {-80, -10, 0}, {80, -10, 0}}};
constexpr std::array<Vec3f, 4> kUpperBody = {{{60, 560, 0}, {-60, 560, 0}, {-60, 300, 0}, {60, 300, 0}}};
// The hips are the lower corners of the upper body's card, so the legs join it without a gap.
constexpr Vec3f kLeftHip = kUpperBody[2];
constexpr Vec3f kRightHip = kUpperBody[3];

struct FigureShadows {
    std::array<Vec3f, kFloodlights.size()> lights{};
    size_t lightCount = 0;
    int32_t height = 0;
    FigureSkeleton coarseModel;
    FigureSkeleton fineModel;
    PCOBPart* arms = nullptr;
    const TextureEntry* blob = nullptr;
    const TextureEntry* upperBody = nullptr;
};

FigureShadows shadows;

// Copies the lights, so the caller's array may be temporary. There is room for four, and the count
// is not checked.
void R3DPLYR_setlights(std::span<const Vec3f> lights) {
    std::ranges::copy(lights, shadows.lights.begin());
    shadows.lightCount = lights.size();
}

void placeLights(const StadiumChoice& stadium) {
    if (stadium.isFloodlit()) return R3DPLYR_setlights(kFloodlights);
    const float height = kSunHeights[std::clamp<int32_t>(stadium.variant, 0, kSunHeights.size() - 1)];
    R3DPLYR_setlights(std::array{Vec3f{kSun.x, kSun.y * height, kSun.z}});
}

// Turns all the model's textures into the flat shadow colour before they are bound. The colour is
// fixed at loading, so a later change in the scene settings does not reach these models.
FigureSkeleton R3DPLYR_shadowmodel(MatchRow row) {
    const FigureSkeleton model = loadFigureSkeleton(row, CullMode::None, kMemLow);
    for (TextureRef& reference : model.object->textures) {
        reference.kind = DrawKind::Flat;
        reference.colour = scenesettings.parameters.shadowColour;
    }
    R3DTEX_bindobject(*model.object, {});
    R3DOBJ_setcolour(*model.object, scenesettings.parameters.shadowColour, true);
    return model;
}

// Positive when `point` lies to one side of the line from `from` to `to` on the ground, negative on the other.
float sideOfLine(const Vec3f& from, const Vec3f& to, const Vec3f& point) {
    return (to.x - from.x) * (point.z - from.z) - (to.z - from.z) * (point.x - from.x);
}

// The point is inside when it lies on the same side of all three edges, whichever way round the
// corners run. A point on an edge counts as inside.
bool isInTriangle(const Vec3f& point, const Vec3f& first, const Vec3f& second, const Vec3f& third) {
    const auto [least, most] = std::minmax(
        {sideOfLine(first, second, point), sideOfLine(second, third, point), sideOfLine(third, first, point)});
    return least >= 0 || most <= 0;
}

// Bones are stored in camera space, so the foot is brought back to the world and dropped to height
// 0. Without a foot bone the figure's own position serves.
Vec3f footOnGrass(const PlayerRenderRecord& record, Bone foot, const Matrix34& toWorld) {
    const PCOBBone* bone = shadows.coarseModel.bones[foot];
    const Vec3f point = bone ? R3DMATH_transform(toWorld, record.bones[bone->index].t) : record.position;
    return {point.x, 0, point.z};
}

void drawShadowTriangle(const Matrix34& view, const std::array<Vec3f, 3>& corners) {
    const auto projected = projectCorners(view, corners);
    if (!projected) return;
    if (R3DPIPE_is3d())
        return R3DSPR_filltri(scenesettings.parameters.shadowColour, projected->screen, projected->camera);
    std::array<ScreenPoint, 3> outline;
    std::ranges::transform(projected->screen, outline.begin(), [](Vec2f point) {
        return ScreenPoint{truncateSaturated(point.x), truncateSaturated(point.y)};
    });
    // Software has no blending here: the pixels under the triangle are darkened through the shade
    // table.
    linpolyfill(kShadeIndex, outline, FillMode::Darken);
}

void drawStickFigure(const Matrix34& view, const Matrix34& toWorld, const PlayerRenderRecord& record,
                     const Matrix34& flatten) {
    // The upper body and hips are thrown by the light, while the feet stay where the figure really
    // treads, which keeps the shadow attached to him.
    drawFlatMark(*shadows.upperBody, R3DMATH_compose(flatten, view), kUpperBody, MapMode::Shadow);
    const StickLegs legs =
        uncrossedLegs({R3DMATH_transform(flatten, kLeftHip), R3DMATH_transform(flatten, kRightHip),
                       footOnGrass(record, BoneLeftFoot, toWorld), footOnGrass(record, BoneRightFoot, toWorld)});
    for (const auto& triangle : legTriangles(legs)) drawShadowTriangle(view, triangle);
}

void drawModelShadows(const Matrix34& view, int figure) {
    const PlayerRenderRecord& record = figures.records[figure];
    FigureSkeleton& model = record.shadow == ShadowKind::Coarse ? shadows.coarseModel : shadows.fineModel;
    // Links or unlinks the arms behind the fine model's first part. This is done each time,
    // because the model still has the parts of the last figure it served.
    if (PCOBPart* body = shadows.fineModel.object->firstPart) {
        body->next = record.shadow == ShadowKind::FineWithArms ? shadows.arms : nullptr;
    }
    // One pose serves all lights; only the bone matrices differ from light to light.
    R3DPLYR_posemodel(figure, model, true);
    for (const Vec3f& light : R3DPLYR_lights()) {
        FigureBones bones;
        R3DPIPE_reset();
        // Flattens in the world first, then views. The matrices go into a local array, so those in
        // the record stay fit for drawing the body.
        R3DPIPE_bonematrices(*model.object, R3DMATH_compose(R3DPLYR_lightmatrix(record.position, light), view), bones,
                             PoseForm::Quaternion);
        R3DPIPE_drawskinned(*model.object, bones, SkinnedDrawMode::Layered);
        R3DPIPE_flush();
    }
}

void drawFlatShadows(const Matrix34& view, const Matrix34& toWorld, const PlayerRenderRecord& record) {
    // Flattening can turn a card's corners the other way round, depending on the side the light
    // comes from, so culling would lose some shadows.
    if (R3DPIPE_is3d()) setdriverstate(DriverStateId::Cull, DriverCull::None);
    for (const Vec3f& light : R3DPLYR_lights()) {
        const Matrix34 flatten = R3DPLYR_lightmatrix(record.position, light);
        if (R3DPIPE_is3d()) setdriverstate(DriverStateId::PvrVertexAlpha, true);
        if (record.shadow == ShadowKind::Blob) {
            drawFlatMark(*shadows.blob, R3DMATH_compose(flatten, view), kBlob, MapMode::Shadow);
        } else {
            drawStickFigure(view, toWorld, record, flatten);
        }
    }
}

}  // namespace

// Swaps the feet if the legs cross as seen from above, since crossed legs would make legTriangles
// overlap. With hips at x -60 and 60, z 0, left foot at (40, 100) and right foot at (-40, 100),
// the sides are 12000 and -8000. The lines meet 12000 / 20000 = 0.6 of the way down the left leg,
// at (0, 60), and the feet change places.
StickLegs uncrossedLegs(StickLegs legs) {
    if (isInTriangle(legs.leftFoot, legs.leftHip, legs.rightHip, legs.rightFoot) ||
        isInTriangle(legs.rightFoot, legs.leftHip, legs.rightHip, legs.leftFoot)) {
        return legs;
    }
    const float hipSide = sideOfLine(legs.rightHip, legs.rightFoot, legs.leftHip);
    const float footSide = sideOfLine(legs.rightHip, legs.rightFoot, legs.leftFoot);
    // Equal values mean parallel legs, which never meet; going on would divide by zero.
    if (hipSide == footSide) return legs;
    const Vec3f meeting = legs.leftHip + (legs.leftFoot - legs.leftHip) * (hipSide / (hipSide - footSide));
    using Axis = float Vec3f::*;
    const auto isBetweenEnds = [&](Axis axis) {
        const auto [least, most] =
            std::minmax({legs.leftHip.*axis, legs.rightHip.*axis, legs.leftFoot.*axis, legs.rightFoot.*axis});
        return meeting.*axis >= least && meeting.*axis <= most;
    };
    // A meeting point outside the box round the four ends lies on the lines' extensions, not on
    // the legs.
    if (isBetweenEnds(&Vec3f::x) && isBetweenEnds(&Vec3f::z)) std::swap(legs.leftFoot, legs.rightFoot);
    return legs;
}

// One triangle joins the hips to the centre and one runs down to each foot, leaving the space
// between the feet open. Expects legs that uncrossedLegs has sorted out.
std::array<std::array<Vec3f, 3>, 3> legTriangles(const StickLegs& legs) {
    Vec3f centre = (legs.leftHip + legs.rightHip + legs.leftFoot + legs.rightFoot) * 0.25f;
    centre.y = 0;
    return {{{legs.rightHip, legs.leftHip, centre},
             {legs.rightHip, centre, legs.rightFoot},
             {legs.leftHip, legs.leftFoot, centre}}};
}

// The assignment clears lights and height as well, so the lights are placed after it. Models from
// an earlier load must be freed first.
void R3DPLYR_loadshadows() {
    shadows = {.coarseModel = R3DPLYR_shadowmodel(MatchRow::MediumShadowModel),
               .fineModel = R3DPLYR_shadowmodel(MatchRow::HighShadowModel),
               .blob = R3DSHAD_find("lshd"),
               .upperBody = R3DSHAD_find("mshd")};
    shadows.arms = R3DOBJ_detachpart(*shadows.fineModel.object, "arms");
    placeLights(R3DSTAD_current());
}

void R3DPLYR_freeshadows() {
    R3DOBJ_free(shadows.coarseModel.object);
    R3DOBJ_free(shadows.fineModel.object);
    shadows = {};
}

// Stays in force for later shadows until set again; it is 0 after loading.
void setFigureShadowHeight(int32_t height) {
    shadows.height = height;
}

std::span<const Vec3f> R3DPLYR_lights() {
    return std::span(shadows.lights).first(shadows.lightCount);
}

// Compares the alpha in the colour's top byte: 0x31 counts as light, 0x32 does not.
bool R3DPLYR_lightshadows() {
    return scenesettings.parameters.shadowColour >> 24 < kFaintShadowAlpha;
}

// Keeps x and z and lays y along the ground, away from the light. With a light 9600 high and 4800
// away the stretch is 0.5, so a point 600 up lands 300 beyond the feet. Sine and cosine are in
// fixed point, hence the division by kFixedOne. The light's height must not be 0.
Matrix34 R3DPLYR_lightmatrix(const Vec3f& position, const Vec3f& light) {
    const int32_t dx = truncateSaturated(position.x - light.x);
    const int32_t dz = truncateSaturated(position.z - light.z);
    const float stretch = std::min(static_cast<float>(vectorlength(dx, dz)) / light.y, kLongestStretch) / kFixedOne;
    int32_t sine = 0;
    int32_t cosine = 0;
    getsincos(vectorangle(dx, dz), sine, cosine);
    return {{1, 0, 0, static_cast<float>(sine) * stretch, 0, static_cast<float>(cosine) * stretch, 0, 0, 1},
            {position.x, static_cast<float>(shadows.height), position.z}};
}

void R3DPLYR_drawshadow(const Matrix34& view, const Matrix34& toWorld, int figure) {
    const PlayerRenderRecord& record = figures.records[figure];
    if (R3DPIPE_is3d()) {
        setdriverstate(DriverStateId::Shading, DriverShading::Gouraud);
        setdriverstate(DriverStateId::PvrVertexAlpha, true);
    }
    // Relies on the order of ShadowKind: the kinds from Coarse on use a model, those before it
    // flat cards.
    record.shadow >= ShadowKind::Coarse ? drawModelShadows(view, figure) : drawFlatShadows(view, toWorld, record);
    if (R3DPIPE_is3d()) setdriverstate(DriverStateId::PvrVertexAlpha, false);
}
