/*
 * Carries bytes between two connections without hardware: a write by one end is appended to the
 * inbox of the other, whose next poll notifies its connection, which can then read them out. The
 * driver functions find their end through the connection's owner. Poll, read and write take no
 * lock and rely on the caller holding it, while open, close and the test helpers take it
 * themselves.
 */
#include "tests/lib/cmn/net/memory_line.h"

#include <algorithm>
#include <utility>

#include "lib/cmn/net/network.h"

namespace {

MemoryLineEnd& endOf(Connection& connection) {
    return *static_cast<MemoryLineEnd*>(connection.owner);
}

bool openEnd(Connection& connection) {
    ScopedLock hold(networklock);
    ++endOf(connection).opens;
    return true;
}

void closeEnd(Connection& connection) {
    ScopedLock hold(networklock);
    ++endOf(connection).closes;
}

bool pollEnd(Connection& connection) {
    MemoryLineEnd& end = endOf(connection);
    // Bytes left unread are announced again at the next poll.
    if (!end.inbox.empty() && connection.notify) connection.notify(connection);
    return end.up;
}

size_t sendSpace(Connection&) {
    return 4096;
}

size_t bytesWaiting(Connection& connection) {
    return endOf(connection).inbox.size();
}

size_t readEnd(Connection& connection, std::span<uint8_t> buffer) {
    std::vector<uint8_t>& inbox = endOf(connection).inbox;
    // With 6 bytes waiting and a buffer of 4, this read takes 4 and the next one gets the other 2.
    size_t count = std::min(buffer.size(), inbox.size());
    std::copy_n(inbox.begin(), count, buffer.begin());
    inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

bool writeEnd(Connection& connection, std::span<const uint8_t> frame) {
    MemoryLineEnd& end = endOf(connection);
    end.written.emplace_back(frame.begin(), frame.end());
    // A lost frame still counts as a successful write, so the sender can't tell.
    if (end.other && !end.other->deaf) end.other->inbox.insert(end.other->inbox.end(), frame.begin(), frame.end());
    return true;
}

// The far end of the line that the near one is opening, until it has been opened.
struct FarOpening {
    Connection* far = nullptr;
    const ConnectionTypeOps* type = nullptr;
    int32_t windowExponent = 0;
    size_t packetSize = kMaxPacketBytes;
    bool opened = false;
};

FarOpening farOpening;

bool openFarEnd() {
    // Clearing the pointer first makes repeated abort checks open the far end only once; later
    // calls return the stored result.
    Connection* far = std::exchange(farOpening.far, nullptr);
    if (far)
        farOpening.opened =
            CONN_open(*far, *farOpening.type, kMemoryLine, farOpening.packetSize, farOpening.windowExponent);
    return farOpening.opened;
}

}  // namespace

const PacketDriverOps kMemoryLine = {
    .open = openEnd,
    .close = closeEnd,
    .poll = pollEnd,
    .sendSpace = sendSpace,
    .bytesWaiting = bytesWaiting,
    .read = readEnd,
    .write = writeEnd,
};

void joinEnds(MemoryLineEnd& a, MemoryLineEnd& b) {
    ScopedLock hold(networklock);
    a.other = &b;
    b.other = &a;
}

void feedEnd(MemoryLineEnd& end, std::span<const uint8_t> bytes) {
    ScopedLock hold(networklock);
    end.inbox.insert(end.inbox.end(), bytes.begin(), bytes.end());
}

// Returns a copy, so the caller can examine it after the lock is released.
std::vector<std::vector<uint8_t>> writtenBy(const MemoryLineEnd& end) {
    ScopedLock hold(networklock);
    return end.written;
}

void clearWritten(MemoryLineEnd& end) {
    ScopedLock hold(networklock);
    end.written.clear();
}

void setDeaf(MemoryLineEnd& end, bool deaf) {
    ScopedLock hold(networklock);
    end.deaf = deaf;
}

bool openBothEnds(Connection& near, Connection& far, const ConnectionTypeOps& type, int32_t windowExponent,
                  size_t packetSize) {
    // Must precede opening the near end, whose abort check reads it; this also resets the previous
    // result.
    farOpening = {.far = &far, .type = &type, .windowExponent = windowExponent, .packetSize = packetSize};
    // A far end that failed to open will never answer.
    near.callbacks.abortCheck = [](Connection&) { return !openFarEnd(); };
    // Kept until the far end has had its turn, so that one is opened even if this fails.
    const bool nearOpened = CONN_open(near, type, kMemoryLine, packetSize, windowExponent);
    // A type that does not wait for its peer never asked.
    return openFarEnd() && nearOpened;
}
