// The check sum of packets and files: the reflected CRC-16 with polynomial 0x8005, started at 0xFBEA and not inverted.
#pragma once

#include <cstdint>
#include <span>

uint16_t crc16(std::span<const uint8_t> data);
