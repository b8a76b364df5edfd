// Starting, establishing and ending a network game, the barriers that keep its machines together, and what happens
// when a machine's connection is lost: over the local network, a null-modem cable and a pair of modems.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "game/net/net_game.h"
#include "game/net/net_sync.h"
#include "game/net/sync_state.h"
#include "lib/cmn/core/system_tasks.h"
#include "tests/game/net/lobby_signals.h"
#include "tests/support/net/machine_processes.h"
#include "tests/support/net/serial_rigs.h"

namespace {

// What this machine's session answers, and what it was told.
struct SessionLog {
    std::atomic<int32_t> lastLostAnswer = 0;
    std::atomic<int32_t> lastLostAsked = 0;
    std::atomic<int32_t> lostMachines = 0;  // bit n: machine n was reported lost
    std::atomic<int32_t> lostReports = 0;
};

SessionLog sessionlog;

int32_t answerSession(NetSessionQuery query, int32_t value) {
    switch (query) {
        case NetSessionQuery::AcceptJoins: return 1;
        case NetSessionQuery::LastMachineLost: ++sessionlog.lastLostAsked; return sessionlog.lastLostAnswer;
        case NetSessionQuery::MachineLost:
            sessionlog.lostMachines |= 1 << value;
            ++sessionlog.lostReports;
            return 0;
        default: return 0;
    }
}

int32_t ownBarrierSequence() {
    const ScopedLock hold(networklock);
    return netsync.game.barrierSequence;
}

// Takes what has arrived, so that messages reach the set-aside queue.
void takeArrivals() {
    NetSyncPacket packet;
    for (int taken = 0; taken < 16; ++taken) NETSYNC_takepacket(packet);
}

void openLobby(std::string_view player) {
    NETSYNC_op(NetSyncOp::Init);
    NETSYNC_setsessioncallback(answerSession);
    NETGAME_settag("Control room");
    NETGAME_setplayername(player);
    NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
    ASSERT_TRUE(NETSYNC_op(NetSyncOp::Start));
}

// The host connects its joiners while it exchanges names.
void hostUntil(int32_t clients) {
    ASSERT_TRUE(NETGAME_host());
    ASSERT_TRUE(eventually(
        [&] {
            NETGAME_exchangenames();
            takeArrivals();
            return NETSYNC_op(NetSyncOp::ConnectedCount) == clients;
        },
        6000));
}

void joinTheGame() {
    ASSERT_TRUE(eventually([] { return NETGAME_refreshgames().size() == 1; }, 6000));
    ASSERT_TRUE(NETGAME_join(0));
}

std::string gameSettings() {
    return loopbackSettings() + "Join Password = CORNER\n";
}

}  // namespace

// Outside a network game every wait gives up at once, and the answers say so.
TEST(ConnectionControlAlone, GivesUpEveryWaitWithoutMachines) {
    const StartedMachine machine(loopbackSettings());
    ASSERT_EQ(NETSYNC_op(NetSyncOp::Init), 1);

    EXPECT_EQ(NETSYNC_op(NetSyncOp::Barrier), 0) << "a barrier outside a game meets nobody";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OthersAtNextBarrier), 0) << "nobody is at the next barrier when nobody is there";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::ResetBarrierSequence), 1);
    EXPECT_EQ(ownBarrierSequence(), 1) << "the reset sets the own sequence to 1";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Resynchronise), 1);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Stop), 1);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsStarting), 0);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnId), 0);
    NETSYNC_op(NetSyncOp::Exit);
}

// A local network start only starts the service; establishing alone then fails at its first barrier and stops.
TEST(ConnectionControlAlone, StartsTheServiceAndFailsToEstablishAlone) {
    const StartedMachine machine(loopbackSettings());
    NETSYNC_op(NetSyncOp::Init);
    NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);

    EXPECT_EQ(NETSYNC_op(NetSyncOp::Start), 1) << "the start returns the started service";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsStarting), 1);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0) << "a start of the service connects nobody";
    {
        const ScopedLock hold(networklock);
        EXPECT_TRUE(netsync.everStarted) << "the start marks the network as started";
        EXPECT_EQ(netsync.game.barrierSequence, 0) << "each start counts barriers from 0";
    }
    NETSYNC_op(NetSyncOp::Stop);

    EXPECT_EQ(NETSYNC_op(NetSyncOp::Establish), 0) << "nobody meets a lone machine at the first barrier";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsStarting), 0) << "a failed establish stops again";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0);
    NETSYNC_op(NetSyncOp::Exit);
}

// A cable start on a port that cannot be opened returns 0; establishing on it stops again.
TEST(ConnectionControlAlone, ReportsACableThatCannotOpen) {
    const StartedMachine machine(loopbackSettings() + "COM1 = /dev/vant-no-such-port\n");
    NETSYNC_op(NetSyncOp::Init);
    NETSYNC_setconnectionkind(NetConnectionKind::SerialCable);
    NETSYNC_op(NetSyncOp::SetSerialPort, 0);

    EXPECT_EQ(NETSYNC_op(NetSyncOp::Start), 0) << "the open result of a port that is not there";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsStarting), 1) << "starting stays set until the stop";
    NETSYNC_op(NetSyncOp::Stop);

    // A start that opened nothing leaves the game inactive, so its first barrier fails at once rather than waiting
    // for a peer whose line never opened.
    const int32_t establishStart = getticks();
    EXPECT_EQ(NETSYNC_op(NetSyncOp::Establish), 0);
    EXPECT_LT(ticksince(establishStart), 100);
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsStarting), 0) << "establish stops after a failed start";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0);
    NETSYNC_op(NetSyncOp::Exit);
}

// From a reset to 1 the sequence runs 2 .. 31 and wraps to 1, never 0 or 32. A client that has entered its barrier
// before the master is seen by the master as being at the next one, across the wrap too.
TEST(ConnectionControlOnLoopback, CountsBarriersOneToThirtyOneAndSeesOthersAhead) {
    constexpr int32_t kBarriers = 32;
    const auto expectedSequence = [](int32_t barrier) { return (barrier + 1) % 31 + 1; };  // 2, 3 .. 31, 1, 2
    const LobbySignals signals;
    const std::string settings = gameSettings();
    MachineProcesses processes;
    processes.start(settings, [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Master"));
        ASSERT_NO_FATAL_FAILURE(hostUntil(1));
        EXPECT_EQ(NETSYNC_op(NetSyncOp::ResetBarrierSequence), 1);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::OthersAtNextBarrier), 0) << "the client has not entered a barrier yet";
        signals.raise("go");
        for (int32_t barrier = 0; barrier < kBarriers; ++barrier) {
            SCOPED_TRACE(barrier);
            EXPECT_TRUE(eventually([] { return NETSYNC_op(NetSyncOp::OthersAtNextBarrier) == 1; }, 2000));
            EXPECT_EQ(NETSYNC_op(NetSyncOp::Barrier), 1);
            EXPECT_EQ(ownBarrierSequence(), expectedSequence(barrier));
        }
        ASSERT_TRUE(signals.waitFor("client done"));
        NETSYNC_op(NetSyncOp::Stop);
        NETSYNC_op(NetSyncOp::Exit);
    });
    processes.start(settings, [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Client"));
        ASSERT_NO_FATAL_FAILURE(joinTheGame());
        EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnId), 1);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::ResetBarrierSequence), 1);
        ASSERT_TRUE(signals.waitFor("go"));
        for (int32_t barrier = 0; barrier < kBarriers; ++barrier) {
            SCOPED_TRACE(barrier);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::Barrier), 1);
            EXPECT_EQ(ownBarrierSequence(), expectedSequence(barrier));
        }
        signals.raise("client done");
        NETSYNC_op(NetSyncOp::Exit);
    });
}

// Losing the last client: an IPX master whose session answers 0 stays active alone; answering 1 ends the game with
// "connection lost". Either way the session hears the lost id and the names change. The client that stops is given
// id 0 again.
TEST(ConnectionControlOnLoopback, DecidesWhetherTheMasterStaysWhenTheLastClientLeaves) {
    constexpr struct {
        const char* name;
        int32_t answer;
        int32_t active;
        int32_t status;
    } kCases[] = {
        {"the session lets the master wait alone", 0, 1, 0},
        {"the session ends the game", 1, 0, kNetStatusConnectionLost},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const LobbySignals signals;
        const std::string settings = gameSettings();
        MachineProcesses processes;
        processes.start(settings, [&] {
            sessionlog.lastLostAnswer = c.answer;
            ASSERT_NO_FATAL_FAILURE(openLobby("Master"));
            ASSERT_NO_FATAL_FAILURE(hostUntil(1));
            NETGAME_exchangenames();  // the joiner's names are out of the way
            signals.raise("connected");
            ASSERT_TRUE(eventually([] { return NETSYNC_op(NetSyncOp::ConnectedCount) == 0; }, 3000));
            EXPECT_EQ(sessionlog.lastLostAsked, 1);
            EXPECT_EQ(sessionlog.lostMachines, 1 << 1) << "the session is told the lost machine's id";
            EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), c.active);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), c.status);
            const auto names = NETGAME_exchangenames();
            ASSERT_TRUE(names) << "losing a machine changes the names";
            EXPECT_EQ(names->size(), 1u);
            signals.raise("seen");
            NETSYNC_op(NetSyncOp::Stop);
            NETSYNC_op(NetSyncOp::Exit);
        });
        processes.start(settings, [&] {
            ASSERT_NO_FATAL_FAILURE(openLobby("Client"));
            ASSERT_NO_FATAL_FAILURE(joinTheGame());
            ASSERT_EQ(NETSYNC_op(NetSyncOp::OwnId), 1);
            ASSERT_TRUE(signals.waitFor("connected", [] { takeArrivals(); }));
            EXPECT_EQ(NETSYNC_op(NetSyncOp::Stop), 1);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnId), 0) << "the stop gives the own machine id 0 again";
            EXPECT_EQ(NETSYNC_op(NetSyncOp::IsStarting), 0);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0);
            ASSERT_TRUE(signals.waitFor("seen"));
            NETSYNC_op(NetSyncOp::Exit);
        });
    }
}

// A client that is not the last leaves without the question of the last one; a client whose master leaves becomes
// inactive with "connection lost" whatever its session answers, since only a master may wait alone.
TEST(ConnectionControlOnLoopback, EndsTheGameOfAClientWhoseMasterLeaves) {
    const LobbySignals signals;
    const std::string settings = gameSettings();
    MachineProcesses processes;
    processes.start(settings, [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Master"));
        ASSERT_NO_FATAL_FAILURE(hostUntil(2));
        signals.raise("connected");
        ASSERT_TRUE(eventually([] { return NETSYNC_op(NetSyncOp::ConnectedCount) == 1; }, 3000));
        EXPECT_EQ(sessionlog.lastLostAsked, 0) << "a machine still remains";
        EXPECT_EQ(sessionlog.lostMachines, 1 << 2);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 1);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), 0);
        NETSYNC_op(NetSyncOp::Stop);
        signals.raise("master gone");
        ASSERT_TRUE(signals.waitFor("first seen"));
        NETSYNC_op(NetSyncOp::Exit);
    });
    const auto client = [&](int32_t id) {
        ASSERT_NO_FATAL_FAILURE(openLobby(id == 1 ? "First" : "Second"));
        if (id == 2) {
            ASSERT_TRUE(signals.waitFor("first joined"));
        }
        ASSERT_NO_FATAL_FAILURE(joinTheGame());
        ASSERT_EQ(NETSYNC_op(NetSyncOp::OwnId), id);
        if (id == 1) signals.raise("first joined");
        ASSERT_TRUE(signals.waitFor("connected", [] { takeArrivals(); }));
        if (id == 2) {
            NETSYNC_op(NetSyncOp::Stop);
            ASSERT_TRUE(signals.waitFor("master gone"));
        } else {
            ASSERT_TRUE(signals.waitFor("master gone", [] { takeArrivals(); }));
            EXPECT_TRUE(eventually([] { return NETSYNC_op(NetSyncOp::ConnectedCount) == 0; }, 3000));
            EXPECT_EQ(sessionlog.lastLostAsked, 1);
            EXPECT_EQ(sessionlog.lostMachines & 1, 1) << "the session is told that the master was lost";
            EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0) << "a client's session cannot keep it in the game";
            EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), kNetStatusConnectionLost);
            signals.raise("first seen");
        }
        NETSYNC_op(NetSyncOp::Exit);
    };
    processes.start(settings, [&] { client(1); });
    processes.start(settings, [&] { client(2); });
}

namespace {

// Each end's settings name its device under "COM1" (cable) or "Modems" (modem).
void establishTwoMachines(SerialRig::Kind kind, const std::function<void(int32_t end)>& prepare,
                          const std::array<int32_t, 2>& expectedIds, int32_t laterEnd) {
    SerialRig rig(kind);
    MachineProcesses processes;
    const auto start = [&](int32_t end) {
        const std::string key = kind == SerialRig::Kind::Cable ? "COM1" : "Modems";
        processes.start(loopbackSettings() + key + " = " + rig.device(end) + "\n", [&, end] {
            NETSYNC_op(NetSyncOp::Init);
            prepare(end);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::Establish), 1);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnId), expectedIds[end]);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::ConnectedCount), 1);
            EXPECT_EQ(NETSYNC_op(NetSyncOp::MachineCount), 2);
            EXPECT_EQ(ownBarrierSequence(), 1) << "the first barrier after a start is number 1";
            EXPECT_EQ(NETSYNC_op(NetSyncOp::Barrier), 1);
            NETSYNC_op(NetSyncOp::Stop);
            NETSYNC_op(NetSyncOp::Exit);
        });
    };
    start(1 - laterEnd);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    start(laterEnd);
    rig.switchOn();
    processes.expectSuccess();
}

}  // namespace

// Over a cable the machine whose tick counter is larger at the exchange, the one that has run longer, keeps id 0.
TEST(ConnectionControlOverSerial, LetsTheMachineThatRanLongerKeepIdZeroOnACable) {
    const auto prepare = [](int32_t) {
        NETSYNC_setconnectionkind(NetConnectionKind::SerialCable);
        NETSYNC_op(NetSyncOp::SetSerialPort, 0);
    };
    SCOPED_TRACE("the second end runs later");
    establishTwoMachines(SerialRig::Kind::Cable, prepare, {0, 1}, 1);
    SCOPED_TRACE("the first end runs later");
    establishTwoMachines(SerialRig::Kind::Cable, prepare, {1, 0}, 0);
}

// Over modems the machine that dials keeps id 0 and the one that answers takes id 1, though it has run longer.
TEST(ConnectionControlOverSerial, GivesTheDiallingModemIdZero) {
    const auto prepare = [](int32_t end) {
        NETSYNC_setconnectionkind(NetConnectionKind::Modem);
        if (end == 0) {
            NETSYNC_setmodem(0, "555 1234");
        } else {
            NETSYNC_setmodem(0, std::nullopt);
        }
    };
    establishTwoMachines(SerialRig::Kind::Modems, prepare, {0, 1}, 0);
}
