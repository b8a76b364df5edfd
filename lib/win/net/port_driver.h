// What the cable and both modem drivers share: once the line is up, a connection is a byte stream on a serial port.
#pragma once

#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/trace_ring.h"
#include "lib/win/net/serial_ports.h"

// Completes a driver that has its own open, close and poll.
constexpr PacketDriverOps withPortTransfers(PacketDriverOps driver) {
    driver.sendSpace = [](Connection& connection) { return serialtransmitspace(connection.serial.port); };
    driver.bytesWaiting = [](Connection& connection) { return serialreceivecount(connection.serial.port); };
    driver.read = [](Connection& connection, std::span<uint8_t> buffer) {
        return serialread(connection.serial.port, buffer);
    };
    driver.write = [](Connection& connection, std::span<const uint8_t> frame) {
        return serialwriteall(connection.serial.port, frame);
    };
    return driver;
}

inline void notifyOfPortArrivals(Connection& connection) {
    if (serialreceivecount(connection.serial.port) > 0) connection.notify(connection);
}

// Opens the connection's port, unless it is open already, and sets its line.
inline bool openConnectionPort(const SerialDriverFields& serial) {
    serialopen(serial.port);
    if (serialvalid(serial.port) && serialset(serial.port, serial.line)) return true;
    serialclose(serial.port);
    recordcapture({.name = "InvalidSerialPort", .value = serial.port, .attention = true});
    return false;
}

inline ConnectionTimeouts modemTimeouts() {
    const int32_t rate = netTickRate();
    return {.keepAlive = rate / 16, .repeatNak = rate / 4, .resend = rate / 4};
}
