// Fields of the database's packed records. A layout is written once, as a function that names each field to a
// "mapper"; a FieldReader then unpacks the record and a FieldWriter packs it. Both hold a value to its range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/fixed_text.h"

// `count` bits from bit `first` of the little-endian word that starts at `byte`.
struct BitField {
    int byte = 0;
    int first = 0;
    int count = 0;

    constexpr uint32_t mask() const { return static_cast<uint32_t>((uint64_t{1} << count) - 1); }
    constexpr int firstByte() const { return byte + first / 8; }
    constexpr int lastByte() const { return byte + (first + count - 1) / 8; }
};

// The record must be of the layout's size: lists and images check that before any field is touched.
inline uint32_t readBits(ByteSpan record, BitField field) {
    uint64_t bits = 0;
    for (int at = field.lastByte(); at >= field.firstByte(); --at) bits = bits << 8 | record[at];
    return static_cast<uint32_t>(bits >> field.first % 8) & field.mask();
}

inline void writeBits(std::span<uint8_t> record, BitField field, uint32_t value) {
    uint64_t mask = uint64_t{field.mask()} << field.first % 8;
    uint64_t bits = uint64_t{value & field.mask()} << field.first % 8;
    for (int at = field.firstByte(); at <= field.lastByte(); ++at, mask >>= 8, bits >>= 8) {
        record[at] = static_cast<uint8_t>((record[at] & ~mask) | bits);
    }
}

constexpr uint32_t kWholeBitField = std::numeric_limits<uint32_t>::max();

struct FieldReader {
    ByteSpan record;

    template <typename Value>
    void operator()(BitField field, Value& value, uint32_t most = kWholeBitField) const {
        value = static_cast<Value>(std::min(readBits(record, field), most));
    }

    template <size_t Size>
    void text(size_t offset, size_t width, FixedText<Size>& value) const {
        value.assign(asText(record.subspan(offset, width - 1)));
    }
};

// Leaves each number as it was stored, so that the caller sees what clamping did.
struct FieldWriter {
    std::span<uint8_t> record;

    template <typename Value>
    void operator()(BitField field, Value& value, uint32_t most = kWholeBitField) const {
        const int64_t stored = std::clamp<int64_t>(value, 0, std::min(most, field.mask()));
        value = static_cast<Value>(stored);
        writeBits(record, field, static_cast<uint32_t>(stored));
    }

    void operator()(BitField field, char& letter) const { writeBits(record, field, static_cast<uint8_t>(letter)); }

    template <size_t Size>
    void text(size_t offset, size_t width, const FixedText<Size>& value) const {
        const std::span<uint8_t> field = record.subspan(offset, width);
        std::ranges::fill(field, 0);
        std::ranges::copy(asBytes(value.view().substr(0, width - 1)), field.begin());
    }
};
