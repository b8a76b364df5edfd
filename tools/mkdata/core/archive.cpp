#include "tools/mkdata/core/archive.h"

#include <array>

#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/file/unpack.h"

namespace mkdata {

void Archive::add(std::string name, Bytes contents, const Location& where) {
    if (name.empty()) fail(where, "a member of an archive needs a name");
    // The directory ends each name with a zero, so one inside a name would tear the directory.
    if (name.find('\0') != std::string::npos)
        fail(where, "the name of an archive's member cannot hold a zero character");
    if (!lowerCaseNames_.insert(lowerCase(name)).second) fail(where, "the archive has a member \"", name, "\" already");
    members_.push_back({std::move(name), std::move(contents)});
}

Bytes Archive::bytes() const {
    return writebigfile(members_);
}

Bytes packed(std::span<const uint8_t> contents) {
    if (contents.empty() || std::ssize(contents) > kLargestPackedInput) {
        fail({}, "only 1 to ", kLargestPackedInput, " bytes can be packed, not ", contents.size());
    }
    return lzpacked(contents);
}

bool looksPacked(std::span<const uint8_t> contents) {
    if (contents.size() < 2) return false;
    // The loaders take any byte of this range before the magic for a pack code, and report those they do not know.
    if (contents[1] == kPackMagic) return contents[0] >= static_cast<uint8_t>(PackCode::Lz) && contents[0] < 0x80;
    using enum PackCode;
    constexpr std::array kCodes = {Lz, Dxt, Huffman, HuffmanDelta, HuffmanSecondDelta, BytePair, RunLength};
    return contents[1] == '2' && std::ranges::count(kCodes, static_cast<PackCode>(contents[0] & ~1)) > 0;
}

}  // namespace mkdata
