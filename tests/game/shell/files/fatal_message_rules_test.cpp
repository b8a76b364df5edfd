// Cases for the game's fatal message, from its rules. Each case ends the program, so it runs in a death test. The
// message box, the sound stop and the hooks below all write to standard error, so the whole of it, word for word,
// shows what ran and in which order. The pointer is hidden only over the game's window, and the box is a window of its
// own, so there is no cursor to show for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/shell/files/fatal_message.h"
#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/win/core/locks.h"
#include "lib/win/core/threads.h"
#include "tests/support/started_library.h"

namespace {

// The message ends the program as a failure, not with 0: whoever started the game must learn that it stopped short.
constexpr int kFailure = 1;
// An exit-list function that ends the process with this shows that the list ran.
constexpr int kExitListEnded = 7;

CriticalSection drawingLock;

void say(const std::string& text) {
    std::fputs((text + "\n").c_str(), stderr);
}

const char* lockState() {
    return drawingLock.heldByCaller() ? "lock held" : "lock left";
}

CriticalSection* graphicsHookTakingTheLock() {
    enterlock(&drawingLock);
    say("graphics hook");
    return &drawingLock;
}

void timerHook() {
    say("timer hook");
}

// Sees what reached standard output before it, which only the text may have.
void dumpHook() {
    say("dump hook after \"" + testing::internal::GetCapturedStdout() + "\", " + lockState());
}

void exitListTellingTheLock() {
    say(std::string("exit list, ") + lockState());
}

void exitListEndingTheProcess() {
    std::fflush(nullptr);
    std::_Exit(kExitListEnded);
}

void installAllHooks() {
    abortgraphicshook = graphicsHookTakingTheLock;
    aborttimerhook = timerHook;
    abortdumphook = dumpHook;
    addexitfunction(exitListTellingTheLock);
    testing::internal::CaptureStdout();
}

void fromAnotherThread() {
    fatalmessage("FROM ANOTHER THREAD");
}

TEST(FatalMessage, StopsTheSoundRunsTheHooksShowsTheBoxAndEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        void (*run)();
        int exitCode;
        const char* standardError;
    } kCases[] = {
        {"the usual order: sound, graphics hook, timer hook, the box; the lock is left at the end",
         [] {
             installAllHooks();
             fatalmessage("BAD THING");
         },
         kFailure, "sound stopped\ngraphics hook\ntimer hook\nVANT 31\nBAD THING\nexit list, lock left\n"},
        {"with no hook installed only the sound and the box",
         [] {
             addexitfunction(exitListTellingTheLock);
             fatalmessage("PLAIN");
         },
         kFailure, "sound stopped\nVANT 31\nPLAIN\nexit list, lock left\n"},
        {"a message while one is under way returns at once, stopping nothing",
         [] {
             installAllHooks();
             aborttimerhook = [] {
                 fatalmessage("INNER");
                 say("inner returned");
             };
             fatalmessage("OUTER");
         },
         kFailure, "sound stopped\ngraphics hook\ninner returned\nVANT 31\nOUTER\nexit list, lock left\n"},
        {"a declined message returns after the sound stops, and a later one is shown",
         [] {
             installAllHooks();
             abortfilter = [](const char* text) {
                 say(std::string("filter saw ") + text);
                 return std::string(text) != "DECLINED";
             };
             fatalmessage("DECLINED");
             say("declined returned");
             fatalmessage("ACCEPTED");
         },
         kFailure,
         "sound stopped\nfilter saw DECLINED\ndeclined returned\nsound stopped\nfilter saw ACCEPTED\ngraphics hook\n"
         "timer hook\nVANT 31\nACCEPTED\nexit list, lock left\n"},
        {"no dump with no out-of-memory report counted",
         [] {
             installAllHooks();
             outofmemorycount = 0;
             fatalmessage("NO DUMP");
         },
         kFailure, "sound stopped\ngraphics hook\ntimer hook\nVANT 31\nNO DUMP\nexit list, lock left\n"},
        {"after an out-of-memory report the text goes to standard output, then the dump, still under the lock",
         [] {
             installAllHooks();
             outofmemorycount = 1;
             fatalmessage("OUT OF MEMORY");
         },
         kFailure,
         "sound stopped\ngraphics hook\ntimer hook\nVANT 31\nOUT OF MEMORY\n"
         "dump hook after \"OUT OF MEMORY\", lock held\nexit list, lock left\n"},
        {"an out-of-memory count without a dump hook dumps nothing",
         [] {
             installAllHooks();
             abortdumphook = nullptr;
             outofmemorycount = 1;
             fatalmessage("NOBODY TO DUMP");
         },
         kFailure, "sound stopped\ngraphics hook\ntimer hook\nVANT 31\nNOBODY TO DUMP\nexit list, lock left\n"},
        {"on another thread the process ends at once, without the exit list",
         [] {
             StartedMemory memory;
             addexitfunction(exitListEndingTheProcess);
             ThreadRecord record;
             if (createthread(fromAnotherThread, kDefaultStackSize, ThreadPriority::Normal, record)) {
                 jointhread(record);
             }
             say("the other thread returned");
         },
         kFailure, "sound stopped\nVANT 31\nFROM ANOTHER THREAD\n"},
        {"on the main thread the exit list runs",
         [] {
             addexitfunction(exitListEndingTheProcess);
             fatalmessage("MAIN THREAD");
         },
         kExitListEnded, "sound stopped\nVANT 31\nMAIN THREAD\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                c.run();
                say("fatalmessage returned");
                std::fflush(nullptr);
                std::_Exit(3);
            },
            testing::ExitedWithCode(c.exitCode), testing::Eq(std::string(c.standardError)));
    }
}

}  // namespace
