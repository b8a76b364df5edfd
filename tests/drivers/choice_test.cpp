/*
 * Checks which card type the renderer settles on for a given settings text, set of options and
 * POWER_IS score, and what it then reports about the card. The table cases run choose, query the
 * outcome and call stop before the next row, so rows share only the process environment.
 */
#include <cstdlib>

#include "platform/process.h"
#include "tests/drivers/started_driver.h"

namespace {

using DriverChoice = StartedDriver;

// With the same d3d settings and a score of 100, softwareOnly gives Software; without it Direct3D
// wins; without the Group line the score decides and gives PowerVr.
TEST_F(DriverChoice, FollowsOptionsThenSettingsThenTheBuiltInList) {
    const struct {
        const char* settings;
        RenderOptions options;
        const char* powerVrScore;
        CardType chosen;
    } kCases[] = {
        {"", {.allowDirect3D = true}, "100", CardType::PowerVr},
        {"", {}, "0", CardType::Software},
        {"", {.allowDirect3D = true}, "0", CardType::Direct3D},
        {"Glaven Driver = glyd\nGroup = d3d", {.softwareOnly = true}, "100", CardType::Software},
        {"Glaven Driver = glyd\nGroup = d3d\nHardware Acceleration = 0", {}, "100", CardType::Software},
        {"Glaven Driver = glyd\nGroup = D3D\nTriple Buffer = 1", {}, "100", CardType::Direct3D},
        {"Glaven Driver = glyd", {}, "100", CardType::PowerVr},
        {"Glaven Driver = ../glaven/glyd\nGroup = d3d", {}, "0", CardType::Software},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.settings);
        // Set before choose, because the first and third rows differ only in this score.
        platform::setEnvironmentValue("POWER_IS", row.powerVrScore);
        choose(row.settings, row.options);
        EXPECT_EQ(R3D_cardtype(), row.chosen);
        stop();
    }
    // The variable belongs to the whole process and would otherwise reach later tests.
    unsetenv("POWER_IS");
}

// Only the two cards named exactly, in any case, count as NVidia ones.
TEST_F(DriverChoice, KnowsTheTwoNvidiaCardsByTheirWholeNames) {
    const struct {
        const char* card;
        bool notNvidia;
    } kCases[] = {{"NVidia TNT", false}, {"NVIDIA riva 128", false}, {"NVidia TNT2", true}, {"", true}};
    // TNT2 shows that a matching prefix is not enough.
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.card);
        choose("Glaven Driver = glyd\nGroup = d3d\n3D Card = " + std::string(row.card));
        EXPECT_EQ(R3D_cardtype(), CardType::Direct3D);
        EXPECT_EQ(R3D_notnvidia(), row.notNvidia);
        stop();
    }
}

// OpenGL reads where its vendors are once in a process, so this case runs in a new one.
TEST_F(DriverChoice, TakesTheSoftwarePathWhereOpenGlCannotStart) {
    // This style runs the test binary afresh; a plain fork would inherit OpenGL state from earlier
    // tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 1 means a module started, 2 a wrong choice.
    EXPECT_EXIT(
        {
            platform::setEnvironmentValue("__EGL_VENDOR_LIBRARY_FILENAMES", "/absent.json");
            if (R3D_trydriver("glyda") || R3D_trydriver("orbita")) std::exit(1);
            choose("Glaven Driver = glyd\nGroup = d3d");
            std::exit(R3D_cardtype() == CardType::Software && R3D_usepaltex() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
