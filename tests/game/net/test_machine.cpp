/*
 * Puts one process through a whole network game without screens and checks what the exchange
 * delivers. playOnLoopback starts a process for each player, and in each a TestMachine hosts or
 * joins before the test's body runs. The gathering ends with the start message and then a barrier,
 * after which step sends and takes frames. Records come from recordOf, so playFrames can work out
 * what each frame must hold without asking the other machines. The netHost functions answer from
 * testfrontend, and spoilLine slips a faulty write under one connection.
 */
#include "tests/game/net/test_machine.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "game/net/net_game.h"
#include "game/net/net_match.h"
#include "game/net/sync_blocks.h"
#include "game/net/sync_state.h"
#include "game/net/sync_waits.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/host.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/packet_link.h"
#include "lib/win/net/service_advertising.h"
#include "tests/support/net/loopback_ports.h"
#include "tests/support/net/machine_processes.h"

namespace {

constexpr int32_t kStartMessage = 0x20000;

// Machine 2's record for frame 258 is a 2 (the low byte of 258) followed by threes. The fill is
// the id plus one so that machine 0's record differs from an empty, zeroed slot even at frame 0.
std::array<uint8_t, kNetControlsBytes> recordOf(int32_t machine, int32_t frame) {
    std::array<uint8_t, kNetControlsBytes> record;
    record.fill(static_cast<uint8_t>(machine + 1));
    record[0] = static_cast<uint8_t>(frame);
    return record;
}

bool startHasCome() {
    return NETSYNC_op(NetSyncOp::TakeMessage, kStartMessage) != 0;
}

// One state serves the whole process. The spoiled connection keeps a pointer to faulty, and a
// second spoilLine would replace the sound driver that the first line still writes through.
struct BadLine {
    const PacketDriverOps* sound = nullptr;
    PacketDriverOps faulty{};
    std::mt19937 random{9};
    std::optional<Bytes> heldBack;  // goes out after the next frame
} badline;

bool oneInTen() {
    return badline.random() % 10 == 0;
}

// Each fault has its own draw. The damaged copy goes out in addition to the real frame, while a
// lost or held frame is reported as written, so the sender learns nothing of it. The frame must
// not be empty, since its last byte is altered.
bool writeOnBadLine(Connection& connection, ByteSpan frame) {
    Bytes damaged(frame.begin(), frame.end());
    damaged.back() ^= 1;
    if (oneInTen()) badline.sound->write(connection, damaged);
    if (oneInTen()) return true;
    // A frame is held only while the slot is free. If A is held and B is then written, the peer
    // gets B before A; if B is lost, A waits for a later frame.
    if (!badline.heldBack && oneInTen()) {
        badline.heldBack.emplace(frame.begin(), frame.end());
        return true;
    }
    const bool written = badline.sound->write(connection, frame);
    if (badline.heldBack) badline.sound->write(connection, *std::exchange(badline.heldBack, std::nullopt));
    return written;
}

}  // namespace

bool controlsHostInPauseMenus() {
    return false;
}
bool netHostMultiplayerScreenOpen() {
    return testfrontend.multiplayerScreenOpen;
}
bool netHostMultiplayerScreenIdle() {
    return testfrontend.multiplayerScreenOpen;
}
bool netHostOverlayOnTop() {
    return false;
}
bool netHostInPauseMenus() {
    return false;
}
bool netHostScreenOpen() {
    return testfrontend.screenOpen;
}
void netHostShowNotice(std::string_view text) {
    testfrontend.shownNotices.emplace_back(text);
}
void netHostClearAnswerCallback() {}
void netHostResetKeeperKits() {}

// Fills the caller's bytes from the front end; netHostLoadMatchSetup copies the other way.
void netHostStoreMatchSetup(std::span<uint8_t, kNetMatchSetupBytes> bytes) {
    std::ranges::copy(testfrontend.matchSetup, bytes.begin());
}

void netHostLoadMatchSetup(std::span<const uint8_t, kNetMatchSetupBytes> bytes) {
    std::ranges::copy(bytes, testfrontend.matchSetup.begin());
}

TestMachine::TestMachine(std::string_view name) : name_(name) {
    NETSYNC_op(NetSyncOp::Init);
    CTRL_op(ControlsOp::Init);
    nameThisMachine();
}

TestMachine::~TestMachine() {
    CTRL_op(ControlsOp::Exit);
    NETSYNC_op(NetSyncOp::Exit);
}

void TestMachine::nameThisMachine() {
    NETGAME_settag("Test game");
    NETGAME_setplayername(name_);
    // The own record is read back from NETGAME, so this must follow the setting of the name.
    NETM_setownrecord(NETGAME_getownplayer());
}

void TestMachine::startService() {
    NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
    ASSERT_TRUE(NETSYNC_op(NetSyncOp::Start));
    if (serviceStarted) serviceStarted();
}

void TestMachine::host(size_t players) {
    // As the multiplayer screen does when it opens, which leaves the names blank.
    NETGAME_primeservice();
    nameThisMachine();
    startService();
    ASSERT_TRUE(NETGAME_host()) << "the discovery " << describePort(discoveryPort());
    ASSERT_TRUE(eventually(
        [&] {
            step();
            const auto names = NETGAME_exchangenames();
            return names && names->size() == players;
        },
        6000));
    NETSYNC_op(NetSyncOp::SendMessage, kStartMessage);
    // The master waits for its own start message just as the joiners do.
    ASSERT_TRUE(eventually([&] { return step(), startHasCome(); }));
    EXPECT_TRUE(NETGAME_closejoining());
    leaveGathering();
}

// Waiting for exactly playersBefore players makes the machines join one after another, which is
// what lets playOnLoopback expect each to get its own id.
void TestMachine::join(int32_t playersBefore) {
    startService();
    ASSERT_TRUE(eventually(
        [&] {
            step();
            const std::vector<ListedNetGame> games = NETGAME_refreshgames();
            return games.size() == 1 && games[0].name == "Test game" && games[0].players == playersBefore;
        },
        6000));
    ASSERT_TRUE(NETGAME_join(0));
    bool sawOwnName = false;
    const auto attend = [&] {
        step();
        for (const NameRecord& player : NETGAME_exchangenames().value_or(std::vector<NameRecord>())) {
            sawOwnName |= player == NETGAME_getownplayer();
        }
        // The start message is not asked for until the own name has been seen, so one that comes
        // sooner stays untaken.
        return sawOwnName && startHasCome();
    };
    ASSERT_TRUE(eventually(attend, 6000));
    leaveGathering();
}

// As the game does when its multiplayer screen closes. The master goes on only when every joiner has stopped reading
// name lists, which would take the master's next block for one; and a list that came too late for the screen is
// dropped, or it would be taken for that block.
void TestMachine::leaveGathering() {
    testfrontend.multiplayerScreenOpen = false;
    ASSERT_TRUE(meetAtBarrier([] { dropReceivedBlocks(NetPacketKind::BulkBlock); }));
}

void TestMachine::step(const std::function<void(const NetSyncPacket&)>& onFrame) {
    // The count rises only when a record was accepted; a refused one is offered again under the
    // same number at the next step, so the sequence has no gaps.
    if (!NETSYNC_op(NetSyncOp::HoldBackInput) && NETSYNC_sendcontrols(recordOf(NETSYNC_ownid(), recordsSent_))) {
        ++recordsSent_;
    }
    delayticks(3);
    NETM_op(NetMatchOp::PollNotices);
    for (NetSyncPacket frame; NETSYNC_takepacket(frame);) {
        if (onFrame) onFrame(frame);
        NETM_op(NetMatchOp::FrameBookkeeping);
    }
}

bool TestMachine::stepUntil(const std::function<bool()>& condition, int32_t ticks) {
    // The result is fixed before the extra steps, so nothing they change can alter it.
    const bool held = eventually([&] { return step(), condition(); }, ticks);
    for (int extra = 0; extra < 10; ++extra) step();
    return held;
}

void TestMachine::playFrames(int32_t frames, uint8_t machines) {
    // The barrier comes before the count is reset, so that all machines number their records from
    // 0 together.
    ASSERT_TRUE(NETSYNC_barrier());
    recordsSent_ = 0;
    int32_t taken = 0;
    const auto check = [&](const NetSyncPacket& frame) {
        decltype(frame.payload) expected{};
        for (int32_t id = 0; id < kMaxMachines; ++id) {
            // Bit n of machines stands for machine n: 5 expects records from machines 0 and 2, and
            // the other slots must stay zero.
            if (machines >> id & 1) std::ranges::copy(recordOf(id, taken), expected.begin() + id * kNetControlsBytes);
        }
        EXPECT_EQ(frame.payload, expected) << "frame " << taken;
        // A frame holds a record for each machine that the game may have: two over a cable or modems.
        const size_t records = NETSYNC_connectionkind() == NetConnectionKind::LocalNetwork ? kMaxMachines : 2;
        EXPECT_EQ(frame.length, records * kNetControlsBytes) << "frame " << taken;
        ++taken;
    };
    EXPECT_TRUE(eventually([&] { return step(check), taken >= frames; }, 1000 + 20 * frames));
}

std::string machineName(int32_t id) {
    return formattext("Player %d", id);
}

void playOnLoopback(int32_t players, const std::function<void(TestMachine& machine, int32_t id)>& body,
                    unsigned longestRunSeconds) {
    const std::string settings = loopbackSettings() + "Join Password = OFFSIDE\n";
    MachineProcesses processes;
    for (int32_t id = 0; id < players; ++id) {
        processes.start(
            settings,
            [&] {
                TestMachine machine(machineName(id));
                // A failed ASSERT leaves only host or join; this check keeps the body from running
                // on a machine that never got into the game.
                ASSERT_NO_FATAL_FAILURE(id == kMasterMachine ? machine.host(players) : machine.join(id));
                ASSERT_EQ(NETSYNC_ownid(), id);
                body(machine, id);
            },
            longestRunSeconds);
    }
}

void spoilLine(Machine& peer) {
    // The lock covers all three assignments, because the driver already points to faulty before
    // faulty has been filled.
    const ScopedLock hold(networklock);
    badline.sound = std::exchange(peer.connection.state->driver, &badline.faulty);
    badline.faulty = *badline.sound;
    badline.faulty.write = writeOnBadLine;
}
