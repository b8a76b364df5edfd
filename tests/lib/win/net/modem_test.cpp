/*
 * Drives the modem dialogue and the cable, TAPI and Hayes drivers against simulated devices. The
 * dialogue tests write raw modem text into a terminal and check the result code that port 0
 * yields. The driver tests start a machine whose settings name the rig's devices, try to create a
 * connection, then look at the AT commands the rig recorded and at whether the port was closed
 * again. The last test joins two processes through the rig and passes a packet each way.
 */
#include <gmock/gmock.h>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/network.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/net/cable_driver.h"
#include "lib/win/net/hayes_driver.h"
#include "lib/win/net/modem_dialogue.h"
#include "lib/win/net/tapi_driver.h"
#include "tests/support/net/machine_processes.h"
#include "tests/support/net/serial_rigs.h"

namespace {

using testing::Contains;
using testing::StartsWith;

constexpr int32_t kWindowExponent = 4;

TEST(ModemDialogue, ReadsAResultOnlyWhenItsLineIsComplete) {
    const Terminal terminal;
    const StartedMachine machine("COM1 = " + terminal.device());
    ASSERT_TRUE(serialopen(0));
    ModemDialogue modem(0);
    const struct {
        std::string_view arrives;
        int32_t code;
    } kCases[] = {
        {"\r\nCONNECT 96", -1}, {"00/ARQ\r\n", 17}, {"\r\nNO DIAL TONE\r\n", 6},
        {"\r12\r", -1},         {"7\r", 7},         {"12\r", 1},  // an unknown number counts only after a known one
    };
    // The cases run in order on one dialogue, because unfinished text must survive from one call
    // to the next: "CONNECT 96" times out with -1, then "00/ARQ" completes the line and gives 17.
    // A case that expects -1 has to wait out its whole time, so it gets 20 ticks instead of 500.
    for (const auto& c : kCases) {
        terminal.write(c.arrives);
        EXPECT_EQ(static_cast<int32_t>(modem.response(c.code < 0 ? 20 : 500)), c.code) << c.arrives;
    }
}

// Results in words and then in numbers, the short and the longest forms of each kind, and the few whose code is easily
// confused. The longer forms win over the shorter ones that they begin with, and a number that no result has is a
// CONNECT above 9 only.
TEST(ModemDialogue, KnowsTheResultsInWordsAndInNumbers) {
    const Terminal terminal;
    const StartedMachine machine("COM1 = " + terminal.device());
    ASSERT_TRUE(serialopen(0));
    ModemDialogue modem(0);
    const struct {
        std::string_view words;
        int32_t code;
    } kResults[] = {
        {"OK", 0},
        {"CONNECT", 1},
        {"ERROR", 4},
        {"CONNECT 1200", 5},
        {"NO DIAL TONE", 6},
        {"BUSY", 7},
        {"NO ANSWER", 8},
        {"CONNECT 9600/HST", 23},
        {"CONNECT 9600/ARQ/HST", 27},
        {"CONNECT 14400/HST", 35},
        {"CONNECT 14400/ARQ/HST", 36},
        {"CONNECT 28800", 107},
    };
    for (const auto& result : kResults) {
        terminal.write("\r\n" + std::string(result.words) + "\r\n");
        EXPECT_EQ(static_cast<int32_t>(modem.response(500)), result.code) << result.words;
    }
    for (const auto& result : kResults) {
        terminal.write("\r" + std::to_string(result.code) + "\r");
        EXPECT_EQ(static_cast<int32_t>(modem.response(500)), result.code) << result.code;
    }
    // 9 is the edge of the rule: it keeps its own code, while an unlisted number above it, such as
    // 12, reads as 1.
    terminal.write("\r9\r");
    EXPECT_EQ(static_cast<int32_t>(modem.response(500)), 9);
}

class Modems : public testing::Test {
protected:
    Modems() {
        networksettings.inactivityTicks = 1500;
        rig.switchOn();
    }

    // Members are built in this order, and the machine's settings need the rig's device name, so
    // the rig must come first. The constructor body switches the rig on after both exist.
    SerialRig rig{SerialRig::Kind::Modems};
    Connection connection{.serial = {.line = kGameSerialLine}};
    // Modem 0 cannot be opened and modem 1 is the same device as COM1, so an index picks how far a
    // call gets.
    StartedMachine machine{"COM1 = " + rig.device(0) + "\nModems = /no/such/modem , " + rig.device(0)};
};

TEST_F(Modems, APortThatAnswersIsNoCable) {
    EXPECT_FALSE(SERCONN_create(connection, kMaxPacketBytes, kWindowExponent));
    EXPECT_THAT(rig.commands(0), Contains("AT"));
    EXPECT_FALSE(serialvalid(0));
}

TEST_F(Modems, AFailedCallTellsWhy) {
    const struct {
        int32_t modem;
        const char* number;
        TapiStatus status;
    } kCases[] = {
        {2, "1", TapiStatus::BadModemIndex},
        {0, "1", TapiStatus::SetupFailed},
        {1, "1;\rAT&W", TapiStatus::RequestFailed},
        {1, SerialRig::kBusyNumber.data(), TapiStatus::Busy},
    };
    // The list counts names, not working devices: the missing one is included.
    EXPECT_EQ(TapiEnumerateModems(), 2);
    for (const auto& c : kCases) {
        connection.serial = {.modem = c.modem, .number = c.number};
        EXPECT_FALSE(TAPICONN_create(connection, kMaxPacketBytes, kWindowExponent));
        EXPECT_EQ(TapiCallStatus(), c.status);
    }
    // Only the busy number is dialled. The number with a carriage return, which would end the
    // command and begin another, is refused before any ATD goes out.
    EXPECT_THAT(rig.commands(0), Contains(StartsWith("ATD")).Times(1));
}

TEST_F(Modems, TheHayesDriverClosesItsPortOnABusyLine) {
    connection.serial.number = SerialRig::kBusyNumber.data();
    connection.serial.speakerOff = true;
    EXPECT_FALSE(MDMCONN_create(connection, kMaxPacketBytes, kWindowExponent));
    // The order of the commands is not checked, and others may stand between them.
    EXPECT_THAT(rig.commands(0), testing::IsSupersetOf({"ATM0", "ATDP555 0000", "ATZS7=60S11=55"}));
    EXPECT_FALSE(serialvalid(0));
}

TEST(HayesDriver, CarriesPacketsAndHangsUpAfterTheClose) {
    SerialRig rig(SerialRig::Kind::Modems);
    MachineProcesses machines;
    for (const size_t end : {0, 1}) {
        machines.start("COM1 = " + rig.device(end), [end] {
            networksettings.inactivityTicks = 1500;
            std::atomic<bool> greeted = false;
            Connection call{.owner = &greeted,
                            .serial = {.line = kGameSerialLine, .number = end == 0 ? "123" : nullptr}};
            // A lambda without captures reaches the flag through the connection's owner. The
            // assignment's value is also the handler's answer, so it is true for "hello" alone.
            call.callbacks.receiveHandler = [](Connection& connection, ByteSpan packet) {
                return *static_cast<std::atomic<bool>*>(connection.owner) = asText(packet) == "hello";
            };
            // The dialling end starts later, so that the end without a number is already waiting
            // for the call.
            if (end == 0) netPause(200);
            ASSERT_TRUE(MDMCONN_create(call, kMaxPacketBytes, kWindowExponent));
            CONN_send(call, asBytes("hello"));
            EXPECT_TRUE(eventually([&] { return greeted.load(); }));
            // Hearing the greeting proves one direction only; the pause gives this end's own
            // packet time to arrive before the close.
            netPause(50);
            // While a display surface is locked the hang-up waits, and tells the wait loops nothing.
            if (end == 0) surfacehooks.surfaceLocked = [] { return true; };
            CONN_close(call);
            if (end == 0) {
                EXPECT_EQ(waitticks(20), 0);
                surfacehooks.surfaceLocked = nullptr;
            }
            // With the hook cleared, the delayed hang-up gets time to run before the process ends.
            netPause(2);
        });
    }
    rig.switchOn();
    machines.expectSuccess();
    EXPECT_THAT(rig.commands(0), Contains("ATH0").Times(2));
}

}  // namespace
