// The one way to parse bytes from a file or a peer. A read past the end gives zeros and marks the reader as failed
// for good, so a parser reads a whole record and asks ok() once. Numbers are little-endian unless the name says Be.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

using ByteSpan = std::span<const uint8_t>;

inline ByteSpan asBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t size() const { return bytes_.size(); }
    size_t remaining() const { return bytes_.size() - position_; }
    bool atEnd() const { return remaining() == 0; }

    // For a parser that finds a value out of range.
    void fail() {
        ok_ = false;
        position_ = bytes_.size();
    }

    void seek(size_t position) {
        if (ok_ && position <= bytes_.size()) {
            position_ = position;
        } else {
            fail();
        }
    }

    void skip(size_t count) { bytes(count); }

    // The next bytes in place; none when fewer are left.
    ByteSpan bytes(size_t count) {
        if (count > remaining()) {
            fail();
            return {};
        }
        position_ += count;
        return bytes_.subspan(position_ - count, count);
    }

    ByteSpan rest() { return bytes(remaining()); }

    void copyTo(std::span<uint8_t> destination) {
        std::ranges::fill(destination, 0);
        std::ranges::copy(bytes(destination.size()), destination.begin());
    }

    // A reader of its own over the bytes from `offset` on, failed from the start when they are not there.
    ByteReader at(size_t offset) const {
        ByteReader reader(bytes_);
        reader.seek(offset);
        return reader;
    }

    uint8_t u8() { return static_cast<uint8_t>(littleEndian(1)); }
    uint16_t u16() { return static_cast<uint16_t>(littleEndian(2)); }
    uint32_t u24() { return littleEndian(3); }
    uint32_t u32() { return littleEndian(4); }
    int8_t i8() { return static_cast<int8_t>(u8()); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }

    uint16_t u16Be() { return static_cast<uint16_t>(bigEndian(2)); }
    uint32_t u24Be() { return bigEndian(3); }
    uint32_t u32Be() { return bigEndian(4); }
    int16_t i16Be() { return static_cast<int16_t>(u16Be()); }
    int32_t i32Be() { return static_cast<int32_t>(u32Be()); }

    // A field of a fixed width, whose text ends at the first zero or fills it.
    std::string_view fixedText(size_t width) {
        const std::string_view field = asText(bytes(width));
        return field.substr(0, field.find('\0'));
    }

    // A text that must end in a zero, which is read too.
    std::string_view terminatedText() {
        const size_t length = asText(bytes_.subspan(position_)).find('\0');
        if (length == std::string_view::npos) {
            fail();
            return {};
        }
        return fixedText(length + 1);
    }

    // Reads as many bytes as the tag has and tells whether they are that tag.
    bool matches(std::string_view tag) { return asText(bytes(tag.size())) == tag; }

private:
    uint32_t littleEndian(size_t width) {
        uint32_t value = 0;
        int shift = 0;
        for (const uint32_t byte : bytes(width)) {
            value |= byte << shift;
            shift += 8;
        }
        return value;
    }

    uint32_t bigEndian(size_t width) {
        uint32_t value = 0;
        for (const uint8_t byte : bytes(width)) value = value << 8 | byte;
        return value;
    }

    ByteSpan bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};
