/*
 * Collects a kind's files in memory under normalised names, with both ways of writing ending in
 * add.
 */
#include "tools/mkdata/core/output.h"

#include <algorithm>

#include "tools/mkdata/core/archive.h"

namespace mkdata {

void Output::write(std::string_view path, Bytes contents) {
    if (looksPacked(contents)) fail({}, path, " begins like packed data; change its first bytes or pack it");
    add(path, std::move(contents));
}

void Output::writePacked(std::string_view path, const Bytes& contents) {
    add(path, packed(contents));
}

void Output::add(std::string_view path, Bytes contents) {
    // Names are normalised before the map sees them, so "CMN\A.viv" and "cmn/a.viv" count as the
    // same file and the second is refused.
    std::string name = lowerCase(path);
    std::ranges::replace(name, '\\', '/');
    // Two dots are refused anywhere, even inside a name such as "a..b".
    if (name.empty() || name.starts_with('/') || name.find("..") != std::string::npos) {
        fail({}, '"', path, "\" is not a path inside the data folder");
    }
    const std::scoped_lock lock(mutex_);
    if (!files_.emplace(name, std::move(contents)).second) fail({}, name, " is written twice");
}

}  // namespace mkdata
