/*
 * Uses letters as 8-bit pixels, so that a surface's content can be compared as a string read row
 * by row. One case runs blits with different effects onto a fresh target of dots, the other checks
 * overlapping copies and refusals.
 */
#include "platform/surfaces/surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace platform {
namespace {

// Letters run on from one row to the next, which relies on a pitch equal to the width.
Surface lettered(int width, int height, std::string_view letters) {
    Surface surface(width, height, 8);
    std::memcpy(surface.pixels(), letters.data(), letters.size());
    return surface;
}

std::string lettersOf(const Surface& surface) {
    return {surface.pixels(), surface.pixels() + surface.pitch() * surface.height()};
}

// The source rows are abc and def. Turned clockwise by 90 degrees, its left column read upwards
// becomes the top row, da. With b as the key, the dot beneath it stays.
TEST(Surface, BlitsStretchMirrorRotateAndSkipTheKey) {
    Surface source = lettered(3, 2, "abcdef");
    source.setColourKey('b');
    const struct {
        BlitEffects effects;
        int width, height;
        const char* expected;
    } cases[] = {{{}, 6, 1, "ddeeff"},
                 {{.mirrorLeftRight = true}, 3, 2, "cbafed"},
                 {{.mirrorUpDown = true, .useColourKey = true}, 3, 2, "defa.c"},
                 {{Rotation::Clockwise90}, 2, 3, "daebfc"},
                 {{Rotation::Clockwise180}, 3, 2, "fedcba"},
                 {{Rotation::Clockwise270, true}, 2, 3, "adbecf"}};
    for (const auto& c : cases) {
        Surface target = lettered(c.width, c.height, "......");
        EXPECT_TRUE(target.blit(target.bounds(), source, source.bounds(), c.effects));
        EXPECT_EQ(lettersOf(target), c.expected);
    }
}

TEST(Surface, ScrollsOntoItselfAndRefusesWhatItDoesNotHold) {
    Surface surface = lettered(2, 3, "abcdef");
    // The rows ab, cd, ef become ab, ab, cd. A plain copy from the top down would overwrite cd
    // before reading it and give ab three times.
    EXPECT_TRUE(surface.blit({0, 1, 2, 2}, surface, {0, 0, 2, 2}));
    EXPECT_FALSE(surface.fill({1, 0, 2, 1}, 'x'));
    EXPECT_FALSE(surface.blit({0, 0, 1, 1}, surface, {0, -1, 1, 1}));
    EXPECT_FALSE(surface.blit({0, 0, 1, 1}, Surface(1, 1, 16), {0, 0, 1, 1}));
    EXPECT_EQ(lettersOf(surface), "ababcd");
}

}  // namespace
}  // namespace platform
