// Calls through modems: what the Hayes driver says to set a modem up and to dial, how it reads the state of a call,
// and how the driver through the machine's modem list answers a call or tells why it has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/trace_ring.h"
#include "lib/win/net/hayes_driver.h"
#include "lib/win/net/modem_dialogue.h"
#include "lib/win/net/serial_ports.h"
#include "lib/win/net/tapi_driver.h"
#include "tests/support/net/machine_processes.h"
#include "tests/support/net/serial_rigs.h"

namespace {

constexpr int32_t kCallerPort = 0;    // the rig's first modem
constexpr int32_t kAnswererPort = 1;  // its second
constexpr int32_t kTerminalPort = 2;  // a line that the test answers by hand
constexpr int32_t kLongestSetUpTicks = 6000;

class ModemCalls : public ::testing::Test {
protected:
    ModemCalls()
        : machine_("COM1 = " + rig_.device(0) + "\nCOM2 = " + rig_.device(1) + "\nCOM3 = " + terminal_.device() +
                   "\nModems = " + rig_.device(1) + ",/dev/no-such-modem\n") {
        networksettings.inactivityTicks = 1500;
        rig_.switchOn();
        EXPECT_TRUE(initcapture(2000, kMemLow));
    }
    ~ModemCalls() override {
        for (const int32_t port : {kCallerPort, kAnswererPort, kTerminalPort}) {
            if (serialvalid(port)) {
                serialclose(port);
            }
        }
        // The ring lives in the machine's memory, which goes with this test: the next test would record into it.
        dumpcapture("trace.txt");
    }

    static Connection caller(const char* number, const char* prefix, bool tone,
                             std::array<const char*, 3> initStrings = {}) {
        Connection connection{};
        connection.serial = {.port = kCallerPort,
                             .line = kGameSerialLine,
                             .toneDialling = tone,
                             .initStrings = initStrings,
                             .dialPrefix = prefix,
                             .number = number};
        return connection;
    }

    std::vector<std::string> commandsOf(size_t end) const { return rig_.commands(end); }

    static size_t indexOf(const std::vector<std::string>& commands, std::string_view command) {
        return static_cast<size_t>(std::ranges::find(commands, command) - commands.begin());
    }

    std::string trace() {
        EXPECT_TRUE(dumpcapture("trace.txt"));
        std::ifstream in("trace.txt");
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(initcapture(2000, kMemLow));
        return text.str();
    }

    SerialRig rig_{SerialRig::Kind::Modems};
    Terminal terminal_;
    StartedMachine machine_;
};

// --- Hayes: dialling -------------------------------------------------------------------------------------------------

TEST_F(ModemCalls, DialsWithThePrefixAndPulseOrToneAfterHangingUp) {
    struct Case {
        const char* name;
        const char* prefix;
        bool tone;
        const char* dialled;
    } const kCases[] = {
        {"pulse, with a prefix", "ATX3D", false, "ATX3DP555 0000"},
        {"tone, by default", nullptr, true, "ATDT555 0000"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Connection connection = caller(SerialRig::kBusyNumber.data(), c.prefix, c.tone);
        const size_t before = commandsOf(0).size();
        // The busy number's answer ends the attempt.
        EXPECT_FALSE(MDMCONN_create(connection, 100, 4));
        const std::vector<std::string> all = commandsOf(0);
        const std::vector<std::string> commands(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        const size_t dial = indexOf(commands, c.dialled);
        ASSERT_LT(dial, commands.size()) << testing::PrintToString(commands);
        ASSERT_GT(dial, 0u);
        EXPECT_EQ(commands[dial - 1], "ATH0") << "it hangs up before it dials";
        // Not connected: the modem is reset with the default text and the port closes.
        EXPECT_LT(indexOf(std::vector(commands.begin() + static_cast<std::ptrdiff_t>(dial), commands.end()),
                          "ATZS7=60S11=55"),
                  commands.size() - dial);
        EXPECT_FALSE(serialvalid(kCallerPort));
    }
}

// What the game writes to a line that nobody answers, read as it goes: a close purges what is not read yet.
class SilentModem {
public:
    explicit SilentModem(const Terminal& terminal)
        : listener_([this, &terminal] {
              for (; !done_; std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
                  const std::string bytes = terminal.read();
                  const std::scoped_lock hold(guard_);
                  heard_ += bytes;
              }
          }) {}
    ~SilentModem() {
        done_ = true;
        listener_.join();
    }
    std::string heard() const {
        const std::scoped_lock hold(guard_);
        return heard_;
    }

private:
    std::atomic<bool> done_ = false;
    mutable std::mutex guard_;
    std::string heard_;
    std::thread listener_;
};

size_t countOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A modem that gives no attention is asked once more on the port opened afresh before the open fails.
TEST_F(ModemCalls, AModemWithoutAttentionIsAskedTwiceThenTheOpenFails) {
    const SilentModem modem(terminal_);
    Connection connection{};
    connection.serial = {.port = kTerminalPort, .line = kGameSerialLine, .number = "555 1234"};
    EXPECT_FALSE(MDMCONN_create(connection, 100, 4));
    const std::string heard = modem.heard();
    EXPECT_EQ(countOf(heard, "+++"), 2u) << heard;
    EXPECT_EQ(countOf(heard, "ATE1\r"), 2u) << heard;
    EXPECT_EQ(heard.find("ATD"), heard.npos) << "nothing is dialled";
    EXPECT_FALSE(serialvalid(kTerminalPort));
}

// --- Hayes: the reset sequence ---------------------------------------------------------------------------------------

TEST_F(ModemCalls, ResetsWithEachInitialisationStringWhileTheModemAgrees) {
    Connection connection = caller(SerialRig::kBusyNumber.data(), nullptr, true, {"AT&F", "ATS7=45", "ATL0"});
    EXPECT_FALSE(MDMCONN_create(connection, 100, 4));
    const std::vector<std::string> commands = commandsOf(0);
    const size_t first = indexOf(commands, "AT&F");
    ASSERT_LT(first + 6, commands.size()) << testing::PrintToString(commands);
    const std::vector<std::string> resets(commands.begin() + static_cast<std::ptrdiff_t>(first),
                                          commands.begin() + static_cast<std::ptrdiff_t>(first + 6));
    EXPECT_EQ(resets, (std::vector<std::string>{"AT&F", "ATE1Q0X4", "ATS7=45", "ATE1Q0X4", "ATL0", "ATE1Q0X4"}));
}

TEST_F(ModemCalls, AResetTheModemRefusesEndsTheOpen) {
    // The rig's modem answers ERROR to a command that ends in this number.
    const std::string refused = "ATS7=45" + std::string(SerialRig::kRefusedNumber);
    Connection connection = caller("555 1234", nullptr, true, {"AT", refused.c_str(), "ATL0"});
    // A call that went on all the same would wait for an answer for ever.
    static int32_t openedAt = 0;
    openedAt = getticks();
    connection.callbacks.abortCheck = [](Connection&) { return ticksince(openedAt) > 1000; };
    EXPECT_FALSE(MDMCONN_create(connection, 100, 4));
    const std::vector<std::string> commands = commandsOf(0);
    EXPECT_LT(indexOf(commands, refused), commands.size());
    EXPECT_EQ(indexOf(commands, "ATL0"), commands.size()) << "no string after a refusal";
    EXPECT_TRUE(std::ranges::none_of(commands, [](const std::string& each) { return each.starts_with("ATD"); }));
    EXPECT_FALSE(serialvalid(kCallerPort));
    EXPECT_NE(trace().find("resetmodem Failed"), std::string::npos);
}

// --- Hayes: the connection check -------------------------------------------------------------------------------------

TEST_F(ModemCalls, TheConnectionCheckTellsWaitingConnectedOrFailed) {
    struct Case {
        const char* name;
        const char* said;
        int32_t code;
    } const kCases[] = {
        {"nothing yet", "", 0},
        {"OK", "\r\nOK\r\n", 0},
        {"the telephone rings", "\r\nRING\r\n", 0},
        {"connected", "\r\nCONNECT\r\n", 1},
        {"connected at 1200", "\r\nCONNECT 1200\r\n", 5},
        {"connected at 2400", "\r\nCONNECT 2400\r\n", 10},
        {"the longer form wins", "\r\nCONNECT 9600/ARQ\r\n", 17},
        {"connected at 28800", "\r\nCONNECT 28800\r\n", 107},
        {"no carrier", "\r\nNO CARRIER\r\n", 4},
        {"an error", "\r\nERROR\r\n", 4},
        {"busy", "\r\nBUSY\r\n", 4},
        {"no answer", "\r\nNO ANSWER\r\n", 4},
        {"no dial tone", "\r\nNO DIAL TONE\r\n", 4},
    };
    ASSERT_TRUE(serialopen(kTerminalPort));
    ASSERT_TRUE(serialset(kTerminalPort, kGameSerialLine));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ModemDialogue modem(kTerminalPort);
        serialpurgereceive(kTerminalPort);
        eventually([] { return false; }, 5);  // the purge is carried out by the port's thread
        terminal_.write(c.said);
        EXPECT_EQ(static_cast<int32_t>(modem.checkConnection()), c.code);
    }
}

// --- The modem log ---------------------------------------------------------------------------------------------------

// The dialogue's lines appear only while the modem log is on, and then all of them, a command that nobody echoes
// too.
TEST_F(ModemCalls, TheDialogueIsLoggedOnlyWhileTheModemLogIsOn) {
    ASSERT_TRUE(serialopen(kCallerPort));
    ASSERT_TRUE(serialset(kCallerPort, kGameSerialLine));
    ASSERT_TRUE(serialopen(kTerminalPort));
    for (const int32_t level : {0, 1}) {
        SCOPED_TRACE(level == 0 ? "off" : "on");
        modemlog.level = level;
        ModemDialogue modem(kCallerPort);
        ModemDialogue nobody(kTerminalPort);
        testing::internal::CaptureStdout();
        const bool attentive = modem.getAttention();
        const bool echoed = nobody.command("ATH0");
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(attentive);
        EXPECT_FALSE(echoed);
        if (level == 0) {
            EXPECT_EQ(logged, "");
        } else {
            for (const char* line : {"getting modem attention\n", "Modem command [AT]\n", "modem is attentive\n",
                                     "failed to get echo from modem\n"}) {
                EXPECT_NE(logged.find(line), logged.npos) << line << " in " << logged;
            }
        }
    }
    modemlog.level = 0;
}

// Only a modem beyond the list is an invalid choice; one in the list that fails its set-up was chosen rightly.
TEST_F(ModemCalls, OnlyAModemBeyondTheListIsLoggedAsInvalid) {
    ASSERT_EQ(TapiEnumerateModems(), 2);
    modemlog.level = 1;
    for (const int32_t index : {2, 1}) {
        SCOPED_TRACE(index);
        Connection connection{};
        connection.serial = {.modem = index, .line = kGameSerialLine};
        testing::internal::CaptureStdout();
        EXPECT_FALSE(TAPICONN_create(connection, 100, 4));
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_EQ(logged.find("invalid modem selected\n") != logged.npos, index == 2) << logged;
    }
    modemlog.level = 0;
}

// --- Through the modem list ------------------------------------------------------------------------------------------

TEST_F(ModemCalls, TheModemListIsTheSetting) {
    EXPECT_EQ(TapiEnumerateModems(), 2);
    EXPECT_TRUE(TapiModemName(0).has_value());
    EXPECT_TRUE(TapiModemName(1).has_value());
    EXPECT_FALSE(TapiModemName(2).has_value());
}

TEST_F(ModemCalls, AModemBeyondTheListEndsTheCallAtOnce) {
    ASSERT_EQ(TapiEnumerateModems(), 2);
    Connection connection{};
    connection.serial = {.modem = 2, .line = kGameSerialLine};
    EXPECT_FALSE(TAPICONN_create(connection, 100, 4));
    EXPECT_EQ(TapiCallStatus(), TapiStatus::BadModemIndex);
}

TEST_F(ModemCalls, AModemThatIsNotThereFailsItsSetUp) {
    ASSERT_EQ(TapiEnumerateModems(), 2);
    Connection connection{};
    connection.serial = {.modem = 1, .line = kGameSerialLine};
    EXPECT_FALSE(TAPICONN_create(connection, 100, 4));
    EXPECT_EQ(TapiCallStatus(), TapiStatus::SetupFailed);
}

// Without a number the modem waits; the call that rings is answered, and both ends connect.
TEST_F(ModemCalls, WithoutANumberTheModemAnswersTheCallThatRings) {
    ASSERT_EQ(TapiEnumerateModems(), 2);
    Connection answerer{};
    answerer.serial = {.modem = 0, .line = kGameSerialLine};
    std::atomic<int> answered = -1;
    std::thread answering([&] { answered = TAPICONN_create(answerer, 100, 4) ? 1 : 0; });
    // The telephone rings only once the answering side has set its modem up and waits for a call.
    EXPECT_TRUE(eventually([] { return TapiCallStatus() == TapiStatus::Calling; }, kLongestSetUpTicks));
    Connection calling = caller("555 1234", nullptr, true);
    const bool called = MDMCONN_create(calling, 100, 4);
    answering.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(TapiCallStatus(), TapiStatus::Connected);
    const std::vector<std::string> commands = commandsOf(1);
    EXPECT_TRUE(std::ranges::any_of(commands, [](const std::string& each) {
        return each == "ATA" || each == "ATS0=1";
    })) << testing::PrintToString(commands);
    if (called) {
        CONN_close(calling);
    }
    if (answered == 1) {
        CONN_close(answerer);
        // The answered call is dropped when its connection closes.
        const std::vector<std::string> after = commandsOf(1);
        const auto answer = std::ranges::find(after, "ATA");
        EXPECT_TRUE(std::find(answer, after.end(), "ATH0") != after.end()) << testing::PrintToString(after);
    }
}

// Gives up once the call has been under way for a second.
std::atomic<int32_t> callingSince = -1;
bool giveUpOnceCalling(Connection&) {
    if (TapiCallStatus() != TapiStatus::Calling) {
        return false;
    }
    if (callingSince < 0) {
        callingSince = getticks();
    }
    return ticksince(callingSince) > 100;
}

// A call given up is dropped, and the modem hung up, when there is a call: one that was dialled. A modem given up
// while it still waits for a call to ring has none to drop.
TEST_F(ModemCalls, AGivenUpCallIsDroppedOnlyWhenOneWasMade) {
    ASSERT_EQ(TapiEnumerateModems(), 2);
    struct Case {
        const char* name;
        const char* number;
        const char* lastOfTheSetUp;
        bool dropped;
    } const kCases[] = {
        {"waiting for a call that never rings", nullptr, "ATE1Q0X4", false},
        {"dialled, and nobody answers", "555 1234", "ATDT555 1234", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        callingSince = -1;
        const size_t before = commandsOf(1).size();
        Connection connection{};
        connection.serial = {.modem = 0, .line = kGameSerialLine, .number = c.number};
        connection.callbacks.abortCheck = giveUpOnceCalling;
        EXPECT_FALSE(TAPICONN_create(connection, 100, 4));
        const std::vector<std::string> all = commandsOf(1);
        const std::vector<std::string> commands(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        const auto setUp = std::ranges::find(commands, c.lastOfTheSetUp);
        ASSERT_NE(setUp, commands.end()) << testing::PrintToString(commands);
        EXPECT_EQ(std::find(setUp, commands.end(), "ATH0") != commands.end(), c.dropped)
            << testing::PrintToString(commands);
    }
}

}  // namespace
