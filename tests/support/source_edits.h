// Builds a data kind from a scratch copy of the game's sources, whole or with one line edited, for the builder tests
// that show which damaged sources stop a build.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "tests/support/folders.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/core/error.h"

// One edit of a source, and the words that the build must then stop with.
struct SourceEdit {
    const char* name;
    std::string file;  // under the copied assets
    std::string from;
    std::string to;
    std::string message;
};

// Copies these folders of assets/, and the look that every kind reads, into the current folder.
inline void copyAssetFolders(std::initializer_list<const char*> folders) {
    for (const char* folder : folders)
        std::filesystem::copy(sourceFolder() / "assets" / folder, folder, std::filesystem::copy_options::recursive);
    std::filesystem::copy(sourceFolder() / "assets/look.toml", "look.toml");
}

inline void applySourceEdit(const SourceEdit& change, const std::filesystem::path& under = {}) {
    const std::filesystem::path path = under / change.file;
    std::string text(asText(readFileBytes(path)));
    const size_t at = text.find(change.from);
    ASSERT_NE(at, std::string::npos) << change.from;
    text.replace(at, change.from.size(), change.to);
    writeFileBytes(path, asBytes(text));
}

// Each edit, made alone on a fresh copy, must stop the build with its message.
inline void expectEachEditStopsTheBuild(std::span<const SourceEdit> edits, const std::function<void()>& copySources,
                                        const std::function<void(mkdata::Build&)>& buildKind,
                                        const std::filesystem::path& under = {}) {
    for (const SourceEdit& change : edits) {
        SCOPED_TRACE(change.name);
        const ScratchFolder scratch;
        copySources();
        applySourceEdit(change, under);
        mkdata::Build build(scratch.path());
        EXPECT_THAT([&] { buildKind(build); },
                    testing::ThrowsMessage<mkdata::BuildError>(testing::HasSubstr(change.message)));
    }
}
