// The start-up choice between a 3D driver module and the software renderer, told from what the chosen module is asked.
// Recording modules stand under the game's three module names; each case says which of them finds its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/video/render_path.h"
#include "game/shell/video/sampling_probe.h"
#include "game/shell/video/texture_slots.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_display.h"
#include "lib/win/core/mouse.h"
#include "platform/module.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "tests/game/shell/video/recording_glaven.h"
#include "tests/game/shell/video/recording_texture_manager.h"
#include "tests/support/started_library.h"

namespace {

using Calls = std::vector<std::string>;

// The names stand in the order of the built-in list. The same text serves as the cards present
// and, in the path cases, as the modules that may not be asked.
constexpr const char* kEveryModule = "tarsa,orbita,glyda";
// The module gets this in state 101 when the options name no gamma of their own.
constexpr uint32_t kGammaBits = 0x3F99999A;         // 1.2 as a 32-bit float
constexpr uint32_t kGammaOneAndAHalf = 0x3FC00000;  // 1.5

// Gives the live list inside the module's record, not a copy: a reference taken before a call into
// the game also shows what that call adds.
const Calls& callsOf(const std::string& module) {
    platform::Module* loaded =
        platform::loadModule(std::string(RECORDING_MODULES_FOLDER) + "/glaven/" + module + ".so");
    EXPECT_NE(loaded, nullptr) << module;
    // Static, because the function returns a reference and the empty list must outlive the call.
    static const Calls kNone;
    if (!loaded) {
        return kNone;
    }
    auto* recordOf = reinterpret_cast<GlavenRecord* (*)()>(platform::findEntry(loaded, "GLAVEN_testrecord"));
    EXPECT_NE(recordOf, nullptr);
    return recordOf ? recordOf()->calls : kNone;
}

// Gives the whole record for writing, so that the fixture can empty it and a test can read the
// uploads and quads beside the calls.
GlavenRecord& recordOf(const std::string& module) {
    platform::Module* loaded =
        platform::loadModule(std::string(RECORDING_MODULES_FOLDER) + "/glaven/" + module + ".so");
    auto* entry = reinterpret_cast<GlavenRecord* (*)()>(platform::findEntry(loaded, "GLAVEN_testrecord"));
    return *entry();
}

// The entry must be exactly "is", the call by which a module is asked for its card. Other entries
// do not count as asking.
bool wasAsked(const std::string& module) {
    const Calls& calls = callsOf(module);
    return std::find(calls.begin(), calls.end(), "is") != calls.end();
}

// The index just past the last of `wanted` found in order from `from`, or npos when one is missing. A wanted call
// that ends in '*' stands for every call that starts with the rest of it.
size_t findInOrder(const Calls& calls, const Calls& wanted, size_t from = 0) {
    // Other calls may stand between the wanted ones. For the calls a, x, b, b and the wanted a, b
    // the result is 3, just past the first b. The start may not lie beyond the end of the list.
    size_t at = from;
    for (const std::string& call : wanted) {
        const auto matches = [&call](const std::string& made) {
            // The star itself is cut off before comparing, so "talloc 128 128 4 *" accepts
            // anything after the last space. Without a star the whole text must agree.
            return call.ends_with('*') ? made.starts_with(call.substr(0, call.size() - 1)) : made == call;
        };
        const auto found = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(at), calls.end(), matches);
        if (found == calls.end()) {
            return std::string::npos;
        }
        // Stepping past the match keeps one recorded call from standing for two wanted ones, so a
        // call that is wanted twice has to be made twice.
        at = static_cast<size_t>(found - calls.begin()) + 1;
    }
    return at;
}

// Puts the calls on one line for the message of a failed check.
std::string joined(const Calls& calls) {
    std::string text;
    for (const std::string& call : calls) {
        text += call + "; ";
    }
    return text;
}

size_t lastIndexOf(const Calls& calls, const std::string& call) {
    // The test comes before the decrement, so index 0 is still looked at and an empty list ends
    // the loop at once, without the unsigned index wrapping into the body.
    for (size_t i = calls.size(); i-- > 0;) {
        if (calls[i] == call) {
            return i;
        }
    }
    return std::string::npos;
}

// The value that the module was given last for that state, or -1 when it never was.
int64_t lastState(const Calls& calls, int id) {
    // The space at the end keeps the numbers apart: state 2 would otherwise also match "setstate
    // 201 2".
    const std::string prefix = "setstate " + std::to_string(id) + " ";
    // The states are recorded as unsigned numbers such as 4278190080, so -1 cannot be a real
    // value, and the 64-bit type holds the large ones.
    int64_t value = -1;
    for (const std::string& call : calls) {
        if (call.starts_with(prefix)) {
            value = std::stoll(call.substr(prefix.size()));
        }
    }
    return value;
}

// Each case gets started memory, a scratch folder and empty records. The destructor puts the
// driver away for the cases that choose one in the test process itself; those that use EXPECT_EXIT
// choose in a child process.
class DriverChoice : public testing::Test {
protected:
    DriverChoice() {
        // The game is to find the recording modules where it would look for its own, so this has
        // to come before a driver is chosen.
        platform::setProgramFolder(RECORDING_MODULES_FOLDER);
        // The modules stay loaded for the whole program: what one case made them do must not count in the next.
        for (const char* module : {"tarsa", "orbita", "glyda"}) {
            recordOf(module) = {};
        }
        // The texture manager's calls are kept apart from the modules' records and have to be
        // emptied separately.
        textureManagerCalls().clear();
    }
    ~DriverChoice() override {
        // The order matters: restorehal refuses while the graphics are started, so the exit
        // functions run first, and the driver is closed only after the display no longer runs
        // through it.
        runexitfunctions();
        restorehal();
        closedriver();
    }

    // The settings file's lines stand for the installation's values; a value's first byte is its first character,
    // so "0" there is how the file says a value whose first byte is 0; a value that is there but empty has one too.
    static void choose(std::string_view settings, std::string_view present, const RenderOptions& options = {},
                       bool palettised = false) {
        // The recording modules read these variables when they are asked, so they must be set
        // before R3D_choosedriver.
        platform::setEnvironmentValue(kPresentModulesVariable, present);
        platform::setEnvironmentValue(kPalettisedVariable, palettised ? "1" : "0");
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before loadSettings reads it. An empty text still replaces the settings of an
        // earlier choice.
        std::ofstream(std::string(platform::kSettingsFileName)) << settings;
        platform::loadSettings();
        // The choice also opens the display, runs the UV test and sets the first render states, so
        // the records hold all of that when choose returns.
        R3D_choosedriver(options);
    }

    StartedMemory memory;
    ScratchFolder folder;
};

// ---------------------------------------------------------------------------------------------------------------------
// Which module, and which card type

struct PathCase {
    const char* name;
    const char* settings;
    // The modules that find their card, separated by commas.
    const char* present;
    RenderOptions options;
    // This also settles the answer of R3D_ishardware, which must be true for every type but
    // Software.
    CardType card;
    const char* neverAsked;  // modules that must not even be asked whether their card is there
    const char* older = "";  // modules of the interface before this one
    // When null, GLAVEN_DRIVERNAME is left as it is.
    const char* driverNameVariable = nullptr;
};

// An installed name gets an a at its end: "orbit" leads to orbita, while "glyda" would become
// "glydaa", which is not there. The choice then goes on to the list, where glyda counts only with
// allowDirect3D, so that case ends in software. A module that was tried and refused before the
// list is not in neverAsked; where orbit is installed but its card is absent, only glyda is named
// there.
const PathCase kPathCases[] = {
    {"no module finds its card: software", "", "", {}, CardType::Software, ""},
    {"the list starts with the 3dfx module", "", kEveryModule, {}, CardType::ThreeDfx, "orbita,glyda"},
    {"PowerVR next when the 3dfx card is absent", "", "orbita,glyda", {}, CardType::PowerVr, "glyda"},
    {"the listed Direct3D module is used only on request", "", "glyda", {}, CardType::Software, ""},
    {"the D3D option lets the listed Direct3D module in", "", "glyda", {.allowDirect3D = true}, CardType::Direct3D, ""},
    {"the D3D option does not pass over PowerVR",
     "",
     "orbita,glyda",
     {.allowDirect3D = true},
     CardType::PowerVr,
     "glyda"},
    {"NO3DX wins over every setting",
     "Glaven Driver = orbit\nGroup = nec\nHardware Acceleration = 1\n",
     kEveryModule,
     {.softwareOnly = true, .allowDirect3D = true},
     CardType::Software,
     kEveryModule},
    {"hardware acceleration 0: software",
     "Hardware Acceleration = 0\n",
     kEveryModule,
     {},
     CardType::Software,
     kEveryModule},
    {"hardware acceleration 0 wins over the installed module",
     "Hardware Acceleration = 0\nGlaven Driver = orbit\nGroup = nec\n",
     kEveryModule,
     {},
     CardType::Software,
     kEveryModule},
    {"hardware acceleration 1 keeps the list",
     "Hardware Acceleration = 1\n",
     kEveryModule,
     {},
     CardType::ThreeDfx,
     "orbita,glyda"},
    {"installed PowerVR named in capitals, the list untried",
     "Glaven Driver = orbit\nGroup = NEC\n",
     kEveryModule,
     {},
     CardType::PowerVr,
     "tarsa,glyda"},
    {"an installed Direct3D module needs no option",
     "Glaven Driver = glyd\nGroup = d3d\n",
     "glyda",
     {},
     CardType::Direct3D,
     "tarsa,orbita"},
    {"the installed family gives the type",
     "Glaven Driver = glyd\nGroup = 3Dfx\n",
     "glyda",
     {},
     CardType::ThreeDfx,
     "tarsa,orbita"},
    {"installed module absent: the list",
     "Glaven Driver = orbit\nGroup = nec\n",
     "tarsa",
     {},
     CardType::ThreeDfx,
     "glyda"},
    {"an empty hardware acceleration value: software",
     "Hardware Acceleration =\n",
     kEveryModule,
     {},
     CardType::Software,
     kEveryModule},
    {"an unknown family goes on to the list",
     "Glaven Driver = orbit\nGroup = voodoo\n",
     "tarsa,orbita",
     {},
     CardType::ThreeDfx,
     "orbita"},
    {"a family without a module name goes on to the list",
     "Group = nec\n",
     "tarsa,orbita",
     {},
     CardType::ThreeDfx,
     "orbita"},
    {"an unknown family counts as absent",
     "Glaven Driver = glyd\nGroup = voodoo\n",
     "glyda",
     {},
     CardType::Software,
     ""},
    {"a family without a module name: the list", "Group = d3d\n", "glyda", {}, CardType::Software, ""},
    {"the installed name gets its final a",
     "Glaven Driver = glyda\nGroup = d3d\n",
     "glyda",
     {},
     CardType::Software,
     ""},
    {"a module of the older interface is skipped", "", "tarsa,orbita", {}, CardType::PowerVr, "glyda", "tarsa"},
    {"an installed module of the older interface gives way to the list",
     "Glaven Driver = orbit\nGroup = nec\n",
     "tarsa,orbita",
     {},
     CardType::ThreeDfx,
     "glyda",
     "orbita"},
    {"the driver-name variable does not redirect a chosen name",
     "",
     "tarsa,orbita",
     {},
     CardType::ThreeDfx,
     "glyda",
     "",
     "orbita"},
};

TEST_F(DriverChoice, TakesTheInstalledModuleThenTheListInItsOrder) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        // Each case runs in a child process, so the chosen driver and the environment variables of
        // one do not reach the next. The child leaves through _Exit and hands its verdict over as
        // the exit code. The empty pattern accepts any text on stderr, which is there to explain a
        // failure.
        EXPECT_EXIT(
            {
                platform::setEnvironmentValue(kOlderModulesVariable, c.older);
                if (c.driverNameVariable) {
                    // The variable names another module whose card is present too, so following it
                    // would show as PowerVR instead of 3dfx.
                    platform::setEnvironmentValue("GLAVEN_DRIVERNAME", c.driverNameVariable);
                }
                choose(c.settings, c.present, c.options);
                bool right = R3D_cardtype() == c.card && R3D_ishardware() == (c.card != CardType::Software);
                std::string why = "card " + std::to_string(static_cast<int>(R3D_cardtype())) + " hardware " +
                                  std::to_string(R3D_ishardware());
                std::string list = c.neverAsked;
                for (const char* module : {"tarsa", "orbita", "glyda"}) {
                    // A plain text search is enough, since none of the three names is part of
                    // another. The right card alone does not pass: asking a module on this list
                    // fails the case as well.
                    if (list.find(module) != std::string::npos && wasAsked(module)) {
                        right = false;
                        why += std::string(", ") + module + " was asked";
                    }
                }
                std::fputs(why.c_str(), stderr);
                std::fflush(stderr);
                std::_Exit(right ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << "wanted card " << static_cast<int>(c.card);
    }
}

// Unlike the installed name, the name given here is used as it stands: "orbit" does not become
// "orbita", so it fails even though orbita has its card.
TEST_F(DriverChoice, TriesAModuleByItsVeryName) {
    const struct {
        const char* name;
        const char* module;
        const char* present;
        const char* older;
        // The expected answer of R3D_trydriver, which has to be false both for an absent card and
        // for an older interface.
        bool selected;
    } kCases[] = {
        {"a module that finds its card", "orbita", "orbita", "", true},
        {"a module whose card is absent", "orbita", "tarsa", "", false},
        {"a module of the older interface", "orbita", "orbita", "orbita", false},
        {"no module of that name", "orbit", "orbita,orbit", "", false},
        {"the driver-name variable does not redirect it", "tarsa", "orbita", "", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The driver-name variable is orbita in each case. In the last one only orbita has its
        // card while tarsa is asked for, so a true answer would mean that the variable had taken
        // over.
        EXPECT_EXIT(
            {
                platform::setEnvironmentValue(kPresentModulesVariable, c.present);
                platform::setEnvironmentValue(kOlderModulesVariable, c.older);
                platform::setEnvironmentValue("GLAVEN_DRIVERNAME", "orbita");
                const bool selected = R3D_trydriver(c.module);
                std::fprintf(stderr, "selected %d", selected);
                std::fflush(stderr);
                std::_Exit(selected == c.selected ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The queries

struct QueryCase {
    const char* name;
    const char* settings;
    const char* present;
    RenderOptions options;
    // What the module reports about its card, not what the game should decide; that is usepaltex.
    bool palettised;
    CardType card;
    bool isd3d;
    bool ispowervr;
    bool usepaltex;
    // Also says whether the texture manager must have been enabled, exactly once when true and not
    // at all when false.
    bool dynamic;
};

// The module's report decides usepaltex only for 3dfx and PowerVR. Software answers true and
// Direct3D false whatever is reported, and the cases set the report the other way round to show
// it.
const QueryCase kQueryCases[] = {
    {"software draws palettised textures", "", "", {}, false, CardType::Software, false, false, true, false},
    {"software ignores what no module reports",
     "Hardware Acceleration = 0\n",
     kEveryModule,
     {},
     true,
     CardType::Software,
     false,
     false,
     true,
     false},
    {"3dfx with palettised textures", "", "tarsa", {}, true, CardType::ThreeDfx, false, false, true, false},
    {"3dfx without palettised textures", "", "tarsa", {}, false, CardType::ThreeDfx, false, false, false, false},
    {"PowerVR with palettised textures", "", "orbita", {}, true, CardType::PowerVr, false, true, true, false},
    {"PowerVR without palettised textures", "", "orbita", {}, false, CardType::PowerVr, false, true, false, false},
    {"Direct3D never keeps textures palettised",
     "",
     "glyda",
     {.allowDirect3D = true},
     true,
     CardType::Direct3D,
     true,
     false,
     false,
     true},
    {"an installed Direct3D module",
     "Glaven Driver = glyd\nGroup = D3D\n",
     "glyda",
     {},
     false,
     CardType::Direct3D,
     true,
     false,
     false,
     true},
};

TEST_F(DriverChoice, AnswersTheQueriesForEachCard) {
    for (const QueryCase& c : kQueryCases) {
        SCOPED_TRACE(c.name);
        // All answers are compared in one go, and the text on stderr lists each of them, so a
        // failure shows which one was wrong.
        EXPECT_EXIT(
            {
                choose(c.settings, c.present, c.options, c.palettised);
                const bool enabled =
                    std::count(textureManagerCalls().begin(), textureManagerCalls().end(), "enable") == 1;
                const bool right = R3D_cardtype() == c.card && R3D_isd3d() == c.isd3d &&
                                   R3D_ispowervr() == c.ispowervr && R3D_usepaltex() == c.usepaltex &&
                                   R3D_dynamictextures() == c.dynamic && enabled == c.dynamic;
                std::fprintf(stderr, "card %d isd3d %d ispowervr %d usepaltex %d dynamic %d enabled %d",
                             static_cast<int>(R3D_cardtype()), R3D_isd3d(), R3D_ispowervr(), R3D_usepaltex(),
                             R3D_dynamictextures(), enabled);
                std::fflush(stderr);
                std::_Exit(right ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(DriverChoice, TellsTheTwoNvidiaCardsByTheirWholeName) {
    constexpr struct {
        const char* name;
        const char* settings;
        // The query is a negative one: false means that one of the two names was found.
        bool notNvidia;
    } kCases[] = {
        {"TNT as the installation writes it", "3D Card = NVidia TNT\n", false},
        {"RIVA 128", "3D Card = NVidia RIVA 128\n", false},
        {"small letters count as capitals", "3D Card = nvidia tnt\n", false},
        {"capitals", "3D Card = NVIDIA RIVA 128\n", false},
        {"a longer name is another card", "3D Card = NVidia TNT2\n", true},
        {"the maker alone", "3D Card = NVidia\n", true},
        {"another card", "3D Card = Voodoo Graphics\n", true},
        {"no card named", "", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The card type must be 3dfx in every case, so the answer comes from the 3D Card setting
        // and not from the module that was chosen.
        EXPECT_EXIT(
            {
                choose(c.settings, "tarsa");
                std::fprintf(stderr, "card %d notnvidia %d", static_cast<int>(R3D_cardtype()), R3D_notnvidia());
                std::fflush(stderr);
                std::_Exit(R3D_cardtype() == CardType::ThreeDfx && R3D_notnvidia() == c.notNvidia ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Opening the display through the module

TEST_F(DriverChoice, OpensTheDisplayWithTheBuffersThatTheCardTakes) {
    // The second number of setvideomode is the count of buffers, 3 here whatever the setting says.
    // The flips, syncs and clip of the other cards are missing from this opening.
    const Calls kPowerVr = {"setvideomode 1 3 1", "window 2", "clearwindow"};
    // Only the count of buffers differs between the other cases, so others("2") gives
    // "setvideomode 1 2 1" in the middle of an otherwise fixed list.
    const auto others = [](const char* buffers) {
        return Calls{"pageflip",
                     "sync 0",
                     std::string("setvideomode 1 ") + buffers + " 1",
                     "window 2",
                     "clip 0 0 640 480",
                     "clearwindow",
                     "pageflip",
                     "sync 0"};
    };
    const struct {
        const char* name;
        const char* settings;
        const char* present;
        const char* module;
        // The full opening in its order; one call too many fails the case as much as one missing.
        Calls wanted;
    } kCases[] = {
        {"PowerVR always has three buffers", "Triple Buffer = 0\n", "orbita", "orbita", kPowerVr},
        {"two buffers unless asked for three", "", "tarsa", "tarsa", others("2")},
        {"three buffers when asked", "Triple Buffer = 1\n", "tarsa", "tarsa", others("3")},
        {"any first byte but 0 asks for three", "Triple Buffer = 7\n", "tarsa", "tarsa", others("3")},
        {"0 keeps two", "Triple Buffer = 0\n", "tarsa", "tarsa", others("2")},
        {"an empty value keeps two", "Triple Buffer =\n", "tarsa", "tarsa", others("2")},
        {"Direct3D opens as the 3dfx card does", "Glaven Driver = glyd\nGroup = d3d\nTriple Buffer = 1\n", "glyda",
         "glyda", others("3")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The pointer limits are first set to a small box from 5 to 10, so limits of 0, 0, 640 and
        // 480 afterwards can only come from the opening. For PowerVR they are not looked at.
        EXPECT_EXIT(
            {
                setmouselimits(5, 5, 10, 10);
                choose(c.settings, c.present);
                // Apart from PowerVR's, the opening holds the pointer to the whole display, from its top left corner.
                const MouseLimits limits = getmouselimits();
                const bool pointerHeld = c.wanted == kPowerVr || (limits.minX == 0 && limits.minY == 0 &&
                                                                  limits.maxX == 640 && limits.maxY == 480);
                // Between keeping the about record and the UV test, the display opening and nothing else.
                const Calls& calls = callsOf(c.module);
                const size_t probe = findInOrder(calls, {"about", "treset"});
                Calls opening;
                if (probe != std::string::npos) {
                    // Searches only the calls before the probe's end, for the last "about" there.
                    // With "about" at 1 and 2, three opening calls and "treset" at 6, probe is 7
                    // and about is 2.
                    const size_t about =
                        lastIndexOf(Calls(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(probe)), "about");
                    // The end is one before probe because probe lies just past "treset". In the
                    // example above this takes the calls 3 to 5. When no "treset" was found,
                    // opening stays empty and the case fails.
                    opening.assign(calls.begin() + static_cast<std::ptrdiff_t>(about) + 1,
                                   calls.begin() + static_cast<std::ptrdiff_t>(probe) - 1);
                }
                std::fputs(joined(calls).c_str(), stderr);
                std::fflush(stderr);
                std::_Exit(opening == c.wanted && pointerHeld ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// A module that cannot make its rendering surfaces leaves no display to draw on: the game goes on in software.
TEST_F(DriverChoice, FallsBackToSoftwareWhenTheModuleCannotSetItsMode) {
    constexpr struct {
        const char* name;
        const char* settings;
        const char* present;
        // The module that refuses three buffers. It still accepts two, which is why the first case
        // stays on 3dfx.
        const char* refusing;
        // PowerVR asks for three buffers without any setting, so a refusal leaves it only the
        // software path.
        CardType card;
    } kCases[] = {
        {"two buffers where three are refused", "", "tarsa", "tarsa", CardType::ThreeDfx},
        {"three buffers refused", "Triple Buffer = 1\n", "tarsa", "tarsa", CardType::Software},
        {"three buffers set", "Triple Buffer = 1\n", "tarsa", "", CardType::ThreeDfx},
        {"PowerVR's three buffers refused", "", "orbita", "orbita", CardType::Software},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both queries must agree on the fallback: a Software card type with R3D_ishardware still
        // true would fail.
        EXPECT_EXIT(
            {
                platform::setEnvironmentValue(kNoTripleBufferVariable, c.refusing);
                choose(c.settings, c.present);
                std::fprintf(stderr, "card %d", static_cast<int>(R3D_cardtype()));
                std::fflush(stderr);
                std::_Exit(R3D_cardtype() == c.card && R3D_ishardware() == (c.card != CardType::Software) ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The UV test

TEST_F(DriverChoice, FindsTheSamplingShiftedUnlessHalfTheRowReadsBackAsZero) {
    constexpr struct {
        const char* name;
        // The count of zero pixels that the module is to report for the row of 128, as text
        // because it travels in an environment variable.
        const char* counted;
        // The comparison is for equality and not for a limit: 63 and 65 both count as shifted, and
        // only 64 does not.
        bool shifted;
    } kCases[] = {
        {"none counted", "0", true},   {"one short of half", "63", true}, {"exactly half", "64", false},
        {"one past half", "65", true}, {"every pixel", "128", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The probe runs a second time here, after the start-up has set its render states, and
        // must come to the same answer.
        EXPECT_EXIT(
            {
                platform::setEnvironmentValue(kZeroNibblesVariable, c.counted);
                choose("", "tarsa");
                const bool first = R3D_uvoffset();
                // The probe on its own gives what the start-up kept.
                const bool again = R3D_uvtest();
                std::fprintf(stderr, "uvoffset %d uvtest %d", first, again);
                std::fflush(stderr);
                std::_Exit(first == c.shifted && again == c.shifted ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(DriverChoice, UvTestDrawsAlternateTexelsOnOneQuadAndReadsTheFirstRow) {
    // 64 is half of the row, the one count that means unshifted sampling.
    platform::setEnvironmentValue(kZeroNibblesVariable, "64");
    choose("", "tarsa");
    const Calls& calls = callsOf("tarsa");
    // The states come before the clear and the drawing, and the row is read back only after the
    // flush and the sync, when the quad has been drawn. 4278190080 is 0xFF000000 in decimal. What
    // else is called in between does not matter.
    EXPECT_NE(findInOrder(calls, {"treset", "setstate 2 0", "setstate 7 0", "setstate 10 2", "window 2",
                                  "setstate 3 4278190080", "clearwindow", "talloc 128 128 4 *", "drawquad",
                                  "flushwindow", "sync 0", "window 2", "readrect 0 0 128 1", "treset"}),
              std::string::npos)
        << joined(calls);

    // The manager is reset on both sides of the probe, so the test texture does not stay behind
    // among the game's own.
    const Calls& manager = textureManagerCalls();
    EXPECT_NE(findInOrder(manager, {"reset", "layout", "upload", "bind", "reset"}), std::string::npos)
        << joined(manager);
    // The numbers after the 4 are left open; only the name, the size and the format are fixed.
    EXPECT_TRUE(std::any_of(manager.begin(), manager.end(), [](const std::string& call) {
        return call.starts_with("alloc UV Test 128 128 4 ");
    })) << joined(manager);

    GlavenRecord& record = recordOf("tarsa");
    // Stops the test here when nothing was uploaded, since front() on an empty list is not
    // allowed.
    ASSERT_FALSE(record.uploads.empty());
    std::vector<uint16_t> row(128);
    // Even texels are 1 and odd ones 0, so 64 of the 128 are zero. A row sampled texel for pixel
    // therefore reads back as exactly half zeros, the count that the probe looks for.
    for (size_t x = 0; x < row.size(); x += 2) {
        row[x] = 1;
    }
    EXPECT_EQ(record.uploads.front(), row);

    ASSERT_EQ(record.quads.size(), 1U);
    const std::vector<float>& q = record.quads.front();
    // Each corner is x, y, u, v. The quad is 128 pixels wide and its u runs from 0 to 1 over 128
    // texels, so one pixel falls on one texel.
    constexpr float kCorners[4][4] = {{0, 0, 0, 0}, {128, 0, 1, 0}, {128, 128, 1, 1}, {0, 128, 0, 1}};
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        // The record keeps six floats for a corner: x, y, depth, rhw, u and v. Corner 2 thus
        // starts at index 12.
        const float* v = &q[static_cast<size_t>(corner) * 6];
        EXPECT_EQ(v[0], kCorners[corner][0]);
        EXPECT_EQ(v[1], kCorners[corner][1]);
        // The bits are compared so that the value must be exact. This one is 1 - 1/65536, just
        // short of 1.
        EXPECT_EQ(std::bit_cast<uint32_t>(v[2]), 0x3F7FFF00U);
        // This is 1/65535 rounded to a float, a very small rhw.
        EXPECT_EQ(std::bit_cast<uint32_t>(v[3]), 0x37800080U);
        EXPECT_EQ(v[4], kCorners[corner][2]);
        EXPECT_EQ(v[5], kCorners[corner][3]);
        // Colours and speculars are kept in lists of their own beside the six floats, with one
        // entry for each corner.
        EXPECT_EQ(record.quadColours[static_cast<size_t>(corner)], 0xFFFFFFFFU);
        EXPECT_EQ(record.quadSpeculars[static_cast<size_t>(corner)], 0U);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// First render states, the 3dfx environment, shutdown

TEST_F(DriverChoice, SetsTheFirstRenderStatesForEachCard) {
    // These are looked for only after the probe's last read, because the probe itself sets state 7
    // to 0 and the value that has to remain is 1.
    const Calls kCommon = {"setstate 6 1", "setstate 7 1", "setstate 201 2", "setstate 13 1", "setstate 17 1"};
    const struct {
        const char* name;
        const char* present;
        const char* module;
        RenderOptions options;
        // Whether a flushwindow follows the last "setstate 17 1". It is looked for before
        // R3D_initstates is called a second time.
        bool flushes;
        // The PowerVR and Direct3D cases ask for gamma 1.5 as well, so -1 shows that the option
        // was held back and not merely left out.
        int64_t gammaBits;  // -1: the gamma state is never set
    } kCases[] = {
        {"3dfx passes the gamma on", "tarsa", "tarsa", {}, false, kGammaBits},
        {"3dfx with GAMMA 1.5", "tarsa", "tarsa", {.gamma = 1.5f}, false, kGammaOneAndAHalf},
        {"PowerVR", "orbita", "orbita", {.gamma = 1.5f}, false, -1},
        {"Direct3D flushes after them", "glyda", "glyda", {.allowDirect3D = true, .gamma = 1.5f}, true, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The list of calls is live, so its size before the second R3D_initstates marks where the
        // repeated states must start. States 2 and 10 have to end at 0 and 2, the values that the
        // probe also uses.
        EXPECT_EXIT(
            {
                choose("", c.present, c.options);
                const Calls& calls = callsOf(c.module);
                const size_t probeEnd = lastIndexOf(calls, "readrect 0 0 128 1");
                bool right =
                    probeEnd != std::string::npos && findInOrder(calls, kCommon, probeEnd) != std::string::npos;
                right = right && lastState(calls, 2) == 0 && lastState(calls, 10) == 2;
                right = right && lastState(calls, 101) == c.gammaBits;
                const size_t last = lastIndexOf(calls, "setstate 17 1");
                const bool flushed =
                    last != std::string::npos && std::find(calls.begin() + static_cast<std::ptrdiff_t>(last),
                                                           calls.end(), "flushwindow") != calls.end();
                right = right && flushed == c.flushes;
                // The match's load phase asks for them again.
                const size_t before = calls.size();
                R3D_initstates();
                right = right && findInOrder(calls, kCommon, before) != std::string::npos;
                std::fputs(joined(calls).c_str(), stderr);
                std::fflush(stderr);
                std::_Exit(right ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(DriverChoice, GivesTheThreeDfxLibraryTheGammaInItsEnvironment) {
    // All eight must carry the same text, so one gamma value serves the three colours and the
    // common one under both prefixes.
    constexpr const char* kGammaVariables[] = {"SST_RGAMMA",   "SST_GGAMMA",   "SST_BGAMMA",   "SST_GAMMA",
                                               "SSTV2_RGAMMA", "SSTV2_GGAMMA", "SSTV2_BGAMMA", "SSTV2_GAMMA"};
    // The gamma is written with six decimals, so 1.5 becomes "1.500000". The case with orbita
    // shows that the installed family decides and not the module: named as 3dfx, it gets the
    // variables too.
    const struct {
        const char* name;
        const char* settings;
        const char* present;
        RenderOptions options;
        const char* gamma;      // null: the values there before stay
        const char* slideTest;  // likewise
    } kCases[] = {
        {"GAMMA 1.5", "", "tarsa", {.gamma = 1.5f}, "1.500000", "0"},
        {"the default gamma", "", "tarsa", {}, "1.200000", "0"},
        {"the installed 3dfx family",
         "Glaven Driver = orbit\nGroup = 3dfx\n",
         "orbita",
         {.gamma = 0.75f},
         "0.750000",
         "0"},
        {"not for PowerVR", "", "orbita", {.gamma = 1.5f}, nullptr, nullptr},
        {"not on the software path", "", "", {.gamma = 1.5f}, nullptr, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                for (const char* variable : kGammaVariables) {
                    // A value that no case asks for, so an untouched variable can be told from one
                    // that was set to the default gamma.
                    platform::setEnvironmentValue(variable, "9.9");
                }
                platform::setEnvironmentValue("SST_SLIDETECT", "1");
                choose(c.settings, c.present, c.options);
                bool right = true;
                for (const char* variable : kGammaVariables) {
                    // The result may hold nothing. Such a variable compares unequal to any text
                    // below and fails the case.
                    const auto value = platform::environmentValue(variable);
                    std::fprintf(stderr, "%s=%s ", variable, value ? value->c_str() : "(none)");
                    right = right && value == std::string(c.gamma ? c.gamma : "9.9");
                }
                right = right &&
                        platform::environmentValue("SST_SLIDETECT") == std::string(c.slideTest ? c.slideTest : "1");
                std::fflush(stderr);
                std::_Exit(right ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(DriverChoice, BlanksEachBufferThreeTimesAtShutdown) {
    choose("", "tarsa");
    // The choice has already cleared and flipped while opening the display; counting from here
    // leaves those calls out.
    const size_t before = callsOf("tarsa").size();
    R3D_blankbuffers();
    Calls blanking;
    const Calls& calls = callsOf("tarsa");
    for (size_t i = before; i < calls.size(); ++i) {
        // Only these four kinds of call are compared. Syncs or states between them do not disturb
        // the result.
        if (calls[i].starts_with("window") || calls[i] == "clearwindow" || calls[i] == "flushwindow" ||
            calls[i] == "pageflip") {
            blanking.push_back(calls[i]);
        }
    }
    // The flip follows the clear and the flush, so the next round has another buffer to clear.
    const Calls once = {"window 2", "clearwindow", "flushwindow", "pageflip"};
    Calls wanted;
    // Three rounds of four calls make twelve, in strict order.
    for (int i = 0; i < 3; ++i) {
        wanted.insert(wanted.end(), once.begin(), once.end());
    }
    EXPECT_EQ(blanking, wanted);
}

TEST_F(DriverChoice, SoftwarePathSendsNoStatesAndBlanksNothing) {
    choose("", "");
    // Both calls must do nothing on this path, though nobody checks for hardware before making
    // them.
    R3D_initstates();
    R3D_blankbuffers();
    for (const char* module : {"tarsa", "orbita", "glyda"}) {
        SCOPED_TRACE(module);
        for (const std::string& call : callsOf(module)) {
            // Being asked for the card is allowed, and so are a few states and a restore. None of
            // the first render states, which are 6, 7, 201, 13 and 17, begins with an allowed
            // number, so any of them fails here, as do clears and flips.
            EXPECT_TRUE(call == "is" || call == "about" || call.starts_with("setstate 31") ||
                        call.starts_with("setstate 19") || call.starts_with("setstate 18") ||
                        call.starts_with("setstate 25") || call == "restore")
                << call;
        }
    }
}

// One request goes two ways: with Direct3D the name "kit" is passed on, with the other cards it is
// dropped. In the wanted text 4 stands for Rgb565, 0 for no ClutFormat, and 1 is the last
// argument.
TEST_F(DriverChoice, AllocatesTexturesThroughTheManagerThatTheCardUses) {
    const struct {
        const char* name;
        const char* present;
        RenderOptions options;
        const char* wanted;
    } kCases[] = {
        {"Direct3D reserves from the dynamic textures", "glyda", {.allowDirect3D = true}, "alloc kit 64 32 4 0 1"},
        {"3dfx creates plain textures", "tarsa", {}, "create 64 32 4 0 1"},
        {"PowerVR creates plain textures", "orbita", {}, "create 64 32 4 0 1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The manager's calls are emptied after the choice, because the UV test has used it by
        // then. Comparing with a list of one also proves that the request makes a single call.
        EXPECT_EXIT(
            {
                choose("", c.present, c.options);
                textureManagerCalls().clear();
                DriverTexture* texture = R3D_alloctexture("kit", 64, 32, PixelFormatCode::Rgb565, ClutFormat::None, 1);
                std::fputs(joined(textureManagerCalls()).c_str(), stderr);
                std::fflush(stderr);
                std::_Exit(texture && textureManagerCalls() == Calls{c.wanted} ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace
