// The packet driver of a connection between two players of a gathered game: what it takes from the shared socket,
// when a refusal ends its attempt, how it asks the peer to connect, and how arrivals find their connection.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "lib/cmn/net/gathering.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/packet_link.h"
#include "lib/cmn/net/peer_connections.h"
#include "tests/lib/cmn/net/queued_transport.h"
#include "tests/support/started_library.h"

namespace {

using queued::addressOf;
using queued::datagramOf;
using queued::flushed;
using queued::received;
using queued::sendQueueEmpty;
using queued::sendsGoOut;
using queued::sent;

// Machine 1 is the test's own address in the queued transport, so the peer and the stranger take
// other numbers.
const NetAddress kPeer = addressOf(2);
const NetAddress kStranger = addressOf(66);

constexpr uint8_t kData = static_cast<uint8_t>(GatherMessage::Data);
constexpr uint8_t kRefuse = static_cast<uint8_t>(GatherMessage::Refuse);
constexpr uint8_t kConnectRequest = static_cast<uint8_t>(GatherMessage::ConnectRequest);
// The driver's largest frame: 258 bytes, and the 8 bytes of the two ends' tokens that every frame carries so that a
// stranger who has not seen the traffic cannot speak as the peer; the game's peers are all this game.
constexpr size_t kFrameRoom = 258 + 8;

// Goes up once for each call of a connection's notify callback; the fixture sets it back to 0
// before each test.
int32_t arrivals = 0;
void countArrival(Connection&) {
    ++arrivals;
}

// Each heard payload is copied, because the span handed to the handler belongs to the caller.
std::vector<std::vector<uint8_t>> broadcasts;
void hearBroadcast(NetObject&, std::span<const uint8_t> data) {
    broadcasts.emplace_back(data.begin(), data.end());
}

// What an opening connection looks like while it waits for its peer, seen from its abort check.
struct SeenOpening {
    // The defaults tell an abort check that never ran from one that did: the driver stays null and
    // the state stays Closed, where an opening connection shows Connecting.
    const PacketDriverOps* driver = nullptr;
    const ConnectionTypeOps* type = nullptr;
    ConnectionTimeouts timeouts{};
    PeerState state = PeerState::Closed;
};
SeenOpening seen;

// Copies what it needs out of the connection and returns true, which makes the open fail. A
// connection without state leaves seen.driver as it was, so a caller who wants to know that this
// very open had a driver must clear seen first.
bool giveUpAtOnce(Connection& connection) {
    if (connection.state != nullptr) {
        seen.driver = connection.state->driver;
    }
    seen.type = connection.type;
    seen.timeouts = connection.timeouts;
    seen.state = connection.peer.state;
    return true;
}

// Runs a real gathering service over the queued transport. Tests get the driver from a failed
// open, then call its operations directly, with datagrams they queue themselves. The transport's
// queues and the noted values are globals, so the constructor clears them before the service
// starts.
class PeerDriver : public testing::Test {
protected:
    PeerDriver() {
        queued::reset();
        broadcasts.clear();
        arrivals = 0;
        seen = {};
        networksettings.inactivityTicks = 1000;
        library.startTimer();
        NET_registerservice("Noted", queued::kTransport, kGatheringService);
        EXPECT_EQ(NET_initservice(net, {.applicationId = "{TEST}", .serviceId = {1}, .playerName = "Me"}), 250u);
    }
    // A connection that is still open must be closed before the service ends, since ending waits
    // for open peers. The close runs under networklock and the lock is let go before
    // NET_killservice. The body runs before the members are destroyed, so net and connection are
    // still whole here.
    ~PeerDriver() override {
        if (connection.peer.state != PeerState::Closed && driver != nullptr) {
            const ScopedLock hold(networklock);
            driver->close(connection);
        }
        received.clear();
        NET_killservice(net);
    }

    // The driver of peer connections, as an open that gives up at once leaves it behind.
    const PacketDriverOps* peerDriver(int32_t window = kNoPacketWindow, ConnectionTimeouts timeouts = {}) {
        // A throwaway connection to machine 77, an address no other connection here uses, so it
        // can't be mistaken for kPeer. The window picks the type: kNoPacketWindow gives
        // unreliable, a window such as 3 gives reliable. The driver pointer is used after this
        // local connection is gone.
        Connection opening{.callbacks = {.abortCheck = giveUpAtOnce}, .timeouts = timeouts};
        opening.peer.address = addressOf(77);
        EXPECT_FALSE(NET_openconnection(net, opening, 200, window));
        return seen.driver;
    }

    // A connection to the peer opened on the driver itself, as the connection layer would.
    void openToPeer() {
        driver = peerDriver();
        ASSERT_NE(driver, nullptr);
        // Starts from a blank connection so that a test can open several times in a row; the
        // earlier one must be closed first, because the service would still find it at this same
        // object.
        connection = Connection{};
        connection.peer.address = kPeer;
        connection.peer.net = &net;
        connection.notify = countArrival;
        // Any value but zero will do: an accepted refusal sets activity to 0, so 500 still
        // standing means the refusal was ignored.
        connection.activity = 500;
        ASSERT_TRUE(driver->open(connection));
        // Drops what the throwaway open and this open left in the logs, so that tests count from
        // their own first write.
        flushed.clear();
        sent.clear();
    }

    // Returns the number of bytes placed in the buffer, or 0 when there was no data for this
    // connection.
    size_t read(std::span<uint8_t> buffer) {
        const ScopedLock hold(networklock);
        return driver->read(connection, buffer);
    }

    bool write(std::span<const uint8_t> frame) {
        const ScopedLock hold(networklock);
        return driver->write(connection, frame);
    }

    // Appends at the back, and the transport looks from the front, so datagrams queued first are
    // considered first.
    void queue(const NetAddress& from, uint8_t type, std::span<const uint8_t> payload) {
        received.push_back(datagramOf(from, type, payload));
    }

    StartedLibrary library;
    NetObject net;
    const PacketDriverOps* driver = nullptr;
    Connection connection{};
};

// --- Opening through the service -------------------------------------------------------------------------------------

TEST_F(PeerDriver, OpensReliableWithAWindowAndUnreliableWithoutAtTheDefaultTimes) {
    struct Case {
        const char* name;
        int32_t window;
        ConnectionTimeouts given;
        ConnectionTimeouts taken;  // timer rate / 30, / 15 and / 15 when zero
    } const kCases[] = {
        {"unreliable, defaults", kNoPacketWindow, {}, {3, 6, 6}},
        {"reliable, defaults", 3, {}, {3, 6, 6}},
        {"reliable, own times kept", 3, {9, 11, 13}, {9, 11, 13}},
        {"only the zero ones defaulted", kNoPacketWindow, {0, 11, 0}, {3, 11, 6}},
    };
    // Each zero time-out is replaced by itself. At 100 ticks a second the whole-number divisions
    // give 100 / 30 = 3 and 100 / 15 = 6, so {0, 11, 0} becomes {3, 11, 6}.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Without this a case whose open never reached the abort check would pass on the values of
        // the case before it.
        seen = {};
        ASSERT_NE(peerDriver(c.window, c.given), nullptr);
        // Compares addresses, so the connection must use the very object CONN_typefor returns, not
        // an equal one.
        EXPECT_EQ(seen.type, &CONN_typefor(c.window));
        EXPECT_EQ(seen.type->code, c.window != 0 ? ConnectionTypeCode::Reliable : ConnectionTypeCode::Unreliable);
        EXPECT_EQ(seen.timeouts.keepAlive, c.taken.keepAlive);
        EXPECT_EQ(seen.timeouts.repeatNak, c.taken.repeatNak);
        EXPECT_EQ(seen.timeouts.resend, c.taken.resend);
        EXPECT_EQ(seen.state, PeerState::Connecting);
    }
}

TEST_F(PeerDriver, DescribesFramesOfAtMost258BytesAndTheirTokensReadOneAtATime) {
    const PacketDriverOps* ops = peerDriver();
    ASSERT_NE(ops, nullptr);
    EXPECT_EQ(ops->largestFrame, kFrameRoom);
    EXPECT_EQ(ops->smallestPacket, 173u);
    EXPECT_TRUE(ops->frameOriented);
}

// --- open and close --------------------------------------------------------------------------------------------------

TEST_F(PeerDriver, OpenDropsThePeersQueuedDataAndCountsAnOpenPeer) {
    driver = peerDriver();
    ASSERT_NE(driver, nullptr);
    const std::vector<uint8_t> stale = {1, 2, 3};
    queue(kPeer, kData, stale);
    queue(kStranger, kData, stale);
    flushed.clear();
    // Taken after the throwaway open, so the test checks the change of one and doesn't depend on
    // what that open left.
    const int32_t openBefore = net.gather.openPeers;
    connection.peer.address = kPeer;
    connection.peer.net = &net;
    connection.notify = countArrival;
    ASSERT_TRUE(driver->open(connection));
    EXPECT_EQ(connection.peer.state, PeerState::Connecting);
    EXPECT_EQ(net.gather.openPeers, openBefore + 1);
    {
        const ScopedLock hold(networklock);
        EXPECT_TRUE(hasPeerConnection(net, kPeer));
        EXPECT_FALSE(hasPeerConnection(net, kStranger));
    }
    ASSERT_EQ(received.size(), 1u) << "only the peer's data is dropped";
    EXPECT_EQ(received.front().address, kStranger);
}

TEST_F(PeerDriver, OpenWithoutASocketFailsClosed) {
    driver = peerDriver();
    ASSERT_NE(driver, nullptr);
    NetObject unstarted;
    connection.peer.address = kPeer;
    connection.peer.net = &unstarted;
    // The state must end as Closed for the fixture too: its destructor would otherwise close a
    // connection whose peer.net points to unstarted, which is gone by then.
    EXPECT_FALSE(driver->open(connection));
    EXPECT_EQ(connection.peer.state, PeerState::Closed);
    EXPECT_EQ(unstarted.gather.openPeers, 0);
}

TEST_F(PeerDriver, CloseTakesThePeerOutAndDropsItsQueuedData) {
    openToPeer();
    const int32_t openBefore = net.gather.openPeers;
    queue(kPeer, kData, std::vector<uint8_t>{9});
    {
        const ScopedLock hold(networklock);
        driver->close(connection);
        EXPECT_FALSE(hasPeerConnection(net, kPeer));
    }
    EXPECT_EQ(connection.peer.state, PeerState::Closed);
    EXPECT_EQ(net.gather.openPeers, openBefore - 1);
    EXPECT_TRUE(received.empty());
}

TEST_F(PeerDriver, ClosingOneOfThreeKeepsTheOthersFindable) {
    driver = peerDriver();
    ASSERT_NE(driver, nullptr);
    std::array<Connection, 3> three{};
    for (size_t i = 0; i < three.size(); ++i) {
        three[i].peer.address = addressOf(static_cast<uint8_t>(20 + i));
        three[i].peer.net = &net;
        three[i].notify = countArrival;
        ASSERT_TRUE(driver->open(three[i]));
    }
    const ScopedLock hold(networklock);
    // The middle one of 20, 21 and 22 is closed, so entries on both sides of the gap must still be
    // found.
    driver->close(three[1]);
    EXPECT_TRUE(hasPeerConnection(net, addressOf(20)));
    EXPECT_FALSE(hasPeerConnection(net, addressOf(21)));
    EXPECT_TRUE(hasPeerConnection(net, addressOf(22)));
    // Each arrival still finds its own connection.
    onGatherArrival(&net, addressOf(22));
    // All three share countArrival, so 1 means that a single connection was woken, and once.
    EXPECT_EQ(arrivals, 1);
    // The destructor closes only the fixture's own connection; these must leave the service before
    // the array goes out of scope.
    driver->close(three[0]);
    driver->close(three[2]);
}

// Ending the service waits until its peer connections have closed, which the connection task does on its first tick
// after the service stops. Without a timer that tick never comes, so the service ends at once instead of waiting for
// ever (a program may end its network after its timer).
TEST_F(PeerDriver, WithoutATimerTheServiceEndsThoughAPeerIsStillOpen) {
    openToPeer();
    // Makes sure there is an open peer to wait for; with none the test would prove nothing.
    ASSERT_GT(net.gather.openPeers, 0);
    stoptimer();
    EXPECT_TRUE(NET_killservice(net));
    EXPECT_EQ(net.socket, nullptr);
    EXPECT_FALSE(net.gather.active);
}

// --- poll, send space, bytes waiting ---------------------------------------------------------------------------------

TEST_F(PeerDriver, PollsUpWhileOpenAndTheServiceIsActive) {
    openToPeer();
    struct Case {
        const char* name;
        PeerState state;
        bool active;
        bool up;
    } const kCases[] = {
        {"connecting, active", PeerState::Connecting, true, true},
        {"connected, active", PeerState::Connected, true, true},
        {"closed, active", PeerState::Closed, true, false},
        {"connected, service stopped", PeerState::Connected, false, false},
    };
    // The cases overwrite the state and the active flag by hand, so both are put back at the end
    // for the destructor's close and the service's shutdown.
    const PeerState openState = connection.peer.state;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ScopedLock hold(networklock);
        connection.peer.state = c.state;
        net.gather.active = c.active;
        EXPECT_EQ(driver->poll(connection), c.up);
    }
    const ScopedLock hold(networklock);
    connection.peer.state = openState;
    net.gather.active = true;
}

TEST_F(PeerDriver, HasAFrameOfRoomOnlyWhileTheSendQueueIsEmpty) {
    openToPeer();
    const ScopedLock hold(networklock);
    sendQueueEmpty = true;
    EXPECT_EQ(driver->sendSpace(connection), kFrameRoom);
    sendQueueEmpty = false;
    // Room is all or nothing: 266 bytes with an empty send queue, 0 otherwise, never a part of a
    // frame.
    EXPECT_EQ(driver->sendSpace(connection), 0u);
    sendQueueEmpty = true;
    EXPECT_EQ(driver->bytesWaiting(connection), 0u);
    queue(kPeer, kData, std::vector<uint8_t>{1});
    queue(kStranger, kData, std::vector<uint8_t>{1});
    queue(kStranger, static_cast<uint8_t>(GatherMessage::Pulse), {});
    // An upper bound, not a sum of sizes: each queued datagram counts as a full frame, whoever
    // sent it and whatever its type. Two of one byte and one empty give 3 * 266 = 798.
    EXPECT_EQ(driver->bytesWaiting(connection), 3 * kFrameRoom);
}

// --- read ------------------------------------------------------------------------------------------------------------

TEST_F(PeerDriver, ReadsThePeersDataAndLeavesOtherMachinesData) {
    openToPeer();
    const std::vector<uint8_t> theirs = {0xAA, 0xBB};
    const std::vector<uint8_t> ours = {1, 2, 3, 4, 5};
    queue(kStranger, kData, theirs);
    queue(kPeer, kData, ours);
    std::array<uint8_t, kFrameRoom> buffer{};
    // The stranger's data is older, but the transport skips data from other addresses, so the read
    // gets the second datagram. That first data from the peer also turns Connecting into
    // Connected.
    ASSERT_EQ(read(buffer), ours.size());
    EXPECT_TRUE(std::equal(ours.begin(), ours.end(), buffer.begin()));
    EXPECT_EQ(connection.peer.state, PeerState::Connected);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front().address, kStranger);
    EXPECT_EQ(read(buffer), 0u) << "nothing more is meant for this connection";
}

TEST_F(PeerDriver, ReadPassesOtherMessagesOnAndGoesOnToTheData) {
    openToPeer();
    EXPECT_TRUE(NET_initbroadcast(net, hearBroadcast));
    const std::vector<uint8_t> news = {'N', 'E', 'W', 'S'};
    const std::vector<uint8_t> ours = {7, 7};
    queue(kStranger, static_cast<uint8_t>(GatherMessage::Broadcast), news);
    queue(kPeer, kData, ours);
    std::array<uint8_t, kFrameRoom> buffer{};
    // The transport hands out other message types from any address, so the broadcast comes first.
    // The read gives it to the service's handler and tries again, all in one call.
    EXPECT_EQ(read(buffer), ours.size());
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0], news);
    EXPECT_TRUE(received.empty());
}

TEST_F(PeerDriver, AnEmptyDatagramIsDroppedAndReadsNothing) {
    openToPeer();
    queue(kPeer, kData, {});
    std::array<uint8_t, kFrameRoom> buffer{};
    EXPECT_EQ(read(buffer), 0u);
    EXPECT_TRUE(received.empty());
    // An empty datagram doesn't count as the peer's answer, so the connection stays Connecting.
    EXPECT_EQ(connection.peer.state, PeerState::Connecting);
}

TEST_F(PeerDriver, DataDoesNotReopenAClosedConnection) {
    openToPeer();
    // Only the state is changed, without the driver's close, so the data can still be read; the
    // step to Connected must be taken from Connecting alone.
    connection.peer.state = PeerState::Closed;
    queue(kPeer, kData, std::vector<uint8_t>{3});
    std::array<uint8_t, kFrameRoom> buffer{};
    EXPECT_EQ(read(buffer), 1u);
    EXPECT_EQ(connection.peer.state, PeerState::Closed);
    // Lets the destructor see an open connection and take it out of the service.
    connection.peer.state = PeerState::Connecting;
}

// Only the peer asked, naming the request, can refuse it: anyone can send a refusal from any address.
TEST_F(PeerDriver, ARefusalEndsTheAttemptOnlyFromThePeerForItsRequest) {
    struct Case {
        const char* name;
        NetAddress from;
        bool namesToken;
        bool ends;
    } const kCases[] = {
        {"the peer refuses this request", kPeer, true, true},
        {"the peer refuses another request", kPeer, false, false},
        {"another machine refuses it", kStranger, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        openToPeer();
        // Exclusive-or with a nonzero constant differs from the real token whatever its value, so
        // this can't match by chance.
        const uint32_t token = c.namesToken ? connection.peer.connectToken : connection.peer.connectToken ^ 0x5A5A5A5Au;
        queue(c.from, kRefuse, writeConnectToken(GatherMessage::Refuse, token));
        std::array<uint8_t, kFrameRoom> buffer{};
        read(buffer);
        EXPECT_EQ(connection.activity, c.ends ? 0 : 500);
        const ScopedLock hold(networklock);
        // The next case opens the same connection object again, so this one has to be out of the
        // service first.
        driver->close(connection);
    }
}

// --- write -----------------------------------------------------------------------------------------------------------

TEST_F(PeerDriver, AConnectingWriteAsksToConnectEveryFifthTime) {
    openToPeer();
    const std::vector<uint8_t> frame = {0x10, 0x20, 0x30};
    std::vector<int32_t> asksAt;
    for (int32_t n = 1; n <= 15; ++n) {
        sent.clear();
        ASSERT_TRUE(write(frame));
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().type, kData);
        EXPECT_EQ(sent.back().address, kPeer);
        EXPECT_TRUE(std::ranges::equal(sent.back().payload(), frame));
        // The log is cleared before each write, so two datagrams mean a request and its data
        // frame; other writes leave one.
        if (sent.size() == 2) {
            EXPECT_EQ(sent.front().type, kConnectRequest) << "the request goes first";
            EXPECT_EQ(sent.front().address, kPeer);
            asksAt.push_back(n);
        }
        EXPECT_LE(sent.size(), 2u);
    }
    EXPECT_EQ(asksAt, (std::vector<int32_t>{5, 10, 15}));
    EXPECT_EQ(connection.peer.state, PeerState::Connecting);
}

TEST_F(PeerDriver, AConnectedWriteSendsOnlyTheData) {
    openToPeer();
    queue(kPeer, kData, std::vector<uint8_t>{1});
    std::array<uint8_t, kFrameRoom> buffer{};
    ASSERT_EQ(read(buffer), 1u);
    ASSERT_EQ(connection.peer.state, PeerState::Connected);
    for (int32_t n = 0; n < 10; ++n) {
        ASSERT_TRUE(write(std::vector<uint8_t>{2, 3}));
    }
    // Still connecting, ten writes would have left 12 datagrams, with requests at the 5th and the
    // 10th.
    EXPECT_EQ(sent.size(), 10u);
    EXPECT_TRUE(std::ranges::all_of(sent, [](const NetDatagram& each) { return each.type == kData; }));
}

TEST_F(PeerDriver, AWriteWithNoSendBufferFreeSendsNothing) {
    openToPeer();
    sendsGoOut = false;
    // The transport's refusal must come back as false, so that the caller knows the frame did not
    // go out.
    EXPECT_FALSE(write(std::vector<uint8_t>{4, 5, 6}));
    sendsGoOut = true;
    EXPECT_TRUE(sent.empty());
}

// --- arrival ---------------------------------------------------------------------------------------------------------

TEST_F(PeerDriver, AnArrivalFromThePeerWakesItsConnectionAndOthersGoToTheService) {
    openToPeer();
    EXPECT_TRUE(NET_initbroadcast(net, hearBroadcast));
    const ScopedLock hold(networklock);
    // Nothing is queued yet: an arrival for a known peer only calls notify and leaves reading to
    // the connection.
    onGatherArrival(&net, kPeer);
    EXPECT_EQ(arrivals, 1);
    queue(kStranger, static_cast<uint8_t>(GatherMessage::Broadcast), std::vector<uint8_t>{1});
    queue(kStranger, static_cast<uint8_t>(GatherMessage::Broadcast), std::vector<uint8_t>{2});
    // One arrival with two datagrams queued: no connection has this address, so the service itself
    // empties the queue.
    onGatherArrival(&net, kStranger);
    EXPECT_EQ(arrivals, 1) << "a stranger's datagram wakes no connection";
    EXPECT_EQ(broadcasts.size(), 2u) << "every queued datagram is handed on until none is left";
    EXPECT_TRUE(received.empty());
}

}  // namespace
