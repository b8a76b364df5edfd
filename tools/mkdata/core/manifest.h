// What a kind's last successful build read and wrote, kept in the data folder as .mkdata/KIND. The kind is up to
// date while its manifest still describes its code, its sources and its files.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "tools/mkdata/core/build.h"

namespace mkdata {

struct Manifest {
    uint64_t code = 0;
    Sources::Seen sources;
    std::map<std::string, uint64_t> fileSizes;
};

std::optional<Manifest> readManifest(const std::string& dataFolder, const std::string& kind);

bool isUpToDate(const std::string& assetsFolder, const std::string& dataFolder, const std::string& kind, uint64_t code);

// Replaces the kind's earlier files in the data folder by those of `build`. A file of another kind is refused.
void install(const Build& build, const std::string& dataFolder, const std::string& kind, uint64_t code);

// Removes the files of every kind that is no longer among `kinds`.
void uninstallOthers(const std::string& dataFolder, const std::vector<std::string>& kinds);

// A hash of what a program runs, which leaves out debugging information: moving a comment rebuilds no data.
uint64_t hashOfProgram(const std::string& path);

}  // namespace mkdata
