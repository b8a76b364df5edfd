/*
 * Reads and writes whole files, reporting a failed read as nullopt and a failed write as a
 * BuildError.
 */
#include "tools/mkdata/core/files.h"

#include <filesystem>
#include <fstream>

#include "tools/mkdata/core/error.h"

namespace mkdata {

std::optional<std::string> readFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    std::string contents(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(contents.data(), std::ssize(contents))) return std::nullopt;
    return contents;
}

void writeFile(const std::string& path, std::string_view contents) {
    const std::string unfinished = path + ".unfinished";
    std::error_code error;
    // An error here is not checked, since opening the file below then fails as well.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream file(unfinished, std::ios::binary);
    file.write(contents.data(), std::ssize(contents));
    file.close();
    // Closing flushes the last bytes and can still fail, so the stream is tested only afterwards
    // and a partial file never gets the final name.
    if (file) std::filesystem::rename(unfinished, path, error);
    if (!file || error) {
        std::filesystem::remove(unfinished, error);
        fail({path}, "cannot write the file");
    }
}

}  // namespace mkdata
