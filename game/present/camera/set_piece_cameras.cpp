// The close view of a taker getting ready, and the views from behind him once he aims.
#include <algorithm>

#include "game/match/engine/module_state.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "game/present/camera/script.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kRestartDistance = 960;
constexpr int32_t kRestartPitch = 0xF000;
constexpr int32_t kRestartFov = 1976;
constexpr int32_t kRestartLookHeight = 48;
constexpr int32_t kGoalKickRunUp = 112;
// Variants are stored from 2 upwards, because 0 stands for no variant; subtracting this gives the
// index into kVariantHeadings.
constexpr int32_t kFirstVariant = 2;
constexpr std::array<int32_t, 3> kVariantHeadings = {8192, 16384, 24567};
constexpr std::array<int32_t, 2> kGoalKickHeadings = {9292, 23467};  // by end

constexpr int32_t kPenaltyFov = 2120;
constexpr int32_t kFreeKickDistance = 992;
constexpr int32_t kFreeKickHeight = 384;
constexpr int32_t kFreeKickPitch = 63000;
constexpr int32_t kThrowInHalfTurn = 32678;

using Shots = std::array<CameraScriptStep, 2>;

// By end.
constexpr Shots kPenaltyShots = {{
    {.duration = cameraSeconds(2.5), .eye = {0, 240, 992}, .look = {0, -24, -576}, .fov = kPenaltyFov},
    {.duration = cameraSeconds(2.5), .eye = {0, 240, -992}, .look = {0, -24, 576}, .fov = kPenaltyFov},
}};
constexpr Shots kGoalKickShots = {{
    {.duration = cameraSeconds(1.5), .aimsWhileMoving = true, .eye = {0, 224, -800}, .look = {0, 32, 0}, .fov = 4352},
    {.duration = cameraSeconds(1.5), .aimsWhileMoving = true, .eye = {0, 224, 800}, .look = {0, 32, 0}, .fov = 4352},
}};
// For the far touchline, then the near one: the eye always stays on the side of the main stand.
constexpr Shots kThrowInShots = {{
    {.aimsWhileMoving = true, .eye = {2320, 480, 0}, .look = {0, -576, 0}, .fov = 4400},
    {.aimsWhileMoving = true, .eye = {640, 480, 0}, .look = {0, 224, 0}, .fov = 4800},
}};
// By touchline and end.
constexpr std::array<Shots, 2> kCornerShots = {{
    {{{.duration = cameraSeconds(3), .eye = {3216, 560, 278}, .look = {0, -544, 235}, .fov = 3160},
      {.duration = cameraSeconds(3), .eye = {3216, 560, -278}, .look = {0, -544, -235}, .fov = 3160}}},
    {{{.duration = cameraSeconds(1.5), .eye = {928, 560, -96}, .look = {0, 220, 172}, .fov = 3920},
      {.duration = cameraSeconds(1.5), .eye = {928, 560, 96}, .look = {0, 220, -172}, .fov = 3920}}},
}};

struct SetPieceState {
    Vec3 anchor;  // the spot of the last restart other than a goal kick
    // Kept here because the camera holds only a pointer to its shot, which must stay valid after
    // enterSetPieceCamera returns. The other shots are constants.
    CameraScriptStep freeKickShot;
};

SetPieceState setPiece;
const MatchStateGuard setPieceGuard{setPiece};

// A step stays due while the script waits for the taker, so a waiting script counts as busy
// although nothing moves.
bool scriptIsBusy(const CameraRecord& camera) {
    return CAMPATH_positionactive(camera) || camera.flags.has(CameraFlag::ScriptStepDue);
}

// Without a shot the span is empty, and stepping the script does nothing.
std::span<const CameraScriptStep> shotOf(const CameraRecord& camera) {
    return {camera.setPieceShot, camera.setPieceShot ? 1u : 0u};
}

void stepShot(const CameraScriptOrigins& origins, CameraRecord& camera) {
    CAMSCRIPT_run(CameraScriptCommand::Step, origins, shotOf(camera), camera);
}

// From behind the ball, in line with the goal.
CameraScriptStep freeKickShot() {
    const DirectorMatch& match = cameradirector.match;
    const int32_t halfLength = cameradirector.pitch.halfLength;
    const int32_t heading =
        withinTurn(headingTowards(match.restartSpot, {0, 0, match.takerSide == 1 ? -halfLength : halfLength}));
    // The eye is an offset from the origin, since the script adds the restart spot when the shot
    // starts. The angles are given outright, which makes the script use them in place of aiming at
    // the look point.
    return {.duration = cameraSeconds(2),
            .eye = eyeBehind({}, heading, kFreeKickDistance, kFreeKickHeight),
            .look = {0, -80, 0},
            .angles = CameraAngles{heading, kFreeKickPitch},
            .fov = 3400};
}

// Along the thrower's line of sight, or against it at the far touchline.
int32_t throwInHeading() {
    int32_t heading = withinTurn(-cameradirector.match.takerFacing * kCameraAnglesPerDirection);
    // A negative x marks the far touchline. The anchor comes from enterRestartCamera, which
    // therefore has to run before the throw-in view.
    if (setPiece.anchor.x < 0) heading = withinTurn(heading + kThrowInHalfTurn);
    // Limits the heading to the half turn that keeps the eye on one side, choosing the nearer end:
    // 0.6 of a turn becomes the half turn, and 0.9 becomes 0.
    return heading >= kCameraThreeQuarterTurn ? 0 : std::min(heading, kThrowInHalfTurn);
}

void turnWithThrower(const CameraScriptStep& shot, CameraKey& key) {
    const Vec3& anchor = setPiece.anchor;
    // For a throw-in the x of the shot serves as the distance from the thrower and its y as the
    // height, so the side's entry in the table sets both.
    const int32_t distance = shot.eye.x;
    key.heading = throwInHeading();
    key.eye = eyeBehind(anchor, key.heading, distance, shot.eye.y);
    if (anchor.x < 0) {
        key.eye = keptWithin(key.eye, INT32_MAX, cameradirector.pitch.halfLength + kCameraRunOff);
        const int32_t along = key.eye.z - anchor.z;
        // Holding z within the run-off would shorten the distance, so x is worked out again from
        // it: with a distance of 2320 and 1000 along the line, x is 2093 from the anchor. The
        // lower bound of 0 keeps the root valid when z alone exceeds the distance.
        key.eye.x = anchor.x + static_cast<int32_t>(isqrt(std::max(distance * distance - along * along, 0)));
        // The eye has been shifted, so the earlier heading would no longer point at the thrower.
        key.heading = withinTurn(headingTowards(key.eye, anchor));
    }
    key.pitch = withinTurn(fixatan2(shot.look.y - key.eye.y, distance));
}

void updateThrowInView(CameraRecord& camera) {
    // This shot has no duration, so the script is busy only until its jump is done; from then on
    // the key is updated here directly.
    if (scriptIsBusy(camera)) stepShot({setPiece.anchor, setPiece.anchor}, camera);
    // Once the receiver is controlled the key is no longer changed, and the view stays where it
    // was.
    if (camera.setPieceShot && cameradirector.match.aimStage != AimStage::ReceiverControlled) {
        turnWithThrower(*camera.setPieceShot, camera.key);
    }
    // The shot is a jump, which leaves the zoom begun on entry to run by itself.
    CAMPATH_stepfov(camera.timeStep, camera);
    CAMPATH_setview(camera.key, camera);
}

void updateFreeKickView(CameraRecord& camera) {
    const DirectorMatch& match = cameradirector.match;
    // Nothing is placed here once the script has finished; the camera stays on the goal that its
    // last step copied.
    if (scriptIsBusy(camera)) stepShot({.eye = match.restartSpot}, camera);
    if (match.takerIsHuman) {
        CAM_callbacks().tickHook(match.ball.z >= 0 ? CameraTick::FreeKickAtPositiveEnd
                                                   : CameraTick::FreeKickAtNegativeEnd);
    }
}

}  // namespace

void enterRestartCamera(CameraRecord& camera) {
    // updateRestartCamera does nothing while this flag is set, so the camera holds its view until
    // the flag is cleared elsewhere.
    camera.flags.set(CameraFlag::ScriptWaiting);
    // A goal kick keeps the anchor and the variant of the restart before it.
    if (cameradirector.match.playState == PlayState::GoalKick) return;
    setPiece.anchor = cameradirector.match.restartSpot;
    // Starting from 0 the values run 2, 4, 3 and then 2 again, so successive restarts are seen
    // from different headings and the result is never 0.
    camera.restartVariant = camera.restartVariant % std::ssize(kVariantHeadings) + kFirstVariant;
}

void updateRestartCamera(CameraRecord& camera) {
    if (camera.flags.has(CameraFlag::ScriptWaiting)) return;
    const DirectorMatch& match = cameradirector.match;
    const Vec3& play = cameradirector.target.raw;
    const bool aiming = match.aimStage != AimStage::Idle;
    const bool hasVariant = camera.restartVariant != 0;

    // Without a variant the camera keeps the x of the anchor and follows play along the pitch.
    // With one it follows play fully, until aiming fixes it on the anchor.
    Vec3 centre = !hasVariant ? Vec3{setPiece.anchor.x, play.y, play.z} : aiming ? setPiece.anchor : play;
    int32_t heading = hasVariant ? kVariantHeadings[camera.restartVariant - kFirstVariant] : 0;
    if (match.playState == PlayState::GoalKick) {
        const bool positiveEnd = match.restartSpot.z > 0;
        heading = kGoalKickHeadings[positiveEnd];
        // Moves the centre 112 units further from the middle of the pitch than the spot, at
        // whichever end the kick is taken.
        if (aiming) centre = match.restartSpot + Vec3{0, 0, positiveEnd ? kGoalKickRunUp : -kGoalKickRunUp};
    }

    // A pitch just below a full turn looks down, so the difference is the downward angle as a
    // positive number.
    const int32_t height = kRestartLookHeight + CAM_tanlength(kRestartDistance, kCameraTurn - kRestartPitch);
    camera.key = {{heading, kRestartPitch, eyeBehind(centre, heading, kRestartDistance, height), kRestartFov}, {}};
    // Replaces the fixed heading and pitch, so that the camera turns after play while it waits.
    if (!hasVariant && !aiming) setAngles(camera.key, CAM_aim(camera.key.eye, play));
    CAMPATH_setall(camera.key, camera);
}

void enterSetPieceCamera(CameraRecord& camera) {
    CAM_initfixed(camera);
    // Chooses between the entries of the tables: index 1 is the side or the end with a coordinate
    // of zero or more.
    const bool nearSide = cameradirector.match.ball.x >= 0;
    const bool positiveEnd = cameradirector.match.ball.z >= 0;
    switch (cameradirector.situation) {
        case PlayState::ThrowIn: camera.setPieceShot = &kThrowInShots[nearSide]; break;
        case PlayState::Corner: camera.setPieceShot = &kCornerShots[nearSide][positiveEnd]; break;
        case PlayState::GoalKick: camera.setPieceShot = &kGoalKickShots[positiveEnd]; break;
        case PlayState::FreeKick:
            // Worked out once on entry, so the line to the goal stays fixed even if the match data
            // changes during the shot.
            setPiece.freeKickShot = freeKickShot();
            camera.setPieceShot = &setPiece.freeKickShot;
            break;
        default: break;
    }
    CAMSCRIPT_run(CameraScriptCommand::Start, {}, shotOf(camera), camera);
}

void updateSetPieceCamera(CameraRecord& camera) {
    const Vec3& spot = cameradirector.match.restartSpot;
    const PlayState situation = cameradirector.situation;
    if (situation == PlayState::ThrowIn) {
        updateThrowInView(camera);
    } else if (situation == PlayState::FreeKick) {
        updateFreeKickView(camera);
    } else if (situation == PlayState::GoalKick) {
        // The look origin keeps the x of the spot but lies on the halfway line, so the camera
        // looks straight up the pitch. Stepping a script that has ended has no effect, so no test
        // is needed.
        stepShot({.eye = spot, .look = {spot.x, 0, 0}}, camera);
    } else if (situation == PlayState::Corner && scriptIsBusy(camera)) {
        stepShot({spot, spot}, camera);
    } else {
        // This stops the eye's path, so for a corner it may run only when the script is no longer
        // busy.
        CAMPATH_setview(camera.key, camera);
    }
}

void enterPenaltyCamera(CameraRecord& camera) {
    // Starts without steps; the step due keeps the camera busy until updatePenaltyCamera supplies
    // the shot for the right end.
    CAMSCRIPT_run(CameraScriptCommand::Start, {}, {}, camera);
    camera.key.fov = kPenaltyFov;
    // Set on entry because a script step that jumps would leave the field of view unchanged.
    CAMPATH_setfov(camera.key, camera);
}

void updatePenaltyCamera(CameraRecord& camera) {
    if (!scriptIsBusy(camera)) {
        CAMPATH_setview(camera.key, camera);
        return;
    }
    // The same end picks both the spot and the shot, which belong together: the shot's eye lies on
    // the midfield side of the spot and its look point on the goal side.
    const bool positiveEnd = cameradirector.match.ball.z > 0;
    const Vec3& spot = cameradirector.pitch.penaltySpots[positiveEnd];
    CAMSCRIPT_run(CameraScriptCommand::Step, {spot, spot}, std::span(&kPenaltyShots[positiveEnd], 1), camera);
}
