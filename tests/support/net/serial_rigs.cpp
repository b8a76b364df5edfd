/*
 * Plays the far side of two pseudo-terminals from one thread, which polls both ends every two
 * milliseconds. Bytes cross over on a cable or between two online modems; those of an offline
 * modem are echoed and gathered into command lines, which obey answers. The ends and the ringing
 * state are shared with the test's thread, so both sides take guard_.
 */
#include "tests/support/net/serial_rigs.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <utility>

Terminal::Terminal() {
    termios raw{};
    cfmakeraw(&raw);
    raw.c_cflag |= CREAD | B9600;
    if (openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0) return;
    // With nothing to read the master returns at once, so a silent end does not hold up the other.
    fcntl(master_, F_SETFL, O_NONBLOCK);
    device_ = ttyname(slave_);
}

Terminal::~Terminal() {
    close(master_);
    close(slave_);
}

std::string Terminal::read() const {
    char bytes[4096];
    const ssize_t count = ::read(master_, bytes, sizeof bytes);
    return count > 0 ? std::string(bytes, count) : std::string();
}

// What does not fit is lost, as on a real line.
void Terminal::write(std::string_view bytes) const {
    [[maybe_unused]] const ssize_t written = ::write(master_, bytes.data(), bytes.size());
}

SerialRig::~SerialRig() {
    // Joins only if switchOn has run; clearing on_ first lets the loop end.
    if (on_.exchange(false)) thread_.join();
}

void SerialRig::switchOn() {
    on_ = true;
    thread_ = std::thread([this] {
        // The lock is let go before the sleep, which gives commands() its turn.
        for (; on_; std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
            const std::scoped_lock hold(guard_);
            serve(ends_[0], ends_[1]);
            serve(ends_[1], ends_[0]);
        }
    });
}

std::vector<std::string> SerialRig::commands(size_t end) const {
    const std::scoped_lock hold(guard_);
    return ends_[end].commands;
}

void SerialRig::serve(End& end, End& other) {
    const std::string bytes = end.terminal.read();
    // The escape counts only when it arrives alone in one read. Sent by an offline modem, it is
    // swallowed without an answer.
    if (kind_ == Kind::Modems && bytes == "+++") {
        if (std::exchange(end.online, false)) end.terminal.write("\r\nOK\r\n");
    } else if (kind_ == Kind::Cable || (end.online && other.online)) {
        // An online end whose peer has left the line matches no branch, and its bytes are lost.
        other.terminal.write(bytes);
    } else if (!end.online) {
        end.terminal.write(bytes);
        for (const char character : bytes) {
            // The line outlives the read, so "AT" and "A\r" arriving apart still make "ATA".
            if (character == '\r') {
                obey(end, other, std::exchange(end.line, {}));
            } else {
                end.line += character;
            }
        }
    }
    // An automatic answer goes through obey too, and so appears among the recorded commands.
    if (ringing_ == &end && end.autoAnswer) obey(end, other, "ATA");
}

void SerialRig::obey(End& end, End& other, const std::string& command) {
    if (!command.starts_with("AT")) return;
    end.commands.push_back(command);
    constexpr std::pair<std::string_view, std::string_view> kAnswers[] = {{kBusyNumber, "\r\nBUSY\r\n"},
                                                                          {kUnansweredNumber, "\r\nNO ANSWER\r\n"},
                                                                          {kNoCarrierNumber, "\r\nNO CARRIER\r\n"},
                                                                          {kRefusedNumber, "\r\nERROR\r\n"},
                                                                          {kNoDialToneNumber, "\r\nNO DIALTONE\r\n"}};
    for (const auto& [number, answer] : kAnswers) {
        // Matching the end of the command lets the dial prefix vary: "ATD555 0000" and "ATDT555
        // 0000" both get BUSY.
        if (command.ends_with(number)) return end.terminal.write(answer);
    }
    if (command.starts_with("ATD")) {
        ringing_ = &other;
        return other.terminal.write("\r\nRING\r\n");
    }
    // Taking ringing_ clears it, so a call is answered once; a later ATA without a new call just
    // gets OK.
    if (command == "ATA" && std::exchange(ringing_, nullptr) == &end) {
        for (End* each : {&end, &other}) {
            each->online = true;
            each->terminal.write("\r\nCONNECT 14400/ARQ\r\n");
        }
        return;
    }
    if (command == "ATS0=1") end.autoAnswer = true;
    end.terminal.write("\r\nOK\r\n");
    // A telephone goes on ringing while the modem is set up.
    if (ringing_ == &end && command == "ATE1Q0X4") end.terminal.write("\r\nRING\r\n");
}
