// Loads whole files, or segments of one open file, while the caller goes on with its work. The caller polls a request
// through its handle, or gives a callback that a system task calls on the main thread. A destination must stay valid
// until its request has finished or, after a cancel, until the piece being read has arrived.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lib/cmn/core/memory.h"

// 0 is no request. A handle dies when its request is freed.
using AsyncHandle = int32_t;
using AsyncCallback = void (*)(AsyncHandle handle);

// What `asyncstatus` returns when it is not a count of bytes.
constexpr int32_t kAsyncRunning = 0;
constexpr int32_t kAsyncFailed = -1;   // also: finished without a byte
constexpr int32_t kAsyncUnknown = -2;  // also: cancelled

// At most 256 requests.
void initasync(int32_t requestCount, int32_t pieceSize, MemType type);
// Cancels every request and waits for them.
void exitasync();

// Into a new block "ASYNCBUF", which `asyncbuffer` hands over.
AsyncHandle asyncloadfile(std::string_view path, MemType type);
AsyncHandle asyncloadfilecallback(std::string_view path, MemType type, AsyncCallback callback);

// A file that does not fit fails.
AsyncHandle asyncloadfileat(std::string_view path, std::span<uint8_t> destination);
AsyncHandle asyncloadfileatcallback(std::string_view path, std::span<uint8_t> destination, AsyncCallback callback);

// Closes the segment file and, unless the path is empty, opens another.
bool setsegmentfile(std::string_view path);
AsyncHandle asyncloadsegment(int32_t offset, std::span<uint8_t> destination);
AsyncHandle asyncloadsegmentcallback(int32_t offset, std::span<uint8_t> destination, AsyncCallback callback);
// Read on from where the last segment ended.
AsyncHandle asyncread(std::span<uint8_t> destination);
AsyncHandle asyncreadcallback(std::span<uint8_t> destination, AsyncCallback callback);

// The bytes read, or one of the constants. Frees a finished request that has neither a callback nor its own block.
int32_t asyncstatus(AsyncHandle handle);
// The block of a finished `asyncloadfile`, else null. Frees a request that has no callback.
void* asyncbuffer(AsyncHandle handle);
void cancelasync(AsyncHandle handle);
