// Reads a queue of requests, each a row of chunks in a file or in memory, into a ring in the background, and deals the
// chunks out by their tags to its readers. A reader takes its chunks in order and may give them back in any. Any
// thread may call; the buffer's lock is taken after the audio lock, never before it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lib/cmn/core/byte_reader.h"
#include "lib/win/file/file_ops.h"

// Any reader stands for the whole buffer too.
struct StreamReader;

constexpr size_t kSmallestStreamRing = 0x6000;
constexpr int32_t kDiscardChunks = -1;  // in place of a reader's number

enum class StreamState { Idle, Reading, WaitingForSpace };
enum class StreamRequestState { Unknown, Queued, Reading, Complete, Cancelled };

// Reader 1, which gets every chunk until the tracks are set; null when a number is out of range. The ring stays the
// caller's.
StreamReader* STRM_create(int32_t requests, int32_t tracks, int32_t readers, std::span<uint8_t> ring);
// Waits for the read in flight.
void STRM_destroy(StreamReader* reader);
StreamReader* STRM_getreader(StreamReader& reader, int32_t number);
int32_t STRM_readernumber(const StreamReader& reader);

// A chunk follows the first track, counted from 1, whose value its masked tag has. The last must match everything.
// Only while the buffer is idle.
void STRM_settrack(StreamReader& reader, int32_t track, uint32_t mask, uint32_t value, int32_t readerNumber);
// Files are read urgently while fewer bytes than the low-water mark are buffered.
void STRM_setpriority(StreamReader& reader, FilePriority normal, FilePriority urgent);
void STRM_setlowwater(StreamReader& reader, int32_t bytes);

// Both give the request's id, or 0 when too many are waiting. A request ends after the chunk with the end tag, at the
// end of its data, or where that cannot be read or is damaged.
int32_t STRM_request(StreamReader& reader, std::string_view file, int32_t offset, uint32_t endTag);
int32_t STRM_requestmem(StreamReader& reader, ByteSpan data, uint32_t endTag);
void STRM_cancel(StreamReader& reader, int32_t request);
// Also frees the chunks that readers hold.
void STRM_purge(StreamReader& reader);
StreamRequestState STRM_requeststate(const StreamReader& reader, int32_t request);

// The request to which the reader's next chunk belongs, or 0.
int32_t STRM_packetrequest(const StreamReader& reader);
// The whole chunk, with its header; empty when there is none.
ByteSpan STRM_getpacket(StreamReader& reader);
// By any address inside it.
void STRM_releasepacket(StreamReader& reader, const uint8_t* chunk);

int32_t STRM_pendingbytes(const StreamReader& reader);
int32_t STRM_buffered(const StreamReader& reader);
StreamState STRM_state(const StreamReader& reader);
bool STRM_isidle(const StreamReader& reader);
int32_t STRM_ringsize(const StreamReader& reader);
