/*
 * Gives callers POSIX files under paths written with either slash and in any letter case. Each
 * function that takes a path runs it, or its folder part, through resolvePath, which walks it
 * piece by piece and picks existing names that fit. File owns the descriptor and at most one
 * mapping, and transfers at explicit positions, so no file offset is shared between calls.
 * Failures come back as values, such as an errno, false or an empty result.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparators = "/\\";

bool present(const fs::path& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Ordered without regard to case, then by exact bytes, as in a, B, b, so the result does not
// depend on how the folder is stored. An unreadable folder gives an empty list.
std::vector<std::string> sortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    std::ranges::sort(names, {}, [](const std::string& name) { return std::pair(lowerCase(name), name); });
    return names;
}

fs::path resolveComponent(const fs::path& folder, std::string_view name) {
    if (present(folder / name)) return folder / name;
    // "a\..\b" must find b even when there is no a.
    if (name == "..") return folder.parent_path();
    const std::string lower = lowerCase(name);
    if (!present(folder / lower)) {
        for (const std::string& candidate : sortedNames(folder)) {
            if (lowerCase(candidate) == lower) return folder / candidate;
        }
    }
    return folder / lower;
}

int openFlags(FileAccess access, FileCreation creation) {
    const int flags = O_CLOEXEC | (access == FileAccess::Read ? O_RDONLY : O_RDWR);
    switch (creation) {
        case FileCreation::OpenExisting: break;
        case FileCreation::TruncateExisting: return flags | O_TRUNC;
        case FileCreation::CreateNew: return flags | O_CREAT | O_EXCL;
        case FileCreation::CreateAlways: return flags | O_CREAT | O_TRUNC;
    }
    return flags;
}

// Repeats a positioned read or write until all has moved, the file ends or it fails.
template <typename Move, typename Byte>
Transfer transferAll(Move move, int descriptor, uint64_t position, std::span<Byte> bytes) {
    Transfer done;
    while (done.bytes < bytes.size()) {
        const ssize_t moved = move(descriptor, bytes.data() + done.bytes, bytes.size() - done.bytes,
                                   static_cast<off_t>(position + done.bytes));
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) done.error = errno;
        // 0 is the end of the file: no error, only fewer bytes than asked for.
        if (moved <= 0) break;
        done.bytes += static_cast<size_t>(moved);
    }
    return done;
}

std::optional<FileInfo> describe(const fs::path& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileInfo{.name = path.filename(),
                    .size = static_cast<uint64_t>(status.st_size),
                    .isFolder = S_ISDIR(status.st_mode),
                    .readOnly = (status.st_mode & S_IWUSR) == 0};
}

}  // namespace

std::string resolvePath(std::string_view path) {
    // A real name may hold a backslash, so what exists as it stands is never split.
    if (path.empty() || present(path)) return std::string(path);
    fs::path resolved = kSeparators.find(path.front()) == std::string_view::npos ? "" : "/";
    for (size_t start = 0; start < path.size();) {
        size_t end = std::min(path.find('/', start), path.size());
        // Data\Maps/x.dat is first cut at the slash; if no entry is called Data\Maps, it is cut at
        // the backslash too, giving Data, Maps and x.dat.
        if (!present(resolved / path.substr(start, end - start))) end = std::min(end, path.find('\\', start));
        if (end > start) resolved = resolveComponent(resolved, path.substr(start, end - start));
        start = end + 1;
    }
    // Going back with .. can use up all the pieces, as in A\.. where there is no a.
    return resolved.empty() ? "." : resolved.string();
}

File::File(std::string_view path, FileAccess access, FileCreation creation) : access_(access) {
    descriptor_ = open(resolvePath(path).c_str(), openFlags(access, creation), 0666);
    struct stat status;
    if (descriptor_ < 0) {
        openError_ = errno;
    } else if (fstat(descriptor_, &status) == 0 && S_ISDIR(status.st_mode)) {
        // Opening a folder for reading succeeds, so it is refused here, with the error that
        // opening it for writing gives.
        close(std::exchange(descriptor_, -1));
        openError_ = EISDIR;
    }
}

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      openError_(other.openError_),
      access_(other.access_),
      view_(std::exchange(other.view_, {})) {}

// The old descriptor and mapping end up in taken, whose destructor releases them. Moving a file
// onto itself leaves it as it was.
File& File::operator=(File&& other) noexcept {
    File taken(std::move(other));
    std::swap(descriptor_, taken.descriptor_);
    std::swap(view_, taken.view_);
    openError_ = taken.openError_;
    access_ = taken.access_;
    return *this;
}

File::~File() {
    if (!view_.empty()) munmap(view_.data(), view_.size());
    if (isOpen()) close(descriptor_);
}

uint64_t File::size() const {
    struct stat status;
    return fstat(descriptor_, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

Transfer File::read(uint64_t position, std::span<uint8_t> destination) const {
    return transferAll(pread, descriptor_, position, destination);
}

Transfer File::write(uint64_t position, std::span<const uint8_t> source) {
    return transferAll(pwrite, descriptor_, position, source);
}

// Growing fills with zeros. A view already mapped keeps its old length.
bool File::resize(uint64_t size) {
    return ftruncate(descriptor_, static_cast<off_t>(size)) == 0;
}

bool File::flush() {
    return fsync(descriptor_) == 0;
}

// Maps once and hands out the same view from then on. An empty file cannot be mapped, so it gives
// an empty span just as a failure does.
std::span<uint8_t> File::map() {
    if (!view_.empty()) return view_;
    const size_t length = size();
    const int protection = access_ == FileAccess::Read ? PROT_READ : PROT_READ | PROT_WRITE;
    void* const address = mmap(nullptr, length, protection, MAP_SHARED, descriptor_, 0);
    if (address != MAP_FAILED) view_ = {static_cast<uint8_t*>(address), length};
    return view_;
}

std::optional<FileInfo> fileInfo(std::string_view path) {
    return describe(resolvePath(path));
}

std::vector<FileInfo> findFiles(std::string_view pattern) {
    // Without a separator, npos + 1 wraps to 0: the folder is empty and the current one is listed.
    const size_t nameStart = pattern.find_last_of(kSeparators) + 1;
    const fs::path folder = resolvePath(pattern.substr(0, nameStart));
    const std::string wanted = lowerCase(pattern.substr(nameStart));
    std::vector<FileInfo> found;
    for (const std::string& name : sortedNames(folder)) {
        // Both sides are in lower case, so *.SAV finds Game.Sav; the reported name keeps its own
        // case.
        if (fnmatch(wanted.c_str(), lowerCase(name).c_str(), 0) != 0) continue;
        if (auto info = describe(folder / name)) found.push_back(std::move(*info));
    }
    return found;
}

bool removeFile(std::string_view path) {
    return unlink(resolvePath(path).c_str()) == 0;
}

// An existing target file is replaced, also when its name differs from the given one only in case.
bool renameFile(std::string_view from, std::string_view to) {
    return rename(resolvePath(from).c_str(), resolvePath(to).c_str()) == 0;
}

bool setReadOnly(std::string_view path, bool readOnly) {
    std::error_code error;
    fs::permissions(resolvePath(path), fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add, error);
    return !error;
}

// Makes the last folder only; its parents must exist.
bool makeFolder(std::string_view path) {
    return mkdir(resolvePath(path).c_str(), 0777) == 0;
}

std::string currentFolder() {
    std::error_code error;
    return fs::current_path(error);
}

bool setCurrentFolder(std::string_view path) {
    return chdir(resolvePath(path).c_str()) == 0;
}

std::optional<uint64_t> freeDiskSpace(std::string_view path) {
    std::error_code error;
    const fs::space_info space = fs::space(resolvePath(path), error);
    if (error) return std::nullopt;
    // What an ordinary user may still fill, which can be less than what is free.
    return space.available;
}

}  // namespace platform
