/*
 * Stores a frame as 16-bit words, and keeps only the words that changed since the frame before.
 * RPLREC_encode writes a record, while replayDeltaAt and RPLREC_apply both walk one through
 * readChanges, so the length that is checked and the changes that are applied follow the same
 * codes. One record serves both directions, because the same differences are either added or
 * subtracted.
 */
#include "game/present/replay/delta.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// The frame's 32-bit members are stored low word first.
static_assert(std::endian::native == std::endian::little);
using FrameWords = std::array<uint16_t, kReplayFrameSize / 2>;

// The frame's last two words, `spare`, are left out, so applying a record keeps what the frame
// already had there.
constexpr size_t kCodedWords = 376;
constexpr size_t kLengthBytes = 2;
constexpr size_t kCodesPerByte = 4;
constexpr size_t kCodeBytes = kCodedWords / kCodesPerByte;

enum class DeltaCode { Unchanged = 0, OneByte = 1, TwoBytes = 2 };

// The first of four words takes the highest bits of its code byte: word 0 is shifted by 6, word 3
// by 0.
constexpr int shiftOfCode(size_t word) {
    return 2 * (kCodesPerByte - 1 - word % kCodesPerByte);
}

// Calls `change` with every word's index and difference, leaving the reader behind the record.
void readChanges(ByteReader& in, const auto& change) {
    in.skip(kLengthBytes);
    const ByteSpan codes = in.bytes(kCodeBytes);
    for (size_t word = 0; word < kCodedWords && in.ok(); ++word) {
        const auto code = static_cast<DeltaCode>(codes[word / kCodesPerByte] >> shiftOfCode(word) & 3);
        if (code == DeltaCode::OneByte) change(word, in.i8());
        if (code == DeltaCode::TwoBytes) change(word, in.i16Be());
    }
}

}  // namespace

void writeReplayFrame(ByteWriter& out, const ReplayFrame& frame) {
    for (const uint16_t word : std::bit_cast<FrameWords>(frame)) out.u16(word);
}

ReplayFrame readReplayFrame(ByteReader& in) {
    FrameWords words;
    for (uint16_t& word : words) word = in.u16();
    return std::bit_cast<ReplayFrame>(words);
}

size_t RPLREC_encode(const ReplayFrame& previous, const ReplayFrame& newest,
                     std::span<uint8_t, kLongestReplayDelta> out) {
    const auto from = std::bit_cast<FrameWords>(previous);
    const auto to = std::bit_cast<FrameWords>(newest);
    const auto codes = out.subspan<kLengthBytes, kCodeBytes>();
    std::ranges::fill(codes, 0);

    size_t length = kShortestReplayDelta;
    for (size_t word = 0; word < kCodedWords; ++word) {
        // Words wrap at 16 bits, so going from 1 to 65535 is a change of -2 and takes one byte. A
        // change of 200 does not fit a signed byte and takes two.
        const auto change = static_cast<int16_t>(to[word] - from[word]);
        if (change == 0) continue;
        const DeltaCode code = change == static_cast<int8_t>(change) ? DeltaCode::OneByte : DeltaCode::TwoBytes;
        codes[word / kCodesPerByte] |= static_cast<int>(code) << shiftOfCode(word);
        if (code == DeltaCode::TwoBytes) out[length++] = static_cast<uint8_t>(change >> 8);
        out[length++] = static_cast<uint8_t>(change);
    }
    out[0] = static_cast<uint8_t>(length >> 8);
    out[1] = static_cast<uint8_t>(length);
    return length;
}

ByteSpan replayDeltaAt(ByteSpan bytes) {
    ByteReader in(bytes);
    const size_t length = in.at(0).u16Be();
    readChanges(in, [](size_t, int) {});
    return in.ok() && in.position() == length ? bytes.first(length) : ByteSpan{};
}

// The codes alone decide how much is read, so `record` may run on into the records behind it.
void RPLREC_apply(ReplayFrame& frame, ByteSpan record, DeltaDirection direction) {
    auto words = std::bit_cast<FrameWords>(frame);
    ByteReader in(record);
    readChanges(
        in, [&](size_t word, int change) { words[word] += direction == DeltaDirection::Forwards ? change : -change; });
    frame = std::bit_cast<ReplayFrame>(words);
}
