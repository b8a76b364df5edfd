// The phases that are built round a scripted scene. Their idle steps give the players' own actions the time to notice
// that the scene is over and to take up their places.
#include "game/match/ball/ball.h"
#include "game/match/engine/placement.h"
#include "game/match/host.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/result.h"
#include "game/match/rules/scenario.h"

namespace {

constexpr int32_t kLongestScene = 400 * kTicksPerSecond;
constexpr int32_t kPauseAfterGoal = 90;
constexpr int32_t kPauseAfterMiss = 30;
constexpr int32_t kPauseAfterNearMiss = 60;
constexpr int32_t kPauseAfterPeriod = 30;

// For the ceremonies, which the user cannot skip.
bool sceneHasRunOut() {
    if (!SCN_isfinished() && rulesstate.stepTicks <= kLongestScene) return false;
    ENG_requestskip(SkipLevel::Level1);
    return true;
}

void awaitScene() {
    if (SCN_isready()) advancePhase();
}

void stopEngine() {
    matchclock.matchflags.set(MatchFlag::Stopped);
}

enum KickStep { Stopping, Pausing, AwaitingScene, OpeningScene, PlayingScene, Settling, Returning, Done };

void stopForKickOutcome(PlayState state) {
    holdPlayers(true);
    RULES_refereespot(enginestate.restartstate);
    ENG_setplaystate(state, enginestate.playstateteam);
}

void returnForNextKick() {
    if (!inShootOut()) return placeReferee(kBesideCentreCircle);
    placeReferee(besidePenaltySpot());
    BALL_place(ball.restartspot);
}

// The steps that a goal and a missed shoot-out kick have in common.
void showKickOutcome() {
    switch (rulesstate.step) {
        case AwaitingScene: return awaitScene();
        case OpeningScene:
            allowSkip();
            advancePhase();
            [[fallthrough]];
        case PlayingScene:
            if (!sceneIsOver()) return;
            EVT_raise(MatchEvent::CelebrationEnds);
            return advancePhase();
        case Settling: return advancePhase();
        case Returning: returnForNextKick(); return advancePhase();
        case Done: forbidSkip(); return finishPhase();
    }
}

void closePeriod() {
    const PlayState end = enginestate.endState;
    holdPlayers(true);
    dropKeepersBall();
    RULES_refereespot(end);
    ENG_setplaystate(end, enginestate.resultSide);
    COMMENT_endperiod();
    EVT_raise(MatchEvent::PeriodEnds);
    const bool friendly =
        matchsettings.gametype == GameType::Friendly || matchsettings.gametype == GameType::TargetScore;
    if (!friendly && (end == PlayState::Won || end == PlayState::WonByRule)) COMMENT_endperiodhook();
}

namespace period_end {

enum Step {
    Closing,
    Pausing,
    AwaitingScene,
    OpeningScene,
    PlayingScene,
    ChoosingCeremony,
    RequestingCeremony,
    AwaitingCeremony,
    OpeningCeremony,
    PlayingCeremony,
    Settling,
    Leaving,
    Done,
};

void chooseCeremony() {
    const bool ceremony = enginestate.playstate != PlayState::PeriodOver && SCN_closingceremony();
    if (ceremony) holdPlayers(true);
    setPhaseStep(ceremony ? RequestingCeremony : Leaving);
    endSkip();
}

void startScene(PlayState request) {
    SCN_start(request);
    holdPlayers(false);
    advancePhase();
}

void runStep() {
    switch (rulesstate.step) {
        case Closing: closePeriod(); return advancePhase();
        case Pausing:
            if (rulesstate.stepTicks > kPauseAfterPeriod) startScene(enginestate.endState);
            return;
        // Without a scene a ceremony must hold the players in this very step, before their scripted actions send them
        // off the pitch.
        case AwaitingScene: return SCN_isactive() ? awaitScene() : chooseCeremony();
        case OpeningScene:
            allowSkip();
            advancePhase();
            [[fallthrough]];
        case PlayingScene:
            if (!sceneIsOver()) return;
            advancePhase();
            if (ruleIsOn(kRuleCeremonies)) return;
            [[fallthrough]];
        case ChoosingCeremony: return chooseCeremony();
        case RequestingCeremony: return startScene(PlayState::Presentation);
        case AwaitingCeremony: return awaitScene();
        case OpeningCeremony: advancePhase(); [[fallthrough]];
        case PlayingCeremony:
            if (sceneHasRunOut()) advancePhase();
            return;
        case Settling: return advancePhase();
        case Leaving: placeReferee(kOutOfSight); return advancePhase();
        case Done:
            endSkip();
            EVT_raise(MatchEvent::EngineStops);
            stopEngine();
            return finishPhase();
    }
}

}  // namespace period_end
}  // namespace

bool skipSceneIfWanted() {
    const Flags<EngineFlag>& flags = enginestate.flags;
    if (!flags.has(EngineFlag::SkipAllowed) || !flags.has(EngineFlag::SkipWanted) ||
        flags.has(EngineFlag::SkipLevel2)) {
        return false;
    }
    ENG_requestskip(SkipLevel::Level2);
    forbidSkip();
    return true;
}

bool sceneIsOver() {
    return enginestate.flags.has(EngineFlag::SkipLevel2) || sceneHasRunOut();
}

void RESTART_kickoff() {
    enum Step { AwaitingWalkOut, OpeningWalkOut, WalkingOut, TakingPlace, LiningUp, Checking };
    skipSceneIfWanted();
    switch (rulesstate.step) {
        case AwaitingWalkOut: return SCN_isactive() ? awaitScene() : setPhaseStep(TakingPlace);
        case OpeningWalkOut:
            allowSkip();
            advancePhase();
            [[fallthrough]];
        case WalkingOut:
            if (sceneIsOver()) advancePhase();
            return;
        case TakingPlace:
            if (!inTraining()) placeReferee(kBesideCentreCircle);
            return advancePhase();
        case LiningUp: return advancePhase();
        case Checking:
            endSkip();
            if (!RULES_checktoofew()) finishPhase();
            return;
    }
}

void RESTART_goal() {
    skipSceneIfWanted();
    switch (rulesstate.step) {
        case Stopping:
            stopForKickOutcome(PlayState::Goal);
            EVT_raise(MatchEvent::Goal);
            return advancePhase();
        case Pausing:
            if (EVT_dispatch(MatchEvent::Goal) || rulesstate.stepTicks <= kPauseAfterGoal) return;
            SCN_start(inShootOut() ? PlayState::ShootOutKick : PlayState::Goal);
            holdPlayers(false);
            return advancePhase();
        default: return showKickOutcome();
    }
}

void RESTART_nextpenalty() {
    skipSceneIfWanted();
    switch (rulesstate.step) {
        case Stopping: stopForKickOutcome(PlayState::BetweenKicks); return advancePhase();
        case Pausing:
            if (rulesstate.stepTicks <= kPauseAfterMiss) return;
            holdPlayers(false);
            SCN_start(PlayState::ShootOutKick);
            advancePhase();
            [[fallthrough]];
        default: return showKickOutcome();
    }
}

void RESTART_periodend() {
    requestOfReferee(kLocoHeadFollowsBody);
    rulesstate.refereeLook = false;
    skipSceneIfWanted();
    period_end::runStep();
}

void RESTART_nearmiss() {
    enum Step { Requesting, Casting, Waiting, AwaitingReaction, Reacting, Recovering, TakingPlace, Finished };
    skipSceneIfWanted();
    switch (rulesstate.step) {
        case Requesting:
            ENG_setplaystate(PlayState::NearMiss, enginestate.playstateteam);
            SCN_start(PlayState::NearMiss);
            holdPlayers(true);
            return advancePhase();
        case Casting:
            for (MatchTeam& team : matchteams) TEAM_setactions(team, ACT_SCRIPTED_2);
            return advancePhase();
        case Waiting:
            if (rulesstate.stepTicks < kPauseAfterNearMiss) return;
            holdPlayers(false);
            return advancePhase();
        case AwaitingReaction:
            if (!SCN_isready()) return;
            allowSkip();
            return advancePhase();
        case Reacting:
            if (sceneIsOver()) advancePhase();
            return;
        case Recovering: return advancePhase();
        case TakingPlace: placeReferee(kRefereeGoalKickSpot); return advancePhase();
        case Finished: forbidSkip(); return finishPhase();
    }
}

void RESTART_presentation() {
    enum Step { AwaitingCeremony, PlayingCeremony, Leaving, Clearing, Finished };
    switch (rulesstate.step) {
        case AwaitingCeremony: forbidSkip(); return awaitScene();
        case PlayingCeremony:
            if (sceneHasRunOut()) advancePhase();
            return;
        case Leaving: placeReferee(kOutOfSight); return advancePhase();
        case Clearing: return advancePhase();
        case Finished:
            endSkip();
            RULES_setresult(WhistleKind::None, PlayState::WonByRule, 0);
            stopEngine();
            return RULES_nextphase(PhaseStart::InNextRulesStep);
    }
}
