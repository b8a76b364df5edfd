/*
 * Hosts, finds and joins network games and spreads the players' names among the machines. Services
 * are set up first, one is selected and started, and then a game is either hosted or picked from
 * the refreshed list and joined. A new machine is first only pending; its connection is opened
 * later, on the way through joining, closing the game or exchanging names. One session object
 * holds the local side, while the machine table and its flags are shared and touched under the
 * network lock.
 */
#include "game/net/net_game.h"

#include <algorithm>
#include <utility>

#include "game/net/sync_connections.h"
#include "game/net/sync_exchange.h"
#include "game/net/sync_waits.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/net_service.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/net/ipx_transport.h"
#include "platform/settings.h"

namespace {

constexpr std::string_view kApplicationId = "{7C31A9E4-52D6-4B08-9F63-1E8D4A70C2B5}";
constexpr std::string_view kPasswordSetting = "Join Password";
constexpr int32_t kSearchTicks = 32;
constexpr int32_t kConnectTicks = 500;
constexpr int32_t kIdRequestTicks = 21;

constexpr uint32_t kNameBlockMagic = 0x6E616D65;
// Two 32-bit words and then room for a full set of records, so the block has the same size however
// many names are in it.
constexpr size_t kNameBlockBytes = 2 * sizeof(uint32_t) + kMaxMachines * kNameRecordBytes;

struct ListedService {
    FixedText<64> name{};
    NetServiceId id{};
};

struct FoundGame {
    NetGameName name{};
    NetAddress server{};
    int32_t players = 0;
};

struct GameSession {
    NetObject net{};
    NetGameName tag{{"VANT QZ PC CD"}};
    NameRecord ownPlayer{};
    // Outlives the release of the services, so the priming run is not repeated.
    bool primed = false;

    bool registered = false;
    bool started = false;
    std::span<ListedService> services;
    int32_t selectedService = 0;

    std::span<FoundGame> gameStore;
    size_t gameCount = 0;
    // takeChangedNames() fills this together with the name list, so that a position in the list
    // finds the address to remove.
    std::array<NetAddress, kMaxMachines> players{};  // in the order of the name list
    size_t playerCount = 0;
    TickDeadline connectDeadline{};
};

GameSession session;

std::string joinPassword() {
    return platform::settingText(kPasswordSetting).value_or("");
}

// The cast turns a negative index into a huge one, so a single comparison rejects both ends. The
// pointer leads into the list that the next refresh overwrites.
const FoundGame* listedGame(int32_t game) {
    return static_cast<size_t>(game) < session.gameCount ? &session.gameStore[game] : nullptr;
}

NameRecord nameOf(const NetPlayer& player) {
    NameRecord record;
    record.name.assign(player.name.view());
    record.extra.assign(player.extra.view());
    return record;
}

bool acceptsJoins() {
    return askSession(NetSessionQuery::AcceptJoins) != 0;
}

// Takes a machine slot for the player and notes his address, leaving the connection to be opened
// later. It fails when no slot can be claimed, and NETGAME_host() then turns the joiner away.
bool addPendingMachine(const NetPlayer& player) {
    const ScopedLock hold(networklock);
    Machine* machine = claimMachine();
    if (!machine) return false;
    machine->player = player;
    machine->connection.peer.address = player.address;
    return true;
}

// The lock is released on return, so the caller goes on to use the machine without it.
Machine* nextPendingMachine() {
    const ScopedLock hold(networklock);
    auto pending = machinesIn(MachineState::Pending);
    return pending.empty() ? nullptr : &pending.front();
}

// Serves both the opening of the connection and the wait for a machine id, so the two share one
// deadline of 500 ticks.
bool givesUpConnecting(Connection&) {
    return keystate(ScanCode::Escape) || session.connectDeadline.passed();
}

// Settles what became of a pending machine. Each way out moves it on from Pending, and
// connectPendingMachines() relies on that to come to an end.
bool markConnected(Machine& machine) {
    const ScopedLock hold(networklock);
    if (machine.connection.activity == 0) {
        // The connection did not come about. If it still has some state it must be closed first;
        // otherwise the slot is free again at once.
        machine.state = machine.connection.state ? MachineState::Closing : MachineState::Free;
        return false;
    }
    machine.state = MachineState::Connected;
    netsync.game.active = true;
    netsync.namesChanged = true;
    refreshPresence();
    // A joiner's earlier controls went nowhere, and must not count as waiting for the master's answer.
    if (!netsync.caller) flushSyncQueues();
    // Only a joiner asks for an id. On the hosting machine askForMachineId() therefore returns on
    // its first pass.
    netsync.game.askingForId = !netsync.caller;
    return true;
}

// Repeats the request every 21 ticks until askingForId is cleared elsewhere. Giving up, or losing
// the master, ends the game's active state and marks the connection for closing.
void askForMachineId(Machine& master) {
    for (TickDeadline nextRequest(0);; dosystemtasks()) {
        const bool givenUp = givesUpConnecting(master.connection);
        // The lock lasts for one pass only and is released before dosystemtasks() runs, so that
        // the answer can get in between passes.
        const ScopedLock hold(networklock);
        if (!netsync.game.askingForId) return;
        if (givenUp || master.state != MachineState::Connected) {
            netsync.game.askingForId = false;
            netsync.game.active = false;
            master.state = MachineState::Closing;
            return;
        }
        if (nextRequest.passed()) {
            queueSignal(NetSignal::MachineId);
            nextRequest = TickDeadline(kIdRequestTicks);
        }
    }
}

// Connects the pending machines one after another, each with a fresh deadline, so a machine that
// doesn't answer holds up those behind it for a limited time.
void connectPendingMachines() {
    while (Machine* machine = nextPendingMachine()) {
        const ReleasedWindow window;
        session.connectDeadline = TickDeadline(kConnectTicks);
        machine->connection.callbacks.abortCheck = givesUpConnecting;
        NET_openconnection(session.net, machine->connection, kNetSyncPacketBytes, kSyncWindowExponent);
        if (markConnected(*machine)) askForMachineId(*machine);
    }
}

std::vector<FoundGame> searchGames() {
    std::vector<FoundGame> found;
    const auto note = [&](const NetGameDescription& game, int32_t players, const NetAddress& server) {
        // A server may answer more than once during the search, so it is listed by address only
        // the first time. Games without a name are left out.
        if (!game.name.view().empty() && std::ranges::find(found, server, &FoundGame::server) == found.end()) {
            found.push_back({game.name, server, players});
        }
        // Returning false stops the search at the limit, which keeps the result within the
        // reserved game store.
        return found.size() < kMaxListedGames;
    };
    NET_getgames(session.net, note, kSearchTicks);
    return found;
}

std::vector<NetPlayer> playersOf(std::optional<NetAddress> server) {
    std::vector<NetPlayer> players;
    NET_getplayers(session.net, server, [&](const NetPlayer& player, int32_t) {
        players.push_back(player);
        return players.size() < kMaxGamePlayers;
    });
    return players;
}

std::optional<std::vector<NameRecord>> receiveNames() {
    std::array<uint8_t, kNameBlockBytes> block;
    // A short or missing block gives no names at all, and neither does one with the wrong magic.
    if (NETSYNC_receivebulk(block) != block.size()) return std::nullopt;
    ByteReader in(block);
    const uint32_t magic = in.u32();
    const uint32_t count = in.u32();
    // The count comes from another machine and has to be checked before it is used, as the block
    // has room for only kMaxMachines records.
    if (magic != kNameBlockMagic || count > kMaxMachines) return std::nullopt;
    std::vector<NameRecord> names(count);
    for (NameRecord& name : names) name = readNameRecord(in);
    return names;
}

std::optional<std::vector<NameRecord>> takeChangedNames() {
    const ScopedLock hold(networklock);
    // The flag is read and cleared under the same lock that covers the collecting, so a later
    // change sets it again and goes out with the next exchange.
    if (!std::exchange(netsync.namesChanged, false)) return std::nullopt;
    std::vector<NameRecord> names{session.ownPlayer};
    session.players[0] = session.net.gather.self.address;
    for (const Machine& machine : connectedMachines()) {
        // The size before the name is added is the place it will take. This machine has place 0,
        // the first connected one gets 1, and addresses and names stay in step.
        session.players[names.size()] = machine.player.address;
        names.push_back(nameOf(machine.player));
    }
    session.playerCount = names.size();
    return names;
}

void sendNames(const std::vector<NameRecord>& names) {
    ByteWriter out;
    out.u32(kNameBlockMagic);
    out.u32(static_cast<uint32_t>(names.size()));
    for (const NameRecord& name : names) writeNameRecord(out, name);
    // The block is brought to its full size, because receiveNames() rejects other lengths. Two
    // names fill only 8 + 140 = 148 bytes of it.
    out.seek(kNameBlockBytes);
    NETSYNC_sendbulk(out.written());
}

void setCaller(bool caller) {
    const ScopedLock hold(networklock);
    netsync.caller = caller;
}

}  // namespace

// Without the transport the lists stay empty and nothing is reserved. The services are gathered in
// a vector first, because their number must be known before the memory is reserved.
void NETGAME_initservices() {
    session.registered = registerIpxTransport("IPX").has_value();
    if (!session.registered) return;
    std::vector<ListedService> services;
    const auto note = [&](const NetServiceInfo& service) {
        services.emplace_back().id = service.id;
        services.back().name.assign(service.name);
        return true;
    };
    NET_getservices(note, kMaxMachines);
    session.gameStore = reservearray<FoundGame>("GAMELIST", kMaxListedGames, kMemHigh);
    session.services = reservearray<ListedService>("SERVICELIST", std::ssize(services), kMemHigh);
    std::copy_n(services.begin(), session.services.size(), session.services.begin());
}

// The memory must be given back before the session is reset, since the reset drops the spans that
// lead to it. Only the primed mark is carried over.
void NETGAME_freeservices() {
    purgememadr(session.gameStore.data());
    purgememadr(session.services.data());
    session = {.primed = session.primed};
}

bool NETGAME_hasservices() {
    return session.registered;
}

int32_t NETGAME_servicecount() {
    return static_cast<int32_t>(session.services.size());
}

std::optional<std::string> NETGAME_servicename(int32_t service) {
    if (static_cast<size_t>(service) >= session.services.size()) return std::nullopt;
    return std::string(session.services[service].name.view());
}

bool NETGAME_selectservice(int32_t service) {
    if (static_cast<size_t>(service) >= session.services.size()) return false;
    session.selectedService = service;
    return true;
}

// Starting twice does no harm: a running service just reports true. The result is false when there
// are no services or the start fails. The player's name is read here, so it has to be set
// beforehand.
bool NETGAME_startservice() {
    if (session.started || session.services.empty()) return session.started;
    const NetServiceSetup setup{.connectRequest = [](NetObject&, const NetAddress&) { return acceptsJoins(); },
                                .applicationId = kApplicationId,
                                .serviceId = session.services[session.selectedService].id,
                                .playerName = session.ownPlayer.name.view(),
                                .playerExtra = session.ownPlayer.extra.view()};
    return session.started = NET_initservice(session.net, setup) != 0;
}

void NETGAME_stopservice() {
    NET_endgame(session.net);
    NET_killservice(session.net);
    // With the count at zero, NETGAME_kickplayer() ignores positions left over from the last game.
    session.playerCount = 0;
    session.started = false;
}

// Goes once through starting, hosting and stopping. It overwrites the selected service, the tag
// and the player name, so a caller has to set its own afterwards.
void NETGAME_primeservice() {
    if (std::exchange(session.primed, true)) return;
    NETSYNC_setconnectionkind(NetConnectionKind::LocalNetwork);
    NETGAME_selectservice(0);
    NETGAME_settag("");
    NETGAME_setplayername("");
    NETSYNC_op(NetSyncOp::Start);
    NETGAME_host();
    NETSYNC_op(NetSyncOp::Stop);
}

void NETGAME_settag(std::string_view tag) {
    session.tag.assign(tag);
}

void NETGAME_setplayername(std::string_view name) {
    session.ownPlayer.name.assign(name);
    // The tick count is padded to at least four digits, so 57 becomes 0057. It tells players of
    // the same name apart as long as they set their names at different ticks.
    session.ownPlayer.extra.assign(formattext("%04d", getticks()));
}

NameRecord NETGAME_getownplayer() {
    return session.ownPlayer;
}

bool NETGAME_host() {
    const ReleasedWindow window;
    setCaller(true);
    // A joiner needs both the session's consent and a machine slot. Being admitted only makes him
    // pending.
    const auto admit = [](NetObject&, const NetPlayer& joiner, int32_t) {
        return acceptsJoins() && addPendingMachine(joiner);
    };
    const bool hosting = NET_newgame(session.net, {.name = session.tag}, joinPassword(), admit);

    const ScopedLock hold(networklock);
    // Set even before anyone has joined, so that the first exchange sends out the host's own name.
    netsync.namesChanged = true;
    netsync.game.active = hosting;
    refreshPresence();
    return hosting;
}

// Keeps games where the player last saw them. If A, B, C were listed and the search finds C, D, A,
// their former places are 2, 3 and 0, with 3 standing for a new one, and the list becomes A, C, D.
std::vector<ListedNetGame> NETGAME_refreshgames() {
    if (!session.started || session.gameStore.empty()) return {};
    const ReleasedWindow window;
    std::vector<FoundGame> found = searchGames();

    const std::span<const FoundGame> before = session.gameStore.first(session.gameCount);
    const auto formerPlace = [&](const FoundGame& game) {
        return std::ranges::find(before, game.server, &FoundGame::server) - before.begin();
    };
    // The sort looks up the old places in the game store, so it must be done before the store is
    // overwritten. Being stable, it leaves new games in the order they were found.
    std::ranges::stable_sort(found, {}, formerPlace);
    std::ranges::copy(found, session.gameStore.begin());
    session.gameCount = found.size();

    std::vector<ListedNetGame> listed;
    for (const FoundGame& game : found) listed.push_back({std::string(game.name.view()), game.players});
    return listed;
}

// Succeeds only if the network session is active at the end, as being let into the game is not
// enough.
bool NETGAME_join(int32_t game) {
    const FoundGame* chosen = listedGame(game);
    if (!chosen) return false;
    const ReleasedWindow window;
    setCaller(false);
    if (NET_setgame(session.net, chosen->server, joinPassword()) == NetJoinResult::Joined) {
        const std::vector<NetPlayer> players = playersOf(std::nullopt);
        // Only the first player listed is taken on, as the master; a joiner opens no connections
        // to the others here.
        if (!players.empty() && addPendingMachine(players.front())) connectPendingMachines();
    }
    return NETSYNC_isactive();
}

int32_t NETGAME_pendingcount() {
    const ScopedLock hold(networklock);
    return static_cast<int32_t>(std::ranges::distance(machinesIn(MachineState::Pending)));
}

// Needs at least one machine that is already connected; pending ones do not count. The game is
// shut to newcomers first, and then those still pending are connected.
bool NETGAME_closejoining() {
    if (!NETSYNC_ismaster() || NETSYNC_op(NetSyncOp::ConnectedCount) == 0) return false;
    NET_shutgame(session.net, false);
    connectPendingMachines();
    const ScopedLock hold(networklock);
    refreshPresence();
    return true;
}

// Meant to be called again and again. On the master an empty result means that the names have not
// changed, and on the others that no valid block was received.
std::optional<std::vector<NameRecord>> NETGAME_exchangenames() {
    closeDepartedMachines();
    connectPendingMachines();
    if (!NETSYNC_ismaster()) return receiveNames();
    std::optional<std::vector<NameRecord>> names = takeChangedNames();
    if (names) sendNames(*names);
    return names;
}

void NETGAME_setnameschanged(bool changed) {
    const ScopedLock hold(networklock);
    netsync.namesChanged = changed;
}

// The places here are machine ids, unlike the list from takeChangedNames(), where this machine
// comes first. Ids not in use keep an empty record.
std::array<NameRecord, kMaxMachines> NETGAME_nametable() {
    const ScopedLock hold(networklock);
    std::array<NameRecord, kMaxMachines> table{};
    table[netsync.ownId] = session.ownPlayer;
    for (const Machine& machine : connectedMachines()) table[machine.id] = nameOf(machine.player);
    return table;
}

// If Ann and Ann 1 are both taken, the result is Ann 2. Each attempt starts from the name as
// given, so suffixes do not pile up. For an unknown game there are no players to compare with, and
// the name comes back unchanged.
std::string NETGAME_uniquename(int32_t game, std::string_view name) {
    const FoundGame* chosen = listedGame(game);
    const std::vector<NetPlayer> players = chosen ? playersOf(chosen->server) : std::vector<NetPlayer>();
    std::string unique(name);
    // The name under test is captured by reference, so the same check serves each new candidate.
    const auto hasThatName = [&](const NetPlayer& player) { return player.name.view() == unique; };
    for (int32_t suffix = 1; std::ranges::any_of(players, hasThatName); ++suffix) {
        unique = formattext("%s %d", name, suffix);
    }
    return unique;
}

// The number is a position in the name list last collected, and one outside that list is ignored.
void NETGAME_kickplayer(int32_t player) {
    if (static_cast<size_t>(player) < session.playerCount) NET_killplayer(session.net, session.players[player]);
}
