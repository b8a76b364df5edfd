/*
 * Streams files or blocks of memory through a ring and hands their chunks to readers. Requests are
 * queued and read one after another; readOn fetches pieces until it has nothing to read, no room,
 * or a file operation to wait for, and the operation's completion calls it again. Whole chunks are
 * split off as bytes arrive and given to a reader by their tag. A reader takes a packet, uses it
 * in place and releases it, which frees room and lets reading continue. The buffer's lock guards
 * this state against both callers and completions.
 */
#include "lib/cmn/snd/stream_buffer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "lib/cmn/file/sync_file.h"
#include "lib/cmn/snd/sound_format.h"
#include "lib/win/core/locks.h"
#include "lib/win/core/threads.h"

namespace {

// makeRoom guarantees this much before each read, and a file read that brings less is taken as the
// end of the file.
constexpr size_t kReadBytes = 8192;
// The ring's end keeps room behind the last piece for a wrap marker's header, so that a ring of a given size holds the
// same amount before it wraps however the wrap itself is kept.
constexpr size_t kWrapMarkerBytes = 8;

// A request's id carries its record's index in its low byte and a counter, shared by every buffer, above it, so that
// an id outlives its record without naming the next request that takes the record.
constexpr uint32_t kIdCounterStep = 256;
// Atomic because each buffer has only its own lock, while the counter serves them all.
std::atomic<uint32_t> requestIdCounter = 0;

// For a file the position is the offset of the next read; for memory it is the number of bytes
// already copied in.
struct Request {
    int32_t id = 0;
    int32_t record = 0;
    StreamRequestState state = StreamRequestState::Queued;
    std::string file;  // none for a request in memory
    ByteSpan memory;
    int32_t position = 0;
    uint32_t endTag = 0;
};

// A chunk goes to the first track whose value equals its tag under the mask. The defaults match
// every tag and choose reader 1; a negative reader discards the chunk.
struct Track {
    uint32_t mask = 0;
    uint32_t value = 0;
    int32_t reader = 1;
};

// The bytes lie in the ring itself, so the chunk holds its place there until it is erased, also
// after it has been taken.
struct Chunk {
    ByteSpan bytes;
    int32_t request = 0;
    int32_t reader = 0;
    bool taken = false;
};

}  // namespace

struct StreamBuffer;

// The handle that callers hold. It points into the buffer's own list of readers, which therefore
// must not grow after creation.
struct StreamReader {
    StreamBuffer* buffer = nullptr;
    int32_t number = 0;
};

struct StreamBuffer {
    CriticalSection lock;
    std::span<uint8_t> ring;
    size_t mostRequests = 0;
    std::vector<Track> tracks;
    std::vector<StreamReader> readers;
    FilePriority normalPriority = 150;
    FilePriority urgentPriority = 50;
    int32_t lowWater = 0;

    StreamState state = StreamState::Idle;
    std::deque<Request> requests;  // the oldest first, as are the chunks
    std::deque<Chunk> chunks;      // that have not been given back
    int32_t current = 0;           // the id of the request being read
    // Between the two lies the beginning of a chunk that has not fully arrived.
    size_t scan = 0;               // in the ring: the end of the whole chunks, and of all that has been read
    size_t write = 0;

    // Set when the opening is queued and cleared before a close or after a failure, so a match
    // means that the file at hand is the right one.
    std::string openName;
    FileHandle file = kNoFile;
    FileOpId operation = 0;
};

namespace {

Request* findRequest(StreamBuffer& buffer, int32_t id) {
    const auto found = std::ranges::find(buffer.requests, id, &Request::id);
    return found == buffer.requests.end() ? nullptr : &*found;
}

// A cancelled request may still be the current one while its operation runs. It gives null here,
// so the bytes that arrive for it are ignored and the next request starts.
Request* requestBeingRead(StreamBuffer& buffer) {
    Request* const request = findRequest(buffer, buffer.current);
    return request && request->state == StreamRequestState::Reading ? request : nullptr;
}

template <typename Counts>
int32_t bytesOf(const StreamBuffer& buffer, Counts counts) {
    size_t bytes = 0;
    for (const Chunk& chunk : buffer.chunks) bytes += counts(chunk) ? chunk.bytes.size() : 0;
    return static_cast<int32_t>(bytes);
}

int32_t bufferedBytes(const StreamBuffer& buffer) {
    return bytesOf(buffer, [](const Chunk&) { return true; });
}

// Worked out from the amount buffered rather than kept as a flag, so that it also holds after a purge.
bool isUrgent(const StreamBuffer& buffer) {
    // With the initial low water of 0 this is never true. Taken chunks count as buffered until
    // they are released.
    return bufferedBytes(buffer) < buffer.lowWater;
}

FilePriority priorityNow(const StreamBuffer& buffer) {
    return isUrgent(buffer) ? buffer.urgentPriority : buffer.normalPriority;
}

Chunk* nextChunkOf(const StreamReader& reader) {
    auto& chunks = reader.buffer->chunks;
    const auto found =
        std::ranges::find_if(chunks, [&](const Chunk& chunk) { return chunk.reader == reader.number && !chunk.taken; });
    return found == chunks.end() ? nullptr : &*found;
}

// A request is remembered for as long as any of its chunks is in the ring, and the latest until another starts.
void forgetFinishedRequests(StreamBuffer& buffer) {
    std::erase_if(buffer.requests, [&](const Request& request) {
        // Relies on the enum placing the finished states from Complete on.
        return request.state >= StreamRequestState::Complete && request.id != buffer.current &&
               std::ranges::count(buffer.chunks, request.id, &Chunk::request) == 0;
    });
}

// Makes room for one read behind the write position. A chunk must lie in one piece, so at the ring's end its
// beginning moves to the front.
bool makeRoom(StreamBuffer& buffer) {
    // Three cases. If writing has already wrapped, the read must end short of the oldest chunk.
    // Otherwise it may fit before the ring's end. If not, the unfinished chunk moves to the front,
    // provided that it and a read fit before the oldest chunk. In a ring of 65536 with scan at
    // 58000 and write at 60000, the read would pass the end, so 2000 bytes move, and the oldest
    // chunk must start beyond 10192.
    const bool empty = buffer.chunks.empty();
    // Chunks are kept in the order they were read, so the first one bounds the room. Releasing a
    // later chunk gains nothing until those before it are gone.
    const size_t oldest =
        empty ? buffer.ring.size() : static_cast<size_t>(buffer.chunks.front().bytes.data() - buffer.ring.data());
    if (!empty && buffer.write <= oldest) return buffer.write + kReadBytes < oldest;
    if (buffer.write + kReadBytes + kWrapMarkerBytes <= buffer.ring.size()) return true;

    const size_t begun = buffer.write - buffer.scan;
    if (begun + kReadBytes >= oldest) return false;
    // The two ranges may overlap when the unfinished chunk is long.
    std::memmove(buffer.ring.data(), buffer.ring.data() + buffer.scan, begun);
    buffer.scan = 0;
    buffer.write = begun;
    return true;
}

// The bytes that may be written at the write position once makeRoom has made room.
size_t roomAhead(const StreamBuffer& buffer) {
    if (buffer.chunks.empty()) return buffer.ring.size() - buffer.write - kWrapMarkerBytes;
    const auto oldest = static_cast<size_t>(buffer.chunks.front().bytes.data() - buffer.ring.data());
    // One byte is left free before the oldest chunk, because a write position equal to its start
    // could not be told from one that has moved past it.
    return buffer.write < oldest ? oldest - buffer.write - 1 : buffer.ring.size() - buffer.write - kWrapMarkerBytes;
}

// True when the request's data has ended.
bool splitChunks(StreamBuffer& buffer, const Request& request) {
    while (buffer.write - buffer.scan >= kChunkHeaderBytes) {
        const ByteSpan unsplit = buffer.ring.subspan(buffer.scan, buffer.write - buffer.scan);
        ByteReader header(unsplit);
        const uint32_t tag = header.u32();
        const size_t size = header.u32();
        // A size below the header's own would stop the scan from advancing, and one this large
        // could never be completed in the ring. Either ends the request, and the bytes left over
        // are dropped when the next one starts.
        if (size < kChunkHeaderBytes || size + kReadBytes >= buffer.ring.size()) return true;
        // With 20 bytes read of a chunk of 24, nothing is split yet; the next piece completes it.
        if (size > unsplit.size()) break;

        buffer.scan += size;
        // The last track matches every tag, as STRM_settrack insists, so the search always finds
        // one and its result can be used directly.
        const int32_t reader = std::ranges::find_if(buffer.tracks, [tag](const Track& track) {
                                   return (tag & track.mask) == track.value;
                               })->reader;
        // Chunks without a reader are passed over before the end tag is compared, so they do not
        // end the request.
        if (reader < 0) continue;
        buffer.chunks.push_back({unsplit.first(size), request.id, reader});
        if (tag == request.endTag) return true;
    }
    return false;
}

void acceptBytes(StreamBuffer& buffer, Request& request, size_t count) {
    request.position += static_cast<int32_t>(count);
    buffer.write += count;
    // Only a short read shows the end of a file, so 16384 bytes read from the start take three
    // reads, the last of them empty.
    const bool allRead =
        request.file.empty() ? static_cast<size_t>(request.position) >= request.memory.size() : count < kReadBytes;
    // The splitting comes first in the condition because it must also happen for the last piece.
    if (splitChunks(buffer, request) || allRead) request.state = StreamRequestState::Complete;
}

Request* startNextRequest(StreamBuffer& buffer) {
    const auto next = std::ranges::find(buffer.requests, StreamRequestState::Queued, &Request::state);
    if (next == buffer.requests.end()) return nullptr;
    next->state = StreamRequestState::Reading;
    buffer.current = next->id;
    // Drops the unfinished chunk that the request before may have left, so that its bytes are not
    // joined to the new data.
    buffer.write = buffer.scan;
    forgetFinishedRequests(buffer);
    // Erasing from the queue may move its entries, so the request is looked up again by its id.
    return requestBeingRead(buffer);
}

void readOn(StreamBuffer& buffer, FilePriority priority);

// Runs `Finish` with the operation's result, or with nothing when it failed, and then reads on.
template <void (*Finish)(StreamBuffer&, std::optional<int32_t>)>
void await(StreamBuffer& buffer, FileOpId operation) {
    buffer.state = StreamState::Reading;
    buffer.operation = operation;
    // Captures nothing, so that it can serve as a plain callback; the buffer reaches it as the
    // owner. When no operation could be queued it is called directly, with the lock already held,
    // so the lock must let its own thread enter again.
    const auto done = [](FileOpId finished, FileOpStatus status, void* owner) {
        StreamBuffer& waiting = *static_cast<StreamBuffer*>(owner);
        const ScopedLock lock(waiting.lock);
        const int32_t result = finished != 0 ? FILE_completeop(finished) : 0;
        // Cleared before reading on, which may store the id of a new operation here.
        waiting.operation = 0;
        Finish(waiting, status == FileOpStatus::Done ? std::optional(result) : std::nullopt);
        // Reading that continues from a completion uses the urgent priority whatever is buffered;
        // carryOn chooses by the amount.
        readOn(waiting, waiting.urgentPriority);
    };
    operation != 0 ? FILE_callbackop(operation, done) : done(0, FileOpStatus::Failed, &buffer);
}

// A failed request ends as Complete, just like one that was read to its end. Clearing the name
// makes the next file request close a file that is still open and open its own afresh.
void failRequest(StreamBuffer& buffer) {
    buffer.openName.clear();
    if (Request* request = requestBeingRead(buffer)) request->state = StreamRequestState::Complete;
}

void closed(StreamBuffer& buffer, std::optional<int32_t>) {
    buffer.file = kNoFile;
}

void opened(StreamBuffer& buffer, std::optional<int32_t> handle) {
    buffer.file = handle ? static_cast<FileHandle>(*handle) : kNoFile;
    if (buffer.file == kNoFile) failRequest(buffer);
}

void pieceRead(StreamBuffer& buffer, std::optional<int32_t> count) {
    if (!count || *count < 0) return failRequest(buffer);
    // The write position advances only here, so bytes read for a request that has been cancelled
    // are simply overwritten.
    if (Request* request = requestBeingRead(buffer)) acceptBytes(buffer, *request, static_cast<size_t>(*count));
}

// Takes one step at a time, and the completion leads back here for the next. Going from one file
// to another closes the first, opens the second, then reads. A file stays open after its request,
// so another request for the same name goes straight to reading.
void queueFileWork(StreamBuffer& buffer, const Request& request, FilePriority priority) {
    if (request.file == buffer.openName) {
        await<pieceRead>(buffer, FILE_queueread(buffer.file, request.position,
                                                buffer.ring.subspan(buffer.write, kReadBytes), priority, &buffer));
    } else if (buffer.file != kNoFile) {
        buffer.openName.clear();
        await<closed>(buffer, FILE_queueclose(buffer.file, priority, &buffer));
    } else {
        buffer.openName = request.file;
        await<opened>(buffer, FILE_queueopen(request.file, FileOpenMode::Read, priority, &buffer));
    }
}

// Goes on until there is nothing to read, no room, or a file operation to wait for.
void readOn(StreamBuffer& buffer, FilePriority priority) {
    for (;;) {
        Request* request = requestBeingRead(buffer);
        if (!request) request = startNextRequest(buffer);
        if (!request || !makeRoom(buffer)) {
            // A request that waits for space stays in its Reading state, and carryOn takes it up
            // again.
            buffer.state = request ? StreamState::WaitingForSpace : StreamState::Idle;
            return;
        }
        if (!request->file.empty()) return queueFileWork(buffer, *request, priority);
        // An empty block leaves an empty piece, which completes the request at once.
        const ByteSpan rest = request->memory.subspan(request->position);
        // Memory is copied in as far as the room allows, not a file read's piece at a time.
        const ByteSpan piece = rest.first(std::min(rest.size(), roomAhead(buffer)));
        std::ranges::copy(piece, buffer.ring.begin() + buffer.write);
        acceptBytes(buffer, *request, piece.size());
    }
}

// After chunks have gone or requests have come.
void carryOn(StreamBuffer& buffer) {
    forgetFinishedRequests(buffer);
    // While an operation is pending its completion reads on instead. Starting here as well would
    // put a second read into the same part of the ring.
    if (buffer.state != StreamState::Reading) readOn(buffer, priorityNow(buffer));
}

// Acts only when the amount falls below the mark, so the caller has to note the urgency before its
// change.
void hurryIfLow(StreamBuffer& buffer, bool wasUrgent) {
    if (!wasUrgent && isUrgent(buffer) && buffer.operation != 0)
        FILE_requeueop(buffer.operation, buffer.urgentPriority);
}

int32_t addRequest(StreamBuffer& buffer, Request request) {
    const ScopedLock lock(buffer.lock);
    // Finished requests that are still remembered count too. An id of 0 tells the caller that the
    // request was refused.
    if (buffer.requests.size() >= buffer.mostRequests) return 0;
    // Takes the lowest free index. Fewer than mostRequests are in use, and that is at most 256, so
    // the index fits the id's low byte.
    while (std::ranges::find(buffer.requests, request.record, &Request::record) != buffer.requests.end()) {
        ++request.record;
    }
    uint32_t counter = requestIdCounter.fetch_add(kIdCounterStep) + kIdCounterStep;
    // After the counter wraps, 0 is skipped so that no id is 0. A counter of 0x500 and record 3
    // give 0x503; high counters give negative ids, which are valid.
    if (counter == 0) counter = requestIdCounter.fetch_add(kIdCounterStep) + kIdCounterStep;
    // Kept apart because carryOn may finish the request and forget it before this returns.
    const int32_t id = request.id = static_cast<int32_t>(counter | static_cast<uint32_t>(request.record));
    buffer.requests.push_back(std::move(request));
    carryOn(buffer);
    return id;
}

}  // namespace

// Gives reader 1, through which the others are found. The ring stays the caller's and must outlive
// the buffer. Until tracks are set, every chunk goes to reader 1.
StreamReader* STRM_create(int32_t requests, int32_t tracks, int32_t readers, std::span<uint8_t> ring) {
    if (requests < 2 || requests > 256 || tracks < 1 || tracks > 16 || readers < 1 || readers > tracks ||
        ring.size() < kSmallestStreamRing) {
        return nullptr;
    }
    auto* const buffer = new StreamBuffer;
    buffer->ring = ring;
    buffer->mostRequests = static_cast<size_t>(requests);
    buffer->tracks.resize(tracks);
    for (int32_t number = 1; number <= readers; ++number) buffer->readers.push_back({buffer, number});
    return &buffer->readers.front();
}

// Takes any of the buffer's readers and ends them all. The purge leaves nothing more to read, and
// the wait lets a pending completion finish with the buffer before it is deleted.
void STRM_destroy(StreamReader* reader) {
    if (!reader) return;
    STRM_purge(*reader);
    while (STRM_state(*reader) == StreamState::Reading) sleepms(1);
    if (reader->buffer->file != kNoFile) FILE_syncclose(reader->buffer->file, kLoaderPriority);
    delete reader->buffer;
}

StreamReader* STRM_getreader(StreamReader& reader, int32_t number) {
    auto& readers = reader.buffer->readers;
    return number >= 1 && number <= std::ssize(readers) ? &readers[number - 1] : nullptr;
}

int32_t STRM_readernumber(const StreamReader& reader) {
    return reader.number;
}

// Tracks count from 1 and change only while the buffer is idle; a call that breaks a rule is
// ignored. The last track must keep a mask and value of 0 to catch what the others leave. A value
// with bits outside its mask matches nothing.
void STRM_settrack(StreamReader& reader, int32_t track, uint32_t mask, uint32_t value, int32_t readerNumber) {
    StreamBuffer& buffer = *reader.buffer;
    const ScopedLock lock(buffer.lock);
    const bool isLast = track == std::ssize(buffer.tracks);
    if (buffer.state != StreamState::Idle || track < 1 || track > std::ssize(buffer.tracks) ||
        (isLast && (mask | value) != 0))
        return;
    if (readerNumber < 0 || STRM_getreader(reader, readerNumber))
        buffer.tracks[track - 1] = {mask, value, readerNumber};
}

void STRM_setpriority(StreamReader& reader, FilePriority normal, FilePriority urgent) {
    const ScopedLock lock(reader.buffer->lock);
    reader.buffer->normalPriority = normal;
    reader.buffer->urgentPriority = urgent;
}

void STRM_setlowwater(StreamReader& reader, int32_t bytes) {
    StreamBuffer& buffer = *reader.buffer;
    const ScopedLock lock(buffer.lock);
    const bool wasUrgent = isUrgent(buffer);
    buffer.lowWater = bytes;
    hurryIfLow(buffer, wasUrgent);
}

int32_t STRM_request(StreamReader& reader, std::string_view file, int32_t offset, uint32_t endTag) {
    // A request without a file name is treated as empty memory, so its position must be 0 to lie
    // within it.
    return addRequest(*reader.buffer,
                      {.file = std::string(file), .position = file.empty() ? 0 : offset, .endTag = endTag});
}

// The data is read where it lies, so it must stay valid until the request has finished.
int32_t STRM_requestmem(StreamReader& reader, ByteSpan data, uint32_t endTag) {
    return addRequest(*reader.buffer, {.memory = data, .endTag = endTag});
}

void STRM_cancel(StreamReader& reader, int32_t id) {
    StreamBuffer& buffer = *reader.buffer;
    const ScopedLock lock(buffer.lock);
    Request* const request = findRequest(buffer, id);
    if (!request) return;
    request->state = StreamRequestState::Cancelled;
    // Taken chunks stay, as their reader may still be using them, and the request is remembered
    // until they are released.
    std::erase_if(buffer.chunks, [id](const Chunk& chunk) { return chunk.request == id && !chunk.taken; });
    // The room that this frees lets a buffer that waited for it read on.
    carryOn(buffer);
}

void STRM_purge(StreamReader& reader) {
    StreamBuffer& buffer = *reader.buffer;
    const ScopedLock lock(buffer.lock);
    for (Request& request : buffer.requests) request.state = StreamRequestState::Cancelled;
    // Unlike a cancel, this also drops chunks that are taken, so packets handed out earlier must
    // not be used afterwards: new data may overwrite them.
    buffer.chunks.clear();
    carryOn(buffer);
}

StreamRequestState STRM_requeststate(const StreamReader& reader, int32_t id) {
    const ScopedLock lock(reader.buffer->lock);
    const Request* const request = findRequest(*reader.buffer, id);
    return request ? request->state : StreamRequestState::Unknown;
}

int32_t STRM_packetrequest(const StreamReader& reader) {
    const ScopedLock lock(reader.buffer->lock);
    const Chunk* const chunk = nextChunkOf(reader);
    return chunk ? chunk->request : 0;
}

// The packet includes its tag and size. It is empty when nothing is ready, and otherwise stays in
// place until STRM_releasepacket.
ByteSpan STRM_getpacket(StreamReader& reader) {
    const ScopedLock lock(reader.buffer->lock);
    Chunk* const chunk = nextChunkOf(reader);
    if (!chunk) return {};
    chunk->taken = true;
    return chunk->bytes;
}

// Any address within the packet will do. One that lies in no taken chunk, as after a purge,
// releases nothing.
void STRM_releasepacket(StreamReader& reader, const uint8_t* inside) {
    StreamBuffer& buffer = *reader.buffer;
    const ScopedLock lock(buffer.lock);
    const bool wasUrgent = isUrgent(buffer);
    std::erase_if(buffer.chunks, [inside](const Chunk& chunk) {
        return chunk.taken && inside >= chunk.bytes.data() && inside < chunk.bytes.data() + chunk.bytes.size();
    });
    hurryIfLow(buffer, wasUrgent);
    carryOn(buffer);
}

int32_t STRM_pendingbytes(const StreamReader& reader) {
    const ScopedLock lock(reader.buffer->lock);
    return bytesOf(*reader.buffer, [&](const Chunk& chunk) { return chunk.reader == reader.number && !chunk.taken; });
}

int32_t STRM_buffered(const StreamReader& reader) {
    const ScopedLock lock(reader.buffer->lock);
    return bufferedBytes(*reader.buffer);
}

StreamState STRM_state(const StreamReader& reader) {
    const ScopedLock lock(reader.buffer->lock);
    return reader.buffer->state;
}

// Chunks waiting for other readers do not count, nor does a packet that this reader has taken and
// not yet released.
bool STRM_isidle(const StreamReader& reader) {
    const ScopedLock lock(reader.buffer->lock);
    return reader.buffer->state == StreamState::Idle && !nextChunkOf(reader);
}

int32_t STRM_ringsize(const StreamReader& reader) {
    return static_cast<int32_t>(reader.buffer->ring.size());
}
