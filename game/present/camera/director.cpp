/*
 * Turns match events into requests for a kind of camera and remembers how the camera is to go back
 * to the user's choice. Each event first refreshes the shared picture of the match and then goes
 * to one handler, which acts on MATCH_camera alone, apart from the release of waiting scripts.
 * Handlers for a restart fill in the return and the situation; resumePlay later reads the return
 * and sets it back to its defaults. The requests take effect in CAM_updateall, not during the
 * event.
 */
#include "game/present/camera/director.h"

#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/geometry.h"
#include "game/present/camera/kinds.h"

namespace {

constexpr MatchEvent kDirectedEvents[] = {
    MatchEvent::PlayResumes,     MatchEvent::RestartPresented,  MatchEvent::AimTakerAlone,
    MatchEvent::AimPointMoves,   MatchEvent::AimReceiverChosen, MatchEvent::RestartTaken,
    MatchEvent::TakerInPosition, MatchEvent::EngineStops,       MatchEvent::UserSkipEnds,
    MatchEvent::PenaltyRunUp,    MatchEvent::ShootOutReset,     MatchEvent::ScenarioStarts,
    MatchEvent::ScenarioEnds,    MatchEvent::StepEnds,
};
// For these the rules ask CAMDIR_eventage how long to wait. RestartPresented is in both lists,
// since it also calls up a camera.
constexpr MatchEvent kAwaitedEvents[] = {
    MatchEvent::FoulWithoutCard, MatchEvent::CardShown,        MatchEvent::Offside,
    MatchEvent::CameraHold,      MatchEvent::RestartPresented,
};

// Without a delay the switch comes in the next update of a camera that is not frozen.
void request(CameraRecord& camera, CameraKind kind, CameraEntry entry = CameraEntry::Jump) {
    CAM_requestkind(kind, entry, 0, camera);
}

CameraEntry glideIf(bool condition) {
    return condition ? CameraEntry::Glide : CameraEntry::Jump;
}

// One human in the team that takes the restart is enough, whoever the taker is.
bool restartIsHuman() {
    return matchteams[enginestate.playstateteam].humancount > 0;
}

std::optional<int32_t> sideOf(const MatchPlayer* player) {
    return player ? std::optional(player->team->side) : std::nullopt;
}

void resumePlay(CameraRecord& camera) {
    const DirectorReturn& back = cameradirector.back;
    // In a shoot-out or in training the penalty camera stays where it is between kicks instead of
    // going back each time.
    const bool morePenaltiesFollow = enginestate.restartstate == PlayState::ShootOutKick || inTraining();
    // These two kinds go back at once with a jump, whatever entry and delay the return holds.
    if (camera.kind == CameraKind::Touchline || camera.kind == CameraKind::Gantry) {
        CAM_setframesecond(false, camera);
        request(camera, camera.mode);
    } else if (back.wanted && !(camera.kind == CameraKind::Penalty && morePenaltiesFollow)) {
        CAM_requestkind(camera.mode, back.entry, back.delay, camera);
    }
    // The defaults ask for a glide without delay, so a restart that sets nothing of its own does
    // not inherit the last one's choice.
    cameradirector.back = {};
}

void presentRestart(CameraRecord& camera) {
    DirectorReturn& back = cameradirector.back;
    // The end camera stands close to these views, so it alone is worth gliding back to.
    const CameraEntry entry = glideIf(camera.mode == CameraKind::End);
    // A hold left from before would keep the camera still until the switch is carried out.
    CAM_setnoupdate(false, camera);
    // The return stored here is used when play resumes. After a goal kick the camera waits 1.2
    // seconds more, then glides back if the user's kind is End and jumps if it is another.
    switch (enginestate.restartstate) {
        case PlayState::KickOff:
            back = {};
            // A second request would enter the return camera again and start its movement afresh.
            if (camera.kind != CameraKind::Return) request(camera, CameraKind::Return, CameraEntry::Glide);
            break;
        case PlayState::ThrowIn:
            back = {};
            request(camera, CameraKind::ThrowIn);
            break;
        case PlayState::Corner:
            back = {.entry = CameraEntry::Jump};
            request(camera, CameraKind::Corner);
            break;
        case PlayState::GoalKick:
            back = {.entry = entry, .delay = cameraSeconds(1.2)};
            request(camera, CameraKind::GoalKick);
            break;
        case PlayState::Penalty:
            // Training wants no return, so the camera stays on the spot for the next kick.
            back = {
                .wanted = !inTraining(), .entry = inTraining() ? CameraEntry::Glide : entry, .delay = cameraSeconds(1)};
            request(camera, CameraKind::Penalty);
            break;
        case PlayState::FreeKick:
            back = {.entry = entry, .delay = cameraSeconds(0.2)};
            request(camera, CameraKind::FreeKick, CameraEntry::Glide);
            break;
        case PlayState::ShootOutKick:
            back = {.wanted = false};
            request(camera, CameraKind::Penalty);
            break;
        default: break;
    }
}

// The framing flags are cleared even in open play, before the early return, so that no later
// switch follows an old aim point or receiver.
void showTaker(CameraRecord& camera) {
    CAM_setframerestart(false, camera);
    CAM_setframesecond(false, camera);
    if (inOpenPlay()) return;

    const PlayState state = enginestate.playstate;
    // Goal kicks, corners and free kicks get the set-piece view for either team, other restarts
    // just when the team has a human. A throw-in by a team without one goes back to the user's
    // kind now, and resumePlay has no return left to make.
    cameradirector.back.wanted =
        state == PlayState::GoalKick || state == PlayState::Corner || state == PlayState::FreeKick || restartIsHuman();
    if (!cameradirector.back.wanted) {
        request(camera, camera.mode, glideIf(camera.mode != CameraKind::End));
        return;
    }
    // Must be set before the switch, because the set-piece camera takes its width from it.
    cameradirector.situation = state;
    // A goal kick asks again even when the set-piece camera is running, which enters it anew; for
    // the rest a running one is left alone.
    if (state == PlayState::GoalKick) {
        request(camera, CameraKind::SetPiece);
    } else if (camera.kind != CameraKind::SetPiece) {
        request(camera, CameraKind::SetPiece, glideIf(camera.kind != CameraKind::Touchline));
    }
}

// Sets one framing flag and clears the other, as showReceiver does the opposite way, so the two
// are not left on together.
void showAimPoint(CameraRecord& camera) {
    if (inOpenPlay()) return;
    cameradirector.situation = enginestate.playstate;
    CAM_setframesecond(false, camera);
    CAM_setframerestart(true, camera);
    request(camera, CameraKind::Touchline);
}

void showReceiver(CameraRecord& camera) {
    if (inOpenPlay()) return;
    cameradirector.situation = enginestate.playstate;
    CAM_setframesecond(true, camera);
    CAM_setframerestart(false, camera);
    // The two-point camera is not among the kinds that resumePlay sends straight back, so its
    // return is set to a jump here.
    if (enginestate.restartstate == PlayState::ThrowIn && restartIsHuman()) {
        cameradirector.back = {.entry = CameraEntry::Jump};
    }
    if (enginestate.playstate == PlayState::ThrowIn) {
        request(camera, CameraKind::TwoPoint, glideIf(camera.kind == CameraKind::ThrowIn));
    } else {
        request(camera, CameraKind::Touchline);
    }
}

void releaseCameras(CameraRecord& camera) {
    // Left for the next CAM_updateall, which resets the target after its snapshot and before any
    // camera moves.
    cameradirector.target.resetPending = true;
    for (CameraRecord* waiting : CAM_all()) waiting->flags.clear(CameraFlag::ScriptWaiting);
    if (enginestate.playstate != PlayState::FreeKick) return;
    cameradirector.situation = PlayState::FreeKick;
    // Matters when the Fixed mode locks the camera: the request below is then dropped, and an
    // older one would otherwise stay.
    CAM_takerequest(camera);
    request(camera, CameraKind::SetPiece);
}

void endSkip(CameraRecord& camera) {
    if (camera.kind == CameraKind::Scenario && enginestate.restartstate == PlayState::KickOff) {
        request(camera, CameraKind::Return, CameraEntry::Glide);
    } else {
        // Asks again for the waiting kind without its delay or its entry, so the camera jumps
        // there in the next update. With nothing waiting, the current kind is entered afresh.
        request(camera, CAM_takerequest(camera));
    }
}

void startScenario(CameraRecord& camera) {
    cameradirector.back = {.entry = CameraEntry::Jump};
    CAMDIR_inittarget();
    // The switch to the scenario camera hands the raw point to CAMDIR_resettarget, so it must
    // already hold the new mean.
    cameradirector.target.raw = cameradirector.target.smoothed;
    request(camera, CameraKind::Scenario);
}

void direct(MatchEvent event, CameraRecord& camera) {
    switch (event) {
        case MatchEvent::PlayResumes: resumePlay(camera); break;
        case MatchEvent::RestartPresented: presentRestart(camera); break;
        case MatchEvent::ShootOutReset:
        case MatchEvent::PenaltyRunUp: request(camera, CameraKind::Penalty); break;
        case MatchEvent::AimTakerAlone: showTaker(camera); break;
        case MatchEvent::AimPointMoves: showAimPoint(camera); break;
        case MatchEvent::AimReceiverChosen: showReceiver(camera); break;
        case MatchEvent::RestartTaken:
            CAM_setfollowball(false, camera);
            // Set for the touchline camera alone; the switch of kind does not happen here but
            // waits for resumePlay.
            if (camera.kind == CameraKind::Touchline) camera.flags.set(CameraFlag::SequenceOver);
            break;
        case MatchEvent::StepEnds: CAMDIR_pushtarget(); break;
        case MatchEvent::TakerInPosition: releaseCameras(camera); break;
        case MatchEvent::UserSkipEnds: endSkip(camera); break;
        case MatchEvent::EngineStops:
            cameradirector.back = {.entry = CameraEntry::Jump};
            request(camera, CameraKind::Panorama, CameraEntry::Glide);
            break;
        case MatchEvent::ScenarioStarts: startScenario(camera); break;
        case MatchEvent::ScenarioEnds:
            restoreScenarioFov(camera);
            followflags.set(FollowFlag::ResetTarget);
            break;
        default: break;
    }
}

}  // namespace

// Keeps the pitch, since a camera made before this call has already stored it through
// CAM_defaults.
void CAM_registerevents() {
    // The decision state is cleared with the registration, so that a second match starts as the first did.
    cameradirector = {.pitch = cameradirector.pitch};
    for (const MatchEvent event : kDirectedEvents) EVT_register(event, CAMDIR_onevent);
    for (const MatchEvent event : kAwaitedEvents) EVT_registertimed(event, CAMDIR_eventage);
}

// The snapshot is taken even when there is no camera, but then the event goes no further, and
// StepEnds adds no sample to the target.
void CAMDIR_onevent(MatchEvent event) {
    CAMDIR_snapshot();
    if (MATCH_camera) direct(event, *MATCH_camera);
}

// Ages are in ticks and the limit itself is past: a card shown holds the rules through 3 *
// kTicksPerSecond - 1 and lets go at the next tick. It reads no camera, so the wait is the same
// with or without one.
bool CAMDIR_eventage(MatchEvent event, uint32_t age) {
    switch (event) {
        case MatchEvent::FoulWithoutCard: return age < 2 * kTicksPerSecond;
        case MatchEvent::CardShown: return age < 3 * kTicksPerSecond;
        case MatchEvent::Offside: return age < kTicksPerSecond / 5;
        case MatchEvent::RestartPresented:
            return age < (enginestate.restartstate == PlayState::GoalKick ? 1u : 2u) * kTicksPerSecond;
        case MatchEvent::CameraHold: return age < 6 * kTicksPerSecond;
        default: return true;
    }
}

bool CAMDIR_allowkind() {
    return inOpenPlay() || CAM_callbacks().replayActive();
}

bool CAMDIR_isbreak() {
    return matchclock.matchflags.has(MatchFlag::TimeUp, MatchFlag::MatchOver) &&
           enginestate.flags.has(EngineFlag::Halted);
}

void CAMDIR_setpitch(uint32_t pitchType) {
    cameradirector.pitch = {pitchType, pitch.halflength, pitch.halfwidth, pitch.goalheight, pitch.penaltyspot};
}

// Runs for each event and each update, so it may run several times a tick and must add nothing up;
// the samples of the target are pushed by StepEnds instead.
void CAMDIR_snapshot() {
    DirectorMatch& match = cameradirector.match;
    match.playState = enginestate.playstate;
    match.aimStage = enginestate.aimStage;
    match.restartSide = enginestate.playstateend;
    match.aimPoint = setpieceaim.aimpoint;
    match.ball = ball.position;
    match.restartSpot = ball.restartspot;
    // Unlike the taker's values, these become empty when nobody holds the ball, and the end camera
    // relies on that to fall back on the last holder.
    match.holderSide = sideOf(ball.holder);
    match.lastHolderSide = sideOf(ball.lastholder);
    match.receiverPlayer = setpieceaim.aimreceiver;
    // The pointer above may turn null while this position stays, so readers can go on looking at
    // the last receiver.
    if (match.receiverPlayer) match.receiver = match.receiverPlayer->pos();
    if (const MatchPlayer* taker = setpieceaim.aimtaker) {
        match.takerFacing = taker->mover.facing;
        match.takerSide = taker->team->side;
        match.takerIsHuman = taker->isHuman();
    }
    // Comes last, when the picture of the match is complete.
    CAMDIR_smoothtarget();
}
