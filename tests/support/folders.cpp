#include "tests/support/folders.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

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
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void ScratchFolder::linkGameData() const {
    fs::create_directory_symlink(gameFolder() / "data", path_ / "data");
}
