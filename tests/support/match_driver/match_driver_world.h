// Stands in for every routine of another module that the match driver calls, so that a test can run `MATCH_run` and
// each of its phases with no display, data files, sound or network. The match loop and the frame stand in too.
//
// Every stand-in that does, loads, frees or starts something appends one line to `driverWorld.calls`, in the order of
// the calls: the routine's name, then its arguments separated by spaces. Numbers, enumerators and flags are written as
// numbers ("R3DFADE_start 4 7", "R3DPLYR_sethwtextures 0"); a callback is written by the name of the routine handed
// over ("CTRL_setwordhook CTRL_slotword", "IGPOP_init 32 CTRL_unbindslot", "CTRL_setmatchhook MATCH_cameraquadrant",
// "CAM_setcallbacks RPLREC_showsrecorded RPL_balltarget none none"), "none" for null and "other" for anything else.
// Routines that only answer a question (the render path, the replay mode, the pause state, the options records, the
// data of a row, whether a network game runs) are not noted; `gamerandom` is, because each call is a draw.
// `callsOf(prefix)` picks the lines that start with a prefix, and `indexOf(line)` finds one.
//
// A test resets everything with `resetDriverWorld()`, sets the knobs of `driverWorld` and the game's own records
// (`matchsettings`, `enginestate`, `cpurating`, `displaysize`), then calls.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/options.h"
#include "game/match/engine/engine.h"
#include "game/present/camera/camera.h"
#include "game/present/pipeline/host.h"
#include "game/present/replay/replay.h"
#include "game/shell/app/match_loop.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/gfx/window.h"

struct DriverWorld {
    // What the queries answer.
    ReplayMode replayMode = ReplayMode::None;  // `RPL_getmode`; FromFile is a replay file being watched
    bool hardware = false;                     // `R3D_ishardware`: a driver module draws
    PauseState pause = PauseState::None;       // `PAUSE_ispaused`
    bool network = false;                      // `NETSYNC_op (IsActive)`
    bool barrierMet = true;                    // what `NETSYNC_op (Barrier)` answers
    OptionsRecord current;                     // `OPTIONS_current`: the game's options record
    OptionsRecord inforce;                     // `OPTIONS_inforce`: the match's copy of it

    // What the calls give. Each list is taken from the front, one entry a call; once it is empty the default after
    // it is given.
    std::deque<MatchResult> loopResults;  // `MATCH_loop`; then Finished
    std::deque<bool> periodStarts;        // `startmatchperiod`; then true
    std::deque<uint16_t> randoms;         // `gamerandom`; then 0
    EngineLoad engineLoad;                // `initmatchengine`; no fault unless set
    bool scenarioTableLoads = true;       // `SCN_loadtable`
    // Names that `locatebigentrybynamequiet` finds, in any archive; the scenario table's name must be among them
    // for the table to be found. A name not listed gives an empty span.
    std::vector<std::string> archiveEntries;
    std::vector<std::string> scriptNames;     // `SCN_scriptnames`: the scenario selection's list
    std::vector<std::string> refusedScripts;  // names that `SCN_register` refuses
    // Runs inside each `MATCH_loop` call, after it is noted, so that a test can look at the state during the loop
    // or change it (the pause state, the replay mode) before the loop returns.
    std::function<void()> duringLoop;

    // Kept for the test: the objects handed out, and the callbacks handed in.
    CameraRecord camera;  // what `CAM_create` gives
    WIND window;          // what `createwindow` gives
    SlotBinder slotBinder = nullptr;
    int32_t (*matchHook)() = nullptr;
    uint32_t (*wordHook)(int32_t slot) = nullptr;
    void (*unbindSlot)(int32_t slot) = nullptr;
    CameraCallbacks cameraCallbacks;
    std::vector<std::string> reports;  // the text of each `abortmessage`, which is noted too

    std::vector<std::string> calls;
};

inline DriverWorld driverWorld;

// The world and every record that the driver reads or writes, back as a fresh program has them, with a display of
// 640 by 480 at 16 bits; the driver's own seed and script list are what the last run left.
void resetDriverWorld();

std::vector<std::string> callsOf(std::string_view prefix);
// The position of the first line equal to `line` in `driverWorld.calls`, or none.
std::optional<size_t> indexOf(std::string_view line);

// Used by the stand-ins.
void noteCall(std::string line);
template <typename Value>
std::string number(Value value) {
    return std::to_string(static_cast<int64_t>(value));
}

// The name of a callback that was handed over: `knownName` when it is `known`, "none" when null, else "other".
template <typename Function>
std::string callbackName(Function* given, Function* known = nullptr, const char* knownName = "") {
    if (!given) return "none";
    return given == known ? knownName : "other";
}
// Which row's data a span is ("53"), as `MDATA_get` handed it out; "none" when empty, "other" for anything else.
std::string archiveName(std::span<const uint8_t> archive);
std::string hexColour(uint32_t colour);  // "0x1D87E1"
template <typename Value>
Value takeFirst(std::deque<Value>& list, Value otherwise) {
    if (list.empty()) return otherwise;
    const Value first = list.front();
    list.pop_front();
    return first;
}
