// BIG archives and packed data, made with the game's own writers.
#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "lib/cmn/file/big_writer.h"
#include "tools/mkdata/core/bytes.h"

namespace mkdata {

class Archive {
public:
    // Members keep the order in which they are added. The game ignores case, so names must differ in more.
    void add(std::string name, Bytes contents, const Location& where = {});
    Bytes bytes() const;

private:
    std::vector<BigMember> members_;
    std::set<std::string> lowerCaseNames_;
};

Bytes packed(std::span<const uint8_t> contents);

// Whether an unpacking loader would try to unpack these contents.
bool looksPacked(std::span<const uint8_t> contents);

}  // namespace mkdata
