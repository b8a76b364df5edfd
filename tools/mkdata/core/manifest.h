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

// The files and folders whose change can put the kind out of date, for a build tool that goes by their times to
// decide whether to ask at all: its sources, each folder under a folder that it listed, the nearest folder above a
// source that was missing, its files in the data folder and its manifest. Nothing when the kind was never built.
std::vector<std::string> watchedPaths(const std::string& assetsFolder, const std::string& dataFolder,
                                      const std::string& kind);

// Replaces the kind's earlier files in the data folder by those of `build`. A file of another kind is refused.
void install(const Build& build, const std::string& dataFolder, const std::string& kind, uint64_t code);

// Removes the files of every kind that is no longer among `kinds`.
void uninstallOthers(const std::string& dataFolder, const std::vector<std::string>& kinds);

// A hash of what a program runs, which leaves out debugging information: moving a comment rebuilds no data.
uint64_t hashOfProgram(const std::string& path);

}  // namespace mkdata
