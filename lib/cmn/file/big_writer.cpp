/*
 * Sizes the directory first, so that one pass can lay down the data and note its final offsets.
 */
#include "lib/cmn/file/big_writer.h"

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/big_archive.h"

namespace {

constexpr size_t kDataAlignment = 8;

size_t directoryEndFor(std::span<const BigMember> members) {
    size_t end = kWideBigHeaderSize;
    // Names of 5 and 2 characters give 16 + 14 + 11 = 41, so the first data starts at 48.
    for (const BigMember& member : members) end += 2 * sizeof(uint32_t) + member.name.size() + 1;
    return end;
}

}  // namespace

Bytes writebigfile(std::span<const BigMember> members) {
    const size_t directoryEnd = directoryEndFor(members);
    ByteWriter directory;
    ByteWriter out;
    out.seek(directoryEnd);
    for (const BigMember& member : members) {
        out.alignTo(kDataAlignment);
        directory.u32Be(out.position());
        directory.u32Be(member.data.size());
        directory.terminatedText(member.name);
        out.bytes(member.data);
    }

    // The header comes last because the file length is known only once all the data is in place.
    out.seek(0);
    out.u32Be(kWideBigMagic);
    out.u32Be(out.size());
    out.u32Be(members.size());
    out.u32Be(directoryEnd);
    out.bytes(directory.written());
    return out.take();
}
