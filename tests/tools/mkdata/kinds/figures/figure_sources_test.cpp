/*
 * Builds the figures from a copy of the game's own sources and looks for three expected files by
 * name, without reading their contents. The second test passes the table of edits, the copier and
 * the builder to a shared helper.
 */
#include <gmock/gmock.h>

#include "tests/support/folders.h"
#include "tests/support/source_edits.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/core/error.h"

namespace mkdata {
void buildFigures(Build& build);
}

namespace {

using BadEdit = SourceEdit;

// The text to find must match the source to the letter, down to the two spaces after "single".
const BadEdit kBadEdits[] = {
    {"a body with more triangles than a part holds", "figures/body.txt", "loft torso single  6 6 6 8",
     "loft torso single  6 6 6 40", "\"torso\" has 832 triangles; the game takes 500"},
    {"a two-colour shirt that uses the third colour", "figures/kits.txt", "shirt  0  collar=2", "shirt  0  collar=3",
     "this shirt must have two colours"},
};

void copySources() {
    copyAssetFolders({"figures"});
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
    expectEachEditStopsTheBuild(kBadEdits, copySources, mkdata::buildFigures);
}

}  // namespace
