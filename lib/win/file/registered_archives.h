// The archives that the file devices search, each mapped into memory whole. For the file devices alone; any thread may
// call. An archive must stay registered while one of its entries is open.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lib/win/file/file_ops.h"

struct FileBigRecord;

// A record with the next id, in a block named by the path. Null when that cannot be reserved.
FileBigRecord* newArchiveRecord(std::string_view path, MemType type);
// False when the file does not open or is no archive.
bool mapArchive(FileBigRecord& archive);
FileBigId registerArchive(FileBigRecord& archive);

// Nothing when no registered archive has the id.
std::optional<int32_t> deviceOfArchive(FileBigId id);
// Takes it out of the search. Null when it is not registered.
FileBigRecord* unregisterArchive(FileBigId id);
// Closes the file and gives the record back. Null is ignored.
void discardArchive(FileBigRecord* archive);
void discardAllArchives();

// Opens a file on disk or, for reading, an entry of a registered archive.
FileHandle FILE_openpath(std::string_view path, FileHandleMode mode);
