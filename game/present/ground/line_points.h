// The markings as one table of points in whole pitch units, and the runs of it that are joined by lines.
#pragma once

#include <array>
#include <span>

#include "game/match/engine/vec3.h"

struct MatchSnapshot;

constexpr size_t kMarkingPointCount = 105;
// Lines are cut where they come nearer to the camera than this.
constexpr int32_t kLineNearDepth = 100;

// Each run reaches from one entry up to the next.
constexpr std::array<size_t, 8> kCurveRuns = {0, 33, 44, 55, 59, 63, 67, 71};
constexpr std::array<size_t, 11> kStraightRuns = {71, 78, 82, 86, 90, 94, 97, 99, 101, 103, kMarkingPointCount};

void R3DLINE_points(const MatchSnapshot& match, std::span<Vec3, kMarkingPointCount> points);
