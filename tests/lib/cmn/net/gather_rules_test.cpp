// The datagrams by which machines gather for a game: their sizes and where each field sits, big-endian.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "lib/cmn/net/gather_messages.h"
#include "lib/cmn/net/reply_budget.h"

namespace {

using Bytes = std::vector<uint8_t>;

NetAddress sampleAddress() {
    return {.network = 0x0A0B0C0D, .node = {1, 2, 3, 4, 5, 6}, .socket = 0x4567};
}

// Network, node, socket (big-endian), then eight zero bytes.
const Bytes kSampleAddressBytes = {0x0A, 0x0B, 0x0C, 0x0D, 1, 2, 3, 4, 5, 6, 0x45, 0x67, 0, 0, 0, 0, 0, 0, 0, 0};

Bytes slice(const Bytes& bytes, size_t from, size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

TEST(GatherMessages, PayloadSizeOfEveryType) {
    struct Row {
        GatherMessage type;
        size_t size;
    };
    // A removal carries the removed player's member token, without which a stranger could remove him; a connect
    // request carries its connection's token, which a refusal names again, or a stranger could refuse it. A player
    // request carries a cookie after the index, and a cookie answer names the request and the cookie. A pulse names
    // the member token of the player whom it passes to or from.
    for (Row row :
         {Row{GatherMessage::Refuse, 4}, Row{GatherMessage::Pulse, 4}, Row{GatherMessage::Removed, 4},
          Row{GatherMessage::ConnectRequest, 4}, Row{GatherMessage::NoSuchPlayer, 28},
          Row{GatherMessage::JoinAnswer, 32}, Row{GatherMessage::Leaving, 24}, Row{GatherMessage::GameInfo, 172},
          Row{GatherMessage::PlayerRequest, 32}, Row{GatherMessage::JoinRequest, 140},
          Row{GatherMessage::PlayerInfo, 120}, Row{GatherMessage::GameRequest, 172}, Row{GatherMessage::Cookie, 8},
          // A broadcast, data and a search by name have no fixed size: even an empty one is handled.
          Row{GatherMessage::Broadcast, 0}, Row{GatherMessage::Data, 0}, Row{GatherMessage::GameRequestByName, 0}})
        EXPECT_EQ(gatherPayloadSize(row.type), row.size) << static_cast<char>(row.type);
}

TEST(GatherMessages, JoinAnswerCarriesIdServerResultAndSlot) {
    GatherJoinAnswer answer{.header = {.requestId = 0x01020304, .server = sampleAddress()},
                            .result = NetJoinResult::GameFull,
                            .slot = 0x0000000A};
    Bytes bytes = writeJoinAnswer(answer);
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(slice(bytes, 0, 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(slice(bytes, 4, 20), kSampleAddressBytes);
    EXPECT_EQ(slice(bytes, 24, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFE})) << "-2, the game is full";
    EXPECT_EQ(slice(bytes, 28, 4), (Bytes{0, 0, 0, 10}));
    GatherJoinAnswer back = readJoinAnswer(bytes);
    EXPECT_EQ(back.result, NetJoinResult::GameFull);
    EXPECT_EQ(back.slot, 10u);
    EXPECT_EQ(back.header.requestId, 0x01020304u);
}

TEST(GatherMessages, JoinRequestCarriesPasswordThenThePlayer) {
    GatherJoinRequest request{.header = {.requestId = 7, .server = sampleAddress()}};
    request.password.assign("ABCDEF");
    request.player.address = sampleAddress();
    request.player.name.assign("Ann");
    request.player.extra.assign("0042");
    Bytes bytes = writeJoinRequest(request);
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(slice(bytes, 24, 7), (Bytes{'A', 'B', 'C', 'D', 'E', 'F', 0}));
    EXPECT_EQ(slice(bytes, 40, 20), kSampleAddressBytes) << "the player record starts with its address";
    EXPECT_EQ(slice(bytes, 60, 4), (Bytes{'A', 'n', 'n', 0})) << "then 51 characters of name and a zero";
    EXPECT_EQ(slice(bytes, 112, 5), (Bytes{'0', '0', '4', '2', 0})) << "then the extra field";
    GatherJoinRequest back = readJoinRequest(bytes);
    EXPECT_EQ(back.password.view(), "ABCDEF");
    EXPECT_EQ(back.player.name.view(), "Ann");
    EXPECT_EQ(back.player.extra.view(), "0042");
}

TEST(GatherMessages, PlayerRequestForTheHostIsIndexMinusOne) {
    GatherPlayerMessage request{.header = {.requestId = 9, .server = sampleAddress()}, .index = kHostPlayerIndex};
    Bytes bytes = writePlayerMessage(request, GatherMessage::NoSuchPlayer);
    ASSERT_EQ(bytes.size(), 28u) << "without a player: the answer that there is none";
    EXPECT_EQ(slice(bytes, 24, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    bytes = writePlayerMessage(request, GatherMessage::PlayerRequest);
    ASSERT_EQ(bytes.size(), 32u) << "the request, with room for a cookie";
    EXPECT_EQ(slice(bytes, 24, 8), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    request.index = 3;
    request.player = NetPlayer{};
    request.player->name.assign("Bo");
    bytes = writePlayerMessage(request, GatherMessage::PlayerInfo);
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(slice(bytes, 24, 4), (Bytes{0, 0, 0, 3}));
    EXPECT_EQ(slice(bytes, 48, 3), (Bytes{'B', 'o', 0}));
    GatherPlayerMessage back = readPlayerMessage(bytes, true);
    EXPECT_EQ(back.index, 3);
    ASSERT_TRUE(back.player);
    EXPECT_EQ(back.player->name.view(), "Bo");
}

TEST(GatherMessages, GameInfoPlacesNameFieldsAndSlotMask) {
    GatherGameInfo info{.header = {.requestId = 0, .server = sampleAddress()}};
    info.application = {.first = 0x11223344, .second = 0x5566};
    info.game.name.assign("VANT");
    info.game.applicationBytes = {0xA1, 0xA2, 0xA3, 0xA4};
    info.game.applicationWords = {0x0102, 0x0304};
    info.game.applicationValues = {0x05060708, 0x090A0B0C};
    info.game.maxPlayers = 8;
    info.slotMask = 0x00000005;
    Bytes bytes = writeGameInfo(info);
    ASSERT_EQ(bytes.size(), 172u);
    EXPECT_EQ(slice(bytes, 24, 6), (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66})) << "the application id";
    EXPECT_EQ(slice(bytes, 40, 5), (Bytes{'V', 'A', 'N', 'T', 0}));
    EXPECT_EQ(slice(bytes, 72, 4), (Bytes{0xA1, 0xA2, 0xA3, 0xA4}));
    EXPECT_EQ(slice(bytes, 76, 4), (Bytes{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(slice(bytes, 80, 8), (Bytes{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(slice(bytes, 88, 4), (Bytes{0, 0, 0, 8}));
    EXPECT_EQ(slice(bytes, 108, 4), (Bytes{0, 0, 0, 5}));
    GatherGameInfo back = readGameInfo(bytes);
    EXPECT_EQ(back.slotMask, 5u);
    EXPECT_EQ(back.game.maxPlayers, 8u);
    EXPECT_EQ(back.game.name.view(), "VANT");
}

// Where a leaving had the sender's request counter, which nobody read, it names the member token of the one who
// leaves, and a removal names the removed player's: the receiver checks it.
TEST(GatherMessages, LeavingRemovalAndGameRequestCarryTheirIds) {
    Bytes leaving = writeLeaving(0x01020304, sampleAddress());
    ASSERT_EQ(leaving.size(), 24u);
    EXPECT_EQ(slice(leaving, 0, 4), (Bytes{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(slice(leaving, 4, 20), kSampleAddressBytes);
    EXPECT_EQ(readMemberToken(leaving), 0x01020304u);
    EXPECT_EQ(writeRemoved(0x05060708), (Bytes{0x05, 0x06, 0x07, 0x08}));
    EXPECT_EQ(writePulse(0x090A0B0C), (Bytes{0x09, 0x0A, 0x0B, 0x0C}));
    Bytes request = writeGameRequest(0x0A0B0C0D);
    ASSERT_EQ(request.size(), 172u);
    EXPECT_EQ(slice(request, 0, 4), (Bytes{0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_EQ(readGameRequest(request), 0x0A0B0C0Du);
}

// A game request's cookie follows its id, a player request's its index, a join request's the member token; each goes
// out as zeros until one is given.
TEST(GatherMessages, RequestsCarryTheCookieOfTheAsker) {
    const struct {
        GatherMessage type;
        Bytes request;
        size_t at;
    } kCases[] = {{GatherMessage::GameRequest, writeGameRequest(0x0A0B0C0D), 4},
                  {GatherMessage::PlayerRequest, writePlayerMessage({.index = 2}, GatherMessage::PlayerRequest), 28},
                  {GatherMessage::JoinRequest, writeJoinRequest({.memberToken = 0x01020304}), 136}};
    for (auto c : kCases) {
        SCOPED_TRACE(static_cast<char>(c.type));
        EXPECT_EQ(slice(c.request, c.at, 4), (Bytes{0, 0, 0, 0}));
        EXPECT_EQ(readRequestCookie(c.type, c.request), 0u);
        const Bytes before = c.request;
        writeRequestCookie(c.type, c.request, 0xC0FFEE01);
        EXPECT_EQ(slice(c.request, c.at, 4), (Bytes{0xC0, 0xFF, 0xEE, 0x01}));
        EXPECT_EQ(slice(c.request, 0, c.at), slice(before, 0, c.at)) << "what comes before is kept";
        EXPECT_EQ(readRequestCookie(c.type, c.request), 0xC0FFEE01u);
    }
    // A message that carries no cookie, however long, is left as it was and reads none.
    Bytes info = writeGameInfo({.header = {0x0A0B0C0D}});
    ASSERT_GE(info.size(), 140u);
    const Bytes before = info;
    writeRequestCookie(GatherMessage::GameInfo, info, 0xC0FFEE01);
    EXPECT_EQ(info, before);
    EXPECT_EQ(readRequestCookie(GatherMessage::GameInfo, info), 0u);
    const Bytes answer = writeCookieAnswer({.requestId = 0x01020304, .cookie = 0x05060708});
    EXPECT_EQ(answer, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(readCookieAnswer(answer).cookie, 0x05060708u);
    EXPECT_EQ(readCookieAnswer(answer).requestId, 0x01020304u);
}

TEST(GatherAddresses, NetworkNumberIsNotCompared) {
    NetAddress a = sampleAddress();
    NetAddress b = a;
    b.network = 0x99999999;
    EXPECT_TRUE(a == b);
    b = a;
    b.node[5] ^= 1;
    EXPECT_FALSE(a == b) << "node";
    b = a;
    b.socket ^= 1;
    EXPECT_FALSE(a == b) << "socket";
}

}  // namespace

// An address's cookie is the low 32 bits of the published 2-4 keyed hash (two compression rounds, four finishing
// rounds) of its node and its socket, big-endian, under the game's key. With key bytes 0 to 15 and the eight bytes
// 0 to 7 the published vectors give 62 24 93 9a 79 f5 f5 93 (little-endian); a weaker mix of the same shape would
// still give a cookie of its own, so only the known answer tells them apart. The network number is not hashed.
TEST(GatherAddresses, CookieIsTheKeyedHashOfNodeAndSocket) {
    const AddressCookieKey key{{0x0706050403020100, 0x0f0e0d0c0b0a0908}};
    EXPECT_EQ(addressCookie(key, {.network = 0, .node = {0, 1, 2, 3, 4, 5}, .socket = 0x0607}), 0x9a932462u);
    EXPECT_EQ(addressCookie(key, {.network = 0x11223344, .node = {0, 1, 2, 3, 4, 5}, .socket = 0x0607}), 0x9a932462u);
}

// The key is drawn whole: over 64 keys every one of its 128 bits is seen set and seen clear. A bit that a draw never
// fills would halve the keys a stranger has to try; by chance alone a bit stays the same in 64 keys once in 2^63.
TEST(GatherAddresses, EveryBitOfTheCookieKeyIsDrawn) {
    std::array<uint64_t, 2> everSet{};
    std::array<uint64_t, 2> everClear{};
    for (int draw = 0; draw < 64; ++draw) {
        const AddressCookieKey key = newAddressCookieKey();
        for (size_t word = 0; word < key.words.size(); ++word) {
            everSet[word] |= key.words[word];
            everClear[word] |= ~key.words[word];
        }
    }
    for (size_t word = 0; word < everSet.size(); ++word) {
        EXPECT_EQ(everSet[word], ~uint64_t{0}) << "word " << word;
        EXPECT_EQ(everClear[word], ~uint64_t{0}) << "word " << word;
    }
}
