/*
 * Builds the ground from copied sources and checks that three of its files come out. The table of
 * edits then goes to a shared helper, along with the copier and the builder. Both tests use the
 * same copier, so the edits start from the sources that the first test shows to build.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "tests/support/folders.h"
#include "tests/support/source_edits.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/core/error.h"

namespace mkdata {
void buildGround(Build& build);
}

namespace {

using BadEdit = SourceEdit;

// Ninety more colours for the props, each of which the match must keep in its palette.
std::string withManyColours(std::string list) {
    // Red climbs by 2 as green falls by 1, so no two of the ninety are alike: the first is #0ac85a
    // and the last #bc6f5a. Both parts stay within two hex digits.
    for (int colour = 0; colour < 90; ++colour) {
        char text[16];
        // An entry takes 11 characters and a terminator, which fits the 16 bytes.
        std::snprintf(text, sizeof text, " \"#%02x%02x5a\",", 10 + 2 * colour, 200 - colour);
        list += text;
    }
    // The result still begins with the given colour and ends in a comma, so it can stand in the
    // middle of an array.
    return list;
}

// Several messages quote exact counts, so a change to the scenery can call for a new number here
// even if the limit holds. The software case passes its limit by only 6 vertices, 2706 against
// 2700. Its replacement repeats "rear = {" at the end, so the new tier goes in ahead of that part
// and leaves it whole.
const BadEdit kBadEdits[] = {
    {"props in more colours than the palette keeps", "ground/props.toml", "\"#701838\",",
     withManyColours("\"#701838\","), "a match in manc has 259 protected colours, and there is room for 253"},
    {"a stand that rises into the cameras' way", "ground/stadium.toml", "to = [-1, 0.55]", "to = [-1, 2.5]",
     "part \"wall\" of stadium/manc/manc___d.pc rises into the cameras' way"},
    {"a tier with more corners than a driver's mesh holds", "ground/stadium.toml",
     "ends = [\"hom\", \"awy\"], rows = 2", "ends = [\"hom\", \"awy\"], rows = 3",
     "part \"lower\" of stadium/manc/manc___d.pc has 816 vertices in one mesh"},
    {"more scenery than software draws at once", "ground/stadium.toml", "rear = {",
     "upper2 = { from = [15, 16], to = [15, 16.5], pictures = [\"upa\", \"upb\", \"upa\"], rows = 2 }\nrear = {",
     "manc___d.pc with the boards and the goals has 2706 vertices, and there is room for 2700"},
    {"a first part that software leaves out", "ground/stadium.toml", "wall = {", "swall = {",
     "part \"swall\" of stadium/manc/manc___d.pc comes first"},
    {"a band whose picture does not exist", "ground/stadium.toml", "pictures = [\"wal\"]", "pictures = [\"wxl\"]",
     "lacks the picture \"wxld\""},
    {"a board that sets its words in the machine's fonts", "ground/boards.svg",
     "<rect width=\"128\" height=\"32\" fill=\"#d82828\"/>",
     "<rect width=\"128\" height=\"32\" fill=\"#d82828\"/><text>X</text>", "set the picture's words with"},
    {"words for a picture that the sheet lacks", "ground/words.toml", "ad11 = [", "ad12 = [",
     "ground/boards.svg has no picture \"ad12\""},
};

void copySources() {
    copyAssetFolders({"ground", "database", "strings"});
}

TEST(ScenerySources, TheGameSourcesBuild) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildGround(build);
    for (const char* file : {"stadium/manc/manc___n.pc", "stadium/adboard.fsh", "stadium/prac/prac___f.fsh"})
        EXPECT_TRUE(build.output.files().contains(file)) << file;
}

TEST(ScenerySources, SceneryBeyondTheGamesLimitsStopsTheBuild) {
    expectEachEditStopsTheBuild(kBadEdits, copySources, mkdata::buildGround);
}

}  // namespace
