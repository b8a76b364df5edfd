// Writes stored layouts field by field, as the counterpart of ByteReader. The buffer grows as needed, and seeking
// back lets a size or an offset be filled in later. Numbers are little-endian unless the name says Be.
#pragma once

#include <utility>
#include <vector>

#include "lib/cmn/core/byte_reader.h"

using Bytes = std::vector<uint8_t>;

class ByteWriter {
public:
    size_t position() const { return position_; }
    size_t size() const { return bytes_.size(); }
    ByteSpan written() const { return bytes_; }

    Bytes take() {
        position_ = 0;
        return std::exchange(bytes_, {});
    }

    // A position past the end fills the gap with zeros.
    void seek(size_t position) {
        if (position > bytes_.size()) bytes_.resize(position);
        position_ = position;
    }

    void seekEnd() { position_ = bytes_.size(); }
    void alignTo(size_t multiple) { zeros((multiple - position_ % multiple) % multiple); }

    void zeros(size_t count) {
        for (size_t i = 0; i < count; ++i) u8(0);
    }

    // Over what is already written from the position on, and whatever is left appended.
    void bytes(ByteSpan source) {
        const size_t over = std::min(source.size(), bytes_.size() - position_);
        std::ranges::copy(source.first(over), bytes_.begin() + static_cast<ptrdiff_t>(position_));
        bytes_.insert(bytes_.end(), source.begin() + static_cast<ptrdiff_t>(over), source.end());
        position_ += source.size();
    }

    void u8(uint8_t value) {
        if (position_ == bytes_.size()) {
            bytes_.push_back(value);
        } else {
            bytes_[position_] = value;
        }
        ++position_;
    }

    void u16(uint16_t value) { littleEndian(value, 2); }
    void u24(uint32_t value) { littleEndian(value, 3); }
    void u32(uint32_t value) { littleEndian(value, 4); }
    void i8(int8_t value) { u8(static_cast<uint8_t>(value)); }
    void i16(int16_t value) { u16(static_cast<uint16_t>(value)); }
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void f32(float value) { u32(std::bit_cast<uint32_t>(value)); }

    void u16Be(uint16_t value) { bigEndian(value, 2); }
    void u24Be(uint32_t value) { bigEndian(value, 3); }
    void u32Be(uint32_t value) { bigEndian(value, 4); }
    void i16Be(int16_t value) { u16Be(static_cast<uint16_t>(value)); }
    void i32Be(int32_t value) { u32Be(static_cast<uint32_t>(value)); }

    // The characters alone, as in a tag.
    void text(std::string_view characters) { bytes(asBytes(characters)); }

    void terminatedText(std::string_view characters) {
        text(characters);
        u8(0);
    }

    // Cut to the width, or filled up to it with zeros.
    void fixedText(std::string_view characters, size_t width) {
        const std::string_view kept = characters.substr(0, width);
        text(kept);
        zeros(width - kept.size());
    }

private:
    void littleEndian(uint32_t value, int width) {
        for (int i = 0; i < width; ++i) u8(static_cast<uint8_t>(value >> 8 * i));
    }

    void bigEndian(uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i) u8(static_cast<uint8_t>(value >> 8 * i));
    }

    Bytes bytes_;
    size_t position_ = 0;
};
