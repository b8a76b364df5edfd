// A ring of short records that shows afterwards what the network library did. Until `initcapture` makes the ring,
// recording costs one test. Any thread may record.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lib/cmn/core/memory.h"

struct NetTraceEntry {
    std::string_view name{};
    std::optional<uint32_t> value{};
    std::span<const uint8_t> data{};  // data and name share 53 bytes; the name is cut first
    bool attention = false;
    uint8_t connection = 0;
};

// An entry is recorded when its layer's trace level is at least this.
enum class NetTraceLevel : int32_t { Calls = 1, Failures, Traffic, Noise, EveryTick };

// Also print every record on the text console.
inline std::atomic<bool> captureecho = false;

// Both are true when the ring exists. A full ring loses its oldest record.
bool initcapture(int32_t records, MemType type);
bool recordcapture(const NetTraceEntry& entry);
// Writes the records as text, oldest first, and frees the ring. False when the file cannot be written.
bool dumpcapture(std::string_view path);

void tracePacketLayer(NetTraceLevel level, const NetTraceEntry& entry);
void traceSession(NetTraceLevel level, std::string_view name);
