/*
 * Poses and draws two five-link models, an arrow and its shadow, from the shared set piece aim and
 * the ball's position. R3DARROW_drawshadow writes the pose into the bones of both and
 * R3DARROW_draw only reads it, so the shadow call has to come first in a frame. If either model
 * failed to load, or a replay is playing, neither is drawn.
 */
#include "game/present/ground/aim_arrow.h"

#include <algorithm>

#include "game/match/ball/set_piece_aim.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/model_tools.h"
#include "game/present/pipeline/object_colour.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/replay/recorder.h"
#include "game/present/textures/texture_binding.h"
#include "lib/glavn/driver.h"

namespace {

constexpr int kLinkCount = 5;
constexpr float kModelScale = 100;
constexpr float kHeightAboveGrass = 10;
constexpr int32_t kAnglesPerDirection = 64;
constexpr int32_t kQuarterAngle = kQuarterTurn * kAnglesPerDirection;
constexpr int32_t kPowerPerWorldUnit = 75;  // of each link's length
constexpr uint32_t kShadowColour = 0x55000000;

// A bone's pose holds its turns about these axes. The model lies in the x-y plane and points along x.
enum PoseAngle { Roll = 0, Tilt = 1, Swing = 2 };

struct Chain {
    PCOB* object = nullptr;
    PCOBBone* root = nullptr;
    std::array<PCOBBone*, kLinkCount> links{};
};

struct AimArrow {
    Chain arrow;
    Chain shadow;
};

AimArrow aim;

Chain loadChain(MatchRow row) {
    PCOB* object = R3DOBJ_load(row, CullMode::Clockwise);
    if (!object) return {};
    // A root and five links need at least six bones, or the walk below would run off the list.
    // R3DARROW_load relies on there being a first texture.
    if (object->boneCount <= kLinkCount || object->textures.empty()) {
        R3DOBJ_free(object);
        MDATA_reportdamaged(row);
        return {};
    }
    R3DTEX_bindobject(*object, R3DSHAD_slot());
    R3DOBJ_scale(*object, kModelScale);

    Chain chain = {object, object->firstBone};
    PCOBBone* bone = chain.root;
    for (PCOBBone*& link : chain.links) link = bone = bone->next;
    chain.root->pivot.y = kHeightAboveGrass;
    // Tips the flat model onto the grass. bend leaves this turn and the height alone, so setting
    // them once is enough.
    chain.root->pose[Roll] = -kQuarterAngle;
    return chain;
}

bool isShown() {
    return aim.arrow.object && aim.shadow.object && setpieceaim.aimactive && !RPL_playing();
}

void bend(const Chain& chain) {
    const Vec3f ball = R3DBALL_position();
    chain.root->pivot.x = ball.x;
    chain.root->pivot.z = ball.z;
    // Starting half the curve back lets the bow lie about the aimed line. With aimangle 100 and
    // aimcurve 40 the root stands at 80, each link turns 8 more and the last points at 120, before
    // the factor of 64 and the quarter turn.
    chain.root->pose[Swing] = (setpieceaim.aimangle - setpieceaim.aimcurve / 2) * kAnglesPerDirection - kQuarterAngle;
    for (PCOBBone* link : chain.links) {
        link->pose[Swing] = setpieceaim.aimcurve * kAnglesPerDirection / kLinkCount;
        // The first link keeps its own pivot. For the others an aimscale of 750 gives a pivot 10
        // world units along x.
        if (link != chain.links.front()) link->pivot.x = static_cast<float>(setpieceaim.aimscale / kPowerPerWorldUnit);
    }
}

void submit(const Chain& chain, const Matrix34& view) {
    std::array<Matrix34, kModelMaxBones> bones;
    R3DPIPE_bonematrices(*chain.object, view, bones, PoseForm::Angles);
    R3DPIPE_drawskinned(*chain.object, bones, SkinnedDrawMode::Plain);
}

void drawAlone(const Chain& chain, const Matrix34& view) {
    R3DPIPE_reset();
    submit(chain, view);
    R3DPIPE_flush();
    R3DPIPE_reset();
}

}  // namespace

void R3DARROW_load() {
    aim = {loadChain(MatchRow::Arrow), loadChain(MatchRow::ArrowShadow)};
    if (!aim.shadow.object) return;
    aim.shadow.object->textures.front().colour = kShadowColour;
    R3DOBJ_setcolour(*aim.shadow.object, kShadowColour, true);
}

void R3DARROW_start() {
    if (aim.arrow.object && !R3DPIPE_is3d()) remapObjectShapes(*aim.arrow.object);
}

void R3DARROW_free() {
    R3DOBJ_free(aim.arrow.object);
    R3DOBJ_free(aim.shadow.object);
    aim = {};
}

void R3DARROW_rebind() {
    if (aim.arrow.object) R3DTEX_rebindclone(*aim.arrow.object, R3DSHAD_slot());
}

void R3DARROW_drawshadow(const Matrix34& view) {
    if (!isShown()) return;
    bend(aim.arrow);
    bend(aim.shadow);
    // Only the arrow is raised; its shadow shares the curve but stays flat.
    aim.arrow.links.front()->pose[Tilt] = -setpieceaim.aimelevation * kAnglesPerDirection;

    // drawAlone flushes before it returns, so the driver state covers the shadow and nothing drawn
    // later.
    if (R3DPIPE_is3d()) setdriverstate(DriverStateId::PvrVertexAlpha, true);
    drawAlone(aim.shadow, view);
    if (R3DPIPE_is3d()) setdriverstate(DriverStateId::PvrVertexAlpha, false);
}

void R3DARROW_draw(const Matrix34& view, bool ownBatch) {
    if (isShown()) ownBatch ? drawAlone(aim.arrow, view) : submit(aim.arrow, view);
}
