// Serial ports: the misuse that is reported, what a port that is not open answers, and how the line is set from the
// baud, parity, stop-bit and data-bit settings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lib/win/net/serial_ports.h"
#include "platform/serial_line.h"
#include "tests/support/net/machine_processes.h"
#include "tests/support/net/serial_rigs.h"
#include "tests/support/recorded_reports.h"

namespace {

constexpr int32_t kOpenPort = 0;
constexpr int32_t kClosedPort = 3;

class SerialPorts : public ::testing::Test {
protected:
    SerialPorts() : machine_("COM1 = " + terminal_.device() + "\n") {}
    ~SerialPorts() override {
        if (serialvalid(kOpenPort)) {
            serialclose(kOpenPort);
        }
    }

    // The line as the device has it set.
    termios lineOf() const {
        termios line{};
        const int fd = ::open(terminal_.device().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(tcgetattr(fd, &line), 0);
            ::close(fd);
        }
        return line;
    }

    Terminal terminal_;
    StartedMachine machine_;
};

TEST_F(SerialPorts, OpeningAPortOutsideTheSixteenIsReported) {
    struct Case {
        int32_t port;
        const char* report;
    } const kCases[] = {{-1, "serialopen - INVALID PORT -1"}, {16, "serialopen - INVALID PORT 16"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.port);
        RecordedReports reports;
        EXPECT_FALSE(serialopen(c.port));
        EXPECT_TRUE(reports.contains(c.report));
    }
}

TEST_F(SerialPorts, AnOpenPortCannotBeOpenedAgain) {
    ASSERT_TRUE(serialopen(kOpenPort));
    EXPECT_TRUE(serialvalid(kOpenPort));
    EXPECT_FALSE(serialopen(kOpenPort));
    EXPECT_TRUE(serialvalid(kOpenPort));
}

TEST_F(SerialPorts, SettingTheLineOfAPortNotOpenIsReported) {
    RecordedReports reports;
    EXPECT_FALSE(serialset(kClosedPort, kGameSerialLine));
    EXPECT_TRUE(reports.contains("serialset - WIN95 VERSION OF SERIALSET()\nMUST BE CALLED WITH AN OPEN PORT.\n"));
}

TEST_F(SerialPorts, ReadingMoreThanTheRingAtOnceIsReported) {
    ASSERT_TRUE(serialopen(kOpenPort));
    terminal_.write("abc");
    std::vector<uint8_t> buffer(513);
    {
        RecordedReports reports;
        waitserialin(kOpenPort, std::span(buffer).first(512), 5);
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    }
    RecordedReports reports;
    waitserialin(kOpenPort, buffer, 5);
    EXPECT_TRUE(reports.contains("waitserialin - SORRY, READING MORE THAN 512 BYTES AT ONCE IS NOT SUPPORTED"));
}

// A port that is not open has no bytes, no room and no carrier, and takes nothing.
TEST_F(SerialPorts, APortNotOpenMovesNothing) {
    for (const int32_t port : {kClosedPort, -1, 16}) {
        SCOPED_TRACE(port);
        const std::array<uint8_t, 4> bytes = {1, 2, 3, 4};
        std::array<uint8_t, 4> buffer{};
        EXPECT_FALSE(serialvalid(port));
        EXPECT_FALSE(serialcarrier(port));
        EXPECT_EQ(serialreceivecount(port), 0u);
        EXPECT_EQ(serialtransmitcount(port), 0u);
        EXPECT_EQ(serialtransmitspace(port), 0u);
        EXPECT_EQ(serialwritesome(port, bytes), 0u);
        EXPECT_FALSE(serialwriteall(port, bytes));
        EXPECT_EQ(serialread(port, buffer), 0u);
        EXPECT_EQ(serialpeek(port, buffer), 0u);
        EXPECT_FALSE(serialreadexactly(port, buffer));
        serialsetdtr(port, true);
        serialsetdtr(port, false);
    }
}

// A purge of the receive side, and a close, drop what the line still holds beyond the full ring as well as the ring,
// and nothing that comes after.
TEST_F(SerialPorts, APurgeOrACloseDropsWhatTheLineStillHolds) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "a close and a new open" : "a purge");
        ASSERT_TRUE(serialopen(kOpenPort));
        ASSERT_TRUE(serialset(kOpenPort, kGameSerialLine));
        terminal_.write(std::string(kSerialRingBytes + 88, 'x'));
        ASSERT_TRUE(eventually([] { return serialreceivecount(kOpenPort) == kSerialRingBytes; }));
        if (close) {
            serialclose(kOpenPort);
            ASSERT_TRUE(serialopen(kOpenPort));
            ASSERT_TRUE(serialset(kOpenPort, kGameSerialLine));
        } else {
            serialpurgereceive(kOpenPort);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(serialreceivecount(kOpenPort), 0u);
        terminal_.write("after");
        std::array<uint8_t, 5> after{};
        EXPECT_TRUE(serialreadblocking(kOpenPort, after));
        EXPECT_EQ(std::string(after.begin(), after.end()), "after");
        serialclose(kOpenPort);
    }
}

// Takes every descriptor there is room for while it lives, so that nothing more can be opened.
class NoDescriptorsLeft {
public:
    NoDescriptorsLeft() {
        getrlimit(RLIMIT_NOFILE, &before_);
        rlimit fewer = before_;
        fewer.rlim_cur = std::min<rlim_t>(before_.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &fewer);
        for (int descriptor; (descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
            taken_.push_back(descriptor);
        }
    }
    ~NoDescriptorsLeft() {
        for (const int descriptor : taken_) {
            ::close(descriptor);
        }
        setrlimit(RLIMIT_NOFILE, &before_);
    }
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

private:
    rlimit before_{};
    std::vector<int> taken_;
};

// The first port to open starts the thread that serves the ports; when it cannot start, no port is taken. Once it
// can, the same line is taken at the highest free port.
TEST_F(SerialPorts, NoPortIsTakenWhenItsThreadCannotStart) {
    platform::SerialLine* line = platform::openSerialLine(terminal_.device());
    ASSERT_NE(line, nullptr);
    {
        const NoDescriptorsLeft full;
        EXPECT_EQ(serialopenhandle(std::nullopt, line), std::nullopt);
    }
    for (int32_t port = 0; port < kSerialPorts; ++port) {
        EXPECT_FALSE(serialvalid(port)) << port;
    }
    EXPECT_EQ(serialopenhandle(std::nullopt, line), std::optional<int32_t>(kSerialPorts - 1));
    serialclose(kSerialPorts - 1);
}

TEST_F(SerialPorts, TheBaudIsAnIndexUpToSixteenAndARateAbove) {
    struct Case {
        const char* name;
        int32_t baud;
        speed_t speed;
    } const kCases[] = {
        {"the first entry", 0, B300},     {"600 by index", 1, B600},        {"1200 by index", 2, B1200},
        {"1800 by index", 3, B1800},      {"2400 by index", 5, B2400},      {"4800 by index", 7, B4800},
        {"9600 by index", 9, B9600},      {"19200 by index", 11, B19200},   {"57600 by index", 13, B57600},
        {"115200 by index", 14, B115200}, {"230400 by index", 15, B230400}, {"the rate 19200", 19200, B19200},
        {"the rate 2400", 2400, B2400},
    };
    ASSERT_TRUE(serialopen(kOpenPort));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(serialset(kOpenPort, {.baud = c.baud}));
        const termios line = lineOf();
        EXPECT_EQ(cfgetospeed(&line), c.speed);
    }
}

// Index 16 is a rate of 0, and 17 the rate 17, which no line has.
TEST_F(SerialPorts, TheEndOfTheBaudTable) {
    ASSERT_TRUE(serialopen(kOpenPort));
    ASSERT_TRUE(serialset(kOpenPort, {.baud = 9}));
    EXPECT_TRUE(serialset(kOpenPort, {.baud = 16})) << "index 16 is the rate 0";
    const termios line = lineOf();
    EXPECT_EQ(cfgetospeed(&line), B0);
    EXPECT_FALSE(serialset(kOpenPort, {.baud = 17}));
}

// A pseudo-terminal keeps eight data bits and no parity whatever it is asked, so only the stop bits and the byte mode
// can be seen on this rig; the parity and data-bit codes are not.
TEST_F(SerialPorts, StopBitsAreSetByTheirCodeAndBytesPassUnchanged) {
    ASSERT_TRUE(serialopen(kOpenPort));
    for (const bool twoStopBits : {true, false}) {
        SCOPED_TRACE(twoStopBits ? "two stop bits" : "one stop bit");
        EXPECT_TRUE(serialset(kOpenPort, {.baud = kBaudIndex57600, .twoStopBits = twoStopBits}));
        const termios line = lineOf();
        EXPECT_EQ((line.c_cflag & CSTOPB) != 0, twoStopBits);
        // No parity checking, no software flow control, no stripping and no line editing.
        EXPECT_EQ(line.c_iflag & (INPCK | IXON | IXOFF | ISTRIP), 0u);
        EXPECT_EQ(line.c_lflag & ICANON, 0u);
    }
}

}  // namespace
