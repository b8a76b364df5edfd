// Connections between the players of a gathered game, over a socket whose peer never answers.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/gathering.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/peer_connections.h"
#include "tests/lib/cmn/net/recording_transport.h"
#include "tests/support/started_library.h"

namespace {

constexpr size_t kPacketBytes = 250;
constexpr size_t kDataWrites = 16;
constexpr uint8_t kData = '=';
constexpr uint8_t kConnectRequest = 'q';

const NetAddress kPeer{0, {127, 0, 0, 1, 0, 0}, 0x3456};

std::atomic<bool> sawConnecting = false;
std::atomic<bool> sawOtherState = false;
int32_t openStarted = 0;

size_t dataWrites() {
    size_t count = 0;
    for (const SentDatagram& datagram : recordingtransport.sent) count += datagram.type == kData;
    return count;
}

bool giveUpLater(Connection& connection) {
    const ScopedLock hold(networklock);
    (connection.peer.state == PeerState::Connecting ? sawConnecting : sawOtherState) = true;
    return dataWrites() >= kDataWrites || ticksince(openStarted) > 1000;
}

struct PeerGame {
    NetObject net{};
    Connection connection{};

    explicit PeerGame(NetSocket* socket) {
        net.service = &kGatheringService;
        net.transport = &recordingTransport();
        net.socket = socket;
        net.gather.active = true;
        connection.peer.net = &net;
        connection.peer.address = kPeer;
        connection.callbacks.abortCheck = giveUpLater;
    }
};

}  // namespace

TEST(PeerLink, FailsWithoutASocket) {
    StartedLibrary library;
    library.startTimer();
    CONN_init();
    networksettings.inactivityTicks = 1500;
    PeerGame game(nullptr);
    EXPECT_FALSE(openPeerConnection(game.connection, kPacketBytes, 4));
    EXPECT_EQ(game.connection.peer.state, PeerState::Closed);
    EXPECT_TRUE(recordingtransport.sent.empty());
}

// Zero time-outs become a thirtieth and two fifteenths of a second, of the timer's rate, or of the library's 100
// ticks a second while no timer runs.
TEST(PeerLink, TakesItsTimeoutsFromTheTimerRate) {
    constexpr struct {
        const char* name;
        int32_t timerHz;  // 0: no timer started
        int32_t keepAlive, repeatNak, resend;
    } kRates[] = {
        {"the game's 100 a second", 100, 3, 6, 6},
        {"no timer", 0, 3, 6, 6},
        // Rounded down to none, which the connection's opening turns into its own 2, 4 and 6.
        {"one a second", 1, 2, 4, 6},
        {"thirty a second", 30, 1, 2, 2},
    };
    StartedLibrary library;
    CONN_init();
    networksettings.inactivityTicks = 1500;
    for (const auto& c : kRates) {
        SCOPED_TRACE(c.name);
        if (c.timerHz != 0) {
            ASSERT_TRUE(inittimer(c.timerHz));
        } else {
            stoptimer();
        }
        PeerGame game(nullptr);
        openPeerConnection(game.connection, kPacketBytes, 4);
        EXPECT_EQ(game.connection.timeouts.keepAlive, c.keepAlive);
        EXPECT_EQ(game.connection.timeouts.repeatNak, c.repeatNak);
        EXPECT_EQ(game.connection.timeouts.resend, c.resend);
    }
}

// While the peer is silent the connection stays connecting, and a connect request goes out just before every fifth
// frame: with the 5th, 10th and 15th write. Opening first drops the peer's queued frames.
TEST(PeerLink, AsksASilentPeerToConnectWithEveryFifthWrite) {
    constexpr struct {
        const char* name;
        int32_t window;
    } kTypes[] = {{"reliable", 4}, {"unreliable", kNoPacketWindow}};
    StartedLibrary library;
    library.startTimer();
    CONN_init();
    networksettings.inactivityTicks = 1500;
    for (const auto& c : kTypes) {
        SCOPED_TRACE(c.name);
        {
            const ScopedLock hold(networklock);
            recordingtransport = {};
        }
        sawConnecting = false;
        sawOtherState = false;
        PeerGame game(recordingSocket());
        openStarted = getticks();
        EXPECT_FALSE(openPeerConnection(game.connection, kPacketBytes, c.window));
        EXPECT_TRUE(sawConnecting);
        EXPECT_FALSE(sawOtherState) << "a peer that never answers leaves the connection connecting";

        const ScopedLock hold(networklock);
        ASSERT_FALSE(recordingtransport.flushed.empty());
        EXPECT_EQ(recordingtransport.flushed[0].from, kPeer);
        EXPECT_EQ(recordingtransport.flushed[0].type, kData);
        std::string pattern;  // one letter a datagram
        for (const SentDatagram& datagram : recordingtransport.sent) {
            EXPECT_EQ(datagram.to, kPeer);
            if (datagram.type == kConnectRequest) {
                // The request carries the connection's own token, which a refusal must echo, so that nobody who has
                // not seen it can refuse the connection for the peer.
                EXPECT_EQ(datagram.size, 4u) << "a connect request carries only its token";
            }
            pattern += static_cast<char>(datagram.type);
        }
        ASSERT_GE(pattern.size(), 18u);
        EXPECT_EQ(pattern.substr(0, 18), "====q=====q=====q=") << "q before the 5th, 10th and 15th frame";
        EXPECT_EQ(game.net.gather.openPeers, 0) << "the failed open leaves no peer counted";
    }
}
