/*
 * Sends trace text to the chosen destination, flushing the standard streams after each write so
 * that the text is not left in their buffers.
 */
#include "lib/cmn/core/debug_output.h"

#include <cstdio>

#include "lib/cmn/core/text_console.h"

namespace {

void writeAndFlush(std::FILE* stream, std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

int32_t debugputs(std::string_view text) {
    writeAndFlush(stdout, text);
    return 1;
}

void debugwrite(std::string_view text) {
    switch (debugdestination) {
        case DebugDestination::Nowhere: break;
        case DebugDestination::Debugger: writeAndFlush(stderr, text); break;
        case DebugDestination::StandardOutput: debugputs(text); break;
        // Passed as an argument, so that a percent sign in the text is not read as a format.
        case DebugDestination::TextConsole: monoprintf("%s", text); break;
    }
}
