// Turns camera-space or mesh points into screen vertices for the view last set. Only x, y, z and rhw of a vertex are
// written, and vertices follow each other at the projection stride. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/glavn/clip_volume.h"
#include "lib/glavn/driver_records.h"
#include "lib/glavn/float_math.h"

// The first half of a `DriverVertex`.
struct ProjectedPoint {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 0;
};

// The first of a run of output vertices of either kind. The projection stride must match the kind.
struct ProjectionOutput {
    ProjectionOutput(ProjectedPoint* first) : bytes(reinterpret_cast<std::byte*>(first)) {}
    ProjectionOutput(DriverVertex* first) : bytes(reinterpret_cast<std::byte*>(first)) {}

    std::byte* bytes;
};

// Screen x = camera x / z * xscale + centrex, and likewise y; depth = z * zscale.
struct MeshProjection {
    float centrex = 0;
    float centrey = 0;
    float xscale = 0;
    float yscale = 0;  // negative, because screen y grows downwards
    float zscale = 0;
};

void setmeshprojection(const MeshProjection& projection);  // `setview` calls it
const MeshProjection& getmeshprojection();
void setprojstride(size_t bytes);  // sizeof(DriverVertex) until set

// Camera-space points. The "copies" forms also repeat vertex i copyCounts[i] times in a second list, which expands the
// shared points of a mesh into the corners of its faces.
void projectplain(std::span<const Vec3f> points, ProjectionOutput out);
void projectpoints(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes);
void projectcopies(std::span<const Vec3f> points, ProjectionOutput out, std::span<const uint8_t> copyCounts,
                   ProjectionOutput copies);
void projectcopiescodes(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes,
                        std::span<const uint8_t> copyCounts, ProjectionOutput copies, std::span<ClipCode> copiedCodes);

// Folds a mesh's place in camera space into the projection, for everything below. Call it again after a view change.
void setmeshtransform(const Mat3f& rotation, const Vec3f& translation);

void transformproject(std::span<const Vec3f> points, ProjectionOutput out);
void transformprojectcodes(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes);
void transformprojectcopies(std::span<const Vec3f> points, ProjectionOutput out, std::span<const uint8_t> copyCounts,
                            ProjectionOutput copies);
void transformprojectcopiescodes(std::span<const Vec3f> points, ProjectionOutput out, std::span<ClipCode> codes,
                                 std::span<const uint8_t> copyCounts, ProjectionOutput copies,
                                 std::span<ClipCode> copiedCodes);

enum class MeshVisibility { Outside = 0, Inside = 1, Crossing = 3 };

MeshVisibility meshinview(std::span<const Vec3f> points);

// Projects a mesh and draws its quads (four indices each) in plain white. Leaves the stride at sizeof(DriverVertex).
MeshVisibility rquadmeshinview(std::span<const Vec3f> points, std::span<const uint32_t> quads);
