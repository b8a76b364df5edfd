/*
 * Fills the table of functions through which the network code uses the local network, most of them
 * passed straight to the socket and advertising code. What is written here is the choice of
 * interface, counted by its users in `ipx`, and the text form of addresses. `startup` must succeed
 * before sockets are opened, since they take the interface it stored, and each success is paired
 * with a `cleanup`. Registration first proves that a socket can be opened.
 */
#include "lib/win/net/ipx_transport.h"

#include <cctype>
#include <cstdlib>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/net/gathering.h"
#include "lib/win/net/service_advertising.h"
#include "lib/win/net/socket_queues.h"
#include "platform/settings.h"

namespace {

constexpr size_t kLargestDatagram = 8192;
// The text form covers these ten bytes; the socket number travels separately as the two that
// follow.
constexpr size_t kNetworkAndNodeBytes = 10;

struct IpxState {
    bool tried = false;
    bool registered = false;
    int32_t users = 0;
    platform::NetworkInterface network{};
};

IpxState ipx;

// The interface is chosen anew whenever nobody uses it, so a network that came up after the game did is found.
size_t startup() {
    if (ipx.users == 0) {
        const auto network = platform::findNetworkInterface(platform::settingText("Network Address").value_or(""));
        if (!network) return 0;
        ipx.network = *network;
    }
    ++ipx.users;
    // The size doubles as the sign of success, as 0 means that no interface was found.
    return kLargestDatagram;
}

void cleanup() {
    --ipx.users;
}

NetSocket* openSocket(uint16_t socketNumber, void* user, DatagramNotify notify) {
    return wsockopensocket(user, notify, ipx.network, socketNumber);
}

bool advertiseSocket(NetSocket& socket, std::string_view name) {
    return startAdvertising(wsockownaddress(socket), name, ipx.network);
}

bool isNearby(const NetAddress& address) {
    return ipx.network.hasMachine(toEndpoint(address, ipx.network.broadcast).address);
}

// Reads ten numbers with one separating character between them. Base 0 lets the prefix choose the
// base, so "0x1f 10 010" gives 31, 10 and 8. Text after the tenth number is ignored.
std::optional<NetAddress> parseAddress(std::string_view text, uint16_t socketNumber) {
    constexpr int kBaseByPrefix = 0;
    const std::string terminated(text);
    const char* next = terminated.c_str();
    ByteWriter bytes;
    while (bytes.size() < kNetworkAndNodeBytes) {
        // `strtoul` would accept leading blanks and signs, and would read nothing from an empty
        // string; asking for a digit first rejects all of these.
        if (!std::isdigit(static_cast<unsigned char>(*next))) return std::nullopt;
        char* end = nullptr;
        const unsigned long value = std::strtoul(next, &end, kBaseByPrefix);
        if (value > UINT8_MAX) return std::nullopt;
        bytes.u8(static_cast<uint8_t>(value));
        // At the terminator the pointer stays put, so a text with too few numbers fails the digit
        // test instead of being read past its end.
        next = *end == '\0' ? end : end + 1;
    }
    bytes.u16Be(socketNumber);
    ByteReader in(bytes.written());
    return readShortNetAddress(in);
}

// Writes the ten bytes in hexadecimal, each followed by a blank, which `parseAddress` can read
// back. The socket number is left out and must be supplied again when parsing.
std::string formatAddress(const NetAddress& address) {
    ByteWriter bytes;
    writeShortNetAddress(bytes, address);
    std::string text;
    for (const uint8_t byte : bytes.written().first(kNetworkAndNodeBytes)) text += formattext("0x%x ", byte);
    return text;
}

bool canOpenSockets() {
    // A failed `startup` has counted no user, so there must be no `cleanup` on this path.
    if (startup() == 0) return false;
    NetSocket* trial = openSocket(kAnySocketNumber, nullptr, nullptr);
    if (trial) wsockclosesocket(trial);
    cleanup();
    return trial != nullptr;
}

}  // namespace

const NetTransport kIpxTransport{
    .serviceId = {0x3B, 0x90, 0x6E, 0x15, 0xA4, 0x27, 0x4C, 0xD1, 0x86, 0x5F, 0x0C, 0xE2, 0x79, 0x31, 0xB8, 0x4A},
    .startup = startup,
    .cleanup = cleanup,
    .open = openSocket,
    .close = wsockclosesocket,
    .startAdvertising = advertiseSocket,
    .stopAdvertising = stopAdvertising,
    .query = queryService,
    .clearFilter = clearServiceFilter,
    .isNearby = isNearby,
    .parseAddress = parseAddress,
    .formatAddress = formatAddress,
    .ownAddress = wsockownaddress,
    .sendIdle = wsocksendidle,
    .receivedCount = wsockreceivedcount,
    .send = WINSend,
    .receive = WINRecv,
    .flush = WINFlush,
    .setIdleCallback = wsocksetidlecallback};

std::optional<NetServiceId> registerIpxTransport(std::string_view name) {
    if (!ipx.tried) {
        // Set before the attempt, so that a failure is remembered too and the trial is not
        // repeated.
        ipx.tried = true;
        ipx.registered = canOpenSockets() && NET_registerservice(name, kIpxTransport, kGatheringService);
    }
    return ipx.registered ? std::optional(kIpxTransport.serviceId) : std::nullopt;
}
