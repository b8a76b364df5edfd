// The top of the program on its own: everything that it starts is a stand-in that notes what it was asked, as words,
// so that the order of start-up, the loop between the menus and a match, and the shutdown can be read.
#include "game/shell/app/game_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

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
#include "tests/game/shell/app/program_stand_in.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// The log is compared in slices: `between` gives the entries from one text to another with both
// ends included, so an extra, lost or swapped step inside a slice fails. The slices follow a
// single run in order: start-up as far as the user folder, the speech file, then the shutdown.
TEST_F(Program, StartsEachServiceAfterThoseThatItNeeds) {
    // The speech file's block has to be given back before `exchange 0 0`, which is also the first
    // step that `frontendopen` notes, so the file is done with before the menus open.
    world.speechFile = Bytes(20);
    EXPECT_EQ(run({"-x", "/y"}), "exit");
    // Back, clear and flip come twice because a flip swaps the pages: a single clear would leave
    // the other page with its old contents.
    EXPECT_THAT(between("title VANT '31. PC-CD \nVersion 1.0.0 DEMO", "folder user"),
                ElementsAre("title VANT '31. PC-CD \nVersion 1.0.0 DEMO", "argument -x", "argument /y",
                            "single instance VANT 31", "main thread", "memory 16252928", "files 0 0",
                            "choose driver, flags 71", "mode 0x0x0", "back", "clear 4660", "flip", "back", "clear 4660",
                            "flip", "release", "timer 100", "font routines", "glyph table 0", "system font",
                            "text state", "text font", "raw keys off", "hot key reader", "paths", "keyboard hook, alt",
                            "sound memory 2621440", "audio 200000000", "folder user"));
    EXPECT_THAT(between("speech file in 0", "exchange 0 0"),
                ElementsAre("speech file in 0", "free block", "exchange 0 0"));
    EXPECT_EQ(debuglevel, 0);
    EXPECT_FALSE(keybreak);
    EXPECT_EQ(getdesktopsize(), (platform::Size{1920, 1080}));
    // Sound is wound down in steps: the buffers are blanked, the music and the banks are freed,
    // and only then does sound stop. The keyboard hook goes last, just before the exit.
    EXPECT_THAT(between("command line exit", "exit"),
                ElementsAre("command line exit", "blank buffers", "music free", "banks free", "sound stop",
                            "paths exit", "remove keyboard hook", "exit"));
}

TEST_F(Program, AMovedWindowRedrawsTheMatchAndOnlyAFullScreenGameGivesItsKeyboardHookBack) {
    for (const bool fullscreen : {true, false}) {
        // The world is built afresh for each case, so nothing set or noted for the full-screen
        // case reaches the windowed one.
        world = {};
        world.fullscreen = fullscreen;
        run();
        // Clearing the log drops what the run itself noted, any removal of the hook included, so
        // the checks below see only the callback and `stopgame`.
        world.log.clear();
        // The first call reads the stored function and the second runs it; the run before has to
        // have installed it.
        windowchangecallback.load()();
        EXPECT_THAT(world.log, ElementsAre("redraw the match"));
        stopgame();
        EXPECT_EQ(logOf({"remove keyboard hook"}).size(), fullscreen ? 1u : 0u);
    }
}

TEST_F(Program, OnlyAMatchThatEndsInQuitEndsTheProgramBesidesTheMenus) {
    // Each run of the menus takes the next of `results` and each match the next of `quits`. In the
    // last row StartMatch leads to a match that does not quit, the same happens again, and the
    // third run of the menus gives Quit: 3 menus and 2 matches.
    const struct {
        const char* name;
        std::deque<FeResult> results;
        std::deque<bool> quits;
        int menus;
        int matches;
    } kRoads[] = {
        {"quit from the menus", {FeResult::Quit}, {}, 1, 0},
        {"quit from a match", {FeResult::StartMatch}, {true}, 1, 1},
        {"two matches and the menus' quit",
         {FeResult::StartMatch, FeResult::StartMatch, FeResult::Quit},
         {false, false},
         3,
         2},
    };
    for (const auto& c : kRoads) {
        SCOPED_TRACE(c.name);
        for (const bool hardware : {false, true}) {
            // The last pass, two matches with a driver module, leaves its log in the world for the
            // check of the pause screens after the loops.
            world = {};
            // The display size is a global outside `world`, so it has to be reset by hand or one
            // case would start with the mode that another left.
            displaysize = {};
            world.hardware = hardware;
            world.results = c.results;
            world.quits = c.quits;
            run();
            EXPECT_EQ(logOf({"first screen"}).size(), static_cast<size_t>(c.menus));
            EXPECT_EQ(logOf({"match"}).size(), static_cast<size_t>(c.matches));
            // After each run of the menus, whatever came of it, the software display is put back in the menus' mode
            // with both pages black; a driver keeps its own.
            EXPECT_EQ(std::ranges::count(world.log, "mode 640x480x15"), hardware ? 0 : c.menus);
            // Two clears belong to start-up and two to each run of the menus, so the last row
            // expects 2 + 2 * 3 = 8 in software.
            EXPECT_EQ(std::ranges::count(world.log, "clear 4660"), hardware ? 0 : 2 + 2 * c.menus);
            if (!hardware) {
                EXPECT_THAT(between("mode 640x480x15", "release"),
                            ElementsAre("mode 640x480x15", "back", "clear 4660", "flip", "back", "clear 4660", "flip",
                                        "release"));
            }
        }
    }
    // A match runs between its pause screens.
    EXPECT_THAT(
        logOf({"match", "pause screens", "screens for pause"}),
        ElementsAre("screens for pause", "pause screens", "match", "screens for pause", "pause screens", "match"));
}

TEST_F(Program, TheFrontEndOpensAndClosesOnceInTheOrderOfWhatEachNeeds) {
    world.hardware = true;
    // This size and depth come back in the front-end window's entry, `window 800x600x16 in 0`.
    displaysize = {800, 600, 16};
    // The second call must add nothing: the list below holds each step once. The pool is made
    // before the art, the renderer and the screens, and the close gives these back in the other
    // direction, with the pool after the screens, objects and renderer.
    frontendopen();
    frontendopen();
    EXPECT_THAT(world.log,
                ElementsAre("exchange 0 0", "saves open", "window 800x600x16 in 0", "load hooks",
                            "resources 102400 data\\cmn\\fe\\ data\\FEArt\\ user\\", "database 7",
                            "sound hook 2 effect", "sound hook 3 other", "sound hook 4 level", "options hook",
                            "option defaults", "setup reset", "option files", "seed 1", "pool 2621440",
                            "art data\\FEArt\\", "render init", "screens for menus", "menu screens", "movie callback 0",
                            "movie callback 1", "movie callback 2", "movie player", "music hooks", "options 3d",
                            "controls 7 0", "competition 0", "controls 0 0", "input frames reset", "devices"));
    // Options saved during a match name its mode, but its tournament is gone.
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::None);
    world.log.clear();
    // The opening hands over these two hooks at its `music hooks` step, so they can be called only
    // after it.
    world.musicIn();
    world.musicOut();
    EXPECT_THAT(world.log, ElementsAre("music to 100 in 599", "music out in 500"));
    world.log.clear();
    frontendclose();
    // A second close is also without effect; the database, the resources and the saves are each
    // let go of once.
    frontendclose();
    EXPECT_THAT(world.log,
                ElementsAre("movie shut down", "chants 10 11", "screens shut down", "objects free", "render free",
                            "pool free", "forget devices", "controls 1 0", "database free", "resources shut down",
                            "purge front-end window", "saves close", "exchange 1 0", "music stop"));
}

TEST_F(Program, TheMenusRunAFrameForEachInputFrameAndDrawOnlyWhatChanged) {
    // The handler runs at every tick and sends every fourth; a frame runs for each record that arrived, and never
    // ahead of the records.
    const struct {
        const char* name;
        bool network;
        // When set, nothing is sent and no frame runs, although the passes go on.
        bool heldBack;
        // Stops the sending in a game played alone, while a network game goes on sending and
        // running frames.
        bool changing;
        // Records already waiting when the run begins.
        int ahead;
        // Over 20 passes of one tick each, every fourth tick sends, which makes 20 / 4 = 5.
        size_t sent;
        // Frames run in the 20 passes. With 100 records waiting it is the limit of one frame a
        // pass that counts, so 20 run while 5 records are sent.
        size_t frames;
    } kRuns[] = {{"alone", false, false, false, 0, 5, 5},
                 {"held back", false, true, false, 0, 0, 0},
                 {"changing screens alone", false, false, true, 0, 0, 0},
                 {"changing screens in a network game", true, false, true, 0, 5, 5},
                 // one frame a pass, however many records wait, and no more when an input frame is due
                 {"records waiting", false, false, false, 100, 5, 20}};
    for (const auto& c : kRuns) {
        SCOPED_TRACE(c.name);
        world = {};
        // The tick counter lives outside `world`; left as it was, it would shift the ticks at
        // which records are sent.
        timerticks = 0;
        world.network = c.network;
        world.heldBack = c.heldBack;
        world.changingScreens = c.changing;
        world.passesPerRun = 20;
        world.results = {FeResult::Quit};
        frontendopen();
        world.log.clear();
        // Set after the opening, because the opening has a step of its own that resets the input
        // frames.
        world.recordsWaiting = c.ahead;
        EXPECT_EQ(frontendrun(), FeResult::Quit);
        EXPECT_EQ(logOf({"send"}).size(), c.sent);
        EXPECT_EQ(logOf({"frame"}).size(), c.frames);
        EXPECT_EQ(logOf({"flip zones"}).size(), c.frames);
        // The front end opens only once until it is closed, so without this the next case would
        // skip its opening and run on the state of this one.
        frontendclose();
    }
    // Ticks 1, 5, 9, 13 and 17 of the twenty.
    world = {};
    timerticks = 0;
    world.passesPerRun = 20;
    world.results = {FeResult::Quit};
    frontendopen();
    world.log.clear();
    frontendrun();
    // Both kinds are taken in one list, so the check shows that each frame follows the record sent
    // for it, and not only that the counts agree.
    std::vector<std::string> paced = logOf({"send", "frame"});
    EXPECT_THAT(paced, ElementsAre("send 1", "frame", "send 5", "frame", "send 9", "frame", "send 13", "frame",
                                   "send 17", "frame"));
}

TEST_F(Program, TheMenusStartAfterAMatchAndSetTheNextOneUp) {
    // The first run finds the screens open; one that ends in quit sets no match up.
    frontendopen();
    world.log.clear();
    world.results = {FeResult::Quit};
    EXPECT_EQ(frontendrun(), FeResult::Quit);
    EXPECT_TRUE(logOf({"music to", "radar", "stadium"}).empty());

    // The front end is still open from the first run, so what follows is the return to the menus
    // and not an opening.
    world.log.clear();
    world.matchAbandoned = true;
    world.nextRnd = 50;
    world.results = {FeResult::StartMatch};
    // The three switches take the values 1, 0 and 2 in turn, and the log expects on, off and off:
    // a 2 does not count as on.
    inForceOptions.showRadar = 1;
    inForceOptions.showClock = 0;
    inForceOptions.showScore = 2;
    EXPECT_EQ(frontendrun(), FeResult::StartMatch);
    // Entries are picked by how they begin, so `pool 2` finds `pool 2621440` and `pool free` is
    // asked for apart. The menus' pool is made anew for this run and given back before the match's
    // radar, clock, score and stadium are set.
    EXPECT_THAT(logOf({"exchange", "pool 2", "music to", "add input", "remove input", "first screen", "pool free",
                       "radar", "clock", "score", "stadium"}),
                ElementsAre("exchange 22 0", "pool 2621440", "music to 100 in 700", "add input timer",
                            "first screen after leaving", "remove input timer", "pool free", "radar on", "clock off",
                            "score off", "stadium 1 2 0"));
}

TEST_F(Program, ThePauseScreensHaveTheirOwnPoolAndOpenOnce) {
    // The pause screens take 3145728 bytes (3 MiB) where the menus take 2621440 (2.5 MiB), and
    // read their art from another folder. The second call adds nothing.
    pausescreensopen();
    pausescreensopen();
    EXPECT_THAT(world.log, ElementsAre("exchange 22 1", "controls 7 2", "pool 3145728", "art data\\beart\\",
                                       "render init", "screens for pause", "setup reset", "pause screens"));
    world.log.clear();
    // Only the screens, objects, renderer and pool are given back; the database, resources and
    // saves do not appear, unlike in `frontendclose`.
    pausescreensclose();
    pausescreensclose();
    EXPECT_THAT(world.log, ElementsAre("screens shut down", "objects free", "render free", "pool free"));
}

TEST_F(Program, TheMenusOwnFilesAreNamedWhenMissingOrCutShort) {
    frontendopen();
    // The opening installs both loaders, and the loop calls them directly, so the test stops here
    // if one is not set.
    ASSERT_TRUE(world.plainLoader);
    const auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
    // Each kind of file has its own test of being whole: `MAIN.LAY` must end in a line end,
    // `femsg.bin` must not have a byte beyond its whole record, and `text.ffn` must begin with F.
    // Names are told apart by case: `main.lay` without a line end passes and is not fatal.
    const struct {
        const char* name;
        // No value stands for a file that is not there, as distinct from one with damaged
        // contents.
        std::optional<Bytes> contents;
        bool fatal;
        bool damaged;
    } kFiles[] = {{"MAIN.LAY", bytes("layout\r\n"), true, false},
                  {"MAIN.LAY", bytes("layout"), true, true},
                  {"main.lay", bytes("overlay"), false, false},
                  {"femsg.bin", Bytes(kFeSymbolRecordBytes), true, false},
                  {"femsg.bin", Bytes(kFeSymbolRecordBytes + 1), true, true},
                  {"text.ffn", bytes("F"), false, false},
                  {"text.ffn", bytes("X"), false, true},
                  {"picture.shp", bytes("anything"), false, false},
                  {"missing.shp", std::nullopt, false, false}};
    ASSERT_TRUE(world.packedLoader);
    for (const bool packed : {false, true}) {
        for (const auto& c : kFiles) {
            SCOPED_TRACE(testing::Message() << c.name << (packed ? " packed" : " plain"));
            world.log.clear();
            world.fileToLoad = c.contents;
            const std::span<uint8_t> loaded = (packed ? world.packedLoader : world.plainLoader)(c.name, kMemLow);
            EXPECT_EQ(world.loadedFatally, c.fatal);
            EXPECT_EQ(world.loadedUnpacked, packed);
            // A damaged file gives the same empty result as a missing one; only the `damaged`
            // entry tells the two apart.
            EXPECT_EQ(loaded.empty(), c.damaged || !c.contents);
            EXPECT_EQ(logOf({"damaged"}).size(), c.damaged ? 1u : 0u);  // a missing file is its loader's to report
        }
    }
}

}  // namespace
