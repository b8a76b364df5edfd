// Plays long sounds, one request after another, while they are being read. A system task moves their chunks to the
// mixer, so the main thread must keep passing through its wait loops. The conventions are those of sound.h; only the
// main thread creates and destroys.
#pragma once

#include <span>
#include <string_view>

#include "lib/cmn/snd/sound.h"
#include "lib/cmn/snd/stream_buffer.h"

// The most frames that one data chunk of a stream may count.
constexpr int32_t kSndMostChunkFrames = 1 << 20;

// Both give the stream's number. The first reads into the caller's ring; the second shares the caller's buffer.
int32_t SNDSTRM_create(const SndPlayOpts& options, int32_t mostRequests, int32_t packets, std::span<uint8_t> ring);
int32_t iSNDstreamcreate(const SndPlayOpts& options, int32_t mostRequests, int32_t packets, StreamReader& reader);
int32_t SNDSTRM_destroy(int32_t stream);
// Silences it and forgets its requests.
int32_t SNDSTRM_reset(int32_t stream);

// Each gives the request's handle. It does not start until that much of it has been read, or all; with a negative
// preload it never does.
int32_t SNDSTRM_queuefile(int32_t stream, int32_t preloadMs, std::string_view file, int32_t offset);
int32_t SNDSTRM_queue(int32_t stream, int32_t preloadMs, ByteSpan data);
// For a request that the caller has made of the shared buffer.
int32_t SNDSTRM_queuerequest(int32_t stream, int32_t preloadMs, int32_t bufferRequest);

int32_t SNDSTRM_setpriority(int32_t stream, FilePriority normal, FilePriority urgent);
int32_t SNDSTRM_setlowwater(int32_t stream, int32_t bytes);
int32_t SNDSTRM_vol(int32_t stream, int32_t volume);
int32_t SNDSTRM_autovol(int32_t stream, int32_t milliseconds, int32_t volume);

enum class SndRequestState { NotStarted = 0, Queued = 1, Playing = 2, Finished = 3 };

struct SndRequestStatus {
    SndRequestState state = SndRequestState::NotStarted;
    int32_t playedMs = 0;
    int32_t remainingMs = 0;
    int32_t submittedMs = 0;  // to the mixer, and not yet played
};

int32_t SNDSTRM_requeststatus(int32_t request, SndRequestStatus& status);

// Without a report: whether the bytes hold a stream, up to its end chunk, that plays to its end. Its chunks must lie
// within the bytes, a header must come before its first data and every header must be one that a voice can start
// with; each data chunk must have frames that the stream takes.
bool isSndStreamData(ByteSpan stream);
