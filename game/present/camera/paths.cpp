/*
 * Moves a camera to a key either at once or along cubic curves. A set function writes the key into
 * both goal and current and stops the clock; a move function writes the goal, builds curves from
 * current to goal and starts the clock. The step functions then advance that clock and write the
 * curve's value into current, and the last step copies the goal. Eye, angles and field of view run
 * independently, while a turn borrows the eye's clock without using its curves.
 */
#include "game/present/camera/paths.h"

#include <cstdlib>

#include "game/present/camera/geometry.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// Coefficients of a cubic in a progress from 0 to 1. At 0 it gives `from`, and at 1 the four
// coefficients add up to `to`; the tangents are the slopes at the two ends, per whole path and not
// per second.
CameraCubic hermite(int32_t from, int32_t to, int32_t fromTangent, int32_t toTangent) {
    return {2 * (from - to) + fromTangent + toTangent, 3 * (to - from) - 2 * fromTangent - toTangent, fromTangent,
            from};
}

int32_t valueAt(const CameraCubic& curve, int32_t progress) {
    // From 0 to 100 with zero tangents, a is -200 and b is 300; halfway this gives -100 + 300 =
    // 200, then 100, then 50.
    return fixmul(fixmul(fixmul(curve.a, progress) + curve.b, progress) + curve.c, progress) + curve.d;
}

using ViewValue = int32_t CameraView::*;

CameraCubic curveOf(const CameraRecord& camera, ViewValue value) {
    return hermite(camera.current.*value, camera.goal.*value, camera.current.tangent.*value,
                   camera.goal.tangent.*value);
}

CameraCubic curveOf(const CameraRecord& camera, Vec3Axis axis) {
    return hermite(camera.current.eye.*axis, camera.goal.eye.*axis, camera.current.tangent.eye.*axis,
                   camera.goal.tangent.eye.*axis);
}

void copyEye(const CameraKey& from, CameraKey& to) {
    to.eye = from.eye;
    to.tangent.eye = from.tangent.eye;
}

void copyAngles(const CameraKey& from, CameraKey& to) {
    setAngles(to, {from.heading, from.pitch});
    setAngles(to.tangent, {from.tangent.heading, from.tangent.pitch});
}

void copyFov(const CameraKey& from, CameraKey& to) {
    to.fov = from.fov;
    to.tangent.fov = from.tangent.fov;
}

// The rate is the amount per second, so elapsed times rate runs from 0 to the amount. For an
// ordinary path the amount is one: over 2 seconds the rate is 0.5, and after 1 second the progress
// is 0.5. The duration is a divisor and must not be zero.
CameraPathClock startedClock(int32_t duration, int32_t amount = kFixedOne) {
    return {.duration = duration, .rate = fixdiv(amount, duration), .active = true};
}

void stop(CameraPathClock& clock) {
    // Leaves nothing for CAMPATH_remaining to report.
    clock.elapsed = clock.duration;
    clock.active = false;
}

// Ended is returned by exactly one step, the one that reaches the duration; after that the clock
// is Idle. The elapsed time is not cut back to the duration, because the overshoot is handed on to
// the next shot of a script.
PathStep advance(CameraPathClock& clock, int32_t step) {
    if (!clock.active) return PathStep::Idle;
    clock.elapsed += step;
    clock.active = clock.elapsed < clock.duration;
    return clock.active ? PathStep::Running : PathStep::Ended;
}

int32_t progressOf(const CameraPathClock& clock) {
    return fixmul(clock.elapsed, clock.rate);
}

// May leave `to` outside a single turn on purpose: from 0.9 of a turn to 0.1 the difference is
// -0.8, so `to` becomes 1.1 and the curve runs forward through zero. The next move brings both
// values back into range.
void takeShortWay(int32_t& from, int32_t& to) {
    from = withinTurn(from);
    to = withinTurn(to);
    if (to - from > kCameraHalfTurn) to -= kCameraTurn;
    if (to - from < -kCameraHalfTurn) to += kCameraTurn;
}

}  // namespace

void CAMPATH_setposition(const CameraKey& key, CameraRecord& camera) {
    copyEye(key, camera.goal);
    copyEye(key, camera.current);
    stop(camera.paths.positionClock);
}

void CAMPATH_setangles(const CameraKey& key, CameraRecord& camera) {
    copyAngles(key, camera.goal);
    copyAngles(key, camera.current);
    stop(camera.paths.angleClock);
}

void CAMPATH_setfov(const CameraKey& key, CameraRecord& camera) {
    copyFov(key, camera.goal);
    copyFov(key, camera.current);
    stop(camera.paths.fovClock);
}

void CAMPATH_setview(const CameraKey& key, CameraRecord& camera) {
    CAMPATH_setposition(key, camera);
    CAMPATH_setangles(key, camera);
}

void CAMPATH_setall(const CameraKey& key, CameraRecord& camera) {
    CAMPATH_setview(key, camera);
    CAMPATH_setfov(key, camera);
}

void CAMPATH_setviewkeep(const CameraKey& key, CameraRecord& camera) {
    CAMPATH_setview(key, camera);
    camera.entry = CameraEntry::Glide;
}

// The goal and the start must be copied before the curves are built, since curveOf reads them from
// the camera. Steps change current.eye but not its tangent, so a move begun in the middle of
// another starts with the tangent of the last key copied there, not with the present speed.
void CAMPATH_moveposition(const CameraKey* start, const CameraKey& key, int32_t duration, CameraRecord& camera) {
    copyEye(key, camera.goal);
    if (start) copyEye(*start, camera.current);
    camera.paths.eyeX = curveOf(camera, &Vec3::x);
    camera.paths.eyeY = curveOf(camera, &Vec3::y);
    camera.paths.eyeZ = curveOf(camera, &Vec3::z);
    camera.paths.positionClock = startedClock(duration);
}

void CAMPATH_moveangles(const CameraKey* start, const CameraKey& key, int32_t duration, CameraRecord& camera) {
    copyAngles(key, camera.goal);
    if (start) copyAngles(*start, camera.current);
    // Changes the stored angles themselves, so it has to come before the curves.
    takeShortWay(camera.current.heading, camera.goal.heading);
    takeShortWay(camera.current.pitch, camera.goal.pitch);
    camera.paths.heading = curveOf(camera, &CameraView::heading);
    camera.paths.pitch = curveOf(camera, &CameraView::pitch);
    camera.paths.angleClock = startedClock(duration);
}

void CAMPATH_movefov(const CameraKey* start, const CameraKey& key, int32_t duration, CameraRecord& camera) {
    copyFov(key, camera.goal);
    if (start) copyFov(*start, camera.current);
    camera.paths.fov = curveOf(camera, &CameraView::fov);
    camera.paths.fovClock = startedClock(duration);
}

void CAMPATH_moveall(const CameraKey* start, const CameraKey& key, int32_t duration, CameraRecord& camera) {
    CAMPATH_movefov(start, key, duration, camera);
    CAMPATH_moveangles(start, key, duration, camera);
    CAMPATH_moveposition(start, key, duration, camera);
}

PathStep CAMPATH_stepposition(int32_t step, CameraRecord& camera) {
    CameraPaths& paths = camera.paths;
    const PathStep result = advance(paths.positionClock, step);
    if (result == PathStep::Running) {
        const int32_t progress = progressOf(paths.positionClock);
        camera.current.eye = {valueAt(paths.eyeX, progress), valueAt(paths.eyeY, progress),
                              valueAt(paths.eyeZ, progress)};
    }
    // Copies the goal instead of evaluating the curve: the clock may be past its end, and the
    // fixed-point result need not land exactly on the key.
    if (result == PathStep::Ended) copyEye(camera.goal, camera.current);
    return result;
}

PathStep CAMPATH_stepangles(int32_t step, CameraRecord& camera) {
    CameraPaths& paths = camera.paths;
    const PathStep result = advance(paths.angleClock, step);
    if (result == PathStep::Running) {
        const int32_t progress = progressOf(paths.angleClock);
        setAngles(camera.current, {valueAt(paths.heading, progress), valueAt(paths.pitch, progress)});
    }
    if (result == PathStep::Ended) copyAngles(camera.goal, camera.current);
    return result;
}

PathStep CAMPATH_stepfov(int32_t step, CameraRecord& camera) {
    CameraPaths& paths = camera.paths;
    const PathStep result = advance(paths.fovClock, step);
    if (result == PathStep::Running) camera.current.fov = valueAt(paths.fov, progressOf(paths.fovClock));
    if (result == PathStep::Ended) copyFov(camera.goal, camera.current);
    return result;
}

void CAMPATH_stepall(int32_t step, CameraRecord& camera) {
    CAMPATH_stepposition(step, camera);
    CAMPATH_stepangles(step, camera);
    CAMPATH_stepfov(step, camera);
}

int32_t CAMPATH_remaining(const CameraRecord& camera) {
    return camera.paths.positionClock.duration - camera.paths.positionClock.elapsed;
}

bool CAMPATH_positionactive(const CameraRecord& camera) {
    return camera.paths.positionClock.active;
}

bool CAMPATH_anglesactive(const CameraRecord& camera) {
    return camera.paths.angleClock.active;
}

bool CAMPATH_fovactive(const CameraRecord& camera) {
    return camera.paths.fovClock.active;
}

void CAMPATH_startturn(const CameraKey& key, int32_t duration, int32_t angle, int32_t secondAmount,
                       CameraRecord& camera) {
    copyEye(key, camera.goal);
    copyAngles(key, camera.goal);
    // Here the rate is in angle units, not a share of one: 16384 over 2 seconds gives 8192 after 1
    // second. The sign of the angle is dropped, so the owner must apply the direction. The eye's
    // curves are not rebuilt, so this clock must be stepped with CAMPATH_stepturn and not with
    // CAMPATH_stepposition.
    camera.paths.positionClock = startedClock(duration, std::abs(angle));
    camera.endCamera.turnRate = fixdiv(secondAmount, duration);
}

TurnProgress CAMPATH_stepturn(int32_t step, CameraRecord& camera) {
    CameraPathClock& clock = camera.paths.positionClock;
    const PathStep result = advance(clock, step);
    if (result == PathStep::Idle) return {};
    if (result == PathStep::Ended) copyEye(camera.goal, camera.current);
    // On the last step both amounts include the overshoot and can exceed what was asked for.
    return {result, progressOf(clock), fixmul(clock.elapsed, camera.endCamera.turnRate)};
}

// CAMPATH_setview would stop the eye's clock, and the next CAMPATH_stepturn would report Idle in
// the middle of the turn.
void CAMPATH_placeview(const CameraKey& key, CameraRecord& camera) {
    copyEye(key, camera.goal);
    copyEye(key, camera.current);
    CAMPATH_setangles(key, camera);
}
