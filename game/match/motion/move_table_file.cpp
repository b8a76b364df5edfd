/*
 * Reads and writes the move table as a header, fixed-size rows, the clip names that the rows point
 * to, and a list of motion entries closed by an empty one. Reading gives nothing as soon as a row
 * or the list fails its checks. Writing lays the blocks out in that order and stores the offsets
 * by which the reader finds them.
 */
#include "game/match/motion/move_table_file.h"

#include "game/match/motion/motion_library.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kRowSize = 20;
constexpr size_t kEntrySize = 24;

// The clip name is read through a second reader at the row's offset, so the main reader moves on
// by one row however long the name is. The id must equal the row's position.
std::optional<MoveRow> readMoveRow(ByteReader& in, int number) {
    MoveRow row{
        .id = MoveId{in.u16()}, .followOn = MoveId{in.u16()}, .fallback = MoveId{in.u16()}, .facingOffset = in.i16()};
    ByteReader name = in.at(in.u32());
    row.clipName = name.terminatedText();
    row.blend = in.u16();
    row.continueBlend = in.u16();
    row.flags = in.u32();
    if (!in.ok() || !name.ok() || static_cast<int>(row.id) != number) return std::nullopt;
    if (row.followOn > MoveId::None || row.fallback > MoveId::None) return std::nullopt;
    return row;
}

std::optional<std::vector<MotionEntry>> readMotionTable(ByteReader& in) {
    std::vector<MotionEntry> motions;
    while (motions.size() < kMotionMaxNames) {
        // Peeks through a copy, so the name is still read whole. The empty entry must come within
        // the first kMotionMaxNames places, which leaves room for one entry fewer than that.
        ByteReader firstLetter = in;
        if (firstLetter.u8() == 0) return firstLetter.ok() ? std::optional(motions) : std::nullopt;
        MotionEntry entry = makeMotionEntry(in.fixedText(kMotionNameLength));
        entry.index = in.i16();
        entry.flags = in.u32() | kMotionEntryUnbound;
        in.skip(2 * sizeof(uint32_t));  // the handle and the address mean something only in memory
        motions.push_back(entry);
    }
    return std::nullopt;
}

void writeMotionEntry(ByteWriter& out, const MotionEntry& entry) {
    out.fixedText(motionName(entry), kMotionNameLength);
    out.i16(entry.index);
    out.u32(entry.flags | kMotionEntryUnbound);
    out.i32(-1);
    out.u32(0);
}

}  // namespace

std::optional<MoveTableFile> readMoveTableFile(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    in.skip(sizeof(uint32_t));
    const size_t motionTableOffset = in.u32();

    MoveTableFile table;
    for (int number = 0; number < kMoveRowCount; ++number) {
        std::optional<MoveRow> row = readMoveRow(in, number);
        if (!row) return std::nullopt;
        table.rows.push_back(std::move(*row));
    }
    in.seek(motionTableOffset);
    auto motions = readMotionTable(in);
    if (!motions) return std::nullopt;
    table.motions = std::move(*motions);
    return table;
}

std::vector<uint8_t> writeMoveTableFile(const MoveTableFile& table) {
    const size_t namesOffset = kHeaderSize + table.rows.size() * kRowSize;
    std::string names;
    for (const MoveRow& row : table.rows) names += row.clipName + '\0';

    ByteWriter out;
    out.u32(0);
    out.u32(static_cast<uint32_t>(namesOffset + names.size()));
    // Each name takes its length and a zero. Two rows with clips "run" and "stand" put the names
    // at 48 and 52, and the motion table at 58.
    size_t nameOffset = namesOffset;
    for (const MoveRow& row : table.rows) {
        for (const MoveId move : {row.id, row.followOn, row.fallback}) out.u16(static_cast<uint16_t>(move));
        out.i16(row.facingOffset);
        out.u32(static_cast<uint32_t>(nameOffset));
        out.u16(row.blend);
        out.u16(row.continueBlend);
        out.u32(row.flags);
        nameOffset += row.clipName.size() + 1;
    }
    out.text(names);
    for (const MotionEntry& entry : table.motions) writeMotionEntry(out, entry);
    // The zero first letter of this entry is what stops readMotionTable.
    out.zeros(kEntrySize);
    return out.take();
}
