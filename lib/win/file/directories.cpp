#include "lib/win/file/directories.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "lib/cmn/core/abort_message.h"
#include "platform/files.h"

namespace {

constexpr std::string_view kSeparators = "\\/";

FoundFile describe(const platform::FileInfo& info) {
    return {
        .attributes = (info.isFolder ? kFileDirectory : kFileNormal) | (info.readOnly ? kFileReadOnly : kFileNormal),
        .size = static_cast<uint32_t>(info.size),
        .name = info.name};
}

bool isSeparator(char character) {
    return kSeparators.find(character) != kSeparators.npos;
}

// The end of the path when there is none.
size_t pastNextSeparator(std::string_view path, size_t from) {
    const size_t separator = path.find_first_of(kSeparators, from);
    return separator == path.npos ? path.size() : separator + 1;
}

}  // namespace

bool findfirstfile(std::string_view pattern, FileSearch& search) {
    search = {};
    const std::vector<platform::FileInfo> matches = platform::findFiles(pattern);
    for (const platform::FileInfo& match : std::views::reverse(matches)) search.remaining.push_back(describe(match));
    return findnextfile(search);
}

bool findnextfile(FileSearch& search) {
    if (search.remaining.empty()) return false;
    static_cast<FoundFile&>(search) = std::move(search.remaining.back());
    search.remaining.pop_back();
    return true;
}

void findclosefile(FileSearch& search) {
    search.remaining.clear();
}

bool makedirectory(std::string_view path) {
    return platform::makeFolder(path);
}

bool deletefile(std::string_view path) {
    return platform::removeFile(path);
}

bool setfileattributes(std::string_view path, FileAttributes attributes) {
    return platform::setReadOnly(path, attributes & kFileReadOnly);
}

void setdirectory(std::string_view path) {
    if (!platform::setCurrentFolder(path)) abortmessage("setdirectory - FAILED ON '%s'\n", path);
}

std::string getdirectory(size_t buffer) {
    std::string path = platform::currentFolder();
    if (path.empty() || path.size() >= buffer) {
        abortmessage("getdirectory - FAILED TO FETCH, OR WAS TOO LONG (%zu CHAR).\n", path.size());
        return {};
    }
    return path;
}

std::string fullpathname(std::string_view path, size_t buffer) {
    std::string full;
    if (!path.empty() && isSeparator(path.front())) {
        full = platform::resolvePath(path);
    } else {
        const std::string folder = platform::currentFolder();
        if (folder.empty()) return std::string(path);
        full = platform::resolvePath(folder + '/' + std::string(path));
    }
    return full.size() < buffer ? full : std::string(path);
}

std::string_view rootofpath(std::string_view path) {
    const auto doubled =
        std::ranges::adjacent_find(path, [](char a, char b) { return isSeparator(a) && isSeparator(b); });
    if (doubled == path.end()) return path.substr(0, pastNextSeparator(path, 0));
    const size_t server = doubled - path.begin() + 2;
    return path.substr(0, pastNextSeparator(path, pastNextSeparator(path, server)));
}

// A full path name starts with a separator on this system, never with a letter, so these four have one answer.

char pathdriveletter(std::string_view) {
    return 0;
}

int32_t pathdrive(std::string_view) {
    return 0;
}

char rootdriveletter(std::string_view path, std::string& root) {
    root = rootofpath(fullpathname(path));
    return 0;
}

uint32_t logicaldrives() {
    return 0;
}

int32_t diskfreespace(std::string_view path) {
    return std::min<uint64_t>(platform::freeDiskSpace(path).value_or(0), std::numeric_limits<int32_t>::max());
}
