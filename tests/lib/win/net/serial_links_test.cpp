// Connections over a null-modem cable and through the modem list's modems: what each driver sets up, the ports it
// refuses, the calls that fail, and a packet each way once the two ends are joined.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/trace_ring.h"
#include "lib/win/net/cable_driver.h"
#include "lib/win/net/serial_ports.h"
#include "lib/win/net/tapi_driver.h"
#include "tests/support/net/machine_processes.h"
#include "tests/support/net/serial_rigs.h"

namespace {

constexpr size_t kPacketBytes = 250;
constexpr int32_t kWindowExponent = 4;

std::atomic<int32_t> heardFrom = -1;  // the first byte of the last packet that arrived

bool takePacket(Connection&, std::span<const uint8_t> packet) {
    if (!packet.empty()) heardFrom = packet[0];
    return true;
}

Connection cableConnection(ConnectionTimeouts timeouts = {}) {
    Connection connection{};
    connection.timeouts = timeouts;
    connection.serial.port = 0;
    connection.serial.line = kGameSerialLine;
    connection.callbacks.receiveHandler = takePacket;
    return connection;
}

Connection modemConnection(int32_t modem, const char* number) {
    Connection connection{};
    connection.serial.modem = modem;
    connection.serial.number = number;
    connection.callbacks.receiveHandler = takePacket;
    return connection;
}

void startLinks() {
    CONN_init();
    networksettings.inactivityTicks = 1500;
}

std::string tracedText() {
    EXPECT_TRUE(dumpcapture("trace.txt"));
    std::ifstream file("trace.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool sameTimeouts(const ConnectionTimeouts& a, const ConnectionTimeouts& b) {
    return a.keepAlive == b.keepAlive && a.repeatNak == b.repeatNak && a.resend == b.resend;
}

// Both ends send a packet that starts with their end's number, and each must hear the other's.
void exchangeOnePacket(Connection& connection, int32_t end) {
    std::array<uint8_t, 8> packet{};
    packet[0] = static_cast<uint8_t>(end);
    EXPECT_TRUE(eventually([&] { return CONN_send(connection, packet); }, 500));
    EXPECT_TRUE(eventually([&] { return heardFrom == 1 - end; }, 1000)) << "end " << end;
    delayticks(100);  // the other end hears the acknowledgement before this one closes
}

}  // namespace

// Zero time-outs become a sixteenth and two tenths of a second; given ones stay. A port that cannot be opened fails
// with "InvalidSerialPort" in the trace, and the driver's failure fails the open at once ("connect failed").
TEST(CableLink, SetsItsTimeoutsAndTracesAPortThatCannotOpen) {
    constexpr struct {
        const char* name;
        ConnectionTimeouts given;
        ConnectionTimeouts used;
    } kCases[] = {
        {"the driver's defaults at 100 ticks a second", {}, {6, 10, 10}},
        {"the owner's own", {1, 2, 3}, {1, 2, 3}},
    };
    const StartedMachine machine(loopbackSettings() + "COM1 = /dev/vant-no-such-port\n");
    startLinks();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(initcapture(64, kMemLow));
        networksettings.packetTraceLevel = 3;
        Connection connection = cableConnection(c.given);
        EXPECT_FALSE(SERCONN_create(connection, kPacketBytes, kWindowExponent));
        networksettings.packetTraceLevel = 0;
        EXPECT_TRUE(sameTimeouts(connection.timeouts, c.used));
        EXPECT_EQ(connection.driverKind, PacketDriverKind::SerialCable);
        EXPECT_FALSE(connection.serial.open);
        const std::string traced = tracedText();
        EXPECT_NE(traced.find("InvalidSerialPort"), std::string::npos);
        EXPECT_NE(traced.find(" connect failed "), std::string::npos) << traced;
    }
}

TEST(CableLink, RefusesAPortWithAModemThatAnswers) {
    SerialRig rig(SerialRig::Kind::Modems);
    const StartedMachine machine(loopbackSettings() + "COM1 = " + rig.device(0) + "\n");
    rig.switchOn();
    startLinks();
    Connection connection = cableConnection();
    EXPECT_FALSE(SERCONN_create(connection, kPacketBytes, kWindowExponent));
    EXPECT_FALSE(connection.serial.open);
    EXPECT_FALSE(serialvalid(0)) << "the driver closes the port again";
    EXPECT_FALSE(rig.commands(0).empty()) << "the modem was asked for its attention";
}

// Each end first makes sure that no modem is on its port, which takes about three and a half seconds.
TEST(CableLink, JoinsTwoEndsAfterLookingForAModem) {
    SerialRig rig(SerialRig::Kind::Cable);
    MachineProcesses processes;
    for (int32_t end = 0; end < 2; ++end) {
        processes.start(loopbackSettings() + "COM1 = " + rig.device(end) + "\n", [end] {
            startLinks();
            Connection connection = cableConnection();
            const int32_t start = getticks();
            ASSERT_TRUE(SERCONN_create(connection, kPacketBytes, kWindowExponent));
            EXPECT_GE(ticksince(start), 300) << "the attention sequence's waits";
            EXPECT_TRUE(connection.serial.open);
            exchangeOnePacket(connection, end);
            EXPECT_TRUE(CONN_close(connection));
            EXPECT_FALSE(connection.serial.open);
        });
    }
    rig.switchOn();
}

TEST(ModemList, ListsTheModemsOfTheSettingAndNoOther) {
    const StartedMachine machine(loopbackSettings() + "Modems = /dev/vant-modem-a,/dev/vant-modem-b\n");
    EXPECT_EQ(TapiEnumerateModems(), 2);
    EXPECT_TRUE(TapiModemName(0));
    EXPECT_TRUE(TapiModemName(1));
    EXPECT_FALSE(TapiModemName(2)) << "one beyond the list";
    EXPECT_FALSE(TapiModemName(-1));
}

// The list has room for twenty modems; those named after them are left out.
TEST(ModemList, HoldsTwentyModemsAtMost) {
    const struct {
        int32_t named;
        int32_t listed;
    } kCases[] = {{19, 19}, {20, 20}, {21, 20}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.named);
        std::string modems = "Modems = ";
        for (int32_t modem = 0; modem < c.named; ++modem) modems += "/dev/vant-modem-" + std::to_string(modem) + ",";
        const StartedMachine machine(loopbackSettings() + modems + "\n");
        EXPECT_EQ(TapiEnumerateModems(), c.listed);
        EXPECT_TRUE(TapiModemName(c.listed - 1));
        EXPECT_FALSE(TapiModemName(c.listed));
    }
}

TEST(ModemList, IsEmptyWithoutModems) {
    const StartedMachine machine(loopbackSettings());
    EXPECT_EQ(TapiEnumerateModems(), 0);
    EXPECT_FALSE(TapiModemName(0));
}

// A modem index beyond the list ends the call at once with BadModemIndex; otherwise the way the call ends gives its
// status: Busy for a busy line, NoAnswer when nobody answers, Disconnected for a lost call or one without a dial tone,
// RequestFailed when the modem refuses the request. Each open fails, after the driver's time-outs (a sixteenth and two
// quarters of a second) and kind are set.
TEST(ModemLink, EachRefusedOrFailedCallGivesItsStatus) {
    SerialRig rig(SerialRig::Kind::Modems);
    const StartedMachine machine(loopbackSettings() + "Modems = " + rig.device(0) + "\n");
    rig.switchOn();
    startLinks();
    const std::string busy(SerialRig::kBusyNumber);
    const std::string unanswered(SerialRig::kUnansweredNumber);
    const std::string noCarrier(SerialRig::kNoCarrierNumber);
    const std::string refused(SerialRig::kRefusedNumber);
    const std::string noDialTone(SerialRig::kNoDialToneNumber);
    const struct {
        const char* name;
        int32_t modem;
        const char* number;
        TapiStatus status;
    } kCases[] = {
        {"a modem beyond the list", 1, "555 1234", TapiStatus::BadModemIndex},
        {"a busy line", 0, busy.c_str(), TapiStatus::Busy},
        {"nobody answers", 0, unanswered.c_str(), TapiStatus::NoAnswer},
        {"the call is lost", 0, noCarrier.c_str(), TapiStatus::Disconnected},
        {"the modem refuses the request", 0, refused.c_str(), TapiStatus::RequestFailed},
        // Reading: no dial tone ends the call by a cause other than the three named, so it is a disconnection.
        {"no dial tone", 0, noDialTone.c_str(), TapiStatus::Disconnected},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Connection connection = modemConnection(c.modem, c.number);
        EXPECT_FALSE(TAPICONN_create(connection, kPacketBytes, kWindowExponent));
        EXPECT_EQ(TapiCallStatus(), c.status);
        EXPECT_TRUE(sameTimeouts(connection.timeouts, {6, 25, 25}));
        EXPECT_EQ(connection.driverKind, PacketDriverKind::TapiModem);
        EXPECT_FALSE(connection.serial.open);
    }
}

// Without a number the modem waits for a call and answers it; the dialling end calls. Then a packet goes each way.
TEST(ModemLink, AnswersTheCallOfTheDiallingEnd) {
    SerialRig rig(SerialRig::Kind::Modems);
    MachineProcesses processes;
    for (int32_t end = 1; end >= 0; --end) {
        processes.start(loopbackSettings() + "Modems = " + rig.device(end) + "\n", [end] {
            startLinks();
            Connection connection = modemConnection(0, end == 0 ? "555 1234" : nullptr);
            ASSERT_TRUE(TAPICONN_create(connection, kPacketBytes, kWindowExponent));
            EXPECT_EQ(TapiCallStatus(), TapiStatus::Connected);
            EXPECT_TRUE(connection.serial.open);
            exchangeOnePacket(connection, end);
            EXPECT_TRUE(CONN_close(connection));
        });
        if (end == 1) std::this_thread::sleep_for(std::chrono::seconds(1));  // the answering end waits first
    }
    rig.switchOn();
}
