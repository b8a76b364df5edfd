/*
 * Adds fields to one clip's line in a copy of the motion sources and expects the build to throw a
 * BuildError that contains the edit's message.
 */
#include <gmock/gmock.h>

#include "lib/cmn/core/byte_reader.h"
#include "tests/support/folders.h"
#include "tools/mkdata/kinds/motion/build_motion.h"

namespace {

struct BadEdit {
    std::string clip;  // of kicks.txt
    std::string addedFields;
    std::string message;
};

const BadEdit kBadEdits[] = {
    {"PASS0", "rows=271", "row 272 has no clip"},
    {"PASS0", "rows=271/269", "row 269 already plays"},
    {"PASS0", "A=9", "row 271 (PASS0) has an odd time"},
    {"PUSHAHEAD", "A=12", "row 128 (PUSHAHEAD) ends under 8 ticks after"},
    {"PASS0", "then=289/361", "row 271 (PASS0) never leads back to a gait"},
    {"PASS0", "timing=carry N=10 ends=0,0,90", "row 271 (PASS0) carries the ball too fast"},
    {"PASS0", "P=8,140,24", "row 271 (PASS0) misses the ball"},
    {"PASS0", "trun=100", "row 271 (PASS0) has no use for \"trun\""},
    {"PASS0", "keys=nosuch", "unknown pose \"nosuch\""},
};

TEST(MotionSources, BadClipStopsTheBuildAndIsNamed) {
    const ScratchFolder scratch;
    std::filesystem::copy(sourceFolder() / "assets/motion", "motion", std::filesystem::copy_options::recursive);
    // Read once, before the loop, so an edit starts from the unchanged text and overwrites the one
    // before it.
    const Bytes kicks = readFileBytes("motion/clips/kicks.txt");
    for (const BadEdit& edit : kBadEdits) {
        std::string text(asText(kicks));
        // The newline before the name and the space after it keep PASS0 from matching inside a
        // longer name. The + 1 steps past that newline, so the outer search finds the end of the
        // clip's own line.
        text.insert(text.find('\n', text.find("\n" + edit.clip + " ") + 1), " " + edit.addedFields);
        writeFileBytes("motion/clips/kicks.txt", asBytes(text));
        mkdata::Build build(scratch.path());
        // The Build is made outside the lambda, so only buildMotion can supply the expected
        // exception.
        EXPECT_THAT([&] { mkdata::buildMotion(build); },
                    testing::ThrowsMessage<mkdata::BuildError>(testing::HasSubstr(edit.message)));
    }
}

}  // namespace
