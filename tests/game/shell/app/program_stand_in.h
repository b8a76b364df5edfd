// Stands in for everything that the top of the program starts: the display, the timer, the fonts, the keyboard, the
// files, the sound, the saves, the front end, the controls, the exchange and the match. Each stand-in notes what it was
// asked as a word at the end of `world.log`, so that a test reads the order of start-up, of the loop between the menus
// and a match, and of the shutdown; `logOf({"mode", "timer"})` keeps the words that start with any of the prefixes,
// and `Program::between(first, last)` the run of words from one to the other.
//
// The fields of `world` above its results steer the stand-ins; `world.results` says how each run of the menus ends
// and `world.quits` how each match (`MATCH_run` notes "match"). The program never returns: its last call throws
// `Ended`, and `Program::run(arguments)` gives what it ended with ("exit", "fatal", "version report", or "endless" for
// a loop that outlasts `kMostMenuRuns` runs of the menus or `kMostPasses` passes through one).
//
// The fixture `Program` resets `world` and the state that the program reads before each case, and closes the front
// end and the pause screens after it; a case that runs the program twice resets with `world = {}` in between.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/audio/audio.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/resources.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/app/front_end_loop.h"
#include "game/shell/app/game_main.h"
#include "game/shell/app/machine.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/display.h"

// How the program left.
struct Ended {
    std::string how;
};

inline constexpr int kMostMenuRuns = 20;
inline constexpr int kMostPasses = 1000;
inline constexpr uint32_t kBlack = 0x1234;  // what the stand-in display makes of opaque black

struct ProgramWorld {
    bool hardware = false;
    bool fullscreen = true;
    int recordsAhead = 0;  // records of other machines that are there before the menus start
    void (*musicIn)() = nullptr;
    void (*musicOut)() = nullptr;
    bool modeRefused = false;
    int depthGiven = 16;
    bool versionAsked = false;
    bool cyrix = false;
    bool amd = false;
    bool cycleCounter = true;
    int64_t clockHz = 200'000'000;
    std::optional<Bytes> speechFile;
    SaveResult optionFiles = SaveResult::Done;
    bool network = false;
    bool heldBack = false;
    bool changingScreens = false;
    bool matchAbandoned = false;
    uint32_t nextRnd = 0;
    uint16_t nextGameRandom = 0;
    ReplayMode replayMode = ReplayMode::None;
    int32_t stadiumAttribute = 0;

    // Each run of the menus passes this many times through its loop, one timer tick each, and then ends as the next
    // result says; each match ends as the next quit says.
    int passesPerRun = 1;
    std::deque<FeResult> results;
    std::deque<bool> quits;

    FeResult result = FeResult::Running;
    int passes = 0;
    int menuRuns = 0;
    int recordsWaiting = 0;
    TimerHandler lowTimer = nullptr;
    OptionsAudioHook optionsHook = nullptr;
    FeLoader plainLoader = nullptr;
    FeLoader packedLoader = nullptr;
    std::optional<Bytes> fileToLoad;  // what the front end's loaders find
    bool loadedFatally = false;
    bool loadedUnpacked = false;
    std::vector<std::string> log;
};

inline ProgramWorld world;
inline WIND frontEndWindow;  // the window that the stand-in `createwindow` gives
inline std::vector<uint8_t> loadedBlock;
// What `OPTIONS_current()` and `OPTIONS_inforce()` give.
inline OptionsRecord currentOptions;
inline OptionsRecord inForceOptions;

void note(std::string word);
std::vector<std::string> logOf(std::initializer_list<std::string_view> kinds);
std::string number(int64_t value);

class Program : public testing::Test {
protected:
    Program() {
        world = {};
        displaysize = {};
        graphicssettings = {};
        cpuinfo = {};
        currentOptions = inForceOptions = {};
        matchsettings = {};
        matchsnapshot = {};
        commentarylanguage = 0;
        cpurating = 0;
        timerticks = 0;
    }
    ~Program() override {
        // The shell's own once-flags are cleared the way the program clears them.
        frontendclose();
        pausescreensclose();
    }

    // The program from its start to its end, and how it ended.
    static std::string run(std::vector<std::string> arguments = {}) {
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        try {
            runGame(pointers);
        } catch (const Ended& ended) {
            return ended.how;
        }
        return "returned";
    }

    static std::vector<std::string> between(std::string_view first, std::string_view last) {
        const auto from = std::ranges::find(world.log, first);
        const auto to = std::find(from, world.log.end(), last);
        return {from, to == world.log.end() ? to : to + 1};
    }
};
