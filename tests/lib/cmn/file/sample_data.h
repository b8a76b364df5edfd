// Inputs that the tests and benchmarks of archives, packing and loading share.
#pragma once

#include <random>
#include <string_view>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/big_writer.h"

inline Bytes randomBytes(size_t size) {
    std::mt19937 random(size);
    Bytes bytes(size);
    std::ranges::generate(bytes, random);
    return bytes;
}

// Noise, runs and repeats from near and far, which takes every command of the LZ format.
inline Bytes packableBytes(size_t size) {
    std::mt19937 random(size);
    Bytes bytes;
    while (bytes.size() < size) {
        for (size_t noise = 1 + random() % 7; noise > 0; --noise) bytes.push_back(random());
        const size_t reach = std::min(bytes.size(), size_t{1} << random() % 16);
        const size_t distance = 1 + random() % reach;
        const size_t longest = random() % 50 == 0 ? 1200 : 16;
        for (size_t left = 3 + random() % longest; left > 0; --left) bytes.push_back(bytes[bytes.size() - distance]);
    }
    bytes.resize(size);
    return bytes;
}

// The layout that the game reads but nothing of ours writes.
inline Bytes writeCompactArchive(std::span<const BigMember> members) {
    size_t offset = 6;
    for (const BigMember& member : members) offset += 7 + member.name.size();
    ByteWriter out;
    out.u16Be(kCompactBigMagic);
    out.u16Be(offset - 4);
    out.u16Be(members.size());
    for (const BigMember& member : members) {
        out.u24Be(offset);
        out.u24Be(member.data.size());
        out.terminatedText(member.name);
        offset += member.data.size();
    }
    for (const BigMember& member : members) out.bytes(member.data);
    return out.take();
}
