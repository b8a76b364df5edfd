/*
 * Reads files and folder listings below one root folder and keeps, by path, a hash of what was
 * found there. toml() and lines() go through text(), and the lookups leave their mark with note(),
 * under the mutex. unchangedSince() takes such a map from earlier and works out each hash again
 * with fingerprint(), so a reader must hash a path in the same way as fingerprint() does, or an
 * untouched source would look changed.
 */
#include "tools/mkdata/core/sources.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tools/mkdata/core/bytes.h"
#include "tools/mkdata/core/files.h"

namespace mkdata {
namespace {

// Noted by exists() for a file that cannot be read, so that its later appearance counts as a
// change.
constexpr uint64_t kAbsent = 0;

uint64_t hashOfNames(const std::vector<std::string>& names) {
    std::string joined;
    // The newline keeps the lists "ab", "c" and "a", "bc" apart.
    for (const std::string& name : names) joined += name + '\n';
    return hashOf(joined);
}

}  // namespace

Node Sources::toml(std::string_view path) {
    return Node::parse(text(path), fullPath(path));
}

std::string Sources::text(std::string_view path, const Location& namedAt) {
    const std::optional<std::string> contents = readFile(fullPath(path));
    if (!contents) fail(namedAt, "cannot read ", fullPath(path));
    note(path, hashOf(*contents));
    return *contents;
}

std::vector<SourceLine> Sources::lines(std::string_view path) {
    std::vector<SourceLine> lines;
    std::istringstream file(text(path));
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        SourceLine split{.where = locate(path, ++number), .words = {}};
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string word; words >> word;) split.words.push_back(word);
        if (!split.words.empty()) lines.push_back(std::move(split));
    }
    return lines;
}

bool Sources::exists(std::string_view path) {
    const uint64_t hash = fingerprint(path);
    note(path, hash);
    return hash != kAbsent;
}

std::vector<std::string> Sources::list(std::string_view folder, std::string_view ending) {
    const std::string withSlash = concat(folder, folder.ends_with('/') ? "" : "/");
    std::vector<std::string> paths = filesUnder(withSlash);
    // Hashed before the filter, since fingerprint() knows only the folder and not the ending.
    note(withSlash, hashOfNames(paths));
    std::erase_if(paths, [ending](const std::string& path) { return !path.ends_with(ending); });
    return paths;
}

Location Sources::locate(std::string_view path, int line) const {
    return {fullPath(path), line};
}

bool Sources::unchangedSince(const Seen& earlier) const {
    return std::ranges::all_of(earlier, [this](const auto& seen) { return fingerprint(seen.first) == seen.second; });
}

std::string Sources::fullPath(std::string_view path) const {
    return std::filesystem::path(root_) / path;
}

std::vector<std::string> Sources::filesUnder(std::string_view folder) const {
    const std::string full = fullPath(folder);
    std::vector<std::string> paths;
    std::error_code missingFolder;
    // The error code covers opening the folder: a missing one gives an empty list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(full, missingFolder)) {
        const bool hidden = entry.path().filename().string().starts_with('.');
        if (entry.is_regular_file() && !hidden) {
            paths.push_back(concat(folder, entry.path().string().substr(full.size())));
        }
    }
    // Directories are walked in no fixed order, and the hash depends on the order.
    std::ranges::sort(paths);
    return paths;
}

uint64_t Sources::fingerprint(std::string_view path) const {
    if (path.ends_with('/')) return hashOfNames(filesUnder(path));
    const std::optional<std::string> contents = readFile(fullPath(path));
    return contents ? hashOf(*contents) : kAbsent;
}

void Sources::note(std::string_view path, uint64_t hash) {
    const std::scoped_lock lock(mutex_);
    // emplace keeps the first hash when a path is looked at again.
    seen_.emplace(path, hash);
}

}  // namespace mkdata
