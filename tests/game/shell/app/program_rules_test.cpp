// The program's start-up, its loop between the menus and a match, and its shutdown, read from the order of the calls
// that the stand-ins note.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/symbols.h"
#include "game/present/replay/replay.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/memory.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "platform/virtual/simulation.h"
#include "tests/game/shell/app/program_stand_in.h"

namespace {

// Paths are compared with either separator: the folder names are the rule, the separator is the system's.
std::string sameSeparators(std::string word) {
    std::ranges::replace(word, '\\', '/');
    return word;
}

// A word ending in '*' matches any word that starts with what comes before the star.
bool matches(const std::string& wanted, const std::string& word) {
    const bool prefix = !wanted.empty() && wanted.back() == '*';
    const std::string stem = sameSeparators(prefix ? wanted.substr(0, wanted.size() - 1) : wanted);
    const std::string seen = sameSeparators(word);
    return prefix ? seen.starts_with(stem) : seen == stem;
}

// The expected words appear in the log in this order, with anything between them.
testing::AssertionResult inOrder(const std::vector<std::string>& expected) {
    auto at = world.log.begin();
    for (const std::string& wanted : expected) {
        at = std::find_if(at, world.log.end(), [&](const std::string& word) { return matches(wanted, word); });
        if (at == world.log.end()) {
            testing::AssertionResult failure = testing::AssertionFailure();
            failure << "missing, or out of order: \"" << wanted << "\"; the log:";
            for (const std::string& word : world.log) failure << " | " << word;
            return failure;
        }
        ++at;
    }
    return testing::AssertionSuccess();
}

// The words are the expected ones, one for one, with nothing else among them.
testing::AssertionResult exactly(const std::vector<std::string>& seen, const std::vector<std::string>& expected) {
    if (seen.size() == expected.size() && std::equal(expected.begin(), expected.end(), seen.begin(), matches))
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "expected:";
    for (const std::string& word : expected) failure << " | " << word;
    failure << "\nseen:";
    for (const std::string& word : seen) failure << " | " << word;
    return failure;
}

int64_t countOf(const std::string& word) {
    return std::ranges::count(world.log, word);
}

const std::vector<std::string> kBlankBothPages = {
    "back", "clear " + number(kBlack), "flip", "back", "clear " + number(kBlack), "flip", "release"};

std::vector<std::string> withBlanking(const std::string& mode) {
    std::vector<std::string> words = {mode};
    words.insert(words.end(), kBlankBothPages.begin(), kBlankBothPages.end());
    return words;
}

// What opening the front end does, word for word, on a driver module with an 800 x 600 x 16 display. Sound slot 3 gets
// a hook that does nothing ("other").
const std::vector<std::string> kFrontEndOpens = {"exchange 0 0",
                                                 "saves open",
                                                 "window 800x600x16 in 0",
                                                 "load hooks",
                                                 "resources 102400 data\\cmn\\fe\\ data\\FEArt\\ user\\",
                                                 "database 7",
                                                 "sound hook 2 effect",
                                                 "sound hook 3 other",
                                                 "sound hook 4 level",
                                                 "options hook",
                                                 "option defaults",
                                                 "setup reset",
                                                 "option files",
                                                 "seed *",
                                                 "pool 2621440",
                                                 "art data\\FEArt\\",
                                                 "render init",
                                                 "screens for menus",
                                                 "menu screens",
                                                 "movie callback 0",
                                                 "movie callback 1",
                                                 "movie callback 2",
                                                 "movie player",
                                                 "music hooks",
                                                 "options 3d",
                                                 "controls 7 0",
                                                 "competition 0",
                                                 "controls 0 0",
                                                 "input frames reset",
                                                 "devices"};

// Its own suite, so that no case here shares a name with another program's.
class ProgramRules : public Program {};

}  // namespace

TEST_F(ProgramRules, StartsEverythingInItsOrder) {
    debuglevel = 2;
    keybreak = true;
    EXPECT_EQ(run(), "exit");
    // Nothing else starts among these. The software start blanks both pages in the default mode, and the keyboard
    // hook claims the system keys (its Alt mode).
    std::vector<std::string> started = {"single instance VANT 31", "main thread", "memory 16252928", "files 0 0",
                                        "choose driver, flags 71", "mode 0x0x0"};
    started.insert(started.end(), kBlankBothPages.begin(), kBlankBothPages.end());
    started.insert(started.end(), {"timer 100", "font routines", "glyph table 0", "system font", "text state",
                                   "text font", "raw keys off", "hot key reader", "paths", "keyboard hook, alt",
                                   "sound memory 2621440", "audio*", "folder *", "speech file in 0"});
    EXPECT_TRUE(exactly(between("single instance VANT 31", "speech file in 0"), started));
    // The names come from a system that ignores case: "USER" is the folder that the front end's paths call "user\".
    const std::vector<std::string> folders = logOf({"folder "});
    ASSERT_EQ(folders.size(), 1u);
    std::string folder = folders.front().substr(7);
    std::ranges::transform(folder, folder.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(folder, "USER");
    EXPECT_EQ(debuglevel, 0);
    EXPECT_FALSE(keybreak);
}

TEST_F(ProgramRules, KeepsTheDesktopSizeFoundAtStartUp) {
    EXPECT_EQ(run(), "exit");
    const platform::Size desktop = getdesktopsize();
    EXPECT_EQ(desktop.width, 1920);
    EXPECT_EQ(desktop.height, 1080);
}

TEST_F(ProgramRules, OpensTheFrontEndInItsOrder) {
    world.hardware = true;
    EXPECT_EQ(run(), "exit");
    std::vector<std::string> opening = kFrontEndOpens;
    opening.push_back("add input timer");
    EXPECT_TRUE(inOrder(opening));
    // Option files saved during a match name its mode, but its tournament is gone.
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::None);
}

TEST_F(ProgramRules, TheMenuScreensSetTheMovieCallbacksBeforeTheMusicHooks) {
    frontendscreensopen();
    EXPECT_TRUE(inOrder(
        {"movie callback 0", "movie callback 1", "movie callback 2", "music hooks", "options 2d", "controls 7 0"}));
}

TEST_F(ProgramRules, ShutsDownInItsOrder) {
    for (const bool hardware : {false, true}) {
        SCOPED_TRACE(hardware ? "a driver module" : "software");
        frontendclose();
        world = {};
        displaysize = {};
        world.hardware = hardware;
        EXPECT_EQ(run(), "exit");
        std::vector<std::string> closing = {"remove input timer", "forget devices", "controls 1 0", "database free",
                                            "resources shut down"};
        if (hardware) closing.push_back("purge front-end window");  // only a driver module has the window
        closing.insert(closing.end(), {"saves close", "exchange 1 0", "music stop", "command line exit"});
        EXPECT_TRUE(inOrder(closing));
        EXPECT_EQ(countOf("purge front-end window"), hardware ? 1 : 0);
        // After the command line, nothing else stops among these.
        EXPECT_EQ(between("command line exit", "exit"),
                  (std::vector<std::string>{"command line exit", "blank buffers", "music free", "banks free",
                                            "sound stop", "paths exit", "remove keyboard hook", "exit"}));
    }
}

// The keyboard hook is given back only by a game that runs full screen; a window on the desktop never took it.
TEST_F(ProgramRules, AMovedWindowRedrawsTheMatchAndOnlyAFullScreenGameGivesItsKeyboardHookBack) {
    for (const bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "a window");
        frontendclose();
        world = {};
        displaysize = {};
        world.fullscreen = fullscreen;
        EXPECT_EQ(run(), "exit");
        world.log.clear();
        ASSERT_NE(windowchangecallback.load(), nullptr);
        windowchangecallback.load()();
        EXPECT_EQ(world.log, std::vector<std::string>{"redraw the match"});
        world.log.clear();
        stopgame();
        EXPECT_EQ(countOf("remove keyboard hook"), fullscreen ? 1 : 0);
    }
}

TEST_F(ProgramRules, VersionReportEndsTheProgramBeforeAnythingStarts) {
    world.versionAsked = true;
    EXPECT_EQ(run({"-mver", "second"}), "version report");
    EXPECT_EQ(world.log, (std::vector<std::string>{"title VANT '31. PC-CD \nVersion 1.0.0 DEMO", "argument -mver",
                                                   "argument second", "version report"}));
}

TEST_F(ProgramRules, ArgumentsAreParsedInOrderWithoutTheReport) {
    EXPECT_EQ(run({"-x", "/y", "c"}), "exit");
    EXPECT_EQ(between("title VANT '31. PC-CD \nVersion 1.0.0 DEMO", "single instance VANT 31"),
              (std::vector<std::string>{"title VANT '31. PC-CD \nVersion 1.0.0 DEMO", "argument -x", "argument /y",
                                        "argument c", "single instance VANT 31"}));
    EXPECT_EQ(countOf("version report"), 0);
}

// A display of fewer than 8 bits ends the program at once, before the timer starts. It ends with a message, not
// silently: a game that ends silently, with a status of success, looks as if it never started.
TEST_F(ProgramRules, EndsWithAMessageWithoutAUsableDisplay) {
    constexpr struct {
        const char* name;
        int depthGiven;
        bool refused;
        bool goesOn;
    } kCases[] = {
        {"4 bits", 4, false, false},  {"7 bits", 7, false, false},         {"8 bits", 8, false, true},
        {"16 bits", 16, false, true}, {"no mode at all", 16, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frontendclose();
        world = {};
        displaysize = {};
        world.depthGiven = c.depthGiven;
        world.modeRefused = c.refused;
        EXPECT_EQ(run(), c.goesOn ? "exit" : "fatal");
        EXPECT_EQ(countOf("timer 100"), c.goesOn ? 1 : 0);
        EXPECT_EQ(logOf({"fatal"}),
                  c.goesOn ? std::vector<std::string>{}
                           : std::vector<std::string>{"fatal VANT 31 cannot open a window on this display."});
    }
}

TEST_F(ProgramRules, RatesTheProcessorByItsMake) {
    constexpr struct {
        const char* name;
        bool cyrix;
        bool amd;
        int64_t clockHz;
        int64_t rating;
    } kCases[] = {
        {"other make at 200 MHz", false, false, 200'000'000, 200'000'000},
        {"AMD at 300 MHz", false, true, 300'000'000, 270'000'000},
        {"AMD at 233 MHz", false, true, 233'000'000, 209'700'000},
        {"Cyrix at 200 MHz", true, false, 200'000'000, 100'000'000},
        {"Cyrix at 333 MHz", true, false, 333'000'000, 166'500'000},
        {"Cyrix comes before AMD", true, true, 200'000'000, 100'000'000},
        {"other make at 233 MHz", false, false, 233'000'000, 233'000'000},
        {"AMD at 333 MHz", false, true, 333'000'000, 299'700'000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frontendclose();
        world = {};
        displaysize = {};
        cpurating = 0;
        world.cyrix = c.cyrix;
        world.amd = c.amd;
        world.clockHz = c.clockHz;
        EXPECT_EQ(run(), "exit");
        EXPECT_EQ(cpurating, c.rating);
        EXPECT_EQ(logOf({"audio "}), std::vector<std::string>{"audio " + number(c.rating)}) << "the sound is given it";
    }
}

TEST_F(ProgramRules, ReadsTheCommentaryLanguageFromTheSpeechFile) {
    Bytes whole(20, 0xEE);
    whole[16] = 0x78;
    whole[17] = 0x56;
    whole[18] = 0x34;
    whole[19] = 0x12;
    const struct {
        const char* name;
        std::optional<Bytes> file;
        uint32_t language;
    } kCases[] = {
        {"the word at byte 16, low byte first", whole, 0x12345678u},
        {"no file", std::nullopt, 0},
        // A file too short to hold the word gives no language rather than bytes read beyond its end.
        {"a file that ends before the word", Bytes(18, 0x11), 0},
        {"a file one byte short of the word's end", Bytes(19, 0x11), 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frontendclose();
        world = {};
        displaysize = {};
        commentarylanguage = 99;
        world.speechFile = c.file;
        EXPECT_EQ(run(), "exit");
        EXPECT_EQ(commentarylanguage, c.language);
        // A file that loaded is freed again, before the front end opens.
        const std::vector<std::string> loaded = {"speech file in 0", "free block", "exchange 0 0"};
        const std::vector<std::string> missing = {"speech file in 0", "exchange 0 0"};
        EXPECT_EQ(between("speech file in 0", "exchange 0 0"), c.file ? loaded : missing);
    }
}

// With a cycle counter the seed is its low 32 bits; without one, what loading the option files gave. The counter is
// set past 32 bits, and its low word differs from every value that the files give.
TEST_F(ProgramRules, SeedsTheGeneralGenerator) {
    constexpr uint64_t kCounter = 0x1'2345'6789;
    const struct {
        const char* name;
        bool counter;
        SaveResult loaded;
        std::string seed;
    } kCases[] = {
        {"no counter, option files loaded", false, SaveResult::Done, "seed 1"},
        {"no counter, option files missing", false, SaveResult::Missing, "seed 4294967289"},
        {"no counter, option files unreadable", false, SaveResult::Failed, "seed 4294967295"},
        {"a counter, whatever the files", true, SaveResult::Missing, "seed 591751049"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frontendclose();
        world = {};
        displaysize = {};
        world.cycleCounter = c.counter;
        world.optionFiles = c.loaded;
        platform::simulation::setCycleOffset(kCounter);
        EXPECT_EQ(run(), "exit");
        platform::simulation::setCycleOffset(0);
        EXPECT_EQ(logOf({"seed"}), std::vector<std::string>{c.seed});
    }
}

TEST_F(ProgramRules, LoopsBetweenTheMenusAndMatchesUntilAQuit) {
    const struct {
        const char* name;
        std::deque<FeResult> results;
        std::deque<bool> quits;
        int64_t matches;
        int64_t menuRuns;
    } kCases[] = {
        {"quit from the menus", {FeResult::Quit}, {}, 0, 1},
        {"a match, then quit from the menus", {FeResult::StartMatch, FeResult::Quit}, {false}, 1, 2},
        {"two matches, then quit", {FeResult::StartMatch, FeResult::StartMatch, FeResult::Quit}, {false, false}, 2, 3},
        {"quitting inside a match ends the program", {FeResult::StartMatch, FeResult::StartMatch}, {true}, 1, 1},
        {"after a match, a quit inside the next", {FeResult::StartMatch, FeResult::StartMatch}, {false, true}, 2, 2},
    };
    for (const auto& c : kCases) {
        for (const bool hardware : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (hardware ? ", a driver module" : ", software"));
            frontendclose();
            pausescreensclose();
            world = {};
            displaysize = {};
            world.hardware = hardware;
            world.results = c.results;
            world.quits = c.quits;
            EXPECT_EQ(run(), "exit");
            EXPECT_EQ(countOf("match"), c.matches);
            EXPECT_EQ(countOf("first screen"), c.menuRuns);
            // The software path puts the front end's mode back and blanks both pages after every run of the menus,
            // as at the start; a driver module keeps its own mode and its own pages.
            if (hardware) {
                EXPECT_TRUE(logOf({"mode"}).empty());
                EXPECT_EQ(countOf("clear " + number(kBlack)), 0);
            } else {
                EXPECT_EQ(countOf("mode 640x480x15"), c.menuRuns);
                EXPECT_EQ(countOf("clear " + number(kBlack)), 2 + 2 * c.menuRuns);
                EXPECT_EQ(between("mode 640x480x15", "release"), withBlanking("mode 640x480x15"));
            }
            // Each match runs between its pause screens.
            std::vector<std::string> framed;
            for (int64_t match = 0; match < c.matches; ++match)
                framed.insert(framed.end(), {"screens for pause", "pause screens", "match"});
            EXPECT_EQ(logOf({"match", "pause screens", "screens for pause"}), framed);
            EXPECT_EQ(countOf("library random"), c.matches);
        }
    }
}

TEST_F(ProgramRules, QuittingOnTheSoftwarePathRestoresTheMenuModeBeforeShutdown) {
    EXPECT_EQ(run(), "exit");
    EXPECT_TRUE(inOrder({"remove input timer", "mode 640x480x15", "forget devices", "blank buffers", "exit"}));
}

TEST_F(ProgramRules, AMatchIsFramedByThePauseScreens) {
    world.results = {FeResult::StartMatch, FeResult::Quit};
    EXPECT_EQ(run(), "exit");
    EXPECT_TRUE(inOrder({"exchange 22 0", "add input timer", "first screen", "remove input timer", "movie shut down",
                         "chants*", "screens shut down", "objects free", "render free", "pool free", "radar off",
                         "library random", "stadium 1 *", "exchange 22 1", "controls 7 2", "pool 3145728",
                         "art data\\beart\\", "render init", "screens for pause", "setup reset", "pause screens",
                         "match", "screens shut down", "objects free", "render free", "pool free", "mode 640x480x15",
                         // The menus after a match register their screens again, then bring the music back.
                         "exchange 22 0", "pool 2621440", "menu screens", "music to 100 in 700", "add input timer",
                         "first screen"}));
    // The pause screens close without touching the chants.
    const std::vector<std::string> afterMatch = between("match", "pool free");
    EXPECT_TRUE(std::ranges::none_of(afterMatch, [](const std::string& word) { return word.starts_with("chants"); }));
}

// The first run of the menus finds their screens open already, so the music is not brought back either.
TEST_F(ProgramRules, QuittingTheMenusSetsNoMatchConditions) {
    EXPECT_EQ(run(), "exit");
    EXPECT_TRUE(logOf({"radar", "library random", "stadium", "music to"}).empty());
}

TEST_F(ProgramRules, TheFirstScreenKnowsWhetherTheLastMatchWasLeft) {
    world.results = {FeResult::StartMatch, FeResult::Quit};
    world.matchAbandoned = true;
    EXPECT_EQ(run(), "exit");
    EXPECT_EQ(countOf("first screen after leaving"), 2);
}

const std::vector<std::string> kTwentyTicksSends = {"send 1", "send 5", "send 9", "send 13", "send 17"};

// The input timer sends a frame when the ticks are past the due mark and moves the mark 3 ticks on: one frame in 4.
// A frame runs for each record that arrived, never ahead of the records.
TEST_F(ProgramRules, TheMenusReadTheControlsEveryFourTicks) {
    const struct {
        const char* name;
        int passes;
        bool heldBack;
        bool network;
        bool changingScreens;
        int recordsWaiting;
        std::vector<std::string> sends;
        int64_t frames;
    } kCases[] = {
        {"twelve ticks", 12, false, false, false, 0, {"send 1", "send 5", "send 9"}, 3},
        {"four ticks", 4, false, false, false, 0, {"send 1"}, 1},
        {"five ticks", 5, false, false, false, 0, {"send 1", "send 5"}, 1},
        {"twenty ticks", 20, false, false, false, 0, kTwentyTicksSends, 5},
        {"held back, nothing is sent or run", 12, true, false, false, 0, {}, 0},
        {"records already there run one a pass", 3, true, false, false, 2, {}, 2},
        {"a hundred records waiting still run one a pass", 20, false, false, false, 100, kTwentyTicksSends, 20},
        // Kept: alone, nothing is read while a screen changes, so a key pressed while the next one loads reaches it.
        {"changing screens alone, nothing is sent or run", 20, false, false, true, 0, {}, 0},
        {"changing screens in a network game", 20, false, true, true, 0, kTwentyTicksSends, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frontendclose();
        world = {};
        displaysize = {};
        timerticks = 0;
        world.passesPerRun = c.passes;
        world.heldBack = c.heldBack;
        world.network = c.network;
        world.changingScreens = c.changingScreens;
        world.recordsWaiting = c.recordsWaiting;
        EXPECT_EQ(run(), "exit");
        EXPECT_EQ(logOf({"send"}), c.sends);
        EXPECT_EQ(countOf("frame"), c.frames);
        // Kept: drawn after a frame, not on every pass, since only a frame changes what the menus show.
        EXPECT_EQ(countOf("flip zones"), c.frames) << "drawn only after a frame";
    }
    // Alone, each frame runs on the pass after its record was sent, and never before it.
    frontendclose();
    world = {};
    displaysize = {};
    timerticks = 0;
    world.passesPerRun = 20;
    EXPECT_EQ(run(), "exit");
    EXPECT_EQ(logOf({"send", "frame"}), (std::vector<std::string>{"send 1", "frame", "send 5", "frame", "send 9",
                                                                  "frame", "send 13", "frame", "send 17", "frame"}));
}

TEST_F(ProgramRules, TheOptionsHookSetsTheLevelsOfEachChannel) {
    const struct {
        const char* name;
        VolumeChannel channel;
        std::vector<std::string> levels;
    } kCases[] = {
        {"menu effects", VolumeChannel::MenuEffects, {"menu level 70"}},
        {"music and movies", VolumeChannel::Music, {"level 4 70", "level 5 70"}},
        {"commentary", VolumeChannel::Commentary, {"level 3 70"}},
        {"effects, crowd and chants", VolumeChannel::MatchEffects, {"level 0 70", "level 2 70", "level 1 70"}},
        {"any other index", static_cast<VolumeChannel>(4), {}},
        {"the highest index", static_cast<VolumeChannel>(255), {}},
    };
    frontendopen();
    ASSERT_NE(world.optionsHook, nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        world.log.clear();
        world.optionsHook(c.channel, 70);
        EXPECT_EQ(logOf({"level ", "menu level "}), c.levels);
    }
}

// Each overlay is switched off, then on again only for a 1: what counts is the state it is left in.
TEST_F(ProgramRules, PauseMenuOptionsSwitchTheOverlaysOnlyForAOne) {
    const struct {
        const char* name;
        uint8_t radar;
        uint8_t clock;
        uint8_t score;
        std::vector<std::string> left;
    } kCases[] = {
        {"all off", 0, 0, 0, {"radar off", "clock off", "score off"}},
        {"all on", 1, 1, 1, {"radar on", "clock on", "score on"}},
        {"clock only", 0, 1, 0, {"radar off", "clock on", "score off"}},
        {"a two is not on", 2, 2, 1, {"radar off", "clock off", "score on"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        inForceOptions.showRadar = c.radar;
        inForceOptions.showClock = c.clock;
        inForceOptions.showScore = c.score;
        // What an earlier match left, so that a switch that is never made shows.
        world.log = {"radar on", "clock on", "score on"};
        applypausemenuoptions();
        std::vector<std::string> left;
        for (const char* overlay : {"radar", "clock", "score"}) {
            const std::vector<std::string> words = logOf({overlay});
            left.push_back(words.back());
        }
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(ProgramRules, WatchingAReplayFileTakesItsConditions) {
    matchsnapshot.stadiumVariant = 3;
    matchsnapshot.stadiumKind = 2;
    const struct {
        const char* name;
        ReplayMode mode;
        uint8_t weather;
        uint8_t timeOfDay;
    } kCases[] = {
        {"a replay file", ReplayMode::FromFile, 3, 2},
        {"a replay of this match", ReplayMode::FromMatch, 1, 0},
        {"no replay", ReplayMode::None, 1, 0},
        {"an automatic replay", ReplayMode::Automatic, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        inForceOptions.weather = 1;
        inForceOptions.timeOfDay = 0;
        world.replayMode = c.mode;
        applypausemenuoptions();
        EXPECT_EQ(inForceOptions.weather, c.weather);
        EXPECT_EQ(inForceOptions.timeOfDay, c.timeOfDay);
    }
}

// 30 draws in 100 give snow by day, the other 70 a clear night.
TEST_F(ProgramRules, DemonstrationConditionsOverrideTheMatchSettings) {
    constexpr struct {
        const char* name;
        uint32_t draw;
        uint16_t rules;
        TimeOfDay timeOfDay;
        Weather weather;
        uint16_t rulesAfter;
    } kCases[] = {
        {"draw 0: snow", 0, 0x00, TimeOfDay::Day, Weather::Snow, 0x41},
        {"draw 29: snow", 29, 0xFF, TimeOfDay::Day, Weather::Snow, 0xD9},
        {"draw 30: clear night", 30, 0xA6, TimeOfDay::Night, Weather::Clear, 0xC1},
        {"draw 99: clear night", 99, 0x26, TimeOfDay::Night, Weather::Clear, 0x41},
        {"draw 100 is 0 again: snow", 100, 0x18, TimeOfDay::Day, Weather::Snow, 0x59},
        {"draw 129: snow", 129, 0x80, TimeOfDay::Day, Weather::Snow, 0xC1},
        {"draw 130: clear night", 130, 0x41, TimeOfDay::Night, Weather::Clear, 0x41},
        // The draw is a whole 32-bit number: its remainder is taken as such, never as a negative one.
        {"the highest draw ends in 95: clear night", 4294967295u, 0x7E, TimeOfDay::Night, Weather::Clear, 0x59},
        {"a high draw ending in 29: snow", 4294967229u, 0x9F, TimeOfDay::Day, Weather::Snow, 0xD9},
        {"a high draw ending in 30: clear night", 4294967230u, 0x01, TimeOfDay::Night, Weather::Clear, 0x41},
        // Reading: the formula is the rule switches' low byte; the switches above it are the simulation's own (the
        // rebounds, the challenges, the spin), which a demonstration keeps.
        {"every switch set: those above the byte are kept", 0, 0xFFFF, TimeOfDay::Day, Weather::Snow, 0xFFD9},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        world.log.clear();
        world.nextRnd = c.draw;
        world.stadiumAttribute = 0x5A5;
        matchsettings = {};
        matchsettings.commentaryVariants = {true, false};
        matchsettings.halflength = 45;
        matchsettings.timeofday = TimeOfDay::Dusk;
        matchsettings.weather = Weather::Rain;
        matchsettings.refereestrictness = 90;
        matchsettings.sublimit = 5;
        matchsettings.fatigue = 1;
        matchsettings.rulebits = c.rules;
        matchsettings.stadium = 7;
        matchsettings.pitchRow = 3;
        demomatchconditions();
        EXPECT_EQ(matchsettings.commentaryVariants, (std::array<bool, 2>{false, true}));
        EXPECT_EQ(matchsettings.halflength, 2u);
        EXPECT_EQ(matchsettings.timeofday, c.timeOfDay);
        EXPECT_EQ(matchsettings.weather, c.weather);
        EXPECT_EQ(matchsettings.refereestrictness, 50u);
        EXPECT_EQ(matchsettings.sublimit, 0u);
        EXPECT_EQ(matchsettings.fatigue, 0u);
        EXPECT_EQ(matchsettings.rulebits, c.rulesAfter);
        EXPECT_EQ(matchsettings.stadium, 1u);
        EXPECT_EQ(matchsettings.pitchRow, 1u);
        EXPECT_EQ(matchsettings.stadiumAttribute, 0x5A5u);
        // The simulation reads the pitch row as its surface type and the stadium attribute as its pitch type.
        EXPECT_EQ(matchsettings.surfacetype, 1u);
        EXPECT_EQ(matchsettings.pitchtype, 0x5A5u);
        EXPECT_EQ(logOf({"library random", "game random", "stadium"}),
                  (std::vector<std::string>{"library random", "stadium 1 " + number(static_cast<int>(c.timeOfDay)) +
                                                                  " " + number(static_cast<int>(c.weather))}));
    }
}

// A network game draws from the game's generator, not the library's: the weather changes how the
// ball runs, and only the game's generator is drawn alike on every machine, so the machines stay in step.
TEST_F(ProgramRules, DemonstrationConditionsDrawFromTheSharedGeneratorInANetworkGame) {
    constexpr struct {
        const char* name;
        uint16_t shared;
        uint32_t library;
        Weather weather;
    } kCases[] = {
        {"a shared 10 is snow", 10, 50, Weather::Snow},
        {"a shared 50 is a clear night", 50, 10, Weather::Clear},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        world.log.clear();
        world.network = true;
        world.nextGameRandom = c.shared;
        world.nextRnd = c.library;
        demomatchconditions();
        EXPECT_EQ(logOf({"library random", "game random"}), std::vector<std::string>{"game random"});
        EXPECT_EQ(matchsettings.weather, c.weather);
    }
}

TEST_F(ProgramRules, DemonstrationConditionsWaitWhileThePauseScreensAreUp) {
    matchsettings.halflength = 45;
    matchsettings.weather = Weather::Rain;
    pausescreensopen();
    world.log.clear();
    demomatchconditions();
    EXPECT_EQ(matchsettings.halflength, 45u);
    EXPECT_EQ(matchsettings.weather, Weather::Rain);
    EXPECT_TRUE(logOf({"library random", "stadium"}).empty());
}

// What each opener and closer does, in order and with nothing else, the first time; a second call does nothing. The
// front end here runs on a driver module, which gives it its own window.
TEST_F(ProgramRules, EachOpenerAndCloserActsOnceInItsOrder) {
    const struct {
        const char* name;
        void (*before)();
        void (*act)();
        std::vector<std::string> words;
    } kCases[] = {
        {"the front end opens", [] {}, frontendopen, kFrontEndOpens},
        // Reading: the movie stops as the menu screens close, where the menus' run stops it; closing the front end
        // with its screens still up stops it too, since the screens installed its player.
        {"the front end closes, its menu screens first",
         frontendopen,
         frontendclose,
         {"movie shut down", "chants 10 11", "screens shut down", "objects free", "render free", "pool free",
          "forget devices", "controls 1 0", "database free", "resources shut down", "purge front-end window",
          "saves close", "exchange 1 0", "music stop"}},
        {"the menu screens are open with the front end", frontendopen, frontendscreensopen, {}},
        {"the menu screens close only when open", [] {}, frontendscreensclose, {}},
        {"the pause screens open with a pool of their own",
         [] {},
         pausescreensopen,
         {"exchange 22 1", "controls 7 2", "pool 3145728", "art data\\beart\\", "render init", "screens for pause",
          "setup reset", "pause screens"}},
        {"the pause screens close, without the chants",
         pausescreensopen,
         pausescreensclose,
         {"screens shut down", "objects free", "render free", "pool free"}},
        {"the pause screens close only when open", [] {}, pausescreensclose, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frontendclose();
        pausescreensclose();
        world = {};
        world.hardware = true;
        displaysize = {800, 600, 16};
        c.before();
        world.log.clear();
        c.act();
        EXPECT_TRUE(exactly(world.log, c.words));
        world.log.clear();
        c.act();
        EXPECT_TRUE(world.log.empty()) << "a second call";
    }
}

TEST_F(ProgramRules, TheMenusDrawIntoTheirWindowOrTheBackPage) {
    const struct {
        const char* name;
        bool hardware;
        std::string target;
    } kCases[] = {
        {"software: the back page", false, "back"},
        {"driver module: the front-end window", true, "front-end window"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frontendclose();
        world = {};
        world.hardware = c.hardware;
        displaysize = {800, 600, 16};
        frontendopen();
        EXPECT_EQ(frontendwindow(), c.hardware ? &frontEndWindow : nullptr);
        world.log.clear();
        frontenddraw();
        EXPECT_EQ(world.log, (std::vector<std::string>{c.target, "redraw 0", "redraw 2", "flip zones", "release"}));
        world.log.clear();
        frontendredraw();
        EXPECT_EQ(world.log, (std::vector<std::string>{c.target, "redraw 0", "redraw 2"}));
    }
}

// The menus' own essential files (their layouts and their messages) end the game when missing; a damaged file of theirs
// is named once and loads as nothing. A missing file of another kind is its own loader's to report.
TEST_F(ProgramRules, TheMenusLoadersNameTheirOwnFilesWhenMissingOrCutShort) {
    frontendopen();
    ASSERT_NE(world.plainLoader, nullptr);
    ASSERT_NE(world.packedLoader, nullptr);
    const auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
    const struct {
        const char* name;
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
                  {"data/x.bin", Bytes{1, 2, 3}, false, false},
                  {"missing.shp", std::nullopt, false, false}};
    for (const bool packed : {false, true}) {
        for (const auto& c : kFiles) {
            SCOPED_TRACE(testing::Message() << c.name << (packed ? " packed" : " plain"));
            world.log.clear();
            world.fileToLoad = c.contents;
            world.loadedFatally = !c.fatal;
            const std::span<uint8_t> loaded = (packed ? world.packedLoader : world.plainLoader)(c.name, kMemLow);
            EXPECT_EQ(world.loadedFatally, c.fatal);
            EXPECT_EQ(world.loadedUnpacked, packed);
            EXPECT_EQ(loaded.size(), c.damaged || !c.contents ? 0u : c.contents->size());
            EXPECT_EQ(logOf({"damaged"}).size(), c.damaged ? 1u : 0u);
        }
    }
}

TEST_F(ProgramRules, TheFrontEndsMusicHooks) {
    frontendopen();
    ASSERT_NE(world.musicIn, nullptr);
    ASSERT_NE(world.musicOut, nullptr);
    world.log.clear();
    world.musicIn();
    world.musicOut();
    EXPECT_EQ(world.log, (std::vector<std::string>{"music to 100 in 599", "music out in 500"}));
}
