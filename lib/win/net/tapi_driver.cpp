/*
 * Makes or answers one modem call at a time and presents it as a packet connection over a serial
 * port. A thread owns the call from opening the line through dialling or waiting for a ring to
 * hanging up, and reports through the atomic fields of `call`. `openTapi` waits until the status
 * shows an outcome, and `pollTapi` closes the connection once it is no longer Connected. Closing
 * only sets the stop flag; releasing joins the thread, which must happen before the connection
 * goes away.
 */
#include "lib/win/net/tapi_driver.h"

#include <atomic>
#include <sstream>
#include <vector>

#include "lib/win/core/threads.h"
#include "lib/win/net/modem_dialogue.h"
#include "lib/win/net/port_driver.h"
#include "platform/settings.h"

namespace {

constexpr size_t kMostModems = 20;
constexpr int32_t kNoPort = -1;
constexpr int32_t kCarrierCheckMs = 10;
constexpr int32_t kDtrDropMs = 500;
constexpr int32_t kShutdownMs = 1000;  // for the modem to release the line

// Shared by the call's thread, the opener and the timer.
struct TapiCall {
    ThreadRecord thread;
    // None while the line is being opened and set up, then Calling, then Connected or the reason
    // for the failure.
    std::atomic<TapiStatus> status = TapiStatus::None;
    std::atomic<bool> stop = false;
    // Holds a port only while the call's thread has the line open.
    std::atomic<int32_t> port = kNoPort;
};

TapiCall call;

// Reads the setting anew at each call. Blanks around a name are cut and empty entries skipped, so
// "A, ,B " gives A the index 0 and B the index 1.
std::vector<std::string> modemDevices() {
    std::istringstream list(platform::settingText("Modems").value_or(""));
    std::vector<std::string> devices;
    for (std::string device; devices.size() < kMostModems && std::getline(list >> std::ws, device, ',');) {
        // For an entry without other characters the search gives npos, and npos + 1 is 0, so
        // everything is erased.
        device.erase(device.find_last_not_of(" \t") + 1);
        if (!device.empty()) devices.push_back(device);
    }
    return devices;
}

std::optional<std::string> TapiSelectModem(int32_t modem) {
    std::optional<std::string> device = TapiModemName(modem);
    if (!device) debuglog(&modemlog, 1, "invalid modem selected\n");
    return device;
}

// The line is a serial port from the start, whose ring keeps whatever follows the modem's CONNECT line.
bool TapiGetModemHandle(const std::string& device) {
    platform::SerialLine* line = platform::openSerialLine(device);
    const std::optional<int32_t> port = serialopenhandle(std::nullopt, line);
    // After a failure the line is still ours to close, and `callThread` then skips `serialclose`.
    if (!port) platform::closeSerialLine(line);
    call.port = port.value_or(kNoPort);
    return port.has_value();
}

bool TapiSetup(ModemDialogue& modem) {
    serialsetdtr(call.port, true);
    // Each step runs only if the one before it succeeded, so a modem that does not respond is not
    // sent the reset.
    return serialset(call.port, kGameSerialLine) && modem.getAttention() && modem.reset() == ModemResult::Ok;
}

// Any other character could add a command of its own to the dial command.
bool TapiMakeCall(ModemDialogue& modem, std::string_view number) {
    return number.find_first_not_of(kDialCharacters) == number.npos &&
           modem.command(formattext("ATDT%s", number), true);
}

TapiStatus statusAfter(ModemResult result) {
    if (isModemConnect(result)) return TapiStatus::Connected;
    switch (result) {
        case ModemResult::Busy: return TapiStatus::Busy;
        case ModemResult::NoAnswer: return TapiStatus::NoAnswer;
        // A call ended for want of a dial tone is a disconnection like any other that is neither busy nor unanswered.
        case ModemResult::NoCarrier:
        case ModemResult::NoDialTone: return TapiStatus::Disconnected;
        case ModemResult::Error: return TapiStatus::RequestFailed;
        // Ring and any other result not listed leave the status at Calling, which keeps
        // `awaitConnection` waiting.
        default: return TapiStatus::Calling;
    }
}

// Returns whether the modem is left off the hook.
bool awaitConnection(ModemDialogue& modem, bool dialled) {
    bool offHook = dialled;
    while (call.status == TapiStatus::Calling && !call.stop) {
        const ModemResult result = modem.response(netTickRate());
        // Rings count only until the call is answered, and not at all when this side has dialled.
        if (result == ModemResult::Ring && !offHook) {
            modem.answerNow();
            offHook = true;
        }
        call.status = statusAfter(result);
    }
    // A stop in the middle of dialling or answering also needs the hang-up. A stop before any ring
    // does not, nor does a result such as Busy.
    return call.status == TapiStatus::Connected || (call.status == TapiStatus::Calling && offHook);
}

void watchCarrier() {
    while (call.status == TapiStatus::Connected && !call.stop) {
        // `pollTapi` sees this status and closes the connection from its own side.
        if (!serialcarrier(call.port)) call.status = TapiStatus::Disconnected;
        sleepms(kCarrierCheckMs);
    }
}

// Most modems hang up when DTR falls. The others need the command.
void dropCall() {
    serialsetdtr(call.port, false);
    sleepms(kDtrDropMs);
    serialsetdtr(call.port, true);
    // Unlike the dialogue in `runCall`, this one is not given the stop flag, which may already be
    // set when the call is dropped.
    ModemDialogue modem(call.port);
    modem.getAttention();
    modem.hangUp();
    debuglog(&modemlog, 1, "Hangup - lineDrop processed\n");
}

// A null number means waiting for a call instead of dialling.
void runCall(const char* number) {
    ModemDialogue modem(call.port, &call.stop);
    if (!TapiSetup(modem)) {
        call.status = TapiStatus::SetupFailed;
    } else if (number && !TapiMakeCall(modem, number)) {
        call.status = TapiStatus::RequestFailed;
    } else {
        call.status = TapiStatus::Calling;
        // On false the status already tells the outcome, or is still Calling after a stop.
        if (!awaitConnection(modem, number != nullptr)) return;
        watchCarrier();
        dropCall();
    }
}

// Reads the fields inside the connection, so the connection must outlive this thread.
void callThread(void* fields) {
    const auto& serial = *static_cast<const SerialDriverFields*>(fields);
    const std::optional<std::string> device = TapiSelectModem(serial.modem);
    if (!device) {
        call.status = TapiStatus::BadModemIndex;
    } else if (!TapiGetModemHandle(*device)) {
        call.status = TapiStatus::SetupFailed;
    } else {
        runCall(serial.number);
        sleepms(kShutdownMs);
        // The exchange withdraws the port from `call` before it is closed, so nobody picks up its
        // number from there during the close.
        serialclose(call.port.exchange(kNoPort));
    }
}

bool isUnderWay() {
    // Read once, so that both comparisons see the same value while the call's thread may be
    // changing it.
    const TapiStatus status = call.status;
    return status == TapiStatus::None || status == TapiStatus::Calling;
}

// The timer's thread may be the caller, so the call's thread is joined only when the connection is released.
void closeTapi(Connection& connection) {
    connection.serial.open = false;
    call.stop = true;
}

void releaseTapi(Connection& connection) {
    closeTapi(connection);
    // After an established call this takes at least 1500 ms from the stop: 500 for the DTR drop
    // and 1000 for the shutdown.
    jointhread(call.thread);
}

bool openTapi(Connection& connection) {
    SerialDriverFields& serial = connection.serial;
    serial.open = false;
    // Both resets come before the thread starts. Later they could erase its first result, and a
    // stop flag left from the last call would end the new one.
    call.status = TapiStatus::None;
    call.stop = false;
    if (!createparamthread(callThread, &serial, kDefaultStackSize, ThreadPriority::AboveNormal, call.thread)) {
        call.status = TapiStatus::ThreadNotStarted;
    }
    // A refusal by `abortCheck` or `netIdle` ends only this wait; the call's thread goes on until
    // the connection is closed.
    while (isUnderWay() && !connection.callbacks.abortCheck(connection) && netIdle()) {
    }
    const bool connected = call.status == TapiStatus::Connected;
    serial.port = call.port;
    // The call may have ended since the status was read, and the port is then already kNoPort.
    return serial.open = connected && serial.port != kNoPort;
}

bool pollTapi(Connection& connection) {
    // Clears `open`, so the arrivals below are skipped and the result is false.
    if (call.status != TapiStatus::Connected) closeTapi(connection);
    if (connection.serial.open) notifyOfPortArrivals(connection);
    return connection.serial.open;
}

constexpr PacketDriverOps kTapiDriver =
    withPortTransfers({.open = openTapi, .close = closeTapi, .release = releaseTapi, .poll = pollTapi});

}  // namespace

int32_t TapiEnumerateModems() {
    return static_cast<int32_t>(modemDevices().size());
}

std::optional<std::string> TapiModemName(int32_t modem) {
    const std::vector<std::string> devices = modemDevices();
    // A negative index turns into a huge unsigned number and so fails the same comparison.
    return static_cast<size_t>(modem) < devices.size() ? std::optional(devices[modem]) : std::nullopt;
}

bool TAPICONN_create(Connection& connection, size_t packetSize, int32_t windowExponent) {
    // There is one `call` for the whole program, so a second connection is refused while its
    // thread record is in use.
    if (call.thread.handle) return false;
    CONN_defaulttimeouts(connection, modemTimeouts());
    connection.driverKind = PacketDriverKind::TapiModem;
    return CONN_open(connection, CONN_typefor(windowExponent), kTapiDriver, packetSize, windowExponent);
}

// The outcome of the last call stays readable after the close, until `openTapi` resets it.
TapiStatus TapiCallStatus() {
    return call.status;
}
