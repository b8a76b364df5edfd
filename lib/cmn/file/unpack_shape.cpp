#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/unpack.h"
#include "lib/cmn/gfx/shape_format.h"

namespace {

constexpr size_t kRecordAlignment = 4;
// The link is 24 bits and cannot reach back to the packed block, which the caller may free, so the records that
// follow are copied behind the unpacked pixels, within this reach.
constexpr size_t kFarthestLink = 0x7FFFFF;

}  // namespace

ByteSpan unpackf(ByteSpan shape) {
    ByteReader in(shape);
    const uint8_t type = in.u8();
    if (!(type & kShapePackedBit)) return shape;
    const uint32_t attachedOffset = in.u24();
    const ByteSpan geometry = in.bytes(kShapeHeaderSize - kShapeLinkSize);
    const ByteSpan packed = in.rest();
    const ByteSpan attached = attachedOffset != 0 ? in.at(attachedOffset).rest() : ByteSpan();
    if (!in.ok() || (attachedOffset != 0 && attached.empty())) return {};

    const int32_t pixelsSize = unpacksize(packed);
    size_t pixelsEnd = kShapeHeaderSize + pixelsSize;
    if (!attached.empty()) pixelsEnd = (pixelsEnd + kRecordAlignment - 1) / kRecordAlignment * kRecordAlignment;
    if (pixelsSize == 0 || (!attached.empty() && pixelsEnd > kFarthestLink)) return {};

    const std::span<uint8_t> copy = reservebytes("unshp", pixelsEnd + attached.size(), kMemLow);
    if (copy.empty() || unpack(packed, copy.subspan(kShapeHeaderSize, pixelsSize)) != pixelsSize) {
        purgememadr(copy.data());
        return {};
    }

    ByteWriter header;
    header.u32(shapeLinkWord(static_cast<ShapeType>(type & ~kShapePackedBit), attached.empty() ? 0 : pixelsEnd));
    header.bytes(geometry);
    std::ranges::copy(header.written(), copy.begin());
    std::ranges::copy(attached, copy.begin() + pixelsEnd);
    return copy;
}
