/*
 * Walks the ball's predicted path tick by tick and reports where it crosses a height or a plane. A
 * scan keeps its place in ticks, so repeated calls to the matching next function give successive
 * crossings until the path runs out. That place is relative to the ball's present position, so
 * finish a scan before the path advances.
 */
#include "game/match/player/path_scan.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/engine/vector_math.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// Tick 0 is the ball itself and tick 1 is the entry at nextindex; the modulo wraps the ring
// buffer.
PathEntry entryAhead(int32_t ticks) {
    if (ticks == 0) return {ball.position16, ball.tickflags};
    return ball.path.entries[(ball.path.nextindex + ticks - 1) % kBallPathLength];
}

PathPoint pointAhead(int32_t ticks) {
    const PathEntry entry = entryAhead(ticks);
    return {toWhole(entry.position16), ticks, entry.entryflags};
}

}  // namespace

HeightScan PATH_heightscanstart(int32_t height) {
    return {.height = height};
}

std::optional<PathPoint> PATH_heightscannext(HeightScan& scan) {
    while (scan.ticks < ball.path.ahead) {
        const int32_t before = entryAhead(scan.ticks).position16.y - scan.height;
        const int32_t after = entryAhead(++scan.ticks).position16.y - scan.height;
        // Exactly at the height counts as not below it. From -3 to 5 the earlier tick is returned;
        // a tie goes to the later one.
        if ((before < 0) != (after < 0))
            return pointAhead(std::abs(before) < std::abs(after) ? scan.ticks - 1 : scan.ticks);
    }
    return std::nullopt;
}

PlaneScan PATH_planescanstart(const Vec3& point, Vec3 normal) {
    // Halving keeps the products in the dot product small. Only the sign is used, so the length is
    // free to change: 3.0 becomes 1.5, then 0.75.
    while (std::max({std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)}) > kFixedOne) {
        normal = {normal.x >> 1, normal.y >> 1, normal.z >> 1};
    }
    return {.point = point, .normal = normal, .side = PATH_planeside(ball.position16, point, normal)};
}

std::optional<PathPoint> PATH_planescannext(PlaneScan& scan) {
    while (scan.side != 0 && scan.ticks < ball.path.ahead) {
        // Landing exactly on the plane gives 0, which differs from the side and so counts as
        // crossing.
        if (PATH_planeside(entryAhead(++scan.ticks).position16, scan.point, scan.normal) == scan.side) continue;
        scan.side = -scan.side;
        return pointAhead(scan.ticks - 1);
    }
    return std::nullopt;
}

int32_t PATH_planeside(const Vec3& point, const Vec3& planePoint, const Vec3& normal) {
    const int32_t distance = VEC3_dot(point - planePoint, normal);
    return (distance > 0) - (distance < 0);
}
