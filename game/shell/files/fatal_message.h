// The game's own way of ending with a message: for a bad command line, a broken installation or a missing essential
// file. Unlike the library's reports it names no source position. Any thread may call it.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/cmn/core/memory.h"

constexpr std::string_view kGameTitle = "VANT 31";

// Returns only when `abortfilter` swallows the text or another message is under way. The program ends as a failure
// unless told otherwise, so that whoever started it learns that it stopped short.
void fatalmessage(std::string_view text, int32_t exitCode = 1);

// Frees a block or nothing, so that `block = purgeifset(block)` also forgets it.
inline std::nullptr_t purgeifset(const void* block) {
    purgememadr(block);
    return nullptr;
}
