// The reliable and the unreliable connection type between two ends of a line in memory: windows, sequence numbers,
// NAKs, resends, time-outs, the close message, and the frames that are never acted on.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/packet_link.h"
#include "lib/cmn/net/reliable_packets.h"
#include "lib/cmn/net/trace_ring.h"
#include "lib/cmn/net/unreliable_packets.h"
#include "tests/lib/cmn/net/memory_line.h"
#include "tests/support/started_library.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Offsets of a reliable frame that the line carries: start, length, sequence code, acknowledgement, then the two
// tokens and the CRC, then the payload.
constexpr size_t kLengthAt = 1;
constexpr size_t kCodeAt = 2;
constexpr size_t kAckAt = 3;
constexpr uint8_t kUnsequenced = 252;
constexpr uint8_t kAckOnly = 251;
constexpr uint8_t kCloseCode = 255;

struct Side {
    MemoryLineEnd line;
    Connection connection;
    std::vector<Bytes> got;
    int32_t statusCalls = 0;
    int32_t timeoutQueries = 0;
    std::vector<int32_t> timeoutAnswers;  // one a query, then 0
    std::vector<int32_t> activityAsked;   // the activity count at each query
    int32_t refusals = 0;                 // packets to refuse before taking them
};

std::array<Side, 2> sides;

Side& sideOf(Connection& connection) {
    return &connection == &sides[0].connection ? sides[0] : sides[1];
}

bool takePacket(Connection& connection, std::span<const uint8_t> packet) {
    Side& side = sideOf(connection);
    if (side.refusals > 0) {
        --side.refusals;
        return false;
    }
    side.got.emplace_back(packet.begin(), packet.end());
    return true;
}

void noteStatus(Connection& connection) {
    ++sideOf(connection).statusCalls;
}

int32_t answerTimeout(Connection& connection) {
    Side& side = sideOf(connection);
    int32_t answer = side.timeoutQueries < static_cast<int32_t>(side.timeoutAnswers.size())
                         ? side.timeoutAnswers[static_cast<size_t>(side.timeoutQueries)]
                         : 0;
    ++side.timeoutQueries;
    side.activityAsked.push_back(connection.activity);
    return answer;
}

template <typename T>
T underLock(const std::function<T()>& read) {
    ScopedLock hold(networklock);
    return read();
}

bool waitFor(const std::function<bool()>& condition, int32_t ticks) {
    int32_t start = getticks();
    while (ticksince(start) < ticks) {
        if (underLock<bool>(condition)) return true;
        dosystemtasks();
    }
    return underLock<bool>(condition);
}

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

class PacketLine : public ::testing::Test {
protected:
    void SetUp() override {
        library_.startTimer();
        networksettings.inactivityTicks = inactivity_;
        for (Side& side : sides) {
            side = Side{};
            side.connection.owner = &side.line;
            side.connection.callbacks.receiveHandler = takePacket;
            side.connection.callbacks.statusHandler = noteStatus;
            side.connection.callbacks.timeoutQuery = answerTimeout;
        }
        joinEnds(sides[0].line, sides[1].line);
    }

    void TearDown() override {
        for (Side& side : sides)
            if (side.connection.state) CONN_close(side.connection);
    }

    // Both ends open together: each waits for the other's first frame.
    void open(const ConnectionTypeOps& type, int32_t windowExponent, ConnectionTimeouts near,
              ConnectionTimeouts far = {2, 4, 6}) {
        sides[0].connection.timeouts = near;
        sides[1].connection.timeouts = far;
        ASSERT_TRUE(openBothEnds(sides[0].connection, sides[1].connection, type, windowExponent));
        // Each end has heard the other name its token.
        ASSERT_TRUE(waitFor(
            [] { return sides[0].connection.state->peerProven && sides[1].connection.state->peerProven; }, 100));
    }

    // The far end's own frame, with both tokens right, as the near end must take it.
    Bytes farFrame(uint8_t length, std::array<uint8_t, 2> fields, Bytes payload) {
        FrameBuffer buffer{};
        ScopedLock hold(networklock);
        PacketFrame frame{.length = length, .fields = fields, .payload = payload};
        auto bytes = buildLinkFrame(*sides[1].connection.state, frame, buffer);
        return {bytes.begin(), bytes.end()};
    }

    static std::vector<Bytes> dataFrames(const MemoryLineEnd& end, uint8_t code) {
        std::vector<Bytes> found;
        for (const Bytes& frame : writtenBy(end))
            if (frame.size() > kCodeAt && frame[kLengthAt] != 0 && frame[kCodeAt] == code) found.push_back(frame);
        return found;
    }

    static int32_t controlFrames(const MemoryLineEnd& end, uint8_t code) {
        int32_t count = 0;
        for (const Bytes& frame : writtenBy(end))
            if (frame.size() > kCodeAt && frame[kLengthAt] == 0 && frame[kCodeAt] == code) ++count;
        return count;
    }

    StartedLibrary library_;
    int32_t inactivity_ = 1500;
};

// --- the window ---

struct WindowRow {
    const char* name;
    int32_t exponent;
    int32_t sendBuffers;  // half the window less one
};

class ReliableWindow : public PacketLine, public ::testing::WithParamInterface<WindowRow> {};

TEST_P(ReliableWindow, UnacknowledgedPacketsBeyondTheSendBuffersAreRefused) {
    open(kReliableConnection, GetParam().exponent, {2, 4, 1000});
    setDeaf(sides[1].line, true);  // nothing reaches the far end, so nothing is acknowledged
    for (int32_t i = 0; i < GetParam().sendBuffers; ++i) {
        uint8_t byte = static_cast<uint8_t>(i);
        EXPECT_TRUE(CONN_send(sides[0].connection, std::span(&byte, 1))) << "packet " << i + 1;
    }
    uint8_t byte = 99;
    EXPECT_FALSE(CONN_send(sides[0].connection, std::span(&byte, 1))) << "no free send buffer";
    EXPECT_FALSE(CONN_cansend(sides[0].connection));
}

INSTANTIATE_TEST_SUITE_P(Rows, ReliableWindow,
                         ::testing::Values(WindowRow{"SmallestWindowHasOneBuffer", 2, 1},
                                           WindowRow{"WindowOfEightHasThree", 3, 3},
                                           WindowRow{"GameWindowHasSeven", 4, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- order, loss and wrapping ---

TEST_F(PacketLine, ReliableLostFrameIsAskedForAndEverythingArrivesInOrder) {
    open(kReliableConnection, 4, {2, 4, 30}, {2, 1, 30});
    setDeaf(sides[1].line, true);
    Bytes first = bytesOf("first");
    ASSERT_TRUE(CONN_send(sides[0].connection, first));
    setDeaf(sides[1].line, false);
    Bytes second = bytesOf("second"), third = bytesOf("third");
    ASSERT_TRUE(CONN_send(sides[0].connection, second));
    ASSERT_TRUE(CONN_send(sides[0].connection, third));
    ASSERT_TRUE(waitFor([] { return sides[1].got.size() >= 3; }, 600));
    EXPECT_EQ(sides[1].got, (std::vector<Bytes>{first, second, third})) << "held back until the gap was filled";
    EXPECT_GE(controlFrames(sides[1].line, 1), 1) << "the far end reported the gap with a NAK for sequence 1";
}

TEST_F(PacketLine, ReliableSequenceNumbersTravelModulo128AndStayInOrderPastTheWrap) {
    open(kReliableConnection, 4, {2, 4, 20});
    constexpr int32_t kPackets = 131;
    for (int32_t i = 0; i < kPackets; ++i) {
        ASSERT_TRUE(waitFor([] { return CONN_cansend(sides[0].connection); }, 500)) << "packet " << i + 1;
        std::array<uint8_t, 2> packet = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
        ASSERT_TRUE(CONN_send(sides[0].connection, packet));
    }
    ASSERT_TRUE(waitFor([] { return sides[1].got.size() >= kPackets; }, 1500));
    for (int32_t i = 0; i < kPackets; ++i)
        EXPECT_EQ(sides[1].got[static_cast<size_t>(i)], (Bytes{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)}));
    // Packet n (from 1) is sequence n: 127 stays 127, 128 travels as 0, 129 as 1.
    struct Row {
        int32_t packet;
        uint8_t code;
    };
    for (Row row : {Row{127, 127}, Row{128, 0}, Row{129, 1}, Row{131, 3}}) {
        bool seen = false;
        for (const Bytes& frame : writtenBy(sides[0].line)) {
            if (frame[kLengthAt] != 2) continue;
            size_t payloadAt = frame.size() - 2;
            if (frame[payloadAt] == static_cast<uint8_t>(row.packet - 1) &&
                frame[payloadAt + 1] == static_cast<uint8_t>((row.packet - 1) >> 8)) {
                EXPECT_EQ(frame[kCodeAt], row.code) << "packet " << row.packet;
                seen = true;
            }
        }
        EXPECT_TRUE(seen) << "packet " << row.packet;
    }
}

// Data whose code has the top bit set carries no sequence, even where its low bits would name one inside the window:
// with 125 next to deliver, codes 128 and 131 would read as sequences 128 and 131.
TEST_F(PacketLine, ReliableDataWithTheTopBitSetIsIgnoredAlsoBesideTheWrap) {
    open(kReliableConnection, 4, {2, 4, 20}, {2, 4, 20});
    const auto packetOf = [](int32_t n) { return Bytes{static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)}; };
    const auto farSends = [&](int32_t from, int32_t to) {
        for (int32_t n = from; n <= to; ++n) {
            ASSERT_TRUE(waitFor([] { return CONN_cansend(sides[1].connection); }, 500)) << "packet " << n;
            ASSERT_TRUE(CONN_send(sides[1].connection, packetOf(n)));
        }
    };
    farSends(1, 124);
    ASSERT_TRUE(waitFor([] { return sides[0].got.size() >= 124; }, 1500));
    for (const uint8_t code : std::array<uint8_t, 5>{128, 131, 200, kAckOnly, kCloseCode}) {
        feedEnd(sides[0].line, farFrame(6, {code, 0}, bytesOf("spoilt")));
    }
    farSends(125, 131);
    ASSERT_TRUE(waitFor([] { return sides[0].got.size() >= 131; }, 500));
    delayticks(5);
    std::vector<Bytes> expected;
    for (int32_t n = 1; n <= 131; ++n) expected.push_back(packetOf(n));
    EXPECT_EQ(underLock<std::vector<Bytes>>([] { return sides[0].got; }), expected);
    EXPECT_GT(sides[0].connection.activity, 0) << "data coded as the close message is not one";
}

TEST_F(PacketLine, ReliableRefusedPacketIsOfferedAgainAndNotOvertaken) {
    open(kReliableConnection, 4, {2, 4, 20});
    {
        ScopedLock hold(networklock);
        sides[1].refusals = 1;
    }
    Bytes one = bytesOf("one"), two = bytesOf("two");
    ASSERT_TRUE(CONN_send(sides[0].connection, one));
    ASSERT_TRUE(CONN_send(sides[0].connection, two));
    ASSERT_TRUE(waitFor([] { return sides[1].got.size() >= 2; }, 500));
    EXPECT_EQ(sides[1].got, (std::vector<Bytes>{one, two}));
}

// --- NAKs of fresh and of older frames ---

struct NakRow {
    const char* name;
    int32_t ticksBeforeNak;
    size_t copiesSoon;  // of sequence 1 on the line, some ticks after the NAK and well before the resend is due
};

class ReliableNak : public PacketLine, public ::testing::WithParamInterface<NakRow> {};

TEST_P(ReliableNak, NakIsHonouredOnlyOnceHalfTheResendTimeHasPassed) {
    constexpr int32_t kResend = 80;  // a NAK is taken once the frame's timer is below 80 / 2 + 1
    open(kReliableConnection, 4, {2, 4, kResend});
    setDeaf(sides[1].line, true);
    clearWritten(sides[0].line);
    int32_t sentAt = getticks();
    ASSERT_TRUE(CONN_send(sides[0].connection, bytesOf("x")));
    delayticks(GetParam().ticksBeforeNak);
    feedEnd(sides[0].line, farFrame(0, {1, 0}, {}));
    delayticks(10);
    ASSERT_LT(ticksince(sentAt), kResend - 10) << "the timed resend would blur the rows";
    EXPECT_EQ(dataFrames(sides[0].line, 1).size(), GetParam().copiesSoon);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReliableNak,
                         ::testing::Values(NakRow{"NakForAFrameJustSentIsIgnored", 1, 1},
                                           NakRow{"NakShortOfHalfTheResendTimeIsIgnored", 35, 1},
                                           NakRow{"NakPastHalfTheResendTimeResendsIt", 45, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows keep 5 ticks from the edge, as the timer's thread may run a pass late.
TEST_F(PacketLine, ReliableUnacknowledgedFrameIsResentWhenItsTimeRunsOut) {
    constexpr int32_t kResend = 30;
    constexpr int32_t kMargin = 5;
    open(kReliableConnection, 4, {2, 4, kResend});
    setDeaf(sides[1].line, true);
    clearWritten(sides[0].line);
    const int32_t sentAt = getticks();
    ASSERT_TRUE(CONN_send(sides[0].connection, bytesOf("x")));
    delayticks(kResend - kMargin);
    EXPECT_EQ(dataFrames(sides[0].line, 1).size(), 1u) << "not yet due";
    EXPECT_TRUE(
        waitFor([&] { return dataFrames(sides[0].line, 1).size() >= 2; }, kResend + kMargin - ticksince(sentAt)))
        << "due after 30 ticks";
}

// --- frames that must be dropped ---

enum class Spoil { None, Unsequenced, HighCode, BadCrc, StartsInsideABadFrame, TooLong, WrongReceiver, WrongSender };

struct DropRow {
    const char* name;
    Spoil spoil;
    bool delivered;
};

class ReliableDrop : public PacketLine, public ::testing::WithParamInterface<DropRow> {};

TEST_P(ReliableDrop, OnlySoundFramesOfThePeerAreDelivered) {
    open(kReliableConnection, 4, {2, 4, 1000});
    Bytes payload = bytesOf("spoilt");
    Bytes frame;
    FrameBuffer buffer{};
    switch (GetParam().spoil) {
        case Spoil::Unsequenced: frame = farFrame(6, {kUnsequenced, 0}, payload); break;
        case Spoil::HighCode: frame = farFrame(6, {200, 0}, payload); break;
        case Spoil::BadCrc:
            frame = farFrame(6, {kUnsequenced, 0}, payload);
            frame.back() ^= 0x55;
            break;
        case Spoil::StartsInsideABadFrame:
            // A start byte and a length of 0 before a sound frame: the header they begin fails its check, and the
            // three bytes skipped then take the sound frame's start byte with them.
            frame = {kFrameStart, 0};
            for (uint8_t byte : farFrame(6, {kUnsequenced, 0}, payload)) frame.push_back(byte);
            break;
        case Spoil::TooLong: frame = farFrame(251, {kUnsequenced, 0}, Bytes(251, 'z')); break;
        case Spoil::WrongReceiver:
        case Spoil::WrongSender: {
            // A frame that does not carry both of the link's tokens is dropped and counted.
            ScopedLock hold(networklock);
            FrameTokens tokens{sides[1].connection.state->ownToken, sides[0].connection.state->ownToken};
            if (GetParam().spoil == Spoil::WrongReceiver) {
                tokens.receiver ^= 0x01010101;
            } else {
                tokens.sender ^= 0x01010101;
            }
            std::array<uint8_t, 2> fields = {kUnsequenced, 0};
            auto bytes = buildFrame({.length = 6, .fields = fields, .tokens = tokens, .payload = payload}, buffer);
            frame.assign(bytes.begin(), bytes.end());
            break;
        }
        case Spoil::None: break;
    }
    uint64_t refusedBefore = networkcounters.refusedFrames;
    feedEnd(sides[0].line, frame);
    feedEnd(sides[0].line, farFrame(2, {kUnsequenced, 0}, bytesOf("ok")));
    // A start byte that a random token happens to hold may leave the search waiting for the rest of a frame.
    feedEnd(sides[0].line, Bytes(kMaxPacketBytes + kLongestFrameOverhead, 0));
    ASSERT_TRUE(waitFor([] { return !sides[0].got.empty() && sides[0].got.back() == bytesOf("ok"); }, 300))
        << "a sound frame after the spoilt one is still found";
    std::vector<Bytes> expected;
    if (GetParam().delivered) expected.push_back(payload);
    expected.push_back(bytesOf("ok"));
    EXPECT_EQ(sides[0].got, expected);
    bool forged = GetParam().spoil == Spoil::WrongReceiver || GetParam().spoil == Spoil::WrongSender;
    if (forged) {
        EXPECT_GT(networkcounters.refusedFrames.load(), refusedBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ReliableDrop,
                         ::testing::Values(DropRow{"UnsequencedDataIsDeliveredAtOnce", Spoil::Unsequenced, true},
                                           DropRow{"OtherCodesWithTheTopBitAreIgnored", Spoil::HighCode, false},
                                           DropRow{"BadCrcIsSkipped", Spoil::BadCrc, false},
                                           DropRow{"BadCrcSkipsThreeBytesAndAFrameBegunInThem",
                                                   Spoil::StartsInsideABadFrame, false},
                                           DropRow{"LengthAboveThePacketSizeIsSkipped", Spoil::TooLong, false},
                                           DropRow{"FrameForAnotherLinkIsDropped", Spoil::WrongReceiver, false},
                                           DropRow{"FrameFromAStrangerIsDropped", Spoil::WrongSender, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PacketLine, ReliableDuplicateOfADeliveredFrameIsDropped) {
    open(kReliableConnection, 4, {2, 4, 1000});
    Bytes once = bytesOf("once");
    ASSERT_TRUE(CONN_send(sides[0].connection, once));
    ASSERT_TRUE(waitFor([] { return sides[1].got.size() == 1; }, 300));
    std::vector<Bytes> copies = dataFrames(sides[0].line, 1);
    ASSERT_EQ(copies.size(), 1u);
    feedEnd(sides[1].line, copies[0]);
    delayticks(20);
    EXPECT_EQ(underLock<size_t>([] { return sides[1].got.size(); }), 1u);
}

// --- acknowledgements ---

TEST_F(PacketLine, ReliableAcknowledgementFreesTheSendBuffers) {
    open(kReliableConnection, 4, {2, 4, 1000});
    for (int32_t i = 0; i < 7; ++i) ASSERT_TRUE(CONN_send(sides[0].connection, bytesOf("p")));
    ASSERT_TRUE(waitFor([] { return sides[1].got.size() == 7; }, 300));
    // The far end's frames say 7 in their acknowledgement byte, and the near end can send seven more.
    EXPECT_TRUE(waitFor([] { return CONN_cansend(sides[0].connection); }, 100));
    bool acknowledged = false;
    for (const Bytes& frame : writtenBy(sides[1].line))
        if (frame[kLengthAt] == 0 && frame[kCodeAt] == kAckOnly && frame[kAckAt] == 7) acknowledged = true;
    EXPECT_TRUE(acknowledged);
    for (int32_t i = 0; i < 7; ++i) EXPECT_TRUE(CONN_send(sides[0].connection, bytesOf("q"))) << i;
}

// An acknowledgement is taken only when it lies strictly between the last one and the next to send: the far end's
// keep-alives name sequence 0 while nothing has been sent, and are never taken as new.
TEST_F(PacketLine, ReliableAcknowledgementOfNothingNewIsNotTaken) {
    open(kReliableConnection, 4, {2, 4, 1000});
    ASSERT_TRUE(initcapture(256, kMemLow));
    networksettings.packetTraceLevel = 3;
    feedEnd(sides[0].line, farFrame(0, {kAckOnly, 0}, {}));
    delayticks(10);
    networksettings.packetTraceLevel = 0;
    ASSERT_TRUE(dumpcapture("trace.txt"));
    std::ifstream dump("trace.txt");
    int32_t notNew = 0, taken = 0;
    for (std::string line; std::getline(dump, line);) {
        notNew += line.find(" ack? ") != std::string::npos;
        taken += line.find(" ackr ") != std::string::npos;
    }
    EXPECT_GT(notNew, 0);
    EXPECT_EQ(taken, 0);
}

// The near end's line takes none of its writes while `refusing` is set; every attempt is kept.
bool refusing = false;
std::vector<Bytes> attempts;

bool refusableWrite(Connection& connection, std::span<const uint8_t> frame) {
    attempts.emplace_back(frame.begin(), frame.end());
    return !refusing && kMemoryLine.write(connection, frame);
}

const PacketDriverOps kRefusableLine = [] {
    PacketDriverOps ops = kMemoryLine;
    ops.write = refusableWrite;
    return ops;
}();

// A write that fails ends the pass's resend budget: while the line takes nothing, only the oldest packet is tried
// again, and the two behind it never, however large the budget has grown.
TEST_F(PacketLine, ReliableFailedResendEndsThePass) {
    open(kReliableConnection, 4, {2, 4, 5});
    {
        ScopedLock hold(networklock);
        sides[0].connection.state->driver = &kRefusableLine;
        refusing = true;
        attempts.clear();
    }
    for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(CONN_send(sides[0].connection, bytesOf(text)));
    delayticks(30);
    ScopedLock hold(networklock);
    std::array<int32_t, 4> tries{};
    for (const Bytes& frame : attempts) {
        if (frame[kLengthAt] != 0 && frame[kCodeAt] >= 1 && frame[kCodeAt] <= 3) ++tries[frame[kCodeAt]];
    }
    refusing = false;
    EXPECT_GE(tries[1], 3) << "the oldest is tried on every pass";
    EXPECT_EQ(tries[2], 1) << "only when it was sent";
    EXPECT_EQ(tries[3], 1);
}

// A connection may keep its state in the owner's buffer, which may hold a closed connection's bytes: it starts as
// clean as one in a block of its own.
TEST_F(PacketLine, ReliableStateInAUsedBufferStartsClean) {
    static std::vector<uint64_t> buffer;
    const size_t size = kReliableConnection.stateSize(4);
    buffer.assign((size + 7) / 8, 0x0101010101010101);
    sides[1].connection.stateBuffer = {reinterpret_cast<uint8_t*>(buffer.data()), size};
    open(kReliableConnection, 4, {2, 4, 1000});
    ASSERT_FALSE(sides[1].connection.state->reservedHere);
    Bytes first = bytesOf("first");
    ASSERT_TRUE(CONN_send(sides[0].connection, first));
    ASSERT_TRUE(waitFor([] { return !sides[1].got.empty(); }, 300));
    delayticks(5);
    EXPECT_EQ(underLock<std::vector<Bytes>>([] { return sides[1].got; }), std::vector<Bytes>{first});
}

// --- time-outs and the close ---

struct SilenceRow {
    const char* name;
    std::vector<int32_t> answers;
    int32_t queries;
    int32_t earliest;  // ticks of silence before the shutdown, at least
};

class ReliableSilence : public PacketLine, public ::testing::WithParamInterface<SilenceRow> {
protected:
    ReliableSilence() { inactivity_ = 40; }
};

TEST_P(ReliableSilence, SilentPeerEndsTheConnectionUnlessTheOwnerWaitsLonger) {
    open(kReliableConnection, 4, {2, 4, 1000});
    {
        ScopedLock hold(networklock);
        sides[0].timeoutAnswers = GetParam().answers;
    }
    // The silence starts when the line goes deaf, or before: a clock started after it could lose a preempted moment.
    const int32_t start = getticks();
    setDeaf(sides[0].line, true);
    ASSERT_TRUE(waitFor([] { return sides[0].statusCalls > 0; }, 400));
    EXPECT_GE(ticksince(start), GetParam().earliest);
    EXPECT_EQ(underLock<int32_t>([] { return sides[0].timeoutQueries; }), GetParam().queries);
    // The owner is asked only once the count has run out, never a pass early.
    EXPECT_EQ(underLock<std::vector<int32_t>>([] { return sides[0].activityAsked; }),
              std::vector<int32_t>(static_cast<size_t>(GetParam().queries), 0));
    EXPECT_EQ(sides[0].connection.activity, 0);
    EXPECT_FALSE(CONN_cansend(sides[0].connection));
}

INSTANTIATE_TEST_SUITE_P(Rows, ReliableSilence,
                         ::testing::Values(SilenceRow{"NoMoreTimeEndsIt", {}, 1, 35},
                                           SilenceRow{"ThirtyMoreTicksAreWaitedOut", {30}, 2, 65}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PacketLine, ReliableCloseSendsTheCloseMessageAndThePeerShutsDown) {
    open(kReliableConnection, 4, {2, 4, 1000});
    EXPECT_TRUE(CONN_close(sides[0].connection));
    EXPECT_GE(controlFrames(sides[0].line, kCloseCode), 1);
    EXPECT_GE(underLock<int32_t>([] { return sides[0].line.closes; }), 1) << "the driver was closed";
    ASSERT_TRUE(waitFor([] { return sides[1].statusCalls > 0; }, 100));
    EXPECT_EQ(sides[1].connection.activity, 0);
    EXPECT_FALSE(CONN_send(sides[1].connection, bytesOf("late"))) << "not active any more";
}

// --- the unreliable type ---

// Offsets of an unreliable frame: start and length, then the tokens, the CRC and the payload.
TEST_F(PacketLine, UnreliableIdleLinkStaysUpOnKeepAlives) {
    inactivity_ = 30;
    networksettings.inactivityTicks = inactivity_;
    open(kUnreliableConnection, kNoPacketWindow, {5, 4, 6}, {5, 4, 6});
    clearWritten(sides[0].line);
    delayticks(120);
    EXPECT_EQ(underLock<int32_t>([] { return sides[0].statusCalls + sides[1].statusCalls; }), 0);
    EXPECT_GT(sides[1].connection.activity, 0);
    // Once the countdown has run out an empty frame leaves on every pass: far more than one every five ticks.
    int32_t keepAlives = 0;
    for (const Bytes& frame : writtenBy(sides[0].line))
        if (frame[kLengthAt] == 0) ++keepAlives;
    EXPECT_GT(keepAlives, 60);
}

TEST_F(PacketLine, UnreliableDeliversWholePacketsUpToTheLargest) {
    open(kUnreliableConnection, kNoPacketWindow, {5, 4, 6}, {5, 4, 6});
    Bytes largest(kMaxPacketBytes, 'L');
    EXPECT_TRUE(CONN_send(sides[0].connection, largest));
    EXPECT_TRUE(CONN_send(sides[0].connection, bytesOf("small")));
    ASSERT_TRUE(waitFor([] { return sides[1].got.size() >= 2; }, 200));
    EXPECT_EQ(sides[1].got, (std::vector<Bytes>{largest, bytesOf("small")}));
}

TEST_F(PacketLine, UnreliableCloseShutsThePeerDown) {
    open(kUnreliableConnection, kNoPacketWindow, {5, 4, 6}, {5, 4, 6});
    EXPECT_TRUE(CONN_close(sides[0].connection));
    bool closeMessage = false;
    for (const Bytes& frame : writtenBy(sides[0].line))
        if (frame[kLengthAt] == 255) closeMessage = true;
    EXPECT_TRUE(closeMessage);
    ASSERT_TRUE(waitFor([] { return sides[1].statusCalls > 0; }, 100));
    EXPECT_EQ(sides[1].connection.activity, 0);
}

}  // namespace
