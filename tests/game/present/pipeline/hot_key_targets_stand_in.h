// Stands in for what the match's function keys reach: the controls' key codes, the match driver's camera and end
// requests, the pause, the radar, the engine's skip, the render path, the options in force, the view's resize and
// the replay camera's preset step. Each answer comes from, and each request is counted in, `world`.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/options.h"
#include "game/present/pipeline/match_view.h"

struct KeyWorld {
    int32_t ownKey = 0;    // the function key that the controls give as this machine's own
    int32_t firstKey = 0;  // of the first machine that pressed one
    bool paused = false;
    bool hardware = false;
    bool cut = false;
    std::vector<int32_t> cameras;
    int radarToggles = 0;
    int skips = 0;
    int ends = 0;
    std::vector<ViewResize> resizes;
    OptionsRecord options{};
};

inline KeyWorld world;
inline int presetSteps = 0;  // steps of the replay camera to its next preset
