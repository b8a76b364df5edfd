// Takes a camera to a key: at once, or along cubic curves. The eye, the angles and the field of view each have a clock
// of their own. Durations and steps are 16.16 seconds. Main thread only.
#pragma once

#include <cstdint>

#include "game/present/camera/camera_record.h"

// These stop the paths of what they set. A "view" is the eye and the angles.
void CAMPATH_setposition(const CameraKey& key, CameraRecord& camera);
void CAMPATH_setangles(const CameraKey& key, CameraRecord& camera);
void CAMPATH_setfov(const CameraKey& key, CameraRecord& camera);
void CAMPATH_setview(const CameraKey& key, CameraRecord& camera);
void CAMPATH_setall(const CameraKey& key, CameraRecord& camera);
// And counts the camera as having glided there.
void CAMPATH_setviewkeep(const CameraKey& key, CameraRecord& camera);

// From `start`, or from where the camera is when that is null. Angles go the short way round.
void CAMPATH_moveposition(const CameraKey* start, const CameraKey& key, int32_t duration, CameraRecord& camera);
void CAMPATH_moveangles(const CameraKey* start, const CameraKey& key, int32_t duration, CameraRecord& camera);
void CAMPATH_movefov(const CameraKey* start, const CameraKey& key, int32_t duration, CameraRecord& camera);
void CAMPATH_moveall(const CameraKey* start, const CameraKey& key, int32_t duration, CameraRecord& camera);

enum class PathStep : int32_t { Idle = -1, Running = 0, Ended = 1 };

PathStep CAMPATH_stepposition(int32_t step, CameraRecord& camera);
PathStep CAMPATH_stepangles(int32_t step, CameraRecord& camera);
PathStep CAMPATH_stepfov(int32_t step, CameraRecord& camera);
void CAMPATH_stepall(int32_t step, CameraRecord& camera);

// Of the eye's path; once that has ended, minus the time by which its last step overshot.
int32_t CAMPATH_remaining(const CameraRecord& camera);
bool CAMPATH_positionactive(const CameraRecord& camera);
bool CAMPATH_anglesactive(const CameraRecord& camera);
bool CAMPATH_fovactive(const CameraRecord& camera);

// A turn runs on the eye's clock and only counts: its owner places the view, which leaves that clock alone.
struct TurnProgress {
    PathStep step = PathStep::Idle;
    int32_t angle = 0;
    int32_t second = 0;  // the share of `secondAmount` covered
};
void CAMPATH_startturn(const CameraKey& key, int32_t duration, int32_t angle, int32_t secondAmount,
                       CameraRecord& camera);
TurnProgress CAMPATH_stepturn(int32_t step, CameraRecord& camera);
void CAMPATH_placeview(const CameraKey& key, CameraRecord& camera);
