// Up to 16 serial ports behind 512-byte rings, which one thread fills and empties so that no caller blocks on a line.
// Port n is the device that the setting "COM<n + 1>" names, or else the system's own. Any thread may call; a port that
// is not open has no bytes and no room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "lib/cmn/net/connection.h"
#include "platform/serial_line.h"

constexpr int32_t kSerialPorts = 16;
constexpr size_t kSerialRingBytes = 512;

constexpr int32_t kBaudIndex57600 = 13;
constexpr SerialLineSettings kGameSerialLine{.baud = kBaudIndex57600};

// Opening and `serialclose` may wait for the thread, so they must not be called with the network lock.
// False also for a port that is already open.
bool serialopen(int32_t port);
// Takes over an open line, as that port or else as the highest free one. On failure the line stays the caller's.
std::optional<int32_t> serialopenhandle(std::optional<int32_t> port, platform::SerialLine* line);
void serialclose(int32_t port);
// Asks for the close without waiting for it. The port counts as closed from now on.
void serialbeginclose(int32_t port);
bool serialvalid(int32_t port);

// False for a rate that the system does not have.
bool serialset(int32_t port, const SerialLineSettings& settings);
void serialpurgereceive(int32_t port);
void serialpurgetransmit(int32_t port);
void serialsetdtr(int32_t port, bool raised);
bool serialcarrier(int32_t port);

size_t serialreceivecount(int32_t port);
size_t serialtransmitcount(int32_t port);
size_t serialtransmitspace(int32_t port);

// Those that return a count move as much as they can; the others move everything or nothing.
size_t serialwritesome(int32_t port, std::span<const uint8_t> bytes);
bool serialwriteall(int32_t port, std::span<const uint8_t> bytes);
size_t serialpeek(int32_t port, std::span<uint8_t> buffer);
size_t serialread(int32_t port, std::span<uint8_t> buffer);
bool serialreadexactly(int32_t port, std::span<uint8_t> buffer);

// These wait: up to so many ticks for room, up to so many ticks for a full buffer, and for as long as the port is open.
bool serialwritewaiting(int32_t port, std::span<const uint8_t> bytes, int32_t ticks);
size_t waitserialin(int32_t port, std::span<uint8_t> buffer, int32_t ticks);
bool serialreadblocking(int32_t port, std::span<uint8_t> buffer);
