// The packet that the machines of a network game exchange: controls, combined frames, messages and the parts of
// blocks. On the wire it is a 6-byte little-endian header and the payload.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

constexpr int32_t kMaxMachines = 8;
constexpr int32_t kMasterMachine = 0;
constexpr size_t kNetControlsBytes = 18;  // one machine's controls record
constexpr size_t kNetSyncHeaderBytes = 6;
constexpr size_t kNetSyncPayloadBytes = 244;
constexpr size_t kNetSyncPacketBytes = kNetSyncHeaderBytes + kNetSyncPayloadBytes;

constexpr bool isMachineId(int32_t id) {
    return id >= 0 && id < kMaxMachines;
}

enum class NetPacketKind : uint8_t {
    None = 0,
    Controls = 1,  // one machine's controls record
    Message = 2,   // a 32-bit code
    Frame = 3,     // every machine's controls record, machine 0 first
    Signal = 4,    // a NetSignal and its value
    DataBlock = 5,
    BulkBlock = 6,
};

enum class NetSignal : uint8_t { MachineId = 1, Ready = 2, Barrier = 3, StartTick = 4, Status = 5 };

enum class NetBlockPart : uint8_t { Announcement = 0, Middle = 1, Last = 2, Whole = 3 };

struct NetSyncPacket {
    uint8_t sender = 0;
    NetPacketKind kind = NetPacketKind::None;
    uint8_t part = 0;      // a NetBlockPart in blocks, the session's channel in controls and frames
    uint16_t stamp = 0;    // low byte: a sample of the frame counter; high byte: the sync value at that frame
    uint16_t length = 0;   // of the payload, which is zero from there on
    uint8_t presence = 0;  // bit n: machine n is in the game
    std::array<uint8_t, kNetSyncPayloadBytes> payload{};

    std::span<const uint8_t> body() const { return std::span(payload).first(length); }

    // The payload must have room.
    void append(std::span<const uint8_t> bytes);
    void appendNumber(uint32_t value, size_t width);
};

// The headers of these still lack the sender's id, stamp and presence mask.
NetSyncPacket makeMessagePacket(int32_t code);
NetSyncPacket makeSignalPacket(NetSignal signal, int32_t value);

// A block that does not fit one packet is announced with its CRC and length, and then follows in parts.
size_t blockPacketCount(size_t blockBytes);
NetSyncPacket makeBlockPacket(NetPacketKind kind, std::span<const uint8_t> block, size_t index);

// Returns the part of the buffer that was used.
std::span<const uint8_t> writeNetSyncPacket(const NetSyncPacket& packet,
                                            std::span<uint8_t, kNetSyncPacketBytes> buffer);

// Nothing for an unknown kind, or a length that the kind does not have or the bytes do not cover.
std::optional<NetSyncPacket> readNetSyncPacket(std::span<const uint8_t> bytes);
