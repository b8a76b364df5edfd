// Stands in for what a frame of the match calls: the pause state, the camera, the drawing of the scene, the pause
// screens and the overlays, the render path and the 3D driver.
//
// `world` steers them and records what they were handed. `world.drawn` holds, separated by spaces, a word for each
// call of a few routines: "scene" (`R3DSKY_draw`), "pitch" (`R3DPITCH_drawsoft`), "backdrop" (`PAUSE_redrawoverlay`),
// "screens" and "screens-alone" (`PAUSE_frame(false/true)`), "front-end" (`frontendredraw`), "overlays"
// (`POPUP_drawscore`) and "shown" (`R3DVIEW_flip`). `world.calls` holds, in order, the name of every stand-in that
// draws, sets or shows something, followed by what it was given: "PAUSE_frame 1", "R3DVIEW_setfov 40",
// "R3DVIEW_showfescreen match window", "setshadetable pause" (the table that `world.shade` points at), and the 3D
// driver's entries as "glaven.window 0", "glaven.clearwindow", and "glaven.setstate" in the form that
// `stateWord(id, value)` gives. Queries (the pause state, the path, the camera) are not noted. `world.views` holds each
// view matrix handed to a drawing routine, with the routine's name. The path is software unless `world.hardware` is set
// (and `d3d` or `powervr` for that driver). `seen.view` and `seen.quadrant` are what `CAM_getview` and
// `CAM_viewquadrant` give; `seen` keeps too what was asked of `R3DVIEW_setfov` and `R3DMATH_anglesmatrix`, which gives
// the identity (`R3DMATH_transform` gives the point back).
//
// A test resets with `world = {}` and `seen = {}`, points `MATCH_camera` at `camera`, and starts the frame state with
// `MATCH_resetframestate`; `options` is what `OPTIONS_inforce()` gives, and `matchWindow` what
// `MATCH_screenwindow()` gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/options.h"
#include "game/present/camera/camera.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/scene_math.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/replay.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/window.h"
#include "lib/glavn/driver.h"

struct HandedView {
    std::string to;  // the word of the routine in `world.calls`
    Matrix34 view;
};

struct FrameWorld {
    PauseState pause = PauseState::None;
    bool changesPending = false;
    ReplayRequest request = ReplayRequest::None;
    bool fadeInPending = false;
    std::string drawn;

    bool hardware = false;
    bool d3d = false;
    bool powervr = false;
    bool fadeRan = false;         // what `R3DFADE_ran()` gives
    bool fadePending = false;     // what `MATCH_fadepending()` gives
    RemapTable* shade = nullptr;  // what `PAUSE_shadetable()` gives
    std::vector<std::string> calls;
    std::vector<HandedView> views;
};

// Kept from one frame to the next.
struct SeenCamera {
    CameraView view;
    int32_t quadrant = 0;  // what `CAM_viewquadrant` gives
    std::vector<int32_t> fieldsOfView;
    std::vector<int32_t> pitches;  // of the matrices asked for, and their headings and rolls
    std::vector<int32_t> headings;
    std::vector<int32_t> rolls;
};

inline FrameWorld world;
inline SeenCamera seen;
inline CameraRecord camera;
inline OptionsRecord options;
inline WIND matchWindow;

// What the stand-in driver notes in `world.calls` for a state set to a value.
template <typename Value>
std::string stateWord(DriverStateId id, Value value) {
    return "glaven.setstate " + std::to_string(static_cast<int32_t>(id)) + " " +
           std::to_string(toDriverStateValue(value));
}
