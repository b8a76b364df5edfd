/*
 * Turns each camera call into one line of `cameraCalls` and answers it at once, so a test can
 * compare the whole sequence, arguments and order included. No camera record is changed here.
 */
#include "tests/game/shell/app/match_camera_stand_in.h"

#include <cstdint>
#include <string>

#include "game/present/camera/camera.h"
#include "game/present/replay/host.h"

namespace {

std::string which(const CameraRecord& camera) {
    // Compares addresses, not contents: an equal copy of the record still counts as another
    // camera.
    return &camera == &matchCamera ? "" : " on another camera";
}

std::string number(auto value) {
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace

void CAM_setmode(CameraKind mode, CameraRecord& camera) {
    cameraCalls.push_back("CAM_setmode " + number(mode) + which(camera));
}

bool CAM_requestchecked(CameraKind kind, CameraEntry entry, int32_t delay, CameraRecord& camera) {
    cameraCalls.push_back("CAM_requestchecked " + number(kind) + " " + number(entry) + " " + number(delay) +
                          which(camera));
    // The checked request is granted each time; a refusal cannot be played with it.
    return true;
}

CameraKind CAM_requestkind(CameraKind kind, CameraEntry entry, int32_t delay, CameraRecord& camera) {
    cameraCalls.push_back("CAM_requestkind " + number(kind) + " " + number(entry) + " " + number(delay) +
                          which(camera));
    return kind;
}

void MATCH_forgetcamera() {
    cameraCalls.push_back("MATCH_forgetcamera");
}

ReplayMode RPL_getmode() {
    return replayMode;
}
