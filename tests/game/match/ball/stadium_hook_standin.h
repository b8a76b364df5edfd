// Stands in for the stadium's own collision geometry: a wall met at a fixed share of any step that reaches it.
#pragma once

#include <cstdint>

#include "game/match/ball/collision.h"

inline int32_t standinStadiumShare = 0;
inline Vec3 standinStadiumNormal{};
inline int standinStadiumCalls = 0;

inline int32_t standinStadiumHook(const Vec3&, const Vec3&, Vec3& normal) {
    ++standinStadiumCalls;
    normal = standinStadiumNormal;
    return standinStadiumShare;
}
