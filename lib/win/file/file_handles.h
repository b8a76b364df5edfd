// The table of open files that the file devices work on. A handle stands for an ordinary file, a file mapped into
// memory, or a range of memory such as an archive's entry. Any thread may call; every operation on an invalid handle
// returns 0 or false, and a failure leaves its code in `getsystemerror`.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The complement of a slot's index, so always negative.
using FileHandle = int32_t;
constexpr FileHandle kNoFile = 0;

using FileHandleMode = uint32_t;
constexpr FileHandleMode kHandleRead = 0x001;
constexpr FileHandleMode kHandleWrite = 0x002;
constexpr FileHandleMode kHandleShareRead = 0x004;
constexpr FileHandleMode kHandleShareWrite = 0x008;
constexpr FileHandleMode kHandleCreate = 0x010;    // alone: fails when the file exists
constexpr FileHandleMode kHandleTruncate = 0x020;  // alone: fails when it does not
constexpr FileHandleMode kHandleUnbuffered = 0x100;
constexpr FileHandleMode kHandleSequential = 0x200;
constexpr FileHandleMode kHandleWriteThrough = 0x400;
constexpr FileHandleMode kHandleMapped = 0x800;

struct FileHandleInfo {
    FileHandleMode mode = 0;
    int32_t transferSize = 0;
    int32_t size = 0;
};

// 0 means 64 slots. The first open makes the table if nobody has.
void initfilehandles(int32_t slotCount);
// Closes every handle. No other thread may be using one.
void freefilehandles();
bool filehandlesready();

// Transfers run in pieces of `transferSize` bytes, 16384 for 0. Both return `kNoFile` on failure.
FileHandle openfilehandle(std::string_view path, FileHandleMode mode, int32_t transferSize = 0);
FileHandle openmemoryhandle(std::span<const uint8_t> range, int32_t drive, int32_t transferSize = 0);
bool closefilehandle(FileHandle handle);

// Transfer at the current position and return the bytes moved; 0 after an error. A mapped file does not grow.
int32_t readfilehandle(FileHandle handle, std::span<uint8_t> buffer);
int32_t writefilehandle(FileHandle handle, std::span<const uint8_t> data);
// Stops a read on another thread before its next piece. True when one was running.
bool abortfilehandle(FileHandle handle);

// The position is kept between 0 and the size.
bool seekfilehandle(FileHandle handle, int32_t position);
int32_t tellfilehandle(FileHandle handle);
// Ends the file at the position, and moves there. Not for mapped files.
bool setendfilehandle(FileHandle handle, int32_t position);

std::optional<FileHandleInfo> filehandleinfo(FileHandle handle);
// Null when the handle is not mapped.
const uint8_t* filehandleaddress(FileHandle handle);
int32_t filehandledrive(FileHandle handle);

// Keep other threads off the handle's drive.
bool lockfilehandle(FileHandle handle);
bool unlockfilehandle(FileHandle handle);
