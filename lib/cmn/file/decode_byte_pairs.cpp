#include <array>
#include <optional>

#include "lib/cmn/file/pack_decoders.h"

// An escape byte, a table of codes that each stand for two bytes (which may be codes again), and the data. The escape
// takes the next byte literally, or ends the stream when that is 0.

namespace {

struct BytePair {
    uint8_t first = 0;
    uint8_t second = 0;
};

using PairTable = std::array<std::optional<BytePair>, 256>;

// Nesting deeper than the table is long means that a code contains itself.
bool expand(uint8_t byte, const PairTable& pairs, size_t depth, UnpackedBytes& out) {
    const std::optional<BytePair>& pair = pairs[byte];
    if (!pair) {
        out.put(byte);
        return out.ok();
    }
    return depth < pairs.size() && expand(pair->first, pairs, depth + 1, out) &&
           expand(pair->second, pairs, depth + 1, out);
}

}  // namespace

bool decodeBytePairs(ByteSpan stream, std::span<uint8_t> output) {
    ByteReader in(stream);
    const uint8_t escape = in.u8();
    PairTable pairs;
    for (int count = in.u8(); count > 0; --count) {
        const uint8_t code = in.u8();
        pairs[code] = BytePair{.first = in.u8(), .second = in.u8()};
    }

    UnpackedBytes out(output);
    while (!in.atEnd()) {
        if (const uint8_t byte = in.u8(); byte != escape) {
            if (!expand(byte, pairs, 0, out)) return false;
        } else if (const uint8_t literal = in.u8(); literal != 0) {
            out.put(literal);
        } else {
            return in.ok() && out.complete();
        }
    }
    return false;
}
