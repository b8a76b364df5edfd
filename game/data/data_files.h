// How the football data reaches its files. What it loads is kept outside the game's memory pools, because those of the
// front end are emptied before every match. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/shell/files/whole_file.h"
#include "lib/cmn/core/byte_writer.h"

constexpr std::string_view kDatabaseFolder = "data\\cmn\\fe\\";

// Nothing when the file is missing, empty, fails its check or cannot be read; then why is noted as the last fault.
std::optional<Bytes> loadDataFile(std::string_view path);
// Up to `size` bytes; nothing when the file does not open.
std::optional<Bytes> readFileStart(std::string_view path, size_t size);
// A failure leaves the old file as it was, and notes why as the last fault. With `checked` the file carries a check
// value, for a format that has none of its own; files without one still load.
bool saveUserFile(std::string_view path, ByteSpan contents, bool checked = false);

// For a user's file that is there but cannot be used: it is moved aside, so that the next save does not overwrite it,
// and the user is told. One that could not be moved is told of once a run, not at every reload.
void reportDamagedUserFile(std::string_view path, FileFault fault);

// "user\game0003.sav: cannot be read", in the current language; empty for no fault.
std::string fileFaultLine(std::string_view path, FileFault fault);

// The last load or save of a user's file that failed on this machine, for a screen to say what went wrong. The save
// system forgets it at the start of each load or save of a slot.
void noteFileFault(std::string_view path, FileFault fault);
// Notes why a load of the file that has just failed did not work: for a file that would load now, that it could not
// be read.
void noteFailedLoad(std::string_view path);
void forgetFileFault();
FileFault lastFileFault();
// Empty when nothing failed, as on a machine that took the master's files.
std::string lastFileFaultLine();
// A message of the game's own, then the file and its fault when there is a line for them.
std::string withFaultLine(std::string_view message, std::string_view faultLine);

// Empty when the data is not packed, is damaged or would be larger than `most`.
Bytes unpackedBytes(ByteSpan packed, size_t most);
