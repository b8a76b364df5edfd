/*
 * Builds one constant transport whose send and flush append to the shared recordingtransport under
 * networklock, while its queries give fixed answers: idle to send, nothing received, each address
 * nearby. Nothing here empties the records, so a case that counts them must clear them first.
 */
#include "tests/lib/cmn/net/recording_transport.h"

#include "lib/cmn/net/network.h"

namespace {

int socketStandIn = 0;

NetTransport makeTransport() {
    NetTransport transport;
    transport.sendIdle = [](NetSocket&) { return true; };
    transport.receivedCount = [](NetSocket&) -> size_t { return 0; };
    transport.send = [](NetSocket&, std::optional<NetAddress> to, uint8_t type, std::span<const uint8_t> payload) {
        const ScopedLock hold(networklock);
        // A send without an address is recorded with a default NetAddress; of the payload only the
        // length is kept.
        recordingtransport.sent.push_back({to.value_or(NetAddress{}), type, payload.size()});
        return true;
    };
    transport.receive = [](NetSocket&, const NetAddress&, uint8_t) -> std::optional<NetDatagram> {
        return std::nullopt;
    };
    transport.flush = [](NetSocket&, std::optional<NetAddress> from, uint8_t type) {
        const ScopedLock hold(networklock);
        recordingtransport.flushed.push_back({from, type});
    };
    transport.isNearby = [](const NetAddress&) { return true; };
    return transport;
}

const NetTransport kRecordingTransport = makeTransport();

}  // namespace

const NetTransport& recordingTransport() {
    return kRecordingTransport;
}

NetSocket* recordingSocket() {
    return reinterpret_cast<NetSocket*>(&socketStandIn);
}
