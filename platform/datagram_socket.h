// UDP over IPv4. Sending and receiving never block; a thread that has nothing else to do waits in waitForDatagram,
// and any other thread can end that wait. Addresses and ports are in host byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

constexpr uint32_t kAnyLocalAddress = 0;
constexpr uint16_t kAnyPort = 0;

struct Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;

    bool operator==(const Endpoint&) const = default;
};

struct NetworkInterface {
    uint32_t address = 0;
    uint32_t broadcast = 0;
    uint32_t netmask = 0;

    // Whether that address can be one machine of this interface's network (for loopback: any address of 127.0.0.0/8):
    // the network's broadcast address stands for all of them.
    bool hasMachine(uint32_t other) const { return (other & netmask) == (address & netmask) && other != broadcast; }
};

// The interface with that dotted address. For an empty text: the first one that is up, can broadcast and is not
// loopback, or else loopback. Nothing on a machine without a network, or when it has no such address.
std::optional<NetworkInterface> findNetworkInterface(std::string_view address);

struct ReceivedDatagram {
    Endpoint source;
    size_t size = 0;
};

class DatagramSocket;

// The socket may send broadcasts, and receives them only when bound to kAnyLocalAddress. Null when the port is taken.
DatagramSocket* openDatagramSocket(Endpoint local);
// No thread may still be using it.
void closeDatagramSocket(DatagramSocket* socket);

Endpoint localEndpoint(const DatagramSocket& socket);
bool sendDatagram(DatagramSocket& socket, Endpoint destination, std::span<const uint8_t> datagram);
// A datagram longer than the buffer is cut short.
std::optional<ReceivedDatagram> receiveDatagram(DatagramSocket& socket, std::span<uint8_t> buffer);

// Returns when a datagram may be there or the time is up. False once the socket has been interrupted or has failed.
bool waitForDatagram(DatagramSocket& socket, std::optional<uint32_t> milliseconds = std::nullopt);
// Ends the current wait and every later one.
void interruptDatagramSocket(DatagramSocket& socket);

}  // namespace platform
