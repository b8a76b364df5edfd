#include "tests/support/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constinit std::vector<fs::path> liveScratchFolders;

constexpr std::string_view kScratchPrefix = "vant31-test-";

// The copy of a program that a death test starts usually ends without running a destructor, so the folders that it
// makes carry the number of the process that started it, and that process removes them when it ends.
std::string copiesPrefix(pid_t parent) {
    return std::string(kScratchPrefix) + "of-" + std::to_string(parent) + "-";
}

// A copy that runs the program again carries its flag from the start; a forked copy only knows it from the style that
// forked it, which a fixture may change after its folder is made.
bool startedByADeathTest() {
    return !GTEST_FLAG_GET(internal_run_death_test).empty() || testing::internal::InDeathTestChild();
}

void removeFoldersOfEndedCopies() {
    const std::string prefix = copiesPrefix(getpid());
    std::error_code ignored;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(fs::temp_directory_path(ignored), ignored), end; !ignored && it != end;
         it.increment(ignored)) {
        if (it->path().filename().string().starts_with(prefix)) found.push_back(it->path());
    }
    for (const fs::path& folder : found) fs::remove_all(folder, ignored);
}

// A folder held by another file's static object may outlive the list above; it is then only removed.
constinit bool listEnded = false;

// Runs when a test program ends normally, after every case and every copy that it started, and before the list of
// live folders goes.
struct CopiesSweeper {
    CopiesSweeper() = default;
    CopiesSweeper(const CopiesSweeper&) = delete;
    ~CopiesSweeper() {
        removeFoldersOfEndedCopies();
        listEnded = true;
    }
} sweeper;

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
    const std::string prefix = startedByADeathTest() ? copiesPrefix(getppid()) : std::string(kScratchPrefix);
    std::string name = fs::temp_directory_path() / (prefix + "XXXXXX");
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
    path_ = name;
    if (!listEnded) liveScratchFolders.push_back(path_);
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
    if (!listEnded) std::erase(liveScratchFolders, path_);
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
