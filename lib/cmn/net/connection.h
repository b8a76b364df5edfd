// A packet connection joins a connection type, which frames and checks packets, a packet driver, which moves bytes or
// datagrams, and its owner's callbacks. One thread opens and closes connections, without the network lock; any thread
// may send. The callbacks, apart from the abort check, run on the library's threads with that lock held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib/cmn/net/net_address.h"

struct Connection;
struct FilterLayer;
struct NetObject;
struct PacketLink;

constexpr size_t kMaxPacketBytes = 250;
// The most that a connection type adds around a packet on the wire.
constexpr size_t kLongestFrameOverhead = 14;

// A window exponent that asks for the unreliable type.
constexpr int32_t kNoPacketWindow = 0;

// Bits of a send's flags.
constexpr uint8_t kSendUnsequenced = 0x80;  // may be lost, and may overtake other packets

using ArrivalNotify = void (*)(Connection& connection);

// `open` and `release` may wait, and are called without the network lock; the others are called with it.
struct PacketDriverOps {
    bool (*open)(Connection& connection) = nullptr;
    void (*close)(Connection& connection) = nullptr;
    void (*release)(Connection& connection) = nullptr;  // optional: waits until the close has taken effect
    bool (*poll)(Connection& connection) = nullptr;     // false once the link is down; may call the arrival notify
    size_t (*sendSpace)(Connection& connection) = nullptr;
    size_t (*bytesWaiting)(Connection& connection) = nullptr;
    size_t (*read)(Connection& connection, std::span<uint8_t> buffer) = nullptr;
    bool (*write)(Connection& connection, std::span<const uint8_t> frame) = nullptr;  // all of it or nothing
    size_t largestFrame = 0;                                                          // 0: no limit
    size_t smallestPacket = 0;
    bool frameOriented = false;  // each read gives one whole frame
};

enum class ConnectionTypeCode { Reliable = 0, Unreliable = 5 };

struct ConnectionTypeOps {
    ConnectionTypeCode code;
    size_t (*stateSize)(int32_t windowExponent);
    bool (*open)(Connection& connection, const PacketDriverOps& driver, size_t packetSize, int32_t windowExponent);
    bool (*send)(Connection& connection, std::span<const uint8_t> packet, uint8_t flags);
    bool (*canSend)(Connection& connection);
    void (*process)(Connection& connection);  // on every tick
    bool (*close)(Connection& connection);
};

enum class PacketDriverKind : uint16_t { GatheringSocket = 0, SerialCable = 3, HayesModem = 4, TapiModem = 6 };

// In ticks; zero asks for the driver's default.
struct ConnectionTimeouts {
    int32_t keepAlive = 0;  // also the longest delay of an acknowledgement
    int32_t repeatNak = 0;
    int32_t resend = 0;
};

enum class SerialParity { None = 0, Odd = 1, Even = 3 };

struct SerialLineSettings {
    int32_t baud = 0;  // up to 16: an entry of the table of rates
    SerialParity parity = SerialParity::None;
    bool twoStopBits = false;
    int32_t dataBits = 8;
};

// For the cable and modem drivers. The texts stay the owner's.
struct SerialDriverFields {
    bool open = false;
    int32_t port = 0;
    int32_t modem = 0;
    SerialLineSettings line{};
    bool speakerOff = false;
    bool toneDialling = false;
    std::array<const char*, 3> initStrings{};
    const char* dialPrefix = nullptr;
    const char* number = nullptr;  // null: wait for a call
};

enum class PeerState { Closed, Connecting, Connected };

// For connections over a gathering socket.
struct PeerDriverFields {
    NetObject* net = nullptr;
    NetAddress address{};
    PeerState state = PeerState::Closed;
    int32_t unansweredWrites = 0;
    uint32_t connectToken = 0;  // drawn as the connection opens; a refusal must name it
};

struct ConnectionCallbacks {
    bool (*abortCheck)(Connection& connection) = nullptr;       // true gives up an open
    void (*statusHandler)(Connection& connection) = nullptr;    // the connection failed, or its peer closed it
    int32_t (*timeoutQuery)(Connection& connection) = nullptr;  // more ticks to wait for a silent peer, or 0
    // A sequenced packet that is refused is offered again later.
    bool (*receiveHandler)(Connection& connection, std::span<const uint8_t> packet) = nullptr;
};

struct Connection {
    // The owner's part, filled before opening. Any callback may be null.
    ConnectionCallbacks callbacks{};
    void* owner = nullptr;
    ConnectionTimeouts timeouts{};
    std::span<uint8_t> stateBuffer{};  // 8-aligned; when empty, the type reserves its own state
    SerialDriverFields serial{};
    PeerDriverFields peer{};

    // The library's part.
    Connection* link = nullptr;
    const ConnectionTypeOps* type = nullptr;
    PacketDriverKind driverKind = PacketDriverKind::GatheringSocket;
    ArrivalNotify notify = nullptr;
    PacketLink* state = nullptr;     // from a successful open until the close
    int32_t activity = 0;            // ticks of silence left; 0 when the connection is not up
    FilterLayer* filters = nullptr;  // the one nearest the wire
};

void CONN_init();

// Reliable with a window, unreliable without.
const ConnectionTypeOps& CONN_typefor(int32_t windowExponent);
void CONN_defaulttimeouts(Connection& connection, const ConnectionTimeouts& defaults);

// Waits for the peer's first frame. A reliable connection has 2^(windowExponent - 1) - 1 packets under way at most.
bool CONN_open(Connection& connection, const ConnectionTypeOps& type, const PacketDriverOps& driver, size_t packetSize,
               int32_t windowExponent);
bool CONN_send(Connection& connection, std::span<const uint8_t> packet, uint8_t flags = 0);
bool CONN_cansend(Connection& connection);
// Also needed after the connection has shut down by itself. False when it was not open.
bool CONN_close(Connection& connection);
// Closes every connection.
void CONN_restore();
// The secondary timer's handler while any connection exists.
void CONN_task();

// For connection types, with the network lock held: a connection is listed as open, as shut down, or not at all.
void CONN_listopen(Connection& connection);
bool CONN_listshutdown(Connection& connection);  // false when it was not listed as open
bool CONN_unlist(Connection& connection);        // false when it was not listed as shut down
