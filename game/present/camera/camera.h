// Creates the match cameras, switches them between kinds and moves them once a tick. The scene, the sound effects and
// the controls ask here for the view. Units are those of camera_record.h. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "game/match/engine/vec3.h"
#include "game/present/camera/camera_record.h"
#include "lib/cmn/core/memory.h"

// The camera through which the match is shown. The match driver sets it; it is null outside a match.
inline CameraRecord* MATCH_camera = nullptr;

// Null when there are three cameras already.
CameraRecord* CAM_create(CameraKind kind, uint32_t pitchType, MemType memType);
// Ignores anything that CAM_create did not give.
void CAM_destroy(CameraRecord* camera);
std::span<CameraRecord* const> CAM_all();
void CAM_defaults(CameraKind kind, uint32_t pitchType, CameraRecord& camera);
// For the start of a period.
void CAM_restart(CameraKind kind, uint32_t pitchType, CameraRecord& camera);

// A spare record, which is never updated.
CameraRecord* CAM_newcopy(MemType memType);
void CAM_freecopy(CameraRecord* copy);
// The destination stays frozen or unfrozen.
void CAM_copy(const CameraRecord& source, CameraRecord& destination);

void CAM_setfrozen(bool on, CameraRecord& camera);
void CAM_setnoupdate(bool on, CameraRecord& camera);
void CAM_setfollowball(bool on, CameraRecord& camera);
void CAM_setframerestart(bool on, CameraRecord& camera);
void CAM_setframesecond(bool on, CameraRecord& camera);
void CAM_setmode(CameraKind mode, CameraRecord& camera);
void CAM_adjustuser(int32_t heading, int32_t distance, int32_t elevation, int32_t fov, CameraRecord& camera);

CameraKind CAM_getkind(const CameraRecord& camera);
CameraKind CAM_getmode(const CameraRecord& camera);
// Angles may lie outside one turn while a path runs.
int32_t CAM_getheading(const CameraRecord& camera);
CameraView CAM_getview(const CameraRecord& camera);
int32_t CAM_kindfov(CameraKind kind, const CameraRecord& camera);
// The quarter turns, 0..3, by which the controls turn a stick's direction.
int32_t CAM_viewquadrant(const CameraRecord& camera);

// Replaces any earlier request; the camera switches in the first update after the delay.
CameraKind CAM_requestkind(CameraKind kind, CameraEntry entry, int32_t delay, CameraRecord& camera);
// Refuses the user's kinds while the director has the camera.
bool CAM_requestchecked(CameraKind kind, CameraEntry entry, int32_t delay, CameraRecord& camera);
// Withdraws the request and gives its kind, or the current kind when there is none.
CameraKind CAM_takerequest(CameraRecord& camera);

// What the tick hook is told.
enum class CameraTick : int32_t { Update = -1, FreeKickAtNegativeEnd = 0, FreeKickAtPositiveEnd = 1 };

struct CameraCallbacks {
    bool (*replayActive)() = nullptr;
    Vec3 (*replayTarget)() = nullptr;
    void (*tickHook)(CameraTick tick) = nullptr;
    void (*followBallHook)(const Vec3* aimPoint, bool following) = nullptr;
};

// A null member keeps the present function.
void CAM_setcallbacks(const CameraCallbacks& callbacks);
const CameraCallbacks& CAM_callbacks();

// The step is in 16.16 seconds.
void CAM_updateall(int32_t step);
