// The cameras that show where a set piece is going: the point aimed at, or the player who is to receive it.
#include <algorithm>

#include "game/match/engine/module_state.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/camera/geometry.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kTouchlineDistance = 1152;
constexpr int32_t kTouchlineTilt = 5288;
constexpr int32_t kTouchlineSideMargin = 480;
constexpr int32_t kTouchlineEndMargin = 320;

constexpr int32_t kGantryHeight = 1600;
constexpr int32_t kGantryLookAhead = 832;  // how much less than its set-back the x that it looks at is
constexpr int32_t kGantryNegativeEndMargin = 560;
constexpr int32_t kGantryPositiveEndMargin = 672;

constexpr int32_t kTwoPointGlideTime = cameraSeconds(2);
constexpr int32_t kFarThrowerLookShift = -96;
constexpr int32_t kNearThrowerBaseShift = 64;

// Each value is the running mean of the updates so far.
struct TwoPointState {
    // Only compared, never followed: it tells whether the means below still belong to the current
    // receiver.
    const MatchPlayer* framed = nullptr;
    Vec3 receiver;
    Vec3 spot;
    Vec3 offset;
    Vec3 look;
    Vec3 eye;
};

TwoPointState twoPoint;
const MatchStateGuard twoPointGuard{twoPoint};

// How far behind the touchline the gantry stands.
int32_t gantrySetBack(uint32_t pitchType) {
    return pitchType == 2 ? 1616 : pitchType == 3 ? 1424 : 1808;
}

// The camera stands behind whichever of thrower and receiver is nearer to the main stand.
bool throwIsFromFarSide() {
    // The main stand is on the positive x side, where the gantry stands. A spot exactly on the
    // centre line counts as far.
    return cameradirector.match.restartSpot.x <= 0;
}

// From the base to the eye, away from the look point; y is the eye's height.
Vec3 twoPointOffset(const Vec3& base, const Vec3& look) {
    const bool farSide = throwIsFromFarSide();
    // The angle is that of the direction from look to base, with z negated; the minus before the
    // sine below turns it back. With the base straight out along positive x from the look point,
    // the angle is 0 and the eye lies a further 960 or 800 out on the same line.
    const PolarOffset offset = CAM_polar(fixatan2(look.z - base.z, base.x - look.x), farSide ? 960 : 800);
    return {offset.cosine, farSide ? 320 : 368, -offset.sine};
}

}  // namespace

void enterTouchlineCamera(CameraRecord& camera) {
    const DirectorMatch& match = cameradirector.match;
    // A flag left set would make the update frame the restart spot, as it outranks the receiver
    // and the aim point there.
    camera.flags.clear(CameraFlag::SequenceOver);
    const int32_t towardsGoal = match.takerSide == 1 ? kCameraHalfTurn : 0;
    // Chosen once here and then used by every update, so the view does not swing round during the
    // set piece. A free kick is seen along the pitch, towards one end or the other by the taker's
    // side; other restarts are seen across it.
    camera.touchlineHeading = match.playState == PlayState::FreeKick ? towardsGoal : kCameraQuarterTurn;
    CAM_initfixed(camera);
}

void updateTouchlineCamera(CameraRecord& camera) {
    const DirectorMatch& match = cameradirector.match;
    const DirectorPitch& ground = cameradirector.pitch;
    const Vec3& framed = camera.flags.has(CameraFlag::SequenceOver)    ? match.restartSpot
                         : camera.flags.has(CameraFlag::FrameReceiver) ? match.receiver
                                                                       : match.aimPoint;
    const Vec3 centre =
        keptWithin(framed, ground.halfWidth - kTouchlineSideMargin, ground.halfLength - kTouchlineEndMargin);
    // The height at which a downward tilt of this angle, from this distance, meets the centre. Eye
    // and angles therefore agree only while both use the same distance and tilt.
    const int32_t height = CAM_tanlength(kTouchlineDistance, kTouchlineTilt);
    camera.key.eye = eyeBehind(centre, camera.touchlineHeading, kTouchlineDistance, height);
    // A full turn less the tilt is the same angle as minus the tilt, so the camera looks down.
    setAngles(camera.key, {camera.touchlineHeading, kCameraTurn - kTouchlineTilt});
    CAMPATH_setview(camera.key, camera);
    CAMPATH_stepfov(camera.timeStep, camera);
}

void updateGantryCamera(CameraRecord& camera) {
    const DirectorMatch& match = cameradirector.match;
    const DirectorPitch& ground = cameradirector.pitch;
    const Vec3& framed = camera.flags.has(CameraFlag::FrameReceiver)   ? match.receiver
                         : camera.flags.has(CameraFlag::FrameAimPoint) ? match.aimPoint
                                                                       : match.ball;
    // Keeps the gantry short of both ends: with a half length of 2000, z stays between -1440 and
    // 1328. If a pitch were so short that the limits crossed, the negative end's would win.
    const int32_t z = std::max(kGantryNegativeEndMargin - ground.halfLength,
                               std::min(framed.z, ground.halfLength - kGantryPositiveEndMargin));
    const int32_t setBack = gantrySetBack(ground.type);
    camera.key.eye = {ground.halfWidth + setBack, kGantryHeight, z};
    // The set-back is in both x values and cancels out: eye and look point are always halfWidth +
    // 832 apart, so the tilt does not depend on the pitch type. Sharing z keeps the view square
    // across the pitch.
    setAngles(camera.key, CAM_aim(camera.key.eye, {setBack - kGantryLookAhead, 0, z}));
    CAMPATH_setview(camera.key, camera);
}

void enterTwoPointCamera(CameraRecord& camera) {
    CameraKey& key = camera.key;
    // Makes the first following update take its values as they are instead of blending them with
    // means from an earlier use.
    twoPoint.framed = nullptr;
    key.fov = CAM_kindfov(camera.kind, camera);
    // A jump sets only the field of view here; the eye and angles come from the next update. Any
    // other entry glides to a pose computed now, from where the players stand at this moment.
    if (camera.entry == CameraEntry::Jump) {
        CAMPATH_setfov(key, camera);
        return;
    }
    const DirectorMatch& match = cameradirector.match;
    const Vec3 base = onGround(throwIsFromFarSide() ? match.receiver : match.restartSpot);
    const Vec3 look = onGround(throwIsFromFarSide() ? match.restartSpot : match.receiver);
    key.eye = base + twoPointOffset(base, look);
    setAngles(key, CAM_aim(key.eye, look));
    CAMPATH_moveall(nullptr, key, kTwoPointGlideTime, camera);
}

void updateTwoPointCamera(CameraRecord& camera) {
    // While the glide runs, it alone moves the camera, and the means are not touched. Following
    // starts once it has ended.
    if (CAMPATH_positionactive(camera)) {
        CAMPATH_stepall(camera.timeStep, camera);
        return;
    }
    const DirectorMatch& match = cameradirector.match;
    // Must be read before the framed player is replaced below. Without a receiver it is false, so
    // nothing is eased.
    const bool sameReceiver = twoPoint.framed && twoPoint.framed == match.receiverPlayer;
    const auto eased = [&](Vec3& mean, const Vec3& value) {
        // Stores the new mean as well as returning it, so each mean may be eased only once per
        // update. For the same receiver, a mean of 100 and a steady value of 200 give 150, then
        // 175; a new receiver takes 200 at once.
        return mean = sameReceiver ? halfWay(mean, value) : value;
    };
    twoPoint.framed = match.receiverPlayer;

    const bool farSide = throwIsFromFarSide();
    const Vec3 look = onGround(farSide ? match.restartSpot + Vec3{kFarThrowerLookShift, 0, 0} : match.receiver);
    const Vec3 receiver = eased(twoPoint.receiver, match.receiver);
    const Vec3 spot = eased(twoPoint.spot, match.restartSpot);
    const Vec3 base = onGround(farSide ? receiver : spot + Vec3{kNearThrowerBaseShift, 0, 0});
    camera.key.eye = base + eased(twoPoint.offset, twoPointOffset(base, look));
    // The eased eye serves only to steady the angles; the camera itself stands at the key's eye.
    setAngles(camera.key, CAM_aim(eased(twoPoint.eye, camera.key.eye), eased(twoPoint.look, look)));
    CAMPATH_setview(camera.key, camera);
}
