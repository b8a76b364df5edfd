/*
 * Sends and receives IPv4 datagrams without blocking; the only wait is in poll, which another
 * thread can end. Endpoints stay in host byte order and are converted just where they meet the
 * socket calls. The opener owns the socket and must close it.
 */
#include "platform/datagram_socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/host/descriptor.h"

namespace platform {

class DatagramSocket {
public:
    Descriptor socket{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    WakeDescriptor interruption;
    Endpoint local;
};

namespace {

sockaddr_in toSocketAddress(Endpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

Endpoint toEndpoint(const sockaddr_in& address) {
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

uint32_t addressOf(const sockaddr* address) {
    return toEndpoint(*reinterpret_cast<const sockaddr_in*>(address)).address;
}

// Walks the system's interface list and returns the first IPv4 entry that is up, has a netmask and
// suits the predicate, which gets the address in host order and the interface flags.
template <typename Predicate>
std::optional<NetworkInterface> firstInterface(Predicate suits) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, freeifaddrs);
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_netmask) continue;
        const uint32_t address = addressOf(entry->ifa_addr);
        if ((entry->ifa_flags & IFF_UP) && suits(address, entry->ifa_flags)) {
            const uint32_t netmask = addressOf(entry->ifa_netmask);
            // With a netmask of 0xFFFFFF00, ~netmask is 0xFF, so a host whose last byte is 20 gets
            // a broadcast address whose last byte is 255.
            return NetworkInterface{.address = address, .broadcast = address | ~netmask, .netmask = netmask};
        }
    }
    return std::nullopt;
}

}  // namespace

// An empty address picks the first broadcast-capable interface that is not loopback, and falls
// back on loopback. Text that is not a dotted IPv4 address yields nothing, as does one that no
// running interface has.
std::optional<NetworkInterface> findNetworkInterface(std::string_view address) {
    uint32_t wanted = INADDR_LOOPBACK;
    if (address.empty()) {
        const auto lan =
            firstInterface([](uint32_t, unsigned flags) { return (flags & IFF_BROADCAST) && !(flags & IFF_LOOPBACK); });
        if (lan) return lan;
    } else {
        in_addr parsed{};
        if (inet_pton(AF_INET, std::string(address).c_str(), &parsed) != 1) return std::nullopt;
        wanted = ntohl(parsed.s_addr);
    }
    return firstInterface([wanted](uint32_t own, unsigned) { return own == wanted; });
}

DatagramSocket* openDatagramSocket(Endpoint local) {
    auto opened = std::make_unique<DatagramSocket>();
    if (!opened->socket.valid() || !opened->interruption.valid()) return nullptr;

    const int descriptor = opened->socket.get();
    const int enable = 1;
    sockaddr_in address = toSocketAddress(local);
    socklen_t length = sizeof address;
    // Sending to a broadcast address fails without SO_BROADCAST. Reading the name back after bind
    // reveals the port the system chose if the caller asked for port 0.
    if (setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &enable, sizeof enable) != 0 ||
        bind(descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return nullptr;
    }
    opened->local = toEndpoint(address);
    return opened.release();
}

void closeDatagramSocket(DatagramSocket* socket) {
    delete socket;
}

Endpoint localEndpoint(const DatagramSocket& socket) {
    return socket.local;
}

bool sendDatagram(DatagramSocket& socket, Endpoint destination, std::span<const uint8_t> datagram) {
    const sockaddr_in address = toSocketAddress(destination);
    return sendto(socket.socket.get(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                  sizeof address) >= 0;
}

// No result may just mean that no datagram was waiting. An empty datagram is a result of size 0,
// and one longer than the buffer loses its tail.
std::optional<ReceivedDatagram> receiveDatagram(DatagramSocket& socket, std::span<uint8_t> buffer) {
    sockaddr_in source{};
    socklen_t length = sizeof source;
    const ssize_t size =
        recvfrom(socket.socket.get(), buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&source), &length);
    if (size < 0) return std::nullopt;
    return ReceivedDatagram{toEndpoint(source), static_cast<size_t>(size)};
}

// True tells the caller to try receiving, not that a datagram is there: a timeout or a signal
// gives it too. The interruption is never cleared, so later waits return false at once.
bool waitForDatagram(DatagramSocket& socket, std::optional<uint32_t> milliseconds) {
    pollfd watched[] = {{socket.socket.get(), POLLIN, 0}, {socket.interruption.get(), POLLIN, 0}};
    const auto& [arrival, interruption] = watched;
    if (poll(watched, 2, milliseconds ? static_cast<int>(*milliseconds) : -1) < 0) {
        return errno == EINTR;
    }
    return interruption.revents == 0 && !(arrival.revents & POLLNVAL);
}

void interruptDatagramSocket(DatagramSocket& socket) {
    socket.interruption.signal();
}

}  // namespace platform
