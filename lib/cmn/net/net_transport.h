// What a session service needs of a network: sockets that queue typed datagrams, and a way to advertise a socket under
// a name and to find it by that name. Starting, opening, closing and advertising may wait, and are done without the
// network lock; the other operations never wait and may be called on any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/cmn/net/net_address.h"

struct NetSocket;

using NetServiceId = std::array<uint8_t, 16>;

constexpr size_t kMaxDatagramPayload = 281;
constexpr uint16_t kAnySocketNumber = 0;

// On the wire: the type, which is never 0, and the payload.
struct NetDatagram {
    NetAddress address{};
    uint8_t type = 0;
    size_t size = 0;
    std::array<uint8_t, kMaxDatagramPayload> bytes{};

    std::span<const uint8_t> payload() const { return std::span(bytes).first(size); }
};

// Both run on the socket's own threads.
using DatagramNotify = void (*)(void* user, const NetAddress& source);
using SendIdleCallback = void (*)(void* user);

struct NetTransport {
    NetServiceId serviceId{};
    size_t (*startup)() = nullptr;  // the largest datagram, or 0 when there is no such network
    void (*cleanup)() = nullptr;
    // Without a user value the socket is only bound, and neither sends nor receives.
    NetSocket* (*open)(uint16_t socketNumber, void* user, DatagramNotify notify) = nullptr;
    void (*close)(NetSocket* socket) = nullptr;

    bool (*startAdvertising)(NetSocket& socket, std::string_view name) = nullptr;
    void (*stopAdvertising)() = nullptr;
    // Until the filter is cleared, every socket found under that name is asked for its game, naming the search.
    bool (*query)(NetSocket& socket, std::string_view name, uint32_t search) = nullptr;
    void (*clearFilter)(NetSocket& socket) = nullptr;

    // Whether the address is on the network that the game plays on. Without it, none is.
    bool (*isNearby)(const NetAddress& address) = nullptr;

    std::optional<NetAddress> (*parseAddress)(std::string_view text, uint16_t socketNumber) = nullptr;
    std::string (*formatAddress)(const NetAddress& address) = nullptr;  // without the socket number

    NetAddress (*ownAddress)(const NetSocket& socket) = nullptr;
    bool (*sendIdle)(NetSocket& socket) = nullptr;
    size_t (*receivedCount)(NetSocket& socket) = nullptr;
    // To everybody without an address. False when the send queue is full.
    bool (*send)(NetSocket& socket, std::optional<NetAddress> to, uint8_t type,
                 std::span<const uint8_t> payload) = nullptr;
    // The newest datagram that is of another type, or of this type and from this address.
    std::optional<NetDatagram> (*receive)(NetSocket& socket, const NetAddress& from, uint8_t type) = nullptr;
    void (*flush)(NetSocket& socket, std::optional<NetAddress> from, uint8_t type) = nullptr;
    void (*setIdleCallback)(NetSocket& socket, SendIdleCallback callback) = nullptr;
};
