// The sound output's platform layer: loading and checking the output module, the caps answer, starting and stopping
// the output on the window thread, the serve thread, the window's focus, and the conversion of samples for the card.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/engine.h"
#include "lib/cmn/snd/sound.h"
#include "lib/mix/mixer.h"
#include "lib/mix/sample_format.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/win_messages.h"
#include "lib/win/snd/output.h"
#include "platform/module.h"
#include "tests/lib/win/snd/scripted_output_module.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

namespace fs = std::filesystem;

// Resolves the running program's own path, so the modules built beside it are found whatever the
// working directory is.
std::string besideTheTest(const char* file) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / file).string();
}

// The library, and the stand-in module loaded by the test too, so that its script outlives the engine's use of it.
class ScriptedOutput {
public:
    // The timer and the window can be left out to test starts that lack them. The module name is a
    // global and is set anew here, so a test may point it at another file without putting it back.
    explicit ScriptedOutput(bool timer = true, bool window = true) {
        if (timer) library_.startTimer();
        if (window) window_ = openmainwindow(640, 480, false);
        soundmodulename = besideTheTest("scripted_output_module.so");
        held_ = platform::loadModule(soundmodulename);
        script = reinterpret_cast<ScriptEntry>(platform::findEntry(held_, kScriptEntryName))();
    }
    // The window goes first and the test's hold on the module after it. The library is a member,
    // so it shuts down after this body has run.
    ~ScriptedOutput() {
        if (window_) closemainwindow();
        platform::freeModule(held_);
    }
    // A copy would close the window and free the module a second time.
    ScriptedOutput(const ScriptedOutput&) = delete;
    ScriptedOutput& operator=(const ScriptedOutput&) = delete;

    ScriptedOutputModule* script = nullptr;

    // One letter for each recorded call: v version, f callbacks, c caps, x effects bus, s start, p
    // stop. Serving is not recorded, so the string does not depend on how many ticks have passed.
    std::string order() const { return {script->order, static_cast<size_t>(script->orderLength.load())}; }

private:
    StartedLibrary library_;
    bool window_ = false;
    platform::Module* held_ = nullptr;
};

// Gives the window thread time to act on a posted message.
template <typename Done>
bool within100Ticks(Done done) {
    // Gives up after 100 ticks and asks once more at the end, so a condition that comes true
    // during the last wait still counts.
    for (int32_t tick = 0; tick < 100 && !done(); ++tick) waitticks(1);
    return done();
}

constexpr uint32_t kPlainMode = kSndStereo16 | kSndRate22050;

// ---- Loading and checking the module -------------------------------------------------------------------------------

TEST(OutputModuleLoading, AMissingModuleIsReportedAndGivesMinusOne) {
    ScriptedOutput output;
    soundmodulename = besideTheTest("no_such_output_module.so");
    RecordedReports reports;
    EXPECT_EQ(SNDcaps(), -1);
    EXPECT_TRUE(reports.take(
        "iSNDloaddll - COULDN'T LOAD/FIND OQKSND.DLL. THIS SHOULD BE IN THE SAME DIRECTORY AS THE GAME.\n"));
}

TEST(OutputModuleLoading, AModuleWithoutItsVersionEntryIsRefused) {
    ScriptedOutput output;
    soundmodulename = besideTheTest("versionless_module.so");
    // This module loads but lacks the entry that tells its version, so the report names the
    // missing entry and not a missing file.
    RecordedReports reports;
    EXPECT_EQ(SNDcaps(), -1);
    EXPECT_TRUE(reports.take("iSNDloaddll - COULDN'T FIND iSNDdllversion.\n"));
}

// The high 16 bits are the major version and the low 16 the minor: 0x00120001 is 0x12 = 18 and 1.
// The match is exact, so a newer minor such as 18.2 is refused as well.
TEST(OutputModuleLoading, OnlyVersionEighteenPointOneIsTaken) {
    // The loader's own -11 is not visible: both callers turn every negative answer of the loader into -1.
    constexpr struct {
        const char* name;
        uint32_t version;
        const char* report;  // null when the module is taken
    } kVersions[] = {
        {"18.1 is taken", 0x00120001, nullptr},
        {"18.0, a minor below", 0x00120000, "VERSION MISMATCH. REQUIRED 18.1, FOUND 18.0.\n"},
        {"18.2, a minor above", 0x00120002, "VERSION MISMATCH. REQUIRED 18.1, FOUND 18.2.\n"},
        {"17.1, a major below", 0x00110001, "VERSION MISMATCH. REQUIRED 18.1, FOUND 17.1.\n"},
        {"19.1, a major above", 0x00130001, "VERSION MISMATCH. REQUIRED 18.1, FOUND 19.1.\n"},
    };
    for (const auto& c : kVersions) {
        SCOPED_TRACE(c.name);
        ScriptedOutput output;
        output.script->version = c.version;
        output.script->firstCaps = 0x80C;
        RecordedReports reports;
        const int32_t caps = SNDcaps();
        if (c.report) {
            EXPECT_EQ(caps, -1);
            EXPECT_TRUE(reports.take(std::string("iSNDloaddll - OQKSND.DLL ") + c.report));
            EXPECT_EQ(output.script->setFunctionsCalls, 0) << "the callbacks go only to an accepted module";
            EXPECT_EQ(output.script->capsCalls, 0);
        } else {
            // The module's 0x80C comes back with the bit 0x10000 added, which marks a valid
            // answer.
            EXPECT_EQ(caps, 0x1080C);
            EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
            EXPECT_EQ(output.order(), "vfc") << "version, then the callbacks, then the caps question";
        }
    }
}

// A refused module may stay loaded, but a handle held is no sign that its entries were bound: calling them would
// crash, so a refused module is refused again.
TEST(OutputModuleLoading, ARefusedModuleIsNotAskedForCapsOnTheNextCall) {
    ScriptedOutput output;
    output.script->version = 0x00120002;
    RecordedReports reports;
    EXPECT_EQ(SNDcaps(), -1);
    EXPECT_LT(SNDcaps(), 0);
    EXPECT_EQ(output.script->capsCalls, 0);
}

TEST(OutputModuleLoading, AModuleNotFoundIsLookedForAgainOnTheNextCall) {
    ScriptedOutput output;
    // Keeps the good path, so the second question differs from the first in nothing but the file
    // being there.
    const std::string present = soundmodulename;
    soundmodulename = besideTheTest("no_such_output_module.so");
    {
        RecordedReports reports;
        EXPECT_EQ(SNDcaps(), -1);
    }
    soundmodulename = present;
    EXPECT_EQ(SNDcaps(), 0x1080C);
    // One version call in total: the failed attempt never reached a module, and it did not stop
    // the second from loading one.
    EXPECT_EQ(output.script->versionCalls, 1);
}

TEST(OutputModuleLoading, ASecondCapsQuestionDoesNotLoadTheModuleAgain) {
    ScriptedOutput output;
    EXPECT_EQ(SNDcaps(), 0x1080C);
    EXPECT_EQ(SNDcaps(), 0x1080C);
    EXPECT_EQ(output.script->versionCalls, 1);
    EXPECT_EQ(output.script->setFunctionsCalls, 1);
    // The load is remembered but the answer is not: each question goes to the module again, so a
    // change in the hardware's answer can be seen.
    EXPECT_EQ(output.script->capsCalls, 2);
}

// ---- The caps answer -----------------------------------------------------------------------------------------------

TEST(OutputCaps, MarksAPositiveAnswerValidAndPassesTheRestOn) {
    // A positive answer gets 0x10000 added, so 0x2808 becomes 0x12808 and 1 becomes 0x10001. Zero
    // and negative answers pass unchanged; marking them would make a failure look like usable
    // caps.
    constexpr struct {
        const char* name;
        int32_t module;
        int32_t answer;
    } kCaps[] = {
        {"formats and rates", 0x2808, 0x12808},    {"the smallest positive answer", 1, 0x10001},
        {"hardware 3D is kept", 0x2080C, 0x3080C}, {"no output", 0, 0},
        {"a failure of the module", -1, -1},       {"another failure", -7, -7},
    };
    for (const auto& c : kCaps) {
        SCOPED_TRACE(c.name);
        ScriptedOutput output;
        output.script->firstCaps = c.module;
        RecordedReports reports;
        EXPECT_EQ(SNDcaps(), c.answer);
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    }
}

TEST(OutputCaps, WithoutTheMainWindowIsReportedAndStillAsksTheModule) {
    // The missing window is a complaint and no refusal here: the question still goes to the module
    // and its answer still counts. Starting the output without a window does fail, with -16.
    ScriptedOutput output(true, false);
    RecordedReports reports;
    EXPECT_EQ(SNDcaps(), 0x1080C);
    EXPECT_TRUE(reports.take("SNDcaps - MAIN WINDOW HANDLE IS INVALID.\n"));
    EXPECT_EQ(output.script->capsCalls, 1);
}

// ---- Starting the output -------------------------------------------------------------------------------------------

TEST(OutputStart, AMissingModuleIsFoundBeforeTheMissingTimer) {
    // Both the module and the timer are missing, so the report shows which check comes first.
    ScriptedOutput output(false, true);
    soundmodulename = besideTheTest("no_such_output_module.so");
    RecordedReports reports;
    EXPECT_EQ(iSNDinit(kPlainMode), -1);
    EXPECT_TRUE(reports.contains("COULDN'T LOAD/FIND OQKSND.DLL"));
    EXPECT_FALSE(reports.contains("OQK TIMER"));
    EXPECT_NE(abortsoundhook.load(), nullptr) << "the hook is installed before the module is loaded";
}

// The rows follow the steps of a start. A missing timer or window gives -16 before the window
// thread is asked, so no handler is registered. Later failures (caps, rate, the start itself)
// leave the handler in place but no serve thread running.
TEST(OutputStart, GivesEachResultAndStartsOnlyWhatItShould) {
    constexpr const char* kNoTimer = "SNDinit - OQK TIMER MUST BE INITIALIZED BEFORE SNDINIT.\n";
    constexpr const char* kNoWindow =
        "SNDinit - MAIN WINDOW MUST BE PRESENT BEFORE SNDINIT AND FOR DURATION OF ALL AUDIO USE.\n";
    constexpr struct {
        const char* name;
        bool timer;
        bool window;
        int32_t caps;  // the answer when the window thread asks
        int32_t startAnswer;
        uint32_t mode;
        int32_t result;
        const char* report;  // null: none
        const char* absent;  // a report that must not be made
        int32_t startCalls;
        bool handler;  // the window thread's handler is registered
        bool serving;
    } kStarts[] = {
        {"an ordinary start", true, true, 0x80C, 0, kPlainMode, 0, nullptr, nullptr, 1, true, true},
        {"a start answering above 0 still gives 0", true, true, 0x80C, 3, kPlainMode, 0, nullptr, nullptr, 1, true,
         true},
        {"no timer", false, true, 0x80C, 0, kPlainMode, -16, kNoTimer, nullptr, 0, false, false},
        {"no main window", true, false, 0x80C, 0, kPlainMode, -16, kNoWindow, nullptr, 0, false, false},
        {"neither: the timer is named", false, false, 0x80C, 0, kPlainMode, -16, kNoTimer, kNoWindow, 0, false, false},
        {"no output at start runs silent", true, true, 0, 0, kPlainMode, 0, nullptr, nullptr, 0, true, false},
        {"a caps failure at start is passed on", true, true, -5, 0, kPlainMode, -5, nullptr, nullptr, 0, true, false},
        {"a rate flag 0x100 alone", true, true, 0x80C, 0, kSndStereo16 | 0x100, -8,
         "SNDinit - NO VALID RATE PASSED IN.\n", nullptr, 0, true, false},
        {"a failing start is passed on", true, true, 0x80C, -4, kPlainMode, -4, nullptr, nullptr, 1, true, false},
    };
    for (const auto& c : kStarts) {
        SCOPED_TRACE(c.name);
        // The handler table outlives a row (one process runs them all), and no stop removes the handler.
        addwinmessagehandler(WinMessageId::SoundRequest, nullptr);
        ScriptedOutput output(c.timer, c.window);
        output.script->firstCaps = c.caps;
        output.script->startAnswer = c.startAnswer;
        RecordedReports reports;
        EXPECT_EQ(iSNDinit(c.mode), c.result);
        if (c.report) {
            EXPECT_TRUE(reports.contains(c.report));
        } else {
            EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
        }
        // With both the timer and the window missing, the timer's report alone may appear, which
        // fixes the order of the two checks.
        if (c.absent) {
            EXPECT_FALSE(reports.contains(c.absent));
        }
        EXPECT_EQ(output.script->startCalls, c.startCalls);
        EXPECT_EQ(findwinmessagehandler(WinMessageId::SoundRequest) != nullptr, c.handler);
        // Five ticks are enough for a serve thread to have served at least once. Rows without the
        // timer skip this, as the wait is counted in ticks.
        if (c.timer) {
            waitticks(5);
            EXPECT_EQ(output.script->serveCalls > 0, c.serving);
        }
        reports.clear();
        // Stops after failed starts too, such as the rows giving -5, -8 and -4, so nothing of one
        // row is left running for the next. Rows that lack the timer or the window never got as
        // far as the window thread.
        if (c.timer && c.window) iSNDrestore();
    }
}

// The flags are tried in the order 22050, 16000, 32000, 44100, 11025, which follows neither the
// rates nor the bit values. With 0x2000 | 0x200 the result is 44100, since 11025 comes last.
TEST(OutputStart, TakesTheRateFromTheFirstFlagInItsOrder) {
    constexpr struct {
        const char* name;
        uint32_t rates;
        int32_t hertz;
    } kRates[] = {
        {"22050 alone", 0x800, 22050},
        {"16000 alone", 0x400, 16000},
        {"32000 alone", 0x1000, 32000},
        {"44100 alone", 0x2000, 44100},
        {"11025 alone", 0x200, 11025},
        {"22050 before 44100", 0x800 | 0x2000, 22050},
        {"22050 before 16000", 0x800 | 0x400, 22050},
        {"16000 before 32000", 0x400 | 0x1000, 16000},
        {"32000 before 44100", 0x1000 | 0x2000, 32000},
        {"44100 before 11025", 0x2000 | 0x200, 44100},
        {"11025 beside an unknown flag", 0x200 | 0x100, 11025},
    };
    for (const auto& c : kRates) {
        SCOPED_TRACE(c.name);
        ScriptedOutput output;
        // These caps include each of the five rate flags (0x200 to 0x2000), so the mode alone
        // decides the rate.
        output.script->firstCaps = 0x3E0C;
        const uint32_t mode = kSndStereo16 | c.rates;
        RecordedReports reports;
        EXPECT_EQ(iSNDinit(mode), 0);
        EXPECT_EQ(soundOutputRate(), c.hertz);
        // The choice of one rate affects the engine's own record. The module still sees the flags
        // that lost and the unknown 0x100.
        EXPECT_EQ(output.script->lastStartMode, mode) << "the module starts with the mode as asked";
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
        iSNDrestore();
    }
}

// The step depends on whether a bus was set up, not on whether it is enabled: a disabled bus is
// still announced, with 0, while an enabled flag without a set-up makes no call and leaves the
// recorded value at -1.
TEST(OutputStart, RunsTheEffectsBusStepBeforeTheModuleStarts) {
    constexpr struct {
        const char* name;
        bool setUp;
        bool enabled;
        int32_t fxinitCalls;
        int32_t enable;
    } kBuses[] = {
        {"an enabled bus", true, true, 1, 1},
        {"a disabled bus", true, false, 1, 0},
        {"no bus step recorded", false, true, 0, -1},
    };
    for (const auto& c : kBuses) {
        SCOPED_TRACE(c.name);
        ScriptedOutput output;
        sndengine.bus = {.setUp = c.setUp, .enabled = c.enabled, .first = 5, .second = 9};
        EXPECT_EQ(iSNDinit(kPlainMode), 0);
        EXPECT_EQ(output.script->fxinitCalls, c.fxinitCalls);
        EXPECT_EQ(output.script->lastFxEnable, c.enable);
        if (c.fxinitCalls > 0) {
            // The module has to know about the bus before it opens the output, so x must stand
            // before s.
            EXPECT_LT(output.order().find('x'), output.order().find('s')) << output.order();
        }
        iSNDrestore();
        // The engine's state is global and outlives this row, so the bus is cleared for the next
        // row and the next test.
        sndengine.bus = {};
    }
}

TEST(OutputStart, LoadsThenAsksForCapsThenStartsAndStopsLast) {
    ScriptedOutput output;
    ASSERT_EQ(iSNDinit(kPlainMode), 0);
    // There is a single c here: iSNDinit asks for caps once, on the window thread, after the load.
    EXPECT_EQ(output.order(), "vfcs");
    EXPECT_EQ(iSNDrestore(), 0);
    EXPECT_EQ(output.order(), "vfcsp");
}

TEST(OutputStart, StartsAndStopsOnTheWindowThreadAndServesOnAnother) {
    ScriptedOutput output;
    const std::thread::id test = std::this_thread::get_id();
    ASSERT_EQ(iSNDinit(kPlainMode), 0);
    // The start has finished by the time iSNDinit returns, so the recorded thread can be read at
    // once and stands for the window thread in the rest of the test.
    const std::thread::id window = output.script->startThread;
    EXPECT_NE(window, test);
    waitticks(2);
    // Must hold before the next lines, as the serving thread is unknown until the module has been
    // served once.
    ASSERT_GT(output.script->serveCalls, 0);
    EXPECT_NE(output.script->serveThread, test);
    EXPECT_NE(output.script->serveThread, window);

    // The last argument is the new focus: 0 lost, 1 gained. The window thread handles the message
    // in its own time, so the effect is waited for, not read directly.
    sendwinmessage(WinMessageId::Activate, 0, 0);
    ASSERT_TRUE(within100Ticks([&] { return output.script->stopCalls == 1; }));
    EXPECT_EQ(output.script->stopThread, window);
    sendwinmessage(WinMessageId::Activate, 0, 1);
    ASSERT_TRUE(within100Ticks([&] { return output.script->startCalls == 2; }));
    EXPECT_EQ(output.script->startThread, window);

    EXPECT_EQ(iSNDrestore(), 0);
    // The first stop came from losing the focus; the restart made the output live again, so the
    // shut-down has to stop it a second time, and on the same thread as before.
    EXPECT_EQ(output.script->stopCalls, 2);
    EXPECT_EQ(output.script->stopThread, window);
}

TEST(OutputStart, ServesOnceForEveryTick) {
    ScriptedOutput output;
    ASSERT_EQ(iSNDinit(kPlainMode), 0);
    // Two ticks let the serve thread settle, so the count starts from a running state. Ten more
    // ticks must then add exactly ten serves; a missed or doubled one shows at once.
    waitticks(2);
    const int32_t before = output.script->serveCalls;
    waitticks(10);
    EXPECT_EQ(output.script->serveCalls - before, 10);
    iSNDrestore();
}

// SNDinit asks for caps before the start asks again on the window thread. The first answer is
// 0x80C and the later one 0, as when a device vanishes in between. The call must still succeed,
// with nothing started and nothing served.
TEST(OutputStart, CapsPositiveFirstButNoneAtStartLeavesTheEngineSilent) {
    ScriptedOutput output;
    output.script->firstCaps = 0x80C;
    output.script->laterCaps = 0;
    RecordedReports reports;
    EXPECT_GT(SNDinit(kPlainMode), -1);
    waitticks(5);
    EXPECT_EQ(output.script->startCalls, 0);
    EXPECT_EQ(output.script->serveCalls, 0);
    SNDrestore();
}

// ---- Stopping the output and releasing the module ------------------------------------------------------------------

TEST(OutputStop, StopsTheModuleAndTheServeThreadAndReleasesTheModule) {
    // Covers the whole way down: the module is stopped, the abort hook is removed, the serve
    // thread ends, the focus is no longer followed, and the module is released.
    ScriptedOutput output;
    ASSERT_EQ(iSNDinit(kPlainMode), 0);
    EXPECT_NE(abortsoundhook.load(), nullptr);
    EXPECT_EQ(iSNDrestore(), 0);
    EXPECT_EQ(output.script->stopCalls, 1);
    EXPECT_EQ(abortsoundhook.load(), nullptr);
    // The count is taken after the stop has returned, so any later serve would mean that the
    // thread outlived it.
    const int32_t served = output.script->serveCalls;
    waitticks(5);
    EXPECT_EQ(output.script->serveCalls, served);

    // The focus no longer restarts it.
    sendwinmessage(WinMessageId::Activate, 0, 1);
    waitticks(5);
    EXPECT_EQ(output.script->startCalls, 1);

    // Released: the next question loads it again.
    EXPECT_EQ(SNDcaps(), 0x1080C);
    // The second load adds a version call to the one from iSNDinit. The counter could be lost with
    // the module, but the test's own hold keeps it loaded while the engine lets go.
    EXPECT_EQ(output.script->versionCalls, 2);
}

TEST(OutputStop, TheStopRequestStopsTheModuleOnTheWindowThread) {
    ScriptedOutput output;
    ASSERT_EQ(iSNDinit(kPlainMode), 0);
    // Starting the output registers this handler. Without it the request below would have no
    // effect, and the wait would fail for the wrong reason.
    WinMessageHandler handler = findwinmessagehandler(WinMessageId::SoundRequest);
    ASSERT_NE(handler, nullptr);
    // Request 1 is the stop. Sent as a message, it does the window thread's part of a stop: the
    // module, the serving and the focus hook, without going through iSNDrestore.
    sendwinmessage(WinMessageId::SoundRequest, 1, 0);
    EXPECT_TRUE(within100Ticks([&] { return output.script->stopCalls == 1; }));
    const int32_t served = output.script->serveCalls;
    waitticks(5);
    EXPECT_EQ(output.script->serveCalls, served);
    // The focus hook went with it.
    sendwinmessage(WinMessageId::Activate, 0, 1);
    waitticks(5);
    EXPECT_EQ(output.script->startCalls, 1);
    // The full stop still follows, although the module has already been stopped by the request.
    iSNDrestore();
}

TEST(OutputStop, AShutDownAfterAStartRefusedForTheTimerReturns) {
    // The timer is off and the window is there, so the start is refused before any request goes to
    // the window thread, and the shut-down has no running output to take down.
    ScriptedOutput output(false, true);
    // How the shut-down avoids waiting for an answer is left open; that it returns is what counts.
    RecordedReports reports;
    EXPECT_LT(SNDinit(kPlainMode), 0);
    EXPECT_TRUE(reports.contains("OQK TIMER MUST BE INITIALIZED"));
}

// ---- The window's focus
// ------------------------------------------------------------------------------------------------

TEST(OutputFocus, LosingTheFocusStopsAndRegainingItRestartsWithTheSameMode) {
    ScriptedOutput output;
    // A mode other than the plain one, so a restart with some default mode would be noticed.
    const uint32_t mode = kSndMono16 | kSndRate11025;
    ASSERT_EQ(iSNDinit(mode), 0);
    sendwinmessage(WinMessageId::Activate, 0, 0);
    EXPECT_TRUE(within100Ticks([&] { return output.script->stopCalls == 1; }));
    EXPECT_EQ(output.script->startCalls, 1);
    sendwinmessage(WinMessageId::Activate, 0, 1);
    EXPECT_TRUE(within100Ticks([&] { return output.script->startCalls == 2; }));
    EXPECT_EQ(output.script->lastStartMode, mode);
    // Regaining the focus starts the module without stopping it again first, so the count stays at
    // 1.
    EXPECT_EQ(output.script->stopCalls, 1);
    iSNDrestore();
}

TEST(OutputFocus, AFailedStartDoesNotFollowTheFocus) {
    ScriptedOutput output;
    // The module refuses to start, so the focus must not be hooked: a later gain of focus would
    // otherwise start an output that iSNDinit has reported as failed.
    output.script->startAnswer = -4;
    RecordedReports reports;
    ASSERT_EQ(iSNDinit(kPlainMode), -4);
    sendwinmessage(WinMessageId::Activate, 0, 0);
    sendwinmessage(WinMessageId::Activate, 0, 1);
    // Something that must not happen cannot be waited for, so the test allows both messages ten
    // ticks before it looks at the counts.
    waitticks(10);
    EXPECT_EQ(output.script->startCalls, 1);
    EXPECT_EQ(output.script->stopCalls, 0);
    iSNDrestore();
}

// ---- The callbacks handed to the module ----------------------------------------------------------------------------

TEST(OutputCallbacks, ReportPrintAndConvertForTheModule) {
    ScriptedOutput output;
    // Asking for caps is enough to load the module and hand it the callbacks; no output is started
    // in this test.
    ASSERT_EQ(SNDcaps(), 0x1080C);
    const SndModuleCallbacks& callbacks = output.script->callbacks;
    ASSERT_NE(callbacks.abort, nullptr);
    ASSERT_NE(callbacks.print, nullptr);
    ASSERT_NE(callbacks.convertSample, nullptr);
    EXPECT_NE(callbacks.mix, nullptr);
    EXPECT_NE(callbacks.freeChannel, nullptr);
    EXPECT_NE(callbacks.debug, nullptr);
    EXPECT_NE(callbacks.serve, nullptr);
    EXPECT_NE(callbacks.positionTo3d, nullptr);

    {
        RecordedReports reports;
        callbacks.abort("CARD - BUFFER LOST\n");
        EXPECT_TRUE(reports.take("CARD - BUFFER LOST"));
    }

    // The text must come out exactly as given, without a prefix and with no second line end.
    testing::internal::CaptureStdout();
    callbacks.print("card opened at 22050\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "card opened at 22050\n");

    // Two interleaved stereo frames: (100 + 300) / 2 = 200 and (-1000 - 3000) / 2 = -2000. The
    // range and the destination format are left at their defaults, which take every frame and
    // write 16-bit mono.
    const int16_t source[] = {100, 300, -1000, -3000};
    int16_t destination[2] = {};
    EXPECT_EQ(callbacks.convertSample({.source = reinterpret_cast<const uint8_t*>(source),
                                       .coding = static_cast<int32_t>(SampleCoding::Pcm16),
                                       .channels = 2,
                                       .frames = 2,
                                       .destination = destination}),
              0);
    EXPECT_EQ(destination[0], 200);
    EXPECT_EQ(destination[1], -2000);
}

// ---- Converting samples for the card -------------------------------------------------------------------------------

constexpr int16_t kUntouched = 0x5A5A;
// The codings as plain numbers, as they stand in a conversion request. The numbers between and
// after them matter too: 1 and 4 are refused as sources below.
constexpr int32_t kPcm16 = 0;
constexpr int32_t kPcm8 = 2;
constexpr int32_t kAdpcm = 3;

// Lays each sample out low byte first. The mask after the shift drops the sign bits of a negative
// one, so -7 becomes 0xF9, 0xFF.
std::vector<uint8_t> pcm16(std::vector<int16_t> samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(static_cast<uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

// A block of 28 frames: 15 bytes mono, 30 stereo; the bytes not given are 0.
std::vector<uint8_t> adpcmBlock(std::vector<uint8_t> start, int32_t channels = 1) {
    // A mono block is one header byte and 14 bytes of two nibbles each, so 28 frames. A stereo
    // block has twice that, with two header bytes and then one byte for each frame.
    start.resize(channels == 1 ? 15 : 30);
    return start;
}

std::vector<uint8_t> join(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Converts into six 16-bit samples that start as kUntouched, to 16-bit mono.
std::vector<int16_t> convert(SndConversion conversion, const std::vector<uint8_t>& source, int32_t& result) {
    // Six samples are more than any case writes, so a conversion that runs past its range
    // overwrites a marker and fails the comparison. The request is taken by value, so the caller's
    // copy never holds a pointer into this vector.
    std::vector<int16_t> destination(6, kUntouched);
    conversion.source = source.data();
    conversion.destination = destination.data();
    result = iSNDconvertsample(conversion);
    return destination;
}

// 8-bit samples are scaled by 256 before averaging: 16 and 32 become 4096 and 8192, giving 6144.
// In stereo ADPCM each byte holds one nibble for each channel, so 0x71 gives (7 + 1) / 2 = 4.
TEST(SampleConversion, WritesTheMonoAverageOfTheChosenFrames) {
    struct Case {
        const char* name;
        int32_t coding;
        int32_t channels;
        int32_t first;
        // Last frame 0 means the whole source, even if the first is 2. Otherwise both ends are
        // included: 1 to 3 writes three frames and 0 to 1 writes two. A request for frame 0 alone
        // therefore cannot be made this way.
        int32_t last;
        // Counts frames, not samples: three stereo frames are six 16-bit values in the source.
        int32_t frames;
        // In an ADPCM block the header's low nibble is the shift. With 0x10 the shift is 0, so
        // nibble 7 gives 7 * 4096 = 28672, and the next gives 28672 + 0.9375 * 28672 = 55552,
        // written as 32767. The decoder carries on from the unclamped 55552: -32768 + 52080 =
        // 19312. Carrying on from 32767 would give about -2049 instead.
        std::vector<uint8_t> source;
        // Includes the samples that must stay untouched, so each row checks the number of frames
        // written as well as their values.
        std::vector<int16_t> written;  // the whole destination
    };
    const int16_t u = kUntouched;
    // Where left and right differ by an odd amount the average lies halfway, and which way it goes is not fixed; no
    // row depends on it.
    const std::vector<Case> cases = {
        {"stereo 16-bit averages each pair",
         kPcm16,
         2,
         0,
         0,
         3,
         pcm16({100, 300, -1000, -3000, 32767, 32767}),
         {200, -2000, 32767, u, u, u}},
        {"the loudest stereo pairs",
         kPcm16,
         2,
         0,
         0,
         2,
         pcm16({-32768, -32768, 32767, -32767}),
         {-32768, 0, u, u, u, u}},
        {"mono 16-bit is copied", kPcm16, 1, 0, 0, 3, pcm16({5, -7, -32768}), {5, -7, -32768, u, u, u}},
        {"last frame 0 takes every frame whatever the first",
         kPcm16,
         1,
         2,
         0,
         5,
         pcm16({10, 20, 30, 40, 50}),
         {10, 20, 30, 40, 50, u}},
        {"first to last, both included", kPcm16, 1, 1, 3, 5, pcm16({10, 20, 30, 40, 50}), {20, 30, 40, u, u, u}},
        {"one frame when first is last", kPcm16, 1, 2, 2, 5, pcm16({10, 20, 30, 40, 50}), {30, u, u, u, u, u}},
        {"last frame 1 takes two frames", kPcm16, 1, 0, 1, 5, pcm16({10, 20, 30, 40, 50}), {10, 20, u, u, u, u}},
        {"a stereo range", kPcm16, 2, 1, 2, 3, pcm16({0, 0, 10, 30, -10, -30}), {20, -20, u, u, u, u}},
        {"signed 8-bit mono is 256 times larger",
         kPcm8,
         1,
         0,
         0,
         3,
         {0x10, 0xF0, 0x80},
         {4096, -4096, -32768, u, u, u}},
        {"signed 8-bit stereo averages the scaled pair",
         kPcm8,
         2,
         0,
         0,
         2,
         {16, 32, 0x7F, 0x7F},
         {6144, 32512, u, u, u, u}},
        // 4-bit ADPCM, decoded from zero history. Coefficients 0 and shift 12 leave each nibble's own value.
        {"an ADPCM block gives its nibbles, the high one first",
         kAdpcm,
         1,
         0,
         3,
         28,
         adpcmBlock({0x0C, 0x7F, 0x80}),
         {7, -1, -8, 0, u, u}},
        // Coefficients (0.9375, 0), shift 0: 28672, then 55552 saturated, 19312, -14663, -13746.5625.
        {"ADPCM beyond the 16-bit range is saturated",
         kAdpcm,
         1,
         0,
         4,
         28,
         adpcmBlock({0x10, 0x77, 0x88}),
         {28672, 32767, 19312, -14663, -13747, u}},
        {"the second ADPCM block follows 15 bytes on",
         kAdpcm,
         1,
         28,
         29,
         56,
         join(adpcmBlock({0x0C}), adpcmBlock({0x0C, 0x12})),
         {1, 2, u, u, u, u}},
        {"stereo ADPCM averages left and right",
         kAdpcm,
         2,
         0,
         2,
         28,
         adpcmBlock({0x00, 0xCC, 0x71, 0x33}, 2),
         {4, 3, 0, u, u, u}},
    };
    // A conversion needs neither an output module nor a window, so just the library's memory is
    // started.
    StartedMemory memory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        int32_t result = -1;
        EXPECT_EQ(convert({.coding = c.coding,
                           .channels = c.channels,
                           .firstFrame = c.first,
                           .lastFrame = c.last,
                           .frames = c.frames},
                          c.source, result),
                  c.written);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    }
}

// Each row breaks a single rule and leaves the rest valid, so the report can come from that check
// alone. The number in the text is the refused value, as in 3 for the channels or 4 for the speech
// coding.
TEST(SampleConversion, ReportsWhatItCannotConvert) {
    constexpr struct {
        const char* name;
        int32_t coding;
        int32_t channels;
        int32_t destinationCoding;
        int32_t destinationChannels;
        const char* report;
    } kRefusals[] = {
        {"three source channels", kPcm16, 3, 0, 1, "iSNDconvertsample - CAN'T CONVERT XA WITH 3 CHANNELS.\n"},
        {"two destination channels", kPcm16, 1, 0, 2, "iSNDconvertsample - CAN'T HANDLE dstnumchan 2\n"},
        {"representation 1 is no source", 1, 1, 0, 1, "iSNDconvertsample - CAN'T HANDLE srcsamplerep 1\n"},
        {"speech is no source", static_cast<int32_t>(SampleCoding::Speech), 1, 0, 1,
         "iSNDconvertsample - CAN'T HANDLE srcsamplerep 4\n"},
        {"only 16-bit destinations", kPcm16, 1, 2, 1, "iSNDconvertsample - CAN'T HANDLE dstsamplerep 2\n"},
    };
    StartedMemory memory;
    // Six samples cover the largest request here: two frames of three channels.
    const std::vector<uint8_t> source = pcm16({1, 2, 3, 4, 5, 6});
    for (const auto& c : kRefusals) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        int32_t result = -1;
        const std::vector<int16_t> written = convert({.coding = c.coding,
                                                      .channels = c.channels,
                                                      .frames = 2,
                                                      .destinationCoding = c.destinationCoding,
                                                      .destinationChannels = c.destinationChannels},
                                                     source, result);
        EXPECT_TRUE(reports.contains(c.report));
        // Kept: -7 (unsupported format), not the 0 of success, as nothing usable was written for the module's buffer.
        EXPECT_EQ(result, kSndUnsupported);
        // Just the row with another destination coding must leave the buffer alone. For the other
        // refusals the test makes no claim about what was written.
        if (c.destinationCoding != 0) {
            EXPECT_EQ(written, std::vector<int16_t>(6, kUntouched)) << "nothing is written in another representation";
        }
    }
}

// The nearest accepted neighbour of the three-channel refusal, so a limit set one too low would
// show. One frame of 2 and 4 averages to 3.
TEST(SampleConversion, TwoSourceChannelsAreNotReported) {
    StartedMemory memory;
    RecordedReports reports;
    const int16_t source[] = {2, 4};
    int16_t destination[1] = {};
    EXPECT_EQ(iSNDconvertsample({.source = reinterpret_cast<const uint8_t*>(source),
                                 .coding = 0,
                                 .channels = 2,
                                 .frames = 1,
                                 .destination = destination}),
              0);
    EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    EXPECT_EQ(destination[0], 3);
}

// ---- The fatal reporter's hook -------------------------------------------------------------------------------------

TEST(OutputReporterHook, LetsGoOfEveryLevelOfTheAudioLockThatTheThreadHolds) {
    ScriptedOutput output;
    // The hook is installed before the module is loaded, so a start that fails on the missing
    // module leaves it in place without an output running.
    soundmodulename = besideTheTest("no_such_output_module.so");
    {
        RecordedReports reports;
        EXPECT_EQ(iSNDinit(kPlainMode), -1);
    }
    void (*hook)() = abortsoundhook.load();
    ASSERT_NE(hook, nullptr);
    // The lock can be taken repeatedly by one thread and needs a leave for each enter. Two levels
    // show that the hook lets go of both; releasing one would still keep other threads out.
    iSNDenteraudio();
    iSNDenteraudio();
    hook();
    std::atomic<bool> entered = false;
    // This has to be a second thread: the test's own could enter again even if it still held the
    // lock.
    std::thread other([&] {
        iSNDenteraudio();
        entered = true;
        iSNDleaveaudio();
    });
    // Waits at most 200 times 10 ms, about two seconds, so a lock that was never released makes
    // the test fail and not hang.
    for (int32_t wait = 0; wait < 200 && !entered; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(entered) << "another thread still cannot take the lock";
    if (entered) {
        other.join();
    } else {
        // Joining a thread stuck on the lock would never return, and destroying one that is still
        // joinable would end the whole process.
        other.detach();
    }
}

}  // namespace
