// The angle arithmetic that the cameras share. Angles are 65536ths of a turn and lengths whole pitch units.
#pragma once

#include <cstdint>

#include "game/match/engine/vec3.h"
#include "game/present/camera/camera_record.h"

constexpr int32_t kCameraTurn = 0x10000;
constexpr int32_t kCameraHalfTurn = 0x8000;
constexpr int32_t kCameraQuarterTurn = 0x4000;
constexpr int32_t kCameraThreeQuarterTurn = 0xC000;
constexpr int32_t kCameraAnglesPerDirection = kCameraTurn / kFullTurn;

constexpr int32_t withinTurn(int32_t angle) {
    return angle & (kCameraTurn - 1);
}

// Rounds down.
constexpr int32_t cameraSeconds(double seconds) {
    return static_cast<int32_t>(seconds * 0x10000);
}

struct CameraAngles {
    int32_t heading = 0;
    int32_t pitch = 0;
};

inline void setAngles(CameraView& view, CameraAngles angles) {
    view.heading = angles.heading;
    view.pitch = angles.pitch;
}

// The radius times the cosine and the sine.
struct PolarOffset {
    int32_t cosine = 0;
    int32_t sine = 0;
};

CameraAngles CAM_aim(const Vec3& eye, const Vec3& look);
PolarOffset CAM_polar(int32_t angle, int32_t radius);
int32_t CAM_tanlength(int32_t length, int32_t angle);
// Across the wrap the result is a turn too large.
int32_t CAM_angleaverage(int32_t first, int32_t second);

// Where an eye must stand to see `centre` at this heading and distance over the ground.
Vec3 eyeBehind(const Vec3& centre, int32_t heading, int32_t distance, int32_t height);
// The heading from the eye to the point, not reduced to one turn.
int32_t headingTowards(const Vec3& eye, const Vec3& point);
Vec3 halfWay(const Vec3& first, const Vec3& second);
// Keeps x and z within the given distances of the centre spot.
Vec3 keptWithin(const Vec3& point, int32_t halfWidth, int32_t halfLength);
