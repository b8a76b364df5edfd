#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/match/engine/random.h"
#include "game/net/net_game.h"
#include "game/net/net_match.h"
#include "game/net/sync_state.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "game/shell/files/paths.h"
#include "game/shell/files/version_tags.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/packet_link.h"
#include "lib/win/net/service_advertising.h"
#include "lib/win/net/socket_queues.h"
#include "tests/game/net/test_machine.h"
#include "tests/support/net/loopback_ports.h"
#include "tests/support/net/machine_processes.h"
#include "tests/support/net/serial_rigs.h"

namespace {

Bytes patterned(size_t size) {
    Bytes bytes(size);
    std::ranges::generate(bytes, std::mt19937(size));
    return bytes;
}

void loadDatabase() {
    std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
    PATH_init();
    KDDB_init(Language::English);
}

constexpr size_t kLongestBulk = 1024;

TeamId teamAt(int32_t place) {
    return KDDB_listid(KDDB_list(KddbListId::Teams), place);
}

// Every machine starts from values of its own, and must end with the master's.
void expectSharedStart(int32_t id, int32_t players) {
    loadDatabase();
    KddbTeamInfo team = KDDB_getteaminfo(teamAt(id)).value();
    team.fullName.assign(machineName(id));
    ASSERT_TRUE(KDDB_putteaminfo(team, teamAt(id)));

    seedgamerandom(100);
    seedgamerandom(gamerandom());
    const uint16_t mastersNextDraw = gamerandom();

    seedgamerandom(100 + id);
    testfrontend.matchSetup.fill(static_cast<uint8_t>(id + 1));
    OptionsRecord& options = OPTIONS_current();
    // The master's record names another language than its database is in, and the master keeps its database's: only
    // the others switch to the language that it sends.
    const uint8_t language = static_cast<uint8_t>(id == kMasterMachine ? Language::Swedish : Language::English);
    options = {
        .difficulty = static_cast<uint8_t>(2 - id), .musicVolume = static_cast<uint8_t>(id), .language = language};
    const int32_t started = getticks();
    NETM_op(NetMatchOp::StartUpExchange);
    // The master's version check ends once every text has come, long before its time-out of 6,000 ticks.
    EXPECT_LT(ticksince(started), 3000);

    EXPECT_EQ(gamerandom(), mastersNextDraw);
    EXPECT_THAT(testfrontend.matchSetup, testing::Each(1));
    EXPECT_EQ(options.difficulty, 2);
    EXPECT_EQ(options.musicVolume, id);
    EXPECT_EQ(options.language, static_cast<uint8_t>(Language::Swedish));
    EXPECT_EQ(KDDB_language(), id == kMasterMachine ? Language::English : Language::Swedish);
    EXPECT_EQ(KDDB_getteaminfo(teamAt(kMasterMachine))->fullName.view(), machineName(kMasterMachine));
    EXPECT_EQ(KDDB_listcustomteams(), 1);
    for (int32_t slot = 0; slot < kMaxMachines; ++slot) {
        EXPECT_EQ(NETM_slotrecord(slot).name.view(), slot < players ? machineName(slot) : "");
    }
    EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), 0);
}

TEST(LocalNetwork, ThreeMachinesShareTheStartAndStayInStepPastTheBarrierWrap) {
    playOnLoopback(3, [](TestMachine& machine, int32_t id) {
        expectSharedStart(id, 3);
        for (int round = 0; round < 33; ++round) ASSERT_NO_FATAL_FAILURE(machine.playFrames(3, 0b111));
        EXPECT_EQ(NETSYNC_op(NetSyncOp::MachineCount), 3);
        NETSYNC_barrier();
    });
}

// A joiner of the master's start-up exchange that sends `version` as its text. It takes and throws away what the
// master shares, as a joiner reads it, so that nothing is left queued for the next exchange.
void joinExchangeSending(std::string_view version) {
    constexpr int kBarriers = 11;  // two of them are the database's own
    constexpr int kBarrierBeforeVersions = 3;
    std::vector<uint8_t> shared(kMaxNetBlockBytes);
    for (int barrier = 1; barrier <= kBarriers; ++barrier) {
        ASSERT_TRUE(NETSYNC_barrier());
        while (NETSYNC_receivebulk(shared)) {
        }
        if (barrier == kBarrierBeforeVersions) NETSYNC_sendbulk(asBytes(version));
    }
}

TEST(LocalNetwork, AnotherVersionGivesEverybodyANotice) {
    playOnLoopback(2, [](TestMachine& machine, int32_t id) {
        if (id == kMasterMachine) {
            loadDatabase();
            NETM_op(NetMatchOp::StartUpExchange);
        } else {
            ASSERT_NO_FATAL_FAILURE(joinExchangeSending("another version"));
        }
        ASSERT_TRUE(machine.stepUntil([] { return NETM_op(NetMatchOp::PeekNotice) != 0; }));
        EXPECT_EQ(static_cast<uint32_t>(NETM_op(NetMatchOp::TakeNotice)), 0x80060000u);
    });
}

// The master compares a text over its own length only, however long the other machine's is: a text of more than a
// kilobyte is still taken, counted and judged by its start.
TEST(LocalNetwork, ALongVersionTextIsJudgedByItsStart) {
    const std::string own = std::string(getfeversion()) + std::string(getaiversion()) + std::string(getdbversion()) +
                            std::string(gettournamentversion());
    const struct {
        const char* name;
        std::string text;
        int32_t notices;
    } kTexts[] = {
        {"the master's text and more", own + std::string(1500, 'x'), 0},
        {"another start", std::string(1500, 'y'), 1},
    };
    playOnLoopback(2, [&](TestMachine&, int32_t id) {
        if (id == kMasterMachine) loadDatabase();
        for (const auto& c : kTexts) {
            SCOPED_TRACE(c.name);
            if (id == kMasterMachine) {
                const int32_t started = getticks();
                NETM_op(NetMatchOp::StartUpExchange);
                EXPECT_LT(ticksince(started), 3000) << "every text came, so the check does not wait for its time-out";
                EXPECT_EQ(NETM_op(NetMatchOp::NoticeCount), c.notices);
                NETM_op(NetMatchOp::FlushNotices);
            } else {
                ASSERT_NO_FATAL_FAILURE(joinExchangeSending(c.text));
            }
        }
        EXPECT_TRUE(NETSYNC_barrier());
    });
}

// The menus follow this machine's controls or the master's: a joiner sees both, the master only its own.
TEST(LocalNetwork, TheMenusFollowTheOwnerHereOrTheMaster) {
    playOnLoopback(2, [](TestMachine&, int32_t id) {
        const struct {
            const char* name;
            int32_t owner;
            int32_t ownedHere;
            int32_t ofMasterOrHere;
        } kOwners[] = {
            {"this machine", id, 1, 1},
            {"the master", kMasterMachine, id == kMasterMachine ? 1 : 0, 1},
            {"another machine", id == 1 ? 5 : 1, 0, 0},
        };
        for (const auto& c : kOwners) {
            SCOPED_TRACE(c.name);
            CTRL_op(ControlsOp::SetOwnRecord, c.owner);
            EXPECT_EQ(NETM_op(NetMatchOp::ControlsOwnedHere), c.ownedHere);
            EXPECT_EQ(NETM_op(NetMatchOp::ControlsOfMasterOrHere), c.ofMasterOrHere);
        }
        CTRL_op(ControlsOp::ResetOwnRecord);
        EXPECT_TRUE(NETSYNC_barrier());
    });
}

TEST(LocalNetwork, EightMachinesTakeTheSameFrames) {
    playOnLoopback(kMaxMachines, [](TestMachine& machine, int32_t) {
        machine.playFrames(150, 0xFF);
        EXPECT_TRUE(NETSYNC_barrier());
    });
}

TEST(LocalNetwork, TheOthersPlayOnWhenAClientDiesAndNoticeWhenTheyDrift) {
    playOnLoopback(3, [](TestMachine& machine, int32_t id) {
        networksettings.inactivityTicks = 300;
        machine.playFrames(10, 0b111);
        if (id == 2) MachineProcesses::pullPlug();
        const auto hasNotice = [] { return NETM_op(NetMatchOp::PeekNotice) != 0; };

        ASSERT_TRUE(machine.stepUntil(hasNotice));
        EXPECT_EQ(static_cast<uint32_t>(NETM_op(NetMatchOp::TakeNotice)), 0x80040002u);
        EXPECT_FALSE(NETSYNC_op(NetSyncOp::MachinePresent, 2));
        machine.playFrames(30, 0b011);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), 0);

        NETM_op(NetMatchOp::FlushNotices);
        NETM_op(NetMatchOp::SetSyncValue, id);
        ASSERT_TRUE(eventually([&] { return machine.step(), hasNotice(); }));
        EXPECT_EQ(static_cast<uint32_t>(NETM_op(NetMatchOp::TakeNotice)), 0x80050000u);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), id == kMasterMachine ? kNetStatusSyncLost : 0);
        machine.stepUntil([] { return true; });
    });
}

// A notice's box stops the game only on its first button, and only where the menus follow this machine's controls.
TEST(LocalNetwork, OnlyTheFirstButtonOfANoticeHereStopsTheGame) {
    playOnLoopback(2, [](TestMachine& machine, int32_t id) {
        machine.playFrames(3, 0b11);
        constexpr int32_t kFirstButton = 1;
        CTRL_op(ControlsOp::SetOwnRecord, 1 - id);
        NETM_answerhandler(kFirstButton);
        EXPECT_TRUE(NETSYNC_isactive());
        CTRL_op(ControlsOp::SetOwnRecord, id);
        NETM_answerhandler(kFirstButton + 1);
        EXPECT_TRUE(NETSYNC_isactive());
        ASSERT_TRUE(NETSYNC_barrier());
        CTRL_op(ControlsOp::SetOwnRecord, id);
        NETM_answerhandler(kFirstButton);
        EXPECT_FALSE(NETSYNC_isactive());
    });
}

// Gives the machine's first free controller a side, as the controller screens do.
void seatController(int32_t machine, uint8_t side) {
    ControllerPort& port = controllerports.ports[machine];
    ControllerPortEntry* const entry = qpop(port.free);
    ASSERT_NE(entry, nullptr);
    entry->side = side;
    ++controllerports.sideCounts[side];
    qinsert(port.assigned, entry);
}

// What a screen shows of each notice, a code that comes from another machine among them. A machine that left gives
// up its controllers. Only the sync-lost notice leaves the network game and resets every controller port; any other
// code, forged or stray, leaves the game and the other machines' controllers as they are.
TEST(LocalNetwork, NoticesSayWhoLeftAndWhatWentWrong) {
    MachineProcesses processes;
    processes.start(loopbackSettings(), [] {
        TestMachine machine(machineName(0));
        loadDatabase();
        NameRecord leaving;
        leaving.name.assign(machineName(3));
        NETM_setslotrecord(3, leaving);
        NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
        ASSERT_TRUE(NETSYNC_op(NetSyncOp::Start));
        ASSERT_TRUE(NETGAME_host());
        ASSERT_TRUE(NETSYNC_isactive());
        constexpr int32_t kStaying = 5;
        const struct {
            uint32_t code;
            LangString text;
            bool leavesTheGame;
        } kCases[] = {
            {0x80060000, LangString::VersionsDiffer, false},  {0x8004000F, LangString::NetworkSyncLost, false},
            {0x80070000, LangString::NetworkSyncLost, false}, {0x80000000, LangString::NetworkSyncLost, false},
            {0x80050000, LangString::NetworkSyncLost, true},  // last, since it ends the game
        };
        ASSERT_NO_FATAL_FAILURE(seatController(3, 1));
        ASSERT_NO_FATAL_FAILURE(seatController(kStaying, 0));
        // Showing a notice answers 1 whether or not a screen is there to show it. Without one it does nothing, which is
        // our reading: a notice acts only through the screen that shows it, and a game stopped or controllers given up
        // with no message to say why would leave the players with no word of it.
        for (const uint32_t code : {0x80040003u, 0x80050000u}) {
            SCOPED_TRACE(testing::Message() << std::hex << code);
            EXPECT_EQ(NETM_op(NetMatchOp::ShowNotice, static_cast<int32_t>(code)), 1);
            EXPECT_TRUE(testfrontend.shownNotices.empty());
            EXPECT_TRUE(NETSYNC_isactive());
            EXPECT_EQ(CTRL_portside(3), 1);
            EXPECT_EQ(CTRL_portside(kStaying), 0);
        }
        testfrontend.screenOpen = true;
        EXPECT_EQ(NETM_op(NetMatchOp::ShowNotice, static_cast<int32_t>(0x80040003)), 1);
        ASSERT_EQ(testfrontend.shownNotices.size(), 1u);
        EXPECT_EQ(testfrontend.shownNotices[0], machineName(3) + " has left the game.");
        EXPECT_TRUE(NETSYNC_isactive()) << "a machine that left ends nothing here";
        EXPECT_EQ(CTRL_portside(3), kNoControllerSide) << "its controllers are given up";
        EXPECT_EQ(CTRL_sideport(1), 0);
        EXPECT_EQ(CTRL_portside(kStaying), 0) << "the others' are kept";
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.code);
            testfrontend.shownNotices.clear();
            NETM_op(NetMatchOp::ShowNotice, static_cast<int32_t>(c.code));
            EXPECT_EQ(testfrontend.shownNotices, std::vector{std::string(KDLG_text(c.text))});
            EXPECT_EQ(NETSYNC_isactive(), !c.leavesTheGame);
            EXPECT_EQ(CTRL_portside(kStaying), c.leavesTheGame ? kNoControllerSide : 0) << "the ports reset";
        }
    });
}

TEST(LocalNetwork, AClientThatLosesItsMasterGetsItsOwnFramesAgain) {
    playOnLoopback(2, [](TestMachine& machine, int32_t id) {
        machine.playFrames(5, 0b11);
        NETSYNC_barrier();
        if (id == kMasterMachine) return;
        ASSERT_TRUE(machine.stepUntil([] { return NETM_op(NetMatchOp::PeekNotice) != 0; }));
        EXPECT_EQ(static_cast<uint32_t>(NETM_op(NetMatchOp::TakeNotice)), 0x80040000u);
        EXPECT_TRUE(NETSYNC_ismaster());
    });
}

// A master that keeps its link up but never comes to a barrier would hold its clients there for ever. A client lets it
// go once it has waited longer than an honest master could make it, and learns that the game is over.
constexpr int32_t kShortSilence = 50;
constexpr int32_t kClientWait = 8 * kShortSilence;

TEST(LocalNetwork, AClientLetsGoAMasterThatNeverComesToTheBarrier) {
    std::array<int, 2> clientDone{};
    ASSERT_EQ(pipe(clientDone.data()), 0);
    playOnLoopback(2, [&](TestMachine&, int32_t id) {
        networksettings.inactivityTicks = kShortSilence;
        if (id == kMasterMachine) {
            pollfd done{.fd = clientDone[0], .events = POLLIN};
            EXPECT_TRUE(eventually([&] { return poll(&done, 1, 0) > 0; }, 3 * kClientWait));  // its link stays up
            return;
        }
        const int32_t start = getticks();
        EXPECT_FALSE(NETSYNC_barrier());
        EXPECT_GE(ticksince(start), kClientWait);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), kNetStatusConnectionLost);
        EXPECT_FALSE(NETSYNC_isactive());
        EXPECT_EQ(write(clientDone[1], "!", 1), 1);
    });
    close(clientDone[0]);
    close(clientDone[1]);
}

// The master may share a block as soon as it has started the game, while a joiner is still on its way out of the
// gathering: that joiner's first block must be the master's, neither lost to the gathering nor behind a late name list.
TEST(LocalNetwork, ABlockSharedAtOnceAfterTheStartIsEveryonesFirst) {
    playOnLoopback(3, [](TestMachine&, int32_t id) {
        constexpr size_t kSize = 4;
        if (id == kMasterMachine) {
            EXPECT_TRUE(NETSYNC_sendbulk(patterned(kSize)));
        } else {
            Bytes first(kLongestBulk);
            std::optional<size_t> length;
            EXPECT_TRUE(eventually([&] { return (length = NETSYNC_receivebulk(first)).has_value(); }));
            first.resize(length.value_or(0));
            EXPECT_EQ(first, patterned(kSize));
        }
        NETSYNC_barrier();
    });
}

TEST(LocalNetwork, BlocksArriveIntactAndAnOversizedOneChangesNothing) {
    playOnLoopback(3, [](TestMachine& machine, int32_t id) {
        NETSYNC_barrier();
        for (const size_t size : {244, 245, 488, 68348}) {
            Bytes block = id == kMasterMachine ? patterned(size) : Bytes(size);
            EXPECT_TRUE(NETM_shareblock(block));
            EXPECT_EQ(block, patterned(size));
        }
        Bytes unequal(id == kMasterMachine ? 300 : 299, static_cast<uint8_t>(id));
        EXPECT_EQ(NETM_shareblock(unequal), id == kMasterMachine);
        EXPECT_THAT(unequal, testing::Each(id));

        NETSYNC_barrier();
        if (id == 1) NETSYNC_postdata(patterned(452));
        Bytes chat(452);
        EXPECT_TRUE(machine.stepUntil([&] { return NETSYNC_receivedata(chat).has_value(); }));
        EXPECT_EQ(chat, patterned(452));
        EXPECT_FALSE(NETSYNC_receivedata(chat));
        NETSYNC_barrier();
    });
}

TEST(LocalNetwork, PlaysOnThroughLossDamageAndAStrangersDatagrams) {
    playOnLoopback(2, [](TestMachine& machine, int32_t id) {
        Machine& peer = netsync.machines[1 - id];
        spoilLine(peer);
        const platform::Endpoint target = toEndpoint(peer.player.address, 0);
        platform::DatagramSocket* stranger = platform::openDatagramSocket({target.address, platform::kAnyPort});
        for (int round = 0; round < 5; ++round) {
            for (const char type : std::string_view("K!b=*jgqd")) {
                Bytes datagram = patterned(1 + round * 50);
                datagram[0] = type;
                platform::sendDatagram(*stranger, target, datagram);
            }
            ASSERT_NO_FATAL_FAILURE(machine.playFrames(30, 0b11));
        }
        platform::closeDatagramSocket(stranger);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::Status), 0);
        const ScopedLock hold(networklock);
        EXPECT_NE(peer.connection.peer.net->gather.serverAlive, 0);
    });
}

TEST(LocalNetwork, AWrongPasswordFindsTheGameButCannotJoin) {
    const std::string settings = loopbackSettings();
    MachineProcesses processes;
    processes.start(settings + "Join Password = OFFSIDE\n", [] {
        TestMachine machine("Host");
        NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
        NETSYNC_op(NetSyncOp::Start);
        ASSERT_TRUE(NETGAME_host()) << "the discovery " << describePort(discoveryPort());
        EXPECT_FALSE(eventually([] { return NETGAME_pendingcount() != 0; }, 400));
    });
    processes.start(settings, [] {
        TestMachine machine("Host");
        NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
        NETSYNC_op(NetSyncOp::Start);
        ASSERT_TRUE(eventually([] { return !NETGAME_refreshgames().empty(); }));
        EXPECT_EQ(NETGAME_uniquename(0, "Host"), "Host 1");
        EXPECT_FALSE(NETGAME_join(0));
        EXPECT_TRUE(eventually([] { return NETGAME_refreshgames().empty(); }));
    });
}

void establishAndPlay(TestMachine& machine, int32_t id) {
    ASSERT_TRUE(NETSYNC_op(NetSyncOp::Establish));
    ASSERT_EQ(NETSYNC_ownid(), id);
    NETM_op(NetMatchOp::FlushNotices);
    testfrontend.multiplayerScreenOpen = false;
    expectSharedStart(id, 2);
    machine.playFrames(30, 0b11);
    NETSYNC_barrier();
}

TEST(TwoMachines, OnACableTheOneThatHasRunLongerIsMaster) {
    SerialRig cable(SerialRig::Kind::Cable);
    // Machine 1 starts its clock again only once machine 0 has run for 100 ticks, so machine 0 has run longer however
    // late a busy computer starts it.
    std::array<int, 2> oldEnough{};
    ASSERT_EQ(pipe(oldEnough.data()), 0);
    MachineProcesses processes;
    for (const int32_t id : {1, 0}) {
        processes.start("COM3 = " + cable.device(id), [id, oldEnough] {
            TestMachine machine(machineName(id));
            if (id == 0) {
                delayticks(100);
                ASSERT_EQ(write(oldEnough[1], "!", 1), 1);
            } else {
                close(oldEnough[1]);
                char mark = 0;
                ASSERT_EQ(read(oldEnough[0], &mark, 1), 1);
                resetticks();
            }
            NETSYNC_setconnectionkind(NetConnectionKind::SerialCable);
            NETSYNC_op(NetSyncOp::SetSerialPort, 2);
            establishAndPlay(machine, id);
        });
    }
    close(oldEnough[0]);
    close(oldEnough[1]);
    cable.switchOn();
    processes.expectSuccess();
}

TEST(TwoMachines, OverModemsTheDiallerIsMaster) {
    SerialRig modems(SerialRig::Kind::Modems);
    MachineProcesses processes;
    for (const int32_t id : {0, 1}) {
        processes.start("Modems = " + modems.device(id), [&modems, id] {
            TestMachine machine(machineName(id));
            EXPECT_EQ(NETSYNC_modemname(0), modems.device(id));
            NETSYNC_setconnectionkind(NetConnectionKind::Modem);
            NETSYNC_setmodem(0, id == kMasterMachine ? std::optional("555-1234") : std::nullopt);
            establishAndPlay(machine, id);
        });
    }
    modems.switchOn();
    processes.expectSuccess();
    EXPECT_THAT(modems.commands(0), testing::IsSupersetOf({"ATDT555-1234", "ATH0"}));
}

}  // namespace
