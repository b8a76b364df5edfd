// The camera of the scripted scenes. It carries out the commands that a script leaves in `scenariocamera`, and eases
// every value halfway from the last one unless the script has made a cut.
#include "game/match/rules/scenario_camera.h"

#include <algorithm>

#include "game/match/engine/module_state.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

using enum ScenarioCameraFlag;

// Outlives a single update: `last` is the view that the next one eases from, and a fovBefore of
// zero means that there is nothing to restore.
struct ScenarioState {
    int32_t fovBefore = 0;
    CameraView last;
};

ScenarioState scenario;
const MatchStateGuard scenarioGuard{scenario};

// Reading a command also consumes it, so it is carried out once.
bool takeCommand(ScenarioCameraBlock& block, ScenarioCameraFlag command) {
    const bool given = block.flags.has(command);
    block.flags.clear(command);
    return given;
}

// Held between 0 and one. A clock that has not reached the start gives 0, and a duration of zero
// counts as finished from its start on, which avoids the division.
int32_t progressOf(int32_t start, int32_t duration) {
    const int32_t elapsed = scenariocamera.clock - start;
    return elapsed >= duration ? kFixedOne : std::max(fixdiv(elapsed, duration), 0);
}

int32_t shareOf(int32_t change, int32_t progress) {
    // The product needs 64 bits: a change of 40000 at full progress is already above the range of
    // 32. The shift rounds down, so half of -3 gives -2.
    return static_cast<int32_t>(int64_t{change} * progress >> 16);
}

Vec3 moved(const Vec3& from, const Vec3& change, int32_t progress) {
    return from + Vec3{shareOf(change.x, progress), shareOf(change.y, progress), shareOf(change.z, progress)};
}

Vec3 attachedEye(const ScenarioCameraBlock& block) {
    return block.eyeObject ? onGround(*block.eyeObject) + block.eyeOffset : block.eyePoint;
}

Vec3 fixedLookPoint(const ScenarioCameraBlock& block) {
    return block.lookPoint + block.lookOffset;
}

Vec3 lookedAtObject(const ScenarioCameraBlock& block) {
    return block.lookObject ? onGround(*block.lookObject) + block.lookOffset : fixedLookPoint(block);
}

// Only one command is taken in a pass. If both are set, StartZoom stays in the flags until the
// script marks commands as pending again.
void takeZoomCommands(ScenarioCameraBlock& block, CameraKey& key) {
    if (takeCommand(block, SetFov)) {
        key.fov = block.fov;
    } else if (takeCommand(block, StartZoom)) {
        block.zoomStart = block.clock;
        block.zoomChange = block.zoomTo - block.zoomFrom;
        scenariocamflags.set(ScenarioCut::Zoom);
    }
}

void takeEyeCommands(ScenarioCameraBlock& block) {
    if (takeCommand(block, StartEyeMove)) {
        // The move works on this copy, so a script can write a new eyeFrom without disturbing a
        // move under way.
        block.eyeMoveFrom = block.eyeFrom;
        block.eyeMoveChange = block.eyeTo - block.eyeFrom;
        block.eyeStart = block.clock;
        // A jump of the eye changes the angles as well; easing them from the old place would aim
        // past the target for some updates.
        scenariocamflags.set(ScenarioCut::Eye, ScenarioCut::Look);
    } else if (takeCommand(block, AttachEye)) {
        if (block.eyeObject) block.eyeOffset = block.eyePoint - *block.eyeObject;
        scenariocamflags = {};
        scenariocamflags.set(ScenarioCut::Eye, ScenarioCut::Look);
    }
}

// Stores the angles that wantedAngles uses while a fixed look has an eye that neither moves nor is
// attached.
void fixLook(ScenarioCameraBlock& block, const Vec3& eye, const Vec3& look) {
    const CameraAngles angles = FOLLOW_angles(eye, look);
    block.lookHeading = angles.heading;
    block.lookPitch = angles.pitch;
}

void takeLookCommands(ScenarioCameraBlock& block) {
    if (takeCommand(block, StartLookMove)) {
        if (block.flags.has(EyeAttached)) {
            fixLook(block, attachedEye(block), lookedAtObject(block));
        } else {
            // With a move under way eyePoint still holds the eye of the last update, so the look
            // is taken from the start of the move.
            fixLook(block, block.flags.has(EyeMoving) ? block.eyeFrom : block.eyePoint, block.lookFrom);
        }
        block.lookStart = block.clock;
    } else if (takeCommand(block, AimAtLookPoint)) {
        // The first command found wins, and each of the three ends in a cut of the look.
        // LookChanged does nothing besides that cut.
        fixLook(block, block.eyePoint, fixedLookPoint(block));
    } else if (!takeCommand(block, LookChanged)) {
        return;
    }
    scenariocamflags.set(ScenarioCut::Look);
}

int32_t zoomedFov(const ScenarioCameraBlock& block) {
    const int32_t fov = block.zoomFrom + shareOf(block.zoomChange, progressOf(block.zoomStart, block.zoomDuration));
    // Without a cut the value closes half of the gap in each update: from 3000 towards a steady
    // 4000 it gives 3500, then 3750.
    return scenariocamflags.has(ScenarioCut::Zoom) ? fov : (scenario.last.fov + fov) / 2;
}

Vec3 eyeNow(const ScenarioCameraBlock& block) {
    // A still eye is taken as it is, without easing.
    if (!block.flags.has(EyeMoving, EyeAttached)) return block.eyePoint;
    const Vec3 eye = block.flags.has(EyeMoving)
                         ? moved(block.eyeMoveFrom, block.eyeMoveChange, progressOf(block.eyeStart, block.eyeDuration))
                         : attachedEye(block);
    // Any cut skips the easing here, not just that of the eye.
    return scenariocamflags.bits != 0 ? eye : halfWay(scenario.last.eye, eye);
}

CameraAngles wantedAngles(const ScenarioCameraBlock& block, const Vec3& eye) {
    if (block.flags.has(FixedLook)) {
        // The eye changes between updates, so stored angles would drift off the point; they are
        // worked out again from the present eye.
        if (block.flags.has(EyeMoving, EyeAttached)) return FOLLOW_angles(eye, fixedLookPoint(block));
        return {block.lookHeading, block.lookPitch};
    }
    // An attached eye ignores a look move and goes on to the object, or to the fixed point when
    // there is none.
    if (block.flags.has(LookMoving) && !block.flags.has(EyeAttached)) {
        const int32_t progress = progressOf(block.lookStart, block.lookDuration);
        // The whole difference, so that a look move of more than 32767 units does not run the wrong way.
        return FOLLOW_angles(eye, moved(block.lookFrom, block.lookTo - block.lookFrom, progress));
    }
    return FOLLOW_angles(eye, lookedAtObject(block));
}

CameraAngles anglesNow(const ScenarioCameraBlock& block, const Vec3& eye) {
    const CameraAngles wanted = wantedAngles(block, eye);
    if (scenariocamflags.has(ScenarioCut::Look)) return wanted;
    return {withinTurn(CAM_angleaverage(scenario.last.heading, wanted.heading)),
            withinTurn(CAM_angleaverage(scenario.last.pitch, wanted.pitch))};
}

}  // namespace

void enterScenarioCamera(CameraRecord& camera) {
    scenario.fovBefore = camera.current.fov;
    // Until the script sets a zoom, the scene keeps the one on the screen.
    camera.key.fov = camera.current.fov;
    scenariocamflags = {};
}

void updateScenarioCamera(CameraRecord& camera) {
    ScenarioCameraBlock& block = scenariocamera;
    CameraKey& key = camera.key;
    // Commands are taken even while the scene is not active. The eye goes before the look, because
    // fixLook may need the offset that AttachEye has just stored.
    if (takeCommand(block, CommandsPending)) {
        takeZoomCommands(block, key);
        takeEyeCommands(block);
        takeLookCommands(block);
    }
    // Returns before the cuts are cleared, so a cut made while inactive still applies to the first
    // active update.
    if (!block.flags.has(Active)) return;

    if (block.flags.has(Zooming)) key.fov = block.fov = zoomedFov(block);
    // Written back to the block, so that commands which start from eyePoint find the eye actually
    // shown. The angles below depend on it and must come second.
    key.eye = block.eyePoint = eyeNow(block);
    setAngles(key, anglesNow(block, key.eye));
    scenario.last = key;
    CAMPATH_setall(key, camera);
    // A cut lasts for one drawn update; after it the values ease again from scenario.last.
    scenariocamflags = {};
}

void restoreScenarioFov(CameraRecord& camera) {
    // Changes only the current value; the goal and the key keep the field of view of the scene.
    if (scenario.fovBefore != 0) camera.current.fov = scenario.fovBefore;
}
