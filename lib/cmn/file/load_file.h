// Loads and saves whole files, from disk or from a registered archive, and waits for the result; on the main thread the
// system tasks keep running meanwhile. A loader returns the file's bytes, or an empty span with null data on failure,
// which is fatal unless the quiet form is used. Give a loaded span's `data()` to `purgememadr`. Any thread may load.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lib/cmn/core/memory.h"
#include "lib/win/file/file_ops.h"

bool fileexists(std::string_view path);

// 0 when the file does not open.
int32_t filesize(std::string_view path);
int32_t filesizequiet(std::string_view path);

// Into a new block named by the path.
std::span<uint8_t> loadfileadr(std::string_view path, MemType type);
std::span<uint8_t> loadfileadrquiet(std::string_view path, MemType type);

// Into the start of the destination. A file that does not fit fails.
std::span<uint8_t> loadfileatadr(std::string_view path, std::span<uint8_t> destination);
std::span<uint8_t> loadfileatadrquiet(std::string_view path, std::span<uint8_t> destination);

// Creates or replaces the file.
bool savefileadr(std::string_view path, std::span<const uint8_t> data);
bool savefileadrquiet(std::string_view path, std::span<const uint8_t> data);

// An archive's header and directory, without its entries' data.
std::span<uint8_t> loadbigfileheader(std::string_view path, MemType type);

// Loads each file into its own block and goes on after a failure. True when there were files and all loaded.
bool scatterloadfileadr(std::span<const std::string_view> paths, std::span<std::span<uint8_t>> results, MemType type);
bool scatterloadfileadrquiet(std::span<const std::string_view> paths, std::span<std::span<uint8_t>> results,
                             MemType type);

// Replaces the current archive, in which bare names are then found; ".viv" is added to a path without a dot, and an
// empty path only removes. Both return its path, empty when there is none. Main thread only.
std::string_view setcurrentbig(std::string_view path);
std::string_view getcurrentbig();

// The loaders' bodies, for callers that run them inside a `FILE_atomic` of their own.

enum class LoadFailure { Quiet, Reported };

int32_t filesizeatomic(FilePriority priority, std::string_view path, LoadFailure failure);
std::span<uint8_t> loadfileadratomic(FilePriority priority, std::string_view path, MemType type, LoadFailure failure);
std::span<uint8_t> loadfileatadratomic(FilePriority priority, std::string_view path, std::span<uint8_t> destination,
                                       LoadFailure failure);
bool savefileadratomic(FilePriority priority, std::string_view path, std::span<const uint8_t> data,
                       LoadFailure failure);
std::span<uint8_t> loadbigfileheaderatomic(FilePriority priority, std::string_view path, MemType type,
                                           LoadFailure failure);
bool scatterloadfileadratomic(std::span<const std::string_view> paths, std::span<std::span<uint8_t>> results,
                              MemType type, LoadFailure failure);
