// The program's side of a 3D driver module: loading and binding it, the slots that keep modules, the render-state
// cache, the choice of a display mode from the module's table, and the hooks through which the 2D display runs on the
// module. The recording module stands in for a real one; every expected value is worked out from the rules by hand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_display.h"
#include "lib/win/gfx/display.h"
#include "platform/process.h"
#include "tests/lib/glavn/recorded_driver.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// The environment variable that selectdriver reads: once set, it takes the place of the name asked
// for, unless that name starts with an exclamation mark.
constexpr std::string_view kVariable = "GLAVEN_DRIVERNAME";

// The library's memory, with the row space that a display size reserves in it given back before the memory goes:
// left reserved, the next case's display size would empty a run list that lives in freed memory.
struct LibraryWithRowSpace : StartedLibrary {
    // This body runs before the destructor of StartedLibrary, so the row space is given back while
    // the memory it lies in still exists.
    ~LibraryWithRowSpace() { freerow(); }
};

// Every case starts with the recording module open and bound, and with slot 1 current. Cases
// change what the module reports through record.about and read back what it was handed from
// record.
class DriverHostRules : public RecordedDriver {
protected:
    // The game's display settings and size as a program starts with them, whatever an earlier case set.
    void SetUp() override {
        graphicssettings = {};
        displaysize = {};
        RecordedDriver::SetUp();
    }

    // The values that the module was handed for a state, in order.
    std::vector<DriverStateValue> sent(DriverStateId id) const {
        // A state that the module was never handed gives an empty list, so a comparison with
        // expected values fails plainly instead of reading past the map's end.
        const auto found = record.states.find(id);
        return found == record.states.end() ? std::vector<DriverStateValue>{} : found->second;
    }

    // Opens the recording module again under its short name, which only loads with "a" appended.
    bool reopen() { return GLAVEN_opendll("recording"); }
};

TEST_F(DriverHostRules, BindingTellsTheModuleTheInterfaceVersion) {
    // Exactly one value is expected: the version is handed over once for the single opening done
    // in the set-up.
    EXPECT_EQ(sent(DriverStateId::InterfaceVersion), std::vector<DriverStateValue>{104});
    EXPECT_NE(glaven.about, nullptr);
    EXPECT_NE(glaven.setstate, nullptr);
    EXPECT_EQ(glaven.idle, nullptr) << "the idle entry is reached through a state, never bound";
}

TEST_F(DriverHostRules, OnlyInterfaceVersionOneHundredAndFourIsAccepted) {
    constexpr struct {
        const char* name;
        int32_t version;
        bool accepted;
    } kCases[] = {
        {"one below", 103, false},
        {"the program's own", 104, true},
        {"one above", 105, false},
        {"none given", 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The version is read when the module is opened, so each row changes it first and then
        // opens the module again.
        record.about.version = c.version;
        // The mismatch message goes to standard output and not through the library's reports, so
        // it is captured there. An accepted version must print nothing at all.
        testing::internal::CaptureStdout();
        EXPECT_EQ(reopen(), c.accepted);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed,
                  c.accepted ? std::string()
                             : "GLAVEN_opendll - DRIVER VERSION MISMATCH.\nLIBRARY WANTS 104. YOUR MODULE IS " +
                                   std::to_string(c.version) + ".\nUSING 103 WILL WORK EXCEPT FOR ABOUTDISPLAYMODES\n");
        // A false answer therefore does not mean that the entry points are empty. A caller that
        // wants no module after a refusal has to close it.
        EXPECT_NE(glaven.about, nullptr) << "a module of another version stays loaded and bound";
    }
}

TEST_F(DriverHostRules, AModuleThatCannotBeFoundUnderEitherNameIsRefused) {
    EXPECT_FALSE(GLAVEN_opendll("nosuchdriver"));
    EXPECT_TRUE(GLAVEN_opendll("recording")) << "the name with \"a\" appended";
    EXPECT_TRUE(GLAVEN_opendll("recordinga")) << "the name as given";
}

TEST_F(DriverHostRules, TheFamilyFlagFollowsTheIdentityOfEachModuleOpened) {
    // The order of the rows matters: matching and other identities alternate, so a flag that was
    // only ever set, and never cleared by a later module, would fail in the second row.
    constexpr struct {
        const char* name;
        uint32_t identity;
        bool family;
    } kCases[] = {
        {"the first identity of the family", driverIdentity("3DFX"), true},
        {"another identity clears it again", driverIdentity("PVR1"), false},
        {"the second identity of the family", driverIdentity("3DF2"), true},
        {"a near miss", driverIdentity("3DF3"), false},
        {"the first identity again", driverIdentity("3DFX"), true},
        {"the letters in small case", driverIdentity("3dfx"), false},
        {"the letters the other way round", driverIdentity("XFD3"), false},
        {"no identity", 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Changing the identity alone does nothing to the flag; it is worked out again when the
        // module is opened.
        record.about.identity = c.identity;
        EXPECT_TRUE(reopen());
        EXPECT_EQ(is3dfxdriver(), c.family);
    }
}

TEST_F(DriverHostRules, TheVariableNamesTheModuleUnlessTheNameInsists) {
    // Without the leading mark the variable wins, for better or worse: asking for a good name
    // fails in the first row, and asking for a missing one succeeds in the second. With the mark
    // the variable is passed over, and the mark itself is not part of the name looked for.
    constexpr struct {
        const char* name;
        const char* variable;
        const char* asked;
        bool loaded;
    } kCases[] = {
        {"the variable replaces a good name by a missing one", "nosuchdriver", "recording", false},
        {"the variable replaces a missing name by a good one", "recording", "nosuchdriver", true},
        {"an insisting good name ignores the variable", "nosuchdriver", "!recording", true},
        {"an insisting missing name ignores a good variable", "recording", "!nosuchdriver", false},
        {"an insisting full name", "nosuchdriver", "!recordinga", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        platform::setEnvironmentValue(kVariable, c.variable);
        EXPECT_EQ(selectdriver(c.asked), c.loaded);
        // The module bound by the row before must be gone even when the new one fails to load. The
        // fourth row shows this: the third left a module bound, yet the entry points are empty
        // after the failure.
        EXPECT_EQ(glaven.about != nullptr, c.loaded) << "the module in use before was closed first";
    }
    // An empty value is still a set one, and would name a module called "" for every later case.
    unsetenv(std::string(kVariable).c_str());
}

TEST_F(DriverHostRules, SelectingADriverMovesOnlyFromSlotZero) {
    EXPECT_EQ(getdriverslot(), 1) << "slot 0 became 1, with no module loaded to close";
    // Storing copies the bound entry points into slot 3 but leaves slot 1 current; only the select
    // that follows makes slot 3 the current one.
    storedriverslot(3);
    selectdriverslot(3);
    EXPECT_TRUE(selectdriver("recording"));
    // Slot 3 stays as it is; then closing the loaded module selects slot 0, and empties slot 3.
    EXPECT_EQ(getdriverslot(), 0);
    // The order inside selectdriver shows here: the old module is closed first, which moves to
    // slot 0, and the new one is bound after that, so slot 0 is current and yet the entry points
    // are filled.
    EXPECT_NE(glaven.about, nullptr) << "the new module is bound";
    selectdriverslot(3);
    EXPECT_EQ(glaven.about, nullptr);
}

TEST_F(DriverHostRules, ClosingEmptiesTheCurrentSlotAndLeavesOthers) {
    // A second copy of the entry points is kept in slot 5 while slot 1 stays current, so that
    // closing can be seen to empty the one and spare the other.
    storedriverslot(5);
    closedriver();
    EXPECT_EQ(getdriverslot(), 0);
    EXPECT_EQ(glaven.about, nullptr);
    EXPECT_EQ(glaven.setstate, nullptr);
    // Selecting a slot replaces the bound entry points by that slot's copy, so an empty slot
    // unbinds the module just as closing does.
    selectdriverslot(1);
    EXPECT_EQ(glaven.about, nullptr) << "the slot that was current holds the empty entry points";
    selectdriverslot(5);
    EXPECT_NE(glaven.about, nullptr) << "another slot keeps its copy";
    EXPECT_EQ(getdriverslot(), 5);
}

// Reading: a store of a number outside the slots goes to slot 0, yet slot 0 stays empty; so such a store keeps nothing,
// and selecting slot 0 binds no module.
TEST_F(DriverHostRules, ThereAreEightSlotsAndAnyOtherNumberMeansSlotZero) {
    EXPECT_EQ(countdriverslots(), 8);
    // The good store comes before the two bad ones, so the rows for slot 7 also show that a number
    // out of range does not spill over into the last slot.
    storedriverslot(7);
    storedriverslot(8);
    storedriverslot(-1);
    // The rows share their state. Slot 7 is selected, left for slot 0 by way of 8, and selected
    // again, which shows that leaving a slot does not lose what it holds.
    constexpr struct {
        const char* name;
        int32_t slot;
        int32_t current;
        bool bound;
    } kCases[] = {
        {"the last slot", 7, 7, true},     {"one past the last", 8, 0, false}, {"a slot kept before", 7, 7, true},
        {"below the first", -1, 0, false}, {"far out", 100, 0, false},         {"slot 0 kept nothing", 0, 0, false},
        {"an empty slot", 6, 6, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        selectdriverslot(c.slot);
        EXPECT_EQ(getdriverslot(), c.current);
        EXPECT_EQ(glaven.about != nullptr, c.bound);
    }
}

// The cache's values outlast every module closed and opened (they start as nothing passed only when the program does),
// so each case of the cache runs in a program that has not passed a state through it yet.
TEST_F(DriverHostRules, TheCachePassesOnOnlyAChangeOfEachStatesValue) {
    inAFreshProgram([this] {
        // The answer -1 stands for a state with no known value. It differs from a nought, which is
        // why a first value of 0 must still reach the module.
        EXPECT_EQ(getcachedstate(DriverStateId::Cull), -1) << "nothing passed yet";
        cachestates();
        // The rows run in order and build on each other: the list in each row is everything the
        // module was handed for that id so far, so a value held back shows as a list that did not
        // grow.
        const struct {
            const char* name;
            DriverStateId id;
            DriverStateValue value;
            std::vector<DriverStateValue> reached;  // what the module has been handed for the id so far
        } kCases[] = {
            {"a first value passes", DriverStateId::Cull, 1, {1}},
            {"the same value again stays", DriverStateId::Cull, 1, {1}},
            {"another value passes", DriverStateId::Cull, 2, {1, 2}},
            {"back to the first passes", DriverStateId::Cull, 1, {1, 2, 1}},
            {"a nought passes, the cache starting below it", DriverStateId::Dither, 0, {0}},
            {"each id keeps its own value", DriverStateId::Shading, 1, {1}},
            {"a nought again stays", DriverStateId::Dither, 0, {0}},
        };
        for (const auto& c : kCases) {
            SCOPED_TRACE(c.name);
            // The answer is true both when the module accepted the value and when the cache held
            // it back, so a caller cannot tell the two apart and need not.
            EXPECT_TRUE(setdriverstate(c.id, c.value)) << "a value that stays is answered as handled";
            EXPECT_EQ(sent(c.id), c.reached);
            EXPECT_EQ(getcachedstate(c.id), c.value);
        }
        // A value that the module refuses is not kept, so the same value is offered again.
        record.refusedStates = {DriverStateId::Fog};
        EXPECT_FALSE(setdriverstate(DriverStateId::Fog, 3));
        EXPECT_EQ(getcachedstate(DriverStateId::Fog), -1);
        // If the refused 3 had been kept, this second call would answer true and the module would
        // see the value once only. Instead it is offered again and refused again.
        EXPECT_FALSE(setdriverstate(DriverStateId::Fog, 3));
        EXPECT_EQ(sent(DriverStateId::Fog), (std::vector<DriverStateValue>{3, 3}));
    });
}

TEST_F(DriverHostRules, StatesAboveTheCacheAlwaysPass) {
    inAFreshProgram([this] {
        cachestates();
        // The cache covers ids 0 to 1023, so 1024 is the first one past it: there is nowhere to
        // remember its value, and a repeat has to go through.
        const auto beyond = static_cast<DriverStateId>(1024);
        setdriverstate(beyond, 7);
        setdriverstate(beyond, 7);
        EXPECT_EQ(sent(beyond), (std::vector<DriverStateValue>{7, 7}));
        const auto last = static_cast<DriverStateId>(1023);
        setdriverstate(last, 7);
        setdriverstate(last, 7);
        EXPECT_EQ(sent(last), std::vector<DriverStateValue>{7}) << "the last id the cache holds";
    });
}

TEST_F(DriverHostRules, WithoutTheCacheEveryValuePasses) {
    inAFreshProgram([this] {
        cachestates();
        setdriverstate(DriverStateId::Cull, 1);
        uncachestates();
        // This is the value that the cache let through just before. With the cache off it passes
        // again, and so does its repeat, which makes three in all.
        setdriverstate(DriverStateId::Cull, 1);
        setdriverstate(DriverStateId::Cull, 1);
        EXPECT_EQ(sent(DriverStateId::Cull), (std::vector<DriverStateValue>{1, 1, 1}));
    });
}

// A mode table of the module: entry 0 is never read.
constexpr DisplayMode mode(int32_t width, int32_t height, int32_t bits, bool valid, int32_t buffers,
                           int32_t withDepth) {
    // The two buffer limits are separate: the second one counts when a z-buffer is asked for. A
    // search needs a limit above the number of buffers asked for, not equal to it.
    return {.width = width,
            .height = height,
            .bitsPerPixel = bits,
            .format = PixelFormatCode::Rgb565,
            .valid = valid,
            .buffers = buffers,
            .buffersWithDepth = withDepth};
}

// An entry's place in the table is its mode number. As entry 0 is never read, the number 0 is free
// to mean that no mode was found.
constexpr std::array kModes = {
    mode(0, 0, 0, false, 0, 0),        // never read
    mode(640, 480, 16, true, 2, 2),    // 1
    mode(640, 480, 16, true, 3, 3),    // 2
    mode(800, 600, 15, true, 3, 2),    // 3
    mode(800, 600, 32, false, 4, 4),   // 4: not usable
    mode(1024, 768, 32, true, 4, 1),   // 5
    mode(512, 384, 16, true, 2, 3),    // 6, the last
    mode(1280, 1024, 16, true, 9, 9),  // beyond the count: never read
};

TEST_F(DriverHostRules, TheModeFoundIsTheFirstThatFitsWithRoomForMoreBuffers) {
    record.about.modes = kModes.data();
    // The count is that of the usable numbers, 1 to 6, and not the length of the table, which has
    // an unread entry at each end.
    record.about.modeCount = 6;
    // For 640 x 480 x 16 with two buffers, mode 1 fails as its limit of 2 is not above 2, and mode
    // 2 with a limit of 3 is found. Depths 15 and 16 stand for each other; other depths must match
    // exactly. For 800 x 600 x 16 the plain limit is 3 and the z-buffer limit 2, so two buffers
    // fit only without a z-buffer.
    constexpr struct {
        const char* name;
        int32_t width, height, depth, buffers;
        bool depthBuffer;
        int32_t found;
    } kCases[] = {
        {"one buffer fits the first", 640, 480, 16, 1, true, 1},
        {"two need a limit above two", 640, 480, 16, 2, true, 2},
        {"three: none has more", 640, 480, 16, 3, true, 0},
        {"15 asked of a 16-bit mode", 640, 480, 15, 2, true, 2},
        {"17 is not 16", 640, 480, 17, 1, true, 0},
        {"16 asked of a 15-bit mode, its plain limit", 800, 600, 16, 2, false, 3},
        {"the same with a z-buffer, its lower limit", 800, 600, 16, 2, true, 0},
        {"15 asked of a 15-bit mode", 800, 600, 15, 1, true, 3},
        {"an unusable mode is passed over", 800, 600, 32, 1, false, 0},
        {"24 is not 32", 1024, 768, 24, 1, false, 0},
        {"32 with its plain limit", 1024, 768, 32, 3, false, 5},
        {"32 with a z-buffer has room for none", 1024, 768, 32, 1, true, 0},
        {"only the width differs", 641, 480, 16, 1, true, 0},
        {"only the height differs", 640, 481, 16, 1, true, 0},
        {"the last entry is read", 512, 384, 16, 2, true, 6},
        {"no buffer limit is above the count", 512, 384, 16, 2, false, 0},
        {"an entry beyond the count is never read", 1280, 1024, 16, 1, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(finddrivermode(c.width, c.height, c.depth, c.buffers, c.depthBuffer), c.found);
    }
    record.about.modeCount = 0;
    EXPECT_EQ(finddrivermode(640, 480, 16, 1, true), 0) << "an empty table";
}

// Kept from the rule's "installs; 1" when no module is bound: hooks installed then would start the display on a
// module's empty entry points, so the report is answered with a refusal and no hook.
TEST_F(DriverHostRules, TheHooksNeedABoundModule) {
    // The set-up bound a module, so it has to be closed to reach the case of this test.
    closedriver();
    RecordedReports reports;
    EXPECT_FALSE(inithal());
    EXPECT_TRUE(reports.take("inithal - MUST SET GLAVEN DRIVER BEFORE CALLING INITHAL.\n"));
    EXPECT_EQ(hosthooks.restore, nullptr);
    EXPECT_EQ(hosthooks.setMode, nullptr);
    EXPECT_EQ(hosthooks.lock, nullptr);
    EXPECT_EQ(hosthooks.flip, nullptr);
    EXPECT_EQ(hosthooks.setUpWindow, nullptr);
}

TEST_F(DriverHostRules, TheHooksAreInstalledAndRemovedWhileGraphicsAreNotStarted) {
    RecordedReports reports;
    EXPECT_TRUE(inithal());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(hosthooks.restore, &fxrestore);
    EXPECT_EQ(hosthooks.setMode, &fxinitgraphics);
    EXPECT_EQ(hosthooks.lock, &fxlockwindow);
    EXPECT_EQ(hosthooks.setUpWindow, &fxsetupwindow);
    EXPECT_NE(hosthooks.flip, nullptr);

    // Only the state variable is changed here; no display is started. The state alone decides
    // whether restorehal refuses.
    graphicsstate = GraphicsState::OnDriver;
    EXPECT_FALSE(restorehal());
    EXPECT_TRUE(reports.take("restorehal - DO NOT CALL WHILE GRAPHICS INITIALIZED.\n"));
    EXPECT_EQ(hosthooks.setMode, &fxinitgraphics) << "the hooks stay while graphics are started";

    // Set back so that the hooks can be removed, and so that no later case in this program finds
    // graphics marked as started.
    graphicsstate = GraphicsState::NotStarted;
    EXPECT_TRUE(restorehal());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(hosthooks.restore, nullptr);
    EXPECT_EQ(hosthooks.setMode, nullptr);
    EXPECT_EQ(hosthooks.lock, nullptr);
    EXPECT_EQ(hosthooks.flip, nullptr);
    EXPECT_EQ(hosthooks.setUpWindow, nullptr);
}

// The module's surfaces need the library's memory for the windows' row and column runs.
class DriverSurfaceRules : public DriverHostRules {
protected:
    // Members are built before this body runs, so the library's memory is already there when the
    // row space is set up.
    DriverSurfaceRules() { initrow(); }

    // Destroyed before the RecordedDriver base, so the memory and the row space go while that part
    // of the fixture still exists.
    LibraryWithRowSpace library;
};

TEST_F(DriverSurfaceRules, AWindowOnADriverSurfaceTakesTheDepthOfTheLocksFormat) {
    // A depth of 16 is the answer for each code without one of its own here, including the 4-bit
    // format. The 555 and 1555 formats give 15, but still take two bytes a column.
    constexpr struct {
        const char* name;
        PixelFormatCode format;
        uint8_t depth;
        int32_t bytesPerPixel;
    } kCases[] = {
        {"4-bit with a colour table", PixelFormatCode::Indexed4, 16, 2},
        {"8-bit with a colour table", PixelFormatCode::Indexed8, 8, 1},
        {"1555", PixelFormatCode::Argb1555, 15, 2},
        {"565", PixelFormatCode::Rgb565, 16, 2},
        {"8888", PixelFormatCode::Argb8888, 32, 4},
        {"4444", PixelFormatCode::Argb4444, 16, 2},
        {"555", PixelFormatCode::Rgb555, 15, 2},
        {"a code the table lacks", PixelFormatCode::AlphaIntensity44, 16, 2},
        {"another code the table lacks", PixelFormatCode::Spare16, 16, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        record.lockFormat = c.format;
        WIND window;
        // The surface is locked just long enough to learn its address, pitch, size and format. The
        // address in the window is thus one read under a lock that has since ended; fxlockwindow
        // reads it afresh.
        fxsetupwindow(kDriverBackSurface, nullptr, window);
        EXPECT_EQ(window.bpp, c.depth);
        EXPECT_EQ(window.id, kWindowTag);
        EXPECT_EQ(window.surfacenum, kDriverBackSurface);
        EXPECT_EQ(window.base, record.lock.pixels);
        EXPECT_EQ(window.pitch, record.lock.pitch);
        EXPECT_EQ(window.width, record.lock.width);
        EXPECT_EQ(window.height, record.lock.height);
        EXPECT_EQ(window.minx, 0);
        EXPECT_EQ(window.miny, 0);
        EXPECT_EQ(window.maxx, record.lock.width);
        EXPECT_EQ(window.maxy, record.lock.height);
        ASSERT_NE(window.rowtable, nullptr);
        ASSERT_NE(window.coltable, nullptr);
        // The tables hold byte offsets, so entry 1 is the distance from one row or column to the
        // next.
        EXPECT_EQ(window.rowtable[1], record.lock.pitch) << "a row a pitch";
        EXPECT_EQ(window.coltable[1], c.bytesPerPixel) << "15 bits take a column as 16 do";
        EXPECT_FALSE(record.locked) << "the surface is unlocked again";
        // Gives the row and column runs back before this window goes out of scope, as each row of
        // the table sets up a new one.
        removeWindowRuns(window);
    }
}

TEST_F(DriverSurfaceRules, SurfaceNoughtSetsUpNothing) {
    WIND window;
    // A memory window has no surface in the module to lock, so the call answers false and leaves
    // the window as it was built, without a tag or tables.
    EXPECT_FALSE(fxsetupwindow(kMemoryWindowSurface, nullptr, window));
    EXPECT_EQ(window.id, 0u);
    EXPECT_EQ(window.rowtable, nullptr);
    EXPECT_FALSE(record.locked);
}

TEST_F(DriverSurfaceRules, TheLockHookHoldsOneDriverLockAtATime) {
    WIND window;
    fxsetupwindow(kDriverFrontSurface, nullptr, window);
    const int32_t* rows = window.rowtable;
    // Cleared by hand, so that the right values afterwards can only come from the lock and not
    // from the set-up above.
    window.base = nullptr;
    window.pitch = 0;

    EXPECT_TRUE(fxlockwindow(&window));
    EXPECT_TRUE(record.locked);
    EXPECT_EQ(window.base, record.lock.pixels);
    EXPECT_EQ(window.pitch, record.lock.pitch);
    EXPECT_EQ(window.rowtable, rows) << "the row run is not rebuilt";

    EXPECT_TRUE(fxlockwindow(&window)) << "a second lock gives the first back before it locks";
    EXPECT_TRUE(record.locked);

    // Passing no window is how a lock is released: it answers true, and the module sees its
    // surface unlocked.
    EXPECT_TRUE(fxlockwindow(nullptr));
    EXPECT_FALSE(record.locked) << "none releases the held lock";

    WIND memory;
    memory.surfacenum = kMemoryWindowSurface;
    EXPECT_TRUE(fxlockwindow(&memory));
    EXPECT_FALSE(record.locked) << "a memory window takes no driver lock";
}

// The mode table that the display start picks from: the usual mode is the third entry, so that the fallback to mode 1
// and a found mode differ.
constexpr std::array kStartModes = {
    mode(0, 0, 0, false, 0, 0),      mode(320, 200, 16, true, 3, 3),  // 1
    mode(1024, 768, 16, true, 3, 3),                                  // 2
    mode(640, 480, 16, true, 3, 3),                                   // 3
    mode(640, 480, 32, true, 3, 3),                                   // 4
    mode(800, 600, 16, true, 3, 2),                                   // 5: no room for two beside a z-buffer
};

TEST_F(DriverSurfaceRules, TheDisplayStartAsksTheModuleForAModeOfTwoBuffers) {
    record.about.modes = kStartModes.data();
    record.about.modeCount = 5;
    ASSERT_TRUE(inithal());
    // Modes 17 and 18 lie beyond the table's count of 5, so the heights 502 and 822 pick them
    // without a search; their neighbours 501, 503, 821 and 823 are searched for and fall back to
    // mode 1.
    constexpr struct {
        const char* name;
        int width, height, depth;
        int32_t mode;
    } kCases[] = {
        {"noughts are 640 x 480 x 16", 0, 0, 0, 3},
        {"minus ones are 1024 x 768 x 16", -1, -1, -1, 2},
        {"15 bits are 16", 640, 480, 15, 3},
        {"32 bits", 640, 480, 32, 4},
        {"no mode with room falls back to mode 1", 800, 600, 16, 1},
        {"no such size falls back to mode 1", 700, 500, 16, 1},
        {"a height of 502 is mode 17", 640, 502, 16, 17},
        {"a height of 501", 640, 501, 16, 1},
        {"a height of 503", 640, 503, 16, 1},
        {"a height of 822 is mode 18", 640, 822, 16, 18},
        {"a height of 821", 640, 821, 16, 1},
        {"a height of 823", 640, 823, 16, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Only the list of modes is cleared for each row. The states are left to pile up, so that
        // the check after the loop covers all the starts together.
        record.modesSet.clear();
        EXPECT_TRUE(fxinitgraphics(c.width, c.height, c.depth));
        EXPECT_EQ(record.modesSet, std::vector<int32_t>{c.mode});
        EXPECT_EQ(graphicsstate, GraphicsState::OnDriver);
        // The size comes from the locked front surface and not from the size asked for, so it is
        // the same in every row.
        EXPECT_EQ(displaysize.width, record.lock.width) << "the front window's";
        EXPECT_EQ(displaysize.height, record.lock.height);
        EXPECT_EQ(displaysize.depth, 16) << "a 565 lock";
    }
    EXPECT_EQ(sent(DriverStateId::Services).size(), 1u) << "the driver is started once";
    // One restore is enough for the many starts above, since the driver itself was started only
    // once.
    fxrestore();
    EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
    EXPECT_EQ(record.restores, 1);
}

TEST_F(DriverSurfaceRules, TheDisplayStartRunsTheDriverInAWindowUnlessFullScreen) {
    // The full-screen flag alone decides. Both rows carry the other flag, so that it cannot be the
    // cause of the difference.
    constexpr struct {
        const char* name;
        uint8_t flags;
        DriverStateValue windowed;
    } kCases[] = {
        {"full screen", kGraphicsFullScreen | kGraphicsSystemBack, 0},
        {"a window on the desktop", kGraphicsSystemBack, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        record.states.clear();
        graphicssettings.flags = c.flags;
        ASSERT_TRUE(inithal());
        EXPECT_TRUE(fxinitgraphics(0, 0, 0));
        EXPECT_EQ(sent(DriverStateId::Windowed), std::vector<DriverStateValue>{c.windowed});
        EXPECT_EQ(sent(DriverStateId::MainWindow).size(), 1u);
        EXPECT_EQ(sent(DriverStateId::Services).size(), 1u);
        // Graphics have to be stopped before the hooks are removed, because restorehal refuses
        // while they are started.
        fxrestore();
        EXPECT_TRUE(restorehal());
    }
}

TEST_F(DriverHostRules, StartingFillsInTheUsualSizeAndHappensOnce) {
    LibraryWithRowSpace library;
    // With no size set, starting the driver has to fill in 640 x 480 by itself.
    displaysize = {};
    EXPECT_TRUE(startdriver(true));
    EXPECT_EQ(displaysize.width, 640);
    EXPECT_EQ(displaysize.height, 480);
    // The opposite argument is given on purpose: a real second start would hand the module a
    // windowed value of 0, and the list checked below would then hold two values.
    EXPECT_TRUE(startdriver(false)) << "already started";
    EXPECT_EQ(sent(DriverStateId::Windowed), std::vector<DriverStateValue>{1});
    // Stops the driver while the library's memory, declared above, still exists.
    stopdriver(true);
}

TEST_F(DriverSurfaceRules, TheBackSurfaceGetsAWindowOnlyWithMoreThanOnePage) {
    constexpr struct {
        const char* name;
        int pages;
        bool back;
    } kCases[] = {
        {"one page", 1, false},
        {"two pages", 2, true},
        {"three pages", 3, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The number of pages is read when the display starts, so it is set before fxinitgraphics
        // in each row.
        graphicssettings.pages = c.pages;
        ASSERT_TRUE(inithal());
        EXPECT_TRUE(fxinitgraphics(0, 0, 0));
        EXPECT_EQ(getfrontwindow().surfacenum, kDriverFrontSurface);
        EXPECT_EQ(getfrontwindow().id, kWindowTag);
        // Both the surface number and the tag are checked, as a window counts as set up on the
        // back surface only when it carries the two.
        const bool back = getbackwindow().surfacenum == kDriverBackSurface && getbackwindow().id == kWindowTag;
        EXPECT_EQ(back, c.back);
        getbackwindow() = {};  // so that a back window set up before does not count for the next row
        fxrestore();
        EXPECT_TRUE(restorehal());
    }
}

TEST_F(DriverSurfaceRules, TheRestoreHookStopsAStartedDriverOnlyAndTakesItsAbortHookAway) {
    ASSERT_TRUE(inithal());
    // Installing the hooks does not start the driver, so this call has nothing to stop and must
    // not reach the module.
    fxrestore();
    EXPECT_EQ(record.restores, 0) << "nothing started, nothing restored";
    EXPECT_TRUE(fxinitgraphics(0, 0, 0));
    EXPECT_NE(abortgraphicshook.load(), nullptr) << "a fatal report would stop the driver";
    WIND window;
    fxsetupwindow(kDriverFrontSurface, nullptr, window);
    // Leaves a lock held when the display is stopped, to show that the restore hook releases it as
    // well as restoring the mode.
    ASSERT_TRUE(fxlockwindow(&window));
    fxrestore();
    EXPECT_FALSE(record.locked) << "the held lock is given back";
    EXPECT_EQ(record.restores, 1);
    EXPECT_EQ(graphicsstate, GraphicsState::NotStarted);
    EXPECT_EQ(abortgraphicshook.load(), nullptr);
    // A second call finds the driver already stopped and leaves the count at 1, so calling the
    // hook twice does no harm to the record.
    fxrestore();
    EXPECT_EQ(record.restores, 1);
    removeWindowRuns(window);
}

TEST_F(DriverSurfaceRules, SettingTheDisplaySizeEmptiesTheRowSpaceOnlyBeforeGraphicsStart) {
    // Each run takes two thirds of the space. If the space were 9000 words, the first run would
    // take 6000 and leave 3000, so a second run fits only after the space has been emptied.
    constexpr int kRun = kDefaultRowSpaceWords * 2 / 3;  // two never fit together
    ASSERT_NE(allocrow(0, 1, 0, kRun), nullptr);
    ASSERT_EQ(allocrow(0, 2, 0, kRun), nullptr);
    setdisplaysize(0, 0, 0);
    EXPECT_NE(allocrow(0, 3, 0, kRun), nullptr) << "emptied";

    // The third run is still held at this point. If this call emptied the space as the earlier one
    // did, the fourth run below would fit.
    graphicsstate = GraphicsState::OnDriver;
    setdisplaysize(640, 480, 16);
    // Set back at once, so that later cases do not find graphics marked as started.
    graphicsstate = GraphicsState::NotStarted;
    EXPECT_EQ(allocrow(0, 4, 0, kRun), nullptr) << "a started display keeps its windows' runs";
}

TEST_F(DriverHostRules, EachNoughtOfTheDisplaySizeIsTheUsualOne) {
    // Read field by field: a nought stands for the usual value of its own field.
    constexpr struct {
        const char* name;
        int width, height, depth;
        int wantedWidth, wantedHeight, wantedDepth;
    } kCases[] = {
        {"all noughts", 0, 0, 0, 640, 480, 16},
        {"a size given", 800, 600, 32, 800, 600, 32},
        {"only the depth left out", 800, 600, 0, 800, 600, 16},
        {"only the width left out", 0, 600, 8, 640, 600, 8},
    };
    // Declared outside the loop because every size set in it reserves row space in this memory;
    // the space is freed once, at the end of the test.
    LibraryWithRowSpace library;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        setdisplaysize(c.width, c.height, c.depth);
        EXPECT_EQ(displaysize.width, c.wantedWidth);
        EXPECT_EQ(displaysize.height, c.wantedHeight);
        EXPECT_EQ(displaysize.depth, c.wantedDepth);
    }
}

}  // namespace

// Uses no fixture, because those for surfaces start the library's memory, and this test needs a
// bound module without it.
TEST(DriverHostWithoutMemory, TheDisplayStartNeedsTheMemorySystem) {
    platform::Module* module = platform::loadModule("recordinga.dll");
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(selectdriver("recording"));
    RecordedReports reports;
    // A bound module is not enough: the memory system is missing, so the start answers false and
    // leaves a report instead of going on to set a mode.
    EXPECT_FALSE(fxinitgraphics(0, 0, 0));
    EXPECT_TRUE(reports.take("initgraphics - INITMEM REQUIRED BEFORE INITGRAPHICS\n"));
    // No fixture closes the module here, so the test does it itself and leaves no entry points
    // bound for a later one.
    closedriver();
}
