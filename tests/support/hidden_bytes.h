// Reads bytes that the memory classes hide from the address checker, such as a block's trailer, which an overrun of
// the block must not reach unseen. The read itself is not checked, and what the checker hides stays hidden.
#pragma once

#include <cstddef>
#include <string>

[[gnu::no_sanitize_address]] inline std::string hiddenBytes(const void* at, size_t count) {
    std::string bytes(count, '\0');
    const auto* from = static_cast<const volatile char*>(at);
    for (size_t i = 0; i < count; ++i) bytes[i] = from[i];
    return bytes;
}
