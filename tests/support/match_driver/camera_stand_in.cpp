/*
 * Stands in for the match cameras by noting each call with its arguments, while a single camera
 * record in driverWorld serves as the camera. A note mentions the camera only when the caller
 * passes a different one or none, which makes a mix-up show in the text. The callbacks are kept in
 * driverWorld as well as noted.
 */
#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/replay/recorder.h"
#include "tests/support/match_driver/match_driver_world.h"

void CAM_registerevents() {
    noteCall("CAM_registerevents");
}

namespace {

// The camera that `CAM_create` handed out is not named; any other is.
std::string which(const CameraRecord* camera) {
    if (camera == &driverWorld.camera) return "";
    return camera ? " on another camera" : " on no camera";
}

}  // namespace

CameraRecord* CAM_create(CameraKind kind, uint32_t pitchType, MemType memType) {
    noteCall("CAM_create " + number(kind) + " " + number(pitchType) + " " + number(memType));
    // The record belongs to driverWorld, so every call gives the same address and CAM_destroy has
    // nothing to free.
    return &driverWorld.camera;
}

void CAM_destroy(CameraRecord* camera) {
    noteCall("CAM_destroy" + which(camera));
}

bool CAM_requestchecked(CameraKind kind, CameraEntry entry, int32_t delay, CameraRecord& camera) {
    noteCall("CAM_requestchecked " + number(kind) + " " + number(entry) + " " + number(delay) + which(&camera));
    return true;
}

CameraKind CAM_requestkind(CameraKind kind, CameraEntry entry, int32_t delay, CameraRecord& camera) {
    noteCall("CAM_requestkind " + number(kind) + " " + number(entry) + " " + number(delay) + which(&camera));
    // Gives back the kind that was asked for, as if nothing stood in its way.
    return kind;
}

void CAM_restart(CameraKind kind, uint32_t pitchType, CameraRecord& camera) {
    noteCall("CAM_restart " + number(kind) + " " + number(pitchType) + which(&camera));
}

void CAM_setcallbacks(const CameraCallbacks& callbacks) {
    driverWorld.cameraCallbacks = callbacks;
    // The two replay callbacks are compared with the functions expected there; the two hooks have
    // no expected function to name.
    noteCall(std::string("CAM_setcallbacks ") +
             callbackName(callbacks.replayActive, RPLREC_showsrecorded, "RPLREC_showsrecorded") + " " +
             callbackName(callbacks.replayTarget, RPL_balltarget, "RPL_balltarget") + " " +
             callbackName(callbacks.tickHook) + " " + callbackName(callbacks.followBallHook));
}

void CAM_setmode(CameraKind mode, CameraRecord& camera) {
    noteCall("CAM_setmode " + number(mode) + which(&camera));
}

void CAM_updateall(int32_t step) {
    noteCall("CAM_updateall " + number(step));
}
