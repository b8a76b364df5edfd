#include "tests/support/net/loopback_ports.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "lib/cmn/core/text_format.h"

namespace {

// Well above the game's own default port and the services that listen on fixed ones.
constexpr uint32_t kLowestCandidate = 10000;
constexpr uint32_t kHighestPort = 65535;

struct PortRange {
    uint32_t low = 0;
    uint32_t high = 0;
};

// Linux's own, where its setting cannot be read.
constexpr PortRange kDefaultEphemeralPorts{32768, 60999};

// Closed only as the process ends, so that a machine that it started holds the reservation for as long as it runs.
struct Reservations {
    std::vector<int> locks;
} reservations;

PortRange ephemeralPorts() {
    std::ifstream setting("/proc/sys/net/ipv4/ip_local_port_range");
    PortRange range;
    if (setting >> range.low >> range.high && range.low <= range.high && range.high <= kHighestPort) return range;
    return kDefaultEphemeralPorts;
}

std::vector<uint16_t> candidatePorts() {
    const PortRange ephemeral = ephemeralPorts();
    std::vector<uint16_t> outside;
    std::vector<uint16_t> every;
    for (uint32_t port = kLowestCandidate; port <= kHighestPort; ++port) {
        every.push_back(static_cast<uint16_t>(port));
        if (port < ephemeral.low || port > ephemeral.high) outside.push_back(static_cast<uint16_t>(port));
    }
    // Where the kernel may give out any port, the reservations still keep the tests apart.
    return outside.empty() ? every : outside;
}

// A name in the abstract socket namespace: like a port it belongs to the network namespace, so it is shared by every
// checkout and root on this computer, and it goes with the last process that holds it, however that ends.
int lockPort(uint16_t port) {
    const int lock = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (lock < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = formattext("vant31 test discovery port %d", port);
    std::memcpy(address.sun_path + 1, name.data(), name.size());  // after the zero byte that makes it abstract
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(lock, reinterpret_cast<const sockaddr*>(&address), length) == 0) return lock;
    close(lock);
    return -1;
}

// What binding a UDP socket to the port on every address meets, as the game's advertiser binds it: 0 when it could.
int bindError(uint16_t port) {
    const int trial = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (trial < 0) return errno;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    const int error = bind(trial, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    close(trial);
    return error;
}

// The sockets bound to the port, from the kernel's tables of UDP sockets.
std::set<std::string> socketsOn(uint16_t port) {
    std::set<std::string> sockets;
    const std::string wanted = formattext(":%04X", port);
    for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
        std::ifstream rows(table);
        std::string row;
        std::getline(rows, row);  // the headings
        while (std::getline(rows, row)) {
            std::istringstream fields(row);
            std::string slot, local, remote, state, queues, timer, retransmits, user, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >> inode;
            if (local.ends_with(wanted)) sockets.insert("socket:[" + inode + "]");
        }
    }
    return sockets;
}

std::string holdersOf(const std::set<std::string>& sockets) {
    std::string holders;
    std::error_code failed;
    for (const auto& process : std::filesystem::directory_iterator("/proc", failed)) {
        for (const auto& descriptor : std::filesystem::directory_iterator(process.path() / "fd", failed)) {
            if (!sockets.contains(std::filesystem::read_symlink(descriptor, failed).string())) continue;
            std::string command;
            std::getline(std::ifstream(process.path() / "comm"), command);
            holders += formattext(", held by process %s (%s)", process.path().filename().string(), command);
            break;
        }
    }
    return holders;
}

}  // namespace

uint16_t reserveDiscoveryPort() {
    const std::vector<uint16_t> ports = candidatePorts();
    const size_t start = std::random_device()() % ports.size();
    for (size_t tried = 0; tried < ports.size(); ++tried) {
        const uint16_t port = ports[(start + tried) % ports.size()];
        const int lock = lockPort(port);
        if (lock < 0) continue;
        if (bindError(port) == 0) {
            reservations.locks.push_back(lock);
            return port;
        }
        close(lock);
    }
    throw std::runtime_error("every port that could serve for discovery is taken");
}

std::string describePort(uint16_t port) {
    const int error = bindError(port);
    if (error == 0) return formattext("port %d is free", port);
    return formattext("port %d cannot be bound: %s", port, std::strerror(error)) + holdersOf(socketsOn(port));
}
