// Writes a movie's bit stream by hand: codes from their top bit, in 16-bit little-endian words.
#pragma once

#include <cstdint>
#include <vector>

struct TestBits {
    std::vector<uint8_t> bytes;
    uint32_t pending = 0;
    int count = 0;

    void put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            pending = pending << 1 | ((value >> i) & 1);
            if (++count == 16) flushWord();
        }
    }
    void flushWord() {
        bytes.push_back(uint8_t(pending));
        bytes.push_back(uint8_t(pending >> 8));
        pending = 0;
        count = 0;
    }
    // Whole words, and two more for the reader's look-ahead.
    std::vector<uint8_t> finished() {
        if (count > 0) put(0, 16 - count);
        for (int i = 0; i < 4; ++i) bytes.push_back(0);
        return bytes;
    }
};
