/*
 * Keeps two copies of the match camera, one for the live view and one for the replay view, and
 * swaps them through the record that MATCH_camera points to. Entering puts the live camera aside
 * and leaving brings it back, so the calls must come in pairs, between init and free. A separate
 * index steps through a fixed table of presets, which reach the match camera by the same path as a
 * kind chosen directly.
 */
#include "game/present/replay/replay_camera.h"

#include <array>
#include <utility>

#include "game/data/match_setup.h"
#include "game/present/camera/camera.h"
#include "game/present/replay/host.h"

namespace {

struct CameraPreset {
    CameraKind kind;
    int32_t label;
};

// The demonstration leaves out the last, which needs somebody to steer it.
constexpr std::array<CameraPreset, 9> kPresets = {{
    {CameraKind::Side, 117},
    {CameraKind::LowSide, 1239},
    {CameraKind::BehindGoal, 119},
    {CameraKind::CloseBehindGoal, 1297},
    {CameraKind::Diagonal, 1298},
    {CameraKind::LowDiagonal, 1237},
    {CameraKind::End, 1245},
    {CameraKind::HighSide, 111},
    {CameraKind::Orbit, 3450},
}};

struct ReplayCameraState {
    CameraRecord* savedLive = nullptr;
    CameraRecord* savedReplay = nullptr;
    bool replaySaved = false;
    size_t preset = 0;
};

ReplayCameraState replayCamera;

bool inDemonstration() {
    return matchsettings.gametype == GameType::Demonstration;
}

}  // namespace

void RPLCAM_init() {
    replayCamera = {CAM_newcopy(kMemLow), CAM_newcopy(kMemLow)};
}

void RPLCAM_free() {
    CAM_freecopy(replayCamera.savedLive);
    CAM_freecopy(replayCamera.savedReplay);
    replayCamera = {};
}

void RPLCAM_enter() {
    // Without both copies nothing is swapped and replaySaved stays false, so leaving does nothing
    // either.
    if (!replayCamera.savedLive || !replayCamera.savedReplay) return;
    CAM_copy(*MATCH_camera, *replayCamera.savedLive);
    // The first time there is no replay camera to restore, so its copy starts out as the live one.
    if (std::exchange(replayCamera.replaySaved, true)) {
        CAM_copy(*replayCamera.savedReplay, *MATCH_camera);
    } else {
        CAM_copy(*MATCH_camera, *replayCamera.savedReplay);
    }
}

void RPLCAM_leave() {
    if (!replayCamera.replaySaved) return;
    CAM_copy(*MATCH_camera, *replayCamera.savedReplay);
    CAM_copy(*replayCamera.savedLive, *MATCH_camera);
}

bool RPLCAM_apply(CameraKind kind) {
    CameraRecord& camera = *MATCH_camera;
    CAM_setfrozen(false, camera);
    CAM_setmode(kind, camera);
    bool requested = true;
    if (inDemonstration()) {
        requested = CAM_requestchecked(kind, CameraEntry::Jump, 0, camera);
    } else {
        CAM_requestkind(kind, CameraEntry::Jump, 0, camera);
    }
    MATCH_forgetcamera();
    return requested;
}

bool RPLCAM_applypreset() {
    return RPLCAM_apply(kPresets[replayCamera.preset].kind);
}

bool RPLCAM_nextpreset() {
    // A demonstration offers 8 of the 9: after index 7 comes 8, which is not below 8, so it wraps
    // to 0.
    const size_t offered = kPresets.size() - (inDemonstration() ? 1 : 0);
    const size_t before = replayCamera.preset;
    replayCamera.preset = before + 1 < offered ? before + 1 : 0;
    // After a refusal the index goes back, so the label does not move on to a preset that was
    // turned down.
    if (!RPLCAM_applypreset()) replayCamera.preset = before;
    return replayCamera.preset != before;
}

int32_t RPLCAM_label() {
    return kPresets[replayCamera.preset].label;
}
