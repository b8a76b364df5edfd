/*
 * Provides test doubles for the platform, audio, file, menu and match functions, so that program
 * start-up, its loops and its shutdown can run without real devices. Calls leave short text
 * entries in the shared world.log, in call order, and a test reads them back through logOf.
 * Answers come from fields of world that a test sets beforehand, such as queues of menu results
 * and match outcomes. Time moves only in dosystemtasks, which counts passes, advances timerticks
 * and runs the stored timer handler; FE_result then ends a menu run once enough passes have gone
 * by. Functions that would end the process throw Ended instead.
 */
#include "tests/game/shell/app/program_stand_in.h"

#include <string>
#include <utility>

#include "game/audio/audio.h"
#include "game/audio/speech_files.h"
#include "game/data/database/database.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/front_end.h"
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
#include "game/present/pipeline/host.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/snapshot.h"
#include "game/screens/screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/app/front_end_loop.h"
#include "game/shell/app/machine.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/app/match_loop.h"
#include "game/shell/app/version_report.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/files/command_line.h"
#include "game/shell/files/fatal_message.h"
#include "game/shell/files/paths.h"
#include "game/shell/files/whole_file.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/window.h"
#include "lib/font/bitmap_font.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/scaled_font.h"
#include "lib/font/text.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/key_reader.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/file/directories.h"
#include "lib/win/file/file_ops.h"
#include "lib/win/gfx/display.h"

// Appends in call order, so the log also proves sequence. The text is taken by value and moved in,
// which spares a copy of the strings built by the callers.
void note(std::string word) {
    world.log.push_back(std::move(word));
}

// Picks entries by prefix and keeps their order. With the kind "music", both "music free" and
// "music to 0 in 500" are kept. An entry that starts with two of the given kinds is added twice,
// so kinds should not be prefixes of one another.
std::vector<std::string> logOf(std::initializer_list<std::string_view> kinds) {
    std::vector<std::string> kept;
    for (const std::string& word : world.log) {
        for (const std::string_view kind : kinds) {
            if (word.starts_with(kind)) kept.push_back(word);
        }
    }
    return kept;
}

std::string number(int64_t value) {
    return std::to_string(value);
}

// clang-format off
DisplaySize displaysize;
GraphicsSettings graphicssettings;
// Its address is what counts: setfontroutines compares against it to tell these routines from
// another set.
const FontRoutines softfontroutines{};

bool singleinstance(std::string_view name) { note("single instance " + std::string(name)); return true; }
platform::Size getscreensize() { return {1920, 1080}; }
MainWindowState mainwindowstate() { return {.open = true, .fullscreen = world.fullscreen}; }
void initmainthread() { note("main thread"); }
// Returns the size asked for, so the caller sees its whole request granted.
int32_t initmemory(int32_t size) { note("memory " + number(size)); return size; }
bool FILE_init(int32_t handles, int32_t ops) { note("files " + number(handles) + " " + number(ops)); return true; }
// The options argument is ignored; the log shows the flags held in graphicssettings at this
// moment, so a change to them shows only if it is made before the call. With hardware on, the
// display becomes 800x600x16 without any "mode" entry.
void R3D_choosedriver(const RenderOptions&) {
    note("choose driver, flags " + number(graphicssettings.flags));
    if (world.hardware) displaysize = {800, 600, 16};
}
bool R3D_ishardware() { return world.hardware; }
void R3D_blankbuffers() { note("blank buffers"); }
// The request is logged as it was passed, and displaysize then receives what was granted. A width
// or height of 0 becomes 640 or 480, and a depth of 0 or 15 becomes world.depthGiven. With
// depthGiven at 16, a call with 0, 0, 15 logs "mode 0x0x15" and leaves 640x480x16.
bool selectdisplaymode(int width, int height, int depth) {
    note("mode " + number(width) + "x" + number(height) + "x" + number(depth));
    // A refusal comes after the log entry but before the assignment, so the attempt is visible
    // while displaysize keeps its former value.
    if (world.modeRefused) return false;
    displaysize = {width ? width : 640, height ? height : 480, depth == 0 || depth == 15 ? world.depthGiven : depth};
    return true;
}
bool selectbackwindow() { note("back"); return true; }
bool setcurrentwindow(WIND* window) { note(window == &frontEndWindow ? "front-end window" : "other window"); return true; }
bool releasecurrentwindow() { note("release"); return true; }
// Only opaque black maps to kBlack. Any other colour gives 0, so the number logged by clearwindow
// tells whether black was converted first.
uint32_t colourtopixel(uint32_t colour) { return colour == 0xFF000000 ? kBlack : 0; }
void clearwindow(uint32_t colour) { note("clear " + number(colour)); }
void pageflip() { note("flip"); }
// Hands out the one shared frontEndWindow whatever the size, which lets setcurrentwindow and
// purgewindow recognise it by address.
WIND* createwindow(int width, int height, int depth, MemType memory) {
    note("window " + number(width) + "x" + number(height) + "x" + number(depth) + " in " + number(memory));
    return &frontEndWindow;
}
void purgewindow(WIND* window) { note(window == &frontEndWindow ? "purge front-end window" : "purge other"); }
bool inittimer(int32_t frequency) { note("timer " + number(frequency)); return true; }
// The handler is kept as well as logged, because dosystemtasks calls it to imitate the timer.
void addlowtimer(TimerHandler handler) { world.lowTimer = handler; note("add input timer"); }
void removelowtimer(TimerHandler) { note("remove input timer"); }
void getcpuinfo() { cpuinfo.cyrix = world.cyrix; cpuinfo.amd = world.amd; cpuinfo.timeStampCounter = world.cycleCounter; }
int64_t getcpuspeed() { return world.clockHz; }
void setfontroutines(const FontRoutines& routines) { note(&routines == &softfontroutines ? "font routines" : "other routines"); }
void FONT_inittable(int count) { note("glyph table " + number(count)); }
FontObject* FONT_create(FontBlock) { note("system font"); return nullptr; }
FontBlock builtinSystemFont() { return {}; }
FontBlock builtinTextFont() { return {}; }
void inittextstate() { note("text state"); }
bool setfont(FontBlock) { note("text font"); return true; }
// The empty test must come first, since block[0] on an empty block is undefined. Both built-in
// fonts here are empty blocks and so do not count as bitmap fonts.
bool isbitmapfont(FontBlock block) { return !block.empty() && block[0] == 'F'; }
void keyrawoff() { note("raw keys off"); }
KeyCode readkeyhot() { return 0; }
void setkeyreader(KeyCode (*reader)()) { note(reader == readkeyhot ? "hot key reader" : "other reader"); }
void installkeyboardhook(bool altMode, KeyboardHookCallback) { note(altMode ? "keyboard hook, alt" : "keyboard hook"); }
void removekeyboardhook() { note("remove keyboard hook"); }
void PATH_init() { note("paths"); }
void PATH_exit() { note("paths exit"); }
Language PATH_language() { return Language::Swedish; }
void AUD_setsndsyssize(int32_t bytes) { note("sound memory " + number(bytes)); }
bool AUD_init(int64_t processorHz) { note("audio " + number(processorHz)); return true; }
void AUD_exit() { note("sound stop"); }
void AUD_setlevel(AudioChannel channel, int32_t level) { note("level " + number(static_cast<int>(channel)) + " " + number(level)); }
void MUSIC_free() { note("music free"); }
void MUSIC_update() {}
// The log puts the level before the time, the reverse of the parameters: a call with 500, 0 reads
// "music to 0 in 500".
void MUSIC_fadeto(int32_t milliseconds, int32_t level) { note("music to " + number(level) + " in " + number(milliseconds)); }
void MUSIC_fadeout(int32_t milliseconds) { note("music out in " + number(milliseconds)); }
void MUSIC_stopwait() { note("music stop"); }
void SFX_freebanks() { note("banks free"); }
void SFX_setfelevel(int32_t level) { note("menu level " + number(level)); }
void SFX_fesound(int32_t) {}
void CHANT_setteams(int32_t home, int32_t away) { note("chants " + number(home) + " " + number(away)); }
std::string SPEECH_path(std::string_view name) { return "speech/" + std::string(name); }
bool makedirectory(std::string_view path) { note("folder " + std::string(path)); return true; }
// Serves two sources: the speech file has its own contents and a log entry, while other names
// share world.fileToLoad and are not logged. A source that isn't set gives an empty span. The
// result views the shared loadedBlock, so it holds only until the next successful load replaces
// those contents.
std::span<uint8_t> loadwholefile(std::string_view name, MemType type, WholeFileOptions options) {
    if (name == "speech/speech.inf") {
        note("speech file in " + number(type));
        if (!world.speechFile) return {};
        loadedBlock = *world.speechFile;
        return loadedBlock;
    }
    // Recorded before the check for a missing file, so a test can inspect the options even when
    // the load fails.
    world.loadedFatally = options.fatal;
    world.loadedUnpacked = options.unpack;
    if (!world.fileToLoad) return {};
    loadedBlock = *world.fileToLoad;
    return loadedBlock;
}
// Null is accepted without an entry, so "free block" counts only real blocks. Nothing is released
// here; loadedBlock owns its storage.
bool purgememadr(const void* block) { if (block) note("free block"); return true; }
void reportloadfailure(std::string_view name) { note("damaged " + std::string(name)); }
void CMD_init(std::string_view title) { note("title " + std::string(title)); }
void CMD_exit() { note("command line exit"); }
void CMD_parse(std::string_view argument) { note("argument " + std::string(argument)); }
bool CMD_isset(CmdOptionId option) { return option == CmdOptionId::VersionReport && world.versionAsked; }
// Leaves the float untouched, so the caller's own default stays in force.
void CMD_getfloat(CmdOptionId, float&) {}
// Throwing unwinds back to the test in place of ending the process, and the code after the call
// does not run. The entry is written first so that it survives the throw; fatalmessage and
// exitprogram work the same way.
void versionreport() { note("version report"); throw Ended{"version report"}; }
void fatalmessage(std::string_view text, int32_t) { note("fatal " + std::string(text)); throw Ended{"fatal"}; }
void exitprogram(int32_t) { note("exit"); throw Ended{"exit"}; }
int32_t debugputs(std::string_view) { return 1; }
void MATCH_forceredraw() { note("redraw the match"); }
// Takes one scripted answer per match. With quits holding false, true, the first call returns
// false, the second true, and later ones false because an empty queue means no quit.
bool MATCH_run() {
    note("match");
    const bool quit = world.quits.empty() ? false : world.quits.front();
    if (!world.quits.empty()) world.quits.pop_front();
    return quit;
}
bool MATCH_isexit() { return world.matchAbandoned; }

// The two state queries are answered without a log entry, so asking them repeatedly does not crowd
// out the exchanges. Other operations are logged with their number and value and return 0.
int32_t NETSYNC_op(NetSyncOp op, int32_t value) {
    switch (op) {
        case NetSyncOp::IsActive: return world.network;
        case NetSyncOp::HoldBackInput: return world.heldBack;
        default: note("exchange " + number(static_cast<int>(op)) + " " + number(value)); return 0;
    }
}
bool SAVE_open() { note("saves open"); return true; }
void SAVE_close() { note("saves close"); }
// Writes League into the current options whatever result is returned, which leaves a visible trace
// of the load in the options record.
SaveResult SAVE_loadoptionfiles() { note("option files"); OPTIONS_current().gameMode = GameMode::League; return world.optionFiles; }
void FERES_setloadhooks(FeLoader plain, FeLoader packed) {
    world.plainLoader = plain;
    world.packedLoader = packed;
    note("load hooks");
}
void FERES_init(int32_t bytes, std::string_view common, std::string_view art, std::string_view save) {
    note("resources " + number(bytes) + " " + std::string(common) + " " + std::string(art) + " " + std::string(save));
}
void FERES_shutdown() { note("resources shut down"); }
void FERES_inittemp(int32_t bytes) { note("pool " + number(bytes)); }
void FERES_freetemp() { note("pool free"); }
void FERES_setartpath(std::string_view path) { note("art " + std::string(path)); }
// Both functions must be set for "music hooks"; if either is null, the entry is "no music hooks".
// The pointers are stored in either case.
void FERES_setcallbacks(void (*first)(), void (*second)()) {
    world.musicIn = first;
    world.musicOut = second;
    note(first && second ? "music hooks" : "no music hooks");
}
void KDDB_init(Language language) { note("database " + number(static_cast<int>(language))); }
void KDDB_free() { note("database free"); }
// Null is tested first, then the two known functions by address, so a hook placed in the wrong
// slot or a foreign one shows up in the text.
void FESND_sethook(FeSoundHook slot, void (*hook)(int32_t)) {
    note("sound hook " + number(static_cast<int>(slot)) + (!hook ? " none" : hook == SFX_fesound ? " effect" : hook == SFX_setfelevel ? " level" : " other"));
}
void OPTIONS_sethook(OptionsAudioHook hook) { world.optionsHook = hook; note("options hook"); }
void OPTIONS_setdefaults(OptionsRecord&) { note("option defaults"); }
OptionsRecord& OPTIONS_current() { return currentOptions; }
OptionsRecord& OPTIONS_inforce() { return inForceOptions; }
void OPTIONS_set3dmode(bool accelerated) { note(accelerated ? "options 3d" : "options 2d"); }
void FESETUP_reset() { note("setup reset"); }
void FESETUP_setcompetition(CompetitionState state) { note("competition " + number(static_cast<int>(state))); }
void seedgamerandom(uint32_t seed) { note("seed " + number(seed)); }
// Logs different words from rnd, so a test can tell which of the two generators a value was drawn
// from.
uint16_t gamerandom() { note("game random"); return world.nextGameRandom; }
uint32_t rnd() { note("library random"); return world.nextRnd; }
int32_t CTRL_op(ControlsOp op, int32_t value) { note("controls " + number(static_cast<int>(op)) + " " + number(value)); return 1; }
// Sending adds one waiting record and CTRL_receiveall takes one away, so a loop that receives
// until false will end. Two sends allow two successful receives; the third returns false. The
// logged tick shows when the send took place.
bool CTRL_sendlocal() { ++world.recordsWaiting; note("send " + number(timerticks)); return true; }
bool CTRL_receiveall() { if (world.recordsWaiting == 0) return false; --world.recordsWaiting; return true; }
void INP_resetframes() { note("input frames reset"); }
void INDEV_adddevices() { note("devices"); }
void INDEV_forgetdevices() { note("forget devices"); }
void FER_init() { note("render init"); }
void FER_free() { note("render free"); }
void FER_flipzones() { note("flip zones"); }
void FE_reset(FeMode mode) { note(mode == FeMode::Menus ? "screens for menus" : "screens for pause"); }
void FE_registerscreens() { note("menu screens"); }
void registerPauseScreens() { note("pause screens"); }
void FE_shutdown() { note("screens shut down"); }
void FEOBJ_free() { note("objects free"); }
void FE_frame() { note("frame"); }
void FE_redraw(FeDrawPass pass) { note("redraw " + number(static_cast<int>(pass))); }
bool FE_changingscreens() { return world.changingScreens; }
void FE_processscreenchanges() { note("screen changes"); }
// Reports Running until dosystemtasks has counted passesPerRun passes since the last first screen.
// With 3, the scripted result appears after the third pass; with 0, it is there at once.
FeResult FE_result() { return world.passes >= world.passesPerRun ? world.result : FeResult::Running; }
// Starts a menu run: the pass count returns to zero and the next scripted result is taken. Once
// the queue is empty the result is Quit, so a program that obeys it leaves its loop after the
// scripted runs.
void frontendfirstscreen(bool abandoned) {
    // A program that never leaves its loop is stopped here, before its log fills the memory.
    if (++world.menuRuns > kMostMenuRuns) throw Ended{"endless"};
    note(abandoned ? "first screen after leaving" : "first screen");
    world.passes = 0;
    world.result = world.results.empty() ? FeResult::Quit : world.results.front();
    if (!world.results.empty()) world.results.pop_front();
}
// Side 0 gives group 10 and side 1 gives 11, distinct values that make swapped sides noticeable.
ChosenTeam chosenTeam(int side) { return {.group = static_cast<GroupId>(10 + side)}; }
// One call is one pass of a loop. The tick advances before the handler runs, so a send made from
// the handler logs the new tick. The limit catches a loop that never ends within one menu run,
// since frontendfirstscreen resets the count.
int32_t dosystemtasks(intptr_t) {
    if (++world.passes > kMostPasses) throw Ended{"endless"};
    ++timerticks;
    if (world.lowTimer) world.lowTimer();
    return 0;
}
void MOVIE_setcallback(int32_t slot, MovieCallback callback) {
    // Slot 0 expects MOVIE_start, slot 1 MOVIE_stop, and any other slot MOVIE_frame; a mismatch
    // adds " wrong" to the entry. The empty bodies below exist to give these functions addresses
    // to compare.
    const bool right = callback == (slot == 0 ? MOVIE_start : slot == 1 ? MOVIE_stop : MOVIE_frame);
    note("movie callback " + number(slot) + (right ? "" : " wrong"));
}
void MOVIE_start(MovieRequest&) {}
void MOVIE_stop(MovieRequest&) {}
void MOVIE_frame(MovieRequest&) {}
void MOVIE_setvolume() {}
bool MOVIE_init() { note("movie player"); return true; }
void MOVIE_shutdown() { note("movie shut down"); }
void RADAR_setmode(bool on) { note(on ? "radar on" : "radar off"); }
void POPUP_showclock(bool show) { note(show ? "clock on" : "clock off"); }
void POPUP_showscore(bool show) { note(show ? "score on" : "score off"); }
ReplayMode RPL_getmode() { return world.replayMode; }
int32_t R3DSTAD_setfiles(int32_t stadium, int32_t kind, int32_t variant) {
    note("stadium " + number(stadium) + " " + number(kind) + " " + number(variant));
    return 1;
}
int32_t R3DSTAD_attribute() { return world.stadiumAttribute; }
// clang-format on
