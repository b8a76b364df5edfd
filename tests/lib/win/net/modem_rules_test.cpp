// What the modem dialogue makes of a modem's answers, and the serial port's ring, against a terminal that the test
// plays the modem on.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/win/net/modem_dialogue.h"
#include "lib/win/net/serial_ports.h"
#include "tests/support/net/machine_processes.h"
#include "tests/support/net/serial_rigs.h"

namespace {

class ModemLine : public ::testing::Test {
protected:
    void SetUp() override {
        machine_ = std::make_unique<StartedMachine>("COM1 = " + terminal_.device() + "\n");
        ASSERT_TRUE(serialopen(0));
    }
    void TearDown() override {
        serialclose(0);
        machine_.reset();
    }

    Terminal terminal_;
    std::unique_ptr<StartedMachine> machine_;
};

struct AnswerRow {
    const char* name;
    std::vector<std::string> lines;  // what the modem says, one response each; the last one's code is checked
    int32_t code;
};

class ModemAnswer : public ModemLine, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(ModemAnswer, LongestMatchingFormGivesTheCode) {
    ModemDialogue dialogue(0);
    ModemResult result = ModemResult::Timeout;
    for (const std::string& line : GetParam().lines) {
        terminal_.write(line);
        result = dialogue.response(100);
    }
    EXPECT_EQ(static_cast<int32_t>(result), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ModemAnswer,
    ::testing::Values(AnswerRow{"Ok", {"\r\nOK\r\n"}, 0}, AnswerRow{"PlainConnect", {"\r\nCONNECT\r\n"}, 1},
                      AnswerRow{"ConnectAt9600", {"\r\nCONNECT 9600\r\n"}, 13},
                      AnswerRow{"ConnectWithErrorControlIsNotPlain9600", {"\r\nCONNECT 9600/ARQ\r\n"}, 17},
                      AnswerRow{"ConnectWithBothIsTheLongestForm", {"\r\nCONNECT 14400/ARQ/HST\r\n"}, 36},
                      AnswerRow{"ConnectAt28800", {"\r\nCONNECT 28800\r\n"}, 107},
                      AnswerRow{"NoDialToneWithABlank", {"\r\nNO DIAL TONE\r\n"}, 6},
                      AnswerRow{"NoDialToneWithout", {"\r\nNO DIALTONE\r\n"}, 6},
                      AnswerRow{"Busy", {"\r\nBUSY\r\n"}, 7}, AnswerRow{"NoAnswer", {"\r\nNO ANSWER\r\n"}, 8},
                      AnswerRow{"NumericBusy", {"\r7\r"}, 7},
                      AnswerRow{"NumericCodeOutsideTheTableIsAConnect", {"\r0\r", "\r12\r"}, 1},
                      AnswerRow{"SilenceTimesOut", {""}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModemLine, ResponseGivesUpAfterItsTicks) {
    ModemDialogue dialogue(0);
    int32_t start = getticks();
    EXPECT_EQ(dialogue.response(30), ModemResult::Timeout);
    EXPECT_GE(ticksince(start), 28);
    EXPECT_LT(ticksince(start), 80);
}

TEST_F(ModemLine, CommandOfFiftyCharactersIsNotSent) {
    ModemDialogue dialogue(0);
    EXPECT_FALSE(dialogue.command(std::string(50, 'A')));
    delayticks(30);
    EXPECT_EQ(terminal_.read(), "");
}

TEST_F(ModemLine, CommandWithoutAnEchoFails) {
    ModemDialogue dialogue(0);
    EXPECT_FALSE(dialogue.command("ATH0"));
    delayticks(10);
    EXPECT_EQ(terminal_.read(), "ATH0\r") << "the text went out with a carriage return";
}

// Dialling a bare number and originating a call each hang up first; a silent line echoes neither command.
TEST_F(ModemLine, DiallingAndOriginatingHangUpFirst) {
    ModemDialogue dialogue(0);
    EXPECT_FALSE(dialogue.dial("555 1234"));
    delayticks(10);
    EXPECT_EQ(terminal_.read(), "ATH0\rATD555 1234\r");
    EXPECT_EQ(dialogue.originate(), ModemResult::NoEcho);
    delayticks(10);
    EXPECT_EQ(terminal_.read(), "ATH0\rATD\r");
}

TEST_F(ModemLine, ConnectionCheckSortsResults) {
    struct Row {
        const char* said;
        ModemResult result;
    };
    ModemDialogue dialogue(0);
    for (Row row : {Row{"", ModemResult::Ok}, Row{"\r\nRING\r\n", ModemResult::Ok},
                    Row{"\r\nCONNECT 2400\r\n", static_cast<ModemResult>(10)}, Row{"\r\nBUSY\r\n", ModemResult::Error},
                    Row{"\r\nNO CARRIER\r\n", ModemResult::Error}}) {
        terminal_.write(row.said);
        EXPECT_EQ(dialogue.checkConnection(), row.result) << row.said;
    }
}

// The greeting that a link sends again and again while it waits for its peer: the frame start, no payload, the
// acknowledgement-only code and sequence 0, the sender's token, no receiver's token yet, and the CRC.
std::string linkGreeting(std::array<uint8_t, 4> senderToken) {
    std::string frame = {'\xFE', '\0', '\xFB', '\0'};
    frame.append(senderToken.begin(), senderToken.end());
    frame.append({'\0', '\0', '\0', '\0', '\x5A', '\x3C'});
    return frame + frame + frame;
}

// Plays the other end for one attention step: once the step has sent its "AT", the reply comes down the line.
void replyToAttention(const Terminal& terminal, const std::string& reply) {
    std::string heard;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!heard.ends_with("ATE1\rAT\r") && std::chrono::steady_clock::now() < deadline) {
        heard += terminal.read();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    terminal.write(reply);
}

// On a cable the other end runs this same program. Its own "AT" can arrive in time to pass for the echo, and its link,
// having found no modem, then sends greetings whose token may read as a result between the frame's other bytes. Such
// an answer is no modem's, and the port stays a cable; a modem's own answer still finds the modem.
TEST_F(ModemLine, AttentionTakesNoFramesOfTheOtherMachineForAModem) {
    const struct {
        const char* name;
        std::string reply;
        bool attentive;
    } kCases[] = {
        {"a modem echoes and answers OK", "AT\r\r\nOK\r\n", true},
        {"a modem in numeric mode echoes and answers 0", "AT\r0\r", true},
        {"a greeting whose token holds a numeric OK", "AT\r" + linkGreeting({'0', 0x05, 0x12, 0x34}), false},
        {"a greeting whose token holds the word OK", "AT\r" + linkGreeting({'O', 'K', 0x00, 0x07}), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::thread otherEnd(replyToAttention, std::cref(terminal_), c.reply);
        EXPECT_EQ(ModemDialogue(0).getAttention(), c.attentive);
        otherEnd.join();
    }
}

int32_t askToStop(intptr_t, int32_t) {
    return -1;
}

// A wait is cut short when the system tasks ask to stop or when another thread cancels the dialogue, either alone;
// the command that waited is then never sent, and the dialogue stays aborted.
TEST_F(ModemLine, EitherAStopOrACancelAbortsTheDialogue) {
    for (const bool bySystemTasks : {true, false}) {
        SCOPED_TRACE(bySystemTasks ? "the system tasks ask to stop" : "another thread cancels");
        const std::atomic<bool> cancel = !bySystemTasks;
        if (bySystemTasks) {
            addsystemtask(askToStop, 1, 0);
        }
        ModemDialogue dialogue(0, &cancel);
        EXPECT_FALSE(dialogue.command("AT"));
        EXPECT_TRUE(dialogue.aborted());
        removesystemtask(askToStop);
        delayticks(30);
        EXPECT_EQ(terminal_.read(), "");
    }
}

TEST_F(ModemLine, WriteSomeFillsTheRingAndNoMore) {
    std::vector<uint8_t> bytes(600, 'x');
    EXPECT_EQ(serialwritesome(0, bytes), 512u);
}

}  // namespace
