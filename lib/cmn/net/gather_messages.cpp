/*
 * Turns the gathering messages into payload bytes and back. Each writer has a reader that takes
 * the same fields in the same order and widths, so the two must change together. Fixed-size
 * messages go through build, which fills them up to gatherPayloadSize, while a search is as long
 * as its name requires. Cookies are mostly not written with the other fields: writeRequestCookie
 * puts them into a finished request at the place that cookieOffset gives.
 */
#include "lib/cmn/net/gather_messages.h"

#include <algorithm>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"

namespace {

constexpr size_t kPasswordBytes = 16;
constexpr size_t kGameNameBytes = 32;
constexpr size_t kPlayerNameBytes = 52;
constexpr size_t kPlayerExtraBytes = 20;
constexpr size_t kReservedBeforeSlotMask = 16;

constexpr size_t kCookieBytes = 4;

// Where each request that can carry a cookie carries it: in a game request after the id, in a player request after
// the index, in a join request after the member token, and at the end of a search. Any other message carries none,
// so its cookie lies past its end: nothing is written there, and it reads as none.
size_t cookieOffset(GatherMessage type, size_t requestSize) {
    // These offsets follow from the layouts written below and must move with them. An address
    // takes 20 bytes, so a player request has its cookie after 4 of id, 20 of address and 4 of
    // index, at 28. A search for "abc" is 3 + 1 + 4 + 4 = 12 bytes long, with its cookie at 8.
    switch (type) {
        case GatherMessage::GameRequest: return 4;
        case GatherMessage::PlayerRequest: return 28;
        case GatherMessage::JoinRequest: return 136;
        // The min keeps a request shorter than a cookie from wrapping the subtraction round; its
        // offset is then 0.
        case GatherMessage::GameRequestByName: return requestSize - std::min(requestSize, kCookieBytes);
        default: return requestSize;
    }
}

GatherHeader readHeader(ByteReader& in) {
    // Braced initializers are evaluated from left to right, so the id is read before the address.
    // The other readers that fill a struct in this way rely on the same rule.
    return {.requestId = in.u32Be(), .server = readNetAddress(in)};
}

void writeHeader(ByteWriter& out, const GatherHeader& header) {
    out.u32Be(header.requestId);
    writeNetAddress(out, header.server);
}

NetPlayer readPlayer(ByteReader& in) {
    NetPlayer player{.address = readNetAddress(in)};
    player.name.assign(in.fixedText(kPlayerNameBytes));
    player.extra.assign(in.fixedText(kPlayerExtraBytes));
    return player;
}

void writePlayer(ByteWriter& out, const NetPlayer& player) {
    writeNetAddress(out, player.address);
    out.fixedText(player.name.view(), kPlayerNameBytes);
    out.fixedText(player.extra.view(), kPlayerExtraBytes);
}

// What is left of the type's size is reserved, and goes out as zeros.
template <typename Fill>
GatherPayload build(GatherMessage type, Fill fill) {
    ByteWriter out;
    fill(out);
    out.seek(gatherPayloadSize(type));
    return out.take();
}

}  // namespace

// The receiver drops a message shorter than this and accepts a longer one. A type that gives 0
// passes at any length, which is why readSearch checks its payload itself. A game request is as
// large as the game info that answers it, though it holds little more than an id and a cookie.
size_t gatherPayloadSize(GatherMessage type) {
    switch (type) {
        case GatherMessage::Cookie: return 8;
        case GatherMessage::Refuse:
        case GatherMessage::Pulse:
        case GatherMessage::ConnectRequest:
        case GatherMessage::Removed: return 4;
        case GatherMessage::Leaving: return 24;
        case GatherMessage::NoSuchPlayer: return 28;
        case GatherMessage::PlayerRequest: return 32;
        case GatherMessage::JoinAnswer: return 32;
        case GatherMessage::PlayerInfo: return 120;
        case GatherMessage::JoinRequest: return 140;
        case GatherMessage::GameInfo:
        case GatherMessage::GameRequest: return 172;
        default: return 0;
    }
}

GatherPayload writeLeaving(uint32_t memberToken, const NetAddress& server) {
    return build(GatherMessage::Leaving, [&](ByteWriter& out) {
        out.u32Be(memberToken);
        writeNetAddress(out, server);
    });
}

GatherPayload writeRemoved(uint32_t memberToken) {
    return build(GatherMessage::Removed, [&](ByteWriter& out) { out.u32Be(memberToken); });
}

GatherPayload writePulse(uint32_t memberToken) {
    return build(GatherMessage::Pulse, [&](ByteWriter& out) { out.u32Be(memberToken); });
}

// Serves pulses, removals and leavings alike, since the token comes first in each. The server
// address in a leaving is not read.
uint32_t readMemberToken(std::span<const uint8_t> payload) {
    return ByteReader(payload).u32Be();
}

GatherPayload writeConnectToken(GatherMessage type, uint32_t connectToken) {
    return build(type, [&](ByteWriter& out) { out.u32Be(connectToken); });
}

uint32_t readConnectToken(std::span<const uint8_t> payload) {
    return ByteReader(payload).u32Be();
}

GatherPayload writeGameRequest(uint32_t requestId) {
    return build(GatherMessage::GameRequest, [&](ByteWriter& out) { out.u32Be(requestId); });
}

uint32_t readGameRequest(std::span<const uint8_t> payload) {
    return ByteReader(payload).u32Be();
}

// The name must hold no zero byte: readSearch would end it there and then refuse the payload for
// the bytes left over.
GatherPayload writeSearch(const GatherSearch& search) {
    ByteWriter out;
    out.terminatedText(search.game);
    out.u32Be(search.number);
    out.u32Be(search.cookie);
    return out.take();
}

std::optional<GatherSearch> readSearch(std::span<const uint8_t> payload) {
    // The name has no length field, so the first zero ends it. Later zeros may belong to the
    // number or the cookie.
    const auto end = std::ranges::find(payload, uint8_t{0});
    if (end == payload.end()) return std::nullopt;
    const auto nameBytes = static_cast<size_t>(end - payload.begin());
    ByteReader in(payload);
    GatherSearch search{.game = asText(in.bytes(nameBytes))};
    in.skip(1);
    search.number = in.u32Be();
    search.cookie = in.u32Be();
    // Exactly eight bytes must follow the terminator. For "abc" a payload of 11 bytes runs out and
    // one of 13 has a byte left over, and both are refused.
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return search;
}

void writeRequestCookie(GatherMessage type, GatherPayload& request, uint32_t cookie) {
    ByteWriter out;
    out.u32Be(cookie);
    const size_t at = cookieOffset(type, request.size());
    // Only a cookie that fits whole is written. A player request of 32 bytes takes it at 28; a
    // message that carries none has its offset at its end and stays unchanged.
    if (request.size() >= at + out.size())
        std::ranges::copy(out.written(), request.begin() + static_cast<ptrdiff_t>(at));
}

uint32_t readRequestCookie(GatherMessage type, std::span<const uint8_t> request) {
    ByteReader in(request);
    in.skip(cookieOffset(type, request.size()));
    return in.u32Be();
}

GatherPayload writeCookieAnswer(const GatherCookie& answer) {
    return build(GatherMessage::Cookie, [&](ByteWriter& out) {
        out.u32Be(answer.requestId);
        out.u32Be(answer.cookie);
    });
}

GatherCookie readCookieAnswer(std::span<const uint8_t> payload) {
    ByteReader in(payload);
    return {.requestId = in.u32Be(), .cookie = in.u32Be()};
}

GatherPayload writeJoinRequest(const GatherJoinRequest& request) {
    return build(GatherMessage::JoinRequest, [&](ByteWriter& out) {
        writeHeader(out, request.header);
        out.fixedText(request.password.view(), kPasswordBytes);
        writePlayer(out, request.player);
        // The token ends at byte 136 of 140. The last four bytes stay zero, meaning no cookie yet,
        // until writeRequestCookie fills them.
        out.u32Be(request.memberToken);
    });
}

GatherJoinRequest readJoinRequest(std::span<const uint8_t> payload) {
    ByteReader in(payload);
    GatherJoinRequest request{.header = readHeader(in)};
    request.password.assign(in.fixedText(kPasswordBytes));
    request.player = readPlayer(in);
    request.memberToken = in.u32Be();
    return request;
}

GatherPayload writeJoinAnswer(const GatherJoinAnswer& answer) {
    return build(GatherMessage::JoinAnswer, [&](ByteWriter& out) {
        writeHeader(out, answer.header);
        out.u32Be(static_cast<uint32_t>(answer.result));
        out.u32Be(answer.slot);
    });
}

GatherJoinAnswer readJoinAnswer(std::span<const uint8_t> payload) {
    ByteReader in(payload);
    return {.header = readHeader(in), .result = static_cast<NetJoinResult>(in.u32Be()), .slot = in.u32Be()};
}

GatherPayload writeGameInfo(const GatherGameInfo& info) {
    return build(GatherMessage::GameInfo, [&](ByteWriter& out) {
        writeHeader(out, info.header);
        out.u32Be(info.application.first);
        out.u16Be(info.application.second);
        out.u16Be(info.application.third);
        out.bytes(info.application.rest);

        out.fixedText(info.game.name.view(), kGameNameBytes);
        out.bytes(info.game.applicationBytes);
        for (const uint16_t word : info.game.applicationWords) out.u16Be(word);
        for (const uint32_t value : info.game.applicationValues) out.u32Be(value);
        out.u32Be(info.game.maxPlayers);
        // The reader skips the same number of bytes; otherwise it would take the slot mask from
        // the wrong place.
        out.zeros(kReservedBeforeSlotMask);
        // Bit n is set when slot n is taken, and the host has no bit. A mask of binary 101
        // therefore means slots 0 and 2, which the receiver counts as three players.
        out.u32Be(info.slotMask);
    });
}

GatherGameInfo readGameInfo(std::span<const uint8_t> payload) {
    ByteReader in(payload);
    GatherGameInfo info{.header = readHeader(in),
                        .application = {.first = in.u32Be(), .second = in.u16Be(), .third = in.u16Be()}};
    in.copyTo(info.application.rest);

    info.game.name.assign(in.fixedText(kGameNameBytes));
    in.copyTo(info.game.applicationBytes);
    for (uint16_t& word : info.game.applicationWords) word = in.u16Be();
    for (uint32_t& value : info.game.applicationValues) value = in.u32Be();
    info.game.maxPlayers = in.u32Be();
    in.skip(kReservedBeforeSlotMask);
    info.slotMask = in.u32Be();
    return info;
}

// One layout serves three types, and the type given sets the final size: 32 for a request, whose
// last four bytes are left for the cookie, 28 for no such player and 120 with a player.
GatherPayload writePlayerMessage(const GatherPlayerMessage& message, GatherMessage type) {
    return build(type, [&](ByteWriter& out) {
        writeHeader(out, message.header);
        out.i32Be(message.index);
        if (message.player) writePlayer(out, *message.player);
    });
}

GatherPlayerMessage readPlayerMessage(std::span<const uint8_t> payload, bool withPlayer) {
    ByteReader in(payload);
    GatherPlayerMessage message{.header = readHeader(in), .index = in.i32Be()};
    // Nothing in the payload tells whether a player follows, so the caller decides it from the
    // message type.
    if (withPlayer) message.player = readPlayer(in);
    return message;
}
