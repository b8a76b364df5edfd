// Stands in for what the match loop calls in the match, the presentation, the controls, the network and the pause
// menus, so that a test can steer them and count what the loop did.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/present/pipeline/host.h"
#include "game/present/replay/replay.h"

struct MatchServices {
    PauseState pause = PauseState::None;
    ReplayMode replayMode = ReplayMode::None;
    ReplayRequest replayRequest = ReplayRequest::None;
    bool anyPress = false;
    bool heldBack = false;          // the exchange is more than four frames behind
    int recordsMissingFrom = 1000;  // takes from this one on find the other machines' records missing
    uint32_t milliseconds = 0;
    std::function<bool()> endRequest = [] { return false; };
    std::function<void()> atFrame = [] {};

    int takes = 0;
    int advances = 0;
    int sends = 0;
    int frames = 0;
    int pauseTicks = 0;
    int barriers = 0;
    int waits = 0;                 // timer ticks that passed while the loop waited
    std::vector<int32_t> elapsed;  // what the weather was told
};

inline MatchServices services;
