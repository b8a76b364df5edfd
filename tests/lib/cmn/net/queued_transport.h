// Stands in for a datagram transport under a gathering socket: it notes what is sent and flushed, hands out what the
// test has queued as the socket would, and plays the other machines through a hook. Machines are on network 10.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "lib/cmn/net/net_transport.h"

struct NetSocket {};

namespace queued {

inline NetAddress addressOf(uint8_t machine) {
    return {.node = {10, 0, 0, machine}, .socket = 5000};
}

inline const NetAddress kOwn = addressOf(1);
inline const NetAddress kEveryMachine{.node = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

inline NetDatagram datagramOf(const NetAddress& address, uint8_t type, std::span<const uint8_t> payload) {
    NetDatagram datagram{.address = address, .type = type, .size = payload.size()};
    std::ranges::copy(payload, datagram.bytes.begin());
    return datagram;
}

struct Flushed {
    std::optional<NetAddress> from;
    uint8_t type;
};

inline NetSocket theSocket;
inline std::vector<NetDatagram> sent;
inline std::vector<Flushed> flushed;
inline std::deque<NetDatagram> received;  // what the socket would hand out, oldest first
inline bool sendQueueEmpty = true;
inline bool sendsGoOut = true;
inline std::function<void(const NetDatagram&)> otherMachines;  // hears each datagram sent

inline void reset() {
    sent.clear();
    flushed.clear();
    received.clear();
    sendQueueEmpty = true;
    sendsGoOut = true;
    otherMachines = nullptr;
}

// The oldest datagram that is of another type, or of this type and from this address.
inline std::optional<NetDatagram> takeReceived(NetSocket&, const NetAddress& from, uint8_t type) {
    const auto next = std::ranges::find_if(
        received, [&](const NetDatagram& each) { return each.type != type || each.address == from; });
    if (next == received.end()) {
        return std::nullopt;
    }
    const NetDatagram datagram = *next;
    received.erase(next);
    return datagram;
}

inline const NetTransport kTransport{
    .serviceId = {1},
    .startup = [] { return size_t{512}; },
    .cleanup = [] {},
    .open = [](uint16_t, void*, DatagramNotify) { return &theSocket; },
    .close = [](NetSocket*) {},
    .startAdvertising = [](NetSocket&, std::string_view) { return true; },
    .stopAdvertising = [] {},
    .query = [](NetSocket&, std::string_view, uint32_t) { return true; },
    .clearFilter = [](NetSocket&) {},
    .isNearby = [](const NetAddress& address) { return address.node[0] == 10; },
    .ownAddress = [](const NetSocket&) { return kOwn; },
    .sendIdle = [](NetSocket&) { return sendQueueEmpty; },
    .receivedCount = [](NetSocket&) { return received.size(); },
    .send =
        [](NetSocket&, std::optional<NetAddress> to, uint8_t type, std::span<const uint8_t> payload) {
            if (!sendsGoOut) {
                return false;
            }
            sent.push_back(datagramOf(to.value_or(kEveryMachine), type, payload));
            if (otherMachines) {
                otherMachines(sent.back());
            }
            return true;
        },
    .receive = takeReceived,
    .flush =
        [](NetSocket&, std::optional<NetAddress> from, uint8_t type) {
            flushed.push_back({from, type});
            std::erase_if(received, [&](const NetDatagram& each) {
                return each.type == type && (!from || each.address == *from);
            });
        }};

}  // namespace queued
