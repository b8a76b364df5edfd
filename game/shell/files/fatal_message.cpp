/*
 * Shows one last message with sound, graphics and timers stopped, and then ends the process.
 */
#include "game/shell/files/fatal_message.h"

#include "game/shell/files/host.h"
#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/win/core/locks.h"
#include "lib/win/core/threads.h"
#include "platform/process.h"

namespace {

std::atomic<bool> messageUnderWay = false;

void showMessage(std::string_view text) {
    const auto stopGraphics = abortgraphicshook.load();
    CriticalSection* const heldLock = stopGraphics ? stopGraphics() : nullptr;
    if (const auto stopTimers = aborttimerhook.load()) stopTimers();
    platform::messageBox(kGameTitle, text);
    if (const auto dump = abortdumphook.load(); dump && outofmemorycount != 0) {
        debugputs(text);
        dump();
    }
    leavelock(heldLock);
}

}  // namespace

void fatalmessage(std::string_view text, int32_t exitCode) {
    // The first caller wins; a message raised meanwhile, even by the stopping itself, returns at
    // once.
    if (messageUnderWay.exchange(true)) return;
    fileHostStopSound();
    if (const auto filter = abortfilter.load(); filter && !filter(std::string(text).c_str())) {
        // A swallowed message must clear the flag, or no later one would be shown.
        messageUnderWay = false;
        return;
    }
    showMessage(text);
    // Other threads skip exitprogram and end the process directly.
    if (isthread(kMainThread)) exitprogram(exitCode);
    platform::exitImmediately(exitCode);
}
