// How the gathering service answers each message, as a host and as a client.
#include <algorithm>
#include <bit>

#include "lib/cmn/net/gathering.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/trace_ring.h"

namespace {

bool isFromJoinedServer(const NetObject& net, const NetAddress& source) {
    return isJoinedClient(net) && source == net.gather.server;
}

// The pending request, if this is the server's first answer to it.
GatherRequest* requestAnsweredBy(NetObject& net, const NetAddress& source, uint32_t requestId) {
    GatherRequest* request = net.gather.pending;
    if (source != net.gather.server) {
        traceSession(NetTraceLevel::Traffic, "BadSrvAddr");
        return nullptr;
    }
    if (!request || request->search || request->id != requestId || request->answered) {
        traceSession(NetTraceLevel::Traffic, "BadSrvResp");
        return nullptr;
    }
    return request;
}

// A pulse shows that the other end is still there only when it names the player's member token: the departed
// player's address, or the server's, can be forged by anyone, the token only by the two of them.
void onPulse(NetObject& net, const NetAddress& source, uint32_t memberToken) {
    if (GatherSlot* slot = findGatherSlot(net, source); slot && slot->memberToken == memberToken) {
        slot->ticksLeft = kGatherSilenceTicks;
        traceSession(NetTraceLevel::Noise, "ClientAlive!");
    }
    if (!isFromJoinedServer(net, source) || memberToken != net.gather.memberToken) return;
    traceSession(NetTraceLevel::Noise, "ClientPulse!");
    net.gather.serverAlive = kGatherSilenceTicks;
    sendGatherMessage(net, source, GatherMessage::Pulse, writePulse(net.gather.memberToken));
}

// Only the server itself can tell a client that it is no longer in the game, and only the player himself can leave:
// each names the player's member token, which a stranger who forges their address has never seen.
void onLeaving(NetObject& net, const NetAddress& source, uint32_t memberToken) {
    traceSession(NetTraceLevel::Failures, "->Leave");
    if (GatherSlot* slot = findGatherSlot(net, source); slot && slot->memberToken == memberToken) *slot = {};
    if (isFromJoinedServer(net, source) && memberToken == net.gather.memberToken) net.gather.serverAlive = 0;
}

bool isNearby(const NetObject& net, const NetAddress& source) {
    if (net.transport->isNearby && net.transport->isNearby(source)) return true;
    ++networkcounters.asksFromElsewhere;
    return false;
}

// A player of the game is always answered; anyone else only from the game's own network, and only a few times a
// second, since the answer is larger than the question and its source may be forged.
bool mayAnswer(NetObject& net, ReplyBudget& allowance, const NetAddress& source) {
    if (findGatherSlot(net, source)) return true;
    return isNearby(net, source) && spendReply(allowance, source);
}

// Whether the question repeats the cookie of its source's address. Without it, the asker is told the cookie, in an
// answer smaller than the question, and the forger never sees the cookie that would prove his address. Even so, a
// source is told it only a few times a second, from an allowance kept apart from the full answers': a forger who
// spends it in an honest asker's name leaves him every answer that he asks with his cookie.
bool repeatsCookie(NetObject& net, GatherMessage type, const NetDatagram& question, uint32_t requestId) {
    const NetAddress& source = question.address;
    const uint32_t cookie = addressCookie(net.gather.hosted->cookieKey, source);
    if (readRequestCookie(type, question.payload()) == cookie) return true;
    if (spendReply(net.gather.cookieAnswers, source)) {
        traceSession(NetTraceLevel::Traffic, "Cookie->");
        sendGatherMessage(net, source, GatherMessage::Cookie, writeCookieAnswer({requestId, cookie}));
    }
    return false;
}

// A question whose answer names the asker's request is answered to a stranger only when it repeats the cookie of his
// address.
bool mayAnswerInFull(NetObject& net, GatherMessage type, const NetDatagram& question, uint32_t requestId) {
    if (findGatherSlot(net, question.address)) return true;
    return isNearby(net, question.address) && repeatsCookie(net, type, question, requestId);
}

// A refusal is no larger than the request, but its source may be forged as well, so it is limited in the same way.
// An honest peer whose request went unrefused for that reason gives up at its own deadline, which is the outcome
// of the refusal anyway.
void onConnectRequest(NetObject& net, const NetAddress& source, uint32_t connectToken) {
    traceSession(NetTraceLevel::Traffic, "CONNREQ");
    if (net.connectRequest && net.connectRequest(net, source)) return;
    if (mayAnswer(net, net.gather.strangerRefusals, source)) {
        sendGatherMessage(net, source, GatherMessage::Refuse, writeConnectToken(GatherMessage::Refuse, connectToken));
    }
}

void sendGameInfo(NetObject& net, const NetAddress& to, uint32_t requestId) {
    HostedGame& game = *net.gather.hosted;
    GatherGameInfo info{{requestId, net.gather.self.address}, net.gather.application, game.description};
    for (size_t slot = 0; slot < game.slotCount; ++slot) info.slotMask |= uint32_t{game.slots()[slot].taken} << slot;
    traceSession(NetTraceLevel::Traffic, "GameInfo->");
    sendGatherMessage(net, to, GatherMessage::GameInfo, writeGameInfo(info));
}

// A search is answered in full only to an address that has proven itself by its cookie, and each such address only
// a few times a second: a forger who cannot receive at the addresses that he forges gets the cookie alone for each,
// so he can neither aim the full answer at anyone nor spend the answers that a new searcher is owed. Only what is
// answered spends the allowance, or a forger could spend it with wrong names.
void onGameRequestByName(NetObject& net, const NetDatagram& datagram) {
    const HostedGame& game = *net.gather.hosted;
    const std::optional<GatherSearch> search = readSearch(datagram.payload());
    if (game.closed || !search || search->game != game.id.view()) return;
    if (!mayAnswerInFull(net, GatherMessage::GameRequestByName, datagram, search->number)) return;
    if (findGatherSlot(net, datagram.address) || spendReply(net.gather.strangerReplies, datagram.address)) {
        sendGameInfo(net, datagram.address, search->number);
    }
}

void onGameRequest(NetObject& net, const NetDatagram& datagram) {
    const uint32_t requestId = readGameRequest(datagram.payload());
    if (mayAnswerInFull(net, GatherMessage::GameRequest, datagram, requestId)) {
        sendGameInfo(net, datagram.address, requestId);
    }
}

void onGameInfo(NetObject& net, const NetAddress& source, const GatherGameInfo& info) {
    traceSession(NetTraceLevel::Traffic, "->GameInfo");
    GatherRequest* request = net.gather.pending;
    if (request && request->search) {
        // Anyone can answer in a host's name; only the searcher and the hosts that he asked know the search.
        if (info.header.requestId != request->id) {
            ++networkcounters.strayAnswers;
            return traceSession(NetTraceLevel::Traffic, "BadSearch");
        }
        if (!request->visitGame) return;
        request->info = info;
        request->answered = true;
        const int32_t players = std::popcount(info.slotMask) + 1;
        // Listed under the machine that answered, so that joining a forged answer sends nothing to anyone else.
        if (!(*request->visitGame)(info.game, players, source)) request->visitGame = nullptr;
    } else if (requestAnsweredBy(net, source, info.header.requestId) && !request->visitPlayer) {
        request->info = info;
        request->answered = true;
    }
}

void onPlayerRequest(NetObject& net, const NetDatagram& datagram) {
    const NetAddress& source = datagram.address;
    GatherPlayerMessage message = readPlayerMessage(datagram.payload(), false);
    if (!mayAnswerInFull(net, GatherMessage::PlayerRequest, datagram, message.header.requestId)) return;
    const std::span<GatherSlot> slots = net.gather.hosted->slots();
    const auto slot = static_cast<size_t>(message.index);
    if (message.index == kHostPlayerIndex) {
        message.player = net.gather.self;
    } else if (slot < slots.size() && slots[slot].taken) {
        message.player = slots[slot].player;
    }
    traceSession(NetTraceLevel::Traffic, message.player ? "PlyrInfo->" : "BadPlyrReq");
    const GatherMessage answer = message.player ? GatherMessage::PlayerInfo : GatherMessage::NoSuchPlayer;
    sendGatherMessage(net, source, answer, writePlayerMessage(message, answer));
}

void onPlayerAnswer(NetObject& net, const NetAddress& source, const GatherPlayerMessage& message) {
    GatherRequest* request = requestAnsweredBy(net, source, message.header.requestId);
    if (!request) return;
    traceSession(NetTraceLevel::Traffic, message.player ? "->PlyrInfo" : "SrvFailRsp");
    if (message.player && request->visitPlayer && !(*request->visitPlayer)(*message.player, message.index + 1)) {
        request->visitPlayer = nullptr;
    }
    request->answered = true;
}

// A joiner whose address has no slot, or a slot under another member token, has proven his address by its cookie:
// he is the machine there, so a player who started again takes his slot back under his new token.
GatherJoinAnswer admit(NetObject& net, const NetAddress& source, const GatherJoinRequest& request) {
    HostedGame& game = *net.gather.hosted;
    const std::span<GatherSlot> slots = game.slots();
    const auto answer = [&](std::string_view trace, NetJoinResult result, ptrdiff_t slot = 0) {
        traceSession(NetTraceLevel::Traffic, trace);
        return GatherJoinAnswer{request.header, result, static_cast<uint32_t>(slot)};
    };
    if (GatherSlot* held = findGatherSlot(net, source)) {
        held->memberToken = request.memberToken;
        held->ticksLeft = kGatherSilenceTicks;
        return answer("OldPlayr->", NetJoinResult::Joined, held - slots.data());
    }
    const auto vacant = std::ranges::find(slots, false, &GatherSlot::taken);
    if (vacant == slots.end()) return answer("GameFull->", NetJoinResult::GameFull);
    if (!game.password.view().empty() && request.password != game.password) {
        return answer("BadPsswd->", NetJoinResult::WrongPassword);
    }

    NetPlayer joiner = request.player;
    joiner.address = source;  // not the one he claims
    const auto index = static_cast<int32_t>(vacant - slots.begin());
    if (game.onJoin && !game.onJoin(net, joiner, index + 1)) return answer("DenyJoin->", NetJoinResult::Refused);
    *vacant = {.taken = true, .player = joiner, .ticksLeft = kGatherSilenceTicks, .memberToken = request.memberToken};
    return answer("AddPlayr->", NetJoinResult::Joined, index);
}

// Anyone may join from his own address, but only from his own: a join in another machine's name would put a player
// who never answers in the game, or take that machine's place under a member token that it does not know.
void onJoinRequest(NetObject& net, const NetDatagram& datagram) {
    const NetAddress& source = datagram.address;
    const GatherJoinRequest request = readJoinRequest(datagram.payload());
    if (net.gather.hosted->closed) return;
    const GatherSlot* held = findGatherSlot(net, source);
    const bool knownMember = held && held->memberToken == request.memberToken;
    if (!knownMember && !repeatsCookie(net, GatherMessage::JoinRequest, datagram, request.header.requestId)) return;
    sendGatherMessage(net, source, GatherMessage::JoinAnswer, writeJoinAnswer(admit(net, source, request)));
}

// A host that hears a search asks for the cookie of the searcher's address, and the search goes to it again at once.
void onSearchCookie(NetObject& net, const NetAddress& source, GatherRequest& search, const GatherCookie& answer) {
    if (answer.requestId != search.id) {
        ++networkcounters.strayAnswers;
        return traceSession(NetTraceLevel::Traffic, "BadSearch");
    }
    if (!search.visitGame) return;
    traceSession(NetTraceLevel::Traffic, "->Cookie");
    const GatherPayload again =
        writeSearch({.game = search.searched.view(), .number = search.id, .cookie = answer.cookie});
    sendGatherMessage(net, source, GatherMessage::GameRequestByName, again);
}

void onCookie(NetObject& net, const NetAddress& source, const GatherCookie& answer) {
    if (GatherRequest* pending = net.gather.pending; pending && pending->search) {
        return onSearchCookie(net, source, *pending, answer);
    }
    GatherRequest* request = requestAnsweredBy(net, source, answer.requestId);
    if (!request) return;
    traceSession(NetTraceLevel::Traffic, "->Cookie");
    net.gather.cookieServer = source;
    net.gather.serverCookie = answer.cookie;
    request->cookieCame = true;
}

void onJoinAnswer(NetObject& net, const NetAddress& source, const GatherJoinAnswer& answer) {
    GatherRequest* request = requestAnsweredBy(net, source, answer.header.requestId);
    if (!request) return;
    traceSession(NetTraceLevel::Traffic, "->Response");
    request->joinResult = answer.result;
    request->answered = answer.result != NetJoinResult::NoAnswer;
    if (answer.result != NetJoinResult::Joined) return;
    // The server that answered stays the server, whatever address it names: another would aim this machine's
    // traffic there.
    net.gather.serverAlive = kGatherSilenceTicks;
}

void handleAsHost(NetObject& net, GatherMessage type, const NetDatagram& datagram) {
    switch (type) {
        case GatherMessage::PlayerRequest: return onPlayerRequest(net, datagram);
        case GatherMessage::JoinRequest: return onJoinRequest(net, datagram);
        case GatherMessage::GameRequest: return onGameRequest(net, datagram);
        case GatherMessage::GameRequestByName: return onGameRequestByName(net, datagram);
        default: return traceSession(NetTraceLevel::Traffic, "BadMessage");
    }
}

void handle(NetObject& net, GatherMessage type, const NetDatagram& datagram) {
    const NetAddress& source = datagram.address;
    const std::span<const uint8_t> payload = datagram.payload();
    switch (type) {
        case GatherMessage::Refuse: return traceSession(NetTraceLevel::Traffic, "PISSOFF");
        case GatherMessage::Pulse: return onPulse(net, source, readMemberToken(payload));
        case GatherMessage::Broadcast:
            traceSession(NetTraceLevel::Traffic, "BROADCAST");
            if (net.broadcast) net.broadcast(net, payload);
            return;
        case GatherMessage::Data: return traceSession(NetTraceLevel::EveryTick, "->DataRecv");
        case GatherMessage::NoSuchPlayer: return onPlayerAnswer(net, source, readPlayerMessage(payload, false));
        case GatherMessage::PlayerInfo: return onPlayerAnswer(net, source, readPlayerMessage(payload, true));
        case GatherMessage::Removed:
        case GatherMessage::Leaving: return onLeaving(net, source, readMemberToken(payload));
        case GatherMessage::JoinAnswer: return onJoinAnswer(net, source, readJoinAnswer(payload));
        case GatherMessage::Cookie: return onCookie(net, source, readCookieAnswer(payload));
        case GatherMessage::GameInfo: return onGameInfo(net, source, readGameInfo(payload));
        case GatherMessage::ConnectRequest: return onConnectRequest(net, source, readConnectToken(payload));
        default:
            if (net.gather.hosted) handleAsHost(net, type, datagram);
    }
}

}  // namespace

bool sendGatherMessage(NetObject& net, const NetAddress& to, GatherMessage type, std::span<const uint8_t> payload) {
    return net.transport->send(*net.socket, to, static_cast<uint8_t>(type), payload);
}

GatherSlot* findGatherSlot(NetObject& net, const NetAddress& address) {
    if (!net.gather.hosted) return nullptr;
    const std::span<GatherSlot> slots = net.gather.hosted->slots();
    const auto held = std::ranges::find_if(
        slots, [&](const GatherSlot& slot) { return slot.taken && slot.player.address == address; });
    return held == slots.end() ? nullptr : &*held;
}

NetDataVerdict receiveGatherMessage(NetObject& net, const NetDatagram& datagram) {
    const auto type = static_cast<GatherMessage>(datagram.type);
    if (datagram.size >= gatherPayloadSize(type)) handle(net, type, datagram);
    if (net.gather.openPeers == 0) {
        net.transport->flush(*net.socket, std::nullopt, static_cast<uint8_t>(GatherMessage::Data));
    }
    NetDataVerdict verdict{.isData = type == GatherMessage::Data};
    if (type == GatherMessage::Refuse && datagram.size >= gatherPayloadSize(type)) {
        verdict.refusal = readConnectToken(datagram.payload());
    }
    return verdict;
}
