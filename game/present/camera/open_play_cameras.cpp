// The preset, orbit, goal-line, return and panorama cameras.
#include <algorithm>
#include <cstdlib>

#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// Keeps the target inside the lines while the eye may stand kCameraRunOff outside them, so there
// is always room left when the offset is shortened.
constexpr int32_t kOrbitTargetMargin = 128;
constexpr int32_t kLowestOrbit = 160;

constexpr int32_t kGoalLineLookHeight = 32;
constexpr int32_t kGoalLineBelowBar = 16;
constexpr int32_t kGoalLineChangeEnds = 480;  // how far play must be inside a half

constexpr int32_t kReturnExtraFov = 1500;
constexpr int32_t kReturnZoomTime = cameraSeconds(2.5);

constexpr CameraView kPanoramaView{.pitch = 1194, .eye = {0, 160, 0}, .fov = 4620};
constexpr int32_t kPanoramaApproachTime = cameraSeconds(10);
constexpr int32_t kPanoramaTurnPerSecond = 300;

// Shortens the whole offset until its end lies within the limit on one axis.
void shortenToLimit(const Vec3& centre, Vec3& offset, Vec3Axis axis, int32_t limit) {
    const int32_t reach = centre.*axis + offset.*axis;
    // The zero test also protects the divisions below.
    if (std::abs(reach) <= limit || offset.*axis == 0) return;
    const int32_t room = (reach > 0 ? limit : -limit) - centre.*axis;
    // Both parts shrink by the same ratio, which keeps the heading. With the centre at 1000, an
    // offset of (800, 400) and a limit of 1500 on x, the room is 500 and the offset becomes (500,
    // 250).
    offset = {offset.x * room / offset.*axis, 0, offset.z * room / offset.*axis};
}

}  // namespace

void updatePresetCamera(CameraRecord& camera) {
    // CAMPATH_setviewkeep places only the eye and the angles, so a zoom begun by enterReturnCamera
    // has to be stepped here.
    CAMPATH_stepfov(camera.timeStep, camera);
    // A return camera has no preset of its own: it loads that of the kind in camera.mode. This
    // must come before the key is computed.
    if (followflags.has(FollowFlag::NewKind))
        FOLLOW_loadpreset(camera.kind == CameraKind::Return ? camera.mode : camera.kind);
    FOLLOW_compute(camera.key);
    CAMPATH_setviewkeep(camera.key, camera);
}

void updateOrbitCamera(CameraRecord& camera) {
    const DirectorPitch& ground = cameradirector.pitch;
    const CameraUserView& user = camera.user;
    const Vec3 target =
        keptWithin(FOLLOW_balltarget(), ground.halfWidth - kOrbitTargetMargin, ground.halfLength - kOrbitTargetMargin);

    Vec3 offset = eyeBehind({}, user.heading, user.distance, 0);
    shortenToLimit(target, offset, &Vec3::x, ground.halfWidth + kCameraRunOff);
    // Works on the offset already shortened for x. Shortening only draws the eye towards the
    // target, so the limit on x still holds.
    shortenToLimit(target, offset, &Vec3::z, ground.halfLength + kCameraRunOff);
    const int32_t distance = vectorlength(offset.x, offset.z);
    const int32_t fullHeight = target.y + CAM_polar(user.elevation, user.distance).sine;

    CameraKey& key = camera.key;
    key.eye = target + offset;
    // The height shrinks with the distance, so the slope stays the same: at half of user.distance
    // a height of 600 becomes 300. user.distance must not be zero.
    key.eye.y = std::max(fullHeight * distance / user.distance, kLowestOrbit);
    setAngles(key, {user.heading, withinTurn(fixatan2(target.y - key.eye.y, distance))});
    CAMPATH_setview(key, camera);
    // CAMPATH_setfov would stop a running zoom, so the user's own value is applied only when none
    // is active.
    if (!CAMPATH_fovactive(camera)) {
        key.fov = user.fov;
        CAMPATH_setfov(key, camera);
    }
}

void updateGoalLineCamera(CameraRecord& camera) {
    const DirectorPitch& ground = cameradirector.pitch;
    Vec3 target = keptWithin(FOLLOW_balltarget(), INT32_MAX, ground.halfLength);
    target.y = kGoalLineLookHeight;

    CameraKey& key = camera.key;
    const int32_t behindGoal = ground.halfLength + kCameraRunOff;
    const int32_t playZ = cameradirector.target.smoothed.z;
    // Between the two thresholds the camera keeps its end, so play around the halfway line does
    // not make it flip. This reads the eye of the last update and must run before key.eye is
    // overwritten; an eye that was not at the positive end counts as the negative one.
    const bool positiveEnd = playZ >= kGoalLineChangeEnds || (playZ > -kGoalLineChangeEnds && key.eye.z == behindGoal);
    key.eye = {0, ground.goalHeight - kGoalLineBelowBar, positiveEnd ? behindGoal : -behindGoal};
    // Aimed straight at the ball: a further quarter turn would look along the goal line and lose it.
    setAngles(key, CAM_aim(key.eye, target));
    CAMPATH_setview(key, camera);
}

void enterReturnCamera(CameraRecord& camera) {
    camera.key.fov = CAM_kindfov(camera.mode, camera);
    if (camera.entry == CameraEntry::Glide) {
        // Widens the view first; with no start key, the move then narrows it from there to the
        // wanted value.
        camera.current.fov = camera.key.fov + kReturnExtraFov;
        // Fills every sample with the latest raw point, so the average does not trail in from
        // older ones.
        CAMDIR_resettarget(cameradirector.target.raw);
        CAMPATH_movefov(nullptr, camera.key, kReturnZoomTime, camera);
    } else {
        CAMPATH_setfov(camera.key, camera);
    }
    FOLLOW_holdlead(matchclock.ticks + kTicksPerSecond);
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
}

void enterPanoramaCamera(CameraRecord& camera) {
    // Saved because the next line replaces the whole key; the panorama starts from the heading the
    // camera already had.
    const int32_t heading = camera.key.heading;
    camera.key = {kPanoramaView, {}};
    camera.key.heading = heading;
    if (camera.entry == CameraEntry::Glide) {
        CAMPATH_moveall(nullptr, camera.key, kPanoramaApproachTime, camera);
    } else {
        CAMPATH_setall(camera.key, camera);
    }
}

void updatePanoramaCamera(CameraRecord& camera) {
    // CAMPATH_moveall gave all three clocks the same duration, so testing the eye's clock is
    // enough.
    if (CAMPATH_positionactive(camera)) {
        CAMPATH_stepall(camera.timeStep, camera);
        return;
    }
    // The product is in 16.16 and loses its fraction in the shift: a step of 1311, about 0.02
    // seconds, turns by 6 units, and one below 219 does not turn at all.
    camera.key.heading =
        withinTurn(camera.key.heading + (fixmul(camera.timeStep, kPanoramaTurnPerSecond * kFixedOne) >> 16));
    CAMPATH_setview(camera.key, camera);
}
