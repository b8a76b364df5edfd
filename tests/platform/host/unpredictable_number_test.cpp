// A number drawn for a value that a stranger must not guess is never 0, which stands for a value not yet known: a
// link token or a member token of 0 would match any frame or message that names none. Every such token is drawn
// through this one routine.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/random.h"
#include "tests/platform/host/getrandom_stand_in.h"

namespace {

using getrandom_stand_in::Draw;

struct DrawCase {
    const char* name;
    std::vector<Draw> draws;
    uint32_t number;
    size_t drawsMade;
};

const DrawCase kDrawCases[] = {
    {"a drawn number is taken", {{.number = 0x2A}}, 0x2A, 1},
    {"the largest is taken", {{.number = 0xFFFFFFFF}}, 0xFFFFFFFF, 1},
    {"a drawn 0 is drawn again", {{.number = 0}, {.number = 1}}, 1, 2},
    {"0 twice is drawn again twice", {{.number = 0}, {.number = 0}, {.number = 7}}, 7, 3},
    {"a draw cut short is drawn again", {{.got = 3, .number = 0x00FFFFFF}, {.number = 9}}, 9, 2},
    {"an interrupted draw is drawn again", {{.got = -1, .error = EINTR}, {.number = 5}}, 5, 2},
};

TEST(UnpredictableNumber, IsNeverZeroNorPartOfADraw) {
    for (const auto& c : kDrawCases) {
        SCOPED_TRACE(c.name);
        getrandom_stand_in::script(c.draws);
        EXPECT_EQ(platform::unpredictableNumber(), c.number);
        EXPECT_EQ(getrandom_stand_in::drawsMade(), c.drawsMade);
    }
}

// Without the system's source nothing drawn could be trusted, so the program stops rather than go on with a guessable
// number.
TEST(UnpredictableNumberDeathTest, StopsWhenTheSystemSourceFails) {
    EXPECT_DEATH(
        {
            getrandom_stand_in::script({{.got = -1, .error = ENOSYS}});
            platform::unpredictableNumber();
        },
        "");
}

}  // namespace
