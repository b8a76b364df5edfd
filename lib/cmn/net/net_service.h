// Hosting, finding and joining games without knowing the network. A registry pairs each transport with a session
// service, and every call goes to the service that its object was started on. One thread makes these calls, without
// the network lock; those that ask another machine wait for its answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/net_object.h"

struct NetServiceInfo {
    NetServiceId id{};
    std::string_view name{};
    size_t largestPacket = 0;
};

// Returns false to hear no more.
using NetServiceVisitor = std::function<bool(const NetServiceInfo& service)>;

struct NetServiceSetup {
    NetConnectCallback connectRequest = nullptr;
    std::string_view applicationId{};  // only machines that agree in its first 16 characters meet
    NetServiceId serviceId{};
    uint16_t socketNumber = kAnySocketNumber;
    std::string_view playerName{};
    std::string_view playerExtra{};
};

struct NetDataVerdict {
    bool isData = false;                // a frame of a peer connection
    std::optional<uint32_t> refusal{};  // the sender does not want to connect: the token of the request refused
};

struct NetServiceOps {
    bool (*enumerate)(const NetServiceVisitor& visit, uint32_t players) = nullptr;  // optional
    size_t (*init)(NetObject& net, const NetServiceSetup& setup) = nullptr;
    void (*kill)(NetObject& net) = nullptr;
    void (*getGames)(NetObject& net, const NetGameVisitor& visit, int32_t windowTicks) = nullptr;
    NetJoinResult (*setGame)(NetObject& net, const NetAddress& server, std::string_view password) = nullptr;
    std::optional<NetGameDescription> (*readGame)(NetObject& net, std::optional<NetAddress> server) = nullptr;
    bool (*newGame)(NetObject& net, const NetGameDescription& game, std::string_view password,
                    NetJoinCallback onJoin) = nullptr;
    bool (*updateGame)(NetObject& net, const NetGameDescription& game) = nullptr;
    void (*shutGame)(NetObject& net, bool free) = nullptr;
    bool (*openGame)(NetObject& net) = nullptr;
    void (*endGame)(NetObject& net) = nullptr;
    bool (*getPlayers)(NetObject& net, std::optional<NetAddress> server, const NetPlayerVisitor& visit) = nullptr;
    void (*killPlayer)(NetObject& net, const NetAddress& player) = nullptr;
    bool (*openPeer)(Connection& connection, size_t packetSize, int32_t windowExponent) = nullptr;
    bool (*setFilter)(NetObject& net) = nullptr;  // optional
    NetDataVerdict (*dataReceive)(NetObject& net, const NetDatagram& datagram) = nullptr;
    bool (*initBroadcast)(NetObject& net) = nullptr;                                 // optional
    bool (*sendBroadcast)(NetObject& net, std::span<const uint8_t> data) = nullptr;  // optional
};

// False when the registry already has eight entries.
bool NET_registerservice(std::string_view name, const NetTransport& transport, const NetServiceOps& service);
// Visits the services that can seat that many players; false when the visitor stopped the walk.
bool NET_getservices(const NetServiceVisitor& visit, uint32_t players);

// Returns the largest packet of a connection over the service, or 0 when none started.
size_t NET_initservice(NetObject& net, const NetServiceSetup& setup);
// Waits until the object's connections have shut down. False when it was not started.
bool NET_killservice(NetObject& net);

// On an object that is not started, the remaining calls fail or do nothing.
void NET_getgames(NetObject& net, const NetGameVisitor& visit, int32_t windowTicks);
NetJoinResult NET_setgame(NetObject& net, const NetAddress& server, std::string_view password);
// Without an address these two ask about the joined game.
std::optional<NetGameDescription> NET_readgame(NetObject& net, std::optional<NetAddress> server);
bool NET_getplayers(NetObject& net, std::optional<NetAddress> server, const NetPlayerVisitor& visit);

// An empty password admits anybody.
bool NET_newgame(NetObject& net, const NetGameDescription& game, std::string_view password, NetJoinCallback onJoin);
bool NET_updategame(NetObject& net, const NetGameDescription& game);
// Closes the hosted game to newcomers, and opens it again.
void NET_shutgame(NetObject& net, bool free);
bool NET_opengame(NetObject& net);
void NET_endgame(NetObject& net);
void NET_killplayer(NetObject& net, const NetAddress& player);

bool NET_setfilter(NetObject& net);
bool NET_initbroadcast(NetObject& net, NetBroadcastCallback callback);
bool NET_sendbroadcast(NetObject& net, std::span<const uint8_t> data);

// Opens a packet connection to `connection.peer.address` over the object's socket.
bool NET_openconnection(NetObject& net, Connection& connection, size_t packetSize, int32_t windowExponent);

// For services, with the network lock held.
void NET_foreachobject(const NetServiceOps& service, void (*visit)(NetObject& net));
