/*
 * Moves a goal's netting when the ball is in it, and builds the tables that let netting show the
 * picture behind it in 8-bit colour. R3DNET_update drives the movement: on the first update inside
 * the net the start hook supplies a grid, which R3DNET_hitstart does by hanging a mesh in place of
 * one of the goal's panels. Later updates reshape that mesh, R3DNET_draw adds it to the batch, and
 * the end hook runs once the ball is out. The grid writes straight into the mesh's vertices, so
 * the meshes must outlive the animation.
 */
#include "game/present/ground/nets.h"

#include <algorithm>
#include <cmath>

#include "game/present/ground/goals.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/pipeline/object_colour.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/texture_binding.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/win/core/timer.h"

namespace {

struct MeshLayout {
    std::string_view texture;
    int columns;
    int rows;
};

// Columns and rows count vertices, so the back has 15 by 7 quads and a side 2 by 7.
constexpr MeshLayout kBackLayout = {"net2", 16, 8};
constexpr MeshLayout kSideLayout = {"net3", 3, 8};

// Both reaches are squared distances from the point under the ball.
constexpr int32_t kBulgeReach = 192 * 192;
constexpr int32_t kRippleReach = 768 * 768;
constexpr float kDeepestBulge = 1.3f;  // times the ball's distance from the panel
constexpr float kPushLength = 96;
constexpr float kRippleDivisor = 2080374784;
constexpr uint32_t kRipplePhasePerTick = 17;  // 1024ths of a wave

constexpr uint32_t kNettingColour = 0x90A865;

// The flat panel that the grid hangs in.
struct PanelPlane {
    Vec3f origin;
    Vec3f across;
    Vec3f down;
    Vec3f normal;
};

struct NetAnimation {
    NetStartHook start = nullptr;
    NetEndHook end = nullptr;
    NetGrid grid;  // without vertices at rest
    PanelPlane plane;
    uint32_t startTick = 0;
    int movingEnd = 0;
    PCOB* movingMesh = nullptr;
};

// blendDirectory holds pointers into blendTables, so the two have to be replaced together.
struct Nets {
    PCOB* backMesh = nullptr;
    PCOB* sideMesh = nullptr;
    NetAnimation animation;
    std::span<RemapTable> blendTables;
    BlendDirectory blendDirectory{};
};

Nets nets;

PCOB* createMesh(const MeshLayout& layout) {
    ModelNode grid{.name = "net", .vertices = std::vector<Vec3f>(layout.columns * layout.rows)};
    for (int quad = 0; quad < (layout.columns - 1) * (layout.rows - 1); ++quad) {
        // Each row has one vertex more than it has quads, so one index is skipped per finished
        // row. In the back mesh quad 15 starts at vertex 16, the first of the second row, and has
        // the corners 16, 17, 33 and 32.
        const int first = quad + quad / (layout.columns - 1);
        grid.polygons.push_back(
            {.corners = {{first}, {first + 1}, {first + layout.columns + 1}, {first + layout.columns}},
             .useUv = false});
    }
    const ModelDescription model{.textures = {{std::string(layout.texture), DrawKind::BlendedPicture}},
                                 .nodes = {grid}};
    PCOB* mesh = R3DOBJ_build(model, CullMode::None, kMemLow, "NETANIM");
    if (mesh && R3DSHAD_find(layout.texture)) R3DTEX_bindobject(*mesh, R3DSHAD_slot());
    return mesh;
}

Vec3f between(const Vec3f& from, const Vec3f& to, int step, int steps) {
    return from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
}

// Derived from the two border vertices of the row. Since animate leaves these in place, the rest
// position can be found again at any time without keeping a copy of the flat mesh.
Vec3f restPosition(const NetGrid& grid, int column, int row) {
    return between(grid.at(0, row), grid.at(grid.columns - 1, row), column, grid.columns - 1);
}

void stretchBetweenCorners(const NetGrid& grid) {
    const int lastRow = grid.rows - 1;
    // The outer columns come first, because restPosition reads them when the inner vertices are
    // filled in. The four corners must already be set.
    for (const int column : {0, grid.columns - 1}) {
        for (int row = 1; row < lastRow; ++row)
            grid.at(column, row) = between(grid.at(column, 0), grid.at(column, lastRow), row, lastRow);
    }
    for (int row = 0; row <= lastRow; ++row) {
        for (int column = 1; column < grid.columns - 1; ++column)
            grid.at(column, row) = restPosition(grid, column, row);
    }
}

void startHit(NetAnimation& animation, const Vec3f& ball, NetPart section) {
    // Without a hook, or when the hook returns an empty grid, the net stays at rest and the next
    // update inside tries again.
    if (animation.start) animation.grid = animation.start(ball, section);
    const NetGrid& grid = animation.grid;
    if (grid.vertices.empty()) return;
    const Vec3f origin = grid.at(0, 0);
    const Vec3f across = grid.at(grid.columns - 1, 0) - origin;
    const Vec3f down = grid.at(0, grid.rows - 1) - origin;
    // Only the direction of the normal counts, as pointUnderBall divides by its squared length.
    animation.plane = {origin, across, down, veccross(across, down) * (1.0f / 256)};
    animation.startTick = timerticks;
    stretchBetweenCorners(grid);
}

// How many times `direction` goes into `offset`.
float shareAlong(const Vec3f& offset, const Vec3f& direction) {
    const float squaredLength = std::trunc(vecdot(direction, direction));
    // An edge or normal without length gives 0 instead of a division by zero.
    return squaredLength == 0 ? 0 : std::trunc(vecdot(offset, direction)) / squaredLength;
}

// Drops the ball square onto the plane, then pulls the point back to the panel's edge where it
// lies beyond. A share of 1.25 along an edge takes a quarter of that edge off again, and a share
// between 0 and 1 changes nothing.
Vec3f pointUnderBall(const PanelPlane& plane, const Vec3f& ball) {
    const Vec3f onPlane = ball - plane.normal * shareAlong(ball - plane.origin, plane.normal);
    Vec3f inside = onPlane;
    for (const Vec3f& edge : {plane.across, plane.down}) {
        const float share = shareAlong(onPlane - plane.origin, edge);
        inside = inside - edge * (share - std::clamp(share, 0.0f, 1.0f));
    }
    return inside;
}

float rippleHeight(int32_t squaredDistance, uint32_t phase) {
    int32_t sine = 0;
    int32_t cosine = 0;
    // Distance and time add up to one angle, so as time passes a given crest sits at a smaller
    // distance: the rings run inwards.
    getsincos(static_cast<int32_t>((squaredDistance + phase) % kFullTurn), sine, cosine);
    // The raised cosine is never negative, and the first factor fades the ripple to nothing at its
    // reach. Both are shifted down to keep the product within 32 bits: at most 36864 * 8192 =
    // 301989888, which divided gives about 0.145. squaredDistance must not exceed kRippleReach.
    return static_cast<float>(((kRippleReach - squaredDistance) >> 4) * ((cosine + kFixedOne) >> 4)) / kRippleDivisor;
}

// The border stays where it is, tied to the frame.
void animate(const NetAnimation& animation, const Vec3f& ball) {
    const NetGrid& grid = animation.grid;
    // Unsigned subtraction gives the right number of ticks even if the timer wraps during the hit.
    const uint32_t phase = kRipplePhasePerTick * (static_cast<uint32_t>(timerticks) - animation.startTick);
    const Vec3f centre = pointUnderBall(animation.plane, ball);
    const Vec3f stretch = ball - centre;
    const uint32_t depth = isqrt(truncateSaturated(vecdot(stretch, stretch)));
    // A ball less than one unit from the panel has a depth of 0 and gives no push, which also
    // avoids dividing by zero.
    const Vec3f push = depth == 0 ? Vec3f{} : stretch * (kPushLength / static_cast<float>(depth));

    for (int row = 1; row < grid.rows - 1; ++row) {
        for (int column = 1; column < grid.columns - 1; ++column) {
            // Starts from rest on each update, so that displacements do not pile up.
            Vec3f vertex = restPosition(grid, column, row);
            const int32_t distance = truncateSaturated(vecdot(vertex - centre, vertex - centre));
            // Right under the ball the net moves by 1.3 times the stretch, a little past the
            // ball's centre. At 96 units from there three quarters of that remain, 0.975, and at
            // 192 nothing.
            if (distance < kBulgeReach)
                vertex = vertex + stretch * (kDeepestBulge * static_cast<float>(kBulgeReach - distance) / kBulgeReach);
            // Works against the bulge, by at most 0.145 * 96, or about 14 units.
            if (distance < kRippleReach) vertex = vertex - push * rippleHeight(distance, phase);
            grid.at(column, row) = vertex;
        }
    }
}

// The panel's corners run round its outline, while the grid counts row by row, so the third
// belongs to the last column of the last row and the fourth to the first column. Without a mesh
// the goal is left whole.
NetGrid hangMesh(int end, GoalPart remainder, PCOB* mesh, const MeshLayout& layout, const NetPanel& panel) {
    if (!mesh) return {};
    const NetGrid grid = {mesh->firstPart->vertices, layout.columns, layout.rows};
    grid.at(0, 0) = panel[0];
    grid.at(grid.columns - 1, 0) = panel[1];
    grid.at(grid.columns - 1, grid.rows - 1) = panel[2];
    grid.at(0, grid.rows - 1) = panel[3];
    // The goal is now drawn without this panel, or the still netting would show along with the
    // moving one.
    R3DGOAL_select(end, remainder);
    nets.animation.movingEnd = end;
    nets.animation.movingMesh = mesh;
    return grid;
}

uint8_t seenThroughNetting(uint32_t colour, int level) {
    // Any level below kNettingLevels keeps the opacity under 256, so the weight of the colour
    // behind cannot go negative.
    const uint32_t opacity = level * 256 / kNettingLevels;
    uint32_t blended = 0;
    for (const int shift : {0, 8, 16}) {
        blended |= (uint8_t(colour >> shift) * (255 - opacity) + uint8_t(kNettingColour >> shift) * opacity) / 255
                   << shift;
    }
    return R3DPAL_nearestindex(blended);
}

}  // namespace

// The scene's small pictures must be loaded first, as the meshes are bound to their slot.
void R3DNET_create() {
    nets.backMesh = createMesh(kBackLayout);
    nets.sideMesh = createMesh(kSideLayout);
}

void R3DNET_free() {
    R3DOBJ_free(std::exchange(nets.backMesh, nullptr));
    R3DOBJ_free(std::exchange(nets.sideMesh, nullptr));
    // The animation may still refer to the freed meshes.
    R3DNET_reset();
}

void R3DNET_rebind() {
    for (PCOB* mesh : {nets.backMesh, nets.sideMesh}) {
        if (mesh) R3DTEX_rebindclone(*mesh, R3DSHAD_slot());
    }
}

void R3DNET_reset() {
    // Clears the hooks too, so R3DNET_sethooks has to be called again before the next hit can
    // start.
    nets.animation = {};
}

void R3DNET_sethooks(NetStartHook start, NetEndHook end) {
    nets.animation.start = start;
    nets.animation.end = end;
}

NetGrid R3DNET_hitstart(const Vec3f& ball, NetPart section) {
    const int end = ball.z < 0 ? 1 : 0;
    const GoalPlacement& goal = R3DGOAL_placement(end);
    switch (section) {
        case NetPart::OppositeSideInside:
            return hangMesh(end, GoalPart::WithoutLeft, nets.sideMesh, kSideLayout, goal.left);
        case NetPart::SameSideInside:
            return hangMesh(end, GoalPart::WithoutRight, nets.sideMesh, kSideLayout, goal.right);
        case NetPart::BackInside: return hangMesh(end, GoalPart::WithoutBack, nets.backMesh, kBackLayout, goal.back);
        // Other sections give an empty grid, which leaves the net at rest.
        default: return {};
    }
}

void R3DNET_hitend() {
    // Both goals are made whole, which spares the hook from knowing which one was hit.
    for (int end = 0; end < kGoalEnds; ++end) R3DGOAL_select(end, GoalPart::Whole);
    nets.animation.movingMesh = nullptr;
}

void R3DNET_update(const Vec3f& ball, NetMode state, NetPart section) {
    NetAnimation& animation = nets.animation;
    if (state == NetMode::Inside) {
        // The section counts only when a hit starts. If it changes while the ball stays inside,
        // the same panel goes on moving.
        if (animation.grid.vertices.empty()) startHit(animation, ball, section);
        if (!animation.grid.vertices.empty()) animate(animation, ball);
    } else if (!animation.grid.vertices.empty()) {
        if (animation.end) animation.end();
        animation.grid = {};
    }
}

void R3DNET_draw(int end, const Matrix34& view) {
    PCOB* mesh = nets.animation.movingMesh;
    if (!mesh || end != nets.animation.movingEnd) return;
    // The side mesh serves both goals, so it takes on the light of the goal it hangs in at each
    // draw.
    if (R3DPIPE_is3d()) R3DOBJ_setcolour(*mesh, R3DGOAL_placement(end).colour, true);
    R3DPIPE_drawrigid(*mesh, view);
}

void R3DNET_blendtables() {
    R3DNET_freetables();
    nets.blendTables = reservearray<RemapTable>("AANET", kNettingLevels, kMemLargest);
    if (nets.blendTables.empty()) return;
    for (int index = 0; index < kPaletteSize; ++index) {
        // Level 0 shows the picture behind unchanged.
        nets.blendTables[0][index] = static_cast<uint8_t>(index);
        for (int level = 1; level < kNettingLevels; ++level)
            nets.blendTables[level][index] = seenThroughNetting(R3DPAL_game()[index], level);
    }
    // The directory is looked up by the netting's own pixel. Indices outside the netting range
    // fall back to level 0, and kFirstNettingIndex + 2, for example, leads to level 3.
    nets.blendDirectory.fill(nets.blendTables[0].data());
    for (int level = 1; level < kNettingLevels; ++level)
        nets.blendDirectory[kFirstNettingIndex + level - 1] = nets.blendTables[level].data();
    setblendtable(&nets.blendDirectory);
}

void R3DNET_freetables() {
    if (nets.blendTables.empty()) return;
    // The drawing code has to let go of the directory before the memory behind its pointers is
    // released.
    setblendtable(nullptr);
    purgememadr(std::exchange(nets.blendTables, {}).data());
}
