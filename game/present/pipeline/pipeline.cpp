/*
 * Transforms and projects the points of objects into three parallel arrays and hands the parts to
 * the 3D driver or the software batch. New points go in from `pipeline.used`: the driver path
 * writes over the same place each time, while the software path moves on, as its collected
 * polygons refer to the points until R3DPIPE_reset. For a skinned object, the bone matrices must
 * be worked out before it is drawn.
 */
#include "game/present/pipeline/pipeline.h"

#include <algorithm>
#include <optional>

#include "game/net/net_sync.h"
#include "game/present/pipeline/back_ends.h"
#include "game/shell/video/render_path.h"
#include "lib/glavn/driver.h"

namespace {

struct Pipeline {
    bool is3d = false;
    std::span<Vec3f> transformed;
    std::span<ProjectedPoint> projected;
    std::span<ClipCode> codes;
    size_t used = 0;  // points that collected polygons still refer to
};

Pipeline pipeline;

// The shortest of the arrays sets the limit, so one that is empty leaves no room for any point.
bool hasRoomFor(size_t points) {
    return pipeline.used + points <=
           std::min({pipeline.transformed.size(), pipeline.projected.size(), pipeline.codes.size()});
}

// Places count from the first free point.
void transform(std::span<const Vec3f> source, const Matrix34& matrix, size_t place) {
    transformpoints(source, matrix.m, matrix.t, pipeline.transformed.subspan(pipeline.used + place, source.size()));
}

void project(size_t place, size_t count) {
    const size_t first = pipeline.used + place;
    projectpoints(pipeline.transformed.subspan(first, count), pipeline.projected.data() + first,
                  pipeline.codes.subspan(first, count));
}

// Polygons number their points from here, so `used` must not move between transforming a part and
// drawing it.
PartPoints freePoints() {
    return {pipeline.projected.data() + pipeline.used, pipeline.codes.data() + pipeline.used};
}

void beginObject(const PCOB& object) {
    setprojstride(sizeof(ProjectedPoint));
    if (pipeline.is3d) setdriverstate(DriverStateId::Cull, object.cull);
}

// The driver has drawn an object by the time its draw returns, so only software has to keep the points.
void keepPoints(size_t count) {
    // In software, objects of 100 and 50 points take `used` from 0 to 100 and then 150. With the
    // driver it stays at 0.
    if (!pipeline.is3d) pipeline.used += count;
}

void skinStep(const SkinBoneStep& step, const Matrix34& matrix) {
    const PCOBBone& bone = *step.bone;
    if (step.fullCount > 0) {
        // A full entry depends on one bone alone, so its point is final and can be projected at
        // once.
        transform(bone.positions.subspan(step.firstFull, step.fullCount), matrix, bone.firstSlot + step.firstFull);
        project(bone.firstSlot + step.firstFull, step.fullCount);
    }
    if (step.sharedCount > 0) {
        transform(bone.positions.subspan(step.firstShared, step.sharedCount), matrix,
                  bone.firstSlot + step.firstShared);
        // Bone slots and shared point numbers both count from the first free point, so one span
        // serves for both.
        const std::span<Vec3f> points = pipeline.transformed.subspan(pipeline.used);
        for (int32_t index = step.firstShared; index < step.firstShared + step.sharedCount; ++index) {
            const BoneEntry& entry = bone.entries[index];
            // Adds this bone's share to the point. Shares of 0.25 and 0.75 at x = 4 and x = 8 add
            // up to 1 + 6 = 7.
            points[entry.vertex] = points[entry.vertex] + points[bone.firstSlot + index] * entry.weight;
        }
    }
}

void skinPoints(const PCOB& object, std::span<const Matrix34> bones) {
    // The shared points are sums, so they must start at zero; the memory may still hold points of
    // an earlier object.
    std::ranges::fill(pipeline.transformed.subspan(pipeline.used + object.pointCount, object.sharedCount), Vec3f{});
    for (const PCOBSkin* skin : object.skins) {
        if (!skin) continue;
        for (const SkinBoneStep& step : std::span(skin->steps).first(skin->stepCount)) {
            // A step whose bone has no matrix in `bones` is passed over.
            if (step.boneIndex < std::ssize(bones)) skinStep(step, bones[step.boneIndex]);
        }
    }
    // Shared points can be projected only now, when every bone has added its share.
    project(object.pointCount, object.sharedCount);
}

void drawPart(const PCOBPart& part, CullMode cull, SkinnedDrawMode mode) {
    if (!pipeline.is3d) {
        if (mode == SkinnedDrawMode::FrontTriangles) return R3DPIPE_collectfront(part, freePoints());
        return R3DPIPE_collect(part, freePoints(), cull);
    }
    if (mode == SkinnedDrawMode::Layered && !R3D_ispowervr()) return R3DPIPE_drawlayers(part, freePoints());
    R3DPIPE_draw3d(part, freePoints());
}

// A locked display holds up the local network's threads, so it is let go while the slow sums are done.
bool mustReleaseDisplay() {
    return !pipeline.is3d && NETSYNC_isactive() && NETSYNC_connectionkind() == NetConnectionKind::LocalNetwork;
}

}  // namespace

void R3DPIPE_init(int32_t points, int32_t polygons, bool forceSoftware, MemType memory) {
    // Lets the pipeline be set up again without a separate call to free the old arrays.
    R3DPIPE_free();
    pipeline = {.is3d = R3D_ishardware() && !forceSoftware,
                .transformed = reservearray<Vec3f>("otpoint2", points, memory),
                .projected = reservearray<ProjectedPoint>("ocoord", points, memory),
                .codes = reservearray<ClipCode>("clip1", points, memory)};
    if (!pipeline.is3d) openSoftwareBatch(polygons, memory);
    R3DPIPE_reset();
    R3DPIPE_resetlayerdepth();
}

void R3DPIPE_free() {
    closeSoftwareBatch();
    purgememadr(pipeline.transformed.data());
    purgememadr(pipeline.projected.data());
    purgememadr(pipeline.codes.data());
    // Modules that are freed later still ask which back end they were built for.
    const bool was3d = pipeline.is3d;
    pipeline = {};
    pipeline.is3d = was3d;
}

int32_t R3DPIPE_stub(int32_t value) {
    return value;
}

bool R3DPIPE_is3d() {
    return pipeline.is3d;
}

bool R3DPIPE_usepaltex() {
    return !pipeline.is3d || R3D_usepaltex();
}

// Call it when the collected polygons have been drawn, since their points may be overwritten from
// now on.
void R3DPIPE_reset() {
    pipeline.used = 0;
    emptySoftwareBatch();
    setprojstride(sizeof(ProjectedPoint));
}

void R3DPIPE_drawrigid(const PCOB& object, const Matrix34& matrix) {
    beginObject(object);
    for (const PCOBPart& part : object.parts()) {
        const size_t count = part.vertices.size();
        // A part that does not fit is left out by itself, and a smaller one after it may still be
        // drawn.
        if (count == 0 || !hasRoomFor(count)) continue;
        transform(part.vertices, matrix, 0);
        project(0, count);
        drawPart(part, object.cull, SkinnedDrawMode::Plain);
        // The second pass uses the same projected points, so it has to come before they are kept.
        if (pipeline.is3d && object.overlayTexture) R3DPIPE_multiplypass(object, part, freePoints());
        keepPoints(count);
    }
}

void R3DPIPE_bonematrices(const PCOB& object, const Matrix34& matrix, std::span<Matrix34> out, PoseForm form) {
    for (const PCOBBone& bone : object.bones()) {
        if (bone.index >= std::ssize(out)) return;
        // The parent's matrix is read from `out`, so a parent must come before its children in the
        // list. A bone without a parent starts from the object's matrix.
        const Matrix34& base = bone.parent ? out[bone.parent->index] : matrix;
        out[bone.index] = form == PoseForm::Angles
                              ? R3DMATH_anglescompose(base, bone.pose[0], bone.pose[1], bone.pose[2], bone.pivot)
                              : R3DMATH_quatcompose(base, bone.pose, bone.pivot);
    }
}

void R3DPIPE_drawskinned(const PCOB& object, std::span<const Matrix34> bones, SkinnedDrawMode mode) {
    const size_t count = object.pointCount + object.sharedCount;
    // The parts share one set of points, so a skinned object is drawn whole or not at all.
    if (!hasRoomFor(count)) return;
    std::optional<WindowState> released;
    if (mustReleaseDisplay()) {
        released = getwindowstate();
        releasecurrentwindow();
    }
    beginObject(object);
    skinPoints(object, bones);
    for (const PCOBPart& part : object.parts()) drawPart(part, object.cull, mode);
    // The points are counted once, after the last part, because every part refers to the same
    // base.
    keepPoints(count);
    if (released) setwindowstate(*released);
}
