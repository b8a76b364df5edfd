// Carries out the events of a script's tracks: sounds, the camera, the actors and the ball.
#include "game/match/ball/ball.h"
#include "game/match/ball/kicks.h"
#include "game/match/host.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/scenario_camera.h"
#include "game/match/rules/scenario_run.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

using enum ScriptOpcode;
using enum ScenarioCameraFlag;

// From cue 1 on.
constexpr std::array<void (*)(), 30> kAudioCues = {
    AUDCUE_crowd1,  AUDCUE_crowd2,  AUDCUE_crowd3,      AUDCUE_crowd4,  AUDCUE_crowd5,  nullptr,
    nullptr,        nullptr,        AUDCUE_sfx9,        AUDCUE_sfx10,   AUDCUE_sfx11,   AUDCUE_sfx12,
    AUDCUE_sfx13,   AUDCUE_shout14, AUDCUE_shout15,     AUDCUE_shout16, AUDCUE_crowd17, AUDCUE_crowd18,
    AUDCUE_crowd19, AUDCUE_crowd20, AUDCUE_crowdmidi21, AUDCUE_chant22, COMMENT_cue23,  COMMENT_cue24,
    COMMENT_cue25,  COMMENT_cue26,  COMMENT_cue27,      COMMENT_cue28,  COMMENT_cue29,  COMMENT_card,
};

constexpr int32_t kDegreesInTurn = 360;
constexpr int32_t kDegreesInHalfTurn = 180;

// Adding half the divisor rounds to the nearest step, which works only for degrees from 0 up
// because the division truncates towards zero.
int32_t angleOfDegrees(int32_t degrees) {
    return (degrees * kFullTurn + kDegreesInHalfTurn) / kDegreesInTurn;
}

// Rounded the same either way, so that a mirrored scene turns as fast as the scene itself.
int32_t turnOfDegrees(int32_t degrees) {
    // With a full turn of 65536, -1 degree gives -182, the exact opposite of 1 degree. Passed
    // straight to angleOfDegrees it would give -181.
    return degrees < 0 ? -angleOfDegrees(-degrees) : angleOfDegrees(degrees);
}

void playMove(const ScriptEvent& event, PlayerAnim& anim) {
    const SceneFrame& frame = scenariorun.frame;
    int32_t degrees = event.facingDegrees();
    // The two mirrorings are applied one after the other. In a scene turned both ways 30 degrees
    // becomes 330 and then 180 - 330 + 360 = 210, which is half a turn from where it began.
    if (frame.xFactor < 0) degrees = kDegreesInTurn - degrees;
    // The extra turn keeps the angle from going negative, as angleOfDegrees needs: 270 becomes 270
    // and not -90.
    if (frame.zFactor < 0) degrees = kDegreesInHalfTurn - degrees + (degrees > kDegreesInHalfTurn ? kDegreesInTurn : 0);
    // The last argument is true when just one axis is mirrored, which swaps left and right.
    // Mirroring both is a plain half turn and leaves the move as it is.
    ANIM_playscripted(anim, event.move() + scenariorun.motionBase.value_or(0), angleOfDegrees(degrees),
                      event.startTick(), event.blendTicks(), frame.xFactor != frame.zFactor);
}

// Needs a script in scenariorun. In the three walk-outs two mirrorings cancel out, as -1 times -1
// gives 1; elsewhere the lengthwise factor alone sets the direction.
int32_t turnDirection() {
    const ScriptId id = scenariorun.script->id;
    const bool walkOut = id == ScriptId::WalkOut || id == ScriptId::SecondWalkOut || id == ScriptId::BeforeShootOut;
    return scenariorun.frame.zFactor * (walkOut ? scenariorun.frame.xFactor : 1);
}

void takeBall(MatchPlayer& player, bool inHands) {
    BALL_takepossession(player, inHands);
    // Possession may not have been granted, so the ball is reserved and the carrier noted only
    // when the player really holds it.
    if (ball.holder == &player) ball.reservedby = scenariorun.ballCarrier = &player;
}

// Turns script frames into 16.16 seconds. As many frames as make a second give kFixedOne;
// multiplying before dividing keeps the fraction.
int32_t durationOf(const ScriptEvent& event) {
    return event.mode * kFixedOne / kScriptFramesPerSecond;
}

void moveEye(const ScriptEvent& event, ScenarioCameraBlock& camera) {
    const Vec3 point = scenariorun.frame.pointOf(event);
    // A placed or moving eye lets go of the actor it was following, else both would command it.
    camera.flags.clear(EyeAttached, AttachEye, EyeMoving);
    camera.flags.set(Active, CommandsPending);
    if (event.mode != 0) {
        camera.eyeDuration = durationOf(event);
        camera.flags.set(EyeMoving, StartEyeMove);
    } else {
        camera.eyePoint = point;
        scenariocamflags.set(ScenarioCut::Eye);
    }
    // Read after the branch above: a move starts from where the eye is now, while a cut has
    // already replaced eyePoint and so starts and ends at the new point.
    camera.eyeFrom = camera.eyePoint;
    camera.eyeTo = point;
}

void moveLook(const ScriptEvent& event, ScenarioCameraBlock& camera) {
    const Vec3 point = scenariorun.frame.pointOf(event);
    camera.flags.clear(FixedLook, AimAtLookPoint, LookMoving, StartLookMove);
    if (event.mode != 0) {
        // Must be saved before the last line, which puts lookPoint at the target even when the
        // look is still to travel there.
        camera.lookFrom = camera.lookPoint;
        camera.lookDuration = durationOf(event);
        camera.flags.set(CommandsPending, LookMoving, StartLookMove);
    } else {
        camera.lookFrom = point;
        // A cut drops any offset left by an earlier LookOffset event, while a move keeps it.
        camera.lookOffset = {};
        camera.flags.set(CommandsPending, FixedLook, AimAtLookPoint);
    }
    camera.lookPoint = camera.lookTo = point;
}

void zoom(const ScriptEvent& event, ScenarioCameraBlock& camera) {
    // Whole degrees become 65536ths of a turn: 45 gives 8192.
    const int32_t fov = event.value() * kFixedOne / kDegreesInTurn;
    if (event.mode != 0) {
        camera.zoomDuration = durationOf(event);
        camera.flags.set(CommandsPending, StartZoom, Zooming);
    } else {
        camera.fov = fov;
        camera.flags.clear(StartZoom, Zooming);
        camera.flags.set(CommandsPending, SetFov);
    }
    // After a cut this equals zoomTo, because fov was replaced above; for a zoom over time it is
    // the view still in use.
    camera.zoomFrom = camera.fov;
    camera.zoomTo = fov;
}

// The referee, unless the event names a player who is on the pitch.
const Vec3& actorNamedBy(const ScriptEvent& event) {
    const auto [group, number, unused] = event.words;
    const MatchTeam& team = matchteams[group == 1 ? scenariorun.leadingTeam : 1 - scenariorun.leadingTeam];
    const bool isPlayer = group > 0 && number >= 0 && number < team.playerCount;
    return isPlayer ? team.players[number]->pos() : refereefigure.mover.pos;
}

void watch(const Vec3& point, ScenarioCameraBlock& camera) {
    camera.lookObject = &point;
    camera.flags.clear(FixedLook, LookMoving);
    camera.flags.set(CommandsPending, LookChanged);
}

}  // namespace

void runCueEvent(const ScriptEvent& event) {
    // Cue 0 wraps round to the largest unsigned value and fails the size test below, as do cues
    // past the table. Cues 6 to 8 have empty entries and stay silent.
    const auto index = static_cast<uint32_t>(event.value() - 1);
    if (event.opcode == AudioCue && index < kAudioCues.size() && kAudioCues[index]) kAudioCues[index]();
}

void runCameraEvent(const ScriptEvent& event) {
    ScenarioCameraBlock& camera = scenariocamera;
    switch (event.opcode) {
        case GoTo:
        case GoToAgain:
        case Eye: return moveEye(event, camera);
        case Look:
        case LookAgain: return moveLook(event, camera);
        case Zoom:
        case ZoomAgain: return zoom(event, camera);
        case FollowActor:
            camera.eyeObject = &actorNamedBy(event);
            return camera.flags.set(CommandsPending, AttachEye, EyeAttached);
        case StopFollowing: camera.eyeObject = nullptr; return camera.flags.clear(AttachEye, EyeAttached);
        // Watching an actor cuts to him at once; watching a point, just below, raises no cut and
        // leaves the camera to ease over.
        case WatchActor: watch(actorNamedBy(event), camera); return scenariocamflags.set(ScenarioCut::Look);
        // The point is stored in the block first because watch keeps an address, and a local would
        // be gone when the camera reads it.
        case WatchPoint: camera.lookPoint = scenariorun.frame.pointOf(event); return watch(camera.lookPoint, camera);
        case LookOffset:
            // An offset is a direction, so it is mirrored without being moved to the scene's
            // place. It needs something to be added to, hence the fall back to lookPoint.
            camera.lookOffset = scenariorun.frame.mirrored(event);
            if (!camera.lookObject) camera.lookObject = &camera.lookPoint;
            return;
        default: return;
    }
}

// `player` is null for a figure without a MatchPlayer. Such a figure can move and animate, but
// takes no ball.
void runActorEvent(const ScriptEvent& event, PlayerMover& mover, MatchPlayer* player) {
    PlayerAnim& anim = *mover.anim;
    const Vec3 point = scenariorun.frame.pointOf(event);
    switch (event.opcode) {
        case PlayMove: playMove(event, anim); break;
        // The direction is applied before rounding, so both directions get steps of equal size.
        case TurnRate: anim.turnStep = static_cast<int16_t>(turnOfDegrees(event.value() * turnDirection())); break;
        case AnimationSpeed: anim.speedRequest = event.value(); break;
        case GoTo:
        // A mode of 0 puts the figure there at once; any other sends him there on foot.
        case GoToAgain: event.mode != 0 ? LOCO_settarget(mover, point) : LOCO_place(mover, point); break;
        case Place: LOCO_place(mover, point); break;
        case Hold: anim.holdUntil = static_cast<uint16_t>(event.value()); break;
        case TakeBall:
            if (player) takeBall(*player, event.value() != 0);
            break;
        case ReleaseBall:
            if (player) BALL_release(*player);
            // Cleared even without a player, so that no carrier outlasts a release.
            scenariorun.ballCarrier = nullptr;
            break;
        case MarkScripted:
            // Replaces this one bit and keeps the other state flags; only the lowest bit of the
            // value counts.
            anim.stateFlags = (anim.stateFlags & ~kAnimScripted) | ((event.value() & 1) ? kAnimScripted : 0);
            break;
        default: break;
    }
}

void runBallEvent(const ScriptEvent& event) {
    const Vec3 point = scenariorun.frame.pointOf(event);
    // Only the two kicks use the time; GoTo puts the ball down at once. The kicks name no player,
    // so they are credited to nobody.
    const int32_t ticks = event.mode * kTicksPerScriptFrame;
    switch (event.opcode) {
        case GoTo: return BALL_place(point);
        case KickThroughAir: return KICK_flightsteps(nullptr, point, ticks, 0, StrikeKind::Deflection);
        case KickAlongGround: return KICK_rollto(nullptr, point, ticks, StrikeKind::Deflection);
        default: return;
    }
}
