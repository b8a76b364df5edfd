/*
 * Packs data into the LZ format in a single greedy pass. At each step the match finder offers the
 * earlier run that saves the most bytes; if none saves any, the byte joins the pending literals. A
 * chosen match first flushes those literals, as runs of four or more and a rest of up to three
 * carried by the match's own command. An end command closes the stream.
 */
#include "lib/cmn/file/lz_pack.h"

#include <array>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/lz_format.h"
#include "lib/cmn/file/unpack.h"

namespace {

// Serves as the greatest distance and, being 15 one bits, as the mask for indexing the links.
constexpr int32_t kWindow = 32767;
// The long command has ten bits for the length: 1023 + 5 = 1028.
constexpr int32_t kLongestMatch = 1028;

// The command's size in bytes.
enum MatchCost : int32_t { Short = 2, Medium = 3, Long = 4 };

struct LzMatch {
    // The starting values give a gain of 0, so a real match must save at least one byte to replace
    // them.
    int32_t length = 2;
    MatchCost cost = Short;
    int32_t gap = 0;  // the distance less one

    int32_t gain() const { return length - cost; }
};

// The limits are the field widths plus the shortest lengths: 7 + 3 = 10 and 63 + 4 = 67. So length
// 11 at gap 100 is already medium, as is length 4 at gap 1024.
MatchCost costOf(int32_t length, int32_t gap) {
    if (gap < 1024 && length <= 10) return Short;
    return gap < 16384 && length <= 67 ? Medium : Long;
}

// Chains of earlier positions with the same hash, newest first. The table is ordinary memory rather than a named block:
// the data builder packs too, and it runs without the library's memory classes. Positions are kept in 16 signed bits,
// so those from 32768 on end a chain, and little is matched beyond the first window.
class MatchFinder {
public:
    explicit MatchFinder(ByteSpan source) : source_(source), links_(std::min<size_t>(source.size(), kWindow + 1)) {
        heads_.fill(-1);
    }

    // Call it for the positions in rising order, and after `bestAt` for the same position, which
    // would otherwise find itself.
    void enter(int32_t position) {
        int16_t& head = heads_[hashAt(position)];
        links_[position & kWindow] = head;
        head = static_cast<int16_t>(position);
    }

    // Of equal gains the nearest wins.
    LzMatch bestAt(int32_t position) const {
        const int32_t oldest = std::max(position - kWindow, 0);
        const ByteSpan ahead = source_.subspan(position, std::min<size_t>(source_.size() - position, kLongestMatch));
        LzMatch best;
        // The length condition also keeps the probe below in range, and skips the search when
        // fewer than three bytes are left.
        for (int32_t earlier = heads_[hashAt(position)]; earlier >= oldest && best.length < std::ssize(ahead);
             earlier = links_[earlier]) {
            // A longer match must agree at this byte, so most of the chain can be dismissed
            // without a full comparison.
            if (source_[earlier + best.length] != ahead[best.length]) continue;
            // The earlier run may reach into the bytes ahead. In eight equal bytes, position 1
            // matches position 0 with length 7 and gap 0.
            const int32_t length = std::ranges::mismatch(ahead, source_.subspan(earlier)).in1 - ahead.begin();
            const int32_t gap = position - earlier - 1;
            const LzMatch match = {length, costOf(length, gap), gap};
            // Length 10 for 2 bytes and length 11 for 3 both save 8, so the nearer one stays.
            if (length > best.length && match.gain() > best.gain()) best = match;
        }
        return best;
    }

private:
    uint8_t byteAt(size_t position) const { return position < source_.size() ? source_[position] : 0; }
    // Covers three bytes, the shortest match. Collisions cost time but do no harm, since `bestAt`
    // compares the bytes.
    uint8_t hashAt(size_t position) const { return (byteAt(position) | byteAt(position + 2)) ^ byteAt(position + 1); }

    ByteSpan source_;
    std::array<int16_t, 256> heads_;
    std::vector<int16_t> links_;
};

// Returns the last 0 to 3 literals, which ride on the next command.
ByteSpan writeLiteralRuns(ByteWriter& out, ByteSpan literals) {
    // 118 literals become a run of 112, a run of 4 and a rest of 2. The longest run encodes as
    // 0xE0 + 28 - 1 = 0xFB, just below the end command.
    while (literals.size() >= kLzRunUnit) {
        const size_t run = std::min<size_t>(literals.size() / kLzRunUnit * kLzRunUnit, kLzLongestRun);
        out.u8(kLzLiteralRun + run / kLzRunUnit - 1);
        out.bytes(literals.first(run));
        literals = literals.subspan(run);
    }
    return literals;
}

// The literals must number at most 3, as they have two bits. A long match of length 300 stores 295
// = 0x127: the 1 goes into the first byte and 0x27 into the last.
void writeMatch(ByteWriter& out, const LzMatch& match, ByteSpan literals) {
    switch (match.cost) {
        case Short:
            out.u8(match.gap >> 8 << 5 | (match.length - kLzShortestShort) << 2 | literals.size());
            out.u8(match.gap);
            break;
        case Medium:
            out.u8(kLzMediumMatch | (match.length - kLzShortestMedium));
            out.u16Be(literals.size() << 14 | match.gap);
            break;
        case Long:
            out.u8(kLzLongMatch | (match.length - kLzShortestLong) >> 8 << 2 | literals.size());
            out.u16Be(match.gap);
            out.u8(match.length - kLzShortestLong);
            break;
    }
    out.bytes(literals);
}

}  // namespace

Bytes lzpacked(ByteSpan source) {
    if (source.size() > kLargestPackedInput) return {};
    ByteWriter out;
    out.u8(static_cast<uint8_t>(PackCode::Lz));
    out.u8(kPackMagic);
    out.u24Be(source.size());

    MatchFinder finder(source);
    int32_t firstPending = 0;
    for (int32_t position = 0; position < std::ssize(source);) {
        const LzMatch match = finder.bestAt(position);
        if (match.gain() <= 0) {
            finder.enter(position++);
            continue;
        }
        // The runs are written while the arguments are evaluated, so they come before the match's
        // command.
        writeMatch(out, match, writeLiteralRuns(out, source.subspan(firstPending, position - firstPending)));
        firstPending = position + match.length;
        while (position < firstPending) finder.enter(position++);
    }

    const ByteSpan lastLiterals = writeLiteralRuns(out, source.subspan(firstPending));
    out.u8(kLzEnd | lastLiterals.size());
    out.bytes(lastLiterals);
    return out.take();
}

int32_t lzmatchcost(int32_t length, int32_t gap) {
    return costOf(length, gap);
}

// Measuring does the full packing and drops the result. An empty source still packs to 6 bytes:
// the header's 5 and an end command.
int32_t lzpack(ByteSpan source, std::span<uint8_t> destination) {
    const Bytes packed = lzpacked(source);
    if (!destination.data()) return packed.size();
    if (packed.size() > destination.size()) return 0;
    std::ranges::copy(packed, destination.begin());
    return packed.size();
}
