// Stands in for everything that the match loop calls, and writes each call that shows what a tick did (the match's
// advance, the fades, the cameras, the controls' mode, the barriers, the pause menus and the replay) into one log in
// the order made, so that a test can read the order of a tick's steps as well as their values.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/match/engine/events.h"
#include "game/present/pipeline/host.h"
#include "game/present/replay/replay.h"

struct LoggedMatchServices {
    PauseState pause = PauseState::None;
    ReplayMode replayMode = ReplayMode::None;
    ReplayRequest replayRequest = ReplayRequest::None;
    int32_t replaySpeed = 0;
    bool networkGame = false;
    bool anyPress = false;
    bool buttonPressed = false;  // a machine presses a button, as the controls report it
    uint32_t simulationRandom = 0x1234ABCD;
    std::string screenName = "pmmain";
    uint32_t milliseconds = 0;
    int framesFromTake = 1000000;  // takes after this many fail
    int endRequestAfterFrames = 1000;
    int timerTicksPerFrame = 0;        // library ticks that pass between two drawn frames
    int inputTimerCallsPerFrame = 10;  // timer handler calls between two drawn frames: 3 input frames
    std::function<void()> atFrame = [] {};

    void (*fadeMidpoint)() = nullptr;  // what the last fade-out asked to be called at its midpoint
    MatchEventHandler pauseHandler = nullptr;
    int takes = 0;
    int frames = 0;
    int inputFrameCount = 0;
    std::vector<std::string> log;
};

inline LoggedMatchServices logged;

// Each entry's name is the routine's; numbers follow it.
bool loggedHas(const std::string& entry);
int loggedCount(const std::string& entry);
// The index of the first entry equal to this one from `from` on, or -1.
int loggedIndex(const std::string& entry, int from = 0);
