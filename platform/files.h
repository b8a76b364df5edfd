// Files and folders. Every path may use either separator and any case: each component is matched exactly if it can
// be, else without regard to case, and a new name is created in lower case. Any thread may call these.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The system's own spelling of the path. Components that do not exist come back in lower case.
std::string resolvePath(std::string_view path);

enum class FileAccess { Read, ReadWrite };
enum class FileCreation { OpenExisting, TruncateExisting, CreateNew, CreateAlways };

struct Transfer {
    size_t bytes = 0;
    int error = 0;  // the system's number, 0 for none; a read that meets the end is short but no error
};

// An open file, closed when it goes out of scope.
class File {
public:
    File() = default;
    File(std::string_view path, FileAccess access, FileCreation creation = FileCreation::OpenExisting);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    bool isOpen() const { return descriptor_ >= 0; }
    int openError() const { return openError_; }
    uint64_t size() const;

    Transfer read(uint64_t position, std::span<uint8_t> destination) const;
    Transfer write(uint64_t position, std::span<const uint8_t> source);
    bool resize(uint64_t size);

    // Returns when what was written is on the disk.
    bool flush();

    // The whole file in memory until it is closed, writable only with ReadWrite. Empty when it cannot be mapped.
    std::span<uint8_t> map();

private:
    int descriptor_ = -1;
    int openError_ = 0;
    FileAccess access_ = FileAccess::Read;
    std::span<uint8_t> view_;
};

struct FileInfo {
    std::string name;  // without the folder
    uint64_t size = 0;
    bool isFolder = false;
    bool readOnly = false;
};

std::optional<FileInfo> fileInfo(std::string_view path);

// The last component of the pattern may hold * and ?. The matches come sorted by name.
std::vector<FileInfo> findFiles(std::string_view pattern);

bool removeFile(std::string_view path);

// Replaces a file of the new name in one step.
bool renameFile(std::string_view from, std::string_view to);
bool setReadOnly(std::string_view path, bool readOnly);
bool makeFolder(std::string_view path);

// Empty on failure.
std::string currentFolder();
bool setCurrentFolder(std::string_view path);
std::optional<uint64_t> freeDiskSpace(std::string_view path);

}  // namespace platform
