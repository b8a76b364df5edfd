/*
 * Runs connections through a modem. Opening gets the modem's attention, sends the setup strings,
 * then dials or waits for a call. Closing just marks the port in `portsToHangUp`, and `hangUpTask`
 * later does the slow hanging up for the marked ports. Opening a port again takes its mark back,
 * and the task removes itself once no mark is left.
 */
#include "lib/win/net/hayes_driver.h"

#include <atomic>

#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/net/modem_dialogue.h"
#include "lib/win/net/port_driver.h"

namespace {

// One bit for each port number, so port 2 is the value 4. It is atomic because closing and the
// task may touch it from different threads.
std::atomic<uint32_t> portsToHangUp = 0;

// Clears the mark and tells whether it was set, in one atomic step, so two callers cannot both act
// on it. With marks 6, port 2 gives true and leaves 2.
bool takeHangUpMark(int32_t port) {
    const uint32_t bit = 1u << port;
    return (portsToHangUp.fetch_and(~bit) & bit) != 0;
}

// Hanging up takes seconds, which the timer's thread cannot spare when a connection fails.
int32_t hangUpTask(intptr_t, int32_t) {
    // The marks stay set and the task stays listed, so the work is put off to a later run.
    if (issurfacelocked()) return 0;
    for (int32_t port = 0; port < kSerialPorts; ++port) {
        if (!takeHangUpMark(port)) continue;
        ModemDialogue modem(port);
        modem.getAttention();
        modem.hangUp();
        modem.reset();
    }
    const ScopedLock hold(networklock);
    // The marks are read again here because a port may have been closed during the slow loop; its
    // bit then keeps the task for another run.
    if (portsToHangUp == 0) removesystemtask(hangUpTask);
    return 0;
}

// A first failure is followed by one more try on a freshly opened port. An aborted dialogue gets
// no second try, since its waits would fail at once.
bool reachModem(ModemDialogue& modem, const SerialDriverFields& serial) {
    if (modem.getAttention()) return true;
    serialclose(serial.port);
    return !modem.aborted() && netPause(netTickRate() / 10) && openConnectionPort(serial) && modem.getAttention();
}

bool initialiseModem(ModemDialogue& modem, const SerialDriverFields& serial) {
    const auto& [first, second, third] = serial.initStrings;
    // A null first string becomes a plain "AT", while a null second or third is skipped.
    for (const char* text : {first ? first : "AT", second, third}) {
        if (!text || modem.reset(text) == ModemResult::Ok) continue;
        recordcapture({.name = "resetmodem Failed", .attention = true});
        return false;
    }
    if (serial.speakerOff) modem.speakerOff();
    return true;
}

bool makeOrAwaitCall(ModemDialogue& modem, Connection& connection) {
    const SerialDriverFields& serial = connection.serial;
    const bool started =
        serial.number ? modem.dial(serial.number, serial.dialPrefix ? serial.dialPrefix : "ATD", serial.toneDialling)
                      : modem.autoAnswer();
    // `Ok` from `checkConnection` means no news yet, so the loop goes on until a connect, a
    // failure or the owner's abort.
    while (started && !connection.callbacks.abortCheck(connection)) {
        const ModemResult result = modem.checkConnection();
        if (isModemConnect(result)) return true;
        if (result != ModemResult::Ok) break;
    }
    // A character sent while a Hayes modem is still dialling makes it give up the call; the reset
    // then puts its settings back, auto-answer included.
    modem.write("\r");
    modem.reset();
    return false;
}

bool openHayes(Connection& connection) {
    SerialDriverFields& serial = connection.serial;
    serial.open = false;
    if (!openConnectionPort(serial)) return false;
    takeHangUpMark(serial.port);  // or the last call's hang-up would end this one
    ModemDialogue modem(serial.port);
    serial.open = reachModem(modem, serial) && initialiseModem(modem, serial) && makeOrAwaitCall(modem, connection);
    if (!serial.open) serialclose(serial.port);
    return serial.open;
}

void closeHayes(Connection& connection) {
    if (!connection.serial.open) return;
    connection.serial.open = false;
    // The mark is set before the task is added, so the task finds it on its first run.
    portsToHangUp |= 1u << connection.serial.port;
    addsystemtask(hangUpTask, 1, 0);
}

bool pollHayes(Connection& connection) {
    notifyOfPortArrivals(connection);
    // A lost carrier fails the poll even though the port itself is still open.
    return connection.serial.open && serialcarrier(connection.serial.port);
}

constexpr PacketDriverOps kHayesDriver = withPortTransfers({.open = openHayes, .close = closeHayes, .poll = pollHayes});

}  // namespace

bool MDMCONN_create(Connection& connection, size_t packetSize, int32_t windowExponent) {
    CONN_defaulttimeouts(connection, modemTimeouts());
    connection.driverKind = PacketDriverKind::HayesModem;
    return CONN_open(connection, CONN_typefor(windowExponent), kHayesDriver, packetSize, windowExponent);
}

size_t MDMCONN_statesize(int32_t windowExponent) {
    return CONN_typefor(windowExponent).stateSize(windowExponent);
}
