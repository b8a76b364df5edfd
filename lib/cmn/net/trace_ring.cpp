/*
 * Keeps the latest trace records in a ring of fixed size and writes them out as text on request.
 * The two layer functions compare an entry's level with the settings and pass it to
 * `recordcapture`, which stamps it with the time and stores it. One lock guards the ring, and an
 * atomic flag lets recorders skip the lock while there is no ring. A dump takes the ring away
 * first, so recording stops until `initcapture` makes a new one.
 */
#include "lib/cmn/net/trace_ring.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/text_console.h"
#include "lib/cmn/file/load_file.h"
#include "lib/cmn/net/network.h"
#include "lib/win/core/timer.h"

namespace {

struct TraceRecord {
    uint32_t milliseconds = 0;
    std::optional<uint32_t> value{};
    uint8_t connection = 0;
    bool attention = false;
    uint8_t dataBytes = 0;
    uint8_t nameBytes = 0;
    std::array<char, 53> dataAndName{};

    std::string_view data() const { return {dataAndName.data(), dataBytes}; }
    std::string_view name() const { return {dataAndName.data() + dataBytes, nameBytes}; }
};

struct TraceRing {
    std::span<TraceRecord> records;
    // Counts all records since the ring was made and is not wrapped; the remainder by the ring's
    // size gives the slot.
    size_t written = 0;
};

CriticalSection ringLock;
TraceRing ring;
std::atomic<bool> ringExists = false;

TraceRecord makeRecord(const NetTraceEntry& entry) {
    // The values go in by position, so this line depends on the order of the fields in
    // `TraceRecord`.
    TraceRecord record{getmilliseconds(), entry.value, entry.connection, entry.attention};
    const auto data = entry.data.first(std::min(entry.data.size(), record.dataAndName.size()));
    // Data comes first and the name gets what is left: 50 bytes of data leave 3 letters of the
    // name.
    const std::string_view name = entry.name.substr(0, record.dataAndName.size() - data.size());
    std::ranges::copy(name, std::ranges::copy(data, record.dataAndName.begin()).out);
    record.dataBytes = static_cast<uint8_t>(data.size());
    record.nameBytes = static_cast<uint8_t>(name.size());
    return record;
}

// Values are often four-letter tags.
std::string asLetters(uint32_t value) {
    std::string letters;
    // The lowest byte comes first, so 0x64636261 reads "abcd".
    for (int shift = 0; shift < 32; shift += 8) {
        const auto byte = static_cast<uint8_t>(value >> shift);
        letters += byte < ' ' || byte > 127 ? '_' : static_cast<char>(byte);
    }
    return letters;
}

std::string dumpLine(const TraceRecord& record) {
    std::string line = formattext("%08x %4s ", record.milliseconds, record.attention ? "ATTN" : "");
    line += record.connection != 0 ? formattext("%02x:", record.connection) : "  :";
    // Both forms are 15 characters wide, which keeps the names in one column.
    line += record.value ? formattext(" %08x %s ", *record.value, asLetters(*record.value)) : formattext("%15s", "");
    line += formattext("%s ", record.name());
    for (const char byte : record.data()) line += formattext(" %02x", static_cast<uint8_t>(byte));
    return line + '\n';
}

void echo(const TraceRecord& record) {
    const uint32_t value = record.value.value_or(0);
    monoprintf("%08x%c[%02x] %4.4s %08x %20s %4d bytes\n", record.milliseconds, record.attention ? '!' : ' ',
               record.connection, asLetters(value), value, record.name(), record.dataBytes);
}

TraceRing takeRing() {
    const ScopedLock hold(ringLock);
    ringExists = false;
    // Leaves an empty ring behind, so the caller can format and save the old one without holding
    // the lock.
    return std::exchange(ring, {});
}

}  // namespace

bool initcapture(int32_t records, MemType type) {
    const ScopedLock hold(ringLock);
    // A ring that exists is kept with its records, and the new size and type are ignored.
    if (!ringExists && records > 0) ring = {reservearray<TraceRecord>("capturebuf", records, type)};
    return ringExists = !ring.records.empty();
}

bool recordcapture(const NetTraceEntry& entry) {
    if (!ringExists) return false;
    const ScopedLock hold(ringLock);
    // The ring may have been taken between the test of the flag and the lock.
    if (ring.records.empty()) return false;
    // The time is read under the lock, so records are stored in the order of their stamps.
    const TraceRecord& record = ring.records[ring.written++ % ring.records.size()] = makeRecord(entry);
    if (captureecho) echo(record);
    return true;
}

bool dumpcapture(std::string_view path) {
    const TraceRing taken = takeRing();
    const size_t capacity = taken.records.size();
    std::string text;
    // With 4 slots and 6 records written, this visits 2 to 5, in slots 2, 3, 0 and 1. Without a
    // ring both counts are 0, the loop does not run, and the file is written empty.
    for (size_t i = taken.written - std::min(taken.written, capacity); i < taken.written; ++i) {
        text += dumpLine(taken.records[i % capacity]);
    }
    purgememadr(taken.records.data());
    return savefileadrquiet(path, asBytes(text));
}

void tracePacketLayer(NetTraceLevel level, const NetTraceEntry& entry) {
    // A setting of 0 records nothing, as the lowest level is 1; a setting of 3 takes in `Calls`,
    // `Failures` and `Traffic`.
    if (networksettings.packetTraceLevel >= static_cast<int32_t>(level)) recordcapture(entry);
}

void traceSession(NetTraceLevel level, std::string_view name) {
    if (networksettings.sessionTraceLevel >= static_cast<int32_t>(level)) recordcapture({.name = name});
}
