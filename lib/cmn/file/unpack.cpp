/*
 * Restores packed data through one table of formats: the header picks the format and the size, the
 * decoder is handed just that much of the destination, and running sums then turn differences back
 * into bytes. `dounpack` and `unpacksizequiet` fail silently, while `unpack` and `unpacksize`
 * report data that carries a pack code and `kPackMagic` but cannot be read.
 */
#include "lib/cmn/file/unpack.h"

#include <numeric>
#include <optional>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/file/pack_decoders.h"

namespace {

constexpr uint8_t kOtherPackMagic = 0x32;
constexpr size_t kSizeOffset = 2;

// In the pack code: a second size field follows the first, and is the one that the decoder goes by.
constexpr uint8_t kSecondSizeBit = 0x01;

constexpr uint8_t kLowestPackCode = 0x10;
constexpr uint8_t kHighestPackCode = 0x7F;

struct PackFormat {
    PackCode code;
    bool (*decode)(ByteSpan stream, std::span<uint8_t> output);
    bool mayHaveSecondSize = false;
    // Passes of `std::partial_sum` over the decoded bytes. Sums wrap at 256, so 5, 1, 255 becomes
    // 5, 6, 5 after one pass and 5, 11, 16 after two.
    int32_t runningSums = 0;
};

constexpr PackFormat kPackFormats[] = {
    {PackCode::Lz, decodeLz, true},
    {PackCode::Dxt, decodeDxt},
    {PackCode::Huffman, decodeHuffman, true},
    {PackCode::HuffmanDelta, decodeHuffman, true, 1},
    {PackCode::HuffmanSecondDelta, decodeHuffman, true, 2},
    {PackCode::BytePair, decodeBytePairs, true},
    {PackCode::RunLength, decodeRunLengths},
};

struct PackHeader {
    PackFormat format;
    size_t unpackedSize = 0;
    ByteSpan stream;
};

std::optional<PackHeader> readPackHeader(ByteSpan packed) {
    ByteReader in(packed);
    const uint8_t code = in.u8();
    const uint8_t magic = in.u8();
    const auto known =
        std::ranges::find(kPackFormats, static_cast<PackCode>(code & ~kSecondSizeBit), &PackFormat::code);
    if (known == std::end(kPackFormats) || (magic != kPackMagic && magic != kOtherPackMagic)) return std::nullopt;

    PackHeader header = {.format = *known, .unpackedSize = in.u24Be()};
    // Under this magic the two delta codes yield the decoded bytes unsummed, and a byte-pair code
    // has no second size even with bit 0 set.
    if (magic == kOtherPackMagic) {
        header.format.runningSums = 0;
        if (header.format.code == PackCode::BytePair) header.format.mayHaveSecondSize = false;
    }
    // Bytes 11 FB 00 01 00 00 02 00 give Lz with a first size of 256 and a second of 512, and 512
    // stays.
    if (header.format.mayHaveSecondSize && (code & kSecondSizeBit)) header.unpackedSize = in.u24Be();
    header.stream = in.rest();
    return in.ok() ? std::optional(header) : std::nullopt;
}

// Nothing on failure, which an empty result is not.
std::optional<int32_t> restore(ByteSpan packed, std::span<uint8_t> destination) {
    const std::optional<PackHeader> header = readPackHeader(packed);
    if (!header || header->unpackedSize > destination.size()) return std::nullopt;
    const std::span<uint8_t> output = destination.first(header->unpackedSize);
    if (!header->format.decode(header->stream, output)) return std::nullopt;
    for (int32_t pass = 0; pass < header->format.runningSums; ++pass) {
        std::partial_sum(output.begin(), output.end(), output.begin());
    }
    return output.size();
}

// The size test must come first, since the others read the first two bytes. The range is wider
// than the table, so an unknown code such as 0x20 is still reported.
bool looksPacked(ByteSpan data) {
    return data.size() >= kSizeOffset && data[0] >= kLowestPackCode && data[0] <= kHighestPackCode &&
           data[1] == kPackMagic;
}

}  // namespace

int32_t dounpack(ByteSpan packed, std::span<uint8_t> destination) {
    return restore(packed, destination).value_or(0);
}

int32_t unpack(ByteSpan packed, std::span<uint8_t> destination) {
    const std::optional<int32_t> size = restore(packed, destination);
    // An empty optional marks the failure, not a size of 0, so valid data that unpacks to nothing
    // is not reported.
    if (!size && looksPacked(packed)) reporterror("unpack - INVALID PACK CODE (%x)\n", ByteReader(packed).u16Be());
    return size.value_or(0);
}

int32_t unpacksize(ByteSpan packed) {
    if (looksPacked(packed) && !readPackHeader(packed)) {
        reporterror("unpacksize - INVALID PACK CODE (%x)\n", ByteReader(packed).u16Be());
    }
    return unpacksizequiet(packed);
}

int32_t unpacksizequiet(ByteSpan packed) {
    return readPackHeader(packed) ? packheadersize(packed) : 0;
}

int32_t packheadersize(ByteSpan packed) {
    return ByteReader(packed).at(kSizeOffset).u24Be();
}
