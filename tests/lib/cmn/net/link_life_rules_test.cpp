// A packet connection's life: what an open refuses, how it waits for the peer and gives up, the activity count that a
// silent peer runs down and every sound frame reloads, and what the time-out query decides.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_console.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/packet_link.h"
#include "lib/cmn/net/reliable_packets.h"
#include "lib/cmn/net/trace_ring.h"
#include "lib/cmn/net/unreliable_packets.h"
#include "tests/lib/cmn/net/memory_line.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr int32_t kInactivity = 1500;          // as the game sets it
constexpr int32_t kWhileOpening = 1000000000;  // the activity of a connection waiting for its peer

const ConnectionTypeOps* const kBothTypes[] = {&kReliableConnection, &kUnreliableConnection};
const char* typeName(const ConnectionTypeOps* type) {
    return type == &kReliableConnection ? "reliable" : "unreliable";
}

// What the connections' callbacks saw.
// The callbacks run on the library's threads, with the network lock held.
std::atomic<int32_t> statusCalls = 0;
std::atomic<int32_t> timeoutQueries = 0;
std::atomic<int32_t> timeoutAnswer = 0;
std::atomic<int32_t> activitySeenOpening = 0;
std::vector<std::vector<uint8_t>> delivered;  // under the network lock

void noteStatus(Connection&) {
    ++statusCalls;
}
int32_t answerTimeout(Connection&) {
    ++timeoutQueries;
    return timeoutAnswer;
}
bool take(Connection&, std::span<const uint8_t> packet) {
    delivered.emplace_back(packet.begin(), packet.end());
    return true;
}
// Runs the system tasks until the condition holds; false after that many ticks.
bool eventually(bool (*condition)(), int32_t ticks) {
    for (const int32_t start = getticks(); !condition(); dosystemtasks()) {
        if (ticksince(start) > ticks) {
            return false;
        }
    }
    return true;
}

// Runs the system tasks for that many ticks.
void waitTicks(int32_t ticks) {
    for (const int32_t start = getticks(); ticksince(start) < ticks;) {
        dosystemtasks();
    }
}

// The abort check is asked without the network lock, while the timer thread counts the activity down under it.
bool giveUp(Connection& connection) {
    const ScopedLock hold(networklock);
    activitySeenOpening = connection.activity;
    return true;
}

class LinkLife : public testing::Test {
protected:
    LinkLife() {
        statusCalls = 0;
        timeoutQueries = 0;
        timeoutAnswer = 0;
        activitySeenOpening = 0;
        delivered.clear();
        networksettings.inactivityTicks = kInactivity;
        networksettings.packetTraceLevel = 2;
        library.startTimer();
        joinEnds(nearEnd, farEnd);
        for (Connection* each : {&near, &far}) {
            each->callbacks = {.statusHandler = noteStatus, .timeoutQuery = answerTimeout, .receiveHandler = take};
        }
        near.owner = &nearEnd;
        far.owner = &farEnd;
        EXPECT_TRUE(initcapture(4000, kMemLow));
    }
    ~LinkLife() override {
        CONN_close(near);
        CONN_close(far);
        networksettings.packetTraceLevel = 0;
        // The ring lives in the library's memory, which goes with this test: the next test would record into it.
        dumpcapture("trace.txt");
    }

    // The names recorded in the trace since the test began.
    std::string trace() {
        const std::string path = "trace.txt";
        EXPECT_TRUE(dumpcapture(path));
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(initcapture(4000, kMemLow));
        return text.str();
    }

    StartedLibrary library;
    MemoryLineEnd nearEnd;
    MemoryLineEnd farEnd;
    Connection near{};
    Connection far{};
};

// --- What an open refuses --------------------------------------------------------------------------------------------

// A line driver whose frames are limited.
PacketDriverOps lineWithFramesOf(size_t largest) {
    PacketDriverOps driver = kMemoryLine;
    driver.largestFrame = largest;
    return driver;
}

TEST_F(LinkLife, AnOpenReportsArgumentsNoConnectionCanHave) {
    constexpr size_t kTokens = 8;
    struct Case {
        const char* name;
        const ConnectionTypeOps* type;
        size_t packetSize;
        int32_t window;
        size_t largestFrame;  // 0: no limit
        const char* report;   // null: the open goes on to wait for the peer
    } const kCases[] = {
        {"the largest packet", &kReliableConnection, 250, 4, 0, nullptr},
        {"a byte beyond it", &kReliableConnection, 251, 4, 0, "MAXIMUM SUPPORTED PACKET SIZE IS 250."},
        {"unreliable, a byte beyond it", &kUnreliableConnection, 251, 0, 0, "MAXIMUM SUPPORTED PACKET SIZE IS 250."},
        {"the smallest window", &kReliableConnection, 100, 2, 0, nullptr},
        {"a window too small", &kReliableConnection, 100, 1, 0, "openpacketconnection - INVALID wndsize (1)."},
        {"the largest window", &kReliableConnection, 100, 7, 0, nullptr},
        {"a window too large", &kReliableConnection, 100, 8, 0, "openpacketconnection - INVALID wndsize (8)."},
        {"unreliable takes any window", &kUnreliableConnection, 100, 9, 0, nullptr},
        // A frame is the packet and 6 bytes (reliable) or 4 (unreliable), and the 8 bytes of the two ends' tokens that
        // every frame carries, so that a stranger who has not seen the traffic cannot speak as the peer.
        {"reliable frames that just fit", &kReliableConnection, 100, 4, 100 + 6 + kTokens, nullptr},
        {"reliable frames a byte short", &kReliableConnection, 100, 4, 100 + 6 + kTokens - 1,
         "PACKETSIZE IS GREATER THAN TRANSPORT LAYER`S MAXIMUM"},
        {"unreliable frames that just fit", &kUnreliableConnection, 100, 0, 100 + 4 + kTokens, nullptr},
        {"unreliable frames a byte short", &kUnreliableConnection, 100, 0, 100 + 4 + kTokens - 1,
         "PACKETSIZE IS GREATER THAN TRANSPORT LAYER`S MAXIMUM"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        const PacketDriverOps driver = lineWithFramesOf(c.largestFrame);
        Connection lone{.callbacks = {.abortCheck = giveUp}, .owner = &nearEnd};
        activitySeenOpening = 0;
        EXPECT_FALSE(CONN_open(lone, *c.type, driver, c.packetSize, c.window));
        if (c.report != nullptr) {
            EXPECT_TRUE(reports.contains(c.report));
        } else {
            EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
            // A processing pass or two may have counted it down already.
            EXPECT_LE(activitySeenOpening, kWhileOpening) << "it waited for the peer";
            EXPECT_GE(activitySeenOpening, kWhileOpening - 5) << "it waited for the peer";
        }
        CONN_close(lone);
    }
}

TEST_F(LinkLife, AnOpenWithoutAnInactivityTimeIsReported) {
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        networksettings.inactivityTicks = 0;
        RecordedReports reports;
        Connection lone{.callbacks = {.abortCheck = giveUp}, .owner = &nearEnd};
        EXPECT_FALSE(CONN_open(lone, *type, kMemoryLine, 100, 4));
        EXPECT_TRUE(reports.contains("packetlayer_timeout - MUST BE NONZERO"));
        CONN_close(lone);
        networksettings.inactivityTicks = kInactivity;
    }
}

TEST_F(LinkLife, AnOpenOnAnActiveConnectionIsReported) {
    ASSERT_TRUE(openBothEnds(near, far, kReliableConnection, 4));
    RecordedReports reports;
    EXPECT_FALSE(CONN_open(near, kReliableConnection, kMemoryLine, 100, 4));
    EXPECT_TRUE(reports.contains("openpacketconnection - CALLED WITH AN ACTIVE PKTCONN."));
}

// --- The state an open needs -----------------------------------------------------------------------------------------

// Half = 2^(window - 1): half - 1 send and half - 1 receive buffers and a spare, so 2^window - 1 buffers of one size,
// each a multiple of 4 bytes.
TEST_F(LinkLife, TheReliableStateHasOneBufferMorePerWindowPlace) {
    const size_t two = kReliableConnection.stateSize(2);
    const size_t three = kReliableConnection.stateSize(3);
    const size_t four = kReliableConnection.stateSize(4);
    const size_t seven = kReliableConnection.stateSize(7);
    ASSERT_GT(three, two);
    const size_t buffer = (three - two) / 4;  // 7 buffers against 3
    EXPECT_EQ((three - two) % 4, 0u);
    EXPECT_EQ(buffer % 4, 0u);
    EXPECT_GE(buffer, 6u + 250u) << "a buffer holds a frame of the largest packet";
    EXPECT_EQ(four - three, 8 * buffer);
    EXPECT_EQ(seven - two, (127 - 3) * buffer);
}

TEST_F(LinkLife, TheUnreliableStateDoesNotDependOnTheWindow) {
    EXPECT_GT(kUnreliableConnection.stateSize(0), 0u);
    EXPECT_EQ(kUnreliableConnection.stateSize(0), kUnreliableConnection.stateSize(4));
    EXPECT_EQ(kUnreliableConnection.stateSize(0), kUnreliableConnection.stateSize(7));
}

// --- Waiting for the peer, and giving up -----------------------------------------------------------------------------

TEST_F(LinkLife, AnOpenThatGivesUpClosesTheDriverAndFails) {
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        Connection lone{.callbacks = {.abortCheck = giveUp, .statusHandler = noteStatus}, .owner = &nearEnd};
        const int32_t opensBefore = nearEnd.opens;
        const int32_t closesBefore = nearEnd.closes;
        statusCalls = 0;
        EXPECT_FALSE(CONN_open(lone, *type, kMemoryLine, 100, 4));
        EXPECT_LE(activitySeenOpening, kWhileOpening);
        EXPECT_GE(activitySeenOpening, kWhileOpening - 5);
        EXPECT_EQ(nearEnd.opens, opensBefore + 1);
        EXPECT_EQ(nearEnd.closes, closesBefore + 1);
        EXPECT_EQ(lone.activity, 0);
        EXPECT_EQ(statusCalls, 0) << "the owner hears nothing of an open that failed";
        EXPECT_NE(trace().find("conn aborted"), std::string::npos);
        CONN_close(lone);
    }
}

TEST_F(LinkLife, AnOpenedConnectionStartsWithTheInactivityTime) {
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
        {
            const ScopedLock hold(networklock);
            EXPECT_LE(near.activity, kInactivity);
            EXPECT_GT(near.activity, kInactivity - 20);
        }
        EXPECT_TRUE(CONN_close(near));
        EXPECT_TRUE(CONN_close(far));
    }
}

// --- Activity --------------------------------------------------------------------------------------------------------

TEST_F(LinkLife, ASilentPeerRunsTheActivityDownATickAPass) {
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
        setDeaf(nearEnd, true);
        int32_t before = 0;
        int32_t start = 0;
        {
            const ScopedLock hold(networklock);
            before = near.activity;
            start = getticks();
        }
        waitTicks(50);
        int32_t after = 0;
        int32_t passed = 0;
        {
            const ScopedLock hold(networklock);
            after = near.activity;
            passed = ticksince(start);
        }
        EXPECT_NEAR(before - after, passed, 2);
        setDeaf(nearEnd, false);
        CONN_close(near);
        CONN_close(far);
    }
}

TEST_F(LinkLife, APeerThatSpeaksKeepsTheActivityUp) {
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
        waitTicks(60);
        {
            const ScopedLock hold(networklock);
            // The peer's keep-alives come every time-out 1 ticks (2 by default), each reloading the count.
            EXPECT_GT(near.activity, kInactivity - 10);
        }
        CONN_close(near);
        CONN_close(far);
    }
}

// When the count runs out, the time-out query decides: 0 ends the connection, more ticks keep it.
TEST_F(LinkLife, TheTimeoutQueryEndsOrExtendsASilentConnection) {
    networksettings.inactivityTicks = 20;
    for (const ConnectionTypeOps* type : kBothTypes) {
        for (const int32_t answer : {0, 30}) {
            SCOPED_TRACE(std::string(typeName(type)) + (answer == 0 ? ", ended" : ", extended"));
            timeoutAnswer = answer;
            timeoutQueries = 0;
            statusCalls = 0;
            ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
            setDeaf(nearEnd, true);
            ASSERT_TRUE(eventually([] { return timeoutQueries > 0; }, 200));
            if (answer == 0) {
                EXPECT_TRUE(eventually([] { return statusCalls > 0; }, 20));
                const ScopedLock hold(networklock);
                EXPECT_EQ(near.activity, 0);
            } else {
                // Thirty ticks more before the next question.
                waitTicks(15);
                EXPECT_EQ(timeoutQueries, 1);
                EXPECT_EQ(statusCalls, 0);
                EXPECT_TRUE(eventually([] { return timeoutQueries > 1; }, 60));
            }
            setDeaf(nearEnd, false);
            CONN_close(near);
            CONN_close(far);
        }
    }
}

TEST_F(LinkLife, AFailedPollEndsTheConnection) {
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        statusCalls = 0;
        ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
        {
            const ScopedLock hold(networklock);
            nearEnd.up = false;
        }
        EXPECT_TRUE(eventually([] { return statusCalls > 0; }, 50));
        {
            const ScopedLock hold(networklock);
            EXPECT_EQ(near.activity, 0);
            nearEnd.up = true;
        }
        EXPECT_NE(trace().find("failedconn"), std::string::npos);
        CONN_close(near);
        CONN_close(far);
    }
}

// --- Sending ---------------------------------------------------------------------------------------------------------

// A packet size below 6 is raised to 6, for both types (reading: the unreliable open takes the reliable one's first
// steps, this one among them).
TEST_F(LinkLife, APacketSizeBelowSixIsRaisedToSixAndALongerPacketIsReported) {
    const struct {
        size_t asked;
        size_t packetSize;
    } kSizes[] = {{kMaxPacketBytes, kMaxPacketBytes}, {7, 7}, {6, 6}, {5, 6}, {1, 6}};
    for (const ConnectionTypeOps* type : kBothTypes) {
        for (const auto& size : kSizes) {
            SCOPED_TRACE(testing::Message() << typeName(type) << ", asked for " << size.asked);
            ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow, size.asked));
            ASSERT_NE(near.state, nullptr);
            const size_t packetSize = size.packetSize;
            EXPECT_EQ(near.state->packetSize, packetSize);
            RecordedReports reports;
            const std::vector<uint8_t> fits(packetSize, 0x11);
            EXPECT_TRUE(CONN_send(near, fits));
            EXPECT_TRUE(reports.empty());
            const std::vector<uint8_t> tooLong(packetSize + 1, 0x22);
            EXPECT_FALSE(CONN_send(near, tooLong));
            EXPECT_TRUE(reports.contains("sendpacket - TOO MUCH DATA TO FIT INTO ONE PACKET."));
            CONN_close(near);
            CONN_close(far);
        }
    }
}

TEST_F(LinkLife, NothingIsSentOnAConnectionThatIsNotActive) {
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
        CONN_close(near);
        clearWritten(nearEnd);
        EXPECT_FALSE(CONN_send(near, std::vector<uint8_t>{1, 2, 3}));
        EXPECT_FALSE(CONN_cansend(near));
        EXPECT_TRUE(writtenBy(nearEnd).empty());
        CONN_close(far);
    }
}

// The types' own send, which the filters reach only while a connection is active, refuses one that is not: a
// connection whose count is down to its last tick still sends. Our reading: the filtered send's check is made again
// in the types, so that a shut connection puts nothing on the line whichever way a packet reaches its type.
TEST_F(LinkLife, TheTypesOwnSendTakesOnlyAnActiveConnection) {
    const std::vector<uint8_t> packet = {1, 2, 3};
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
        {
            const ScopedLock hold(networklock);
            const int32_t activity = near.activity;
            for (const int32_t left : {0, 1}) {
                SCOPED_TRACE(left);
                clearWritten(nearEnd);
                near.activity = left;
                EXPECT_EQ(type->send(near, packet, 0), left != 0);
                EXPECT_EQ(writtenBy(nearEnd).empty(), left == 0);
            }
            near.activity = activity;
        }
        CONN_close(near);
        CONN_close(far);
    }
}

bool debugScreenShows(std::string_view fragment) {
    std::string page;
    for (const MonoCell& cell : monopage()) page += static_cast<char>(cell.character == 0 ? ' ' : cell.character);
    return page.find(fragment) != std::string::npos;
}

// Closing speaks on the debug screen only of a connection that is active and yet missing from the open list.
TEST_F(LinkLife, CloseSpeaksOnlyOfAnActiveConnectionMissingFromTheList) {
    enum class Before { Nothing, ShutDownByItself, TakenOffTheList };
    struct Case {
        const char* name;
        Before before;
        bool speaks;
    } const kCases[] = {
        {"an open connection", Before::Nothing, false},
        {"one that shut down by itself", Before::ShutDownByItself, false},
        {"an active one missing from the open list", Before::TakenOffTheList, true},
    };
    for (const ConnectionTypeOps* type : kBothTypes) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(typeName(type)) + ", " + c.name);
            statusCalls = 0;
            ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
            if (c.before == Before::ShutDownByItself) {
                {
                    const ScopedLock hold(networklock);
                    nearEnd.up = false;
                }
                EXPECT_TRUE(eventually([] { return statusCalls > 0; }, 50));
                const ScopedLock hold(networklock);
                nearEnd.up = true;
            } else if (c.before == Before::TakenOffTheList) {
                const ScopedLock hold(networklock);
                EXPECT_TRUE(CONN_listshutdown(near));
            }
            monoclear();
            EXPECT_TRUE(CONN_close(near));
            EXPECT_EQ(debugScreenShows("closepacketconnection - DID NOT FIND ACTIVE PKTCONN IN CONN LIST."), c.speaks);
            CONN_close(far);
        }
    }
}

TEST_F(LinkLife, ASoundFrameDeliversItsPayloadAndAKeepAliveNothing) {
    for (const ConnectionTypeOps* type : kBothTypes) {
        SCOPED_TRACE(typeName(type));
        {
            const ScopedLock hold(networklock);
            delivered.clear();
        }
        ASSERT_TRUE(openBothEnds(near, far, *type, type == &kReliableConnection ? 4 : kNoPacketWindow));
        waitTicks(20);  // keep-alives both ways
        {
            const ScopedLock hold(networklock);
            EXPECT_TRUE(delivered.empty());
        }
        const std::vector<uint8_t> packet = {'K', 'I', 'C', 'K'};
        ASSERT_TRUE(CONN_send(far, packet));
        EXPECT_TRUE(eventually(
            [] {
                const ScopedLock hold(networklock);
                return !delivered.empty();
            },
            50));
        {
            const ScopedLock hold(networklock);
            ASSERT_EQ(delivered.size(), 1u);
            EXPECT_EQ(delivered[0], packet);
        }
        CONN_close(near);
        CONN_close(far);
    }
}

}  // namespace
