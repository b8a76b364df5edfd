/*
 * Keeps the one record of the current pause and moves the match into and out of it. The end of a
 * period, a network notice and a user's request all go through PAUSE_enter, which opens the first
 * screen for its reason, notes the camera, sets the state and halts sound and play. PAUSE_leave
 * reverses this and works out whether the period is to end; in between, the menus change the state
 * through PAUSE_setpaused. The shadow table and the watermark are held apart from that record, so
 * PAUSE_reset clears the pause for a new period while they last until PAUSE_free.
 */
#include "game/screens/pause/pause_control.h"

#include <string>

#include "game/audio/audio.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/render.h"
#include "game/fe/core/screen.h"
#include "game/fe/popups/popup_queue.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/net/net_sync.h"
#include "game/present/camera/camera.h"
#include "game/present/overlay/host.h"
#include "game/present/pipeline/host.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/texture_manager.h"
#include "game/screens/host.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/texture_pages.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "game/shell/files/match_data.h"
#include "game/shell/video/render_path.h"

namespace {

struct PauseControl {
    PauseState state = PauseState::None;
    bool userPause = false;
    bool endPeriod = false;
    bool sceneStarted = false;
    bool bannerReachedPeriodEnd = false;
    CameraKind camera = CameraKind::Side;
    std::string returnScreen;
    NameRecord leavingPlayer;
};

struct PauseResources {
    std::optional<RemapTable> shadowTable;
    const TextureEntry* watermark = nullptr;
};

PauseControl control;
PauseResources resources;

std::string_view periodEndScreen() {
    // In PeriodOver the match is not settled yet: a friendly's second half then asks how to settle
    // it, and the other cases show half time. Every other play state shows full time.
    if (enginestate.playstate != PlayState::PeriodOver) return "pmfull";
    return matchclock.periodkind == PeriodKind::SecondHalf && matchsettings.gametype == GameType::Friendly ? "pmtie"
                                                                                                           : "pmhalf";
}

std::string_view firstScreenFor(PauseReason reason) {
    switch (reason) {
        case PauseReason::ReplayFile: return "pmreplay";
        case PauseReason::MachineLeft: return "pmcomm1";
        case PauseReason::SessionLost: return "pmcomm3";
        case PauseReason::Training: return "pmscene";
        case PauseReason::TargetScore: return "pmgold";
        case PauseReason::PeriodEnd: break;
    }
    return periodEndScreen();
}

// A period's end opens its own pause screens; the period loop ends at once only when no pause can be taken, and
// otherwise when that pause is left.
void onEngineStops(MatchEvent) {
    const PlayState state = enginestate.playstate;
    // The range test relies on the order of the PlayState values. PAUSE_enter is tried only for a
    // state inside the range, and its refusal, as in a demonstration match, sets the flag at once.
    if (state >= PlayState::PeriodOver && state <= PlayState::Assembly && !PAUSE_enter(PauseReason::PeriodEnd))
        control.endPeriod = true;
}

// The match that celebrates a competition is only its scene.
void onScenarioEnds(MatchEvent) {
    if (!matchsettings.singleMatchInContext) return;
    NETSYNC_barrier();
    MATCH_setend();
}

void playOnWithout(int32_t machine) {
    // Stored before the pause is entered, because the "pmcomm1" notice takes the name from here.
    // The result of PAUSE_enter is not looked at: the controls are bound anew even when the match
    // was paused already.
    control.leavingPlayer = NETM_slotrecord(machine);
    PAUSE_enter(PauseReason::MachineLeft);
    CTRL_op(ControlsOp::SetOwnRecord, NETSYNC_op(NetSyncOp::MasterId));
    CTRL_flushport(machine);
    MATCH_bindcontrols();
    CTRL_op(ControlsOp::ResetOwnRecord);
}

void takeNetworkNotice() {
    constexpr int32_t kMachineLeft = 4;
    constexpr int32_t kSessionLost = 5;
    if (NETM_op(NetMatchOp::PeekNotice) == 0) return;
    const int32_t notice = NETM_op(NetMatchOp::TakeNotice);
    // The kind is in bits 16 to 30 and the machine in the low 16 bits: 0x00040002 is kind 4, a
    // machine that left, for machine 2.
    const int32_t kind = notice >> 16 & 0x7FFF;
    if (kind == kMachineLeft) playOnWithout(notice & 0xFFFF);
    if (kind != kSessionLost) return;
    // Stopped before PAUSE_enter, which itself passes a network barrier.
    NETSYNC_op(NetSyncOp::Stop);
    PAUSE_enter(PauseReason::SessionLost);
    CTRL_op(ControlsOp::ResetOwnRecord);
}

// Null when no shape was filled in; both callers then do without the watermark.
ShapeRecord* watermarkShape() {
    ShapeRecord* shape = nullptr;
    MDATA_getparts(MatchRow::Watermark, {&shape, 1});
    return shape;
}

}  // namespace

void PAUSE_loaddemoshapes() {
    MDATA_setname(MatchFile::Watermark, R3D_ishardware() ? "demo_16.fsh" : "demo_8.fsh");
}

void PAUSE_init() {
    FETEX_resetpages();
    CTRL_setmode(ControlsMode::Match);
    PAUSE_reset();
    EVT_register(MatchEvent::EngineStops, onEngineStops);
    EVT_register(MatchEvent::ScenarioEnds, onScenarioEnds);
}

void PAUSE_createdemowatermark() {
    ShapeRecord* const shape = watermarkShape();
    if (!shape) return;
    const int32_t slot = R3DTEX_create("DEMO", {.width = 128, .height = 128, .alpha = R3D_ishardware(), .bits = 16});
    // Adding the shape, laying out the slot and uploading it must stay in this order. Only a
    // pointer to the entry is kept here.
    resources.watermark = R3DTEX_addshape(slot, 0, "Demo", *shape);
    R3DTEX_layout(slot);
    R3DTEX_upload(slot);
}

void PAUSE_preparedemowatermark() {
    if (ShapeRecord* shape = watermarkShape(); shape && !R3D_ishardware()) R3DPAL_remapshape(*shape);
}

void PAUSE_buildshadowtable() {
    // emplace makes a fresh table and passes it on to be filled, so PAUSE_shadetable returns null
    // until this has run.
    R3DPAL_shadetable(0x8000, resources.shadowTable.emplace());
}

void PAUSE_free() {
    FETEX_freepages();
    resources = {};
    control = {};
}

// Clears the record only. It does not resume play, restore the sound or pop the front end's
// context, which is the work of PAUSE_leave.
void PAUSE_reset() {
    control = {};
}

void PAUSE_setpaused(PauseState state) {
    control.state = state;
}

void PAUSE_setreturnscreen(std::string_view name) {
    control.returnScreen = name;
}

// The view points into the stored string and is stale after the next PAUSE_setreturnscreen,
// PAUSE_reset or PAUSE_free.
std::string_view PAUSE_returnscreen() {
    return control.returnScreen;
}

bool PAUSE_enter(PauseReason reason) {
    if (control.state != PauseState::None || matchsettings.gametype == GameType::Demonstration) return false;
    // Opened before the record, the sound or the play is touched, so a screen that fails to open
    // leaves the match running.
    if (!openPauseScreen(firstScreenFor(reason))) return false;
    NETSYNC_barrier();
    control.camera = CAM_getkind(*MATCH_camera);
    // The first screen is open from here on, so the pause starts in the state of its menus; a loaded replay is shown
    // under its screen.
    control.state = reason == PauseReason::ReplayFile ? PauseState::Replay : PauseState::Menu;
    AUD_setpausestate(true);
    MATCH_haltplay();
    // The screens show the stopped match behind them, which a pause at the first tick has not yet drawn.
    MATCH_forceredraw();
    return true;
}

bool PAUSE_request(PauseReason reason) {
    // When paused already, the && stops before the assignment and the flag keeps its value;
    // otherwise it takes the result of PAUSE_enter, so a refused request leaves it false.
    return control.state == PauseState::None && (control.userPause = PAUSE_enter(reason));
}

void PAUSE_leave() {
    control.userPause = false;
    // Makes a second call end here, so the context below is popped once for each pause.
    if (control.state == PauseState::None) return;
    AUD_setpausestate(false);
    control.state = PauseState::None;
    // After a period's end the engine waits for the next period to be started, as after full time.
    control.endPeriod = matchclock.matchflags.has(MatchFlag::MatchOver, MatchFlag::Stopped);
    // A finished match stays halted behind its closing screens.
    if (!matchclock.matchflags.has(MatchFlag::MatchOver)) MATCH_resumeplay();
    control.bannerReachedPeriodEnd = false;
    FE_popcontext();
    CTRL_op(ControlsOp::ResetOwnRecord);
    NETSYNC_barrier();
}

void PAUSE_tick() {
    FE_frame();
    NETM_op(NetMatchOp::FrameBookkeeping);
    // Comes after the front end's frame, so a notice opens its screen between frames; one notice
    // at most is taken in a tick.
    takeNetworkNotice();
}

void PAUSE_frame(bool alone) {
    if (FE_screencount() == 0) return;
    // Without its table the scene behind the menus is left as it is.
    if (const RemapTable* shade = PAUSE_shadetable()) setshadetable(*shade);
    if (alone) return frontenddraw();
    // Zone mode is off only while the screens and then the globals over them are drawn. It is set
    // to true afterwards, whatever it was before.
    FER_setzonemode(false);
    FE_redraw(FeDrawPass::Screens);
    FE_redraw(FeDrawPass::Globals);
    FER_setzonemode(true);
}

void PAUSE_onperiodend() {
    if (IGPOP_count() == 0 && matchclock.matchflags.has(MatchFlag::TimeUp, MatchFlag::MatchOver))
        control.bannerReachedPeriodEnd = true;
}

// clang-format off
PauseState PAUSE_ispaused() { return control.state; }
bool PAUSE_isuserpause() { return control.userPause; }
bool PAUSE_isactive() { return control.userPause || control.state != PauseState::None; }
bool PAUSE_endperiod() { return control.endPeriod; }
bool PAUSE_scenestarted() { return control.sceneStarted; }
void PAUSE_setscenestarted(bool started) { control.sceneStarted = started; }
CameraKind PAUSE_getpausecamera() { return control.camera; }
const NameRecord& PAUSE_getleavingplayer() { return control.leavingPlayer; }
const TextureEntry* PAUSE_watermark() { return resources.watermark; }
RemapTable* PAUSE_shadetable() { return resources.shadowTable ? &*resources.shadowTable : nullptr; }
// clang-format on
