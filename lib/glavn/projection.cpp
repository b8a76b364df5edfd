/*
 * Projects points to screen x, y, depth and rhw, with optional clip codes and optional repeated
 * copies of each result. Camera space points use the projection directly; mesh points use a
 * transform into which `setmeshtransform` has already folded the projection. That makes the order
 * binding: set the projection first and the transform after it, and set the transform again
 * whenever the projection changes. Both paths run through `projectAll`, which writes at the shared
 * stride. The visibility functions sum up the clip codes of all points.
 */
#include "lib/glavn/projection.h"

#include <cstring>

#include "lib/cmn/core/memory.h"
#include "lib/glavn/clipper.h"

namespace {

constexpr float kRhwAtTheEye = 10000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Takes a mesh point to (screen x * camera z, screen y * camera z, depth).
struct MeshTransform {
    Vec3f fromX;
    Vec3f fromY;
    Vec3f fromZ;
    Vec3f offset;
};

struct ProjectionState {
    MeshProjection projection;
    MeshTransform transform;
    size_t stride = sizeof(DriverVertex);
};

ProjectionState state;

ProjectedPoint fromCameraSpace(const Vec3f& point) {
    const MeshProjection& projection = state.projection;
    // Minus zero is caught as well: its reciprocal is an infinity that would make the vertex not a number.
    const float rhw = point.z == 0 ? kRhwAtTheEye : 1 / point.z;
    // With x 2, z 4, a scale of 160 and a centre of 160, rhw is 0.25 and the screen x is 2 * 0.25
    // * 160 + 160 = 240.
    return {point.x * rhw * projection.xscale + projection.centrex,
            point.y * rhw * projection.yscale + projection.centrey, point.z * projection.zscale, rhw};
}

ProjectedPoint fromMeshSpace(const Vec3f& point) {
    const MeshTransform& transform = state.transform;
    const Vec3f folded =
        transform.fromX * point.x + transform.fromY * point.y + transform.fromZ * point.z + transform.offset;
    // The folded z already contains zscale, so dividing zscale by it gives 1 / camera z. One
    // division then yields x and y, since scale and centre are folded in too.
    const float rhw = folded.z == 0 ? kRhwAtTheEye * state.projection.zscale : state.projection.zscale / folded.z;
    return {folded.x * rhw, folded.y * rhw, folded.z, rhw};
}

// Writes just the projected fields at the start of the vertex and then steps a full stride, so
// whatever follows them, such as a colour, is preserved. `out` is a reference because the step
// must reach the caller.
void store(ProjectionOutput& out, const ProjectedPoint& point) {
    std::memcpy(out.bytes, &point, sizeof point);
    out.bytes += state.stride;
}

// An empty span of codes asks for none.
template <ProjectedPoint (*kProject)(const Vec3f&)>
void projectAll(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes) {
    // `out` came by value, so the caller's own copy still points at the first vertex and can be
    // read again to make the copies.
    for (size_t i = 0; i < points.size(); ++i) {
        const ProjectedPoint projected = kProject(points[i]);
        store(out, projected);
        if (!codes.empty()) codes[i] = clipcode(projected.x, projected.y, projected.rhw);
    }
}

void copyVertices(ProjectionOutput from, std::span<const uint8_t> copyCounts, ProjectionOutput copies) {
    for (const uint8_t count : copyCounts) {
        ProjectedPoint point;
        std::memcpy(&point, from.bytes, sizeof point);
        // The source advances even for a count of 0, while the copies are packed: counts 2, 0, 1
        // give points 0, 0, 2. Both sides use the same stride.
        from.bytes += state.stride;
        for (int copy = 0; copy < count; ++copy) store(copies, point);
    }
}

void copyCodes(std::span<const ClipCode> codes, std::span<const uint8_t> copyCounts, std::span<ClipCode> copies) {
    size_t next = 0;
    for (size_t i = 0; i < copyCounts.size(); ++i) {
        // Follows the same order as `copyVertices`, so code n belongs to copied vertex n.
        for (int copy = 0; copy < copyCounts[i]; ++copy) copies[next++] = codes[i];
    }
}

struct CodeSummary {
    // All bits start set because each code can only remove some. With no codes at all they remain
    // set, so an empty mesh counts as outside.
    ClipCode shared = 0xFF;
    ClipCode any = 0;

    void add(ClipCode code) {
        shared &= code;
        any |= code;
    }

    MeshVisibility visibility() const {
        // One bit common to all points puts the mesh beyond that plane. A mesh that passes a
        // corner of the screen may share no bit and is then reported as crossing.
        if (shared) return MeshVisibility::Outside;
        return any ? MeshVisibility::Crossing : MeshVisibility::Inside;
    }
};

}  // namespace

void setmeshprojection(const MeshProjection& projection) {
    state.projection = projection;
}

const MeshProjection& getmeshprojection() {
    return state.projection;
}

void setprojstride(size_t bytes) {
    state.stride = bytes;
}

void projectplain(std::span<const Vec3f> points, ProjectionOutput out) {
    projectpoints(points, out, {});
}

void projectpoints(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes) {
    projectAll<fromCameraSpace>(points, out, codes);
}

void projectcopies(std::span<const Vec3f> points, ProjectionOutput out, std::span<const uint8_t> copyCounts,
                   ProjectionOutput copies) {
    projectplain(points, out);
    copyVertices(out, copyCounts.first(points.size()), copies);
}

void projectcopiescodes(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes,
                        std::span<const uint8_t> copyCounts, ProjectionOutput copies, std::span<ClipCode> copiedCodes) {
    projectpoints(points, out, codes);
    copyVertices(out, copyCounts.first(points.size()), copies);
    copyCodes(codes, copyCounts.first(points.size()), copiedCodes);
}

void setmeshtransform(const Mat3f& rotation, const Vec3f& translation) {
    // Folding is linear, so folding the three rotation rows and the translation once equals
    // folding every transformed point. For the camera point with x 2 and z 4, x becomes 160 * 2 +
    // 160 * 4 = 960, and 960 / 4 is again 240.
    const auto fold = [&projection = state.projection](const Vec3f& camera) {
        return Vec3f{projection.xscale * camera.x + projection.centrex * camera.z,
                     projection.yscale * camera.y + projection.centrey * camera.z, projection.zscale * camera.z};
    };
    state.transform = {.fromX = fold({rotation[0], rotation[1], rotation[2]}),
                       .fromY = fold({rotation[3], rotation[4], rotation[5]}),
                       .fromZ = fold({rotation[6], rotation[7], rotation[8]}),
                       .offset = fold(translation)};
}

void transformproject(std::span<const Vec3f> points, ProjectionOutput out) {
    transformprojectcodes(points, out, {});
}

void transformprojectcodes(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes) {
    projectAll<fromMeshSpace>(points, out, codes);
}

void transformprojectcopies(std::span<const Vec3f> points, ProjectionOutput out, std::span<const uint8_t> copyCounts,
                            ProjectionOutput copies) {
    transformproject(points, out);
    copyVertices(out, copyCounts.first(points.size()), copies);
}

void transformprojectcopiescodes(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes,
                                 std::span<const uint8_t> copyCounts, ProjectionOutput copies,
                                 std::span<ClipCode> copiedCodes) {
    transformprojectcodes(points, out, codes);
    copyVertices(out, copyCounts.first(points.size()), copies);
    copyCodes(codes, copyCounts.first(points.size()), copiedCodes);
}

// Takes the same path as `transformprojectcodes` but stores no vertices, so it needs no buffer and
// ignores the stride.
MeshVisibility meshinview(std::span<const Vec3f> points) {
    CodeSummary summary;
    for (const Vec3f& point : points) {
        const ProjectedPoint projected = fromMeshSpace(point);
        summary.add(clipcode(projected.x, projected.y, projected.rhw));
    }
    return summary.visibility();
}

MeshVisibility rquadmeshinview(std::span<const Vec3f> points, std::span<const uint32_t> quads) {
    const auto count = static_cast<int64_t>(points.size());
    const std::span<DriverVertex> vertices = reservearray<DriverVertex>("GLmeshvert", count, defaultmemtype);
    const ScopedMemBlock vertexBlock(vertices.data());
    const std::span<ClipCode> codes = reservebytes("GLmeshcodes", count, defaultmemtype);
    const ScopedMemBlock codeBlock(codes.data());
    // Comes after both scoped blocks are set up, so that one failed reservation does not leave the
    // other behind. The result is the same as for an empty mesh.
    if (vertices.empty() || codes.empty()) return MeshVisibility::Outside;

    // Projection writes no colour, so it has to be filled in separately.
    for (DriverVertex& vertex : vertices) vertex.colour = kWhite;
    // The vertices here are whole `DriverVertex` records, whatever stride was set before. The new
    // stride stays in force after the return.
    setprojstride(sizeof(DriverVertex));
    transformprojectcodes(points, vertices.data(), codes);
    clipquadmesh(vertices, quads, codes);

    CodeSummary summary;
    for (const ClipCode code : codes) summary.add(code);
    return summary.visibility();
}
