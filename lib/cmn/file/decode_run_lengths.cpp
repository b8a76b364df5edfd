#include "lib/cmn/file/pack_decoders.h"

// Commands of one byte, with the kind in the top two bits and a count below them, until the output is full.

namespace {

enum class RunKind { Literals, NewFill, SameFill, Nibbles };

// A whole byte, then bytes that share its high nibble, two to a byte.
void decodeNibbles(ByteReader& in, int32_t count, UnpackedBytes& out) {
    const uint8_t first = in.u8();
    out.put(first);
    for (int32_t left = count - 1; left > 0; left -= 2) {
        const uint8_t nibbles = in.u8();
        out.put((first & 0xF0) | nibbles >> 4);
        if (left > 1) out.put((first & 0xF0) | (nibbles & 0x0F));
    }
}

}  // namespace

bool decodeRunLengths(ByteSpan stream, std::span<uint8_t> output) {
    ByteReader in(stream);
    UnpackedBytes out(output);
    uint8_t fill = 0;
    while (in.ok() && out.ok() && !out.complete()) {
        const uint8_t command = in.u8();
        const int32_t count = command & 0x3F;
        switch (static_cast<RunKind>(command >> 6)) {
            case RunKind::Literals:
                for (const uint8_t byte : in.bytes(count)) out.put(byte);
                break;
            case RunKind::NewFill: fill = in.u8(); [[fallthrough]];
            case RunKind::SameFill: out.put(fill, count); break;
            case RunKind::Nibbles: decodeNibbles(in, count, out); break;
        }
    }
    return in.ok() && out.complete();
}
