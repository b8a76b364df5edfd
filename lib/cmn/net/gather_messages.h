// The datagrams by which machines gather for a game: a type byte and a big-endian payload. Every request starts with
// an id, which its answer repeats.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lib/cmn/net/net_object.h"

enum class GatherMessage : uint8_t {
    Refuse = '!',
    Pulse = '*',
    Broadcast = '<',
    Data = '=',
    NoSuchPlayer = '?',
    Removed = 'K',
    JoinAnswer = 'a',
    Leaving = 'b',
    Cookie = 'c',
    GameInfo = 'd',
    PlayerRequest = 'g',
    JoinRequest = 'j',
    PlayerInfo = 'p',
    ConnectRequest = 'q',
    GameRequest = 'r',
    GameRequestByName = 'w',
};

constexpr int32_t kHostPlayerIndex = -1;  // where a slot's index is expected

// 0 for the types without a fixed payload.
size_t gatherPayloadSize(GatherMessage type);

using GatherPayload = std::vector<uint8_t>;

struct GatherHeader {
    uint32_t requestId = 0;
    NetAddress server{};
};

struct GatherJoinRequest {
    GatherHeader header{};
    NetPassword password{};
    NetPlayer player{};
    uint32_t memberToken = 0;
};

struct GatherJoinAnswer {
    GatherHeader header{};
    NetJoinResult result = NetJoinResult::NoAnswer;
    uint32_t slot = 0;
};

struct GatherGameInfo {
    GatherHeader header{};
    NetApplicationId application{};
    NetGameDescription game{};
    uint32_t slotMask = 0;
};

// A player request, and with or without the player its answer.
struct GatherPlayerMessage {
    GatherHeader header{};
    int32_t index = kHostPlayerIndex;
    std::optional<NetPlayer> player{};
};

// A pulse, either way between a server and a player, names the player's member token; a leaving and a removal name
// the member token of the player who is leaving or removed.
GatherPayload writeLeaving(uint32_t memberToken, const NetAddress& server);
GatherPayload writeRemoved(uint32_t memberToken);
GatherPayload writePulse(uint32_t memberToken);
uint32_t readMemberToken(std::span<const uint8_t> payload);
// A connect request names a token that the connection drew as it opened, and a refusal names it again, so that only
// the machine asked can refuse.
GatherPayload writeConnectToken(GatherMessage type, uint32_t connectToken);
uint32_t readConnectToken(std::span<const uint8_t> payload);
GatherPayload writeGameRequest(uint32_t requestId);
// A search names the game, and a number that the searcher drew for this search alone: the answers repeat it as
// their request id, so that nobody who has not seen the search can answer it. Last comes the cookie of the
// searcher's address, as for the other requests.
struct GatherSearch {
    std::string_view game;  // within the payload read
    uint32_t number = 0;
    uint32_t cookie = 0;
};
GatherPayload writeSearch(const GatherSearch& search);
// None unless the payload is a name, its terminating zero, the number and the cookie.
std::optional<GatherSearch> readSearch(std::span<const uint8_t> payload);
// A game, player, join or search request carries the cookie that the server gave this machine's address, or 0 before it
// has given one; a cookie answer gives it, naming the request that it answers.
void writeRequestCookie(GatherMessage type, GatherPayload& request, uint32_t cookie);
uint32_t readRequestCookie(GatherMessage type, std::span<const uint8_t> request);
struct GatherCookie {
    uint32_t requestId = 0;
    uint32_t cookie = 0;
};
GatherPayload writeCookieAnswer(const GatherCookie& answer);
GatherCookie readCookieAnswer(std::span<const uint8_t> payload);
GatherPayload writeJoinRequest(const GatherJoinRequest& request);
GatherPayload writeJoinAnswer(const GatherJoinAnswer& answer);
GatherPayload writeGameInfo(const GatherGameInfo& info);
// A request or the answer that there is no such player has no player; the answer that there is has one.
GatherPayload writePlayerMessage(const GatherPlayerMessage& message, GatherMessage type);

// The payload must have its type's size.
uint32_t readGameRequest(std::span<const uint8_t> payload);
GatherJoinRequest readJoinRequest(std::span<const uint8_t> payload);
GatherJoinAnswer readJoinAnswer(std::span<const uint8_t> payload);
GatherGameInfo readGameInfo(std::span<const uint8_t> payload);
GatherPlayerMessage readPlayerMessage(std::span<const uint8_t> payload, bool withPlayer);
