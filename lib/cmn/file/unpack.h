// Restores packed data, in any of five formats. Packed data starts with a pack code, the byte 0xFB (or 0x32) and the
// unpacked size in 24 big-endian bits. Streams are untrusted: a damaged one fails and touches nothing outside the
// destination. Any thread may unpack.
#pragma once

#include <cstdint>
#include <span>

// The first byte of packed data, with bit 0 cleared.
enum class PackCode : uint8_t {
    Lz = 0x10,
    Dxt = 0x18,
    Huffman = 0x30,
    HuffmanDelta = 0x32,
    HuffmanSecondDelta = 0x34,
    BytePair = 0x46,
    RunLength = 0x4A,
};

constexpr uint8_t kPackMagic = 0xFB;
constexpr int32_t kPackHeaderSize = 5;
constexpr int32_t kLargestPackedInput = 0xFFFFFF;

// Returns the unpacked size; 0 when the data is not packed, is damaged or does not fit the destination.
int32_t dounpack(std::span<const uint8_t> packed, std::span<uint8_t> destination);
// The same, but a failure of data that looks packed is reported.
int32_t unpack(std::span<const uint8_t> packed, std::span<uint8_t> destination);

// The unpacked size; 0 when the data is not packed. The first form reports an unknown pack code.
int32_t unpacksize(std::span<const uint8_t> packed);
int32_t unpacksizequiet(std::span<const uint8_t> packed);
// The size field, whatever the first two bytes are.
int32_t packheadersize(std::span<const uint8_t> packed);

// Returns a shape record itself unless its type marks it packed. Otherwise returns a new block "unshp" with the header,
// the unpacked pixels and a copy of the attached records; empty on failure. `shape` runs from the record to the end of
// its attached records. Purge the result when its `data()` differs from the shape's.
std::span<const uint8_t> unpackf(std::span<const uint8_t> shape);
