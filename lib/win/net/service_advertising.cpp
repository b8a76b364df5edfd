#include "lib/win/net/service_advertising.h"

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/fixed_text.h"
#include "lib/cmn/net/gather_messages.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/reply_budget.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/net/socket_queues.h"
#include "platform/settings.h"

namespace {

// Packets are big-endian, and start with one of these. A query names the search and the cookie of the asker's
// address, 0 until the responder has told it; the cookie answer, of the query's size, tells it.
constexpr uint16_t kGeneralQuery = 1;
constexpr uint16_t kResponse = 2;
constexpr uint16_t kCookieAnswer = 3;

constexpr uint16_t kGameServiceType = 0x08BE;
constexpr uint16_t kEveryServiceType = 0xFFFF;
constexpr size_t kServiceNameBytes = 48;
constexpr size_t kQueryBytes = 12;
constexpr uint16_t kHopsNearby = 1;
constexpr uint16_t kHopsGone = 16;

constexpr int32_t kFirstAnnouncementMs = 4;
constexpr int32_t kAnnouncementIntervalMs = 60000;

struct Advertiser {
    platform::DatagramSocket* socket = nullptr;
    ThreadRecord responder;
    platform::NetworkInterface network{};
    platform::Endpoint everybody{};
    NetAddress advertised{};
    FixedText<kServiceNameBytes + 1> name{};
    ReplyBudget replies{};  // only the responder thread spends these
    ReplyBudget cookieAnswers = cookieAnswerBudget();
    AddressCookieKey cookieKey{};
};

Advertiser advertiser;

void respond(platform::Endpoint to, uint16_t hops) {
    ByteWriter out;
    out.u16Be(kResponse);
    out.u16Be(kGameServiceType);
    out.fixedText(advertiser.name.view(), kServiceNameBytes);
    writeShortNetAddress(out, advertiser.advertised);
    out.u16Be(hops);
    platform::sendDatagram(*advertiser.socket, to, out.written());
}

struct Query {
    uint16_t operation = 0;
    uint16_t type = 0;
    uint32_t search = 0;
    uint32_t cookie = 0;
};

ByteWriter writeQuery(const Query& query) {
    ByteWriter out;
    out.u16Be(query.operation);
    out.u16Be(query.type);
    out.u32Be(query.search);
    out.u32Be(query.cookie);
    return out;
}

Query readQuery(ByteReader& in) {
    return {.operation = in.u16Be(), .type = in.u16Be(), .search = in.u32Be(), .cookie = in.u32Be()};
}

void answerQuery() {
    std::array<uint8_t, kQueryBytes + 1> bytes{};  // one more, to tell a longer datagram from a query
    const std::optional<platform::ReceivedDatagram> arrived = platform::receiveDatagram(*advertiser.socket, bytes);
    ByteReader in(bytes);
    if (!arrived || arrived->size != kQueryBytes) return;
    const Query query = readQuery(in);
    if (query.operation != kGeneralQuery) return;
    if (query.type != kGameServiceType && query.type != kEveryServiceType) return;
    // The answer is sixteen times the query, and the query's source may be forged: only the game's own network is
    // answered, only a source that repeats the cookie of its address, which a forger never sees, and each of those a
    // few times a second. Without the cookie, a source is told it in an answer of the query's size, also a few times
    // a second but from an allowance of its own, so that it spends none of the full answers that an honest asker
    // needs.
    if (!advertiser.network.hasMachine(arrived->source.address)) {
        ++networkcounters.asksFromElsewhere;
        return;
    }
    const NetAddress source = toNetAddress(arrived->source);
    const uint32_t cookie = addressCookie(advertiser.cookieKey, source);
    if (query.cookie != cookie) {
        if (!spendReply(advertiser.cookieAnswers, source)) return;
        const ByteWriter answer = writeQuery({kCookieAnswer, query.type, query.search, cookie});
        platform::sendDatagram(*advertiser.socket, arrived->source, answer.written());
    } else if (spendReply(advertiser.replies, source)) {
        respond(arrived->source, kHopsNearby);
    }
}

void responderThread() {
    uint32_t due = getmilliseconds() + kFirstAnnouncementMs;
    const auto untilDue = [&] { return std::max(static_cast<int32_t>(due - getmilliseconds()), 0); };
    bool announced = false;
    while (platform::waitForDatagram(*advertiser.socket, untilDue())) {
        answerQuery();
        if (untilDue() > 0) continue;
        respond(advertiser.everybody, kHopsNearby);
        announced = true;
        due = getmilliseconds() + kAnnouncementIntervalMs;
    }
    if (announced) respond(advertiser.everybody, kHopsGone);
}

bool takeResponse(NetSocket& socket, std::string_view name, uint32_t search, const NetAddress& source,
                  ByteSpan datagram) {
    ByteReader in(datagram);
    if (source.socket != discoveryPort()) return false;
    if (datagram.size() == kQueryBytes && in.at(0).u16Be() == kCookieAnswer) {
        // The query goes again to the responder that told the cookie, if the answer names this search.
        const Query told = readQuery(in);
        if (told.search == search) {
            wsocksendraw(socket, source, writeQuery({kGeneralQuery, kGameServiceType, search, told.cookie}).written());
        } else {
            ++networkcounters.strayAnswers;
        }
        return true;
    }
    if (in.u16Be() != kResponse) return false;
    const GatherPayload request = writeSearch({.game = name, .number = search});
    while (!in.atEnd()) {
        const uint16_t type = in.u16Be();
        const std::string_view entryName = in.fixedText(kServiceNameBytes);
        const NetAddress address = readShortNetAddress(in);
        in.skip(sizeof kHopsNearby);
        // Asking only the machine that answered keeps a forged answer from aiming requests at anyone else.
        if (in.ok() && type == kGameServiceType && entryName == name && address.node == source.node) {
            WINSend(socket, address, static_cast<uint8_t>(GatherMessage::GameRequestByName), request);
        }
    }
    return true;
}

}  // namespace

uint16_t discoveryPort() {
    const int port = platform::settingNumber("Discovery Port").value_or(0);
    return port > 0 && port <= UINT16_MAX ? static_cast<uint16_t>(port) : kDefaultDiscoveryPort;
}

bool startAdvertising(const NetAddress& advertised, std::string_view name, const platform::NetworkInterface& network) {
    if (advertiser.socket) return false;
    advertiser = {.socket = platform::openDatagramSocket({platform::kAnyLocalAddress, discoveryPort()}),
                  .responder = {},
                  .network = network,
                  .everybody = {network.broadcast, discoveryPort()},
                  .advertised = advertised};
    if (!advertiser.socket) return false;
    advertiser.name.assign(name);
    advertiser.cookieKey = newAddressCookieKey();
    if (createthread(responderThread, kDefaultStackSize, ThreadPriority::Normal, advertiser.responder)) return true;
    stopAdvertising();
    return false;
}

void stopAdvertising() {
    if (!advertiser.socket) return;
    platform::interruptDatagramSocket(*advertiser.socket);
    jointhread(advertiser.responder);
    platform::closeDatagramSocket(advertiser.socket);
    advertiser = {};
}

bool queryService(NetSocket& socket, std::string_view name, uint32_t search) {
    wsocksetnamefilter(socket, name, search, takeResponse);
    const ByteWriter query = writeQuery({kGeneralQuery, kGameServiceType, search, 0});
    return wsocksendraw(socket, {.node = kBroadcastNode, .socket = discoveryPort()}, query.written());
}

void clearServiceFilter(NetSocket& socket) {
    wsocksetnamefilter(socket, {}, 0, nullptr);
}
