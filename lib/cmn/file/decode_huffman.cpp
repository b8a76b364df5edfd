#include <array>
#include <bitset>

#include "lib/cmn/file/pack_decoders.h"

// Canonical Huffman codes, most significant bit first. The stream gives an escape symbol, the number of codes of each
// length, the symbols in the order of their codes, and then the data. An escape starts a run, a literal or the end.

namespace {

constexpr uint32_t kLongestCode = 16;
constexpr uint32_t kQuickBits = 8;
constexpr uint32_t kSymbolCount = 256;

// Enough for a run as long as the longest output.
constexpr uint32_t kWidestNumber = 24;

// Past the end it gives zeros and fails.
class BitReader {
public:
    explicit BitReader(ByteSpan bytes) : in_(bytes), bitsLeft_(std::ssize(bytes) * 8) {}

    bool ok() const { return bitsLeft_ >= 0; }
    void fail() { bitsLeft_ = -1; }

    uint32_t peek(uint32_t count) {
        for (; buffered_ < count; buffered_ += 8) buffer_ = buffer_ << 8 | in_.u8();
        return buffer_ >> (buffered_ - count) & ((1u << count) - 1);
    }

    uint32_t take(uint32_t count) {
        const uint32_t value = peek(count);
        buffered_ -= count;
        bitsLeft_ -= count;
        return value;
    }

    // Each leading zero widens the number by a bit, and each width carries on where the one before ended.
    uint32_t number() {
        for (uint32_t width = 2; width <= kWidestNumber; ++width) {
            if (take(1)) return take(width) + (1u << width) - 4;
        }
        fail();
        return 0;
    }

private:
    ByteReader in_;
    int64_t bitsLeft_;
    uint64_t buffer_ = 0;
    uint32_t buffered_ = 0;
};

class HuffmanCode {
public:
    bool read(BitReader& in) {
        if (!readLengths(in)) return false;
        readSymbols(in);
        for (uint32_t bits = 0; bits < quick_.size(); ++bits) quick_[bits] = search(bits, kQuickBits, 1);
        return in.ok();
    }

    uint8_t decode(BitReader& in) const {
        Found found = quick_[in.peek(kQuickBits)];
        if (found.length == 0) found = search(in.peek(kLongestCode), kLongestCode, kQuickBits + 1);
        in.take(found.length);
        return found.symbol;
    }

private:
    struct CodesOfLength {
        uint32_t firstCode = 0;
        uint32_t count = 0;
        uint32_t firstSymbol = 0;
    };

    struct Found {
        uint8_t symbol = 0;
        uint8_t length = 0;  // 0 when the code is longer than the bits given
    };

    // The list ends when the codes use up every pattern, so that any bits decode to something.
    bool readLengths(BitReader& in) {
        uint32_t firstCode = 0;
        for (uint32_t length = 1; length <= kLongestCode; ++length) {
            const uint32_t count = in.number();
            lengths_[length] = {firstCode, count, symbolCount_};
            symbolCount_ += count;
            if (symbolCount_ > kSymbolCount || firstCode + count > 1u << length) return false;
            if (firstCode + count == 1u << length) return true;
            firstCode = 2 * (firstCode + count);
        }
        return false;
    }

    // Each is given as the number of unused symbols to pass over, going round.
    void readSymbols(BitReader& in) {
        std::bitset<kSymbolCount> used;
        uint8_t symbol = kSymbolCount - 1;
        for (uint32_t i = 0; i < symbolCount_; ++i) {
            for (uint32_t steps = in.number() % (kSymbolCount - i) + 1; steps > 0;) {
                if (!used[++symbol]) --steps;
            }
            used[symbol] = true;
            symbols_[i] = symbol;
        }
    }

    Found search(uint32_t bits, uint32_t width, uint8_t shortest) const {
        for (uint8_t length = shortest; length <= width; ++length) {
            const CodesOfLength& codes = lengths_[length];
            const uint32_t index = (bits >> (width - length)) - codes.firstCode;
            if (index < codes.count) return {symbols_[codes.firstSymbol + index], length};
        }
        return {};
    }

    std::array<CodesOfLength, kLongestCode + 1> lengths_;
    std::array<uint8_t, kSymbolCount> symbols_{};
    uint32_t symbolCount_ = 0;
    std::array<Found, 1 << kQuickBits> quick_;
};

}  // namespace

bool decodeHuffman(ByteSpan stream, std::span<uint8_t> output) {
    BitReader in(stream);
    const uint8_t escape = in.take(8);
    HuffmanCode code;
    if (!code.read(in)) return false;

    UnpackedBytes out(output);
    while (in.ok() && out.ok()) {
        if (const uint8_t symbol = code.decode(in); symbol != escape) {
            out.put(symbol);
        } else if (const uint32_t repeats = in.number(); repeats > 0) {
            if (out.empty()) return false;
            out.put(out.last(), repeats);
        } else if (const bool ends = in.take(1); ends) {
            return in.ok() && out.complete();
        } else {
            out.put(in.take(8));
        }
    }
    return false;
}
