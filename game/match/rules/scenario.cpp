/*
 * Plays a scripted scene with players, referee, ball and camera, then gives everyone back to the
 * match. A request moves through the stages Starting, Playing, Ending and Idle, all kept in the
 * shared run state. SCN_tick handles the start and the clean-up, while SCN_timestep cuts time at
 * script frame boundaries and plays the events of each frame. Players join through SCN_bindactor
 * once the scene plays, and the referee joins when SCN_isready is asked.
 */
#include "game/match/rules/scenario.h"

#include <algorithm>
#include <utility>

#include "game/match/ball/ball.h"
#include "game/match/engine/events.h"
#include "game/match/engine/random.h"
#include "game/match/engine/team_update.h"
#include "game/match/host.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/scenario_camera.h"
#include "game/match/rules/scenario_library.h"
#include "game/match/rules/scenario_run.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// In fixed-point ticks, the unit of SCN_timestep and timeInFrame. SCN_tick takes whole ticks
// instead.
constexpr int32_t kFrameTime = kTicksPerScriptFrame * kFixedOne;
constexpr int32_t kFadeOutFrames = 2;
constexpr int32_t kRowsOwnBlend = -1;

ScenarioRun& run = scenariorun;

void SCN_resetrun() {
    run = {};
    scenariocamera = {};
}

void enterScene(PlayerMover& mover) {
    PlayerAnim& anim = *mover.anim;
    ANIM_playscripted(anim, static_cast<int>(MoveId::Stand), mover.facing, 0, kRowsOwnBlend, false);
    anim.turnStep = 0;
    anim.speedRequest = kFixedOne;
}

// Scripted moves loop for ever, so nobody may be left in one.
void leaveScene(PlayerMover& mover) {
    PlayerAnim& anim = *mover.anim;
    anim.turnStep = 0;
    LOCO_placefacing(mover, nullptr, nullptr);
    ANIM_playmove(anim, MoveId::Stand, {}, mover.facing);
    anim.stateFlags |= kAnimScripted;  // the next move then starts without a blend
}

// Can be called again without harm: the slots are empty by then, and the referee's flag is cleared
// as it is read.
void releaseParticipants() {
    for (SceneParticipant& participant : run.participants) {
        if (participant.player) leaveScene(participant.player->mover);
        participant = {};
    }
    if (std::exchange(run.refereeBound, false)) leaveScene(refereefigure.mover);
}

// Call this after the participants have left the scene, since it takes away the moves that they
// may still be playing.
void releaseProps() {
    if (run.motionBase) ANIM_unregisterlist(*run.motionBase);
    if (run.ballCarrier) BALL_release(*run.ballCarrier);
    run.motionBase.reset();
    run.ballCarrier = nullptr;
}

bool registerMotions(const ScenarioScript& script) {
    if (script.motions.empty()) return true;
    for (const ScriptMotion& motion : script.motions)
        run.motions.push_back({.flags = motion.flags, .name = motion.name});
    run.motionBase = ANIM_registerlist(run.motions);
    return run.motionBase.has_value();
}

// False means that no scene can play, either because no script was picked or because its moves
// could not be registered. In the second case ScenarioStarts has already been raised, and begin
// raises ScenarioEnding to match it.
bool SCN_startscript() {
    auto script = SCN_pick(run.request);
    if (!script) return false;
    EVT_raise(MatchEvent::ScenarioStarts);
    if (!registerMotions(*script)) return false;

    // The script needs at least one group. A negative side becomes team 0.
    run.leadingTeam = std::max(SCN_side(script->groups.front().side), 0);  // a group of no team is cast from the first
    run.frame = frameForScene(script->id, run.leadingTeam);
    run.focusActor = focusActorOf(script->id);
    // The pending lists are views of events and not copies, so the script itself moves into
    // run.script and stays there while the scene plays.
    run.cues = script->cues;
    run.ball = script->ball;
    if (!script->cameras.empty()) run.camera = script->cameras[matchrandom() % script->cameras.size()];
    run.script = std::move(script);
    return true;
}

bool periodIsOver() {
    return matchclock.matchflags.has(MatchFlag::TimeUp, MatchFlag::MatchOver);
}

// Called every tick while the stage is Starting, and waits there until the handlers of the request
// have finished.
void begin() {
    if (EVT_dispatch(MatchEvent::ScenarioRequested)) return;
    if (periodIsOver()) PHRASE_playheld();
    if (!SCN_startscript()) {
        run.stage = ScenarioStage::Ending;
        return EVT_raise(MatchEvent::ScenarioEnding);
    }
    // The script moves the ball from here on, so whoever holds it must let go.
    if (ball.holder) BALL_release(*ball.holder);
    run.stage = ScenarioStage::Playing;
}

void end() {
    if (!ruleIsOn(kRuleCeremonies) && periodIsOver()) PHRASE_playheld();
    releaseProps();
    run.stage = ScenarioStage::Idle;
    EVT_raise(MatchEvent::ScenarioEnds);
    run.closingCeremony = false;
}

// A participant who joined late catches up with the events that he missed.
void runDueEvents(PendingEvents& events, auto runEvent) {
    for (; !events.empty() && events.front().frame <= run.frameNumber; events = events.subspan(1)) {
        runEvent(events.front());
    }
}

// An empty slot has no events, so its null player is never used.
void SCN_actorstep(SceneParticipant& participant) {
    runDueEvents(participant.events, [&](const ScriptEvent& event) {
        runActorEvent(event, participant.player->mover, participant.player);
    });
}

// One script frame. The events of the last frame still run before the scene ends, and the frame
// number goes up only after everybody has had this frame's events.
void playFrame() {
    // Nothing left to play: everyone goes back to the match.
    if (!run.script) return SCN_abort();
    const int32_t lastFrame = run.script->lastFrame;
    if (enginestate.flags.has(EngineFlag::SkipLevel2)) {
        if (run.frameNumber < lastFrame) EVT_raise(MatchEvent::ScenarioEnding);
        return SCN_abort();
    }
    // The scene holds its current frame until at least one player has been bound.
    if (std::ranges::none_of(run.participants, [](const SceneParticipant& each) { return each.player; })) return;

    // The end is announced two frames early: a scene whose last frame is 100 raises the event at
    // 98.
    if (run.frameNumber == lastFrame - kFadeOutFrames) EVT_raise(MatchEvent::ScenarioEnding);
    runDueEvents(run.cues, runCueEvent);
    runDueEvents(run.camera, runCameraEvent);
    runDueEvents(run.referee, [](const ScriptEvent& event) { runActorEvent(event, refereefigure.mover, nullptr); });
    runDueEvents(run.ball, runBallEvent);
    for (SceneParticipant& participant : run.participants) SCN_actorstep(participant);
    if (run.frameNumber == lastFrame) return SCN_abort();
    ++run.frameNumber;
}

}  // namespace

void SCN_init() {
    clearScenarioLibrary();
    SCN_resetrun();
}

// Everything from an earlier scene is released before the run is reset, because the reset wipes
// the records of who and what was bound. When the request has no scene, both events are still
// raised and the stage goes straight to Ending, so the next SCN_tick finishes it like any other.
ScriptId SCN_start(PlayState request) {
    releaseParticipants();
    releaseProps();
    SCN_resetrun();
    run.request = sceneForRequest(request);
    if (SCN_isactive()) {
        SCN_choose(run.request);
        run.stage = ScenarioStage::Starting;
        EVT_raise(MatchEvent::ScenarioRequested);
    } else {
        EVT_raise(MatchEvent::ScenarioStarts);
        EVT_raise(MatchEvent::ScenarioEnding);
        run.stage = ScenarioStage::Ending;
    }
    return run.request;
}

bool SCN_isactive() {
    return run.request != ScriptId::None;
}

// More than a question: the first call while the scene plays also binds the referee, if the script
// has events for him. Every stage but Starting counts as ready, even when no scene could be
// played.
bool SCN_isready() {
    if (SCN_isplaying() && !run.refereeBound && !run.script->referee.empty()) {
        run.refereeBound = true;
        run.referee = run.script->referee;
        enterScene(refereefigure.mover);
    }
    return run.stage != ScenarioStage::Starting;
}

bool SCN_isplaying() {
    return run.stage == ScenarioStage::Playing;
}

bool SCN_isfinished() {
    return run.stage == ScenarioStage::Idle;
}

bool SCN_isclosingceremony() {
    return run.closingCeremony;
}

// Sends the people back at once but leaves the ball and the registered moves to the next SCN_tick,
// which runs end.
void SCN_abort() {
    releaseParticipants();
    run.stage = ScenarioStage::Ending;
}

void SCN_tick(int32_t ticks) {
    switch (run.stage) {
        case ScenarioStage::Idle: return;
        case ScenarioStage::Starting: return begin();
        // The camera's clock counts seconds in fixed point, so half a second of ticks adds half of
        // kFixedOne.
        case ScenarioStage::Playing: scenariocamera.clock += ticks * kFixedOne / kTicksPerSecond; return;
        case ScenarioStage::Ending: return end();
    }
}

// Splits the step so that each script frame falls exactly on its boundary. With three quarters of
// a frame already gone and one and a half to add, the first quarter completes one frame, a whole
// one completes the next, and a quarter is carried over. Without a scene it just steps the
// animations.
void SCN_timestep(int32_t ticks) {
    // The stage is tested on every round because playFrame can end the scene, and the time left
    // over then goes to the ordinary step below.
    while (SCN_isplaying() && run.timeInFrame + ticks >= kFrameTime) {
        const int32_t toBoundary = kFrameTime - std::exchange(run.timeInFrame, 0);
        ticks -= toBoundary;
        // Poses are brought up to the boundary before the frame's events run, so what the events
        // find does not depend on the size of the tick.
        ANIM_step(toBoundary);
        enginestate.currentPlayer = nullptr;
        ANIM_updatescripted(refereefigure.anim, refereefigure.mover);
        for (MatchTeam& team : matchteams) TEAM_scriptedstep(team);
        playFrame();
    }
    run.timeInFrame += ticks;
    ANIM_step(ticks);
}

// NotYet means ask again later, while NoRole is the answer for this scene. The leading team takes
// the first group and the other team the second, if the script has one, and a player whose role
// number lies beyond the group's roles stays out.
SceneCasting SCN_bindactor(MatchPlayer& player) {
    if (run.stage == ScenarioStage::Starting) return SceneCasting::NotYet;
    if (!SCN_isplaying()) return SceneCasting::NoRole;
    const std::vector<ScriptGroup>& groups = run.script->groups;
    const size_t group = player.team->index == run.leadingTeam ? 0 : 1;
    const size_t role = SCN_role(player);
    if (group >= groups.size() || role >= groups[group].roles.size()) return SceneCasting::NoRole;
    // Each player has a fixed slot, so number 3 of team 1 is at kPlayersPerTeam + 3. Binding him
    // again would give him his role's events from the beginning.
    run.participants[player.team->index * kPlayersPerTeam + player.number] = {&player, groups[group].roles[role]};
    enterScene(player.mover);
    return SceneCasting::Bound;
}
