// A `NetObject` is one machine's place in a session service: its socket, and the game that it hosts or has joined.
// Its owner uses it through the NET_ calls; the fields are the library's, under the network lock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "lib/cmn/core/fixed_text.h"
#include "lib/cmn/net/net_transport.h"
#include "lib/cmn/net/reply_budget.h"

struct NetObject;
struct NetServiceOps;

constexpr uint32_t kMaxGamePlayers = 32;

using NetPassword = FixedText<17>;
using NetGameName = FixedText<33>;

struct NetPlayer {
    NetAddress address{};
    FixedText<52> name{};
    FixedText<20> extra{};
};

// The library passes the application's own fields on without looking at them.
struct NetGameDescription {
    NetGameName name{};
    std::array<uint8_t, 4> applicationBytes{};
    std::array<uint16_t, 2> applicationWords{};
    std::array<uint32_t, 2> applicationValues{};
    uint32_t maxPlayers = 0;  // 0: as many as the service allows
};

struct NetApplicationId {
    uint32_t first = 0;
    uint16_t second = 0;
    uint16_t third = 0;
    std::array<uint8_t, 8> rest{};
};

enum class NetJoinResult : int32_t { NoAnswer = 0, Joined = 1, WrongPassword = -1, GameFull = -2, Refused = -3 };

// All callbacks run with the network lock held, mostly on the socket's thread. The host is player number 0.
// A visitor returns false to hear no more.
using NetGameVisitor = std::function<bool(const NetGameDescription& game, int32_t players, const NetAddress& server)>;
using NetPlayerVisitor = std::function<bool(const NetPlayer& player, int32_t number)>;
using NetConnectCallback = bool (*)(NetObject& net, const NetAddress& requester);
using NetJoinCallback = bool (*)(NetObject& net, const NetPlayer& joiner, int32_t number);
using NetBroadcastCallback = void (*)(NetObject& net, std::span<const uint8_t> data);

struct GatherRequest;
struct HostedGame;

struct GatherState {
    bool active = false;
    NetApplicationId application{};
    NetPlayer self{};
    HostedGame* hosted = nullptr;
    GatherRequest* pending = nullptr;  // on the stack of the caller who waits for it
    NetAddress server{};
    int32_t serverAlive = 0;  // ticks until a silent server counts as gone; 0 when not joined
    int32_t openPeers = 0;
    // Drawn as the service starts and told only to the server joined, which names it again in telling this machine
    // that it is no longer in the game, and hears it in this machine's leaving: a stranger cannot say either.
    uint32_t memberToken = 0;
    // What this machine answers to machines that are not in its game: searches, refusals to connect and the cookies
    // of their addresses, each of its own, so that a flood of the one in a machine's name leaves the others to him.
    ReplyBudget strangerReplies{};
    ReplyBudget strangerRefusals{};
    ReplyBudget cookieAnswers = cookieAnswerBudget();
    // As the server last asked gave it to this machine's address.
    NetAddress cookieServer{};
    uint32_t serverCookie = 0;
};

struct NetObject {
    void* user = nullptr;  // the owner's, kept when the service starts
    NetObject* link = nullptr;
    const NetServiceOps* service = nullptr;
    const NetTransport* transport = nullptr;
    NetSocket* socket = nullptr;
    NetConnectCallback connectRequest = nullptr;
    NetBroadcastCallback broadcast = nullptr;
    GatherState gather{};
};
