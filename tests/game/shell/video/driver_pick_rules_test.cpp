// Which 3D module the game picks from the installation's settings, its built-in list and the command line, and what
// it then asks of the module. The choice is made once a run, so each row is a case, and a process, of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "game/shell/video/fog.h"
#include "game/shell/video/render_path.h"
#include "platform/module.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "tests/game/shell/video/recording_glaven.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

namespace {

// The names as recordOf takes them, without folder or ending. DriverPick goes through the whole
// list for every case, so it also notices a second module that was opened beside the chosen one.
const char* const kModules[] = {"tarsa", "orbita", "glyda"};

// Loads the module by its path, as in "glaven/tarsa.so", and calls its GLAVEN_testrecord entry to
// get the record of its calls. The result is null when the module does not load or has no such
// entry, so callers test it before use.
GlavenRecord* recordOf(std::string_view module) {
    platform::Module* loaded = platform::loadModule("glaven/" + std::string(module) + ".so");
    if (!loaded) return nullptr;
    // The cast is unchecked: the entry in the recording module has to be a function without
    // parameters that returns a GlavenRecord pointer.
    auto* entry = reinterpret_cast<GlavenRecord* (*)()>(platform::findEntry(loaded, "GLAVEN_testrecord"));
    return entry ? entry() : nullptr;
}

// Compares whole entries, so only a call recorded as exactly "is" counts. A module without a
// record counts as not asked.
bool wasAsked(std::string_view module) {
    const GlavenRecord* record = recordOf(module);
    return record && std::ranges::count(record->calls, "is") > 0;
}

struct ChoiceCase {
    const char* name;
    // This is the entire text of the file, so each line brings its own newline and "" stands for
    // an empty file.
    const char* settings;  // lines of vant31.ini
    const char* present;   // modules that find their hardware
    RenderOptions options;
    CardType card;
    const char* chosen;  // the module in use, or "" on the software path
    // Modules that must not even be queried. One that may be queried and turned down is simply
    // left out, as in the rows that end in software after trying the list.
    std::vector<const char*> notAsked;
};

// The settings rows write "orbit" for the module orbita and "glyd" for glyda. An accepted
// installed choice is tried before the list: with "orbit" and "NEC", orbita is opened and tarsa is
// never asked, although tarsa is present and comes first in the list.
const ChoiceCase kChoiceCases[] = {
    {"with nothing installed the list starts with the 3dfx module",
     "",
     "tarsa,orbita,glyda",
     {},
     CardType::ThreeDfx,
     "tarsa",
     {"orbita", "glyda"}},
    {"the list goes on to the PowerVR module", "", "orbita,glyda", {}, CardType::PowerVr, "orbita", {"glyda"}},
    {"the built-in Direct3D module is used only on request", "", "glyda", {}, CardType::Software, "", {}},
    {"and on request it is used", "", "glyda", {.allowDirect3D = true}, CardType::Direct3D, "glyda", {}},
    {"nothing present runs in software", "", "", {.allowDirect3D = true}, CardType::Software, "", {}},
    {"no 3D on the command line wins over the settings",
     "Glaven Driver = orbit\nGroup = nec\n",
     "tarsa,orbita,glyda",
     {.softwareOnly = true, .allowDirect3D = true},
     CardType::Software,
     "",
     {"tarsa", "orbita", "glyda"}},
    // Switches are numbers in the settings file ("0 always draws in software", as the shipped file says), so "= 0"
    // and "= 1" are rows of the older driver choice table; a value that is there but empty has a first byte of 0.
    {"acceleration switched off by an empty value",
     "Hardware Acceleration =\n",
     "tarsa",
     {},
     CardType::Software,
     "",
     {"tarsa", "orbita", "glyda"}},
    {"the installed family in capitals picks its module first",
     "Glaven Driver = orbit\nGroup = NEC\n",
     "tarsa,orbita,glyda",
     {},
     CardType::PowerVr,
     "orbita",
     {"tarsa", "glyda"}},
    {"an installed Direct3D module needs no option",
     "Glaven Driver = glyd\nGroup = d3d\n",
     "tarsa,glyda",
     {},
     CardType::Direct3D,
     "glyda",
     {"tarsa", "orbita"}},
    {"the installed family gives the type, whatever the module",
     "Glaven Driver = glyd\nGroup = 3DFX\n",
     "glyda",
     {},
     CardType::ThreeDfx,
     "glyda",
     {"tarsa", "orbita"}},
    {"an unknown family counts as no installed choice",
     "Glaven Driver = orbit\nGroup = voodoo\n",
     "tarsa,orbita",
     {},
     CardType::ThreeDfx,
     "tarsa",
     {"orbita"}},
    {"a family without a module name counts as none",
     "Group = nec\n",
     "tarsa,orbita",
     {},
     CardType::ThreeDfx,
     "tarsa",
     {"orbita"}},
    {"an installed module that is absent falls back to the list",
     "Glaven Driver = orbit\nGroup = nec\n",
     "glyda",
     {.allowDirect3D = true},
     CardType::Direct3D,
     "glyda",
     {}},
};

class DriverPick : public testing::TestWithParam<ChoiceCase> {
protected:
    // The order matters: the folder, the variable and the settings file have to be in place before
    // the settings are loaded, and the settings before the driver is chosen, because the choice
    // draws on all of them.
    void choose(const ChoiceCase& c) {
        platform::setProgramFolder(RECORDING_MODULES_FOLDER);
        platform::setEnvironmentValue(kPresentModulesVariable, c.present);
        // One string object supplies both iterators below, and its end leaves out the terminating
        // zero, which therefore never reaches the file.
        const std::string text = c.settings;
        // Written even when the text is empty, so that the case reads its own settings and not the
        // content of an earlier file.
        writeFileBytes(std::string(platform::kSettingsFileName), Bytes(text.begin(), text.end()));
        platform::loadSettings();
        R3D_choosedriver(c.options);
    }
    // Constructed with the fixture, so it exists before choose() runs, and it is destroyed only
    // after the test body has ended.
    StartedLibrary library;
};

// Checks the answers of the R3D functions first and then the modules' records. Reading a record
// loads the module itself, so that has to wait until the choice has been made.
TEST_P(DriverPick, TakesTheModuleThatTheSettingsTheListAndTheOptionsAllow) {
    const ChoiceCase& c = GetParam();
    choose(c);
    EXPECT_EQ(R3D_cardtype(), c.card);
    EXPECT_EQ(R3D_ishardware(), c.card != CardType::Software);
    EXPECT_EQ(R3D_isd3d(), c.card == CardType::Direct3D);
    EXPECT_EQ(R3D_ispowervr(), c.card == CardType::PowerVr);
    EXPECT_EQ(R3D_dynamictextures(), c.card == CardType::Direct3D);
    for (const char* module : c.notAsked) EXPECT_FALSE(wasAsked(module)) << module << " was tried";
    for (const char* module : kModules) {
        const GlavenRecord* record = recordOf(module);
        // An entry "window 2" is the mark of a module whose display was opened. A module that
        // gives no record counts as not opened.
        const bool opened = record && std::ranges::count(record->calls, "window 2") > 0;
        // Demands the mark from the chosen module and its absence from the other two. With chosen
        // "" no name matches, so all three must be unopened.
        EXPECT_EQ(opened, std::string_view(c.chosen) == module) << module;
    }
    // On a hardware path the answer can depend on the module, which PalettisedTextures covers with
    // rows of its own.
    if (c.card == CardType::Software) {
        EXPECT_TRUE(R3D_usepaltex()) << "the software path keeps 8-bit textures";
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, DriverPick, testing::ValuesIn(kChoiceCases),
                         [](const testing::TestParamInfo<ChoiceCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "and on request it is used" becomes
                             // "and_on_request_it_is_used". Names must still differ after the
                             // replacement, because duplicates are rejected.
                             std::ranges::replace_if(
                                 name, [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// After the choice, a card's display is opened and its first states set, in this order.
struct OpeningCase {
    const char* name;
    const char* settings;
    const char* module;
    RenderOptions options;
    std::vector<std::string> opening;    // from the first "setvideomode" on, before the sampling test
    std::vector<std::string> lastCalls;  // the first render states
};

// The second number of "setvideomode" is the buffer count: 3 for PowerVR or when triple buffering
// is on, otherwise 2. In the gamma row, 1069547520 is 0x3FC00000, the bit pattern of 1.5f read as
// an integer.
const OpeningCase kOpeningCases[] = {
    {"PowerVR opens with three buffers and no flips",
     "",
     "orbita",
     {},
     {"setvideomode 1 3 1", "window 2", "clearwindow"},
     {"setstate 6 1", "setstate 7 1", "setstate 201 2", "setstate 2 0", "setstate 10 2", "setstate 13 1",
      "setstate 17 1"}},
    {"a card with two buffers",
     "",
     "tarsa",
     {.gamma = 1.5f},
     {"setvideomode 1 2 1", "window 2", "clip 0 0 640 480", "clearwindow", "pageflip", "sync 0"},
     {"setstate 6 1", "setstate 7 1", "setstate 201 2", "setstate 2 0", "setstate 10 2", "setstate 13 1",
      "setstate 17 1", "setstate 101 1069547520"}},
    {"triple buffering asked for",
     "Triple Buffer = 1\n",
     "glyda",
     {.allowDirect3D = true},
     {"setvideomode 1 3 1", "window 2", "clip 0 0 640 480", "clearwindow", "pageflip", "sync 0"},
     {"setstate 6 1", "setstate 7 1", "setstate 201 2", "setstate 2 0", "setstate 10 2", "setstate 13 1",
      "setstate 17 1", "flushwindow"}},
    {"an empty triple-buffer value is two buffers",
     "Triple Buffer =\n",
     "glyda",
     {.allowDirect3D = true},
     {"setvideomode 1 2 1", "window 2", "clip 0 0 640 480", "clearwindow", "pageflip", "sync 0"},
     {"setstate 6 1", "setstate 7 1", "setstate 201 2", "setstate 2 0", "setstate 10 2", "setstate 13 1",
      "setstate 17 1", "flushwindow"}},
};

class DriverOpening : public testing::TestWithParam<OpeningCase> {
protected:
    StartedLibrary library;
};

TEST_P(DriverOpening, OpensTheDisplayAndSetsTheFirstStatesInOrder) {
    const OpeningCase& c = GetParam();
    platform::setProgramFolder(RECORDING_MODULES_FOLDER);
    platform::setEnvironmentValue(kPresentModulesVariable, c.module);
    const std::string text = c.settings;
    writeFileBytes(std::string(platform::kSettingsFileName), Bytes(text.begin(), text.end()));
    platform::loadSettings();
    R3D_choosedriver(c.options);
    const GlavenRecord* record = recordOf(c.module);
    // Ends the case here, since the next line dereferences the record.
    ASSERT_NE(record, nullptr);
    const auto& calls = record->calls;
    // The display mode is first selected through the driver; the opening proper follows it.
    std::vector<std::string> expected = c.opening;
    // Every module but orbita must also show a flip and a sync directly before the opening, so for
    // tarsa the sequence starts "pageflip", "sync 0", "setvideomode 1 2 1". The comparison goes
    // through string_view because c.module is a bare pointer.
    if (std::string_view(c.module) != "orbita") expected.insert(expected.begin(), {"pageflip", "sync 0"});
    // The search wants one unbroken run: other calls may come before or after it, but one in
    // between makes the case fail. An empty result means that the run was not found.
    EXPECT_FALSE(std::ranges::search(calls, expected).empty()) << testing::PrintToString(calls);
    // Guards the subtraction below, which would otherwise reach before the start of a shorter
    // list.
    ASSERT_GE(calls.size(), c.lastCalls.size());
    // Compares the tail of the list, 7 entries for orbita and 8 for the other rows, so nothing may
    // be sent after the first states.
    EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<ptrdiff_t>(c.lastCalls.size()), calls.end()),
              c.lastCalls);
}

INSTANTIATE_TEST_SUITE_P(Cards, DriverOpening, testing::ValuesIn(kOpeningCases),
                         [](const testing::TestParamInfo<OpeningCase>& info) {
                             std::string name = info.param.name;
                             std::ranges::replace_if(
                                 name, [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// Fog switches by card: what each of on and off sends, and nothing before the fog is set.
struct FogCase {
    const char* module;
    RenderOptions options;
    // The complete list in order, not a selection: an additional call on switching off fails the
    // case.
    std::vector<std::string> offCalls;
    bool onSendsStates;
};
const FogCase kFogCases[] = {
    {"tarsa", {}, {"setstate 105 0", "setstate 21 0"}, true},
    {"orbita", {}, {"setstate 21 0"}, false},
    {"glyda", {.allowDirect3D = true}, {"setstate 21 0"}, true},
};

class FogSwitching : public testing::TestWithParam<FogCase> {
protected:
    StartedLibrary library;
};

// Each row makes one module present, so the choice can only fall on that one; glyda also needs its
// option because the settings are empty.
TEST_P(FogSwitching, SendsEachCardItsOwnStates) {
    const FogCase& c = GetParam();
    platform::setProgramFolder(RECORDING_MODULES_FOLDER);
    platform::setEnvironmentValue(kPresentModulesVariable, c.module);
    writeFileBytes(std::string(platform::kSettingsFileName), Bytes{});
    platform::loadSettings();
    R3D_choosedriver(c.options);
    GlavenRecord* record = recordOf(c.module);
    ASSERT_NE(record, nullptr);
    // Empties the module's own list through the pointer, so that whatever is found later comes
    // from the fog calls and not from the opening.
    record->calls.clear();
    R3D_fogon();
    R3D_fogoff();
    EXPECT_TRUE(record->calls.empty()) << "no fog has been set";

    // Setting the fog also switches it on: the states are expected here without a call to
    // R3D_fogon.
    R3D_setfog(10, 200, 0x80112233);
    // A copy, because the list itself is cleared again before fog goes off.
    const std::vector<std::string> on = record->calls;
    if (c.onSendsStates) {
        ASSERT_EQ(on.size(), 3u);
        EXPECT_EQ(on[0], "setstate 21 1");
        // The colour is recorded as an unsigned decimal number, here "setstate 15 2148606515".
        EXPECT_EQ(on[1], "setstate 15 " + std::to_string(0x80112233u));
        // Only the start is compared, since the value is the address of the fog table and not a
        // fixed number. The table's content is tested in fog_and_slots_test.cpp.
        EXPECT_TRUE(on[2].starts_with("setstate 105 "));
    } else {
        EXPECT_TRUE(on.empty());
    }
    record->calls.clear();
    R3D_fogoff();
    EXPECT_EQ(record->calls, c.offCalls);
}

INSTANTIATE_TEST_SUITE_P(Cards, FogSwitching, testing::ValuesIn(kFogCases),
                         [](const testing::TestParamInfo<FogCase>& info) { return std::string(info.param.module); });

// The card's name tells the two NVidia cards apart by their whole text, in any case.
struct CardNameCase {
    // Goes to GoogleTest unchanged, so it is written with underscores from the start.
    const char* name;
    const char* settings;
    bool notNvidia;
};
// "NVidia TNT2" contains the whole of an accepted name and still counts as another card, so a
// comparison by prefix would fail here. A missing entry also gives true.
const CardNameCase kCardNameCases[] = {
    {"TNT_in_small_letters", "3D Card = nvidia tnt\n", false},
    {"RIVA_128", "3D Card = NVidia RIVA 128\n", false},
    {"a_longer_name", "3D Card = NVidia TNT2\n", true},
    {"no_name", "", true},
};

class CardName : public testing::TestWithParam<CardNameCase> {
protected:
    StartedLibrary library;
};

TEST_P(CardName, TellsTheTwoNvidiaCards) {
    const CardNameCase& c = GetParam();
    platform::setProgramFolder(RECORDING_MODULES_FOLDER);
    platform::setEnvironmentValue(kPresentModulesVariable, "tarsa");
    const std::string text = c.settings;
    writeFileBytes(std::string(platform::kSettingsFileName), Bytes(text.begin(), text.end()));
    platform::loadSettings();
    R3D_choosedriver({});
    // The card's name is judged only on a hardware path, so the case stops if tarsa was not
    // picked.
    ASSERT_TRUE(R3D_ishardware());
    EXPECT_EQ(R3D_notnvidia(), c.notNvidia);
}

INSTANTIATE_TEST_SUITE_P(Names, CardName, testing::ValuesIn(kCardNameCases),
                         [](const testing::TestParamInfo<CardNameCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Whether textures may stay 8-bit: never on Direct3D, always in software, else as the module says.
struct PaletteCase {
    const char* name;
    const char* module;
    RenderOptions options;
    // Text for the environment variable: "1" makes the module take 8-bit textures, "0" makes it
    // refuse them.
    const char* palettised;
    bool keeps8Bit;
};
// The first and last rows set the variable against the expected result: glyda offers 8-bit
// textures and is overruled, while software keeps them despite "0".
const PaletteCase kPaletteCases[] = {
    {"Direct3D_even_when_its_module_takes_them", "glyda", {.allowDirect3D = true}, "1", false},
    {"3dfx_when_its_module_takes_them", "tarsa", {}, "1", true},
    {"3dfx_when_its_module_does_not", "tarsa", {}, "0", false},
    {"PowerVR_when_its_module_takes_them", "orbita", {}, "1", true},
    {"PowerVR_when_its_module_does_not", "orbita", {}, "0", false},
    {"software_always", "", {}, "0", true},
};

class PalettisedTextures : public testing::TestWithParam<PaletteCase> {
protected:
    StartedLibrary library;
};

TEST_P(PalettisedTextures, StayEightBitOnlyWhereTheCardTakesThem) {
    const PaletteCase& c = GetParam();
    platform::setProgramFolder(RECORDING_MODULES_FOLDER);
    platform::setEnvironmentValue(kPresentModulesVariable, c.module);
    // Set before the choice, as with the list of present modules, so that the module finds it when
    // it is loaded and asked.
    platform::setEnvironmentValue(kPalettisedVariable, c.palettised);
    writeFileBytes(std::string(platform::kSettingsFileName), Bytes{});
    platform::loadSettings();
    R3D_choosedriver(c.options);
    // Looks at the first character: it is zero only for the empty name, which stands for the
    // software row.
    EXPECT_EQ(R3D_ishardware(), *c.module != 0);
    EXPECT_EQ(R3D_usepaltex(), c.keeps8Bit);
}

INSTANTIATE_TEST_SUITE_P(Cards, PalettisedTextures, testing::ValuesIn(kPaletteCases),
                         [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

}  // namespace
