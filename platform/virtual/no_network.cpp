// The simulated machine has no network and no serial ports. Nothing can be opened, so the calls that take a socket or
// a line are never reached.
#include "platform/datagram_socket.h"
#include "platform/serial_line.h"

namespace platform {

// The host's own interfaces are not looked at, so a run does not depend on the machine it runs on.
std::optional<NetworkInterface> findNetworkInterface(std::string_view) {
    return std::nullopt;
}
DatagramSocket* openDatagramSocket(Endpoint) {
    return nullptr;
}
// Accepts the null that openDatagramSocket gives, as there is never an object to free.
void closeDatagramSocket(DatagramSocket*) {}
Endpoint localEndpoint(const DatagramSocket&) {
    return {};
}
bool sendDatagram(DatagramSocket&, Endpoint, std::span<const uint8_t>) {
    return false;
}
std::optional<ReceivedDatagram> receiveDatagram(DatagramSocket&, std::span<uint8_t>) {
    return std::nullopt;
}
// Returns at once whatever the timeout, without letting virtual time pass or another thread run.
bool waitForDatagram(DatagramSocket&, std::optional<uint32_t>) {
    return false;
}
void interruptDatagramSocket(DatagramSocket&) {}

std::string defaultSerialDevice(int32_t) {
    return {};
}
// Null for every device name; no port of the host is touched.
SerialLine* openSerialLine(const std::string&) {
    return nullptr;
}
void closeSerialLine(SerialLine*) {}
bool setSerialFormat(SerialLine&, const SerialFormat&) {
    return false;
}
size_t readSerialLine(SerialLine&, std::span<uint8_t>) {
    return 0;
}
size_t writeSerialLine(SerialLine&, std::span<const uint8_t>) {
    return 0;
}
void discardSerialInput(SerialLine&) {}
void discardSerialOutput(SerialLine&) {}
void setSerialDtr(SerialLine&, bool) {}
bool hasSerialCarrier(SerialLine&) {
    return false;
}
// No waiter exists, so the wait below returns at once and the wake has nothing to record.
SerialWaiter* createSerialWaiter() {
    return nullptr;
}
void destroySerialWaiter(SerialWaiter*) {}
void waitForSerialLines(SerialWaiter&, std::span<const SerialWatch>) {}
void wakeSerialWaiter(SerialWaiter&) {}

}  // namespace platform
