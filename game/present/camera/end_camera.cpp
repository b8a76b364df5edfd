// The end camera runs low behind the ball, looking at the goal under attack, and swings round the ball when the other
// team has had it for long enough.
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "game/present/replay/recorder.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kDistance = 960;
constexpr int32_t kHeight = 240;
// 1536 short of a full turn, which is about 8.4 degrees downwards.
constexpr int32_t kPitch = 0xFA00;
constexpr int32_t kLookedAtDepth = 3200;  // |z| of the point behind the goal that it lines the ball up with
constexpr int32_t kAirborneHeight = 128;  // a ball in the air is nobody's yet
constexpr int32_t kCheckTime = cameraSeconds(2.5);
constexpr int32_t kChangeTime = cameraSeconds(4);
constexpr int32_t kFullTurnTime = cameraSeconds(4);

// The height is fixed, so a high ball does not lift the camera.
Vec3 orbitPoint(const Vec3& target, int32_t angle) {
    const PolarOffset offset = CAM_polar(angle, kDistance);
    return {target.x + offset.cosine, kHeight, target.z + offset.sine};
}

CameraView viewTowardsGoal(const Vec3& target, int32_t end, int32_t depth) {
    const Vec3 goal{0, 0, end == 1 ? -depth : depth};
    // The angle is that of the line from the goal to the target, which puts the eye on the far
    // side of the target. With the target at the centre and end 0, the goal lies at z 3200, the
    // eye at z -960 and the heading is 0.
    const Vec3 eye = orbitPoint(target, fixatan2(target.z - goal.z, target.x));
    return {.heading = withinTurn(headingTowards(eye, goal)), .pitch = kPitch, .eye = eye};
}

// The end must be set already: it is read even when there is a holder, because the fallback is
// worked out first.
int32_t attackingSide(const EndCameraState& state) {
    const DirectorMatch& match = cameradirector.match;
    return match.holderSide.value_or(match.lastHolderSide.value_or(*state.end));
}

void chooseEndWhileStopped(EndCameraState& state) {
    const DirectorMatch& match = cameradirector.match;
    if (!state.end) state.end = match.restartSide & 1;
    // While play is stopped the end follows the last holder at once, without the swing that
    // considerTurning starts.
    if (match.playState != PlayState::InPlay)
        state.end = match.lastHolderSide.value_or(match.holderSide.value_or(*state.end));
}

void followPlay(const Vec3& target, CameraRecord& camera) {
    EndCameraState& state = camera.endCamera;
    const CameraView view = viewTowardsGoal(target, *state.end, kLookedAtDepth);
    camera.key.eye = view.eye;
    setAngles(camera.key, {view.heading, view.pitch});
    // The swing starts from this heading, so it is kept up to date until the last tick before one.
    state.startHeading = view.heading;
    CAMPATH_stepfov(camera.timeStep, camera);
    CAMPATH_setviewkeep(camera.key, camera);

    // Time counts just while the ball is low. If the other team wins it at 1 second, the first
    // check at 2.5 seconds lets the count run on, and past 4 seconds the swing is considered. One
    // check that finds the old team attacking starts it again from 0.
    if (cameradirector.target.smoothed.y < kAirborneHeight) state.holdTime += camera.timeStep;
    if (state.holdTime < kCheckTime) return;
    if (attackingSide(state) == state.end) {
        state.holdTime = 0;
    } else {
        state.turning = false;
    }
}

void considerTurning(const Vec3& target, CameraRecord& camera) {
    EndCameraState& state = camera.endCamera;
    const int32_t side = attackingSide(state);
    if (side == state.end) {
        state.holdTime = 0;
        return;
    }
    state.end = side;
    // At x 500 the camera turns by 1 for side 1 and by -1 for side 0; at x -500 the signs change
    // over.
    state.direction = (target.x > 0) == (side == 1) ? 1 : -1;
    state.turning = true;
    // A full turn is set going, but swingRound ends it as soon as the new goal's heading is
    // reached.
    CAMPATH_startturn(camera.key, kFullTurnTime, kCameraTurn, 0, camera);
}

// False once it looks at the new goal.
bool swingRound(const Vec3& target, CameraRecord& camera) {
    if (!CAMPATH_positionactive(camera) || CAMPATH_remaining(camera) < camera.timeStep) return false;
    const EndCameraState& state = camera.endCamera;
    const int32_t turned = CAMPATH_stepturn(camera.timeStep, camera).angle;
    CameraKey& key = camera.key;
    // A quarter turn less than the heading is the eye's angle round the target, so with nothing
    // turned yet the eye is where followPlay left it.
    key.eye = orbitPoint(target, withinTurn(state.startHeading - kCameraQuarterTurn + state.direction * turned));
    // Looks at the ball during the swing, not at the goal.
    setAngles(key, {withinTurn(headingTowards(key.eye, target)), kPitch});
    CAMPATH_placeview(key, camera);

    const int32_t wanted = viewTowardsGoal(target, *state.end, cameradirector.pitch.halfLength).heading;
    // The direction makes either way count upwards: from 0 to 32768 by -1 is still 32768 to go.
    // The goal's heading is worked out anew each tick, as the ball moves meanwhile.
    return withinTurn(state.direction * (wanted - state.startHeading)) > turned;
}

}  // namespace

void updateEndCamera(CameraRecord& camera) {
    EndCameraState& state = camera.endCamera;
    // Must come first, since the rest reads the end without a test.
    chooseEndWhileStopped(state);
    if (RPLREC_playedcut()) followflags.set(FollowFlag::ResetTarget);
    FOLLOW_smoothtarget();
    const Vec3 target = CAMDIR_clamptarget(FOLLOW_gettarget());

    if (state.holdTime <= kChangeTime) {
        followPlay(target, camera);
        return;
    }
    if (!state.turning) considerTurning(target, camera);
    // The hold time stays above the limit during the swing, which keeps followPlay out; clearing
    // it at the end hands the camera back in the next update.
    if (state.turning && !swingRound(target, camera)) {
        state.turning = false;
        state.holdTime = 0;
    }
}
