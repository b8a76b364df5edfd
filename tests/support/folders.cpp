#include "tests/support/folders.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constinit std::vector<fs::path> liveScratchFolders;

}  // namespace

fs::path gameFolder() {
    return VANT_GAME_DIR;
}

fs::path toolFolder() {
    return VANT_BIN_DIR;
}

fs::path sourceFolder() {
    return VANT_SOURCE_DIR;
}

Bytes readFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFileBytes(const fs::path& path, ByteSpan bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << asText(bytes);
}

ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
    std::string name = fs::temp_directory_path() / "vant31-test-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
    path_ = name;
    liveScratchFolders.push_back(path_);
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
    std::erase(liveScratchFolders, path_);
}

void removeLiveScratchFolders() {
    std::error_code ignored;
    if (!liveScratchFolders.empty()) fs::current_path(fs::temp_directory_path(), ignored);
    for (const fs::path& folder : liveScratchFolders) fs::remove_all(folder, ignored);
    liveScratchFolders.clear();
}

void ScratchFolder::linkGameData() const {
    fs::create_directory_symlink(gameFolder() / "data", path_ / "data");
}
