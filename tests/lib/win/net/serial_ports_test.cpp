#include "lib/win/net/serial_ports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <numeric>
#include <thread>

#include "lib/cmn/core/system_tasks.h"
#include "tests/support/net/machine_processes.h"
#include "tests/support/net/serial_rigs.h"
#include "tests/support/recorded_reports.h"

namespace {

// Ends the process with a failure when the case has not finished in time: a serving thread that spins on a line
// while it holds the port table would otherwise leave every later call, and the case, waiting for ever.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fputs("the case did not finish in time: the port table was never let go\n", stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Watchdog() {
        {
            const std::scoped_lock lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

class SerialPorts : public testing::Test {
protected:
    Terminal terminal;
    StartedMachine machine{"COM1 = " + terminal.device() + "\nCOM2 = " + terminal.device() + "\nCOM3 = /dev/null\n"};
};

TEST_F(SerialPorts, OpensADeviceOnceAndOnlyAtRatesThatExist) {
    RecordedReports reports;
    ASSERT_TRUE(serialopen(0));
    EXPECT_FALSE(serialopen(0));
    EXPECT_FALSE(serialopen(1));  // the same device
    EXPECT_FALSE(serialopen(2));  // no serial device
    EXPECT_FALSE(serialopen(16));
    EXPECT_TRUE(reports.take("INVALID PORT 16"));

    EXPECT_TRUE(serialset(0, kGameSerialLine));
    EXPECT_TRUE(serialset(0, {.baud = 15}));  // the last rate of the table, 230400
    EXPECT_TRUE(serialset(0, {.baud = 14}));  // 115200
    EXPECT_TRUE(serialset(0, {.baud = 19200}));
    EXPECT_FALSE(serialset(0, {.baud = 14400}));
    EXPECT_TRUE(serialcarrier(0));

    // A close must not be lost among other commands.
    serialbeginclose(0);
    serialpurgereceive(0);
    serialwritesome(0, Bytes{1});
    EXPECT_TRUE(serialopen(0));
    serialclose(0);
    EXPECT_TRUE(serialopen(1));
}

TEST_F(SerialPorts, PassesEveryByteValueThroughBothRings) {
    ASSERT_TRUE(serialopen(0));
    Bytes bytes(600);
    std::iota(bytes.begin(), bytes.end(), 0);
    EXPECT_FALSE(serialwriteall(0, bytes));
    serialpurgetransmit(0);
    EXPECT_EQ(serialwritesome(0, bytes), kSerialRingBytes);
    EXPECT_TRUE(serialwritewaiting(0, std::span(bytes).subspan(kSerialRingBytes), 500));
    std::string arrived;
    EXPECT_TRUE(eventually([&] { return (arrived += terminal.read()).size() >= bytes.size(); }));
    EXPECT_EQ(arrived, asText(bytes));

    // A wait ends as soon as exactly the bytes asked for have come.
    terminal.write(arrived.substr(0, 300));
    Bytes back(bytes.size());
    const int32_t start = getticks();
    EXPECT_EQ(waitserialin(0, std::span(back).first(300), 500), 300u);
    EXPECT_LT(ticksince(start), 400);
    terminal.write(arrived.substr(300));
    EXPECT_TRUE(serialreadblocking(0, std::span(back).subspan(300)));
    EXPECT_EQ(back, bytes);
}

// While the receive ring is full, the bytes still waiting on the line stay there: the serving thread rests until the
// game reads, instead of spinning on a line that it cannot read from, and nothing is lost.
TEST_F(SerialPorts, RestsWhileAFullReceiveRingWaitsToBeRead) {
    ASSERT_TRUE(serialopen(0));
    ASSERT_TRUE(serialset(0, kGameSerialLine));
    const std::string sent(kSerialRingBytes + 88, 'r');
    terminal.write(sent);
    ASSERT_TRUE(eventually([] { return serialreceivecount(0) == kSerialRingBytes; }));
    const std::clock_t before = std::clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC, 100.0) << "ms of processor time";
    Bytes back(sent.size());
    EXPECT_TRUE(serialreadblocking(0, std::span(back).first(kSerialRingBytes)));
    EXPECT_TRUE(serialreadblocking(0, std::span(back).subspan(kSerialRingBytes)));
    EXPECT_EQ(asText(back), sent);
}

// While the line takes no more, what is left stays in the transmit ring: the serving thread rests until the line
// has room again, instead of spinning on it, and every byte arrives in order once the far end reads.
TEST_F(SerialPorts, RestsWhileALineThatTakesNoMoreHoldsTheTransmitRing) {
    const Watchdog watchdog(std::chrono::seconds(20));
    ASSERT_TRUE(serialopen(0));
    ASSERT_TRUE(serialset(0, kGameSerialLine));
    constexpr int32_t kFullTicks = 20;  // of a ring with no room, for the line to count as taking no more
    std::string sent;
    for (bool taken = true; taken;) {
        Bytes chunk(kSerialRingBytes);
        for (size_t at = 0; at < chunk.size(); ++at) chunk[at] = static_cast<uint8_t>('a' + (sent.size() + at) % 26);
        taken = serialwriteall(0, chunk);
        for (int32_t tick = 0; !taken && tick < kFullTicks; ++tick) {
            delayticks(1);
            taken = serialwriteall(0, chunk);
        }
        if (taken) sent += asText(chunk);
    }
    ASSERT_GT(serialtransmitcount(0), 0u);
    const std::clock_t before = std::clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_LT(1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC, 100.0) << "ms of processor time";
    std::string arrived;
    EXPECT_TRUE(eventually([&] { return (arrived += terminal.read()).size() >= sent.size(); }, 3000));
    EXPECT_EQ(arrived, sent);
}

// An open port's empty rings have 512 bytes of room to send, and a write of all 512 fits; a port that is not open has
// none, nothing in them to purge, and no bytes to wait for.
TEST_F(SerialPorts, OnlyAnOpenPortHasRoomToSend) {
    for (const int32_t port : {-1, 0, 15, 16}) {
        SCOPED_TRACE(port);
        serialpurgereceive(port);
        serialpurgetransmit(port);
        EXPECT_EQ(serialtransmitspace(port), 0u);
        EXPECT_EQ(serialtransmitcount(port), 0u);
        EXPECT_EQ(serialreceivecount(port), 0u);
        Bytes one(1);
        EXPECT_FALSE(serialreadblocking(port, one));
    }
    ASSERT_TRUE(serialopen(0));
    EXPECT_EQ(serialtransmitspace(0), kSerialRingBytes);
    EXPECT_TRUE(serialwriteall(0, Bytes(kSerialRingBytes, 'x'))) << "exactly the room there is";
    serialclose(0);
    EXPECT_EQ(serialtransmitspace(0), 0u);
}

// No wait takes more than a ring holds: it is reported, and nothing is read.
TEST_F(SerialPorts, RefusesToWaitForMoreThanTheRingHolds) {
    ASSERT_TRUE(serialopen(0));
    Bytes tooMany(kSerialRingBytes + 1);
    RecordedReports reports;
    EXPECT_EQ(waitserialin(0, tooMany, 1), 0u);
    EXPECT_TRUE(reports.take("READING MORE THAN 512 BYTES AT ONCE IS NOT SUPPORTED"));
    EXPECT_FALSE(serialreadblocking(0, tooMany));
    EXPECT_TRUE(reports.take("READING MORE THAN 512 BYTES AT ONCE IS NOT SUPPORTED"));
}

}  // namespace
