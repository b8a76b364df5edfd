/*
 * Converts socket addresses to and from message bytes, with the network and socket numbers
 * big-endian; each reader must follow its writer's field order.
 */
#include "lib/cmn/net/net_address.h"

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"

namespace {

// With 4 network, 6 node and 2 socket bytes, this makes up `kNetAddressBytes`.
constexpr size_t kPaddingBytes = 8;

}  // namespace

NetAddress readShortNetAddress(ByteReader& in) {
    NetAddress address{.network = in.u32Be()};
    in.copyTo(address.node);
    address.socket = in.u16Be();
    return address;
}

void writeShortNetAddress(ByteWriter& out, const NetAddress& address) {
    out.u32Be(address.network);
    out.bytes(address.node);
    out.u16Be(address.socket);
}

NetAddress readNetAddress(ByteReader& in) {
    const NetAddress address = readShortNetAddress(in);
    in.skip(kPaddingBytes);
    return address;
}

void writeNetAddress(ByteWriter& out, const NetAddress& address) {
    writeShortNetAddress(out, address);
    out.zeros(kPaddingBytes);
}
