#include "platform/process.h"

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "tests/support/folders.h"

namespace platform {
namespace {

TEST(Instance, IsClaimedOnceInEachFolder) {
    const ScratchFolder first;
    EXPECT_TRUE(claimInstance("game"));
    EXPECT_FALSE(claimInstance("game"));
    const ScratchFolder second;
    EXPECT_TRUE(claimInstance("game"));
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

}  // namespace
}  // namespace platform
