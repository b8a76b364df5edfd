// The session service over a datagram transport: a machine hosts a game of up to 32 players, is found through
// advertising, admits joiners and keeps them alive with pulses. Programs use it through the NET_ calls; the rest of
// this header is shared by the service's own files, and needs the network lock.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/cmn/net/gather_messages.h"
#include "lib/cmn/net/net_service.h"
#include "lib/cmn/net/reply_budget.h"

extern const NetServiceOps kGatheringService;

constexpr int32_t kGatherSilenceTicks = 450;  // after which a player, or the server, counts as gone

// The name under which the application's games are advertised.
using GatherGameId = FixedText<48>;

struct GatherSlot {
    bool taken = false;
    NetPlayer player{};
    int32_t ticksLeft = 0;
    uint32_t memberToken = 0;  // as the player's first join gave it
};

struct HostedGame {
    bool closed = false;
    GatherGameId id{};
    NetPassword password{};
    NetJoinCallback onJoin = nullptr;
    NetGameDescription description{};
    int32_t ticksToPulse = 0;
    size_t slotCount = 0;  // the host has no slot
    AddressCookieKey cookieKey{};
    std::array<GatherSlot, kMaxGamePlayers - 1> slotStore{};

    std::span<GatherSlot> slots() { return std::span(slotStore).first(slotCount); }
};

// A search is answered by every host that hears it, and its id is the number that the search drew.
struct GatherRequest {
    uint32_t id = 0;
    bool search = false;
    bool answered = false;
    bool cookieCame = false;  // to go out again at once, with it
    // Each is cleared when it asks to hear no more.
    const NetGameVisitor* visitGame = nullptr;
    const NetPlayerVisitor* visitPlayer = nullptr;
    GatherGameId searched{};  // by a search
    NetJoinResult joinResult = NetJoinResult::NoAnswer;
    GatherGameInfo info{};
};

inline bool isJoinedClient(const NetObject& net) {
    return !net.gather.hosted && net.gather.serverAlive != 0;
}

bool sendGatherMessage(NetObject& net, const NetAddress& to, GatherMessage type, std::span<const uint8_t> payload = {});
// The slot of the player at that address; null when not hosting him. Only what names his member token renews his
// time, since anyone can send from his address after he has gone.
GatherSlot* findGatherSlot(NetObject& net, const NetAddress& address);
NetDataVerdict receiveGatherMessage(NetObject& net, const NetDatagram& datagram);
