/*
 * Keeps the list of mapped archives and opens paths, trying the disk before the list. A record
 * comes from `newArchiveRecord`, must be mapped by `mapArchive` before `registerArchive` makes it
 * visible to searches, and ends in `discardArchive`. `archivesLock` guards the list; a record
 * outside it belongs to whoever holds the pointer.
 */
#include "lib/win/file/registered_archives.h"

#include <algorithm>
#include <system_error>

#include "lib/cmn/core/queue.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/win/core/threads.h"
#include "lib/win/file/directories.h"

struct FileBigRecord {
    FileBigRecord* link = nullptr;
    FileBigId id = 0;
    int32_t device = 0;
    FileHandle handle = kNoFile;
    std::span<const uint8_t> image;
    std::string_view path;  // exactly as given; the characters follow the record in its block
};

namespace {

constexpr char kEntrySeparator = '|';

CriticalSection archivesLock;
Queue<FileBigRecord> archives = {.lock = &archivesLock};  // in the order of registration
std::atomic<FileBigId> lastArchiveId = 0;

// An empty archive path searches them all.
FileHandle openEntry(std::string_view archivePath, std::string_view name) {
    const ScopedLock hold(archivesLock);
    for (const FileBigRecord* archive = archives.head; archive; archive = archive->link) {
        if (!archivePath.empty() && archivePath != archive->path) continue;
        const std::span<const uint8_t> entry = locatebigentrybynamequiet(archive->image, name);
        // Tests the address, not the length, so an entry of 0 bytes can still be found.
        if (entry.data()) return openmemoryhandle(entry, archive->device);
        // A named archive is searched alone: a second one registered under the same path is not
        // reached by name.
        if (!archivePath.empty()) break;
    }
    setsystemerror(static_cast<uint32_t>(std::errc::no_such_file_or_directory));
    return kNoFile;
}

}  // namespace

// The path's characters share the record's block, so the view of them lives just as long. Ids
// count down from -1, and one is used up even when the archive then fails to map.
FileBigRecord* newArchiveRecord(std::string_view path, MemType type) {
    const std::span<uint8_t> block = reservebytes(path, sizeof(FileBigRecord) + path.size(), type);
    if (block.empty()) return nullptr;
    char* keptPath = reinterpret_cast<char*>(block.data() + sizeof(FileBigRecord));
    std::ranges::copy(path, keptPath);
    return new (block.data())
        FileBigRecord{.id = --lastArchiveId, .device = FILE_devicefor(path), .path = {keptPath, path.size()}};
}

// Since this goes through `FILE_openpath`, an archive may itself be an entry of a registered one.
// On false the handle may still be open, and `discardArchive` closes it.
bool mapArchive(FileBigRecord& archive) {
    archive.handle = FILE_openpath(archive.path, kHandleRead | kHandleShareRead | kHandleMapped);
    if (archive.handle == kNoFile) return false;
    if (const uint8_t* image = filehandleaddress(archive.handle)) {
        archive.image = {image, static_cast<size_t>(filehandleinfo(archive.handle)->size)};
    }
    return typeofbigfilequiet(archive.image) != BigLayout::None;
}

FileBigId registerArchive(FileBigRecord& archive) {
    // Copied first: once the record is in the list, another thread may remove and discard it.
    const FileBigId id = archive.id;
    qbottom(archives, &archive);
    return id;
}

std::optional<int32_t> deviceOfArchive(FileBigId id) {
    // Held beyond the search, so that the record cannot be taken out and freed before its device
    // is read.
    const ScopedLock hold(archivesLock);
    const FileBigRecord* archive = qfind(archives, [&](const FileBigRecord& each) { return each.id == id; });
    return archive ? std::optional(archive->device) : std::nullopt;
}

FileBigRecord* unregisterArchive(FileBigId id) {
    return qfetch(archives, [&](const FileBigRecord& each) { return each.id == id; });
}

void discardArchive(FileBigRecord* archive) {
    if (!archive) return;
    closefilehandle(archive->handle);
    purgememadr(archive);
}

void discardAllArchives() {
    while (FileBigRecord* archive = qpoplast(archives)) discardArchive(archive);
    lastArchiveId = 0;
}

FileHandle FILE_openpath(std::string_view path, FileHandleMode mode) {
    const size_t separator = path.find(kEntrySeparator);
    const bool namesEntry = separator != path.npos;
    if (mode & kHandleWrite) return namesEntry ? kNoFile : openfilehandle(path, mode);
    if (namesEntry) return openEntry(path.substr(0, separator), path.substr(separator + 1));
    // The disk comes first, so a loose file hides an archive entry of the same name.
    const FileHandle handle = openfilehandle(path, mode);
    return handle != kNoFile ? handle : openEntry({}, path);
}

int32_t FILE_devicefor(std::string_view path) {
    return path.find(kEntrySeparator) != path.npos ? 0 : pathdrive(path);
}
