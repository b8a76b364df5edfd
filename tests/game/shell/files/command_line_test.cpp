#include "game/shell/files/command_line.h"

#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"

namespace {

// The help ends the program with a status of success, so the arguments are read where an end of the program fails the
// case.
TEST(CommandLine, MatchesByPrefixWithoutCase) {
    expectStillRunning([] {
        CMD_init("Title");
        // The longest value that fits is 99 characters.
        const std::string arguments[] = {"-gamma1.5", "/ds3d", "-:anything", "-SPHx", "-:" + std::string(99, 'a')};
        for (const std::string& argument : arguments) CMD_parse(argument);
        float gamma = 0;
        float scale = 4;
        CMD_getfloat(CmdOptionId::Gamma, gamma);
        CMD_getfloat(CmdOptionId::PlayerScale, scale);
        EXPECT_EQ(gamma, 1.5f);
        EXPECT_EQ(scale, 4);
        EXPECT_TRUE(CMD_isset(CmdOptionId::Allow3DSound));
        EXPECT_FALSE(CMD_isset(CmdOptionId::AllowDirect3D));
    });
}

TEST(CommandLine, EndsWithTheHelpAndFailsOnlyForAMistake) {
    const std::tuple<std::string, int, const char*> cases[] = {
        {"-?", 0, "Title\n\nCommand Line Parameters : \n"},
        {"-x", 1, "ERROR: Invalid command line parameter"},
        {"GAMMA", 1, "must be prefixed by '-'"},
        {"-:" + std::string(100, 'a'), 1, "parameters too long"},
    };
    CMD_init("Title");
    for (const auto& [argument, code, text] : cases)
        EXPECT_EXIT(CMD_parse(argument), testing::ExitedWithCode(code), text);
}

}  // namespace
