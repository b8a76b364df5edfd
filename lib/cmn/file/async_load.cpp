/*
 * Loads whole files and segments of one shared file in the background, a piece at a time.
 * `startRequest` takes a request from the pool and queues its first op; `collectAndStep` then runs
 * the next step as each op ends, until `finish`. A finished request with a callback goes to
 * `doneList`, which `serveDoneRequests` empties as a system task; one without waits for
 * `asyncstatus`, `asyncbuffer` or `cancelasync`. `initasync` must come first, since the pool is
 * empty until then.
 */
#include "lib/cmn/file/async_load.h"

#include <algorithm>
#include <utility>

#include "lib/cmn/core/queue.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/win/core/threads.h"

// A request is a chain of file ops, each queued by the callback of the one before. Every step runs under the module's
// lock; the requests' own callbacks do not.

namespace {

// A handle holds its slot under a generation, which is never 0.
constexpr int32_t kMostRequests = 256;

// Follow-up ops overtake the first ops of later requests, so requests finish in the order in which they began.
constexpr FilePriority kFollowUpPriority = kLoaderPriority - 1;

// The first two open and close a file of their own; the last two read the shared segment file and
// leave it open. `NextSegment` learns its offset only when its turn comes.
enum class AsyncKind { FileToBlock, FileToAddress, Segment, NextSegment };

struct AsyncRequest {
    bool readsSegment() const { return kind == AsyncKind::Segment || kind == AsyncKind::NextSegment; }

    AsyncRequest* link = nullptr;
    AsyncHandle handle = 0;  // 0 while the request is free
    AsyncKind kind = AsyncKind::FileToBlock;
    AsyncCallback callback = nullptr;
    MemType memType = kMemLow;
    std::span<uint8_t> unfilled;  // the rest of the destination
    int32_t offset = 0;
    FileHandle file = kNoFile;
    // Set for `FileToBlock` only. It passes to the caller through `asyncbuffer`, and freeing the
    // request does not by itself purge it.
    void* block = nullptr;
    FileOpId op = 0;  // in flight
    int32_t transferred = 0;
    bool failed = false;
    bool cancelled = false;
};

CriticalSection asyncLock;

struct AsyncLoader {
    std::span<AsyncRequest> requests;
    size_t pieceSize = 0;
    Queue<AsyncRequest> freeList = {.lock = &asyncLock};
    Queue<AsyncRequest> doneList = {.lock = &asyncLock};
    FileHandle segmentFile = kNoFile;
    int32_t segmentPosition = 0;
};

AsyncLoader loader;
int32_t lastGeneration = 0;  // outlives the pool, so that an old handle stays dead

const char* nameOf(AsyncKind kind) {
    switch (kind) {
        case AsyncKind::FileToBlock: return "asyncloadfile";
        case AsyncKind::FileToAddress: return "asyncloadfileat";
        case AsyncKind::Segment: return "asyncloadsegment";
        case AsyncKind::NextSegment: break;
    }
    return "asyncread";
}

AsyncRequest* takeRequest(const AsyncRequest& wanted) {
    AsyncRequest* request = qpop(loader.freeList);
    if (!request) {
        abortmessage("%s - out of async request blocks\n", nameOf(wanted.kind));
        return nullptr;
    }
    // Each request moves the generation on by 256, so the slot is the remainder: generation 512
    // and slot 3 give handle 515, and 515 % 256 is 3 again.
    lastGeneration = std::max(lastGeneration + kMostRequests, kMostRequests);
    *request = wanted;
    request->handle = lastGeneration + (request - loader.requests.data());
    return request;
}

// Null for a dead handle and for a cancelled request.
AsyncRequest* requestOf(AsyncHandle handle) {
    const int32_t slot = handle % kMostRequests;
    // Handles below 256 belong to no generation. This turns away 0, the handle of a free request,
    // which `cancelAllRequests` passes in.
    if (handle < kMostRequests || slot >= std::ssize(loader.requests)) return nullptr;
    AsyncRequest& request = loader.requests[slot];
    return request.handle == handle && !request.cancelled ? &request : nullptr;
}

void freeRequest(AsyncRequest& request) {
    request = {};
    qbottom(loader.freeList, &request);
}

void discardRequest(AsyncRequest& request) {
    purgememadr(request.block);
    freeRequest(request);
}

// A cancelled request is discarded even if it has a callback, and a failed one loses its block
// before a callback could ask for it. Without a callback the request stays as it is and keeps its
// place in the pool until the caller collects it.
void finish(AsyncRequest& request) {
    request.op = 0;
    if (request.cancelled) return discardRequest(request);
    if (request.failed) purgememadr(std::exchange(request.block, nullptr));
    if (request.callback) qbottom(loader.doneList, &request);
}

// A step gets the result of the op before it, 0 when that did not succeed.
using AsyncStep = void (*)(AsyncRequest& request, int32_t result);

template <AsyncStep step>
void collectAndStep(FileOpId op, FileOpStatus status, void* userData) {
    const ScopedLock hold(asyncLock);
    auto& request = *static_cast<AsyncRequest*>(userData);
    const int32_t result = FILE_completeop(op);
    // A failed op still steps on, with 0, because an open file has to be closed and a cancelled
    // request discarded.
    if (status != FileOpStatus::Done) request.failed = true;
    step(request, status == FileOpStatus::Done ? result : 0);
}

// Makes the op the one in flight. When it could not be queued the request fails, and the result is false.
template <AsyncStep step>
bool continueWith(AsyncRequest& request, FileOpId op, std::string_view action) {
    if (op == 0) {
        abortmessage("%s - unable to initiate file %s\n", nameOf(request.kind), action);
        if (!request.readsSegment()) closefilehandle(request.file);
        request.failed = true;
        finish(request);
        return false;
    }
    // The caller holds `asyncLock`, so a callback on another thread waits until the op is
    // recorded.
    request.op = op;
    FILE_callbackop(op, collectAndStep<step>);
    return true;
}

std::span<uint8_t> nextPiece(const AsyncRequest& request) {
    return request.unfilled.first(std::min(request.unfilled.size(), loader.pieceSize));
}

template <AsyncStep step>
bool readPiece(AsyncRequest& request, FilePriority priority) {
    return continueWith<step>(
        request, FILE_queueread(request.file, request.offset, nextPiece(request), priority, &request), "read");
}

// False when the piece fell short.
bool advance(AsyncRequest& request, int32_t count) {
    // Compared before `unfilled` moves on, since `nextPiece` is worked out from it. With pieces of
    // 4096, a rest of 10000 is read as 4096, 4096 and 1808, and the last counts as whole too.
    const bool whole = std::cmp_equal(count, nextPiece(request).size());
    request.transferred += count;
    request.offset += count;
    request.unfilled = request.unfilled.subspan(count);
    return whole;
}

bool wantsMore(const AsyncRequest& request) {
    return !request.cancelled && !request.failed && !request.unfilled.empty();
}

// Whole files

void loadfilereadcallback(AsyncRequest& request, int32_t count);

void loadfileclosecallback(AsyncRequest& request, int32_t) {
    finish(request);
}

void readOnOrClose(AsyncRequest& request) {
    if (wantsMore(request)) {
        readPiece<loadfilereadcallback>(request, kFollowUpPriority);
    } else {
        // Failed and cancelled requests come here as well, to give their file back. A close that
        // fails also fails the load.
        continueWith<loadfileclosecallback>(request, FILE_queueclose(request.file, kFollowUpPriority, &request),
                                            "close");
    }
}

// A file that shrinks while it is read would leave the rest of the destination unwritten, so the load fails.
void loadfilereadcallback(AsyncRequest& request, int32_t count) {
    if (!advance(request, count)) request.failed = true;
    readOnOrClose(request);
}

void loadfilesizecallback(AsyncRequest& request, int32_t size) {
    if (request.kind == AsyncKind::FileToBlock && !request.cancelled && !request.failed) {
        request.unfilled = reservebytes("ASYNCBUF", size, request.memType);
        request.block = request.unfilled.data();
    }
    // Nothing is read unless the whole file fits: 5000 bytes into a destination of 4096 fail,
    // while 3000 cut the destination to 3000, so that the reads stop there.
    if (size <= std::ssize(request.unfilled)) {
        request.unfilled = request.unfilled.first(size);
    } else {
        request.failed = true;
    }
    readOnOrClose(request);
}

void loadfileopencallback(AsyncRequest& request, FileHandle file) {
    request.file = file;
    if (file == kNoFile) return finish(request);
    // Cancelled while opening, the request still owns an open file, and this goes straight to the
    // close.
    if (request.cancelled) return readOnOrClose(request);
    continueWith<loadfilesizecallback>(request, FILE_queuesize(file, kFollowUpPriority, &request), "size get");
}

// Segments

void loadsegreadcallback(AsyncRequest& request, int32_t count) {
    const bool whole = advance(request, count);
    // The position follows each piece, so after a segment at 1000 that reads 500 bytes,
    // `asyncread` goes on from 1500.
    loader.segmentPosition = request.offset;
    // Unlike a whole file, a segment may end short: the request finishes without failing and
    // reports the bytes it got, unless it got none, which `asyncstatus` gives as a failure.
    if (!whole || !wantsMore(request)) return finish(request);
    readPiece<loadsegreadcallback>(request, kFollowUpPriority);
}

// By now every earlier segment has been read, so the position is final.
void readnullcallback(AsyncRequest& request, int32_t) {
    if (request.cancelled) return finish(request);
    request.offset = loader.segmentPosition;
    readPiece<loadsegreadcallback>(request, kFollowUpPriority);
}

// Starting and serving

bool queueFirstOp(AsyncRequest& request, std::string_view path) {
    if (!request.readsSegment()) {
        const FileOpId op = FILE_queueopen(path, FileOpenMode::Read, kLoaderPriority, &request);
        return continueWith<loadfileopencallback>(request, op, "open");
    }
    request.file = loader.segmentFile;
    if (request.file == kNoFile) {
        // Counts as started, so the caller gets a handle; with nothing transferred, `asyncstatus`
        // reports it failed.
        finish(request);
        return true;
    }
    if (request.kind == AsyncKind::Segment) return readPiece<loadsegreadcallback>(request, kLoaderPriority);
    // The offset is not known yet, so an empty op holds the request's place in the queue until the
    // reads before it are over.
    const FileOpId op = FILE_queuenull(FILE_handledevice(request.file), kLoaderPriority, &request);
    return continueWith<readnullcallback>(request, op, "operation");
}

AsyncHandle startRequest(const AsyncRequest& wanted, std::string_view path = {}) {
    const ScopedLock hold(asyncLock);
    AsyncRequest* request = takeRequest(wanted);
    if (!request) return 0;
    if (queueFirstOp(*request, path)) return request->handle;
    // A request with a callback is already on `doneList`; cancelling it makes `takeDoneRequest`
    // discard it, so the callback never runs for a start that returned 0.
    cancelasync(request->handle);
    return 0;
}

// Discards cancelled requests on the way.
AsyncRequest* takeDoneRequest() {
    const ScopedLock hold(asyncLock);
    AsyncRequest* request = qpop(loader.doneList);
    for (; request && request->cancelled; request = qpop(loader.doneList)) discardRequest(*request);
    return request;
}

int32_t serveDoneRequests(intptr_t, int32_t) {
    while (AsyncRequest* request = takeDoneRequest()) {
        // Called without the lock and before the request is freed, so the callback can use the
        // handle with `asyncstatus` and `asyncbuffer`, or start new requests.
        request->callback(request->handle);
        const ScopedLock hold(asyncLock);
        freeRequest(*request);
    }
    return 0;
}

// False when the loader is not set up.
bool cancelAllRequests() {
    const ScopedLock hold(asyncLock);
    for (const AsyncRequest& request : loader.requests) cancelasync(request.handle);
    return loader.requests.data();
}

// An op that the file system dropped at its shutdown will never call back.
bool anyOpInFlight() {
    const ScopedLock hold(asyncLock);
    return std::ranges::any_of(loader.requests, [](const AsyncRequest& request) {
        return request.op != 0 && FILE_statusop(request.op) != FileOpStatus::Unknown;
    });
}

FileHandle replaceSegmentFile(FileHandle file) {
    const ScopedLock hold(asyncLock);
    loader.segmentPosition = 0;
    return std::exchange(loader.segmentFile, file);
}

}  // namespace

void initasync(int32_t requestCount, int32_t pieceSize, MemType type) {
    const ScopedLock hold(asyncLock);
    if (loader.requests.data()) return abortmessage("initasync - already initialized\n");
    if (requestCount > kMostRequests) return abortmessage("initasync - too many async request blocks specified\n");

    // The piece size is at least 1: a read of 0 bytes would count as whole and leave `unfilled` as
    // it was, so a request would go on reading without end.
    loader = {.requests = reservearray<AsyncRequest>("ASYNCREQ", requestCount, type),
              .pieceSize = static_cast<size_t>(std::max(pieceSize, 1))};
    if (!loader.requests.data()) return;
    for (AsyncRequest& request : loader.requests) freeRequest(request);
    addsystemtask(serveDoneRequests, 1, 1);
}

void exitasync() {
    if (!cancelAllRequests()) return;
    while (anyOpInFlight()) {
        if (isthread(kMainThread)) runduetasks();
        sleepms(1);
    }
    setsegmentfile({});
    removesystemtask(serveDoneRequests);
    // Discards the cancelled requests left on `doneList` without calling them back, while the
    // array that holds them still exists.
    serveDoneRequests(0, 0);

    const ScopedLock hold(asyncLock);
    purgememadr(loader.requests.data());
    loader = {};
}

AsyncHandle asyncloadfile(std::string_view path, MemType type) {
    return asyncloadfilecallback(path, type, nullptr);
}

AsyncHandle asyncloadfilecallback(std::string_view path, MemType type, AsyncCallback callback) {
    return startRequest({.kind = AsyncKind::FileToBlock, .callback = callback, .memType = type}, path);
}

AsyncHandle asyncloadfileat(std::string_view path, std::span<uint8_t> destination) {
    return asyncloadfileatcallback(path, destination, nullptr);
}

AsyncHandle asyncloadfileatcallback(std::string_view path, std::span<uint8_t> destination, AsyncCallback callback) {
    return startRequest({.kind = AsyncKind::FileToAddress, .callback = callback, .unfilled = destination}, path);
}

bool setsegmentfile(std::string_view path) {
    // The handle is swapped out first, so requests started during the close find no file. The
    // close and the open run outside the lock, which the callbacks of file ops need.
    FileHandle file = replaceSegmentFile(kNoFile);
    const bool closed = file != kNoFile && FILE_syncclose(file, kLoaderPriority);
    if (path.empty()) return closed;
    const bool opened = FILE_syncopen(path, FileOpenMode::Read, kLoaderPriority, file);
    replaceSegmentFile(file);
    return opened;
}

AsyncHandle asyncloadsegment(int32_t offset, std::span<uint8_t> destination) {
    return asyncloadsegmentcallback(offset, destination, nullptr);
}

AsyncHandle asyncloadsegmentcallback(int32_t offset, std::span<uint8_t> destination, AsyncCallback callback) {
    return startRequest({.kind = AsyncKind::Segment, .callback = callback, .unfilled = destination, .offset = offset});
}

AsyncHandle asyncread(std::span<uint8_t> destination) {
    return asyncreadcallback(destination, nullptr);
}

AsyncHandle asyncreadcallback(std::span<uint8_t> destination, AsyncCallback callback) {
    return startRequest({.kind = AsyncKind::NextSegment, .callback = callback, .unfilled = destination});
}

int32_t asyncstatus(AsyncHandle handle) {
    const ScopedLock hold(asyncLock);
    AsyncRequest* request = requestOf(handle);
    if (!request) return kAsyncUnknown;
    if (request->op != 0) return kAsyncRunning;
    const int32_t status = request->failed || request->transferred == 0 ? kAsyncFailed : request->transferred;
    // The first status after the end frees the request, so a second call gives `kAsyncUnknown`. A
    // block stays reachable until `asyncbuffer`, and a request with a callback is freed by
    // `serveDoneRequests`.
    if (request->kind != AsyncKind::FileToBlock && !request->callback) freeRequest(*request);
    return status;
}

void* asyncbuffer(AsyncHandle handle) {
    const ScopedLock hold(asyncLock);
    AsyncRequest* request = requestOf(handle);
    if (!request || request->op != 0 || request->kind != AsyncKind::FileToBlock) return nullptr;
    void* block = request->block;
    if (!request->callback) freeRequest(*request);
    return block;
}

void cancelasync(AsyncHandle handle) {
    const ScopedLock hold(asyncLock);
    AsyncRequest* request = requestOf(handle);
    if (!request) return;
    request->cancelled = true;
    // An op in flight may still write to the destination, so the request and its block stay until
    // `collectAndStep` runs. A request with a callback and no op is on `doneList` or being served,
    // and is freed from there.
    if (request->op != 0) {
        FILE_cancelop(request->op);
    } else if (!request->callback) {
        discardRequest(*request);
    }
}
