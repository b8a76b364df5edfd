// The record through which a scenario's script commands the camera. The script fills it in and raises flags; the camera
// takes the commands, clears their flags and writes its eye back. Nothing in here changes the simulation. Points are
// whole pitch units, angles 65536ths of a turn and times 16.16 seconds.
#pragma once

#include <cstdint>

#include "game/match/engine/flags.h"
#include "game/match/engine/vec3.h"

enum class ScenarioCameraFlag : uint16_t {
    EyeAttached = 0x0001,
    FixedLook = 0x0004,
    EyeMoving = 0x0008,
    LookMoving = 0x0010,
    SetFov = 0x0020,
    AttachEye = 0x0040,
    StartEyeMove = 0x0080,
    StartLookMove = 0x0100,
    CommandsPending = 0x0200,
    AimAtLookPoint = 0x0400,
    Active = 0x0800,
    StartZoom = 0x1000,
    Zooming = 0x2000,
    LookChanged = 0x4000,
};

struct ScenarioCameraBlock {
    Flags<ScenarioCameraFlag> flags;
    int32_t clock = 0;

    Vec3 eyePoint;
    Vec3 eyeFrom;
    Vec3 eyeTo;
    int32_t eyeDuration = 0;
    const Vec3* eyeObject = nullptr;

    Vec3 lookPoint;
    Vec3 lookFrom;
    Vec3 lookTo;
    Vec3 lookOffset;
    int32_t lookDuration = 0;
    const Vec3* lookObject = nullptr;

    int32_t fov = 0;  // half the width of the view
    int32_t zoomFrom = 0;
    int32_t zoomTo = 0;
    int32_t zoomDuration = 0;

    // The camera's own, noted when it takes a command.
    Vec3 eyeOffset;
    Vec3 eyeMoveFrom;
    Vec3 eyeMoveChange;
    int32_t eyeStart = 0;
    int32_t lookStart = 0;
    int32_t lookHeading = 0;
    int32_t lookPitch = 0;
    int32_t zoomChange = 0;
    int32_t zoomStart = 0;
};

// What the camera's next update takes as it is, instead of easing towards it.
enum class ScenarioCut : uint32_t { Eye = 0x1, Look = 0x2, Zoom = 0x4 };

inline ScenarioCameraBlock scenariocamera;
inline Flags<ScenarioCut> scenariocamflags;
