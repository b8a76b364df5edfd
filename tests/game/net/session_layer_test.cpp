// Hosting, listing and joining games on the local network, and the name list that the host shares with its players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/net/net_game.h"
#include "game/net/net_sync.h"
#include "game/net/sync_exchange.h"
#include "game/net/sync_packet.h"
#include "game/net/sync_state.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/key_codes.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/timer.h"
#include "lib/win/core/win_messages.h"
#include "tests/game/net/lobby_signals.h"
#include "tests/game/net/session_service_stand_in.h"
#include "tests/support/net/machine_processes.h"

namespace {

int32_t acceptJoins(NetSessionQuery query, int32_t) {
    return query == NetSessionQuery::AcceptJoins ? 1 : 0;
}

void takeArrivals() {
    NetSyncPacket packet;
    for (int taken = 0; taken < 16; ++taken) NETSYNC_takepacket(packet);
}

void openLobby(std::string_view tag, std::string_view player) {
    NETSYNC_op(NetSyncOp::Init);
    NETSYNC_setsessioncallback(acceptJoins);
    NETGAME_settag(tag);
    NETGAME_setplayername(player);
    NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
    ASSERT_TRUE(NETSYNC_op(NetSyncOp::Start));
}

std::vector<std::string> namesOf(const std::vector<ListedNetGame>& games) {
    std::vector<std::string> names;
    for (const ListedNetGame& game : games) names.push_back(game.name);
    return names;
}

std::vector<std::string> namesOf(const std::vector<NameRecord>& players) {
    std::vector<std::string> names;
    for (const NameRecord& player : players) names.emplace_back(player.name.view());
    return names;
}

std::vector<ListedNetGame> refreshUntil(size_t count, int32_t ticks = 3000) {
    std::vector<ListedNetGame> games;
    eventually([&] { return (games = NETGAME_refreshgames()).size() == count; }, ticks);
    return games;
}

bool isTickStamp(std::string_view extra, int32_t from, int32_t to) {
    if (extra.size() < 4 || extra.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const int32_t ticks = std::stoi(std::string(extra));
    return ticks >= from && ticks <= to && (ticks >= 1000 || extra.size() == 4);
}

// Machines that are to find each other must share one set of loopback settings: each call reserves a new
// discovery port.
std::string settingsWithPassword(std::string_view password, const std::string& network = loopbackSettings()) {
    return network + "Join Password = " + std::string(password) + "\n";
}

}  // namespace

// The list of services lasts as long as the process, so this case lists them in a machine of its own: the next one
// needs a process where no service is listed yet.
TEST(SessionLayerAlone, ListsTheLocalNetworkServiceAndRefusesBadIndexes) {
    MachineProcesses processes;
    processes.start(loopbackSettings(), [] {
        NETSYNC_op(NetSyncOp::Init);
        ASSERT_TRUE(NETGAME_hasservices());
        const int32_t count = NETGAME_servicecount();
        ASSERT_GE(count, 1);
        bool listed = false;
        for (int32_t service = 0; service < count; ++service) listed |= NETGAME_servicename(service) == "IPX";
        EXPECT_TRUE(listed) << "the local network's service is registered as \"IPX\"";

        constexpr struct {
            const char* name;
            int32_t index;
            bool valid;
        } kIndexes[] = {{"the first", 0, true}, {"below the list", -1, false}, {"one beyond the list", -2, false}};
        for (const auto& c : kIndexes) {
            SCOPED_TRACE(c.name);
            const int32_t index = c.index == -2 ? count : c.index;
            EXPECT_EQ(NETGAME_servicename(index).has_value(), c.valid);
            EXPECT_EQ(NETGAME_selectservice(index), c.valid);
        }
        NETSYNC_op(NetSyncOp::Exit);
    });
}

// The screen primes the first listed service once per run, whichever service the player chose before: with the tag
// and the player name emptied, it starts that service, hosts on it and stops it again (its game ends as the service
// stops). A second prime in the run does nothing, so the player's choice then stands. Our reading: the prime chooses
// the first service as the player would and leaves it chosen, since nothing gives the player's choice back, so a start
// after it takes the first service too.
TEST(SessionLayerAlone, PrimesTheFirstServiceOncePerRunWhicheverWasChosen) {
    MachineProcesses processes;
    processes.start(loopbackSettings(), [] {
        ASSERT_TRUE(registerStandInService("Second"));
        NETSYNC_op(NetSyncOp::Init);
        NETSYNC_setsessioncallback(acceptJoins);
        ASSERT_EQ(NETGAME_servicecount(), 2);
        ASSERT_EQ(NETGAME_servicename(0), "Second");
        ASSERT_EQ(NETGAME_servicename(1), "IPX");
        ASSERT_TRUE(NETGAME_selectservice(1));
        NETGAME_settag("Kim's game");
        NETGAME_setplayername("Kim");

        NETGAME_primeservice();
        const std::vector<std::string> primed = {"start ", "new game ", "end game", "kill"};
        EXPECT_EQ(standInServiceCalls, primed) << "the first service, started, hosted on and stopped, without names";
        EXPECT_EQ(NETGAME_getownplayer().name.view(), "");

        standInServiceCalls.clear();
        NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
        EXPECT_TRUE(NETSYNC_op(NetSyncOp::Start));
        EXPECT_TRUE(NETGAME_host());
        NETSYNC_op(NetSyncOp::Stop);
        EXPECT_EQ(standInServiceCalls, primed) << "the first service stayed chosen";

        standInServiceCalls.clear();
        ASSERT_TRUE(NETGAME_selectservice(1));
        NETGAME_primeservice();
        EXPECT_TRUE(standInServiceCalls.empty()) << "a second prime starts nothing";
        EXPECT_TRUE(NETSYNC_op(NetSyncOp::Start)) << "the start took the player's choice";
        EXPECT_TRUE(NETGAME_host());
        NETSYNC_op(NetSyncOp::Stop);
        EXPECT_TRUE(standInServiceCalls.empty());
        NETSYNC_op(NetSyncOp::Exit);
    });
}

// The player name keeps 50 characters (reading: its field is 51 characters with the terminating zero, as the name
// record between machines has it); the extra field is the tick count at naming time, printed with four digits.
TEST(SessionLayerAlone, CutsThePlayerNameAndStampsItWithTheTime) {
    const StartedMachine machine(loopbackSettings());
    NETSYNC_op(NetSyncOp::Init);
    constexpr struct {
        const char* name;
        size_t length;
        size_t kept;
    } kNames[] = {
        {"a short name", 3, 3}, {"the longest name", 50, 50}, {"one too long", 51, 50}, {"far too long", 60, 50}};
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.name);
        delayticks(2);
        const int32_t before = getticks();
        NETGAME_setplayername(std::string(c.length, 'n'));
        const int32_t after = getticks();
        const NameRecord own = NETGAME_getownplayer();
        EXPECT_EQ(own.name.view(), std::string(c.kept, 'n'));
        EXPECT_TRUE(isTickStamp(own.extra.view(), before, after)) << own.extra.view();
    }
    NETSYNC_op(NetSyncOp::Exit);
}

// A lone host is active with id 0, has nobody to close joining for, and shares its names once per change.
TEST(SessionLayerAlone, HostsAloneAndSharesItsNamesOncePerChange) {
    const StartedMachine machine(settingsWithPassword("CORNER"));
    NETSYNC_op(NetSyncOp::Init);
    NETSYNC_setsessioncallback(acceptJoins);
    NETGAME_settag("Lone game");
    NETGAME_setplayername("Solo");
    EXPECT_TRUE(NETGAME_refreshgames().empty()) << "nothing is listed before the service starts";

    NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
    ASSERT_TRUE(NETSYNC_op(NetSyncOp::Start));
    // A game that is not listed is refused at once, without a join request that would wait out its two seconds.
    const int32_t joinStart = getticks();
    EXPECT_FALSE(NETGAME_join(0)) << "there is no listed game 0";
    EXPECT_FALSE(NETGAME_join(-1));
    EXPECT_LT(ticksince(joinStart), 100);
    ASSERT_TRUE(NETGAME_host());
    EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 1) << "hosting makes the game active";
    EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnId), 0);
    EXPECT_EQ(NETGAME_pendingcount(), 0);
    EXPECT_FALSE(NETGAME_closejoining()) << "nobody is connected yet";

    const auto first = NETGAME_exchangenames();
    ASSERT_TRUE(first) << "hosting changes the names";
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ((*first)[0], NETGAME_getownplayer());
    EXPECT_EQ(NETGAME_nametable()[0], NETGAME_getownplayer());
    EXPECT_FALSE(NETGAME_exchangenames()) << "the names have not changed since";
    NETGAME_setnameschanged(true);
    EXPECT_TRUE(NETGAME_exchangenames());
    NETGAME_setnameschanged(false);
    EXPECT_FALSE(NETGAME_exchangenames());

    NETSYNC_op(NetSyncOp::Stop);
    NETSYNC_op(NetSyncOp::Exit);
}

// A search waits out its window of 32 ticks for answers, and with nobody to answer finds nothing; it does not wait on
// much beyond its window.
TEST(SessionLayerAlone, SearchesForGamesThroughItsWholeWindow) {
    const StartedMachine machine(settingsWithPassword("CORNER"));
    ASSERT_NO_FATAL_FAILURE(openLobby("Unused", "Seeker"));
    for (int again = 0; again < 3; ++again) {
        const int32_t start = getticks();
        EXPECT_TRUE(NETGAME_refreshgames().empty());
        const int32_t waited = ticksince(start);
        EXPECT_GE(waited, 32);
        EXPECT_LT(waited, 100);
    }
    NETSYNC_op(NetSyncOp::Stop);
    NETSYNC_op(NetSyncOp::Exit);
}

// Joiners take ids in turn; every machine gets the host's list of names: the host first, then the joiners by id.
// The listed name is the host's tag cut to 32 characters; a unique name counts up past the names already taken.
TEST(SessionLayerOnLoopback, JoinsInTurnAndSharesTheNamesInIdOrder) {
    const std::string tag = "A tag of forty characters, cut at 32 ...";
    const std::string listedName = tag.substr(0, 32);
    const std::vector<std::string> everybody = {"Pat", "Kim", "Lee"};
    const LobbySignals signals;
    const std::string settings = settingsWithPassword("CORNER");
    MachineProcesses processes;
    processes.start(settings, [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby(tag, "Pat"));
        ASSERT_TRUE(NETGAME_host());
        std::vector<std::string> shared;
        ASSERT_TRUE(eventually(
            [&] {
                if (const auto names = NETGAME_exchangenames()) shared = namesOf(*names);
                takeArrivals();
                return shared == everybody;
            },
            6000))
            << testing::PrintToString(shared);
        const auto table = NETGAME_nametable();
        EXPECT_EQ(table[0], NETGAME_getownplayer());
        EXPECT_EQ(table[1].name.view(), "Kim");
        EXPECT_EQ(table[2].name.view(), "Lee");
        ASSERT_TRUE(signals.waitFor("both have the names", takeArrivals));
        EXPECT_TRUE(NETGAME_closejoining()) << "the master closes a game that somebody has joined";
        signals.raise("closed");
        ASSERT_TRUE(signals.waitFor("done", takeArrivals));
        NETSYNC_op(NetSyncOp::Stop);
        NETSYNC_op(NetSyncOp::Exit);
    });
    const auto client = [&](int32_t id) {
        const std::string own = everybody[id];
        ASSERT_NO_FATAL_FAILURE(openLobby("Unused", own));
        if (id == 2) {
            ASSERT_TRUE(signals.waitFor("Kim joined"));
        }
        const auto games = refreshUntil(1);
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0].name, listedName);
        EXPECT_EQ(games[0].players, id) << "the host and the joiners so far";
        EXPECT_EQ(NETGAME_uniquename(0, "Pat"), "Pat 1");
        EXPECT_EQ(NETGAME_uniquename(0, own), own) << "nobody has this name yet";
        if (id == 2) {
            EXPECT_EQ(NETGAME_uniquename(0, "Kim"), "Kim 1");
        }
        ASSERT_TRUE(NETGAME_join(0));
        EXPECT_EQ(NETSYNC_op(NetSyncOp::OwnId), id);
        EXPECT_FALSE(NETGAME_closejoining()) << "only the master closes joining";
        if (id == 1) signals.raise("Kim joined");

        std::optional<std::vector<NameRecord>> shared;
        EXPECT_TRUE(eventually(
            [&] {
                takeArrivals();
                if (auto names = NETGAME_exchangenames()) shared = std::move(names);
                return shared && shared->size() == everybody.size();
            },
            6000));
        ASSERT_TRUE(shared);
        EXPECT_EQ(namesOf(*shared), everybody);
        if (shared->size() > static_cast<size_t>(id)) {
            EXPECT_EQ((*shared)[id], NETGAME_getownplayer()) << "the host sends each player's own record";
        }
        signals.raise(own + " has the names");
        if (id == 1) {
            ASSERT_TRUE(signals.waitFor("Lee has the names", takeArrivals));
            signals.raise("both have the names");
            ASSERT_TRUE(signals.waitFor("closed", takeArrivals));
            // A closed game answers no search (reading: the service sends no game information for a closed game).
            EXPECT_TRUE(NETGAME_refreshgames().empty());
            signals.raise("done");
        } else {
            ASSERT_TRUE(signals.waitFor("done", takeArrivals));
        }
        NETSYNC_op(NetSyncOp::Exit);
    };
    processes.start(settings, [&] { client(1); });
    processes.start(settings, [&] { client(2); });
}

// Connecting a newcomer leaves what the host already holds alone: a message that it has set aside is still there once
// the third machine is in.
TEST(SessionLayerOnLoopback, AMessageSetAsideOnTheHostOutlastsANewcomersConnection) {
    constexpr int32_t kCode = 0x1234;
    const LobbySignals signals;
    const std::string settings = settingsWithPassword("CORNER");
    const auto namesReach = [](size_t count) {
        return eventually(
            [&] {
                takeArrivals();
                const auto names = NETGAME_exchangenames();
                return names && names->size() == count;
            },
            6000);
    };
    MachineProcesses processes;
    processes.start(settings, [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Message game", "Pat"));
        ASSERT_TRUE(NETGAME_host());
        ASSERT_TRUE(namesReach(2));
        ASSERT_TRUE(NETSYNC_op(NetSyncOp::SendMessage, kCode));
        ASSERT_TRUE(eventually([&] { return takeArrivals(), NETSYNC_op(NetSyncOp::PeekMessage) == kCode; }, 600));
        signals.raise("set aside");
        ASSERT_TRUE(namesReach(3));
        EXPECT_EQ(NETSYNC_op(NetSyncOp::TakeMessage, kCode), kCode);
        signals.raise("done");
        NETSYNC_op(NetSyncOp::Stop);
        NETSYNC_op(NetSyncOp::Exit);
    });
    const auto client = [&](std::string_view name, std::string_view after) {
        if (!after.empty()) {
            ASSERT_TRUE(signals.waitFor(after));
        }
        ASSERT_NO_FATAL_FAILURE(openLobby("Unused", name));
        ASSERT_EQ(refreshUntil(1).size(), 1u);
        ASSERT_TRUE(NETGAME_join(0));
        ASSERT_TRUE(signals.waitFor("done", takeArrivals));
        NETSYNC_op(NetSyncOp::Exit);
    };
    processes.start(settings, [&] { client("Kim", ""); });
    processes.start(settings, [&] { client("Lee", "set aside"); });
}

// A nameless game is never listed; a game that has gone is dropped from the list. Only one machine of a computer can
// advertise on the discovery port, so the hosts here take turns.
TEST(SessionLayerOnLoopback, ListsNoNamelessGameAndDropsGamesThatHaveGone) {
    const LobbySignals signals;
    const std::string settings = settingsWithPassword("CORNER");
    MachineProcesses processes;
    const auto host = [&](std::string_view tag, std::string_view startAfter, std::string_view up,
                          std::string_view leaveAfter, std::string_view gone) {
        if (!startAfter.empty()) {
            ASSERT_TRUE(signals.waitFor(startAfter, 12000));
        }
        ASSERT_NO_FATAL_FAILURE(openLobby(tag, "Host"));
        ASSERT_TRUE(NETGAME_host());
        signals.raise(up);
        const auto exchangeNames = [] { NETGAME_exchangenames(); };
        ASSERT_TRUE(signals.waitFor(leaveAfter, exchangeNames, 12000));
        NETSYNC_op(NetSyncOp::Stop);
        NETSYNC_op(NetSyncOp::Exit);
        signals.raise(gone);
    };
    processes.start(settings, [&] { host("", "", "nameless up", "nameless seen", "nameless gone"); });
    processes.start(settings, [&] { host("Later", "nameless gone", "later up", "later may go", "later gone"); });
    processes.start(settings, [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Unused", "Seeker"));
        ASSERT_TRUE(signals.waitFor("nameless up"));
        for (int again = 0; again < 3; ++again) {
            EXPECT_TRUE(NETGAME_refreshgames().empty()) << "a nameless game is never listed";
        }
        signals.raise("nameless seen");
        ASSERT_TRUE(signals.waitFor("later up", 12000));
        const auto games = refreshUntil(1);
        EXPECT_EQ(namesOf(games), std::vector<std::string>{"Later"}) << "the same port does list a named game";
        signals.raise("later may go");
        ASSERT_TRUE(signals.waitFor("later gone"));
        EXPECT_TRUE(refreshUntil(0).empty()) << "a game that has gone is dropped";
        NETSYNC_op(NetSyncOp::Stop);
        NETSYNC_op(NetSyncOp::Exit);
    });
}

// The search does not use the password, so the game is listed; the join is refused and nothing is joined.
// The search does not use the password (the session service says so where it defines the search), so a guarded
// game is listed and only the join is refused: the player sees the game that will not have him.
TEST(SessionLayerOnLoopback, ListsAGuardedGameButJoinsNothingWithTheWrongPassword) {
    const LobbySignals signals;
    const std::string network = loopbackSettings();
    MachineProcesses processes;
    processes.start(settingsWithPassword("CORNER", network), [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Guarded", "Host"));
        ASSERT_TRUE(NETGAME_host());
        ASSERT_TRUE(signals.waitFor("tried", [] { NETGAME_exchangenames(); }));
        eventually([] { return NETGAME_exchangenames(), false; }, 100);
        EXPECT_EQ(NETGAME_pendingcount(), 0);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::ConnectedCount), 0);
        NETSYNC_op(NetSyncOp::Stop);
        NETSYNC_op(NetSyncOp::Exit);
    });
    processes.start(settingsWithPassword("PENALTY", network), [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Unused", "Stranger"));
        const auto games = refreshUntil(1);
        ASSERT_EQ(namesOf(games), std::vector<std::string>{"Guarded"});
        EXPECT_FALSE(NETGAME_join(0));
        EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::ConnectedCount), 0);
        signals.raise("tried");
        NETSYNC_op(NetSyncOp::Exit);
    });
}

// A joiner gives the connection to its host, and then its wait for an id, until the connect deadline, 500 ticks from
// the connection's start, or until the player holds Escape, and then gives up: the join fails, the game is not
// active and the host is not connected. One host opens no connection until long after the deadline; the other
// connects, but answers no request for an id. Escape is held before the join starts, or pressed only once the
// connection is open and the joiner waits for its id.
namespace {

enum class EscapeKey { NotPressed, HeldBeforeTheJoin, PressedWhileAskingForAnId };

struct GiveUpRow {
    const char* name;
    EscapeKey escape;
    bool hostConnects;
    int32_t fewestTicks;
    int32_t mostTicks;
};

class JoinerGivesUp : public testing::TestWithParam<GiveUpRow> {};

// As the window thread takes the key's message; no window is needed for it.
void holdEscape() {
    addkeyboardhandlers();
    const intptr_t keyData = 1 | static_cast<intptr_t>(ScanCode::Escape) << 16;
    windowproc(WinMessageId::KeyDown, static_cast<uintptr_t>(ScanCode::Escape), keyData);
    ASSERT_TRUE(keystate(ScanCode::Escape));
}

bool escapePressedWhileAskingForAnId = false;

// A task of the joiner's wait loops, so that the key goes down on the joiner's own thread the moment its wait for an
// id begins.
int32_t pressEscapeOnceAskingForAnId(intptr_t, int32_t) {
    bool asking = false;
    {
        const ScopedLock hold(networklock);
        asking = netsync.game.askingForId;
    }
    if (asking && !escapePressedWhileAskingForAnId) {
        escapePressedWhileAskingForAnId = true;
        holdEscape();
    }
    return 0;
}

// A host's receiver that takes every packet of its joiner but the requests for an id.
bool ignoreIdRequests(Connection& connection, std::span<const uint8_t> bytes) {
    const std::optional<NetSyncPacket> packet = readNetSyncPacket(bytes);
    const auto idRequest = static_cast<uint8_t>(NetSignal::MachineId);
    if (packet && packet->kind == NetPacketKind::Signal && packet->body().size() > 0 &&
        packet->body()[0] == idRequest) {
        return true;
    }
    return receiveSyncPacket(connection, bytes);
}

}  // namespace

TEST_P(JoinerGivesUp, AJoinerLeftWaitingByItsHostGivesUp) {
    constexpr int32_t kHostSilentTicks = 1500;
    const GiveUpRow row = GetParam();
    const LobbySignals signals;
    const std::string settings = settingsWithPassword("CORNER");
    MachineProcesses processes;
    processes.start(settings, [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Silent game", "Host"));
        ASSERT_TRUE(NETGAME_host());
        ASSERT_TRUE(signals.waitFor("asked", 3000));
        const auto exchangeNames = [] { NETGAME_exchangenames(); };
        if (row.hostConnects) {
            ASSERT_TRUE(eventually([] { return NETGAME_pendingcount() != 0; }, 1000));
            {
                const ScopedLock hold(networklock);
                for (Machine& joiner : machinesIn(MachineState::Pending)) {
                    joiner.connection.callbacks.receiveHandler = ignoreIdRequests;
                }
            }
            signals.waitFor("given up", exchangeNames, kHostSilentTicks);
        } else {
            signals.waitFor("given up", kHostSilentTicks);
        }
        signals.waitFor("done", exchangeNames, 3000);
        NETSYNC_op(NetSyncOp::Stop);
        NETSYNC_op(NetSyncOp::Exit);
    });
    processes.start(settings, [&] {
        ASSERT_NO_FATAL_FAILURE(openLobby("Unused", "Joiner"));
        ASSERT_EQ(refreshUntil(1).size(), 1u);
        if (row.escape == EscapeKey::HeldBeforeTheJoin) {
            ASSERT_NO_FATAL_FAILURE(holdEscape());
        }
        if (row.escape == EscapeKey::PressedWhileAskingForAnId) addsystemtask(pressEscapeOnceAskingForAnId, 1, 0);
        signals.raise("asked");
        const int32_t start = timerticks;
        EXPECT_FALSE(NETGAME_join(0));
        const int32_t waited = timerticks - start;
        removesystemtask(pressEscapeOnceAskingForAnId);
        signals.raise("given up");
        if (row.escape == EscapeKey::PressedWhileAskingForAnId) {
            EXPECT_TRUE(escapePressedWhileAskingForAnId) << "the joiner never came to ask for its id";
        }
        EXPECT_EQ(NETSYNC_op(NetSyncOp::IsActive), 0);
        EXPECT_EQ(NETSYNC_op(NetSyncOp::ConnectedCount), 0);
        EXPECT_GE(waited, row.fewestTicks);
        EXPECT_LT(waited, row.mostTicks) << "it went on waiting once it had cause to give up";
        signals.raise("done");
        NETSYNC_op(NetSyncOp::Exit);
    });
}

INSTANTIATE_TEST_SUITE_P(
    SessionLayerOnLoopback, JoinerGivesUp,
    testing::Values(GiveUpRow{"AtTheConnectDeadline", EscapeKey::NotPressed, false, 500, 700},
                    GiveUpRow{"AtOnceOnEscape", EscapeKey::HeldBeforeTheJoin, false, 0, 100},
                    GiveUpRow{"AtTheConnectDeadlineWithoutAnId", EscapeKey::NotPressed, true, 500, 700},
                    // Well before the deadline, which a wait that ignored the key would reach.
                    GiveUpRow{"OnEscapeWhileWaitingForAnId", EscapeKey::PressedWhileAskingForAnId, true, 0, 400}),
    [](const auto& info) { return std::string(info.param.name); });
