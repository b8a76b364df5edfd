/*
 * Loads, saves and unpacks whole files for the football data, and remembers the last fault in one
 * shared record that can be turned into a line of text. loadDataFile and saveUserFile write that
 * record only on failure, so an older fault stands after a success until forgetFileFault clears
 * it. Damaged user files take another path: they are set aside and reported to the host.
 */
#include "game/data/data_files.h"

#include <algorithm>
#include <vector>

#include "game/data/host.h"
#include "game/data/language_strings.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/cmn/file/unpack.h"

namespace {

struct FileFaults {
    std::string lastPath;
    FileFault last = FileFault::None;
    std::vector<std::string> toldInPlace;  // damaged files that could not be moved aside
};

FileFaults faults;

LangString faultText(FileFault fault) {
    switch (fault) {
        case FileFault::Missing: return LangString::FileNotFound;
        case FileFault::Folder: return LangString::FolderInPlaceOfFile;
        case FileFault::Unreadable: return LangString::FileUnreadable;
        case FileFault::Empty: return LangString::FileEmpty;
        case FileFault::Damaged: return LangString::DamagedSlot;
        case FileFault::DiskFull: return LangString::DiskFull;
        case FileFault::Unwritable: return LangString::FileUnwritable;
        // None has no text of its own; fileFaultLine returns before it would ask for one.
        case FileFault::None: break;
    }
    return LangString::None;
}

}  // namespace

std::optional<Bytes> loadDataFile(std::string_view path) {
    const std::span<uint8_t> contents = loadwholefile(path, kMemHigh);
    if (contents.empty()) {
        noteFailedLoad(path);
        return std::nullopt;
    }
    // The result is a copy, so it does not depend on the loaded block once this scope ends.
    const ScopedMemBlock block(contents.data());
    return Bytes(contents.begin(), contents.end());
}

std::optional<Bytes> readFileStart(std::string_view path, size_t size) {
    FileHandle file;
    if (!PATH_openfile(path, FileOpenMode::Read, kLoaderPriority, file)) return std::nullopt;
    Bytes start(size);
    // The buffer shrinks to the count that was read, and a negative result counts as 0. A file
    // that opens but gives no bytes therefore returns an empty vector, not nullopt.
    start.resize(std::max(FILE_syncread(file, 0, start, kLoaderPriority), 0));
    FILE_syncclose(file, kLoaderPriority);
    return start;
}

bool saveUserFile(std::string_view path, ByteSpan contents, bool checked) {
    const FileFault fault = writewholefile(path, contents, checked);
    if (fault != FileFault::None) noteFileFault(path, fault);
    return fault == FileFault::None;
}

void reportDamagedUserFile(std::string_view path, FileFault fault) {
    const std::optional<std::string> keptAs = setfileaside(path);
    if (!keptAs) {
        // Only files that stayed in place are remembered, so a file that could be moved is
        // reported each time a damaged one turns up under its path.
        if (std::ranges::find(faults.toldInPlace, path) != faults.toldInPlace.end()) return;
        faults.toldInPlace.emplace_back(path);
    }
    // An empty name tells the host that the file is still where it was.
    dataHostUserFileDamaged(path, fault, keptAs.value_or(""));
}

std::string fileFaultLine(std::string_view path, FileFault fault) {
    if (fault == FileFault::None) return {};
    return formattext("%s: %s", path, KDLG_text(faultText(fault)));
}

void noteFileFault(std::string_view path, FileFault fault) {
    // The path is copied, since the caller's view may end before the fault is shown.
    faults.lastPath = path;
    faults.last = fault;
}

// A file that would load now was there all the same, and did not load: its block could not be had, or its reads failed
// and then held. To the user it could not be read, and no later save may take it for none.
void noteFailedLoad(std::string_view path) {
    const FileFault fault = loadfault(path);
    noteFileFault(path, fault == FileFault::None ? FileFault::Unreadable : fault);
}

void forgetFileFault() {
    faults.lastPath.clear();
    faults.last = FileFault::None;
}

FileFault lastFileFault() {
    return faults.last;
}

// After forgetFileFault the fault is None, which gives an empty line here, and withFaultLine then
// returns its message alone.
std::string lastFileFaultLine() {
    return fileFaultLine(faults.lastPath, faults.last);
}

std::string withFaultLine(std::string_view message, std::string_view faultLine) {
    return faultLine.empty() ? std::string(message) : formattext("%s %s", message, faultLine);
}

Bytes unpackedBytes(ByteSpan packed, size_t most) {
    const auto size = static_cast<size_t>(unpacksizequiet(packed));
    // The size is held to the limit before the buffer is made, so damaged data cannot ask for more
    // memory than the caller allows.
    if (size > most) return {};
    Bytes bytes(size);
    // A count of 0 from dounpack leaves the vector empty, which callers take as a failure.
    bytes.resize(dounpack(packed, bytes));
    return bytes;
}
