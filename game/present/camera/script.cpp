/*
 * Plays the shots of a script one after another by driving the camera's paths. The position in the
 * script lives in the camera record, while the steps are passed in again on every call. A prepared
 * step first waits for the taker and its delay, then either jumps or starts a move, and when that
 * move ends the next step is prepared. Time left over from a finished move goes into the next one
 * within the same update.
 */
#include "game/present/camera/script.h"

#include "game/present/camera/paths.h"

namespace {

using Steps = std::span<const CameraScriptStep>;

void prepareStep(int32_t index, Steps steps, CameraRecord& camera) {
    // An index past the end is allowed. Started without steps, the script stays running and due
    // until steps arrive, but the delay and the wait of a step given later are not applied.
    const bool exists = index < std::ssize(steps);
    camera.scriptIndex = index;
    camera.scriptDelay = exists ? steps[index].delay : 0;
    camera.flags.assign(CameraFlag::ScriptWaiting, exists && steps[index].waitsForTaker);
    camera.flags.set(CameraFlag::ScriptRunning, CameraFlag::ScriptStepDue);
}

// Leaves the camera's paths as they are; only the script's own state is reset.
void stopScript(CameraRecord& camera) {
    camera.scriptIndex = 0;
    camera.scriptDelay = 0;
    camera.flags.clear(CameraFlag::ScriptRunning, CameraFlag::ScriptStepDue, CameraFlag::ScriptWaiting);
}

void finishStep(Steps steps, CameraRecord& camera) {
    if (camera.scriptIndex + 1 < std::ssize(steps)) {
        prepareStep(camera.scriptIndex + 1, steps, camera);
    } else {
        stopScript(camera);
    }
}

void fillKey(const CameraScriptStep& step, const Vec3& eye, const Vec3& look, CameraKey& key) {
    key.eye = eye;
    setAngles(key, step.angles ? *step.angles : CAM_aim(eye, look));
    key.fov = step.fov;
    key.tangent = step.tangent;
}

void aimFromCurrentEye(const Vec3& look, CameraRecord& camera) {
    // Uses the eye on its way, not the one in the key, so the position must be stepped or set
    // first.
    setAngles(camera.key, CAM_aim(camera.current.eye, look));
    CAMPATH_setangles(camera.key, camera);
}

void startMove(const CameraScriptStep& step, CameraRecord& camera) {
    // Otherwise the next update would start the same move again from wherever the camera had got
    // to.
    camera.flags.clear(CameraFlag::ScriptStepDue);
    CAMPATH_moveposition(nullptr, camera.key, step.duration, camera);
    if (!step.aimsWhileMoving) CAMPATH_moveangles(nullptr, camera.key, step.duration, camera);
    CAMPATH_movefov(nullptr, camera.key, step.duration, camera);
}

// True when the move has ended with some of the camera's time step left for the next one.
bool playStep(const CameraScriptOrigins& origins, Steps steps, CameraRecord& camera) {
    const CameraScriptStep& step = steps[camera.scriptIndex];
    const Vec3 look = step.look + onGround(origins.look);

    if (camera.flags.has(CameraFlag::ScriptStepDue)) {
        fillKey(step, step.eye + onGround(origins.eye), look, camera.key);
        if (step.duration == 0 || (camera.scriptIndex == 0 && camera.entry == CameraEntry::Jump)) {
            CAMPATH_setview(camera.key, camera);
            if (step.aimsWhileMoving) aimFromCurrentEye(look, camera);
            finishStep(steps, camera);
            // A jump uses up the update, so the following step begins in the next one.
            return false;
        }
        startMove(step, camera);
    }
    // The path can be stopped from outside, since any CAMPATH_setview on this camera ends it; the
    // script then stays on this step.
    if (!CAMPATH_positionactive(camera)) return false;

    const bool arrived = CAMPATH_stepposition(camera.timeStep, camera) == PathStep::Ended;
    CAMPATH_stepfov(camera.timeStep, camera);
    if (step.aimsWhileMoving) {
        aimFromCurrentEye(look, camera);
    } else {
        CAMPATH_stepangles(camera.timeStep, camera);
    }
    if (!arrived) return false;

    // Becomes the time by which the move overshot: a move of 1 second that reached 1.02 leaves
    // 0.02 for the next shot. It has to be read before a new move restarts the clock.
    camera.timeStep = -CAMPATH_remaining(camera);
    finishStep(steps, camera);
    return camera.timeStep > 0;
}

void stepScript(const CameraScriptOrigins& origins, Steps steps, CameraRecord& camera) {
    while (camera.flags.has(CameraFlag::ScriptRunning) && !camera.flags.has(CameraFlag::ScriptWaiting) &&
           camera.scriptIndex < std::ssize(steps)) {
        if (camera.scriptDelay > 0) {
            // The update that uses up the delay still returns, and its surplus is not passed on: a
            // delay of 100 with steps of 40 goes to 60, 20 and -20, and the shot begins on the
            // fourth update.
            camera.scriptDelay -= camera.timeStep;
            return;
        }
        if (!playStep(origins, steps, camera)) return;
    }
}

}  // namespace

void CAMSCRIPT_run(CameraScriptCommand command, const CameraScriptOrigins& origins, Steps steps, CameraRecord& camera) {
    switch (command) {
        case CameraScriptCommand::Start: prepareStep(0, steps, camera); break;
        case CameraScriptCommand::Step: stepScript(origins, steps, camera); break;
        case CameraScriptCommand::Stop:
            if (camera.flags.has(CameraFlag::ScriptRunning)) stopScript(camera);
            break;
    }
}
