// The restart phases, and the steps that they share. Each is a step machine that runs once in every simulation step
// while it is the current phase.
#pragma once

#include "game/match/engine/engine.h"
#include "game/match/rules/rules_state.h"

void RESTART_twowhistles();
void RESTART_threewhistles();
void RESTART_kickoff();
void RESTART_setpiece();
void RESTART_foul();
void RESTART_offside();
void RESTART_goal();
void RESTART_nextpenalty();
void RESTART_periodend();
void RESTART_drillsetup();
void RESTART_drillend();
void RESTART_penaltyflight();
void RESTART_refwalk();
void RESTART_refwalk2();
void RESTART_nearmiss();
void RESTART_presentation();

inline void setPhaseStep(int32_t step) {
    rulesstate.step = step;
    rulesstate.stepTicks = 0;
}

inline void advancePhase() {
    setPhaseStep(rulesstate.step + 1);
}

inline void finishPhase() {
    RULES_nextphase(PhaseStart::Now);
}

inline void allowSkip() {
    enginestate.flags.set(EngineFlag::SkipAllowed);
}

inline void forbidSkip() {
    enginestate.flags.clear(EngineFlag::SkipAllowed);
}

inline void endSkip() {
    ENG_cancelskip(SkipLevel::Both);
    forbidSkip();
}

// While a sequence runs, the players wait for the rules before they go on with their actions.
inline void holdPlayers(bool hold) {
    enginestate.flags.assign(EngineFlag::SequenceRunning, hold);
}

inline bool playersAreHeld() {
    return enginestate.flags.has(EngineFlag::SequenceRunning);
}

// True when the user's skip has just been granted.
bool skipSceneIfWanted();
// True once the scene has ended or been skipped. The match then runs ahead to the restart.
bool sceneIsOver();
void dropKeepersBall();
