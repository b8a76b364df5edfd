// Stands in for the camera routines that choosing a match camera calls, for the frame's forgetting of the camera, and
// for the replay's mode, which `replayMode` gives.
// Each call is noted in `cameraCalls` by its routine's name and arguments: "CAM_setmode 3", "CAM_requestchecked 3 0 0",
// "CAM_requestkind 3 0 0" (kind, entry, delay) and "MATCH_forgetcamera"; each names the camera it was handed only when
// that is not `matchCamera`, which a test points `MATCH_camera` at.
#pragma once

#include <string>
#include <vector>

#include "game/present/camera/camera_record.h"
#include "game/present/replay/replay.h"

inline std::vector<std::string> cameraCalls;
inline CameraRecord matchCamera;
inline ReplayMode replayMode = ReplayMode::None;
