// Stands in for a datagram transport under a gathering socket: it keeps what is sent and flushed, and has nothing to
// receive, as a network on which the peer never answers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "lib/cmn/net/net_transport.h"

struct SentDatagram {
    NetAddress to{};
    uint8_t type = 0;
    size_t size = 0;
};

struct FlushedDatagrams {
    std::optional<NetAddress> from{};
    uint8_t type = 0;
};

struct RecordingTransport {
    std::vector<SentDatagram> sent;
    std::vector<FlushedDatagrams> flushed;
};

inline RecordingTransport recordingtransport;

// Its socket is any non-null pointer; the transport never looks behind it.
const NetTransport& recordingTransport();
NetSocket* recordingSocket();
