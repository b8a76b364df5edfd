/*
 * Passes packets through a linked stack of filters whose lowest layer is connection.filters. A
 * send enters at the highest layer and follows the lower links down to the connection type; a
 * received packet enters at the lowest and follows the higher links up to the receive handler. A
 * packet goes further only when a filter calls CONN_passdown or CONN_passup.
 */
#include "lib/cmn/net/filter_layers.h"

#include <vector>

#include "lib/cmn/net/network.h"

namespace {

// A lone piece goes out uncopied. Several become one packet with their flags combined, so pieces
// flagged 1 and 4 go out flagged 5.
bool sendToType(Connection& connection, std::span<const GatherPiece> pieces) {
    if (pieces.size() == 1) return connection.type->send(connection, pieces[0].bytes, pieces[0].flags);
    std::vector<uint8_t> joined;
    uint8_t flags = 0;
    for (const GatherPiece& piece : pieces) {
        joined.insert(joined.end(), piece.bytes.begin(), piece.bytes.end());
        flags |= piece.flags;
    }
    return connection.type->send(connection, joined, flags);
}

bool sendFrom(Connection& connection, const FilterLayer* layer, std::span<const GatherPiece> pieces) {
    return layer ? layer->send(connection, *layer, pieces) : sendToType(connection, pieces);
}

bool receiveAt(Connection& connection, const FilterLayer* layer, std::span<const uint8_t> packet) {
    return layer ? layer->receive(connection, *layer, packet) : connection.callbacks.receiveHandler(connection, packet);
}

}  // namespace

void CONN_initfilter(Connection& connection) {
    CONN_removefilters(connection);
}

bool CONN_installfilter(Connection& connection, FilterSend send, FilterReceive receive, void* user) {
    auto* layer = reserveNetRecord<FilterLayer>("LAYER");
    if (!layer) return false;
    const ScopedLock hold(networklock);
    *layer = {.higher = connection.filters, .send = send, .receive = receive, .user = user};
    // Without this link the layer that was lowest would send straight to the type and bypass the
    // new one.
    if (layer->higher) layer->higher->lower = layer;
    connection.filters = layer;
    return true;
}

void CONN_removefilters(Connection& connection) {
    const ScopedLock hold(networklock);
    while (FilterLayer* layer = connection.filters) {
        // The next layer must be read before this record is released. Whatever user points to is
        // left alone.
        connection.filters = layer->higher;
        purgememadr(layer);
    }
}

bool CONN_filtersend(Connection& connection, std::span<const GatherPiece> pieces) {
    const ScopedLock hold(networklock);
    if (connection.activity == 0) return false;
    const FilterLayer* top = connection.filters;
    while (top && top->higher) top = top->higher;
    return sendFrom(connection, top, pieces);
}

// Takes no lock itself, so the caller must already hold it.
bool CONN_filterrecv(Connection& connection, std::span<const uint8_t> packet) {
    return receiveAt(connection, connection.filters, packet);
}

bool CONN_passdown(Connection& connection, const FilterLayer& from, std::span<const GatherPiece> pieces) {
    return sendFrom(connection, from.lower, pieces);
}

bool CONN_passup(Connection& connection, const FilterLayer& from, std::span<const uint8_t> packet) {
    return receiveAt(connection, from.higher, packet);
}
