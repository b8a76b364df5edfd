// The address of a datagram socket as it travels in messages: 20 bytes, of which 12 are used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ByteReader;
class ByteWriter;

constexpr size_t kNetAddressBytes = 20;

using NetNode = std::array<uint8_t, 6>;
constexpr NetNode kBroadcastNode = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct NetAddress {
    uint32_t network = 0;
    NetNode node{};
    uint16_t socket = 0;

    // A machine may know its own network by another number than its peers do, so that is not compared.
    bool operator==(const NetAddress& other) const { return node == other.node && socket == other.socket; }
};

NetAddress readNetAddress(ByteReader& in);
void writeNetAddress(ByteWriter& out, const NetAddress& address);

// Without the eight bytes of padding.
NetAddress readShortNetAddress(ByteReader& in);
void writeShortNetAddress(ByteWriter& out, const NetAddress& address);
