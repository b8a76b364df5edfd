#include "platform/process.h"

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "tests/support/folders.h"
#include "tests/support/fresh_program.h"

namespace platform {
namespace {

// A claim lasts as long as the process, and a removed folder's successor may take its place on the disk and so its
// claims: the case runs in a program of its own, so that another run of it starts with nothing claimed.
TEST(Instance, IsClaimedOnceInEachFolder) {
    inAFreshProgram([] {
        const ScratchFolder first;
        EXPECT_TRUE(claimInstance("game"));
        EXPECT_FALSE(claimInstance("game"));
        const ScratchFolder second;
        EXPECT_TRUE(claimInstance("game"));
    });
}

TEST(Settings, TellAbsentFromMalformed) {
    const ScratchFolder folder;
    EXPECT_FALSE(loadSettings().exists);

    writeFileBytes(kSettingsFileName, asBytes("# a comment\nCD Drive = game/\nTriple Buffer = 0\nFullscreen = 1x\n"));
    EXPECT_EQ(loadSettings().badLine, 0);
    EXPECT_EQ(settingText("cd drive"), "game/");
    EXPECT_EQ(settingNumber("Triple Buffer"), 0);
    EXPECT_EQ(settingNumber("Fullscreen"), std::nullopt);

    writeFileBytes(kSettingsFileName, asBytes("Language = english\nnonsense\n"));
    EXPECT_EQ(loadSettings().badLine, 2);
}

TEST(Settings, TakeLinesLongerThanTheParserHolds) {
    const ScratchFolder folder;
    const std::string far = "/" + std::string(254, 'c');  // the longest CD folder that the game allows
    const std::string note = "; " + std::string(300, 'n') + " = not a setting";
    writeFileBytes(kSettingsFileName, asBytes(note + "\nLanguage = english\nnonsense\nCD Drive = " + far + "   ; " +
                                              std::string(250, 'x') + "\n"));
    EXPECT_EQ(loadSettings().badLine, 3) << "each long line counts as one";
    EXPECT_EQ(settingText("CD Drive"), far);
    EXPECT_EQ(settingText("Language"), "english");
    EXPECT_EQ(settingLine("CD Drive"), 4);

    writeFileBytes(kSettingsFileName, asBytes("Language = english\n" + std::string(300, 'z') + "\n"));
    EXPECT_EQ(loadSettings().badLine, 2) << "a long line without a value is reported, not cut into settings";
}

}  // namespace
}  // namespace platform
