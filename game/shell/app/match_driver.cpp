/*
 * Takes a match from loading to unloading, with MATCH_run as the way in. The data files are read
 * first, then the engine, sound and replay code are set up on them, then the drawing modules load,
 * and only after that does the start pass prepare them for the first picture. Play is a loop of
 * periods: each ends with a result that asks for the next period, asks for a restart, or ends the
 * match. The driver record carries the seed, the period index, the window and the scenario scripts
 * between these steps, and unloading hands them back before the data files go. A match watched
 * from a replay file takes the same path but skips the team snapshot, the kick-off introduction
 * and most of the sound.
 */
#include "game/shell/app/match_driver.h"

#include <array>
#include <utility>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "game/data/options.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_queue.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/random.h"
#include "game/match/rules/scenario.h"
#include "game/net/net_sync.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/ground/aim_arrow.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/corner_flags.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/penalty_spots.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/stadium.h"
#include "game/present/ground/team_flags.h"
#include "game/present/overlay/banner.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/loading_bar.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/pipeline/weather.h"
#include "game/present/players/players.h"
#include "game/present/replay/host.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/replay_camera.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/text_3d.h"
#include "game/present/textures/texture_animation.h"
#include "game/present/textures/texture_manager.h"
#include "game/screens/host.h"
#include "game/screens/pause/draw_3d.h"
#include "game/screens/pause/pause_control.h"
#include "game/shell/app/machine.h"
#include "game/shell/app/match_frame.h"
#include "game/shell/app/match_loop.h"
#include "game/shell/app/match_phases.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "game/shell/controls/slots.h"
#include "game/shell/files/match_data.h"
#include "game/shell/video/fog.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/glavn/driver.h"
#include "lib/win/core/mouse.h"
#include "lib/win/gfx/display.h"

namespace {

// Compared with the marked-down rating, not the raw clock: an AMD processor at 200 MHz rates
// 180,000,000 and so counts as slow.
constexpr int64_t kSlowProcessor = 190'000'000;
constexpr uint16_t kRestartSeedStep = 12;

// The loading bar along the foot of the screen, in two of the look's blues.
constexpr int32_t kLoadingBarX = 246;
constexpr int32_t kLoadingBarY = 464;
constexpr int32_t kLoadingBarWidth = 151;
constexpr int32_t kLoadingBarHeight = 2;
constexpr uint32_t kLoadingBarColour = 0x0A3264;
constexpr uint32_t kLoadingBarFill = 0x1D87E1;

constexpr int32_t kPipelinePoints = 2700;
constexpr int32_t kPipelinePolygons = 1500;
constexpr int32_t kReplayRingSize = 65536;
constexpr int kPopupChancePercent = 85;  // with the ball out of play and in play alike

// A competition's match opens with its own music.
constexpr int32_t kCompetitionMusicFadeMs = 1199;
constexpr int32_t kCompetitionMusicLevel = 75;

// Lives across matches, so each field is set again during loading or at MATCH_begin. The seed and
// the substitution limit are kept here because a restart has to go back to them after play has
// moved on.
struct MatchDriver {
    uint32_t periodIndex = 0;  // of the next period to start
    uint16_t seed = 0;
    uint32_t substitutionsAllowed = 0;
    WIND* window = nullptr;
    std::vector<ByteSpan> scripts;  // registered with the engine, to be taken back at teardown
};

MatchDriver driver;

// A replay file brings its own snapshot of the teams, so neither the snapshot nor its move of the bar is made.
void takeSnapshotOfTeams() {
    if (watchingReplayFile()) return;
    MATCH_takesnapshot();
    R3DLOAD_tick();
}

}  // namespace

void MATCH_texturemode() {
    const bool hardware = R3D_ishardware();
    // The name must be settled before MDATA_loadall reads the files, which is why MATCH_init calls
    // this ahead of it. The scene settings cleared for software last only until MATCH_renderparams
    // fills them in for both kinds of drawing.
    MDATA_setname(MatchFile::MiscShapes, hardware ? "misc16.fsh" : "misc8.fsh");
    R3DPLYR_sethwtextures(hardware);
    if (!hardware) scenesettings = {};
}

// The loading bar moves at fixed places of the loading lists, twice at some. Each move adds the time that has passed
// but only a few pixels at most, so the places decide how far a slow load carries the bar before it is run to its end.
void MATCH_init() {
    freeinversetable();
    R3DLOAD_tick();
    takeSnapshotOfTeams();
    MATCH_texturemode();
    R3DLOAD_tick();
    R3DSKIN_init();
    R3DBALL_init();
    PAUSE_loaddemoshapes();
    R3DSTAD_stub();
    R3DLOAD_tick();
    R3DPITCH_init();
    R3DSTAD_init();
    R3DLOAD_tick();
    R3DPLYR_init();
    R3DLOAD_tick();
    MDATA_loadall();
    R3DPLYR_loadjerseypal();
    R3DPAL_init();
    R3DLOAD_tick();
}

void MATCH_hookaudio() {
    if (watchingReplayFile()) return;
    AUD_hookmatch();
    AUDIOCMN_init();
    COMMENT_startmatch();
}

// How much is loaded depends on the match. A replay file gets the sound effects alone, training
// adds the crowd and the match hook, and any other match adds speech and chants, with the teams'
// and players' names loaded after the hook. The banks must be loaded again here because loadMatch
// freed them.
void MATCH_loadaudio() {
    AUD_resetstate();
    SFX_loadbanks();
    SFX_setfelevel(OPTIONS_current().menuEffectsVolume);
    if (watchingReplayFile()) return;
    CRWD_load();
    if (inTraining()) return MATCH_hookaudio();
    SPEECH_open();
    CHANT_load();
    MATCH_hookaudio();
    SPEECH_loadteams();
    SPEECH_loadplayers();
}

// Tests the replay mode again instead of remembering what was loaded, so the mode must not change
// before this has run. After training it also calls the speech and chant closers, though neither
// was opened.
void MATCH_freeaudio() {
    if (watchingReplayFile()) return;
    SPEECH_freeplayers();
    SPEECH_unloadnothing();
    CHANT_free();
    SPEECH_close();
    CRWD_free();
}

// Has to follow initmatchengine, which drops earlier registrations. A missing or unreadable table
// is reported as damage to the archive.
void MATCH_loadscenarios() {
    driver.scripts.clear();  // the engine forgot those of an earlier match when it started
    if (inTraining()) return;
    const std::span<uint8_t> archive = MDATA_get(MatchRow::Scenarios);
    if (!SCN_loadtable(locatebigentrybynamequiet(archive, kScenarioTableName)))
        return MDATA_reportdamaged(MatchRow::Scenarios, kScenarioTableName);
    for (const std::string_view name : SCN_scriptnames()) {
        const ByteSpan script = locatebigentrybynamequiet(archive, name);
        // A script that is absent or that the engine refuses is passed over without a message, and
        // only accepted ones are kept for MATCH_teardown to unregister.
        if (!script.empty() && SCN_register(script)) driver.scripts.push_back(script);
    }
}

namespace {

void reportEngineFault(const EngineLoad& load) {
    switch (load.fault) {
        case EngineFault::None: return;
        case EngineFault::NoRoom: return abortmessage("initmatchengine - OUT OF MEMORY\n");
        case EngineFault::Formations: return MDATA_reportdamaged(MatchRow::Formations, load.member);
        case EngineFault::Motions: return MDATA_reportdamaged(MatchRow::Motions, load.member);
        case EngineFault::MoveTable: return MDATA_reportdamaged(MatchRow::MoveTable, load.member);
    }
}

}  // namespace

// Needs the archives that MATCH_init loaded, since the engine is built from three of them.
void MATCH_setup() {
    CTRL_setwordhook(CTRL_slotword);
    reportEngineFault(initmatchengine(MDATA_get(MatchRow::Formations), MDATA_get(MatchRow::Motions),
                                      MDATA_get(MatchRow::MoveTable), kMemLargest));
    R3DSTAD_settunnelpoint();
    // Drawn once for each match. Restarts step on from this value and do not draw again.
    driver.seed = gamerandom();
    resetmatch(driver.seed);
    MATCH_loadaudio();
    RPL_init();
    CAM_registerevents();
    RPL_registerevents();
    IGPOP_init(kMemLargest, CTRL_unbindslot);
    IGPOP_setchances(kPopupChancePercent, kPopupChancePercent);
    MATCH_loadscenarios();
    // Play may use up the limit in the settings, so resetSimulation restores it from this copy.
    driver.substitutionsAllowed = matchsettings.sublimit;
}

// Must run before MATCH_free, which frees the data files in which the registered scripts were
// found.
void MATCH_teardown() {
    R3DVIEW_timingfree();
    AUDIOCMN_release();
    AUD_unhookmatch();
    exitmatchengine();
    IGPOP_free();
    for (const ByteSpan script : driver.scripts) SCN_unregister(script);
    driver.scripts.clear();
}

void MATCH_renderparams() {
    scenesettings = {.playerLighting = 3, .positionShading = true, .directionalLight = true, .detailLevel = 3};
    const auto weather = static_cast<uint32_t>(matchsettings.weather);
    // The cast to unsigned lets one comparison catch both ends: a weather of -1 becomes
    // 4294967295, fails the test and falls back to 0. Any time of day but night selects 0 as well.
    scenesettings.parameters =
        R3DPARM_get(matchsettings.timeofday == TimeOfDay::Night ? 2 : 0, weather < kWeatherCount ? weather : 0);
}

void MATCH_load() {
    MATCH_renderparams();
    makeinversetable();
    R3DLOAD_tick();
    takeSnapshotOfTeams();
    // Colours are gathered afresh for each match, with white entered first as protected. The
    // palette is built from them only in MATCH_start, when every load below has had its turn.
    R3DPAL_histinit();
    R3DPAL_histadd(0xFFFFFF, ColourPriority::Protected);
    R3DTEX_reset();
    R3DTEXT_init();
    R3DLOAD_tick();
    R3DPIPE_init(kPipelinePoints, kPipelinePolygons, false, kMemLargest);
    R3DVIEW_init();
    initmouse(displaysize.width, displaysize.height);
    R3DLOAD_tick();
    // Software drawing uses 8 bits a pixel whatever the depth of the display; a driver's window
    // matches the display.
    driver.window =
        createwindow(displaysize.width, displaysize.height, R3D_ishardware() ? displaysize.depth : 8, kMemLow);
    IGTEXT_loadfonts();
    R3DLOAD_tick();
    PAUSE_init();
    R3DLOAD_tick();
    IGBANNER_load();
    R3DLOAD_tick();
    RPLCAM_init();
    R3DLOAD_tick();
    POPUP_loadscorelayouts();
    R3DLOAD_tick();
    R3DPIPE_stub();
    R3D_initstates();
    R3DLOAD_tick();
    R3DFADE_clear();
    R3DLOAD_tick();
    R3DWTHR_load(matchsettings.weather);
    R3DLOAD_tick();
    R3DPITCH_load();
    R3DLOAD_tick();
    R3DSHAD_load();
    R3DLOAD_tick();
    R3DTEX_animreset();
    R3DLOAD_tick();
    R3DLOAD_tick();
    R3DSTAD_load();
    R3DLOAD_tick();
    R3DPLYR_load();
    R3DLOAD_tick();
    R3DLINE_addcolours();
    R3DLOAD_tick();
    R3DCFLAG_load();
    R3DLOAD_tick();
    R3DARROW_load();
    R3DLOAD_tick();
    R3DBALL_load();
    R3DLOAD_tick();
    R3DSPOT_load();
    R3DLOAD_tick();
    R3DSTAD_stub();
    R3DLOAD_tick();
    R3DSTAD_stub();
    R3DLOAD_tick();
    PAUSE_createdemowatermark();
    R3DLOAD_tick();
    POPUP_loadall();
    R3DLOAD_tick();
    R3DTFLAG_load();
    R3DLOAD_tick();
    // Only a driver draws the pause screens from a texture; in software they are drawn in 2D.
    if (R3D_ishardware()) PAUSE_createmenutexture();
    MATCH_resetframestate(!R3D_ishardware());
    R3DSTAD_setfog();
    R3DLOAD_tick();
    // The loads above are done with these models, so their memory is given back now and not at
    // MDATA_freeall. Nothing after this point may read them.
    MDATA_free(MatchFile::PropModels);
    MDATA_free(MatchFile::PlayerModels);
    R3DTEX_freewindows();
    R3DLOAD_tick();
}

namespace {

// Match ticks before a match or a restart fades in, so that its first pictures are settled.
constexpr int32_t kMatchFadeInDelay = 4;

void fadeInOnMatch() {
    R3DVIEW_setresize(ViewResize::OptionChanged);
    R3DFADE_start(kMatchFadeInDelay, FadeKind::InFromPage);
}

}  // namespace

// Separate from MATCH_load because the palette can be built only when all colours are known. It is
// built before the modules start, and the screen is blacked last, with the fade in already set up.
void MATCH_start() {
    if (cpurating < kSlowProcessor || NETSYNC_isactive()) R3DLOAD_drawtitle();
    R3DPAL_setgame(R3DPAL_build(kGameColourCount));
    R3DSTAD_stub();
    PAUSE_preparedemowatermark();
    IGTEXT_buildcolours();
    R3DSTAD_start();
    R3DPLYR_start();
    R3DBALL_start();
    R3DSPOT_start();
    R3DLINE_start();
    R3DPITCH_start();
    R3DCFLAG_start();
    R3DARROW_start();
    RADAR_start();
    PAUSE_buildshadowtable();
    IGBANNER_start();
    R3DTFLAG_start();
    POPUP_preparecountmarks();
    R3DWTHR_start();
    fadeInOnMatch();
    R3DPAL_black();
}

// Deals with the picture only; MATCH_begin must already have put the simulation back to its start.
// The recorder is emptied so that no replay can show play from before the restart.
void MATCH_restart() {
    RPLREC_reset();
    R3DPLYR_refresh(false);
    R3DFADE_out(PAUSE_ispaused() == PauseState::Menu ? FadeKind::OutToPause : FadeKind::Out);
    R3DFADE_start(kMatchFadeInDelay, FadeKind::InFromPage);
    IGTEXT_setcolour(kGameTextRose);
    R3DVIEW_setresize(ViewResize::OptionChanged);
    MATCH_resetframestate(false);
}

namespace {

void blankDisplay() {
    R3DVIEW_clearborders();
    R3DFADE_out(FadeKind::OutToPause);
    R3D_fogoff();
    if (R3D_ishardware()) {
        glaven.window(DriverSurface::Back);
        glaven.clearwindow();
        glaven.flushwindow();
        glaven.pageflip();
    } else {
        R3DVIEW_clear();
        pageflip();
    }
}

}  // namespace

// The display is blanked before anything is freed, so the last picture of the match does not stay
// up. The modules let go of their own things before the data files, textures and pipeline beneath
// them are freed.
void MATCH_free() {
    blankDisplay();
    // Cleared as it is handed over, so MATCH_screenwindow returns null between matches.
    purgewindow(std::exchange(driver.window, nullptr));
    R3DPLYR_freejerseypal();
    RADAR_free();
    R3DTEX_animfree();
    IGTEXT_freefonts();
    R3DWTHR_free();
    R3DTFLAG_free();
    RPLCAM_free();
    IGBANNER_free();
    PAUSE_free();
    POPUP_freescorelayouts();
    R3DLINE_free();
    R3DPITCH_free();
    R3DSTAD_free();
    R3DPLYR_free();
    R3DBALL_free();
    R3DSPOT_free();
    R3DCFLAG_free();
    R3DARROW_free();
    R3DSTAD_stub();
    MDATA_freeall();
    R3DTEX_free();
    R3DPIPE_free();
    R3DVIEW_free();
    R3DTEXT_free();
    freeinversetable();
    R3DPIPE_stub();
    if (R3D_ishardware()) PAUSE_releasemenutexture();
    R3DFADE_clear();
}

namespace {

// Ordinary matches and demonstrations both fall to the default.
ScheduleKind scheduleOf(GameType type) {
    switch (type) {
        case GameType::Training: return ScheduleKind::Drill;
        case GameType::ShootOut: return ScheduleKind::ShootOut;
        case GameType::TargetScore: return ScheduleKind::TargetScore;
        default: return ScheduleKind::GoldenGoalMatch;
    }
}

void resetSimulation() {
    matchsettings.sublimit = driver.substitutionsAllowed;
    // Gives a restart other chances than the match before it, yet ones that follow from the first
    // seed. The sum wraps at 16 bits: 65530 becomes 6.
    driver.seed += kRestartSeedStep;
    resetmatch(driver.seed);
}

void introduceMatch() {
    const ScheduleKind schedule = scheduleOf(matchsettings.gametype);
    setperiodschedule(0, schedule);
    COMMENT_startmatch();
    if (schedule != ScheduleKind::TargetScore) {
        COMMENT_introcompetition();
        COMMENT_introlines();
    }
    IGBANNER_reset();
    IGPOP_reset();
}

}  // namespace

void MATCH_begin(bool restart) {
    using enum CameraKind;
    // The order must follow the values of the camera option: 3 gives BehindGoal. A value above 7
    // leaves the remembered preset alone.
    constexpr std::array kPresetOfOption = {Side,     HighSide,    LowSide, BehindGoal, CloseBehindGoal,
                                            Diagonal, LowDiagonal, End};
    driver.periodIndex = 0;
    if (!watchingReplayFile()) {
        if (restart) resetSimulation();
        introduceMatch();
    }
    if (const size_t option = OPTIONS_inforce().camera; option < kPresetOfOption.size())
        MATCH_camerapreset = kPresetOfOption[option];
    CAM_restart(MATCH_camerapreset, matchsettings.pitchtype, *MATCH_camera);
    CAM_updateall(0);
}

namespace {

DrillTeam wholeTeam(int index) {
    // The cast comes before the subtraction, so 11 players give 10 and an empty side gives -1, not
    // a huge number.
    return {static_cast<int32_t>(matchsettings.sides[index].onpitch) - 1, true};
}

// The index moves on as a period starts, so during the first one it already reads 1. Training
// starts its drill anew each time and leaves the index alone. The barriers hold a network game
// until the other side is ready, and the opening frame is recorded before the loop runs.
MatchResult playPeriod() {
    NETSYNC_barrier();
    if (inTraining()) {
        PHASE_init(DrillType::Corner, wholeTeam(0), wholeTeam(1));
    } else if (!startmatchperiod(driver.periodIndex++)) {
        // Past the last period of the schedule nothing is started, and a loop would only run on the ended one.
        return MatchResult::Finished;
    }
    RPLREC_recordframe();
    NETSYNC_barrier();
    return MATCH_loop();
}

MatchResult playMatch() {
    MATCH_begin(false);
    for (;;) {
        const MatchResult result = playPeriod();
        // The engine starts no period by itself: each one after the first is started here when the last ran out of
        // time.
        if (result == MatchResult::NextPeriod) continue;
        if (result != MatchResult::Restart) return result;
        // Old speech and crowd sounds are silenced and the pause lifted before the simulation is
        // reset; the picture follows last. The loop then starts period 0 again.
        SPEECH_stop();
        CRWD_stopmidi();
        MATCH_resumeplay();
        MATCH_begin(true);
        MATCH_restart();
    }
}

void loadMatch() {
    R3DLOAD_init(kLoadingBarX, kLoadingBarY, kLoadingBarWidth, kLoadingBarHeight, kLoadingBarColour, kLoadingBarFill);
    R3DLOAD_tick();
    SFX_freebanks();
    R3DLOAD_tick();
    R3DLOAD_tick();
    if (watchingReplayFile()) RPL_allocbuffer();
    R3DLOAD_tick();
    MATCH_init();
    MATCH_setup();
    R3DLOAD_tick();
    // A demonstration binds no controllers, so nobody can steer its players.
    if (matchsettings.gametype != GameType::Demonstration) {
        CTRL_setmatchhook(MATCH_cameraquadrant);
        MATCH_bindcontrols();
    }
    POPUP_init();
    R3DLOAD_tick();
    MATCH_registerpause();
    R3DLOAD_tick();
    MATCH_load();
    R3DLOAD_tick();
    RPL_allocrecorder(kReplayRingSize, kMemLargest);
    MATCH_camera = CAM_create(MATCH_camerapreset, matchsettings.pitchtype, kMemLargest);
    CAM_setcallbacks({.replayActive = RPLREC_showsrecorded, .replayTarget = RPL_balltarget});
    R3DLOAD_finish();
    NETSYNC_barrier();
}

void unloadMatch() {
    OPTIONS_applyaudio(OPTIONS_current());
    MUSIC_stop();
    // Until the teardown stops the input timer, the controls may still call their match hook on the timer thread; the
    // hook reads the quadrant of the last drawn view, never the camera, so the camera can go first.
    CAM_destroy(std::exchange(MATCH_camera, nullptr));
    RPL_freerecorder();
    MATCH_teardown();
    MATCH_free();
    MATCH_freeaudio();
    // Stays behind MATCH_freeaudio, which still asks for the replay mode.
    RPL_reset();
    POPUP_free();
    RPL_freebuffer();
}

}  // namespace

bool MATCH_run() {
    loadMatch();
    R3DFADE_out(FadeKind::Out);
    R3DVIEW_reopen();
    MATCH_start();
    R3DVIEW_timinginit();
    // Done before playMatch, so that the ceremonies rule is in force when the first period starts.
    if (matchsettings.singleMatchInContext) {
        MUSIC_fadeto(kCompetitionMusicFadeMs, kCompetitionMusicLevel);
        matchsettings.rulebits |= kRuleCeremonies;
    }
    const MatchResult result = playMatch();
    unloadMatch();
    return result == MatchResult::Quit;
}

void MATCH_selectcamera(int32_t preset, bool immediate) {
    const auto kind = static_cast<CameraKind>(preset);
    CAM_setmode(kind, *MATCH_camera);
    // restartstate keeps the last restart through open play, where the checked request lets every kind through.
    if (!immediate && enginestate.restartstate != PlayState::KickOff) {
        CAM_requestchecked(kind, CameraEntry::Jump, 0, *MATCH_camera);
    } else {
        CAM_requestkind(kind, CameraEntry::Jump, 0, *MATCH_camera);
    }
    MATCH_forgetcamera();
    // Depends on the order of CameraKind: kinds after HighSide are shown but not remembered as the
    // preset.
    if (kind <= CameraKind::HighSide) MATCH_camerapreset = kind;
}

void MATCH_gotopenalties() {
    // Takes effect only when the current period ends and playPeriod reads the index, replacing the
    // period that would have come next.
    driver.periodIndex = kShootOutPeriod;
}

void MATCH_bindcontrols() {
    CTRL_bindslots([](int32_t slot, int32_t side, DeviceType device) {
        ENG_bindcontrolslot(slot, side, 0, static_cast<int32_t>(device));
    });
}

CameraKind MATCH_rememberedpreset() {
    return MATCH_camerapreset;
}

WIND* MATCH_screenwindow() {
    return driver.window;
}

bool watchingReplayFile() {
    return RPL_getmode() == ReplayMode::FromFile;
}
