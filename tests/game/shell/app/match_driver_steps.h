// The calls that each stage of a match makes, in order, as the match driver's rules give them, written in the way the
// stand-ins note them. A loading-bar tick is its own line. Built by hand for the rule cases; nothing here asks the
// driver.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/match_driver/match_driver_world.h"

namespace match_steps {

using Steps = std::vector<std::string>;

inline const std::string kTick = "R3DLOAD_tick";

inline void add(Steps& steps, std::initializer_list<std::string> more) {
    steps.insert(steps.end(), more);
}
inline void add(Steps& steps, const Steps& more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

// What the driver called, with the memory type of the match window dropped: the rules do not give it.
inline Steps noted() {
    Steps steps = driverWorld.calls;
    for (std::string& line : steps) {
        if (line.rfind("createwindow ", 0) == 0) line = line.substr(0, line.rfind(' '));
    }
    return steps;
}

inline Steps withoutTicks(Steps steps) {
    std::erase(steps, kTick);
    return steps;
}

inline std::string joined(const Steps& steps) {
    std::string text;
    for (const std::string& line : steps) text += line + "\n";
    return text;
}

inline int count(const Steps& steps, const std::string& line) {
    return static_cast<int>(std::count(steps.begin(), steps.end(), line));
}

struct Display {
    int width = 640;
    int height = 480;
    int depth = 16;
};

inline Steps textureMode(bool hardware) {
    if (hardware) return {"MDATA_setname 10 misc16.fsh", "R3DPLYR_sethwtextures 1"};
    return {"MDATA_setname 10 misc8.fsh", "R3DPLYR_sethwtextures 0"};
}

inline Steps initSteps(bool hardware, bool replayFile) {
    Steps s{"freeinversetable", kTick};
    if (!replayFile) add(s, {"MATCH_takesnapshot", kTick});
    add(s, textureMode(hardware));
    add(s,
        {kTick, "R3DSKIN_init", "R3DBALL_init", "PAUSE_loaddemoshapes", "R3DSTAD_stub", kTick, "R3DPITCH_init",
         "R3DSTAD_init", kTick, "R3DPLYR_init", kTick, "MDATA_loadall", "R3DPLYR_loadjerseypal", "R3DPAL_init", kTick});
    return s;
}

// `parameters` is the render-parameter line that the time of day and the weather give.
inline Steps loadSteps(bool hardware, bool replayFile, const std::string& parameters, int weather,
                       Display display = {}) {
    const std::string size = std::to_string(display.width) + " " + std::to_string(display.height);
    Steps s{parameters, "makeinversetable", kTick};
    if (!replayFile) add(s, {"MATCH_takesnapshot", kTick});
    add(s, {"R3DPAL_histinit", "R3DPAL_histadd 0xFFFFFF 1", "R3DTEX_reset", "R3DTEXT_init", kTick,
            // the pipeline is not forced to software: the match may use the driver module
            "R3DPIPE_init 2700 1500 0 32", "R3DVIEW_init", "initmouse " + size, kTick,
            "createwindow " + size + " " + std::to_string(hardware ? display.depth : 8), "IGTEXT_loadfonts", kTick,
            "PAUSE_init", kTick, "IGBANNER_load", kTick, "RPLCAM_init", kTick, "POPUP_loadscorelayouts", kTick,
            "R3DPIPE_stub", "R3D_initstates", kTick, "R3DFADE_clear", kTick, "R3DWTHR_load " + std::to_string(weather),
            kTick, "R3DPITCH_load", kTick, "R3DSHAD_load", kTick, "R3DTEX_animreset", kTick, kTick, "R3DSTAD_load",
            kTick, "R3DPLYR_load", kTick, "R3DLINE_addcolours", kTick, "R3DCFLAG_load", kTick, "R3DARROW_load", kTick,
            "R3DBALL_load", kTick, "R3DSPOT_load", kTick, "R3DSTAD_stub", kTick, "R3DSTAD_stub", kTick,
            "PAUSE_createdemowatermark", kTick, "POPUP_loadall", kTick, "R3DTFLAG_load", kTick});
    if (hardware) add(s, {"PAUSE_createmenutexture"});
    add(s, {hardware ? "MATCH_resetframestate 0" : "MATCH_resetframestate 1", "R3DSTAD_setfog", kTick, "MDATA_free 11",
            "MDATA_free 12", "R3DTEX_freewindows", kTick});
    return s;
}

// The set-piece icons have no routine to start: the game keeps and draws no such icons.
inline Steps startSteps(bool titleScreen) {
    Steps s;
    if (titleScreen) add(s, {"R3DLOAD_drawtitle"});
    add(s, {"R3DPAL_build 253",       "R3DPAL_setgame 36 768",
            "R3DSTAD_stub",           "PAUSE_preparedemowatermark",
            "IGTEXT_buildcolours",    "R3DSTAD_start",
            "R3DPLYR_start",          "R3DBALL_start",
            "R3DSPOT_start",          "R3DLINE_start",
            "R3DPITCH_start",         "R3DCFLAG_start",
            "R3DARROW_start",         "RADAR_start",
            "PAUSE_buildshadowtable", "IGBANNER_start",
            "R3DTFLAG_start",         "POPUP_preparecountmarks",
            "R3DWTHR_start",          "R3DVIEW_setresize 2",
            "R3DFADE_start 4 7",      "R3DPAL_black"});
    return s;
}

// The stadium's restart is an empty routine in its header, so it cannot be seen here.
inline Steps restartSteps(bool pauseMenuUp) {
    return {"R3DPLYR_refresh 0",   pauseMenuUp ? "R3DFADE_out 3" : "R3DFADE_out 0",
            "R3DFADE_start 4 7",   "IGTEXT_setcolour 4",
            "R3DVIEW_setresize 2", "MATCH_resetframestate 0"};
}

// The set-piece icons have no routine to free, as they have none to start. The view's own free, after the pipeline's,
// has nothing to release and is an empty routine in its header, so it cannot be seen here.
inline Steps freeSteps(bool hardware) {
    Steps s{"R3DVIEW_clearborders", "R3DFADE_out 3", "R3D_fogoff"};
    if (hardware) {
        add(s, {"glaven.window 2", "glaven.clearwindow", "glaven.flushwindow", "glaven.pageflip"});
    } else {
        add(s, {"R3DVIEW_clear", "pageflip"});
    }
    add(s, {"purgewindow",
            "R3DPLYR_freejerseypal",
            "RADAR_free",
            "R3DTEX_animfree",
            "IGTEXT_freefonts",
            "R3DWTHR_free",
            "R3DTFLAG_free",
            "RPLCAM_free",
            "IGBANNER_free",
            "PAUSE_free",
            "POPUP_freescorelayouts",
            "R3DLINE_free",
            "R3DPITCH_free",
            "R3DSTAD_free",
            "R3DPLYR_free",
            "R3DBALL_free",
            "R3DSPOT_free",
            "R3DCFLAG_free",
            "R3DARROW_free",
            "R3DSTAD_stub",
            "MDATA_freeall",
            "R3DTEX_free",
            "R3DPIPE_free",
            "R3DTEXT_free",
            "freeinversetable",
            "R3DPIPE_stub"});
    if (hardware) add(s, {"PAUSE_releasemenutexture"});
    add(s, {"R3DFADE_clear"});
    return s;
}

inline Steps hookAudio(bool replayFile) {
    if (replayFile) return {};
    return {"AUD_hookmatch", "AUDIOCMN_init", "COMMENT_startmatch"};
}

inline Steps loadAudio(bool training, bool replayFile, int effectsLevel) {
    Steps s{"AUD_resetstate", "SFX_loadbanks", "SFX_setfelevel " + std::to_string(effectsLevel)};
    if (replayFile) return s;
    add(s, {"CRWD_load"});
    if (training) {
        add(s, hookAudio(false));
    } else {
        add(s, {"SPEECH_open", "CHANT_load"});
        add(s, hookAudio(false));
        add(s, {"SPEECH_loadteams", "SPEECH_loadplayers"});
    }
    return s;
}

inline Steps freeAudio(bool replayFile) {
    if (replayFile) return {};
    return {"SPEECH_freeplayers", "SPEECH_unloadnothing", "CHANT_free", "SPEECH_close", "CRWD_free"};
}

// With the scenario table in the archive and no scripts named.
inline Steps setupSteps(bool training, bool replayFile, int seed, int effectsLevel) {
    // the stadium's kick-off camera point is set where the tunnel point routine stands
    Steps s{"CTRL_setwordhook CTRL_slotword", "initmatchengine 50 51 52 32", "R3DSTAD_settunnelpoint", "gamerandom",
            "resetmatch " + std::to_string(seed)};
    add(s, loadAudio(training, replayFile, effectsLevel));
    add(s, {"RPL_init", "CAM_registerevents", "RPL_registerevents", "IGPOP_init 32 CTRL_unbindslot",
            "IGPOP_setchances 85 85"});
    if (!training) add(s, {"locatebigentrybynamequiet 53 sctable.sti", "SCN_loadtable sctable.sti", "SCN_scriptnames"});
    return s;
}

// `restartSeed` is the seed handed to the engine again on a restart.
inline Steps beginSteps(bool replayFile, int scheduleKind, int preset, int pitchType,
                        const std::string& restartSeed = {}) {
    Steps s;
    if (!replayFile) {
        if (!restartSeed.empty()) add(s, {"resetmatch " + restartSeed});
        add(s, {"setperiodschedule 0 " + std::to_string(scheduleKind), "COMMENT_startmatch"});
        if (scheduleKind != 5) add(s, {"COMMENT_introcompetition", "COMMENT_introlines"});
        add(s, {"IGBANNER_reset", "IGPOP_reset"});
    }
    add(s, {"CAM_restart " + std::to_string(preset) + " " + std::to_string(pitchType), "CAM_updateall 0"});
    return s;
}

inline Steps teardownSteps(const Steps& keptScripts = {}) {
    Steps s{"R3DVIEW_timingfree", "AUDIOCMN_release", "AUD_unhookmatch", "exitmatchengine", "IGPOP_free"};
    for (const std::string& name : keptScripts) s.push_back("SCN_unregister " + name);
    return s;
}

}  // namespace match_steps
