/*
 * Runs a machine's part in a session: hosting, finding, joining, leaving and listing games by
 * messages through the object's transport. Calls enter through the `kGatheringService` table on
 * the caller's thread; `askServer` repeats a question while a `PendingRequest` exposes it, and the
 * caller polls until it is answered. A low timer shared by the service's objects counts down
 * silent players and servers. `gather.hosted` and `gather.serverAlive` together tell host, joined
 * client and unattached machine apart, and both are written under the network lock.
 */
#include "lib/cmn/net/gathering.h"

#include <algorithm>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/peer_connections.h"
#include "lib/cmn/net/trace_ring.h"
#include "lib/win/core/timer.h"
#include "platform/random.h"

namespace {

// The countdown is reloaded with 100 and fires on reaching 1, so pulses are 99 ticks apart.
constexpr int32_t kPulseTicks = 100;
constexpr int32_t kRequestSeconds = 2;
constexpr int32_t kRetriesPerSecond = 10;
constexpr uint32_t kFewestPlayers = 2;

struct GatheringService {
    int32_t objects = 0;
    uint32_t lastRequestId = 0;
};

GatheringService service;

// The fields take 4 + 2 + 2 + 8 bytes, exactly the 16 of the array. Shorter text leaves zero bytes
// at the end.
NetApplicationId applicationIdFrom(std::string_view text) {
    std::array<uint8_t, 16> bytes{};
    std::ranges::copy(text.substr(0, bytes.size()), bytes.begin());
    ByteReader in(bytes);
    NetApplicationId id{.first = in.u32(), .second = in.u16(), .third = in.u16()};
    in.copyTo(id.rest);
    return id;
}

// The text has 42 characters whatever the id holds, so it fits `GatherGameId`. Hosts advertise it
// and searches ask for it, so both must use the same format.
GatherGameId gameIdOf(const NetObject& net) {
    const NetApplicationId& id = net.gather.application;
    const auto& rest = id.rest;
    GatherGameId text;
    text.assign(formattext("OQGAME:%08x.%04x%04x.%02x%02x%02x%02x.%02x%02x%02x%02x", id.first, id.second, id.third,
                           rest[0], rest[1], rest[2], rest[3], rest[4], rest[5], rest[6], rest[7]));
    return text;
}

// Silence is counted down even in a closed game, though pulses go out only while it is open and
// has a player.
void pulsePlayers(NetObject& net, HostedGame& game) {
    const bool hasPlayers = std::ranges::any_of(game.slots(), &GatherSlot::taken);
    // The countdown moves only when the first two conditions hold. `openGame` sets it to 0, so the
    // first tick with a player makes it -1 and pulses at once.
    const bool pulseDue = !game.closed && hasPlayers && --game.ticksToPulse <= 1;
    if (pulseDue) {
        game.ticksToPulse = kPulseTicks;
        traceSession(NetTraceLevel::Traffic, "ServerPulse!");
    }
    for (GatherSlot& slot : game.slots()) {
        if (!slot.taken) continue;
        // A player's open connection watches him by itself, kept alive only by frames that carry its tokens.
        if (hasPeerConnection(net, slot.player.address)) slot.ticksLeft = kGatherSilenceTicks;
        // The test precedes the decrement: a slot set to 450 lasts through 450 ticks and is
        // emptied on the next.
        if (slot.ticksLeft-- == 0) {
            traceSession(NetTraceLevel::Failures, "PlayerTimeout");
            slot = {};
        } else if (pulseDue) {
            sendGatherMessage(net, slot.player.address, GatherMessage::Pulse, writePulse(slot.memberToken));
        }
    }
}

void pulseAllObjects() {
    const ScopedLock hold(networklock);
    NET_foreachobject(kGatheringService, [](NetObject& net) {
        // An open connection watches the server by itself.
        if (isJoinedClient(net) && net.gather.openPeers == 0) --net.gather.serverAlive;
        if (net.gather.hosted) pulsePlayers(net, *net.gather.hosted);
    });
}

// Lets the socket's thread answer a request for as long as its caller waits.
class PendingRequest {
public:
    // The request lives on the caller's stack, so the destructor must withdraw it before the
    // caller returns. An object has one `pending` field, so a second request must not be published
    // while the first waits.
    PendingRequest(NetObject& net, GatherRequest& request) : net_(net) { publish(&request); }
    ~PendingRequest() { publish(nullptr); }

private:
    void publish(GatherRequest* request) {
        const ScopedLock hold(networklock);
        net_.gather.pending = request;
    }

    NetObject& net_;
};

// Ids follow on from an unpredictable start, so that a stranger cannot answer a request that he has not seen.
GatherRequest newRequest() {
    return {.id = ++service.lastRequestId};
}

// A question that the server answers in full only to a proven address carries the cookie that it gave this one.
bool askServer(NetObject& net, GatherRequest& request, GatherMessage type, GatherPayload payload) {
    const bool carriesCookie = type == GatherMessage::GameRequest || type == GatherMessage::PlayerRequest ||
                               type == GatherMessage::JoinRequest;
    // Rounded up so that a slow clock does not give 0: at 18 ticks a second (18 + 9) / 10 is 2, at
    // 60 it is 6.
    const int32_t retryTicks = (netTickRate() + kRetriesPerSecond - 1) / kRetriesPerSecond;
    // Published before the first send, or a quick answer would find nobody waiting.
    const PendingRequest pending(net, request);
    const TickDeadline timeout(kRequestSeconds * netTickRate());
    TickDeadline nextSend(0);
    bool hasGoneOut = false;
    do {
        // The lock covers one round and is released before `netIdle`; held across the wait, it
        // would keep out the thread that brings the answer.
        const ScopedLock hold(networklock);
        if (request.answered) return true;
        if (timeout.passed()) return false;
        if (nextSend.passed() || std::exchange(request.cookieCame, false)) {
            traceSession(NetTraceLevel::Traffic, "SendSrvReq");
            // A cookie that arrives during the wait goes into the payload already built; one kept
            // from another server is not sent.
            if (carriesCookie && net.gather.cookieServer == net.gather.server) {
                writeRequestCookie(type, payload, net.gather.serverCookie);
            }
            // Until one send succeeds it is tried again after a tick, and from then on after
            // `retryTicks`.
            hasGoneOut |= sendGatherMessage(net, net.gather.server, type, payload);
            nextSend = TickDeadline(hasGoneOut ? retryTicks : 1);
        }
    } while (netIdle());
    return false;
}

// A machine that is in a game can ask only that game's server.
std::optional<NetAddress> chooseServer(NetObject& net, std::optional<NetAddress> wanted) {
    // While `serverAlive` is 0 the wanted server is adopted, which does not yet mean joined. A
    // machine in game A gets A for A or for no address, and nothing for B. A host counts as being
    // in its own game.
    const ScopedLock hold(networklock);
    if (wanted && net.gather.serverAlive == 0) net.gather.server = *wanted;
    if (wanted ? *wanted != net.gather.server : net.gather.serverAlive == 0) return std::nullopt;
    return net.gather.server;
}

std::optional<GatherGameInfo> askForGameInfo(NetObject& net) {
    GatherRequest request = newRequest();
    if (!askServer(net, request, GatherMessage::GameRequest, writeGameRequest(request.id))) return std::nullopt;
    return request.info;
}

// Some callers already hold the lock, which therefore has to nest. `serverAlive` must go together
// with the pointer, or the former host would pass for a joined client.
void freeHostedGame(NetObject& net) {
    const ScopedLock hold(networklock);
    purgememadr(std::exchange(net.gather.hosted, nullptr));
    net.gather.serverAlive = 0;
}

// Advertising stops only if the game was open. With `free` the slots go too, so a later `endGame`
// has no players left to notify.
void shutGame(NetObject& net, bool free) {
    HostedGame* game = net.gather.hosted;
    if (!game) return;
    if (!game->closed) net.transport->stopAdvertising();
    const ScopedLock hold(networklock);
    game->closed = true;
    game->id = {};
    if (free) freeHostedGame(net);
}

bool openGame(NetObject& net) {
    HostedGame* game = net.gather.hosted;
    if (!game) return false;
    if (!game->closed) return true;
    const GatherGameId id = gameIdOf(net);
    // A failure here leaves the game closed and its slots as they were.
    if (!net.transport->startAdvertising(*net.socket, id.view())) return false;

    const ScopedLock hold(networklock);
    game->closed = false;
    game->id = id;
    game->ticksToPulse = 0;
    // The slots ran down without pulses while the game was closed, so each gets its full time
    // again.
    for (GatherSlot& slot : game->slots()) slot.ticksLeft = kGatherSilenceTicks;
    return true;
}

// The game is shut without freeing it, because the slots supply the addresses and tokens for the
// leaving messages. A machine in no game sends nothing, so `newGame` and `setGame` can call this
// unconditionally.
void endGame(NetObject& net) {
    shutGame(net, false);
    const ScopedLock hold(networklock);
    if (net.gather.hosted) {
        traceSession(NetTraceLevel::Failures, "SrvLeave->");
        for (const GatherSlot& slot : net.gather.hosted->slots()) {
            if (!slot.taken) continue;
            sendGatherMessage(net, slot.player.address, GatherMessage::Leaving,
                              writeLeaving(slot.memberToken, net.gather.server));
        }
        freeHostedGame(net);
    } else if (isJoinedClient(net)) {
        traceSession(NetTraceLevel::Failures, "CliLeave->");
        sendGatherMessage(net, net.gather.server, GatherMessage::Leaving,
                          writeLeaving(net.gather.memberToken, net.gather.server));
        net.gather.serverAlive = 0;
    }
}

// The host takes a place but no slot, so 8 players give 7 slots. The limits are checked before the
// old game is ended; a failure after that leaves the machine in no game.
bool newGame(NetObject& net, const NetGameDescription& description, std::string_view password, NetJoinCallback onJoin) {
    const uint32_t players = description.maxPlayers != 0 ? description.maxPlayers : kMaxGamePlayers;
    if (players < kFewestPlayers) {
        abortmessage("NET_newgame - MAXPLAYERS CANNOT BE LESS THAN 2.");
        return false;
    }
    if (players > kMaxGamePlayers) {
        abortmessage("NET_newgame - MAXPLAYERS CANNOT EXCEED %d.", kMaxGamePlayers);
        return false;
    }
    endGame(net);

    // The record starts closed because `openGame` returns at once for an open one and would not
    // advertise it.
    auto* game = reserveNetRecord<HostedGame>("NETSRVR");
    if (!game) return false;
    *game = {.closed = true,
             .onJoin = onJoin,
             .description = description,
             .slotCount = players - 1,
             .cookieKey = newAddressCookieKey()};
    game->password.assign(password);
    {
        // The record is complete before the timer can see it. Naming itself as server with a
        // nonzero `serverAlive` makes `chooseServer` accept the host's own game.
        const ScopedLock hold(networklock);
        net.gather.hosted = game;
        net.gather.server = net.gather.self.address;
        net.gather.serverAlive = kGatherSilenceTicks;
    }
    if (openGame(net)) return true;
    freeHostedGame(net);
    return false;
}

// The slot count stays as `newGame` set it, even if `maxPlayers` is now different.
bool updateGame(NetObject& net, const NetGameDescription& description) {
    const ScopedLock hold(networklock);
    if (net.gather.hosted) net.gather.hosted->description = description;
    return net.gather.hosted != nullptr;
}

void getGames(NetObject& net, const NetGameVisitor& visit, int32_t windowTicks) {
    // Drawn afresh, since every machine of the network may see what one search asks for.
    GatherRequest search{
        .id = platform::unpredictableNumber(), .search = true, .visitGame = &visit, .searched = gameIdOf(net)};
    const PendingRequest pending(net, search);
    const auto wantsMore = [&] {
        const ScopedLock hold(networklock);
        return search.visitGame != nullptr;
    };
    bool asked = false;
    for (const TickDeadline end(windowTicks); !end.passed() && wantsMore();) {
        // Tried each round until one query succeeds, then not again in this search.
        asked = asked || net.transport->query(*net.socket, search.searched.view(), search.id);
        if (!netPause(1)) break;
    }
    net.transport->clearFilter(*net.socket);
}

// Joining the current game again succeeds without a message or a look at the password. Otherwise
// the old game must end first, because `chooseServer` adopts a new server only while `serverAlive`
// is 0.
NetJoinResult setGame(NetObject& net, const NetAddress& server, std::string_view password) {
    if (chooseServer(net, std::nullopt) == server) return NetJoinResult::Joined;
    endGame(net);
    chooseServer(net, server);

    GatherRequest request = newRequest();
    GatherJoinRequest join{
        .header = {request.id, server}, .player = net.gather.self, .memberToken = net.gather.memberToken};
    join.password.assign(password);
    askServer(net, request, GatherMessage::JoinRequest, writeJoinRequest(join));
    return request.joinResult;
}

std::optional<NetGameDescription> readGame(NetObject& net, std::optional<NetAddress> server) {
    const std::optional<GatherGameInfo> info = chooseServer(net, server) ? askForGameInfo(net) : std::nullopt;
    return info ? std::optional(info->game) : std::nullopt;
}

// The caller makes sure that a game is hosted. Free slots keep their numbers: with the first and
// third taken, the visitor gets 0, 1 and 3.
void listOwnPlayers(NetObject& net, const NetPlayerVisitor& visit) {
    const ScopedLock hold(networklock);
    if (!visit(net.gather.self, 0)) return;
    int32_t number = 0;
    for (const GatherSlot& slot : net.gather.hosted->slots()) {
        ++number;
        if (slot.taken && !visit(slot.player, number)) return;
    }
}

// The game's information tells which slots are taken, and then each player is asked for
// separately, the host first. A mask of binary 101 leads to requests for the host and for indexes
// 0 and 2. An unanswered request gives false, though the visitor may have seen some players by
// then.
bool askForPlayers(NetObject& net, const NetAddress& server, const NetPlayerVisitor& visit) {
    const std::optional<GatherGameInfo> info = askForGameInfo(net);
    if (!info) return false;
    for (int32_t index = kHostPlayerIndex; index < int32_t{kMaxGamePlayers - 1}; ++index) {
        if (index != kHostPlayerIndex && !(info->slotMask >> index & 1)) continue;
        GatherRequest request = newRequest();
        request.visitPlayer = &visit;
        const GatherPayload payload =
            writePlayerMessage({.header = {request.id, server}, .index = index}, GatherMessage::PlayerRequest);
        if (!askServer(net, request, GatherMessage::PlayerRequest, payload)) return false;
        if (!request.visitPlayer) break;
    }
    return true;
}

bool getPlayers(NetObject& net, std::optional<NetAddress> wanted, const NetPlayerVisitor& visit) {
    const std::optional<NetAddress> server = chooseServer(net, wanted);
    if (!server) return false;
    if (!net.gather.hosted) return askForPlayers(net, *server, visit);
    listOwnPlayers(net, visit);
    return true;
}

void killPlayer(NetObject& net, const NetAddress& player) {
    if (!net.gather.hosted) return abortmessage("NET_killplayer - ONLY THE GAME SERVER MAY CALL killnetplayer.");
    if (player == net.gather.self.address) return abortmessage("NET_killplayer - CANNOT KILL SERVER'S PLAYER.");
    const ScopedLock hold(networklock);
    // The message needs the slot's token, so it is sent before the slot is emptied.
    if (GatherSlot* slot = findGatherSlot(net, player)) {
        sendGatherMessage(net, player, GatherMessage::Removed, writeRemoved(slot->memberToken));
        *slot = {};
    }
}

bool sendBroadcast(NetObject& net, std::span<const uint8_t> data) {
    return net.transport->send(*net.socket, std::nullopt, static_cast<uint8_t>(GatherMessage::Broadcast), data);
}

// Undoes one `startup` and one count from `init`; the timer goes with the last object.
void leaveService(const NetTransport& transport) {
    transport.cleanup();
    if (--service.objects == 0) removelowtimer(pulseAllObjects);
}

size_t init(NetObject& net, const NetServiceSetup& setup) {
    if (net.transport->startup() == 0) return 0;
    if (service.objects++ == 0) {
        service.lastRequestId = platform::unpredictableNumber();
        addlowtimer(pulseAllObjects);
    }
    NetSocket* socket = net.transport->open(setup.socketNumber, &net, onGatherArrival);
    if (!socket) {
        leaveService(*net.transport);
        return 0;
    }
    const ScopedLock hold(networklock);
    net.socket = socket;
    net.gather = {.active = true,
                  .application = applicationIdFrom(setup.applicationId),
                  .self = {.address = net.transport->ownAddress(*socket)},
                  .memberToken = platform::unpredictableNumber()};
    net.gather.self.name.assign(setup.playerName);
    net.gather.self.extra.assign(setup.playerExtra);
    return kMaxPacketBytes;
}

// Connections shut down by themselves on the first tick that finds the service inactive.
NetSocket* retireSocket(NetObject& net) {
    for (;; netIdle()) {
        const ScopedLock hold(networklock);
        net.gather.active = false;
        // With `TIMERHZ` at 0 no tick would come to shut the connections, and the wait would not
        // end.
        if (net.gather.openPeers == 0 || TIMERHZ == 0) return std::exchange(net.socket, nullptr);
    }
}

// The leaving messages and the connections shutting down still need the socket, so it is closed
// after both.
void killService(NetObject& net) {
    endGame(net);
    net.transport->close(retireSocket(net));
    leaveService(*net.transport);
}

}  // namespace

// `enumerate` and `setFilter` stay null, so `NET_getservices` applies its own player limit and
// `NET_setfilter` returns false.
const NetServiceOps kGatheringService{.init = init,
                                      .kill = killService,
                                      .getGames = getGames,
                                      .setGame = setGame,
                                      .readGame = readGame,
                                      .newGame = newGame,
                                      .updateGame = updateGame,
                                      .shutGame = shutGame,
                                      .openGame = openGame,
                                      .endGame = endGame,
                                      .getPlayers = getPlayers,
                                      .killPlayer = killPlayer,
                                      .openPeer = openPeerConnection,
                                      .dataReceive = receiveGatherMessage,
                                      .initBroadcast = [](NetObject&) { return true; },
                                      .sendBroadcast = sendBroadcast};
