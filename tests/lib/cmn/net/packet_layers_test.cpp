#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <ranges>

#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/filter_layers.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/packet_link.h"
#include "lib/cmn/net/reliable_packets.h"
#include "lib/cmn/net/trace_ring.h"
#include "lib/cmn/net/unreliable_packets.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int32_t kWindowExponent = 4;
constexpr int32_t kInactivityTicks = 1500;
constexpr uint8_t kAcknowledgementOnly = 251;

// The token of the peer that a test plays.
constexpr uint32_t kTestPeerToken = 0x7E57AB1E;

// A frame: its start, length and the type's own fields, then the sender's and the receiver's token, the CRC and the
// payload.
Bytes sealedFrame(const Bytes& header, FrameTokens tokens, const Bytes& payload = {}) {
    ByteWriter out;
    out.bytes(header);
    out.u32Be(tokens.sender);
    out.u32Be(tokens.receiver);
    out.u16(0);
    out.bytes(payload);
    const uint16_t crc = crc16(out.written());
    out.seek(header.size() + 8);
    out.u16Be(crc);
    return out.take();
}

// One end of a line in memory.
struct End {
    Connection connection;
    End* peer = nullptr;
    int faultPercent = 0;   // of each: loss, repetition, damage
    bool lineDown = false;  // the driver takes nothing
    size_t sendRoom = 512;  // what the driver says it has room for
    std::mt19937 random{7};
    std::deque<Bytes> inbox;
    std::vector<Bytes> written;
    std::vector<Bytes> refused;  // what the driver was asked to write while the line was down
    std::vector<Bytes> delivered;
    bool wasShutDown = false;
    std::optional<Bytes> strangersHeader;  // a stranger greets this end after every frame of its peer, with this frame

    Bytes strangersGreeting() {
        const uint32_t sender = static_cast<uint32_t>(random()) | 1;
        return sealedFrame(*strangersHeader, {sender, static_cast<uint32_t>(random())});
    }

    bool strikes() { return static_cast<int>(random() % 100) < faultPercent; }
};

End& endOf(Connection& connection) {
    return *static_cast<End*>(connection.owner);
}

uint32_t ownToken(const End& end) {
    const ScopedLock hold(networklock);
    return end.connection.state->ownToken;
}

size_t readLine(Connection& connection, std::span<uint8_t> buffer) {
    std::deque<Bytes>& inbox = endOf(connection).inbox;
    Bytes& next = inbox.front();
    const size_t count = std::min(next.size(), buffer.size());
    std::copy_n(next.begin(), count, buffer.begin());
    next.erase(next.begin(), next.begin() + count);
    if (next.empty()) inbox.pop_front();
    return count;
}

bool writeLine(Connection& connection, std::span<const uint8_t> bytes) {
    End& end = endOf(connection);
    if (end.lineDown) {
        end.refused.emplace_back(bytes.begin(), bytes.end());
        return false;
    }
    Bytes frame = end.written.emplace_back(bytes.begin(), bytes.end());
    if (!end.peer || end.strikes()) return true;
    if (end.strikes()) end.peer->inbox.push_back(frame);
    if (end.strikes()) frame[end.random() % frame.size()] ^= 0x10;
    end.peer->inbox.push_back(frame);
    if (end.peer->strangersHeader) end.peer->inbox.push_back(end.peer->strangersGreeting());
    return true;
}

constexpr PacketDriverOps lineDriver(bool frameOriented) {
    return {.open = [](Connection&) { return true; },
            .close = [](Connection&) {},
            .poll = [](Connection& connection) { return connection.notify(connection), true; },
            .sendSpace = [](Connection& connection) { return endOf(connection).sendRoom; },
            .bytesWaiting = [](Connection& connection) { return endOf(connection).inbox.size(); },
            .read = readLine,
            .write = writeLine,
            .frameOriented = frameOriented};
}

constexpr PacketDriverOps kByteLine = lineDriver(false);
constexpr PacketDriverOps kDatagramLine = lineDriver(true);

class PacketLayers : public testing::Test {
protected:
    PacketLayers() {
        library.startTimer();
        networksettings.inactivityTicks = kInactivityTicks;
    }
    ~PacketLayers() override { CONN_restore(); }

    static void open(End& end, const PacketDriverOps& driver, int32_t windowExponent = kWindowExponent,
                     ConnectionTimeouts timeouts = {}) {
        end = {};
        end.connection.owner = &end;
        end.connection.timeouts = timeouts;
        end.connection.callbacks.statusHandler = [](Connection& lost) { endOf(lost).wasShutDown = true; };
        end.connection.callbacks.receiveHandler = [](Connection& connection, ByteSpan packet) {
            endOf(connection).delivered.emplace_back(packet.begin(), packet.end());
            return true;
        };
        // The peer's greeting, which names no token of ours yet.
        end.inbox = {sealedFrame(bareHeader(windowExponent), {.sender = kTestPeerToken})};
        ASSERT_TRUE(CONN_open(end.connection, CONN_typefor(windowExponent), driver, kMaxPacketBytes, windowExponent));
    }

    static Bytes bareHeader(int32_t windowExponent) {
        return windowExponent ? Bytes{0xFE, 0, kAcknowledgementOnly, 0} : Bytes{0xFE, 0};
    }

    // Each end first hears the test's greeting, as it would a stranger's, and must still find the other.
    void connect(const PacketDriverOps& driver, int32_t windowExponent = kWindowExponent,
                 bool greetedByAStranger = false) {
        CONN_restore();
        open(near, driver, windowExponent);
        open(far, driver, windowExponent);
        if (greetedByAStranger) near.strangersHeader = far.strangersHeader = bareHeader(windowExponent);
        near.peer = &far;
        far.peer = &near;
    }

    // What the test's peer sends to the near end, and what the near end sends to him.
    Bytes toNear(const Bytes& header, const Bytes& payload = {}) const {
        return sealedFrame(header, {kTestPeerToken, ownToken(near)}, payload);
    }
    Bytes fromNear(const Bytes& header, const Bytes& payload = {}) const {
        return sealedFrame(header, {ownToken(near), kTestPeerToken}, payload);
    }

    StartedLibrary library;
    End near;
    End far;
};

TEST_F(PacketLayers, DeliversEveryPacketOnceAndInOrderOverABadLine) {
    for (const PacketDriverOps* driver : {&kByteLine, &kDatagramLine}) {
        connect(*driver);
        near.faultPercent = far.faultPercent = 10;
        std::vector<Bytes> packets;
        for (int number = 0; number < 1000; ++number) {
            // Payloads full of start bytes make the search for the next frame stumble.
            Bytes& packet = packets.emplace_back(1 + number % kMaxPacketBytes, 0xFE);
            packet[0] = static_cast<uint8_t>(number);
            while (!CONN_send(near.connection, packet)) {
                ASSERT_FALSE(near.wasShutDown);
                delayticks(1);
            }
        }
        delayticks(300);
        EXPECT_EQ(far.delivered, packets);
    }
}

TEST_F(PacketLayers, RefusesTheEighthUnacknowledgedPacketAndGivesUpOnASilentPeer) {
    open(near, kDatagramLine);
    const int32_t heard = getticks();
    for (int number = 1; number <= 8; ++number) EXPECT_EQ(CONN_send(near.connection, Bytes{9}), number < 8);
    EXPECT_FALSE(CONN_cansend(near.connection));
    EXPECT_THAT(near.written, testing::Contains(fromNear({0xFE, 1, 7, 0}, {9})));
    EXPECT_THAT(packet_dumpstate(near.connection), HasSubstr("numsent  00000007"));

    while (!near.wasShutDown && ticksince(heard) < 2 * kInactivityTicks) dosystemtasks();
    EXPECT_NEAR(ticksince(heard), kInactivityTicks, 1);
    EXPECT_TRUE(CONN_close(near.connection));
}

TEST_F(PacketLayers, BelievesNoAcknowledgementOfAPacketThatNeverWentOut) {
    open(near, kDatagramLine);
    near.lineDown = true;
    EXPECT_TRUE(CONN_send(near.connection, Bytes{9}));
    near.inbox = {toNear({0xFE, 0, kAcknowledgementOnly, 1})};
    delayticks(2);
    EXPECT_THAT(packet_dumpstate(near.connection), HasSubstr("numsent  00000001"));

    near.lineDown = false;
    delayticks(2);
    EXPECT_THAT(near.written, testing::Contains(fromNear({0xFE, 1, 1, 0}, {9})));
    near.inbox = {toNear({0xFE, 0, kAcknowledgementOnly, 1})};
    delayticks(2);
    EXPECT_THAT(packet_dumpstate(near.connection), HasSubstr("numsent  00000000"));
}

// While nothing is missing only acknowledgements go out; a packet missing before one that came is asked for at once.
TEST_F(PacketLayers, AsksForAMissingPacketAndHoldsBackTheLaterOnes) {
    open(near, kDatagramLine);
    near.inbox = {toNear({0xFE, 1, 1, 0}, {'a'})};
    delayticks(2);
    EXPECT_THAT(near.written, testing::Contains(fromNear({0xFE, 0, kAcknowledgementOnly, 1})));
    for (const Bytes& frame : near.written) EXPECT_EQ(frame[2], kAcknowledgementOnly);

    near.written.clear();
    near.inbox = {toNear({0xFE, 1, 3, 0}, {'c'})};
    delayticks(1);
    EXPECT_THAT(near.written, testing::Contains(fromNear({0xFE, 0, 2, 1})));
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'a'}));

    near.inbox = {toNear({0xFE, 1, 2, 0}, {'b'})};
    delayticks(1);
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'a'}, Bytes{'b'}, Bytes{'c'}));
}

// The debugging dump lists each queue's sequence numbers: those sent and not yet acknowledged, and of the seven
// receive buffers, those that came early and those still waited for.
TEST_F(PacketLayers, DumpsEachQueuesSequenceNumbers) {
    open(near, kDatagramLine);
    near.lineDown = true;  // nothing sent is acknowledged
    EXPECT_TRUE(CONN_send(near.connection, Bytes{1}));
    EXPECT_TRUE(CONN_send(near.connection, Bytes{2}));
    const Bytes third = toNear({0xFE, 1, 3, 0}, {'c'});
    {
        const ScopedLock hold(networklock);
        near.inbox = {third};
    }
    delayticks(2);
    EXPECT_EQ(packet_dumpqueue(near.connection, ReliableQueue::Sent), "00000001\n00000002\n");
    EXPECT_EQ(packet_dumpqueue(near.connection, ReliableQueue::Early), "00000003\n");
    EXPECT_EQ(packet_dumpqueue(near.connection, ReliableQueue::Waiting),
              "00000001\n00000002\n00000004\n00000005\n00000006\n00000007\n");
}

// An unsequenced frame is delivered as it comes, ahead of a gap; another code with a payload is nobody's.
TEST_F(PacketLayers, DeliversAnUnsequencedPacketAtOnceAndNoOtherCode) {
    open(near, kDatagramLine);
    near.inbox = {toNear({0xFE, 1, 2, 0}, {'b'}), toNear({0xFE, 1, 252, 0}, {'u'}), toNear({0xFE, 1, 253, 0}, {'x'})};
    delayticks(2);
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'u'}));
}

// An unsequenced packet goes out at once with code 252: it needs no free send buffer and takes no sequence number, and
// a write that fails is its failure, where a sequenced packet is queued for resending anyway.
TEST_F(PacketLayers, WritesAnUnsequencedPacketAtOnceWithoutASendBufferOrASequence) {
    open(near, kDatagramLine);
    EXPECT_TRUE(CONN_send(near.connection, Bytes{'u'}, kSendUnsequenced));
    EXPECT_THAT(near.written, testing::Contains(fromNear({0xFE, 1, 252, 0}, {'u'})));
    EXPECT_TRUE(CONN_send(near.connection, Bytes{'s'}));
    EXPECT_THAT(near.written, testing::Contains(fromNear({0xFE, 1, 1, 0}, {'s'})));
    EXPECT_THAT(packet_dumpstate(near.connection), HasSubstr("numsent  00000001"));

    for (int number = 2; number <= 7; ++number) EXPECT_TRUE(CONN_send(near.connection, Bytes{9}));
    EXPECT_FALSE(CONN_send(near.connection, Bytes{9}));
    EXPECT_TRUE(CONN_send(near.connection, Bytes{'v'}, kSendUnsequenced));
    EXPECT_THAT(near.written, testing::Contains(fromNear({0xFE, 1, 252, 0}, {'v'})));

    CONN_restore();
    open(near, kDatagramLine);
    near.lineDown = true;
    EXPECT_FALSE(CONN_send(near.connection, Bytes{'u'}, kSendUnsequenced));
    EXPECT_TRUE(CONN_send(near.connection, Bytes{'s'}));
    EXPECT_THAT(packet_dumpstate(near.connection), HasSubstr("numsent  00000001"));
}

// Either type can send when the driver has room for a whole frame of the packet size: the packet, the type's header
// (six bytes reliable, four unreliable) and the two 4-byte tokens. An unreliable frame without room is dropped, and the
// send still succeeds; it goes out when there is room for its own length and the header.
TEST_F(PacketLayers, SendsOnlyWhereTheDriverHasRoomForTheWholeFrame) {
    const struct {
        const char* name;
        int32_t windowExponent;
        size_t room;
        bool canSend;
    } kCases[] = {{"reliable, a byte short", kWindowExponent, 250 + 6 + 8 - 1, false},
                  {"reliable, room to the byte", kWindowExponent, 250 + 6 + 8, true},
                  {"unreliable, a byte short", kNoPacketWindow, 250 + 4 + 8 - 1, false},
                  {"unreliable, room to the byte", kNoPacketWindow, 250 + 4 + 8, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CONN_restore();
        open(near, kDatagramLine, c.windowExponent);
        near.sendRoom = c.room;
        EXPECT_EQ(CONN_cansend(near.connection), c.canSend);
    }

    CONN_restore();
    open(near, kDatagramLine, kNoPacketWindow);
    const Bytes packet(10, 'p');
    near.sendRoom = 10 + 4 + 8 - 1;
    near.written.clear();
    EXPECT_TRUE(CONN_send(near.connection, packet));
    EXPECT_TRUE(near.written.empty());
    near.sendRoom = 10 + 4 + 8;
    EXPECT_TRUE(CONN_send(near.connection, packet));
    EXPECT_THAT(near.written, ElementsAre(fromNear({0xFE, 10}, packet)));
}

// Bytes that make no frame may have been one, so the next packet is asked for; more garbage soon after asks no more.
TEST_F(PacketLayers, AsksForTheNextPacketAfterGarbage) {
    open(near, kDatagramLine);
    const Bytes garbage{0xFE, 3, 1, 2, 3, 4, 5};
    near.inbox = {garbage};
    delayticks(2);
    const Bytes nak = fromNear({0xFE, 0, 1, 0});
    EXPECT_THAT(near.written, testing::Contains(nak));
    near.inbox = {garbage, garbage};
    delayticks(2);
    EXPECT_EQ(std::ranges::count(near.written, nak), 1);
}

// At trace level 4 an arrival that skipped bytes is traced as garbage, and one that found a new gap as a bad
// sequence.
TEST_F(PacketLayers, TracesGarbageAndANewGapEachByItsOwnName) {
    const struct {
        const char* name;
        bool garbage;
        const char* traced;
        const char* notTraced;
    } kCases[] = {{"garbage", true, " grbg ", " bad# "}, {"a packet after a gap", false, " bad# ", " grbg "}};
    networksettings.packetTraceLevel = 4;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CONN_restore();
        open(near, kDatagramLine);
        ASSERT_TRUE(initcapture(512, kMemLow));
        const Bytes arrival = c.garbage ? Bytes{0xFE, 3, 1, 2, 3, 4, 5} : toNear({0xFE, 1, 2, 0}, {'b'});
        {
            const ScopedLock hold(networklock);
            near.inbox = {arrival};
        }
        delayticks(2);
        ASSERT_TRUE(dumpcapture("trace.txt"));
        const std::string trace(asText(readFileBytes("trace.txt")));
        EXPECT_THAT(trace, HasSubstr(c.traced));
        EXPECT_THAT(trace, testing::Not(HasSubstr(c.notTraced)));
    }
    networksettings.packetTraceLevel = 0;
}

// A stray start byte may be taken for a frame with a length that is too long, or, on the unreliable type, with a CRC
// that fails; the frame after it is found all the same. (The reliable type skips three bytes after a bad CRC and asks
// again for what it lost.)
TEST_F(PacketLayers, FindsTheFrameAfterAStrayStartByte) {
    const struct {
        int32_t windowExponent;
        Bytes stray;
    } kCases[] = {{kWindowExponent, {0xFE}}, {0, {0xFE}}, {0, {0xFE, 1}}};
    for (const auto& c : kCases) {
        open(near, kByteLine, c.windowExponent);
        Bytes line = c.stray;
        const Bytes header = c.windowExponent ? Bytes{0xFE, 1, 1, 0} : Bytes{0xFE, 1};
        std::ranges::copy(toNear(header, {'a'}), std::back_inserter(line));
        near.inbox = {line};
        delayticks(2);
        EXPECT_THAT(near.delivered, ElementsAre(Bytes{'a'})) << c.windowExponent << " " << c.stray.size();
        CONN_restore();
    }
}

// A NAK that crossed the packet on its way is not answered; one for a packet that went out a while ago is, at once.
TEST_F(PacketLayers, ResendsOnANakOnlyWhenThePacketHasBeenOutForHalfTheResendTime) {
    constexpr int32_t kResendTicks = 200;
    open(near, kDatagramLine);
    {
        const ScopedLock hold(networklock);
        near.connection.timeouts.resend = kResendTicks;
    }
    const Bytes sent = fromNear({0xFE, 1, 1, 0}, {9});
    const int32_t start = getticks();
    EXPECT_TRUE(CONN_send(near.connection, Bytes{9}));
    const Bytes nak = toNear({0xFE, 0, 1, 0});
    near.inbox = {nak};
    delayticks(2);
    EXPECT_EQ(std::ranges::count(near.written, sent), 1);

    while (ticksince(start) < kResendTicks / 2 + 10) dosystemtasks();
    near.inbox = {nak};
    delayticks(2);
    EXPECT_EQ(std::ranges::count(near.written, sent), 2);
}

// Someone who has not seen the link's frames does not know its tokens: whatever his frame says, it changes nothing,
// and is counted. The peer's own frames are taken as before.
TEST_F(PacketLayers, ActsOnNoFrameWithoutTheLinksTokens) {
    constexpr int32_t kResendTicks = 1000;
    open(near, kDatagramLine, kWindowExponent, {.resend = kResendTicks});
    const uint32_t own = ownToken(near);
    near.inbox = {toNear({0xFE, 0, kAcknowledgementOnly, 0})};  // the peer's first frame that names our token
    EXPECT_TRUE(CONN_send(near.connection, Bytes{9}));
    delayticks(kResendTicks * 3 / 5);  // long enough ago for a NAK to be believed
    const Bytes sent = fromNear({0xFE, 1, 1, 0}, {9});
    const struct {
        const char* name;
        Bytes header;
        FrameTokens tokens;
        Bytes payload;
    } kForged[] = {
        {"a close naming another token", {0xFE, 0, 255, 0}, {kTestPeerToken, own ^ 1}},
        {"a close from another sender", {0xFE, 0, 255, 0}, {kTestPeerToken + 1, own}},
        {"a close naming no token", {0xFE, 0, 255, 0}, {kTestPeerToken, 0}},
        {"a close with no sender", {0xFE, 0, 255, 0}, {0, own}},
        {"a block", {0xFE, 1, 1, 0}, {kTestPeerToken, own + 1}, {'x'}},
        {"an unsequenced block", {0xFE, 1, 252, 0}, {kTestPeerToken, own + 1}, {'u'}},
        {"an acknowledgement", {0xFE, 0, kAcknowledgementOnly, 1}, {kTestPeerToken, 0}},
        {"a NAK", {0xFE, 0, 1, 0}, {kTestPeerToken + 1, own}},
    };
    for (const auto& c : kForged) {
        SCOPED_TRACE(c.name);
        const uint64_t refusedBefore = networkcounters.refusedFrames;
        near.inbox = {sealedFrame(c.header, c.tokens, c.payload)};
        delayticks(2);
        EXPECT_EQ(networkcounters.refusedFrames, refusedBefore + 1);
        EXPECT_TRUE(near.delivered.empty());
        EXPECT_FALSE(near.wasShutDown);
        EXPECT_THAT(packet_dumpstate(near.connection), HasSubstr("numsent  00000001"));
        EXPECT_EQ(std::ranges::count(near.written, sent), 1);
    }

    near.inbox = {toNear({0xFE, 0, 1, 0})};
    delayticks(2);
    EXPECT_EQ(std::ranges::count(near.written, sent), 2);
    near.inbox = {toNear({0xFE, 1, 1, 1}, {'x'})};
    delayticks(2);
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'x'}));
    EXPECT_THAT(packet_dumpstate(near.connection), HasSubstr("numsent  00000000"));
    near.inbox = {toNear({0xFE, 0, 255, 1})};
    delayticks(2);
    EXPECT_TRUE(near.wasShutDown);
}

TEST_F(PacketLayers, TheUnreliableTypeActsOnNoFrameWithoutTheLinksTokens) {
    open(near, kDatagramLine, kNoPacketWindow);
    const uint32_t own = ownToken(near);
    const uint64_t refusedBefore = networkcounters.refusedFrames;
    near.inbox = {toNear({0xFE, 0}), sealedFrame({0xFE, 255}, {kTestPeerToken, own + 1}),
                  sealedFrame({0xFE, 1}, {kTestPeerToken + 1, own}, {'x'})};
    delayticks(2);
    EXPECT_EQ(networkcounters.refusedFrames, refusedBefore + 2);
    EXPECT_TRUE(near.delivered.empty());
    EXPECT_FALSE(near.wasShutDown);
    near.inbox = {toNear({0xFE, 1}, {'y'}), toNear({0xFE, 255})};
    delayticks(2);
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'y'}));
    EXPECT_TRUE(near.wasShutDown);
}

// The peer's token is the one in his first frame that names ours; greetings before it only say whom to answer.
TEST_F(PacketLayers, TakesThePeersTokenFromHisFirstFrameThatNamesOurs) {
    constexpr uint32_t kStranger = 0x0BADF00D;
    open(near, kDatagramLine);  // greeted by the test's peer
    const uint32_t own = ownToken(near);
    near.inbox = {sealedFrame({0xFE, 0, kAcknowledgementOnly, 0}, {kStranger, 0})};
    delayticks(5);
    const Bytes answer = near.written.back();
    EXPECT_EQ(ByteReader(std::span(answer).subspan(4, 4)).u32Be(), own);
    EXPECT_EQ(ByteReader(std::span(answer).subspan(8, 4)).u32Be(), kStranger);  // answered as the greeting asked

    const uint64_t refusedBefore = networkcounters.refusedFrames;
    near.inbox = {sealedFrame({0xFE, 1, 1, 0}, {kTestPeerToken, own}, {'a'}),
                  sealedFrame({0xFE, 1, 2, 0}, {kStranger, own}, {'b'}),
                  sealedFrame({0xFE, 1, 2, 0}, {kStranger, 0}, {'b'})};
    delayticks(5);
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'a'}));
    EXPECT_EQ(networkcounters.refusedFrames, refusedBefore + 2);
    EXPECT_EQ(ByteReader(std::span(near.written.back()).subspan(8, 4)).u32Be(), kTestPeerToken);
}

// Until the peer is proven, the latest greeting says whom to answer; a stranger who greets an end just after each of
// its peer's frames would take the peer's place every time, and the two would never find each other.
TEST_F(PacketLayers, ThePairFindsEachOtherThroughAStrangersGreetingAfterEachOfTheirFrames) {
    for (const PacketDriverOps* driver : {&kByteLine, &kDatagramLine}) {
        for (const int32_t windowExponent : {kWindowExponent, kNoPacketWindow}) {
            SCOPED_TRACE(testing::Message()
                         << "window " << windowExponent << (driver->frameOriented ? ", datagrams" : ""));
            connect(*driver, windowExponent, true);
            delayticks(20);
            EXPECT_TRUE(CONN_send(near.connection, Bytes{1}));
            EXPECT_TRUE(CONN_send(far.connection, Bytes{2}));
            delayticks(20);
            EXPECT_THAT(far.delivered, ElementsAre(Bytes{1}));
            EXPECT_THAT(near.delivered, ElementsAre(Bytes{2}));
        }
    }
}

// Until the peer is proven, a greeting is answered at once under the token it gives; a frame that gives none names
// no one to answer. The keep-alive is held back, so that only the answer can leave.
TEST_F(PacketLayers, AnswersAGreetingAtOnceUnderAnyTokenButNone) {
    open(near, kDatagramLine, kWindowExponent, {.keepAlive = 1000});
    const struct {
        const char* name;
        uint32_t sender;
        long answers;
    } kGreetings[] = {{"the lowest token", 1, 1}, {"a token", 0x0BADF00D, 1}, {"no token", 0, 0}};
    for (const auto& c : kGreetings) {
        SCOPED_TRACE(c.name);
        near.written.clear();
        near.inbox = {sealedFrame({0xFE, 0, kAcknowledgementOnly, 0}, {c.sender, 0})};
        delayticks(3);
        EXPECT_EQ(std::ranges::count_if(near.written,
                                        [&](const Bytes& frame) {
                                            return ByteReader(std::span(frame).subspan(8, 4)).u32Be() == c.sender;
                                        }),
                  c.answers);
    }
}

// A connection is active while its count is above 0, its last tick included: an owner that grants one more tick at
// a time still hears the peer, and the peer's frame gives the connection its whole time-out again.
TEST_F(PacketLayers, TakesThePeersFrameOnTheLastTickOfActivity) {
    networksettings.inactivityTicks = 3;
    open(near, kDatagramLine, kWindowExponent, {.keepAlive = 1000});
    {
        const ScopedLock hold(networklock);
        near.connection.callbacks.timeoutQuery = [](Connection&) { return 1; };
    }
    delayticks(10);
    near.inbox = {toNear({0xFE, 1, 1, 0}, {'x'})};
    delayticks(3);
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'x'}));
    EXPECT_FALSE(near.wasShutDown);
}

// Before the peer has named our token, a frame that names another token is still only a greeting, and is counted as
// refused as it would be later; the peer's opening, which names no token, is not.
TEST_F(PacketLayers, CountsAFrameForAnotherTokenBeforeThePeerIsProven) {
    constexpr uint32_t kStranger = 0x0BADF00D;
    open(near, kDatagramLine);
    const uint32_t own = ownToken(near);
    const uint64_t refusedBefore = networkcounters.refusedFrames;
    near.inbox = {sealedFrame({0xFE, 0, kAcknowledgementOnly, 0}, {kTestPeerToken, 0}),
                  sealedFrame({0xFE, 1, 1, 0}, {kStranger, own ^ 1}, {'f'}),
                  sealedFrame({0xFE, 0, 255, 0}, {kStranger, own + 1})};
    delayticks(5);
    EXPECT_EQ(networkcounters.refusedFrames, refusedBefore + 2);
    {
        const ScopedLock hold(networklock);
        EXPECT_EQ(near.connection.state->refusedFrames, 2u);
        EXPECT_FALSE(near.connection.state->peerProven);
    }
    EXPECT_TRUE(near.delivered.empty());
    EXPECT_FALSE(near.wasShutDown);

    near.inbox = {toNear({0xFE, 1, 1, 0}, {'a'})};
    delayticks(5);
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'a'})) << "the peer is still taken once he names our token";
}

TEST_F(PacketLayers, BothTypesKeepAnIdleLineAliveAndTellThePeerOfAClose) {
    for (const int32_t windowExponent : {kWindowExponent, kNoPacketWindow}) {
        connect(kByteLine, windowExponent);
        delayticks(kInactivityTicks + 100);
        EXPECT_TRUE(CONN_send(near.connection, Bytes(kMaxPacketBytes, 5)));
        EXPECT_TRUE(CONN_close(near.connection));
        EXPECT_THAT(far.delivered, ElementsAre(Bytes(kMaxPacketBytes, 5)));
        EXPECT_TRUE(far.wasShutDown);
        EXPECT_FALSE(near.wasShutDown);
        // The end that was told says no goodbye of its own.
        const size_t writtenByFar = far.written.size();
        EXPECT_TRUE(CONN_close(far.connection));
        EXPECT_EQ(far.written.size(), writtenByFar);
    }
}

// The close frame is tried four times, a tick apart, on a line that takes nothing, and then the connection closes.
TEST_F(PacketLayers, TriesTheCloseFrameFourTimesOnALineThatTakesNothing) {
    const struct {
        int32_t windowExponent;
        Bytes closeHeader;
    } kCases[] = {{kWindowExponent, {0xFE, 0, 255, 0}}, {kNoPacketWindow, {0xFE, 255}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.windowExponent);
        CONN_restore();
        open(near, kDatagramLine, c.windowExponent);
        {
            const ScopedLock hold(networklock);
            near.lineDown = true;
        }
        EXPECT_TRUE(CONN_close(near.connection));
        const auto closeFrames = std::ranges::count_if(near.refused, [&](const Bytes& frame) {
            return std::ranges::equal(frame | std::views::take(c.closeHeader.size()), c.closeHeader);
        });
        EXPECT_EQ(closeFrames, 4);
    }
}

// On a byte line a frame may come in two reads: the part of it that the first read left is kept for the second.
TEST_F(PacketLayers, JoinsAFrameThatArrivesInTwoReads) {
    open(near, kByteLine);
    Bytes first = toNear({0xFE, 1, 1, 0}, {'a'});
    const Bytes second = toNear({0xFE, 1, 2, 0}, {'b'});
    first.insert(first.end(), second.begin(), second.begin() + 5);
    {
        const ScopedLock hold(networklock);
        near.inbox = {first, Bytes(second.begin() + 5, second.end())};
    }
    delayticks(2);
    EXPECT_THAT(near.delivered, ElementsAre(Bytes{'a'}, Bytes{'b'}));
}

TEST_F(PacketLayers, GivesEachTimeOutLeftAtZeroItsDefault) {
    const struct {
        ConnectionTimeouts given;
        ConnectionTimeouts taken;
    } kCases[] = {{{0, 0, 0}, {2, 4, 6}}, {{3, 0, 9}, {3, 4, 9}}, {{0, 5, 0}, {2, 5, 6}}};
    for (const auto& c : kCases) {
        CONN_restore();
        open(near, kByteLine, kWindowExponent, c.given);
        const ConnectionTimeouts& taken = near.connection.timeouts;
        EXPECT_EQ(taken.keepAlive, c.taken.keepAlive);
        EXPECT_EQ(taken.repeatNak, c.taken.repeatNak);
        EXPECT_EQ(taken.resend, c.taken.resend);
    }
}

TEST_F(PacketLayers, ReportsMisuseAndLeavesAnOpenConnectionAlone) {
    RecordedReports reports;
    connect(kByteLine);
    Connection spare;
    for (const int32_t windowExponent : {kWindowExponent, 0}) {
        EXPECT_FALSE(CONN_open(spare, CONN_typefor(windowExponent), kByteLine, 251, windowExponent)) << windowExponent;
        EXPECT_TRUE(reports.take("MAXIMUM SUPPORTED PACKET SIZE IS 250")) << windowExponent;
    }
    EXPECT_FALSE(CONN_open(spare, kReliableConnection, kByteLine, 250, 8));
    EXPECT_TRUE(reports.take("INVALID wndsize (8)"));
    End widest;
    open(widest, kByteLine, 7);
    EXPECT_TRUE(reports.empty());
    CONN_close(widest.connection);
    EXPECT_FALSE(CONN_open(near.connection, kReliableConnection, kByteLine, 250, kWindowExponent));
    EXPECT_TRUE(reports.take("ACTIVE PKTCONN"));
    EXPECT_FALSE(CONN_send(near.connection, Bytes(251)));
    EXPECT_TRUE(reports.take("TOO MUCH DATA"));

    // A driver's largest frame must hold the packet and the reliable frame's fourteen bytes around it (its six, and
    // the two tokens).
    PacketDriverOps smallFrames = kByteLine;
    smallFrames.largestFrame = 263;
    EXPECT_FALSE(CONN_open(spare, kReliableConnection, smallFrames, 250, kWindowExponent));
    EXPECT_TRUE(reports.take("PACKETSIZE IS GREATER"));
    smallFrames.largestFrame = 261;  // and an unreliable one twelve
    EXPECT_FALSE(CONN_open(spare, kUnreliableConnection, smallFrames, 250, kNoPacketWindow));
    EXPECT_TRUE(reports.take("PACKETSIZE IS GREATER"));
    smallFrames.largestFrame = 264;
    End fits;
    open(fits, smallFrames);
    EXPECT_TRUE(reports.empty());
    CONN_close(fits.connection);

    CONN_send(near.connection, Bytes{1});
    delayticks(2);
    EXPECT_EQ(far.delivered.size(), 1u);
}

// A link that could never time out is refused; one tick is enough.
TEST_F(PacketLayers, OpensOnlyWithAnInactivityTimeOut) {
    RecordedReports reports;
    Connection untimed;
    networksettings.inactivityTicks = 0;
    EXPECT_FALSE(CONN_open(untimed, kReliableConnection, kByteLine, 250, kWindowExponent));
    EXPECT_TRUE(reports.take("packetlayer_timeout - MUST BE NONZERO"));
    networksettings.inactivityTicks = 1;
    open(near, kByteLine);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PacketLayers, RunsTheNewestFilterNearestTheWire) {
    const FilterSend append = [](Connection& connection, const FilterLayer& layer, std::span<const GatherPiece> given) {
        std::vector<GatherPiece> pieces(given.begin(), given.end());
        pieces.push_back({{static_cast<const uint8_t*>(layer.user), 1}});
        return CONN_passdown(connection, layer, pieces);
    };
    const FilterReceive strip = [](Connection& connection, const FilterLayer& layer, ByteSpan packet) {
        EXPECT_EQ(packet.back(), *static_cast<const uint8_t*>(layer.user));
        return CONN_passup(connection, layer, packet.first(packet.size() - 1));
    };
    connect(kByteLine);
    uint8_t marks[] = {'o', 'n'};
    for (uint8_t& mark : marks) {
        for (End* end : {&near, &far}) ASSERT_TRUE(CONN_installfilter(end->connection, append, strip, &mark));
    }
    CONN_send(near.connection, Bytes{'x'});
    EXPECT_TRUE(asText(near.written.back()).ends_with("xon"));
    delayticks(20);  // the first frame answered the test's greeting, so it goes again
    EXPECT_THAT(far.delivered, ElementsAre(Bytes{'x'}));
}

TEST_F(PacketLayers, SurvivesRandomFramesWithAndWithoutASoundCrc) {
    std::mt19937 random(1);
    const auto randomBytes = [&](size_t count) {
        Bytes bytes(count);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        return bytes;
    };
    for (const int32_t windowExponent : {kWindowExponent, kNoPacketWindow}) {
        for (const PacketDriverOps* driver : {&kByteLine, &kDatagramLine}) {
            size_t delivered = 0;
            for (int round = 0; round < 25000; ++round) {
                if (near.connection.activity == 0) {
                    CONN_close(near.connection);
                    open(near, *driver, windowExponent);
                }
                const Bytes payload = randomBytes(random() % 4 == 0 ? 0 : random() % 256);
                Bytes header = randomBytes(windowExponent ? 4 : 2);
                header[0] = 0xFE;
                header[1] = static_cast<uint8_t>(payload.size());
                // Most of them carry the tokens, so that they get past them to the type's own checks.
                const FrameTokens tokens =
                    round % 8 != 0 ? FrameTokens{kTestPeerToken, ownToken(near)}
                                   : FrameTokens{static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
                Bytes frame = sealedFrame(header, tokens, payload);
                if (round % 3 == 0) frame = randomBytes(1 + random() % 600);
                if (round % 7 == 0) frame.resize(1 + random() % frame.size());
                near.inbox.push_back(frame);
                CONN_send(near.connection, Bytes{1});
                CONN_task();
                delivered += std::exchange(near.delivered, {}).size();
            }
            EXPECT_GT(delivered, 100u);
            CONN_close(near.connection);
        }
    }
}

TEST(TraceRing, KeepsTheNewestRecordsAndDumpsThemOldestFirst) {
    const StartedLibrary library;
    EXPECT_FALSE(recordcapture({.name = "before the ring"}));
    ASSERT_TRUE(initcapture(2, kMemLow));
    const uint8_t data[] = {0xAB, 1};
    recordcapture({.name = "overwritten"});
    recordcapture({.name = "plain"});
    recordcapture({.name = "full", .value = 0x00636261, .data = data, .attention = true, .connection = 3});
    ASSERT_TRUE(dumpcapture("trace.txt"));
    EXPECT_THAT(std::string(asText(readFileBytes("trace.txt"))),
                testing::MatchesRegex("[0-9a-f]{8} {8}: {15}plain \n[0-9a-f]{8} ATTN 03: 00636261 abc_ full  ab 01\n"));
}

}  // namespace
