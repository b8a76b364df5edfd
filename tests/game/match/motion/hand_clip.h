// Clip bytes laid out field by field from the stored format, for cases that must not trust the data builder's writer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// One frame of a HandClip, which handClipBytes writes as a 20-byte fixed part followed by the
// payload words. The payload's length sets the record's stored size, so records of one clip may
// differ in size.
struct HandRecord {
    uint16_t tag = 0;
    int16_t turn = 0;
    int16_t phase = 0;
    std::array<int16_t, 3> rootOffset{};
    std::array<int16_t, 3> ballPoint{};
    std::vector<uint16_t> payload;  // stream words, or absolute coded words
};

// The two times that default to -1 are stored as 0xFFFF.
struct HandClip {
    uint16_t flags = 0;
    uint32_t positionMask = 0;
    uint32_t rotationMask = 0;
    int16_t contactTime = -1;
    int16_t endTime = 0;
    int16_t actionTime = -1;
    std::vector<uint8_t> widths;
    std::vector<HandRecord> records;
};

// Writes low byte first and grows the buffer with zeros when the two bytes would pass its end, so
// writing at out.size() appends and writing lower down overwrites in place.
inline void putU16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    if (out.size() < at + 2) {
        out.resize(at + 2);
    }
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void putU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    putU16(out, at, static_cast<uint16_t>(value & 0xFFFF));
    putU16(out, at + 2, static_cast<uint16_t>(value >> 16));
}

inline std::vector<uint8_t> handClipBytes(const HandClip& clip) {
    // The header is 45 bytes plus one per width, padded to an even length: no widths give 46,
    // three give 48. Bytes not written below stay zero.
    std::vector<uint8_t> out(45 + clip.widths.size(), 0);
    if (out.size() % 2 != 0) {
        out.push_back(0);
    }
    const size_t first = out.size();
    putU16(out, 2, static_cast<uint16_t>(first));
    putU16(out, 6, static_cast<uint16_t>(clip.records.size()));
    putU16(out, 8, static_cast<uint16_t>(clip.contactTime));
    putU16(out, 10, static_cast<uint16_t>(clip.endTime));
    putU16(out, 12, static_cast<uint16_t>(clip.actionTime));
    putU16(out, 14, clip.flags);
    // Equals the unpadded header length less 36, so the padding byte is not counted.
    putU16(out, 16, static_cast<uint16_t>(9 + clip.widths.size()));
    putU32(out, 28, clip.positionMask);
    putU32(out, 32, clip.rotationMask);
    for (size_t i = 0; i < clip.widths.size(); ++i) out[45 + i] = clip.widths[i];
    for (const HandRecord& record : clip.records) {
        // Taken before the first write, because each putU16 at the end moves out.size(). Records
        // follow each other without gaps, and three payload words make one of 26 bytes.
        const size_t at = out.size();
        putU16(out, at, static_cast<uint16_t>(20 + 2 * record.payload.size()));
        putU16(out, at + 2, record.tag);
        putU16(out, at + 4, static_cast<uint16_t>(record.turn));
        putU16(out, at + 6, static_cast<uint16_t>(record.phase));
        for (int i = 0; i < 3; ++i) putU16(out, at + 8 + 2 * i, static_cast<uint16_t>(record.rootOffset[i]));
        for (int i = 0; i < 3; ++i) putU16(out, at + 14 + 2 * i, static_cast<uint16_t>(record.ballPoint[i]));
        for (size_t i = 0; i < record.payload.size(); ++i) putU16(out, at + 20 + 2 * i, record.payload[i]);
    }
    return out;
}
