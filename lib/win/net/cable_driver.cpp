/*
 * Joins the connection code to a plain serial cable by filling a table of driver steps that
 * `CONN_open` receives. Opening checks that no modem answers, polling reports arrivals, and
 * closing is split into a quick start and a release that waits for the port.
 */
#include "lib/win/net/cable_driver.h"

#include "lib/win/net/modem_dialogue.h"
#include "lib/win/net/port_driver.h"

namespace {

bool openCable(Connection& connection) {
    SerialDriverFields& serial = connection.serial;
    serial.open = false;
    if (!openConnectionPort(serial)) return false;
    serialpurgereceive(serial.port);
    serialpurgetransmit(serial.port);
    // The test is inverted: a modem that answers means this is no cable, so the open fails and the
    // port is closed again.
    serial.open = !ModemDialogue(serial.port).getAttention();
    if (!serial.open) serialclose(serial.port);
    return serial.open;
}

void closeCable(Connection& connection) {
    connection.serial.open = false;
    // This does not wait for the serial thread; `release` does, through `serialclose`.
    serialbeginclose(connection.serial.port);
}

bool pollCable(Connection& connection) {
    notifyOfPortArrivals(connection);
    return connection.serial.open;
}

constexpr PacketDriverOps kCableDriver = withPortTransfers({
    .open = openCable,
    .close = closeCable,
    .release = [](Connection& connection) { serialclose(connection.serial.port); },
    .poll = pollCable,
});

}  // namespace

bool SERCONN_create(Connection& connection, size_t packetSize, int32_t windowExponent) {
    const int32_t rate = netTickRate();
    CONN_defaulttimeouts(connection, {.keepAlive = rate / 16, .repeatNak = rate / 10, .resend = rate / 10});
    connection.driverKind = PacketDriverKind::SerialCable;
    return CONN_open(connection, CONN_typefor(windowExponent), kCableDriver, packetSize, windowExponent);
}

size_t SERCONN_statesize(int32_t windowExponent) {
    return CONN_typefor(windowExponent).stateSize(windowExponent);
}
