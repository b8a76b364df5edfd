// The connection layer between two ends of a line in memory: default time-outs, sends in pieces, and the order in
// which filter layers see what passes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/filter_layers.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/reliable_packets.h"
#include "tests/lib/cmn/net/memory_line.h"
#include "tests/support/started_library.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct End {
    MemoryLineEnd line;
    Connection connection;
    std::vector<Bytes> got;
};

std::array<End, 2> ends;
std::vector<std::string> passes;  // which filter saw a packet, in order

bool takePacket(Connection& connection, std::span<const uint8_t> packet) {
    End& end = &connection == &ends[0].connection ? ends[0] : ends[1];
    end.got.emplace_back(packet.begin(), packet.end());
    passes.push_back("owner");
    return true;
}

bool filterSend(Connection& connection, const FilterLayer& layer, std::span<const GatherPiece> pieces) {
    passes.push_back(std::string("send ") + static_cast<const char*>(layer.user));
    return CONN_passdown(connection, layer, pieces);
}

bool filterReceive(Connection& connection, const FilterLayer& layer, std::span<const uint8_t> packet) {
    passes.push_back(std::string("receive ") + static_cast<const char*>(layer.user));
    return CONN_passup(connection, layer, packet);
}

bool waitFor(const std::function<bool()>& condition, int32_t ticks) {
    for (int32_t start = getticks(); ticksince(start) < ticks; dosystemtasks()) {
        ScopedLock hold(networklock);
        if (condition()) return true;
    }
    ScopedLock hold(networklock);
    return condition();
}

class ConnectionLine : public ::testing::Test {
protected:
    void SetUp() override {
        library_.startTimer();
        networksettings.inactivityTicks = 1500;
        passes.clear();
        for (End& end : ends) {
            end = End{};
            end.connection.owner = &end.line;
            end.connection.callbacks.receiveHandler = takePacket;
        }
        joinEnds(ends[0].line, ends[1].line);
    }
    void TearDown() override {
        for (End& end : ends)
            if (end.connection.state) CONN_close(end.connection);
    }

    void open(ConnectionTimeouts near) {
        ends[0].connection.timeouts = near;
        ends[1].connection.timeouts = {2, 4, 6};
        ASSERT_TRUE(openBothEnds(ends[0].connection, ends[1].connection, kReliableConnection, 4));
    }

    StartedLibrary library_;
};

TEST_F(ConnectionLine, ZeroTimeoutsBecomeTwoFourAndSixTicks) {
    struct Row {
        ConnectionTimeouts given;
        ConnectionTimeouts opened;
    };
    // One case a process: the rows are opened in turn on fresh ends.
    for (Row row : {Row{{0, 0, 0}, {2, 4, 6}}, Row{{5, 0, 0}, {5, 4, 6}}, Row{{0, 9, 11}, {2, 9, 11}}}) {
        SetUp();
        open(row.given);
        EXPECT_EQ(ends[0].connection.timeouts.keepAlive, row.opened.keepAlive);
        EXPECT_EQ(ends[0].connection.timeouts.repeatNak, row.opened.repeatNak);
        EXPECT_EQ(ends[0].connection.timeouts.resend, row.opened.resend);
        TearDown();
    }
}

TEST_F(ConnectionLine, PiecesReachThePeerAsOnePacket) {
    open({2, 4, 6});
    Bytes a = {1, 2, 3, 4, 5}, b = {6, 7, 8, 9, 10, 11}, c = {12, 13, 14, 15, 16, 17, 18};
    std::array<GatherPiece, 3> pieces = {GatherPiece{a}, GatherPiece{b}, GatherPiece{c}};
    EXPECT_TRUE(CONN_filtersend(ends[0].connection, pieces));
    ASSERT_TRUE(waitFor([] { return !ends[1].got.empty(); }, 200));
    Bytes joined = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    EXPECT_EQ(ends[1].got, std::vector<Bytes>{joined});
}

TEST_F(ConnectionLine, FilterInstalledLastIsNearestTheWire) {
    open({2, 4, 6});
    static const char* kFirst = "first";
    static const char* kLast = "last";
    {
        ScopedLock hold(networklock);
        ASSERT_TRUE(CONN_installfilter(ends[0].connection, filterSend, filterReceive, const_cast<char*>(kFirst)));
        ASSERT_TRUE(CONN_installfilter(ends[0].connection, filterSend, filterReceive, const_cast<char*>(kLast)));
        ASSERT_TRUE(CONN_installfilter(ends[1].connection, filterSend, filterReceive, const_cast<char*>(kFirst)));
        ASSERT_TRUE(CONN_installfilter(ends[1].connection, filterSend, filterReceive, const_cast<char*>(kLast)));
    }
    Bytes packet = {42};
    {
        ScopedLock hold(networklock);
        EXPECT_TRUE(CONN_send(ends[0].connection, packet));
    }
    ASSERT_TRUE(waitFor([] { return !ends[1].got.empty(); }, 200));
    ScopedLock hold(networklock);
    EXPECT_EQ(passes, (std::vector<std::string>{"send first", "send last", "receive last", "receive first", "owner"}));
}

// Only a connection with a type's state has anything to close; closing one without is no success.
TEST_F(ConnectionLine, ConnectionThatIsNotOpenCannotSendNorClose) {
    Bytes packet = {1};
    EXPECT_FALSE(CONN_cansend(ends[0].connection));
    EXPECT_FALSE(CONN_send(ends[0].connection, packet));
    EXPECT_FALSE(CONN_close(ends[0].connection));
    open({2, 4, 6});
    EXPECT_TRUE(CONN_cansend(ends[0].connection));
    EXPECT_TRUE(CONN_close(ends[0].connection));
    EXPECT_FALSE(CONN_cansend(ends[0].connection));
    EXPECT_FALSE(CONN_send(ends[0].connection, packet));
    EXPECT_FALSE(CONN_close(ends[0].connection)) << "closed already";
}

// The processing of connections stops only with the last of them: the one left open still counts down its activity.
TEST_F(ConnectionLine, ClosingOneOfTwoLeavesTheOtherProcessed) {
    open({2, 4, 6});
    setDeaf(ends[0].line, true);  // the far end's goodbye must not shut this end down
    ASSERT_TRUE(CONN_close(ends[1].connection));
    int32_t before = 0;
    {
        ScopedLock hold(networklock);
        before = ends[0].connection.activity;
    }
    ASSERT_GT(before, 0);
    EXPECT_TRUE(waitFor([before] { return ends[0].connection.activity < before - 5; }, 100));
}

// What the connection's type is handed by a send of pieces, in place of a real type.
struct TypeSend {
    Bytes packet;
    uint8_t flags = 0;
};
TypeSend typeSend;

bool recordTypeSend(Connection&, std::span<const uint8_t> packet, uint8_t flags) {
    typeSend = {Bytes(packet.begin(), packet.end()), flags};
    return true;
}

// Below the filters a single piece reaches the type as it is, and several are joined with their flags ORed together.
TEST(PiecesToTheType, CarryTheirOwnFlagsAndNoOthers) {
    const ConnectionTypeOps recordingType{.code = ConnectionTypeCode::Reliable, .send = recordTypeSend};
    const Bytes a = {1, 2}, b = {3};
    const struct {
        const char* name;
        std::vector<GatherPiece> pieces;
        uint8_t flags;
    } kCases[] = {
        {"one piece without flags", {GatherPiece{a}}, 0},
        {"one unsequenced piece", {GatherPiece{a, kSendUnsequenced}}, kSendUnsequenced},
        {"two pieces without flags", {GatherPiece{a}, GatherPiece{b}}, 0},
        {"the second of two unsequenced", {GatherPiece{a}, GatherPiece{b, kSendUnsequenced}}, kSendUnsequenced},
    };
    StartedLibrary library;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Connection connection{.type = &recordingType, .activity = 1};
        typeSend = {};
        ASSERT_TRUE(CONN_filtersend(connection, c.pieces));
        EXPECT_EQ(typeSend.packet, c.pieces.size() == 1 ? a : (Bytes{1, 2, 3}));
        EXPECT_EQ(typeSend.flags, c.flags);
    }
}

// A deadline of no ticks has passed at once, one of n ticks only once n ticks have gone, and without a timer every
// deadline has passed. A pause that nobody cuts short reports that it waited.
TEST(NetworkWaits, DeadlinesPassOnTheirTickAndPausesReportTheirEnd) {
    StartedLibrary library;
    const TickDeadline withoutTimer(50);
    EXPECT_TRUE(withoutTimer.passed()) << "no timer runs";
    library.startTimer();
    holdtimerhandlers();  // no tick counts while the two deadlines are read
    const TickDeadline now(0), next(1);
    EXPECT_TRUE(now.passed());
    EXPECT_FALSE(next.passed());
    releasetimerhandlers();
    const int32_t start = getticks();
    EXPECT_TRUE(netPause(2));
    EXPECT_GE(ticksince(start), 2);
    EXPECT_TRUE(next.passed());
}

}  // namespace
