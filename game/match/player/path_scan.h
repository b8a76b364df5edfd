// Searches the ball's predicted path for the moments at which it passes a height or a vertical plane. Heights, points
// and normals are 16.16; what is found is in whole units.
#pragma once

#include <optional>

#include "game/match/ball/ball_path.h"

struct HeightScan {
    int32_t height = 0;
    int32_t ticks = 0;  // searched so far
};

HeightScan PATH_heightscanstart(int32_t height);
// The point of the path that is nearest the height at the next crossing, either way.
std::optional<PathPoint> PATH_heightscannext(HeightScan& scan);

struct PlaneScan {
    Vec3 point;
    Vec3 normal;
    int32_t side = 0;  // of the ball; on the plane itself it never crosses
    int32_t ticks = 0;
};

PlaneScan PATH_planescanstart(const Vec3& point, Vec3 normal);
// The last point of the path before the ball changes sides.
std::optional<PathPoint> PATH_planescannext(PlaneScan& scan);
// -1, 0 or 1.
int32_t PATH_planeside(const Vec3& point, const Vec3& planePoint, const Vec3& normal);
