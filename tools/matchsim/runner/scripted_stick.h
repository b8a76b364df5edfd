// The stick of a scripted human player: the control word that runs him from one point towards another, as the pitch
// sees it with the camera at the orientation that turns nothing.
#pragma once

#include <cstdint>

#include "game/match/control/control_slot.h"
#include "game/match/engine/vec3.h"

constexpr uint32_t kUnturnedStick = 3u << kControlOrientationShift;
constexpr int32_t kStickDeadZone = 40;  // pitch units, either way, within which he does not turn

inline uint32_t stickTowards(const Vec3& from, const Vec3& to) {
    uint32_t word = kUnturnedStick;
    if (to.x - from.x > kStickDeadZone) word |= kControlUp;
    if (to.x - from.x < -kStickDeadZone) word |= kControlDown;
    if (to.z - from.z > kStickDeadZone) word |= kControlLeft;
    if (to.z - from.z < -kStickDeadZone) word |= kControlRight;
    return word;
}
