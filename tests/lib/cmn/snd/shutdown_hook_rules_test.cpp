// While the sound engine runs, a fatal report first lets go of the audio lock.
#include <gtest/gtest.h>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/snd/engine.h"
#include "tests/support/sound/started_sound.h"

namespace {

class SoundShutDown : public testing::Test, protected StartedSound {};

TEST_F(SoundShutDown, HooksTheLocksReleaseIntoTheFatalReporterWhileTheEngineRuns) {
    EXPECT_EQ(abortsoundhook.load(), &iSNDreleaseaudio);
    SNDrestore();
    EXPECT_EQ(abortsoundhook.load(), nullptr);
    SNDinit();
    EXPECT_EQ(abortsoundhook.load(), &iSNDreleaseaudio);
}

}  // namespace
