/*
 * Keeps a table of transport and service pairs and forwards each NET_ call to the service on which
 * its object was started. `NET_initservice` tries the entries in the order of registration, and
 * the first that starts puts its operations into `net.service` and the object into a queue. That
 * pointer is the sign of a started object: the forwarding calls test it first, and
 * `NET_killservice` clears it last. The queue lets a service's timer reach its objects and lets
 * the exit function end those still running.
 */
#include "lib/cmn/net/net_service.h"

#include <algorithm>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/queue.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/trace_ring.h"

namespace {

struct RegistryEntry {
    FixedText<64> name{};
    const NetTransport* transport = nullptr;
    const NetServiceOps* service = nullptr;
};

struct Registry {
    std::array<RegistryEntry, 8> entries{};
    size_t count = 0;
    Queue<NetObject> objects;

    std::span<const RegistryEntry> used() const { return std::span(entries).first(count); }
};

Registry registry;

// Ends because each `NET_killservice` takes the head off the queue.
void killAllObjects() {
    while (NetObject* net = registry.objects.head) NET_killservice(*net);
}

// Null when the object is not started.
const NetServiceOps* serviceOf(const NetObject& net, const char* call = __builtin_FUNCTION()) {
    // As a default argument, `__builtin_FUNCTION` gives the caller's name, so a call is traced
    // under its own name even on an object that is not started.
    traceSession(NetTraceLevel::Calls, call);
    return net.service;
}

}  // namespace

bool NET_registerservice(std::string_view name, const NetTransport& transport, const NetServiceOps& service) {
    if (registry.count == registry.entries.size()) return false;
    RegistryEntry& entry = registry.entries[registry.count++];
    entry = {.transport = &transport, .service = &service};
    entry.name.assign(name);
    return true;
}

bool NET_getservices(const NetServiceVisitor& visit, uint32_t players) {
    traceSession(NetTraceLevel::Calls, __func__);
    // An entry without `enumerate` that cannot seat the players is skipped by counting as true;
    // only a false result stops the walk. For 33 players such an entry is not shown to the
    // visitor.
    return std::ranges::all_of(registry.used(), [&](const RegistryEntry& entry) {
        if (entry.service->enumerate) return entry.service->enumerate(visit, players);
        return players > kMaxGamePlayers || visit({entry.transport->serviceId, entry.name.view(), kMaxPacketBytes});
    });
}

size_t NET_initservice(NetObject& net, const NetServiceSetup& setup) {
    // The assignment further down also clears `link`, so a started object must leave the queue
    // first.
    if (serviceOf(net)) NET_killservice(net);
    if (!registry.objects.lock) {
        qinit(registry.objects);
        addexitfunction(killAllObjects);
    }
    for (const RegistryEntry& entry : registry.used()) {
        // A service that has `enumerate` is tried whatever id was asked for; the others must match
        // it.
        if (!entry.service->enumerate && entry.transport->serviceId != setup.serviceId) continue;
        // Every attempt starts from a fresh object, so nothing stays from a service that failed to
        // start. The broadcast callback is cleared as well, so `NET_initbroadcast` has to come
        // after this call.
        net = {.user = net.user,
               .service = entry.service,
               .transport = entry.transport,
               .connectRequest = setup.connectRequest};
        if (const size_t largestPacket = entry.service->init(net, setup)) {
            const ScopedLock hold(networklock);
            qbottom(registry.objects, &net);
            return largestPacket;
        }
    }
    net = {.user = net.user};
    return 0;
}

bool NET_killservice(NetObject& net) {
    if (!serviceOf(net)) return false;
    // Called without the lock, since a service may wait here for its connections to shut down. The
    // object stays in the queue meanwhile, so timers still reach it.
    net.service->kill(net);
    const ScopedLock hold(networklock);
    qremove(registry.objects, &net);
    net.service = nullptr;
    return true;
}

void NET_getgames(NetObject& net, const NetGameVisitor& visit, int32_t windowTicks) {
    if (serviceOf(net)) net.service->getGames(net, visit, windowTicks);
}

NetJoinResult NET_setgame(NetObject& net, const NetAddress& server, std::string_view password) {
    return serviceOf(net) ? net.service->setGame(net, server, password) : NetJoinResult::NoAnswer;
}

std::optional<NetGameDescription> NET_readgame(NetObject& net, std::optional<NetAddress> server) {
    return serviceOf(net) ? net.service->readGame(net, server) : std::nullopt;
}

bool NET_getplayers(NetObject& net, std::optional<NetAddress> server, const NetPlayerVisitor& visit) {
    return serviceOf(net) && net.service->getPlayers(net, server, visit);
}

bool NET_newgame(NetObject& net, const NetGameDescription& game, std::string_view password, NetJoinCallback onJoin) {
    return serviceOf(net) && net.service->newGame(net, game, password, onJoin);
}

bool NET_updategame(NetObject& net, const NetGameDescription& game) {
    return serviceOf(net) && net.service->updateGame(net, game);
}

void NET_shutgame(NetObject& net, bool free) {
    if (serviceOf(net)) net.service->shutGame(net, free);
}

bool NET_opengame(NetObject& net) {
    return serviceOf(net) && net.service->openGame(net);
}

void NET_endgame(NetObject& net) {
    if (serviceOf(net)) net.service->endGame(net);
}

void NET_killplayer(NetObject& net, const NetAddress& player) {
    if (serviceOf(net)) net.service->killPlayer(net, player);
}

bool NET_setfilter(NetObject& net) {
    return serviceOf(net) && net.service->setFilter && net.service->setFilter(net);
}

bool NET_initbroadcast(NetObject& net, NetBroadcastCallback callback) {
    const ScopedLock hold(networklock);
    // Stored before the service is asked, so the callback is in place once broadcasts are enabled.
    net.broadcast = callback;
    return serviceOf(net) && net.service->initBroadcast && net.service->initBroadcast(net);
}

bool NET_sendbroadcast(NetObject& net, std::span<const uint8_t> data) {
    return serviceOf(net) && net.service->sendBroadcast && net.service->sendBroadcast(net, data);
}

bool NET_openconnection(NetObject& net, Connection& connection, size_t packetSize, int32_t windowExponent) {
    connection.peer.net = &net;
    // Set first, so that the connection reads as closed even when the object is not started.
    connection.peer.state = PeerState::Closed;
    return serviceOf(net) && net.service->openPeer(connection, packetSize, windowExponent);
}

void NET_foreachobject(const NetServiceOps& service, void (*visit)(NetObject& net)) {
    // The link is read after the visit, so `visit` must not take its object off the queue.
    for (NetObject* net = registry.objects.head; net; net = net->link) {
        if (net->service == &service) visit(*net);
    }
}
