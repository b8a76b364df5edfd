// How the football data reaches its files. What it loads is kept outside the game's memory pools, because those of the
// front end are emptied before every match. Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "lib/cmn/core/byte_writer.h"

constexpr std::string_view kDatabaseFolder = "data\\cmn\\fe\\";

// Nothing when the file is missing, empty or fails its check.
std::optional<Bytes> loadDataFile(std::string_view path);
// Up to `size` bytes; nothing when the file does not open.
std::optional<Bytes> readFileStart(std::string_view path, size_t size);
// A failure leaves the old file as it was.
bool saveUserFile(std::string_view path, ByteSpan contents);

// For a user's file that is there but damaged: it is moved aside, so that the next save does not overwrite it, and the
// user is told.
void reportDamagedUserFile(std::string_view path);

// Empty when the data is not packed, is damaged or would be larger than `most`.
Bytes unpackedBytes(ByteSpan packed, size_t most);
