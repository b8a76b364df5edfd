// Plays a fixed sequence of shots on a camera, gliding or jumping from each to the next. The set-piece and penalty
// cameras use it. Units are those of camera_record.h. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "game/present/camera/camera_record.h"
#include "game/present/camera/geometry.h"

struct CameraScriptStep {
    int32_t delay = 0;
    int32_t duration = 0;  // 0 jumps
    bool waitsForTaker = false;
    bool aimsWhileMoving = false;
    Vec3 eye;  // x and z count from the origins
    Vec3 look;
    std::optional<CameraAngles> angles;  // in place of aiming at the look point
    int32_t fov = 0;                     // a jump does not apply it
    CameraView tangent;
};

enum class CameraScriptCommand { Start, Step, Stop };

struct CameraScriptOrigins {
    Vec3 eye;
    Vec3 look;
};

// A script may be started without steps and be given them when it is stepped. It ends with its last step.
void CAMSCRIPT_run(CameraScriptCommand command, const CameraScriptOrigins& origins,
                   std::span<const CameraScriptStep> steps, CameraRecord& camera);
