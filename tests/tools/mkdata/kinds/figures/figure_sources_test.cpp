#include <gmock/gmock.h>

#include "tests/support/folders.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/core/error.h"

namespace mkdata {
void buildFigures(Build& build);
}

namespace {

struct BadEdit {
    const char* name;
    std::string file;  // under assets
    std::string from;
    std::string to;
    std::string message;
};

const BadEdit kBadEdits[] = {
    {"a body with more triangles than a part holds", "figures/body.txt", "loft torso single  6 6 6 8",
     "loft torso single  6 6 6 40", "\"torso\" has 832 triangles; the game takes 500"},
    {"a two-colour shirt that uses the third colour", "figures/kits.txt", "shirt  0  collar=2", "shirt  0  collar=3",
     "this shirt must have two colours"},
};

void copySources() {
    for (const char* folder : {"figures"})
        std::filesystem::copy(sourceFolder() / "assets" / folder, folder, std::filesystem::copy_options::recursive);
    std::filesystem::copy(sourceFolder() / "assets/look.toml", "look.toml");
}

void edit(const BadEdit& change) {
    const std::filesystem::path path = change.file;
    std::string text(asText(readFileBytes(path)));
    const size_t at = text.find(change.from);
    ASSERT_NE(at, std::string::npos) << change.from;
    text.replace(at, change.from.size(), change.to);
    writeFileBytes(path, asBytes(text));
}

TEST(FigureSources, TheGameSourcesBuild) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildFigures(build);
    for (const char* file : {"player/models/hmlsh.big", "player/textures/pk050.fsh", "player/textures/rk02.fsh"})
        EXPECT_TRUE(build.output.files().contains(file)) << file;
}

TEST(FigureSources, FiguresBeyondTheGamesLimitsStopTheBuild) {
    for (const BadEdit& change : kBadEdits) {
        SCOPED_TRACE(change.name);
        const ScratchFolder scratch;
        copySources();
        edit(change);
        mkdata::Build build(scratch.path());
        EXPECT_THAT([&] { mkdata::buildFigures(build); },
                    testing::ThrowsMessage<mkdata::BuildError>(testing::HasSubstr(change.message)));
    }
}

}  // namespace
