/*
 * Checksums bytes through a table of 256 remainders built at compile time, so each byte costs one
 * lookup; empty data gives the start value.
 */
#include "lib/cmn/core/crc16.h"

#include <array>

namespace {

// 0x8005 with its bits in reverse order, to suit a remainder that shifts right.
constexpr uint16_t kReflectedPolynomial = 0xA001;
constexpr uint16_t kStartValue = 0xFBEA;

constexpr std::array<uint16_t, 256> kRemainders = [] {
    std::array<uint16_t, 256> remainders{};
    for (size_t byte = 0; byte < remainders.size(); ++byte) {
        uint16_t remainder = byte;
        for (int bit = 0; bit < 8; ++bit) remainder = remainder >> 1 ^ (remainder & 1 ? kReflectedPolynomial : 0);
        remainders[byte] = remainder;
    }
    return remainders;
}();

}  // namespace

uint16_t crc16(std::span<const uint8_t> data) {
    uint16_t crc = kStartValue;
    for (const uint8_t byte : data) crc = crc >> 8 ^ kRemainders[(crc ^ byte) & 0xFF];
    return crc;
}
