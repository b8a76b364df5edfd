// A kind's only way to its sources. It notes every file and folder that the kind looks at, and the kind is built
// again when one of those changes. Paths are relative to the assets folder. Any thread may call.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdata/core/node.h"

namespace mkdata {

// One line of a plain-text source, split at blanks.
struct SourceLine {
    Location where;
    std::vector<std::string> words;
};

class Sources {
public:
    // Path -> hash of what was found there. A folder's path ends with a slash.
    using Seen = std::map<std::string, uint64_t>;

    explicit Sources(std::string assetsFolder) : root_(std::move(assetsFolder)) {}

    Node toml(std::string_view path);
    // A missing file is blamed on `namedAt`, when another source names it. An absolute path is taken as it is.
    std::string text(std::string_view path, const Location& namedAt = {});
    // For tables that read best as columns. Blank lines and everything after a '#' are left out.
    std::vector<SourceLine> lines(std::string_view path);
    bool exists(std::string_view path);
    // The sorted paths of the files in a folder and its sub-folders whose names end with `ending`.
    std::vector<std::string> list(std::string_view folder, std::string_view ending);

    Location locate(std::string_view path, int line = 0) const;

    const Seen& seen() const { return seen_; }
    // Whether every file and folder is still as it was seen.
    bool unchangedSince(const Seen& earlier) const;

private:
    std::string fullPath(std::string_view path) const;
    std::vector<std::string> filesUnder(std::string_view folder) const;
    uint64_t fingerprint(std::string_view path) const;
    void note(std::string_view path, uint64_t hash);

    std::string root_;
    std::mutex mutex_;
    Seen seen_;
};

}  // namespace mkdata
