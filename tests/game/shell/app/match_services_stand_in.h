// Stands in for what the match loop calls in the match, the presentation, the controls, the network and the pause
// menus, so that a test can steer them, count what the loop did, and read the calls that show what a tick did (the
// match's advance, the fades, the cameras, the controls' mode, the barriers, the pause menus and the replay) in one log
// in the order made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/match/engine/events.h"
#include "game/present/camera/camera.h"
#include "game/present/pipeline/host.h"
#include "game/present/replay/replay.h"

// What a wait of the loop through the system tasks lets pass.
enum class WaitPasses {
    TimerTick,   // one tick of the input timer and 10 ms
    LibraryTick  // one library tick only: the input frames come with the frames drawn instead
};

struct MatchServices {
    PauseState pause = PauseState::None;
    ReplayMode replayMode = ReplayMode::None;
    ReplayRequest replayRequest = ReplayRequest::None;
    int32_t replaySpeed = 0;
    bool networkGame = false;
    bool anyPress = false;
    bool buttonPressed = false;     // a machine presses a button, as the controls report it
    bool heldBack = false;          // the exchange is more than four frames behind
    int recordsMissingFrom = 1000;  // takes from this one on find the other machines' records missing
    uint32_t milliseconds = 0;
    uint32_t simulationRandom = 0;
    std::string screenName;
    CameraKind cameraRequest{};
    WaitPasses waitPasses = WaitPasses::TimerTick;
    int timerTicksPerFrame = 0;       // library ticks that pass while a frame is drawn
    int inputTimerCallsPerFrame = 0;  // input timer calls while a frame is drawn
    std::function<bool()> endRequest = [] { return false; };
    std::function<void()> atFrame = [] {};
    std::function<void()> atAdvance = [] {};  // after each advance of the match, inside its tick

    int takes = 0;
    int advances = 0;
    int sends = 0;
    int frames = 0;
    int pauseTicks = 0;
    int barriers = 0;
    int hotKeyChecks = 0;
    int waits = 0;                     // timer ticks that passed while the loop waited
    int inputFrameCount = 0;           // three for every frame taken
    std::vector<int32_t> elapsed;      // what the weather was told
    void (*fadeMidpoint)() = nullptr;  // what the last fade-out asked to be called at its midpoint
    MatchEventHandler pauseHandler = nullptr;
    std::vector<std::string> log;  // each entry is the routine's name, its numbers after it
};

inline MatchServices services;

bool loggedHas(const std::string& entry);
int loggedCount(const std::string& entry);
// The index of the first entry equal to this one from `from` on, or -1.
int loggedIndex(const std::string& entry, int from = 0);
