/*
 * Unpacks an LZ stream into an output that it must fill exactly. The main loop takes one command
 * at a time, checks its whole effect against both buffers, then copies its literals and after them
 * its match, until an end command.
 */
#include <cstring>

#include "lib/cmn/file/lz_format.h"
#include "lib/cmn/file/pack_decoders.h"

// Nearly all of the game's data comes through here, so the decoder checks each command once and then copies in whole
// chunks wherever both buffers have room for the overshoot.

namespace {

constexpr size_t kChunk = 16;
constexpr size_t kLongestCommand = 4;

struct LzCommand {
    size_t size = 0;
    size_t literals = 0;
    size_t matchLength = 0;
    size_t matchDistance = 0;
};

// Reads up to four bytes, and the second even for a one-byte command, so the caller must have
// them. For example 0x25 0x10 gives 1 literal, a length of 1 + 3 = 4 and a distance of 256 + 16 +
// 1 = 273.
LzCommand parseCommand(const uint8_t* bytes) {
    const size_t first = bytes[0];
    const size_t second = bytes[1];
    if (first < kLzMediumMatch) {
        return {2, first & 3, (first >> 2 & 7) + kLzShortestShort, ((first & 0x60) << 3) + second + 1};
    }
    if (first < kLzLongMatch) {
        return {3, second >> 6, (first & 0x3F) + kLzShortestMedium, ((second & 0x3F) << 8) + bytes[2] + 1};
    }
    if (first < kLzLiteralRun) {
        return {4, first & 3, ((first & 0x0C) << 6) + bytes[3] + kLzShortestLong,
                ((first & 0x10) << 12) + (second << 8) + bytes[2] + 1};
    }
    return {1, first < kLzEnd ? ((first & 0x1F) + 1) * kLzRunUnit : first & 3};
}

// Missing bytes read as zero, but the size is still the full one, so `decodeLz` refuses a command
// that is cut off.
LzCommand parseCommandNearEnd(ByteSpan rest) {
    uint8_t padded[kLongestCommand] = {};
    std::ranges::copy(rest, padded);
    return parseCommand(padded);
}

// Touches up to a chunk beyond the count.
void copyChunks(uint8_t* to, const uint8_t* from, size_t count) {
    size_t done = 0;
    do {
        std::memcpy(to + done, from + done, kChunk);
        done += kChunk;
    } while (done < count);
}

// In rising order, so that a match may repeat the bytes that it has just written.
void copyBytes(uint8_t* to, const uint8_t* from, size_t count) {
    for (size_t i = 0; i < count; ++i) to[i] = from[i];
}

void copyMatch(uint8_t* to, size_t distance, size_t length, bool roomToSpare) {
    // A nearer match would overlap the chunk being written. Runs and end commands come with length
    // 0, which must not reach `copyChunks`' overshoot without room.
    if (distance >= kChunk && roomToSpare) {
        copyChunks(to, to - distance, length);
    } else if (distance == 1) {
        std::memset(to, to[-1], length);
    } else {
        copyBytes(to, to - distance, length);
    }
}

}  // namespace

bool decodeLz(ByteSpan stream, std::span<uint8_t> output) {
    size_t read = 0;
    size_t written = 0;
    while (read < stream.size()) {
        const ByteSpan rest = stream.subspan(read);
        const LzCommand command = rest.size() < kLongestCommand ? parseCommandNearEnd(rest) : parseCommand(rest.data());
        const size_t matchStart = written + command.literals;
        const size_t end = matchStart + command.matchLength;
        read += command.size + command.literals;
        // `read` already stands past the literals, so this catches a cut command as well as
        // missing literals.
        if (read > stream.size() || end > output.size() || command.matchDistance > matchStart) return false;

        const bool roomToSpare = read + kChunk <= stream.size() && end + kChunk <= output.size();
        if (roomToSpare) {
            // Literals go first: the match may copy from them, and it or later commands overwrite
            // their overshoot.
            copyChunks(output.data() + written, rest.data() + command.size, command.literals);
        } else {
            copyBytes(output.data() + written, rest.data() + command.size, command.literals);
        }
        copyMatch(output.data() + matchStart, command.matchDistance, command.matchLength, roomToSpare);
        written = end;
        // Bytes after the end command are ignored.
        if (rest.front() >= kLzEnd) return written == output.size();
    }
    return false;
}
