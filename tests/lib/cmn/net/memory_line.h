// Stands in for a packet driver: two ends of a byte line held in memory, which a test may cut, listen to and feed
// with bytes of its own. The data is guarded by the network lock, under which the connection types call drivers.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lib/cmn/net/connection.h"

struct MemoryLineEnd {
    MemoryLineEnd* other = nullptr;
    std::vector<uint8_t> inbox;                 // waiting to be read by this end
    std::vector<std::vector<uint8_t>> written;  // every write of this end, whether it went through or not
    bool deaf = false;                          // what the other end writes to this one is lost
    bool up = true;                             // polls answer this
    int32_t opens = 0;
    int32_t closes = 0;
};

// A byte stream with no limit on frames; `owner` of the connection must point at its end.
extern const PacketDriverOps kMemoryLine;

void joinEnds(MemoryLineEnd& a, MemoryLineEnd& b);
// Bytes that reach this end as if the other had written them.
void feedEnd(MemoryLineEnd& end, std::span<const uint8_t> bytes);
std::vector<std::vector<uint8_t>> writtenBy(const MemoryLineEnd& end);
void clearWritten(MemoryLineEnd& end);
void setDeaf(MemoryLineEnd& end, bool deaf);

// Opens both ends of a line on the calling thread, as the connection layer wants connections opened: the far end is
// opened while the near one waits to hear from it. Each end's owner points at its line end; the near end's abort
// check is set here. True when both opened.
bool openBothEnds(Connection& near, Connection& far, const ConnectionTypeOps& type, int32_t windowExponent,
                  size_t packetSize = kMaxPacketBytes);
