// Loads a file and unpacks it if it is packed; any other file is returned as it is. Results and threads are as in
// load_file.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lib/cmn/core/memory.h"

// Into a new block named by the path. `loadpackadr` reports every failure; `loadpackadrz` reports a missing file but
// not a damaged stream; the quiet form reports neither.
std::span<uint8_t> loadpackadr(std::string_view path, MemType type);
std::span<uint8_t> loadpackadrz(std::string_view path, MemType type);
std::span<uint8_t> loadpackadrquiet(std::string_view path, MemType type);

// Into the start of the destination. Data that does not fit fails.
std::span<uint8_t> loadpackatadr(std::string_view path, std::span<uint8_t> destination);
std::span<uint8_t> loadpackatadrquiet(std::string_view path, std::span<uint8_t> destination);

// The unpacked size; 0 when the file does not open or is not packed.
int32_t packfilesize(std::string_view path);
