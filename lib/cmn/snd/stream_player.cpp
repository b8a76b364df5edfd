/*
 * Feeds chunks from a stream buffer to a packet player and keeps account of which request each
 * frame belongs to. Queueing only appends an item; the system task then parses headers, submits
 * data and notes ends, while the packet player's callbacks return chunks and count played frames.
 * A request leaves the list from the front, once its submitted frames are played and its end is
 * known. All of this shares the table of streams, which the task walks under the audio lock. A
 * change of format holds back further chunks until the old packets have run out.
 */
#include "lib/cmn/snd/stream_player.h"

#include <algorithm>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/engine.h"
#include "lib/cmn/snd/packet_player.h"
#include "lib/cmn/snd/sound_format.h"
#include "lib/win/core/surface_hooks.h"

namespace {

// A request's handle is a multiple of this with the stream's number in the low bits: 512 | 3 is
// 515, and 515 % 256 gives stream 3 back. The table of streams must therefore stay smaller than
// this step.
constexpr int32_t kRequestHandleStep = 256;
constexpr int32_t kChunksBeforeVoice = 10;  // in one run of the task

// Frames move from framesSubmitted to framesPlayed as they are consumed, so the two together are
// what has been submitted so far. A begun item always has a header, because data without one is
// refused.
struct RequestItem {
    int32_t bufferRequest = 0;
    int32_t handle = 0;
    int32_t preloadMs = 0;
    std::optional<SndStreamHeader> header;
    bool begun = false;   // a packet of it has been submitted
    bool parsed = false;  // and now the last
    int64_t framesPlayed = 0;
    int64_t framesSubmitted = 0;  // and not yet played
};

struct SndStream {
    StreamReader* reader = nullptr;
    // Decides whether a reset may purge the buffer and whether destroying the stream destroys it
    // too.
    bool ownsBuffer = false;
    int32_t player = -1;
    size_t mostRequests = 0;
    SndPlayOpts options;
    int32_t requestCounter = 0;
    std::vector<RequestItem> items;  // the oldest first
    // Negative while nothing plays; the next usable header then starts a voice.
    int32_t voice = -1;
    SndStreamHeader playing;
    std::optional<SndStreamHeader> waiting;  // a new format, for when the old packets have been played
};

// The index is the stream's number.
std::array<std::optional<SndStream>, 32> streams;

SndStream* iSNDstreamslot(int32_t number) {
    return number >= 0 && number < std::ssize(streams) && streams[number] ? &*streams[number] : nullptr;
}

// Gives kSndBadHandle for a number out of range or an empty slot, so the work can rely on a live
// stream.
template <typename Work>
int32_t withStream(int32_t number, Work work) {
    return whileSoundRuns([&] { return iSNDstreamslot(number) ? work(*streams[number]) : kSndBadHandle; });
}

// The player must belong to a stream, since the result of the search is dereferenced unchecked.
// Destruction keeps to this by emptying the slot only after the player is gone.
SndStream& streamOfPlayer(int32_t player) {
    return **std::ranges::find_if(streams, [player](const auto& stream) { return stream && stream->player == player; });
}

// Stops at the first unfinished item, so the front is always the one being heard or the next to
// be. An item can go before its end chunk arrives, when all the frames its header promises have
// been played.
void retirePlayedRequests(SndStream& stream) {
    const auto isOver = [](const RequestItem& item) {
        return item.framesSubmitted == 0 && (item.parsed || (item.begun && item.framesPlayed >= item.header->frames));
    };
    stream.items.erase(stream.items.begin(), std::ranges::find_if_not(stream.items, isOver));
}

void iSNDstreamreleasecb(int32_t player, ByteSpan data) {
    // The samples start behind the chunk header and a four-byte frame count, so this address lies
    // four bytes into the chunk, and any address inside it will do. With no samples, data.data()
    // itself would already be past the chunk's end.
    STRM_releasepacket(*streamOfPlayer(player).reader, data.data() - kChunkHeaderBytes);
}

// Shares the frames out from the oldest request on. If 1500 are consumed while two requests have
// 1000 and 2000 outstanding, the first gets 1000 and the second 500.
void iSNDstreamconsumedcb(int32_t player, int32_t frames) {
    SndStream& stream = streamOfPlayer(player);
    for (RequestItem& item : stream.items) {
        const auto share = static_cast<int32_t>(std::min<int64_t>(frames, item.framesSubmitted));
        item.framesSubmitted -= share;
        item.framesPlayed += share;
        frames -= share;
    }
    retirePlayedRequests(stream);
}

// After a failure the voice is negative, and data chunks are released unplayed until a later
// header starts one.
bool startVoice(SndStream& stream, const SndStreamHeader& header) {
    stream.playing = header;
    stream.voice = SNDPKTPLAY_start(stream.player, header.format, header.voice, stream.options);
    return stream.voice >= 0;
}

void iSNDstreamparseheader(SndStream& stream, RequestItem& item, ByteSpan patch) {
    const auto header = iSNDpatchtohdr(patch);
    // The item keeps whatever header it had; with none, its data chunks are dropped.
    if (!header) return;
    item.header = header;
    if (stream.voice < 0) {
        if (!startVoice(stream, *header)) abortmessage("iSNDstreamparseheader - FAILED TO START STREAMER VOICE.\n");
    } else if (!header->soundsLike(stream.playing)) {
        // The present voice must first play out the packets already submitted in the old format,
        // so feed makes the change.
        stream.waiting = header;
    }
}

// True when the packet player has taken the chunk over.
bool iSNDstreamparsedata(SndStream& stream, RequestItem& item, ByteReader& body) {
    const int32_t frames = body.i32();
    // On a refusal the chunk stays with the caller, which gives it back to the buffer.
    if (!body.ok() || frames <= 0 || frames > kSndMostChunkFrames || !item.header || stream.voice < 0) return false;
    const int32_t result = SNDPKTPLAY_submit(stream.player, {frames, body.rest()});
    if (result < 0) {
        abortmessage("iSNDstreamparsedata - ERROR %i SUBMITTING PACKET.\n", result);
        return false;
    }
    item.begun = true;
    // Raised only after a successful submit, so that the consumed callback finds exactly the
    // frames the player holds.
    item.framesSubmitted += frames;
    return true;
}

// False after a header, which may have something to wait for.
bool iSNDstreamparsechunk(SndStream& stream, RequestItem* item, ByteSpan chunk) {
    ByteReader in(chunk);
    const uint32_t tag = in.u32();
    in.seek(kChunkHeaderBytes);
    // The early return leaves the chunk held: the packet player reads the samples in place, and
    // the release callback gives the chunk back later.
    if (item && tag == kSndDataChunk && iSNDstreamparsedata(stream, *item, in)) return true;
    if (item && tag == kSndHeaderChunk) iSNDstreamparseheader(stream, *item, in.rest());
    if (item && tag == kSndEndChunk) item->parsed = true;
    // Everything else ends here: headers, end chunks, unknown tags, refused data and chunks whose
    // request is no longer listed.
    STRM_releasepacket(*stream.reader, chunk.data());
    return tag != kSndHeaderChunk;
}

// Complete, cancelled and unknown requests all count as no longer being read.
bool isStillBeingRead(const SndStream& stream, const RequestItem& item) {
    const StreamRequestState state = STRM_requeststate(*stream.reader, item.bufferRequest);
    return state == StreamRequestState::Queued || state == StreamRequestState::Reading;
}

// Without a header the answer is no, because the header chunk must get through before the data
// rate is known. A ring with no space left also ends the wait, or a preload larger than the ring
// would never be met.
bool iSNDstreamwaitpreload(const SndStream& stream, RequestItem& item) {
    if (!item.header || item.preloadMs == 0) return false;
    if (item.preloadMs < 0) return true;
    // Compares bytes with milliseconds at the format's rate, without dividing: at 88200 bytes a
    // second, a preload of 500 ms needs 44100 bytes. The products are taken in 64 bits because
    // they can outgrow 32.
    const bool tooLittle = int64_t{STRM_buffered(*stream.reader)} * 1000 <
                           int64_t{item.preloadMs} * iSNDplatformcalcdatarate(item.header->format);
    // A request that has been read whole has nothing more to wait for, however short of its preload it falls.
    if (tooLittle && isStillBeingRead(stream, item) && STRM_state(*stream.reader) != StreamState::WaitingForSpace)
        return true;
    // Once met, the preload is not asked for again, even if the buffer later runs low.
    item.preloadMs = 0;
    return false;
}

// A request whose file was missing or cut short never shows its end.
void noteEndedRequests(SndStream& stream) {
    const auto first = std::ranges::find(stream.items, false, &RequestItem::parsed);
    if (first == stream.items.end() || isStillBeingRead(stream, *first)) return;
    const int32_t next = STRM_packetrequest(*stream.reader);
    // Ids grow with every request and wrap round, so a later one is ahead by less than half the range.
    const auto ahead = static_cast<int32_t>(static_cast<uint32_t>(next) - static_cast<uint32_t>(first->bufferRequest));
    // With request 7 unfinished, a next packet of request 9 is ahead by 2, so nothing of 7 is
    // left; a next packet of 7 gives 0 and it stays open. Without this the item could stay at the
    // front and hold back the retirement of those behind it.
    if (next == 0 || ahead > 0) first->parsed = true;
}

void feed(SndStream& stream) {
    if (stream.waiting) {
        // No chunk is taken until the old format's packets are played, which keeps the two formats
        // apart.
        if (iSNDpktframesoutstanding(stream.player) > 0) return;
        if (!startVoice(stream, *std::exchange(stream.waiting, std::nullopt)))
            abortmessage("iSNDstreamsystemtask - COULDN'T START PACKET LAYER.\n");
    }
    // With a voice, the budget is the room for packets, so a submit should not find the player
    // full. Each chunk costs one, even if it carries no samples.
    for (int32_t budget = stream.voice >= 0 ? SNDPKTPLAY_submitspace(stream.player) : kChunksBeforeVoice; budget > 0;
         --budget) {
        const int32_t request = STRM_packetrequest(*stream.reader);
        const auto found = std::ranges::find(stream.items, request, &RequestItem::bufferRequest);
        // Null for a request that was reset or already retired; its chunks are still taken and
        // released so that they don't block the reader.
        RequestItem* const item = found == stream.items.end() ? nullptr : &*found;
        if (request == 0 || (item && iSNDstreamwaitpreload(stream, *item))) break;
        if (!iSNDstreamparsechunk(stream, item, STRM_getpacket(*stream.reader))) break;
    }
    noteEndedRequests(stream);
    retirePlayedRequests(stream);
}

int32_t iSNDstreamsystemtask(intptr_t, int32_t) {
    if (issurfacelocked()) return 0;
    const AudioLock lock;
    for (auto& stream : streams) {
        // A stream on a shared buffer is left alone while it has no requests, since feed would
        // release every chunk as unknown, including those of a request not yet queued here.
        if (stream && (stream->ownsBuffer || !stream->items.empty())) feed(*stream);
    }
    return 0;
}

int32_t iSNDstreamexit() {
    // Empty slots only give an error, which is ignored.
    for (int32_t number = 0; number < std::ssize(streams); ++number) SNDSTRM_destroy(number);
    return 0;
}

int32_t checkRequestCount(int32_t count) {
    return checkSndRange(count, "SNDSTRM_create... - maxrequests OF %i IS OUT OF RANGE. VALID RANGE IS 1..127.\n", 1);
}

template <typename MakeRequest>
int32_t queue(int32_t number, int32_t preloadMs, MakeRequest makeRequest) {
    return withStream(number, [&](SndStream& stream) {
        // Tested before the request is made, so that a full list leaves no request in the buffer
        // without an item.
        if (stream.items.size() >= stream.mostRequests) return kSndListFull;
        const int32_t request = makeRequest(*stream.reader);
        if (request == 0) return kSndFailed;
        const int32_t handle = nextSndHandleBase(stream.requestCounter, kRequestHandleStep) | number;
        stream.items.push_back({.bufferRequest = request, .handle = handle, .preloadMs = preloadMs});
        return handle;
    });
}

}  // namespace

int32_t iSNDstreamcreate(const SndPlayOpts& options, int32_t mostRequests, int32_t packets, StreamReader& reader) {
    return whileSoundRuns([&] {
        const auto slot = std::ranges::find_if(streams, [](const auto& stream) { return !stream; });
        const int32_t player = slot == streams.end()
                                   ? kSndNoneFree
                                   : SNDPKTPLAY_create(packets, {iSNDstreamreleasecb, iSNDstreamconsumedcb});
        // Covers both a full table and a player that could not be created; the slot is still
        // empty.
        if (player < 0) return player;
        *slot = SndStream{.reader = &reader,
                          .player = player,
                          .mostRequests = static_cast<size_t>(checkRequestCount(mostRequests)),
                          .options = options};
        // Only the first stream finds streamExit empty and adds the task; destroying the last one
        // undoes both.
        if (!std::exchange(sndengine.streamExit, iSNDstreamexit)) addsystemtask(iSNDstreamsystemtask, 0, 1);
        return static_cast<int32_t>(slot - streams.begin());
    });
}

int32_t SNDSTRM_create(const SndPlayOpts& options, int32_t mostRequests, int32_t packets, std::span<uint8_t> ring) {
    return whileSoundRuns([&] {
        mostRequests = checkRequestCount(mostRequests);
        // Besides those that are waiting, the buffer remembers the request that has just been played.
        StreamReader* const reader = STRM_create(mostRequests + 2, 1, 1, ring);
        if (!reader) {
            abortmessage("SNDSTRM_create... - INSUFFICIENT AMOUNT OF MEMORY FOR STREAMING.\n");
            return kSndFailed;
        }
        // Reading turns urgent below a third of the ring: 8192 bytes for a ring of 24576.
        STRM_setlowwater(*reader, STRM_ringsize(*reader) / 3);
        const int32_t number = iSNDstreamcreate(options, mostRequests, packets, *reader);
        // The stream takes the buffer over only on success; otherwise nothing else refers to it
        // and it is destroyed here.
        number < 0 ? STRM_destroy(reader) : static_cast<void>(streams[number]->ownsBuffer = true);
        return number;
    });
}

// The voice stops before the purge, which frees even the chunks that the packet player still
// holds. A shared buffer is not purged, as it may have other users. The play options, volume
// included, are kept.
int32_t SNDSTRM_reset(int32_t number) {
    return withStream(number, [](SndStream& stream) {
        if (std::exchange(stream.voice, -1) >= 0) SNDPKTPLAY_stop(stream.player);
        if (stream.ownsBuffer) STRM_purge(*stream.reader);
        stream.items.clear();
        stream.waiting.reset();
        return 0;
    });
}

int32_t SNDSTRM_destroy(int32_t number) {
    StreamReader* ownBuffer = nullptr;
    iSNDenteraudio(SndCaller::Engine);
    const int32_t result = withStream(number, [&](SndStream& stream) {
        SNDSTRM_reset(number);
        // The slot is still filled here, so a callback made during this call finds its stream.
        SNDPKTPLAY_destroy(stream.player);
        if (stream.ownsBuffer) ownBuffer = stream.reader;
        // The stream reference is dead from here on.
        streams[number].reset();
        if (std::ranges::none_of(streams, [](const auto& each) { return each.has_value(); })) {
            removesystemtask(iSNDstreamsystemtask);
            sndengine.streamExit = nullptr;
        }
        return 0;
    });
    iSNDleaveaudio();
    // Waits for a read in flight, so it comes after the audio lock is given up rather than holding
    // it through the wait.
    STRM_destroy(ownBuffer);
    return result;
}

int32_t SNDSTRM_queuefile(int32_t stream, int32_t preloadMs, std::string_view file, int32_t offset) {
    return queue(stream, preloadMs,
                 [&](StreamReader& reader) { return STRM_request(reader, file, offset, kSndEndChunk); });
}

int32_t SNDSTRM_queue(int32_t stream, int32_t preloadMs, ByteSpan data) {
    return queue(stream, preloadMs, [&](StreamReader& reader) { return STRM_requestmem(reader, data, kSndEndChunk); });
}

// The id must come from this stream's own buffer, because chunks are matched to items by it. An id
// of 0 gives kSndFailed.
int32_t SNDSTRM_queuerequest(int32_t stream, int32_t preloadMs, int32_t bufferRequest) {
    return queue(stream, preloadMs, [&](StreamReader&) { return bufferRequest; });
}

// Applies to the whole buffer, and so to everyone who shares it.
int32_t SNDSTRM_setpriority(int32_t number, FilePriority normal, FilePriority urgent) {
    return withStream(number, [&](SndStream& stream) {
        STRM_setpriority(*stream.reader, normal, urgent);
        return 0;
    });
}

int32_t SNDSTRM_setlowwater(int32_t number, int32_t bytes) {
    return withStream(number, [&](SndStream& stream) {
        STRM_setlowwater(*stream.reader, bytes);
        return 0;
    });
}

int32_t SNDSTRM_vol(int32_t number, int32_t volume) {
    return withStream(number, [&](SndStream& stream) {
        // Kept so that a voice started later, as after a change of format, has the same volume.
        stream.options.volume = checkSndRange(volume, "SNDSTRM_vol - VOLUME OF %i IS OUT OF RANGE.\n");
        SNDvol(stream.voice, stream.options.volume);
        return 0;
    });
}

int32_t SNDSTRM_autovol(int32_t number, int32_t milliseconds, int32_t volume) {
    return withStream(number, [&](SndStream& stream) {
        stream.options.volume = checkSndRange(volume, "SNDSTRM_autovol - VOLUME OF %i IS OUT OF RANGE.\n");
        // The time is passed in steps of 10 ms: 250 becomes 25, and anything under 10 becomes 0.
        // The stored volume is already the target, so a voice started during the fade begins
        // there.
        SNDautovol(stream.voice, milliseconds / 10, stream.options.volume);
        return 0;
    });
}

int32_t SNDSTRM_requeststatus(int32_t request, SndRequestStatus& status) {
    status = {};
    // The sign is tested first because -256 % 256 is 0 and would name stream 0.
    return withStream(request < 0 ? -1 : request % kRequestHandleStep, [&](const SndStream& stream) {
        const auto item = std::ranges::find(stream.items, request, &RequestItem::handle);
        if (item == stream.items.end()) {
            // Also the answer for requests forgotten by a reset.
            status.state = SndRequestState::Finished;
        } else if (item->begun) {
            // Each request is timed by its own header's rate, which stays right across a change of format.
            const auto inMs = [&](int64_t frames) {
                return static_cast<int32_t>(frames * 1000 / item->header->format.rate);
            };
            // Only the front item is Playing; one behind it may have packets submitted and is
            // still Queued. The remaining time includes the submitted part.
            status = {item == stream.items.begin() ? SndRequestState::Playing : SndRequestState::Queued,
                      inMs(item->framesPlayed), inMs(item->header->frames - item->framesPlayed),
                      inMs(item->framesSubmitted)};
        }
        return 0;
    });
}

bool isSndStreamData(ByteSpan stream) {
    bool headed = false;
    for (ByteReader in(stream);;) {
        const size_t at = in.position();
        const uint32_t tag = in.u32();
        const uint32_t size = in.u32();
        // Comparing with the bytes left avoids a sum that could overflow. The lower bound on the
        // size makes every round advance, so the loop ends.
        if (!in.ok() || size < kChunkHeaderBytes || size > stream.size() - at) return false;
        ByteReader body(stream.subspan(at + kChunkHeaderBytes, size - kChunkHeaderBytes));
        // What follows the end chunk is not looked at; data that runs out before one fails the
        // test above.
        if (tag == kSndEndChunk) return headed;
        if (tag == kSndHeaderChunk && !isSndStreamHeader(body.rest())) return false;
        headed |= tag == kSndHeaderChunk;
        if (tag == kSndDataChunk) {
            const int32_t frames = body.i32();
            if (!headed || !body.ok() || frames <= 0 || frames > kSndMostChunkFrames) return false;
        }
        in.seek(at + size);
    }
}
