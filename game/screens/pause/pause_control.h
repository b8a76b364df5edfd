// Stops a running match for the pause screens and hands it back, and tells the match loop when a period is over.
// Every machine of a network game enters and leaves a pause on the same frame. Main thread only.
#pragma once

#include <string_view>

#include "game/net/net_match.h"
#include "game/present/camera/camera_record.h"
#include "game/screens/pause/pause_state.h"

enum class PauseReason {
    PeriodEnd = 0,
    ReplayFile = 12,
    MachineLeft = 16,
    SessionLost = 18,
    Training = 24,
    TargetScore = 28
};

// The phases of a match's loading, in this order.
void PAUSE_loaddemoshapes();
void PAUSE_init();
void PAUSE_createdemowatermark();
void PAUSE_preparedemowatermark();
void PAUSE_buildshadowtable();
void PAUSE_free();

// For the start of every period.
void PAUSE_reset();
// False when it is paused already, or this match has no pauses. The second counts as the user's own pause.
bool PAUSE_enter(PauseReason reason);
bool PAUSE_request(PauseReason reason);
void PAUSE_leave();
void PAUSE_tick();
// With `alone`, the screens make the whole frame and show it.
void PAUSE_frame(bool alone);

// The menus move a pause between its states.
void PAUSE_setpaused(PauseState state);
bool PAUSE_endperiod();
// Training and a match to a target score wait in the pause screens until their scene has been started.
bool PAUSE_scenestarted();
void PAUSE_setscenestarted(bool started);
CameraKind PAUSE_getpausecamera();
const NameRecord& PAUSE_getleavingplayer();
