// The five decoders behind `dounpack`. Each takes what follows the size field, and is true only when it has filled the
// output exactly.
#pragma once

#include <cstdint>
#include <span>

#include "lib/cmn/core/byte_reader.h"

bool decodeLz(ByteSpan stream, std::span<uint8_t> output);
bool decodeDxt(ByteSpan stream, std::span<uint8_t> output);
bool decodeHuffman(ByteSpan stream, std::span<uint8_t> output);
bool decodeBytePairs(ByteSpan stream, std::span<uint8_t> output);
bool decodeRunLengths(ByteSpan stream, std::span<uint8_t> output);

// A decoder's output. A write that does not fit is dropped and spoils it.
class UnpackedBytes {
public:
    explicit UnpackedBytes(std::span<uint8_t> output) : output_(output) {}

    bool ok() const { return ok_; }
    bool empty() const { return count_ == 0; }
    bool complete() const { return ok_ && count_ == output_.size(); }
    uint8_t last() const { return output_[count_ - 1]; }

    void put(uint8_t byte, size_t times = 1) {
        if (times > output_.size() - count_) {
            ok_ = false;
            return;
        }
        std::ranges::fill(output_.subspan(count_, times), byte);
        count_ += times;
    }

private:
    std::span<uint8_t> output_;
    size_t count_ = 0;
    bool ok_ = true;
};
