// Unpacking refuses what it cannot do safely: a match reaching before the start, a stream longer than its
// destination, and it reads nothing past a stream's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/unpack.h"
#include "platform/pages.h"

namespace {

constexpr uint8_t kUntouched = 0xEE;

// Unpacks into a destination of `room` bytes and returns what it holds then, or nothing when it refused.
std::optional<Bytes> unpacked(const Bytes& packed, size_t room) {
    Bytes destination(room, kUntouched);
    const int32_t size = dounpack(packed, destination);
    if (size == 0) {
        EXPECT_EQ(destination, Bytes(room, kUntouched)) << "a refusal wrote";
        return std::nullopt;
    }
    destination.resize(size);
    return destination;
}

Bytes packed(uint8_t code, uint32_t size, const Bytes& stream) {
    ByteWriter out;
    out.u8(code);
    out.u8(kPackMagic);
    out.u24Be(size);
    out.bytes(stream);
    return out.take();
}

// A match may not reach back before the start of what has been unpacked.
TEST(PackRules, AMatchThatReachesBeforeTheStartIsRefused) {
    EXPECT_EQ(unpacked(packed(0x10, 3, {0x20, 0x00, 0xFC}), 64), std::nullopt);
}

// Literals are copied in whole chunks only where the stream holds a chunk beyond them. Here the stream ends at the
// edge of readable memory, a chunk after a literal taken 17 bytes in, with room for a chunk in the destination.
TEST(PackRules, ReadsNothingBeyondTheStreamsEnd) {
    const Bytes data = packed(0x10, 36, {0xE3, 'a', 'b', 'c', 'd', 'e',  'f',  'g', 'h',  'i',  'j',  'k',
                                         'l',  'm', 'n', 'o', 'p', 0x01, 0x00, 'q', 0x8C, 0x00, 0x00, 0xFC});
    const size_t page = platform::pageSize();
    const std::span<uint8_t> pages = platform::reservePages(2 * page);
    ASSERT_TRUE(platform::commitPages(pages.first(page)));
    const std::span<uint8_t> atTheEdge = pages.subspan(page - data.size(), data.size());
    std::ranges::copy(data, atTheEdge.begin());
    Bytes destination(36, kUntouched);
    EXPECT_EQ(dounpack(atTheEdge, destination), 36);
    Bytes expected = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};
    expected.resize(36, 'q');  // the literal and the two matches that repeat it
    EXPECT_EQ(destination, expected);
    platform::releasePages(pages);
}

TEST(PackRules, AStreamLongerThanItsDestinationIsRefused) {
    EXPECT_EQ(unpacked(packed(0x10, 10, {0x01, 0x00, 'A', 0x0C, 0x00, 0xFC}), 9), std::nullopt);
    EXPECT_EQ(unpacked(packed(0x4A, 4, {0x44, 'z'}), 3), std::nullopt);
}

}  // namespace
