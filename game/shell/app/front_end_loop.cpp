#include "game/shell/app/front_end_loop.h"

#include <atomic>
#include <utility>

#include "game/audio/audio.h"
#include "game/data/database/database.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/object.h"
#include "game/fe/core/render.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/fe/core/sound.h"
#include "game/fe/core/symbols.h"
#include "game/fe/movie/player.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/random.h"
#include "game/net/net_sync.h"
#include "game/present/ground/stadium.h"
#include "game/present/overlay/radar.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/snapshot.h"
#include "game/screens/screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/app/machine.h"
#include "game/shell/app/match_loop.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/files/paths.h"
#include "game/shell/files/whole_file.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/window.h"
#include "lib/font/bitmap_font.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/display.h"

namespace {

constexpr std::string_view kFrontEndArt = "data\\FEArt\\";
constexpr std::string_view kPauseArt = "data\\beart\\";
constexpr int32_t kTicksBetweenInputFrames = 3;  // so a frame comes every fourth: 25 a second

// The menus' music: how long its fades take, in milliseconds, and the level it rises to.
constexpr int32_t kMusicReturnMs = 700;
constexpr int32_t kMusicInMs = 599;
constexpr int32_t kMusicOutMs = 500;
constexpr int32_t kMusicLevel = 100;

struct FrontEndLoop {
    bool open = false;
    bool screensRegistered = false;
    bool pauseScreensRegistered = false;
    int32_t framesConsumed = 0;
    WIND* window = nullptr;
};

FrontEndLoop loop;

// These two are written on the secondary timer's thread.
std::atomic<int32_t> framesProduced = 0;
std::atomic<int32_t> nextFrameAfter = 0;

// A machine alone reads nothing while the menus change screens, so that a key or a click that comes while the next
// screen loads stays with its device and reaches that screen, instead of going in a frame that the change drops.
void frontendinputtimer() {
    if (timerticks <= nextFrameAfter) return;
    nextFrameAfter = timerticks + kTicksBetweenInputFrames;
    if (FE_changingscreens() && !NETSYNC_isactive()) return;
    if (!NETSYNC_op(NetSyncOp::HoldBackInput)) CTRL_sendlocal();
    ++framesProduced;
}

// True when a frame was run.
bool frontendframes() {
    const int32_t produced = framesProduced;
    int32_t due = produced - std::exchange(loop.framesConsumed, produced);
    bool ran = false;
    while (CTRL_receiveall()) {
        FE_frame();
        ran = true;
        if (--due <= 0) break;
    }
    return ran;
}

void optionschanged(VolumeChannel channel, int level) {
    switch (channel) {
        case VolumeChannel::MenuEffects: return SFX_setfelevel(level);
        case VolumeChannel::Music:
            AUD_setlevel(AudioChannel::Music, level);
            return AUD_setlevel(AudioChannel::Movies, level);
        case VolumeChannel::Commentary: return AUD_setlevel(AudioChannel::Speech, level);
        case VolumeChannel::MatchEffects:
            AUD_setlevel(AudioChannel::Effects, level);
            AUD_setlevel(AudioChannel::Crowd, level);
            return AUD_setlevel(AudioChannel::Chants, level);
    }
}

// The menus cannot go on without a screen's own layout or one that it includes (asked for as NAME.LAY; the
// overlays, which may be absent, are asked for in lower case), nor without the symbol file that gives the layouts'
// messages their numbers: a screen would open empty, or take no clicks. So the game ends naming such a file when it
// is missing, or when it is plainly cut short: the data builder ends every layout with a line end, and the symbol
// file holds whole records. A font that the text drawing would refuse is named here too.
bool isscreenlayout(std::string_view name) {
    return name.ends_with(".LAY");
}

bool issymbolfile(std::string_view name) {
    return name.ends_with(kFeSymbolFile);
}

bool isdamaged(std::string_view name, std::span<const uint8_t> data) {
    if (data.empty()) return false;
    if (isscreenlayout(name)) return data.back() != '\r' && data.back() != '\n';
    if (name.ends_with(".ffn")) return !isbitmapfont(data);
    return issymbolfile(name) && data.size() % kFeSymbolRecordBytes != 0;
}

std::span<uint8_t> checkedfrontendfile(std::string_view name, std::span<uint8_t> data) {
    if (!isdamaged(name, data)) return data;
    purgememadr(data.data());
    reportloadfailure(name);
    return {};
}

std::span<uint8_t> frontendload(std::string_view name, MemType type) {
    const bool essential = isscreenlayout(name) || issymbolfile(name);
    return checkedfrontendfile(name, loadwholefile(name, type, {.fatal = essential}));
}

std::span<uint8_t> frontendloadpacked(std::string_view name, MemType type) {
    const bool essential = isscreenlayout(name) || issymbolfile(name);
    return checkedfrontendfile(name, loadwholefile(name, type, {.fatal = essential, .unpack = true}));
}

void frontendmusicin() {
    MUSIC_fadeto(kMusicInMs, kMusicLevel);
}

void frontendmusicout() {
    MUSIC_fadeout(kMusicOutMs);
}

// What the option files gave: a processor without a cycle counter seeds the game's generator with it.
SaveResult loadUserFiles() {
    OPTIONS_sethook(optionschanged);
    OPTIONS_setdefaults(OPTIONS_current());
    FESETUP_reset();
    const SaveResult loaded = SAVE_loadoptionfiles();
    // Options saved during a match name its mode, but its tournament is gone.
    OPTIONS_current().gameMode = GameMode::None;
    return loaded;
}

void openScreenSystem(int32_t poolBytes, std::string_view artFolder, FeMode mode) {
    FERES_inittemp(poolBytes);
    FERES_setartpath(artFolder);
    FER_init();
    FE_reset(mode);
}

// The video objects' callbacks, and the player behind them, which must be ready before the first video screen.
void installMoviePlayer() {
    MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Start), MOVIE_start);
    MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Stop), MOVIE_stop);
    MOVIE_setcallback(static_cast<int32_t>(MovieCallbackSlot::Frame), MOVIE_frame);
    movievolumehandler = MOVIE_setvolume;
    MOVIE_init();
}

void closeScreenSystem() {
    FE_shutdown();
    FEOBJ_free();
    FER_free();
    FERES_freetemp();
}

}  // namespace

void frontendopen() {
    if (loop.open) return;
    loop = {};
    framesProduced = nextFrameAfter = 0;
    NETSYNC_op(NetSyncOp::Init);
    SAVE_open();
    if (R3D_ishardware()) loop.window = createwindow(displaysize.width, displaysize.height, displaysize.depth, kMemLow);
    FERES_setloadhooks(frontendload, frontendloadpacked);
    FERES_init(kFePermanentBytes, "data\\cmn\\fe\\", kFrontEndArt, "user\\");
    KDDB_init(PATH_language());
    FESND_sethook(FeSoundHook::Play, SFX_fesound);
    FESND_sethook(FeSoundHook::Unused, [](int32_t) {});
    FESND_sethook(FeSoundHook::Notify, SFX_setfelevel);
    const SaveResult loaded = loadUserFiles();
    seedgamerandom(cpuinfo.timeStampCounter ? static_cast<uint32_t>(startcycles) : static_cast<uint32_t>(loaded));
    frontendscreensopen();
    FESETUP_setcompetition(CompetitionState::None);
    CTRL_op(ControlsOp::Init);
    INP_resetframes();
    INDEV_adddevices();
    loop.open = true;
}

void frontendclose() {
    if (!loop.open) return;
    frontendscreensclose();
    INDEV_forgetdevices();
    CTRL_op(ControlsOp::Exit);
    KDDB_free();
    FERES_shutdown();
    if (loop.window) purgewindow(std::exchange(loop.window, nullptr));
    SAVE_close();
    NETSYNC_op(NetSyncOp::Exit);
    MUSIC_stopwait();
    loop.open = false;
}

void frontendscreensopen() {
    if (std::exchange(loop.screensRegistered, true)) return;
    openScreenSystem(kFeMenuPoolBytes, kFrontEndArt, FeMode::Menus);
    FE_registerscreens();
    installMoviePlayer();
    FERES_setcallbacks(frontendmusicin, frontendmusicout);
    OPTIONS_set3dmode(R3D_ishardware());
    CTRL_setmode(ControlsMode::Menu);
}

void frontendscreensclose() {
    if (!std::exchange(loop.screensRegistered, false)) return;
    MOVIE_shutdown();
    CHANT_setteams(chosenTeam(0).group, chosenTeam(1).group);
    closeScreenSystem();
}

void pausescreensopen() {
    if (std::exchange(loop.pauseScreensRegistered, true)) return;
    NETSYNC_op(NetSyncOp::Resynchronise, 1);
    CTRL_setmode(ControlsMode::Match);
    openScreenSystem(kFePausePoolBytes, kPauseArt, FeMode::Pause);
    FESETUP_reset();
    registerPauseScreens();
}

void pausescreensclose() {
    if (std::exchange(loop.pauseScreensRegistered, false)) closeScreenSystem();
}

FeResult frontendrun() {
    NETSYNC_op(NetSyncOp::Resynchronise, 0);
    if (!loop.screensRegistered) {
        frontendscreensopen();
        MUSIC_fadeto(kMusicReturnMs, kMusicLevel);
    }
    addlowtimer(frontendinputtimer);
    frontendfirstscreen(MATCH_isexit());
    FE_processscreenchanges();
    while (FE_result() == FeResult::Running) {
        const bool changed = frontendframes();
        dosystemtasks();
        MUSIC_update();
        // Only a frame changes what the menus show: drawing on every pass would draw the same picture flat out. The
        // window thread repaints the last one when the window is uncovered.
        if (changed) frontenddraw();
    }
    const FeResult result = FE_result();
    removelowtimer(frontendinputtimer);
    frontendscreensclose();
    if (result != FeResult::Quit) {
        applypausemenuoptions();
        demomatchconditions();
    }
    return result;
}

void frontendredraw() {
    loop.window ? setcurrentwindow(loop.window) : selectbackwindow();
    FE_redraw(FeDrawPass::Screens);
    FE_redraw(FeDrawPass::Globals);
}

void frontenddraw() {
    frontendredraw();
    FER_flipzones();
    releasecurrentwindow();
}

WIND* frontendwindow() {
    return loop.window;
}

void applypausemenuoptions() {
    OptionsRecord& options = OPTIONS_inforce();
    RADAR_setmode(options.showRadar == 1);
    POPUP_showclock(options.showClock == 1);
    POPUP_showscore(options.showScore == 1);
    if (RPL_getmode() == ReplayMode::FromFile) {
        options.weather = static_cast<uint8_t>(matchsnapshot.stadiumVariant);
        options.timeOfDay = static_cast<uint8_t>(matchsnapshot.stadiumKind);
    }
}

void demomatchconditions() {
    constexpr uint32_t kHalfMinutes = 2;
    constexpr uint32_t kPercentInSnow = 30;
    constexpr uint32_t kStadium = 1;
    if (loop.pauseScreensRegistered) return;
    MatchSettings& settings = matchsettings;
    settings.commentaryVariants = {false, true};
    settings.halflength = kHalfMinutes;

    // Sound draws from the library's generator too, and so differently on each machine.
    const bool snow = (NETSYNC_isactive() ? gamerandom() : rnd()) % 100 < kPercentInSnow;
    settings.timeofday = snow ? TimeOfDay::Day : TimeOfDay::Night;
    settings.weather = snow ? Weather::Snow : Weather::Clear;

    settings.refereestrictness = kUsualStrictness;
    settings.sublimit = 0;
    settings.fatigue = 0;
    settings.rulebits &= ~(kRuleOffside | kRuleInjuries | kRuleAutoReplay);
    settings.rulebits |= kRuleCards | kRuleCeremonies;

    settings.stadium = kStadium;
    settings.surfacetype = settings.pitchRow = 1;
    R3DSTAD_setfiles(kStadium, static_cast<int32_t>(settings.timeofday), static_cast<int32_t>(settings.weather));
    settings.pitchtype = settings.stadiumAttribute = R3DSTAD_attribute();
}
