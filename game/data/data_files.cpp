#include "game/data/data_files.h"

#include "game/data/host.h"
#include "game/shell/files/paths.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/cmn/file/unpack.h"

std::optional<Bytes> loadDataFile(std::string_view path) {
    const std::span<uint8_t> contents = loadwholefile(path, kMemHigh);
    if (contents.empty()) return std::nullopt;
    const ScopedMemBlock block(contents.data());
    return Bytes(contents.begin(), contents.end());
}

std::optional<Bytes> readFileStart(std::string_view path, size_t size) {
    FileHandle file;
    if (!PATH_openfile(path, FileOpenMode::Read, kLoaderPriority, file)) return std::nullopt;
    Bytes start(size);
    start.resize(std::max(FILE_syncread(file, 0, start, kLoaderPriority), 0));
    FILE_syncclose(file, kLoaderPriority);
    return start;
}

bool saveUserFile(std::string_view path, ByteSpan contents) {
    return savewholefile(path, contents);
}

void reportDamagedUserFile(std::string_view path) {
    dataHostUserFileDamaged(path, setfileaside(path).value_or(""));
}

Bytes unpackedBytes(ByteSpan packed, size_t most) {
    const auto size = static_cast<size_t>(unpacksizequiet(packed));
    if (size > most) return {};
    Bytes bytes(size);
    bytes.resize(dounpack(packed, bytes));
    return bytes;
}
