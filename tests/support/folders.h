// Where tests and benchmarks find the built game, and scratch folders for the files that they make.
#pragma once

#include <filesystem>

#include "lib/cmn/core/byte_writer.h"

std::filesystem::path gameFolder();    // the program, its modules and data/
std::filesystem::path toolFolder();    // mkdata, matchsim, playtest
std::filesystem::path sourceFolder();  // the checkout

// Empty when the file is missing.
Bytes readFileBytes(const std::filesystem::path& path);

// Makes the folders above it too.
void writeFileBytes(const std::filesystem::path& path, ByteSpan bytes);

// A fresh, empty folder that is the current one while this lives, and is then removed.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }

    // Makes the built data appear here as data/.
    void linkGameData() const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Removes every scratch folder still alive, for a process that ends without running its destructors.
void removeLiveScratchFolders();
