/*
 * Keeps the list of live match cameras, carries out requests to change their kind and moves each
 * one once a tick. A request waits in the camera record; CAM_updateall refreshes the director's
 * picture of the match, counts the request down and, when it falls due, runs the new kind's enter
 * function and then its update function, both looked up in one table. Flags in the record decide
 * how much of this happens to a camera. All cameras share the director's state and the installed
 * callbacks, so a call made for one can change what the others see.
 */
#include "game/present/camera/camera.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "game/match/ball/ball_state.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"

namespace {

constexpr size_t kMostCameras = 3;
constexpr int32_t kZoomTime = cameraSeconds(1.5);

// The live cameras fill the front of the array without gaps, and the places from count on are
// null.
struct CameraList {
    std::array<CameraRecord*, kMostCameras> cameras{};
    size_t count = 0;
    // Each member starts with a function and CAM_setcallbacks passes over nulls, so callers need
    // no test before a call.
    CameraCallbacks callbacks{
        .replayActive = [] { return false; },
        .replayTarget = [] { return Vec3{}; },
        .tickHook = [](CameraTick) {},
        .followBallHook = [](const Vec3*, bool) {},
    };
};

CameraList cameraList;

// Reads the director's situation, which must therefore be set before the switch to SetPiece is
// carried out. A larger value shows more: a corner with the ball at x 0 or above gets 4736, one
// below 0 gets 4088.
int32_t setPieceFov() {
    switch (cameradirector.situation) {
        case PlayState::ThrowIn: return 4736;
        case PlayState::Corner: return cameradirector.match.ball.x >= 0 ? 4736 : 4088;
        case PlayState::GoalKick: return 4352;
        default: return 5440;
    }
}

// Marks the rows whose width CAM_kindfov works out in a case of its own. A row marked so without
// such a case would get a width of 0.
constexpr int32_t kFovByRule = 0;

// The enter function runs once for each request carried out, the update function in each tick
// unless a flag holds the camera.
struct KindRow {
    int32_t fov;
    void (*enter)(CameraRecord&);
    void (*update)(CameraRecord&);
};

void updateReturnCamera(CameraRecord& camera);

// In the order of CameraKind.
constexpr std::array<KindRow, kCameraKindCount> kKinds = {{
    {3200, CAM_initfixed, updatePresetCamera},
    {3264, CAM_initfixed, updatePresetCamera},
    {3264, CAM_initfixed, updatePresetCamera},
    {2700, CAM_initfixed, updatePresetCamera},
    {3264, CAM_initfixed, updatePresetCamera},
    {2176, CAM_initfixed, updatePresetCamera},
    {2752, CAM_initfixed, updateEndCamera},
    {3900, CAM_initfixed, updatePresetCamera},
    {kFovByRule, CAM_initfixed, updateOrbitCamera},
    {3264, CAM_initfixed, updateDiagonalGridCamera},
    {3264, CAM_initfixed, updateSideGridCamera},
    {kFovByRule, CAM_initfixed, [](CameraRecord&) {}},
    {4352, enterRestartCamera, updateRestartCamera},
    {kFovByRule, enterSetPieceCamera, updateSetPieceCamera},
    {4736, enterRestartCamera, updateRestartCamera},
    {4736, enterRestartCamera, updateRestartCamera},
    {2176, enterPenaltyCamera, updatePenaltyCamera},
    {kFovByRule, CAM_initfixed, updateOrbitCamera},
    {5440, CAM_initfixed, updateGoalLineCamera},
    {3648, enterReturnCamera, updateReturnCamera},
    {4736, enterTouchlineCamera, updateTouchlineCamera},
    {5440, enterRestartCamera, updateRestartCamera},
    {3840, CAM_initfixed, updateGantryCamera},
    {2300, enterPanoramaCamera, updatePanoramaCamera},
    {3264, enterTwoPointCamera, updateTwoPointCamera},
    {3264, enterScenarioCamera, updateScenarioCamera},
}};

// The kind is not checked, so it must be one of the values from 0 to 25.
const KindRow& rowOf(CameraKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

// Rests on the numbering of CameraKind: 0 to 11 pass, which takes in the two grid kinds and Fixed.
bool isUserKind(CameraKind kind) {
    return kind <= CameraKind::Fixed;
}

// A mode is one of the user's kinds; any other could be this kind itself, which would never return.
void updateReturnCamera(CameraRecord& camera) {
    if (isUserKind(camera.mode)) rowOf(camera.mode).update(camera);
}

// FrameReceiver wins when both framing flags are set.
bool followsAimPoint(const CameraRecord& camera) {
    if (camera.flags.has(CameraFlag::FrameReceiver)) return false;
    return camera.kind == CameraKind::Touchline ||
           (camera.kind == CameraKind::Gantry && camera.flags.has(CameraFlag::FrameAimPoint));
}

// With a delay of 100 and a step of 40 the delay runs 60, 20, -20, and the switch comes in the
// third update. A delay of 0 switches in the first.
void CAM_switchpending(CameraRecord& camera) {
    if (!camera.request) return;
    camera.request->delay -= camera.timeStep;
    if (camera.request->delay > 0) return;

    // Emptied before the enter function runs, so the same request cannot be carried out twice.
    const CameraRequest request = *std::exchange(camera.request, std::nullopt);
    camera.flags.clear(CameraFlag::NoUpdate);
    // A request for the kind already running keeps the target's history and the old entry, but
    // still runs the enter function again below.
    if (request.kind != camera.kind) {
        CAMDIR_resettarget(cameradirector.target.raw);
        camera.kind = request.kind;
        camera.entry = request.entry;
        followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    }
    // Comes after the change of kind, because followsAimPoint tests the new one.
    CAM_setfollowball(followsAimPoint(camera), camera);
    rowOf(camera.kind).enter(camera);
}

}  // namespace

CameraRecord* CAM_create(CameraKind kind, uint32_t pitchType, MemType memType) {
    if (cameraList.count == kMostCameras) return nullptr;
    // Named by the slot that it takes, which stays one digit however often cameras come and go.
    CameraRecord* camera = reservearray<CameraRecord>("cam" + std::to_string(cameraList.count), 1, memType).data();
    if (!camera) return nullptr;
    CAM_defaults(kind, pitchType, *camera);
    cameraList.cameras[cameraList.count++] = camera;
    return camera;
}

void CAM_destroy(CameraRecord* camera) {
    // Searches just the live cameras, so null and a camera already destroyed are turned away here,
    // before the count is touched.
    if (std::ranges::find(CAM_all(), camera) == CAM_all().end()) return;
    // Closes the gap and keeps the order: A, B, null without A becomes B, null, null.
    std::ranges::fill(std::ranges::remove(cameraList.cameras, camera), nullptr);
    --cameraList.count;
    // The director tests this pointer for null before it acts on an event, so it must not outlive
    // the record.
    if (camera == MATCH_camera) MATCH_camera = nullptr;
    purgememadr(camera);
}

std::span<CameraRecord* const> CAM_all() {
    return std::span(cameraList.cameras).first(cameraList.count);
}

// Replaces the whole record, so flags, a waiting request, running paths and the user's settings
// are lost. The pitch and the follow flags are shared, so other cameras feel the call too.
void CAM_defaults(CameraKind kind, uint32_t pitchType, CameraRecord& camera) {
    camera = {.kind = kind, .mode = kind};
    camera.current.fov = camera.goal.fov = CAM_kindfov(kind, camera);
    CAMDIR_setpitch(pitchType);
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
}

void CAM_restart(CameraKind kind, uint32_t pitchType, CameraRecord& camera) {
    CAM_defaults(kind, pitchType, camera);
    // The follow camera's own state goes too, so that every period starts as the first did.
    FOLLOW_restart();
}

CameraRecord* CAM_newcopy(MemType memType) {
    return reservearray<CameraRecord>("cbuf", 1, memType).data();
}

void CAM_freecopy(CameraRecord* copy) {
    purgememadr(copy);
}

void CAM_copy(const CameraRecord& source, CameraRecord& destination) {
    // The assignment overwrites all flags, so this one is saved first and put back after.
    const bool frozen = destination.flags.has(CameraFlag::Frozen);
    destination = source;
    CAM_setfrozen(frozen, destination);
}

void CAM_setfrozen(bool on, CameraRecord& camera) {
    camera.flags.assign(CameraFlag::Frozen, on);
}

void CAM_setnoupdate(bool on, CameraRecord& camera) {
    camera.flags.assign(CameraFlag::NoUpdate, on);
}

// The hook gets the address of the director's own aim point, which each snapshot rewrites, so its
// holder sees later moves without another call.
void CAM_setfollowball(bool on, CameraRecord& camera) {
    camera.flags.assign(CameraFlag::FollowBall, on);
    cameraList.callbacks.followBallHook(on ? &cameradirector.match.aimPoint : nullptr, on);
}

void CAM_setframerestart(bool on, CameraRecord& camera) {
    camera.flags.assign(CameraFlag::FrameAimPoint, on);
}

void CAM_setframesecond(bool on, CameraRecord& camera) {
    camera.flags.assign(CameraFlag::FrameReceiver, on);
}

void CAM_setmode(CameraKind mode, CameraRecord& camera) {
    camera.mode = mode;
}

void CAM_adjustuser(int32_t heading, int32_t distance, int32_t elevation, int32_t fov, CameraRecord& camera) {
    CameraUserView& user = camera.user;
    // Kept to one turn so that steady turning cannot overflow the sum; every reader takes the heading modulo a turn.
    user.heading = withinTurn(user.heading + heading);
    user.distance = std::clamp(user.distance + distance, 400, 880);
    user.elevation = std::clamp(user.elevation + elevation, 1600, 9600);
    // While a path is changing the width the user's change is dropped, not saved up. Otherwise
    // 6300 with a change of 200 stops at 6400.
    user.fov = std::clamp(user.fov + (CAMPATH_fovactive(camera) ? 0 : fov), 2200, 6400);
}

CameraKind CAM_getkind(const CameraRecord& camera) {
    return camera.kind;
}

CameraKind CAM_getmode(const CameraRecord& camera) {
    return camera.mode;
}

int32_t CAM_getheading(const CameraRecord& camera) {
    return camera.current.heading;
}

CameraView CAM_getview(const CameraRecord& camera) {
    return camera.current;
}

int32_t CAM_kindfov(CameraKind kind, const CameraRecord& camera) {
    switch (kind) {
        case CameraKind::Orbit:
        case CameraKind::SecondOrbit: return camera.user.fov;
        case CameraKind::Fixed: return camera.key.fov;
        case CameraKind::SetPiece: return setPieceFov();
        default: return rowOf(kind).fov;
    }
}

int32_t CAM_viewquadrant(const CameraRecord& camera) {
    const int32_t heading = withinTurn(camera.current.heading);
    switch (camera.kind) {
        case CameraKind::Side:
        case CameraKind::LowSide:
        case CameraKind::TwoPoint: return 1;
        case CameraKind::Diagonal:
        case CameraKind::LowDiagonal: return 0;
        case CameraKind::End: return heading > kCameraQuarterTurn && heading <= kCameraThreeQuarterTurn ? 2 : 0;
        // Rounds to the nearest quarter, a tie going to the lower one: heading 8192 gives 16383 /
        // 16384 = 0, and 8193 gives 1. From 57345 on the sum wraps round to 0 again.
        default: return withinTurn(heading + kCameraQuarterTurn / 2 - 1) / kCameraQuarterTurn;
    }
}

CameraKind CAM_requestkind(CameraKind kind, CameraEntry entry, int32_t delay, CameraRecord& camera) {
    // A camera locked by the Fixed mode drops requests for other kinds and keeps what was waiting.
    // The returned kind does not show this.
    if (camera.mode != CameraKind::Fixed || kind == CameraKind::Fixed)
        camera.request = CameraRequest{kind, entry, delay};
    return kind;
}

bool CAM_requestchecked(CameraKind kind, CameraEntry entry, int32_t delay, CameraRecord& camera) {
    if (isUserKind(kind) && !CAMDIR_allowkind()) return false;
    CAM_requestkind(kind, entry, delay, camera);
    return true;
}

CameraKind CAM_takerequest(CameraRecord& camera) {
    const auto request = std::exchange(camera.request, std::nullopt);
    return request ? request->kind : camera.kind;
}

void CAM_setcallbacks(const CameraCallbacks& callbacks) {
    CameraCallbacks& installed = cameraList.callbacks;
    if (callbacks.replayActive) installed.replayActive = callbacks.replayActive;
    if (callbacks.replayTarget) installed.replayTarget = callbacks.replayTarget;
    if (callbacks.tickHook) installed.tickHook = callbacks.tickHook;
    if (callbacks.followBallHook) installed.followBallHook = callbacks.followBallHook;
}

const CameraCallbacks& CAM_callbacks() {
    return cameraList.callbacks;
}

// The snapshot comes first, so that the hook and all cameras work from the same picture of the
// match.
void CAM_updateall(int32_t step) {
    CAMDIR_snapshot();
    if (std::exchange(cameradirector.target.resetPending, false)) CAMDIR_resettarget(cameradirector.target.raw);
    cameraList.callbacks.tickHook(CameraTick::Update);
    for (CameraRecord* camera : CAM_all()) {
        // A frozen camera's request does not count down either; its delay goes on from where it
        // stood after the thaw.
        if (camera->flags.has(CameraFlag::Frozen)) continue;
        camera->timeStep = step;
        CAM_switchpending(*camera);
        // Tested after the switch, which clears NoUpdate, so a camera that has just changed kind
        // moves in the same tick.
        if (!camera->flags.has(CameraFlag::NoUpdate)) rowOf(camera->kind).update(*camera);
    }
}

// Sets nothing but the width of view; eye and angles are left to the kind's update function.
void CAM_initfixed(CameraRecord& camera) {
    camera.key.fov = CAM_kindfov(camera.kind, camera);
    camera.key.tangent.fov = 0;
    // A glide between equal widths has nothing to move, so it takes the direct way.
    if (camera.entry == CameraEntry::Glide && camera.key.fov != camera.current.fov) {
        CAMPATH_movefov(nullptr, camera.key, kZoomTime, camera);
    } else {
        CAMPATH_setfov(camera.key, camera);
    }
}
